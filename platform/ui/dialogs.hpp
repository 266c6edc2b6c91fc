#pragma once
// The standard dialogs business modules ask for: a file (or folder), the
// printer set-up and the calendar. Whatever shows the windows installs the
// implementation (the Qt view, the test driver); without one every dialog
// answers as cancelled. Called on a logic thread; each call waits for the answer.
#include <cstdint>
#include <string>

namespace clinora::ui {

struct FileRequest {
    std::string title;
    std::string folder;       // where the dialog starts; empty: the current folder
    std::string mask;         // "Imágenes|*.jpg;*.bmp|Todos|*.*"; empty: every file
    std::string defaultName;  // the name offered
    bool save = false;        // asks for a name to write
    bool folderOnly = false;  // picks a folder
};

// The calendar's caption when its caller gives none.
inline constexpr const char* PickDateTitle = "Seleccione fecha";

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // The chosen file's full path; empty when cancelled.
    virtual std::string chooseFile(const FileRequest& request) = 0;
    // The printer set-up on the program's printer; false when cancelled.
    virtual bool printerSetup() = 0;
    // A day number from the calendar captioned `title`, starting on `start`
    // (0: today); 0 when cancelled.
    virtual std::int32_t pickDate(std::int32_t start, const std::string& title) = 0;
    // The program's help at one of its pages ("consultas.html"), without
    // waiting; false when there is no help to show.
    virtual bool showHelp(const std::string& page) {
        (void)page;
        return false;
    }
};

// Process-wide; returns the one that was in place.
Dialogs* setDialogs(Dialogs* dialogs);
Dialogs* dialogs();

// What business code calls.
std::string chooseFile(const FileRequest& request);
bool printerSetup();
// Each window names its own calendar ("Seleccione el dia").
std::int32_t pickDate(std::int32_t start = 0, const std::string& title = PickDateTitle);
bool showHelp(const std::string& page);

}  // namespace clinora::ui
