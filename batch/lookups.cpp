// The pickers of the batch windows: the goods by department (coremod's list)
// and the module's own lists of the three classification levels.
#include <memory>
#include <vector>

#include "batch/batch.hpp"
#include "batch/module.hpp"
#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/grupos.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/lineas.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/search_entry.hpp"
#include "core/products/product_lists.hpp"
#include "platform/rt/match.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/events.hpp"
#include "platform/ui/keys.hpp"

namespace clinora::batch {

std::array<std::string, 10> CodCat;

void SeleccInventarioDep() {
    core::GLO.TIPREG = 0;
    core::GLO.CAMPOINFO = "";
    core::products::runGoodsByDepartmentLookup("SeleccInventarioDep");
    core::GLO.SELINFO = "C";
}

namespace {

namespace key = ui::key;

struct Column {
    const char* field;
    const char* heading;
    const char* picture;
};

// One level's list: its file in the order of `key`, whose field the
// "&Buscar:" entry locates; the field its name search matches and what a
// search does to the order and to a text without "*".
struct Level {
    const char* procedure;
    const char* title;
    const core::FileHandle* file;
    const char* key;
    const char* locatorPicture;
    std::vector<Column> columns;
    const core::CStr<21>* name;  // the company's name of the level, over the list
    const char* searchField;
    const char* searchKey;  // the order a search puts the list in; null: it stays
    bool prefix;            // a text without "*" is trimmed and finds what starts with it
};

class CategoryLookup : public ui::BrowseWindow {
public:
    explicit CategoryLookup(const Level& l) : BrowseWindow(l.procedure), level_(l), rec_(l.file->buffer()) {
        batchmod().ownWindow(l.procedure);
        SortSettings = &batchmod().settings();
        ui::Window& w = window;
        w.props().title = l.title;
        w.setTransparency(90);  // the batch window under it shows through
        w.string("?Nivel").picture("@s20").use(
            ui::bindWith([n = l.name] { return n->str(); }, [](const std::string&) { return true; }));
        const int tab = w.tab("?Tab:1", "Detalle", w.sheet("?CurrentTab"));
        w.prompt("?Prompt:Locator", "&Buscar:", tab);
        const int locator = w.entry("?Locator", l.locatorPicture, tab).use(locatorText_);
        list_ = w.list("?List", tab);
        brw_ = std::make_unique<ui::BrowseClass>(*this, list_, l.file->access());
        for (const Column& c : l.columns) brw_->AddField(rec_, rec_.requireField(c.field), c.heading, c.picture);
        brw_->AddLocator(brw_->AddSortOrder(l.file->def().keyIndex(l.key)), ui::LocatorKind::Entry, locator);
        if (l.searchKey) brw_->AddSortOrder(l.file->def().keyIndex(l.searchKey));
        search_ = core::searchInfoEntry(w)
                      .tip("Indique la descripción a buscar.")
                      .hidden()
                      .alert(key::ENTER)
                      .alert(key::UP)
                      .alert(key::DOWN)
                      .alert(key::ESC);
        searchButton_ = w.button("?Buscar", "Buscar").tip("Permite buscar la descripción del departamento.");
        brw_->SelectControl = w.button("?Select", "&Seleccionar");
        CloseControl = w.button("?Close", "&Salir");
        w.ref(list_).alert(key::F2);
    }

    int Init() override {
        core::GLO.SELINFO = "C";
        return BrowseWindow::Init();
    }

    int TakeAccepted() override {
        if (Field() == searchButton_) return showSearch();
        return BrowseWindow::TakeAccepted();
    }

    int TakeAlertKey() override {
        if (Field() == list_ && KeyCode() == key::F2) return showSearch();
        if (Field() != search_) return BrowseWindow::TakeAlertKey();
        // Every key of the box takes its text; only Enter searches with it.
        window.update(search_);
        if (KeyCode() == key::ENTER) applySearch();
        window.hide(search_);
        Select(list_);
        return ui::level::Notify;
    }

private:
    int showSearch() {
        window.unhide(search_);
        Select(search_);
        return ui::level::Notify;
    }

    // The filter reads GLO:CAMPOINFO whenever the list reads, as every
    // lookup's search does: the text is the whole name unless it holds "*".
    void applySearch() {
        std::string text(rt::clip(core::GLO.CAMPOINFO.str()));
        if (text.empty())
            text = "*";
        else if (level_.prefix && text.find('*') == std::string::npos)
            text = std::string(rt::trim(text)) + "*";
        core::GLO.CAMPOINFO = text;
        data::Record& rec = rec_;
        const int field = rec.requireField(level_.searchField);
        brw_->SetFilter(
            ui::BrowseClass::SearchFilterId,
            [&rec, field] {
                return rt::match(rec.text(field), core::GLO.CAMPOINFO.str(), rt::MATCH_WILD | rt::MATCH_NOCASE);
            },
            std::string("MATCH(") + level_.searchField + ",glo:campoinfo,17)");
        if (level_.searchKey) brw_->SetOrder(2);
        brw_->ResetFromTop();
    }

    const Level& level_;
    data::Record& rec_;
    std::unique_ptr<ui::BrowseClass> brw_;
    std::string locatorText_;
    int list_ = 0, search_ = 0, searchButton_ = 0;
};

// The three levels, one window: the tables name files and fields, never a
// thread's buffer, which each opening takes for itself.
const Level& level(int n) {
    static const Level levels[] = {
        {"SelecProCat1",
         "Nivel 1",
         &core::DEPARTML,
         "KEYDEP01",
         "@s15",
         // The codes hold 15 characters: the column shows them whole.
         {{"CODIGO", "Código", "@s15"}, {"NOMBRE", "Descripción", "@s40"}},
         &core::DCT.NOMCAT1,
         "NOMBRE",
         "KEYDEP02",
         false},
        {"SelecProCat2",
         "Nivel 2",
         &core::GRUPOS,
         "KEYGRU01",
         "@s19",
         {{"GRUPOINV", "Nombre", "@s19"}},
         &core::DCT.NOMCAT2,
         "GRUPOINV",
         nullptr,
         false},
        {"SelecProCat3",
         "Nivel 3",
         &core::LINEAS,
         "KEYLIN01",
         "@s19",
         {{"LINEAINV", "Nombre", "@s19"}},
         &core::DCT.NOMCAT3,
         "LINEAINV",
         nullptr,
         true},
    };
    return levels[n - 1];
}

void runLevel(int n) {
    const Level& l = level(n);
    l.file->relate().Open();
    CategoryLookup(l).Run();
    l.file->relate().Close();
}

}  // namespace

void SelecProCat1() { runLevel(1); }
void SelecProCat2() { runLevel(2); }
void SelecProCat3() { runLevel(3); }

}  // namespace clinora::batch
