/*
 * Adds a find button and a hidden search panel to a product list window, and turns the chosen mode
 * and typed text into the list's search. Show() opens the panel, the alert keys move between the
 * modes and the text, and Apply() or Back() hides it and returns to the list. The mode and the
 * text live in the globals GLO.SELINFO and GLO.CAMPOINFO, so each Show() starts them afresh.
 * Handlers return -1 for a field or key that is not the panel's.
 */
#include "stock/products/search_panel.hpp"

#include <string>
#include <utility>

#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/search_entry.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/keys.hpp"

namespace clinora::stock {

using core::GLO;
using core::INV;

namespace {
// The modes in their order on the panel: the letter and the field it searches.
constexpr std::pair<char, const char*> kModes[] = {
    {'C', "CODPRO"}, {'N', "DESCRIP1"}, {'D', "CODIGO"}, {'R', "CODREF"}, {'P', "CODIGOPROV"}};
// Parallel to kModes: the same index gives a mode's caption, letter and field, and its place in
// radios_.
constexpr const char* kCaptions[] = {"Có&digo", "Descri&pción", "Departamen&to", "Re&ferencia", "Cod. Proveedor"};
}  // namespace

SearchPanel::SearchPanel(ui::BrowseWindow& host, ui::BrowseClass& list, bool allModes) : host_(host), brw_(list) {
    ui::Window& w = host.window;
    button_ = w.button("?Buscar", "B&uscar").tip("Permite buscar y ordenar la lista de productos.").id();
    panel_ = w.group("?GRUPO1", "").hidden().id();
    const int option = w.option("?GLO:SELINFO", " Buscar y ordenar por", panel_)
                           .use(ui::bindWith([] { return std::string(rt::clip(GLO.SELINFO.str())); },
                                             [](const std::string& v) {
                                                 GLO.SELINFO = v;
                                                 return true;
                                             }))
                           .id();
    // The short panel takes the first three modes, C, N and D, so the order of kModes decides
    // which ones it offers.
    const int modes = allModes ? 5 : 3;
    for (int i = 0; i < modes; ++i) {
        const std::string value(1, kModes[i].first);
        ui::ControlRef radio =
            w.radio("?Busca:" + value, kCaptions[i], option).value(value).alert(ui::key::ENTER).alert(ui::key::ESC);
        if (kModes[i].first != 'P') radio.alert(ui::key::UP);  // the supplier's code moves within the modes
        radios_.push_back(radio.id());
    }
    text_ = core::searchInfoEntry(w, panel_)
                .tip("Indique el valor a buscar.")
                .alert(ui::key::ENTER)
                .alert(ui::key::TAB)
                .alert(ui::key::UP)
                .alert(ui::key::ESC)
                .id();
    w.ref(list.ListControl()).alert(ui::key::F2);
}

int SearchPanel::Accepted(int field) {
    if (field == button_) return Show();
    if (field == text_) return Apply();
    return -1;
}

// In the text, ESC leaves without searching, UP goes back to the mode, and ENTER or TAB applies
// the search. On a mode, ENTER goes on to the text and the other alerted keys close the panel.
int SearchPanel::AlertKey(int field, int key) {
    if (field == text_) {
        if (key == ui::key::ESC) return Back();
        if (key == ui::key::UP) {
            host_.Select(RadioOfMode());
            return ui::level::Notify;
        }
        return Apply();
    }
    for (int r : radios_)
        if (field == r) {
            if (key == ui::key::ENTER) {
                host_.Select(text_);
                return ui::level::Notify;
            }
            return Back();
        }
    if (field == brw_.ListControl() && key == ui::key::F2) return Show();
    return -1;
}

void SearchPanel::ListSelected() { host_.window.hide(panel_); }

int SearchPanel::Back() {
    host_.window.hide(panel_);
    host_.Select(brw_.ListControl());
    return ui::level::Notify;
}

// Falls back to the first mode when the letter is empty or has no button, as "R" on a three-mode
// panel.
int SearchPanel::RadioOfMode() const {
    const std::string m(rt::clip(GLO.SELINFO.str()));
    for (std::size_t i = 0; i < radios_.size(); ++i)
        if (!m.empty() && m[0] == kModes[i].first) return radios_[i];
    return radios_.front();
}

int SearchPanel::Show() {
    GLO.CAMPOINFO = "";
    GLO.SELINFO = "C";
    host_.window.unhide(panel_);
    host_.window.display();
    host_.Select(radios_.front());
    return ui::level::Notify;
}

// Update() comes before the globals are read, because an alert key can lead here before the entry
// is accepted.
int SearchPanel::Apply() {
    host_.Update();
    const std::string m(rt::clip(GLO.SELINFO.str()));
    for (std::size_t i = 0; i < radios_.size(); ++i)
        if (!m.empty() && m[0] == kModes[i].first) {
            // With "N" the field is DESCRIP1; its number is captured by value because the list
            // keeps the function after this loop ends.
            const int no = INV.requireField(kModes[i].second);
            brw_.SetSearch([no] { return INV.text(no); }, GLO.CAMPOINFO.str());
        }
    brw_.ResetFromTop();
    return Back();
}

}  // namespace clinora::stock
