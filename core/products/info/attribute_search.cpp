// Finding products by the values of their attributes: one attribute and a
// pattern (assisted), any attribute (all), or several conditions at once over
// a work file of the call's own (advanced).
#include <algorithm>

#include "core/dictionary/files/atributos.hpp"
#include "core/dictionary/files/atributosxproducto.hpp"
#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/tempatributos.hpp"
#include "core/dictionary/globals.hpp"
#include "core/products/info/common.hpp"
#include "core/products/info/info.hpp"
#include "core/products/support.hpp"
#include "core/shared/control_number.hpp"
#include "core/shared/transaction.hpp"
#include "platform/rt/match.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/editinplace.hpp"
#include "platform/ui/progress.hpp"

namespace clinora::core {

namespace {

namespace key = ui::key;
using A = ATRIBUTOS_Record::F;
using P = ATRIBUTOSXPRODUCTO_Record::F;

// Every comparison here goes through these two flags, so a condition takes * and ? and ignores
// case: "r*" accepts "Rojo".
bool matches(std::string_view value, std::string_view pattern) {
    return rt::match(value, pattern, rt::MATCH_WILD | rt::MATCH_NOCASE);
}

// Reads the product by its code into INV:; false when it is not stored.
bool readProduct(const std::string& code) {
    // The lookup works in the shared INV: buffer and replaces whatever product it held, so a
    // caller that goes on after a failure has to clear the buffer or ignore it.
    INV.CODPRO = code;
    return INVENTML.file().get(INV.KEYINV01) == 0;
}

// One searchable attribute as copied out of ATR:, so the lists below don't depend on where that
// buffer moves later.
struct Attribute {
    std::string department;
    std::int32_t id;
    std::string label;
};

// The searchable attributes, by label, then department.
std::vector<Attribute> searchableAttributes() {
    // Reads the whole file in record order and leaves the ATR: buffer moved. A file that can't be
    // positioned gives an empty list, not an error.
    std::vector<Attribute> out;
    data::RecordFile& f = ATRIBUTOS.file();
    ATR.clear();
    if (f.set() == 0)
        while (f.next() == 0)
            if (ATR.BUSQUEDAS != 0) out.push_back({ATR.CODIGO.get(), ATR.ID.get(), ATR.ETIQUETA.get()});
    // Two departments may use the same label, so the department breaks the tie: "Color" of A comes
    // before "Color" of B. Records equal in both keep their file order.
    std::stable_sort(out.begin(), out.end(), [](const Attribute& a, const Attribute& b) {
        return std::tie(a.label, a.department) < std::tie(b.label, b.department);
    });
    return out;
}

// OneAttribute lists the values of one attribute for products of any TIPINV. OneAttributeProducts
// adds the condition TIPINV == 0. AllAttributes has no attribute box, keeps that same condition
// and shows the label of each row instead.
enum class Scope { OneAttribute, OneAttributeProducts, AllAttributes };

// The keys a control takes while it has the focus: a list or a box keeps its
// own arrows (Esc on a list is its own alert); elsewhere Up and Esc go back a
// field and Down goes on, except where Esc keeps its own meaning.
void focusKeys(bool ownArrows, bool escOwn = false) {
    // Clearing first matters: the aliases of the control that had the focus before would otherwise
    // stay in force on this one.
    ui::clearKeyAliases();
    if (ownArrows) return;
    ui::setKeyAlias(key::UP, key::SHIFT_TAB);
    ui::setKeyAlias(key::DOWN, key::TAB);
    if (!escOwn) ui::setKeyAlias(key::ESC, key::SHIFT_TAB);
}

// A list of attribute values narrowed by a range (the attribute in the box) and by a filter (the
// pattern). Accepting either control rereads the list from the top, and the select button copies
// the row's product code to chosen, which is still readable after the window closes.
class AssistedSearch : public ui::BrowseWindow {
public:
    std::string pattern = "*", chosen, attributeText;
    std::vector<Attribute> attributes;
    // declare() assigns these while brw is being built, and it reads scope. All of them must
    // therefore stay declared before brw; moved after it, scope would be read unset and the
    // initializer of box would wipe the number just stored.
    int box = 0, value, list, select;
    Scope scope;
    ui::BrowseClass brw;

    AssistedSearch(const char* procedure, Scope s)
        : BrowseWindow(procedure), scope(s), brw(*this, declare(), ATRIBUTOSXPRODUCTO.access()) {
        brw.AddField(PCA, P::CODPRO, " Producto", "@s15");
        brw.AddField(INV, INVENTML_Record::F::DESCRIP1, " Descripción", "@s40");
        if (scope == Scope::AllAttributes) brw.AddField(ATR, A::ETIQUETA, "Atributo", "@s40");
        brw.AddField(PCA, P::VALOR, " Valor", "@s80");
        // With one attribute, the range keeps only the rows whose attribute is attributeText. It
        // is read through the lambda, so a new choice in the box takes effect at the next reset.
        // Without a range the filter has to test the values of every attribute.
        const int order = brw.AddSortOrder(scope == Scope::AllAttributes ? PCA.KEYPCA01 : PCA.KEYPCA02);
        if (scope != Scope::AllAttributes) brw.AddRange(order, [this] { return attributeText; });
        brw.AddLocator(order, ui::LocatorKind::Step);
        SortSettings = products::sortSettings();
        // The filter below compares ATR: with INV:, so both are loaded from the row itself. A
        // failed lookup clears its buffer, or the department of an earlier row would decide about
        // this one.
        brw.FetchJoins = [] {
            ATR.clear();
            ATR.ID = PCA.ID.get();
            if (ATRIBUTOS.file().get(ATR.KEYCAM01) != 0) ATR.clear();
            if (!readProduct(PCA.CODPRO.get())) INV.clear();
        };
        const bool productsOnly = scope != Scope::OneAttribute;
        brw.AddOrderFilter(order, [this, productsOnly] {
            // A value left behind when the product moved to another department does not count.
            return INV.CODIGO.get() == ATR.CODIGO.get() && matches(PCA.VALOR.get(), pattern) &&
                   (!productsOnly || INV.TIPINV == 0);
        });
    }

    // The box is filled and its first attribute chosen before the base Init, so the range already
    // has a value when the window starts. The box shows labels but yields ids: with ids 12 and 5
    // in label order, attributeText starts as "12".
    int Init() override {
        if (scope != Scope::AllAttributes) {
            attributes = searchableAttributes();
            std::vector<std::string> texts, ids;
            for (const Attribute& a : attributes) {
                texts.push_back(a.label);
                ids.push_back(std::to_string(a.id));
            }
            window.ref(box).items(texts, ids);
            // The first label is the one chosen; none: nothing is listed.
            attributeText = ids.empty() ? "-1" : ids.front();
        }
        return BrowseWindow::Init();
    }

    int TakeAccepted() override {
        const int f = Field();
        // A pattern typed for one attribute means little for another, so it goes back to "*" and
        // all the values of the new attribute are listed.
        if (f == box) {
            readAttribute();
            pattern = "*";
            brw.ResetFromTop();
            Reset(true);
            return ui::level::Notify;
        }
        // The list is rebuilt before the focus moves, so that row 1 is the first match of the new
        // pattern and not a row of the old list.
        if (f == value) {
            brw.ResetFromTop();
            Reset(true);
            Select(list);
            brw.SelectRow(1);
            return ui::level::Notify;
        }
        // UpdateBuffer brings the highlighted row into PCA:, the code is copied out, and
        // readProduct then leaves INV: on that product for the caller. With no rows, or with a
        // blank code, the window stays open.
        if (f == select) {
            Update();
            // Any listed code may be chosen.
            if (brw.Records() > 0 && brw.UpdateBuffer(true) && !rt::clip(PCA.CODPRO.get()).empty()) {
                chosen = PCA.CODPRO.get();
                readProduct(chosen);
                SetResponse(RequestCompleted);
                PostClose();
            }
            return ui::level::Notify;
        }
        if (f == CloseControl) chosen.clear();
        return BrowseWindow::TakeAccepted();
    }

    int TakeAlertKey() override {
        // Esc on the list steps back to the value instead of leaving the window, so another
        // pattern can be tried at once.
        if (KeyCode() == key::ESC && Field() == list) {
            Select(value);
            return ui::level::Notify;
        }
        // Back from the value: to the attribute, without a search.
        if (KeyCode() == key::SHIFT_TAB && Field() == value) {
            // The window over all attributes has no box (box is 0), so there the focus stays on
            // the value.
            Select(box ? box : value);
            return ui::level::Notify;
        }
        return BrowseWindow::TakeAlertKey();
    }

    int TakeSelected() override {
        focusKeys(Field() == box || Field() == list);
        return BrowseWindow::TakeSelected();
    }

    // The aliases are set through free functions and not on the window, so they are dropped here
    // before they can reach the keys of the next window.
    int Kill() override {
        ui::clearKeyAliases();
        return BrowseWindow::Kill();
    }

private:
    void readAttribute() {
        // The box keeps the id as text and the key needs the number: "12" becomes 12. An attribute
        // that can't be read leaves ATR: blank and not half filled.
        ATR.clear();
        ATR.ID = std::atoi(attributeText.c_str());
        if (ATRIBUTOS.file().get(ATR.KEYCAM01) != 0) ATR.clear();
    }

    // Builds the controls and returns the number of the list, which the constructor of brw needs.
    // It runs inside the initializer list, so it may use only members declared before brw.
    int declare() {
        ui::Window& w = window;
        w.props().title = scope == Scope::AllAttributes ? "Búsqueda Asistida en todos los Atributos de Productos..."
                                                        : "Búsqueda Asistida de Atributos de Productos...";
        if (scope != Scope::AllAttributes) {
            w.prompt("?Prompt:ADC:DESCRIP", "&Atributo.:");
            box =
                w.dropList("?ADC:DESCRIP").use(attributeText, 20).tip("Seleccione una constante del grupo presentado");
        }
        w.prompt("?Prompt:Leyenda", "LEYENDA:");
        w.string("?Leyenda")
            .text(
                " [*]  : Para indicar cualquier número de caracteres (Todos)           [?] : Para "
                "indicar UN caracter cualquiera");
        w.prompt("?Prompt:LOC:ARG", "&Valor:");
        value = w.entry("?LOC:ARG", "@s200").use(pattern, 200).tip(info::WildcardTip).alert(key::SHIFT_TAB);
        list = w.list("?Browse:1").tip("Examinando registros").alert(key::ESC);
        select = w.button("?Select", "S&eleccionar").tip("Pulse aquí para seleccionar el registro del integrante");
        w.string("?Hint").text("Pulse [TAB] para salir de la lista.");
        CloseControl = w.button("?Close", "&Salir").tip("Pulse para salir de la ventana");
        return list;
    }
};

// The files are declared before the window, so they outlive it and are released after it. The
// result is empty unless a product was selected.
std::string assisted(const char* procedure, Scope scope) {
    info::FilesOpen files{{&ATRIBUTOS}, {&PARAMEML, &INVENTML}};
    AssistedSearch w(procedure, scope);
    w.Run();
    return w.chosen;
}

// ---------------------------------------------------------------- advanced

// A numeric value as stored ("1,234.50") without its display marks.
std::string plainNumber(std::string_view shown) {
    // Only the stored value is cleaned, not the argument, so a numeric condition has to be typed
    // without separators: "1234*" matches "1,234.50", which is compared as "1234.50". The text is
    // still compared as a pattern, not as a quantity.
    std::string out;
    for (char c : shown)
        if ((c >= '0' && c <= '9') || c == '-' || c == '.') out += c;
    return out;
}

// The upper list edits one argument per attribute in the work file, and the search tests each
// product against those arguments and fills the lower list. The department entry does two jobs: it
// picks which attributes are listed and it limits the products found.
class AdvancedSearch : public ui::BrowseWindow {
public:
    std::string departmentPattern = "*", department, chosen;
    std::vector<Attribute> attributes;
    // Kept in the same order as the rows of the result list, because the select button turns a row
    // number into an index here.
    std::vector<std::pair<std::string, std::string>> found;  // code, description
    bool productsOnly;
    // Assigned by declare() during the construction of brw, so they must stay declared before it;
    // edit in turn needs brw already built.
    int caption, colon, departmentEntry, attributeList, all, change, search, resultList, select;
    ui::BrowseClass brw;
    ui::EditInPlace edit;

    AdvancedSearch(const char* procedure, bool onlyProducts)
        : BrowseWindow(procedure),
          productsOnly(onlyProducts),
          brw(*this, declare(), TEMPATRIBUTOS.access(), &TEMPATRIBUTOS.relate()),
          edit(brw, &TEMPATRIBUTOS.relate()) {
        using C = TEMPATRIBUTOS_Record::F;
        brw.AddField(CAX, C::ETIQUETA, "Atributos", "@s40");
        brw.AddField(CAX, C::BUSQUEDA, "Argumento de búsqueda", "@s200");
        brw.AddField(CAX, C::CODIGO, "Código", "@s15");
        brw.AddField(CAX, C::ID, "ID", "@n06b");
        const int order = brw.AddSortOrder(CAX.KEYCAM04);
        brw.AddLocator(order, ui::LocatorKind::Step);
        // The department is used as a pattern: "*" lets every attribute through and a code only
        // those of that department.
        brw.AddOrderFilter(order, [this] { return matches(CAX.CODIGO.get(), department); });
        brw.ChangeControl = change;
        SortSettings = products::sortSettings();
        // Column 2 is the argument, the second field added above; it is the one column opened for
        // editing.
        edit.AddColumn(2, C::BUSQUEDA, "@s200");
    }

    // The work file is filled before the base Init, so the list opens on complete data and
    // attributes is ready for chooseDepartment. The reset at the end is needed because department
    // may change after that Init.
    int Init() override {
        fillWorkFile();
        int rc = BrowseWindow::Init();
        if (rc != ui::level::Benign) return rc;
        if (!rt::clip(DCT.NOMCAT1.str()).empty())
            for (int c : {caption, colon, departmentEntry}) window.unhide(c);
        else
            department = "*";  // no way to choose one: every attribute is offered
        brw.ResetFromTop();
        return rc;
    }

    // Enter on an attribute edits its argument.
    int TakeAlertKey() override {
        // The Editing test leaves Enter to the cell while an argument is being typed; without it
        // the key would start the edit again.
        if (KeyCode() == key::ENTER && Field() == attributeList && !edit.Editing() && brw.Records() > 0) {
            edit.Edit();
            return ui::level::Notify;
        }
        return BrowseWindow::TakeAlertKey();
    }

    int TakeSelected() override {
        const int f = Field();
        // Leaving it always counts as choosing the departments.
        if (f == departmentEntry) window.setTouched(departmentEntry);
        const int rc = BrowseWindow::TakeSelected();  // a list's own handling clears every alias first
        if (f == attributeList || f == resultList) {
            // The order counts: focusKeys clears all the aliases, so the one for Esc has to be set
            // after it. The arrows stay with the list and Esc goes back a field.
            focusKeys(true);
            ui::setKeyAlias(key::ESC, key::SHIFT_TAB);
        } else if (f == departmentEntry || f == all || f == change || f == search || f == select || f == CloseControl) {
            // On the department entry Esc keeps its own meaning; on the buttons it goes back a
            // field like Up.
            focusKeys(false, f == departmentEntry);
        } else {
            ui::clearKeyAliases();  // an argument's cell keeps its own keys
        }
        return rc;
    }

    int Kill() override {
        ui::clearKeyAliases();
        return BrowseWindow::Kill();
    }

    int TakeAccepted() override {
        const int f = Field();
        // The department must be settled before the reset, since the list's filter reads it.
        if (f == departmentEntry) {
            chooseDepartment();
            brw.ResetFromTop();
            Reset(true);
            Select(attributeList);
            return ui::level::Notify;
        }
        // Goes through the whole work file, so the arguments of attributes hidden by the
        // department filter return to "*" as well. Failures are gathered in one flag and told
        // once, after the loop.
        if (f == all) {
            Update();
            data::RecordFile& t = TEMPATRIBUTOS.file();
            bool kept = true;
            if (t.set() == 0)
                while (t.next() == 0) {
                    CAX.BUSQUEDA = "*";
                    if (t.put() != 0) kept = false;
                }
            if (!kept) tellFailedWrite("Algún valor de la lista no volvió a (*).");
            brw.ResetFromTop();
            Reset(true);
            return ui::level::Notify;
        }
        // Update comes first so that the search sees what is on the screen.
        if (f == search) {
            Update();
            runSearch();
            if (productsOnly) Select(resultList);
            Reset(true);
            return ui::level::Notify;
        }
        if (f == select) {
            Update();
            // Rows count from 1, so row 3 is found[2]; row 0 means nothing is highlighted. The
            // product is read again because it may have gone since the search, and then chosen
            // stays empty. The window closes in either case, so the caller must look at the
            // returned code.
            const int row = window.control(resultList).selected;
            chosen.clear();
            if (row >= 1 && row <= int(found.size()) && readProduct(found[std::size_t(row - 1)].first))
                chosen = INV.CODPRO.get();
            SetResponse(RequestCompleted);
            PostClose();
            return ui::level::Notify;
        }
        if (f == CloseControl) chosen.clear();
        return BrowseWindow::TakeAccepted();
    }

private:
    // The department controls start hidden and Init shows them when the level has a caption. The
    // insert and delete buttons stay hidden, since the rows come from the attribute file and only
    // their arguments change.
    int declare() {
        ui::Window& w = window;
        w.props().title = "Búsqueda Avanzada de Campos Adicionales...";
        caption =
            w.string("?DCT:NOMCAT1").picture("@s30").use(info::showText([] { return DCT.NOMCAT1.str(); })).hidden();
        colon = w.string("?Colon").text(":").hidden();
        departmentEntry = w.entry("?LOC:ARG01", "@s200").use(departmentPattern, 200).tip(info::WildcardTip).hidden();
        attributeList = w.list("?Browse:1").tip("Examinando registros");
        w.button("?Insert", "&Incluir").hidden();
        w.button("?Delete", "&Eliminar").hidden();
        all = w.button("?Todos", "&Todos").tip("Púlselo si desea limpiar los valores de la lista (*)");
        w.string("?Hint").text("[TAB] para salir de las listas.");
        change = w.button("?Change", "&Modificar");
        search = w.button("?Buscar", "&Buscar")
                     .tip("Púlselo para ver los integrantes que cumplen|con las condiciones estipuladas");
        resultList = w.list("?Resultado").columns({"Producto", "Descripción"});
        w.control(resultList).columnPictures = {"@s20", "@s60"};
        select = w.button("?Select", "S&eleccionar").tip("Selecciona el integrante");
        CloseControl = w.button("?Close", "&Salir").tip("Púlselo prara salir");
        return attributeList;
    }

    // The searchable attributes, each with the argument "*".
    void fillWorkFile() {
        // Rows left from an earlier use are erased first, or the same attribute would be listed
        // twice.
        data::RecordFile& t = TEMPATRIBUTOS.file();
        bool kept = true;
        if (t.set() == 0)
            while (t.next() == 0)
                if (t.erase() != 0) kept = false;
        attributes = searchableAttributes();
        data::RecordFile& a = ATRIBUTOS.file();
        if (a.set() == 0)
            while (a.next() == 0) {
                if (ATR.BUSQUEDAS == 0) continue;
                CAX.clear();
                // Copies by field number, so both records must have the same layout from field 1
                // up to BUSQUEDAS. The argument is set after the copy so that nothing copied can
                // replace it.
                for (int n = 1; n <= A::BUSQUEDAS; ++n) CAX.setValue(n, ATR.value(n));
                CAX.BUSQUEDA = "*";
                if (t.add() != 0) kept = false;
            }
        if (!kept) tellFailedWrite("La lista de campos adicionales de la búsqueda no quedó completa.");
    }

    // The department of the alphabetically first searchable label whose
    // department's name matches the pattern.
    void chooseDepartment() {
        // Only one department results, even when the pattern fits several. If "Alto" belongs to C
        // and "Color" to B and both names match, C is taken because "Alto" sorts first. With no
        // match department stays empty.
        Update();
        if (departmentPattern == "*") {
            department = "*";
            return;
        }
        department.clear();
        for (const Attribute& a : attributes) {
            DEP.clear();
            DEP.CODIGO = a.department;
            if (DEPARTML.file().get(DEP.KEYDEP01) != 0) DEP.clear();
            if (matches(DEP.NOMBRE.get(), departmentPattern)) {
                // Clipped because the code then serves as a pattern in the list's filter, where
                // trailing spaces would count.
                department = std::string(rt::clip(a.department));
                return;
            }
        }
    }

    // Tests the product in INV: against the pattern itself, not against the department picked for
    // the list, so products of several departments can pass. A product without a department passes
    // too, as does every product when the first level is not in use.
    bool departmentPasses() {
        if (DCT.CAT1 == 0 || rt::clip(INV.CODIGO.get()).empty()) return true;
        DEP.clear();
        DEP.CODIGO = INV.CODIGO.get();
        if (DEPARTML.file().get(DEP.KEYDEP01) != 0) DEP.clear();
        return matches(DEP.NOMBRE.get(), departmentPattern);
    }

    // Every condition of the chosen department (or of all) that the product
    // holds a value for must match.
    bool attributesPass() {
        // Works on the product in INV:, and moves the buffers of CAX: and PCA:. With conditions
        // Color "r*" and Talla "4?", a product with "Rojo" and no Talla passes, while one with
        // "Rojo" and "38" does not. If the work file can't be positioned there are no conditions
        // and the product passes.
        data::RecordFile& t = TEMPATRIBUTOS.file();
        const bool every = department == "*";
        CAX.clear();
        CAX.CODIGO = department;
        if ((every ? t.setKey(CAX.KEYCAM04) : t.setKeyFrom(CAX.KEYCAM02)) != 0) return true;
        while (t.next() == 0) {
            // The keyed read runs on past the chosen department, so the first row of another one
            // ends the loop.
            if (!every && !rt::equalText(CAX.CODIGO.get(), department)) break;
            PCA.CODPRO = INV.CODPRO.get();
            PCA.ID = CAX.ID.get();
            if (ATRIBUTOSXPRODUCTO.file().get(PCA.KEYPCA01) != 0) continue;
            const std::string arg = CAX.BUSQUEDA.get();
            if (arg == "*") continue;
            const bool ok = rt::clip(CAX.TIPO.get()) == "N" ? matches(plainNumber(PCA.VALOR.get()), arg)
                                                            : matches(PCA.VALOR.get(), arg);
            if (!ok) return false;
        }
        return true;
    }

    void runSearch() {
        GLO.MENSAJE = "Un momento por favor. Validando información";
        ui::ProgressWindow progress;
        progress.open(GLO.MENSAJE.str());
        found.clear();
        data::RecordFile& f = INVENTML.file();
        // attributesPass reads through the same work file that feeds the upper list, so its state
        // is saved here and restored after the scan.
        auto saved = brw.Primary().SaveFile();
        if (f.setKey(INV.KEYINV03) == 0)
            while (f.next() == 0) {
                if (productsOnly && INV.TIPINV != 0) continue;
                if (departmentPasses() && attributesPass()) found.emplace_back(INV.CODPRO.get(), INV.DESCRIP1.get());
            }
        brw.Primary().RestoreFile(saved);
        // The products are read in another key's order. Sorting found by code before the rows are
        // built keeps row n equal to found[n-1].
        std::sort(found.begin(), found.end());
        std::vector<std::vector<std::string>> rows;
        for (const auto& [code, description] : found) rows.push_back({code, description});
        window.setRows(resultList, rows);
        window.setSelected(resultList, rows.empty() ? 0 : 1);
        progress.close();
    }
};

// The work file is named after a control number, so two searches don't share one: with data path
// C:\DATA and number 123 it is C:\DATA\123.TPS. The name must be set before FilesOpen opens the
// file. The inner block ends the window and releases the files before the removal.
std::string advanced(const char* procedure, bool productsOnly) {
    const std::string number(rt::clip(GETNUMCONTROL()));
    // Without a number of its own the work file could be another station's.
    if (number.empty()) return {};
    DCT.ATRIBUTOSTMP = std::string(rt::clip(GLO.RUTADATOS.str())) + "\\" + number + ".TPS";
    std::string chosen;
    {
        info::FilesOpen files{{&ATRIBUTOS, &PARAMEML, &TEMPATRIBUTOS}, {&ATRIBUTOSXPRODUCTO, &INVENTML, &DEPARTML}};
        AdvancedSearch w(procedure, productsOnly);
        w.Run();
        chosen = w.chosen;
    }
    // Whichever way the window ended, the work file goes.
    TEMPATRIBUTOS.file().remove();
    return chosen;
}

}  // namespace

// Each entry returns the chosen product code, or an empty string when none was chosen.
std::string AsiSearch() { return assisted("AsiSearch", Scope::OneAttribute); }
std::string AsiSearch_inv() { return assisted("AsiSearch_inv", Scope::OneAttributeProducts); }
std::string AllAtrSearch() { return assisted("AllAtrSearch", Scope::AllAttributes); }
// Here products of any TIPINV are found; the _inv variant keeps to TIPINV 0 and moves the focus to
// the results after a search.
std::string AdvSearch() { return advanced("AdvSearch", false); }
std::string AdvSearch_inv() { return advanced("AdvSearch_inv", true); }

}  // namespace clinora::core
