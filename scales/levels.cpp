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
#include "core/shared/transaction.hpp"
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

// One level list described as data: the list to show and where its import takes rows from. The
// list window keeps a reference to it, so it must outlive the run; each opening holds it in a
// local until runLevel returns.
struct LevelDef {
    info::CodeListSetup list;
    // Must be set before runLevel: the import dereferences it to reach the file, its manager and
    // its buffer.
    const core::FileHandle* source = nullptr;
    int sourceKey = 0;
    // Runs once per source row, after the level record is cleared and before it is added, so it
    // sets just the fields the level takes over.
    std::function<void()> copy{};            // the source row into the level record
    std::function<std::string()> caption{};  // the classification's name of the level
};

class LevelList : public info::CodeList {
public:
    // The base gets the list part, whose buttons callback adds "?Import"; that is why the control
    // can be looked up by name here.
    explicit LevelList(const LevelDef& d) : CodeList(d.list), def_(d) {
        window.props().keepsPosition = false;  // the fee-scale windows keep no positions
        window.ref(insert).text("&Incluir");
        Browse().UpdateKeys = true;
        import_ = window.find("?Import");
    }

    // Handles the import button alone and leaves every other control to the base class.
    int TakeAccepted() override {
        if (Field() != import_) return CodeList::TakeAccepted();
        Update();
        // No is passed as the default button, so the import needs a deliberate Yes.
        if (ui::Message("Desea importar los datos desde la tabla de: " + def_.caption(), "Mensaje de confirmación",
                        rt::Icon::Exclamation, rt::BUTTON_YES | rt::BUTTON_NO, rt::BUTTON_NO) == rt::BUTTON_YES)
            Import();
        // Runs after a No as well. After a Yes the new rows may sort anywhere, so the list is read
        // again from its top, and the focus leaves the button for the list.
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
        // The same buffer that copy() writes to, so clearing it and filling it act on the record
        // that is added below.
        data::Record& rec = def_.list.file->buffer();
        src.stream();
        def_.source->buffer().clear();
        from.SetKey(def_.sourceKey);
        // A failed row is remembered instead of ending the import, so the rows after it still get
        // their chance.
        bool lost = false;
        while (from.Next() == data::Level::Benign) {
            // Without this, a field that copy() does not set would carry over from the row before,
            // or from whatever the list last left in the buffer.
            rec.clear();
            def_.copy();
            // A row that is already there does not count as lost: importing twice gives no
            // warning.
            if (core::addUnlessThere(to) != 0) lost = true;
        }
        src.flush();
        // One message for the whole import, however many rows failed.
        if (lost) core::tellFailedWrite("Algún nivel no se importó.");
    }

    // A reference, not a copy: the definition has to live as long as the window.
    const LevelDef& def_;
    int import_ = 0;
};

// The name "?Import" is the one LevelList looks up; change both together. Levels 2 and 3 pass an
// empty tip.
void importButton(ui::Window& w, const std::string& tip) { w.button("?Import", "Importar").tip(tip); }

// The source's guard is built before the list and, as locals go in reverse order, destroyed after
// it, so it spans the whole time the import button can be pressed.
void runLevel(const LevelDef& d) {
    Running running(d.list.procedure);
    info::FilesOpen source({d.source});
    LevelList list(d);
    list.Run();
}

// Keeps the address of the file handle, so pass one that lives on, such as the dictionary's own;
// the fields are moved in.
info::CodeFormSetup levelForm(const char* procedure, const core::FileHandle& file,
                              std::vector<info::FormField> fields) {
    return {.procedure = procedure,
            .file = &file,
            .fields = std::move(fields),
            .cancelCaption = "&Cancelar",
            .repeatInsert = false};
}

// Levels 2 and 3: one name, taken from the classification's groups or lines;
// the column is the calling thread's record.
LevelDef nameLevel(int n, const char* title, const core::FileHandle& file, int key, int field, void (*form)(),
                   const core::FileHandle& source, int sourceKey, int sourceField, const core::CStr<21>& caption) {
    // With n = 2 the names become "Baremo_Nivel2_Brw" and "&1) Por nombre nivel 2".
    const std::string k = std::to_string(n);
    // The copy reads both buffers when it runs. The caption is captured by reference to the
    // caller's object, so the question shows the text held at that moment; a temporary must not be
    // passed.
    return {.list = {.procedure = "Baremo_Nivel" + k + "_Brw",
                     .title = title,
                     .tab = "&1) Por nombre nivel " + k,
                     .file = &file,
                     .key = key,
                     .columns = {{&file.buffer(), field, "Nombre", "@s19"}},
                     .closeCaption = "&Cerrar",
                     .form = form,
                     .buttons = [](ui::Window& w) { importButton(w, ""); }},
            .source = &source,
            .sourceKey = sourceKey,
            .copy = [&file, field, &source,
                     sourceField] { file.buffer().setText(field, std::string(source.buffer().text(sourceField))); },
            .caption = [&caption] { return std::string(caption); }};
}

// A name only: a change has nothing left to edit.
void nameForm(int n, const core::FileHandle& file, int field) {
    const std::string k = std::to_string(n);
    // Field numbers count from 1 and the vector from 0: field 1 reads fields.at(0). A number out
    // of range throws.
    const std::string name = "?" + file.decl().prefix + ":" + file.def().fields.at(std::size_t(field - 1)).name;
    // Any n other than 2 takes the level 3 procedure name, so callers pass 2 or 3. The 0 in
    // required is the position of the single field in the list above it.
    runForm(
        {.form = levelForm(n == 2 ? "Update_Baremo_Nivel2" : "Update_Baremo_Nivel3", file,
                           {{name, "Nombre nivel " + k + ":", "@s19", field, {}, true, true, {}, "Tipo de Empaque"}}),
         .adding = "Agregando Nivel " + k,
         .changing = "Modificando Nivel " + k,
         .required = {0}});
}

}  // namespace

// Each opening builds its list: the columns name the buffers of the thread
// that opens it, and another thread may open it later.
void Baremo_Nivel1_Brw() {
    using F = core::SERBNIVEL1_Record::F;
    // Level 1 has a code and a name, hence two columns, a second order and two fields to copy,
    // which nameLevel does not provide for.
    const LevelDef d{
        .list = {.procedure = "Baremo_Nivel1_Brw",
                 .title = "Grupo de nivel 1 para baremos",
                 .tab = "&1) Por Código Categoria 1",
                 .moreTabs = {{"&2) Por Nombre", SERBN1.KEYSERBN102}},
                 .file = &core::SERBNIVEL1,
                 .key = SERBN1.KEYSERBN101,
                 .columns = {{&SERBN1, F::CODIGO, "Código", "@s15"}, {&SERBN1, F::NOMBRE, "Nombre", "@s60"}},
                 .closeCaption = "&Cerrar",
                 .form = Update_Bremo_Nivel1,
                 .buttons =
                     [](ui::Window& w) {
                         importButton(w,
                                      "Permite importar, todos los elementos de la tabla|"
                                      "de nivel 1 de inventario (Departamento)");
                     }},
        .source = &core::DEPARTML,
        .sourceKey = DEP.KEYDEP01,
        .copy =
            [] {
                SERBN1.CODIGO = DEP.CODIGO.get();
                // A 70-character name keeps its first 60, the width of the list's column; a
                // shorter or empty one passes whole, since substr from 0 does not throw.
                SERBN1.NOMBRE = DEP.NOMBRE.get().substr(0, 60);
            },
        .caption = [] { return std::string(core::DCT.NOMCAT1); }};
    runLevel(d);
}

void Baremo_Nivel2_Brw() {
    // The two field numbers come from different records: each file numbers its own fields, so one
    // must not stand in for the other even though the names match.
    const LevelDef d = nameLevel(2, "Grupo de Nivle 2 para baremo", core::SERBNIVEL2, SERBN2.KEYSERBN201,
                                 core::SERBNIVEL2_Record::F::GRUPOINV, Update_Baremo_Nivel2, core::GRUPOS, GRU.KEYGRU01,
                                 core::GRUPOS_Record::F::GRUPOINV, core::DCT.NOMCAT2);
    runLevel(d);
}

void Baremo_Nivel3_Brw() {
    const LevelDef d = nameLevel(3, "Grupo de NIvel 3 para baremo", core::SERBNIVEL3, SERBN3.KEYSERBN301,
                                 core::SERBNIVEL3_Record::F::LINEAINV, Update_Baremo_Nivel3, core::LINEAS, LIN.KEYLIN01,
                                 core::LINEAS_Record::F::LINEAINV, core::DCT.NOMCAT3);
    runLevel(d);
}

void Update_Bremo_Nivel1() {
    using F = core::SERBNIVEL1_Record::F;
    // Only the code carries the two flags: it goes to capitals and is shut on a change, while the
    // name keeps its case and stays open. Positions 0 and 1 in required are the code and the name.
    ScaleFormSetup s{.form = levelForm("Update_Bremo_Nivel1", core::SERBNIVEL1,
                                       {{"?SERBN1:CODIGO", "Código:", "@s15", F::CODIGO, {}, true, true},
                                        {"?SERBN1:NOMBRE", "Nombre:", "@s60", F::NOMBRE}}),
                     .adding = "Agregando Nivel 1",
                     .changing = "Modificando Nivel 1",
                     .required = {0, 1}};
    // Captures nothing, so it stays valid after the setup is moved into runForm.
    s.form.title = [](int request) { return actionText(request, "Agregando Nivel 1", "Modificando Nivel 1"); };
    runForm(std::move(s));
}

void Update_Baremo_Nivel2() { nameForm(2, core::SERBNIVEL2, core::SERBNIVEL2_Record::F::GRUPOINV); }

void Update_Baremo_Nivel3() { nameForm(3, core::SERBNIVEL3, core::SERBNIVEL3_Record::F::LINEAINV); }

}  // namespace clinora::scales
