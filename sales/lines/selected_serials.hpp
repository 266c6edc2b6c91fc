#pragma once
// The serials chosen for a sales line (the phone-line form only): the list
// "Seriales seleccionados" of the line's rows of the work list, in serial
// order, with an incremental locator on the serial. The form is no list
// window, so the part reads the rows itself and answers the list's keys.
#include <string>
#include <vector>

#include "platform/ui/window.hpp"

namespace clinora::sales::lines::form {

class SelectedSerials {
public:
    // Declares the list in `w`, with the keys its locator takes.
    void declare(ui::Window& w);
    int list() const { return list_; }
    // The rows of the line `stamp` (DET:FECHORA) read again.
    void show(const std::string& stamp);
    // A key typed on the list: letters, digits and blanks add to the locator,
    // Backspace takes one back; the highlight goes to the first serial from
    // there. -1 when the key is not one of them.
    int take(int keyCode);

private:
    void locate();
    ui::Window* w_ = nullptr;
    int list_ = 0;
    std::vector<std::string> serials_;  // as listed
    std::string typed_;
};

}  // namespace clinora::sales::lines::form
