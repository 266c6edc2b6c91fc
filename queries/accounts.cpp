// A party's account: its totals as its record keeps them, the statement
// (each document that opens an entry followed by those applied to it, as
// debits and credits) and the documents still due; or the statement
// narrowed to one document number.
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/tempgiros.hpp"
#include "core/dictionary/files/tempultdocumento.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/shared/transaction.hpp"
#include "platform/data/file_errors.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/popup.hpp"
#include "queries/globals.hpp"
#include "queries/queries.hpp"
#include "queries/window.hpp"

#include <set>

namespace clinora::queries {

namespace {

using core::CPD;
using core::GLO;
using core::PRO;
using C = core::CPDOCUML_Record::F;

// Shows a party's account in one window built in three ways: a customer's or a supplier's
// statement with its pending documents, or the statement beside one document number. run() opens
// the files and a Movements, whose constructor declares the controls and then the lists that fill
// them; Init copies the party's totals from PRO. GLO.TIPREG and GLO.CODIGO name the party. PRO
// must already hold its record for the first two kinds, while Document reads it. Row values are
// worked out from the current CPD record into members that the columns and totals read.
enum class Account { Customer, Supplier, Document };

// Works on whichever CPD record is in the buffer. Trailing blanks are cut so the result can be
// compared with plain literals and looked up in the sets.
std::string type() { return std::string(rt::clip(CPD.TIPTRAN.get())); }

// Members are initialized in the order they are declared, and declare() runs in the middle of
// that, as the initializer of statementList. Whatever it reads, binds or sets has to be declared
// above statementList, and the browse that needs the list control below it.
class Movements : public QueryWindow {
public:
    const Account kind;
    // For a single document the side comes from GLO.TIPREG, read once as the window is built: 0 is
    // a supplier, any other value a customer.
    const bool customerRules;  // the customer's way of reading the statement
    std::string name, rowType, rowNumber;
    rt::Decimal debits, credits, balance, advances, accountBalance, rowDebit, rowCredit, pendingBalance;
    rt::Decimal totalDebit, totalCredit, totalAdvance, marked;
    std::int32_t date1 = 0, date2 = 0;
    // declare() fills these. Moved below statementList, their zero initializers would run
    // afterwards and wipe the control numbers.
    int sheet = 0, statementTab = 0, pendingTab = 0, pendingList = 0, numberTab = 0;
    int statementList;  // declares the window
    ui::BrowseClass statement;
    std::unique_ptr<ui::BrowseClass> pending;
    ui::BrowsePopup popup{statement};

    explicit Movements(Account k)
        : QueryWindow(k == Account::Customer   ? "ConsultaMovimientoCli"
                      : k == Account::Supplier ? "ConsultaMovimientoPro"
                                               : "MovimientoDoc"),
          kind(k),
          customerRules(k == Account::Customer || (k == Account::Document && GLO.TIPREG != 0)),
          statementList(declare()),
          statement(*this, statementList, core::CPDOCUML.access()) {
        statement.AddColumn("Transacción", "@s12", [this] { return rowType; })
            .AddColumn("Número", "@s10", [this] { return rowNumber; })
            .AddField(CPD, C::FECEMIS, "Emisión", "@d06")
            .AddField(CPD, C::FECVENC, "Vencimiento", "@d06")
            .AddField(CPD, C::DESCRIP1, kind == Account::Customer ? "Descripción" : "Descricpión", "@s40")
            .AddColumn("Débito", "@n20.2b", [this] { return rowDebit.toString(); })
            .AddColumn("Crédito", "@n(20.2)b", [this] { return rowCredit.toString(); })
            .AddHidden(CPD, C::CONTROL);
        // The excluded types: a customer's statement leaves out what is no account entry yet.
        const std::set<std::string> left = kind == Account::Customer
                                               ? std::set<std::string>{"DEVxFAC", "N/E", "PRE", "FACxESP", "PEDxCLI"}
                                               : std::set<std::string>{"DEVxFAC", "N/E", "PED"};
        // The Document window has one sort order for each of its tabs, both on the same key, the
        // second narrowed to one number. The other kinds have a single order tied to no tab.
        const int tabs[] = {statementTab, numberTab};
        for (int t = 0; t < (kind == Account::Document ? 2 : 1); ++t) {
            const int o = statement.AddSortOrder(CPD.KEYCPD02, kind == Account::Document ? tabs[t] : 0);
            statement.AddRange(o, [] { return std::to_string(int(GLO.TIPREG)); });
            // The party as a range between equal bounds: the list reads only its
            // documents, and the step locator works on its code.
            const auto party = [] { return GLO.CODIGO.str(); };
            statement.AddRangeBetween(o, party, party);
            statement.AddLocator(o, ui::LocatorKind::Step);
            // The filter keeps its own copy of the set, because the local one ends with the
            // constructor. The set follows kind and not customerRules, so a Document window uses
            // the second list even for a customer.
            statement.AddOrderFilter(o, [left] { return !left.count(type()); });
            if (t == 1)
                statement.AddOrderFilter(
                    o, [] { return rt::clip(CPD.NUMREF.get()) == rt::clip(LGLO().NUMREF); }, "CPD:NUMREF = GLO:NUMREF");
        }
        // The type, number, debit and credit columns show members, not record fields, so these
        // must be worked out anew for each record queued.
        statement.OnQueueRecord = [this] { computeRow(); };
        statement.StyleRow = [this] {
            ui::RowStyle s;
            static const std::set<std::string> iconed = {"FAC", "N/D", "N/C", "N/CxP/A", "N/DxP/A", "GIRO"};
            const std::string t = type();
            // Six types carry the icon, with one exception by side: a customer's statement drops
            // it for N/DxP/A and a supplier's for N/CxP/A. The Document window keeps it for both.
            if (iconed.count(t) && (t != (customerRules ? "N/DxP/A" : "N/CxP/A") || kind == Account::Document))
                s.icon = "DocCxC.ico";
            return s;
        };
        // An advance is N/CxP/A in a customer's statement and N/DxP/A in a supplier's. The
        // Document window uses N/DxP/A for either side.
        const char* advanceType = customerRules && kind != Account::Document ? "N/CxP/A" : "N/DxP/A";
        // Debits and credits of every row, the advances apart.
        statement.AddTotal(ui::TotalKind::Sum, totalDebit, [this, advanceType] {
            // Worked out again here so that the sum does not depend on OnQueueRecord having run
            // for this same record.
            computeRow();
            return (kind == Account::Customer || type() != advanceType) ? rowDebit : rt::Decimal();
        });
        statement.AddTotal(ui::TotalKind::Sum, totalCredit, [this, advanceType] {
            computeRow();
            return (kind != Account::Customer || type() != advanceType) ? rowCredit : rt::Decimal();
        });
        statement.AddTotal(ui::TotalKind::Sum, totalAdvance, [this, advanceType] {
            computeRow();
            // An advance counts here and is held out of the column it would otherwise add to. A
            // customer's N/CxP/A of 50 gives a credit of -50, which goes to totalAdvance and not
            // to totalCredit; a supplier's N/DxP/A of 50 gives a debit of 50, which goes here and
            // not to totalDebit.
            if (type() != advanceType) return rt::Decimal();
            return kind == Account::Customer ? rowCredit : rowDebit;
        });
        popup.AddItem("Ver Detalle Factura", [] {
            // Reads the type from the CPD buffer; on anything but an invoice, or with no party
            // code set, the menu item does nothing.
            if (type() == "FAC" && !rt::blank(GLO.CODIGO.str())) core::VerdetalleFac();
        });
        if (kind != Account::Document) declarePending();
    }

    int Init() override {
        int rc = QueryWindow::Init();
        if (rc != ui::level::Benign) return rc;
        if (kind == Account::Document) {
            PRO.clear();
            PRO.TIPREG = GLO.TIPREG;
            PRO.CODIGO = GLO.CODIGO.str();
            // If the party cannot be read, the error is told, the window is told to close and the
            // totals below are left unset.
            if (const int err = core::PROCLIML.file().get(PRO.KEYPRO01); err != 0) {
                ui::Message("Leyendo archivo de Clientes - Proveedores. Error: " + data::fileErrorText(err),
                            "Mensaje de Error", rt::Icon::Question);
                PostClose();
                return rc;
            }
            window.setText(numberTab, "Documento ");
        }
        // Cut to 40, the length with which declare() binds the name control.
        name = rt::utf8Left(PRO.NOMBRE.get(), 40);
        debits = PRO.MONTODEB.get();
        credits = PRO.MONTOCRE.get();
        date1 = PRO.FECHA1;
        date2 = PRO.FECHA2;
        advances = PRO.ANTICIPOS.get();
        balance = debits - credits;
        const bool supplierSide = kind == Account::Supplier || (kind == Account::Document && GLO.TIPREG == 0);
        // Advances lower what is owed on either side, and the sign of the balance decides how. A
        // customer with debits 500, credits 300 and advances 50 has 200 - 50 = 150. A supplier
        // with debits 300 and credits 500 has -200 + 50 = -150.
        accountBalance = supplierSide ? balance + advances : balance - advances;
        // The statement read its first page and its totals as the window opened.
        if (pending) pending->ResetFromTop();
        Reset(true);
        return rc;
    }

    void Reset(bool force) override {
        // Copied before the base class resets the window, because the "Marcados" string shows the
        // global and not the total.
        if (pending && kind == Account::Customer) LGLO().CONTARPAG = std::uint8_t(marked.toInt64());
        QueryWindow::Reset(force);
    }

    int TakeNewSelection() override {
        int rc = QueryWindow::TakeNewSelection();
        if (Field() == sheet && pending) {
            if (window.control(sheet).selected == pendingTab) {
                // The marks go first, so that the list and its count of marked rows are then read
                // from the changed records. Coming back to the tab therefore starts with nothing
                // marked.
                clearMarks();
                pending->ResetFromTop();
                Reset(true);
                Select(pendingList);
            } else {
                Select(statementList);
            }
        } else if (Field() == sheet) {
            // In the Document window a change of tab means a change of sort order and filter over
            // the same list, so it is read again from the top.
            statement.ResetFromTop();
            Reset(true);
        }
        return rc;
    }

    int TakeAlertKey() override {
        // Esc in the pending list goes back to the statement and does not reach the base class.
        // The list gets the key because declare() alerts it there.
        if (KeyCode() == ui::key::ESC && Field() == pendingList) {
            window.control(sheet).selected = statementTab;
            Select(statementList);
            return ui::level::Notify;
        }
        return QueryWindow::TakeAlertKey();
    }

    // Credits are held as negative amounts, so adding gives the net: a customer's invoice of 116
    // and a payment of 50 give 116 + (-50) = 66. Advances are not in it.
    rt::Decimal totalBalance() const { return totalDebit + totalCredit; }

private:
    // Turns the current CPD record into the row's type, number, debit and credit. Each record
    // fills one of the two amounts and sets the other to zero, debits keeping the sign of the
    // total and credits reversing it. Documents that open an entry show their plain type; those
    // applied to one are indented by two spaces.
    void computeRow() {
        const std::string t = type();
        const rt::Decimal total = CPD.MONTOTOT.get();
        const std::string own(rt::clip(CPD.NUMDOC.get()));
        // An applied document shows its own number, or the reference when that is blank. The
        // opening types replace this with the reference further down, whatever their own number
        // is.
        rowNumber = rt::utf8Left(own.empty() ? CPD.NUMREF.get() : own, 10);
        if (customerRules) {
            const bool opening = t == "FAC" || t == "N/D" || t == "N/CxP/A" || t == "GIRO";
            // For a customer, an invoice of 116 gives debit 116 and credit 0, and a credit note of
            // 16 gives debit 0 and credit -16. N/CxP/A opens an entry too but stands on the credit
            // side, hence the extra test.
            rowDebit = opening && t != "N/CxP/A" ? total : rt::Decimal();
            rowCredit = opening && t != "N/CxP/A" ? rt::Decimal() : -total;
            if (opening) rowNumber = rt::utf8Left(CPD.NUMREF.get(), 10);
            rowType = opening ? t : "  " + t;
        } else {
            const bool opening = t == "FAC" || t == "N/C" || t == "N/DxP/A" || t == "GIRO";
            // The mirror image for a supplier: an invoice of 116 gives credit -116, a payment of
            // 50 gives debit 50, and N/DxP/A is the opening type that stays on the debit side.
            rowDebit = opening && t != "N/DxP/A" ? rt::Decimal() : total;
            rowCredit = opening && t != "N/DxP/A" ? -total : rt::Decimal();
            if (opening) rowNumber = rt::utf8Left(CPD.NUMREF.get(), 10);
            rowType = opening ? t : "  " + t;
        }
    }

    // Needs pendingList, so it can run only after declare() has made the controls. The Document
    // window has no such list and leaves pending null, which the other methods test before using
    // it.
    void declarePending() {
        pending = std::make_unique<ui::BrowseClass>(*this, pendingList, core::CPDOCUML.access());
        ui::BrowseClass& p = *pending;
        p.AddField(CPD, C::TIPTRAN, "Dcmto.", "@s10")
            .AddField(CPD, C::NUMREF, "Número", "@s10")
            .AddField(CPD, C::FECEMIS, "Emisión", "@d06")
            .AddField(CPD, C::FECVENC, "Vencimiento", "@d06")
            .AddField(CPD, C::DESCRIP1, "Descripción", "@s40")
            .AddColumn("Saldo", "@n20.2", [this] { return pendingBalance.toString(); });
        if (kind == Account::Supplier) p.AddField(CPD, C::MONTOPAG, "Monto pago", "@n20.2b");
        const int o = p.AddSortOrder(CPD.KEYCPD06);
        // The range narrows by TIPREG alone; the party is picked out by the filter below.
        p.AddRange(o, [] { return std::to_string(int(GLO.TIPREG)); });
        const std::set<std::string> due = kind == Account::Customer ? std::set<std::string>{"FAC", "N/D", "GIRO"}
                                                                    : std::set<std::string>{"FAC", "N/C", "GIRO"};
        // The set is copied into the filter, which outlives this method. A document stays in the
        // list while MONTOSAL is not zero, whatever payment is entered against it.
        p.AddOrderFilter(o, [due] {
            return rt::clip(CPD.CODIGO.get()) == rt::clip(GLO.CODIGO.str()) && due.count(type()) &&
                   !CPD.MONTOSAL.get().isZero();
        });
        p.AddLocator(o, ui::LocatorKind::Step);
        // What would remain after the payment entered: a balance of 100 with 30 in MONTOPAG shows
        // 70. With 100 entered the row shows 0 but is still listed.
        p.OnQueueRecord = [this] { pendingBalance = CPD.MONTOSAL.get() - CPD.MONTOPAG.get(); };
        if (kind == Account::Customer)
            p.AddTotal(ui::TotalKind::Sum, marked, [] { return CPD.MARCA == 1 ? rt::Decimal(1) : rt::Decimal(); });
        // Leaves the chosen document's CONTROL and its position in globals, where code outside
        // this window can find them.
        p.OnNewRow = [this] {
            GLO.CONTROL = CPD.CONTROL.get();
            LGLO().CHOICE = pending->Selected();
        };
    }

    // Turning to the pending documents clears every payment mark of the
    // party, with the amount marked.
    void clearMarks() {
        data::RecordFile& f = core::CPDOCUML.file();
        // The documents are gathered first and changed afterwards: the walk stops when MARCA is no
        // longer 1, so clearing the mark on the way would disturb the field it is steered by.
        std::vector<std::string> controls;
        CPD.clear();
        CPD.MARCA = 1;
        CPD.TIPREG = GLO.TIPREG;
        CPD.CODIGO = GLO.CODIGO.str();
        // Starts at the first marked record of this party and ends at the first that differs in
        // mark, side or code. This counts on the key keeping such records together.
        if (f.setKeyFrom(CPD.KEYCPD04) == 0)
            while (f.next() == 0 && CPD.MARCA == 1 && CPD.TIPREG == GLO.TIPREG &&
                   rt::clip(CPD.CODIGO.get()) == rt::clip(GLO.CODIGO.str()))
                controls.push_back(CPD.CONTROL.get());
        // All the marks go, or none.
        const int cleared = core::withinTransaction({&f}, [&] {
            for (const std::string& c : controls) {
                CPD.clear();
                CPD.CONTROL = c;
                // A document that can no longer be read is passed over and does not undo the
                // others; a failed write does, by returning its error.
                if (f.get(CPD.KEYCPD01) != 0) continue;
                CPD.MARCA = 0;
                CPD.MONTOPAG = rt::Value(0);
                if (int rc = f.put()) return rc;
            }
            return 0;
        });
        if (cleared != 0) core::tellFailedWrite("Las marcas de pago de los documentos no se quitaron.");
        // The last document handled must not stay behind in the shared buffer.
        CPD.clear();
    }

    // Builds the controls and returns the statement's list, from which the constructor makes the
    // browse. It runs before statement and pending exist, so it may only bind members and hand
    // over lambdas; those that work out totals are called later, when the window is shown.
    int declare() {
        using core::info::showField;
        using core::info::showText;
        using P = core::PROCLIML_Record::F;
        ui::Window& w = window;
        w.props().title = kind == Account::Customer   ? "Movimeinto cliente"
                          : kind == Account::Supplier ? "Movimeinto proveedor"
                                                      : "Movimiento del documento";
        w.string("?LOC:NOMBRE").picture(kind == Account::Customer ? "@s37" : "@s35").use(name, 40);
        w.prompt("?Prompt:CODIGO", kind == Account::Customer   ? "Cliente:"
                                   : kind == Account::Supplier ? "Proveedor:"
                                                               : "Cliente-Proveedor:");
        w.entry("?PRO:CODIGO", "@s15").use(showField(PRO, P::CODIGO)).readOnly();
        w.prompt("?Prompt:REPRESEN", "Representante:");
        w.entry("?PRO:REPRESEN", "@s40").use(showField(PRO, P::REPRESEN)).readOnly();
        w.prompt("?Prompt:DIRECC1", "Dirección:");
        w.entry("?PRO:DIRECC1", "@s40").use(showField(PRO, P::DIRECC1)).readOnly();
        w.prompt("?Prompt:DEBITOS", "Débitos:");
        w.entry("?LOC:DEBITOS", "@n-23.2").use(debits).readOnly();
        w.string("?LOC:FECHA1").picture("@d06b").use(date1);
        w.prompt("?Prompt:CREDITOS", "Créditos:");
        w.entry("?LOC:CREDITOS", "@n(23.2)").use(credits).readOnly();
        w.string("?LOC:FECHA2").picture("@d06b").use(date2);
        w.prompt("?Prompt:SALDO", "Saldo Movimiento:");
        w.entry("?LOC:SALDO", "@n-23.2").use(balance).readOnly();
        w.prompt("?Prompt:ANTICIPOS", "Anticipo:");
        w.entry("?LOC:ANTICIPOS", "@n(23.2)").use(advances).readOnly();

        int list = 0;
        sheet = w.sheet("?CurrentTab");
        statementTab = w.tab("?Tab:1", "&Edo. de Cuenta", sheet);
        // The Document window's list belongs to no tab, so it stays in view on both while the sort
        // order changes under it. In the other windows it sits on the statement's tab and gives
        // way to the pending list.
        if (kind == Account::Document) {
            numberTab = w.tab("?Tab:2", "Documento", sheet);
            list = w.list("?Browse:1").tip("Examinando registros");
            w.prompt("?Prompt:TOTDEB", "Total Movimiento:");
        } else {
            pendingTab = w.tab("?Tab:2", kind == Account::Customer ? "&Pendiente" : "&Pendientes", sheet);
            list = w.list("?Browse:1", statementTab).tip("Examinando registros");
            w.prompt("?Prompt:TOTDEB", "Total Movimiento:", statementTab);
        }
        // The two column totals follow the list: outside the tabs for a document, on the
        // statement's tab otherwise.
        const int under = kind == Account::Document ? 0 : statementTab;
        w.entry("?LOC:TOTDEB", "@n-20.2", under).use(totalDebit).readOnly();
        w.entry("?LOC:TOTRE", "@n(20.2)", under).use(totalCredit).readOnly();
        w.prompt("?Prompt:TOTSAL", "Saldos:", statementTab);
        w.entry("?LOC:TOTSAL", "@n-20.2", statementTab)
            .use(showText([this] { return totalBalance().toString(); }))
            .readOnly();
        // The net with the advances added back. For a customer with a net of 66 and an advance of
        // 20, held as -20, ?LOC:TOTSAL shows 66 and this one 46.
        w.entry("?LOC:SALDOCLI", "@n(20.2)", statementTab)
            .use(showText([this] { return (totalBalance() + totalAdvance).toString(); }))
            .readOnly();
        w.prompt("?Prompt:TOTANTI", "Anticipos:", statementTab);
        w.entry("?LOC:TOTANTI", "@n(20.2)", statementTab).use(totalAdvance).readOnly();
        // The account balance is under the number's tab for a document and in view on every tab
        // for a party.
        const int balanceTab = kind == Account::Document ? numberTab : 0;
        if (kind != Account::Document) {
            pendingList = w.list("?Browse:2", pendingTab).tip("Examinando registros").alert(ui::key::ESC);
            if (kind == Account::Customer) {
                w.prompt("?Prompt:CONTARPAG", "Marcados:", pendingTab);
                w.string("?GLO:CONTARPAG", pendingTab).picture("@n3").use(showText([] {
                    return std::to_string(int(LGLO().CONTARPAG));
                }));
            }
        }
        w.prompt("?Prompt:SALDON", "Saldo Cuenta:", balanceTab);
        w.entry("?LOC:SALDON", "@n(23.2)", balanceTab).use(accountBalance).readOnly();
        CloseControl = w.button("?Close", "&Salir");
        return list;
    }
};

void run(Account k) {
    // Declared before the window so that it is destroyed after it, and the files stay open for as
    // long as the lists may read them.
    core::info::FilesOpen files{{&core::CPDOCUML, &core::CPDALIAS, &core::PARAMEML, &core::TEMPGIROS},
                                {&core::PROCLIML, &core::VENDEDORES}};
    Movements w(k);
    w.Run();
}

}  // namespace

void ConsultaMovimientoCli() { run(Account::Customer); }
void ConsultaMovimientoPro() { run(Account::Supplier); }
void MovimientoDoc() { run(Account::Document); }

}  // namespace clinora::queries
