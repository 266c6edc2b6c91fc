#pragma once
// The popup menu of a document's line list: add, change and delete (the
// window's own buttons), and the viewers of the highlighted line, offered
// only once the document has its party and the line a product and a stamp.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/popup.hpp"

namespace clinora::core {

class LineMenu {
public:
    // `insert`, `change`, `remove`: the window's buttons the first items press.
    LineMenu(ui::BrowseClass& list, int insert, int change, int remove);
    void AddViewer(std::string caption, std::function<void()> action);
    // Before the right button's menu shows: the highlighted line's product in
    // DCT:CODPRO, GLO:FECHORA and the INV: buffer (cleared when not on file),
    // the viewers shown when `party` and the line allow them.
    void Prepare(bool party);

private:
    ui::BrowseClass& list_;
    ui::BrowsePopup popup_;
    std::vector<int> viewers_;
};

}  // namespace clinora::core
