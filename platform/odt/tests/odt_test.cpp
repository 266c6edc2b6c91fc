// The .odt package as a word processor reads it: the stored "mimetype"
// first, well-formed XML parts, placed frames on their pages, escaped text.
#include <gtest/gtest.h>

#include <QXmlStreamReader>

#include <unistd.h>
#include <filesystem>

#include "platform/odt/odt.hpp"
#include "platform/odt/testsupport/read_zip.hpp"

namespace clinora::odt {
namespace {

using testing::entry;
using testing::readZip;

// The process id in the folder name keeps test programs that run at the same time apart.
// create_directories accepts a folder that already exists, so each call can repeat it.
std::string odtTempFile(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / ("clinora-odt-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

// The XML error, or empty when the text is well-formed.
std::string xmlError(const std::string& xml) {
    // The reader gets bytes rather than a QString, so decoding the text is part of the check.
    // atEnd() also turns true at the first error, which ends the loop; hasError() then tells a
    // broken part from a finished one.
    QXmlStreamReader r(QByteArray::fromStdString(xml));
    while (!r.atEnd()) r.readNext();
    return r.hasError() ? r.errorString().toStdString() : std::string();
}

TEST(OdtDocument, PackageHoldsWellFormedPartsWithTheFramesOnTheirPages) {
    // A page size other than the default 210 x 297 shows that the layout given here reaches
    // styles.xml.
    TextDocument doc({215.9, 279.4, 10, 10, 10, 10});
    doc.setTitle("Listado <clientes>");
    TextStyle bold;
    bold.bold = true;
    bold.align = Align::Right;
    // XML readers in a word processor collapse repeated spaces, so the two before "<S.A.>" must
    // come out as one plain space plus a text:s element with a count of 1.
    doc.addFrame(0, {10, 12.5, 60, 5, "Ana & Luis  <S.A.>", bold});
    doc.addShape(0, {Shape::Kind::Line, 10, 20, 190, 0, 0.3});
    // Pages count from 0 here but from 1 in the file: page 1 is looked for below as
    // anchor-page-number "2".
    doc.addFrame(1, {10, 10, 60, 5, "Página 2\nsegunda línea", {}});
    doc.addShape(1, {Shape::Kind::Rect, 5, 5, 100, 40, 0.2});
    doc.addPicture(1, {20, 60, 30, 10, std::string("\x89PNG\r\n\x1a\n", 8)});
    doc.addParagraph("Texto corrido", {});
    const std::string file = odtTempFile("doc.odt");
    std::string error;
    ASSERT_TRUE(doc.save(file, error)) << error;

    // The test reader returns an empty list when the archive does not open, so the next check must
    // stop the test before entries[0] is touched.
    const auto entries = readZip(file);
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0].name, "mimetype");
    EXPECT_TRUE(entries[0].stored);
    EXPECT_EQ(entries[0].data, "application/vnd.oasis.opendocument.text");
    for (const char* part : {"content.xml", "styles.xml", "meta.xml", "META-INF/manifest.xml"}) {
        const auto* e = entry(entries, part);
        ASSERT_NE(e, nullptr) << part;
        EXPECT_EQ(xmlError(e->data), "") << part;
    }
    ASSERT_NE(entry(entries, "Pictures/1.png"), nullptr);
    // A picture has to be in the package and also listed in the manifest.
    EXPECT_NE(entry(entries, "META-INF/manifest.xml")->data.find("Pictures/1.png"), std::string::npos);

    const std::string& content = entry(entries, "content.xml")->data;
    for (const char* t : {"Ana &amp; Luis <text:s text:c=\"1\"/>&lt;S.A.&gt;", "text:anchor-page-number=\"2\"",
                          "svg:y=\"12.5mm\"", "<text:line-break/>", "fo:font-weight=\"bold\"", "fo:text-align=\"end\"",
                          "<draw:line", "<draw:rect", "svg:stroke-width=\"0.3mm\"", "Texto corrido"})
        EXPECT_NE(content.find(t), std::string::npos) << t;
    const std::string& styles = entry(entries, "styles.xml")->data;
    EXPECT_NE(styles.find("fo:page-width=\"215.9mm\""), std::string::npos);
    EXPECT_NE(entry(entries, "meta.xml")->data.find("Listado &lt;clientes&gt;"), std::string::npos);
}

TEST(OdtDocument, AFileThatCannotBeWrittenSaysSoAndKeepsTheOldOne) {
    std::string error;
    EXPECT_FALSE(TextDocument().save("/no/such/folder/doc.odt", error));
    EXPECT_NE(error.find("No se pudo"), std::string::npos) << error;

    const std::string file = odtTempFile("keep.odt");
    TextDocument first;
    first.addParagraph("primera");
    ASSERT_TRUE(first.save(file, error)) << error;
    // A folder where the temporary file goes makes the second write fail.
    std::filesystem::create_directory(file + ".tmp");
    // The folder now at "keep.odt.tmp" blocks the name that save writes to before renaming.
    TextDocument second;
    second.addParagraph("segunda");
    EXPECT_FALSE(second.save(file, error));
    std::filesystem::remove(file + ".tmp");
    // Finding "primera" shows that the failed save neither emptied nor replaced the earlier file.
    const auto entries = readZip(file);
    ASSERT_NE(entry(entries, "content.xml"), nullptr);
    EXPECT_NE(entry(entries, "content.xml")->data.find("primera"), std::string::npos);
}

}  // namespace
}  // namespace clinora::odt
