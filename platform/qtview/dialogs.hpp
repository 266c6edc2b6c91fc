#pragma once
// The standard dialogs, callable from a logic thread: each shows its dialog on
// the GUI thread and waits for the answer. No Qt type crosses this header.
#include <cstdint>
#include <string>

#include "platform/rt/message.hpp"
#include "platform/ui/dialogs.hpp"

namespace clinora::qtview {

// A message box with the runtime's button captions and keyboard letters
// ("Aceptar", "&Si", "&No" ...); returns the button pressed. The box's Esc
// answers Cancel, then No, then the only button. Keys the user goes on
// typing without a pause once the box is up do not answer it.
unsigned showMessageBox(const rt::MessageRequest& request);
// The window-system time of a key or click the user made (the GUI thread's
// event filter tells each one).
void noteInputTime(std::uint64_t time);

using FileRequest = ui::FileRequest;
// The chosen file's full path; empty when cancelled.
std::string chooseFile(const FileRequest& request);

// The printer set-up dialog on the program's printer; false when cancelled.
bool printerSetup();
// The printer chosen last (empty: the system's default).
std::string printerName();

// The calendar dialog captioned `title`, starting on `start` (a day number;
// 0 for today). Returns the chosen day number, or 0 when cancelled.
std::int32_t pickDate(std::int32_t start = 0, const std::string& title = ui::PickDateTitle);

// The business modules' ui::Dialogs on these dialogs; runApplication installs one.
class QtDialogs final : public ui::Dialogs {
public:
    std::string chooseFile(const FileRequest& request) override { return qtview::chooseFile(request); }
    bool printerSetup() override { return qtview::printerSetup(); }
    std::int32_t pickDate(std::int32_t start, const std::string& title) override {
        return qtview::pickDate(start, title);
    }
    bool showHelp(const std::string& page) override;
};

// Texts of a mask as the file dialog shows them: "Imágenes (*.jpg *.bmp)".
std::string fileFilters(const std::string& mask);

}  // namespace clinora::qtview
