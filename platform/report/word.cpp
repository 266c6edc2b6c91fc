#include "platform/report/word.hpp"

#include <QBuffer>
#include <QDesktopServices>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QUrl>

#include <unistd.h>
#include <atomic>
#include <filesystem>

#include "platform/report/hook.hpp"
#include "platform/report/output.hpp"

namespace clinora::report {

namespace {

odt::Align odtAlign(Align a) {
    switch (a) {
    case Align::Center: return odt::Align::Center;
    case Align::Right: return odt::Align::Right;
    case Align::Left: break;
    }
    return odt::Align::Left;
}

std::string pngOf(const QImage& img) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes.toStdString();
}

// A bar code drawn as the outputs draw it, at 12 dots to the millimetre.
std::string barcodePng(const Item& it) {
    constexpr double k = 12;
    Document one;
    one.width = it.width;
    one.height = it.height;
    Item at = it;
    at.x = at.y = 0;
    one.pages.push_back({{at}});
    QImage img(std::max(1, int(it.width * k)), std::max(1, int(it.height * k)), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    drawPage(p, one, 0, k);
    p.end();
    return pngOf(img);
}

Hook<FileOpener>& opener() {
    static Hook<FileOpener> o;
    return o;
}

}  // namespace

FileOpener setFileOpener(FileOpener o) { return opener().set(std::move(o)); }

bool openWithDesktop(const std::string& file) {
    if (const FileOpener o = opener().get()) return o(file);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file)));
}

odt::TextDocument documentOdt(const Document& doc) {
    odt::TextDocument out({doc.width, doc.height, 0, 0, 0, 0});
    out.setTitle(doc.title);
    for (std::size_t page = 0; page < doc.pages.size(); ++page) {
        for (const Item& it : doc.pages[page].items) {
            switch (it.kind) {
            case Item::Kind::Text: {
                odt::TextStyle s;
                s.font = it.font.empty() ? s.font : it.font;
                s.size = it.fontSize;
                s.bold = it.bold;
                s.italic = it.italic;
                s.align = odtAlign(it.align);
                out.addFrame(page, {it.x, it.y, it.width, it.height, it.text, s});
                break;
            }
            case Item::Kind::Line:
                out.addShape(page, {odt::Shape::Kind::Line, it.x, it.y, it.width, it.height, it.lineWidth});
                break;
            case Item::Kind::Box:
                out.addShape(page, {odt::Shape::Kind::Rect, it.x, it.y, it.width, it.height, it.lineWidth});
                break;
            case Item::Kind::Image: {
                QFile f(QString::fromStdString(it.text));
                if (!f.open(QIODevice::ReadOnly)) break;  // a missing picture prints nothing, as on paper
                const QImage img = QImage::fromData(f.readAll());
                if (!img.isNull()) out.addPicture(page, {it.x, it.y, it.width, it.height, pngOf(img)});
                break;
            }
            case Item::Kind::Barcode: out.addPicture(page, {it.x, it.y, it.width, it.height, barcodePng(it)}); break;
            }
        }
    }
    return out;
}

bool writeOdt(const Document& doc, const std::string& path, std::string& error) {
    return documentOdt(doc).save(path, error);
}

std::string wordPreview(const Document& doc, std::string& error) {
    static std::atomic<int> count{0};
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("clinora-reporte-" + std::to_string(getpid()) + "-" + std::to_string(++count) + ".odt"))
                                 .string();
    if (!writeOdt(doc, file, error)) return {};
    if (!openWithDesktop(file)) {
        error = "No hay un programa para abrir el documento " + file + ".";
        return file;
    }
    return file;
}

}  // namespace clinora::report
