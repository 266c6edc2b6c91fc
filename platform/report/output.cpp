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

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <regex>
#include <sstream>

namespace clinora::report {

namespace {

std::mutex barcodeLock;
BarcodePainter& barcodeSlot() {
    static BarcodePainter p;
    return p;
}

// A definition names a symbology by its number or by name ("code128").
Symbology symbologyOf(const std::string& name) {
    static const std::map<std::string, int> names = {
        {"code39", 1}, {"code128", 3},          {"upca", 7},    {"upce", 8}, {"ean13", 9},
        {"ean8", 10},  {"interleaved2of5", 11}, {"codabar", 13}};
    std::string key;
    for (char c : name) key += char(std::tolower(static_cast<unsigned char>(c)));
    if (auto it = names.find(key); it != names.end()) return Symbology(it->second);
    const int n = std::atoi(key.c_str());
    return n > 0 && n < 256 ? Symbology(n) : Symbology::None;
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

void paint(QPainter& p, const Document& doc, std::size_t page, double k) {
    if (page >= doc.pages.size()) return;
    const BarcodePainter barcode = [] {
        std::lock_guard lock(barcodeLock);
        return barcodeSlot();
    }();
    for (const Item& it : doc.pages[page].items) {
        const QRectF r(it.x * k, it.y * k, it.width * k, it.height * k);
        QPen pen(Qt::black);
        pen.setWidthF(std::max(1.0, it.lineWidth * k));
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        switch (it.kind) {
        case Item::Kind::Text: {
            if (it.background >= 0) p.fillRect(r, qtColor(it.background));
            p.setPen(qtColor(it.color));
            QFont f(QString::fromStdString(it.font));
            // Points are 1/72 inch: the font's size in device dots.
            f.setPixelSize(std::max(1, int(std::lround(it.fontSize * 25.4 / 72.0 * k))));
            f.setBold(it.bold);
            f.setItalic(it.italic);
            p.setFont(f);
            p.drawText(r, qtAlign(it.align) | Qt::AlignVCenter | Qt::TextSingleLine, QString::fromStdString(it.text));
            break;
        }
        case Item::Kind::Line: p.drawLine(r.topLeft(), r.bottomRight()); break;
        case Item::Kind::Box: p.drawRect(r); break;
        case Item::Kind::Image: {
            QImage img(QString::fromStdString(it.text));
            if (!img.isNull()) p.drawImage(r, img);
            break;
        }
        case Item::Kind::Barcode:
            if (barcode) {
                barcode(p, r, it.symbology, it.text);
            } else if (const EncodedBarcode bc = encodeBarcode(symbologyOf(it.symbology), it.text); bc.drawn) {
                BarcodeStyle st;
                st.rule.report = false;  // module widths in device dots
                st.drawText = it.barcodeText;
                st.font = QFont(QString::fromStdString(it.font));
                st.font.setPixelSize(std::max(1, int(std::lround(it.fontSize * 25.4 / 72.0 * k))));
                drawBarcode(p, r.toRect(), bc, st);
            } else {
                p.drawRect(r);
                p.drawText(r, Qt::AlignCenter, QString::fromStdString(it.text));
            }
            break;
        }
    }
}

}  // namespace

void setBarcodePainter(BarcodePainter painter) {
    std::lock_guard lock(barcodeLock);
    barcodeSlot() = std::move(painter);
}

void drawPage(QPainter& p, const Document& doc, std::size_t page, double dotsPerMm) { paint(p, doc, page, dotsPerMm); }

QImage pageImage(const Document& doc, std::size_t page, int zoom) {
    const double k = 96.0 / 25.4 * std::max(10, zoom) / 100.0;
    QImage img(std::max(1, int(doc.width * k)), std::max(1, int(doc.height * k)), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paint(p, doc, page, k);
    return img;
}

namespace {

// A PDF text string in UTF-16 with its byte-order mark, written in hex so
// that no character needs escaping.
std::string pdfText(const std::string& text) {
    std::string out = "<FEFF";
    char hex[5];
    for (char16_t u : QString::fromStdString(text).toStdU16String()) {
        std::snprintf(hex, sizeof hex, "%04X", unsigned(u));
        out += hex;
    }
    return out + ">";
}

// Qt's writer names itself as the producer and has no subject: the document
// information is written again as an update appended to the file (the way
// PDF keeps earlier revisions), its object number and creation date kept.
bool rewriteInfo(const std::string& path, const PdfInfo& info, std::string& error) {
    std::string data;
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        data = all.str();
    }
    const std::size_t start = data.rfind("startxref");
    const std::size_t trailer = start == std::string::npos ? start : data.rfind("trailer", start);
    const std::size_t open = trailer == std::string::npos ? trailer : data.find("<<", trailer);
    const std::size_t close = open == std::string::npos ? open : data.rfind(">>", start);
    std::smatch m;
    if (close == std::string::npos || close < open) {
        error = "No se puede grabar el archivo " + path;
        return false;
    }
    std::string dict = data.substr(open + 2, close - open - 2);
    const std::string previous = std::to_string(std::strtoll(data.c_str() + start + 9, nullptr, 10));
    if (!std::regex_search(dict, m, std::regex(R"(/Info\s+(\d+)\s+0\s+R)"))) {
        error = "No se puede grabar el archivo " + path;
        return false;
    }
    const std::string number = m[1];
    std::string created;
    const std::size_t object = data.find("\n" + number + " 0 obj");
    if (object != std::string::npos) {
        const std::string old = data.substr(object, data.find("endobj", object) - object);
        if (std::regex_search(old, m, std::regex(R"(/CreationDate\s*\(([^)]*)\))"))) created = m[1];
    }
    dict = std::regex_replace(dict, std::regex(R"(/Prev\s+\d+)"), "");

    std::string update = "\n";
    const std::size_t at = data.size() + update.size();
    update += number + " 0 obj\n<<\n";
    const std::pair<const char*, const std::string*> entries[] = {
        {"Title", &info.title}, {"Creator", &info.creator}, {"Producer", &info.producer}, {"Subject", &info.subject}};
    for (const auto& [name, value] : entries)
        if (!value->empty()) update += std::string("/") + name + " " + pdfText(*value) + "\n";
    if (!created.empty()) update += "/CreationDate (" + created + ")\n";
    update += ">>\nendobj\n";
    const std::size_t xref = data.size() + update.size();
    char entry[24];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", at);
    update += "xref\n" + number + " 1\n" + entry;
    update += "trailer\n<<" + dict + "/Prev " + previous + "\n>>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";

    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << update;
    out.close();
    if (!out) {
        error = "No se puede grabar el archivo " + path;
        return false;
    }
    return true;
}

}  // namespace

bool writePdf(const Document& doc, const std::string& path, const PdfInfo& info, std::string& error) {
    QPdfWriter writer(QString::fromStdString(path));
    writer.setResolution(300);
    writer.setPageSize(QPageSize(QSizeF(doc.width, doc.height), QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(QString::fromStdString(info.title));
    writer.setCreator(QString::fromStdString(info.creator));
    QPainter p;
    if (!p.begin(&writer)) {
        error = "No se puede crear el archivo " + path;
        return false;
    }
    const double k = writer.resolution() / 25.4;
    const std::size_t pages = std::max<std::size_t>(1, doc.pages.size());
    for (std::size_t i = 0; i < pages; ++i) {
        if (i) writer.newPage();
        paint(p, doc, i, k);
    }
    if (!p.end()) {
        error = "No se puede grabar el archivo " + path;
        return false;
    }
    return rewriteInfo(path, info, error);
}

namespace {

// Ten characters to the inch.
constexpr double kColumn = 2.54;

// Columns count characters, not bytes: the grid holds UTF-8 sequences.
using Line = std::vector<std::string>;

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
    const int cols = std::max(1, int(std::lround(doc.width / kColumn)));
    std::string out;
    for (std::size_t pi = 0; pi < doc.pages.size(); ++pi) {
        // One line per distinct top (to the millimetre) of a text or a
        // horizontal rule, in page order: a band's objects share a line.
        std::map<long, std::pair<Line, bool>> lines;  // top -> cells, holds text
        auto lineAt = [&](double y) -> std::pair<Line, bool>& {
            auto [it, added] = lines.try_emplace(std::lround(y), Line(cols, " "), false);
            return it->second;
        };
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
                    for (double y : it.kind == Item::Kind::Box ? std::vector<double>{it.y, it.y + it.height}
                                                               : std::vector<double>{it.y})
                        for (int c = c0; c < std::max(c1, c0 + 1); ++c) put(lineAt(y).first, c, "-");
                } else if (pass == 1 && text && !it.text.empty()) {
                    auto& [l, hasText] = lineAt(it.y);
                    hasText = true;
                    const auto chars = characters(it.text);
                    const int width = std::max(1, c1 - c0);
                    const int n = std::min<int>(width, int(chars.size()));
                    int start = c0;
                    if (it.align == Align::Right) start = c0 + width - n;
                    if (it.align == Align::Center) start = c0 + (width - n) / 2;
                    for (int i = 0; i < n; ++i) put(l, start + i, chars[std::size_t(i)]);
                }
            }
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
    if (!out || !(out << documentText(doc)) || !out.flush()) {
        error = "No se puede grabar el archivo " + path;
        return false;
    }
    return true;
}

namespace {
std::mutex choiceLock;
PrinterChoice& choiceSlot() {
    static PrinterChoice c;
    return c;
}
}  // namespace

void setChosenPrinter(const PrinterChoice& choice) {
    std::lock_guard lock(choiceLock);
    choiceSlot() = choice;
}

PrinterChoice chosenPrinter() {
    std::lock_guard lock(choiceLock);
    return choiceSlot();
}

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
    printer.setPageSize(QPageSize(QSizeF(doc.width, doc.height), QPageSize::Millimeter));
    printer.setFullPage(true);
    QPainter p;
    if (!p.begin(&printer)) {
        error = printer.outputFormat() == QPrinter::PdfFormat
                    ? "No se puede grabar el archivo " + printer.outputFileName().toStdString()
                    : "No se puede usar la impresora " + printer.printerName().toStdString();
        return false;
    }
    const double k = printer.resolution() / 25.4;
    for (std::size_t i = 0; i < doc.pages.size(); ++i) {
        if (i) printer.newPage();
        paint(p, doc, i, k);
    }
    p.end();
    return true;
}

}  // namespace clinora::report
