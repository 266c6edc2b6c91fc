// The cash movements of one cash box, a tab per instrument, and the deposit
// list that gathers movements of every cash box until they go to the bank.
#include <array>
#include <memory>

#include "cash/box.hpp"
#include "cash/cash.hpp"
#include "cash/module.hpp"
#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/cajad.hpp"
#include "core/dictionary/files/cajah.hpp"
#include "core/dictionary/files/cajam.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/files/tipostar.hpp"
#include "core/forms/banks/bank_list.hpp"
#include "core/products/info/common.hpp"
#include "core/shared/transaction.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/message.hpp"

namespace clinora::cash {

using namespace core;

// Shared with the deposit form: generateDeposit clears these three before it calls
// MovBancoDepositos, and afterwards reads DepositoCancelado, where 1 means the form was left
// without storing a deposit.
std::uint8_t DepositoCancelado = 0;
CStr<21> BancoDeposito;
CStr<21> ReferenciaDeposito;

namespace {

using M = CAJAM_Record::F;

// Each instrument's tab: its caption, its total's label, the tips of its
// four move buttons, the progress texts and the warning of a row of
// another instrument.
struct Instrument {
    const char* tab;
    const char* total;
    const char* oneIn;
    const char* allIn;
    const char* oneBack;
    const char* allBack;
    const char* progressIn;
    const char* progressBack;
    // Shown by backOne when a row of another instrument is sent to this tab, by button or by drop;
    // tab 4 has its own text for a drop.
    const char* notHere;
};

// The position is the instrument code. Row n dresses tab n, n is also the range value of that
// tab's list and the number backOne compares with TIPOCOBRO, and buildTab picks columns by it (1
// cheques, 2 cards). Reordering the rows would put captions on the wrong movements.
constexpr std::array<Instrument, 5> kInstruments{{
    {"&Efectivo", "Total Efectivo:", "Pasa a deposito el efectivo seleccionado.", "Pasa a deposito todos los efectivo.",
     "Pasa a efectivo el efectivo deposito seleccionado.", "Pasa a efectivos todos los efectivo depositos.",
     "Procesando efectivo ", "Procesando efectivo ", "El movimiento no pertenece a efectivo."},
    {"&Cheques", "Total Cheques:", "Pasa a deposito el cheque seleccionado.", "Pasa a deposito todos los cheques.",
     "Pasa a cheques el cheque deposito seleccionado.", "Pasa a cheques todos loc cheques depositos.",
     "Procesando cheque ", "Procesando cheque ", "El movimiento no pertenece a cheques."},
    {"&Tarjetas", "Total Tarjetas:", "Pasa a deposito la tarjeta seleccionada.", "Pasa a deposito todas las tarjetas.",
     "Pasa atarjeta la tarjeta deposito seleccionada.", "Pasa a tarjeta todas las tarjetas deposito.",
     "Procesando tarjeta ", "Procesando tarjeta ", "El movimiento no pertenece a tarjetas."},
    {"&Depositos", "Total Depositos:", "Paso a deposito el deposito seleccionado",
     "Pasa a deposito todos los depositos", "Pasa a deposito el seleccionado", "Pasa a deposito todos los depositos",
     "Procesando deposito ", "Procesando Depositos ", "El movimiento no pertenece a depositos."},
    {"&Otros", "Total Otros:", "Pasa a deposito el registro seleccionado.",
     "Pasa a deposito todos los registros de otros.", "Pasa a otros los registros de depositos seleccionado.",
     "Pasa a otros todas los registros.", "Procesando deposito ", "Procesando Depositos ",
     "El movimiento no pertenece a otros"},
}};

constexpr const char* kOtherOnDrop = "El movimiento no pertenece a otros.";

// Moves cash movements between five instrument tabs, read through CAM, and one deposit list, read
// through CAM1. The box in CAH.CODCAJA limits the tabs but not the deposit list. Moves are made by
// control number or for a whole box and instrument, and the lists are then reloaded from the
// files, so no row is carried over in memory.
class CashMovements : public info::CalculatorList {
public:
    // Browse columns, totals and callbacks keep references into a Tab, so it must not move once
    // buildTab has run; the fixed array of the window object ensures that.
    struct Tab {
        int tab = 0, list = 0, oneIn = 0, allIn = 0, oneBack = 0, allBack = 0, remove = 0;
        rt::Decimal total;
        // Text for the row being queued: OnQueueRecord fills it from the CAM buffer and the
        // column's function returns it.
        std::string bank, card;
        std::unique_ptr<ui::BrowseClass> brw;
    };
    std::array<Tab, 5> tabs;
    int sheet, depositList, generate, choose, close;
    rt::Decimal depositTotal;
    std::string depositKind;
    std::unique_ptr<ui::BrowseClass> deposit;

    CashMovements() : CalculatorList("MovimientoCaja_Brw") {
        ui::Window& w = window;
        w.props().title = "Movimiento caja";
        SortSettings = &tillmod().settings();
        // buildTab passes this sheet as the parent of its tab, so it has to exist before the loop.
        sheet = w.sheet("?CurrentTab");
        for (int n = 0; n < 5; ++n) buildTab(n);
        w.string("?Caption:Deposito").text("Depósito");
        depositList = w.list("?ListDeposito");
        deposit = std::make_unique<ui::BrowseClass>(*this, depositList, CAJAD.access(), &CAJAD.relate());
        // No range or filter follows, so gathered movements show whichever box is chosen.
        deposit->AddSortOrder(CAM1.KEYCAJD01);
        deposit->AddField(CAM1, M::OTRAPLAZA, "", "@n1b")
            .AddField(CAM1, M::CODCAJA, "Caja", "@s4")
            .AddField(CAM1, M::NUMREF, "Documento", "@s10")
            .AddField(CAM1, M::FECEMIS, "Fecha", "@d06b")
            .AddField(CAM1, M::MONTOCOBRADO, "Monto", "@n-15.2")
            .AddColumn("Tipo", "@s9", [this] { return depositKind; })
            .AddField(CAM1, M::NUMCHETAR, "Numero", "@s20")
            .AddHidden(CAM1, M::TIPOCOBRO)
            .AddHidden(CAM1, M::CONTROL);
        // Sets the text that the "Tipo" column returns for the row now in CAM1.
        deposit->OnQueueRecord = [this] { depositKind = instrumentName(CAM1.TIPOCOBRO, depositKind); };
        deposit->AddTotal(ui::TotalKind::Sum, depositTotal, [] { return CAM1.MONTOCOBRADO.get(); });
        deposit->ChangeOnDoubleClick = false;
        // The tabs use the same two ids the other way round, so rows can be dragged between a tab
        // and this list but not from one tab to another.
        deposit->DragId = "Dos";
        deposit->DropId = "Uno";
        // The five tabs share the CAM buffer, so the loop only confirms that the drag came from
        // one of them; the movement gathered is the one CAM holds.
        deposit->OnDrop = [this](ui::BrowseClass& source) {
            for (Tab& t : tabs)
                if (t.brw.get() == &source) gatherMovement(CAM.CONTROL.get());
            refreshAll();
            return true;
        };
        w.prompt("?Prompt:TotalDeposito", "Total depósito:");
        w.string("?TotalDeposito").picture("@n-15.2").use(depositTotal);
        generate = w.button("?Generar", "&Generar depósito");
        choose = w.button("?SeleccionarCaja", "&Seleccionar Caja");
        close = CloseControl = w.button("?Close", "&Cerrar");
    }

    void SetAlerts() override {
        CalculatorList::SetAlerts();
        // Without this alert F2 would not arrive in TakeAlertKey.
        window.alert(ui::key::F2);
    }

    int Init() override {
        int rc = CalculatorList::Init();
        // A failed base Init leaves before any control is touched or any list is loaded.
        if (rc != ui::level::Benign) return rc;
        // Both rights are compared with 1, so any other value leaves the button disabled.
        for (Tab& t : tabs) window.setEnabled(t.remove, DCT.ELIMINACAJA == 1);
        window.setEnabled(generate, DCT.GENERADEP == 1);
        refreshAll();
        return rc;
    }

    int TakeAlertKey() override {
        if (KeyCode() == ui::key::F2) {
            chooseBox();
            return ui::level::Notify;
        }
        return CalculatorList::TakeAlertKey();
    }

    // Finds the pressed button by comparing its control with each tab's five. A handled button
    // ends in refreshAll and Notify; the early returns skip the refresh because nothing was moved.
    // For example, "?PasaTodos:2" matches allIn at n = 2 and gathers the chosen box's cards.
    int TakeAccepted() override {
        const int f = Field();
        for (int n = 0; n < 5; ++n) {
            Tab& t = tabs[std::size_t(n)];
            const Instrument& in = kInstruments[std::size_t(n)];
            // Cash has no cheque, card or deposit number, so its progress goes by reference.
            const Progress p = n == 0 ? Progress::Reference : Progress::Number;
            if (f == t.oneIn) {
                if (t.brw->UpdateBuffer()) gatherMovement(CAM.CONTROL.get());
            } else if (f == t.allIn) {
                // Moving everything works on one box's code, so a box must be chosen first. The
                // single moves go by control number and need none.
                if (!boxChosen(t.list)) return ui::level::Notify;
                gatherAll(CAH.CODCAJA.get(), n, in.progressIn, p);
            } else if (f == t.oneBack) {
                // Without a selected row this goes on to the refresh; with a row of another
                // instrument backOne has already warned, and the lists stay as they are.
                if (deposit->UpdateBuffer() && !backOne(n, in.notHere)) return ui::level::Notify;
            } else if (f == t.allBack) {
                if (!boxChosen(depositList)) return ui::level::Notify;
                // Only the chosen box's movements of instrument n are asked back, though the list
                // may hold those of other boxes.
                returnAll(CAH.CODCAJA.get(), n, in.progressBack, p);
            } else if (f == t.remove) {
                removeRow(t);
            } else {
                // Not a button of this tab: skip the refresh below and try the next one.
                continue;
            }
            refreshAll();
            return ui::level::Notify;
        }
        if (f == generate) {
            generateDeposit();
            return ui::level::Notify;
        }
        if (f == choose) {
            chooseBox();
            return ui::level::Notify;
        }
        return CalculatorList::TakeAccepted();
    }

private:
    void buildTab(int n) {
        ui::Window& w = window;
        Tab& t = tabs[std::size_t(n)];
        const Instrument& in = kInstruments[std::size_t(n)];
        // Serves twice: as the suffix that keeps control names distinct ("?List:1") and as the
        // instrument's range value.
        const std::string k = std::to_string(n);
        t.tab = w.tab("?Tab:" + k, in.tab, sheet);
        t.list = w.list("?List:" + k, t.tab);
        t.oneIn = w.button("?PasaUno:" + k, ">", t.tab).tip(in.oneIn);
        t.allIn = w.button("?PasaTodos:" + k, ">>", t.tab).tip(in.allIn);
        t.oneBack = w.button("?RegresaUno:" + k, "<", t.tab).tip(in.oneBack);
        t.allBack = w.button("?RegresaTodos:" + k, "<<", t.tab).tip(in.allBack);
        t.remove = w.button("?Borrar:" + k, "Borrar", t.tab);
        w.prompt("?Prompt:Total:" + k, in.total, t.tab);
        w.string("?Total:" + k, t.tab).picture("@n-15.2").use(t.total);

        t.brw = std::make_unique<ui::BrowseClass>(*this, t.list, CAJAM.access(), &CAJAM.relate());
        ui::BrowseClass& b = *t.brw;
        const int order = b.AddSortOrder(CAM.KEYCAJM02);
        // The box is a function, so a newly chosen one takes effect at the next reset, while the
        // instrument is fixed. With box ANA and n = 1 the list holds ANA's cheques.
        b.AddRange(order, [] { return CAH.CODCAJA.get(); });
        b.AddRange(order, k);
        // A movement with either mark set stays out of the tab and of its total.
        b.AddOrderFilter(order, [] { return CAM.MARCADEP == 0 && CAM.DEPOSITADO == 0; });
        b.AddField(CAM, M::TIPTRAN, "Tipo", "@s10");
        if (n == 1) b.AddField(CAM, M::OTRAPLAZA, "", "@n1b");
        b.AddField(CAM, M::CODCAJA, "Caja", "@s4")
            .AddField(CAM, M::NUMREF, "Documento", "@s10")
            .AddField(CAM, M::FECEMIS, "Fecha", "@d06b")
            .AddField(CAM, M::MONTOCOBRADO, "Monto", "@n-15.2");
        if (n == 1) b.AddField(CAM, M::NUMCHETAR, " Nro. Cheque", "@s20");
        if (n == 2) b.AddField(CAM, M::NUMCHETAR, "Nro. Tarjeta", "@s20");
        if (n >= 3) b.AddField(CAM, M::NUMCHETAR, " Nro. Deposito", "@s20");
        // Must follow the same cases as OnQueueRecord below, which fills the text these columns
        // return. Cash has neither.
        if (n == 2)
            b.AddColumn("Tipo tarjeta", "@s39", [&t] { return t.card; });
        else if (n != 0)
            b.AddColumn("Banco", "@s39", [&t] { return t.bank; });
        // Not shown, but the moves need the selected row's CONTROL in CAM.
        b.AddHidden(CAM, M::CONTROL).AddField(CAM, M::NUMDOC, "Afecta a", "@s10");
        if (n == 2)
            b.OnQueueRecord = [&t] { t.card = cardName(CAM.CODTAR.get()); };
        else if (n != 0)
            b.OnQueueRecord = [&t] { t.bank = bankName(CAM.CODBANCO.get()); };
        b.AddTotal(ui::TotalKind::Sum, t.total, [] { return CAM.MONTOCOBRADO.get(); });
        b.ChangeOnDoubleClick = false;
        b.DragId = "Uno";
        b.DropId = "Dos";
        b.OnDrop = [this, n](ui::BrowseClass& source) {
            // The result is not needed here: backOne gives its own warning, and a drop refreshes
            // the lists either way.
            if (&source == deposit.get()) backOne(n, n == 4 ? kOtherOnDrop : kInstruments[std::size_t(n)].notHere);
            refreshAll();
            return true;
        };
    }

    // Reloads all six lists because a move takes a row from one and adds it to another; the totals
    // are summed anew, and display puts them on the screen.
    void refreshAll() {
        for (Tab& t : tabs) t.brw->ResetFromTop();
        deposit->ResetFromTop();
        window.display();
    }

    bool boxChosen(int focus) {
        // Clipped first, so a code of blanks counts as no box.
        if (!rt::clip(CAH.CODCAJA.get()).empty()) return true;
        ui::Warn("No ha seleccionado la caja");
        Select(focus);
        return false;
    }

    // The deposit list's row (in CAM1) back to tab n, when it is of tab n.
    bool backOne(int n, const char* notHere) {
        // A cheque (1) sent back from the cards tab (n = 2) is refused and stays in the deposit
        // list.
        if (CAM1.TIPOCOBRO != n) {
            ui::Warn(notHere);
            return false;
        }
        returnMovement(CAM1.CONTROL.get());
        return true;
    }

    void removeRow(Tab& t) {
        if (!t.brw->UpdateBuffer()) return;
        data::RecordFile& f = CAJAM.file();
        // The order of the conditions matters: the record is read again by its key, then the user
        // confirms, and only then is it erased. The message appears only when the erase itself
        // fails.
        if (f.get(CAM.KEYCAJM01) == 0 &&
            ui::Confirm("Esta ud. de borrar este movimiento de caja, generado por el documento : " + CAM.NUMREF.get(),
                        true) &&
            f.erase() != 0)
            core::tellFailedWrite("El movimiento de caja no se borró.");
        refreshAll();
        Select(t.list);
    }

    void generateDeposit() {
        // The amount handed over is what the list holds now, not at the last refresh.
        deposit->ResetFromTop();
        // An empty list also sums to zero and stops here, before the user is asked anything.
        if (depositTotal.isZero()) {
            ui::Warn("No ha seleccionado movimientos de caja para depositar.");
            Select(tabs[1].list);
            return;
        }
        if (!ui::Confirm("Esta ud. seguro de generar un deposito.")) return;
        // The form takes its mode from this global and its amount from GLO.MONTOCHE, so both are
        // set before the call.
        ui::GlobalRequest = ui::InsertRecord;
        GLO.MONTOCHE = depositTotal;
        BancoDeposito = "";
        ReferenciaDeposito = "";
        // Cleared so that a 1 found after the call comes from this run of the form and not from an
        // earlier one.
        DepositoCancelado = 0;
        MovBancoDepositos();
        if (DepositoCancelado == 1) {
            ui::Warn("No indicó los datos del movimiento bancario.|Los mismos no serán actualizados.");
            Select(tabs[1].list);
        }
        // The form marked the gathered movements in the transaction of the bank movement.
        refreshAll();
    }

    void chooseBox() {
        // Asks the box list to act as a picker. The box chosen is read from CAH, which the tabs'
        // ranges use at the refresh.
        ui::GlobalRequest = ui::SelectRecord;
        SelectCajaH();
        refreshAll();
    }
};

}  // namespace

int MovimientoCaja_Brw() {
    tillmod().ownWindow("MovimientoCaja_Brw");
    return core::banks::runOpen<CashMovements>({&BANCOS, &CAJAH}, {&CAJAM, &CAJAD, &TIPOSTAR});
}

int SelectCajaH() {
    tillmod().ownWindow("SelectCajaH");
    // Declared before the list so that it is destroyed after it, and SECUSUML stays open as long
    // as the list exists.
    core::banks::OpenFiles files({}, {&SECUSUML});  // the list opens CAJAH with its related files
    core::banks::BankList p("SelectCajaH", "Cajas", CAJAH, {{"Seleccione cajero", CAH.KEYCAJ01}},
                            core::banks::SelectButton);
    p.SortSettings = &tillmod().settings();
    p.window.setText(p.ButtonSelect(), "&Seleccionar");
    // The column and OnQueueRecord both hold a reference to this local, which is valid because Run
    // returns before the function ends.
    std::string name;
    using H = CAJAH_Record::F;
    ui::BrowseClass& b = p.Browse();
    b.AddField(CAH, H::CODCAJA, "Caja", "@s4");
    b.AddColumn("Nombre cajero", "@s44", [&name] { return name; });
    b.AddField(CAH, H::FECHACORTE, "Ultimo corte", "@d06b").AddField(CAH, H::HORA, "Hora", "@t01b");
    b.AddLocator(1, ui::LocatorKind::Step);
    // The box code doubles as the key to the cashier's name.
    b.OnQueueRecord = [&name] { name = cashierName(CAH.CODCAJA.get()); };
    return p.Run();
}

}  // namespace clinora::cash
