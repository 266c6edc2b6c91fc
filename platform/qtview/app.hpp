#pragma once
// Program start on the Qt renderer: the GUI thread renders while the
// program's logic runs on its first logic thread; when the logic returns (its
// last window closed) the program ends.
#include <functional>
#include <string>

class QApplication;

namespace clinora::qtview {

struct AppOptions {
    std::string name = "Clinora";
    // Settings file for window positions; relative to the program folder.
    std::string settingsFile = "Clinora.INI";
    // Work in the program's own folder, where the station files live.
    bool workInProgramFolder = true;
    // The station's folder to work in instead (an installed program); empty: the above.
    std::string workFolder;
};

// Creates the application, installs the renderer, the message boxes and the
// window positions, runs `logic` on a new thread and the GUI loop here.
// Returns what `logic` returned.
int runApplication(int argc, char** argv, const AppOptions& options, std::function<int()> logic);

// The look: a clean style, readable fonts, Spanish texts for Qt's own dialogs.
void applyLook(QApplication& app);

}  // namespace clinora::qtview
