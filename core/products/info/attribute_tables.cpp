// The value tables of the attributes: the tables, and the values of one.
#include "core/dictionary/files/atributosxproducto.hpp"
#include "core/dictionary/files/tabdetalle.hpp"
#include "core/dictionary/files/tabheader.hpp"
#include "core/dictionary/globals.hpp"
#include "core/products/info/code_table.hpp"
#include "core/products/info/common.hpp"
#include "core/products/info/info.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/message.hpp"

namespace clinora::core {

namespace {

using HT = TABHEADER_Record::F;
using DT = TABDETALLE_Record::F;

// The values of the table in the HTA: buffer, and a button to choose another.
class TableValues : public info::CodeList {
public:
    // Looked up by name once the base has built the window, because the button comes from the
    // setup and not from this class.
    int findTable = 0;
    // The setup has to receive its header and button before CodeList sees it, since the base
    // constructor builds the window from it. The range is a lambda over HTA:, so the list follows
    // whichever table that buffer holds at each reset.
    explicit TableValues(info::CodeListSetup setup) : CodeList(withButtons(std::move(setup))) {
        findTable = window.find("?BuscaTabla");
        Browse().AddRange(Order(), [] { return HTA.CODORGH.get(); });
        window.ref(Browse().ListControl()).alert(ui::key::F2);
    }

    int TakeAccepted() override {
        const int f = Field();
        // A new value takes its table code from HTA:, so without a table it would belong to none.
        // The request stops here and never reaches the base class.
        if ((f == insert || f == change || f == remove) && rt::clip(HTA.CODORGH.get()).empty()) {
            ui::Warn("No ha seleccionado la tabla.");
            return ui::level::Notify;
        }
        if (f == findTable) return chooseTable();
        return CodeList::TakeAccepted();
    }

    // F2 on the list does the same as the button, through the same method.
    int TakeAlertKey() override {
        if (KeyCode() == ui::key::F2 && Field() == Browse().ListControl()) return chooseTable();
        return CodeList::TakeAlertKey();
    }

private:
    // Static because it runs before the object exists. It replaces any header or buttons the
    // caller put in the setup; the two header texts read HTA: and so show the table in use.
    static info::CodeListSetup withButtons(info::CodeListSetup setup) {
        setup.header = [](ui::Window& w, int) {
            w.prompt("?Prompt:HTA:CODORGH", "Tabla:");
            w.string("?HTA:CODORGH").picture("@s4").use(info::showField(HTA, HT::CODORGH));
            w.string("?HTA:DESCRIP").picture("@s60").use(info::showField(HTA, HT::DESCRIP));
        };
        setup.buttons = [](ui::Window& w) { w.button("?BuscaTabla", "Busca &Tabla"); };
        return setup;
    }

    // The request must be set before the call, so that the table list opens to pick and not to
    // maintain. The pick leaves its record in HTA:, which is both the range and the header, so the
    // values are reread from the top whatever the answer was.
    int chooseTable() {
        Update();
        GlobalRequest = SelectRecord;
        SelectTabHeader();
        Browse().ResetFromTop();
        Reset(true);
        return ui::level::Notify;
    }
};

}  // namespace

// The form of a table itself, code and description, opened from SelectTabHeader. Its title is the
// same for every request, and it turns repeatInsert off, which the form of the values does not.
void UpdateTabHeader() {
    info::CodeForm({.procedure = "UpdateTabHeader",
                    .file = &TABHEADER,
                    .fields = {{"?HTA:CODORGH", "&Código:", "@s4", HT::CODORGH, "No ha indicado el código.", true,
                                false, "Código"},
                               {"?HTA:DESCRIP", "&Descripción:", "@s60", HT::DESCRIP, "No ha indicado la descripción.",
                                false, false, "Descripción"}},
                    .cancelCaption = "&Cancelar",
                    .title = [](int) { return std::string("Tabla adicional"); },
                    .repeatInsert = false})
        .Run();
}

// Works for the table that the caller left in HTA:. The caption is put together once, before the
// form runs: code T1 with description Colores gives "Tabla: T1 Colores". On a new record prime
// copies the table code, which has no field on the form; without it the value would not appear in
// that table's range.
void UpdateTabDetalle() {
    info::FilesOpen header{{}, {&TABHEADER}};
    info::CodeForm({.procedure = "UpdateTabDetalle",
                    .file = &TABDETALLE,
                    .fields = {{"?DTA:CODORGD", "&Código detalle:", "@s4", DT::CODORGD, "No ha indicado el código.",
                                true, false, "Código Detalle de Tabla", "Código Detalle de Tabla"},
                               {"?DTA:DESCRIP", "&Descripción:", "@s60", DT::DESCRIP,
                                "No ha indicado el la descripción.", false, false, "Descripción"}},
                    .caption = "Tabla: " + std::string(rt::clip(HTA.CODORGH.get())) + " " + HTA.DESCRIP.get(),
                    .cancelCaption = "&Cancelar",
                    .title = [](int) { return std::string("Detalle de tabla adicional"); },
                    .prime = [] { DTA.CODORGH = HTA.CODORGH.get(); }})
        .Run();
}

// Serves both to maintain the tables and, when called with SelectRecord as chooseTable does, to
// pick one into HTA:.
void SelectTabHeader() {
    info::CodeList({.procedure = "SelectTabHeader",
                    .title = "Tablas para campos adicionales",
                    .tab = "&1) Por código",
                    .file = &TABHEADER,
                    .key = HTA.KEYHTA01,
                    .columns = {{&HTA, HT::CODORGH, "Código", "@s10"}, {&HTA, HT::DESCRIP, "Descripción", "@s60"}},
                    .closeCaption = "&Cerrar",
                    .form = UpdateTabHeader})
        .Run();
}

// The table file is held open for as long as the window runs, because the header and the range
// depend on HTA:. Inserts and changes go to UpdateTabDetalle, which reads the same buffer.
void TablasAtributos() {
    info::FilesOpen header{{}, {&TABHEADER}};
    TableValues({.procedure = "TablasAtributos",
                 .title = "Detalle de tabla",
                 .tab = "Tab 1",
                 .file = &TABDETALLE,
                 .key = DTA.KEYDTA01,
                 .columns = {{&DTA, DT::CODORGD, "Código", ""},
                             {&DTA, DT::DESCRIP, "Descripción", "@s60"},
                             {&DTA, DT::CODORGH, "", "", true}},
                 .closeCaption = "&Cerrar",
                 .form = UpdateTabDetalle})
        .Run();
}

}  // namespace clinora::core
