/*
 * Runs the list and the one-pair form for two kinds of link between products, replacements and
 * equivalences. Both kinds share the two window classes, and a static RelationSpec supplies the
 * file, key, field, captions and target global that differ. The list shows the pairs of the
 * product in DCT.CODORG and calls the form to edit them; the form primes a new pair from the same
 * global, so it must be set beforehand. INVENTML and INVALIAS serve as two separate buffers for
 * products, and since these are shared, both windows reread the product they need before showing
 * it. Once a pair is stored, the form adds its mirror through the alias file.
 */
#include "core/products/relations.hpp"

#include <memory>

#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/prodequivalencias.hpp"
#include "core/dictionary/files/prodreemplazos.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/enter_moves_on.hpp"
#include "core/products/product_lists.hpp"
#include "core/products/support.hpp"
#include "core/shared/control_number.hpp"
#include "core/shared/transaction.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/keys.hpp"

namespace clinora::core {
namespace {

// What differs between the replacement and the equivalence machinery.
struct RelationSpec {
    const char* list;  // procedure of the list
    const char* listTitle;
    const char* heading;
    const char* form;         // procedure of the form
    const char* noun;         // "reemplazo", in the form's action text
    const char* otherPrompt;  // "Reemplazo:"
    const FileHandle* file;
    const FileHandle* alias;  // the same physical file, for the reverse pair
    const char* key;          // by product
    // Resolved by name with requireField in both the file and its alias, so it must match the
    // field name in the file's definition.
    const char* other;        // the field of the related product
    // Emptied while the list opens and filled in Kill only after a completed select request, so an
    // empty code means that nothing was chosen.
    CStr<16>* chosen;         // the global a choice goes to
    // True for replacements. For equivalences the product entry is disabled and CODPRO keeps its
    // primed or stored value.
    bool productEditable;
    void (*formProc)();
};

using products::shows;

// Works on whichever product file is passed, INVENTML or INVALIAS, and replaces the record in its
// buffer. Code that goes on to display the buffer has to clear it when the answer is false.
bool readProduct(const FileHandle& file, const std::string& code) {
    file.buffer().setText("CODPRO", code);
    return file.file().get(file.def().keyIndex("KEYINV01")) == 0;
}

// Each row is a stored pair; the related product's description, reference and stock are not in it
// and come from INVENTML through the join.
class RelationList : public ui::BrowseWindow {
public:
    const RelationSpec& spec;
    // The heading values are copies rather than bindings to INV, because the row joins keep
    // loading related products into that same buffer.
    std::string codorg, desorg, locator;
    int list, select, insert = 0, change = 0, remove = 0, currency;
    std::unique_ptr<ui::BrowseClass> brw;

    explicit RelationList(const RelationSpec& s) : BrowseWindow(s.list), spec(s) {
        window.props().title = s.listTitle;
        SortSettings = products::sortSettings();
        window.prompt("?Prompt:Heading", s.heading);
        window.string("?LOC:CODORG").picture("@s20").use(codorg);
        window.string("?LOC:DESORG1").picture("@s60").use(desorg);
        window.prompt("?Prompt:Locator", "&Buscar:");
        int entry = window.entry("?Locator", "@s40").use(locator).tip("Indique el código del producto a buscar.");
        list = window.list("?List");
        data::Record& rec = s.file->buffer();
        data::Record& inv = INVENTML.buffer();
        brw = std::make_unique<ui::BrowseClass>(*this, list, s.file->access(), &s.file->relate());
        const int other = rec.requireField(s.other);
        // Runs for each fetched pair. When the related product no longer exists the buffer is
        // cleared, otherwise the row would show the description and stock of the product read
        // before it.
        brw->FetchJoins = [&rec, other] {
            if (!readProduct(INVENTML, rec.text(other))) INVENTML.buffer().clear();
        };
        brw->AddColumn("Código", "@s15", [&rec, other] { return rec.text(other); })
            .AddColumn("Descripción", "@s60", [&inv] { return products::textField(inv, "DESCRIP1"); })
            .AddColumn("Referencia", "@s25", [&inv] { return products::textField(inv, "CODREF"); })
            .AddColumn("Existencias", "@n(12.2)", [&inv] { return products::stockTotal(inv, 5, 2).toString(); })
            .AddHidden(rec, rec.requireField("INDICE"))
            .AddHidden(rec, rec.requireField("CODPRO"))
            .AddHidden(rec, other);
        int order = brw->AddSortOrder(s.file->def().keyIndex(s.key));
        // The bound is a function, so it is read from DCT.CODORG when the browse asks for it and
        // is not fixed at construction.
        brw->AddRange(order, [] { return DCT.CODORG.str(); });
        brw->AddLocator(order, ui::LocatorKind::Entry, entry);
        select = window.button("?Select", "S&eleccionar");
        brw->SelectControl = select;
        insert = window.button("?Insert", "&Agregar");
        change = window.button("?Change", "&Modificar");
        remove = window.button("?Delete", "&Borrar");
        // Has no caption yet and stays hidden until Init decides, from DCT.RECONVERSION, whether
        // it is shown.
        currency = window.button("?Moneda", "").hidden();
        CloseControl = window.button("?Close", "&Salir");
        // The form procedure returns nothing, so GlobalResponse is read straight after it to tell
        // the browse how the edit ended.
        brw->UpdateProcedure = [proc = s.formProc] {
            proc();
            return int(GlobalResponse);
        };
        brw->ChangeOnDoubleClick = false;
    }

    int Init() override {
        // A view-only list runs no form.
        if (GlobalRequest != ui::ViewRecord) {
            brw->InsertControl = insert;
            brw->ChangeControl = change;
            brw->DeleteControl = remove;
        }
        int rc = BrowseWindow::Init();
        if (rc != ui::level::Benign) return rc;
        // The buttons were left unwired for a view request, so they are hidden too rather than
        // shown without effect.
        if (Request == ui::ViewRecord)
            for (int b : {insert, change, remove}) window.hide(b);
        // If the product is not found, both heading strings simply stay empty.
        if (readProduct(INVENTML, DCT.CODORG.str())) {
            codorg = INV.CODPRO.get();
            desorg = INV.DESCRIP1.get();
        }
        // The heading product has been copied out by now and must not linger in the buffer that
        // the joins and the currency button use for related products.
        INVENTML.buffer().clear();
        *spec.chosen = "";
        products::setUpSecondCurrencyButton(window, currency);
        window.display();
        Select(list);
        return rc;
    }

    int TakeAccepted() override {
        if (Field() == currency) {
            // INVENTML may hold the product of another row, so the highlighted pair is first
            // brought back into the file buffer and its related product is then read afresh. If
            // that read fails, no prices are shown.
            Update();
            brw->UpdateBuffer(true);
            if (readProduct(INVENTML, spec.file->buffer().text(spec.file->buffer().requireField(spec.other))))
                products::showSecondCurrency(INVENTML.buffer());
            brw->Refresh();
            return ui::level::Notify;
        }
        return BrowseWindow::TakeAccepted();
    }

    // The choice is taken from the file buffer, which must still hold the selected pair here; the
    // code is clipped so that the global carries no trailing blanks.
    int Kill() override {
        int rc = BrowseWindow::Kill();
        if (Response == ui::RequestCompleted && Request == ui::SelectRecord) {
            data::Record& rec = spec.file->buffer();
            *spec.chosen = std::string(rt::clip(rec.text(rec.requireField(spec.other))));
        }
        return rc;
    }
};

// The inner block destroys the window while both files are still open, since its constructor,
// joins and Kill all work on their buffers. The files are then closed in reverse order.
void runRelationList(const RelationSpec& s) {
    s.file->relate().Open();
    INVENTML.relate().Open();
    {
        RelationList w(s);
        w.Run();
    }
    INVENTML.relate().Close();
    s.file->relate().Close();
}

// INV holds the product of the pair and AIN the related one, which lets both descriptions stand on
// the window at once.
class RelationForm : public ui::FormWindow {
public:
    const RelationSpec& spec;
    int product, otherEntry, lookup, ok;
    std::string action;

    explicit RelationForm(const RelationSpec& s) : FormWindow(s.form, s.file->access(), &s.file->relate()), spec(s) {
        window.props().title = "Productos";
        data::Record& rec = s.file->buffer();
        int sheet = window.sheet("?Sheet");
        int tab = window.tab("?Tab1", "Tab 1", sheet);
        window.string("?Action", tab).use(action);
        window.prompt("?Prompt:CODPRO", "Producto:", tab);
        const int codpro = rec.requireField("CODPRO");
        product =
            window.entry("?CODPRO", "@s15", tab).use(ui::bindField(rec, codpro)).tip("Indique el código del producto");
        if (!s.productEditable) window.disable(product);
        BindField(product, codpro);
        // The description strings read the buffers each time they are asked for a value, so Reset
        // only has to load the right two records.
        window.string("?INV:DESCRIP1", tab).picture("@s60").use(shows([] { return INV.DESCRIP1.get(); }));
        window.prompt("?Prompt:Other", s.otherPrompt, tab);
        const int other = rec.requireField(s.other);
        // F2 is alerted on this entry so that TakeAlertKey can turn it into a press of the lookup
        // button.
        otherEntry = window.entry("?Other", "@s15", tab)
                         .use(ui::bindField(rec, other))
                         .tip("Indique el código del producto")
                         .alert(ui::key::F2);
        BindField(otherEntry, other);
        lookup = window.button("?Lookup", "", tab).image("buscar.ico");
        window.string("?AIN:DESCRIP1", tab).picture("@s60").use(shows([] { return AIN.DESCRIP1.get(); }));
        window.string("?INV:DESCRIP2", tab).picture("@s60").use(shows([] { return INV.DESCRIP2.get(); }));
        window.string("?INV:DESCRIP3", tab).picture("@s60").use(shows([] { return INV.DESCRIP3.get(); }));
        ok = OkControl = window.button("?OK", "&Aceptar").tip("Accept data and close the window").isDefault();
        CancelControl = window.button("?Cancel", "&Salir").tip("Cancel operation");
        HistoryKey = ui::key::ctrl('H');
    }

    // The base class primes first, so that nothing it puts in the buffer can undo the product
    // code.
    void PrimeRecord() override {
        FormWindow::PrimeRecord();
        spec.file->buffer().setText("CODPRO", DCT.CODORG.str());
    }

    int Init() override {
        int rc = FormWindow::Init();
        if (rc != ui::level::Benign) return rc;
        // Key aliases are dropped here and again in Kill, and the earlier ones are not put back. A
        // caller that depends on its own must set them again after the form.
        ui::clearKeyAliases();
        switch (Request) {
        case ui::InsertRecord: action = std::string("Agregando ") + spec.noun; break;
        case ui::ChangeRecord: action = std::string("Modificando ") + spec.noun; break;
        case ui::ViewRecord:
            action = "View Record";
            // The lookup writes its choice into the record, which a view request must not change.
            window.disable(lookup);
            break;
        default: break;
        }
        Reset(true);
        return rc;
    }

    // Rereads both products from the codes now in the pair, and a code that is not found gives a
    // blank description. While AcceptingAll() holds, the reads are skipped and the descriptions
    // keep what they had.
    void Reset(bool force) override {
        if (!AcceptingAll()) {
            if (!readProduct(INVENTML, spec.file->buffer().text("CODPRO"))) INVENTML.buffer().clear();
            if (!readProduct(INVALIAS, otherCode())) INVALIAS.buffer().clear();
        }
        FormWindow::Reset(force);
    }

    int Kill() override {
        ui::clearKeyAliases();
        return FormWindow::Kill();
    }

    // A related code that is typed in must exist: an unknown one opens the lookup, and leaving
    // that without a choice returns the focus to the entry. An empty code goes on to the base
    // class without a lookup.
    int TakeAccepted() override {
        if (Field() == otherEntry) {
            // Moves the typed text into the record first, because otherCode() reads the record and
            // not the screen.
            window.update(otherEntry);
            std::string code = otherCode();
            if (!code.empty() && !readProduct(INVALIAS, code)) {
                if (!PickOther()) {
                    // Leaving the field again checks the code again.
                    window.setTouched(otherEntry);
                    Select(otherEntry);
                    return ui::level::Notify;
                }
            }
            Reset(false);
        } else if (Field() == lookup) {
            Update();
            // The answer can be ignored: without a choice the code stays as it was, and the Reset
            // that follows reloads INVALIAS, whose buffer the lookup may have moved.
            PickOther();
            Reset(true);
            return ui::level::Notify;
        }
        return FormWindow::TakeAccepted();
    }

    int TakeAlertKey() override {
        if (Field() == otherEntry && KeyCode() == ui::key::F2) {
            // Pressing the button sends F2 down the same path as a click, including the Update
            // that precedes the lookup.
            window.press(lookup);
            return ui::level::Notify;
        }
        // Enter in the code moves on, as everywhere in the form: the rule of
        // a one-value window would save the pair.
        if (Field() == otherEntry && enterMovesOn(*this, KeyCode())) return ui::level::Notify;
        return FormWindow::TakeAlertKey();
    }

    int TakeCompleted() override {
        data::Record& rec = spec.file->buffer();
        // The number is taken at saving time, so an abandoned insert uses none. The test for empty
        // keeps a number already assigned if the save has to be tried again.
        if (Request == ui::InsertRecord && rt::clip(rec.text("INDICE")).empty()) rec.setText("INDICE", freshIndex());
        int rc = FormWindow::TakeCompleted();
        // The mirror depends on the outcome of the base class: a refused save, or a delete, writes
        // none.
        if (Response == ui::RequestCompleted && (Request == ui::InsertRecord || Request == ui::ChangeRecord))
            WriteReverse();
        return rc;
    }

private:
    std::string otherCode() const {
        const data::Record& rec = spec.file->buffer();
        return std::string(rt::clip(rec.text(rec.requireField(spec.other))));
    }
    // The lookup for the other product, its code into the entry on a choice.
    bool PickOther() {
        INVALIAS.buffer().setText("CODPRO", otherCode());
        // Either setting at 1 is enough for the quick list.
        bool quick = DCT.RAP_COMPRAS == 1 || DCT.RAP_VENTAS == 1;
        int r = Lookup([quick] {
            if (quick)
                SeleccInventario_REM_EQU_RAPIDA();
            else
                SeleccInventario_REM_EQU();
            return int(GlobalResponse);
        });
        if (r != ui::RequestCompleted) return false;
        data::Record& rec = spec.file->buffer();
        // The lookup hands back its choice in the AIN buffer, not in a return value.
        rec.setText(spec.other, AIN.CODPRO.get());
        window.display(otherEntry);
        return true;
    }
    // The reverse pair goes in once the pair itself is stored, under an index of its own.
    void WriteReverse() {
        const data::Record& rec = spec.file->buffer();
        // Writing through the alias leaves the form's own record buffer untouched.
        data::Record& mirror = spec.alias->buffer();
        // Clears what the alias buffer held, so the fields not set below do not carry over from
        // another pair.
        mirror.clear();
        // With product A and related product B, the form stores A, B and this adds B, A. The list
        // opened for B then shows A.
        mirror.setText("CODPRO", rec.text(rec.requireField(spec.other)));
        mirror.setText(spec.other, rec.text("CODPRO"));
        mirror.setText("INDICE", freshIndex());
        // A failed add is only reported; the pair itself is already stored and stays so.
        if (spec.alias->file().add() != 0) tellFailedWrite("La relación inversa no se guardó.");
    }
    // Each call takes another control number, so a pair and its mirror never ask for a shared one.
    static std::string freshIndex() {
        std::string number;
        takeControlNumber(number);
        return number;
    }
};

// The alias is opened as well because WriteReverse adds through it. Every Open here has its own
// Close in reverse order, even when the list that called the form has the same files open.
void runRelationForm(const RelationSpec& s) {
    s.file->relate().Open();
    s.alias->access().Open();
    INVALIAS.access().Open();
    INVENTML.access().Open();
    {
        RelationForm f(s);
        f.Run();
    }
    INVENTML.access().Close();
    INVALIAS.access().Close();
    s.alias->access().Close();
    s.file->relate().Close();
}

// Built on first use and kept until the program ends, which the windows need since they hold only
// a reference to it.
const RelationSpec& replacements() {
    // The values are positional and must follow the order of the fields in RelationSpec.
    static const RelationSpec s{"Reemplazos_Brw",
                                "Selección de reemplazos",
                                "Reemplazos del Producto:",
                                "Update_reemplazos",
                                "reemplazo",
                                "Reemplazo:",
                                &PRODREEMPLAZOS,
                                &ALIASREEMPLAZOS,
                                "KEYPRR01",
                                "CODREEMPLAZO",
                                &DCT.CODREEMPLAZO,
                                true,
                                Update_reemplazos};
    return s;
}
const RelationSpec& equivalences() {
    static const RelationSpec s{"Equivalencias_Brw",
                                "Selección de equivalencias",
                                "Equivalencias del Producto:",
                                "Update_Equivalencias",
                                "equivalencia",
                                "Equivalencia:",
                                &PRODEQUIVALENCIAS,
                                &ALIASEQUIVALENCIAS,
                                "KEYPRE01",
                                "CODEQUIVALENCIA",
                                &DCT.CODEQUIVALENCIA,
                                false,
                                Update_Equivalencias};
    return s;
}

}  // namespace

void Reemplazos_Brw() { runRelationList(replacements()); }
void Equivalencias_Brw() { runRelationList(equivalences()); }
void Update_reemplazos() { runRelationForm(replacements()); }
void Update_Equivalencias() { runRelationForm(equivalences()); }

}  // namespace clinora::core
