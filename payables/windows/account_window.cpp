// The account window of one supplier: its documents with their applications
// and totals, the entry of invoices and credit notes, the marking of the
// documents to pay or to cover with a debit note, and the ageing.
#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/operaciones.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/forms/global_binding.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/products/info/common.hpp"
#include "core/products/support.hpp"
#include "core/shared/amounts.hpp"
#include "core/shared/station_rates.hpp"
#include "core/shared/transaction.hpp"
#include "payables/account/account.hpp"
#include "payables/globals.hpp"
#include "payables/module.hpp"
#include "payables/payables.hpp"
#include "platform/report/kit.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/picklist.hpp"
#include "platform/ui/window_manager.hpp"
#include "reports/formats/formats.hpp"
#include "reports/framework/dispatch.hpp"

namespace clinora::payables {

using namespace core;
using D = CPDOCUML_Record::F;
using P = PROCLIML_Record::F;

namespace {

// An amount in the second currency; 0 when the conversion fails.
Decimal inSecondCurrency(const Decimal& d) {
    bool ok = false;
    const Decimal v = Decimal::parse(std::string(rt::trim(CONVBC(d.toString(2)))), &ok);
    return ok ? v : Decimal(0);
}

// Takes the marks off the supplier's documents, telling when they stay.
void unmarkSupplier() {
    if (unmarkSupplierDocuments(GLO.CODIGO.str()) != 0)
        core::tellFailedWrite("Las marcas de los documentos del proveedor no se quitaron.");
}

}  // namespace

void Saldos_CXP_BC() {
    ui::WindowManager m("Saldos_CXP_BC");
    ui::Window& w = m.window;
    w.props().title = "Saldos otra moneda";
    w.prompt("?Prompt:Saldos", "Saldos en " + std::string(rt::clip(DCT.NOMBREMONEDA.str())));
    const std::pair<const char*, Dec17_2*> rows[] = {{"?LOC:TOTDEBBC", &PGLO.TOTDEBBC},
                                                     {"?LOC:TOTREBC", &PGLO.TOTREBC},
                                                     {"?LOC:TOTSALBC", &PGLO.TOTSALBC},
                                                     {"?LOC:TOTANTIBC", &PGLO.TOTANTIBC},
                                                     {"?LOC:SALDOCLIBC", &PGLO.SALDOCLIBC}};
    const char* captions[] = {"Débito:", "Crédito:", "Saldo movimiento:", "Anticipos:", "Saldo proveedor:"};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        w.prompt(std::string("?Prompt:") + (rows[i].first + 1), captions[i]);
        Dec17_2* value = rows[i].second;
        w.string(rows[i].first)
            .picture("@n(16.2)")
            .use(ui::bindWith([value] { return value->get().toString(2); }, [](const std::string&) { return true; }));
    }
    m.CancelControl = w.button("?Salir", "&Salir");
    m.Run();
}

namespace {

const char* const kBuckets[7][2] = {
    {"Por Vencer :", "0"}, {"Vencido :", "V"},    {"A 30 días :", "1"},         {"A 60 días :", "2"},
    {"A 90 días :", "3"},  {"A 120 días :", "4"}, {"A mas de 120 días :", "5"},
};

// One tax entry of a document tab: its text and the number it stands for.
struct TaxField {
    std::string text = "0.00";
    Decimal value, rate;
    int control = 0;
    void set(const Decimal& amount) {
        value = amount.round(2);
        text = shown(value);
    }
    void clear() {
        value = Decimal(0);
        rate = Decimal(0);
        text = "0.00";
    }
};

class AccountWindow : public info::CalculatorList {
public:
    int code, lookup, header, sheet, tabMoves, tabInvoice, tabCredit, tabPay, tabDebit, tabAgeing;
    int moves, statement, reprint, dueButton, duePrompt, dueEntry, modify, leave, currency;
    // invoice tab
    int invNumber, invControl, invDescription, invClassifier, invRegistered, invIssued, invDays, invDue, invNet,
        invBaseA, invBaseB, invBaseC, invAccept, invCancel, invBook, invFinance;
    TaxField taxA, taxB, taxC, tax2, tax3, withheld;
    // credit-note tab
    int ncNumber, ncDescription, ncDescription2, ncRegistered, ncDays, ncDue, ncNet, ncBase, ncAccept, ncCancel;
    TaxField ncVat, ncTax2, ncTax3, ncWithheld;
    // payment and debit-note tabs
    int payList, payChange, payTotal, payCancel, ndList, ndChange, ndTotal, ndAdvance, ndCancel;
    // bills of exchange
    int tabBills, billCount, billDescription, billIssued, billDays, billFirst, billTotal, billList, billAccept,
        billChange = 0, billCancel;
    // ageing
    int agedSummary, agedList;

    // NOLINTNEXTLINE(readability-function-size): the window's declaration
    AccountWindow() : CalculatorList("CuentasporPagar") {
        SharedKeys = core::products::kCalculatorKeys;
        ui::Window& w = window;
        w.props().title = "Cuentas por pagar";
        w.prompt("?Prompt:GLO:CODIGO", "Pro&veedor:");
        code = w.entry("?GLO:CODIGO", "@s25").use(bindGlobal(GLO.CODIGO)).tip("Indique el código del proveedor.");
        w.ref(code).alert(ui::key::F2).alert(ui::key::ESC).alert(ui::key::UP);
        lookup = w.button("?BuscarProveedor", "...").tip("[F2] Para buscar.");
        header = w.group("?Encabezado", "");
        w.prompt("?Prompt:LOC:NOMBRE", "Nombre:", header);
        w.string("?LOC:NOMBRE", header).picture("@s40").use(name_, 40);
        w.prompt("?Prompt:PRO:REPRESEN", "Representante:", header);
        w.string("?PRO:REPRESEN", header).picture("@s40").use(ui::bindField(PRO, P::REPRESEN));
        w.prompt("?Prompt:PRO:DIRECC1", "Dirección:", header);
        w.string("?PRO:DIRECC1", header).picture("@s60").use(ui::bindField(PRO, P::DIRECC1));
        w.string("?PRO:DIRECC2", header).picture("@s60").use(ui::bindField(PRO, P::DIRECC2));

        sheet = w.sheet("?CURRENTTAB");
        tabMoves = w.tab("?TAB5", "&Movimiento", sheet);
        moves = w.list("?Browse:1", tabMoves);
        w.ref(moves).alert(ui::key::ESC);
        // The totals side by side, each caption over its amount.
        const int sums = w.group("?Totales", "", tabMoves);
        total(sums, "?LOC:TOTDEB", "Débito:", totals_.debit, 1);
        total(sums, "?LOC:TOTRE", "Crédito:", totals_.credit, 2);
        total(sums, "?LOC:TOTANTI", "Anticipos:", totals_.advances, 3);
        total(sums, "?LOC:TOTSAL", "Saldo movimiento:", movement_, 4);
        total(sums, "?LOC:SALDOCLI", "Saldo proveedor:", balance_, 5);
        statement =
            w.button("?ImpEdoCta", "&Imp.Edo.Cta.", tabMoves).tip("Imprimir el Estado de Cuenta del Proveedor.");
        reprint = w.button("?Reimpresion", "&Reimpresión", tabMoves);
        dueButton = w.button("?Vencimiento", "Vencimiento", tabMoves);
        duePrompt = w.prompt("?Prompt:LOC:NUEVAFECHA", "Fecha entrega:", tabMoves);
        dueEntry = w.entry("?LOC:NUEVAFECHA", "@d06b", tabMoves).use(newDate_);
        w.ref(dueEntry).alert(ui::key::ENTER);
        modify = w.button("?Modificar", "&Modificar", tabMoves);

        tabInvoice = w.tab("?TabFactura", "&Factura ", sheet);
        invoiceTab(w);
        tabCredit = w.tab("?TabNotaCredito", "Nota de &Crédito  ", sheet);
        creditTab(w);

        tabPay = w.tab("?TabPago", "&Pago o Abono  ", sheet);
        payList = w.list("?Browse:2", tabPay);
        w.ref(payList).alert(ui::key::ENTER).alert(ui::key::ESC);
        total(tabPay, "?LOC:MONTOAPAGAR", "Pago/abono:", toPay_);
        w.prompt("?Prompt:GLO:CONTARPAG", "Documentos:", tabPay);
        w.string("?GLO:CONTARPAG", tabPay).picture("@n3").use(ui::bindByte(PGLO.CONTARPAG));
        total(tabPay, "?LOC:TOTANTI:2", "Anticipos:", totals_.advances);
        payChange = w.button("?CHANGE", "Pag./Abon.", tabPay);
        payTotal = w.button("?TOTALPAG", "&Totalizar", tabPay);
        payCancel = w.button("?CANCELARPAG", "&Cancelar", tabPay);

        tabDebit = w.tab("?TabNotaDebito", "Nota de &Débito", sheet);
        ndList = w.list("?Browse:3", tabDebit);
        w.ref(ndList).alert(ui::key::ENTER).alert(ui::key::ESC);
        total(tabDebit, "?LOC:MONTOAPAGAR:2", "Monto N/D:", toPay_);
        w.prompt("?Prompt:GLO:CONTARNC", "Documentos:", tabDebit);
        w.string("?GLO:CONTARNC", tabDebit).picture("@n3").use(ui::bindByte(PGLO.CONTARNC));
        ndChange = w.button("?CHANGE:2", "N/D", tabDebit);
        ndAdvance = w.button("?BUTTON22", "N/D A&nticipos", tabDebit);
        ndTotal = w.button("?TOTALNC", "&Totalizar", tabDebit);
        ndCancel = w.button("?CANCELARNC", "&Cancelar", tabDebit);

        tabBills = w.tab("?TabGiros", "Emisión &Giros  o letras de cambio", sheet);
        billsTab(w);

        tabAgeing = w.tab("?TabSaldos", "Sa&ldos  ", sheet);
        w.prompt("?Prompt:Resumen", "-------------------- Resumen --------------------", tabAgeing);
        agedSummary =
            w.list("?LIST4", tabAgeing).columns({"Saldo", "Monto"}).tip("Doble Click para mostrar documentos");
        w.prompt("?Prompt:Documentos", "-------------------- Documentos --------------------", tabAgeing);
        agedList = w.list("?LIST5", tabAgeing).columns({"Número", "Emisión", "Vencimiento", "Saldo"});
        leave = w.button("?Salir", "&Salir");
        currency = w.button("?BUTTON33", "Otra moneda").hidden().tip("Totales en la otra moneda");

        movesBrowse_ = std::make_unique<ui::BrowseClass>(*this, moves, CPDOCUML.access());
        auto& m = *movesBrowse_;
        m.AddColumn("Documento", "@s12", [this] { return row_.kind; })
            .AddColumn("Número", "@s10", [this] { return row_.number; })
            .AddField(CPD, D::FECEMIS, "Registro", "@d05")
            .AddField(CPD, D::FECVENC, "Vencimiento", "@d05")
            .AddField(CPD, D::DESCRIP1, "Descripción", "@s40")
            .AddColumn("Débito", "@n13.2B", [this] { return row_.debit.toString(); })
            .AddColumn("Crédito", "@n(13.2)B", [this] { return row_.credit.toString(); })
            .AddHidden(CPD, D::CONTROL)
            .AddHidden(CPD, D::TIPTRAN);
        const int order = m.AddSortOrder(CPD.KEYCPD02);
        m.AddRange(order, "0");
        m.AddRange(order, [] { return GLO.CODIGO.str(); });
        m.SetFilter(
            "MOVIMIENTO", [] { return listedInMovements(CPD.TIPTRAN.get()); },
            "(CPD:TIPTRAN <> 'DEVxFAC' and CPD:TIPTRAN <> 'N/E' and CPD:TIPTRAN <> 'PED' and "
            "CPD:TIPTRAN <> 'DEVxN/E' and CPD:TIPTRAN <> 'SOL' )");
        m.OnQueueRecord = [this] { row_ = movementRow(); };
        m.StyleRow = [this] {
            ui::RowStyle s;
            if (row_.icon == 1) s.icon = "~..\\imagenes\\DocCxP.ico";
            if (row_.icon == 2) s.icon = "~..\\imagenes\\DocCxP1.ico";
            return s;
        };
        payBrowse_ = documentList(payList, "Emis/Exp", "@n-13.2", "Monto pago");
        ndBrowse_ = documentList(ndList, "Emis", "@n13.2", "Monto N/D");
    }

    int Init() override {
        CPDOCUML.buffer().clear();
        PROCLIML.buffer().clear();
        const int rc = CalculatorList::Init();
        if (rc != ui::level::Benign) return rc;
        // The company's rate while the station has none, as in sales.
        const auto rates = core::stationTaxRates();
        rateA_ = rates[0];
        rateB_ = rates[1];
        rateC_ = rates[2];
        GLO.CANCOPIAS = GLO.COPIAS;
        GLO.CONTROL = "";
        SEC.CODUSER = GLO.CODUSER.str();
        if (SECUSUML.file().get(SEC.KEYSEC01) != 0) SECUSUML.buffer().clear();
        window.setVisible(dueButton, SEC.MODIFICAVCTOCXP == 1);
        DCT.MODIFDESCXP = SEC.MODIFDESCXP ? 1 : 0;
        window.setVisible(modify, DCT.MODIFDESCXP == 1);
        window.setVisible(invFinance, SEC.USAFINANCIAMCXP != 0);
        PAR.CONTROL = 1;
        companyRate_ = PARAMEML.file().get(PAR.KEYPAR01) == 0 ? PAR.IMPPOR.get() : Decimal(0);
        window.setVisible(currency, DCT.RECONVERSION != 0);
        if (DCT.RECONVERSION != 0) window.setText(currency, std::string(rt::clip(DCT.NOMBREMONEDA.str())));
        for (int c : {tax2.control, ncTax2.control}) window.setVisible(c, DCT.ACTIMP2 != 0);
        for (int c : {tax3.control, ncTax3.control}) window.setVisible(c, DCT.ACTIMP3 != 0);
        if (DCT.ACTIMP2 == 0) DCT.IDIMPUESTO2 = "No def";
        if (DCT.ACTIMP3 == 0) DCT.IDIMPUESTO3 = "No def";
        clearSupplier();
        Select(code);
        return rc;
    }

    int Kill() override {
        GLO.CODIGO = "";
        GLO.CONTROL = "";
        ui::clearKeyAliases();
        return CalculatorList::Kill();
    }

    int TakeSelected() override {
        const int f = Field();
        documentAliases();
        if (f == code) {
            // Only from the movements: the focus passes here too when another tab is chosen.
            if (window.control(sheet).selected == tabMoves) clearSupplier();
        } else if (f == moves && loaded()) {
            unmarkSupplier();
            refreshMoves();
        } else if (!documentChecks(f)) {
            return ui::level::Notify;
        } else if (f == billCount) {
            prepareBills();
        } else if ((f == billDescription || f == billIssued || f == billDays || f == billFirst || f == billTotal ||
                    f == billAccept) &&
                   !billsReady(f)) {
            return ui::level::Notify;
        }
        return CalculatorList::TakeSelected();
    }

    int TakeNewSelection() override {
        if (Field() == agedSummary && KeyCode() == ui::key::MOUSE_LEFT2) return showBucket(), ui::level::Notify;
        if (Field() == billList && KeyCode() == ui::key::MOUSE_LEFT2) return editBill(), ui::level::Notify;
        const int rc = CalculatorList::TakeNewSelection();
        if (Field() == sheet) tabChosen(window.control(sheet).selected);
        return rc;
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == code) return window.update(code), chooseSupplier(false), ui::level::Notify;
        if (f == lookup) return chooseSupplier(true), ui::level::Notify;
        if (f == leave) {
            if (loaded()) unmarkSupplier();
            SetResponse(ui::RequestCompleted);
            PostClose();
            return ui::level::Notify;
        }
        if (f == dueButton) return startDueChange(), ui::level::Notify;
        if (f == statement) return printStatement(), ui::level::Notify;
        if (f == currency) return secondCurrency(), ui::level::Notify;
        if (f == modify) return changeDescription(), ui::level::Notify;
        if (f == reprint) {
            if (movesBrowse_->Records() > 0 && movesBrowse_->UpdateBuffer(true))
                offerDocumentPrint(CPD.TIPTRAN.get(), CPD.CONTROL.get(), false);
            return Select(moves), ui::level::Notify;
        }
        if (f == payChange) return amountOfRow(*payBrowse_, payList), ui::level::Notify;
        if (f == ndChange) return amountOfRow(*ndBrowse_, ndList), ui::level::Notify;
        if (f == payTotal) return payMarked(), ui::level::Notify;
        if (f == ndTotal) return debitNoteOfMarked(), ui::level::Notify;
        if (f == ndAdvance) return advanceNote(), ui::level::Notify;
        if (f == payCancel || f == ndCancel) {
            unmarkSupplier();
            backToMovements();
            return ui::level::Notify;
        }
        if (f == billDays) {
            window.update(billDays);
            bills_.first = bills_.issued + bills_.days;
            window.display();
            return ui::level::Notify;
        }
        if (f == billTotal) return window.update(billTotal), splitSeries(), ui::level::Notify;
        if (f == billAccept) return issueSeries(), ui::level::Notify;
        if (f == billCancel) return backToMovements(), ui::level::Notify;
        if (f == billChange) return editBill(), ui::level::Notify;
        if (f == invAccept) return saveInvoice(), ui::level::Notify;
        if (f == invCancel) return prepareInvoice(), Select(tabMoves), ui::level::Notify;
        if (f == ncAccept) return saveCreditNote(), ui::level::Notify;
        if (f == ncCancel) return prepareCreditNote(), Select(tabMoves), ui::level::Notify;
        if (f == invNumber) return checkDuplicate("FAC", invoice_.number, invNumber), ui::level::Notify;
        if (f == ncNumber) return checkDuplicate("N/C", credit_.number, ncNumber), ui::level::Notify;
        if (f == invRegistered || f == invIssued || f == invDays) {
            invoice_.due = invoice_.issued + invoice_.days;
        } else if (f == invDue) {
            invoice_.days = std::abs(long(invoice_.due) - long(invoice_.issued));
        } else if (f == ncRegistered || f == ncDays) {
            credit_.due = credit_.registered + credit_.days;
        } else if (f == ncDue) {
            credit_.days = std::abs(long(credit_.due) - long(credit_.registered));
        } else if (f == invNet) {
            invoiceFromNet();
        } else if (f == invBaseA || f == invBaseB || f == invBaseC) {
            invoiceFromBases();
        } else if (f == taxA.control || f == tax2.control || f == tax3.control) {
            invoiceTaxEntry(f);
        } else if (f == withheld.control) {
            invoiceWithholding();
        } else if (f == ncNet || f == ncBase) {
            creditFromNet(f == ncNet);
        } else if (f == ncVat.control || f == ncTax2.control || f == ncTax3.control) {
            creditTaxEntry(f);
        } else if (f == ncWithheld.control) {
            creditWithholding();
        } else {
            return CalculatorList::TakeAccepted();
        }
        window.display();
        return ui::level::Notify;
    }

    int TakeAlertKey() override {
        const int f = Field(), k = KeyCode();
        if (f == code && k == ui::key::F2) return chooseSupplier(true), ui::level::Notify;
        // Esc or Up: the window closes; Enter takes the code.
        if (f == code && (k == ui::key::ESC || k == ui::key::UP)) return PostClose(), ui::level::Notify;
        if (f == moves && k == ui::key::ESC) return Select(code), ui::level::Notify;
        if ((f == invNumber || f == ncNumber) && (k == ui::key::SHIFT_TAB || k == ui::key::ESC || k == ui::key::UP)) {
            // Back from a document's first field: the movements and the supplier code.
            ui::clearKeyAliases();
            return backToMovements(), ui::level::Notify;
        }
        if (f == dueEntry) return finishDueChange(), ui::level::Notify;
        if (f == payList) {
            if (k == ui::key::ENTER) return amountOfRow(*payBrowse_, payList), ui::level::Notify;
            if (toPay_.isZero()) return backToMovements(), ui::level::Notify;
            return payMarked(), ui::level::Notify;
        }
        if (f == ndList) {
            if (k == ui::key::ENTER) return amountOfRow(*ndBrowse_, ndList), ui::level::Notify;
            if (!toPay_.isZero()) return debitNoteOfMarked(), ui::level::Notify;
            if (ui::Confirm("Desea Ud. crear una Nota de Débito especial (pago anticipado)."))
                return advanceNote(), ui::level::Notify;
            unmarkSupplier();
            return backToMovements(), ui::level::Notify;
        }
        return CalculatorList::TakeAlertKey();
    }

private:
    // A total under its caption; with `column`, in that column of a band.
    void total(int tab, const std::string& name, const char* caption, Decimal& value, int column = 0) {
        const int p = window.prompt("?Prompt:" + name.substr(1), caption, tab);
        const int v = window.string(name, tab).picture("@n(15.2)").use(value);
        if (column) {
            window.ref(p).hint(column, 1);
            window.ref(v).hint(column, 2);
        }
    }

    std::unique_ptr<ui::BrowseClass> documentList(int list, const char* issued, const char* balance,
                                                  const char* amount) {
        auto b = std::make_unique<ui::BrowseClass>(*this, list, CPDOCUML.access());
        b->AddField(CPD, D::TIPTRAN, "Dcmto.", "@s10")
            .AddField(CPD, D::NUMREF, "Número", "@s10")
            .AddField(CPD, D::FECEMIS, issued, "@d05")
            .AddField(CPD, D::FECVENC, "Vencimiento", "@d05")
            .AddField(CPD, D::DESCRIP1, "Descripción", "@s40")
            .AddField(CPD, D::MONTOSAL, "Saldo", balance)
            .AddField(CPD, D::MONTOPAG, amount, "@n13.2b")
            .AddHidden(CPD, D::CONTROL)
            .AddHidden(CPD, D::MARCA);
        const int order = b->AddSortOrder(CPD.KEYCPD03);
        b->AddRange(order, "0");
        b->AddRange(order, [] { return GLO.CODIGO.str(); });
        b->SetFilter(
            "ABIERTOS",
            [] {
                const std::string& k = CPD.TIPTRAN.get();
                return (k == "FAC" || k == "N/C" || k == "GIRO") && !CPD.MONTOSAL.get().isZero();
            },
            "((CPD:TIPTRAN ='FAC' or CPD:TIPTRAN = 'N/C' or CPD:TIPTRAN = 'GIRO') and CPD:MONTOSAL <> 0.00)");
        b->AddTotal(ui::TotalKind::Sum, toPay_, [] { return CPD.MONTOPAG.get(); });
        b->AddTotal(ui::TotalKind::Sum, base_, [] { return CPD.TEMP_BASE_IMP.get(); });
        b->AddTotal(ui::TotalKind::Sum, marked_, [] { return Decimal(CPD.MARCA.get() == 1 ? 1 : 0); });
        return b;
    }

    bool loaded() const { return loaded_; }

    // --- supplier -------------------------------------------------------------

    void clearSupplier() {
        newDate_ = 0;
        window.hide(duePrompt);
        window.hide(dueEntry);
        CPDOCUML.buffer().clear();
        PROCLIML.buffer().clear();
        PGLO.DebitNoteMode = 0;
        GLO.TIPREG = 0;
        GLO.CODIGO = "";
        name_.clear();
        loaded_ = false;
        prepareInvoice();
        prepareCreditNote();
        for (int t : {tabInvoice, tabCredit, tabPay, tabDebit, tabBills, tabAgeing}) window.disable(t);
        window.hide(statement);
        totals_ = {};
        movement_ = balance_ = Decimal(0);
        movesBrowse_->ResetFromTop();
        window.display();
    }

    void applyTabRights() {
        window.setVisible(tabInvoice, DCT.ACTFACCXP != 0);
        window.setVisible(tabCredit, DCT.ACTNDCXP != 0);
        window.setVisible(tabPay, DCT.ACTPAGCXP != 0);
        window.setVisible(tabDebit, DCT.ACTNCCXP != 0);
        window.setVisible(tabBills, DCT.ACTGIRCXP != 0);
        window.unhide(statement);
    }

    // The supplier's statement in the station's statement format.
    void printStatement() {
        report::FRB.ReportSearchPath = "";
        report::FRB.ReportFileName = std::string(rt::clip(DCT.EDOCUENTACXP.str()));
        report::FRB.ReportEditAction = 0;
        reports::CallReportType("Formatos_Documentos");
        Select(moves);
    }

    // The five totals in the second currency, shown in a small window.
    void secondCurrency() {
        PGLO.TOTDEBBC = inSecondCurrency(totals_.debit);
        PGLO.TOTREBC = inSecondCurrency(totals_.credit);
        PGLO.TOTSALBC = inSecondCurrency(movement_);
        PGLO.TOTANTIBC = inSecondCurrency(totals_.advances);
        PGLO.SALDOCLIBC = inSecondCurrency(balance_);
        Saldos_CXP_BC();
        Select(moves);
    }

    void chooseSupplier(bool pick) {
        bool found = false;
        if (!pick && !rt::blank(GLO.CODIGO.str())) {
            PRO.TIPREG = 0;
            PRO.CODIGO = GLO.CODIGO.str();
            found = PROCLIML.file().get(PRO.KEYPRO01) == 0;
        }
        if (!found) {
            ui::GlobalRequest = ui::SelectRecord;
            SelecProveedores();
            found = ui::GlobalResponse == ui::RequestCompleted;
            if (found) {
                PRO.TIPREG = 0;
                PRO.CODIGO = GLO.CODIGO.str();
                found = PROCLIML.file().get(PRO.KEYPRO01) == 0;
            }
        }
        if (!found) {
            GLO.CODIGO = "";
            window.display();
            Select(code);
            return;
        }
        GLO.CODIGO = PRO.CODIGO.get();
        GLO.TIPREG = 0;
        name_ = PRO.NOMBRE.get().substr(0, 40);
        loaded_ = true;
        for (int t : {tabInvoice, tabCredit, tabPay, tabDebit, tabBills, tabAgeing}) window.enable(t);
        applyTabRights();
        refreshMoves();
        Select(moves);
    }

    void refreshMoves() {
        totals_ = loaded() ? accountTotals(GLO.CODIGO.str()) : AccountTotals{};
        movement_ = totals_.movement();
        balance_ = totals_.balance();
        movesBrowse_->ResetFromTop();
        window.display();
    }

    // While a field of the invoice or the credit note has the focus, Up and
    // Esc step back and Down goes on; elsewhere the keys are their own.
    void documentAliases() {
        const int tab = window.control(sheet).selected;
        if (tab != tabInvoice && tab != tabCredit) return ui::clearKeyAliases();
        ui::setKeyAlias(ui::key::UP, ui::key::SHIFT_TAB);
        ui::setKeyAlias(ui::key::ESC, ui::key::SHIFT_TAB);
        ui::setKeyAlias(ui::key::DOWN, ui::key::TAB);
    }

    void backToMovements() {
        window.control(sheet).selected = tabMoves;
        tabChosen(tabMoves);
        Select(code);
    }

    void tabChosen(int tab) {
        window.setEnabled(code, tab == tabMoves);
        window.setVisible(header, tab == tabMoves || tab == tabPay || tab == tabDebit);
        if (tab == tabMoves) {
            refreshMoves();
        } else if (tab == tabInvoice) {
            prepareInvoice();
        } else if (tab == tabCredit) {
            PGLO.MTOANTICIPOMSG = totals_.advances;
            prepareCreditNote();
        } else if (tab == tabPay || tab == tabDebit) {
            unmarkSupplier();
            preparePayments(tab == tabPay ? *payBrowse_ : *ndBrowse_);
            Select(tab == tabPay ? payList : ndList);
        } else if (tab == tabBills) {
            prepareBills();
        } else if (tab == tabAgeing) {
            ageing_ = computeAgeing(GLO.CODIGO.str(), DCT.FECHAPROCESO);
            const Decimal* sums[] = {&ageing_.notDue, &ageing_.overdue, &ageing_.d30,    &ageing_.d60,
                                     &ageing_.d90,    &ageing_.d120,    &ageing_.over120};
            std::vector<std::vector<std::string>> rows;
            for (int i = 0; i < 7; ++i) rows.push_back({kBuckets[i][0], shown(*sums[i], "@n-21.2b")});
            window.setRows(agedSummary, rows);
            window.setRows(agedList, {});
        }
        window.display();
    }

    void showBucket() {
        const int row = window.control(agedSummary).selected;
        if (row < 1 || row > 7) return;
        std::vector<std::vector<std::string>> rows;
        for (const auto& d : agedIn(ageing_, kBuckets[row - 1][1][0]))
            rows.push_back({d.number, rt::formatDate(d.issued, "@d06"), rt::formatDate(d.due, "@d06"),
                            shown(d.balance, "@n-23.2")});
        window.setRows(agedList, rows);
        if (!rows.empty()) {
            window.setSelected(agedList, 1);
            Select(agedList);
        }
    }

    // --- payments and debit notes --------------------------------------------

    void preparePayments(ui::BrowseClass& list) {
        PGLO.DebitNoteMode = 0;
        PGLO.NUMRECIBO = "";
        PGLO.BASEIMPONIBLE = Decimal(0);
        PGLO.NOTAESPECIAL = 0;
        GLO.MOVIMIENTO = 1;
        PGLO.DocumentToPayControl = "";
        refreshList(list);
    }

    void refreshList(ui::BrowseClass& list) {
        toPay_ = base_ = marked_ = Decimal(0);
        list.ResetFromTop();
        const Byte count = Byte(marked_.round(0).toString() == "0" ? 0 : std::stoi(marked_.round(0).toString()));
        (&list == payBrowse_.get() ? PGLO.CONTARPAG : PGLO.CONTARNC) = count;
        PGLO.BASEIMPONIBLE = base_;
        window.setVisible(ndAdvance, toPay_.isZero());
        window.setVisible(ndTotal, !toPay_.isZero());
        window.display();
    }

    void amountOfRow(ui::BrowseClass& list, int control) {
        if (list.Records() == 0 || !list.UpdateBuffer()) return Select(control);
        PGLO.SelectedDocumentControl = CPD.CONTROL.get();
        PGLO.MTOANTICIPOMSG = totals_.advances;
        PagarDetalleCxP_Frm();
        refreshList(list);
        Select(control);
    }

    void afterPosting(ui::BrowseClass& list, int control) {
        ui::clearKeyAliases();
        totals_ = accountTotals(GLO.CODIGO.str());
        if (PGLO.GRABO == 1) preparePayments(list);
        Select(control);
    }

    void payMarked() {
        if (toPay_.isZero()) return Select(payList);
        GLO.TOTALPAGO = toPay_;
        PGLO.NUMRECIBO = "";
        PGLO.GRABO = 0;
        GLO.MOVIMIENTO = 0;
        PGLO.NOTAESPECIAL = 0;
        PGLO.DocumentToPayControl = "";
        if (PGLO.CONTARPAG < 2) {
            const auto marked = markedDocuments(GLO.CODIGO.str());
            if (!marked.empty()) PGLO.DocumentToPayControl = marked.front();
            totalpagoCxP_UNO();
            PGLO.DocumentToPayControl = "";
        } else {
            totalpagoCxP_VARIOS();
        }
        afterPosting(*payBrowse_, payList);
    }

    void debitNoteOfMarked() {
        PGLO.DebitNoteMode = 0;
        if (toPay_.isZero()) return Select(ndList);
        GLO.TOTALPAGO = toPay_;
        PGLO.NUMRECIBO = "";
        PGLO.NUMEROPAGO = 0;
        PGLO.GRABO = 0;
        GLO.MOVIMIENTO = 1;
        PGLO.NOTAESPECIAL = 0;
        PGLO.DebitNoteMode = 1;
        if (PGLO.CONTARNC != 1) {
            ui::Warn("Para aplicar ND se debe seleccionar un solo documento.");
            return Select(ndList);
        }
        const auto marked = markedDocuments(GLO.CODIGO.str());
        PGLO.DocumentToPayControl = marked.empty() ? std::string() : marked.front();
        totalpagoCxPconNotaDebito();
        PGLO.DocumentToPayControl = "";
        PGLO.DebitNoteMode = 0;
        afterPosting(*ndBrowse_, ndList);
    }

    void advanceNote() {
        PGLO.DebitNoteMode = 0;
        if (!toPay_.isZero()) return Select(ndList);
        GLO.TOTALPAGO = Decimal(0);
        PGLO.NUMEROPAGO = 0;
        PGLO.GRABO = 0;
        PGLO.NOTAESPECIAL = 1;
        GLO.MOVIMIENTO = 1;
        totalpagoCxP_VARIOS();
        PGLO.NOTAESPECIAL = 0;
        afterPosting(*ndBrowse_, ndList);
    }

    // --- due date -------------------------------------------------------------

    void startDueChange() {
        if (movesBrowse_->Records() == 0 || !movesBrowse_->UpdateBuffer(true) || CPD.TIPTRAN.get() != "FAC")
            return Select(moves);
        // The stored invoice, not the row: another station may have paid it meanwhile.
        if (CPDOCUML.file().get(CPD.KEYCPD01) != 0) return Select(moves);
        if (CPD.MONTOSAL.get().isZero()) return ui::Warn("La factura seleccionada no posee saldo."), Select(moves);
        if (CPD.DIASVEN.get() == 0)
            return ui::Warn("La factura seleccionada no tiene dias de vencimiento."), Select(moves);
        dueControl_ = CPD.CONTROL.get();
        newDate_ = 0;
        window.unhide(duePrompt);
        window.unhide(dueEntry);
        window.display();
        Select(dueEntry);
    }

    // The "&Modificar" button: the description form on the highlighted document.
    void changeDescription() {
        if (movesBrowse_->Records() == 0 || !movesBrowse_->UpdateBuffer(true)) return Select(moves);
        ui::GlobalRequest = ui::ChangeRecord;
        CambiaDescripcionCxP_FRM();
        refreshMoves();
        Select(moves);
    }

    void finishDueChange() {
        if (ui::Confirm("Esta ud. seguro de cambiar la fecha de vencimiento, en base a la fecha de entrega?")) {
            if (window.update(dueEntry)) changeDueDate(dueControl_, newDate_);
            refreshMoves();
        }
        window.hide(duePrompt);
        window.hide(dueEntry);
        Select(moves);
    }

    // --- bills of exchange -----------------------------------------------------

    struct BillsValues {
        int count = 0, days = 0, issued = 0, first = 0;
        std::string description;
        Decimal total;
    };

    void billsTab(ui::Window& w) {
        const int t = tabBills;
        billCount = promptedEntry(w, t, "?GLO:NUMGIR", "Nro. Ltras de cambio:", "@n4", bills_.count, 0);
        w.ref(billCount).tip("Cantidad total de giros o letras de cambio.");
        billDescription = promptedEntry(w, t, "?GLO:DESCRIPGIR", "Descripción:", "@s40", bills_.description, 40);
        w.ref(billDescription).tip("Descripción de los giros o letras de cambio.");
        billIssued = promptedEntry(w, t, "?GLO:FECHA", "F.Emisión o expedición:", "@d06b", bills_.issued, 0);
        w.ref(billIssued).tip("Fecha de emisión o expedición de los giros o letras de cambio.");
        billDays = promptedEntry(w, t, "?GLO:DIASGIR", "Días de Vencimiento:", "@n4", bills_.days, 0);
        w.ref(billDays).tip("Cantidad de días de vencimiento entre los giros o letras de cambio.");
        billFirst = promptedEntry(w, t, "?GLO:FECVEN", "1 er Vencimiento:", "@d06b", bills_.first, 0);
        w.ref(billFirst).tip("Fecha del primer vencimiento.");
        billTotal = promptedEntry(w, t, "?GLO:TOTALPAGO", "Monto Global:", "@n18.2", bills_.total, 0);
        w.ref(billTotal).tip("Monto total a distribuir entre la cantidad de giros o letras de cambio.");
        billList = w.list("?LIST:3", t).columns({"Giro/LC", "Vencimiento", "Monto"});
        w.prompt("?Prompt:LOC:TOTG", "Total:", t);
        w.string("?LOC:TOTG", t).picture("@n6b").use(billsShown_);
        w.string("?LOC:TOTM", t).picture("@n18.2b").use(billsSum_);
        billAccept = w.button("?ACTUALIZARGIROS", "&Aceptar", t);
        billCancel = w.button("?CANCELARGIROS", "Cancelar", t);
        billChange = w.button("?CHANGE:3", "&Modificar", t).tip("Modificar el vencimiento o el monto del giro");
    }

    void prepareBills() {
        bills_ = {};
        bills_.issued = DCT.FECHAPROCESO;
        series_.clear();
        showBills();
    }

    void showBills() {
        std::vector<std::vector<std::string>> rows;
        billsSum_ = Decimal(0);
        for (const Bill& b : series_) {
            rows.push_back({b.number, rt::formatDate(b.due, "@d06"), shown(b.amount, "@n-23.2")});
            billsSum_ += b.amount;
        }
        billsShown_ = int(series_.size());
        window.setRows(billList, rows);
        window.display();
    }

    // The checks of the fields before `f`, as the focus reaches it.
    bool billsReady(int f) {
        auto fail = [this](const char* text, int control) {
            ui::Warn(text);
            Select(control);
            return false;
        };
        const bool all = f == billAccept;
        if ((all || f == billDescription) && bills_.count == 0)
            return fail("No ha indicado el numero de giros o letras de cambio.", billCount);
        if ((all || f == billIssued) && rt::blank(bills_.description))
            return fail("No ha indicado la descripción.", billDescription);
        if ((all || f == billFirst) && bills_.days == 0)
            return fail("No ha indicado el intervalo de vencimiento", billDays);
        if ((all || f == billDays) && bills_.issued == 0)
            return fail("No ha indicado la fecha de emisión o expedición", billIssued);
        if ((all || f == billTotal) && bills_.first == 0)
            return fail("No ha indicado la fecha del primer vencimiento.", billFirst);
        if (all && bills_.total.isZero()) return fail("No ha indicado el  monto a financiar.", billTotal);
        return true;
    }

    void splitSeries() {
        if (bills_.first < bills_.issued) {
            ui::Warn("La fecha del primer vencimiento no puede ser menor a la fecha de emisión.");
            bills_.first = 0;
            window.display();
            return Select(billFirst);
        }
        if (bills_.total.isZero()) return ui::Warn("Monto no puede ser cero."), Select(billTotal);
        series_ = splitBills(bills_.total, bills_.count, bills_.first, bills_.days);
        showBills();
    }

    // The highlighted bill in the bill form; a changed amount changes the
    // global amount, after saying so.
    void editBill() {
        const int row = window.control(billList).selected;
        if (row < 1 || row > int(series_.size())) return;
        UpdateGiros(series_, std::size_t(row - 1), bills_.issued);
        showBills();
        if (sumOf(series_) != bills_.total) {
            ui::Warn(
                "El monto total de los giros o letras de cambio, es diferente al monto inicial. El mismo será "
                "ajustado");
            bills_.total = sumOf(series_);
            window.display();
        }
    }

    void issueSeries() {
        if (series_.empty()) splitSeries();
        if (series_.empty()) return;
        if (!ui::Confirm("Desea actualizar la información existente.")) return Select(billTotal);
        BillSeries s;
        s.description = bills_.description;
        s.issued = bills_.issued;
        s.days = bills_.days;
        s.seller = PRO.CODVEN.get();
        if (issueBills(s, series_) != 0) return Select(billTotal);
        totals_ = accountTotals(GLO.CODIGO.str());
        prepareBills();
        Select(billCount);
    }

    // --- invoice and credit-note tabs -----------------------------------------

    // A prompt and its entry on a tab, bound to `var`.
    template <class V>
    static int promptedEntry(ui::Window& w, int tab, const char* name, const char* caption, const char* picture, V& var,
                             int chars) {
        w.prompt(std::string("?Prompt:") + (name + 1), caption, tab);
        if constexpr (std::is_same_v<V, std::string>)
            return int(w.entry(name, picture, tab).use(var, std::size_t(chars)));
        else
            return int(w.entry(name, picture, tab).use(var));
    }

    int taxEntry(ui::Window& w, int tab, const char* name, const char* caption, TaxField& t) {
        w.prompt(std::string("?Prompt:") + (name + 1), caption, tab);
        t.control = w.entry(name, "@s20", tab).use(t.text, 50);
        return t.control;
    }

    void invoiceTab(ui::Window& w) {
        const int t = tabInvoice;
        auto entry = [&](const char* name, const char* caption, const char* picture, auto& var, int chars = 0) {
            return promptedEntry(w, t, name, caption, picture, var, chars);
        };
        invNumber = entry("?LOC:NUMREF", "Número:", "@s30", invoice_.number, 30);
        w.ref(invNumber).alert(ui::key::SHIFT_TAB).alert(ui::key::ESC).alert(ui::key::UP);
        invDescription = entry("?LOC:DESCRIP1", "Descripción:", "@s60", invoice_.description1, 60);
        invRegistered = entry("?LOC:FECEMIS", "Fecha registro:", "@d06b", invoice_.registered);
        invIssued = entry("?LOC:FECHAEMISIONCOMPRA", "Fecha emisión:", "@d06b", invoice_.issued);
        invDays = entry("?LOC:DIASVEN", "Días:", "@n4", invoice_.days);
        invDue = entry("?LOC:FECVENC", "Vencimiento:", "@d06b", invoice_.due);
        invNet = entry("?LOC:MONTOSUB", "Monto neto:", "@n-23.2", invoice_.net);
        invBaseA = entry("?GLO:BASEIMPONIBLE", "Base imponible A:", "@n-23.2", baseA_);
        taxEntry(w, t, "?LOC:MONTOIMP", "Impuesto A:", taxA);
        invBaseB = entry("?GLO:BASEIMPONIBLER", "Base imponible B:", "@n-23.2", baseB_);
        taxEntry(w, t, "?LOC:MONTOIMPR", "Impuesto B:", taxB);
        invBaseC = entry("?GLO:BASEIMPONIBLEL", "Base imponible C:", "@n-23.2", baseC_);
        taxEntry(w, t, "?LOC:MONTOIMPL", "Impuesto C:", taxC);
        taxEntry(w, t, "?LOC:MONTOIMP2", "Impuesto 2:", tax2);
        taxEntry(w, t, "?LOC:MONTOIMP3", "Impuesto 3:", tax3);
        taxEntry(w, t, "?LOC:MONTOIMPRET", "Retenido:", withheld);
        w.prompt("?Prompt:LOC:MONTOTOT", "Total:", t);
        w.string("?LOC:MONTOTOT", t).picture("@n-23.2").use(invoiceTotal_);
        invFinance = w.group("?GrupoFinanciamiento", "", t);
        w.prompt("?Prompt:LOC:OPERACIONES", "Clasificador documento:", invFinance);
        invClassifier = w.entry("?LOC:OPERACIONES", "@s30", invFinance).use(invoice_.classifier, 30);
        w.prompt("?Prompt:LOC:NROCONTROLCOMPRA", "Control fiscal:", invFinance);
        invControl = w.entry("?LOC:NROCONTROLCOMPRA", "@s30", invFinance).use(invoice_.fiscalControl, 30);
        invBook = w.check("?LOC:AFECTALIBRO", "¿ Afecta libro de compras ?", invFinance).use(affectsBook_);
        invAccept = w.button("?ACEPTARFAC", "&Aceptar", t);
        invCancel = w.button("?CANCELARFAC", "Cancelar", t);
    }

    void creditTab(ui::Window& w) {
        const int t = tabCredit;
        auto entry = [&](const char* name, const char* caption, const char* picture, auto& var, int chars = 0) {
            return promptedEntry(w, t, name, caption, picture, var, chars);
        };
        ncNumber = entry("?LOC:NUMREF1", "Número:", "@s30", credit_.number, 30);
        w.ref(ncNumber).alert(ui::key::SHIFT_TAB).alert(ui::key::ESC).alert(ui::key::UP);
        ncDescription = entry("?LOC:DESCRIP11", "Descripción:", "@s60", credit_.description1, 60);
        ncDescription2 = w.entry("?LOC:DESCRIP21", "@s60", t).use(credit_.description2, 60);
        ncRegistered = entry("?LOC:FECEMIS1", "Fecha registro:", "@d06b", credit_.registered);
        ncDays = entry("?LOC:DIASVEN1", "Días:", "@n4", credit_.days);
        ncDue = entry("?LOC:FECVENC1", "Vencimiento:", "@d06b", credit_.due);
        ncNet = entry("?LOC:MONTOSUB1", "Monto neto:", "@n-23.2", credit_.net);
        ncBase = entry("?GLO:BASEIMPONIBLE1", "Base imponible:", "@n-23.2", credit_.base);
        taxEntry(w, t, "?LOC:MONTOIMP1", "Impuesto:", ncVat);
        taxEntry(w, t, "?LOC:MONTOIMP12", "Impuesto 2:", ncTax2);
        taxEntry(w, t, "?LOC:MONTOIMP13", "Impuesto 3:", ncTax3);
        taxEntry(w, t, "?LOC:MONTOIMPRET1", "Retenido:", ncWithheld);
        w.prompt("?Prompt:LOC:MONTOTOT1", "Total N/D:", t);
        w.string("?LOC:MONTOTOT1", t).picture("@n-23.2").use(creditTotal_);
        ncAccept = w.button("?ACEPTARND", "&Aceptar", t);
        ncCancel = w.button("?CANCELARND", "Cancelar", t);
    }

    void prepareInvoice() {
        invoice_ = {};
        invoice_.registered = invoice_.issued = DCT.FECHAPROCESO;
        invoice_.due = invoice_.issued;
        baseA_ = baseB_ = baseC_ = Decimal(0);
        for (TaxField* t : {&taxA, &taxB, &taxC, &tax2, &tax3, &withheld}) t->clear();
        invoiceRates();
        affectsBook_ = 1;
        invoiceTotal_ = Decimal(0);
        if (loaded()) Select(invNumber);
    }

    void prepareCreditNote() {
        credit_ = {};
        credit_.kind = "N/C";
        credit_.registered = DCT.FECHAPROCESO;
        credit_.due = credit_.registered;
        for (TaxField* t : {&ncVat, &ncTax2, &ncTax3, &ncWithheld}) t->clear();
        creditRates();
        creditTotal_ = Decimal(0);
        if (loaded()) Select(ncNumber);
    }

    bool exempt() const { return rt::clip(PRO.TIPOCLI.get()) == "Exento"; }

    // The rates a document starts from, and starts from again when its amount is keyed anew.
    void invoiceRates() {
        appliedA_ = rateA_;
        appliedB_ = rateB_;
        appliedC_ = rateC_;
        withholdingRate_ = DCT.CONESPECIAL && !exempt() ? PRO.PORRETIMP.get() : Decimal(0);
        tax2.rate = DCT.IMPPOR2.get();
        tax3.rate = DCT.IMPPOR3.get();
    }
    void creditRates() {
        ncVat.rate = rateA_;
        ncWithheld.rate = DCT.CONESPECIAL && !exempt() ? PRO.PORRETIMP.get() : Decimal(0);
        ncTax2.rate = DCT.IMPPOR2.get();
        ncTax3.rate = DCT.IMPPOR3.get();
    }

    void recalcInvoice() {
        if (DCT.ACTIMP2 == 0) tax2.clear();
        if (DCT.ACTIMP3 == 0) tax3.clear();
        if (DCT.CONESPECIAL == 0) withheld.clear();
        invoiceTotal_ = invoice_.net + taxA.value + taxB.value + taxC.value + tax2.value + tax3.value - withheld.value;
    }

    void otherTaxes(TaxField& t2, TaxField& t3, const Decimal& base) {
        t2.set(t2.rate * base / Decimal(100));
        t3.set(t3.rate * base / Decimal(100));
    }

    void invoiceFromNet() {
        baseA_ = invoice_.net;
        if (!exempt()) {
            taxA.set(appliedA_ * invoice_.net / Decimal(100));
            withheld.set((taxB.value + taxA.value + taxC.value) * withholdingRate_ / Decimal(100));
            otherTaxes(tax2, tax3, baseA_);
        }
        recalcInvoice();
    }

    void invoiceFromBases() {
        otherTaxes(tax2, tax3, baseA_);
        taxA.set(baseA_ * appliedA_ / Decimal(100));
        taxB.set(baseB_ * appliedB_ / Decimal(100));
        taxC.set(baseC_ * appliedC_ / Decimal(100));
        withheld.set((taxB.value + taxA.value + taxC.value) * withholdingRate_ / Decimal(100));
        recalcInvoice();
    }

    // An amount or a percentage typed into a tax entry of a tab.
    bool taxTyped(TaxField& t, const Decimal& base, Decimal& rate) {
        window.update(t.control);
        const AmountEntry e = amountOrPercent(t.text, base, base);
        if (!e.refusal.empty()) {
            ui::Warn(e.refusal);
            t.clear();
            rate = Decimal(0);
            Select(t.control);
            return false;
        }
        t.set(e.amount);
        rate = e.rate;
        return true;
    }

    void roundingQuestion(Decimal& rate) {
        if (rate == companyRate_ || rate.isZero()) return;
        if (ui::Confirm("Matemáticamente, por efectos del redondeo el porcentaje del " + GLO.IDIMPUESTO.str() + " da " +
                            rate.toString() + "%.|¿Desea redondear el porcentaje a " +
                            std::string(rt::trim(rt::formatNumber(companyRate_, "@n7.2"))) + "%?. ",
                        true))
            rate = companyRate_;
    }

    void invoiceTaxEntry(int f) {
        TaxField& t = f == taxA.control ? taxA : f == tax2.control ? tax2 : tax3;
        Decimal& rate = f == taxA.control ? appliedA_ : t.rate;
        if (!taxTyped(t, baseA_, rate)) {
            if (&t == &taxA) {
                withheld.clear();
                withholdingRate_ = Decimal(0);
            }
            return recalcInvoice();
        }
        if (&t == &taxA) {
            const bool typedAmount = taxA.text.find('%') == std::string::npos;
            if (typedAmount) withholdingRate_ = taxA.value.isZero() ? Decimal(0) : PRO.PORRETIMP.get();
            otherTaxes(tax2, tax3, baseA_);
            recalcInvoice();
            roundingQuestion(appliedA_);
        }
        recalcInvoice();
    }

    void invoiceWithholding() {
        window.update(withheld.control);
        const Decimal taxes = taxA.value + taxB.value + taxC.value;
        AmountRules rules;
        rules.leadingMarks = false;
        rules.tooMuch = "Retención no puede ser mayor a los impuestos.";
        rules.trailingAbove100 = "% Retención no  puede ser mayor al 100 %.";
        const AmountEntry e = amountOrPercent(withheld.text, taxes, taxes, rules);
        if (!e.refusal.empty()) {
            ui::Warn(e.refusal);
            withheld.clear();
            withholdingRate_ = Decimal(0);
            Select(withheld.control);
        } else {
            withheld.set(e.amount);
            withholdingRate_ = e.rate;
        }
        recalcInvoice();
    }

    void recalcCredit() {
        if (DCT.ACTIMP2 == 0) ncTax2.clear();
        if (DCT.ACTIMP3 == 0) ncTax3.clear();
        if (DCT.CONESPECIAL == 0) ncWithheld.clear();
        creditTotal_ = credit_.net + ncVat.value - ncWithheld.value + ncTax2.value + ncTax3.value;
    }

    void creditFromNet(bool fromNet) {
        if (fromNet) credit_.base = credit_.net;
        if (!fromNet || !exempt()) {
            ncVat.set(ncVat.rate * credit_.base / Decimal(100));
            ncWithheld.set(ncWithheld.rate * ncVat.value / Decimal(100));
            otherTaxes(ncTax2, ncTax3, credit_.base);
        }
        recalcCredit();
    }

    void creditTaxEntry(int f) {
        TaxField& t = f == ncVat.control ? ncVat : f == ncTax2.control ? ncTax2 : ncTax3;
        if (!taxTyped(t, credit_.base, t.rate)) {
            if (&t == &ncVat) ncWithheld.clear();
            return recalcCredit();
        }
        if (&t == &ncVat) {
            if (ncVat.text.find('%') == std::string::npos) ncWithheld.rate = PRO.PORRETIMP.get();
            otherTaxes(ncTax2, ncTax3, credit_.base);
            roundingQuestion(ncVat.rate);
        }
        recalcCredit();
    }

    void creditWithholding() {
        window.update(ncWithheld.control);
        AmountRules rules;
        rules.tooMuch = "Retención no puede ser mayor al monto neto de la transacción.";
        rules.leadingAbove100 = "retención no puede ser mayor al 100 %.";
        rules.trailingAbove100 = "% Retención no  puede ser mayor al 100 %.";
        const AmountEntry e = amountOrPercent(ncWithheld.text, credit_.base, ncVat.value, rules);
        if (!e.refusal.empty()) {
            ui::Warn(e.refusal);
            ncWithheld.clear();
            Select(ncWithheld.control);
        } else {
            ncWithheld.set(e.amount);
            ncWithheld.rate = e.rate;
            otherTaxes(ncTax2, ncTax3, credit_.base);
        }
        recalcCredit();
    }

    void checkDuplicate(const char* kind, std::string& number, int control) {
        window.update(control);
        CPDALIAS.buffer().clear();
        ACP.TIPREG = 0;
        ACP.CODIGO = GLO.CODIGO.str();
        ACP.TIPTRAN = kind;
        ACP.NUMREF = number;
        data::RecordFile& f = CPDALIAS.file();
        if (!rt::blank(number) && f.setKeyFrom(ACP.KEYCPD03) == 0 && f.next() == 0 && ACP.TIPREG.get() == 0 &&
            ACP.CODIGO.get() == GLO.CODIGO.str() && ACP.TIPTRAN.get() == kind && ACP.NUMREF.get() == number) {
            ui::Warn("Nro. de documento ya existe, para este proveedor.");
            number.clear();
            Select(control);
        } else if (std::string_view(kind) == "FAC") {
            invoice_.fiscalControl = number;
        }
        window.display();
    }

    // A check sends the focus back to the field to mend; arriving there is not checked again.
    void sendBack(int control) {
        sentBack_.push_back(control);
        Select(control);
    }
    bool documentChecks(int f) {
        if (const auto back = std::find(sentBack_.begin(), sentBack_.end(), f); back != sentBack_.end()) {
            sentBack_.erase(back);
            return true;
        }
        return invoiceChecks(f) && creditChecks(f);
    }

    // The first tax's rate of a tab is none, or one of the station's three.
    bool configuredRate(const Decimal& rate) {
        if (rate.isZero() || rate == rateA_ || rate == rateB_ || rate == rateC_) return true;
        ui::Message("% de " + GLO.IDIMPUESTO.str() + " no puede ser diferente a los configurados",
                    "Mensaje de advertencia", rt::Icon::Exclamation);
        return false;
    }

    // The checks of the invoice's fields before `f`, as the focus reaches it (all of them for
    // "&Aceptar"). A missing number is said and the rest still checked; any other failure ends
    // there. False when the focus was sent back.
    bool invoiceChecks(int f) {
        std::string_view checks;
        if (f == invDescription)
            checks = "N";
        else if (f == invRegistered)
            checks = "ND";
        else if (f == invDays)
            checks = "NDR";
        else if (f == invDue)
            checks = "NDRE";
        else if (f == invNet)
            checks = "NDREV";
        else if (f == taxA.control || f == tax2.control || f == tax3.control || f == withheld.control)
            checks = "NDREVM";
        else if (f == invBaseA)
            checks = "M";
        else if (f == invAccept)
            checks = "NDREVMT";
        else
            return true;
        sentBack_.clear();
        Update();
        if (f == invNet || f == invBaseA) invoiceRates();
        auto fail = [this](const char* text, int control) {
            ui::Warn(text);
            sendBack(control);
        };
        bool ok = true;
        for (const char c : checks) {
            switch (c) {
            case 'N':
                if (rt::blank(invoice_.number)) fail("No ha indicado el Número del documento.", invNumber), ok = false;
                break;
            case 'D':
                if (rt::blank(invoice_.description1))
                    return fail("No ha indicado la descripción del documento.", invDescription), false;
                break;
            case 'R':
                if (invoice_.registered == 0)
                    return fail("No ha indicado la fecha de registro del documento.", invRegistered), false;
                break;
            case 'E':
                if (invoice_.issued == 0)
                    return fail("No ha indicado la fecha de emisión del documento.", invIssued), false;
                break;
            case 'V':
                if (invoice_.due < invoice_.issued)
                    return fail("La fecha de Vencimiento no puede ser menor a la fecha de emisión o expedición.",
                                f == invNet ? invIssued : invDue),
                           false;
                break;
            case 'M':
                if (invoice_.net.isZero()) return fail("No se aceptan montos en cero.", invNet), false;
                break;
            case 'T':
                if (!configuredRate(appliedA_)) return sendBack(invNet), false;
                break;
            }
        }
        return ok;
    }

    // The same for the credit note, with its own texts: every failure is said and moves the
    // focus, and the later checks still run; a zero amount before the base and a rate that is
    // not configured end there.
    bool creditChecks(int f) {
        std::string_view checks;
        if (f == ncDescription)
            checks = "N";
        else if (f == ncDescription2 || f == ncRegistered)
            checks = "ND";
        else if (f == ncDays || f == ncDue)
            checks = "NDF";
        else if (f == ncNet)
            checks = "NDFV";
        else if (f == ncBase)
            checks = "M";
        else if (f == ncVat.control || f == ncWithheld.control || f == ncTax2.control || f == ncTax3.control)
            checks = "NDFVM";
        else if (f == ncAccept)
            checks = "NDFVMT";
        else
            return true;
        sentBack_.clear();
        Update();
        if (f == ncNet || f == ncBase) creditRates();
        bool ok = true;
        auto fail = [&](const char* text, int control) {
            ui::Warn(text);
            sendBack(control);
            ok = false;
        };
        for (const char c : checks) {
            switch (c) {
            case 'N':
                if (rt::blank(credit_.number)) fail("Indique el número del documento.", ncNumber);
                break;
            case 'D':
                if (rt::blank(credit_.description1)) fail("Indique la descripción del documento.", ncDescription);
                break;
            case 'F':
                if (credit_.registered == 0) fail("No ha indicado la fecha del documento.", ncRegistered);
                break;
            case 'V':
                if (credit_.due < credit_.registered)
                    fail("La fecha de Vencimiento no puede ser menor a la fecha de emisión o expedición.", ncDue);
                break;
            case 'M':
                if (credit_.net.isZero()) {
                    fail("No se aceptan montos en cero.", ncNet);
                    if (f == ncBase) return false;
                }
                break;
            case 'T':
                if (!configuredRate(ncVat.rate)) return sendBack(ncNet), false;
                break;
            }
        }
        return ok;
    }

    SupplierDocument filled(SupplierDocument d, const TaxField& a, const TaxField& t2, const TaxField& t3,
                            const TaxField& w, const Decimal& rateA) const {
        d.name = name_;
        d.taxA = a.value;
        d.rateA = rateA;
        d.tax2 = t2.value;
        d.rate2 = t2.rate;
        d.tax3 = t3.value;
        d.rate3 = t3.rate;
        d.withheld = w.value;
        d.affectsBook = affectsBook_ != 0;
        return d;
    }

    void saveInvoice() {
        if (!invoiceChecks(invAccept)) return;
        SupplierDocument d = filled(invoice_, taxA, tax2, tax3, withheld, rateA_);
        d.base = baseA_;
        d.baseB = baseB_;
        d.baseC = baseC_;
        d.taxB = taxB.value;
        d.rateB = rateB_;
        d.taxC = taxC.value;
        d.rateC = rateC_;
        d.withholdingRate = withholdingRate_;
        d.seller = PRO.CODVEN.get();
        if (saveSupplierDocument(d) != 0) return Select(invNumber);
        totals_ = accountTotals(GLO.CODIGO.str());
        prepareInvoice();
        window.display();
    }

    void saveCreditNote() {
        if (!creditChecks(ncAccept)) return;
        if (rt::blank(credit_.description1) || rt::blank(credit_.number) || credit_.registered == 0 ||
            credit_.due == 0 || credit_.net.isZero()) {
            ui::Warn("Faltan datos por indicar.");
            return Select(ncNumber);
        }
        SupplierDocument d = filled(credit_, ncVat, ncTax2, ncTax3, ncWithheld, ncVat.rate);
        d.issued = d.registered;
        d.withholdingRate = ncWithheld.rate;
        if (saveSupplierDocument(d) != 0) return Select(ncNumber);
        totals_ = accountTotals(GLO.CODIGO.str());
        prepareCreditNote();
        window.display();
    }

    std::unique_ptr<ui::BrowseClass> movesBrowse_, payBrowse_, ndBrowse_;
    MovementRow row_;
    AccountTotals totals_;
    Decimal movement_, balance_, toPay_, base_, marked_;
    Ageing ageing_;
    BillsValues bills_;
    std::vector<Bill> series_;
    int billsShown_ = 0;
    Decimal billsSum_;
    std::string name_, dueControl_;
    int newDate_ = 0;
    bool loaded_ = false;
    SupplierDocument invoice_, credit_;
    Decimal baseA_, baseB_, baseC_, invoiceTotal_, creditTotal_;
    Decimal rateA_, rateB_, rateC_, appliedA_, appliedB_, appliedC_, withholdingRate_, companyRate_;
    std::uint8_t affectsBook_ = 1;
    std::vector<int> sentBack_;  // the fields the last checks sent the focus to
};

}  // namespace

int CuentasporPagar() {
    info::FilesOpen files({}, {&CPDALIAS, &CPDOCUML, &PROCLIML, &PARAMEML, &SECUSUML, &OPERACIONES});
    AccountWindow w;
    return w.Run();
}

}  // namespace clinora::payables
