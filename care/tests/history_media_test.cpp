// The media of a history: the file a new audio note records into, the
// recorder it starts (or says it cannot), the photo that needs a patient,
// and the picked file of an image.
#include <filesystem>
#include <fstream>

#include "care/history/history.hpp"
#include "care/history/media.hpp"
#include "care/tests/history_fixture.hpp"
#include "core/dictionary/medical/serhaudio.hpp"
#include "core/shared/programs.hpp"

namespace clinora::care {
namespace {

using namespace testing;
using namespace core;

class Media : public HistoryStation {
protected:
    void SetUp() override {
        HistoryStation::SetUp();
        GLO.RUTADATOS = datos;
        GLO.RUTAPROG = program;
        history::pacienteHistoria() = "000123";
    }
};

TEST_F(Media, ANewAudioNoteNamesItsFileByPatientDateAndMinuteAndStartsTheRecorder) {
    const std::int32_t day = rt::date(12, 14, 2026);
    EXPECT_EQ(history::mediaStamp("000123 ", day, rt::time(9, 5, 30)), "000123_20261214_0905");

    // The recorder of the program folder gets the mode and the file as two arguments.
    const std::string args = root + "/args.txt";
    {
        std::ofstream sh(program + "/audiorec");
        // Written beside and renamed, so the test never reads a half-written file.
        sh << "#!/bin/sh\nprintf '%s|%s' \"$1\" \"$2\" > '" << args << ".part' && mv '" << args << ".part' '" << args
           << "'\n";
    }
    std::filesystem::permissions(program + "/audiorec", std::filesystem::perms::owner_all);
    ScriptDriver d;
    d.type("?SERHU:FECHAHISTORIA", "14/12/2026").press(key::TAB).accept("?OK");
    ASSERT_TRUE(run(d, Historia_Audio_Frm, ui::InsertRecord));
    ASSERT_TRUE(first(SERHAUDIO));
    const std::string file = datos + "/AudioHistorias/000123_20261214_0905.wav";
    EXPECT_EQ(SERHU.RUTAAUDIO.get(), file);
    EXPECT_EQ(SERHU.CODIGO.get(), "000123");
    EXPECT_EQ(SERHU.TIPODISPO.get(), 1);
    for (int i = 0; i < 12000 && !std::filesystem::exists(args); ++i) usleep(10000);  // a loaded machine starts it late
    std::ifstream in(args);
    std::string got;
    std::getline(in, got);
    EXPECT_EQ(got, "G|" + file);
}

TEST_F(Media, AMissingProgramIsReportedAndTheItemStillStored) {
    ScriptDriver d;
    d.accept("?OK").answer(rt::BUTTON_OK);
    ASSERT_TRUE(run(d, Historia_Audio_Frm, ui::InsertRecord));
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].title, "Mensaje de Advertencia");
    EXPECT_NE(d.messages()[0].text.find("audiorec"), std::string::npos);
    EXPECT_EQ(count(SERHAUDIO), 1);
}

TEST_F(Media, APhotoNeedsAPatientAndACancelledSearchLeavesNoFile) {
    history::pacienteHistoria().clear();
    ScriptDriver d;
    d.accept("?TomarImagen")
        .answer(rt::BUTTON_OK)
        .accept("?BuscarImagen")
        .answerFile("")
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?Imagen").image, ""); })
        .accept("?BuscarImagen")
        .answerFile("/fotos/rodilla.jpg")
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?Imagen").image, "/fotos/rodilla.jpg"); })
        .close();
    ASSERT_TRUE(run(d, Historia_Imagen_Frm, ui::InsertRecord));
    ASSERT_FALSE(d.messages().empty());
    EXPECT_EQ(d.messages()[0].text, "Indique el código del cliente.");
    ASSERT_EQ(d.fileRequests().size(), 2u);
    EXPECT_EQ(d.fileRequests()[0].title, "Seleccione la foto o imagen");
    EXPECT_EQ(d.fileRequests()[0].folder, datos + "/ImagenesHistorias/");
    EXPECT_EQ(count(SERHAUDIO), 0);
}

TEST_F(Media, EditOpensTheImageInTheStationsEditorOrTheDesktopsApplication) {
    struct Case {
        const char* setting;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"", {"xdg-open", "/f/a.jpg"}},             // the desktop's application for the image's type
        {"mspaint.exe", {"xdg-open", "/f/a.jpg"}},  // an older install's setting
        {"pinta", {"pinta", "/f/a.jpg"}},
        {"\"/opt/mi editor/gimp\" -n", {"/opt/mi editor/gimp", "-n", "/f/a.jpg"}},
    };
    for (const Case& c : cases) EXPECT_EQ(core::imageEditorCommand(c.setting, "/f/a.jpg"), c.expected) << c.setting;

    // The editor the station names gets the picked image.
    const std::string args = root + "/editor.txt";
    const std::string editor = program + "/editor";
    {
        std::ofstream sh(editor);
        sh << "#!/bin/sh\nprintf '%s' \"$1\" > '" << args << ".part' && mv '" << args << ".part' '" << args << "'\n";
    }
    std::filesystem::permissions(editor, std::filesystem::perms::owner_all);
    std::ofstream("Clinora.INI") << "[Programas]\nEditorImagenes=" << editor << "\n";
    ScriptDriver d;
    d.accept("?BuscarImagen").answerFile("/fotos/rodilla.jpg").accept("?Editar").close();
    const bool ran = run(d, Historia_Imagen_Frm, ui::InsertRecord);
    std::filesystem::remove("Clinora.INI");
    ASSERT_TRUE(ran);
    EXPECT_TRUE(d.messages().empty()) << d.messages()[0].text;
    for (int i = 0; i < 12000 && !std::filesystem::exists(args); ++i) usleep(10000);  // a loaded machine starts it late
    std::ifstream in(args);
    std::string got;
    std::getline(in, got);
    EXPECT_EQ(got, "/fotos/rodilla.jpg");
}

}  // namespace
}  // namespace clinora::care
