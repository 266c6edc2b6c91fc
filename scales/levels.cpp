// The three level tables of the scale groups: a list that maintains or picks
// a row and imports the matching level of the product classification, and
// the form of one row.
#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/grupos.hpp"
#include "core/dictionary/files/lineas.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/serbnivel1.hpp"
#include "core/dictionary/medical/serbnivel2.hpp"
#include "core/dictionary/medical/serbnivel3.hpp"
#include "platform/ui/message.hpp"
#include "scales/common.hpp"
#include "scales/scales.hpp"

namespace clinora::scales {

using core::DEP;
using core::GRU;
using core::LIN;
using core::SERBN1;
using core::SERBN2;
using core::SERBN3;

namespace {

struct LevelDef {
    info::CodeListSetup list;
    const core::FileHandle* source = nullptr;
    int sourceKey = 0;
    std::function<void()> copy{};           // the source row into the level record
    std::function<std::string()> caption{};  // the classification's name of the level
    std::string byName{};                   // a second tab, by name (level 1)
    int nameKey = 0;
};

class LevelList : public info::CodeList {
public:
    explicit LevelList(const LevelDef& d) : CodeList(d.list), def_(d) {
        window.ref(insert).text("&Incluir");
        import_ = window.find("?Import");
        if (!d.byName.empty()) {
            const int tab = window.tab("?Tab:2", d.byName, window.find("?CurrentTab")).id();
            Browse().AddLocator(Browse().AddSortOrder(d.nameKey, tab), ui::LocatorKind::Step);
        }
    }

    int TakeAccepted() override {
        if (Field() != import_) return CodeList::TakeAccepted();
        Update();
        if (ui::Message("Desea importar los datos desde la tabla de: " + def_.caption(), "Mensaje de confirmación",
                        rt::Icon::Exclamation, rt::BUTTON_YES | rt::BUTTON_NO, rt::BUTTON_NO) == rt::BUTTON_YES)
            Import();
        Browse().ResetFromTop();
        Select(window.find("?Browse:1"));
        return ui::level::Notify;
    }

private:
    // Adds every source row the level does not hold yet: the table's unique
    // key refuses the others, and a present row is never rewritten.
    void Import() {
        data::RecordFile& src = def_.source->file();
        data::FileManager& from = def_.source->access();
        data::RecordFile& to = def_.list.file->file();
        data::Record& rec = def_.list.file->buffer();
        src.stream();
        def_.source->buffer().clear();
        from.SetKey(def_.sourceKey);
        while (from.Next() == data::Level::Benign) {
            rec.clear();
            def_.copy();
            to.add();
        }
        src.flush();
    }

    const LevelDef& def_;
    int import_ = 0;
};

void importButton(ui::Window& w, const std::string& tip) { w.button("?Import", "Importar").tip(tip); }

void runLevel(const LevelDef& d) {
    Running running(d.list.procedure);
    info::FilesOpen source({d.source});
    LevelList list(d);
    list.Run();
}

info::CodeFormSetup levelForm(const char* procedure, const core::FileHandle& file,
                              std::vector<info::FormField> fields) {
    return {.procedure = procedure, .file = &file, .fields = std::move(fields), .cancelCaption = "&Cancelar",
            .repeatInsert = false};
}

}  // namespace

void Baremo_Nivel1_Brw() {
    using F = core::SERBNIVEL1_Record::F;
    static const LevelDef d{
        .list = {.procedure = "Baremo_Nivel1_Brw",
                 .title = "Grupo de nivel 1 para baremos",
                 .tab = "&1) Por Código Categoria 1",
                 .file = &core::SERBNIVEL1,
                 .key = SERBN1.KEYSERBN101,
                 .columns = {{&SERBN1, F::CODIGO, "Código", "@s15"}, {&SERBN1, F::NOMBRE, "Nombre", "@s60"}},
                 .closeCaption = "&Cerrar",
                 .form = Update_Bremo_Nivel1,
                 .buttons = [](ui::Window& w) {
                     importButton(w, "Permite importar, todos los elementos de la tabla|"
                                     "de nivel 1 de inventario (Departamento)");
                 }},
        .source = &core::DEPARTML,
        .sourceKey = DEP.KEYDEP01,
        .copy = [] {
            SERBN1.CODIGO = DEP.CODIGO.get();
            SERBN1.NOMBRE = DEP.NOMBRE.get().substr(0, 60);
        },
        .caption = [] { return std::string(core::DCT.NOMCAT1); },
        .byName = "&2) Por Nombre",
        .nameKey = SERBN1.KEYSERBN102};
    runLevel(d);
}

void Baremo_Nivel2_Brw() {
    using F = core::SERBNIVEL2_Record::F;
    static const LevelDef d{
        .list = {.procedure = "Baremo_Nivel2_Brw",
                 .title = "Grupo de Nivle 2 para baremo",
                 .tab = "&1) Por nombre nivel 2",
                 .file = &core::SERBNIVEL2,
                 .key = SERBN2.KEYSERBN201,
                 .columns = {{&SERBN2, F::GRUPOINV, "Nombre", "@s19"}},
                 .closeCaption = "&Cerrar",
                 .form = Update_Baremo_Nivel2,
                 .buttons = [](ui::Window& w) { importButton(w, ""); }},
        .source = &core::GRUPOS,
        .sourceKey = GRU.KEYGRU01,
        .copy = [] { SERBN2.GRUPOINV = GRU.GRUPOINV.get(); },
        .caption = [] { return std::string(core::DCT.NOMCAT2); }};
    runLevel(d);
}

void Baremo_Nivel3_Brw() {
    using F = core::SERBNIVEL3_Record::F;
    static const LevelDef d{
        .list = {.procedure = "Baremo_Nivel3_Brw",
                 .title = "Grupo de NIvel 3 para baremo",
                 .tab = "&1) Por nombre nivel 3",
                 .file = &core::SERBNIVEL3,
                 .key = SERBN3.KEYSERBN301,
                 .columns = {{&SERBN3, F::LINEAINV, "Nombre", "@s19"}},
                 .closeCaption = "&Cerrar",
                 .form = Update_Baremo_Nivel3,
                 .buttons = [](ui::Window& w) { importButton(w, ""); }},
        .source = &core::LINEAS,
        .sourceKey = LIN.KEYLIN01,
        .copy = [] { SERBN3.LINEAINV = LIN.LINEAINV.get(); },
        .caption = [] { return std::string(core::DCT.NOMCAT3); }};
    runLevel(d);
}

void Update_Bremo_Nivel1() {
    using F = core::SERBNIVEL1_Record::F;
    ScaleFormSetup s{.form = levelForm("Update_Bremo_Nivel1", core::SERBNIVEL1,
                                       {{"?SERBN1:CODIGO", "Código:", "@s15", F::CODIGO, {}, true},
                                        {"?SERBN1:NOMBRE", "Nombre:", "@s60", F::NOMBRE}}),
                     .adding = "Agregando Nivel 1",
                     .changing = "Modificando Nivel 1",
                     .required = {0, 1}};
    s.form.title = [](int request) { return actionText(request, "Agregando Nivel 1", "Modificando Nivel 1"); };
    runForm(std::move(s));
}

// Levels 2 and 3 are a name only: a change has nothing left to edit.
void Update_Baremo_Nivel2() {
    using F = core::SERBNIVEL2_Record::F;
    runForm({.form = levelForm("Update_Baremo_Nivel2", core::SERBNIVEL2,
                               {{"?SERBN2:GRUPOINV", "Nombre nivel 2:", "@s19", F::GRUPOINV, {}, true}}),
             .adding = "Agregando Nivel 2",
             .changing = "Modificando Nivel 2",
             .required = {0}});
}

void Update_Baremo_Nivel3() {
    using F = core::SERBNIVEL3_Record::F;
    runForm({.form = levelForm("Update_Baremo_Nivel3", core::SERBNIVEL3,
                               {{"?SERBN3:LINEAINV", "Nombre nivel 3:", "@s19", F::LINEAINV, {}, true}}),
             .adding = "Agregando Nivel 3",
             .changing = "Modificando Nivel 3",
             .required = {0}});
}

}  // namespace clinora::scales
