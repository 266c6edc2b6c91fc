#include "shell/src/clinic/exports.hpp"

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <utility>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/templibroventas.hpp"
#include "core/dictionary/files/templibroventas1.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/decimal.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/settings.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/window_manager.hpp"
#include "shell/src/params_window_parts.hpp"
#include "shell/src/station_settings.hpp"

namespace clinora::shell {

using namespace core;

namespace {

constexpr const char* kAmount = "###,###,###,##0.00";
constexpr const char* kRowAmount = "###,###,##0.00";

bool creditKind(const std::string& kind) { return kind == "N/CxFAC" || kind == "N/CxGIRO" || kind == "N/CxN/D"; }

bool listedKind(const std::string& kind) {
    return kind == "FAC" || kind == "N/D" || kind == "DEVxFAC" || creditKind(kind);
}

std::string tenDigits(std::int64_t n) {
    std::string s = std::to_string(n);
    return s.size() < 10 ? std::string(10 - s.size(), '0') + s : s;
}

SalesCell text(std::string t) { return {SalesCell::Kind::Text, std::move(t)}; }
SalesCell amount(double v, const char* format = kAmount) { return {SalesCell::Kind::Number, {}, v, format}; }

// A new workbook's single sheet, with the cell styles both exports use.
class Sheet {
public:
    explicit Sheet(const std::string& path) : book_(workbook_new(path.c_str())) {
        if (!book_) return;
        sheet_ = workbook_add_worksheet(book_, nullptr);
        heading_ = workbook_add_format(book_);
        format_set_bold(heading_);
        format_set_pattern(heading_, LXW_PATTERN_SOLID);
        format_set_bg_color(heading_, LXW_COLOR_SILVER);
        format_set_align(heading_, LXW_ALIGN_CENTER);
        format_set_align(heading_, LXW_ALIGN_VERTICAL_CENTER);
        format_set_text_wrap(heading_);
        format_set_border(heading_, LXW_BORDER_THIN);
    }
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;
    ~Sheet() {
        if (book_) workbook_close(book_);
    }
    bool ok() const { return book_ != nullptr; }
    bool close() {
        lxw_workbook* b = std::exchange(book_, nullptr);
        return b && workbook_close(b) == LXW_NO_ERROR;
    }

    void title(lxw_row_t r, const std::string& text, double size) {
        lxw_format* f = workbook_add_format(book_);
        format_set_bold(f);
        format_set_font_size(f, size);
        worksheet_write_string(sheet_, r, 0, text.c_str(), f);
    }
    // A heading cell merged with the one below it.
    void heading(lxw_row_t r, lxw_col_t c, const std::string& text) {
        worksheet_merge_range(sheet_, r, c, r + 1, c, text.c_str(), heading_);
    }
    void width(lxw_col_t c, double w) { worksheet_set_column(sheet_, c, c, w, nullptr); }

    void cell(lxw_row_t r, lxw_col_t c, const SalesCell& cell) {
        switch (cell.kind) {
            case SalesCell::Kind::Text: worksheet_write_string(sheet_, r, c, cell.text.c_str(), nullptr); break;
            case SalesCell::Kind::Number: worksheet_write_number(sheet_, r, c, cell.number, format(cell.format)); break;
            case SalesCell::Kind::Date: {
                const rt::Ymd d = rt::splitDate(std::int32_t(cell.number));
                lxw_datetime when{d.year, std::uint8_t(d.month), std::uint8_t(d.day), 0, 0, 0};
                worksheet_write_datetime(sheet_, r, c, &when, format(cell.format));
                break;
            }
        }
    }
    void row(lxw_row_t r, const std::vector<SalesCell>& cells) {
        for (lxw_col_t c = 0; c < cells.size(); ++c) cell(r, c, cells[c]);
    }

private:
    lxw_format* format(const std::string& numbers) {
        lxw_format*& f = formats_[numbers];
        if (!f) {
            f = workbook_add_format(book_);
            format_set_num_format(f, numbers.c_str());
        }
        return f;
    }
    lxw_workbook* book_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* heading_ = nullptr;
    std::map<std::string, lxw_format*> formats_;
};


}  // namespace

std::string userDocumentsFolder() {
    const char* home = std::getenv("HOME");
    if (!home || !*home) return std::filesystem::current_path().string();
    const std::filesystem::path h(home);
    // The desktop's own name for it ("Documentos" on a Spanish desktop).
    std::ifstream dirs(h / ".config" / "user-dirs.dirs");
    for (std::string line; std::getline(dirs, line);) {
        const std::string key = "XDG_DOCUMENTS_DIR=";
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0) value = h.string() + value.substr(5);
        std::error_code ec;
        if (!value.empty() && std::filesystem::is_directory(value, ec)) return value;
    }
    std::error_code ec;
    for (const char* name : {"Documentos", "Documents"})
        if (std::filesystem::is_directory(h / name, ec)) return (h / name).string();
    return h.string();
}

std::vector<std::vector<SalesCell>> SalesRows(std::int32_t from, std::int32_t to) {
    std::vector<std::vector<SalesCell>> rows;
    CPDOCUML.access().Open();
    data::RecordFile& file = CPDOCUML.file();
    CPD.FECEMIS = from;
    CPD.TIPTRAN = "";
    CPD.TIPREG = 1;
    file.setKeyFrom(CPD.KEYCPD08);
    while (file.next() == 0) {
        if (CPD.FECEMIS < from || CPD.FECEMIS > to) break;
        const std::string kind = CPD.TIPTRAN.get();
        if (CPD.TIPREG != 1 || !listedKind(kind) || CPD.TIPODOC == 3) continue;
        const double sign = kind == "FAC" || kind == "N/D" ? 1 : -1;
        const bool credit = creditKind(kind), back = credit || kind == "DEVxFAC";
        const double total = CPD.MONTOTOT.get().toDouble(), withheld = CPD.MONTORETIMP.get().toDouble();
        std::string fiscal = tenDigits(CPD.COM_FISCAL);
        if (kind == "FAC" && CPD.COM_FISCAL == 0) fiscal = CPD.NUMREF.get();
        rows.push_back({
            text(std::to_string(rows.size() + 1)),
            {SalesCell::Kind::Date, {}, double(CPD.FECEMIS), "dd-mm-yyy"},
            text(CPD.RIF.get()),
            text(CPD.NOMBRE.get()),
            text(""),
            text(CPD.SERIALIMP.get()),
            text(fiscal),
            text(kind == "N/D" ? CPD.NUMREF.get() : ""),
            text(back ? CPD.NUMDOC.get() : ""),
            text(kind == "FAC" ? "01" : "02"),
            text(kind == "N/CxFAC" || kind == "DEVxFAC" ? CPD.NUMREF.get() : ""),
            amount(sign * (kind == "N/CxFAC" ? total + withheld : total)),
            amount(sign * CPD.TOTALEXENTAS.get().toDouble()),
            amount(sign * CPD.BASEIMPONIBLEIVA.get().toDouble()),
            amount(sign * CPD.PORIMP.get().toDouble(), "##0.00"),
            amount(sign * CPD.MONTOIMP.get().toDouble()),
            amount(sign * withheld),
        });
    }
    CPDOCUML.access().Close();
    return rows;
}

bool WriteSalesWorkbook(const std::string& path, std::int32_t from, std::int32_t to) {
    PARAMEML.access().Open();
    PAR.CONTROL = 1;
    PARAMEML.file().get(PAR.KEYPAR01);
    const std::string company = PAR.NOMBRE.get();
    PARAMEML.access().Close();
    const auto rows = SalesRows(from, to);

    Sheet sheet(path);
    if (!sheet.ok()) return false;
    sheet.title(0, company, 12);
    sheet.title(1, "Libro de Ventas", 10);
    const std::array<const char*, 17> headings = {
        "Oper. Nro.", "Fecha", "RIF", "Nombre o Razón Social", "", "Serial Imp Fiscal", "Factura /Control Fiscal",
        "Nro.ND", "Nro.NC", "Tipo", "Afectada", "Ventas", "No Grav.", "Base", "% IVA", "IVA", "Retenido"};
    for (lxw_col_t c = 0; c < headings.size(); ++c) sheet.heading(7, c, headings[c]);
    sheet.width(1, 10);
    sheet.width(3, 40);
    sheet.width(5, 30);
    sheet.width(6, 30);
    lxw_row_t r = 9;
    for (const auto& row : rows) sheet.row(r++, row);
    return sheet.close();
}

// The sales book of the fiscal printer.

namespace {

using rt::Decimal;

// The seven amounts of one customer side: exempt, then base, tax and base
// plus tax at rate A and at rate B.
using Side = std::array<Decimal, 7>;

struct Rates {
    Decimal a, b;
};

Rates stationRates() {
    rt::Settings suite(rt::nativePath(stationSettingsFile(GLO.RUTAPROG.str())));
    auto rate = [&](const char* key) { return Decimal::parse(suite.fetch("Sistemas", key, " ")).round(2); };
    return {rate("IVAA"), rate("IVAB")};
}

// Adds a base and its tax at the slot of `rate` (1 for A, 4 for B).
void addTaxed(Side& side, int slot, const Decimal& base, const Decimal& tax) {
    side[std::size_t(slot)] += base;
    side[std::size_t(slot + 1)] += tax;
    side[std::size_t(slot + 2)] = side[std::size_t(slot)] + side[std::size_t(slot + 1)];
}

int rateSlot(const Rates& r, const Decimal& rate) { return rate == r.a ? 1 : rate == r.b ? 4 : 0; }

bool bookKind(const std::string& kind) { return listedKind(kind) || kind == "N/CxRETIMP"; }

}  // namespace

int BuildSalesBook(std::int32_t from, std::int32_t to) {
    TEMPLIBROVENTAS.access().Open();
    TEMPLIBROVENTAS1.access().Open();
    for (const FileHandle* f : {&TEMPLIBROVENTAS, &TEMPLIBROVENTAS1}) {
        data::RecordFile& file = f->file();
        file.setKey(1);
        while (file.next() == 0) file.erase();
    }
    TEMPLIBROVENTAS1.access().Close();
    CPDOCUML.access().Open();
    DETMOVML.access().Open();
    PROCLIML.access().Open();
    int written = 0;
    CPD.FECEMIS = from;
    CPD.TIPTRAN = "";
    CPD.TIPREG = 0;
    data::RecordFile& docs = CPDOCUML.file();
    docs.setKeyFrom(CPD.KEYCPD08);
    while (docs.next() == 0) {
        if (CPD.FECEMIS < from) continue;
        if (CPD.FECEMIS > to) break;
        const std::string kind = std::string(rt::clip(CPD.TIPTRAN.get()));
        if (CPD.TIPREG != 1 || !bookKind(kind) || CPD.TIPODOC == 3 || CPD.AFECTALIBRO != 0) continue;
        PRO.TIPREG = 1;
        PRO.CODIGO = CPD.CODIGO.get();
        if (PROCLIML.file().get(PRO.KEYPRO01) != 0) continue;
        const std::string type = PRO.TIPOCLI.get();
        const bool taxpayer = type == "Contribuyente", consumer = type == "Consumidor Final";
        const Rates rates = stationRates();
        Side payer{}, final_{};
        Side& side = taxpayer ? payer : final_;
        Decimal withheld;
        if (kind == "FAC" || kind == "DEVxFAC") {
            DET.CONTROL = CPD.CONTROL.get();
            DET.CODPRO = "";
            data::RecordFile& lines = DETMOVML.file();
            lines.setKeyFrom(DET.KEYDET03);
            while (lines.next() == 0 && DET.CONTROL.get() == CPD.CONTROL.get()) {
                if (!taxpayer && !consumer) continue;
                const Decimal rate = DET.IMPPOR.get();
                if (rate.isZero()) {
                    side[0] += DET.TOTAL.get();
                } else if (const int slot = rateSlot(rates, rate)) {
                    // Quantity by unit price, rounded once to the cent.
                    addTaxed(side, slot, (DET.CANTIDAD.get() * DET.PRECOSUNI.get()).round(2), DET.MONTOIMP.get());
                }
            }
            if (kind == "DEVxFAC") withheld = CPD.MONTORETIMP.get();
        } else if (kind == "N/CxRETIMP" || CPD.COMORETIMP != 0) {
            payer[2] = CPD.MONTORETIMP.get();
        } else if (taxpayer || consumer) {
            const Decimal rate = CPD.PORIMP.get();
            if (rate.isZero())
                side[0] = CPD.TOTALEXENTAS.get();
            else if (const int slot = rateSlot(rates, rate))
                addTaxed(side, slot, CPD.MONTOTOT.get() - CPD.MONTOIMP.get(), CPD.MONTOIMP.get());
        }
        auto zero = [](const Side& s) { return std::all_of(s.begin(), s.end(), [](const Decimal& d) { return d.isZero(); }); };
        if (zero(payer) && zero(final_) && withheld.isZero()) continue;

        const Decimal sign = Decimal::fromDouble(kind == "FAC" || kind == "N/D" ? 1 : -1, 0);
        const bool forward = kind == "FAC" || kind == "N/D";
        TEMPLIBROVENTAS.file().buffer().clear();
        LIBV.TIPREG = 1;
        LIBV.FECHALIBRO = CPD.FECEMIS;
        const std::string control = CPD.CONTROL.get();
        LIBV.NROCAJA = control.size() > 2 ? control.substr(control.size() - 2) : control;
        LIBV.MODELOIMP = CPD.MODELOIMP.get();
        LIBV.SERIALIMP = CPD.SERIALIMP.get();
        LIBV.COM_FISCAL_Z = CPD.COM_FISCAL_Z;
        LIBV.NRODOC_DESDE = "0";
        LIBV.NRODOC_HASTA = "0";
        LIBV.NRODOC = tenDigits(CPD.COM_FISCAL);
        LIBV.TIPODOC = forward ? 1 : 2;
        if (kind == "DEVxFAC")
            LIBV.NRODOCAFE = CPD.NUMREFDEV.get();
        else if (!forward)
            LIBV.NRODOCAFE = tenDigits(std::atoll(CPD.NUMREF.get().c_str()));
        LIBV.TIPOCLI = type;
        LIBV.RAZONSOCIAL = CPD.NOMBRE.get().substr(0, 60);
        LIBV.RIFCED = CPD.RIF.get().substr(0, 19);
        data::DecimalRef* con[] = {&LIBV.CONEXENTAS, &LIBV.CONBASE_A, &LIBV.CONIVA_A, &LIBV.CONBASEIVA_A,
                            &LIBV.CONBASE_B, &LIBV.CONIVA_B, &LIBV.CONBASEIVA_B};
        data::DecimalRef* no[] = {&LIBV.NO_CONEXENTAS, &LIBV.NO_CONBASE_A, &LIBV.NO_CONIVA_A, &LIBV.NO_CONBASEIVA_A,
                           &LIBV.NO_CONBASE_B, &LIBV.NO_CONIVA_B, &LIBV.NO_CONBASEIVA_B};
        for (std::size_t i = 0; i < 7; ++i) {
            *con[i] = payer[i] * sign;
            *no[i] = final_[i] * sign;
        }
        LIBV.MONTORETENCION = withheld;
        LIBV.TIPTRAN = kind;
        if (TEMPLIBROVENTAS.file().add() == 0) ++written;
    }
    PROCLIML.access().Close();
    DETMOVML.access().Close();
    CPDOCUML.access().Close();
    TEMPLIBROVENTAS.access().Close();
    return written;
}

std::vector<std::vector<SalesCell>> SalesBookRows() {
    std::vector<std::vector<SalesCell>> rows;
    TEMPLIBROVENTAS.access().Open();
    data::RecordFile& file = TEMPLIBROVENTAS.file();
    file.setKey(LIBV.KEYLIB04);
    while (file.next() == 0) {
        const Decimal exempt = LIBV.CONEXENTAS.get() + LIBV.NO_CONEXENTAS.get();
        const Decimal base = LIBV.CONBASE_A.get() + LIBV.NO_CONBASE_A.get();
        Decimal tax = LIBV.CONIVA_A.get() + LIBV.NO_CONIVA_A.get();
        if (rt::clip(LIBV.TIPTRAN.get()) == "DEVxFAC") tax += LIBV.MONTORETENCION.get();
        const std::string number = std::to_string(std::atoll(LIBV.NRODOC.get().c_str()));
        rows.push_back({
            {SalesCell::Kind::Date, {}, double(LIBV.FECHALIBRO), "dd-mm-yyy"},
            {SalesCell::Kind::Number, {}, double(std::atoll(number.c_str())), "########"},
            text(LIBV.NROCAJA.get()),
            text("Samsung"),
            text(LIBV.SERIALIMP.get()),
            text(""),
            text(LIBV.RAZONSOCIAL.get()),
            text(LIBV.RIFCED.get()),
            amount(exempt.toDouble(), kRowAmount),
            amount(base.toDouble(), kRowAmount),
            amount(tax.toDouble(), kRowAmount),
            amount((base + tax).toDouble(), kRowAmount),
            amount((exempt + base + tax).toDouble(), kRowAmount),
        });
    }
    TEMPLIBROVENTAS.access().Close();
    return rows;
}

bool WriteSalesBookWorkbook(const std::string& path, std::int32_t from) {
    PARAMEML.access().Open();
    PAR.CONTROL = 1;
    PARAMEML.file().get(PAR.KEYPAR01);
    const std::string name = PAR.NOMBRE.get(), address = PAR.DIRECC1.get(), fiscal = PAR.NUMFISCAL.get();
    PARAMEML.access().Close();
    static const char* const months[] = {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio",
                                         "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    const rt::Ymd d = rt::splitDate(from);
    const std::string period =
        "Periodo: " + std::string(d.month >= 1 && d.month <= 12 ? months[d.month - 1] : "") + "-" + std::to_string(d.year);
    const Rates rates = stationRates();
    const std::string rate = Decimal(rates.a).toString();  // no trailing zeros

    Sheet sheet(path);
    if (!sheet.ok()) return false;
    sheet.title(0, name, 12);
    int r = 1;
    for (const std::string& line : {address, "RIF " + fiscal, std::string("Libro de Ventas"), period}) sheet.title(r++, line, 10);
    const std::array<std::string, 13> headings = {
        "Fecha", "Comp. fiscal", "Caja", "Modelo", "Serial", "Comp. Z", "Razón social/Nombre apellido", "RIF/C.I.",
        "Exentas", "BI " + rate + "%", "Alicuota " + rate + "%", "Base mas IVA", "Total Ventas"};
    for (std::size_t c = 0; c < headings.size(); ++c) sheet.heading(6, c, headings[c]);
    sheet.width(0, 10);
    sheet.width(6, 40);
    std::array<double, 5> totals{};
    r = 8;
    for (const auto& row : SalesBookRows()) {
        sheet.row(r++, row);
        for (std::size_t i = 0; i < 5; ++i) totals[i] += row[8 + i].number;
    }
    r += 1;
    sheet.cell(r, 0, text("Totales:"));
    for (std::size_t i = 0; i < 5; ++i) sheet.cell(r, 8 + i, amount(totals[i]));
    r += 2;
    sheet.heading(r, 0, "CONCEPTO");
    sheet.heading(r, 1, "BASE IMPONIBLE");
    sheet.heading(r, 2, "ALICUOTA");
    r += 2;
    sheet.cell(r, 0, text("Ventas Internas No Gravadas (Exentas)"));
    sheet.cell(r, 1, amount(totals[0]));
    sheet.cell(r, 2, amount(0));
    ++r;
    sheet.cell(r, 0, text("Ventas Internas Gravadas por Alicuota General"));
    sheet.cell(r, 1, amount(totals[1]));
    sheet.cell(r, 2, amount(totals[2]));
    return sheet.close();
}

namespace {

// The two dates, then where to keep the workbook (the user's documents
// folder offered), then the workbook opened in the spreadsheet program; the
// sales book first rebuilds its lines.
class SalesExportWindow : public ui::WindowManager {
public:
    SalesExportWindow(const char* procedure, const char* title, bool book)
        : WindowManager(procedure), book_(book) {
        window.props().title = title;
        window.prompt("?Prompt:FechaDesde", "Fecha Desde:");
        from_ = window.entry("?GLO:FECHADESDE", "@d6b").use(GLO.FECHADESDE).id();
        window.prompt("?Prompt:FechaHasta", "Fecha Hasta:");
        to_ = window.entry("?GLO:FECHAHASTA", "@d6b").use(GLO.FECHAHASTA).id();
        OkControl = window.button("?OK", "&Aceptar").isDefault().id();
        CancelControl = window.button("?Cancel", "&Cancelar").id();
    }

    int TakeCompleted() override {
        Update();
        if (GLO.FECHADESDE == 0) return refuse("No ha indicado la fecha inicial del proceso.", from_);
        if (GLO.FECHAHASTA == 0) return refuse("No ha indicado la fecha final del proceso.", to_);
        if (book_ && GLO.FECHADESDE > GLO.FECHAHASTA) return refuse("las fecha indicadas son erroneas.", from_);
        ui::FileRequest ask;
        ask.title = "Guardar como";
        ask.folder = userDocumentsFolder();
        ask.mask = "Libro de Excel|*.xlsx";
        ask.defaultName = std::string(book_ ? "LibroVentas-" : "Ventas-") +
                          rt::formatDate(GLO.FECHADESDE, "@d12") + ".xlsx";
        ask.save = true;
        std::string path = ui::chooseFile(ask);
        if (path.empty()) return ui::level::Notify;  // not saved: the dates stay for another try
        if (rt::upper(std::filesystem::path(path).extension().string()) != ".XLSX") path += ".xlsx";
        bool written;
        if (book_) {
            BuildSalesBook(GLO.FECHADESDE, GLO.FECHAHASTA);
            written = WriteSalesBookWorkbook(path, GLO.FECHADESDE);
        } else {
            written = WriteSalesWorkbook(path, GLO.FECHADESDE, GLO.FECHAHASTA);
        }
        if (!written) {
            ui::ShowError("No se pudo crear el libro " + path);
            return ui::level::Notify;
        }
        ui::Message("El libro quedó guardado en " + path, "Mensaje", rt::Icon::Information);
        startProgram({"xdg-open", path});
        return WindowManager::TakeCompleted();
    }

private:
    int refuse(const std::string& message, int control) {
        ui::Message(message, "Mensaje de Advertencia", rt::Icon::Exclamation);
        Select(control);
        return ui::level::Notify;
    }
    bool book_;
    int from_ = 0, to_ = 0;
};

}  // namespace

void ExcelVentas_Win() {
    SalesExportWindow w("ExcelVentas_Win", "Ventas", false);
    w.Run();
}

void Excel_Libro_Ventas_Win() {
    SalesExportWindow w("Excel_Libro_Ventas_Win", "Libro de ventas", true);
    w.Run();
}

}  // namespace clinora::shell
