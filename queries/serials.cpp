// Serial-number movements with the kind of movement and the party: those of
// one product chosen among the products with serials, or of one serial
// number across all products.
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/detseriales.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/search_entry.hpp"
#include "core/module/message_window.hpp"
#include "platform/rt/text.hpp"
#include "queries/globals.hpp"
#include "queries/module.hpp"
#include "queries/queries.hpp"
#include "queries/window.hpp"

namespace clinora::queries {

namespace {

using core::CPD;
using core::DES;
using core::GLO;
using core::INV;
using S = core::DETSERIALES_Record::F;

// The movements of one product's serials (chosen through the selector), or
// of one serial number typed in.
class SerialMovements : public QueryWindow {
public:
    // Chooses between the two windows. It must be initialised before list, because declare()
    // already reads it to lay out the controls.
    const bool one;
    // kind and party belong to the row being read: FetchJoins fills them and the two computed
    // columns return them. locatorText backs the serial locator of the product window.
    std::string kind, party, locatorText;
    int choose = 0, locator = 0, entry = 0;
    // Stays below the control numbers, which declare() assigns and a later initialiser would set
    // back to zero, and above brw, which is built on it.
    int list;  // declares the window
    ui::BrowseClass brw;

    explicit SerialMovements(bool oneSerial)
        : QueryWindow(oneSerial ? "ConsultaUnSerial" : "ConsultaSeriales"),
          one(oneSerial),
          list(declare()),
          brw(*this, list, core::DETSERIALES.access()) {
        SharedKeys.clear();  // the serial queries let the calculator keys pass
        brw.AddField(DES, S::SERIAL, "Serial", one ? "@s22" : "@s30")
            .AddColumn("Tipo", "@s19", [this] { return kind; })
            .AddField(DES, S::NUMREF, "Documento", "@s10")
            .AddColumn("Proveedor/Cliente", "@s39", [this] { return party; })
            .AddField(DES, S::FECHACOMPRAVENTA, "Fecha Compra/Venta", "@d06b")
            .AddField(DES, S::MESVENC, "Dias garantia", "@n3")
            .AddField(DES, S::FECHAVENCE, "Fecha Vencimiento", "@d06b");
        const int order = brw.AddSortOrder(DES.KEYDES06);
        // Runs for a serial record and looks up its document by CONTROL. The buffer is cleared
        // before the key is set, and again when the lookup fails, so no row shows the party of
        // another. The name appears only when the document has a kind, and is cut to 39
        // characters, the width of its column.
        brw.FetchJoins = [this] {
            CPD.clear();
            CPD.CONTROL = DES.CONTROL.get();
            const bool found = core::CPDOCUML.file().get(CPD.KEYCPD01) == 0;
            if (!found) CPD.clear();
            kind = found ? documentKind() : "";
            party = kind.empty() ? "" : std::string(rt::utf8Left(CPD.NOMBRE.get(), 39));
        };
        if (!one) {
            // The condition is given twice, as code and as text, and both must say the same. The
            // code is read from the global at each test, so pick() only has to change it and reset
            // the browse.
            brw.AddOrderFilter(
                order, [] { return rt::clip(DES.CODPRO.get()) == rt::clip(LGLO().CODPROSERIAL); },
                "CLIP(DES:CODPRO) = CLIP(glo:codproserial)");
            // Only the product window has a locator; the other one narrows its list with a filter
            // in findSerial().
            brw.AddLocator(order, ui::LocatorKind::Entry, locator);
        }
    }

    int Init() override {
        if (one) GLO.CAMPOINFO = "";
        int rc = QueryWindow::Init();
        if (rc != ui::level::Benign) return rc;
        // The product fields on the window show this buffer directly, so clearing it keeps an
        // earlier product from appearing before one is picked.
        INV.clear();
        DES.clear();
        if (!one) {
            // Must precede ResetFromTop, as the list's filter reads this code.
            LGLO().CODPROSERIAL.clear();
            // F2 does the same as the Seleccionar button; TakeAlertKey sends it to pick().
            window.alert(ui::key::F2);
        }
        brw.ResetFromTop();
        Reset(true);
        return rc;
    }

    int TakeSelected() override {
        // Coming back to the entry starts a new search text. The browse is not reset here, and its
        // filter holds a copy of the last serial, so the rows found stay until another search is
        // accepted.
        if (one && Field() == entry) {
            GLO.CAMPOINFO = "";
            Reset(false);
        }
        return QueryWindow::TakeSelected();
    }

    int TakeAccepted() override {
        // pick() returns nothing; the comma runs it and then yields Notify, so the base class does
        // not handle this control as well.
        if (!one && Field() == choose) return pick(), ui::level::Notify;
        if (one && Field() == entry) return findSerial(), ui::level::Notify;
        return QueryWindow::TakeAccepted();
    }

    int TakeAlertKey() override {
        const int k = KeyCode();
        if (!one && k == ui::key::F2) return pick(), ui::level::Notify;
        // These keys leave the search entry for the list. Anywhere else, and in the product
        // window, they go to the base class.
        if (one && Field() == entry && (k == ui::key::UP || k == ui::key::DOWN || k == ui::key::ESC)) {
            Select(list);
            return ui::level::Notify;
        }
        return QueryWindow::TakeAlertKey();
    }

private:
    // Empties the product and its rows, lets the user choose, then reads the list for the choice.
    // The two windows communicate through LGLO().CODPROSERIAL, which the selector sets only on a
    // completed choice. Cancelling therefore leaves no product chosen, rather than the one shown
    // before.
    void pick() {
        Update();
        LGLO().CODPROSERIAL.clear();
        INV.clear();
        Reset(true);
        // Has to be set before the call: it tells the window opened next that it is to select a
        // record.
        ui::GlobalRequest = ui::SelectRecord;
        SelectInventMLSERIALES();
        brw.ResetFromTop();
        Reset(true);
        Select(list);
    }

    // An exact match on the serial, compared in the buffers: the typed text
    // is never part of a query.
    void findSerial() {
        // Update comes first so that the text just typed is in the global when it is read.
        // Trailing spaces are dropped on both sides of the comparison.
        Update();
        const std::string serial(rt::clip(GLO.CAMPOINFO.str()));
        // Leaves before the progress window opens, so a blank entry changes neither the list nor
        // the focus.
        if (serial.empty()) return;
        showProgress("Un momento por favor...", "Buscando (" + serial + ") en la base de datos...", "...");
        // The lambda holds its own copy of the text. Typing "A12" finds the serial "A12", but not
        // "A123".
        brw.SetFilter(
            "serial", [serial] { return rt::clip(DES.SERIAL.get()) == serial; }, "DES:SERIAL = GLO:CAMPOINFO");
        brw.ResetFromTop();
        Reset(true);
        Select(list);
        // Closes what showProgress opened; every path that opens it reaches this line.
        lookmod().messageWindow().close();
    }

    // Lays out one of two windows. With one set, choose and locator stay 0; otherwise entry does.
    // The handlers must therefore test one before comparing these numbers with Field().
    int declare() {
        ui::Window& w = window;
        w.props().title = "Movimiento seriales";
        const int sheet = w.sheet("?CurrentTab");
        const int tab = w.tab("?Tab:1", one ? "Movimientos de un serial" : "Movimiento seriales", sheet);
        if (one) {
            w.prompt("?Prompt:CAMPOINFO", "&Buscar un serial:", tab);
            // The three alerts are what bring these keys to TakeAlertKey; without them its branch
            // for the entry would have nothing to act on.
            entry = core::searchInfoEntry(w, tab)
                        .picture("@s30")
                        .alert(ui::key::UP)
                        .alert(ui::key::DOWN)
                        .alert(ui::key::ESC);
            Navigation.Exclude(entry);  // its Up, Down and Esc give the list the focus
        } else {
            using F = core::INVENTML_Record::F;
            w.prompt("?Prompt:CODPRO", "Producto:", tab);
            // Read-only views of the INV buffer, not copies: they change when the selector leaves
            // another product in it.
            w.entry("?INV:CODPRO", "@s15", tab).use(core::info::showField(INV, F::CODPRO)).readOnly();
            w.string("?INV:DESCRIP1", tab).picture("@s40").use(core::info::showField(INV, F::DESCRIP1));
            w.string("?INV:DESCRIP2", tab).picture("@s40").use(core::info::showField(INV, F::DESCRIP2));
            w.string("?INV:DESCRIP3", tab).picture("@s40").use(core::info::showField(INV, F::DESCRIP3));
            w.prompt("?Prompt:SERIAL", "&Buscar serial:", tab);
            locator = w.entry("?DES:SERIAL", "@s30", tab).use(locatorText, 30);
        }
        const int l = w.list("?Browse:1", tab).tip("Lista de registros");
        if (!one) choose = w.button("?Seleccionar", "Seleccionar", tab);
        w.button("?Close", "&Cerrar").standardClose();
        return l;
    }
};

// The products that are goods with serials, by code or by description.
class SerialProducts : public QueryWindow {
public:
    std::string byCode, byName;
    // list comes last because its initialiser, declare(), assigns the two entries before it.
    int codeEntry = 0, nameEntry = 0, list;
    ui::BrowseClass brw;

    SerialProducts()
        : QueryWindow("SelectInventMLSERIALES"), list(declare()), brw(*this, list, core::INVENTML.access()) {
        SharedKeys.clear();  // the serial queries let the calculator keys pass
        using F = core::INVENTML_Record::F;
        brw.AddField(INV, F::CODPRO, "Código", "@s15").AddField(INV, F::DESCRIP1, "Descripción", "@s40");
        // declare() keeps the tab numbers in local variables, so they are found again by name; the
        // names must match those given there.
        const int tabs[] = {window.find("?Tab:1"), window.find("?Tab:2")};
        const int o1 = brw.AddSortOrder(INV.KEYINV01, tabs[0]), o2 = brw.AddSortOrder(INV.KEYINV02, tabs[1]);
        // Both orders get the same filter, so changing tabs changes the sequence but not the set
        // of products.
        for (int o : {o1, o2})
            brw.AddOrderFilter(
                o, [] { return INV.TIPINV == 0 && INV.USASERIAL == 1; }, "INV:TIPINV = 0 AND INV:USASERIAL = 1");
        brw.AddLocator(o1, ui::LocatorKind::Entry, codeEntry);
        brw.AddLocator(o2, ui::LocatorKind::Entry, nameEntry);
        brw.SelectControl = window.find("?Select");
        // The calling window also shows DESCRIP2 and DESCRIP3, which are not columns here.
        brw.ReadWholeRecord = true;
    }

    int Init() override {
        int rc = QueryWindow::Init();
        // Cleared whatever the base Init returned, so a window that fails to open leaves no
        // earlier choice behind.
        LGLO().CODPROSERIAL.clear();
        return rc;
    }

    int Kill() override {
        // Taken from the buffer before the base class closes the window. Any other response leaves
        // the code as Init cleared it.
        if (Response == ui::RequestCompleted) LGLO().CODPROSERIAL = INV.CODPRO.get();
        return QueryWindow::Kill();
    }

private:
    int declare() {
        ui::Window& w = window;
        w.props().title = "Productos";
        const int sheet = w.sheet("?CurrentTab");
        const int t1 = w.tab("?Tab:1", "&1) Por Código", sheet), t2 = w.tab("?Tab:2", "&2) Por Descripcion", sheet);
        w.prompt("?Prompt:CODPRO", "&Buscar:", t1);
        codeEntry = w.entry("?INV:CODPRO", "@s15", t1).use(byCode, 15).tip("Indique el código del producto");
        w.prompt("?Prompt:DESCRIP1", "&Buscar:", t2);
        nameEntry = w.entry("?INV:DESCRIP1", "@s40", t2).use(byName, 40).tip("Ingrese la descripción 1 del producto");
        const int l = w.list("?Browse:1").tip("Lista de registros");
        w.button("?Select", "&Seleccionar").tip("Seleccionar un registro");
        CloseControl = w.button("?Close", "&Cerrar");
        return l;
    }
};

}  // namespace

void ConsultaSeriales() {
    // Both serial windows open the same files. The selector opens INVENTML again for itself, so it
    // does not depend on its caller.
    core::info::FilesOpen files{{&core::CPDOCUML}, {&core::DETSERIALES, &core::INVENTML, &core::DETMOVML}};
    SerialMovements w(false);
    w.Run();
}

void ConsultaUnSerial() {
    core::info::FilesOpen files{{&core::CPDOCUML}, {&core::DETSERIALES, &core::INVENTML, &core::DETMOVML}};
    SerialMovements w(true);
    w.Run();
}

void SelectInventMLSERIALES() {
    core::info::FilesOpen files{{}, {&core::INVENTML}};
    SerialProducts w;
    w.Run();
}

}  // namespace clinora::queries
