// "Emisión giros o letras": the financed amount split into bills with
// successive due dates, each correctable in "Detalle giro".
#include <string>
#include <vector>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/tempgiros.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/forms/global_binding.hpp"
#include "core/products/info/common.hpp"
#include "core/shared/transaction.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/picklist.hpp"
#include "platform/ui/progress.hpp"
#include "sales/bills/bills.hpp"
#include "sales/pickers/pickers.hpp"

namespace clinora::sales::bills {

using namespace core;
namespace key = ui::key;
namespace level = ui::level;
using rt::Decimal;

namespace {

// Splits a financed amount into a chosen number of bills in TEMPGIROS, lets the user correct them
// one by one, and leaves the outcome in shared globals for the caller. The browse window leads
// through its fields in order; accepting the global amount regenerates the rows and moves on to
// the list. Changing a row goes through UpdateGiros, which receives the bill's number in
// SGLO.NUMCOMPRA. Leaving the list adopts the sum of the rows as the total. GRABOGIROS becomes 1
// only after the final checks pass, while cancelling empties TEMPGIROS again.
constexpr const char* kFirstDueWarning =
    "La fecha del primer vencimiento no puede ser menor a la fecha de emisión o expedición.";
constexpr const char* kMoney = "@n18.2";

std::string dateText(Long d) { return rt::formatDate(d, "@d06"); }
// Both ends of the period count as inside it.
bool inPeriod(Long d) { return d >= GLO.FECPRODES && d <= GLO.FECPROHAS; }
std::string periodWarning(const char* giros) {
    return std::string("Fecha de emisión o expedición de los ") + giros +
           " letras de cambio no esta dentro del periodo.|EL periodo actual es del " + dateText(GLO.FECPRODES) +
           " al " + dateText(GLO.FECPROHAS);
}

// The station's bills all removed (the file stays open shared).
void dropAllBills() {
    // Positions are collected first and the rows erased afterwards, so that erasing doesn't
    // disturb the sequential read.
    data::RecordFile& f = TEMPGIROS.file();
    std::vector<data::Position> rows;
    TEMPGIROS.buffer().clear();
    f.set();
    while (f.next() == 0) rows.push_back(f.position());
    bool left = false;
    // A row that can't be read again is passed over; only a failed erase counts as left behind.
    // The user gets one message however many rows remain.
    for (const data::Position& p : rows)
        if (f.get(p) == 0 && f.erase() != 0) left = true;
    TEMPGIROS.buffer().clear();
    if (left) tellFailedWrite("Algún giro de la lista no se quitó.");
}

// The financed amount plus the charges.
Decimal globalAmount(const Decimal& financed) { return financed + SGLO.MONTOMANEJO.get() + SGLO.MONTOINTERES.get(); }

// The collector is chosen from the salespersons' list.
int pickSalesperson() {
    // The chosen salesperson is taken from the VEN buffer by the callers, so they must read it
    // only when the result is RequestCompleted.
    return ui::Pick([] {
        SeleccVendedores();
        return ui::GlobalResponse;
    });
}

// Entry window for the terms and the list of bills. Most of its state lives in SGLO and GLO, bound
// directly to the controls, so values written by the handlers are the same ones the caller and the
// posting read.
class BillsWindow : public ui::BrowseWindow {
public:
    // The order in which the fields are created matters: TakeSelected compares their numbers as
    // ranges, from description_ to amount_ and below interval_. A new field placed between them
    // falls under those rules.
    explicit BillsWindow(const Decimal& financed) : BrowseWindow("Giros_Win"), financed_(financed) {
        ui::Window& w = window;
        w.props().title = "Emisión giros o letras";
        group_ = w.group("?Datos", "");
        number_ = field("Nro. Giros o letras de cambio:", "?GLO:NUMGIR", "@n2", "Cantidad de giros o letras de cambio.")
                      .use(SGLO.NUMGIR)
                      .alert(key::UP)
                      .alert(key::SHIFT_TAB)
                      .alert(key::ESC)
                      .required()
                      .requiredMark();
        description_ = field("Descripción:", "?GLO:DESCRIPGIR", "@s40", "Descripción de los giros o letras de cambio.")
                           .use(bindGlobal(SGLO.DESCRIPGIR))
                           .required()
                           .requiredMark();
        issue_ = field("Fecha Emisión o expedición:", "?GLO:FECHA", "@d06b",
                       "Fecha de emisión o expedición de los giros o letras de cambio.")
                     .use(core::GLO.FECHA)
                     .required()
                     .requiredMark();
        interval_ =
            field("Días de Vencimiento:", "?GLO:DIASGIR", "@n3", "Días de vencimiento entre giros o letras de cambio.")
                .use(SGLO.DIASGIR)
                .required()
                .requiredMark();
        firstDue_ = field("1 er Vencimiento:", "?GLO:FECVEN", "@D06b", "Fecha del primer vencimiento.")
                        .use(SGLO.FECVEN)
                        .required()
                        .requiredMark();
        collector_ = field("Cobrador:", "?GLO:VENDEDOR", "@s15", "")
                         .use(bindGlobal(SGLO.VENDEDOR))
                         .required()
                         .requiredMark()
                         .alert(key::F2);
        lookup_ = w.button("?BuscaVendedor", "...", group_).skip().tip("Seleccionar el cobrador");
        // Shows the name held in the VENDEDORES buffer, so it changes with whatever record is read
        // there. The setter ignores the text it is given.
        w.string("?VEN:NOMBRE", group_)
            .picture("@s29")
            .use(ui::bindWith([] { return VEN.NOMBRE.get(); }, [](const std::string&) { return true; }));
        handling_ = field("Monto manejo:", "?GLO:MONTOMANEJO", kMoney,
                          "Indique el monto de manejo o gastos|administrativos del financiamiento.")
                        .use(bindGlobal(SGLO.MONTOMANEJO));
        interest_ = field("Monto interés:", "?GLO:MONTOINTERES", kMoney, "").use(bindGlobal(SGLO.MONTOINTERES));
        amount_ =
            field("Monto Global:", "?GLO:TOTALPAGO", kMoney, "Monto total a distribuir entre la cantidad|de giros.")
                .use(bindGlobal(core::GLO.TOTALPAGO))
                .required()
                .requiredMark()
                .alert(key::SHIFT_TAB);

        // Starts disabled because there are no bills yet; generate() enables it once rows exist.
        list_ =
            w.list("?List").tip("[Esc] para salir de modificar. |Regresa a monto global.").alert(key::ESC).disabled();
        using F = TEMPGIROS_Record::F;
        brw_ = std::make_unique<ui::BrowseClass>(*this, list_, TEMPGIROS.access(), &TEMPGIROS.relate());
        brw_->AddField(GIR, F::NUMDOC, "Giro/LC", "@s10")
            .AddField(GIR, F::FECVENC, "Vencimiento", "@d06")
            .AddField(GIR, F::MONTOBRU, "Monto", "@n-23.2");
        // Posting reads the file by this same key, so the bills are stored in the order the list
        // shows.
        const int order = brw_->AddSortOrder(GIR.KEYGIR02);
        brw_->AddLocator(order, ui::LocatorKind::Step);
        // The browse keeps count_ and sum_ up to date, and acceptBills() relies on them instead of
        // reading the file again.
        brw_->AddTotal(ui::TotalKind::Count, count_);
        brw_->AddTotal(ui::TotalKind::Sum, sum_, [] { return GIR.MONTOBRU.get(); });
        brw_->InsertControl = w.button("?Insert", "&Incluir");
        brw_->ChangeControl = w.button("?Change", "&Modificar");
        brw_->DeleteControl = w.button("?Delete", "&Eliminar");
        brw_->DeleteThroughForm = true;  // the form refuses it
        brw_->UpdateProcedure = [] {
            // The form finds its bill by this number, so it must be set before the call.
            SGLO.NUMCOMPRA = GIR.NUMDOC.get();
            UpdateGiros();
            return int(ui::GlobalResponse);
        };
        w.prompt("?Prompt:TOTAL", "Total:");
        w.string("?LOC:TOTAL").picture("@n6b").use(count_);
        w.string("?LOC:TOTALGIROS").picture("@n18.2b").use(sum_);
        keyHelp_ = w.prompt("?AyudaLista",
                            "Use teclas del cursos para desplazarse . [Enter] para modificar  valor. [Esc] para "
                            "continuar la carga.")
                       .hidden();
        accept_ = w.button("?Aceptar", "&Aceptar").alert(key::RIGHT).alert(key::UP);
        cancel_ = w.button("?Cancelar", "&Cancelar").alert(key::LEFT);
    }

    int Init() override {
        int rc = BrowseWindow::Init();
        if (rc != level::Benign) return rc;
        // Bills left from an earlier run would otherwise be listed and counted with the new ones.
        dropAllBills();
        VEN.NOMBRE = "";
        brw_->ResetFromTop();
        // Focus on this field runs reset() through TakeSelected, which is what fills in the
        // starting values.
        Select(number_);
        return rc;
    }

    int Kill() override {
        // The aliases are set outside the window object and would go on changing keys in the next
        // window.
        ui::clearKeyAliases();
        return BrowseWindow::Kill();
    }

    int TakeSelected() override {
        const int f = Field();
        const int from = previous_;
        // Recorded before any return, so that a refused move also counts as the last place
        // visited.
        previous_ = f;
        // Coming to this field starts everything over: bills removed, terms back to their
        // defaults. This also holds when a refusal sends the focus here.
        if (f == number_) {
            reset();
            return level::Notify;
        }
        if (f == list_) {
            // While the list has the focus the fields are locked, so the terms can't change under
            // the bills; leaveList() unlocks them.
            window.disable(group_);
            window.unhide(keyHelp_);
            return BrowseWindow::TakeSelected();
        }
        if (f >= description_ && f <= amount_) {
            // Back among the fields, the list is closed until generate() has built it again.
            window.disable(list_);
            if (f != collector_ && f != lookup_) setKeyingAliases();
        }
        // From here each field checks, as it receives the focus, that an earlier one was filled
        // in, and sends the user back if not.
        if (f == description_ && SGLO.NUMGIR == 0)
            return refuse("No ha indicado el numero de giros o letras de cambio.", number_);
        if (f == issue_ && SGLO.DESCRIPGIR.empty()) return refuse("No ha indicado la descripción.", description_);
        if (f == interval_) {
            if (core::GLO.FECHA == 0) return refuse("No ha indicado la fecha de emisión o expedición", issue_);
            // Coming back from the later fields leaves the date alone.
            if (from < interval_ && !inPeriod(core::GLO.FECHA)) {
                // The process date replaces the one refused, so the field holds a usable value
                // when the focus returns to it.
                core::GLO.FECHA = DCT.FECHAPROCESO;
                return refuse(periodWarning("giros  o"), issue_);
            }
        }
        if (f == firstDue_ && SGLO.DIASGIR == 0) return refuse("No ha indicado el intervalo de vencimiento", interval_);
        if (f == collector_) {
            if (SGLO.FECVEN == 0) return refuse("No ha indicado la fecha del primer vencimiento.", firstDue_);
            // Checked again here, because the issue date may have been changed after the due date
            // was entered.
            if (SGLO.FECVEN < core::GLO.FECHA) return refuseFirstDue();
        }
        if (f == handling_ && SGLO.VENDEDOR.empty()) return refuse("No ha indicado el cobrador", collector_);
        if (f == amount_ && SGLO.FECVEN != 0) {
            if (SGLO.FECVEN < core::GLO.FECHA) return refuseFirstDue();
            window.setTouched(amount_);  // leaving it forward always generates
        }
        if (f == accept_) {
            // The button checks as soon as it gets the focus, so a missing value is reported
            // before it can be pressed.
            if (int rc = checkAll(); rc != level::Benign) return rc;
        }
        return BrowseWindow::TakeSelected();
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == interval_) {
            // Overwrites a due date entered earlier: an issue date of day 1000 with 30 days gives
            // 1030.
            SGLO.FECVEN = core::GLO.FECHA + SGLO.DIASGIR;
        } else if (f == firstDue_) {
            // An empty date passes at this point; the collector field refuses it on receiving the
            // focus.
            if (SGLO.FECVEN != 0 && SGLO.FECVEN < core::GLO.FECHA) return refuseFirstDue();
        } else if (f == handling_ || f == interest_) {
            // Always worked out from the original amount, so changing a charge twice doesn't add
            // it twice: 1000 financed with 50 handling and 25 interest gives 1075.
            core::GLO.TOTALPAGO = globalAmount(financed_);
        } else if (f == collector_) {
            return takeCollector();
        } else if (f == lookup_) {
            pickCollector();
            return level::Notify;
        } else if (f == amount_) {
            generate();
            return level::Notify;
        } else if (f == accept_) {
            acceptBills();
            return level::Notify;
        } else if (f == cancel_) {
            // Removes the generated bills before closing. GRABOGIROS is left as the caller set it,
            // which tells the caller that nothing was accepted.
            reset();
            PostClose();
            return level::Notify;
        }
        return BrowseWindow::TakeAccepted();
    }

    int TakeAlertKey() override {
        const int f = Field(), k = KeyCode();
        // There is no field before this one, so the keys for going back leave the window just as
        // cancelling does.
        if (f == number_ && (k == key::UP || k == key::SHIFT_TAB || k == key::ESC)) {
            reset();
            PostClose();
            return level::Notify;
        }
        // The up arrow and Esc also arrive here as Shift-Tab, through the aliases set for the
        // fields.
        if (f == amount_ && k == key::SHIFT_TAB) {
            Select(interest_);
            return level::Notify;
        }
        if (f == collector_ && k == key::F2) {
            pickCollector();
            return level::Notify;
        }
        if (f == list_ && k == key::ESC) {
            leaveList();
            return level::Notify;
        }
        if (f == accept_ && k == key::RIGHT) return Select(cancel_), level::Notify;
        if (f == accept_ && k == key::UP) return Select(amount_), level::Notify;
        if (f == cancel_ && k == key::LEFT) return Select(accept_), level::Notify;
        return BrowseWindow::TakeAlertKey();
    }

private:
    // The prompt takes the entry's name without its question mark: "?GLO:NUMGIR" gets
    // "?Prompt:GLO:NUMGIR".
    ui::ControlRef field(const char* prompt, const char* name, const char* picture, const char* tip) {
        window.prompt(std::string("?Prompt:") + (name + 1), prompt, group_);
        ui::ControlRef r = window.entry(name, picture, group_);
        if (*tip) r.tip(tip);
        return r;
    }

    // Returns Notify so that a handler can return the result directly and skip the base class's
    // own handling.
    int refuse(const std::string& warning, int focus) {
        ui::Warn(warning);
        Select(focus);
        return level::Notify;
    }
    int refuseFirstDue() {
        // The date is cleared as well, so the later checks for an empty due date hold the user
        // back until a new one is entered.
        SGLO.FECVEN = 0;
        return refuse(kFirstDueWarning, firstDue_);
    }

    void setKeyingAliases() {
        // Up and Esc go back one field and Down confirms the current one. These must be cleared
        // before the list is used, where the same keys have other meanings.
        ui::setKeyAlias(key::UP, key::SHIFT_TAB);
        ui::setKeyAlias(key::ESC, key::SHIFT_TAB);
        ui::setKeyAlias(key::DOWN, key::ENTER);
    }

    void emptyBills() {
        dropAllBills();
        // Without this the list and its two totals would still show the erased rows.
        brw_->ResetFromTop();
    }

    void reset() {
        ui::clearKeyAliases();
        emptyBills();
        window.disable(list_);
        window.enable(group_);
        window.hide(keyHelp_);
        SGLO.NUMGIR = 0;
        // Invoice 1234 gives "Financiamiento factura 1234", which the user may replace.
        SGLO.DESCRIPGIR = "Financiamiento factura " + std::to_string(core::GLO.NUMFAC);
        SGLO.DIASGIR = 0;
        SGLO.IMPGIR = 0;
        core::GLO.FECHA = DCT.FECHAPROCESO;
        SGLO.COMISV = 0;
        SGLO.FECVEN = 0;
        SGLO.NUMCOMPRA = "";
        // The financed amount alone, matching the two charges set to zero below.
        core::GLO.TOTALPAGO = financed_;
        SGLO.MONTOMANEJO = Decimal(0);
        SGLO.MONTOINTERES = Decimal(0);
    }

    int takeCollector() {
        VENDEDORES.buffer().clear();
        VEN.CODVEN = SGLO.VENDEDOR.str();
        // An empty or unknown code opens the list. A known one leaves its record in the buffer,
        // from which the name is shown.
        if (SGLO.VENDEDOR.empty() || VENDEDORES.file().get(VEN.KEYVEN01) != 0) {
            if (pickSalesperson() != ui::RequestCompleted) {
                // When nothing is chosen the focus stays here; the typed code is kept, but no name
                // stands beside it.
                VEN.NOMBRE = "";
                Select(collector_);
                return level::Notify;
            }
            SGLO.VENDEDOR = VEN.CODVEN.get();
        }
        return level::Benign;
    }

    void pickCollector() {
        VEN.CODVEN = SGLO.VENDEDOR.str();
        // Leaving the list without choosing keeps the collector as it was.
        if (pickSalesperson() == ui::RequestCompleted) SGLO.VENDEDOR = VEN.CODVEN.get();
    }

    void generate() {
        // An empty due date is zero, so it also counts as earlier than the issue date and is
        // refused.
        if (SGLO.FECVEN < core::GLO.FECHA) {
            refuseFirstDue();
            return;
        }
        // Replaces a total typed by hand or one adopted by leaveList(): the bills are always built
        // from the financed amount and its charges.
        core::GLO.TOTALPAGO = globalAmount(financed_);
        // Old bills go before the new ones are made, so accepting the amount again doesn't double
        // them. With a zero total the list stays empty.
        emptyBills();
        const int n = SGLO.NUMGIR;
        const Decimal total = core::GLO.TOTALPAGO.get();
        if (total.isZero()) {
            ui::Warn("Monto no puede ser cero.");
            Select(amount_);
            return;
        }
        if (n > 0) {
            // The share is kept to cents; the last bill takes what that leaves over.
            const Decimal share = (total / Decimal(n)).round(2);
            // For 100 in 3 bills the share is 33.33 and 0.01 is left, so the last bill is 33.34.
            // For 200 the share rounds up to 66.67, the remainder is -0.01 and the last is 66.66.
            // The sum matches the total either way.
            const Decimal remainder = total - share * Decimal(n);
            ui::ProgressWindow progress;
            bool lost = false;
            for (int i = 1; i <= n; ++i) {
                TEMPGIROS.buffer().clear();
                // The number is text, such as "2/3" for the second of three; the form looks the
                // bill up by it.
                GIR.NUMDOC = std::to_string(i) + "/" + std::to_string(n);
                GLO.MENSAJE = "Un momento por favor generando giros o letras de cambio...";
                progress.open(std::string(rt::clip(GLO.MENSAJE.str())), "Giro " + std::string(GIR.NUMDOC.get()));
                // The first bill falls on FECVEN itself: with day 1030 and 30 days between bills,
                // the dates are 1030, 1060 and 1090.
                GIR.FECVENC = SGLO.FECVEN + (i - 1) * SGLO.DIASGIR;
                GIR.MONTOBRU = i == n ? share + remainder : share;
                GIR.NUMGIRO = i;
                // A failed write doesn't stop the loop; the remaining bills are still tried and
                // one warning follows at the end.
                if (TEMPGIROS.file().add() != 0) lost = true;
            }
            progress.close();
            if (lost) tellFailedWrite("Algún giro no se generó: revise la lista antes de aceptarla.");
        }
        brw_->ResetFromTop();
        if (TEMPGIROS.file().records() > 0) {
            // In the list the arrows must move between rows and Esc must arrive as Esc, since that
            // is the key that leaves it.
            ui::clearKeyAliases();
            window.enable(list_);
            Select(list_);
        }
    }

    void leaveList() {
        Decimal sum(0);
        TEMPGIROS.buffer().clear();
        TEMPGIROS.file().setKey(GIR.KEYGIR01);
        while (TEMPGIROS.file().next() == 0) sum += GIR.MONTOBRU.get();
        // Bills of 33.33, 33.33 and 33.34 with the first changed to 40.00 add up to 106.67, which
        // then replaces the total of 100. The bills themselves are not altered.
        if (sum != core::GLO.TOTALPAGO.get()) {
            ui::Warn(
                "El monto total de los giros  o letras de cambio es diferente al monto inicial. El mismo será "
                "ajustado");
            core::GLO.TOTALPAGO = sum;
        }
        // The fields must be usable again before the focus moves on, since the up arrow on the
        // accept button leads back to the amount.
        window.enable(group_);
        window.hide(keyHelp_);
        Select(accept_);
    }

    // The checks of "&Aceptar" receiving the focus, in the fields' order.
    int checkAll() {
        // Only the first missing value is reported. Being sent to the number field also clears the
        // other entries, through reset().
        if (SGLO.NUMGIR == 0) return refuse("No ha indicado el numero de giros o letras de cambio.", number_);
        if (SGLO.DESCRIPGIR.empty()) return refuse("No ha indicado la descripción.", description_);
        if (core::GLO.FECHA == 0) return refuse("No ha indicado la fecha de emisión o expedición", issue_);
        if (SGLO.DIASGIR == 0) return refuse("No ha indicado el intervalo de vencimiento", interval_);
        if (SGLO.FECVEN == 0) return refuse("No ha indicado la fecha del primer vencimiento.", firstDue_);
        if (core::GLO.TOTALPAGO.get().isZero()) return refuse("No ha indicado el  monto a financiar.", amount_);
        if (SGLO.VENDEDOR.empty()) return refuse("No ha indicado el cobrador", collector_);
        return level::Benign;
    }

    void acceptBills() {
        // The values are tested again at the moment of acceptance, apart from the checks made when
        // the button received the focus.
        if (SGLO.NUMGIR == 0 || SGLO.DIASGIR == 0 || SGLO.FECVEN == 0 || core::GLO.FECHA == 0 ||
            SGLO.DESCRIPGIR.empty() || core::GLO.TOTALPAGO.get().isZero()) {
            refuse("Faltan datos por indicar", number_);
            return;
        }
        // Covers terms that are complete while the list holds no bills, or bills that add up to
        // nothing.
        if (count_.isZero() || sum_.isZero()) {
            refuse("No se han indicado los giros o letras de cambio o los montos", number_);
            return;
        }
        if (!inPeriod(core::GLO.FECHA)) {
            core::GLO.FECHA = DCT.FECHAPROCESO;
            refuse(periodWarning("giros o"), issue_);
            return;
        }
        // The mark by which the caller learns that the bills in TEMPGIROS are to be posted; set
        // only once every test above has passed.
        SGLO.GRABOGIROS = 1;
        SetResponse(ui::RequestCompleted);
    }

    int group_ = 0, number_ = 0, description_ = 0, issue_ = 0, interval_ = 0, firstDue_ = 0, collector_ = 0,
        lookup_ = 0, handling_ = 0, interest_ = 0, amount_ = 0, list_ = 0, keyHelp_ = 0, accept_ = 0, cancel_ = 0;
    // The field that had the focus before the current one; it tells moving forward from coming
    // back.
    int previous_ = 0;
    std::unique_ptr<ui::BrowseClass> brw_;
    // financed_ keeps the amount without charges, so the total can be worked out afresh at any
    // time.
    Decimal count_, sum_, financed_;
};

// "Detalle giro": one bill of TEMPGIROS changed in place.
class BillForm : public ui::FormWindow {
public:
    BillForm() : FormWindow("UpdateGiros", TEMPGIROS.access(), &TEMPGIROS.relate()) {
        using F = TEMPGIROS_Record::F;
        ui::Window& w = window;
        w.props().title = "Detalle giro";
        // The list sends deletions through this form too, and these two settings make it refuse
        // them along with insertions.
        InsertAllowed = false;
        DeleteAllowed = false;
        ArrowsAsTab = false;
        w.prompt("?Prompt:GIR:NUMDOC", "Nro. Giro  o letra de cambio:");
        w.string("?GIR:NUMDOC")
            .picture("@s10")
            .use(ui::bindField(GIR, F::NUMDOC))
            .tip("Número del documento")
            .statusText("Número del documento");
        w.prompt("?Prompt:GIR:FECVENC", "Vencimiento:");
        due_ = w.entry("?GIR:FECVENC", "@d06b")
                   .use(ui::bindField(GIR, F::FECVENC))
                   .required()
                   .requiredMark()
                   .tip("Fecha de Vencimiento del Documento")
                   .statusText("Fecha de Vencimiento del Documento")
                   .alert(key::UP)
                   .alert(key::DOWN);
        // Ties the entry to its field in the record for the form's own handling, besides the
        // binding that shows the value.
        BindField(due_, F::FECVENC);
        w.prompt("?Prompt:GIR:MONTOBRU", "Monto:");
        amount_ = w.entry("?GIR:MONTOBRU", kMoney)
                      .use(ui::bindField(GIR, F::MONTOBRU))
                      .required()
                      .requiredMark()
                      .tip("Indique el monto del giro o letra de cambio.")
                      .statusText("Monto Bruto");
        BindField(amount_, F::MONTOBRU);
        OkControl = w.button("?OK", "Aceptar").isDefault();
        CancelControl = w.button("?Cancel", "Cancelar");
    }

    int Init() override {
        // The bill named by the list, read by its number.
        TEMPGIROS.buffer().clear();
        GIR.NUMDOC = SGLO.NUMCOMPRA.str();
        // Done before the base class starts, so the form opens with this bill in the buffer. For
        // other requests only the number is filled in.
        if (ui::GlobalRequest == ui::ChangeRecord) TEMPGIROS.file().get(GIR.KEYGIR01);
        return FormWindow::Init();
    }

    int TakeSelected() override {
        // Tests the date again on arrival at the amount, even if the date field was left without
        // being accepted.
        if (Field() == amount_ && dueTooEarly()) return refuseDue();
        return FormWindow::TakeSelected();
    }

    int TakeAccepted() override {
        if (Field() == due_ && dueTooEarly()) return refuseDue();
        if (Field() == amount_) {
            // The base class handles the entry first; the zero test comes after it and looks at
            // the value in the record.
            if (int rc = FormWindow::TakeAccepted(); rc != level::Benign) return rc;
            if (GIR.MONTOBRU.get().isZero()) {
                ui::Warn("No se permite monto de giro o letra de cambio en cero (0).");
                Select(amount_);
                return level::Notify;
            }
            if (AcceptingAll()) return level::Benign;  // "Aceptar" is storing it already
            // Confirming the amount counts as pressing the accept button, so the last field ends
            // the form.
            Post(ui::event::Accepted, OkControl);
            return level::Notify;
        }
        return FormWindow::TakeAccepted();
    }

    int TakeAlertKey() override {
        if (Field() == due_ && (KeyCode() == key::UP || KeyCode() == key::DOWN)) {
            move(KeyCode() == key::DOWN ? 1 : -1);
            return level::Notify;
        }
        return FormWindow::TakeAlertKey();
    }

private:
    // An empty date is not called early; leaving that to the required entry keeps this warning for
    // dates really entered.
    static bool dueTooEarly() { return GIR.FECVENC != 0 && GIR.FECVENC < core::GLO.FECHA; }
    int refuseDue() {
        ui::Warn("La fecha de vencimiento no puede ser menor a la fecha de emisión o expedición");
        // Emptied so that the refused date can't be stored; the required entry then asks for
        // another.
        GIR.FECVENC = 0;
        Select(due_);
        return level::Notify;
    }

    // The neighbouring bill in number order (as text: 10/12 before 2/12);
    // past either end the form ends as cancelled. Changes not stored are dropped.
    void move(int step) {
        const std::string current = SGLO.NUMCOMPRA.str();
        std::vector<std::string> numbers;
        TEMPGIROS.buffer().clear();
        TEMPGIROS.file().setKey(GIR.KEYGIR01);
        while (TEMPGIROS.file().next() == 0) numbers.push_back(GIR.NUMDOC.get());
        // Stays -1 if the bill is no longer in the file, and the form then ends as cancelled.
        int at = -1;
        for (std::size_t i = 0; i < numbers.size(); ++i)
            if (numbers[i] == current) at = int(i);
        const int next = at + step;
        // With 12 bills the text order is 1/12, 10/12, 11/12, 12/12, 2/12 and so on: Down on 12/12
        // opens 2/12, and Up on 1/12 ends the form.
        if (at < 0 || next < 0 || next >= int(numbers.size())) {
            SetResponse(ui::RequestCancelled);
            return;
        }
        // The next form finds its bill by this number, so it must change before this one closes.
        SGLO.NUMCOMPRA = numbers[std::size_t(next)];
        TEMPGIROS.buffer().clear();
        GIR.NUMDOC = SGLO.NUMCOMPRA.str();
        TEMPGIROS.file().get(GIR.KEYGIR01);
        reopen_ = true;  // the form opens again on it
        PostClose();
    }

    int due_ = 0, amount_ = 0;

public:
    // Public because UpdateGiros() reads it after the form has ended.
    bool reopen_ = false;
};

}  // namespace

void Giros_WinFor(const Decimal& financed) {
    // Declared before the window so that the files stay open for the whole of its run.
    info::FilesOpen files({}, {&CPDALIAS, &TEMPGIROS, &VENDEDORES, &PROCLIML});
    BillsWindow(financed).Run();
}

// Reads the amount from the CPD record as it stands at the call.
void Giros_Win() { Giros_WinFor(CPD.MONTOGIROS.get()); }

void UpdateGiros() {
    for (;;) {
        // A new form for each bill, so reopen_ starts false and nothing typed for the previous
        // bill is carried over.
        BillForm form;
        form.Run();
        if (!form.reopen_) return;
        // Init() reads the bill only under a change request, so the request is set again for each
        // further round.
        ui::GlobalRequest = ui::ChangeRecord;
    }
}

}  // namespace clinora::sales::bills
