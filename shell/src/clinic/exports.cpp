#include "shell/src/clinic/exports.hpp"

#include <xlsxwriter.h>

#include <array>
#include <filesystem>
#include <memory>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/rt/date.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/window_manager.hpp"
#include "shell/src/params_window_parts.hpp"

namespace clinora::shell {

using namespace core;

namespace {

constexpr const char* kAmount = "###,###,###,##0.00";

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

}  // namespace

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

    lxw_workbook* book = workbook_new(path.c_str());
    if (!book) return false;
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    auto font = [&](double size) {
        lxw_format* f = workbook_add_format(book);
        format_set_bold(f);
        format_set_font_size(f, size);
        return f;
    };
    worksheet_write_string(sheet, 0, 0, company.c_str(), font(12));
    worksheet_write_string(sheet, 1, 0, "Libro de Ventas", font(10));

    lxw_format* heading = workbook_add_format(book);
    format_set_bold(heading);
    format_set_pattern(heading, LXW_PATTERN_SOLID);
    format_set_bg_color(heading, LXW_COLOR_SILVER);
    format_set_align(heading, LXW_ALIGN_CENTER);
    format_set_align(heading, LXW_ALIGN_VERTICAL_CENTER);
    format_set_text_wrap(heading);
    format_set_border(heading, LXW_BORDER_THIN);
    const std::array<const char*, 17> headings = {
        "Oper. Nro.", "Fecha", "RIF", "Nombre o Razón Social", "", "Serial Imp Fiscal", "Factura /Control Fiscal",
        "Nro.ND", "Nro.NC", "Tipo", "Afectada", "Ventas", "No Grav.", "Base", "% IVA", "IVA", "Retenido"};
    for (lxw_col_t c = 0; c < headings.size(); ++c)
        worksheet_merge_range(sheet, 7, c, 8, c, headings[c], heading);
    worksheet_set_column(sheet, 1, 1, 10, nullptr);
    worksheet_set_column(sheet, 3, 3, 40, nullptr);
    worksheet_set_column(sheet, 5, 6, 30, nullptr);

    lxw_format* amountFormat = workbook_add_format(book);
    format_set_num_format(amountFormat, kAmount);
    lxw_format* rateFormat = workbook_add_format(book);
    format_set_num_format(rateFormat, "##0.00");
    lxw_format* dateFormat = workbook_add_format(book);
    format_set_num_format(dateFormat, "dd-mm-yyy");
    lxw_row_t r = 9;
    for (const auto& row : rows) {
        for (lxw_col_t c = 0; c < row.size(); ++c) {
            const SalesCell& cell = row[c];
            switch (cell.kind) {
                case SalesCell::Kind::Text: worksheet_write_string(sheet, r, c, cell.text.c_str(), nullptr); break;
                case SalesCell::Kind::Number:
                    worksheet_write_number(sheet, r, c, cell.number,
                                           cell.format == kAmount ? amountFormat : rateFormat);
                    break;
                case SalesCell::Kind::Date: {
                    const rt::Ymd d = rt::splitDate(std::int32_t(cell.number));
                    lxw_datetime when{d.year, std::uint8_t(d.month), std::uint8_t(d.day), 0, 0, 0};
                    worksheet_write_datetime(sheet, r, c, &when, dateFormat);
                    break;
                }
            }
        }
        ++r;
    }
    return workbook_close(book) == LXW_NO_ERROR;
}

namespace {

class SalesExportWindow : public ui::WindowManager {
public:
    SalesExportWindow() : WindowManager("ExcelVentas_Win") {
        window.props().title = "Ventas";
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
        // A workbook of its own each time, left for the spreadsheet program.
        const std::string path =
            (std::filesystem::temp_directory_path() /
             ("Ventas-" + std::to_string(rt::today()) + "-" + std::to_string(rt::clock()) + ".xlsx"))
                .string();
        if (!WriteSalesWorkbook(path, GLO.FECHADESDE, GLO.FECHAHASTA)) {
            ui::ShowError("No se pudo crear el libro " + path);
            return ui::level::Notify;
        }
        startProgram({"xdg-open", path});
        return WindowManager::TakeCompleted();
    }

private:
    int refuse(const std::string& message, int control) {
        ui::Message(message, "Mensaje de Advertencia", rt::Icon::Exclamation);
        Select(control);
        return ui::level::Notify;
    }
    int from_ = 0, to_ = 0;
};

}  // namespace

void ExcelVentas_Win() {
    SalesExportWindow w;
    w.Run();
}

}  // namespace clinora::shell
