#include "core/products/categories.hpp"

#include <functional>
#include <vector>

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/grupos.hpp"
#include "core/dictionary/files/lineas.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/search_entry.hpp"
#include "core/products/support.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/keys.hpp"

namespace clinora::core {
namespace {

struct Column {
    const char* field;
    const char* heading;
    const char* picture;
};

// One of the four pickers: its file, order, columns, and (for the classification levels) the
// search on one field and the heading above the list.
struct PickerSpec {
    const char* procedure;
    const char* title;
    const FileHandle* file;
    const char* key;
    std::vector<Column> columns;
    const CStr<21>* heading = nullptr;  // none: no heading and no search
    const char* searchField = nullptr;
    const char* searchKey = nullptr;  // the order of a search
    std::function<void(const std::string&)> onChoice{};
};

class CategoryPicker : public ui::BrowseWindow {
public:
    const PickerSpec& spec;
    int heading = 0, sheet, tab, list, search = 0, searchButton = 0, select;
    std::unique_ptr<ui::BrowseClass> brw;

    explicit CategoryPicker(const PickerSpec& s) : BrowseWindow(s.procedure), spec(s) {
        window.props().title = s.title;
        SortSettings = products::sortSettings();
        if (s.heading)
            heading =
                window.string("?Heading")
                    .picture("@s20")
                    .use(ui::bindWith([h = s.heading] { return h->str(); }, [](const std::string&) { return true; }));
        sheet = window.sheet("?Sheet");
        tab = window.tab("?Tab1", "Tab 1", sheet);
        list = window.list("?List", tab).tip("Lista de registros");
        data::Record& rec = s.file->buffer();
        brw = std::make_unique<ui::BrowseClass>(*this, list, s.file->access());
        for (const Column& c : s.columns) brw->AddField(rec, rec.requireField(c.field), c.heading, c.picture);
        int order = brw->AddSortOrder(s.file->def().keyIndex(s.key));
        if (s.searchField) {
            brw->AddSortOrder(s.file->def().keyIndex(s.searchKey));
            search = core::searchInfoEntry(window)
                         .tip("Indique la descripción a buscar.")
                         .hidden()
                         .alert(ui::key::UP)
                         .alert(ui::key::DOWN)
                         .alert(ui::key::ESC)
                         .alert(ui::key::ENTER);
            select = window.button("?Select", "&Seleccionar");
            int group = window.group("?GroupBuscar", "");
            searchButton =
                window.button("?Buscar", "Buscar", group).tip("Permite buscar la descripción del departamento.");
        } else {
            brw->AddLocator(order, ui::LocatorKind::Step);
            select = window.button("?Select", "S&eleccionar");
        }
        brw->SelectControl = select;
        CloseControl = window.button("?Close", "&Salir");
        window.ref(list).alert(ui::key::F2);
    }

    int Init() override {
        GLO.SELINFO = "C";
        int rc = BrowseWindow::Init();
        if (rc != ui::level::Benign) return rc;
        if (spec.searchField) GLO.CAMPOINFO = "";
        ui::clearKeyAliases();
        window.display();
        return rc;
    }

    int TakeAccepted() override {
        if (searchButton && Field() == searchButton) return ShowSearch();
        return BrowseWindow::TakeAccepted();
    }

    int TakeAlertKey() override {
        if (search && Field() == list && KeyCode() == ui::key::F2) return ShowSearch();
        if (search && Field() == search) {
            if (KeyCode() == ui::key::ENTER) {
                window.update(search);
                ApplySearch();
            }
            window.hide(search);
            Select(list);
            return ui::level::Notify;
        }
        return BrowseWindow::TakeAlertKey();
    }

private:
    int ShowSearch() {
        if (!search) return ui::level::Benign;
        window.unhide(search);
        Select(search);
        return ui::level::Notify;
    }
    void ApplySearch() {
        std::string t(rt::clip(GLO.CAMPOINFO.str()));
        if (t.empty()) t = "*";
        if (t.back() != '*') t += '*';
        if (t == "**") t = "*";
        GLO.CAMPOINFO = t;
        data::Record& rec = spec.file->buffer();
        int field = rec.requireField(spec.searchField);
        brw->SetSearch([&rec, field] { return rec.text(field); }, t);
        brw->SetOrder(2);
        brw->ResetFromTop();
    }
};

void runPicker(const PickerSpec& spec) {
    spec.file->relate().Open();
    CategoryPicker w(spec);
    int response = w.Run();
    spec.file->relate().Close();
    if (response == ui::RequestCompleted && spec.onChoice) {
        data::Record& rec = spec.file->buffer();
        spec.onChoice(std::string(rt::clip(rec.text(rec.requireField(spec.columns.front().field)))));
    }
}

constexpr const char* kClassTitle = "Instancias de productos y servicios";

const PickerSpec& levelSpec(int level) {
    static const PickerSpec departments{"SelecDepartamentos",
                                        kClassTitle,
                                        &DEPARTML,
                                        "KEYDEP01",
                                        {{"CODIGO", "Código", "@s15"}, {"NOMBRE", "Descripción", "@s40"}},
                                        &DCT.NOMCAT1,
                                        "NOMBRE",
                                        "KEYDEP02",
                                        [](const std::string& code) { GLO.DEPARTAMENTO = code; }};
    static const PickerSpec groups{"SelecGrupos", kClassTitle, &GRUPOS,    "KEYGRU01", {{"GRUPOINV", "Grupos", "@s19"}},
                                   &DCT.NOMCAT2,  "GRUPOINV",  "KEYGRU01", {}};
    static const PickerSpec lines{"SelecLineas",
                                  kClassTitle,
                                  &LINEAS,
                                  "KEYLIN01",
                                  {{"LINEAINV", "Lineas", "@s19"}},
                                  &DCT.NOMCAT3,
                                  "LINEAINV",
                                  "KEYLIN01",
                                  [](const std::string& code) { GLO.LINEAINV = code; }};
    return level == 1 ? departments : level == 2 ? groups : lines;
}

}  // namespace

void SelecDepartamentos() { runPicker(levelSpec(1)); }
void SelecGrupos() { runPicker(levelSpec(2)); }
void SelecLineas() { runPicker(levelSpec(3)); }

void SelectDepostio() {
    static const PickerSpec spec{"SelectDepostio",
                                 "Almacenes o depósitos",
                                 &ALMACEN,
                                 "KEYALM01",
                                 {{"CODIGO", "Código", "@s15"}, {"NOMBRE", "Descripción", "@s40"}}};
    runPicker(spec);
}

}  // namespace clinora::core
