/*
 * Builds the right-button menu of a line list and readies the shared buffers its viewers read. The
 * first three items post an Accepted event for the window's own buttons, so adding, changing and
 * deleting stay in the window's handling. Viewers are remembered by item number, and Prepare shows
 * or hides them together.
 */
#include "core/forms/line_menu.hpp"

#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/rt/text.hpp"

namespace clinora::core {

LineMenu::LineMenu(ui::BrowseClass& list, int insert, int change, int remove) : list_(list), popup_(list) {
    ui::BrowseWindow& host = list.Host();
    // "Agrerar": the system's own spelling of the menu, as in the providers' list.
    popup_.AddItem("&Agrerar", [&host, insert] { host.Post(ui::event::Accepted, insert); });
    popup_.AddItem("&Modificar", [&host, change] { host.Post(ui::event::Accepted, change); });
    popup_.AddItem("&Borrar", [&host, remove] { host.Post(ui::event::Accepted, remove); });
}

void LineMenu::AddViewer(std::string caption, std::function<void()> action) {
    viewers_.push_back(popup_.AddItem(std::move(caption), std::move(action)));
}

void LineMenu::Prepare(bool party) {
    // With no row to read, product and stamp become empty, so nothing of an earlier line stays in
    // the globals.
    const bool row = list_.Records() > 0 && list_.UpdateBuffer();
    const std::string product = row ? std::string(rt::clip(DET.CODPRO.get())) : "";
    const std::string stamp = row ? std::string(rt::clip(DET.FECHORA.get())) : "";
    DCT.CODPRO = product;
    GLO.FECHORA = stamp;
    INVENTML.buffer().clear();
    INV.CODPRO = product;
    // The key field was set for the search, so a failed get needs a second clear.
    if (!product.empty() && INVENTML.file().get(INV.KEYINV01) != 0) INVENTML.buffer().clear();
    const bool line = party && !product.empty() && !stamp.empty();
    for (int item : viewers_) list_.Host().window.setVisible(item, line);
}

}  // namespace clinora::core
