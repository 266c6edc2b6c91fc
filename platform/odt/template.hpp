#pragma once
// A letter or form made from a word-processor template (.odt): texts and
// bookmarks of the body, the page header or the page footer filled in, text
// added at the end, and the result saved as a new document. Every other part
// of the template (styles, pictures, settings) is kept as it is.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace clinora::odt {

// The entries of a zip archive in their order; false, with the reason in
// `error`, when it cannot be read.
bool readZip(const std::string& path, std::vector<std::pair<std::string, std::string>>& entries, std::string& error);

enum class Part { Body, Header, Footer };

class TemplateDocument {
public:
    bool open(const std::string& path, std::string& error);
    // An empty letter on an A4 page.
    void openBlank();
    bool isOpen() const { return !entries_.empty(); }

    // Replaces every `what` of the part's text (never inside markup) with
    // `with`; the number replaced.
    int replaceText(std::string_view what, std::string_view with, Part part = Part::Body);
    // Puts `with` at the bookmark `name` of the part: after a point bookmark,
    // instead of what a bookmarked range holds. False when there is none.
    bool fillBookmark(std::string_view name, std::string_view with, Part part = Part::Body);
    // A paragraph at the end of the body.
    void appendParagraph(std::string_view text);

    // Writes beside and renames, so a failure keeps a file already there.
    bool save(const std::string& path, std::string& error) const;

private:
    std::string* part(const char* entry);
    std::vector<std::pair<std::string, std::string>> entries_;
};

}  // namespace clinora::odt
