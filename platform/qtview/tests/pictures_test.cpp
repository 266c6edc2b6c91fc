// The pictures the windows name are the program's own drawings when no file
// of that name is installed; a file the clinic puts in "Imagenes" wins.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>

#include "platform/qtview/view_support.hpp"
#include "qt_fixture.hpp"

namespace clinora::qtview {
namespace {

using view::resolveImage;

// The base name picks the drawing: a leading ~, the folder, the letter case and the extension make
// no difference, so "~..\\Imagenes\\MarkNo.ico" has to end as ":/pictures/mark-no.svg". Two names
// may share one drawing, as salir and Logout do.
TEST(Pictures, TheNamesTheWindowsGiveFindTheProgramsOwnDrawings) {
    testing::application();
    const struct {
        const char* named;
        const char* drawing;  // "" none
    } cases[] = {
        {"MarkYes.ico", "mark-yes"},
        {"~..\\Imagenes\\MarkNo.ico", "mark-no"},
        {"~C:\\Halvane\\Imagenes\\OtroMarkYes.ico", "mark-other-yes"},
        {"~C:\\Halvane\\Imagenes\\OtroMarkNo.ico", "mark-other-no"},
        {"MarkYesSeguro.ico", "mark-insured-yes"},
        {"MarkNoSeguro.ico", "mark-insured-no"},
        {"~\\Halvane\\Imagenes\\MarkDif.ico", "mark-deferred"},
        {"buscar.ico", "search"},
        {"BUSCAR.ICO", "search"},  // any case
        {"buscar.bmp", "search"},  // any extension
        {"buscar", "search"},
        {"aceptar.ico", "accept"},
        {"cancel.ico", "cancel"},
        {"C:\\Halvane\\Imagenes\\salir.ico", "exit"},
        {"Logout.bmp", "exit"},
        {"C:\\Halvane\\Imagenes\\Undo.bmp", "undo"},
        {"PorReferencia.ico", "by-reference"},
        {"PorProducto.ico", "by-product"},
        {"~..\\imagenes\\producto.ico", "product"},
        {"SERVICIO.ico", "service"},
        {"serial.ico", "serial"},
        {"Ped.ico", "order"},
        {"print.ico", "print"},
        {"fac.ico", "invoice"},
        {"borrar.ico", "delete"},
        {"nuevo.ico", "new"},
        {"modif.ico", "edit"},
        {"copiar.ico", "copy"},
        {"expandir.ico", "expand"},
        {"contraer.ico", "collapse"},
        {"ExplMoveUp.ico", "move-up"},
        {"ExplMoveDown.ico", "move-down"},
        {"~..\\imagenes\\DocCxC.ico", "receivable"},
        {"~..\\imagenes\\DocCxP1.ico", "payable"},
        {"requerido.ico", "required"},
        {"prevpant.ico", "preview"},
        {"~..\\imagenes\\bancointerno.ico", "bank"},
        {"Clinora.ico", "clinora"},
        {"no_existe.ico", ""},
        {"C:\\Halvane\\Imagenes\\ORVEX_AZUL.jpg", ""},  // a tile keeps its colour
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        // Installed files are looked for from the current directory, as the next test shows, so a
        // file in an Imagenes folder there with one of these names would change the answer.
        const QString found = resolveImage(c.named);
        if (!*c.drawing) {
            EXPECT_TRUE(found.isEmpty()) << found.toStdString();
            continue;
        }
        EXPECT_EQ(found.toStdString(), std::string(":/pictures/") + c.drawing + ".svg");
        // The path is only text; rendering it shows that the resource exists and can be drawn.
        // Pixmaps need the application made at the top of the test.
        const QImage drawn = QIcon(found).pixmap(16).toImage();
        // Stops here because a null image has no rows: the loops below would not run and the
        // failure would read as a blank picture.
        ASSERT_FALSE(drawn.isNull());
        // Something is drawn: not every pixel is the same.
        bool varied = false;
        for (int y = 0; y < drawn.height() && !varied; ++y)
            for (int x = 0; x < drawn.width() && !varied; ++x) varied = drawn.pixel(x, y) != drawn.pixel(0, 0);
        EXPECT_TRUE(varied);
    }
}

TEST(Pictures, AFileInTheImagenesFolderWinsOverTheDrawing) {
    testing::application();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir("Imagenes"));
    QImage own(16, 16, QImage::Format_ARGB32);
    own.fill(Qt::red);
    // The format is named because Qt would otherwise choose it from the .ico suffix.
    ASSERT_TRUE(own.save(dir.filePath("Imagenes/MarkYes.ico"), "PNG"));
    // The current directory belongs to the whole process, so it is put back before the results are
    // checked; that also leaves the temporary folder before dir removes it.
    const QString was = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const QString marked = resolveImage("~..\\Imagenes\\MarkYes.ico");
    const QString unmarked = resolveImage("~..\\Imagenes\\MarkNo.ico");
    QDir::setCurrent(was);
    EXPECT_EQ(marked.toStdString(), "Imagenes/MarkYes.ico");
    EXPECT_EQ(unmarked.toStdString(), ":/pictures/mark-no.svg");  // none of that name: the drawing
}

}  // namespace
}  // namespace clinora::qtview
