// "Cuentas por cobrar": one customer's account on seven tabs.
#include <memory>
#include <string>
#include <vector>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/operaciones.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/files/tempultdocumento.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/shared/amounts.hpp"
#include "core/shared/notify.hpp"
#include "core/shared/station_rates.hpp"
#include "payables/payables.hpp"
#include "platform/report/kit.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/picklist.hpp"
#include "receivables/account/account.hpp"
#include "receivables/account/reprint.hpp"
#include "receivables/globals.hpp"
#include "receivables/saving/saving.hpp"
#include "receivables/windows/bind.hpp"
#include "receivables/windows/windows.hpp"
#include "reports/formats/formats.hpp"
#include "reports/framework/dispatch.hpp"

namespace clinora::receivables {

using namespace core;
namespace key = ui::key;
namespace level = ui::level;
using detail::bindGlobal;
using detail::pickClassifier;
using detail::shown;

namespace {

constexpr const char* kTotals = "@n(15.2)";
constexpr const char* kMoney = "@n23.2";
constexpr const char* kRate = "@n7.2";

using rt::clipped;

// The station's VAT rate of a key of "Suite.ini" [Sistemas].

int pickCustomer() {
    SelecClientes();
    return int(ui::GlobalResponse);
}

// The seven ageing amounts: caption, tip and the bucket each lists.
struct AgeAmount {
    const char* caption;
    const char* tip;
    char bucket;
    Decimal Ageing::*value;
};
const AgeAmount kAges[] = {
    {"Por Vencer :", "Doble Click para mostrar documentos por Vencer", '0', &Ageing::notDue},
    {"Vencido :", "Doble Click para mostrar documentos Vencidos", '*', &Ageing::overdue},
    {"A 30 días :", "Doble Click para mostrar documentos a 30 días", '1', &Ageing::days30},
    {"A 60 días :", "Doble Click para mostrar documentos a 60 días", '2', &Ageing::days60},
    {"A 90 días :", "Doble Click para mostrar documentos a 90 días", '3', &Ageing::days90},
    {"A 120 días :", "Doble Click para mostrar documentos a 120 días", '4', &Ageing::days120},
    {"A mas de 120 días :", "Doble Click para mostrar documentos a mas de 120 días", '5', &Ageing::over120},
};

// The files the window reads and the postings write, open while it is.
constexpr const FileHandle* kFiles[] = {&CPDOCUML,   &CPDALIAS,         &PROCLIML, &PARAMEML,
                                        &VENDEDORES, &TEMPULTDOCUMENTO, &SECUSUML, &OPERACIONES};

class AccountWindow : public ui::BrowseWindow {
public:
    AccountWindow() : BrowseWindow("CuentasPorCobrar") {
        ui::Window& w = window;
        w.props().title = "Cuentas por cobrar";
        header();
        sheet_ = w.sheet("?Sheet");
        movementTab();
        invoiceTab();
        debitNoteTab();
        markTab(false);
        markTab(true);
        billsTab();
        ageingTab();
        currency_ = w.button("?BUTTON39", "Otra moneda").hidden();
        close_ = w.button("?CERRAR", "&Salir");
    }

    int Init() override {
        for (const FileHandle* h : kFiles)
            if (!h->file().isOpen() && h->file().openOrCreate() == 0) opened_.push_back(h);
        int rc = BrowseWindow::Init();
        if (rc != level::Benign) return rc;
        // The company's rate while the station has none, as in sales.
        const auto rates = core::stationTaxRates();
        rateA_ = rates[0];
        rateB_ = rates[1];
        rateC_ = rates[2];
        GLO.CONTROL = "";
        GLO.CANCOPIAS = GLO.COPIAS;
        SECUSUML.buffer().clear();
        SEC.CODUSER = GLO.CODUSER.str();
        const bool user = SECUSUML.file().get(SEC.KEYSEC01) == 0;
        window.setVisible(dueChange_, user && SEC.MODIFICAVCTOCXC == 1);
        DCT.MODIFDESCXC = user && SEC.MODIFDESCXC != 0 ? 1 : 0;
        window.setVisible(change_, DCT.MODIFDESCXC != 0);
        if (!DCT.ACTIMP2) DCT.IDIMPUESTO2 = "No def";
        if (!DCT.ACTIMP3) DCT.IDIMPUESTO3 = "No def";
        for (int id : tax2Controls_) window.setVisible(id, DCT.ACTIMP2 != 0);
        for (int id : tax3Controls_) window.setVisible(id, DCT.ACTIMP3 != 0);
        if (DCT.RECONVERSION != 0) {
            window.setText(currency_, clipped(DCT.NOMBREMONEDA.str()));
            window.unhide(currency_);
        }
        for (int id : withholdingControls_) window.hide(id);
        for (int id : debitWithholdingControls_) window.hide(id);
        reset();
        Select(code_);
        return rc;
    }

    int Kill() override {
        paymentMarks().clear();
        creditMarks().clear();
        GLO.CODIGO = "";
        GLO.CONTROL = "";
        ui::clearKeyAliases();
        const int rc = BrowseWindow::Kill();
        for (const FileHandle* h : opened_) h->file().close();
        return rc;
    }

    int TakeSelected() override {
        const int f = Field();
        // The focus passing through the entry while another tab comes forward
        // is no return to it.
        const bool fromTab = tabSwitched_;
        tabSwitched_ = false;
        if ((f == code_ || f == search_) && !fromTab && window.control(sheet_).selected == tabMovements_ &&
            window.control(code_).enabled) {
            reset();
            return BrowseWindow::TakeSelected();
        }
        if (keyedTab()) setKeyedAliases();
        if (f == movements_->ListControl() && loaded()) {
            paymentMarks().clear();
            creditMarks().clear();
            showTabsByRights();
            window.setVisible(print_, DCT.ACTIMPCXC != 0);
            window.setVisible(reprint_, DCT.ACTIMPCXC != 0);
        }
        return BrowseWindow::TakeSelected();
    }

    int TakeNewSelection() override {
        if (Field() == sheet_) {
            tabSwitched_ = true;
            tabChosen(window.control(sheet_).selected);
            return level::Notify;
        }
        if (Field() == ageList_) return level::Notify;
        if (Field() == billList_ && KeyCode() == key::MOUSE_LEFT2) return editBill(), level::Notify;
        return BrowseWindow::TakeNewSelection();
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == code_) return takeCustomer(false);
        if (f == search_) return takeCustomer(true);
        if (f == newCustomer_) return addCustomer();
        if (f == close_) {
            PostClose();
            return level::Notify;
        }
        if (f == currency_) return secondCurrency();
        if (f == print_) return statement();
        if (f == reprint_) return reprintRow();
        if (f == dueChange_) return startDueChange();
        if (f == change_) return changeDescription();
        if (f == newDue_) return changeDue();
        for (std::size_t i = 0; i < std::size(ageButtons_); ++i)
            if (f == ageButtons_[i]) return showAged(kAges[i].bucket);
        if (int rc = invoiceAccepted(f); rc >= 0) return rc;
        if (int rc = debitNoteAccepted(f); rc >= 0) return rc;
        if (int rc = marksAccepted(f); rc >= 0) return rc;
        if (int rc = billsAccepted(f); rc >= 0) return rc;
        return BrowseWindow::TakeAccepted();
    }

    int TakeAlertKey() override {
        const int f = Field(), k = KeyCode();
        if (f == code_ && k == key::F2) return takeCustomer(true);
        if (f == code_ && (k == key::ESC || k == key::UP)) {
            PostClose();  // Esc and Up leave the window; Enter takes the code
            return level::Notify;
        }
        if (int rc = listAndFieldKeys(f, k); rc >= 0) return rc;
        if (k == key::F2 && f == salesperson_) return pickSalesperson(salespersonValue_), level::Notify;
        if (k == key::F2 && f == collector_) return pickSalesperson(billCollector_), level::Notify;
        if (k == key::F2 && (f == classifier_ || f == classifier1_)) {
            if (ui::Pick(pickClassifier) == ui::RequestCompleted)
                (f == classifier_ ? classifierValue_ : classifier1Value_) = OPE.OPERACIONES.get();
            return level::Notify;
        }
        return BrowseWindow::TakeAlertKey();
    }

private:
    // --- layout ---

    ui::ControlRef field(const char* prompt, const std::string& name, const char* picture, int parent) {
        window.prompt("?Prompt:" + name.substr(1), prompt, parent);
        return window.entry(name, picture, parent);
    }
    void display(const char* prompt, const std::string& name, const char* picture, int parent,
                 std::function<std::string()> value) {
        window.prompt("?Prompt:" + name.substr(1), prompt, parent);
        window.string(name, parent).picture(picture).use(shown(std::move(value)));
    }

    void header() {
        ui::Window& w = window;
        const int g = w.group("?Cabecera", "");
        w.prompt("?Prompt:CODIGO", "&Cliente:", g);
        code_ = w.entry("?GLO:CODIGO", "@s25", g)
                    .use(bindGlobal(GLO.CODIGO))
                    .tip("Indique el código del cliente.|[F2] para mostrar clientes disponibles.")
                    .alert(key::F2)
                    .alert(key::ESC)
                    .alert(key::UP)
                    .required();
        newCustomer_ = w.button("?BUTTON38", "Nuevo", g).tip("Permite incluir un cliente");
        search_ = w.button("?BUTTON6", "...", g).tip("Muestra ventana con los clientes diponibles.");
        display("Nombre:", "?LOC:NOMBRE", "@s40", g, [this] { return name_; });
        display("Representante:", "?PRO:REPRESEN", "@s40", g, [] { return clipped(PRO.REPRESEN.get()); });
        display("Dirección:", "?PRO:DIRECC1", "@s60", g,
                [] { return clipped(PRO.DIRECC1.get()) + " " + clipped(PRO.DIRECC2.get()); });
        // The delivery date of a due-date change, shown while one is asked.
        newDuePrompt_ = w.prompt("?Prompt:NUEVAFECHA", "Fecha entrega:", g).hidden();
        newDue_ = w.entry("?LOC:NUEVAFECHA", "@d06b", g).use(newDueValue_).hidden();
    }

    void movementTab() {
        ui::Window& w = window;
        tabMovements_ = w.tab("?Tab:Movimiento", "&Movimiento", sheet_);
        const int list = w.list("?LIST:2", tabMovements_).alert(key::ESC);
        movements_ = std::make_unique<ui::BrowseClass>(*this, list, CPDOCUML.access());
        using F = CPDOCUML_Record::F;
        // Columns narrower than the fields so the list fits the window; a
        // cell shows its whole text all the same.
        movements_->AddColumn("Documento", "@s11", [this] { return row_.kind; })
            .AddColumn("Número", "@s14", [this] { return row_.number; })
            .AddField(CPD, F::COM_FISCAL, "Com.Fiscal", "@n08b")
            .AddField(CPD, F::FECEMIS, "Emis", "@d05")
            .AddField(CPD, F::FECVENC, "Vencimiento", "@d05")
            .AddField(CPD, F::DESCRIP1, "Descripción", "@s28")
            .AddField(CPD, F::ODC, "ODC", "@s10")
            .AddColumn("Débito", "@n13.2b", [this] { return row_.debit.toString(2); })
            .AddColumn("Crédito", "@n(15.2)b", [this] { return row_.credit.toString(2); });
        const int order = movements_->AddSortOrder(CPD.KEYCPD02);
        movements_->AddRange(order, "1");
        movements_->AddRange(order, [] { return GLO.CODIGO.str(); });
        movements_->SetFilter("CXC", [] { return isListedInMovements(clipped(CPD.TIPTRAN.get())); });
        movements_->OnQueueRecord = [this] { row_ = movementRow(); };
        movements_->StyleRow = [this] {
            ui::RowStyle s;
            if (row_.icon) s.icon = row_.icon == 1 ? "DocCxC.ico" : "DocCxC1.ico";
            return s;
        };
        movements_->ItemsPerPage = 10;
        const int buttons = tabMovements_;
        print_ =
            w.button("?BUTTON21", "&Imp.Edo.Cta.", buttons).tip("Imprimir el Estado de Cuenta del Cliente.").hidden();
        reprint_ = w.button("?BUTTON37", "&Reimpresión", buttons).tip("Reimpresión de Documentos").hidden();
        dueChange_ = w.button("?BUTTON33", "Cambiar Vcto.", buttons).hidden();
        change_ = w.button("?CHANGE", "&Modificar", buttons).hidden();
        // The totals side by side, each caption over its amount.
        const int totals = w.group("?Totales", "", tabMovements_);
        const std::pair<const char*, std::function<std::string()>> sums[] = {
            {"Débitos:", [this] { return totals_.debits.toString(2); }},
            {"Créditos:", [this] { return totals_.credits.toString(2); }},
            {"Saldo movimiento:", [this] { return totals_.balance().toString(2); }},
            {"Anticipos:", [this] { return totals_.advances.toString(2); }},
            {"Saldo cliente:", [this] { return totals_.customerBalance().toString(2); }},
        };
        const char* names[] = {"?LOC:TOTDEB", "?LOC:TOTRE", "?LOC:TOTSAL", "?LOC:TOTANTI", "?LOC:SALDOCLI"};
        for (int i = 0; i < 5; ++i) {
            w.prompt(std::string("?Prompt:") + (names[i] + 1), sums[i].first, totals).hint(i + 1, 1);
            w.string(names[i], totals).picture(kTotals).hint(i + 1, 2).use(shown(sums[i].second));
        }
    }

    void invoiceTab() {
        ui::Window& w = window;
        tabInvoice_ = w.tab("?Tab:Factura", "&Factura", sheet_);
        const int g = w.group("?Factura", "", tabInvoice_);
        number_ = field("Nro. Factura:", "?LOC:NUMREF", "@s20", g)
                      .use(numberValue_, 20)
                      .alert(key::SHIFT_TAB)
                      .alert(key::ESC)
                      .alert(key::UP)
                      .required();
        salesperson_ =
            field("Vendedor:", "?LOC:VENDEDOR", "@s15", g).use(salespersonValue_, 15).alert(key::F2).required();
        field("Detalle:", "?LOC:DESCRIP1", "@s60", g).use(descriptionValue_, 60).required();
        issue_ = field("Fecha Emis/exped.:", "?LOC:FECEMIS", "@d06b", g).use(issueValue_).required();
        days_ = field("Días:", "?LOC:DIASVEN", "@n3", g).use(daysValue_);
        due_ = field("F.Vencimiento:", "?LOC:FECVENC", "@d06b", g).use(dueValue_);
        classifier_ =
            field("Clasificador documento:", "?LOC:OPERACIONES", "@s30", g).use(classifierValue_, 30).alert(key::F2);
        w.check("?LOC:AFECTALIBRO", "¿ Afecta libro de ventas?", g).use(bookValue_);
        net_ = field("Monto:", "?LOC:MONTOSUB", kMoney, g).use(inv_.net).required();
        // The taxes as a table: a line per tax, its base, rate and amount.
        const int taxes = w.group("?Impuestos", "Impuestos", tabInvoice_);
        heading(taxes);
        const std::string tax = clipped(GLO.IDIMPUESTO.str()).empty() ? "IVA" : clipped(GLO.IDIMPUESTO.str());
        base_[0] = taxLine(taxes, 2, tax + " A", "?GLO:BASEIMPONIBLE", &inv_.base, "?LOC:PORA", inv_.rate,
                           "?LOC:MONTOIMP", inv_.tax, nullptr);
        base_[1] = taxLine(taxes, 3, tax + " B", "?GLO:BASEIMPONIBLER", &inv_.baseReduced, "?LOC:PORB",
                           inv_.rateReduced, "?LOC:MONTOIMPR", inv_.taxReduced, nullptr);
        base_[2] = taxLine(taxes, 4, tax + " C", "?GLO:BASEIMPONIBLEL", &inv_.baseLuxury, "?LOC:PORC", inv_.rateLuxury,
                           "?LOC:MONTOIMPL", inv_.taxLuxury, nullptr);
        otherTaxLines(taxes, 5, "", inv_, withholdingControls_, "Total factura:");
        withholdingRate_ = withholdingControls_[1];
        withheld_ = withholdingControls_[2];
        acceptInvoice_ = w.button("?ACEPTARFAC", "&Aceptar", tabInvoice_);
        cancelInvoice_ = w.button("?CANCELARFAC", "&Cancelar", tabInvoice_);
    }

    void heading(int parent) {
        window.prompt("?Prompt:Base" + std::to_string(parent), "Base imponible", parent).hint(2, 1);
        window.prompt("?Prompt:Por" + std::to_string(parent), "%", parent).hint(3, 1);
        window.prompt("?Prompt:Monto" + std::to_string(parent), "Monto", parent).hint(4, 1);
    }

    // One line of a tax table at row y: its name, its base (when it has its
    // own), rate and amount. The ids go to `ids` (name, rate, amount) when
    // given, so the line can be shown and hidden whole. Returns the base's id.
    int taxLine(int parent, int y, const std::string& name, const std::string& baseName, Decimal* base,
                const std::string& rateName, Decimal& rate, const std::string& amountName, Decimal& amount,
                std::vector<int>* ids) {
        const int label =
            window.prompt("?Prompt:" + rateName.substr(1), name.empty() ? std::string("Impuesto") : name, parent)
                .hint(1, y);
        int baseId = 0;
        if (base) baseId = window.entry(baseName, "@n-18.2", parent).use(*base).hint(2, y);
        const int r = window.entry(rateName, kRate, parent).use(rate).hint(3, y);
        const int a = window.entry(amountName, "@n18.2", parent).use(amount).hint(4, y);
        if (ids) ids->insert(ids->end(), {label, r, a});
        return baseId;
    }

    // From row `y` of a document's tax table: the second and third taxes, the
    // tax withheld (its ids into `withholding`) and the document's total. The
    // controls' names carry the tab's `suffix` ("?LOC:PORIMP" suffix "2").
    void otherTaxLines(int taxes, int y, const std::string& suffix, KeyedDocument& d, std::vector<int>& withholding,
                       const char* totalCaption) {
        taxLine(taxes, y, clipped(DCT.IDIMPUESTO2.str()), "", nullptr, "?LOC:PORIMP" + suffix + "2", d.rate2,
                "?LOC:MONTOIMP" + suffix + "2", d.tax2, &tax2Controls_);
        taxLine(taxes, y + 1, clipped(DCT.IDIMPUESTO3.str()), "", nullptr, "?LOC:PORIMP" + suffix + "3", d.rate3,
                "?LOC:MONTOIMP" + suffix + "3", d.tax3, &tax3Controls_);
        withholding.clear();
        taxLine(taxes, y + 2, "Retenido sobre", "", nullptr, "?LOC:PORIMPRET" + suffix, d.withholdingRate,
                "?LOC:MONTOIMPRET" + suffix, d.withheld, &withholding);
        window.prompt("?Prompt:MONTOTOT" + suffix, totalCaption, taxes).hint(1, y + 3);
        window.string("?LOC:MONTOTOT" + suffix, taxes).picture(kMoney).hint(4, y + 3).use(shown([&d] {
            return d.total().toString(2);
        }));
    }

    void debitNoteTab() {
        ui::Window& w = window;
        tabDebit_ = w.tab("?Tab:NotaDebito", "Nota de &Débito", sheet_);
        const int g = w.group("?NotaDebito", "", tabDebit_);
        display("Número N/D:", "?LOC:NUMREF1", "@s20", g, [this] { return debitNumber_; });
        debitFirst_ = field("Detalle:", "?LOC:DESCRIP11", "@s60", g)
                          .use(debit_.description1, 60)
                          .alert(key::SHIFT_TAB)
                          .alert(key::ESC)
                          .alert(key::UP)
                          .required();
        w.entry("?LOC:DESCRIP21", "@s60", g).use(debit_.description2, 60);
        debitIssue_ = field("Fecha Emis/exped.:", "?LOC:FECEMIS1", "@d06b", g).use(debitIssueValue_).required();
        debitDays_ = field("Días:", "?LOC:DIASVEN1", "@n3", g).use(debitDaysValue_);
        debitDue_ = field("F.Vencimiento:", "?LOC:FECVENC1", "@d06b", g).use(debitDueValue_);
        classifier1_ =
            field("Clasificador documento:", "?LOC:OPERACIONES1", "@s30", g).use(classifier1Value_, 30).alert(key::F2);
        w.check("?LOC:AFECTALIBROND", "¿Afecta libro de ventas?", g).use(debitBook_);
        field("Monto:", "?LOC:MONTOSUB1", kMoney, g).use(debit_.net).required();
        const int taxes = w.group("?ImpuestosND", "Impuestos", tabDebit_);
        heading(taxes);
        const std::string tax = clipped(GLO.IDIMPUESTO.str()).empty() ? "IVA" : clipped(GLO.IDIMPUESTO.str());
        debitBase_ = taxLine(taxes, 2, tax, "?GLO:BASEIMPONIBLE1", &debit_.base, "?LOC:PORIMP1", debit_.rate,
                             "?LOC:MONTOIMP1", debit_.tax, nullptr);
        otherTaxLines(taxes, 3, "1", debit_, debitWithholdingControls_, "Total:");
        debitWithholdingRate_ = debitWithholdingControls_[1];
        debitWithheld_ = debitWithholdingControls_[2];
        field("Copias:", "?GLO:CANCOPIAS", "@n02", g).use(debitCopies_);
        reprintDebit_ =
            w.button("?REINPRIMIR", "&Reimprimir", tabDebit_).tip("Reimprimir última nota de débito emitida.");
        acceptDebit_ = w.button("?ACEPTARND", "&Aceptar", tabDebit_);
        cancelDebit_ = w.button("?CANCELARND", "&Cancelar", tabDebit_);
    }

    // The Pago o Abono tab, or with `credit` the Nota de Crédito tab.
    void markTab(bool credit) {
        ui::Window& w = window;
        const int tab = credit ? w.tab("?Tab:NotaCredito", "&Nota de Crédito", sheet_)
                               : w.tab("?Tab:Pago", "&Pago o Abono", sheet_);
        (credit ? tabCredit_ : tabPayment_) = tab;
        const int list = w.list(credit ? "?LIST1" : "?LIST", tab).alert(key::ESC).alert(key::ENTER);
        auto& brw = credit ? credits_ : payments_;
        brw = std::make_unique<ui::BrowseClass>(*this, list, CPDOCUML.access());
        using F = CPDOCUML_Record::F;
        Marks& marks = credit ? creditMarks() : paymentMarks();
        brw->AddField(CPD, F::TIPTRAN, "Dcmto.", "@s10")
            .AddField(CPD, F::NUMREF, "Número", "@s20")
            .AddField(CPD, F::COM_FISCAL, "Com. Fiscal", "@n08b")
            .AddField(CPD, F::FECEMIS, "Emis", "@d05")
            .AddField(CPD, F::FECVENC, "Vencimiento", "@d05")
            .AddField(CPD, F::DESCRIP1, "Descripción", "@s40")
            .AddField(CPD, F::MONTOSAL, "Saldo", "@n12.2")
            .AddColumn(credit ? "Monto N/C" : "Monto Pago", "@n12.2b", [&marks] {
                const Mark* m = marks.find(CPD.CONTROL.get());
                return m ? m->amount.toString(2) : std::string("0");
            });
        const int order = brw->AddSortOrder(CPD.KEYCPD03);
        brw->AddRange(order, "1");
        brw->AddRange(order, [] { return GLO.CODIGO.str(); });
        brw->SetFilter(
            "ABIERTOS", [] { return isDebitKind(clipped(CPD.TIPTRAN.get())) && !CPD.MONTOSAL.get().isZero(); },
            "((CPD:TIPTRAN ='FAC' or CPD:TIPTRAN = 'N/D' or CPD:TIPTRAN = 'GIRO') and CPD:MONTOSAL <> 0.00)");
        const int g = w.group(credit ? "?DatosNC" : "?DatosPago", "", tab);
        display("Numero documento:", credit ? "?LOC:NUMPAGO:2" : "?LOC:NUMPAGO", "@n06", g,
                [this] { return std::to_string(number_shown_); });
        display(credit ? "Monto N/C:" : "Total pago/abono:", credit ? "?LOC:MONTOAPAGAR:2" : "?LOC:MONTOAPAGAR", kMoney,
                g, [&marks] { return marks.total().toString(2); });
        display("Documentos:", credit ? "?GLO:CONTARNC" : "?GLO:CONTARPAG", "@n4", g,
                [&marks] { return std::to_string(marks.count()); });
        if (!credit)
            display("Anticipos:", "?LOC:TOTANTI:2", kTotals, g, [this] { return totals_.advances.toString(2); });
        if (credit) {
            advanceNote_ = w.button("?BUTTON22", "N/C A&nticipos", tab)
                               .tip(
                                   "Presione para crear una nota de crédito|especial,por un pago anticipado.|Estas "
                                   "notas de crédito afectarán el saldo de cliente.");
            markCredit_ = w.button("?MODIFNC", "&N/C", tab);
            billsFromCredit_ =
                w.button("?NCGIROS", "N/C G&iros", tab).tip("Convertir facturas a giros o letras de cambio");
            totalCredit_ = w.button("?TOTALNC", "&Totalizar", tab).tip("Permite totalizar las N/C normales").hidden();
            reprintCredit_ = w.button("?REIMPRESIONN", "Reim&primir", tab);
            cancelCredit_ = w.button("?CANCELARNC", "&Cancelar", tab);
        } else {
            markPayment_ = w.button("?MODIFFAC", "&Pag-Abon", tab)
                               .tip("Presione para indicar el monto a pagar|ó utilice la tecla [Enter]");
            totalPayment_ =
                w.button("?TOTALPAG", "&Totalizar", tab).tip("Presione para Totalizar|ó Presione tecla [Esc]");
            reprintReceipt_ = w.button("?REIMPRESIONP", "Reim&primir", tab);
            cancelPayment_ = w.button("?CANCELARPAG", "&Cancelar", tab);
        }
    }

    void billsTab() {
        ui::Window& w = window;
        tabBills_ = w.tab("?Tab:Giros", "Emisión &Giros o letras de cambio", sheet_);
        const int g = w.group("?DatosGiros", "", tabBills_);
        billCount_ = field("Nro. Ltras de cambio:", "?GLO:NUMGIR", "@n2", g)
                         .use(billCountValue_)
                         .tip("Cantidad de giros o letras de cambio.");
        field("Descripción:", "?GLO:DESCRIPGIR", "@s40", g)
            .use(billDescription_, 40)
            .tip("Descripción de los giros o letras de cambio.");
        billIssue_ = field("Fec. Emis/exped:", "?GLO:FECHA", "@d06b", g).use(billIssueValue_);
        billDays_ = field("Días de Vencimiento:", "?GLO:DIASGIR", "@n3", g).use(billDaysValue_);
        billFirst_ = field("1 er Vencimiento:", "?GLO:FECVEN", "@d06b", g)
                         .use(billFirstValue_)
                         .tip("Fecha del primer vencimiento.");
        billTotal_ = field("Monto Global:", "?GLO:TOTALPAGO", "@n18.2", g)
                         .use(billTotalValue_)
                         .tip("Monto total a distribuir entre la cantidad|de giros o letras de cambio.");
        collector_ = field("Cobrador:", "?GLO:VENDEDOR", "@s15", g)
                         .use(billCollector_, 15)
                         .alert(key::F2)
                         .tip("Código del vendedor - cobrador.");
        printBills_ = w.check("?GLO:IMPGIR", "¿ Imprimir Giros o letras de cambio?", g).use(printBillsValue_);
        billList_ = w.list("?LIST:3", tabBills_).columns({"Giro/LC", "Vencimiento", "Monto"});
        display("Total:", "?LOC:TOTM", "@n18.2b", tabBills_, [this] { return sumOf(bills_).toString(2); });
        changeBill_ =
            w.button("?CHANGE:5", "&Modificar", tabBills_).tip("Modificar el vencimiento o el monto del giro");
        acceptBills_ = w.button("?ACTUALIZARGIROS", "&Aceptar", tabBills_);
        cancelBills_ = w.button("?CANCELARGIROS", "&Cancelar", tabBills_);
    }

    void ageingTab() {
        ui::Window& w = window;
        tabAgeing_ = w.tab("?Tab:Saldos", "Sa&ldos", sheet_);
        w.prompt("?Prompt:Resumen", "-------------------- Resumen --------------------", tabAgeing_);
        const int g = w.group("?Montos", "", tabAgeing_);
        for (std::size_t i = 0; i < std::size(kAges); ++i) {
            const AgeAmount& a = kAges[i];
            w.prompt("?Prompt:Saldo" + std::to_string(i + 1), a.caption, g);
            ageButtons_[i] = w.button("?LOC:SALDO" + std::to_string(i + 1), "0.00", g).flat().tip(a.tip);
        }
        ageList_ = w.list("?LIST5", tabAgeing_).columns({"Número", "Emisión", "Vencimiento", "Saldo"}).hidden();
    }

    // --- the customer ---

    bool loaded() const { return !name_.empty(); }

    void reset() {
        window.hide(newDuePrompt_);
        window.hide(newDue_);
        CPDOCUML.buffer().clear();
        PROCLIML.buffer().clear();
        GLO.TIPREG = 1;
        GLO.CODIGO = "";
        name_.clear();
        RGLO.NOMBRECLIENTE = "";
        credit_ = false;
        totals_ = MovementTotals{};
        paymentMarks().clear();
        creditMarks().clear();
        RGLO.CREDITNOTEMODE = 0;
        bills_.clear();
        ui::clearKeyAliases();
        showTabsByRights();
        window.hide(print_);
        window.hide(reprint_);
        DCT.IDCAJERO = DCT.USACAJA == 1 ? GLO.CODUSER.str() : std::string();
        for (int t : {tabInvoice_, tabDebit_, tabPayment_, tabCredit_, tabBills_, tabAgeing_}) window.disable(t);
        window.enable(code_);
        window.enable(search_);
        window.enable(newCustomer_);
        movements_->ResetFromTop();
    }

    void showTabsByRights() {
        window.setVisible(tabInvoice_, DCT.ACTFACCXC != 0);
        window.setVisible(tabDebit_, DCT.ACTNDCXC != 0);
        window.setVisible(tabPayment_, DCT.ACTPAGCXC != 0);
        window.setVisible(tabCredit_, DCT.ACTNCCXC != 0);
        window.setVisible(tabBills_, DCT.ACTGIRCXC != 0);
    }

    int takeCustomer(bool pick) {
        if (!pick && clipped(GLO.CODIGO.str()) == "..........") {
            GLO.CODIGO = "";
            Select(code_);
            return level::Notify;
        }
        if (!pick && !rt::clip(GLO.CODIGO.str()).empty() && readCustomer()) return customerLoaded();
        ui::GlobalRequest = ui::SelectRecord;
        if (ui::Pick(pickCustomer) != ui::RequestCompleted) {
            Select(code_);
            return level::Notify;
        }
        GLO.CODIGO = PRO.CODIGO.get();
        if (!readCustomer()) {
            Select(code_);
            return level::Notify;
        }
        return customerLoaded();
    }

    // A new customer in the form the user's right chooses; once stored it is
    // loaded as if its code had been typed.
    int addCustomer() {
        window.update(code_);
        ui::clearKeyAliases();
        GLO.CODIGO = "";
        ui::GlobalRequest = ui::InsertRecord;
        if (DCT.CARGACLIRAP == 0)
            Clientes_CxC_Frm();
        else if (DCT.CARGACLIRAP == 1)
            Clientes_CxC_EXPRESS_Frm();
        else
            ui::GlobalResponse = ui::RequestCancelled;
        // A code typed into a form that was then left stores nothing: it is no customer to load.
        if (ui::GlobalResponse == ui::RequestCompleted && !rt::blank(GLO.CODIGO.str())) return takeCustomer(false);
        // Back at the entry, which starts the window afresh.
        GLO.CODIGO = "";
        window.display();
        Select(code_);
        return level::Notify;
    }

    bool readCustomer() {
        PROCLIML.buffer().clear();
        PRO.TIPREG = 1;
        PRO.CODIGO = GLO.CODIGO.str();
        return PROCLIML.file().get(PRO.KEYPRO01) == 0;
    }

    int customerLoaded() {
        GLO.CODIGO = PRO.CODIGO.get();
        name_ = clipped(PRO.NOMBRE.get());
        RGLO.NOMBRECLIENTE = name_;
        credit_ = PRO.PERCREDITO != 0;
        RGLO.TOTALANTICIPO = PRO.ANTICIPOS.get();
        for (int t : {tabInvoice_, tabDebit_, tabPayment_, tabCredit_, tabBills_, tabAgeing_}) window.enable(t);
        refreshMovements();
        Select(movements_->ListControl());
        return level::Notify;
    }

    void refreshMovements() {
        totals_ = movementTotals(GLO.CODIGO.str());
        movements_->ResetFromTop();
    }

    void chooseTab(int tab) {
        window.control(sheet_).selected = tab;
        tabChosen(tab);
    }

    void tabChosen(int tab) {
        ui::clearKeyAliases();
        if (tab == tabMovements_) {
            window.enable(code_);
            window.enable(search_);
            window.enable(newCustomer_);
            refreshMovements();
            Select(movements_->ListControl());
            return;
        }
        window.disable(code_);
        window.disable(search_);
        window.disable(newCustomer_);
        if ((tab == tabInvoice_ || tab == tabDebit_ || tab == tabBills_) && !credit_) {
            ui::Warn("No hay autorización para otorgar crédito al cliente.");
            chooseTab(tabMovements_);
            return;
        }
        if (tab == tabInvoice_) prepareInvoice();
        if (tab == tabDebit_) prepareDebitNote();
        if (tab == tabPayment_) prepareMarks(false);
        if (tab == tabCredit_) prepareMarks(true);
        if (tab == tabBills_) prepareBills();
        if (tab == tabAgeing_) showAgeing();
    }

    // --- Movimiento ---

    int statement() {
        report::FRB.ReportSearchPath = "";
        report::FRB.ReportFileName = reports::documentFormat("edocuentacxc");
        report::FRB.ReportEditAction = 0;
        reports::CallReportType("Formatos_Documentos");
        return level::Notify;
    }

    // The stored document of the highlighted row in CPD; false when none.
    bool rowDocument() {
        if (movements_->Selected() == 0 || !movements_->UpdateBuffer(true)) return false;
        return true;
    }

    int reprintRow() {
        if (rowDocument()) reprintDocument();
        return level::Notify;
    }

    int startDueChange() {
        if (!rowDocument() || clipped(CPD.TIPTRAN.get()) != "FAC") return level::Notify;
        if (CPD.MONTOSAL.get().isZero()) {
            ui::Warn("La factura seleccionada no posee saldo.");
        } else if (CPD.DIASVEN.get() == 0) {
            ui::Warn("La factura seleccionada no tiene dias de vencimiento.");
        } else {
            dueControl_ = CPD.CONTROL.get();
            newDueValue_ = 0;
            window.unhide(newDuePrompt_);
            window.unhide(newDue_);
            Select(newDue_);
        }
        return level::Notify;
    }

    int changeDue() {
        if (ui::Confirm("Esta ud. seguro de cambiar la fecha de vencimiento, en base a la fecha de entrega?") &&
            newDueValue_ != 0) {
            CPDOCUML.buffer().clear();
            CPD.CONTROL = dueControl_;
            if (CPDOCUML.file().get(CPD.KEYCPD01) == 0) {
                CPD.FECVENC = newDueValue_ + CPD.DIASVEN.get();
                CPD.FECVENCS = dateDigits(CPD.FECVENC.get());
                CPD.FECHAENTREGA = newDueValue_;
                if (CPDOCUML.file().put())
                    ui::ShowError("Error modificando factura " + rt::errorText());
                else
                    notifySubscribers(71, "Notificación de cambio fecha de vencimiento",
                                      "Se cambió la fecha de vencimiento de la factura " + clipped(CPD.NUMREF.get()) +
                                          ", código cliente " + clipped(CPD.CODIGO.get()) +
                                          " nueva fecha de vencimiento, " + rt::formatDate(CPD.FECVENC.get(), "@d06b") +
                                          ". ");
            }
        }
        window.hide(newDuePrompt_);
        window.hide(newDue_);
        refreshMovements();
        Select(movements_->ListControl());
        return level::Notify;
    }

    int changeDescription() {
        if (!rowDocument()) return level::Notify;
        ui::GlobalRequest = ui::ChangeRecord;
        CambiaDescripcionCxC_FRM();
        movements_->Refresh();
        Select(movements_->ListControl());
        return level::Notify;
    }

    int secondCurrency() {
        auto convert = [](const Decimal& d) {
            bool ok = false;
            const Decimal v = Decimal::parse(std::string(rt::trim(CONVBC(d.toString(2)))), &ok);
            return ok ? v : Decimal(0);
        };
        RGLO.TOTDEBBC = convert(totals_.debits);
        RGLO.TOTREBC = convert(totals_.credits);
        RGLO.TOTSALBC = convert(totals_.balance());
        RGLO.TOTANTIBC = convert(totals_.advances);
        RGLO.SALDOCLIBC = convert(totals_.customerBalance());
        Saldos_CXC_BC();
        return level::Notify;
    }

    // --- Factura ---

    void prepareInvoice() {
        inv_ = KeyedDocument{};
        inv_.rate = rateA_;
        inv_.rateReduced = rateB_;
        inv_.rateLuxury = rateC_;
        inv_.rate2 = DCT.ACTIMP2 ? DCT.IMPPOR2.get() : Decimal(0);
        inv_.rate3 = DCT.ACTIMP3 ? DCT.IMPPOR3.get() : Decimal(0);
        const bool withholds = PRO.CONESPECIAL != 0;
        inv_.withholdingRate = withholds ? DCT.PORRETIMPCLI.get() : Decimal(0);
        for (int id : withholdingControls_) window.setVisible(id, withholds);
        numberValue_.clear();
        descriptionValue_.clear();
        classifierValue_.clear();
        issueValue_ = DCT.FECHAPROCESO;
        daysValue_ = PRO.DIASCRE.get();
        dueValue_ = issueValue_ + daysValue_;
        salespersonValue_.clear();
        VENDEDORES.buffer().clear();
        VEN.CODVEN = PRO.CODVEN.get();
        if (VENDEDORES.file().get(VEN.KEYVEN01) == 0) salespersonValue_ = clipped(VEN.CODVEN.get());
        Select(number_);
    }

    // The taxes follow their bases; the withholding follows the taxes.
    void computeInvoice() {
        inv_.tax = (inv_.base * inv_.rate / Decimal(100)).round(2);
        inv_.taxReduced = (inv_.baseReduced * inv_.rateReduced / Decimal(100)).round(2);
        inv_.taxLuxury = (inv_.baseLuxury * inv_.rateLuxury / Decimal(100)).round(2);
        inv_.tax2 = (inv_.base * inv_.rate2 / Decimal(100)).round(2);
        inv_.tax3 = (inv_.base * inv_.rate3 / Decimal(100)).round(2);
        if (PRO.CONESPECIAL != 0)
            inv_.withheld =
                ((inv_.tax + inv_.taxReduced + inv_.taxLuxury) * inv_.withholdingRate / Decimal(100)).round(2);
    }

    int invoiceAccepted(int f) {
        if (f == issue_ || f == days_) {
            dueValue_ = issueValue_ + daysValue_;
        } else if (f == due_) {
            daysValue_ = std::abs(dueValue_ - issueValue_);
        } else if (f == number_) {
            if (duplicateInvoice()) {
                ui::Warn("Nro. de documento ya existe para este cliente.");
                numberValue_.clear();
                Select(number_);
                return level::Notify;
            }
        } else if (f == net_ && inv_.base.isZero() && inv_.baseReduced.isZero() && inv_.baseLuxury.isZero()) {
            inv_.base = inv_.net;
            computeInvoice();
        } else if (f == base_[0] || f == base_[1] || f == base_[2] || f == withholdingRate_) {
            computeInvoice();
        } else if (f == salesperson_) {
            VEN.CODVEN = salespersonValue_;
            if (!rt::clip(salespersonValue_).empty() && VENDEDORES.file().get(VEN.KEYVEN01) != 0)
                pickSalesperson(salespersonValue_);
        } else if (f == acceptInvoice_) {
            if (rt::clip(salespersonValue_).empty()) {
                ui::Warn("Vendedor no puede dejarse en blanco");
                Select(salesperson_);
                return level::Notify;
            }
            if (!inv_.rate.isZero() && inv_.rate != rateA_ && inv_.rate != rateB_ && inv_.rate != rateC_) {
                ui::Message("% de " + clipped(GLO.IDIMPUESTO.str()) + " no puede ser diferente a los configurados",
                            "Mensaje de advertencia");
                Select(net_);
                return level::Notify;
            }
            KeyedDocument d = inv_;
            d.customer = GLO.CODIGO.str();
            d.number = numberValue_;
            d.salesperson = salespersonValue_;
            d.description1 = descriptionValue_;
            d.issue = issueValue_;
            d.days = daysValue_;
            d.due = dueValue_;
            d.classifier = classifierValue_;
            d.salesBook = bookValue_ == 1;
            if (saveInvoice(d) == 0) prepareInvoice();
            return level::Notify;
        } else if (f == cancelInvoice_) {
            prepareInvoice();
            chooseTab(tabMovements_);
            return level::Notify;
        } else {
            return -1;
        }
        return level::Benign;
    }

    bool duplicateInvoice() {
        CPDALIAS.buffer().clear();
        ACP.TIPREG = 1;
        ACP.CODIGO = GLO.CODIGO.str();
        ACP.TIPTRAN = "FAC";
        ACP.NUMREF = numberValue_;
        data::RecordFile& f = CPDALIAS.file();
        if (f.setKeyFrom(ACP.KEYCPD03) || f.next()) return false;
        return ACP.TIPREG == 1 && rt::clip(ACP.CODIGO.get()) == rt::clip(GLO.CODIGO.str()) &&
               clipped(ACP.TIPTRAN.get()) == "FAC" && rt::clip(ACP.NUMREF.get()) == rt::clip(numberValue_);
    }

    void pickSalesperson(std::string& target) {
        if (ui::Pick(SeleccVendedores) == ui::RequestCompleted) target = clipped(VEN.CODVEN.get());
    }

    // --- Nota de Débito ---

    void prepareDebitNote() {
        debit_ = KeyedDocument{};
        debit_.rate = GLO.IMPPOR.get();
        debit_.rate2 = DCT.ACTIMP2 ? DCT.IMPPOR2.get() : Decimal(0);
        debit_.rate3 = DCT.ACTIMP3 ? DCT.IMPPOR3.get() : Decimal(0);
        const bool withholds = PRO.CONESPECIAL != 0;
        debit_.withholdingRate = withholds ? DCT.PORRETIMPCLI.get() : Decimal(0);
        for (int id : debitWithholdingControls_) window.setVisible(id, withholds);
        debitIssueValue_ = DCT.FECHAPROCESO;
        debitDaysValue_ = PRO.DIASCRE.get();
        debitDueValue_ = debitIssueValue_ + debitDaysValue_;
        classifier1Value_.clear();
        debitCopies_ = GLO.COPIAS;
        const std::int64_t next = nextNumber("NROININD");
        if (next >= 999999) {
            ui::Warn("Se ha excedido el contador de notas de débito");
            PostClose();
        }
        debitNumber_ = sixDigits(next);
        Select(window.find("?LOC:DESCRIP11"));
    }

    void computeDebitNote() {
        debit_.tax = (debit_.base * debit_.rate / Decimal(100)).round(2);
        debit_.tax2 = (debit_.base * debit_.rate2 / Decimal(100)).round(2);
        debit_.tax3 = (debit_.base * debit_.rate3 / Decimal(100)).round(2);
        if (PRO.CONESPECIAL != 0) debit_.withheld = (debit_.tax * debit_.withholdingRate / Decimal(100)).round(2);
    }

    int debitNoteAccepted(int f) {
        if (f == debitIssue_ || f == debitDays_) {
            debitDueValue_ = debitIssueValue_ + debitDaysValue_;
        } else if (f == debitDue_) {
            debitDaysValue_ = std::abs(debitDueValue_ - debitIssueValue_);
        } else if (f == debitBase_ || f == debitWithholdingRate_) {
            computeDebitNote();
        } else if (f == acceptDebit_) {
            KeyedDocument d = debit_;
            d.customer = GLO.CODIGO.str();
            d.issue = debitIssueValue_;
            d.days = debitDaysValue_;
            d.due = debitDueValue_;
            d.classifier = classifier1Value_;
            d.salesBook = debitBook_ == 1;
            d.shownNumber = debitNumber_;
            d.copies = debitCopies_;
            if (saveDebitNote(d) == 0) prepareDebitNote();
            return level::Notify;
        } else if (f == reprintDebit_) {
            if (ui::Confirm("¿ Desea Ud. Imprimir la última Nota de Débito emitida ?")) reprintLast(7, "nd");
            GLO.CONTROL = "";
            prepareDebitNote();
            return level::Notify;
        } else if (f == cancelDebit_) {
            prepareDebitNote();
            chooseTab(tabMovements_);
            return level::Notify;
        } else {
            return -1;
        }
        return level::Benign;
    }

    // The station's last document of a kind printed again.
    void reprintLast(int code, const char* format) {
        data::RecordFile& f = TEMPULTDOCUMENTO.file();
        TEMPULTDOCUMENTO.buffer().clear();
        ULT.CODDOC = std::uint8_t(code);
        if (f.get(ULT.KEYULT01)) return;
        CPDOCUML.buffer().clear();
        CPD.CONTROL = ULT.CONTROL.get();
        if (CPDOCUML.file().get(CPD.KEYCPD01)) return;
        // A receipt prints its own means, not those of whatever printed last.
        if (code == 8 && reprintReceipt()) return;
        GLO.CONTROL = CPD.CONTROL.get();
        report::FRB.ReportSearchPath = "";
        report::FRB.ReportFileName = reports::documentFormat(format);
        report::FRB.ReportEditAction = 0;
        reports::CallReportType("Formatos_Documentos");
    }

    // --- Pago o Abono, Nota de Crédito ---

    void prepareMarks(bool credit) {
        RGLO.CREDITNOTEMODE = 0;
        (credit ? creditMarks() : paymentMarks()).clear();
        const std::int64_t next = nextNumber(credit ? "NROININC" : "NROINIREC");
        if (next >= 999999) {
            ui::Warn(credit ? "Se ha excedido el contador de notas de crédito"
                            : "Se ha excedido el contador de recibos");
            PostClose();
        }
        number_shown_ = next;
        if (readCustomer()) RGLO.TOTALANTICIPO = PRO.ANTICIPOS.get();
        RGLO.NOTAESPECIAL = 0;
        RGLO.CONTROLCOBRO = "";
        auto& brw = credit ? credits_ : payments_;
        brw->ResetFromTop();
        swapCreditButtons();
        Select(brw->ListControl());
    }

    void swapCreditButtons() {
        const bool marked = !creditMarks().empty();
        window.setVisible(totalCredit_, marked);
        window.setVisible(advanceNote_, !marked);
    }

    void mark(bool credit) {
        auto& brw = credit ? credits_ : payments_;
        if (brw->Selected() == 0 || !brw->UpdateBuffer(true)) return;
        RGLO.CONTROLPAGAR = CPD.CONTROL.get();
        PagarDetalle_Frm(credit);
        brw->Refresh();
        swapCreditButtons();
        Select(brw->ListControl());
    }

    int marksAccepted(int f) {
        if (f == markPayment_) return mark(false), level::Notify;
        if (f == markCredit_) return mark(true), level::Notify;
        if (f == totalPayment_) {
            if (paymentMarks().empty()) return Select(payments_->ListControl()), level::Notify;
            GLO.TOTALPAGO = paymentMarks().total();
            RGLO.BASEIMPONIBLE = paymentMarks().bases();
            RGLO.NUMEROPAGO = std::int32_t(number_shown_);
            RGLO.GRABO = 0;
            GLO.MOVIMIENTO = 0;
            RGLO.NOTAESPECIAL = 0;
            RGLO.CONTARPAG = paymentMarks().count();
            totalpago();
            ui::clearKeyAliases();
            if (RGLO.GRABO == 1) afterPosting(false);
            return level::Notify;
        }
        if (f == totalCredit_) return totalCredit();
        if (f == advanceNote_) return advanceNote();
        if (f == billsFromCredit_) return billsFromCredit();
        if (f == reprintReceipt_) {
            if (ui::Confirm("¿ Desea Ud. Imprimir el último Recibo de Caja emitido ?")) reprintLast(8, "recibodecaja");
            GLO.CONTROL = "";
            return Select(payments_->ListControl()), level::Notify;
        }
        if (f == reprintCredit_) {
            if (ui::Confirm("¿ Desea Ud. Imprimir la última Nota de Crédito emitida ?")) reprintLast(9, "recibonc");
            GLO.CONTROL = "";
            return Select(credits_->ListControl()), level::Notify;
        }
        if (f == cancelPayment_ || f == cancelCredit_) {
            paymentMarks().clear();
            creditMarks().clear();
            chooseTab(tabMovements_);
            Select(code_);
            return level::Notify;
        }
        return -1;
    }

    int totalCredit() {
        if (creditMarks().empty()) return Select(credits_->ListControl()), level::Notify;
        GLO.TOTALPAGO = creditMarks().total();
        RGLO.GRABO = 0;
        GLO.MOVIMIENTO = 1;
        RGLO.CREDITNOTEMODE = 1;
        RGLO.CONTARNC = creditMarks().count();
        totalpagoconNotaCredito();
        RGLO.CREDITNOTEMODE = 0;
        ui::clearKeyAliases();
        if (RGLO.GRABO == 1)
            afterPosting(true);
        else
            Select(credits_->ListControl());
        return level::Notify;
    }

    // "N/C A&nticipos": a special credit note for an advance, only while nothing is marked.
    int advanceNote() {
        if (creditMarks().empty()) {
            GLO.TOTALPAGO = Decimal(0);
            RGLO.GRABO = 0;
            RGLO.NOTAESPECIAL = 1;
            GLO.MOVIMIENTO = 1;
            RGLO.CREDITNOTEMODE = 0;
            totalpago();
            RGLO.NOTAESPECIAL = 0;
            ui::clearKeyAliases();
            if (RGLO.GRABO == 1) afterPosting(true);
        }
        return Select(credits_->ListControl()), level::Notify;
    }

    // Esc in the credit-note list totals what is marked; with nothing marked
    // it offers the special note, and leaves for the movements otherwise.
    // The keys of the tabs' lists and of the keyed documents' first fields;
    // -1 for any other.
    int listAndFieldKeys(int f, int k) {
        const bool back = k == key::SHIFT_TAB || k == key::ESC || k == key::UP;
        if ((f == number_ || f == debitFirst_) && back) {
            ui::clearKeyAliases();
            chooseTab(tabMovements_);
            return level::Notify;
        }
        if (f == movements_->ListControl() && k == key::ESC) return Select(code_), level::Notify;
        const bool credit = f == credits_->ListControl();
        if (!credit && f != payments_->ListControl()) return -1;
        if (k == key::ENTER) return mark(credit), level::Notify;
        if (k != key::ESC) return -1;
        if (credit) return creditListEsc();
        if (!paymentMarks().empty()) return marksAccepted(totalPayment_);
        ui::clearKeyAliases();
        chooseTab(tabMovements_);
        return level::Notify;
    }

    // While a field of the invoice or the debit note has the focus, Up and
    // Esc step back and Down goes on.
    bool keyedTab() const {
        const int tab = window.control(sheet_).selected;
        return tab == tabInvoice_ || tab == tabDebit_;
    }
    static void setKeyedAliases() {
        ui::setKeyAlias(key::UP, key::SHIFT_TAB);
        ui::setKeyAlias(key::ESC, key::SHIFT_TAB);
        ui::setKeyAlias(key::DOWN, key::TAB);
    }

    int creditListEsc() {
        if (!creditMarks().empty()) return totalCredit();
        if (ui::Confirm("Desea Ud. crear una Nota de Crédito especial (pago anticipado).")) return advanceNote();
        ui::clearKeyAliases();
        paymentMarks().clear();
        creditMarks().clear();
        chooseTab(tabMovements_);
        return level::Notify;
    }

    // "N/C G&iros": the marked invoices and debit notes financed in bills.
    int billsFromCredit() {
        for (const auto& [control, mark] : creditMarks().all()) {
            CPD.CONTROL = control;
            if (detail::found(CPDOCUML, CPD.KEYCPD01) && rt::clip(CPD.TIPTRAN.get()) == "GIRO") {
                ui::Warn(
                    "Se seleccionaron giros o letras de cambio. El sistema no permite financiar giros o letras de "
                    "cambio.");
                return Select(credits_->ListControl()), level::Notify;
            }
        }
        const Decimal marked = creditMarks().total();
        if (marked.isZero()) return Select(credits_->ListControl()), level::Notify;
        GLO.TOTALPAGO = marked;
        RGLO.TOTALPAGO1 = marked;
        RGLO.MONTOMANEJO = Decimal(0);
        RGLO.MONTOINTERES = Decimal(0);
        RGLO.NOTAESPECIAL = 0;
        RGLO.GRABO = 0;
        RGLO.GIROSCREADOS = 0;
        RGLO.GIROSRECHAZO = 0;
        GLO.MOVIMIENTO = 1;
        Pagocongiros_Win();
        ui::clearKeyAliases();
        if (RGLO.GIROSRECHAZO == 0) {
            if (RGLO.GIROSCREADOS == 0)
                ui::Warn("No se crearon los giros o letras de cambio.");
            else if (RGLO.GRABO == 1)
                return afterPosting(true), level::Notify;
        }
        return Select(credits_->ListControl()), level::Notify;
    }

    void afterPosting(bool credit) {
        totals_ = movementTotals(GLO.CODIGO.str());
        prepareMarks(credit);
    }

    // --- Emisión Giros ---

    void prepareBills() {
        bills_.clear();
        window.setRows(billList_, {});
        billCountValue_ = 0;
        billDescription_.clear();
        billDaysValue_ = 0;
        billIssueValue_ = DCT.FECHAPROCESO;
        billFirstValue_ = 0;
        billTotalValue_ = Decimal(0);
        printBillsValue_ = 0;
        billCollector_.clear();
        VENDEDORES.buffer().clear();
        VEN.CODVEN = PRO.CODVEN.get();
        if (VENDEDORES.file().get(VEN.KEYVEN01) == 0) billCollector_ = clipped(VEN.CODVEN.get());
        Select(billCount_);
    }

    void showBills() {
        std::vector<std::vector<std::string>> rows;
        for (const Bill& b : bills_)
            rows.push_back({b.number, rt::formatDate(b.due, "@d06"),
                            std::string(rt::trim(rt::formatNumber(b.amount, "@n-23.2")))});
        window.setRows(billList_, std::move(rows));
    }

    int billsAccepted(int f) {
        auto refuse = [this](const char* text, int focus) {
            ui::Warn(text);
            Select(focus);
            return level::Notify;
        };
        if (f == billDays_) {
            billFirstValue_ = billIssueValue_ + billDaysValue_;
        } else if (f == billFirst_) {
            if (billFirstValue_ != 0 && billFirstValue_ < billIssueValue_) {
                billFirstValue_ = 0;
                return refuse("La fecha del primer vencimiento no puede ser menor a la fecha de emisión o expedición.",
                              billFirst_);
            }
        } else if (f == billTotal_) {
            if (billTotalValue_.sign() <= 0) return refuse("Monto no puede ser cero.", billTotal_);
            if (PRO.PERCREDITO == 1 && !PRO.LIMITECRE.get().isZero() && billTotalValue_ > PRO.LIMITECRE.get())
                ui::Warn("EL monto total de giros o letras de cambio excedo del límite de crédito");
            bills_ = splitBills(billTotalValue_, billCountValue_, billFirstValue_, billDaysValue_);
            showBills();
        } else if (f == acceptBills_) {
            if (billCountValue_ == 0)
                return refuse("No ha indicado el numero de giros o letras de cambio.", billCount_);
            if (rt::clip(billDescription_).empty())
                return refuse("No ha indicado la descripción.", window.find("?GLO:DESCRIPGIR"));
            if (billDaysValue_ == 0) return refuse("No ha indicado el intervalo de vencimiento", billDays_);
            if (billIssueValue_ == 0) return refuse("No ha indicado la fecha de emisión o expedición", billIssue_);
            if (billFirstValue_ == 0) return refuse("No ha indicado la fecha del primer vencimiento.", billFirst_);
            if (billTotalValue_.isZero()) return refuse("No ha indicado el  monto a financiar.", billTotal_);
            if (rt::clip(billCollector_).empty()) return refuse("No ha indicado el cobrador", collector_);
            if (bills_.empty()) bills_ = splitBills(billTotalValue_, billCountValue_, billFirstValue_, billDaysValue_);
            billsSumCheck();
            if (!ui::Confirm("Desea actualizar la información existente.")) return Select(collector_), level::Notify;
            BillIssue issue;
            issue.customer = GLO.CODIGO.str();
            issue.description = billDescription_;
            issue.salesperson = billCollector_;
            issue.issue = billIssueValue_;
            issue.days = billDaysValue_;
            issue.bills = bills_;
            if (saveBills(issue, printBillsValue_ == 1) == 0) {
                totals_ = movementTotals(GLO.CODIGO.str());
                prepareBills();
            }
            return level::Notify;
        } else if (f == changeBill_) {
            editBill();
            return level::Notify;
        } else if (f == cancelBills_) {
            chooseTab(tabMovements_);
            Select(code_);
            return level::Notify;
        } else if (f == collector_) {
            VEN.CODVEN = billCollector_;
            if (!rt::clip(billCollector_).empty() && VENDEDORES.file().get(VEN.KEYVEN01) != 0)
                pickSalesperson(billCollector_);
        } else {
            return -1;
        }
        return level::Benign;
    }

    // The highlighted bill in the bill form; a changed amount changes what is
    // issued once the list is left.
    void editBill() {
        const int row = window.control(billList_).selected;
        if (row < 1 || row > int(bills_.size())) return;
        payables::UpdateGiros(bills_, std::size_t(row - 1), billIssueValue_, {"UpdateGiros", "Giros"});
        showBills();
        billsSumCheck();
        window.display();
    }

    void billsSumCheck() {
        if (bills_.empty() || sumOf(bills_) == billTotalValue_) return;
        ui::Warn(
            "El monto total de los giros o letras de cambio es diferente al monto inicial. El mismo será ajustado");
        billTotalValue_ = sumOf(bills_);
    }

    // --- Saldos ---

    void showAgeing() {
        ageing_ = ageBalances(GLO.CODIGO.str(), DCT.FECHAPROCESO);
        for (std::size_t i = 0; i < std::size(kAges); ++i)
            window.setText(ageButtons_[i], std::string(rt::trim(rt::formatNumber(ageing_.*kAges[i].value, "@n-21.2"))));
        window.hide(ageList_);
        Select(ageButtons_[0]);
    }

    int showAged(char bucket) {
        std::vector<std::vector<std::string>> rows;
        for (const AgedDocument& d : ageing_.of(bucket))
            rows.push_back({d.number, rt::formatDate(d.issue, "@d06"), rt::formatDate(d.due, "@d06"),
                            std::string(rt::trim(rt::formatNumber(d.balance, "@n-23.2")))});
        const bool any = !rows.empty();
        window.setRows(ageList_, std::move(rows));
        window.setVisible(ageList_, any);
        if (any) window.setSelected(ageList_, 1);
        return level::Notify;
    }

    // --- state ---
    std::vector<const FileHandle*> opened_;
    bool tabSwitched_ = false;  // the focus moving because a tab came forward
    int sheet_ = 0, code_ = 0, search_ = 0, newCustomer_ = 0, currency_ = 0, close_ = 0;
    int tabMovements_ = 0, tabInvoice_ = 0, tabDebit_ = 0, tabPayment_ = 0, tabCredit_ = 0, tabBills_ = 0,
        tabAgeing_ = 0;
    std::unique_ptr<ui::BrowseClass> movements_, payments_, credits_;
    MovementRow row_;
    MovementTotals totals_;
    std::string name_;
    bool credit_ = false;
    Decimal rateA_, rateB_, rateC_;
    int debitFirst_ = 0;
    int print_ = 0, reprint_ = 0, dueChange_ = 0, change_ = 0, newDuePrompt_ = 0, newDue_ = 0;
    int newDueValue_ = 0;
    std::string dueControl_;
    std::vector<int> tax2Controls_, tax3Controls_, withholdingControls_, debitWithholdingControls_;
    // Factura
    KeyedDocument inv_;
    std::string numberValue_, salespersonValue_, descriptionValue_, classifierValue_;
    int issueValue_ = 0, daysValue_ = 0, dueValue_ = 0;
    std::uint8_t bookValue_ = 0;
    int number_ = 0, salesperson_ = 0, issue_ = 0, days_ = 0, due_ = 0, classifier_ = 0, net_ = 0, base_[3] = {},
        tax_[3] = {}, withholdingRate_ = 0, withheld_ = 0, acceptInvoice_ = 0, cancelInvoice_ = 0;
    // Nota de Débito
    KeyedDocument debit_;
    std::string debitNumber_, classifier1Value_;
    int debitIssueValue_ = 0, debitDaysValue_ = 0, debitDueValue_ = 0, debitCopies_ = 0;
    std::uint8_t debitBook_ = 0;
    int debitIssue_ = 0, debitDays_ = 0, debitDue_ = 0, classifier1_ = 0, debitBase_ = 0, debitTax_ = 0,
        debitWithholdingRate_ = 0, debitWithheld_ = 0, reprintDebit_ = 0, acceptDebit_ = 0, cancelDebit_ = 0;
    // Pago o Abono, Nota de Crédito
    std::int64_t number_shown_ = 0;
    int markPayment_ = 0, totalPayment_ = 0, reprintReceipt_ = 0, cancelPayment_ = 0, advanceNote_ = 0,
        reprintCredit_ = 0, markCredit_ = 0, billsFromCredit_ = 0, changeBill_ = 0, totalCredit_ = 0, cancelCredit_ = 0;
    // Giros
    std::vector<Bill> bills_;
    int billCountValue_ = 0, billIssueValue_ = 0, billDaysValue_ = 0, billFirstValue_ = 0;
    Decimal billTotalValue_;
    std::string billDescription_, billCollector_;
    std::uint8_t printBillsValue_ = 0;
    int billCount_ = 0, billIssue_ = 0, billDays_ = 0, billFirst_ = 0, billTotal_ = 0, collector_ = 0, printBills_ = 0,
        billList_ = 0, acceptBills_ = 0, cancelBills_ = 0;
    // Saldos
    Ageing ageing_;
    int ageButtons_[7] = {}, ageList_ = 0;
};

}  // namespace

void CuentasPorCobrar() {
    AccountWindow w;
    w.Run();
}

}  // namespace clinora::receivables
