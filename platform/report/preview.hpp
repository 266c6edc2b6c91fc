#pragma once
// The print preview: one page at a time at a zoom, with page moves, and the
// choice to print (send the pages to the chosen output) or to leave.
#include <string>

#include "platform/report/document.hpp"

namespace clinora::report {

struct PreviewOptions {
    int zoom = 130;  // percent; 0 (a user without a zoom of his own) is 130
    std::string title = " Vista previa del reporte...";
};

// Shows the pages; true when the user asked for output ("&Imprimir"),
// false when the preview was left without it. `toOutput`, when given, gets
// the pages to output: all, or those "Páginas a imprimir" kept; a caller
// that gives none prints every page and is not offered that choice.
bool showPreview(const Document& doc, const PreviewOptions& options = {}, Document* toOutput = nullptr);

}  // namespace clinora::report
