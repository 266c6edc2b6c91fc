// A document filled from a template: texts and bookmarks of the body, the
// header and the footer, the rest of the package kept as it was.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "platform/odt/odt.hpp"
#include "platform/odt/template.hpp"
#include "platform/odt/testsupport/read_zip.hpp"

namespace clinora::odt {
namespace {

std::string templateTempFile(const std::string& name) {
    // This folder name differs from the one in the other document tests, so both sets can run in
    // one process without sharing files.
    const auto dir = std::filesystem::temp_directory_path() / ("clinora-odt-template-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

// A letter as a word processor saves it: a header and a footer with the same
// marks as the body, one in an attribute, bookmarks of both kinds, a picture.
std::string letterTemplate() {
    const std::string path = templateTempFile("carta.ott");
    // The prefixes are used without xmlns declarations. fillBookmark can still read this because
    // its reader has namespace processing off and compares qualified names.
    const std::string content =
        "<?xml version=\"1.0\"?><office:document-content><office:body><office:text>"
        "<text:p text:style-name=\"[NOMBRE]\">Estimado(a) [NOMBRE]:</text:p>"
        "<text:p>Su cita es el <text:bookmark text:name=\"FECHA\"/>.</text:p>"
        "<text:p>Especialista: <text:bookmark-start text:name=\"MEDICO\"/>(por asignar)"
        "<text:bookmark-end text:name=\"MEDICO\"/></text:p>"
        "</office:text></office:body></office:document-content>";
    // The header-style element begins with the same characters as the header's opening tag. It
    // stands before the real header, so replacing header text works only if the search passes over
    // it.
    const std::string styles =
        "<?xml version=\"1.0\"?><office:document-styles><office:automatic-styles>"
        "<style:page-layout><style:header-style/></style:page-layout></office:automatic-styles>"
        "<office:master-styles><style:master-page>"
        "<style:header><text:p>Clínica [NOMBRE]</text:p></style:header>"
        "<style:footer><text:p>Pie [NOMBRE]</text:p></style:footer>"
        "</style:master-page></office:master-styles></office:document-styles>";
    std::string error;
    // EXPECT is used because an ASSERT returns without a value, which a function returning a
    // string cannot do. The picture's length of 10 is given explicitly: its data holds a zero
    // byte, where a plain C string would end.
    EXPECT_TRUE(writeZip(path,
                         {{"mimetype", "application/vnd.oasis.opendocument.text"},
                          {"content.xml", content},
                          {"styles.xml", styles},
                          {"Pictures/logo.png", std::string("\x89PNG\r\n\x1a\n\0\1", 10)}},
                         error))
        << error;
    return path;
}

TEST(OdtTemplate, FillsTheMarksOfEachPartAndKeepsTheRest) {
    TemplateDocument doc;
    std::string error;
    ASSERT_TRUE(doc.open(letterTemplate(), error)) << error;
    // The mark occurs four times in the template: in a body attribute, the body text, the header
    // and the footer. The count of 1 shows that only the body text was touched.
    EXPECT_EQ(doc.replaceText("[NOMBRE]", "Ana & <Luis>"), 1);  // the style name stays
    EXPECT_EQ(doc.replaceText("[NOMBRE]", "Norte", Part::Header), 1);
    // Each fill parses the current text again, so offsets found for one bookmark are not reused
    // after an earlier fill has moved the text.
    EXPECT_TRUE(doc.fillBookmark("FECHA", "15/12/2026"));
    EXPECT_TRUE(doc.fillBookmark("MEDICO", "Dra. Pérez"));
    EXPECT_FALSE(doc.fillBookmark("NOEXISTE", "x"));
    // FECHA exists, but in the body; the search counts only bookmarks inside the region of the
    // part asked for.
    EXPECT_FALSE(doc.fillBookmark("FECHA", "x", Part::Footer));
    doc.appendParagraph("Atentamente,");
    const std::string out = templateTempFile("carta.odt");
    ASSERT_TRUE(doc.save(out, error)) << error;

    const auto entries = testing::readZip(out);
    // The same four entries as in the template: filling and saving neither add nor drop one.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].name, "mimetype");
    EXPECT_TRUE(entries[0].stored);
    const std::string content = testing::entry(entries, "content.xml")->data;
    // The value is escaped on its way in, so its "&" and "<" arrive as text and cannot open a tag.
    EXPECT_NE(content.find("<text:p text:style-name=\"[NOMBRE]\">Estimado(a) Ana &amp; &lt;Luis&gt;:</text:p>"),
              std::string::npos)
        << content;
    EXPECT_NE(content.find("<text:bookmark text:name=\"FECHA\"/>15/12/2026."), std::string::npos) << content;
    // The placeholder between the two tags is gone, while both tags stay, so the range can still
    // be found by name.
    EXPECT_NE(content.find("<text:bookmark-start text:name=\"MEDICO\"/>Dra. Pérez<text:bookmark-end"),
              std::string::npos)
        << content;
    // The new paragraph goes directly before the closing tag of the body, after the existing ones.
    EXPECT_NE(content.find("<text:p>Atentamente,</text:p></office:text>"), std::string::npos) << content;
    const std::string styles = testing::entry(entries, "styles.xml")->data;
    EXPECT_NE(styles.find("<text:p>Clínica Norte</text:p>"), std::string::npos) << styles;
    // The footer was never asked for, so its mark must survive the header's replacement in the
    // same styles.xml.
    EXPECT_NE(styles.find("<text:p>Pie [NOMBRE]</text:p>"), std::string::npos) << styles;
    EXPECT_EQ(testing::entry(entries, "Pictures/logo.png")->data, std::string("\x89PNG\r\n\x1a\n\0\1", 10));
}

// Bookmarks as other writers lay them out: quoted with apostrophes, spaced,
// broken over lines; a name that only appears as text is no bookmark.
TEST(OdtTemplate, FindsABookmarkHoweverItsTagIsWritten) {
    struct Case {
        const char* what;
        const char* body;
        const char* filled;  // what the body holds afterwards; empty: not found
    } cases[] = {
        {"apostrophes", "<text:p>A <text:bookmark text:name='F'/>.</text:p>",
         "<text:p>A <text:bookmark text:name='F'/>hoy.</text:p>"},
        {"spaces and a line break", "<text:p>A <text:bookmark\n   text:name = \"F\" />.</text:p>",
         "<text:p>A <text:bookmark\n   text:name = \"F\" />hoy.</text:p>"},
        {"a range over markup",
         "<text:p><text:bookmark-start text:name='F'/><text:span>x</text:span>"
         "<text:bookmark-end text:name='F'/></text:p>",
         "<text:p><text:bookmark-start text:name='F'/>hoy<text:bookmark-end text:name='F'/></text:p>"},
        {"the name as text only", "<text:p>text:name=\"F\" <text:bookmark text:name=\"G\"/></text:p>", ""},
        {"a start without its end", "<text:p><text:bookmark-start text:name='F'/>x</text:p>", ""},
    };
    // In the range case the span element between the tags goes with its text, leaving only "hoy".
    // In the last case the reader reaches the end without a matching bookmark-end, so the bookmark
    // counts as not found and nothing is cut.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case writes over the same file, and the save below goes back to the path that was
        // opened. This works because open copies all entries into memory and lets go of the
        // archive.
        const std::string path = templateTempFile("marcas.odt");
        const std::string head = "<office:document-content><office:body><office:text>";
        const std::string tail = "</office:text></office:body></office:document-content>";
        std::string error;
        ASSERT_TRUE(writeZip(
            path, {{"mimetype", "application/vnd.oasis.opendocument.text"}, {"content.xml", head + c.body + tail}},
            error));
        TemplateDocument doc;
        ASSERT_TRUE(doc.open(path, error)) << error;
        const bool expected = *c.filled != '\0';
        ASSERT_EQ(doc.fillBookmark("F", "hoy"), expected);
        ASSERT_TRUE(doc.save(path, error)) << error;
        // The whole part is compared, so a change anywhere outside the bookmark fails too; when
        // nothing was found, the body must come back unchanged. The pointer from entry() refers to
        // a temporary list, which lives until the comparison is done.
        EXPECT_EQ(testing::entry(testing::readZip(path), "content.xml")->data,
                  head + (expected ? c.filled : c.body) + tail);
    }
}

TEST(OdtTemplate, WhatIsNoTextDocumentIsRefusedWithAReason) {
    const std::string notZip = templateTempFile("nota.txt");
    { std::ofstream(notZip) << "texto"; }
    // A valid archive without content.xml: reading it succeeds, and open refuses it afterwards,
    // clearing the entries it had already read. The other two paths fail earlier, when the archive
    // is opened.
    const std::string noContent = templateTempFile("vacio.odt");
    std::string error;
    ASSERT_TRUE(writeZip(noContent, {{"mimetype", "application/zip"}}, error));
    for (const std::string& path : {notZip, noContent, templateTempFile("no-existe.odt")}) {
        SCOPED_TRACE(path);
        TemplateDocument doc;
        EXPECT_FALSE(doc.open(path, error));
        EXPECT_FALSE(doc.isOpen());
        // The error string is shared by all rounds, but each path is different, so a message left
        // from an earlier round cannot pass here.
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
    // With no entries held, save refuses before it writes anything.
    TemplateDocument none;
    EXPECT_FALSE(none.save(templateTempFile("nada.odt"), error));
}

}  // namespace
}  // namespace clinora::odt
