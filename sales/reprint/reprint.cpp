#include "sales/reprint/reprint.hpp"

#include <algorithm>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/detseriales.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/tempcpdocu.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/keys.hpp"
#include "reports/formats/formats.hpp"
#include "sales/module.hpp"

namespace clinora::sales {

using core::CPD;
using core::DCT;
using core::DET;
using core::GLO;

namespace {

constexpr const char* kMarked = "~..\\Imagenes\\MarkYes.ico";
constexpr const char* kUnmarked = "~..\\Imagenes\\MarkNo.ico";

// How a kind prints: the format's settings key, the procedure's type and
// the GLO:TIPO it sets ("" leaves it, "*" by the balance).
struct PrintKind {
    const char* kind;
    const char* formatKey;
    const char* reportType;
    const char* tipo;
};
const PrintKind kPrintKinds[] = {
    {"FAC", "factura", "Formatos_Factura", "*"},
    {"FACxESP", "facturaespera", "Formatos_Factura", "ESPERA"},
    {"FACxRES", "facturaespera", "Formatos_Factura", "ESPERA"},
    {"DEVxFAC", "devolucionfactura", "Formatos_Especiales", "-"},
    {"N/E", "notaentrega", "Formatos_Especiales", ""},
    {"PRE", "presupuesto", "Formatos_Especiales", ""},
    {"PEDxCLI", "pedidosdecliente", "Formatos_Especiales", ""},
    {"DEVxN/E", "devolucionneventas", "Formatos_Especiales", ""},
};
const PrintKind* printKind(const std::string& kind) {
    for (const PrintKind& k : kPrintKinds)
        if (kind == k.kind) return &k;
    return nullptr;
}

struct WindowKind {
    const char* procedure;
    const char* title;
    std::vector<std::pair<const char*, const char*>> shown;  // radio caption, kind
    std::vector<std::string> printed;
    bool invoices;
};

std::string clipped(std::string_view s) { return std::string(rt::clip(s)); }

class ReprintWindow : public ui::BrowseWindow {
public:
    explicit ReprintWindow(const WindowKind& k) : BrowseWindow(k.procedure), kind_(k) {
        using CF = core::CPDOCUML_Record::F;
        using DF = core::DETMOVML_Record::F;
        ui::Window& w = window;
        w.props().title = k.title;
        w.prompt("?Prompt:FechaDesde", "Fecha desde:");
        from_ = w.entry("?LOC:FECHADESDES", "@d06b").use(fromDate_);
        w.prompt("?Prompt:FechaHasta", "hasta:");
        to_ = w.entry("?LOC:FECHAHASTA", "@d06b").use(toDate_);
        process_ = w.button("?Procesar", "Procesar").tip("Procesar nuevas fecha");
        option_ = w.option("?GLO:TIPTRAN", " Mostrar ").use(reprintKind());
        for (const auto& [caption, value] : k.shown) w.radio(std::string("?Mostrar:") + value, caption, option_).value(value);

        docs_ = w.list("?Browse:1").alert(ui::key::SPACE).alert(ui::key::ENTER);
        browse_ = std::make_unique<ui::BrowseClass>(*this, docs_, core::CPDOCUML.access());
        browse_->AddField(CPD, CF::TIPTRAN, "Tipo", "@s10").AddField(CPD, CF::NUMREF, "Número", "@s10");
        if (k.invoices) browse_->AddField(CPD, CF::COM_FISCAL, "Com.Fiscal", "@n08");
        browse_->AddField(CPD, CF::FECEMIS, "Fecha", "@d06b")
            .AddField(CPD, CF::NOMBRE, "Cliente", "@s40")
            .AddField(CPD, CF::MONTOTOT, "Monto", "@n-17.2")
            .AddColumn("Tipo Doc", "@s20", [] { return regime(); });
        browse_->AddHidden(CPD, CF::CONTROL);
        browse_->ReadWholeRecord = true;
        const int order = browse_->AddSortOrder(CPD.KEYCPD12);
        browse_->AddRange(order, "1");
        browse_->AddRange(order, [] { return reprintKind(); });
        browse_->SetFilter("dates", [this] {
            return CPD.FECEMIS >= fromDate_ && CPD.FECEMIS <= toDate_ && CPD.TIPODOC == 0;
        }, "((CPD:FECEMIS >= loc:fechadesdes and CPD:FECEMIS <= loc:fechahasta) and CPD:TIPODOC = 0)");
        browse_->StyleRow = [this] { return ui::RowStyle{marks_.count(CPD.CONTROL.get()) ? kMarked : kUnmarked}; };
        browse_->ChangeOnDoubleClick = false;
        browse_->OnNewRow = [this] {
            stamp_.clear();
            lines_->ResetFromTop();
            serials_->ResetFromTop();
        };

        w.prompt("?Prompt:Buscar", "&Buscar Número :");
        search_ = w.entry("?CPD:NUMREF", "@s10").use(number_).tip("Número del documento al que referencia");
        browse_->AddLocator(order, ui::LocatorKind::Entry, search_);

        w.prompt("?Prompt:Lines", "Productos");
        linesList_ = w.list("?Browse:2");
        lines_ = std::make_unique<ui::BrowseClass>(*this, linesList_, core::DETMOVML.access());
        lines_->AddField(DET, DF::CODPRO, "Código", "@s15")
            .AddField(DET, DF::DESCRIP1, "Descripción", "@s40")
            .AddField(DET, DF::CANTIDAD, "Cantidad", "@n-14.2")
            .AddField(DET, DF::TOTAL, "Total", "@n18.2");
        lines_->AddHidden(DET, DF::FECHORA);
        const int byLine = lines_->AddSortOrder(DET.KEYDET01);
        lines_->AddRange(byLine, [] { return CPD.CONTROL.get(); });
        lines_->ChangeOnDoubleClick = false;
        lines_->OnNewRow = [this] {
            stamp_ = DET.FECHORA.get();
            serials_->ResetFromTop();
        };

        w.prompt("?Prompt:Serials", "Seriales");
        serialsList_ = w.list("?Browse:3");
        serials_ = std::make_unique<ui::BrowseClass>(*this, serialsList_, core::DETSERIALES.access());
        using SF = core::DETSERIALES_Record::F;
        serials_->AddField(core::DES, SF::SERIAL, "Seriales", "@s30");
        const int bySerial = serials_->AddSortOrder(core::DES.KEYDES04);
        serials_->AddRange(bySerial, [this] { return stamp_; });
        serials_->ChangeOnDoubleClick = false;

        w.prompt("?Prompt:Total", "Total General:");
        w.entry("?CPD:MONTOTOT", "@n-17.2").use(total_).readOnly();
        print_ = w.button("?Imprimir", k.invoices ? "&Imprimir FAC" : "&Imprimir")
                     .tip(k.invoices ? "Imprime Documentos Marcados." : "Imprime documentos marcados.");
        if (k.invoices)
            printNotes_ = w.button("?ImprimirNE", "Imprimir NE").tip("Imprime las Notas de entrega de las facturas seleccionadas");
        CloseControl = w.button("?Close", "&Salir");
        SortSettings = &salesmod().ownSettings();

        AddHandler([this](int ev, int field, int keyCode) {
            if (field != docs_) return -1;
            const bool flip = (ev == ui::event::NewSelection &&
                               (keyCode == ui::key::MOUSE_LEFT || keyCode == ui::key::MOUSE_LEFT2)) ||
                              (ev == ui::event::AlertKey && (keyCode == ui::key::SPACE || keyCode == ui::key::ENTER));
            if (!flip) return -1;
            FlipMark();
            // A click still moves the highlight and the lines follow it.
            return ev == ui::event::NewSelection ? -1 : int(ui::level::Notify);
        });
    }

    int Init() override {
        GLO.TIPREG = 1;
        GLO.CONTROL = "";
        reprintKind().clear();
        toDate_ = rt::today();
        fromDate_ = toDate_ - 1;
        const int rc = BrowseWindow::Init();
        if (rc != ui::level::Benign) return rc;
        ClearMarks();
        return rc;
    }

    int Kill() override {
        ClearMarks();
        return BrowseWindow::Kill();
    }

    int TakeAccepted() override {
        if (Field() == option_ || Field() == process_) {
            Update();
            browse_->ResetFromTop();
            return ui::level::Benign;
        }
        if (Field() == search_) {
            Update();
            FindNumber();
            return ui::level::Benign;
        }
        if (Field() == print_) {
            PrintMarked(false);
            return ui::level::Benign;
        }
        if (printNotes_ && Field() == printNotes_) {
            PrintMarked(true);
            return ui::level::Benign;
        }
        return BrowseWindow::TakeAccepted();
    }

private:
    static std::string regime() {
        if (CPD.TIPOREGIMEN == 1) return DCT.NOMREGIMEN1.str();
        if (CPD.TIPOREGIMEN == 2) return DCT.NOMREGIMEN2.str();
        return "Normal";
    }

    bool printed(const std::string& kind) const {
        for (const std::string& k : kind_.printed)
            if (k == kind) return true;
        return false;
    }

    // A number of the shown kind must exist; the locator has placed the list on it.
    void FindNumber() {
        auto& ACP = core::ACP;
        core::CPDALIAS.buffer().clear();
        ACP.TIPREG = 1;
        ACP.TIPTRAN = reprintKind();
        ACP.NUMREF = number_;
        if (core::CPDALIAS.file().get(ACP.KEYCPD12) != 0 || ACP.TIPODOC != 0) {
            rt::message("Número del documento no existe", "Mensaje de advertencia", rt::Icon::Exclamation);
            number_.clear();
            browse_->ResetFromTop();
            Select(docs_);
            return;
        }
        core::CPDOCUML.buffer().copyFrom(core::CPDALIAS.buffer());
        browse_->ResetFromBuffer();
    }

    // The marks are this window's (this station's): another station's choice
    // is neither cleared nor printed here.
    void FlipMark() {
        if (browse_->Records() == 0) return;
        browse_->SelectRow(window.control(docs_).selected);
        if (!browse_->UpdateBuffer(true)) return;
        if (core::CPDOCUML.file().get(CPD.KEYCPD01) != 0) {
            rt::message(rt::errorText(), "Mensaje de Error", rt::Icon::Hand);
            return;
        }
        const std::string control = CPD.CONTROL.get();
        if (!marks_.erase(control)) marks_.insert(control);
        total_ = CPD.MONTOTOT.get();
        browse_->Refresh();
    }

    // The marked customer documents of the printed kinds, in number order.
    std::vector<std::pair<std::string, std::string>> Marked() {
        std::vector<std::tuple<std::string, std::string, std::string>> found;
        auto& ACP = core::ACP;
        for (const std::string& control : marks_) {
            core::CPDALIAS.buffer().clear();
            ACP.CONTROL = control;
            if (core::CPDALIAS.file().get(ACP.KEYCPD01) != 0) continue;
            if (ACP.TIPREG == 1 && printed(clipped(ACP.TIPTRAN.get())))
                found.emplace_back(ACP.NUMREF.get(), control, clipped(ACP.TIPTRAN.get()));
        }
        std::sort(found.begin(), found.end());
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& [number, control, kind] : found) out.emplace_back(control, kind);
        return out;
    }

    void ClearMarks() {
        marks_.clear();
        GLO.CODIGO = "";
        GLO.CONTROL = "";
        if (browse_) browse_->ResetFromTop();
    }

    void PrintMarked(bool notes) {
        const char* question = notes ? "Desea Ud. imprimir las notas de entrega de las facturas seleccionadas. "
                                     : "Desea Ud. imprimir los documentos seleccionados. ";
        if (rt::message(question, "Mensaje de Confirmación", rt::Icon::Question, rt::BUTTON_YES | rt::BUTTON_NO,
                        rt::BUTTON_NO) != rt::BUTTON_YES)
            return;
        for (const auto& [control, kind] : Marked()) {
            if (notes) {
                if (kind != "FAC" || DCT.USANE != 1) continue;
                GLO.CONTROL = control;
                GLO.BANDERA = 0;
                for (int copy = 1; copy <= reports::documentCopies(); ++copy)
                    reports::PrintFromWorkFile(control, "Formatos_Factura", reports::documentFormat("nefac"));
                continue;
            }
            const PrintKind* k = printKind(kind);
            if (!k) continue;
            CPD.CONTROL = control;
            if (core::CPDOCUML.file().get(CPD.KEYCPD01) != 0) continue;
            const std::string tipo = k->tipo;
            if (tipo == "*")
                GLO.TIPO = CPD.MONTOSAL.get() != rt::Decimal(0) ? "CREDITO" : "CONTADO";
            else if (tipo == "-")
                GLO.TIPO = "";
            else if (!tipo.empty())
                GLO.TIPO = tipo;
            GLO.CONTROL = control;
            GLO.BANDERA = 0;
            reports::PrintFromWorkFile(control, k->reportType, reports::documentFormat(k->formatKey));
        }
        ClearMarks();
        Select(docs_);
    }

    const WindowKind& kind_;
    int from_ = 0, to_ = 0, process_ = 0, option_ = 0, docs_ = 0, linesList_ = 0, print_ = 0, printNotes_ = 0;
    int search_ = 0, serialsList_ = 0;
    int fromDate_ = 0, toDate_ = 0;
    std::string number_, stamp_;
    std::set<std::string> marks_;
    rt::Decimal total_;
    std::unique_ptr<ui::BrowseClass> browse_, lines_, serials_;
};

void runReprint(const WindowKind& k) {
    salesmod().ownWindow(k.procedure);
    core::CPDOCUML.access().Open();
    core::CPDALIAS.access().Open();
    core::DETMOVML.access().Open();
    core::DETSERIALES.access().Open();
    core::PARAMEML.access().Open();
    {
        ReprintWindow w(k);
        w.Run();
    }
    core::PARAMEML.access().Close();
    core::DETSERIALES.access().Close();
    core::DETMOVML.access().Close();
    core::CPDALIAS.access().Close();
    core::CPDOCUML.access().Close();
}

}  // namespace

std::string& reprintKind() {
    static std::string kind;
    return kind;
}

void ReimprimeFactura_Brw() {
    static const WindowKind k{"ReimprimeFactura_Brw",
                              "Impresión de facturas emitidas, espera y devoluciones - NE facturas...",
                              {{" &Facturas", "FAC"}, {" Facturas/&Espera", "FACxESP"}, {"&Devoluciones", "DEVxFAC"}},
                              {"FAC", "FACxESP", "FACxRES", "DEVxFAC"},
                              true};
    runReprint(k);
}

void ReimpresionNEPRE() {
    static const WindowKind k{"ReimpresionNEPRE",
                              "Impresión de notas entrega-cotizaciones-pedidos (Pendientes)- devolucion NE...",
                              {{" &Notas/Entrega", "N/E"},
                               {"&Cotizaciones", "PRE"},
                               {"P&edidos/Pendientes", "PEDxCLI"},
                               {"Devolucion NE", "DEVxN/E"}},
                              {"N/E", "PRE", "PEDxCLI", "DEVxN/E"},
                              false};
    runReprint(k);
}

}  // namespace clinora::sales
