#pragma once
// An OpenDocument text file for a word processor. Two ways to fill it:
// flowing paragraphs (letters, merged texts) and, per page, frames placed
// at absolute positions (report pages). Measures are millimetres from the
// page's top left corner. Plain C++; writes the zip package with libzip.
#include <string>
#include <utility>
#include <vector>

namespace clinora::odt {

enum class Align { Left, Center, Right };

struct TextStyle {
    std::string font = "DejaVu Sans";
    double size = 10;  // points
    bool bold = false, italic = false;
    Align align = Align::Left;
};

// A text box at a place on a page.
struct TextFrame {
    double x = 0, y = 0, width = 0, height = 0;
    std::string text;  // "\n" breaks a line
    TextStyle style;
};

// A line from (x1, y1) to (x2, y2), or a rectangle's border.
struct Shape {
    enum class Kind { Line, Rect } kind = Kind::Line;
    double x = 0, y = 0, width = 0, height = 0;  // a line runs from (x, y) to (x + width, y + height)
    double lineWidth = 0.2;
};

// A picture (PNG or JPEG bytes) at a place on a page.
struct Picture {
    double x = 0, y = 0, width = 0, height = 0;
    std::string data;
    std::string mediaType = "image/png";
};

struct PageLayout {
    double width = 210, height = 297;
    double left = 10, top = 10, right = 10, bottom = 10;
};

class TextDocument {
public:
    explicit TextDocument(PageLayout layout = {}) : layout_(layout) {}

    // Flowing text after what is there.
    void addParagraph(const std::string& text, const TextStyle& style = {});
    void addPageBreak();

    // Placed content on page `page` (from 0); the document has at least
    // as many pages as the highest page used.
    void addFrame(std::size_t page, const TextFrame& frame);
    void addShape(std::size_t page, const Shape& shape);
    void addPicture(std::size_t page, const Picture& picture);

    void setTitle(std::string title) { title_ = std::move(title); }

    // The package's parts.
    std::string contentXml() const;
    std::string stylesXml() const;
    std::string metaXml() const;
    std::string manifestXml() const;

    // Writes the package; false and the reason in `error` when it cannot.
    // The file is written beside and renamed, so a failure keeps the old one.
    bool save(const std::string& path, std::string& error) const;

private:
    struct Paragraph {
        std::string text;
        int style = 0;
        bool pageBreak = false;
    };
    struct Placed {
        std::size_t page;
        enum class What { Frame, Shape, Picture } what;
        std::size_t index;
    };
    int styleIndex(const TextStyle& s) const;

    PageLayout layout_;
    std::string title_;
    std::vector<Paragraph> paragraphs_;
    std::vector<TextFrame> frames_;
    std::vector<Shape> shapes_;
    std::vector<Picture> pictures_;
    std::vector<Placed> placed_;
    mutable std::vector<TextStyle> styles_;
    std::size_t pages_ = 0;
};

// Escapes a text for XML character data and attributes.
std::string xmlEscape(const std::string& text);

// A zip archive of named entries; the first is stored uncompressed (the
// OpenDocument "mimetype" entry must be), the others deflated.
bool writeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries,
              std::string& error);

}  // namespace clinora::odt
