// The serials of one document line and the picker of the serials in stock:
// one list window whose rules the document chooses (a charge brings new
// serials, a discharge, a transfer or a sale takes serials that stand in the
// warehouse, a customer's return brings back serials the stock lacks).
#include <set>
#include <string>
#include <vector>

#include "core/dictionary/files/seriales.hpp"
#include "core/dictionary/files/tempdetseriales.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/parties/counting_browse.hpp"
#include "platform/data/file_errors.hpp"
#include "platform/data/record_file.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/message.hpp"
#include "stock/movements/movements.hpp"
#include "stock/serials/serial_files.hpp"
#include "stock/serials/serial_windows.hpp"
#include "stock/serials/serials.hpp"

namespace clinora::stock {

using core::DCT;
using core::GLO;
using core::SER;
using core::TDE;
namespace key = ui::key;
namespace level = ui::level;

// Taking with no reservations: a serial joins the work list or is a duplicate, and nothing outside
// that list is touched. Since nothing is held elsewhere, giving back does nothing, every serial is
// offered, and heldText is there only to fill the slot, as this take never answers Held.
SerialTaking plainTaking() {
    SerialTaking t;
    t.take = [](const SerialLine& line, const std::string& serial) {
        if (inWorkList(line, serial)) return Taken::Duplicate;
        const int rc = addToWorkList(line, serial);
        if (rc == 0) return Taken::Added;
        // The list was checked just before, but the write can still meet a duplicate key. That
        // counts as the same refusal and not as a failure, so the user sees the milder message.
        return rc == data::ERR_DUPLICATE ? Taken::Duplicate : Taken::Failed;
    };
    t.giveBack = [](const SerialLine&, const std::string&) {};
    t.offered = [](const SerialLine&, const std::string&) { return true; };
    t.heldText = [](const SerialLine&, const std::string& serial) { return serial; };
    return t;
}

namespace {

// The rows are edited in place through one hidden entry. A button calls startEdit, which shows the
// entry; accepting it calls complete, which checks the serial, lets the rules take it and closes
// the entry with endEdit. The row count goes through publish into GLO.TOTALSERIALES, which
// complete_ compares with the line's quantity.
class LineSerials : public core::parties::CountingBrowse {
public:
    // The line is copied but the rules are kept by reference, so they must outlive the window.
    // list_ is declared before brw_ because the browse is built on its id.
    LineSerials(const LineSerialRules& rules, const SerialLine& line)
        : core::parties::CountingBrowse(rules.procedure),
          rules_(rules),
          line_(line),
          list_(window.list("?Browse:1")
                    .tip("Lista de registros")
                    .alert(key::ESC)
                    .alert(key::SHIFT_TAB)
                    .alert(key::F2)
                    .alert(key::F3)),
          brw_(*this, list_, core::TEMPDETSERIALES.access(), &core::TEMPDETSERIALES.relate()) {
        ui::Window& w = window;
        w.props().title = rules.title;
        // Alerting a key only makes it reach TakeAlertKey; the same rule is tested again there to
        // decide what the key does. Both places must change together.
        if (rules.arrowsStay) w.ref(list_).alert(key::LEFT).alert(key::RIGHT);
        if (rules.middleCloses) w.ref(list_).alert(key::MOUSE_CENTER);
        using T = core::TEMPDETSERIALES_Record::F;
        brw_.AddField(TDE, T::SERIAL, "Seriales", "@s30")
            .AddField(TDE, T::CONTROL, "Control", "@s19")
            .AddField(TDE, T::CODPRO, "Código", "@s15")
            .AddField(TDE, T::FECHORA, "Fecha y hora", "@s20");
        const int order = brw_.AddSortOrder(rules.byEntry ? TDE.KEYTDE01 : TDE.KEYTDE03);
        // The range narrows by the document's control alone, and the filter then keeps the rows
        // with this line's product and time stamp. Two lines of one document therefore don't show
        // each other's serials.
        brw_.AddRange(order, [this] { return line_.control; });
        brw_.AddOrderFilter(order, [this] { return ofLine(); });
        if (rules.stepLocator) brw_.AddLocator(order, ui::LocatorKind::Step);
        brw_.AddTotal(ui::TotalKind::Count, count_);
        serial_ = w.entry("?TDE:SERIAL", "@s30")
                      .use(typed_, 30)
                      .hidden()
                      .alert(key::ESC)
                      .alert(key::UP)
                      .alert(key::DOWN)
                      .alert(key::SHIFT_TAB);
        w.prompt("?Prompt:TOTALSERIALES", "Total:");
        w.string("?GLO:TOTALSERIALES").picture("@n8").use(count_);
        insert_ = w.button("?Insert", "&Agregar").tip("Agregar.");
        change_ = w.button("?Change", "&Modificar").tip("Modificar.");
        delete_ = w.button("?Delete", "&Borrar").tip(rules.deleteTip);
        generate_ = w.button("?Generar", "&Generar").tip(rules.runTip);
        available_ = w.button("?Disponibles", "&Disponibles").tip(rules.availableTip);
        // With this rule there are two ways out: exit_ is handled in TakeAccepted, while the other
        // button is the window's own CloseControl.
        if (rules.exitButton) {
            exit_ = w.button("?Close", "&Salir").tip("Salir");
            CloseControl = w.button("?Salir", "&Cerrar").tip("Salir de esta ventana.");
        } else {
            CloseControl = w.button("?Close", "&Salir").tip(rules.closeTip);
        }
        // Insert, Ctrl+Enter and Delete on the list press the three buttons,
        // and so does a double click the change button, as on every list.
        brw_.UpdateKeys = true;
        brw_.InsertControl = insert_;
        brw_.ChangeControl = change_;
        brw_.DeleteControl = delete_;
        brw_.ChangeOnDoubleClick = false;  // pressed below: the row is edited in place
        w.props().rect = {0, 0, 320, rules.height};
        placeBeside(w, 14, rules.widen);
    }

    // The button for available serials is hidden after a good start when the rules have no picker.
    // F2 makes the same test for itself.
    int Init() override {
        int rc = core::parties::CountingBrowse::Init();
        if (rc == level::Benign && !rules_.picker) window.hide(available_);
        return rc;
    }

    // Blank rows are erased before the base class closes the window down, while the work file is
    // still open.
    int Kill() override {
        if (rules_.dropBlankRows) dropBlankRows();
        return BrowseWindow::Kill();
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == serial_) {
            complete();
            return level::Notify;
        }
        if (f == insert_ || f == change_) {
            startEdit(f == insert_);
            return level::Notify;
        }
        if (f == delete_) {
            // The record is read again by key before it is erased. The serial is copied first, and
            // it is given back only if the erase worked; otherwise it would be free for others
            // while still on this line.
            if (brw_.UpdateBuffer(true) && core::TEMPDETSERIALES.file().get(TDE.KEYTDE03) == 0) {
                const std::string serial = clipped(TDE.SERIAL.get());
                if (core::TEMPDETSERIALES.file().erase() == 0) giveBack(serial);
            }
            brw_.Refresh();
            Select(list_);
            return level::Notify;
        }
        if (f == generate_ || f == available_) {
            runChild(f == generate_ ? rules_.generator : rules_.pickerProcedure);
            return level::Notify;
        }
        // exit_ stays 0 when the window has no such button, so it is tested first to keep a
        // Field() of 0 from matching.
        if (exit_ && f == exit_) {
            PostClose();
            return level::Notify;
        }
        return BrowseWindow::TakeAccepted();
    }

    int TakeNewSelection() override {
        // A double click presses the change button instead of calling startEdit, so it follows the
        // same path as the button and does nothing while the button can't take the focus.
        if (Field() == list_ && KeyCode() == key::MOUSE_LEFT2 && !Selecting() && window.focusable(change_)) {
            window.press(change_);
            return level::Notify;
        }
        return BrowseWindow::TakeNewSelection();
    }

    int TakeAlertKey() override {
        const int k = KeyCode();
        // In the entry these keys abandon the edit: nothing is checked or taken, and an old serial
        // being changed stays on the line.
        if (Field() == serial_ && (k == key::ESC || k == key::UP || k == key::DOWN || k == key::SHIFT_TAB)) {
            endEdit();
            return level::Notify;
        }
        if (Field() == list_) {
            if (k == key::SHIFT_TAB || (k == key::ESC && rules_.escCloses) ||
                (k == key::MOUSE_CENTER && rules_.middleCloses)) {
                PostClose();
                return level::Notify;
            }
            // F2 is consumed even when the rules have no picker, so it never falls through to the
            // base class.
            if (k == key::F2) {
                if (rules_.picker) runChild(rules_.pickerProcedure);
                return level::Notify;
            }
            if (k == key::F3) {
                runChild(rules_.generator);
                return level::Notify;
            }
            // The arrows are swallowed so that the focus stays on the list.
            if (rules_.arrowsStay && (k == key::LEFT || k == key::RIGHT)) return level::Notify;
        }
        return BrowseWindow::TakeAlertKey();
    }

private:
    // Judges the row now in the TDE buffer, so a record must have been loaded first.
    bool ofLine() const { return TDE.CODPRO.get() == line_.product && rt::equalText(TDE.FECHORA.get(), line_.stamp); }
    void publish() override { GLO.TOTALSERIALES = core::Long(count_.toInt64()); }
    // With the cap on and a quantity of 3, the line is complete at 3 serials or more. A quantity
    // of 0 sets no limit, and neither do rules without the cap.
    bool complete_() const { return rules_.cap && line_.quantity > 0 && GLO.TOTALSERIALES >= line_.quantity; }

    // old_ tells complete what is being replaced: empty for a new serial, the row's serial for a
    // change.
    void startEdit(bool adding) {
        old_.clear();
        // Only adding is stopped on a complete line. A change swaps one serial for another and
        // leaves the count alone, so it stays possible.
        if (adding && complete_()) {
            ui::Warn("Se completó la cantidad de seriales comprados.");
            Select(list_);
            return;
        }
        if (!adding) {
            if (!brw_.UpdateBuffer(true)) return;
            old_ = clipped(TDE.SERIAL.get());
        }
        adding_ = adding;
        typed_ = old_;
        window.unhide(serial_);
        window.setTouched(serial_);
        Reset(true);
        Select(serial_);
    }

    void endEdit() {
        typed_.clear();
        window.hide(serial_);
        brw_.Refresh();
        Select(list_);
    }

    // The typed serial checked against the stock, the line's document and
    // the other documents; a refusal keeps the list as it was.
    void complete() {
        const std::string serial = clipped(typed_);
        // An empty entry, or a change that changes nothing, ends the edit without a message. As
        // this returns before the restart below, leaving the entry empty is also how the user
        // stops keying serials one after the other.
        if (serial.empty() || (!adding_ && serial == old_)) return endEdit();
        const bool found = inStock(line_.warehouse, line_.product, serial);
        if (rules_.stock == StockRule::MustBeNew && found) {
            ui::Message(rules_.foundText, rules_.foundTitle, rt::Icon::Exclamation);
            return endEdit();
        }
        if (rules_.stock == StockRule::MustBeInStock && !found) {
            if (rules_.absentIsError)
                ui::ShowError("Serial no existe en el inventario. Error " + rt::errorText());
            else
                ui::Warn("No existe el serial indicado en el inventario.");
            return endEdit();
        }
        // Asked before take, so a serial already on the line is refused before the rules can act
        // on it.
        if (inWorkList(line_, serial)) {
            ui::Message("Serial ya existe.", "Mensaje de Advertencis", rt::Icon::Exclamation);
            return endEdit();
        }
        // The new serial is taken before the old one is let go. Changing A1 to A2, an Added answer
        // drops A1 and gives it back; with Duplicate, Held or Failed, A1 is still on the line. The
        // opposite order could lose A1 and gain nothing.
        switch (rules_.taking.take(line_, serial)) {
        case Taken::Added:
            if (!adding_) {
                dropFromWorkList(line_, old_);
                giveBack(old_);
            }
            break;
        case Taken::Duplicate: ui::Message("Serial ya existe.", "Mensaje de Advertencis", rt::Icon::Exclamation); break;
        case Taken::Held: ui::Warn(rules_.taking.heldText(line_, serial)); break;
        case Taken::Failed: ui::ShowError("A ocurrido un error: " + rt::errorText()); break;
        }
        // Clears and hides the entry but leaves adding_ as it was, and the test below relies on
        // that.
        endEdit();
        // Serials are keyed one after the other until the line is complete.
        if (adding_ && rules_.keyOn) {
            brw_.ResetFromTop();
            // complete_ reads the shared total and not count_, so the new count must be published
            // first. For a quantity of 3, the third serial brings the warning here, while after
            // the second the entry opens again. A serial refused by take also leads to another
            // try.
            publish();
            if (complete_())
                ui::Warn("Se completó la cantidad de seriales comprados.");
            else
                startEdit(true);
        }
    }

    // A serial the line gave back is free for the others again.
    void giveBack(const std::string& serial) {
        if (!serial.empty()) rules_.taking.giveBack(line_, serial);
    }

    // Rules may leave a procedure empty, and then nothing happens. Otherwise the child works on
    // the same line and may change its rows, so the list is read again from the top and the totals
    // are renewed.
    void runChild(const LineWindow& procedure) {
        if (!procedure) return;
        Update();
        procedure(line_);
        brw_.ResetFromTop();
        Reset(true);
        Select(list_);
    }

    // Positions are gathered first and erased after the scan, so that no delete disturbs the
    // reading in key order. With rows "A1", "" and "B2", one position is kept, and its erase takes
    // the total from 3 to 2.
    void dropBlankRows() {
        data::RecordFile& t = core::TEMPDETSERIALES.file();
        std::vector<data::Position> blank;
        t.buffer().clear();
        // With the rest of the buffer cleared, the scan starts at the first record of this control
        // and stops at the first one of another.
        TDE.CONTROL = line_.control;
        if (t.setKeyFrom(TDE.KEYTDE01) == 0) {
            while (t.next() == 0 && TDE.CONTROL.get() == clipped(line_.control)) {
                if (ofLine() && rt::clip(TDE.SERIAL.get()).empty()) blank.push_back(t.position());
            }
        }
        for (const data::Position& p : blank) {
            // The total drops only for a row that was really erased, so it stays true to the file
            // when a read or an erase fails.
            if (t.get(p) == 0 && t.erase() == 0) --GLO.TOTALSERIALES;
        }
    }

    const LineSerialRules& rules_;
    const SerialLine line_;
    int list_;
    ui::BrowseClass brw_;
    rt::Decimal count_;
    std::string typed_, old_;
    bool adding_ = false;
    int serial_ = 0, insert_ = 0, change_ = 0, delete_ = 0, generate_ = 0, available_ = 0, exit_ = 0;
};

// --- the picker of the serials in stock ------------------------------------------

class StockSerials : public core::parties::CountingBrowse {
public:
    // Lists the stock's serials of the line's product and lets the user mark them. Marks live in
    // memory, in marked_, and nothing is written until Kill hands them to the rules.
    StockSerials(const SerialPickerRules& rules, const SerialLine& line)
        : core::parties::CountingBrowse("SeleccionarSeriales"),
          rules_(rules),
          line_(line),
          list_(window.list("?Browse:1")
                    .tip("Lista de registros")
                    .alert(key::SPACE)
                    .alert(key::ENTER)
                    .alert(key::MOUSE_LEFT)
                    .alert(key::MOUSE_LEFT2)
                    .alert(key::SHIFT_TAB)),
          brw_(*this, list_, core::SERIALES.access(), &core::SERIALES.relate()) {
        ui::Window& w = window;
        w.props().title = "Seriales";
        using S = core::SERIALES_Record::F;
        brw_.AddColumn("", "@s1", [] { return std::string(); });
        brw_.AddField(SER, S::SERIAL, "Seriales Disponibles", "@s30");
        if (rules.warehouseColumn)
            brw_.AddField(SER, S::CODPRO, "Control", "@s15").AddField(SER, S::CODIGO, "Código", "@s15");
        else
            brw_.AddField(SER, S::CODPRO, "Producto", "@s15");
        const int order = brw_.AddSortOrder(SER.KEYSER03);
        brw_.AddRange(order, [this] { return line_.product; });
        // The range covers the product; the filter leaves the serials of the line's warehouse that
        // the rules are willing to offer. The filter runs for each row, so an offered that reads
        // files slows the list.
        brw_.AddOrderFilter(order, [this] {
            return clipped(SER.CODIGO.get()) == line_.warehouse &&
                   rules_.taking.offered(line_, clipped(SER.SERIAL.get()));
        });
        // The icon comes from marked_ at drawing time, which is why toggle refreshes the list
        // after changing the set.
        brw_.StyleRow = [this] {
            return ui::RowStyle{marked_.count(clipped(SER.SERIAL.get())) ? "MarkYes.ico" : "MarkNo.ico"};
        };
        brw_.AddTotal(ui::TotalKind::Count, count_);
        if (rules.hint) w.string("?Texto").text("Use boton del raton o barra espaciadora para seleccionar.");
        w.prompt("?Prompt:TOTALSERIALES", "Total:");
        w.string("?GLO:TOTALSERIALES").picture("@n8").use(count_);
        CloseControl = w.button("?Close", "&Salir").tip(rules.closeTip);
        w.props().rect = {0, 0, 320, rules.height};
        placeBeside(w, 14, rules.widen);
    }

    int TakeAlertKey() override {
        if (Field() == list_) {
            const int k = KeyCode();
            if (k == key::SHIFT_TAB) {
                PostClose();
                return level::Notify;
            }
            if (k == key::SPACE || k == key::ENTER || k == key::MOUSE_LEFT || k == key::MOUSE_LEFT2) {
                // A double click begins with a click, which marked the row already.
                const int row = window.control(list_).selected;
                // A click on row 4 marks it and stores 4; if a double click on row 4 follows, it
                // is ignored and the stored row goes back to 0. Without this, the second event
                // would undo the mark. A double click on a row that was not just clicked still
                // toggles it.
                const bool second = k == key::MOUSE_LEFT2 && clickedRow_ == row;
                clickedRow_ = k == key::MOUSE_LEFT ? row : 0;
                if (!second) toggle();
                return level::Notify;
            }
        }
        return BrowseWindow::TakeAlertKey();
    }

    int Kill() override {
        // Closing is what confirms the marks, as there is no separate button for it. To leave a
        // serial out, the user unmarks it before closing. The base Kill comes after, so the files
        // are still open for the taking.
        takeMarked();
        return BrowseWindow::Kill();
    }

private:
    void publish() override { GLO.TOTALSERIALES = core::Long(count_.toInt64()); }

    // A serial gone from stock meanwhile is not marked.
    void toggle() {
        if (!brw_.UpdateBuffer()) return;
        const std::string serial = clipped(SER.SERIAL.get());
        // erase returns 1 when the serial was marked, which unmarks it and skips the insert; it
        // returns 0 when it was not, and the serial is then inserted.
        if (inStock(line_.warehouse, line_.product, serial) && !marked_.erase(serial)) marked_.insert(serial);
        brw_.Refresh();
    }

    // The marked serials join the line; one the line has is skipped silently.
    void takeMarked() {
        // Held serials are collected and told in one message at the end, such as "A1, A7", instead
        // of stopping at each one. A failure is shown at once, and the remaining serials are still
        // tried.
        std::string held;
        for (const std::string& serial : marked_) {
            switch (rules_.taking.take(line_, serial)) {
            case Taken::Added:
            case Taken::Duplicate: break;
            case Taken::Held: held += (held.empty() ? "" : ", ") + serial; break;
            case Taken::Failed: ui::ShowError("A ocurrido un error: " + rt::errorText()); break;
            }
        }
        // Emptied after the loop, so a second call would take nothing twice.
        marked_.clear();
        if (!held.empty()) ui::Warn(rules_.taking.heldList + "|" + held);
    }

    const SerialPickerRules& rules_;
    const SerialLine line_;
    std::set<std::string> marked_;  // in serial order, as they are taken
    int clickedRow_ = 0;            // the row the last click marked
    int list_;
    ui::BrowseClass brw_;
    rt::Decimal count_;
};

// The picker and the run open on the list's own line.
void pickFromStock(const SerialLine& line) {
    static const SerialPickerRules rules;
    runSerialPicker(rules, line);
}

}  // namespace

// A charge brings serials in, so one already in stock is refused. It has no picker, which leaves
// pickerProcedure empty and hides the button. Escape on the list is not taken as closing but goes
// on to the base class.
LineSerialRules chargeSerialRules() {
    LineSerialRules r{"Cargo_Seriales"};
    r.stock = StockRule::MustBeNew;
    r.cap = r.keyOn = r.byEntry = r.arrowsStay = true;
    r.escCloses = false;
    r.runTip = "Permite crear una serie.";
    r.closeTip = "Salir.";
    r.generator = [](const SerialLine& line) { DatosSeriesCARDE_FrmFor(line, false); };
    return r;
}

namespace {

// Transferred serials must stand in the warehouse. A missing one is reported as an error with the
// error text, where a discharge gives a plain warning.
LineSerialRules transferRules() {
    LineSerialRules r{"VendeSerialesTRAS", "Seriales", StockRule::MustBeInStock};
    r.picker = r.keyOn = r.arrowsStay = r.absentIsError = r.middleCloses = r.stepLocator = true;
    r.generator = DatosSeriesVentas_TRASFor;
    r.pickerProcedure = pickFromStock;
    return r;
}

}  // namespace

// Like a transfer, a discharge takes serials from stock, but it also turns on the cap, so no more
// are added than the line's quantity. Its generator is the same form as the charge's, called with
// true instead of false.
LineSerialRules dischargeSerialRules() {
    LineSerialRules r{"Descargo_Seriales", "Descargo de seriales", StockRule::MustBeInStock};
    r.picker = r.cap = r.keyOn = r.arrowsStay = true;
    r.runTip = "Permite generar una serie en base a las existencias.";
    r.closeTip = "Salir.";
    r.generator = [](const SerialLine& line) { DatosSeriesCARDE_FrmFor(line, true); };
    r.pickerProcedure = pickFromStock;
    return r;
}

// The window is built and destroyed inside the callback, so it never outlives the open files.
void runLineSerials(const LineSerialRules& rules, const SerialLine& line) {
    withSerialFiles([&] {
        LineSerials w(rules, line);
        w.Run();
    });
}

// When it is opened from a line's list, this runs inside that list's own withSerialFiles, so the
// two calls nest.
void runSerialPicker(const SerialPickerRules& rules, const SerialLine& line) {
    withSerialFiles([&] {
        StockSerials w(rules, line);
        w.Run();
    });
}

// The rules are the same for every line, so they are built once. Being static, they also outlast
// the window that refers to them.
void Cargo_SerialesFor(const SerialLine& line) {
    static const LineSerialRules rules = chargeSerialRules();
    runLineSerials(rules, line);
}

void Descargo_SerialesFor(const SerialLine& line) {
    static const LineSerialRules rules = dischargeSerialRules();
    runLineSerials(rules, line);
}

void VendeSerialesTRASFor(const SerialLine& line) {
    static const LineSerialRules rules = transferRules();
    runLineSerials(rules, line);
}

void Cargo_Seriales() { Cargo_SerialesFor(publishedSerialLine(MGLO.DEPOSITO.str())); }
void Descargo_Seriales() { Descargo_SerialesFor(publishedSerialLine(MGLO.DEPOSITO.str())); }
void VendeSerialesTRAS() { VendeSerialesTRASFor(publishedSerialLine(GLO.CODALMENT.str())); }
void SeleccionarSeriales() { pickFromStock(publishedSerialLine(DCT.CODIGO.str())); }

}  // namespace clinora::stock
