// The transaction types (written into an empty table) and the detail of a
// stored document found by its type and number: its headers, totals, lines
// and the serials of a line.
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/detseriales.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/tiptran.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/module/message_window.hpp"
#include "core/products/hooks.hpp"
#include "core/shared/transaction_types.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/popup.hpp"
#include "queries/globals.hpp"
#include "queries/module.hpp"
#include "queries/queries.hpp"
#include "queries/window.hpp"

#include <set>

namespace clinora::queries {

namespace {

using core::CPD;
using core::DES;
using core::DET;
using core::GLO;
using core::TIP;

// Lists the transaction types a user may pick and first fills the table if it has no records. The
// choice is left in the TIP buffer: callers test GlobalResponse and then read TIP.TIPTRAN.
class TypeList : public QueryWindow {
public:
    // Initialised through declare(), ahead of brw, which takes the id.
    int list;
    ui::BrowseClass brw;

    TypeList() : QueryWindow("SelecTiposTransaccion"), list(declare()), brw(*this, list, core::TIPTRAN.access()) {
        using F = core::TIPTRAN_Record::F;
        brw.AddField(TIP, F::TIPTRAN, "Código", "@s10")
            .AddField(TIP, F::NOMBRE, "Descripción", "@s40")
            .AddHidden(TIP, F::TIPDOC);
        const int o = brw.AddSortOrder(TIP.KEYTIP01);
        // Codes are compared after clipping, so a padded "FAC" still matches. A type added to the
        // table stays out of this list until its code is added here.
        static const std::set<std::string> shown = {"FAC", "DEVxFAC", "N/E", "PED", "PEDxCLI", "PRE"};
        brw.AddOrderFilter(o, [] { return shown.count(std::string(rt::clip(TIP.TIPTRAN.get()))) > 0; });
        brw.AddLocator(o, ui::LocatorKind::Step);
        brw.SelectControl = window.find("?Select");
    }

    int Init() override {
        int rc = QueryWindow::Init();
        if (rc != ui::level::Benign) return rc;
        data::RecordFile& f = core::TIPTRAN.file();
        // One existing record is enough to skip this step, so a table that is partly filled is not
        // completed.
        if (f.records() == 0) {
            showProgress("Un momento por favor ......", "Actualizando la información Solicitada.");
            core::eachStandardTransactionType(core::TypeNames::Queries, [&f] { quietAdd(f); });
            showProgress("", "");
            lookmod().messageWindow().close();
            // The base Init() ran while the table was empty; without another load the new rows
            // would not show.
            brw.ResetFromTop();
        }
        return rc;
    }

private:
    int declare() {
        ui::Window& w = window;
        w.props().title = "Tipos transacción";
        const int l = w.list("?Browse:1").tip("Lista de registros");
        w.button("?Select", "S&eleccionar");
        CloseControl = w.button("?Close", "&Salir");
        return l;
    }
};

// Finds a document by type and number and shows it through three chained browses. A new row in
// documents sets control, which is the range of lines; a new row in lines sets stamp, which is the
// range of serials. The type and number live in LGLO(), where the entries, the ranges and the type
// selector share them.
class DocumentDetail : public QueryWindow {
public:
    rt::Decimal complete;
    std::string control, stamp;  // the chosen document and line
    bool sale = false;           // an invoice or delivery note: its kits are checked for serials and prices
    // Opens the documents list's filter. acceptNumber() sets it once the document is known to
    // exist, and entering the number field clears it, so a half-typed number lists nothing.
    bool searched = false;
    int typeEntry = 0, lookup = 0, numberEntry = 0, linesList = 0, serialsList = 0, taxPrompt = 0;
    // Runs declare(), which also sets linesList and serialsList. These must therefore be declared
    // above it, and the three browses that take the ids below it.
    int documentsList;  // declares the window
    ui::BrowseClass documents, lines, serials;
    // Built on lines, so it has to stay after it.
    ui::BrowsePopup popup{lines};

    DocumentDetail()
        : QueryWindow("Consulta_Factura"),
          documentsList(declare()),
          documents(*this, documentsList, core::CPDOCUML.access()),
          lines(*this, linesList, core::DETMOVML.access()),
          serials(*this, serialsList, core::DETSERIALES.access()) {
        using C = core::CPDOCUML_Record::F;
        documents.AddField(CPD, C::TIPTRAN, "Tipo", "@s10")
            .AddField(CPD, C::NUMREF, "Documento", "@s10")
            .AddField(CPD, C::FECEMIS, "Fecha", "@d06")
            .AddField(CPD, C::NOMBRE, "Cliente / Proveedor", "@s40")
            .AddField(CPD, C::MONTOTOT, "Monto", "@n-23.2")
            .AddHidden(CPD, C::CONTROL);
        const int o = documents.AddSortOrder(CPD.KEYCPD12);
        // The three ranges follow the parts acceptNumber() fills for the same key: register type,
        // transaction type, number. With TIPREG 1, "FAC" and "123", the list holds just the
        // records that match all three.
        documents.AddRange(o, [] { return std::to_string(int(GLO.TIPREG)); });
        documents.AddRange(o, [] { return LGLO().TIPTRAN; });
        documents.AddRange(o, [] { return LGLO().NUMREF; });
        documents.AddOrderFilter(
            o, [this] { return searched; }, "CPD:TIPTRAN = GLO:TIPTRAN");
        // OnNewRow and the summary boxes need amounts such as MONTOBRU and MONTODESCUENTO, which
        // are not columns of the list.
        documents.ReadWholeRecord = true;
        documents.OnNewRow = [this] {
            control = CPD.CONTROL.get();
            // Both conditions count: with TIPREG 1, "FAC" and "N/E" give true, but "DEVxFAC" gives
            // false, as does a "FAC" with another TIPREG.
            sale = CPD.TIPREG == 1 && (rt::clip(CPD.TIPTRAN.get()) == "FAC" || rt::clip(CPD.TIPTRAN.get()) == "N/E");
            // Adds the partial discount back to the gross amount: 900 after a discount of 100
            // shows 1000. No stored field is used for it, so it must be worked out again for a new
            // row.
            complete = CPD.MONTOBRU.get() + CPD.MONTODESCUENTO.get();
            // Emptied before the lines reload. If the document has lines, their OnNewRow sets it
            // again; if it has none, the serials list must not keep showing those of the former
            // document's line.
            stamp.clear();
            lines.ResetFromTop();
            serials.ResetFromTop();
        };

        using D = core::DETMOVML_Record::F;
        lines.AddField(DET, D::CODPRO, "Código", "@s15")
            .AddField(DET, D::DESCRIP1, "Descripción", "@s40")
            .AddField(DET, D::CANTIDAD, "Cantidad", "@n-14.3")
            .AddField(DET, D::TOTAL, "Total", "@n18.2")
            .AddHidden(DET, D::FECHORA);
        const int lo = lines.AddSortOrder(DET.KEYDET01);
        lines.AddRange(lo, [this] { return control; });
        lines.AddLocator(lo, ui::LocatorKind::Step);
        // Runs when the highlighted line changes. FECHORA is what links a line to its serials, so
        // stamp has to be set before the serials reload.
        lines.OnNewRow = [this] {
            stamp = DET.FECHORA.get();
            serials.ResetFromTop();
        };

        serials.AddField(DES, core::DETSERIALES_Record::F::SERIAL, "", "@s30");
        const int so = serials.AddSortOrder(DES.KEYDES04);
        // The lambda reads stamp at load time; a copy taken here would stay blank for the life of
        // the window.
        serials.AddRange(so, [this] { return stamp; });
        serials.AddLocator(so, ui::LocatorKind::Step);

        // The row's own document: not what another window left in GLO:CONTROL.
        popup.AddItem("Ver Seriales", [this] { lineWindow([this] { core::VerSerialesfacFor(control); }); });
        // Passes sale along with the document, so the flag must belong to the highlighted
        // document; OnNewRow sets the two together.
        popup.AddItem("Ver Componentes", [this] { lineWindow([this] { core::VerComponentesFor({control, sale}); }); });
        popup.AddItem("Ver Foto", [this] { lineWindow([] { core::runProductWindow(core::ProductWindow::Photo); }); });
    }

    int Init() override {
        // Clears the number alone; the type is cleared in TakeSelected() when its entry is
        // entered.
        LGLO().NUMREF.clear();
        int rc = QueryWindow::Init();
        if (rc != ui::level::Benign) return rc;
        const std::string qty = core::info::quantityPicture();
        // Formats the four visible columns in the order the constructor added them, with the
        // quantity picture obtained at run time. FECHORA is hidden and has no entry.
        window.ref(linesList).picture("60L(2)|_~Código~@s15@160L(2)|_~Descripción~@s40@60R(2)|_~Cantidad~C(0)" + qty +
                                      "@72R(2)|_~Total~C(0)@n18.2@");
        Reset(true);
        return rc;
    }

    // Entering a field starts its part of the search afresh. The type entry drops the type; the
    // number entry also empties the three lists, so results never stand beside a number that is
    // being retyped.
    int TakeSelected() override {
        const int f = Field();
        if (f == typeEntry) {
            LGLO().TIPTRAN.clear();
            Reset(false);
        } else if (f == numberEntry) {
            LGLO().NUMREF.clear();
            // These three are reset before the reloads below, because the filter and the two
            // ranges read them while loading. Control and stamp are cleared by hand so that
            // emptying the lower lists does not depend on OnNewRow running for an empty documents
            // list.
            searched = false;
            control.clear();
            stamp.clear();
            documents.ResetFromTop();
            lines.ResetFromTop();
            serials.ResetFromTop();
            Reset(false);
        } else if (f == documentsList && rt::blank(LGLO().TIPTRAN)) {
            // With no type there is nothing to look up, so the selector opens; once there is a
            // type, pickType() moves on to the number.
            pickType();
        }
        return QueryWindow::TakeSelected();
    }

    int TakeAccepted() override {
        const int f = Field();
        // The comma runs the action first and then returns Notify, so the base class does not
        // handle the same control again.
        if (f == lookup) return pickType(), ui::level::Notify;
        if (f == typeEntry) return acceptType(), ui::level::Notify;
        if (f == numberEntry) return acceptNumber(), ui::level::Notify;
        return QueryWindow::TakeAccepted();
    }

    // Keys reach this method because declare() alerts them on the controls. They step back through
    // the search: serials to lines, lines to documents, number to type, and from the type out of
    // the window.
    int TakeAlertKey() override {
        const int f = Field(), k = KeyCode();
        // Tested for the two entries alone; in the lists UP must keep moving the highlight, so
        // those branches check ESC by itself.
        const bool back = k == ui::key::ESC || k == ui::key::SHIFT_TAB || k == ui::key::UP;
        if (f == typeEntry && k == ui::key::F2) return pickType(), ui::level::Notify;
        if (f == typeEntry && back) return PostClose(), ui::level::Notify;
        if (f == numberEntry && back) return Select(typeEntry), ui::level::Notify;
        if (f == linesList && k == ui::key::ESC) return Select(documentsList), ui::level::Notify;
        if (f == serialsList && k == ui::key::ESC) return Select(linesList), ui::level::Notify;
        return QueryWindow::TakeAlertKey();
    }

private:
    // The line's serials, components or photo, for the highlighted line.
    void lineWindow(const std::function<void()>& run) {
        // The windows opened from here take their line from shared buffers, so the product and the
        // line's FECHORA are copied there before run() is called.
        core::DCT.CODPRO = DET.CODPRO.get();
        GLO.FECHORA = DET.FECHORA.get();
        core::INV.clear();
        core::INV.CODPRO = core::DCT.CODPRO.str();
        // A product no longer in the table leaves INV blank, so a window cannot show the data of
        // one read earlier.
        if (core::INVENTML.file().get(core::INV.KEYINV01) != 0) core::INV.clear();
        // Without a product, a FECHORA or a row in the list, nothing opens. The buffers above have
        // been overwritten by then all the same.
        if (rt::blank(core::DCT.CODPRO.str()) || rt::blank(GLO.FECHORA.str()) || lines.Records() == 0) return;
        run();
    }

    // Returns true when a type was picked. On cancel the earlier type stays, and focus still goes
    // to the number if that type is not blank.
    bool pickType() {
        Update();
        TIP.clear();
        TIP.TIPTRAN = LGLO().TIPTRAN;
        // Set right before the call, since it is a global that tells the next window to work as a
        // selector.
        ui::GlobalRequest = ui::SelectRecord;
        SelecTiposTransaccion();
        // Saved at once: the response is global too, and another window could replace it.
        const bool picked = ui::GlobalResponse == ui::RequestCompleted;
        if (picked) LGLO().TIPTRAN = rt::clip(TIP.TIPTRAN.get());
        Reset(true);
        if (!rt::blank(LGLO().TIPTRAN)) Select(numberEntry);
        return picked;
    }

    // Any code of the table counts, also those the selector does not list.
    void acceptType() {
        Update();
        // A blank type is accepted without a message, so the user can leave the entry;
        // TakeSelected() asks for one on reaching the documents list.
        if (rt::blank(LGLO().TIPTRAN)) return;
        TIP.clear();
        TIP.TIPTRAN = LGLO().TIPTRAN;
        // A known code goes straight through. Otherwise the selector opens, and its choice
        // replaces what was typed.
        if (core::TIPTRAN.file().get(TIP.KEYTIP01) != 0) {
            ui::GlobalRequest = ui::SelectRecord;
            SelecTiposTransaccion();
            if (ui::GlobalResponse != ui::RequestCompleted) {
                // Back to the entry, whose selection clears the unknown code in TakeSelected().
                Select(typeEntry);
                return;
            }
            LGLO().TIPTRAN = rt::clip(TIP.TIPTRAN.get());
        }
        Reset(true);
    }

    // Tests for the document with a direct read before listing it, so a wrong number gives a
    // message and not an empty list.
    void acceptNumber() {
        Update();
        LGLO().NUMREF = rt::clip(LGLO().NUMREF);
        CPD.clear();
        // This window reads GLO.TIPREG but does not set it: the value in force decides which
        // register is searched, here and in the list's first range.
        CPD.TIPREG = GLO.TIPREG;
        CPD.TIPTRAN = LGLO().TIPTRAN;
        CPD.NUMREF = LGLO().NUMREF;
        if (core::CPDOCUML.file().get(CPD.KEYCPD12) != 0) {
            ui::Message("Documento a buscar no existe", "Mensaje de advertencia", rt::Icon::Exclamation);
            Select(numberEntry);
        } else {
            // Must come before the reload, because the list's filter tests it for a row to appear.
            searched = true;
            documents.ResetFromTop();
            Select(documentsList);
        }
        Reset(true);
    }

    // Builds the controls and returns the documents list's id. It runs during member
    // initialisation, so it may store ids and bind variables but must not touch the browses.
    int declare() {
        using core::info::showField;
        using core::info::showText;
        using C = core::CPDOCUML_Record::F;
        ui::Window& w = window;
        w.props().title = "Detalle compra, venta";
        w.prompt("?Prompt:TIPTRAN", "&Tipo:");
        typeEntry = w.entry("?GLO:TIPTRAN", "@s10")
                        .use(LGLO().TIPTRAN, 10)
                        .tip("Indique el tipo de transacción que|desea consultar. [F2] para seleccionar.")
                        .alert(ui::key::F2)
                        .alert(ui::key::ESC)
                        .alert(ui::key::SHIFT_TAB)
                        .alert(ui::key::UP)
                        .requiredMark();
        lookup = w.button("?Lookup", "...").tip("Muestra ventana con los tipos de|documentos.");
        w.prompt("?Prompt:NUMREF", "&Nro. Documento:");
        numberEntry = w.entry("?GLO:NUMREF", "@s10")
                          .use(LGLO().NUMREF, 19)
                          .tip("Número del documento al que referencia")
                          .alert(ui::key::ESC)
                          .alert(ui::key::SHIFT_TAB)
                          .alert(ui::key::UP)
                          .requiredMark();
        const int l = w.list("?Browse:1", w.group("?Documentos", "Documentos")).tip("Lista de registros");
        const int summary = w.group("?Resumen", "Resumen");
        // The rows appear in this order. A null prompt marks the tax row, whose label is kept in
        // taxPrompt so that Reset() can rename it.
        const struct {
            const char *name, *prompt;
            int field;
        } amounts[] = {{"?CPD:MONTODESCUENTO", "Descuento Parcial:", C::MONTODESCUENTO},
                       {"?CPD:MONTOBRU", "Total Operación:", C::MONTOBRU},
                       {"?CPD:MONTODES", "Descuento Global:", C::MONTODES},
                       {"?CPD:MONTOSUB", "Total Neto:", C::MONTOSUB},
                       {"?CPD:MONTOIMP", nullptr, C::MONTOIMP},
                       {"?CPD:MONTOTOT", "Total General:", C::MONTOTOT},
                       {"?CPD:MONTOPAG", "Monto Pagado:", C::MONTOPAG},
                       {"?CPD:MONTOSAL", "Saldo Pendiente:", C::MONTOSAL}};
        for (const auto& a : amounts) {
            // Adding 5 skips the "?CPD:" prefix: "?CPD:MONTOBRU" gives the label
            // "?Prompt:MONTOBRU". Names in the table must keep a prefix of that length.
            if (a.prompt)
                w.prompt(std::string("?Prompt:") + (a.name + 5), a.prompt, summary);
            else
                taxPrompt = w.prompt("?GLO:IDIMPUESTO", "Impuesto:", summary);
            w.entry(a.name, "@n18.2", summary).use(showField(CPD, a.field)).readOnly();
        }
        w.prompt("?Prompt:TOTALCOMPLETO", "Total:", summary);
        // Bound to the member itself, so a value set in OnNewRow shows without touching the
        // control.
        w.entry("?LOC:TOTALCOMPLETO", "@n18.2", summary).use(complete).readOnly();
        linesList =
            w.list("?Browse:2", w.group("?Productos", "Productos")).tip("Examinando registros").alert(ui::key::ESC);
        serialsList =
            w.list("?Browse:3", w.group("?Seriales", "Seriales")).tip("Examinando registros").alert(ui::key::ESC);
        CloseControl = w.button("?Close", "&Salir");
        return l;
    }

public:
    // Puts the configured tax name on the summary before the base class redraws: "IVA" becomes
    // "IVA:". If the name is blank, "Impuesto:" stays. The check on taxPrompt covers a call made
    // before the label exists.
    void Reset(bool force) override {
        if (taxPrompt && !rt::blank(GLO.IDIMPUESTO.str()))
            window.setText(taxPrompt, std::string(rt::clip(GLO.IDIMPUESTO.str())) + ":");
        QueryWindow::Reset(force);
    }
};

}  // namespace

void SelecTiposTransaccion() {
    core::info::FilesOpen files{{}, {&core::TIPTRAN}};
    TypeList w;
    w.Run();
}

void Consulta_Factura() {
    // TIPTRAN is needed here as well as in the selector, because acceptType() reads it directly.
    core::info::FilesOpen files{{&core::CPDOCUML, &core::PARAMEML, &core::TIPTRAN},
                                {&core::DETMOVML, &core::DETSERIALES, &core::INVENTML}};
    DocumentDetail w;
    w.Run();
}

}  // namespace clinora::queries
