#pragma once
// What the batch windows share: the position kept by the module, the
// failure message of a pass, and the lookups by level.
#include <initializer_list>
#include <string>

#include "platform/ui/window_manager.hpp"

namespace clinora::batch {

// A window procedure of this module: its position goes to the module's settings.
// arrowKeys: Down moves on as Tab, Up back as Shift+Tab, while it is open.
class BatchWindow : public ui::WindowManager {
public:
    explicit BatchWindow(const std::string& procedure, bool arrowKeys = false);
    int Init() override;
    int Kill() override;
    // Fixed lines of text, named "?Texto1" on.
    void texts(std::initializer_list<const char*> lines);

private:
    bool arrows_;
    int texts_ = 0;
};

// Tells the user that a pass stopped and changed nothing; false when rc is 0.
bool reportFailure(int rc);

// The lookups: 1 to 3 the classification levels, 4 the products. exists()
// reads the code by the file's primary key; pick() runs the picker from the
// code and puts the choice into it (false when left without one).
bool exists(int lookup, const std::string& code);
bool pick(int lookup, std::string& code);
std::string productDescription(const std::string& code);

}  // namespace clinora::batch
