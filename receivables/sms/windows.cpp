// The text-message windows: customers' balances from the scheduler's work
// list, a free text to marked customers, and the day's sales.
#include <set>
#include <vector>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/tempvencidos.hpp"
#include "core/dictionary/open_files.hpp"
#include "core/shared/transaction.hpp"
#include "platform/data/keyfold.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/match.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/heading_sort.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/progress.hpp"
#include "platform/ui/window_manager.hpp"
#include "receivables/globals.hpp"
#include "receivables/module.hpp"
#include "receivables/sms/sms.hpp"
#include "receivables/windows/windows.hpp"

namespace clinora::receivables {

using namespace core;
namespace level = ui::level;
using rt::Decimal;

namespace {

constexpr const char* kUserTitle = "Mensaje al usuario";
constexpr const char* kMarked = "✔";

// The windows' question before a bulk change or a send.
bool ask(const std::string& text) {
    return ui::Message(text, "Mensaje de confirmación", rt::Icon::Exclamation, rt::BUTTON_YES | rt::BUTTON_NO,
                       rt::BUTTON_NO) == rt::BUTTON_YES;
}

// Tests the customer now in PRO, so the record must have been read first. Both the prefix and the
// number are needed, a stricter test than the free-text list's, which looks at the number alone.
bool fullPhone() { return !rt::blank(PRO.PREFIJO_MOVIL.get()) && !rt::blank(PRO.NUMERO_MOVIL.get()); }

std::string picture(const Decimal& d, const char* p) { return rt::formatNumber(d, p); }
// The picture pads the number to its width; the blanks are taken off because this text is joined
// into a sentence.
std::string trimmed(const Decimal& d) { return std::string(rt::trim(rt::formatNumber(d, "@n10.2"))); }

SmsTarget customerTarget() { return {PRO.PREFIJO_MOVIL.get(), PRO.NUMERO_MOVIL.get()}; }

// A list on tabs whose rows are marked one by one with a double click or the
// space bar; choosing a tab shows its rows. A click on a heading sorts them,
// and recvmod's settings keep the choice.
class MarkingWindow : public ui::WindowManager {
public:
    // The procedure name is also the key under which the heading sort is kept, so renaming a
    // procedure loses its users' saved choice.
    explicit MarkingWindow(std::string procedure)
        : WindowManager(procedure), sort_(procedure, &recvmod().ownSettings()) {}

    // Loads the saved sort for list_, which the derived constructor must have created by then.
    // Derived windows call this before their first refresh(), so the rows come out sorted from the
    // start.
    int Init() override {
        const int rc = WindowManager::Init();
        sort_.Load(list_);
        return rc;
    }

    int TakeUserEvent() override {
        // The sort sees each event first. When it takes one, the rows are rebuilt through
        // refresh(), because the derived classes keep their own vector in the same order as the
        // list.
        if (sort_.TakeEvent(Event(), Field(), KeyCode())) return refresh(), level::Benign;
        return WindowManager::TakeUserEvent();
    }

    int TakeNewSelection() override {
        if (Field() == sheet_) return tabChosen(), level::Notify;
        if (Field() == list_ && KeyCode() == ui::key::MOUSE_LEFT2) return toggle(), level::Notify;
        return WindowManager::TakeNewSelection();
    }

    int TakeAlertKey() override {
        if (Field() == list_ && KeyCode() == ui::key::SPACE) return toggle(), level::Notify;
        return WindowManager::TakeAlertKey();
    }

protected:
    virtual void refresh() = 0;
    virtual void toggle() = 0;
    virtual void tabChosen() { refresh(); }
    // The list's rows, the highlighted one kept where it still exists.
    void show(std::vector<std::vector<std::string>> rows) {
        // The selection is read before the rows are replaced. It is kept by row number, not by
        // record: row 5 stays selected if at least five rows remain, and is not set again if only
        // three do.
        const int selected = window.control(list_).selected;
        const int count = int(rows.size());
        window.setRows(list_, std::move(rows));
        if (selected > 0 && selected <= count) window.control(list_).selected = selected;
        window.display();
    }
    int selectedRow() const { return window.control(list_).selected; }

    int sheet_ = 0, list_ = 0;
    ui::RowSort sort_;
};

// --- "SMS": balances from the work list ------------------------------------

class BalancesWindow : public MarkingWindow {
public:
    // The order of the columns, of their pictures and of the cells and values built in line() must
    // agree: fifteen of each. The controls' numbers are kept in members because the event methods
    // tell fields apart by them.
    BalancesWindow() : MarkingWindow("SMS_Clientes_CxC") {
        ui::Window& w = window;
        w.props().title = "SMS";
        sheet_ = w.sheet("?Sheet1");
        withPhone_ = w.tab("?TAB1", "&1) Clientes con teléfono asignado", sheet_);
        withoutPhone_ = w.tab("?TAB2", "&2) Clientes sin teléfono asignado", sheet_);
        // The choice of message kind sits on the tab of customers with a phone and writes to
        // kindValue_, which text() reads.
        kind_ = w.option("?TIPOMENSAJE", "Tipo mensaje", withPhone_).use(kindValue_);
        w.radio("?TIPOMENSAJE:Radio1", "Det. vencido", kind_).value("1").tip("Detalle del vencimiento");
        w.radio("?TIPOMENSAJE:Radio2", "Res. vencido", kind_).value("2").tip("Resumen del vencimiento");
        list_ = w.list("?LIST").columns({"", "Nombre", "Documento", "Emisión", "Vncto", "Dias", "Saldo Actual",
                                         "No Vencido", "Vencido a 30", "Vencido a 60", "Vencido a 90", "Vencido a 120",
                                         "Vencido mas de 120", "Tipo", "Telefono"});
        w.control(list_).columnPictures = {"",       "@s40",   "@s10",   "@d05",   "@d05",   "@n4", "@n10.2", "@n10.2",
                                           "@n10.2", "@n10.2", "@n10.2", "@n10.2", "@n10.2", "@n1", "@n1"};
        w.ref(list_).alert(ui::key::SPACE);
        w.prompt("?STRING2", "Doble click o barra espaciadora para marcar registro a ser enviados");
        w.prompt("?Prompt:LOC:TOTALMENSAJES", "Total mensajes a enviar:");
        w.string("?LOC:TOTALMENSAJES").picture("@n5").use(count_);
        markAll_ = w.button("?BUTTON3", "Marcar todos");
        unmarkAll_ = w.button("?BUTTON4", "Desmarcar Todos");
        send_ = w.button("?BUTTON5", "Enviar");
        close_ = w.button("?CLOSE", "&Salir");
    }

    int Init() override {
        const int rc = MarkingWindow::Init();
        // The kind of message matters only for the summary list; with LISTARESUMIDA at 0, text()
        // writes the one-document message without looking at it.
        window.setVisible(kind_, RGLO.LISTARESUMIDA == 1);
        refresh();
        return rc;
    }

    // The marks are stored in the work file and would outlast the window, so they are taken off
    // while the file is still open, before the base class shuts the window down.
    int Kill() override {
        clearMarks();
        return WindowManager::Kill();
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == markAll_) {
            if (ask("Esta seguro de marcar todos los registros para envío de mensaje ?")) {
                // The count restarts at zero because rows already marked are counted again by the
                // pass. That pass covers both tabs, not only the rows in view.
                count_ = 0;
                forRows([this] {
                    CPV.MARCARE = 1;
                    ++count_;
                    return true;
                });
            }
        } else if (f == unmarkAll_) {
            if (ask("Esta seguro de quitar la marca a todos los registros para envío de mensaje ?")) clearMarks();
        } else if (f == send_) {
            if (ask("Esta seguro de enviar mensaje de texto de los registros marcados ?")) send();
        } else if (f == close_) {
            PostClose();
            return level::Notify;
        } else {
            // The chosen radio is copied into kindValue_ before the base class handles the event,
            // so the next send uses the new choice.
            if (f == kind_ || window.control(f).type == ui::ControlType::Radio) window.update(kind_);
            return WindowManager::TakeAccepted();
        }
        refresh();
        Select(list_);
        return level::Notify;
    }

private:
    // Every customer row; `change` returns true to store it.
    template <class F>
    void forRows(F change) {
        // Works in two passes: the positions are collected first, then each row is read again,
        // changed and stored, so that writing cannot disturb the walk along the key. The callback
        // works on the row in CPV and may update the window's count.
        data::RecordFile& f = TEMPVENCIDOS.file();
        std::vector<data::Position> rows;
        TEMPVENCIDOS.buffer().clear();
        if (f.setKey(CPV.KEYCPV01) == 0)
            while (f.next() == 0)
                if (CPV.TIPREG == 1) rows.push_back(f.position());
        // Failed writes are gathered into one message at the end, instead of a box for each row. A
        // row that can no longer be read is passed over without calling `change`.
        bool lost = false;
        for (const data::Position& p : rows)
            if (f.get(p) == 0 && change() && f.put() != 0) lost = true;
        if (lost) core::tellFailedWrite("Alguna marca de la lista de clientes no se guardó.");
    }

    void clearMarks() {
        forRows([] {
            // Returning false for an unmarked row avoids a write that would change nothing.
            if (CPV.MARCARE != 1) return false;
            CPV.MARCARE = 0;
            return true;
        });
        count_ = 0;
    }

    void refresh() override {
        // Whichever tab is selected, only the second one asks for customers without a phone, so
        // the phone list is also the default before a tab is chosen.
        const bool phone = window.control(sheet_).selected != withoutPhone_;
        std::vector<Line> lines;
        TEMPVENCIDOS.buffer().clear();
        CPV.TIPREG = 1;
        // Setting the key with TIPREG 1 in a cleared buffer starts at the first customer row, and
        // the loop ends at the first row of another type.
        if (TEMPVENCIDOS.file().setKeyFrom(CPV.KEYCPV02) == 0)
            while (TEMPVENCIDOS.file().next() == 0 && CPV.TIPREG == 1)
                if ((CPV.CONTELEFONO == 1) == phone) lines.push_back(line());
        // Sorting comes before rows_ is filled: toggle() finds the record by the row's number, so
        // rows_ must follow the order shown.
        sort_.Apply(lines);
        rows_.clear();
        std::vector<std::vector<std::string>> shown;
        for (Line& l : lines) {
            rows_.push_back(l.at);
            shown.push_back(std::move(l.cells));
        }
        show(std::move(shown));
    }

    // The row in CPV as the list shows it, and its values to sort by.
    struct Line {
        data::Position at;
        std::vector<std::string> cells;
        std::vector<rt::Value> values;
    };
    // Reads the current CPV record and its position, so it must be called right after a successful
    // read. The values are kept apart from the texts because texts sort badly: as text, 90.00
    // would come after 100.00.
    static Line line() {
        auto money = [](const Decimal& d) {
            return d.isZero() ? std::string() : std::string(rt::trim(picture(d, "@n10.2")));
        };
        // What the list shows as balance is the document's balance less the payment held in
        // MONTOABONO.
        const Decimal balance = CPV.MONTOSAL.get() - CPV.MONTOABONO.get();
        const Decimal ages[6] = {CPV.VENCIDO_NO.get(),    CPV.VENCIDO_0_30.get(),   CPV.VENCIDO_31_60.get(),
                                 CPV.VENCIDO_61_90.get(), CPV.VENCIDO_91_120.get(), CPV.VENCIDO_MAS_120.get()};
        Line l{
            TEMPVENCIDOS.file().position(),
            {CPV.MARCARE == 1 ? kMarked : "", std::string(rt::clip(CPV.NOMBRE.get())),
             std::string(rt::clip(CPV.NUMREF.get())), rt::formatDate(CPV.FECEMIS.get(), "@d05b"),
             rt::formatDate(CPV.FECVENC.get(), "@d05b"),
             CPV.DIASVEN.get() ? std::to_string(CPV.DIASVEN.get()) : std::string(), money(balance)},
            {int(CPV.MARCARE.get()), std::string(rt::clip(CPV.NOMBRE.get())), std::string(rt::clip(CPV.NUMREF.get())),
             CPV.FECEMIS.get(), CPV.FECVENC.get(), CPV.DIASVEN.get(), balance}};
        // Ages go in from not yet due to over 120 days, following the headings; a zero shows as an
        // empty cell but still sorts as zero.
        for (const Decimal& age : ages) {
            l.cells.push_back(money(age));
            l.values.emplace_back(age);
        }
        for (const int n : {int(CPV.TIPO_ANALISIS.get()), int(CPV.CONTELEFONO.get())}) {
            l.cells.push_back(std::to_string(n));
            l.values.emplace_back(n);
        }
        return l;
    }

    // Rows of customers with a phone are marked one by one.
    void toggle() override {
        // Rows count from 1, and 0 means none is selected. The record is read again by its
        // position, so the mark is changed on what the file holds now and not on what was drawn.
        const int row = selectedRow();
        if (row < 1 || row > int(rows_.size()) || TEMPVENCIDOS.file().get(rows_[std::size_t(row - 1)])) return;
        if (CPV.CONTELEFONO != 1) return;
        CPV.MARCARE = CPV.MARCARE == 1 ? 0 : 1;
        // The total moves only when the mark was stored, so it does not count a mark the file did
        // not take.
        if (TEMPVENCIDOS.file().put() != 0)
            core::tellFailedWrite("La marca del cliente no se guardó.");
        else
            count_ += CPV.MARCARE == 1 ? 1 : -1;
        refresh();
    }

    // Builds the message from the row in CPV, which must still be the current one. The list's mode
    // decides first, then the kind chosen on the tab.
    std::string text() {
        if (RGLO.LISTARESUMIDA == 0)
            return documentBalanceText(CPV.DIASVEN.get(), picture(CPV.MONTOSAL.get(), "@n10.2"),
                                       std::string(rt::clip(CPV.NUMREF.get())));
        if (kindValue_ == 1) {
            // The message has one label for everything over 90 days, so 40 in 91 to 120 and 10
            // beyond it are sent as 50.
            const Decimal over90 = CPV.VENCIDO_91_120.get() + CPV.VENCIDO_MAS_120.get();
            const Decimal ages[4] = {CPV.VENCIDO_0_30.get(), CPV.VENCIDO_31_60.get(), CPV.VENCIDO_61_90.get(), over90};
            std::string amounts[4];
            for (int i = 0; i < 4; ++i) amounts[i] = ages[i].isZero() ? std::string() : trimmed(ages[i]);
            return overdueByAgeText(amounts);
        }
        // The amount not yet due is left out: only the five overdue ages are added.
        const Decimal overdue = CPV.VENCIDO_0_30.get() + CPV.VENCIDO_31_60.get() + CPV.VENCIDO_61_90.get() +
                                CPV.VENCIDO_91_120.get() + CPV.VENCIDO_MAS_120.get();
        return overdueTotalText(picture(overdue, "@n12.2"));
    }

    void send() {
        ui::ProgressWindow progress;
        progress.open("Un momento por favor procesando información...");
        // forRows() serves here as a plain reader: the callback returns false on every path, so no
        // row is written while messages go out. The marks are removed in a second pass afterwards.
        forRows([&] {
            if (CPV.MARCARE != 1) return false;
            PROCLIML.buffer().clear();
            PRO.TIPREG = 1;
            PRO.CODIGO = CPV.CODIGO.get();
            // The phone is taken from the customer's record at the moment of sending, not from the
            // work list, so a customer deleted or left without a prefix or number since then is
            // skipped.
            if (PROCLIML.file().get(PRO.KEYPRO01) || rt::blank(PRO.PREFIJO_MOVIL.get()) ||
                rt::blank(PRO.NUMERO_MOVIL.get()))
                return false;
            progress.setLines("Un momento por favor procesando información...",
                              "Enviando a " + std::string(rt::clip(PRO.PREFIJO_MOVIL.get())) + "-" +
                                  std::string(rt::clip(PRO.NUMERO_MOVIL.get())),
                              "");
            // Only the summary by age may be split in two; the other texts go as a single message
            // whatever their length.
            sendSms(text(), {customerTarget()}, "SMS_Clientes_CxC", RGLO.LISTARESUMIDA == 1 && kindValue_ == 1);
            return false;
        });
        progress.close();
        clearMarks();
    }

    int withPhone_ = 0, withoutPhone_ = 0, kind_ = 0, markAll_ = 0, unmarkAll_ = 0, send_ = 0, close_ = 0;
    int kindValue_ = 1, count_ = 0;
    // The file position of each row shown, in the same order as the list.
    std::vector<data::Position> rows_;
};

// --- "Clientes par envío SMS": one text to the marked customers ------------

class FreeTextWindow : public MarkingWindow {
public:
    FreeTextWindow() : MarkingWindow("SMS_Clientes_Libre") {
        ui::Window& w = window;
        w.props().title = "Clientes par envío SMS";
        sheet_ = w.sheet("?Sheet1");
        byCode_ = w.tab("?TAB1", "&1) Por código", sheet_);
        byName_ = w.tab("?TAB2", "&2) Por &nombre", sheet_);
        // Each order's locator: the list goes to the first customer at or after what is typed.
        codeLocator_ =
            w.entry("?PRO:CODIGO", "@s15", byCode_).use(codeTyped_, 15).tip("Permite Buscar clientes por código.");
        nameLocator_ =
            w.entry("?PRO:NOMBRE", "@s40", byName_).use(nameTyped_, 40).tip("Permite Buscar clientes por descripción.");
        find_ = w.button("?BUSCAR", "&Buscar");
        // The name search, shown by F2 or "&Buscar" until it is applied or left.
        search_ = w.entry("?GLO:CAMPOINFO", "@s30")
                      .use(searchValue_, 30)
                      .alert(ui::key::UP)
                      .alert(ui::key::DOWN)
                      .alert(ui::key::ESC)
                      .hidden();
        w.alert(ui::key::F2);
        list_ = w.list("?BROWSE:1").columns({"", "Código", "Nombre"});
        w.control(list_).columnPictures = {"", "@s15", "@s40"};
        w.ref(list_).alert(ui::key::SPACE);
        markAll_ = w.button("?BUTTON4", "Marcar todos");
        unmarkAll_ = w.button("?BUTTON6", "Desmarcar todos");
        w.prompt("?Prompt:LOC:TEXTOMENSAJE", "Mensaje:");
        // The text is held to 100 characters, the length sendSms() uses for its cut, and this
        // window sends without splitting.
        text_ = w.text("?LOC:TEXTOMENSAJE").use(textValue_, 100);
        send_ = w.button("?BUTTON7", "Enviar");
        close_ = w.button("?CANCEL", "&Salir");
    }

    // The shared search globals are set to the starting state: customers, code order and no search
    // text. The first fill comes last, once the saved sort has been loaded.
    int Init() override {
        const int rc = MarkingWindow::Init();
        GLO.TIPREG = 1;
        GLO.SELINFO = "C";
        GLO.CAMPOINFO = "";
        refresh();
        return rc;
    }

    int TakeAccepted() override {
        const int f = Field();
        window.update(f);
        if (f == search_) {
            // Remembers the search as applied, so that leaving a later one unfinished can put this
            // text back.
            searched_ = searchValue_;
            std::string pattern(rt::clip(searchValue_));
            // A search is by the start of the name unless the user types wildcards: "ana" becomes
            // "ana*". An empty one becomes "*", which lets the names through but is still a
            // pattern, so the codes' tab stays in name order.
            if (pattern.empty() || pattern.back() != '*') pattern += '*';
            if (pattern == "**") pattern = "*";
            tabSearch_[byNameTab()] = pattern;
            refresh();
            leaveSearch();
        } else if (f == codeLocator_ || f == nameLocator_) {
            locate(f == nameLocator_);
        } else if (f == find_) {
            showSearch();
        } else if (f == markAll_) {
            if (ask("Desea marcar todos los clientes?.")) markAll();
            refresh();
            Select(list_);
        } else if (f == unmarkAll_) {
            if (ask("Desea desmarcar todos los clientes?.")) marked_.clear();
            refresh();
            Select(list_);
        } else if (f == send_) {
            send();
        } else if (f == close_) {
            PostClose();
        } else {
            return WindowManager::TakeAccepted();
        }
        return level::Notify;
    }

    int TakeAlertKey() override {
        const int k = KeyCode();
        // F2 is looked at before the field, so it opens the search from wherever the focus is.
        if (k == ui::key::F2) return showSearch(), level::Notify;
        if (Field() == search_ && (k == ui::key::UP || k == ui::key::DOWN || k == ui::key::ESC)) {
            // Leaving by an arrow or Esc discards what was typed and does not refill the list,
            // since the applied pattern has not changed.
            searchValue_ = searched_;  // left as it was
            return leaveSearch(), level::Notify;
        }
        return MarkingWindow::TakeAlertKey();
    }

private:
    struct Customer {
        std::string code, name;
        SmsTarget to;
        std::vector<rt::Value> values;  // by column: the mark, the code, the name
    };

    void showSearch() {
        window.unhide(search_);
        Select(search_);
    }

    // The focus goes to the list after the search is hidden, so that the space bar marks rows at
    // once.
    void leaveSearch() {
        window.hide(search_);
        window.display();
        Select(list_);
    }

    // 0 for the codes' tab, 1 for the names'.
    std::size_t byNameTab() const { return window.control(sheet_).selected == byName_ ? 1 : 0; }

    // A heading's sort belongs to the tab where it was chosen, so it is dropped before the refill.
    // The tab's own search pattern is kept and applies again.
    void tabChosen() override {
        GLO.SELINFO = byNameTab() ? "N" : "C";
        sort_.Reset();  // the tab's own order
        refresh();
        Select(list_);
    }

    // The customers with a mobile number, by code or by name; a search made
    // on the tab in view keeps the names that match its pattern, by name.
    void refresh() override {
        customers_.clear();
        const std::string& pattern = tabSearch_[byNameTab()];
        // A search looks at names, so it brings the name key with it even on the codes' tab;
        // locate() allows for that.
        const bool byName = byNameTab() == 1 || !pattern.empty();
        PROCLIML.buffer().clear();
        PRO.TIPREG = 1;
        if (PROCLIML.file().setKeyFrom(byName ? PRO.KEYPRO02 : PRO.KEYPRO01) == 0)
            while (PROCLIML.file().next() == 0 && PRO.TIPREG == 1) {
                const std::string code(rt::clip(PRO.CODIGO.get()));
                // The record whose code is ten dots is not offered, and markAll() leaves it out in
                // the same way. A missing prefix does not exclude a customer here, only a missing
                // number.
                if (code == ".........." || rt::blank(PRO.NUMERO_MOVIL.get())) continue;
                if (!pattern.empty() &&
                    !rt::match(rt::clip(PRO.NOMBRE.get()), pattern, rt::MATCH_WILD | rt::MATCH_NOCASE))
                    continue;
                const std::string name(rt::clip(PRO.NOMBRE.get()));
                // The values follow the columns, with the mark as 0 or 1, so a click on the first
                // heading can group the marked customers.
                customers_.push_back({code, name, customerTarget(), {marked_.count(code) ? 1 : 0, code, name}});
            }
        // customers_ itself is sorted, not a copy, because toggle() and locate() treat its index
        // plus one as the row number.
        sort_.Apply(customers_);
        std::vector<std::vector<std::string>> shown;
        for (const Customer& c : customers_) shown.push_back({marked_.count(c.code) ? kMarked : "", c.code, c.name});
        show(std::move(shown));
    }

    // In the tab's order the first customer at or after the text, as a key
    // finds it; under a heading's sort, or the name order a search gave the
    // codes' tab, the first one that starts with it.
    void locate(bool byName) {
        // Both the typed text and the field are folded in the same way, so they compare as keys
        // do.
        const std::string typed = data::foldKeyText(rt::clip(byName ? nameTyped_ : codeTyped_));
        // Column 0 means no heading is sorting the list. The names' tab is then in name order,
        // while the codes' tab is in code order only if no search was made there.
        const bool inOrder = sort_.Column() == 0 && (byName || tabSearch_[0].empty());
        for (std::size_t i = 0; i < customers_.size(); ++i) {
            const std::string field = data::foldKeyText(byName ? customers_[i].name : customers_[i].code);
            // Typing "M" over Ana and Nora goes to Nora when the list is in order. Under another
            // sort "at or after" has no meaning, so only a field starting with "M" counts, and
            // with none the selection stays where it was.
            if (inOrder ? field >= typed : field.starts_with(typed)) {
                window.control(list_).selected = int(i) + 1;
                break;
            }
        }
        window.display();
    }

    void toggle() override {
        const int row = selectedRow();
        if (row < 1 || row > int(customers_.size())) return;
        const std::string& code = customers_[std::size_t(row - 1)].code;
        // erase() returns 0 when the code was not marked, and then it is added. `code` refers into
        // customers_, so it must not be used after refresh(), which empties that vector.
        if (!marked_.erase(code)) marked_.insert(code);
        refresh();
    }

    // Every customer whose mobile phone is whole, whatever the search shows.
    void markAll() {
        ui::ProgressWindow progress;
        progress.open("Un momento por favor procesando su selección....");
        PROCLIML.buffer().clear();
        PRO.TIPREG = 1;
        // Reads the customer file itself instead of customers_, which holds only what the search
        // let through. Codes go into a set, so those marked before are kept and none is doubled.
        if (PROCLIML.file().setKeyFrom(PRO.KEYPRO01) == 0)
            while (PROCLIML.file().next() == 0 && PRO.TIPREG == 1)
                if (rt::clip(PRO.CODIGO.get()) != ".........." && fullPhone())
                    marked_.insert(std::string(rt::clip(PRO.CODIGO.get())));
        progress.close();
    }

    void send() {
        // The text may still be only in the control when the button is pressed, so it is fetched
        // before the blank test.
        window.update(text_);
        if (rt::blank(textValue_)) {
            ui::Message("No indicó ningún mensaje para enviar..", "Mensaje al usuarios", rt::Icon::Information);
            return;
        }
        if (!ask("Esta seguro de enviar mensaje de texto de los registros marcados ?")) return;
        ui::ProgressWindow progress;
        progress.open("Un momento por favor procesando información...");
        // Goes through the marks and not the rows, so a marked customer hidden by the present
        // search still gets the message, in order of code. Each record is read again, and one that
        // is gone or has no number is skipped.
        for (const std::string& code : marked_) {
            PROCLIML.buffer().clear();
            PRO.TIPREG = 1;
            PRO.CODIGO = code;
            if (PROCLIML.file().get(PRO.KEYPRO01) || rt::blank(PRO.NUMERO_MOVIL.get())) continue;
            progress.setLines("Un momento por favor procesando información...",
                              "Enviando a : " + std::string(rt::clip(PRO.NOMBRE.get())),
                              "Teléfono : " + std::string(rt::clip(PRO.PREFIJO_MOVIL.get())) + "-" +
                                  std::string(rt::clip(PRO.NUMERO_MOVIL.get())));
            sendSms(textValue_, {customerTarget()}, "SMS_Clientes_Libre");
        }
        progress.close();
        // The marks are dropped once the run ends, for the skipped customers too, so a second
        // press does not send the text again.
        marked_.clear();
        refresh();
    }

    int byCode_ = 0, byName_ = 0, codeLocator_ = 0, nameLocator_ = 0, find_ = 0, search_ = 0, markAll_ = 0,
        unmarkAll_ = 0, text_ = 0, send_ = 0, close_ = 0;
    std::string codeTyped_, nameTyped_, searchValue_, searched_, textValue_;
    std::string tabSearch_[2];  // each tab's own search pattern, none until one is made there
    // The rows as shown, with the phone read when the list was filled; send() does not use that
    // copy.
    std::vector<Customer> customers_;
    // Marks are kept by code because positions in customers_ change with every sort, search and
    // tab.
    std::set<std::string> marked_;  // this window's marks: another station's never mix in
};

// --- "SMS Ventas diarias" ------------------------------------------------------

class DaySalesWindow : public ui::WindowManager {
public:
    DaySalesWindow() : WindowManager("SMS_Ventas_Dia") {
        ui::Window& w = window;
        w.props().title = "SMS Ventas diarias";
        w.prompt("?Prompt:LOC:FECHAENTAS", "Fecha:");
        day_ = w.entry("?LOC:FECHAENTAS", "@d06b").use(dayValue_);
        calendar_ = w.button("?CALENDAR", "...").tip("Seleccione fecha");
        send_ = w.button("?BUTTON3", "&Enviar");
        close_ = w.button("?BUTTON1", "&Salir");
    }

    int Init() override {
        const int rc = WindowManager::Init();
        dayValue_ = rt::today();
        Select(day_);
        return rc;
    }

    int TakeAccepted() override {
        const int f = Field();
        window.update(f);
        if (f == calendar_) {
            // pickDate() giving 0 leaves the day as it was.
            if (std::int32_t d = ui::pickDate(dayValue_)) dayValue_ = d;
        } else if (f == send_) {
            send();
            // The day returns to today after every press of the button, whether a message went out
            // or the question was declined.
            dayValue_ = rt::today();
            Select(day_);
        } else if (f == close_) {
            PostClose();
        } else {
            return WindowManager::TakeAccepted();
        }
        window.display();
        return level::Notify;
    }

private:
    void send() {
        const auto info = [](const std::string& text) { ui::Message(text, kUserTitle, rt::Icon::Information); };
        // An empty date stops here, before the question and before the invoices are read.
        if (dayValue_ == 0) return info("No indicó el dia a procesar....");
        const std::string day = rt::formatDate(dayValue_, "@d06b");
        if (!ui::Confirm("Esta seguro de enviar mensaje de texto de las ventas netas del dia : " + day)) return;
        ui::ProgressWindow progress;
        progress.open("Un momento por favor procesando información...");
        Decimal cash, credit;
        CPDOCUML.buffer().clear();
        CPD.FECEMIS = dayValue_;
        CPD.TIPTRAN = "FAC";
        CPD.TIPREG = 1;
        // Date, type and TIPREG are set before the key is positioned, so the walk starts at the
        // day's first customer invoice and stops at the first record that differs in one of them.
        // No other day is read through.
        if (CPDOCUML.file().setKeyFrom(CPD.KEYCPD08) == 0)
            while (CPDOCUML.file().next() == 0 && CPD.FECEMIS.get() == dayValue_ &&
                   rt::clip(CPD.TIPTRAN.get()) == "FAC" && CPD.TIPREG == 1)
                (CPD.MONTOPAGF.get().isZero() ? credit : cash) += CPD.MONTOSUB.get();
        // Holds no, one or two company numbers; a blank number is skipped, while its prefix is not
        // checked.
        std::vector<SmsTarget> to;
        if (!rt::blank(DCT.NUMERO_MOVIL1.str())) to.push_back({DCT.PREFIJO_MOVIL1.str(), DCT.NUMERO_MOVIL1.str()});
        if (!rt::blank(DCT.NUMERO_MOVIL2.str())) to.push_back({DCT.PREFIJO_MOVIL2.str(), DCT.NUMERO_MOVIL2.str()});
        // A day counts as having sales when either sum is not zero. An invoice goes whole to one
        // side: 100 with MONTOPAGF at 0 is credit, while 60 with 20 in MONTOPAGF adds the full 60
        // to cash.
        const bool sales = !cash.isZero() || !credit.isZero();
        if (sales && !to.empty()) {
            progress.setLines("Un momento por favor procesando información...", "Enviando mensaje... ", "");
            // Both company numbers go in one call, so the outbox files a single message for the
            // two.
            sendSms("Resumen ventas netas al " + day + " Contado = " + picture(cash, "@n12.2") +
                        " Credito = " + picture(credit, "@n12.2"),
                    to, "SMS_Ventas_Dia");
            return;
        }
        // The progress window is closed before the boxes appear. The two reasons are tested apart,
        // so a day without sales and without company numbers shows both.
        progress.close();
        if (!sales) info("No existen ventas para el dia : " + day);
        if (to.empty()) info("No numeros telefonicos asignados para el envío de mensajes.");
    }

    int day_ = 0, calendar_ = 0, send_ = 0, close_ = 0;
    int dayValue_ = 0;
};

}  // namespace

void SMS_Clientes_CxC() {
    ui::GlobalRequest = 0;
    ui::GlobalResponse = 0;
    // The request is asked for first, with the global request and response cleared; cancelling it
    // ends the procedure before a file or window is opened.
    if (Pedir_DatosA() == ui::RequestCancelled) return;
    // These objects outlive the window, which exists only during the next statement. That order
    // matters because the window still writes to the work file in Kill(), when it takes the marks
    // off.
    core::OpenIfClosed work(TEMPVENCIDOS), customers(PROCLIML);
    BalancesWindow().Run();
}

void SMS_Clientes_Libre() {
    // Only the customer file is needed, because this window keeps its marks in memory.
    core::OpenIfClosed customers(PROCLIML);
    FreeTextWindow().Run();
}

void SMS_Ventas_Dia() {
    core::OpenIfClosed documents(CPDOCUML);
    DaySalesWindow().Run();
}

}  // namespace clinora::receivables
