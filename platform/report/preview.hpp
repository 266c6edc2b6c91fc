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
// false when the preview was left without it.
bool showPreview(const Document& doc, const PreviewOptions& options = {});

}  // namespace clinora::report
