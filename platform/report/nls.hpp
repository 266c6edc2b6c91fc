#pragma once
// The report frame's own texts (its questions, captions, the name of a new
// definition) are English, as the kit gives them; the language file beside
// the program, "frb_nls.ini", gives each one in the clinic's words under a
// section and a key. A missing file, section or key, or a blank value, shows
// the English text. The file is read again when it changes: a changed file
// counts from the next box on.
#include <string>
#include <string_view>

namespace clinora::report {

inline constexpr const char* kLanguageFileName = "frb_nls.ini";

// The sections and keys of the texts the frame looks up.
namespace nls {
inline constexpr const char* kManager = "ReportManager";
inline constexpr const char* kNewReportSection = "Report Manager";
inline constexpr const char* kPreviewMessage = "PreviewMessage";
inline constexpr const char* kPreviewCaption = "PreviewCaption";
inline constexpr const char* kReportTypeCaption = "ReportTypeCaption";
inline constexpr const char* kReportTypeWarning1 = "ReportTypeWarning1";
inline constexpr const char* kReportTypeWarning2 = "ReportTypeWarning2";
inline constexpr const char* kNewReportName = "NewReportName";
}  // namespace nls

// The language file: "frb_nls.ini" in the program's own folder unless
// another was named. Process-wide; returns the one that was in place. An
// empty name looks nothing up.
std::string setLanguageFile(std::string path);
std::string languageFile();

// The text to show for `english`.
std::string NLS(std::string_view section, std::string_view key, std::string_view english);

}  // namespace clinora::report
