/*
 * Computes, edits, stores and prints two monthly tax forms that share one FORMASENIAT record per
 * year and month. Accepting a date in a form window reads that month's CPDOCUML headers into a
 * plain struct and totals it; accepting an amount only totals again, and accepting the window
 * stores the struct. The report binds both windows as functions and calls them before it reads the
 * stored months. The global records CPD and FOR and the date GLO.FECHADESDE carry the data between
 * these steps.
 */
#include "reports/books/tax_forms.hpp"

#include <functional>
#include <set>
#include <string>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/formaseniat.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/keys.hpp"
#include "reports/books/book_report.hpp"
#include "reports/framework/dispatch.hpp"
#include "reports/framework/frame.hpp"
#include "reports/framework/names.hpp"
#include "reports/script/prompt_frame.hpp"

namespace clinora::reports {

using core::CPD;
using core::GLO;
using rt::Decimal;

// The position in this table is also the index into count, amount and tax of WithholdingForm, so
// the order here and the arrays' size of 20 must change together. The form window starts its
// second tab at index 9 (code "13"), and code "91" is handled by name when it is shown and stored.
// A '|' in a prompt splits it into a heading and the line below it.
const std::array<WithholdingLine, 20> kWithholdingLines = {{
    {"1B", "F131B", 5, "1 - Actividades Profesionales no Mercantiles :|B - Honorarios Profesionales"},
    {"2A", "F132A", 5, "2 - Comisiones Mercantiles|A - Por la Venta de Bienes Inmuebles"},
    {"2B", "F133B", 5, "B - Otras Distintas Remuneraciones Accesorias a Sueldos"},
    {"3C", "F133C", 5,
     "3 - Intereses de Capitales Tomados en Prestamo:|C - Pagados por Personas Juridicas a Otra Persona o Comunidad"},
    {"91", "F1391", 34, "9 - Ganancias Fortuitas Fecha de Pago:|1 - Juegos y Apuestas"},
    {"92", "F1392", 16, "2 - Premios de Loetrias, Hipodromos y Otros Similares"},
    {"10", "F1310", 5, "10 - Premios Pagados a Propietarios de Animales de Carrera"},
    {"11", "F1311", 2, "11 - Pagos a Empresas Contratistas y SubContratistas"},
    {"12", "F1312", 5, "12 - Alquiler de Bienes Inmuebles"},
    {"13", "F1313", 5, "13 - Arrendamiento de Bienes Muebles"},
    {"14A", "F1314A", 5, "14 - Tarjetas de Crédito o Consumo"},
    {"14B", "F1314B", 1, "Consumo de Gasolina en Estaciones de Servicio"},
    {"15", "F1315", 3, "15 - Gastos de Transporte por Fletes"},
    {"16", "F1316", 5, "16 - Pagos a Corredores y Agentes de Seguro"},
    {"17", "F1317", 5,
     "17 - Pagos por Reparación de Bienes y Atención Hospitalaria|de Asegurados Hechas Por Empresas de Seguros"},
    {"18", "F1318", 5, "18 - Adquisición de Fondos de Comercio"},
    {"19A", "F1319A", 5, "19 - Servicios de Publicidad y Propaganda y Espacios para tal Fin"},
    {"19B", "F1319B", 3, "Pagados a Amisoras de Radio Exclusivamente"},
    {"20", "F1320", 1, "20 - Enajenación Acciones - Bolsas de Valores"},
    {"21", "F1321", 5, "21 - Enajenación Acciones de Sociedades de Comercio"},
}};

namespace {

// Year and month must both agree: a day of March 2023 does not match one of March 2024.
bool sameMonth(std::int32_t a, std::int32_t b) {
    const rt::Ymd x = rt::splitDate(a), y = rt::splitDate(b);
    return x.month == y.month && x.year == y.year;
}

// Every header of register type `tipreg` in the order of KEYCPD02.
template <class F>
void eachHeader(int tipreg, F&& f) {
    core::CPDOCUML.access().Open();
    // Clearing before TIPREG is set leaves no value of an earlier record in the starting key. The
    // callback gets no argument: it reads the current header from the global CPD, so it must not
    // move CPDOCUML itself, or the walk would go on from another place.
    core::CPDOCUML.buffer().clear();
    CPD.TIPREG = tipreg;
    data::RecordFile& docs = core::CPDOCUML.file();
    docs.setKeyFrom(CPD.KEYCPD02);
    // A header of another type is passed over and does not end the walk, which goes on until
    // next() returns nonzero.
    while (docs.next() == 0)
        if (CPD.TIPREG == tipreg) f();
    core::CPDOCUML.access().Close();
}

// The record's field number of line n of form No. 30: its base, then its
// credit or debit (lines 21 to 24 have one field each).
int vatField(int line, bool base) { return line <= 20 ? 4 + 2 * (line - 1) + (base ? 0 : 1) : 44 + (line - 21); }

// Adds, or replaces the month's own fields of an existing record.
int saveForm(std::int32_t date, const std::function<void(data::Record&)>& fill) {
    auto& FOR = core::FOR;
    data::RecordFile& file = core::FORMASENIAT.file();
    core::FORMASENIAT.access().Open();
    // Only the year and month of the date reach the key, so every day of one month leads to the
    // same record.
    const rt::Ymd d = rt::splitDate(date);
    core::FORMASENIAT.buffer().clear();
    FOR.ANIOF = d.year;
    FOR.MESF = d.month;
    fill(core::FORMASENIAT.buffer());
    int rc = file.add();
    // Any failed add is treated as a month that may already be stored. The record is read by its
    // key and fill runs a second time, now over the stored values, so the fields it does not set
    // keep what the other form wrote. fill must therefore give the same result when run twice. If
    // the read fails too, its error is the one returned.
    if (rc != 0) {
        core::FORMASENIAT.buffer().clear();
        FOR.ANIOF = d.year;
        FOR.MESF = d.month;
        rc = file.get(FOR.KEYFOR00);
        if (rc == 0) {
            fill(core::FORMASENIAT.buffer());
            rc = file.put();
        }
    }
    core::FORMASENIAT.access().Close();
    return rc;
}

}  // namespace

void computeVatForm(VatForm& f, std::int32_t date) {
    for (int line : {6, 11, 15, 20}) f.base[std::size_t(line)] = f.tax[std::size_t(line)] = Decimal();
    f.tax[24] = Decimal();
    const auto pass = [&](int tipreg, int line) {
        eachHeader(tipreg, [&] {
            if (!sameMonth(CPD.FECEMIS, date)) return;
            // A sale with any exempt total is left out whole, its taxed part included.
            if (tipreg == 1 && !CPD.TOTALEXENTAS.get().isZero()) return;
            const std::string type(rt::clip(CPD.TIPTRAN.get()));
            if (type != "FAC" && type != "DEVxFAC") return;
            // Returns are subtracted from the same line: an invoice of 1000 with tax 160 and a
            // return of 200 with tax 32 leave a base of 800 and a tax of 128.
            const Decimal sign = Decimal(type == "FAC" ? 1 : -1);
            f.base[std::size_t(line)] += CPD.MONTOBRU.get() * sign;
            f.tax[std::size_t(line)] += CPD.MONTOIMP.get() * sign;
        });
    };
    pass(0, 6);
    pass(1, 15);
    totalVatForm(f);
}

// Works from the lines already in the form and reads no file, so it can run after each edit. A
// figure typed over a computed line is replaced here.
void totalVatForm(VatForm& f) {
    auto& b = f.base;
    auto& t = f.tax;
    // Line 4 (exempt purchases) is not part of the credits.
    b[11] = b[1] - b[2] + b[3] + b[5] + b[6] + b[7] + b[8] + b[9] + b[10];
    t[11] = t[1] - t[2] + t[3] + t[5] + t[6] + t[7] + t[8] + t[9] + t[10];
    b[20] = Decimal();
    t[20] = Decimal();
    for (int l = 12; l <= 19; ++l) {
        b[20] += b[std::size_t(l)];
        t[20] += t[std::size_t(l)];
    }
    t[21] = t[11] > t[20] ? t[11] - t[20] : Decimal();
    t[22] = t[20] > t[11] ? t[20] - t[11] : Decimal();
    t[24] = t[22];  // the third parties' tax of line 23 is not added
}

void computeWithholdingForm(WithholdingForm& f, std::int32_t date) {
    // Counts and amounts are rebuilt from zero, while day and month are typed by the user and
    // survive a new date.
    f.count.fill(Decimal());
    f.amount.fill(Decimal());
    eachHeader(0, [&] {
        if (!sameMonth(CPD.FECEMIS, date) || rt::clip(CPD.TIPTRAN.get()) != "PAGxFAC") return;
        if (CPD.MONTORET.get().isZero()) return;
        const std::string code(rt::clip(CPD.CODRET.get()));
        // Codes in the table are distinct, so a payment adds to one line at most; a code that is
        // not in the table is counted nowhere.
        for (std::size_t i = 0; i < kWithholdingLines.size(); ++i)
            if (code == kWithholdingLines[i].code) {
                f.count[i] += Decimal(1);
                f.amount[i] += CPD.MONTORET.get();
            }
    });
    totalWithholdingForm(f);
}

void totalWithholdingForm(WithholdingForm& f) {
    f.total = Decimal();
    for (std::size_t i = 0; i < kWithholdingLines.size(); ++i) {
        // Each tax is rounded before it is added, so the total equals the sum of the printed
        // lines: two amounts of 10.10 at 5 % give 0.505 each, stored as 0.51, and a total of 1.02
        // where unrounded taxes would give 1.01.
        f.tax[i] = (f.amount[i] * Decimal(kWithholdingLines[i].rate) / Decimal(100)).round(2);
        f.total += f.tax[i];
    }
}

int saveVatForm(const VatForm& f, std::int32_t date) {
    return saveForm(date, [&](data::Record& r) {
        for (int line = 1; line <= 24; ++line) {
            if (line <= 20) r.setValue(vatField(line, true), rt::Value(f.base[std::size_t(line)]));
            r.setValue(vatField(line, false), rt::Value(f.tax[std::size_t(line)]));
        }
    });
}

int saveWithholdingForm(const WithholdingForm& f, std::int32_t date) {
    return saveForm(date, [&](data::Record& r) {
        for (std::size_t i = 0; i < kWithholdingLines.size(); ++i) {
            // The three fields are found by name, so code "1B" with stem F131B is stored in
            // FOR:F131BA, FOR:F131BB and FOR:F131BC.
            const std::string stem = std::string("FOR:") + kWithholdingLines[i].field;
            // Counts are whole; the fields without places drop the cents.
            const bool whole = std::string(kWithholdingLines[i].code) == "91";
            r.setValue(stem + "A", rt::Value(f.count[i].round(0)));
            r.setValue(stem + "B", rt::Value(whole ? f.amount[i].round(0) : f.amount[i]));
            r.setValue(stem + "C", rt::Value(whole ? f.tax[i].round(0) : f.tax[i]));
        }
        // These go through the global FOR, not through r; both stand for the FORMASENIAT buffer
        // that saveForm is filling.
        core::FOR.DIA = f.day;
        core::FOR.MES = f.month;
        core::FOR.MONTO = f.total;
    });
}

// ------------------------------------------------------------------ windows

namespace {

constexpr const char* kFormAmount = "@n-21.2b";

// The two-tab form windows: the date entry recomputes, any amount entry
// retotals; Up and Down move like Shift+Tab and Tab.
class FormWindow : public Prompt {
public:
    FormWindow(const char* procedure, const char* title) : Prompt(procedure, title) {
        // Both dates are emptied before the entry is bound, so the window does not open with the
        // date of an earlier one, which would also choose the month to store.
        GLO.FECHADESDE = GLO.FECHAHASTA = 0;
        sheet_ = window.sheet("?Sheet");
        tabA_ = window.tab("?TabA", "Parte &A", sheet_);
        tabB_ = window.tab("?TabB", "Parte &B", sheet_);
        window.prompt("?Prompt:Fecha", "Fecha :", tabA_).hint(kPromptX, 0);
        date_ = window.entry("?GLO:FECHADESDE", "@d06b", tabA_).use(GLO.FECHADESDE).hint(kColumnX[0], 0);
    }
    int Init() override {
        const int rc = Prompt::Init();
        // The aliases are set through free functions of ui and not on this window, so Kill() has
        // to clear them or later windows would keep them.
        ui::setKeyAlias(ui::key::DOWN, ui::key::TAB);
        ui::setKeyAlias(ui::key::UP, ui::key::SHIFT_TAB);
        return rc;
    }
    int Kill() override {
        ui::clearKeyAliases();
        return Prompt::Kill();
    }
    int TakeAccepted() override {
        // Entries are told apart by their id: the date goes back to the documents and replaces
        // computed lines, while an amount only adds up what is on screen. Reset() follows so that
        // the window shows the new figures.
        if (Field() == date_) {
            compute();
            Reset();
        } else if (amount_.count(Field())) {
            total();
            Reset();
        }
        return Prompt::TakeAccepted();
    }

protected:
    // The lines are a grid: the prompt, then the figures in their columns.
    static constexpr int kPromptX = 4;
    static constexpr int kColumnX[4] = {220, 310, 400, 490};
    // Row 0 lies at 14 and each row is 12 lower, so row 11 lies at 146.
    static int rowY(int row) { return 14 + 12 * row; }

    void Opened() override { Select(date_); }
    // The entry edits v in place, so v must live as long as the window. Recording the id in
    // amount_ is what makes TakeAccepted retotal after an edit.
    int amountEntry(const std::string& name, Decimal& v, int tab, int column, int row) {
        const int id = window.entry(name, kFormAmount, tab).use(v).hint(kColumnX[column], rowY(row));
        amount_.insert(id);
        return id;
    }
    virtual void compute() = 0;
    virtual void total() = 0;
    int sheet_ = 0, tabA_ = 0, tabB_ = 0, date_ = 0;
    std::set<int> amount_;
};

const char* const kVatPrompts[25] = {
    "",
    "1) Excedente de Crédito Fiscal del Mes Anterior :",
    "2) Devolución Solicitada (Solo Exportador) :",
    "3) Impuesto Pagado en Declaración Sustituida :",
    "4) Compras Exentas y/o Sin Derecho a Crédito :",
    "5) Compras Importaciones Afectas Solo Alicuota General :",
    "6) Compras Internas Afectas Solo Alicuota General :",
    "7) Compras Importaciones. Alicuota General Mas 10% Adicional :",
    "8) Compras Importaciones. Alicuota General Mas 20% Adicional :",
    "9) Compras Internas Alicuota General Mas 10% Adicional :",
    "10) Compras Internas Alicuota General Mas 20% Adicional :",
    "11) Total Compras y Creditos ",
    "12) Ventas Exentas :",
    "13) Ventas Exportación :",
    "14) Ventas a Otros Contribuyentes Solo Alicuota General :",
    "15) Ventas a no Contribuyentes Solo Alicuota General :",
    "16) Ventas a Otros Contribuyentes Alicuota General Mas 10% Adicional  :",
    "17) Ventas a Otros Contribuyentes Alicuota General Mas 20% Adicional  :",
    "18) Ventas a No Contribuyentes Alicuota General Mas 10% Adicional  :",
    "19) Ventas a No Contribuyentes Alicuota General Mas 20% Adicional  :",
    "20) Total de Ventas y Débitos :",
    "21) Excedente de Crédito Fiscal para el Mes Siguiente :",
    "22) Total Impuestos :",
    "23) Total Impuestos de Terceros Recaudados Por Agentes de Percepción/Retención :",
    "24) Total a Pagar :",
};

class VatFormWindow : public FormWindow {
public:
    VatFormWindow() : FormWindow("FechaForma30", "Seleccionar Opciones (Forma Nº. 30)") {
        for (int line = 1; line <= 24; ++line) {
            const int tab = line <= 11 ? tabA_ : tabB_;
            const int row = line <= 11 ? line : line - 11;
            if (line == 1 || line == 12) {
                window.string(line == 1 ? "?Head:BaseA" : "?Head:BaseB", tab)
                    .text("Base Imponible")
                    .hint(kColumnX[0], rowY(0));
                window.string(line == 1 ? "?Head:Credito" : "?Head:Debito", tab)
                    .text(line == 1 ? "Crédito Fiscal" : "Débito Fiscal")
                    .hint(kColumnX[1], rowY(0));
            }
            const std::string n = std::to_string(line);
            window.prompt("?Prompt:L" + n, kVatPrompts[line], tab).hint(kPromptX, rowY(row));
            if (line <= 20) amountEntry("?LOC:BASE" + n, f_.base[std::size_t(line)], tab, 0, row);
            amountEntry("?LOC:IMPUESTO" + n, f_.tax[std::size_t(line)], tab, 1, row);
        }
        Buttons();
    }

private:
    void compute() override {
        core::FORMASENIAT.buffer().clear();
        computeVatForm(f_, GLO.FECHADESDE);
    }
    void total() override { totalVatForm(f_); }
    void Accepted() override { saveVatForm(f_, GLO.FECHADESDE); }
    VatForm f_;
};

class WithholdingFormWindow : public FormWindow {
public:
    WithholdingFormWindow() : FormWindow("FechaForma13", "Seleccionar Opciones (Forma PJ-D Nº. 13)") {
        int row = 0;
        int tab = tabA_;
        for (std::size_t i = 0; i < kWithholdingLines.size(); ++i) {
            const WithholdingLine& l = kWithholdingLines[i];
            // Index 9 opens the second tab, and its rows start again from the top.
            if (i == 9) tab = tabB_, row = 0;
            const std::string n = l.field;
            ++row;
            // A prompt of two lines: the heading of the concept above its line.
            std::string prompt = l.prompt;
            // A split prompt takes two rows: the first concept has its heading on row 1 and its
            // entries on row 2, so the next concept begins on row 3.
            if (const auto bar = prompt.find('|'); bar != std::string::npos) {
                window.string("?Head:" + n, tab).text(prompt.substr(0, bar)).hint(kPromptX, rowY(row++));
                prompt = prompt.substr(bar + 1);
            }
            window.prompt("?Prompt:" + n, prompt, tab).hint(kPromptX, rowY(row));
            const int count =
                window.entry("?LOC:" + n + "A", "@n5b", tab).use(f_.count[i]).hint(kColumnX[0], rowY(row));
            // The count has its own picture and so bypasses amountEntry; its id is added by hand
            // to be handled like the amounts.
            amount_.insert(count);
            amountEntry("?LOC:" + n + "B", f_.amount[i], tab, 1, row);
            amountEntry("?LOC:" + n + "C", f_.tax[i], tab, 2, row);
            window.string("?Rate:" + n, tab).text(std::to_string(l.rate) + " %").hint(kColumnX[3], rowY(row));
            // The payment day and month take an extra row below this concept. They are not in
            // amount_, as no total depends on them.
            if (std::string(l.code) == "91") {
                ++row;
                window.prompt("?Prompt:Dia", "Día :", tab).hint(kPromptX, rowY(row));
                window.entry("?LOC:DIA", "@n02", tab).use(f_.day).hint(kColumnX[0], rowY(row));
                window.prompt("?Prompt:Mes", "Mes :", tab).hint(kColumnX[1], rowY(row));
                window.entry("?LOC:MES", "@n02", tab).use(f_.month).hint(kColumnX[2], rowY(row));
            }
        }
        ++row;
        window.prompt("?Prompt:Monto", "Total Impuesto Retenido :", tabB_).hint(kPromptX, rowY(row));
        // The total is an entry like the others, but a value typed here is replaced by the sum of
        // the taxes when it is accepted.
        amountEntry("?LOC:MONTO", f_.total, tabB_, 2, row);
        Buttons();
    }

private:
    void compute() override {
        core::FORMASENIAT.buffer().clear();
        computeWithholdingForm(f_, GLO.FECHADESDE);
    }
    void total() override { totalWithholdingForm(f_); }
    void Accepted() override { saveWithholdingForm(f_, GLO.FECHADESDE); }
    WithholdingForm f_;
};

ReportNames seniatNames() {
    ReportNames n;
    n.text("EmpNombre", GLO.NOMBRE)
        .text("EmpDireccion1", GLO.DIRECC1)
        .text("EmpDireccion2", GLO.DIRECC2)
        .text("EmpTelefono", GLO.NUMTEL)
        .value("FechaDesde", GLO.FECHADESDE)
        .value("FechaHasta", GLO.FECHAHASTA)
        .text("SignoMoneda", core::DCT.SIGNOMONEDA)
        .dec("FactorCambio", core::DCT.FACTORCAMBIO);
    return n;
}

}  // namespace

// The answer is 0 however the window is left; the figures reach the report through the stored
// record, not through this value.
int FechaForma30() {
    VatFormWindow w;
    w.Run();
    return 0;
}

int FechaForma13() {
    WithholdingFormWindow w;
    w.Run();
    return 0;
}

void RPT_SENIAT() {
    // Being static, the names are built at the first call and can be used by the lambda below
    // without a capture.
    static const ReportNames names = seniatNames();
    ReportSetup s;
    s.type = "Rpt_Seniat";
    s.primary = "FORMASENIAT";
    s.order = core::FORMASENIAT_Buffer::KEYFOR00;
    s.others = {"PARAMEML"};
    s.bindNames = [](rt::Bindings& b) {
        names.bind(b);
        b.bindFunction("OpcionesFormato30", 0, rt::ExprType::Long,
                       [](std::span<const rt::Value>) { return rt::Value(FechaForma30()); });
        b.bindFunction("OpcionesFormato13", 0, rt::ExprType::Long,
                       [](std::span<const rt::Value>) { return rt::Value(FechaForma13()); });
        bindConvBC(b);
    };
    // A definition that prepares a month calls its form once, before the
    // stored months are read.
    s.prepare = [](report::Definition& d) {
        // The names here must match those bound above, since a definition refers to the forms by
        // these names.
        callOnceBeforeRows(d, {{"OpcionesFormato30", FechaForma30}, {"OpcionesFormato13", FechaForma13}});
    };
    RunReportProcedure(s);
}

namespace {
// The initializer runs during static initialization and registers the report type under its name;
// the constant exists only to hold that call.
[[maybe_unused]] const bool taxFormsRegistered = RegisterReportProcedures({
    {"Rpt_Seniat", &RPT_SENIAT},
});
}  // namespace

}  // namespace clinora::reports
