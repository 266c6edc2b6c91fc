// The word-processor wrapper on a template: marks replaced in the footer and
// the body, texts clipped, the result saved and read back.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "core/office/word.hpp"
#include "platform/odt/odt.hpp"
#include "platform/odt/testsupport/read_zip.hpp"

namespace clinora::core::office {
namespace {

TEST(Word, ATemplateIsFilledInTheFooterAndTheBodyAndSaved) {
    // The process number keeps runs at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("clinora-word-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string plantilla = (dir / "recibo.ott").string(), salida = (dir / "recibo.odt").string();
    std::string why;
    // A minimal template with the same mark in the body, the footer and the header, so that the
    // replacement's reach can be seen.
    ASSERT_TRUE(odt::writeZip(plantilla,
                              {{"mimetype", "application/vnd.oasis.opendocument.text"},
                               {"content.xml", "<office:text><text:p>Recibí de @PACIENTE@</text:p></office:text>"},
                               {"styles.xml",
                                "<style:footer><text:p>@PACIENTE@</text:p></style:footer>"
                                "<style:header><text:p>@PACIENTE@</text:p></style:header>"}},
                              why))
        << why;
    MSWORD w;
    // A missing file is reported by the result, and the error text names it.
    EXPECT_FALSE(w.ABRIRARCHIVO((dir / "no-existe.odt").string()));
    EXPECT_NE(w.error.find("no-existe.odt"), std::string::npos) << w.error;
    // The blanks at the end of the name are cut off, otherwise the file would not be found.
    ASSERT_TRUE(w.CREARARCHIVO(plantilla + "   ")) << w.error;
    // Mark and value are clipped too: the result has no blanks after the name. With these
    // arguments the body and the footer change and the header keeps its mark.
    w.REEMPLAZAR("@PACIENTE@  ", "Ana Pérez   ", 0, 2);
    // Added as a paragraph of its own at the end of the body.
    w.ENVIARTEXTO("Gracias.  ");
    ASSERT_TRUE(w.GUARDAR(salida)) << w.error;
    const auto entries = odt::testing::readZip(salida);
    EXPECT_EQ(odt::testing::entry(entries, "content.xml")->data,
              "<office:text><text:p>Recibí de Ana Pérez</text:p><text:p>Gracias.</text:p></office:text>");
    EXPECT_EQ(odt::testing::entry(entries, "styles.xml")->data,
              "<style:footer><text:p>Ana Pérez</text:p></style:footer>"
              "<style:header><text:p>@PACIENTE@</text:p></style:header>");

    // No name: a blank page of its own.
    ASSERT_TRUE(w.ABRIRARCHIVO(""));
    w.ENVIARTEXTO("Nota");
    ASSERT_TRUE(w.GUARDAR(salida));
    EXPECT_NE(odt::testing::entry(odt::testing::readZip(salida), "content.xml")->data.find("Nota"), std::string::npos);
    w.CERRAR();
    // After closing there is no document left, so saving fails.
    EXPECT_FALSE(w.GUARDAR(salida));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace clinora::core::office
