#pragma once
// The output choice before a report runs: printer, PDF file or text file,
// with or without the preview, opening the produced file or not. The choice
// is kept per report type in the module's settings.
#include <string>
#include <vector>

namespace clinora::rt {
class Settings;
}

namespace clinora::reports {

enum class OutputTarget { Printer, Pdf, Text };

struct OutputChoice {
    OutputTarget target = OutputTarget::Printer;
    bool preview = true;
    bool openFile = false;
};

// The targets offered after the printer, in order, with their display names.
struct TargetEntry {
    OutputTarget target;
    std::string name;  // "PDF", "Texto"
};
const std::vector<TargetEntry>& fileTargets();

// False when the user cancelled. Sets the kit's SkipPreview from "&Vista previa";
// with `settings`, reads and writes "Target:Selected" and
// "Target:OpenFileOption" in the report type's section.
bool ChooseOutputTarget(const std::string& reportType, rt::Settings* settings, bool printingAllowed,
                        OutputChoice& choice);

}  // namespace clinora::reports
