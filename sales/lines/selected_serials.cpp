// The serials chosen for a sales line, listed in the phone-line form.
#include "sales/lines/selected_serials.hpp"

#include <algorithm>

#include "core/dictionary/files/tempdetseriales.hpp"
#include "core/dictionary/open_files.hpp"
#include "platform/data/keyfold.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/ui/events.hpp"
#include "platform/ui/keys.hpp"

namespace clinora::sales::lines::form {

using namespace core;
namespace key = ui::key;

void SelectedSerials::declare(ui::Window& w) {
    w_ = &w;
    w.prompt("?Prompt:Seriales", "Seriales seleccionados");
    ui::ControlRef list = w.list("?Browse:Seriales").columns({"SERIAL", "FECHORA"});
    list.state().columnPictures = {"@s30", "@s20"};
    // Letters are alerted with and without Shift, so that either way of typing reaches take().
    for (int c = 'A'; c <= 'Z'; ++c) list.alert(c).alert(c | key::SHIFT);
    for (int c = '0'; c <= '9'; ++c) list.alert(c);
    list.alert(key::SPACE).alert(key::BACKSPACE);
    list_ = list.id();
}

void SelectedSerials::show(const std::string& stamp) {
    OpenIfClosed work(TEMPDETSERIALES.file());
    const std::string line = rt::clipped(stamp);
    serials_.clear();
    std::vector<std::vector<std::string>> rows;
    // The buffer is cleared before the stamp is set, so no value of an earlier row enters the key.
    // Reading then starts at the line's rows and stops at the first one with another stamp.
    TEMPDETSERIALES.buffer().clear();
    TDE.FECHORA = line;
    // A line without a stamp lists nothing; the file is not even positioned.
    if (!line.empty() && TEMPDETSERIALES.file().setKeyFrom(TDE.KEYTDE04) == 0)
        while (TEMPDETSERIALES.file().next() == 0 && rt::clipped(TDE.FECHORA.get()) == line) {
            serials_.push_back(rt::clipped(TDE.SERIAL.get()));
            rows.push_back({serials_.back(), rt::clipped(TDE.FECHORA.get())});
        }
    // The locator starts afresh, because text typed against the old rows would mean nothing for
    // the new ones.
    typed_.clear();
    w_->setRows(list_, std::move(rows));
    w_->setSelected(list_, serials_.empty() ? 0 : 1);
}

int SelectedSerials::take(int keyCode) {
    // The base key drops Shift, so letters enter the locator as capitals. Backspace on an empty
    // locator is still taken, and the highlight goes to the first row.
    const int b = key::base(keyCode);
    if (keyCode == key::BACKSPACE) {
        if (!typed_.empty()) typed_.pop_back();
    } else if ((b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == ' ') {
        typed_ += char(b);
    } else {
        return -1;
    }
    locate();
    return ui::level::Notify;
}

// The first serial at or after the text typed, compared as the key compares.
void SelectedSerials::locate() {
    if (serials_.empty()) return;
    // With the serials A10, B20 and C30, typing "B" finds row 2. Typing "D" finds none at or after
    // it, so the last row, 3, is highlighted. Rows count from 1, hence the added one. This relies
    // on serials_ being in key order, as show() reads them.
    const std::string sought = data::foldKeyText(typed_);
    const auto at = std::find_if(serials_.begin(), serials_.end(),
                                 [&](const std::string& s) { return data::foldKeyText(s) >= sought; });
    const int row = at == serials_.end() ? int(serials_.size()) : int(at - serials_.begin()) + 1;
    w_->setSelected(list_, row);
}

}  // namespace clinora::sales::lines::form
