/*
 * Turns laid-out pages into images, PDF files, plain text and print jobs. The drawing paths meet
 * in one routine that takes millimetres and a scale in dots per millimetre, so a page keeps its
 * layout on every device. A PDF takes two steps: Qt draws the pages into a side file, then qpdf
 * writes the target from it with the document information. Text output draws nothing and places
 * characters on a grid instead. The bar code painter and the chosen printer are process-wide, each
 * behind its own lock and read as a copy.
 */
#include "platform/report/output.hpp"

#include "platform/report/barcode.hpp"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRectF>

#include <qpdf/qpdf-c.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>

#include "platform/rt/loaded_library.hpp"

namespace clinora::report {

namespace {

std::mutex barcodeLock;
// Touch the slot only with barcodeLock held. An empty function in it means the built-in
// symbologies.
BarcodePainter& barcodeSlot() {
    static BarcodePainter p;
    return p;
}

QColor qtColor(int color) {
    const Rgb c = rgbOf(color);
    return QColor(c.red, c.green, c.blue);
}

int qtAlign(Align a) {
    switch (a) {
    case Align::Center: return Qt::AlignHCenter;
    case Align::Right: return Qt::AlignRight;
    case Align::Left: break;
    }
    return Qt::AlignLeft;
}

// Top and bottom take no part in the bars: the report procedures that ask
// for them keep them.
BarcodeOptions quietZones(const Item& it) {
    BarcodeOptions o;
    o.quietLeft = it.quietLeft;
    o.quietRight = it.quietRight;
    return o;
}

// `k` is device dots per millimetre and scales positions, line widths and font sizes alike. A page
// number past the end draws nothing, which writePdf relies on for its blank page.
void paint(QPainter& p, const Document& doc, std::size_t page, double k) {
    if (page >= doc.pages.size()) return;
    // The painter is copied under the lock and called outside it, so a slow one does not hold up
    // other threads and a replacement takes effect from the next page drawn.
    const BarcodePainter barcode = [] {
        std::lock_guard lock(barcodeLock);
        return barcodeSlot();
    }();
    for (const Item& it : doc.pages[page].items) {
        const QRectF r(it.x * k, it.y * k, it.width * k, it.height * k);
        // Pen and brush are set anew for each item, because the text case leaves its own colour in
        // the pen. A line thinner than one dot is drawn one dot wide so that it does not fade out.
        QPen pen(Qt::black);
        pen.setWidthF(std::max(1.0, it.lineWidth * k));
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        switch (it.kind) {
        case Item::Kind::Text: {
            if (it.background >= 0) p.fillRect(r, qtColor(it.background));
            p.setPen(qtColor(it.color));
            // Sized in pixels, not points, so that the painter's scale decides and not the
            // device's own resolution: 10 points at 300 dots per inch (k = 11.81) give 41.67,
            // rounded to 42 dots.
            QFont f(QString::fromStdString(it.font));
            // Points are 1/72 inch: the font's size in device dots.
            f.setPixelSize(std::max(1, int(std::lround(it.fontSize * 25.4 / 72.0 * k))));
            f.setBold(it.bold);
            f.setItalic(it.italic);
            p.setFont(f);
            p.drawText(r, qtAlign(it.align) | Qt::AlignVCenter | Qt::TextSingleLine, QString::fromStdString(it.text));
            break;
        }
        // The line runs along the item's diagonal: a height of 0 makes it horizontal, a width of 0
        // vertical.
        case Item::Kind::Line: p.drawLine(r.topLeft(), r.bottomRight()); break;
        case Item::Kind::Box: p.drawRect(r); break;
        case Item::Kind::Image: {
            // For an image the item's text is the path of the picture, read each time the page is
            // drawn. A picture that does not load leaves its place empty.
            QImage img(QString::fromStdString(it.text));
            if (!img.isNull()) p.drawImage(r, img);
            break;
        }
        case Item::Kind::Barcode:
            // An installed painter takes every bar code; the built-in encoder is not tried after
            // it.
            if (barcode) {
                barcode(p, r, it.symbology, it.text);
            } else if (const EncodedBarcode bc = encodeBarcode(symbologyNamed(it.symbology), it.text, quietZones(it));
                       bc.drawn) {
                BarcodeStyle st;
                st.rule.report = false;  // module widths in device dots
                st.drawText = it.barcodeText;
                st.font = QFont(QString::fromStdString(it.font));
                st.font.setPixelSize(std::max(1, int(std::lround(it.fontSize * 25.4 / 72.0 * k))));
                drawBarcode(p, r.toRect(), bc, st);
            } else {
                // The frame and the text use the black pen set above and whatever font the painter
                // holds at that point.
                p.drawRect(r);
                p.drawText(r, Qt::AlignCenter, QString::fromStdString(it.text));
            }
            break;
        }
    }
}

}  // namespace

// Passing an empty function brings the built-in symbologies back.
void setBarcodePainter(BarcodePainter painter) {
    std::lock_guard lock(barcodeLock);
    barcodeSlot() = std::move(painter);
}

void drawPage(QPainter& p, const Document& doc, std::size_t page, double dotsPerMm) { paint(p, doc, page, dotsPerMm); }

QImage pageImage(const Document& doc, std::size_t page, int zoom) {
    // Zoom is a percentage and counts as 10 when lower. At 100, k is 3.78, so a page of 210 x 297
    // mm becomes 793 x 1122 pixels; the fraction is cut, and each side keeps at least one pixel.
    const double k = 96.0 / 25.4 * std::max(10, zoom) / 100.0;
    QImage img(std::max(1, int(doc.width * k)), std::max(1, int(doc.height * k)), QImage::Format_RGB32);
    // A new QImage has undefined contents, so the paper is painted before the items.
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paint(p, doc, page, k);
    return img;
}

namespace {

// The PDF library's calls, taken at the first PDF written instead of linked:
// a start that writes none does not load it.
constexpr const char* kQpdfLibrary = "libqpdf.so.29";

// clang-format off
#define CLINORA_QPDF_CALLS(X)                                                                        \
    X(qpdf_init) X(qpdf_cleanup) X(qpdf_silence_errors) X(qpdf_read) X(qpdf_get_trailer)            \
    X(qpdf_oh_get_key) X(qpdf_oh_is_dictionary) X(qpdf_oh_new_dictionary) X(qpdf_make_indirect_object) \
    X(qpdf_oh_replace_key) X(qpdf_oh_remove_key) X(qpdf_oh_new_unicode_string) X(qpdf_init_write)   \
    X(qpdf_set_static_ID) X(qpdf_write) X(qpdf_has_error) X(qpdf_get_error) X(qpdf_get_error_full_text)
// clang-format on

struct QpdfCalls {
    // The list that declares these members also fetches them in qpdfCalls, so a call is added in
    // one place.
    CLINORA_QPDF_CALLS(CLINORA_LIBRARY_CALL)
    std::string failed;  // why the library cannot be had; empty when it can
};

const QpdfCalls& qpdfCalls() {
    // The static is initialised once even when threads race here. A failed load is kept as well:
    // later PDFs report the same reason without a new try.
    static const QpdfCalls loaded = rt::loadCalls<QpdfCalls>(
        kQpdfLibrary, [](rt::LoadedLibrary& lib, QpdfCalls& calls) { CLINORA_QPDF_CALLS(CLINORA_LIBRARY_TAKE) },
        std::string("no se pudo cargar la biblioteca de PDF (") + kQpdfLibrary + "): ",
        std::string("la biblioteca de PDF ") + kQpdfLibrary + " no tiene todo lo que el programa usa");
    return loaded;
}

// Qt's writer names itself as the producer and has no subject: the pages are
// written to a file beside the target, and the PDF library writes the
// document's information into the target from it.
bool writeInfo(const std::string& drawn, const std::string& path, const PdfInfo& info, std::string& error) {
    const QpdfCalls& q = qpdfCalls();
    if (!q.failed.empty()) {
        error = "No se puede grabar el archivo " + path + ": " + q.failed;
        return false;
    }
    qpdf_data pdf = q.qpdf_init();
    // Releases the handle on each way out, including the early return after an error.
    struct Cleanup {
        const QpdfCalls& q;
        qpdf_data& pdf;
        ~Cleanup() { q.qpdf_cleanup(&pdf); }
    } cleanup{q, pdf};
    q.qpdf_silence_errors(pdf);  // told to the user below, not on the terminal
    // The result is a set of bits; only the error bit stops the work, so a file read with warnings
    // is still used.
    if (!(q.qpdf_read(pdf, drawn.c_str(), nullptr) & QPDF_ERRORS)) {
        const qpdf_oh trailer = q.qpdf_get_trailer(pdf);
        qpdf_oh meta = q.qpdf_oh_get_key(pdf, trailer, "/Info");
        if (!q.qpdf_oh_is_dictionary(pdf, meta)) {
            // PDF wants the trailer's /Info to be an indirect reference, so a new dictionary is
            // made an object of its own before it is hooked in.
            meta = q.qpdf_make_indirect_object(pdf, q.qpdf_oh_new_dictionary(pdf));
            q.qpdf_oh_replace_key(pdf, trailer, "/Info", meta);
        }
        const std::pair<const char*, const std::string*> entries[] = {{"/Title", &info.title},
                                                                      {"/Creator", &info.creator},
                                                                      {"/Producer", &info.producer},
                                                                      {"/Subject", &info.subject}};
        for (const auto& [name, value] : entries) {
            // Removing the key matters, as Qt has already put in its own producer: an empty entry
            // would otherwise leave Qt's value in the file.
            if (value->empty())
                q.qpdf_oh_remove_key(pdf, meta, name);
            else
                q.qpdf_oh_replace_key(pdf, meta, name, q.qpdf_oh_new_unicode_string(pdf, value->c_str()));
        }
        // Nothing is written to the target once reading or editing has failed, so in that case a
        // file already there stays as it was.
        if (!q.qpdf_has_error(pdf) && !(q.qpdf_init_write(pdf, path.c_str()) & QPDF_ERRORS)) {
            q.qpdf_set_static_ID(pdf, QPDF_FALSE);
            q.qpdf_write(pdf);
        }
    }
    // One test serves for reading, editing and writing, since a failure in any of them leaves its
    // error in the handle.
    if (q.qpdf_has_error(pdf)) {
        error = "No se puede grabar el archivo " + path + ": " + q.qpdf_get_error_full_text(pdf, q.qpdf_get_error(pdf));
        return false;
    }
    return true;
}

}  // namespace

bool writePdf(const Document& doc, const std::string& path, const PdfInfo& info, std::string& error) {
    // The pages cannot be drawn into the target itself: qpdf still reads from its input while it
    // writes the output.
    const std::string drawn = path + ".paginas";
    // Declared before the writer and the painter, so it is destroyed after them and the side file
    // goes away on success and on failure alike.
    struct Remove {
        const std::string& file;
        ~Remove() { std::remove(file.c_str()); }
    } remove{drawn};
    QPdfWriter writer(QString::fromStdString(drawn));
    writer.setResolution(300);
    writer.setPageSize(QPageSize(QSizeF(doc.width, doc.height), QPageSize::Millimeter));
    // With no margins, the items' millimetres count from the edge of the paper.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(QString::fromStdString(info.title));
    writer.setCreator(QString::fromStdString(info.creator));
    QPainter p;
    if (!p.begin(&writer)) {
        error = "No se puede crear el archivo " + path;
        return false;
    }
    const double k = writer.resolution() / 25.4;
    // A document without pages still gives a PDF with one blank page.
    const std::size_t pages = std::max<std::size_t>(1, doc.pages.size());
    for (std::size_t i = 0; i < pages; ++i) {
        // The writer starts on its first page, so a new one is asked for only from the second on.
        if (i) writer.newPage();
        paint(p, doc, i, k);
    }
    // The painter has to finish before writeInfo reads the side file, which is incomplete until
    // then.
    if (!p.end()) {
        error = "No se puede grabar el archivo " + path;
        return false;
    }
    return writeInfo(drawn, path, info, error);
}

namespace {

// Ten characters to the inch.
constexpr double kColumn = 2.54;

// Columns count characters, not bytes: the grid holds UTF-8 sequences.
using Line = std::vector<std::string>;

// Splits by the lead byte of each UTF-8 sequence: "ñ" is two bytes and one cell. A sequence cut
// off at the end of the text gives a shorter last cell, as substr stops there.
std::vector<std::string> characters(const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = 1;
        const unsigned char c = s[i];
        if (c >= 0xF0)
            n = 4;
        else if (c >= 0xE0)
            n = 3;
        else if (c >= 0xC0)
            n = 2;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace

std::string documentText(const Document& doc) {
    // A page 210 mm wide has 210 / 2.54 = 82.7, so 83 columns.
    const int cols = std::max(1, int(std::lround(doc.width / kColumn)));
    std::string out;
    for (std::size_t pi = 0; pi < doc.pages.size(); ++pi) {
        // One line per distinct top (to the millimetre) of a text or a
        // horizontal rule, in page order: a band's objects share a line.
        std::map<long, std::pair<Line, bool>> lines;  // top -> cells, holds text
        // Finds or adds the row of a top rounded to the millimetre: 10.4 and 9.8 share row 10,
        // while 10.6 goes to row 11. The map keeps the rows sorted from top to bottom, whatever
        // the order of the items.
        auto lineAt = [&](double y) -> std::pair<Line, bool>& {
            auto [it, added] = lines.try_emplace(std::lround(y), Line(cols, " "), false);
            return it->second;
        };
        // Cells outside the page are dropped, so an item may stick out on either side.
        auto put = [&](Line& l, int c, const std::string& ch) {
            if (c >= 0 && c < cols) l[std::size_t(c)] = ch;
        };
        const auto& items = doc.pages[pi].items;
        for (int pass = 0; pass < 2; ++pass)  // rules first, so texts win a shared cell
            for (const Item& it : items) {
                const int c0 = int(std::lround(it.x / kColumn));
                const int c1 = int(std::lround((it.x + it.width) / kColumn));
                const bool text = it.kind == Item::Kind::Text || it.kind == Item::Kind::Barcode;
                if (pass == 0 && (it.kind == Item::Kind::Line || it.kind == Item::Kind::Box)) {
                    if (it.kind == Item::Kind::Line && std::abs(it.height) > 0.5) continue;  // not a rule
                    // A box gives two rules, at its top and its bottom; its sides are not drawn.
                    for (double y : it.kind == Item::Kind::Box ? std::vector<double>{it.y, it.y + it.height}
                                                               : std::vector<double>{it.y})
                        for (int c = c0; c < std::max(c1, c0 + 1); ++c) put(lineAt(y).first, c, "-");
                } else if (pass == 1 && text && !it.text.empty()) {
                    auto& [l, hasText] = lineAt(it.y);
                    hasText = true;
                    const auto chars = characters(it.text);
                    const int width = std::max(1, c1 - c0);
                    // A text longer than its field is cut to its first characters. In a field of
                    // 10 columns from column 20, "1234" starts at 20 aligned left, at 26 aligned
                    // right and at 23 centred.
                    const int n = std::min<int>(width, int(chars.size()));
                    int start = c0;
                    if (it.align == Align::Right) start = c0 + width - n;
                    if (it.align == Align::Center) start = c0 + (width - n) / 2;
                    for (int i = 0; i < n; ++i) put(l, start + i, chars[std::size_t(i)]);
                }
            }
        // The form feed goes between pages, so there is none after the last.
        if (pi) out += '\f';
        for (const auto& [top, line] : lines) {
            std::string s;
            for (const auto& ch : line.first) s += ch;
            while (!s.empty() && s.back() == ' ') s.pop_back();
            out += s + "\n";
        }
    }
    return out;
}

bool writeText(const Document& doc, const std::string& path, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // The flush brings out write errors, such as a full disk, while they can still be reported;
    // the destructor would swallow them.
    if (!out || !(out << documentText(doc)) || !out.flush()) {
        error = "No se puede grabar el archivo " + path;
        return false;
    }
    return true;
}

namespace {
std::mutex choiceLock;
// Use only with choiceLock held; the default choice is the system's printer and one copy.
PrinterChoice& choiceSlot() {
    static PrinterChoice c;
    return c;
}
}  // namespace

void setChosenPrinter(const PrinterChoice& choice) {
    std::lock_guard lock(choiceLock);
    choiceSlot() = choice;
}

// Returns a copy, so the caller can read it without the lock.
PrinterChoice chosenPrinter() {
    std::lock_guard lock(choiceLock);
    return choiceSlot();
}

// A file wins over a printer name. With neither, the printer keeps the destination it came with,
// and its copy count is touched only for more than one.
void useChosenPrinter(QPrinter& printer) {
    const PrinterChoice c = chosenPrinter();
    if (!c.file.empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(c.file));
    } else if (!c.printer.empty()) {
        printer.setPrinterName(QString::fromStdString(c.printer));
    }
    if (c.copies > 1) printer.setCopyCount(c.copies);
}

bool printDocument(const Document& doc, QPrinter& printer, std::string& error) {
    // Page size and full-page mode are set before the painter begins, as they shape the first
    // page. In full-page mode the origin is the corner of the paper, not of the printable area.
    printer.setPageSize(QPageSize(QSizeF(doc.width, doc.height), QPageSize::Millimeter));
    printer.setFullPage(true);
    // Qt's printer without any installed queue is a PDF writer without a file.
    if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty()) {
        error =
            "No hay impresora instalada en esta estación.|Elija la salida \"PDF\", o una impresora o un archivo "
            "PDF en \"Configurar impresora\" o en los parámetros de la estación.";
        return false;
    }
    QPainter p;
    if (!p.begin(&printer)) {
        error = printer.outputFormat() == QPrinter::PdfFormat
                    ? "No se puede grabar el archivo " + printer.outputFileName().toStdString()
                    : "No se puede usar la impresora " + printer.printerName().toStdString();
        return false;
    }
    // The resolution is the printer's own, so the scale is worked out here for each job.
    const double k = printer.resolution() / 25.4;
    for (std::size_t i = 0; i < doc.pages.size(); ++i) {
        if (i) printer.newPage();
        paint(p, doc, i, k);
    }
    p.end();
    return true;
}

}  // namespace clinora::report
