// The reprint window of issued invoices, held invoices and returns.
#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/detseriales.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/tempcpdocu.hpp"
#include "core/dictionary/files/tiptran.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/parties/run.hpp"
#include "core/forms/parties/table_list.hpp"
#include "platform/report/kit.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/keys.hpp"
#include "reports/framework/dispatch.hpp"
#include "sales/module.hpp"
#include "sales/reprint_medical/reprint_medical.hpp"

namespace clinora::sales {

ReprintGlobals RGLO;

using core::CPD;
using core::DCT;
using core::GLO;
using H = core::CPDOCUML_Record::F;

namespace {

const char* const kKinds[] = {"FAC", "FACxESP", "FACxRES", "DEVxFAC"};
bool printable(const std::string& kind) { return std::find(std::begin(kKinds), std::end(kKinds), kind) != std::end(kKinds); }

// A marked document, as the run reads it.
struct Marked {
    std::string number, control;
    bool operator<(const Marked& o) const { return number != o.number ? number < o.number : control < o.control; }
};

// Empties the station's work copy of headers.
void emptyWorkCopy() {
    data::RecordFile& f = core::TEMPCPDOCU.file();
    std::vector<data::Position> rows;
    if (f.set() == 0)
        while (f.next() == 0) rows.push_back(f.position());
    for (const data::Position& p : rows)
        if (f.get(p) == 0) f.erase();
}

// The header in ACP as the only record of the work copy.
void fillWorkCopy() {
    emptyWorkCopy();
    core::CPT.copyFrom(core::ACP);
    core::TEMPCPDOCU.file().add();
}

// One format run over the header in ACP: GLO:CONTROL names it, the work copy
// holds it, the kit runs `format` without a search path.
void printOne(const std::string& format, const char* type, bool offerPreview) {
    GLO.CONTROL = core::ACP.CONTROL.get();
    fillWorkCopy();
    report::FRB.ReportSearchPath = "";
    report::FRB.ReportFileName = std::string(rt::clip(format));
    report::FRB.ReportEditAction = 0;
    if (offerPreview) GLO.BANDERA = 0;
    reports::CallReportType(type);
    emptyWorkCopy();
}

class Reprint : public ui::BrowseWindow {
public:
    Reprint()
        : BrowseWindow("ReimprimeFactura_SER_Brw"),
          headers_(makeHeaderList()),
          lines_(labelledList("?Browse:2", "Productos")),
          serials_(labelledList("?Browse:3", "Seriales")),
          hdr_(*this, headers_, core::CPDOCUML.access(), &core::CPDOCUML.relate()),
          det_(*this, lines_, core::DETMOVML.access(), &core::DETMOVML.relate()),
          ser_(*this, serials_, core::DETSERIALES.access(), &core::DETSERIALES.relate()) {
        ui::Window& w = window;
        w.props().title = "Impresión de facturas emitidas, espera y devoluciones";
        print_ = w.button("?ImprimirFAC", "&Imprimir FAC").tip("Imprime Documentos Marcados.").id();
        notes_ = w.button("?ImprimirNE", "Imprimir NE").id();
        CloseControl = w.button("?Close", "&Salir").id();

        hdr_.AddColumn("Tipo", "@s7", [] { return CPD.TIPTRAN.get(); })
            .AddField(CPD, H::NUMREF, "Número", "@s10")
            .AddField(CPD, H::COM_FISCAL, "Com.Fiscal", "@n08")
            .AddField(CPD, H::FECEMIS, "Fecha", "@d06")
            .AddField(CPD, H::NOMBRE, "Cliente", "@s60")
            .AddField(CPD, H::MONTOTOT, "Monto", "@n-23.2")
            .AddHidden(CPD, H::CONTROL)
            .AddHidden(CPD, H::TIPREG)
            .AddHidden(CPD, H::TIPTRAN);
        const int byNumber = hdr_.AddSortOrder(CPD.KEYCPD12);
        hdr_.AddRange(byNumber, "1");
        hdr_.AddRange(byNumber, [] { return RGLO.TIPTRAN.str(); });
        hdr_.AddOrderFilter(
            byNumber,
            [this] { return CPD.FECEMIS >= from_ && CPD.FECEMIS <= to_ && CPD.TIPODOC == 0 && !RGLO.TIPTRAN.empty(); },
            "((CPD:FECEMIS >= loc:fechadesdes and CPD:FECEMIS <= loc:fechahasta) and CPD:TIPODOC = 0)");
        hdr_.AddLocator(byNumber, ui::LocatorKind::Entry, number_);
        hdr_.StyleRow = [this] {
            ui::RowStyle s;
            s.icon = marks_.count(CPD.CONTROL.get()) ? "~..\\Imagenes\\MarkYes.ico" : "~..\\Imagenes\\MarkNo.ico";
            return s;
        };
        hdr_.ChangeOnDoubleClick = false;
        hdr_.ReadWholeRecord = true;
        hdr_.OnNewRow = [this] { follow(); };
        SortSettings = &salesmod().ownSettings();

        using D = core::DETMOVML_Record::F;
        det_.AddField(core::DET, D::CODPRO, "Código", "@s15")
            .AddField(core::DET, D::DESCRIP1, "Descripción", "@s60")
            .AddField(core::DET, D::CANTIDAD, "Cantidad", quantityPicture())
            .AddField(core::DET, D::TOTAL, "Total", "@n18.2")
            .AddField(core::DET, D::FECHORA, "FECHORA", "@s20");
        const int byLine = det_.AddSortOrder(core::DET.KEYDET01);
        det_.AddRange(byLine, [this] { return control_; });
        det_.OnNewRow = [this] {
            stamp_ = core::DET.FECHORA.get();
            if (ready_) ser_.ResetFromTop();
        };
        using S = core::DETSERIALES_Record::F;
        ser_.AddField(core::DES, S::SERIAL, "Seriales", "@s30");
        const int bySerial = ser_.AddSortOrder(core::DES.KEYDES04);
        ser_.AddRange(bySerial, [this] { return stamp_; });
    }

    int Init() override {
        RGLO.TIPTRAN = "";
        GLO.CONTROL = "";
        from_ = rt::today() - 1;
        to_ = rt::today();
        int rc = BrowseWindow::Init();
        if (rc != ui::level::Benign) return rc;
        ready_ = true;
        clearMarks();
        return rc;
    }

    int Kill() override {
        clearMarks();
        return BrowseWindow::Kill();
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == kind_ || f == process_) {
            window.update(kind_);
            window.update(fromEntry_);
            window.update(toEntry_);
            process();
            return ui::level::Notify;
        }
        if (f == number_) {
            window.update(number_);
            findNumber();
            return ui::level::Notify;
        }
        if (f == print_) return printMarked(), ui::level::Notify;
        if (f == notes_) return printNotes(), ui::level::Notify;
        return BrowseWindow::TakeAccepted();
    }

    int TakeNewSelection() override {
        if (Field() == kind_) {
            window.update(kind_);
            process();
            return ui::level::Notify;
        }
        if (Field() == headers_ && KeyCode() == ui::key::MOUSE_LEFT2) {
            BrowseWindow::TakeNewSelection();
            toggleMark();
            return ui::level::Notify;
        }
        return BrowseWindow::TakeNewSelection();
    }

    int TakeAlertKey() override {
        const int k = KeyCode();
        if (Field() == headers_ && (k == ui::key::SPACE || k == ui::key::ENTER)) {
            toggleMark();
            return ui::level::Notify;
        }
        if (Field() == number_ && (k == ui::key::ESC || k == ui::key::UP)) {
            PostClose();
            return ui::level::Notify;
        }
        return BrowseWindow::TakeAlertKey();
    }

private:
    int makeHeaderList() {
        ui::Window& w = window;
        w.prompt("?Prompt:Desde", "Fecha desde:");
        fromEntry_ = w.entry("?LOC:FECHADESDES", "@d06b").use(from_).id();
        w.prompt("?Prompt:Hasta", "hasta:");
        toEntry_ = w.entry("?LOC:FECHAHASTA", "@d06b").use(to_).id();
        process_ = w.button("?Procesar", "Procesar").tip("Procesar nuevas fecha").id();
        kind_ = w.option("?GLO:TIPTRAN", " Mostrar ").use(kindText_).id();
        w.radio("?GLO:TIPTRAN:1", "&Facturas", kind_).value("FAC");
        w.radio("?GLO:TIPTRAN:2", "Facturas/&Espera", kind_).value("FACxESP");
        w.radio("?GLO:TIPTRAN:3", "&Devoluciones", kind_).value("DEVxFAC");
        const int list = w.list("?Browse:1").alert(ui::key::SPACE).alert(ui::key::ENTER).id();
        w.prompt("?Prompt:Buscar", "&Buscar Número :");
        number_ = w.entry("?CPD:NUMREF", "@s10")
                      .use(numberText_)
                      .tip("Número del documento al que referencia")
                      .alert(ui::key::ESC)
                      .alert(ui::key::UP)
                      .id();
        const std::pair<const char*, std::string*> totals[] = {
            {"Descuento Parcial:", &shown_[0]}, {"Total Operación:", &shown_[1]}, {"Descuento Global:", &shown_[2]},
            {"Total Neto:", &shown_[3]},        {"?Impuesto", &shown_[4]},       {"Total General:", &shown_[5]},
            {"Impuesto retenido:", &shown_[6]}, {"Pago contado:", &shown_[7]},   {"Pago crédito:", &shown_[8]},
            {"Saldo Pendiente:", &shown_[9]},   {"Total:", &shown_[10]}};
        int n = 0;
        for (const auto& [caption, value] : totals) {
            ++n;
            const std::string id = "?Total:" + std::to_string(n);
            w.prompt("?Prompt:" + id.substr(1), caption[0] == '?' ? GLO.IDIMPUESTO.str() + ":" : caption);
            w.string(id).use(*value);
        }
        return list;
    }
    int labelledList(const char* name, const char* label) {
        window.string(std::string("?Label:") + label).text(label);
        return window.list(name).id();
    }

    static std::string quantityPicture() {
        core::PAR.clear();
        core::PAR.CONTROL = 1;
        core::PARAMEML.file().get(core::PAR.KEYPAR01);
        const std::string mask(rt::clip(core::PAR.MASKDECCANT.get()));
        return mask.empty() ? "@n-12.2" : mask;
    }

    // The totals, lines and serials follow the highlighted document.
    void follow() {
        control_ = CPD.CONTROL.get();
        const rt::Decimal values[] = {CPD.MONTODESCUENTO.get(),
                                      CPD.MONTOBRU.get(),
                                      CPD.MONTODES.get(),
                                      CPD.MONTOSUB.get(),
                                      CPD.MONTOIMP.get(),
                                      CPD.MONTOTOT.get(),
                                      CPD.MONTORETIMP.get(),
                                      CPD.MONTOPAGF.get(),
                                      CPD.MONTOTOT.get() - CPD.MONTOSAL.get() - CPD.MONTOPAGF.get(),
                                      CPD.MONTOSAL.get(),
                                      CPD.MONTOBRU.get() + CPD.MONTODESCUENTO.get()};
        for (int i = 0; i < 11; ++i)
            shown_[std::size_t(i)] = rt::formatNumber(values[i], i == 6 || i == 8 ? "@n-23.2" : "@n18.2");
        window.display();
        if (ready_) det_.ResetFromTop();
    }

    void process() {
        RGLO.TIPTRAN = kindText_;
        hdr_.ResetFromTop();
        if (hdr_.Records() == 0) clearFollow();
        Select(headers_);
    }
    void clearFollow() {
        control_.clear();
        stamp_.clear();
        for (std::string& s : shown_) s.clear();
        det_.ResetFromTop();
        ser_.ResetFromTop();
        window.display();
    }

    // A number of the shown kind must exist; the locator has placed the list.
    void findNumber() {
        core::ACP.clear();
        core::ACP.TIPREG = 1;
        core::ACP.TIPTRAN = RGLO.TIPTRAN.str();
        core::ACP.NUMREF = numberText_;
        if (core::CPDALIAS.file().get(core::ACP.KEYCPD12) != 0 || core::ACP.TIPODOC != 0) {
            rt::message("Número del documento no existe", "Mensaje de advertencia", rt::Icon::Exclamation);
            numberText_.clear();
            window.display();
            Select(headers_);
            hdr_.ResetFromTop();
            return;
        }
        hdr_.ResetFromBuffer();
    }

    void toggleMark() {
        if (hdr_.Records() == 0 || !hdr_.UpdateBuffer()) return;
        const std::string control = CPD.CONTROL.get();
        core::ACP.clear();
        core::ACP.CONTROL = control;
        if (core::CPDALIAS.file().get(core::ACP.KEYCPD01) != 0) {
            rt::message(rt::errorText(), "", rt::Icon::None);
        } else if (!marks_.erase(control)) {
            marks_.insert(control);
        }
        hdr_.Refresh();
        Select(headers_);
    }

    void clearMarks() {
        marks_.clear();
        if (ready_) hdr_.Refresh();
        GLO.CODIGO = "";
        GLO.CONTROL = "";
    }

    // The marked documents of register type 1 and a printable kind, read
    // again from the file, in the order of their numbers.
    std::vector<Marked> marked() {
        std::vector<Marked> out;
        for (const std::string& control : marks_) {
            core::ACP.clear();
            core::ACP.CONTROL = control;
            if (core::CPDALIAS.file().get(core::ACP.KEYCPD01) != 0) continue;
            if (core::ACP.TIPREG != 1 || !printable(core::ACP.TIPTRAN.get())) continue;
            out.push_back({core::ACP.NUMREF.get(), control});
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    bool read(const Marked& m) {
        core::ACP.clear();
        core::ACP.CONTROL = m.control;
        return core::CPDALIAS.file().get(core::ACP.KEYCPD01) == 0;
    }

    void printMarked() {
        if (!ask("Desea Ud. imprimir los documentos seleccionados. ")) return;
        for (const Marked& m : marked()) {
            if (!read(m)) continue;
            const std::string kind = core::ACP.TIPTRAN.get();
            const bool held = kind == "FACxESP" || kind == "FACxRES";
            GLO.TIPO = held ? "ESPERA" : core::ACP.MONTOSAL.get().isZero() ? "CONTADO" : "CREDITO";
            if (kind == "DEVxFAC") {
                GLO.TIPO = "";
                printOne(DCT.DEVOLUCIONFACTURA.str(), "Formatos_Especiales", false);
            } else if (held) {
                printOne(DCT.FACTURAESPERA.str(), "Formatos_Factura", true);
            } else {
                core::VEN.clear();
                core::VEN.CODVEN = core::ACP.CODVEN.get();
                // An invoice whose salesperson is gone has no format either.
                const bool found = core::VENDEDORES.file().get(core::VEN.KEYVEN01) == 0;
                if (found && !rt::blank(core::VEN.NOMBREFORMATOFAC.get()))
                    printOne(core::VEN.NOMBREFORMATOFAC.get(), "Formatos_Factura", true);
                else
                    rt::message("El facturador no tiene formato de factura asignado.", "Mensaje de Advertencia",
                                rt::Icon::Exclamation);
            }
        }
        afterRun();
    }

    void printNotes() {
        if (!ask("Desea Ud. imprimir las notas de entrega de las facturas seleccionadas. ")) return;
        for (const Marked& m : marked()) {
            if (!read(m) || core::ACP.TIPTRAN.get() != "FAC" || DCT.USANE != 1) continue;
            for (int copy = 1; copy <= GLO.CANCOPIAS; ++copy) printOne(DCT.NEFAC.str(), "Formatos_Factura", true);
        }
        afterRun();
    }

    bool ask(const std::string& text) {
        return rt::message(text, "Mensaje de Confirmación", rt::Icon::Exclamation, rt::BUTTON_YES | rt::BUTTON_NO,
                           rt::BUTTON_NO) == rt::BUTTON_YES;
    }
    void afterRun() {
        clearMarks();
        hdr_.ResetFromTop();
        Select(headers_);
    }

    // Declared before the lists: the window's controls are made and bound
    // to them while the lists are built.
    int fromEntry_ = 0, toEntry_ = 0, process_ = 0, kind_ = 0, number_ = 0, print_ = 0, notes_ = 0;
    std::int64_t from_ = 0, to_ = 0;
    std::string kindText_, numberText_, control_, stamp_;
    std::array<std::string, 11> shown_;
    std::set<std::string> marks_;
    bool ready_ = false;
    int headers_, lines_, serials_;
    ui::BrowseClass hdr_, det_, ser_;
};

}  // namespace

void ReimprimeFactura_SER_Brw() {
    core::parties::runWithFiles<Reprint>({&core::CPDALIAS, &core::CPDOCUML, &core::PARAMEML, &core::TIPTRAN,
                                          &core::DETMOVML, &core::DETSERIALES, &core::TEMPCPDOCU, &core::VENDEDORES},
                                         false);
}

}  // namespace clinora::sales
