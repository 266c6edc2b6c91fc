#include "core/office/word.hpp"

#include "platform/rt/text.hpp"

namespace clinora::core::office {

namespace {
std::string clippedText(const std::string& s) { return std::string(rt::clip(s)); }
std::string quoted(const std::string& s) { return "\"" + s + "\""; }
}  // namespace

bool MSWORD::CREARARCHIVO() {
    if (suite_) {
        wd_.CreateDoc();
        return noted();
    }
    doc_.openBlank();
    return true;
}

bool MSWORD::CREARARCHIVO(const std::string& plantilla) {
    if (suite_) {
        wd_.SendCommand("Documents.Add(" + quoted(clippedText(plantilla)) + ",0)");
        return noted();
    }
    return ABRIRARCHIVO(plantilla);
}

bool MSWORD::ABRIRARCHIVO(const std::string& archivo) {
    const std::string file(rt::clip(archivo));
    if (suite_) {
        wd_.SendCommand(file.empty() ? std::string("Documents.Add") : "Documents.Open(" + quoted(file) + ")");
        return noted();
    }
    if (file.empty()) return CREARARCHIVO();
    odt::TemplateDocument opened;
    if (!opened.open(file, error)) return false;
    doc_ = std::move(opened);
    return true;
}

// The quotes of the text are written twice: a lone one would cut the text short.
void MSWORD::ENVIARTEXTO(const std::string& texto) {
    if (suite_)
        wd_.SendCommand("Selection.TypeText(" + quoted(MSWordClass::doubled(clippedText(texto))) + ")");
    else
        doc_.appendParagraph(rt::clip(texto));
}

void MSWORD::REEMPLAZAR(const std::string& que, const std::string& con, std::uint8_t marcador, std::uint8_t parte) {
    const std::string what(rt::clip(que)), with(rt::clip(con));
    if (suite_) {
        const bool hf = parte == 1 || parte == 2;
        auto once = [&] {
            if (marcador != 0) {
                wd_.SendCommand("Selection.GoTo(, , ," + quoted(what) + ")");
                wd_.SendCommand("WordBasic.Insert(" + quoted(clippedText(MSWordClass::doubled(con))) + ")");
            } else {
                wd_.SendCommand("ActiveDocument.Content.Find.Execute(" + quoted(what) + ", 0, 0, 0, 0, 0, 1, 1, 0," +
                                quoted(with) + ", 2)");
            }
        };
        if (hf) {
            view(parte == 1 ? 9 : 10);
            once();
            view(0);
        }
        once();
        if (marcador != 0) view(0);
        return;
    }
    auto in = [&](odt::Part p) {
        if (marcador != 0)
            doc_.fillBookmark(what, with, p);
        else
            doc_.replaceText(what, with, p);
    };
    if (parte == 1) in(odt::Part::Header);
    if (parte == 2) in(odt::Part::Footer);
    in(odt::Part::Body);
}

bool MSWORD::GUARDAR(const std::string& archivo) {
    if (suite_) {
        wd_.SendCommand("Application.ActiveDocument.SaveAs(" + quoted(clippedText(archivo)) +
                        ", 0, 0, \"\", 1, \"\", 0, 1)");
        return noted();
    }
    return doc_.save(std::string(rt::clip(archivo)), error);
}

bool MSWORD::GUARDAR(const std::string& archivo, std::uint8_t formato, const std::string& segundo,
                     const std::string& tercero, std::uint8_t marca) {
    if (!needSuite()) return false;
    wd_.SendCommand("Application.ActiveDocument.SaveAs(" + quoted(clippedText(archivo)) + "," +
                    std::to_string(formato) + ",0," + clippedText(segundo) + ",1," + clippedText(tercero) + "," +
                    std::to_string(marca) + ",1)");
    return noted();
}

void MSWORD::CERRAR() {
    if (suite_)
        wd_.SendCommand("Documents.Close");
    else
        doc_ = {};
}

// ---- the office suite ----

bool MSWORD::INICIAR() { return start(wd_, "Word.Application"); }

bool MSWORD::needSuite() {
    return SuiteWrapper::needSuite(
        "Esta operación del procesador de textos necesita el programa de oficina: llame antes a INICIAR.");
}

void MSWORD::ACTIVAR() {
    if (needSuite()) RESULTADO = wd_.number("Application.Activate");
}

void MSWORD::MOSTRAR(std::uint8_t visible) {
    if (needSuite()) wd_.SetProperty("Visible", std::to_string(visible));
}

void MSWORD::state(int s) {
    if (needSuite()) wd_.SetProperty("Application.WindowState", std::to_string(s));
}

void MSWORD::REPORTARERROR(std::uint8_t flag) {
    if (WOLE) WOLE->setReportErrors(flag != 0);
}

void MSWORD::SALIR() {
    if (!suite_) return;
    wd_.SendCommand("Quit");
    suite_ = false;
}

void MSWORD::EJECUTARMACRO(const std::string& macro) {
    if (!needSuite()) return;
    wd_.RunMacro(clippedText(macro));
    noted();
}

void MSWORD::REVISAR() {
    if (!needSuite()) return;
    wd_.SendCommand(wd_.number("Options.CheckGrammarWithSpelling") == 1 ? "ActiveDocument.CheckGrammar"
                                                                        : "ActiveDocument.CheckSpelling");
    noted();
}

void MSWORD::IMPRIMIR(std::uint8_t copias) {
    if (needSuite())
        wd_.SendCommand("Application.ActiveDocument.PrintOut(1,0,0,,,,," + std::to_string(copias) + ",,,0,1,,)");
}

void MSWORD::CONFPAGINA(std::uint8_t papel, std::uint8_t orientacion) {
    if (!needSuite()) return;
    wd_.SetProperty("Application.ActiveDocument.PageSetup.PaperSize", std::to_string(papel));
    wd_.SetProperty("Application.ActiveDocument.PageSetup.Orientation", std::to_string(orientacion));
}

void MSWORD::MARGENES(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    if (needSuite()) margins(wd_, a, b, c, d);
}

void MSWORD::view(int v) { wd_.SetProperty("ActiveWindow.ActivePane.View.SeekView", std::to_string(v)); }

void MSWORD::headerFooter(int v, const std::string& texto, std::uint8_t alineacion, const std::string& letra,
                          std::int16_t medida, std::uint8_t negrita, std::uint8_t italica, std::int16_t color) {
    if (!needSuite()) return;
    view(v);
    if (!letra.empty()) LETRA(letra);
    if (medida != 0) MEDIDA(medida);
    NEGRITA(negrita);
    ITALICA(italica);
    COLOR(color);
    if (alineacion != 0) ALINEAR(alineacion);
    const std::string text = quoted(clippedText(MSWordClass::doubled(texto)));
    wd_.SendCommand(v == 9 ? "WordBasic.Insert(" + text + ")" : "Selection.TypeText(" + text + ")");
    view(0);
}

void MSWORD::INSERTAIMAGEN(const std::string& archivo) {
    if (!needSuite()) return;
    wd_.SendCommand("Selection.InlineShapes.AddPicture(" + clippedText(archivo) + ", False, True)");
    noted();
}

void MSWORD::CREARTABLA(std::int16_t formato, std::int16_t lineas, std::uint8_t autoajuste) {
    if (needSuite()) wd_.CreateTable(formato, lineas, autoajuste);
}

void MSWORD::move(const char* verb, std::int16_t n, const char* tail) {
    if (needSuite()) wd_.SendCommand(std::string("Application.Selection.") + verb + std::to_string(n) + tail);
}

void MSWORD::LETRA(const std::string& letra) {
    if (needSuite()) wd_.SetProperty("Application.ActiveDocument.Selection.Font.Name", letra);
}

void MSWORD::MEDIDA(std::int16_t medida) {
    if (needSuite()) wd_.SetFontSize(medida);
}

void MSWORD::COLOR(std::int16_t color) {
    if (needSuite()) wd_.SetProperty("Selection.Font.ColorIndex", std::to_string(color));
}

void MSWORD::NEGRITA(std::int32_t valor) {
    if (needSuite()) wd_.SetProperty("Selection.Font.Bold", std::to_string(valor));
}

void MSWORD::ITALICA(std::int32_t) {
    if (needSuite()) wd_.SetProperty("Selection.Font.Italic", "9999998");
}

void MSWORD::ALINEAR(std::uint8_t alineacion) {
    if (needSuite()) wd_.SetProperty("Selection.ParagraphFormat.Alignment", std::to_string(alineacion));
}

void MSWORD::FORMATO(const std::string& letra, std::int16_t medida, std::int16_t color, std::int32_t negrita,
                     std::int32_t italica, std::uint8_t alineacion) {
    if (!letra.empty()) LETRA(letra);
    if (medida != 0) MEDIDA(medida);
    if (negrita != 0) NEGRITA(negrita);
    if (italica != 0) ITALICA(italica);
    if (color != 0) COLOR(color);
    if (alineacion != 0) ALINEAR(alineacion);
}

}  // namespace clinora::core::office
