// The frame's English texts looked up in the language file by section and
// key: what the file gives, and the English text whenever it gives nothing.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "platform/report/nls.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/process.hpp"

namespace clinora::report {
namespace {

namespace fs = std::filesystem;

class LanguageFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("clinora-nls-" + std::to_string(getpid()));
        fs::create_directories(dir);
        file = (dir / kLanguageFileName).string();
        old = setLanguageFile(file);
    }
    void TearDown() override {
        setLanguageFile(old);
        fs::remove_all(dir);
    }
    void write(const std::string& text) { std::ofstream(file, std::ios::binary | std::ios::trunc) << text; }

    fs::path dir;
    std::string file, old;
};

TEST_F(LanguageFile, AKeyGivesItsTextAndAnythingMissingTheEnglishOne) {
    write(
        "[ReportManager]\n"
        "PreviewCaption=Vista previa\n"
        "ReportTypeWarning1=\" contiene un reporte del tipo \"\n"
        "PreviewMessage=\n"
        "ReportTypeCaption=  \n"
        "[Report Manager]\n"
        "NewReportName=Nuevo reporte\n");
    const struct {
        const char *section, *key, *english, *shown;
    } cases[] = {
        {nls::kManager, nls::kPreviewCaption, "Print preview", "Vista previa"},
        {"reportmanager", "previewcaption", "Print preview", "Vista previa"},  // names as in any INI
        {nls::kManager, nls::kReportTypeWarning1, " File contain report of type ", " contiene un reporte del tipo "},
        {nls::kNewReportSection, nls::kNewReportName, "New report", "Nuevo reporte"},
        // A blank value was never translated.
        {nls::kManager, nls::kPreviewMessage, "Do You want to preview this report from screen?",
         "Do You want to preview this report from screen?"},
        {nls::kManager, nls::kReportTypeCaption, "Different report type", "Different report type"},
        // A key or a section the file does not have.
        {nls::kManager, nls::kReportTypeWarning2, ". Required report type: ", ". Required report type: "},
        {"Designer", nls::kPreviewCaption, "Print preview", "Print preview"},
        // The two sections of the same words are two.
        {nls::kManager, nls::kNewReportName, "New report", "New report"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(NLS(c.section, c.key, c.english), c.shown);
    }
}

TEST_F(LanguageFile, NoFileOrNoneNamedGivesTheEnglishText) {
    EXPECT_EQ(NLS(nls::kManager, nls::kPreviewCaption, "Print preview"), "Print preview");  // not written
    write("[ReportManager]\nPreviewCaption=Vista previa\n");
    EXPECT_EQ(NLS(nls::kManager, nls::kPreviewCaption, "Print preview"), "Vista previa");
    setLanguageFile("");
    EXPECT_EQ(NLS(nls::kManager, nls::kPreviewCaption, "Print preview"), "Print preview");
    // A folder where the file should be cannot be read.
    setLanguageFile(dir.string());
    EXPECT_EQ(NLS(nls::kManager, nls::kPreviewCaption, "Print preview"), "Print preview");
}

// The program's own folder holds the file unless another was named, and the
// build puts the Spanish one there with a text for every key the frame asks.
TEST(ShippedLanguageFile, SitsBesideTheProgramWithEveryKeyInSpanish) {
    const std::string old = setLanguageFile("");
    setLanguageFile(old);
    EXPECT_EQ(old, rt::executableFolder() + "/" + kLanguageFileName);
    const fs::path shipped = fs::canonical("/proc/self/exe").parent_path().parent_path() / "bin" / kLanguageFileName;
    ASSERT_TRUE(fs::exists(shipped)) << shipped;
    rt::IniFile ini;
    ASSERT_TRUE(ini.load(shipped.string()));
    const std::pair<const char*, const char*> keys[] = {
        {nls::kManager, nls::kPreviewMessage},     {nls::kManager, nls::kPreviewCaption},
        {nls::kManager, nls::kReportTypeCaption},  {nls::kManager, nls::kReportTypeWarning1},
        {nls::kManager, nls::kReportTypeWarning2}, {nls::kNewReportSection, nls::kNewReportName},
    };
    for (const auto& [section, key] : keys) {
        SCOPED_TRACE(key);
        const auto text = ini.find(section, key);
        ASSERT_TRUE(text.has_value());
        EXPECT_FALSE(text->empty());
    }
    // The pieces of the longer box keep their blanks.
    EXPECT_EQ(ini.find(nls::kManager, nls::kReportTypeWarning1)->front(), ' ');
    EXPECT_EQ(ini.find(nls::kManager, nls::kReportTypeWarning2)->back(), ' ');
}

}  // namespace
}  // namespace clinora::report
