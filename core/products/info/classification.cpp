// The three levels of the product classification: departments, groups and
// lines, each a list that maintains it or picks from it and a form; a value
// that a product carries is never deleted.
#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/grupos.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/lineas.hpp"
#include "core/dictionary/globals.hpp"
#include "core/products/info/code_table.hpp"
#include "core/products/info/common.hpp"
#include "core/products/info/info.hpp"
#include "platform/data/filemanager_access.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/message.hpp"

namespace clinora::core {

namespace {

using I = INVENTML_Record::F;

// "Agregando ", "Modificando ", "Eliminando " and the level's caption.
// A form opened to look keeps its own title.
std::function<std::string(int)> actionTitle(const std::string& caption, const std::string& suffix,
                                            const std::string& own) {
    // The texts are captured by copy because the form asks for its title after this function has
    // returned. With caption "Grupo" and suffix "...", an insert reads "Agregando Grupo...".
    return [caption, suffix, own](int request) {
        switch (request) {
        case InsertRecord: return "Agregando " + caption + suffix;
        case ChangeRecord: return "Modificando " + caption + suffix;
        case DeleteRecord: return "Eliminando " + caption + suffix;
        default: return own;
        }
    };
}

// Refuses the delete of a value some product carries.
std::function<bool()> notCarried(int productField, const std::string& caption, std::function<std::string()> value) {
    // The value comes as a function so that it is read when the delete is asked for; a text taken
    // while the form was being built could belong to another record. Returning false, after the
    // warning, is what stops the delete.
    return [=] {
        if (!info::productCarries(productField, value())) return true;
        ui::Warn("El (la) " + caption + " seleccionado posee productos asociados no puede ser eliminado");
        return false;
    };
}

// The form of a group or a line: its name alone.
void nameForm(const char* procedure, const FileHandle& file, int field, const char* name, const std::string& caption,
              const std::string& titleSuffix, const char* ownTitle, int productField) {
    // The name is the record's whole identity, so the same field is edited, required and looked
    // for among the products. productField is the column of the product file that carries it. The
    // buffer is captured by reference, so the check sees the record then loaded.
    data::Record& buf = file.buffer();
    info::CodeFormSetup setup{
        .procedure = procedure,
        .file = &file,
        .fields = {{name, "", "@s19", field, "No ha indicado el código de " + caption}},
        .caption = caption,
        .title = actionTitle(caption, titleSuffix, ownTitle),
        .backLeavesAnywhere = true,
        .enterMovesOn = true,
        .mayDelete = notCarried(productField, caption, [&buf, field] { return buf.text(field); })};
    info::CodeForm(std::move(setup)).Run();
}

// The common list of groups and lines, with one column that also serves as the locator. Deletes go
// through the form because the check against the products lives there, in mayDelete.
void nameList(const char* procedure, const FileHandle& file, int key, int field, data::Record& rec,
              const std::string& caption, void (*form)()) {
    info::CodeListSetup setup{.procedure = procedure,
                              .title = caption + "...",
                              .file = &file,
                              .key = key,
                              .columns = {{&rec, field, "Nombre", "@s19"}},
                              .locator = ui::LocatorKind::Entry,
                              .locatorRecord = &rec,
                              .locatorField = field,
                              .locatorPicture = "@s19",
                              .deleteThroughForm = true,
                              .buttonKeys = true,
                              .form = form,
                              .header = [caption](ui::Window& w, int) { w.string("?Caption").text(caption); }};
    info::CodeList(std::move(setup)).Run();
}

// Adds two things to the plain form: the counter shows only under one setting, and a new code is
// checked as soon as it is entered. It refers to fields by position, so it depends on the order in
// which classificationForm lists them.
class DepartmentForm : public info::CodeForm {
public:
    explicit DepartmentForm(info::CodeFormSetup setup) : CodeForm(std::move(setup)) {}
    // The base Init runs first and its failure is passed on. Control 2 is the third field, the
    // counter; it and its prompt are shown or hidden together, or a caption would stand alone.
    int Init() override {
        int rc = CodeForm::Init();
        if (rc != ui::level::Benign) return rc;
        const bool counter = GLO.CODPROAU == 1;
        window.setVisible(control(2), counter);
        window.setVisible(window.find("?Prompt:DEP:CONTADOR"), counter);
        return rc;
    }

protected:
    bool FieldAccepted(std::size_t i) override {
        // Only the code (field 0) of a new record is checked; on a change the lookup would find
        // the record itself.
        if (i != 0 || Request != InsertRecord) return true;
        // The lookup uses a file and a record of its own. Reading through DEPARTML would overwrite
        // the DEP: buffer that the user is filling in.
        data::OwnedRecordFile other(DEPARTML.def());
        bool taken = false;
        // If this second opening fails, taken stays false and the code is accepted at this point.
        if (other.file.open(data::MODE_SHARED) == 0) {
            other.record.setText(DEPARTML_Record::F::CODIGO, DEP.CODIGO.get());
            taken = other.file.get(DEP.KEYDEP01) == 0;
            other.file.close();
        }
        if (!taken) return true;
        Refuse(0, "Código de " + DCT.NOMCAT1.str() + " ya existe.");
        return false;
    }
};

}  // namespace

// The lists call their form through a pointer without arguments, so each level has a wrapper that
// fixes its number.
void GruposUpd_FRM() { classificationForm(2, "GruposUpd_FRM"); }

void LineasUpd_FRM() { classificationForm(3, "LineasUpd_FRM"); }

// The caption comes from the dictionary, so the window carries whatever name the level has been
// given.
void GruposUpd_Brw() {
    nameList("GruposUpd_Brw", GRUPOS, GRU.KEYGRU01, GRUPOS_Record::F::GRUPOINV, GRU, DCT.NOMCAT2.str(), GruposUpd_FRM);
}

void LineasUpd_Brw() {
    nameList("LineasUpd_Brw", LINEAS, LIN.KEYLIN01, LINEAS_Record::F::LINEAINV, LIN, DCT.NOMCAT3.str(), LineasUpd_FRM);
}

void ArbolCategorias_FRM2() { classificationForm(1, "ArbolCategorias_FRM2"); }

// Levels 2 and 3 have only a name and share nameForm; any other number is handled as the first
// level, which has a code, a description, a counter and a class.
void classificationForm(int level, const char* procedure) {
    if (level == 2) {
        nameForm(procedure, GRUPOS, GRUPOS_Record::F::GRUPOINV, "?GRU:GRUPOINV", DCT.NOMCAT2.str(), "", "Nivel 2",
                 I::GRUPOINV);
        return;
    }
    if (level == 3) {
        nameForm(procedure, LINEAS, LINEAS_Record::F::LINEAINV, "?LIN:LINEAINV", DCT.NOMCAT3.str(), "...", "Nivel 3",
                 I::LINEAINV);
        return;
    }
    if (DCT.CAT1 == 0) {  // the first level is not in use
        // No form will run to take the request, so it is cleared here, and the answer is set to
        // cancelled so that the caller doesn't take an older response for this one.
        GlobalRequest = 0;
        GlobalResponse = RequestCancelled;
        return;
    }
    using D = DEPARTML_Record::F;
    const std::string caption = DCT.NOMCAT1.str();
    // The order of the fields is relied on by DepartmentForm: 0 is the code it checks and 2 the
    // counter it hides. The delete check compares the department code, not its name, with the
    // products.
    info::CodeFormSetup setup{
        .procedure = procedure,
        .file = &DEPARTML,
        .fields = {{"?DEP:CODIGO", "Código:", "@s6", D::CODIGO, "No ha indicado el código de " + caption, true},
                   {"?DEP:NOMBRE", "Descripción:", "@s40", D::NOMBRE, "No ha indicado la descripción de " + caption},
                   {"?DEP:CONTADOR", "Último número producto:", "@n06b", D::CONTADOR, ""},
                   {"?DEP:CLASE", "Clase:", "@s10", D::CLASE, ""}},
        .title = actionTitle(caption, "", "Nivel 1"),
        .mayDelete = notCarried(I::CODIGO, caption, [] { return DEP.CODIGO.get(); })};
    DepartmentForm(std::move(setup)).Run();
}

// Fills the common part of the setup first and then what depends on the level. Any level other
// than 1 or 2 is treated as the lines.
void classificationList(int level, const char* procedure, void (*form)(), rt::Settings* sortSettings) {
    const std::string caption = level == 1 ? DCT.NOMCAT1.str() : level == 2 ? DCT.NOMCAT2.str() : DCT.NOMCAT3.str();
    info::CodeListSetup setup{.procedure = procedure,
                              .title = "Nivel " + std::to_string(level),
                              .locator = ui::LocatorKind::Entry,
                              .locatorPicture = level == 1 ? "@s40" : "@s19",
                              .deleteThroughForm = true,
                              .form = form,
                              .header = [caption](ui::Window& w, int) { w.string("?Caption").text(caption); }};
    using D = DEPARTML_Record::F;
    if (level == 1) {
        setup.file = &DEPARTML;
        // The locator searches by name at this level, so the list goes by KEYDEP02 and not by the
        // KEYDEP01 used to look up a code.
        setup.key = DEP.KEYDEP02;
        setup.columns = {{&DEP, D::CODIGO, "Código", "@s6"}, {&DEP, D::NOMBRE, "Nombre", "@s40"}};
        setup.locatorRecord = &DEP;
        setup.locatorField = D::NOMBRE;
    } else {
        // The two buffers are of different types, so both are cast to the common base for the
        // choice to compile; the int casts below do the same for the enumerations.
        data::Record& rec = level == 2 ? static_cast<data::Record&>(GRU) : static_cast<data::Record&>(LIN);
        const int field = level == 2 ? int(GRUPOS_Record::F::GRUPOINV) : int(LINEAS_Record::F::LINEAINV);
        setup.file = level == 2 ? &GRUPOS : &LINEAS;
        setup.key = level == 2 ? int(GRU.KEYGRU01) : int(LIN.KEYLIN01);
        setup.columns = {{&rec, field, "Nombre", "@s19"}};
        setup.locatorRecord = &rec;
        setup.locatorField = field;
    }
    info::CodeList list(std::move(setup));
    // Set before Run, as the window would otherwise start without them. A null pointer keeps the
    // list's own settings.
    if (sortSettings) list.SortSettings = sortSettings;
    list.Run();
}

// Departments in KEYDEP01 order, with the same form as the first level, so the check for repeated
// codes and the refusal to delete a department in use apply here too. The counter and the class
// are given without a caption and with the column's last flag set.
void SelDepartUpd() {
    using D = DEPARTML_Record::F;
    info::CodeListSetup setup{.procedure = "SelDepartUpd",
                              .title = "Selección " + DCT.NOMCAT1.str() + "...",
                              .tab = "&1) Departamentos",
                              .file = &DEPARTML,
                              .key = DEP.KEYDEP01,
                              .columns = {{&DEP, D::CODIGO, "Código", "@s15"},
                                          {&DEP, D::NOMBRE, "Nombre", "@s40"},
                                          {&DEP, D::CONTADOR, "", "", true},
                                          {&DEP, D::CLASE, "", "", true}},
                              .locator = ui::LocatorKind::Step,
                              .deleteCaption = "&Eliminar",
                              .viewButton = true,
                              .deleteThroughForm = true,
                              .buttonKeys = true,
                              .form = ArbolCategorias_FRM2};
    info::CodeList(std::move(setup)).Run();
}

}  // namespace clinora::core
