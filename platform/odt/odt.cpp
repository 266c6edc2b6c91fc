/*
 * Collects paragraphs, styles and placed items in memory and writes them as an OpenDocument text
 * file. The add methods only store; save turns the stored items into XML parts and hands them,
 * with the picture bytes, to writeZip, which builds the archive and moves it into place. Items are
 * tied together by their position in the vectors: a style's index gives its name (P0, P1) and a
 * picture's index its file name, so entries must not be reordered or removed once added.
 */
#include "platform/odt/odt.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/odt/zip_library.hpp"

namespace clinora::odt {

namespace {

constexpr const char* kNamespaces =
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\""
    " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
    " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\""
    " xmlns:xlink=\"http://www.w3.org/1999/xlink\""
    " xmlns:dc=\"http://purl.org/dc/elements/1.1/\""
    " xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\""
    " office:version=\"1.2\"";

// Locale-free numbers: the program runs under a Spanish locale, which would
// write "10,5mm" through printf.
std::string num(double v) {
    char buf[32];
    // Rounds to hundredths, halves away from zero, and goes on in integers: 10.5 becomes 1050 and
    // gives "10.5", 10.05 gives "10.05", 3 gives "3". A value such as -0.001 is already 0 when the
    // sign is taken, so "-0" does not come out.
    const long long hundredths = static_cast<long long>(v * 100 + (v < 0 ? -0.5 : 0.5));
    const bool neg = hundredths < 0;
    const unsigned long long a = static_cast<unsigned long long>(neg ? -hundredths : hundredths);
    auto r = std::to_chars(buf, buf + sizeof buf, a / 100);
    std::string out = (neg ? "-" : "") + std::string(buf, r.ptr);
    if (a % 100) {
        out += '.';
        out += char('0' + (a % 100) / 10);
        if (a % 10) out += char('0' + a % 10);
    }
    return out;
}
std::string mm(double v) { return num(v) + "mm"; }

const char* alignName(Align a) {
    switch (a) {
    case Align::Center: return "center";
    case Align::Right: return "end";
    default: return "start";
    }
}

// Character data with line breaks and runs of spaces kept.
std::string paragraphText(const std::string& text) {
    std::string out;
    // OpenDocument folds a run of blanks into one, so a run is counted and written as one blank
    // plus a count of the rest: three spaces give a blank and a text:s with c="2".
    std::size_t spaces = 0;
    auto flushSpaces = [&] {
        if (spaces == 0) return;
        out += ' ';
        if (spaces > 1) out += "<text:s text:c=\"" + std::to_string(spaces - 1) + "\"/>";
        spaces = 0;
    };
    for (char c : text) {
        if (c == ' ') {
            ++spaces;
            continue;
        }
        flushSpaces();
        // CR LF gives a single break, since the CR is dropped below. Escaping byte by byte keeps
        // multi-byte UTF-8 whole because xmlEscape passes bytes from 0x80 up unchanged.
        if (c == '\n')
            out += "<text:line-break/>";
        else if (c == '\t')
            out += "<text:tab/>";
        else if (c != '\r')
            out += xmlEscape(std::string(1, c));
    }
    // A run at the end of the text has no later character to push it out.
    flushSpaces();
    return out;
}

// Pages count from 0 in this class and from 1 in the format.
std::string anchor(std::size_t page) {
    return " text:anchor-type=\"page\" text:anchor-page-number=\"" + std::to_string(page + 1) + "\"";
}

}  // namespace

std::string xmlEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // The control character test below compares as unsigned char: where char is signed, UTF-8
    // bytes from 0x80 up would be negative and dropped as controls.
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default:
            // Control characters other than tab and line ends are not allowed in XML.
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') break;
            out += c;
        }
    }
    return out;
}

void TextDocument::addParagraph(const std::string& text, const TextStyle& style) {
    paragraphs_.push_back({text, styleIndex(style), false});
}

// contentXml writes this entry with the PB style and does not use the index stored here.
void TextDocument::addPageBreak() { paragraphs_.push_back({"", styleIndex({}), true}); }

void TextDocument::addFrame(std::size_t page, const TextFrame& frame) {
    // The result is dropped, but the call registers the style. contentXml writes the style list
    // before it reaches the frames, so a style first met there would get a P number without a
    // definition.
    styleIndex(frame.style);
    frames_.push_back(frame);
    // placed_ keeps the order of adding across frames, shapes and pictures. pages_ is one more
    // than the highest page index used, so an item on page 2 makes it 3.
    placed_.push_back({page, Placed::What::Frame, frames_.size() - 1});
    pages_ = std::max(pages_, page + 1);
}

void TextDocument::addShape(std::size_t page, const Shape& shape) {
    shapes_.push_back(shape);
    placed_.push_back({page, Placed::What::Shape, shapes_.size() - 1});
    pages_ = std::max(pages_, page + 1);
}

void TextDocument::addPicture(std::size_t page, const Picture& picture) {
    pictures_.push_back(picture);
    placed_.push_back({page, Placed::What::Picture, pictures_.size() - 1});
    pages_ = std::max(pages_, page + 1);
}

// Returns the index of an equal style, or appends the style and returns the new one, so equal
// looks share a definition. It is const because contentXml calls it as well, which is why styles_
// has to be mutable.
int TextDocument::styleIndex(const TextStyle& s) const {
    for (std::size_t i = 0; i < styles_.size(); ++i) {
        const TextStyle& t = styles_[i];
        if (t.font == s.font && t.size == s.size && t.bold == s.bold && t.italic == s.italic && t.align == s.align)
            return int(i);
    }
    styles_.push_back(s);
    return int(styles_.size() - 1);
}

std::string TextDocument::contentXml() const {
    std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content";
    x += kNamespaces;
    x += "><office:font-face-decls>";
    std::vector<std::string> fonts;
    for (const TextStyle& s : styles_)
        if (std::find(fonts.begin(), fonts.end(), s.font) == fonts.end()) fonts.push_back(s.font);
    // The family name stands in single quotes inside the attribute, so a font name with spaces is
    // read as one name.
    for (const std::string& f : fonts)
        x += "<style:font-face style:name=\"" + xmlEscape(f) + "\" svg:font-family=\"'" + xmlEscape(f) + "'\"/>";
    x += "</office:font-face-decls><office:automatic-styles>";
    for (std::size_t i = 0; i < styles_.size(); ++i) {
        const TextStyle& s = styles_[i];
        x += "<style:style style:name=\"P" + std::to_string(i) +
             "\" style:family=\"paragraph\"><style:paragraph-properties fo:text-align=\"" + alignName(s.align) +
             "\" fo:margin-top=\"0mm\" fo:margin-bottom=\"0mm\"/><style:text-properties style:font-name=\"" +
             xmlEscape(s.font) + "\" fo:font-size=\"" + num(s.size) + "pt\"" +
             (s.bold ? " fo:font-weight=\"bold\"" : "") + (s.italic ? " fo:font-style=\"italic\"" : "") +
             "/></style:style>";
    }
    // PB cannot clash with the numbered paragraph styles, whose names have digits after the P.
    x += "<style:style style:name=\"PB\" style:family=\"paragraph\"><style:paragraph-properties "
         "fo:break-before=\"page\"/></style:style>";
    // Positions are measured from the edges of the page, not from its margins, and text runs
    // through the items instead of flowing around them.
    const std::string placement =
        " style:wrap=\"run-through\" style:run-through=\"foreground\" style:vertical-pos=\"from-top\""
        " style:vertical-rel=\"page\" style:horizontal-pos=\"from-left\" style:horizontal-rel=\"page\"";
    x += "<style:style style:name=\"FR\" style:family=\"graphic\"><style:graphic-properties fo:border=\"none\""
         " fo:padding=\"0mm\" draw:fill=\"none\" draw:stroke=\"none\"" +
         placement + "/></style:style>";
    // Each shape gets a style of its own because the line width is part of it. The body names it
    // by the same index: shapes_[3] uses G3.
    for (std::size_t i = 0; i < shapes_.size(); ++i)
        x += "<style:style style:name=\"G" + std::to_string(i) +
             "\" style:family=\"graphic\"><style:graphic-properties draw:stroke=\"solid\" svg:stroke-width=\"" +
             mm(shapes_[i].lineWidth) + "\" svg:stroke-color=\"#000000\" draw:fill=\"none\"" + placement +
             "/></style:style>";
    x += "</office:automatic-styles><office:body><office:text>";

    // One counter runs over all kinds of items, so an item added later lies above an earlier one
    // it overlaps, be it a frame, a shape or a picture.
    int z = 0;
    for (const Placed& p : placed_) {
        const std::string common = anchor(p.page) + " draw:z-index=\"" + std::to_string(z++) + "\"";
        if (p.what == Placed::What::Frame) {
            const TextFrame& f = frames_[p.index];
            x += "<draw:frame draw:style-name=\"FR\"" + common + " svg:x=\"" + mm(f.x) + "\" svg:y=\"" + mm(f.y) +
                 "\" svg:width=\"" + mm(f.width) + "\" svg:height=\"" + mm(f.height) +
                 "\"><draw:text-box><text:p text:style-name=\"P" + std::to_string(styleIndex(f.style)) + "\">" +
                 paragraphText(f.text) + "</text:p></draw:text-box></draw:frame>";
        } else if (p.what == Placed::What::Shape) {
            const Shape& s = shapes_[p.index];
            const std::string style = " draw:style-name=\"G" + std::to_string(p.index) + "\"";
            // For a line, width and height are the offsets of its end point: x 10, y 20, width 50,
            // height 0 runs from (10, 20) to (60, 20).
            if (s.kind == Shape::Kind::Line)
                x += "<draw:line" + style + common + " svg:x1=\"" + mm(s.x) + "\" svg:y1=\"" + mm(s.y) +
                     "\" svg:x2=\"" + mm(s.x + s.width) + "\" svg:y2=\"" + mm(s.y + s.height) + "\"/>";
            else
                x += "<draw:rect" + style + common + " svg:x=\"" + mm(s.x) + "\" svg:y=\"" + mm(s.y) +
                     "\" svg:width=\"" + mm(s.width) + "\" svg:height=\"" + mm(s.height) + "\"/>";
        } else {
            // Names count from 1, and any type but image/jpeg gets .png. manifestXml and save
            // build the same name; the three must stay in step or the link points at no entry.
            const Picture& pic = pictures_[p.index];
            x += "<draw:frame draw:style-name=\"FR\"" + common + " svg:x=\"" + mm(pic.x) + "\" svg:y=\"" + mm(pic.y) +
                 "\" svg:width=\"" + mm(pic.width) + "\" svg:height=\"" + mm(pic.height) +
                 "\"><draw:image xlink:href=\"Pictures/" + std::to_string(p.index + 1) +
                 (pic.mediaType == "image/jpeg" ? ".jpg" : ".png") +
                 "\" xlink:type=\"simple\" xlink:show=\"embed\" xlink:actuate=\"onLoad\"/></draw:frame>";
        }
    }
    // One empty paragraph per placed page, so the word processor has the pages to put them on.
    for (std::size_t page = 0; page < pages_; ++page) x += page == 0 ? "<text:p/>" : "<text:p text:style-name=\"PB\"/>";
    // The flowing paragraphs follow the empty ones written for the placed pages, so they start
    // after the last page break made there; with nothing placed they open the document.
    for (const Paragraph& p : paragraphs_) {
        if (p.pageBreak)
            x += "<text:p text:style-name=\"PB\"/>";
        else
            x += "<text:p text:style-name=\"P" + std::to_string(p.style) + "\">" + paragraphText(p.text) + "</text:p>";
    }
    x += "</office:text></office:body></office:document-content>\n";
    return x;
}

// Page size and margins apply to the document through the page layout PM, bound to the master page
// Standard. A page wider than it is high is marked landscape; a square one counts as portrait.
std::string TextDocument::stylesXml() const {
    std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-styles";
    x += kNamespaces;
    x += "><office:styles><style:default-style style:family=\"paragraph\"><style:text-properties "
         "fo:font-size=\"10pt\"/></style:default-style></office:styles><office:automatic-styles>"
         "<style:page-layout style:name=\"PM\"><style:page-layout-properties fo:page-width=\"" +
         mm(layout_.width) + "\" fo:page-height=\"" + mm(layout_.height) + "\" fo:margin-left=\"" + mm(layout_.left) +
         "\" fo:margin-top=\"" + mm(layout_.top) + "\" fo:margin-right=\"" + mm(layout_.right) +
         "\" fo:margin-bottom=\"" + mm(layout_.bottom) + "\" style:print-orientation=\"" +
         (layout_.width > layout_.height ? "landscape" : "portrait") +
         "\"/></style:page-layout></office:automatic-styles><office:master-styles><style:master-page "
         "style:name=\"Standard\" style:page-layout-name=\"PM\"/></office:master-styles></office:document-styles>\n";
    return x;
}

std::string TextDocument::metaXml() const {
    std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-meta";
    x += kNamespaces;
    x += "><office:meta><meta:generator>Clinora</meta:generator>";
    if (!title_.empty()) x += "<dc:title>" + xmlEscape(title_) + "</dc:title>";
    x += "</office:meta></office:document-meta>\n";
    return x;
}

// Lists what save puts in the archive except mimetype and the manifest itself. A new entry in save
// needs its line here too.
std::string TextDocument::manifestXml() const {
    std::string x =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<manifest:manifest "
        "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" manifest:version=\"1.2\">"
        "<manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" "
        "manifest:media-type=\"application/vnd.oasis.opendocument.text\"/>"
        "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
        "<manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/>"
        "<manifest:file-entry manifest:full-path=\"meta.xml\" manifest:media-type=\"text/xml\"/>";
    for (std::size_t i = 0; i < pictures_.size(); ++i)
        x += "<manifest:file-entry manifest:full-path=\"Pictures/" + std::to_string(i + 1) +
             (pictures_[i].mediaType == "image/jpeg" ? ".jpg" : ".png") + "\" manifest:media-type=\"" +
             pictures_[i].mediaType + "\"/>";
    x += "</manifest:manifest>\n";
    return x;
}

bool TextDocument::save(const std::string& path, std::string& error) const {
    // mimetype must stay first: the format wants it at the head of the archive and uncompressed,
    // so that the file type can be read without unpacking, and writeZip stores only its first
    // entry uncompressed.
    std::vector<std::pair<std::string, std::string>> entries{
        {"mimetype", "application/vnd.oasis.opendocument.text"},
        {"content.xml", contentXml()},
        {"styles.xml", stylesXml()},
        {"meta.xml", metaXml()},
        {"META-INF/manifest.xml", manifestXml()},
    };
    for (std::size_t i = 0; i < pictures_.size(); ++i)
        entries.emplace_back(
            "Pictures/" + std::to_string(i + 1) + (pictures_[i].mediaType == "image/jpeg" ? ".jpg" : ".png"),
            pictures_[i].data);
    return writeZip(path, entries, error);
}

bool writeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries,
              std::string& error) {
    const ZipCalls& z = zipCalls();
    // A text in `failed` stops the work before any library function is called, and it becomes the
    // reason in the message.
    if (!z.failed.empty()) {
        error = "No se pudo crear el archivo " + path + ": " + z.failed;
        return false;
    }
    // The archive is built beside the target and renamed at the end, so a failure while writing
    // leaves an existing file at `path` as it was.
    const std::string temp = path + ".tmp";
    int code = 0;
    zip_t* za = z.zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!za) {
        // Without an archive handle the error is only a code, so an error object is set up to turn
        // it into text and released once the text is copied.
        zip_error_t e;
        z.zip_error_init_with_code(&e, code);
        error = "No se pudo crear el archivo " + path + ": " + z.zip_error_strerror(&e);
        z.zip_error_fini(&e);
        return false;
    }
    bool first = true;
    for (const auto& [name, data] : entries) {
        // The last argument, 0, leaves the bytes with the caller. libzip keeps the pointer and
        // reads the data in zip_close, so `entries` must live until then; the loop binds by
        // reference for the same reason.
        zip_source_t* src = z.zip_source_buffer(za, data.data(), data.size(), 0);
        const zip_int64_t at = src ? z.zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
        if (at < 0) {
            // A successful zip_file_add takes over the source, so it is freed here only because
            // the add failed.
            if (src) z.zip_source_free(src);
            error = "No se pudo escribir el archivo " + path + ": " + z.zip_strerror(za);
            z.zip_discard(za);
            std::remove(temp.c_str());
            return false;
        }
        z.zip_set_file_compression(za, zip_uint64_t(at), first ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
        first = false;
    }
    // The data is compressed and written at this point, so a full disk shows up here and not in
    // the loop. A failed zip_close keeps the handle alive, hence the zip_discard, after the
    // message has been read from it.
    if (z.zip_close(za) != 0) {
        error = "No se pudo escribir el archivo " + path + ": " + z.zip_strerror(za);
        z.zip_discard(za);
        std::remove(temp.c_str());
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = "No se pudo escribir el archivo " + path + ": " + ec.message();
        // The message is built already, so `ec` can be reused; the result of this removal is
        // ignored.
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace clinora::odt
