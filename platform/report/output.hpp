#pragma once
// Output of laid-out pages: drawing with QPainter (any paint device, any
// thread), PDF files, text files and printers.
#include <functional>
#include <string>

#include "platform/report/document.hpp"

class QPainter;
class QPrinter;
class QImage;
class QRectF;

namespace clinora::report {

// Draws the bar codes of a page in place of the built-in symbologies
// (barcode.hpp); a code they cannot encode prints as its text in a frame.
using BarcodePainter =
    std::function<void(QPainter&, const QRectF& area, const std::string& symbology, const std::string& data)>;
void setBarcodePainter(BarcodePainter painter);

// Draws one page with `dotsPerMm` device dots to the millimetre.
void drawPage(QPainter& p, const Document& doc, std::size_t page, double dotsPerMm);

// One page as an image, `zoom` in percent of its size at 96 dots per inch.
QImage pageImage(const Document& doc, std::size_t page, int zoom);

// The document information of a PDF; an empty entry is left out.
struct PdfInfo {
    std::string title, creator, subject, producer;
};
// Every page into a PDF file; false and the reason in `error` when it cannot be written.
bool writePdf(const Document& doc, const std::string& path, const PdfInfo& info, std::string& error);

// The pages as text: one line per row of objects, each text at its column
// (ten to the inch), rules drawn with "-", pages parted by a form feed.
std::string documentText(const Document& doc);
bool writeText(const Document& doc, const std::string& path, std::string& error);

// Every page on a printer set up by the caller.
bool printDocument(const Document& doc, QPrinter& printer, std::string& error);
// What the user's last printer set-up (ui::printerSetup) chose: a printer,
// or a PDF file ("print to file"). The view that shows the set-up keeps it.
struct PrinterChoice {
    std::string printer;  // empty: the system's default
    std::string file;     // not empty: the pages go to this PDF file
    int copies = 1;
};
void setChosenPrinter(const PrinterChoice& choice);
// A document kind's printer named by the station as this device prints into
// the PDF file its port names.
constexpr const char* kPdfDevice = "PDF";
PrinterChoice chosenPrinter();
// Points `printer` where that set-up chose.
void useChosenPrinter(QPrinter& printer);

}  // namespace clinora::report
