#include "core/office/excel.hpp"

#include <QXmlStreamReader>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "core/office/xlsx_library.hpp"
#include "platform/odt/template.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/strings.hpp"
#include "platform/rt/text.hpp"

namespace clinora::core::office {

namespace {

using rt::clipped;

// The parts of a workbook read with an XML reader: elements matched by their
// local name whatever prefix the writer gave them, attributes in any quoting.
QByteArray bytesOf(const std::string& s) { return QByteArray::fromRawData(s.data(), qsizetype(s.size())); }

std::string textOf(QXmlStreamReader& r) {
    return r.readElementText(QXmlStreamReader::IncludeChildElements).toStdString();
}

// The text of a string item (<si> or <is>) that `r` stands at: its runs
// joined, the phonetic guides left out.
std::string runsOf(QXmlStreamReader& r) {
    std::string out;
    int depth = 1;
    while (depth > 0 && !r.atEnd()) {
        r.readNext();
        if (r.isEndElement()) {
            --depth;
        } else if (r.isStartElement()) {
            if (r.name() == u"rPh")
                r.skipCurrentElement();
            else if (r.name() == u"t")
                out += textOf(r);
            else
                ++depth;
        }
    }
    return out;
}

std::string attributeOf(const QXmlStreamReader& r, const char* name) {
    return r.attributes().value(QLatin1StringView(name)).toString().toStdString();
}

// The relationship id of a <sheet>: the attribute "id" of whichever namespace
// the writer used for it (transitional or strict).
std::string relationOf(const QXmlStreamReader& r) {
    for (const QXmlStreamAttribute& a : r.attributes())
        if (a.name() == u"id" && !a.namespaceUri().isEmpty()) return a.value().toString().toStdString();
    return {};
}

bool readFailed(const QXmlStreamReader& r, const std::string& file, const std::string& part, std::string& error) {
    if (!r.hasError()) return false;
    error = "El archivo " + file + " tiene dañada la parte " + part + " (línea " + std::to_string(r.lineNumber()) +
            "): " + r.errorString().toStdString();
    return true;
}

bool sharedStringsOf(const std::string& xml, const std::string& file, std::vector<std::string>& out,
                     std::string& error) {
    QXmlStreamReader r(bytesOf(xml));
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"si") out.push_back(runsOf(r));
    return !readFailed(r, file, "xl/sharedStrings.xml", error);
}

struct SheetEntry {
    std::string name, relation;
};

bool sheetsOf(const std::string& xml, const std::string& file, std::vector<SheetEntry>& out, std::string& error) {
    QXmlStreamReader r(bytesOf(xml));
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"sheet")
            out.push_back({attributeOf(r, "name"), relationOf(r)});
    return !readFailed(r, file, "xl/workbook.xml", error);
}

bool targetsOf(const std::string& xml, const std::string& file, std::map<std::string, std::string>& out,
               std::string& error) {
    QXmlStreamReader r(bytesOf(xml));
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"Relationship")
            out[attributeOf(r, "Id")] = attributeOf(r, "Target");
    return !readFailed(r, file, "xl/_rels/workbook.xml.rels", error);
}

// The value of the <c> that `r` stands at: a formula stays a formula, so that
// saving again keeps it, whatever attributes its <f> carries.
std::string cellValue(QXmlStreamReader& r, const std::string& kind, const std::vector<std::string>& shared) {
    std::string formula, value, inlined;
    while (r.readNextStartElement()) {
        if (r.name() == u"f")
            formula = textOf(r);
        else if (r.name() == u"v")
            value = textOf(r);
        else if (r.name() == u"is")
            inlined = runsOf(r);
        else
            r.skipCurrentElement();
    }
    if (!formula.empty()) return "=" + formula;
    if (kind == "inlineStr") return inlined;
    if (kind == "s") {
        const std::size_t n = std::size_t(std::strtoul(value.c_str(), nullptr, 10));
        return n < shared.size() ? shared[n] : std::string();
    }
    return value;
}

bool cellsOf(const std::string& xml, const std::string& file, const std::string& part,
             const std::vector<std::string>& shared,
             std::map<std::pair<std::uint32_t, std::uint16_t>, std::string>& out, std::string& error) {
    QXmlStreamReader r(bytesOf(xml));
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement || r.name() != u"c") continue;
        std::uint32_t row;
        std::uint16_t col;
        const bool named = EXCEL::cellOf(attributeOf(r, "r"), row, col);
        const std::string value = cellValue(r, attributeOf(r, "t"), shared);
        if (named && !value.empty()) out[{row, col}] = value;
    }
    return !readFailed(r, file, part, error);
}

const std::string* entryOf(const std::vector<std::pair<std::string, std::string>>& entries, const std::string& name) {
    for (const auto& [n, data] : entries)
        if (n == name) return &data;
    return nullptr;
}

// A number as Excel keeps what is typed: the whole text reads as one.
bool isNumber(const std::string& s) {
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}

}  // namespace

bool EXCEL::cellOf(const std::string& name, std::uint32_t& row, std::uint16_t& col) {
    std::size_t i = 0;
    std::uint32_t c = 0;
    while (i < name.size() && name[i] == '$') ++i;
    const std::size_t letters = i;
    for (; i < name.size() && std::isalpha(static_cast<unsigned char>(name[i])); ++i)
        c = c * 26 + std::uint32_t(std::toupper(static_cast<unsigned char>(name[i])) - 'A' + 1);
    if (i == letters || i - letters > 3 || c > 16384) return false;
    while (i < name.size() && name[i] == '$') ++i;
    std::uint32_t r = 0;
    const std::size_t digits = i;
    for (; i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])); ++i)
        r = r * 10 + std::uint32_t(name[i] - '0');
    if (i == digits || i != name.size() || r == 0 || r > 1048576) return false;
    row = r - 1;
    col = std::uint16_t(c - 1);
    return true;
}

bool EXCEL::CREARARCHIVO() {
    if (suite_) {
        xl_.CreateFile();
        return WOLE->error().empty();
    }
    sheets_ = {Sheet{"Hoja1", {}}};
    active_ = 0;
    row_ = col_ = 0;
    return true;
}

bool EXCEL::CREARARCHIVO(const std::string& plantilla) {
    if (suite_) {
        xl_.SendCommand("Workbooks.Add(\"" + clipped(plantilla) + "\")");
        return noted();
    }
    return ABRIRARCHIVO(plantilla);
}

bool EXCEL::ABRIRARCHIVO(const std::string& archivo) {
    if (suite_) {
        const std::string f = clipped(archivo);
        xl_.SendCommand(f.empty() ? std::string("Workbooks.Add") : "Workbooks.Open(\"" + f + "\")");
        return noted();
    }
    const std::string file = clipped(archivo);
    if (file.empty()) return CREARARCHIVO();
    std::vector<std::pair<std::string, std::string>> entries;
    if (!odt::readZip(file, entries, error)) return false;
    const std::string* book = entryOf(entries, "xl/workbook.xml");
    const std::string* rels = entryOf(entries, "xl/_rels/workbook.xml.rels");
    if (!book || !rels) {
        error = "El archivo " + file + " no es un libro de Excel (.xlsx)";
        return false;
    }
    std::vector<std::string> shared;
    std::vector<SheetEntry> entriesOfBook;
    std::map<std::string, std::string> targets;
    if (const std::string* ss = entryOf(entries, "xl/sharedStrings.xml"))
        if (!sharedStringsOf(*ss, file, shared, error)) return false;
    if (!sheetsOf(*book, file, entriesOfBook, error) || !targetsOf(*rels, file, targets, error)) return false;
    std::vector<Sheet> sheets;
    for (const SheetEntry& e : entriesOfBook) {
        Sheet sheet{e.name, {}};
        std::string target = targets[e.relation];
        target = target.rfind('/', 0) == 0 ? target.substr(1) : "xl/" + target;
        const std::string* xml = entryOf(entries, target);
        if (!xml) {
            error = "El archivo " + file + " no tiene la hoja \"" + sheet.name + "\"";
            return false;
        }
        if (!cellsOf(*xml, file, target, shared, sheet.cells, error)) return false;
        sheets.push_back(std::move(sheet));
    }
    if (sheets.empty()) {
        error = "El archivo " + file + " no tiene hojas";
        return false;
    }
    sheets_ = std::move(sheets);
    active_ = 0;
    row_ = col_ = 0;
    return true;
}

bool EXCEL::GUARDAR(const std::string& archivo) {
    if (suite_) {
        xl_.SendCommand("ActiveWorkbook.SaveAs(\"" + clipped(archivo) + "\", 0, 0, \"\", 1, \"\", 0, 1)");
        return noted();
    }
    const std::string file = clipped(archivo);
    const std::string temp = file + ".tmp";
    const XlsxCalls& x = xlsxCalls();
    if (!x.failed.empty()) {
        error = x.failed;
        return false;
    }
    lxw_workbook* book = x.workbook_new(temp.c_str());
    if (!book) {
        error = "No se pudo crear el archivo " + file;
        return false;
    }
    for (const Sheet& s : sheets_) {
        lxw_worksheet* ws = x.workbook_add_worksheet(book, s.name.c_str());
        if (!ws) {
            error = "El nombre de hoja \"" + s.name + "\" no es válido";
            x.workbook_close(book);
            std::filesystem::remove(temp);
            return false;
        }
        for (const auto& [at, value] : s.cells) {
            if (value.size() > 1 && value[0] == '=')
                x.worksheet_write_formula(ws, at.first, at.second, value.c_str(), nullptr);
            else if (isNumber(value))
                x.worksheet_write_number(ws, at.first, at.second, std::strtod(value.c_str(), nullptr), nullptr);
            else
                x.worksheet_write_string(ws, at.first, at.second, value.c_str(), nullptr);
        }
    }
    if (const lxw_error e = x.workbook_close(book); e != LXW_NO_ERROR) {
        error = "No se pudo escribir el archivo " + file + ": " + x.lxw_strerror(e);
        std::filesystem::remove(temp);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        error = "No se pudo escribir el archivo " + file + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

void EXCEL::AGREGARHOJA(std::uint8_t cuantas) {
    if (suite_) return xl_.AddSheet(cuantas);
    for (int i = 0; i < cuantas; ++i) {
        // A name no sheet has yet.
        std::size_t n = sheets_.size() + 1;
        auto taken = [&](const std::string& name) {
            for (const Sheet& s : sheets_)
                if (s.name == name) return true;
            return false;
        };
        while (taken("Hoja" + std::to_string(n))) ++n;
        sheets_.push_back({"Hoja" + std::to_string(n), {}});
        active_ = sheets_.size() - 1;
    }
}

void EXCEL::SELECHOJA(std::int16_t indice) {
    if (suite_) return xl_.SelectSheet(indice);
    if (indice >= 1 && std::size_t(indice) <= sheets_.size()) active_ = std::size_t(indice - 1);
}

void EXCEL::NOMBREHOJA(std::int16_t indice, const std::string& nombre) {
    if (suite_) return xl_.SetSheetName(indice, clipped(nombre));
    if (indice >= 1 && std::size_t(indice) <= sheets_.size())
        sheets_[std::size_t(indice - 1)].name = std::string(rt::utf8Left(clipped(nombre), 31));
}

void EXCEL::SELECCIONAR(const std::string& rango) {
    if (suite_) {
        OBJETO = xl_.GetProperty("Range(\"" + clipped(rango) + "\").Select").substr(0, 98);
        return;
    }
    const std::string range = clipped(rango);
    OBJETO = range.substr(0, 98);
    std::uint32_t r;
    std::uint16_t c;
    if (cellOf(range.substr(0, range.find(':')), r, c)) row_ = r, col_ = c;
}

void EXCEL::ASIGNAR(const std::string& valor) {
    if (suite_) return xl_.Assign(clipped(valor));
    const std::string v = clipped(valor);
    auto& cells = sheets_[active_].cells;
    if (v.empty())
        cells.erase({row_, col_});
    else
        cells[{row_, col_}] = v;
}

std::string EXCEL::LEER() const {
    if (suite_) return xl_.Read();
    const auto& cells = sheets_[active_].cells;
    const auto it = cells.find({row_, col_});
    return it == cells.end() ? std::string() : it->second;
}

std::string EXCEL::LEER(const std::string& rango) {
    SELECCIONAR(rango);
    return LEER();
}

void EXCEL::REEMPLAZAR(const std::string& que, const std::string& con, std::uint8_t mayusculas, std::uint8_t modoIr) {
    if (suite_) {
        if (modoIr == 1) {
            xl_.SendCommand("Application.Goto(\"" + clipped(que) + "\")");
            ASIGNAR(clipped(con));
        } else {
            xl_.SendCommand("Cells.Replace(\"" + clipped(que) + "\",\"" + clipped(con) + "\",1,1," +
                            std::to_string(mayusculas) + ")");
        }
        return;
    }
    if (modoIr == 1) {
        SELECCIONAR(que);
        ASIGNAR(con);
        return;
    }
    const std::string what = clipped(que), with = clipped(con);
    if (what.empty()) return;
    for (auto& [at, value] : sheets_[active_].cells)
        if (mayusculas == 1 ? value == what : rt::upper(value) == rt::upper(what)) value = with;
}

// ---- the office suite ----

bool EXCEL::INICIAR() { return start(xl_, "Excel.Application"); }

bool EXCEL::needSuite() {
    return SuiteWrapper::needSuite(
        "Esta operación de la hoja de cálculo necesita el programa de oficina: llame antes a INICIAR.");
}

std::uint8_t EXCEL::INSTANCIA() { return suite_ ? xl_.IsRunning() : 0; }

void EXCEL::ACTIVAR() {
    if (needSuite()) RESULTADO = xl_.number("Application.Activate");
}

void EXCEL::MOSTRAR(std::uint8_t visible) {
    if (needSuite()) xl_.SetProperty("Visible", std::to_string(visible));
}

void EXCEL::windowState(int state) {
    if (!needSuite()) return;
    if (xl_.number("Application.WindowState") != state)
        xl_.SetProperty("Application.WindowState", std::to_string(state));
}

void EXCEL::REPORTARERROR(std::uint8_t flag) {
    if (WOLE) WOLE->setReportErrors(flag != 0);
}

void EXCEL::SALIR() {
    if (!suite_) return;
    xl_.Quit();
    suite_ = false;
    CREARARCHIVO();
}

void EXCEL::EJECUTARMACRO(const std::string& macro) {
    if (needSuite()) {
        xl_.RunMacro(clipped(macro));
        noted();
    }
}

void EXCEL::CONFIGURACREG(std::uint8_t item) {
    if (needSuite()) CADENA = xl_.GetRegionalSetting(item);
}

bool EXCEL::GUARDAR(const std::string& archivo, std::uint8_t formato, const std::string& segundo,
                    const std::string& tercero, std::uint8_t marca) {
    if (!needSuite()) return false;
    xl_.SendCommand("Application.ActiveWorkbook.SaveAs(\"" + clipped(archivo) + "\"," + std::to_string(formato) +
                    ",0," + clipped(segundo) + ",1," + clipped(tercero) + "," + std::to_string(marca) + ",1)");
    return noted();
}

void EXCEL::CERRAR() {
    if (suite_)
        xl_.SendCommand("ActiveWindow.Close");
    else
        CREARARCHIVO();
}

std::int32_t EXCEL::CUANTASHOJAS() const { return suite_ ? xl_.GetSheetCount() : std::int32_t(sheets_.size()); }

void EXCEL::IMPRIMIR(std::uint8_t copias) {
    if (needSuite()) xl_.PrintDoc(copias);
}

void EXCEL::CONFPAGINA(std::uint8_t papel, std::uint8_t orientacion) {
    if (needSuite()) xl_.PageSetup(papel, orientacion);
}

void EXCEL::MARGENES(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    if (needSuite()) margins(xl_, a, b, c, d);
}

void EXCEL::headerFooter(int view, const std::string& texto, std::uint8_t alineacion, const std::string& letra,
                         std::int16_t medida, std::uint8_t negrita, std::uint8_t italica, std::int16_t color) {
    if (!needSuite()) return;
    xl_.SetProperty("ActiveWindow.ActivePane.View.SeekView", std::to_string(view));
    if (!letra.empty()) LETRA(letra);
    if (medida != 0) MEDIDA(medida);
    NEGRITA(negrita);
    ITALICA(italica);
    COLOR(color);
    if (alineacion != 0) ALINEAR(alineacion);
    xl_.SendCommand("Selection.TypeText(\"" + clipped(MSWordClass::doubled(texto)) + "\")");
    xl_.SetProperty("ActiveWindow.ActivePane.View.SeekView", "0");
}

void EXCEL::FUNCION(const std::string& formula) {
    if (needSuite()) xl_.ExecFunction(formula);
}

void EXCEL::FORMATOCELDA(const std::string& formato) {
    if (needSuite()) xl_.SetNumberFormat(formato);
}

void EXCEL::ANCHO(std::int16_t ancho) {
    if (needSuite()) xl_.SetProperty("Selection.columnwidth", std::to_string(ancho));
}

void EXCEL::AUTOAJUSTARC() {
    if (needSuite()) xl_.AutoFitColumn();
}

void EXCEL::AUTOAJUSTARF() {
    if (needSuite()) xl_.AutoFitRow();
}

void EXCEL::AUTOAJUSTAR(const std::string& rango) {
    if (needSuite()) xl_.SendCommand("Selection.Range(\"" + clipped(rango) + "\").AutoFit");
}

void EXCEL::AUTOFORMATO(std::uint8_t formato) {
    if (needSuite()) xl_.AutoFormat(formato);
}

void EXCEL::ACTIVARFILTRO() {
    if (needSuite()) xl_.ActivateFilter();
}

void EXCEL::move(const char* verb, std::int16_t n, const char* tail) {
    if (needSuite()) xl_.SendCommand(std::string("Application.Selection.") + verb + std::to_string(n) + tail);
}

void EXCEL::LETRA(const std::string& letra) {
    if (needSuite()) xl_.SetFont(letra);
}

void EXCEL::MEDIDA(std::int16_t medida) {
    if (needSuite()) xl_.SetFontSize(medida);
}

void EXCEL::COLOR(std::int16_t color) {
    if (needSuite()) xl_.SetProperty("Selection.Font.ColorIndex", std::to_string(color));
}

void EXCEL::toggle(const std::string& path, std::int32_t estado) {
    if (!needSuite() || (estado != 0 && estado != 1)) return;
    // The application answers -1 for on.
    const bool on = xl_.number(path) != 0;
    if (on != (estado == 1)) xl_.SetProperty(path, std::to_string(estado));
}

void EXCEL::ALINEAR(std::uint8_t alineacion) {
    if (needSuite()) xl_.SetHAlignment(alineacion);
}

void EXCEL::FORMATO(const std::string& letra, std::int16_t medida, std::int16_t color, std::int32_t negrita,
                    std::int32_t italica, std::uint8_t alineacion) {
    if (!letra.empty()) LETRA(letra);
    MEDIDA(medida);
    NEGRITA(negrita);
    ITALICA(italica);
    COLOR(color);
    if (alineacion != 0) ALINEAR(alineacion);
}

void EXCEL::GRAFICO(std::int16_t tipo, std::uint8_t ubicacion, const std::string& nombre) {
    if (needSuite()) xl_.Graph(tipo, ubicacion, nombre);
}

void EXCEL::ORIGENGRAFICO(std::uint8_t hoja, const std::string& rango, std::uint8_t por) {
    if (needSuite())
        xl_.SendCommand("Application.ActiveChart.SetSourceData Sheets(" + std::to_string(hoja) + ").Range(\"" +
                        clipped(rango) + "\"), " + std::to_string(por));
}

void EXCEL::TITULOGRAFICO(const std::string& titulo) {
    if (needSuite()) xl_.SetGraphTitle(titulo);
}

void EXCEL::TITULOEJEX(const std::string& titulo) {
    if (needSuite()) xl_.SetXAxisTitle(titulo);
}

void EXCEL::TITULOEJEY(const std::string& titulo) {
    if (needSuite()) xl_.SetYAxisTitle(titulo);
}

void EXCEL::VERLINEAS(std::uint8_t eje, std::uint8_t principales, std::uint8_t secundarias) {
    if (needSuite()) xl_.ShowLines(eje, principales, secundarias);
}

void EXCEL::UBICARLEYENDA(std::int16_t posicion) {
    if (needSuite()) xl_.LocateLegend(posicion);
}

void EXCEL::UBICARSERIE(std::int16_t serie, std::int16_t grupo) {
    if (needSuite()) xl_.LocateSerie(serie, grupo);
}

void EXCEL::ORIGENDATOS(std::uint8_t mostrar) {
    // Only 1 turns the data table on.
    if (needSuite()) xl_.DataSource(mostrar == 1 ? 1 : 0);
}

std::int32_t EXCEL::CUANTASSERIES() { return needSuite() ? xl_.GetSeriesCount() : 0; }

void EXCEL::MARCOGRAFICO(std::int16_t a, std::int16_t b, std::int16_t c, std::int16_t d, std::int16_t e,
                         std::int16_t f) {
    if (needSuite()) xl_.GraphFrame(a, b, c, d, e, f);
}

void EXCEL::FONDOGRAFICO(std::int16_t a, std::int16_t b, std::int16_t c, std::int16_t d, std::int16_t e,
                         std::int16_t f) {
    if (needSuite()) xl_.GraphBackground(a, b, c, d, e, f);
}

}  // namespace clinora::core::office
