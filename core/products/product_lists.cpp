/*
 * Runs the product pickers and browses from one window class whose tabs, columns, buttons and
 * searches are switched by a ListSpec. Builder functions prepare the spec for a group of lists,
 * the public functions adjust it, and runList() opens the files, runs the window and closes them.
 * The rows come from the products, from their alias or from a work file that a word search fills.
 * When the highlight moves, FollowRow() brings the details up to date. Search texts and related
 * codes pass through the GLO: and DCT: globals, which the caller shares with the window.
 */
#include "core/products/product_lists.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <tuple>
#include <vector>

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/files/tempinventml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/enter_moves_on.hpp"
#include "core/forms/search_entry.hpp"
#include "core/products/hooks.hpp"
#include "core/products/prices.hpp"
#include "core/products/relations.hpp"
#include "core/products/support.hpp"
#include "core/shared/programs.hpp"
#include "core/shared/transaction.hpp"
#include "platform/data/word_index.hpp"
#include "platform/rt/match.hpp"
#include "platform/rt/process.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/progress.hpp"

namespace clinora::core {
namespace {

// Chosen once per list; sourceFile() turns it into the file whose buffer the window reads for its
// rows.
enum class Source { Products, Alias, WorkFile };
// Full adds the detail panel with prices, stocks and photo. Quick leaves it out, and several quick
// lists show the total stock as a column instead.
enum class Layout { Full, Quick };
// Read by InfoOffered(): Option follows GLO:ESTADISENINFOPROD, PurchaseOption follows
// GLO:ESTADISENINFOPRODCOMP, and the other two are fixed.
enum class Info { Hidden, Option, PurchaseOption, Always };
// Family: every value of the product the full lists by code and by name carry, scrolled to sideways.
enum class Columns { Standard, Lookup, Maker, FirstStock, Family };
enum class Lead { Code, Name, Reference };  // the field the first column shows

// A tab brings its own sort order. With entryPicture set it also has its own search entry;
// otherwise its locator uses the shared one, if the list has that.
struct TabSpec {
    const char* caption;
    const char* key;
    int kind = -1;                       // range on TIPINV; -1 none
    const char* locator = nullptr;       // the field the entry locates on (the key's first free part)
    const char* entryPicture = nullptr;  // an entry of the tab's own (the lookups)
    const char* entryTip = nullptr;
};

// The builders fill the first four fields by position, so these have to stay first and in this
// order. The rest have defaults, and a builder sets what differs. The window keeps a reference to
// the spec, which must live until the window has closed.
struct ListSpec {
    const char* procedure;
    Source source;
    Layout layout;
    std::vector<TabSpec> tabs;
    const char* title = "Productos y servicios disponibles";
    Columns columns = Columns::Standard;
    const char* descPicture = "@s60";
    const char* stockPicture = "@n(12.2)";
    // Places handed to stockTotal(). It goes with stockPicture, so a list that wants three
    // decimals sets both.
    int stockPlaces = 2;
    bool relations = true;         // "&Reemplazos" and "E&quivalencias"
    bool clearBothOnFocus = true;  // else a button clears only its own code
    Info info = Info::Option;
    bool secondCurrency = true;
    bool followsCodorg = true;  // clears the codes on opening, keeps DCT:CODORG on the highlight
    bool sharedEntry = true;    // one "&Buscar:" entry above the list
    const char* entryPicture = "@s40";
    // Zero means no word search. With a limit, Init() empties the work file and fills it again
    // from the caller's text.
    int searchLimit = 0;       // word search: matches per pass
    bool morePasses = false;   // "&Buscar mas..."
    bool searchPanel = false;  // "B&uscar y Ordenar"
    bool supplierMode = true;  // the panel searches the supplier's code too
    const char* searchCaption = "B&uscar y Ordenar";
    bool closedPattern = false;            // the search text always ends in "*" ("**" is "*")
    bool reservedColumn = true;            // the lookups list the committed quantity
    bool taxGroupByOption = false;         // prices with tax only with DCT:VERPRECIOSCONIVA
    std::vector<int> calculators{};        // the calculator keys it offers
    // Not consulted when keepsSort is off.
    rt::Settings* sortSettings = nullptr;  // else coremod's
    bool keepsSort = true;                 // off: a heading's sort lasts only while the window is open
    bool needsDepartments = false;
    bool handsBackCode = false;  // GLO:PRODUCTOSELECCTED
    bool fieldSearch = false;    // "&Buscar": code, reference or description, the whole field as the pattern
    double opacity = 0;          // drawn translucent over the caller's form
    Lead lead = Lead::Code;
    bool warehouseColumns = false;  // the stock of each warehouse instead of the total
    bool goodsOnly = false;         // no services
    // Column numbers count from 1, and the two flag columns are the first two of a lookup list.
    std::vector<int> kitTips{};     // the flag columns that tell they mark composite products
    bool flagIcons = false;         // the kit's and the service's icons in the flag columns, not numbers
    // The purchase members: the panel shows the ordered quantity and the stock bounds rather than
    // the committed quantity and the cost, and tab 1 may be filtered on opening.
    bool purchasePanel = false;
    bool infoKeyByOption = false;         // F3 follows GLO:ESTADISENINFOPROD, the button shown or not
    const char* openingSearch = nullptr;  // the GLO:SELINFO letters the tab-1 filter knows
    const char* taxPicture = "@n-12.2b";
    const char* totalCaption = "Total Existencias:";
    // When null, neither the button is made nor the key alerted.
    void (*history)() = nullptr;  // "Histórico" and F4
    const char* historyTip = nullptr;
};

// Returns the handle itself and not a copy, because runList() compares its address with INVENTML
// to tell whether a second file has to be opened.
const FileHandle& sourceFile(Source s) {
    switch (s) {
    case Source::Alias: return INVALIAS;
    case Source::WorkFile: return TEMPINVENTML;
    default: return INVENTML;
    }
}

using products::shows;

// The work file takes from a product what both records hold, but the month's movements, the
// counts, the accounts, the cost centres and the scale bounds.
void copyToWorkFile(const data::Record& product, data::Record& work) {
    static const char* const skipped[] = {
        "MOVMES",         "CANVEN",         "CONTEO1",         "CONTEO2",         "CONTEO3", "CONTEO4",  "CONTEO5",
        "CUENTAVENTACON", "CUENTAVENTACRE", "CUENTACOMPRACON", "CUENTACOMPRACRE", "CCVENTA", "CCCOMPRA", "DESCALA1",
        "DESCALA2",       "DESCALA3",       "HESCALA1",        "HESCALA2",        "HESCALA3"};
    work.clear();
    // The copy comes first and the blanking after it; the other way round the copy would fill the
    // skipped fields again.
    work.copyMatching(product);
    // A name the work file does not have gives field number 0 and is passed over.
    for (const char* f : skipped)
        if (int no = work.def().fieldNumber(f)) work.setText(no, "");
}

// The purchase members filter tab 1 on opening with the caller's text, by the field of its
// GLO:SELINFO letter and in that field's order: "abc" finds the values that begin with abc in any
// case, "*abc" those that hold it. A text of 30 characters gets no "*" and must match whole.
struct OpeningSearch {
    // Null means that no filter applies; AddOrders() tests this field before it uses the other
    // two.
    const char* field = nullptr;
    const char* key = nullptr;
    std::string pattern;
};

// "abc" becomes "abc*" and "*abc" becomes "*abc*". An empty text, "*" or "**" would let everything
// through, so these return without a filter and tab 1 keeps its normal key.
OpeningSearch openingSearch(const ListSpec& spec) {
    OpeningSearch s;
    if (!spec.openingSearch) return s;
    std::string t(rt::clip(GLO.CAMPOINFO.str()));
    if (t.empty() || t == "*") return s;
    if (t.back() != '*' && t.size() < 30) t += '*';
    if (t == "**") return s;
    static const struct {
        char letter;
        const char* field;
        const char* key;
    } modes[] = {{'C', "CODPRO", "KEYINV01"},
                 {'N', "DESCRIP1", "KEYINV02"},
                 {'R', "CODREF", "KEYINV05"},
                 {'F', "CODFABRICANTE", "KEYINV12"}};
    const std::string m(rt::clip(GLO.SELINFO.str()));
    // The letter must be among those the spec allows. With another letter, or none, the list opens
    // unfiltered.
    if (m.empty() || !std::strchr(spec.openingSearch, m[0])) return s;
    for (const auto& mode : modes)
        if (mode.letter == m[0]) {
            s.field = mode.field;
            s.key = mode.key;
            s.pattern = t;
        }
    return s;
}

// One window for all the lists. The constructor creates what the spec asks for, Init() sets what
// depends on options and on the caller's globals, and the Take methods answer the controls and
// keys.
class ProductList : public ui::BrowseWindow {
public:
    const ListSpec& spec;
    const FileHandle& file;
    // The buffer of the listed file. UpdateBuffer() loads the highlighted product into it before
    // another window is called, and the details are read from it.
    data::Record& rec;
    // Created in the constructor's body, since it needs the list control that is made there.
    std::unique_ptr<ui::BrowseClass> brw;

    // An id stays 0 when the spec leaves its control out. The handlers test for that, so an event
    // without a field is not taken for a missing button.
    int sheet = 0, list = 0, entry = 0, select = 0, replacements = 0, equivalences = 0, info = 0, currency = 0,
        photoButton = 0, image = 0, more = 0, searchButton = 0, panel = 0, panelText = 0, cost = 0, costPrompt = 0,
        fieldOption = 0, fieldText = 0, fieldButton = 0, history = 0;
    std::string fieldMode;  // the search's field letter, none when the window opens
    // tabs and tabEntries run in step with spec.tabs; quantities holds the ids that Init() gives
    // the configured picture.
    std::vector<int> tabs, tabEntries, radios, quantities;
    // Element 0 belongs to the shared entry and element i + 1 to the entry of tab i.
    std::vector<std::string> locators;

    // The detail panel's values of the highlighted product.
    std::string description, department, resume;
    rt::Decimal stock;
    std::array<rt::Decimal, 3> withTax;
    std::array<std::string, 5> warehouses;

    // The order of the steps matters: tabs and entries come before AddOrders(), which ties the
    // sort orders and locators to them, and the list control comes before the browse that is built
    // on it.
    explicit ProductList(const ListSpec& s)
        : BrowseWindow(s.procedure), spec(s), file(sourceFile(s.source)), rec(file.buffer()) {
        SharedKeys = s.calculators;
        window.props().title = s.title;
        // Null keeps nothing of a heading's sort. Otherwise the caller's settings are used, or the
        // common ones when it gave none.
        SortSettings = !s.keepsSort ? nullptr : s.sortSettings ? s.sortSettings : products::sortSettings();
        // Sized before the entries are bound to the elements; a later resize could move the
        // strings away from their controls.
        locators.resize(s.tabs.size() + 1);
        sheet = window.sheet("?Sheet");
        for (std::size_t i = 0; i < s.tabs.size(); ++i) {
            const TabSpec& t = s.tabs[i];
            int tab = window.tab("?Tab" + std::to_string(i + 1), t.caption, sheet);
            tabs.push_back(tab);
            int own = 0;
            if (t.entryPicture) {
                window.prompt("?Prompt:Buscar" + std::to_string(i + 1), "&Buscar:", tab);
                own = window.entry("?Buscar" + std::to_string(i + 1), t.entryPicture, tab)
                          .use(locators[i + 1])
                          .tip(t.entryTip);
            }
            // A zero is stored for a tab without an entry, so that the index stays that of the
            // tab.
            tabEntries.push_back(own);
            if (i == 0 && s.morePasses) more = window.button("?BuscarMas", "&Buscar mas...", tab);
        }
        if (s.sharedEntry) {
            window.prompt("?Prompt:Buscar", "&Buscar:");
            entry = window.entry("?Buscar", s.entryPicture)
                        .use(locators[0])
                        .tip("Indique el código del producto a buscar.")
                        .statusText("Código Producto")
                        .readOnly(s.source == Source::WorkFile);
        }
        list = window.list("?List");
        brw = std::make_unique<ui::BrowseClass>(*this, list, file.access());
        // The details read fields that are not columns of the list, so the rows need the full
        // record.
        brw->ReadWholeRecord = true;
        AddColumns();
        AddOrders();
        if (s.layout == Layout::Full) AddDetailPanel();
        if (s.searchPanel) AddSearchPanel();
        // Without the search panel there is no tools group, and id 0 puts the buttons on the
        // window itself.
        int tools = s.searchPanel ? window.group("?Herramientas", "Herramientas") : 0;
        select = window.button("?Select", "S&eleccionar", tools);
        brw->SelectControl = select;
        if (s.secondCurrency) currency = window.button("?Moneda", "").hidden();
        if (s.relations) {
            replacements =
                window.button("?Reemplazos", "&Reemplazos").tip("Muestra ventana con los reemplazos del producto");
            equivalences = window.button("?Equivalencias", "E&quivalencias");
        }
        if (s.fieldSearch) AddFieldSearch();
        if (s.history) history = window.button("?Historico", "Histórico").tip(s.historyTip);
        if (s.info != Info::Hidden || s.source == Source::WorkFile)
            info =
                window.button("?Informacion", "&Información", tools).tip("Ver información del producto seleccionado");
        CloseControl = window.button("?Close", "&Salir");
        if (s.fieldSearch) {
            fieldText = core::searchInfoEntry(window).hidden().tip("Indique el valor a buscar.");
            fieldButton =
                window.button("?BuscarCampo", "&Buscar").tip("Permite buscar por código, referencia o descripción.");
        }
        if (s.opacity > 0) window.setTransparency(s.opacity);
        // Called when the highlight moves to another row, and this is what keeps the details in
        // step with the list.
        brw->OnNewRow = [this] { FollowRow(); };
        window.alert(ui::key::F3);
        if (image) window.alert(ui::key::F10);
        if (history) window.alert(ui::key::F4);
        // Alerted on the list alone, so F2 opens the search panel from there and stays free in the
        // entries.
        if (s.searchPanel) window.ref(list).alert(ui::key::F2);
    }

    int Init() override {
        // The panel begins with a search by code and no text. The lists that read the caller's
        // text in GLO:CAMPOINFO have no panel, so nothing they need is wiped here.
        if (spec.searchPanel) {
            GLO.SELINFO = "C";
            GLO.CAMPOINFO = "";
        }
        int rc = BrowseWindow::Init();
        if (rc != ui::level::Benign) return rc;
        // Codes left by an earlier list would otherwise look like a choice made in this one.
        if (spec.followsCodorg) {
            DCT.CODREEMPLAZO = "";
            DCT.CODEQUIVALENCIA = "";
            DCT.CODORG = "";
        }
        if (spec.layout == Layout::Full) {
            const std::string picture = products::quantityPicture();
            for (int id : quantities) window.control(id).picture = picture;
            // The cost controls do not exist in the purchase panel, where their ids stay 0.
            if (cost) {
                window.setVisible(costPrompt, SEC.VERCOSTOINFOVENT == 1);
                window.setVisible(cost, SEC.VERCOSTOINFOVENT == 1);
            }
            if (spec.taxGroupByOption) window.setVisible(taxGroup, DCT.VERPRECIOSCONIVA == 1);
            ReadWarehouseNames();
        }
        if (currency) products::setUpSecondCurrencyButton(window, currency);
        if (info) window.setVisible(info, InfoOffered());
        if (spec.searchLimit) {
            // The caller's asterisks mark the text; what is between them is searched.
            std::string t = GLO.CAMPOINFO.str();
            // Drops the first and the last character, so "*tab*" leaves "tab". A text shorter than
            // two characters becomes empty.
            t = t.size() >= 2 ? t.substr(1, t.size() - 2) : std::string();
            GLO.CAMPOINFO = t;
            // The matches of an earlier search have to go first, or they would be listed among the
            // new ones.
            EmptyWorkFile();
            Search(false);
        }
        if (spec.fieldSearch) OpenAtTypedCode();
        // Called again at the end because the word search or the jump to the typed code may have
        // changed the rows since the base Init().
        FollowRow();
        window.display();
        Select(list);
        return rc;
    }

    int Kill() override {
        int rc = BrowseWindow::Kill();
        // The code is handed back just when the list was opened to choose and a choice was made.
        // It is read after the base Kill(), while runList() still holds the files open.
        if (spec.handsBackCode && Request == ui::SelectRecord && Response == ui::RequestCompleted)
            GLO.PRODUCTOSELECCTED = std::string(rt::clip(products::textField(rec, "CODPRO")));
        return rc;
    }

    int TakeSelected() override {
        // The code is cleared when the button gets the focus, so what Related() finds in it
        // afterwards comes from the window it opened.
        if (Field() == replacements || Field() == equivalences) {
            if (spec.clearBothOnFocus || Field() == replacements) DCT.CODREEMPLAZO = "";
            if (spec.clearBothOnFocus || Field() == equivalences) DCT.CODEQUIVALENCIA = "";
        }
        // The panel disappears as soon as the list gets the focus. That is why the search code
        // closes it with a plain Select(list).
        if (Field() == list && panel) window.hide(panel);
        return BrowseWindow::TakeSelected();
    }

    int TakeAccepted() override {
        // The tests below ask for a nonzero field first, because a button this list does not have
        // keeps the id 0.
        const int f = Field();
        if (f && (f == replacements || f == equivalences)) {
            Related(f == replacements);
            return ui::level::Notify;
        }
        if (f && f == info) {
            // The option is asked again here, so a press reaching the hidden button opens nothing.
            if (InfoOffered()) ShowInfo();
            return ui::level::Notify;
        }
        if (f && f == history) {
            // The highlighted product is loaded into the buffer before another window reads it,
            // and the list is refreshed afterwards. The buttons below follow the same steps.
            Update();
            brw->UpdateBuffer(true);
            spec.history();
            brw->Refresh();
            return ui::level::Notify;
        }
        if (f && f == photoButton) {
            Update();
            brw->UpdateBuffer(true);
            // The photo viewer shows INV:FOTO, which is not the listed buffer when the rows come
            // from the alias or the work file.
            ProductIntoINV();
            MuestraFoto();
            brw->Refresh();
            return ui::level::Notify;
        }
        if (f && f == currency) {
            Update();
            brw->UpdateBuffer(true);
            products::showSecondCurrency(rec);
            brw->Refresh();
            return ui::level::Notify;
        }
        if (f && f == more) {
            Update();
            Search(true);
            return ui::level::Notify;
        }
        if (f && f == searchButton) return ShowSearchPanel();
        if (f && f == fieldButton) {
            window.unhide(fieldOption);
            window.unhide(fieldText);
            window.display();
            Select(fieldOption);
            return ui::level::Notify;
        }
        if (f && f == fieldText) return ApplyFieldSearch();
        if (f && f == panelText) return ApplySearch();
        return BrowseWindow::TakeAccepted();
    }

    int TakeAlertKey() override {
        const int k = KeyCode(), f = Field();
        if (k == ui::key::F3) {
            // In these lists the key follows GLO:ESTADISENINFOPROD while the button follows
            // GLO:ESTADISENINFOPRODCOMP, so either may work without the other.
            if (spec.infoKeyByOption) {
                if (GLO.ESTADISENINFOPROD == 1) ShowInfo();
            } else if (info && InfoOffered() && window.shown(info)) {
                // Pressing the button sends the key through TakeAccepted(), so key and mouse take
                // the same path.
                window.press(info);
            }
            // F3 ends here even when nothing was opened, and so does not reach the base class.
            return ui::level::Notify;
        }
        if (k == ui::key::F4 && history) {
            window.press(history);
            return ui::level::Notify;
        }
        if (k == ui::key::F10 && photoButton) {
            window.press(photoButton);
            return ui::level::Notify;
        }
        if (panel) {
            if (f == list && k == ui::key::F2) return ShowSearchPanel();
            // From a search field's radio, Enter goes on to the text; the other alerted keys go
            // back to the list, which hides the panel.
            const bool onRadio = std::find(radios.begin(), radios.end(), f) != radios.end();
            if (onRadio) {
                if (k == ui::key::ENTER)
                    Select(panelText);
                else
                    Select(list);
                return ui::level::Notify;
            }
            if (f == panelText) {
                if (k == ui::key::ENTER || k == ui::key::TAB) {
                    // The key arrives before the entry has been accepted, so the typed text is
                    // first brought into its variable for ApplySearch() to read.
                    window.update(panelText);
                    return ApplySearch();
                }
                // Up returns to the radio of the chosen search field, and Escape gives the search
                // up and returns to the list.
                if (k == ui::key::UP)
                    Select(RadioOfMode());
                else
                    Select(list);
                return ui::level::Notify;
            }
        }
        // Enter in an entry moves on as Tab does, its locator run as it is
        // left: the rule of a one-value window would choose a product.
        if (window.has(f) && window.control(f).type == ui::ControlType::Entry && enterMovesOn(*this, k))
            return ui::level::Notify;
        return BrowseWindow::TakeAlertKey();
    }

private:
    int taxGroup = 0;

    std::string Field_(const char* name) const { return products::textField(rec, name); }
    // Looks the field up by name, since the three sources have records of their own in which its
    // number may differ.
    int No(const char* name) const { return rec.requireField(name); }

    // The information window works on the INV: buffer, so the highlighted product is copied there
    // first.
    void ShowInfo() {
        Update();
        brw->UpdateBuffer(true);
        ProductIntoINV();
        runProductWindow(ProductWindow::Info);
        if (spec.info == Info::PurchaseOption) {
            // The information window drops every alias of the thread when it closes.
            ui::setKeyAlias(ui::key::UP, ui::key::shift(ui::key::TAB));
            ui::setKeyAlias(ui::key::ESC, ui::key::shift(ui::key::TAB));
        }
        brw->Refresh();
    }

    // Shared by the button's visibility, its press and the key, so that they agree.
    bool InfoOffered() const {
        if (spec.info == Info::Always) return true;
        if (spec.info == Info::Hidden) return false;
        if (spec.info == Info::PurchaseOption) return GLO.ESTADISENINFOPRODCOMP != 0;
        return GLO.ESTADISENINFOPROD != 0;
    }

    void AddColumns() {
        // The family list has its own table of columns and takes nothing from the rules below.
        if (spec.columns == Columns::Family) return AddFamilyColumns();
        if (spec.columns == Columns::Lookup) {
            // A flag of 0 shows as an empty cell, so the marked products stand out. The name is
            // captured by value because the function runs when a row is drawn.
            auto flag = [this](const char* f) {
                return [this, f] {
                    std::string v = Field_(f);
                    return v == "0" ? std::string() : v;
                };
            };
            if (spec.flagIcons) {
                auto icon = [this](const char* f, const char* file) {
                    return [this, f, file] { return Field_(f) == "1" ? std::string(file) : std::string(); };
                };
                brw->AddIconColumn("", icon("PROCOMPUESTO", "Producto.ico"))
                    .AddIconColumn("", icon("TIPINV", "Servicio.ico"));
            } else {
                brw->AddColumn("", "@n3", flag("PROCOMPUESTO")).AddColumn("", "@n3", flag("TIPINV"));
            }
            for (int column : spec.kitTips) brw->SetColumnTip(column, "Producto Compuesto");
        }
        // Each of the three columns is written once here and the branches below call them in the
        // order the list wants.
        const auto code = [this] { brw->AddField(rec, No("CODPRO"), "Código", "@s15"); };
        const auto name = [this] {
            brw->AddField(rec, No("DESCRIP1"), spec.columns == Columns::Lookup ? "Descripcion" : "Descripción",
                          spec.descPicture);
        };
        const auto reference = [this] { brw->AddField(rec, No("CODREF"), "Referencia", "@s25"); };
        if (spec.columns == Columns::Maker) {
            brw->AddField(rec, No("CODFABRICANTE"), "Cód. Fabricante", "@s19");
            code(), name();
        } else if (spec.columns == Columns::FirstStock) {
            name();
            brw->AddField(rec, No("EXISTENCIA"), "Existencia 01", "@n10.2");
            code(), reference();
        } else if (spec.lead == Lead::Name)
            name(), code(), reference();
        else if (spec.lead == Lead::Reference)
            reference(), code(), name();
        else
            code(), name(), reference();
        if (spec.columns == Columns::Lookup && spec.layout == Layout::Full) {
            brw->AddField(rec, No("CODIGO"), "Departamento", "@s15")
                .AddField(rec, No("GRUPOINV"), "Grupo", "@s19")
                .AddField(rec, No("LINEAINV"), "Linea", "@s19")
                .AddField(rec, No("CODIGOPROV"), "Proveedor", "@s15")
                .AddField(rec, No("FOTO"), "Foto", "@s80");
            if (spec.reservedColumn) brw->AddField(rec, No("CANRESERVADA"), "Reservada", "@n-23.3");
        } else if (spec.warehouseColumns) {
            // The list by code names its columns after the first as the other lists never did.
            static const char* const stocks[] = {"EXISTENCIA", "EXISTENCIA2", "EXISTENCIA3", "EXISTENCIA4",
                                                 "EXISTENCIA5"};
            // With the code leading, the headings read "Existencia 01", "Existencia 2" up to
            // "Existencia 5"; otherwise they run from "Existencia 01" to "Existencia 05".
            for (int i = 0; i < 5; ++i) {
                const std::string n =
                    spec.lead == Lead::Code && i > 0 ? std::to_string(i + 1) : "0" + std::to_string(i + 1);
                brw->AddField(rec, No(stocks[i]), "Existencia " + n, "@n-23.3");
            }
            brw->AddHidden(rec, No("CODPROV"));
        } else if (spec.layout == Layout::Quick && spec.columns != Columns::FirstStock) {
            // Computed for the row and not read from a field, as the record holds one stock per
            // warehouse and no total is read here.
            brw->AddColumn("Existencias", spec.stockPicture,
                           [this] { return products::stockTotal(rec, 5, spec.stockPlaces).toString(); });
        }
        // Carried with the row without being shown as columns.
        brw->AddHidden(rec, No("TIPINV")).AddHidden(rec, No("CODIGO"));
    }

    // The family's columns, each with its width in dialog units: the first three in view, the rest
    // reached by scrolling sideways. The stocks show their three stored decimals; the costs only to
    // a user who may see them. The department's name is read for each row.
    void AddFamilyColumns() {
        struct Column {
            const char* field;  // of the listed file; "DEP:NOMBRE" and "LOC:DESCRIPCCIOPRODUCTO" are read
            const char* heading;
            int width;
            const char* picture;
        };
        static const Column columns[] = {
            {"CODPRO", "Código", 69, "@s15"},
            {"DESCRIP1", "Descripción", 293, "@s60"},
            {"CODREF", "Referencia", 47, "@s25"},
            {"CODIGO", "", 60, "@s15"},
            {"DESCRIP1", "", 160, "@s40"},
            {"DESCRIP2", "", 160, "@s40"},
            {"DESCRIP3", "", 160, "@s40"},
            {"UNIDAD", "", 12, "@s3"},
            {"COSTOACT", "", 92, "@n-23.2"},
            {"COSTOPRO", "", 92, "@n-23.2"},
            {"PRECIO1", "", 92, "@n-23.2"},
            {"UTILPRECIO1", "", 36, "@n-9.2"},
            {"PRECIO2", "", 92, "@n-23.2"},
            {"UTILPRECIO2", "", 36, "@n-9.2"},
            {"PRECIO3", "", 92, "@n-23.2"},
            {"UTILPRECIO3", "", 36, "@n-9.2"},
            {"EXISTENCIA", "", 92, "@n-23.3"},
            {"EXENTO", "", 12, "@n3"},
            {"IMPPOR", "", 24, "@n6.2"},
            {"DEP:NOMBRE", "", 160, "@s40"},
            {"FOTO", "FOTO", 320, "@s80"},
            {"EXISTENCIA2", "EXISTENCIA 2", 92, "@n-23.3"},
            {"EXISTENCIA3", "EXISTENCIA 3", 92, "@n-23.3"},
            {"EXISTENCIA4", "EXISTENCIA 4", 92, "@n-23.3"},
            {"EXISTENCIA5", "EXISTENCIA 5", 92, "@n-23.3"},
            {"UBICACION1", "UBICACION 1", 60, "@s15"},
            {"UBICACION2", "UBICACION 2", 60, "@s15"},
            {"UBICACION3", "UBICACION 3", 60, "@s15"},
            {"UBICACION4", "UBICACION 4", 60, "@s15"},
            {"UBICACION5", "UBICACION 5", 60, "@s15"},
            {"GRUPOINV", "GRUPOINV", 76, "@s19"},
            {"LINEAINV", "LINEAINV", 76, "@s19"},
            {"LOC:DESCRIPCCIOPRODUCTO", "loc : descripccioproducto", 636, "@s159"},
            {"CANRESERVADA", "CANRESERVADA", 92, "@n-23.3"},
        };
        // Read once while the window is built, so a change of the right shows the next time the
        // list opens.
        const bool costs = SEC.VERCOSTOINFOVENT == 1;
        std::string format;
        for (const Column& c : columns) {
            const std::string field = c.field;
            // A skipped cost gets neither a column nor a piece of the format. Both are made in the
            // same turn of the loop, which keeps them aligned.
            if (!costs && (field == "COSTOACT" || field == "COSTOPRO")) continue;
            // Comes from the department's buffer, which FetchJoins fills for the row below.
            if (field == "DEP:NOMBRE")
                brw->AddField(DEPARTML.buffer(), DEPARTML.buffer().requireField("NOMBRE"), c.heading, c.picture);
            else if (field == "LOC:DESCRIPCCIOPRODUCTO")
                brw->AddColumn(c.heading, c.picture, [this] {
                    return Field_("DESCRIP1") + " " + Field_("DESCRIP2") + " " + Field_("DESCRIP3");
                });
            else
                brw->AddField(rec, No(c.field), c.heading, c.picture);
            // The browse writes each cell through its picture; the format gives the width and the side.
            const bool amount = c.picture[1] == 'n';
            // The distance from the start of the table is the column's index, so the first three
            // entries have to remain the ones in view.
            const bool lead = &c - columns < 3;
            // The code stays in view while the others scroll.
            const char* marks = &c == columns ? "|_MF" : lead ? "|_M" : "";
            // The code column becomes "69L|_MF~Código~" and the current cost "92D~~", with an
            // empty heading.
            format += std::to_string(c.width) + (amount ? "D" : "L") + marks + "~" + c.heading + "~";
        }
        window.ref(list).picture(format);
        brw->FetchJoins = [this] {
            DEP.CODIGO = Field_("CODIGO");
            // Without this a product whose department is not found would show the name read for
            // the row before.
            if (DEPARTML.file().get(DEP.KEYDEP01) != 0) DEPARTML.buffer().clear();
        };
        brw->AddHidden(rec, No("TIPINV"));
    }

    void AddOrders() {
        const OpeningSearch search = openingSearch(spec);
        for (std::size_t i = 0; i < spec.tabs.size(); ++i) {
            const TabSpec& t = spec.tabs[i];
            // The opening filter applies to the first tab alone and brings its own key, which puts
            // the rows in the order of the searched field.
            const bool filtered = i == 0 && search.field;
            int order = brw->AddSortOrder(file.def().keyIndex(filtered ? search.key : t.key), tabs[i]);
            // A kind of 0 is a real range value, goods, so -1 stands for no range.
            if (t.kind >= 0) brw->AddRange(order, std::to_string(t.kind));
            if (spec.goodsOnly) {
                // The field number is looked up once here and not again for each record tested.
                const int kind = No("TIPINV");
                brw->AddOrderFilter(
                    order, [this, kind] { return rec.text(kind) == "0"; }, "(INV:TIPINV = 0)");
            }
            if (filtered) {
                const int no = No(search.field);
                brw->AddOrderFilter(
                    order,
                    [this, no, p = search.pattern] {
                        return rt::match(rec.text(no), p, rt::MATCH_WILD | rt::MATCH_NOCASE);
                    },
                    search.pattern);
            }
            // The tab's own entry goes before the shared one. Without an entry or a locator field
            // the order gets no locator.
            int e = tabEntries[i] ? tabEntries[i] : entry;
            if (t.locator && e) brw->AddLocator(order, ui::LocatorKind::Entry, e);
        }
    }

    // The picture given here is a placeholder until Init() sets the configured one on the ids
    // collected.
    int Quantity(const std::string& name, std::function<std::string()> get) {
        int id = window.string(name).picture("@n-12.2").use(shows(std::move(get)));
        quantities.push_back(id);
        return id;
    }
    int Amount(const std::string& name, const char* field, const char* picture = "@n-12.2b") {
        // The field is read from the buffer at each display, so the amount follows the highlight
        // without being stored.
        return window.string(name).picture(picture).use(
            shows([this, field] { return products::decimalField(rec, field).toString(); }));
    }
    int Text(const std::string& name, std::function<std::string()> get, const char* picture) {
        return window.string(name).picture(picture).use(shows(std::move(get)));
    }

    void AddDetailPanel() {
        window.prompt("?Prompt:Info", "Información de Producto o Servicio");
        // Caption and value pairs share one row, so they are kept short enough for the screen.
        Text(
            "?DCT:NOMCAT3", [] { return DCT.NOMCAT3.str(); }, "@s16");
        Text(
            "?LINEAINV", [this] { return Field_("LINEAINV"); }, "@s19");
        Text(
            "?DCT:NOMCAT2", [] { return DCT.NOMCAT2.str(); }, "@s16");
        Text(
            "?GRUPOINV", [this] { return Field_("GRUPOINV"); }, "@s19");
        Text(
            "?DCT:NOMCAT1", [] { return DCT.NOMCAT1.str(); }, "@s16");
        Text(
            "?DEP:NOMBRE", [this] { return department; }, "@s30");
        // Either the order and the stock bounds are shown, or the committed quantity and the cost.
        // In the first case cost and costPrompt stay 0.
        if (spec.purchasePanel) {
            static const std::pair<const char*, const char*> bounds[] = {
                {"CANODC", "Cant. Pedida:"}, {"EXIMINIMA", "Mínima:"}, {"EXIMAXIMA", "Máxima:"}};
            for (const auto& [field, caption] : bounds) {
                window.prompt(std::string("?Prompt:") + field, caption);
                Amount(std::string("?") + field, field, "@n-12.2");
            }
        } else {
            window.prompt("?Prompt:CANRESERVADA", "Cant. Comprometida:");
            Amount("?CANRESERVADA", "CANRESERVADA", "@n-12.2");
            // The cost sits on the first tab, so the other tabs never show it.
            costPrompt = window.prompt("?Prompt:Costo", "Costo:", tabs.front());
            cost = window.string("?COSTOACT", tabs.front()).picture("@n-12.2b").use(shows([this] {
                return products::decimalField(rec, "COSTOACT").toString();
            }));
        }
        window.prompt("?Prompt:Descripcion", "Descripción");
        window.text("?LOC:DESCRIPCCIOPRODUCTO").readOnly().font({"Arial Black"}).use(shows([this] {
            return description;
        }));
        window.prompt("?Prompt:Precios", "Precios:");
        for (int i = 1; i <= 3; ++i) {
            const std::string n = std::to_string(i);
            Text(
                "?GLO:TITPRECIO" + n,
                [i] {
                    return (i == 1 ? GLO.TITPRECIO1 : i == 2 ? GLO.TITPRECIO2 : GLO.TITPRECIO3).str();
                },
                "@s16");
            Amount("?PRECIO" + n, i == 1 ? "PRECIO1" : i == 2 ? "PRECIO2" : "PRECIO3");
        }
        Text(
            "?GLO:IDIMPUESTO", [] { return GLO.IDIMPUESTO.str(); }, "@s8");
        Amount("?IMPPOR", "IMPPOR", "@n6.2b");
        image = window.image("?IMAGEINFO", "");
        photoButton = window.button("?Foto", "").image("proceso10.ico").tip("Expande la foto del producto");
        window.prompt("?Prompt:Existencias", "Existencias:");
        taxGroup = window.group("?GroupConIVA", "");
        // The tax name is put into the caption once, when the window is built.
        window.ref(taxGroup).text("Precios con " + std::string(rt::clip(GLO.IDIMPUESTO.str())) + " incluido:");
        for (int i = 0; i < 3; ++i)
            window.string("?LOC:PRECIOIVA" + std::to_string(i + 1), taxGroup)
                .picture(spec.taxPicture)
                .use(shows([this, i] { return withTax[std::size_t(i)].toString(); }));
        // The two tables run in step, so row i pairs a warehouse's stock with the product's place
        // in it.
        static const char* const stocks[] = {"EXISTENCIA", "EXISTENCIA2", "EXISTENCIA3", "EXISTENCIA4", "EXISTENCIA5"};
        static const char* const places[] = {"UBICACION1", "UBICACION2", "UBICACION3", "UBICACION4", "UBICACION5"};
        for (int i = 0; i < 5; ++i) {
            const std::string n = std::to_string(i + 1);
            window.prompt("?Prompt:Alm" + n, "0" + n);
            Text(
                "?LOC:DESALM" + n, [this, i] { return warehouses[std::size_t(i)]; }, "@s40");
            Text(
                "?" + std::string(places[i]), [this, i] { return Field_(places[i]); }, "@s15");
            Quantity("?" + std::string(stocks[i]),
                     [this, i] { return products::decimalField(rec, stocks[i]).toString(); });
        }
        window.prompt("?Prompt:Total", spec.totalCaption);
        Quantity("?LOC:EXISTENCIAS", [this] { return stock.toString(); });
    }

    void AddFieldSearch() {
        // Hidden until "&Buscar" is pressed. The choice is kept in fieldMode and reaches
        // GLO:SELINFO when the search is applied.
        fieldOption = window.option("?LOC:MODO", "")
                          .hidden()
                          .use(ui::bindWith([this] { return fieldMode; },
                                            [this](const std::string& v) {
                                                fieldMode = v;
                                                return true;
                                            }));
        static const std::pair<const char*, const char*> modes[] = {
            {"Código", "C"}, {"Referencia", "R"}, {"Descripción", "D"}};
        for (const auto& [caption, value] : modes)
            window.radio(std::string("?LOC:MODO:") + value, caption, fieldOption).value(value);
    }

    // The code the caller typed (GLO:CAMPOINFO) stands in the search box; the
    // list opens on the first code at or after it, up to its first wildcard.
    void OpenAtTypedCode() {
        const std::string typed(rt::clip(GLO.CAMPOINFO.str()));
        // "AB*" gives "AB" and "AB" stays whole. "*AB" leaves nothing, and the list then opens at
        // its normal place.
        const std::string code = typed.substr(0, typed.find_first_of("*?"));
        if (code.empty()) return;
        locators[0] = code;
        brw->Locate(code);
    }

    // The text is the pattern over the whole field ("*" any run, "?" one
    // character, case ignored); the rows come in the searched field's order on
    // the first tab. No field chosen: the list is only read again.
    int ApplyFieldSearch() {
        Update();
        // Trailing spaces would count as part of the pattern, which has to match the whole field.
        GLO.CAMPOINFO = std::string(rt::clip(GLO.CAMPOINFO.str()));
        GLO.SELINFO = fieldMode;
        // The last value is the position of the field's column: code 1, description 2, reference
        // 3. It holds for the standard columns with the code first, so a change of their order has
        // to be made here too.
        static const std::tuple<char, const char*, int> fields[] = {
            {'C', "CODPRO", 1}, {'R', "CODREF", 3}, {'D', "DESCRIP1", 2}};
        int column = 0;
        for (const auto& [letter, name, shown] : fields)
            if (!fieldMode.empty() && fieldMode[0] == letter) {
                const int no = No(name);
                // "ASP" finds a field that reads exactly ASP in any case, while "ASP*" finds those
                // that begin with it.
                const std::string pattern = GLO.CAMPOINFO.str();
                brw->SetFilter(
                    ui::BrowseClass::SearchFilterId,
                    [this, no, pattern] {
                        return rt::match(rt::clip(rec.text(no)), pattern, rt::MATCH_WILD | rt::MATCH_NOCASE);
                    },
                    pattern);
                column = shown;
            }
        // The first tab has no range on the kind, so the search covers products and services
        // alike.
        window.control(sheet).selected = tabs.front();
        brw->SetOrder(1);
        // Column 1 is the code, the order just set, and needs no further sort.
        if (column > 1) {
            // The search's order is not the user's heading sort: nothing is kept of it.
            rt::Settings* kept = SortSettings;
            SortSettings = nullptr;
            brw->SortByColumn(column);
            SortSettings = kept;
        }
        window.hide(fieldOption);
        window.hide(fieldText);
        window.display();
        Select(list);
        return ui::level::Notify;
    }

    void AddSearchPanel() {
        searchButton =
            window.button("?BuscarOrdenar", spec.searchCaption).tip("Permite buscar y ordenar la lista de productos.");
        panel = window.group("?PanelBuscar", "").hidden();
        int option = window.option("?GLO:SELINFO", " Buscar y ordenar por", panel)
                         .use(ui::bindWith([] { return std::string(rt::clip(GLO.SELINFO.str())); },
                                           [](const std::string& v) {
                                               GLO.SELINFO = v;
                                               return true;
                                           }));
        static const std::pair<const char*, const char*> modes[] = {{"Có&digo", "C"},
                                                                    {"Descri&pción", "N"},
                                                                    {"Departamen&to", "D"},
                                                                    {"Re&ferencia", "R"},
                                                                    {"Cod. Proveedor", "P"}};
        for (const auto& [caption, value] : modes) {
            // The supplier's radio is the last of the table, so leaving it out does not move the
            // others.
            if (!spec.supplierMode && std::string(value) == "P") continue;
            ui::ControlRef r = window.radio(std::string("?Modo:") + value, caption, option).value(value);
            if (std::string(value) != "P") r.alert(ui::key::ENTER).alert(ui::key::UP).alert(ui::key::ESC);
            // Kept in the order of the table above, which RadioOfMode() relies on.
            radios.push_back(r);
        }
        panelText = core::searchInfoEntry(window, panel)
                        .tip("Indique el valor a buscar.")
                        .alert(ui::key::ENTER)
                        .alert(ui::key::TAB)
                        .alert(ui::key::UP)
                        .alert(ui::key::ESC);
    }

    int RadioOfMode() const {
        // The letters stand in the order in which AddSearchPanel() creates the radios; a new mode
        // goes into both. The loop ends with the radios there are, so "P" is not reached when its
        // radio was left out.
        static const char modes[] = "CNDRP";
        const std::string m(rt::clip(GLO.SELINFO.str()));
        for (std::size_t i = 0; i < radios.size(); ++i)
            if (!m.empty() && m[0] == modes[i]) return radios[i];
        // An unknown or empty letter falls back to the first radio, the code.
        return radios.front();
    }

    int ShowSearchPanel() {
        // Starts afresh each time the panel opens: no text, and the code as the search field.
        GLO.CAMPOINFO = "";
        GLO.SELINFO = "C";
        window.unhide(panel);
        window.display();
        Select(radios.front());
        return ui::level::Notify;
    }

    int ApplySearch() {
        std::string t(rt::clip(GLO.CAMPOINFO.str()));
        // No text means every row.
        if (t.empty()) t = "*";
        // With a closed pattern "ab*c" becomes "ab*c*". In the other lists a text with an asterisk
        // stays as typed, and "abc" becomes "abc*".
        if (spec.closedPattern) {
            if (t.back() != '*') t += '*';
            if (t == "**") t = "*";
        } else if (t.find('*') == std::string::npos) {
            t = std::string(rt::trim(t)) + "*";
        }
        GLO.CAMPOINFO = t;
        static const std::pair<char, const char*> fields[] = {
            {'C', "CODPRO"}, {'N', "DESCRIP1"}, {'D', "CODIGO"}, {'R', "CODREF"}, {'P', "CODIGOPROV"}};
        const std::string m(rt::clip(GLO.SELINFO.str()));
        // The search before is dropped first, so it cannot remain in force when the letter matches
        // none of the fields.
        brw->ClearFilter(ui::BrowseClass::SearchFilterId);
        for (const auto& [letter, name] : fields)
            if (!m.empty() && m[0] == letter) {
                const int no = No(name);
                // The field number is captured by value, since the function is used after this
                // method has returned.
                brw->SetSearch([this, no] { return rec.text(no); }, t);
            }
        brw->ResetFromTop();
        window.display();
        // Giving the list the focus also hides the panel, through TakeSelected().
        Select(list);
        return ui::level::Notify;
    }

    void ReadWarehouseNames() {
        // The names are read once for the life of the window, as they do not depend on the
        // product. If the file does not open, the five of them read "Desconocido".
        const bool opened = ALMACEN.access().Open() == data::Level::Benign;
        for (int i = 0; i < 5; ++i)
            warehouses[std::size_t(i)] =
                opened ? products::warehouseName(ALMACEN, "0" + std::to_string(i + 1)) : "Desconocido";
        if (opened) ALMACEN.access().Close();
    }

    // The highlight moved: the detail panel and DCT:CODORG follow it.
    void FollowRow() {
        // A list may have records but no highlighted row, so both are tested before the buffer is
        // read.
        const bool any = brw->Records() > 0 && brw->Selected() > 0;
        const std::string code = any ? std::string(rt::clip(Field_("CODPRO"))) : std::string();
        // With no row the earlier code is left as it is.
        if (spec.followsCodorg && any) DCT.CODORG = code;
        // The shared entry of these lists is read-only and serves to show the highlighted code.
        if (spec.source == Source::WorkFile && entry) locators[0] = code;
        // The quick lists have no panel, and the image control used below does not exist there.
        if (spec.layout != Layout::Full) return;
        // The details are emptied, or they would go on showing a product that is no longer listed.
        if (!any) {
            description.clear();
            department.clear();
            stock = rt::Decimal::parse("0");
            withTax.fill(rt::Decimal::parse("0"));
            window.control(image).image.clear();
            return;
        }
        description = Field_("DESCRIP1") + " " + Field_("DESCRIP2") + " " + Field_("DESCRIP3");
        DEP.CODIGO = Field_("CODIGO");
        // A department that is not found leaves the name empty and does not keep the one before.
        department = DEPARTML.file().get(DEP.KEYDEP01) == 0 ? DEP.NOMBRE.get() : std::string();
        stock = products::stockTotal(rec, 5, spec.stockPlaces);
        // One rate is read from the product and applied to its three prices.
        const rt::Decimal rate = products::decimalField(rec, "IMPPOR");
        withTax[0] = products::priceWithTax(products::decimalField(rec, "PRECIO1"), rate);
        withTax[1] = products::priceWithTax(products::decimalField(rec, "PRECIO2"), rate);
        withTax[2] = products::priceWithTax(products::decimalField(rec, "PRECIO3"), rate);
        window.control(image).image = Field_("FOTO");
    }

    // The information window and the photo viewer show the INV: buffer.
    void ProductIntoINV() {
        // For a list over the products nothing is done, because its buffer is the INV: buffer
        // already.
        if (spec.source == Source::Alias) {
            INVENTML.buffer().copyFrom(INVALIAS.buffer());
        } else if (spec.source == Source::WorkFile) {
            INV.CODPRO = Field_("CODPRO");
            // The work copy lacks the fields that copyToWorkFile() blanks, so the product is read
            // again by its code. If that fails, the copy stands in with the fields both records
            // share.
            if (INVENTML.file().get(INV.KEYINV01) != 0) {
                INVENTML.buffer().clear();
                INVENTML.buffer().copyMatching(rec);
            }
        }
    }

    void Related(bool replacementsWanted) {
        Update();
        brw->UpdateBuffer(true);
        // Tells the window called next that it is opened to choose a record.
        GlobalRequest = ui::SelectRecord;
        if (replacementsWanted)
            Reemplazos_Brw();
        else
            Equivalencias_Brw();
        brw->Refresh();
        window.display();
        // A code left in the global means that a related product was chosen. This list then closes
        // as cancelled, and the caller finds the choice in DCT:CODREEMPLAZO or
        // DCT:CODEQUIVALENCIA. With no code the user is back in the list.
        if (!(replacementsWanted ? DCT.CODREEMPLAZO : DCT.CODEQUIVALENCIA).empty()) {
            SetResponse(ui::RequestCancelled);
            PostClose();
        } else {
            Select(list);
        }
    }

    void EmptyWorkFile() {
        data::RecordFile& w = TEMPINVENTML.file();
        w.setKey(INV1.KEYINV101);
        bool left = false;
        // A record that cannot be erased does not stop the loop; the rest still go, and the user
        // is told once at the end.
        while (w.next() == 0)
            if (w.erase() != 0) left = true;
        if (left) tellFailedWrite("La lista de la búsqueda anterior no se vació.");
    }

    // One pass of the word search: products in code order whose first description holds the
    // text, copied into the work file, up to the limit. A further pass starts again at the last
    // match of the pass before, whose copy the work file already holds.
    void Search(bool further) {
        const std::string text = GLO.CAMPOINFO.str();
        ui::ProgressWindow progress;
        progress.open("Un momento por favor...", "Buscando (" + text + ") en la base de datos...", "...");
        data::RecordFile& products = INVENTML.file();
        data::RecordFile& work = TEMPINVENTML.file();
        // Paired with the flush() after the search, so the method must not return between the two.
        products.stream();
        // The walk starts at this code; an empty one starts it at the beginning.
        INV.CODPRO = further ? resume : std::string();
        int matches = 0;
        products::eachProductHolding(text, [&] {
            ++matches;
            copyToWorkFile(INVENTML.buffer(), TEMPINVENTML.buffer());
            // A further pass meets a copy the work file already holds, so a refused add is
            // reported in the first pass alone.
            if (work.add() != 0 && !further) ui::Message(rt::errorText(), "");
            // Returning true ends the walk. With a limit of 24, a second pass begins at match 24
            // and brings at most 23 new rows.
            if (matches != spec.searchLimit) return false;
            // Set when the limit is reached. A pass that ends earlier leaves the code as it was,
            // and the next one reads over matches already held.
            resume = INV1.CODPRO.get();
            return true;
        });
        products.flush();
        brw->ResetFromTop();
        progress.close();
    }
};

}  // namespace

// The caller sets INV:CODPRO to the code to start from. take() finds the matching product in the
// INV: buffer and returns true to stop. The result tells whether the word index was used, not
// whether a product was found.
bool products::eachProductHolding(const std::string& text, const std::function<bool()>& take) {
    // Both sides are put in upper case, so "tab" is found inside "Tabletas". An empty text is held
    // by every description.
    const std::string needle = rt::upper(text);
    data::RecordFile& products = INVENTML.file();
    const auto holds = [&] { return rt::upper(INV.DESCRIP1.get()).find(needle) != std::string::npos; };
    // The index's candidates are in code order from the same place; each is
    // read and checked as the walk checks it.
    std::vector<data::Position> candidates;
    // A result other than 0 means that the index cannot answer, and the products are then walked
    // in key order.
    if (data::findWords(products, INV.KEYINV01, products.def().fieldNumber("DESCRIP1"), text, candidates) == 0) {
        for (data::Position pos : candidates)
            if (products.get(pos) == 0 && holds() && take()) break;
        return true;
    }
    // Slower than the index, as each product from the starting code on is read. The walk goes on
    // from the current record, so take() must not move the position in this file.
    if (products.setKeyFrom(INV.KEYINV01) == 0)
        while (products.next() == 0)
            if (holds() && take()) break;
    return false;
}

namespace {

// Opens what the member reads, runs it, closes again.
void runList(const ListSpec& spec) {
    // The check opens and closes the file by itself, since the list may not be opened at all.
    if (spec.needsDepartments) {
        DEPARTML.access().Open();
        const bool none = DEPARTML.file().records() <= 0;
        DEPARTML.access().Close();
        if (none) {
            // The request is taken back and the answer set to cancelled, so the caller does not
            // wait for a product.
            GlobalRequest = 0;
            ui::Message("No posee departamentos definidos, No se pueden crear productos.", ui::TITLE_WARNING,
                        rt::Icon::Exclamation);
            GlobalResponse = ui::RequestCancelled;
            return;
        }
    }
    const FileHandle& file = sourceFile(spec.source);
    // The products are opened whatever the source: the information window, the photo and the word
    // search use them as well.
    INVENTML.relate().Open();
    DEPARTML.access().Open();
    // The alias and the work file are opened in addition; for a list over the products themselves
    // this would be a second opening.
    if (&file != &INVENTML) file.access().Open();
    {
        // The inner block destroys the window and its browse before the files beneath them are
        // closed.
        ProductList w(spec);
        w.Run();
    }
    if (&file != &INVENTML) file.access().Close();
    DEPARTML.access().Close();
    INVENTML.relate().Close();
}

// The first tab takes the caller's key and has no range. The other two share a key and differ in
// the range on TIPINV, 1 for services and 0 for goods.
const std::vector<TabSpec> kindTabs(const char* firstKey, const char* firstLocator, const char* kindKey,
                                    const char* kindLocator) {
    return {{"&1) Su Selección", firstKey, -1, firstLocator},
            {"&2) Solo Servicios", kindKey, 1, kindLocator},
            {"&3) Solo Productos", kindKey, 0, kindLocator}};
}

// One tab for each field to search by, each with its own entry, so these lists do without the
// shared one.
const std::vector<TabSpec> lookupTabs() {
    return {{"&1) Por código", "KEYINV01", -1, "CODPRO", "@s15", "Indique el código del producto"},
            {"&2) Por descripcion", "KEYINV02", -1, "DESCRIP1", "@s40", "Ingrese la descripción 1 del producto"},
            {"&3) Por referencia", "KEYINV05", -1, "CODREF", "@s25", "Indique el código del producto"}};
}

// The starting point of the lists with a detail panel; the key and locator passed in apply to the
// first tab.
ListSpec full(const char* procedure, const char* key, const char* locator, int places) {
    ListSpec s{procedure, Source::Products, Layout::Full, kindTabs(key, locator, "KEYINV04", "CODIGO")};
    s.stockPlaces = places;
    return s;
}

// The members by code, by name and by words show the family's every column.
ListSpec family(ListSpec s) {
    s.columns = Columns::Family;
    return s;
}

// A single tab without a range on the kind, and no detail panel.
ListSpec quick(const char* procedure, const char* key, const char* locator, const char* entryPicture) {
    ListSpec s{procedure, Source::Products, Layout::Quick, {{"&1) Su Selección", key, -1, locator}}};
    s.descPicture = "@s80";
    s.entryPicture = entryPicture;
    // Here the two buttons lead separate lives: focus on one leaves the code of the other alone.
    s.clearBothOnFocus = false;
    return s;
}

// Reads through INVALIAS, whose buffer is apart from INV:, and leaves DCT:CODORG to the list that
// called it.
ListSpec alias(const char* procedure, Layout layout) {
    ListSpec s{procedure, Source::Alias, layout, kindTabs("KEYINV01", "CODPRO", "KEYINV04", "CODIGO")};
    s.relations = false;
    s.info = Info::Always;
    s.followsCodorg = false;
    if (layout == Layout::Quick) s.stockPicture = "@n(12.3)";
    return s;
}

ListSpec words(const char* procedure, Layout layout) {
    // The locator fields are null because the rows are the result of a search, so these lists have
    // nothing to type a position into.
    ListSpec s{procedure, Source::WorkFile, layout, kindTabs("KEYINV102", nullptr, "KEYINV104", nullptr)};
    s.stockPlaces = 3;
    s.stockPicture = "@n(12.3)";
    s.handsBackCode = true;
    if (layout == Layout::Full) {
        s.columns = Columns::Family;
        // This list has no button for a further pass, so it stays at the first 14 matches. The
        // quick one goes on by 24 at a time.
        s.searchLimit = 14;
        s.info = Info::Hidden;
    } else {
        s.searchLimit = 24;
        s.morePasses = true;
        s.sharedEntry = false;
        s.secondCurrency = false;
    }
    return s;
}

// Common to the lists with flag columns and a search panel. It reads the alias; the browses built
// on it below change the source to the products.
ListSpec lookup(const char* procedure, Layout layout) {
    ListSpec s{procedure, Source::Alias, layout, lookupTabs()};
    s.columns = Columns::Lookup;
    s.relations = false;
    s.info = Info::Hidden;
    s.secondCurrency = false;
    s.followsCodorg = false;
    s.sharedEntry = false;
    s.searchPanel = true;
    s.stockPlaces = 3;
    // The full lists refuse to open while there is no department; the quick ones do not ask.
    s.needsDepartments = layout == Layout::Full;
    s.kitTips = {1, 2};
    return s;
}

// The pickers of a pair's other product offer the station's calculator.
ListSpec withSystemCalculator(ListSpec s) {
    s.calculators = products::kSystemCalculatorKey;
    return s;
}

}  // namespace

// The spec is a local variable. That is enough, because runList() returns after the window has
// closed.
void products::runAliasLookup(const char* procedure, bool quick, rt::Settings* sortSettings) {
    ListSpec s = alias(procedure, quick ? Layout::Quick : Layout::Full);
    s.title = "Productos y servicios";
    s.secondCurrency = false;
    s.info = Info::Hidden;
    s.fieldSearch = true;
    s.opacity = 95;
    // A null pointer is allowed and gives the common sort settings.
    s.sortSettings = sortSettings;
    runList(s);
}

void products::runDocumentLookup(const char* procedure, char by) {
    // 'N' is by name and 'R' by reference; any other letter is taken as by code. Key, locator and
    // first column have to agree, or the entry would search a field the list is not sorted by.
    const char* key = by == 'N' ? "KEYINV02" : by == 'R' ? "KEYINV05" : "KEYINV01";
    const char* locator = by == 'N' ? "DESCRIP1" : by == 'R' ? "CODREF" : "CODPRO";
    ListSpec s = quick(procedure, key, locator, "@s40");
    s.title = "Productos y servicios";
    s.descPicture = "@s60";
    s.lead = by == 'N' ? Lead::Name : by == 'R' ? Lead::Reference : Lead::Code;
    s.warehouseColumns = true;
    // The list by reference shows services as well; the other two hold goods alone.
    s.goodsOnly = by != 'R';
    s.relations = false;
    s.secondCurrency = false;
    s.info = Info::Hidden;
    s.followsCodorg = false;
    s.keepsSort = false;
    runList(s);
}

void products::runFirstWarehouseLookup(const char* procedure) {
    ListSpec s = quick(procedure, "KEYINV02", "DESCRIP1", "@s40");
    s.title = "Productos y servicios ";
    s.descPicture = "@s60";
    // Puts the name first and the first warehouse's stock beside it, in place of the total of all
    // warehouses.
    s.columns = Columns::FirstStock;
    s.goodsOnly = true;
    s.relations = false;
    s.secondCurrency = false;
    s.info = Info::Hidden;
    s.followsCodorg = false;
    runList(s);
}

void products::runCounterBrowse(const char* procedure, rt::Settings* sortSettings) {
    // The lookup list over the products themselves, to consult rather than to choose.
    ListSpec s = lookup(procedure, Layout::Full);
    // The rows come from the INV: buffer itself, so the information window needs no copy of the
    // product.
    s.source = Source::Products;
    s.title = "Productos y servicios";
    s.kitTips = {};
    s.flagIcons = true;
    s.info = Info::Option;
    s.searchCaption = "B&uscar";
    // Whatever is typed also finds longer values: "12" is searched as "12*".
    s.closedPattern = true;
    s.reservedColumn = false;
    s.taxGroupByOption = true;
    s.calculators = kCalculatorKeys;
    s.sortSettings = sortSettings;
    runList(s);
}

void products::runGoodsByDepartmentLookup(const char* procedure) {
    ListSpec s = lookup(procedure, Layout::Quick);
    s.source = Source::Products;
    // Replaces the three lookup tabs by one in department order, limited to kind 0.
    s.tabs = {{"Detalle", "KEYINV04", 0, "CODIGO", "@s15", "Indique el código del departamento"}};
    s.title = "Inventario";
    s.kitTips = {1};  // the kit's flag; the kind's stays blank, as the list holds goods alone
    s.searchCaption = "B&uscar";
    s.supplierMode = false;
    s.reservedColumn = false;
    s.goodsOnly = true;
    s.calculators = kCalculatorKeys;
    s.opacity = 90;
    runList(s);
}

void products::runPurchaseBrowse(const char* procedure, rt::Settings* sortSettings) {
    ListSpec s = lookup(procedure, Layout::Full);
    s.source = Source::Products;
    s.title = "Productos";
    s.flagIcons = true;
    s.info = Info::PurchaseOption;
    // Shows the ordered quantity and the stock bounds, and so creates no cost controls in the
    // panel.
    s.purchasePanel = true;
    s.infoKeyByOption = true;
    s.searchCaption = "B&uscar y Ordenar";
    s.closedPattern = true;
    s.reservedColumn = false;
    s.taxGroupByOption = true;
    s.calculators = kSystemCalculatorKey;
    s.sortSettings = sortSettings;
    runList(s);
}

// Turns the caller's choices into a spec: by name or by code, quick or full, with or without the
// maker's column.
void products::runPurchaseList(const PurchaseList& p) {
    ListSpec s{p.procedure, Source::Products, p.quick ? Layout::Quick : Layout::Full,
               kindTabs(p.byName ? "KEYINV02" : "KEYINV01", p.byName ? "DESCRIP1" : "CODPRO", "KEYINV04", "CODIGO")};
    s.title = p.title;
    s.columns = p.makerColumns ? Columns::Maker : Columns::Standard;
    s.relations = false;
    s.secondCurrency = false;
    s.followsCodorg = false;
    s.info = Info::PurchaseOption;
    s.purchasePanel = true;
    s.taxGroupByOption = true;
    s.stockPlaces = 3;
    s.stockPicture = "@n(12.3)";
    // The letters allowed for the opening filter; with null the list opens unfiltered whatever
    // GLO:SELINFO holds.
    s.openingSearch = p.search;
    s.history = p.history;
    s.historyTip = p.historyTip;
    s.totalCaption = p.makerColumns ? "Total Existencias:" : "Total Existencia:";
    s.taxPicture = p.zeroTaxPrices ? "@n-12.2" : "@n-12.2b";
    runList(s);
}

void SeleccInventarioEstandar() {
    // Built at the first call and kept. That is possible because nothing in the spec depends on
    // the moment of opening; rights and options are read by the window.
    static const ListSpec s = family(full("SeleccInventarioEstandar", "KEYINV01", "CODPRO", 2));
    runList(s);
}

void SeleccInventarioEstandarNOMBRE() {
    static const ListSpec s = [] {
        // Differs from the list by code in its key and title, and totals the stock to three places
        // instead of two.
        ListSpec n = family(full("SeleccInventarioEstandarNOMBRE", "KEYINV02", "DESCRIP1", 3));
        n.title = "Productos y servicios disponible";
        return n;
    }();
    runList(s);
}

void SeleccInventarioEstandarREFERENCIA() {
    // Keeps the standard three columns, as it does not go through family().
    static const ListSpec s = full("SeleccInventarioEstandarREFERENCIA", "KEYINV05", "CODREF", 3);
    runList(s);
}

void SeleccInventarioAliasEstandar() {
    // Without relations or a second spec of its own, it is the alias builder as it stands.
    static const ListSpec s = alias("SeleccInventarioAliasEstandar", Layout::Full);
    runList(s);
}

void SeleccInventarioEstandar_RAPIDA() {
    static const ListSpec s = quick("SeleccInventarioEstandar_RAPIDA", "KEYINV01", "CODPRO", "@s40");
    runList(s);
}

void SeleccInventarioEstandarNOMBRE_RAPIDA() {
    static const ListSpec s = quick("SeleccInventarioEstandarNOMBRE_RAPIDA", "KEYINV02", "DESCRIP1", "@s60");
    runList(s);
}

void SeleccInventarioEstandarREFERENCIA_RAPIDA() {
    // The entry is cut to 25 characters, the width of the reference column.
    static const ListSpec s = quick("SeleccInventarioEstandarREFERENCIA_RAPIDA", "KEYINV05", "CODREF", "@s25");
    runList(s);
}

void SeleccInventarioAliasEstandar_RAPIDA() {
    static const ListSpec s = alias("SeleccInventarioAliasEstandar_RAPIDA", Layout::Quick);
    runList(s);
}

void SeleccInventarioEstandarNOMBRE_ASTERISCO() {
    // The caller passes the text between two marks in GLO:CAMPOINFO, and Init() takes these off
    // before it searches.
    static const ListSpec s = words("SeleccInventarioEstandarNOMBRE_ASTERISCO", Layout::Full);
    runList(s);
}

void SeleccInventarioEstandarNOMBRE_ASTERISCO_RAPIDA() {
    // On choosing, the code is left in GLO:PRODUCTOSELECCTED, because the chosen record belongs to
    // the work file and not to the products.
    static const ListSpec s = words("SeleccInventarioEstandarNOMBRE_ASTERISCO_RAPIDA", Layout::Quick);
    runList(s);
}

void SeleccInventario_REM_EQU() {
    // Reads the alias, so the product whose pair is being chosen can stay in the INV: buffer while
    // the list is open.
    static const ListSpec s = withSystemCalculator(lookup("SeleccInventario_REM_EQU", Layout::Full));
    runList(s);
}

void SeleccInventario_REM_EQU_RAPIDA() {
    static const ListSpec s = withSystemCalculator(lookup("SeleccInventario_REM_EQU_RAPIDA", Layout::Quick));
    runList(s);
}

}  // namespace clinora::core
