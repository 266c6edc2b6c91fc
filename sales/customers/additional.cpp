// The additional-data rows of a customer (captions, visibility and title
// from the company's parameters) and the fee-scale picker of the quick
// patient form.
#include <array>

#include "core/dictionary/files/clientesampliada.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/serbaremosa.hpp"
#include "core/forms/parties/run.hpp"
#include "core/forms/parties/table_list.hpp"
#include "core/shared/control_number.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/keys.hpp"
#include "sales/customers/customers.hpp"

namespace clinora::sales {

using core::CAD;
using core::GLO;
using Amp = core::CLIENTESAMPLIADA_Record::F;

namespace {

// List and form share this text. With NOMBRETABLAADIC set to "Datos" the list is headed "Datos
// disponibles...", and the form lowers the same text behind its verb when inserting: "Agregando
// datos disponibles...".
std::string tableTitle() { return GLO.NOMBRETABLAADIC.str() + " disponibles..."; }

// Edits one CLIENTESAMPLIADA record through the CAD buffer. The constructor creates a control for
// each configurable field, shown or not, and keeps its id; Init then shows or hides them by the
// VERCAMPOAD flags. Captions are read from GLO while the window is being built, so a form already
// open keeps the ones it started with.
class AdditionalForm : public ui::FormWindow {
public:
    AdditionalForm()
        : FormWindow("Upd_CampoAdicional", core::CLIENTESAMPLIADA.access(), &core::CLIENTESAMPLIADA.relate()) {
        ui::Window& w = window;
        w.props().title = "Campos adicionales";
        const int sheet = w.sheet("?CurrentTab");
        const int tab = w.tab("?Tab:1", "&1) General", sheet);
        field(tab, "IDTABLAADICIONAL:", Amp::IDTABLAADICIONAL, "@s28")
            .readOnly()
            .skip()
            .tip("Identificador del registro")
            .statusText("Identificador del registro");
        field(tab, "Código:", Amp::CODIGO, "@s15").readOnly().skip();
        w.string("?PRO:NOMBRE", tab).use(customer_);
        // Position ties three lists together: captions[i] names the field texts[i], whose control
        // id lands in texts_[i], and Init applies shown[i] to that same id. A reordering here has
        // to be made in all of them.
        const GlobalText captions[] = {GLO.NOMCAMPOTEXT1.str(), GLO.NOMCAMPOTEXT2.str(), GLO.NOMCAMPOTEXT3.str(),
                                       GLO.NOMCAMPOTEXT4.str(), GLO.NOMCAMPOTEXT5.str(), GLO.NOMCAMPOTEXT6.str()};
        const int texts[] = {Amp::STRING01, Amp::STRING02, Amp::STRING03, Amp::STRING04, Amp::STRING05, Amp::STRING06};
        for (int i = 0; i < 6; ++i) texts_[std::size_t(i)] = field(tab, captions[i], texts[i], "@s40").id();
        // The first text is the required one, and Init never hides it, so the user can always
        // reach the field that must be filled. The three alerted keys are the ones TakeAlertKey
        // treats as leaving the form.
        window.ref(texts_[0])
            .required()
            .requiredMark()
            .alert(ui::key::ESC)
            .alert(ui::key::UP)
            .alert(ui::key::SHIFT_TAB);
        dates_ = {field(tab, GLO.NOMCAMPOFEC1.str(), Amp::FECHA01, "@D06").id(),
                  field(tab, GLO.NOMCAMPOFEC2.str(), Amp::FECHA02, "@D06").id()};
        numbers_ = {field(tab, GLO.NOMCAMPONUM1.str(), Amp::NUMERO01, "@n-19.2").id(),
                    field(tab, GLO.NOMCAMPONUM2.str(), Amp::NUMERO02, "@n-19.2").id()};
        OkControl = w.button("?OK", "&Aceptar").tip("Acepta datos y cierra ventana").isDefault().id();
        CancelControl = w.button("?Cancel", "&Cancelar").tip("Cancela operación").id();
        HistoryKey = ui::key::ctrl('H');
    }

    // Adds the title, the field visibility and the customer's name once the base class has started
    // the window. Any result but Benign from the base is handed back at once, before a control or
    // the PRO buffer is touched.
    int Init() override {
        int rc = FormWindow::Init();
        if (rc != ui::level::Benign) return rc;
        ui::Window& w = window;
        const std::string title = tableTitle();
        // Requests other than insert and change, such as a view, get the title without a verb and
        // with its capitals kept.
        w.props().title = (Request == ui::InsertRecord   ? "Agregando " + rt::lower(title)
                           : Request == ui::ChangeRecord ? "Modificando " + rt::lower(title)
                                                         : title);
        // The leading 1 keeps the first text visible whatever the parameters say. With
        // VERCAMPOADTXT3 at 0, shown[2] is 0 and texts_[2], the third text, is hidden.
        const int shown[] = {
            1, GLO.VERCAMPOADTXT2, GLO.VERCAMPOADTXT3, GLO.VERCAMPOADTXT4, GLO.VERCAMPOADTXT5, GLO.VERCAMPOADTXT6};
        for (int i = 0; i < 6; ++i) w.setVisible(texts_[std::size_t(i)], shown[i] != 0);
        w.setVisible(dates_[0], GLO.VERCAMPOADFEC1 != 0);
        w.setVisible(dates_[1], GLO.VERCAMPOADFEC2 != 0);
        w.setVisible(numbers_[0], GLO.VERCAMPOADNUM1 != 0);
        w.setVisible(numbers_[1], GLO.VERCAMPOADNUM2 != 0);
        // The name comes from the customer whose code is in the row itself, not from
        // CGLO.CODCLIEADIC. The buffer is cleared first so that the key is built from just the
        // register type and the code. This replaces whatever record PRO held, and a failed read
        // shows an empty name.
        core::PRO.clear();
        core::PRO.TIPREG = 1;
        core::PRO.CODIGO = CAD.CODIGO.get();
        customer_ = core::PROCLIML.file().get(core::PRO.KEYPRO01) == 0 ? core::PRO.NOMBRE.get() : "";
        Select(texts_[0]);
        // The name string is bound to customer_, which has just changed, so the window has to be
        // drawn again.
        w.display();
        return rc;
    }

    int TakeAlertKey() override {
        const int k = KeyCode();
        if (Field() == texts_[0] && (k == ui::key::ESC || k == ui::key::UP || k == ui::key::SHIFT_TAB)) {
            PostClose();  // backing out of the first field; Enter moves on
            return ui::level::Notify;
        }
        return FormWindow::TakeAlertKey();
    }

protected:
    // The base primes the record first, so the two values set here are the ones that stay. Both
    // fields are read-only on the form, which leaves this as the place where a new row gets its
    // identifier and its owner.
    void PrimeRecord() override {
        FormWindow::PrimeRecord();
        // The identifier documents refer to the row by.
        CAD.IDTABLAADICIONAL = core::GETNUMCONTROL() + "A";
        CAD.CODIGO = CGLO.CODCLIEADIC.str();
    }

private:
    using GlobalText = std::string;
    // Creates the prompt and the entry for one CAD field and binds the entry to the record buffer.
    // Control names are built from the dictionary name, so each field can be placed just once in
    // the window. The returned reference lets the caller chain further settings.
    ui::ControlRef field(int tab, const std::string& prompt, int f, const std::string& picture) {
        // Field numbers start at 1 and the vector at 0, so field 1 is read from fields[0]; at()
        // throws for a number outside the record.
        const std::string& name = CAD.def().fields.at(std::size_t(f - 1)).name;
        // An empty caption falls back to the dictionary name and a colon, so the entry still has a
        // label.
        window.prompt("?Prompt:CAD:" + name, prompt.empty() ? name + ":" : prompt, tab);
        ui::ControlRef c = window.entry("?CAD:" + name, picture, tab).use(ui::bindField(CAD, f));
        BindField(c.id(), f);
        return c;
    }

    std::string customer_;
    std::array<int, 6> texts_{};
    std::array<int, 2> dates_{}, numbers_{};
};

}  // namespace

// PROCLIML is opened along with the edited file because Init reads the customer's name from it.
void Upd_CampoAdicional() {
    core::parties::runWithFiles<AdditionalForm>({&core::CLIENTESAMPLIADA, &core::PROCLIML}, false);
}

void Brw_SelecCampoAdd() {
    // The range works on a copy taken as the list opens, so a later change of CGLO.CODCLIEADIC
    // does not move an open list to another customer. PrimeRecord reads the global itself when a
    // row is added.
    const std::string code = CGLO.CODCLIEADIC.str();
    // A blank caption would leave a column without a heading, so a numbered one such as "Texto 2"
    // stands in.
    auto caption = [](const std::string& c, const char* none) { return rt::blank(c) ? std::string(none) : c; };
    core::parties::runTableList({.procedure = "Brw_SelecCampoAdd",
                                 .title = tableTitle(),
                                 .tabCaption = "",
                                 .file = &core::CLIENTESAMPLIADA,
                                 .key = CAD.KEYCAD02,
                                 .ranges = {[code] { return code; }},
                                 .columns = {{caption(GLO.NOMCAMPOTEXT1.str(), "Texto 1"), "@s40", Amp::STRING01},
                                             {caption(GLO.NOMCAMPOTEXT2.str(), "Texto 2"), "@s40", Amp::STRING02},
                                             {caption(GLO.NOMCAMPOTEXT3.str(), "Texto 3"), "@s40", Amp::STRING03},
                                             {"Código", "@s15", Amp::CODIGO}},
                                 .select = {"&Seleccionar", "Seleccionar un registro"},
                                 .insert = {"&Agregar", "Agregar un registro"},
                                 .change = {"&Modificar", "Modificar el registro"},
                                 .remove = {"&Eliminar", "Eliminar un registro"},
                                 .close = {"&Cerrar", "Cierra la ventana"},
                                 .form = Upd_CampoAdicional,
                                 .keysClose = true});
}

// The list is given no form and no insert, change or remove button, so it serves for choosing a
// scale, not for maintaining them.
void Seleccionar_Baremos_EX() {
    using BF = core::SERBAREMOSA_Record::F;
    core::parties::runTableList({.procedure = "Seleccionar_Baremos_EX",
                                 .title = "Baremos",
                                 .tabCaption = "&1) Por Baremo",
                                 .file = &core::SERBAREMOSA,
                                 .key = core::BARA.KEYBARA01,
                                 .columns = {{"Baremo", "@s40", BF::NOMBREBAREMO}},
                                 .locator = ui::LocatorKind::Entry,
                                 .locatorPrompt = "Localizar:",
                                 .locatorPicture = "@s40",
                                 .locatorTip = "Nombre del baremo",
                                 .select = {"&Seleccionar"},
                                 .close = {"&Cerrar"},
                                 .relations = false});
}

}  // namespace clinora::sales
