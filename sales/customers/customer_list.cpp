// The customers list: by code or by name, a name search, the photo of the
// highlighted customer, a delete that spares customers with documents, and
// the change of a customer's code carried into everything that names it.
#include <memory>
#include <vector>

#include "core/dictionary/files/cajam.hpp"
#include "core/dictionary/files/clientesampliada.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/hisnotas.hpp"
#include "core/dictionary/files/hisprocli.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/files/zonas.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/citas.hpp"
#include "core/dictionary/medical/serhaudio.hpp"
#include "core/dictionary/medical/serhhistoria.hpp"
#include "core/dictionary/medical/serhistorias.hpp"
#include "core/dictionary/medical/serhrecipes.hpp"
#include "core/forms/parties/party_form.hpp"
#include "core/forms/parties/run.hpp"
#include "core/forms/parties/starting_records.hpp"
#include "core/forms/search_entry.hpp"
#include "core/module/message_window.hpp"
#include "core/shared/additional_fields.hpp"
#include "core/shared/transaction.hpp"
#include "platform/rt/match.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/keys.hpp"
#include "sales/customers/customers.hpp"
#include "sales/customers/forms.hpp"
#include "sales/module.hpp"

namespace clinora::sales {

using core::GLO;
using core::PRO;
using core::parties::kReservedCode;
using core::parties::warn;
using CF = core::PROCLIML_Record::F;

CustomerGlobals CGLO;

std::string codeChangeUser() { return salesmod().ownSettings().fetch("Clientes", "UsuarioCambioCodigo", "QOLT"); }

namespace customers {

bool confirm(const std::string& text, const char* title) {
    return rt::message(text, title, rt::Icon::Question, rt::BUTTON_YES | rt::BUTTON_NO, rt::BUTTON_NO) ==
           rt::BUTTON_YES;
}

}  // namespace customers

namespace {

// A customer code is already a customer's (read through the alias, so the
// caller's PRO keeps its record).
bool customerExists(const std::string& code) {
    // PROALIAS must already be open; ChangeCustomerCode and Pidenuevocli both open it before
    // coming here. APR keeps the code asked for, and NewCodeDialog reads it back from there after
    // a successful check.
    core::APR.clear();
    core::APR.TIPREG = 1;
    core::APR.CODIGO = code;
    return core::PROALIAS.file().get(core::APR.KEYPRO01) == 0;
}

// A file that names a customer by code; the key walked has the register
// type (when the file keeps one) and the code as its leading components.
struct Carrier {
    const core::FileHandle* file;
    // A key of 0 means there is none to walk, and carry then reads the file from end to end.
    int key;
    const char* tipreg;  // nullptr: the file has no register type
    const char* progress;
};

// A file added to this table must also be added to the list ChangeCustomerCode hands to
// withinTransaction, or its rewrites would not be covered by the transaction. The progress text is
// shown while that file is being worked on.
const std::vector<Carrier>& carriers() {
    // The customer is also the clinic's patient (one PROCLIML record), so
    // its lines, cash movements, appointments and clinical records move too.
    static const std::vector<Carrier> c = {
        {&core::CPDOCUML, core::CPD.KEYCPD02, "TIPREG", "Procesando Cabecera de documentos.."},
        {&core::DETMOVML, 0, "TIPREG", "Procesando Detalle de documentos.."},
        {&core::HISPROCLI, core::HPC.KEYHPC02, "TIPREG", "Procesando Historico de clientes.."},
        {&core::HISNOTAS, core::HNO.KEYHIS01, "TIPREG", "Procesando Historico de notas.."},
        {&core::CLIENTESAMPLIADA, core::CAD.KEYCAD02, nullptr, "Procesando Historico de notas.."},
        {&core::CAJAM, 0, nullptr, "Procesando Movimientos de caja.."},
        {&core::CITAS, 0, nullptr, "Procesando Citas.."},
        {&core::SERHHISTORIA, 0, nullptr, "Procesando Historias.."},
        {&core::SERHAUDIO, 0, nullptr, "Procesando Audios e imagenes.."},
        {&core::SERHISTORIAS, 0, nullptr, "Procesando Informes medicos.."},
        {&core::SERHRECIPES, 0, nullptr, "Procesando Recipes.."},
    };
    return c;
}

// Rewrites the code of every record of the customer. The records are found
// first and written after, so a record whose key the new code moves further
// along is never met twice. A file without such a key is read whole.
int carry(const Carrier& c, const std::string& from, const std::string& to) {
    data::RecordFile& f = c.file->file();
    data::Record& r = c.file->buffer();
    // The fields are looked up by name, so one routine serves record layouts that have nothing
    // else in common. Each file in the table must have a CODIGO field, and a TIPREG field when the
    // table names it.
    const int code = r.requireField("CODIGO");
    const int tipreg = c.tipreg ? r.requireField(c.tipreg) : 0;
    // Where the file keeps a register type, it must be 1 as well, so a record of another type that
    // happens to have the same code is left alone. Other files are matched by code only.
    auto ours = [&] { return r.text(code) == from && (!tipreg || r.value(tipreg).toLong() == 1); };
    std::vector<data::Position> found;
    if (c.key) {
        // Clearing the buffer leaves the later key components at their lowest, so the walk starts
        // at the customer's first record. Records with the same leading components lie together in
        // the key, which is why the loop may stop at the first one that is not ours.
        r.clear();
        if (tipreg) r.setText(tipreg, "1");
        r.setText(code, from);
        if (int rc = f.setKeyFrom(c.key)) return rc;
        while (f.next() == 0 && ours()) found.push_back(f.position());
    } else {
        // Without a key the customer's records may lie anywhere, so a record that does not match
        // is passed over and does not end the loop.
        if (int rc = f.set()) return rc;
        while (f.next() == 0)
            if (ours()) found.push_back(f.position());
    }
    // The loops end in the same way at the end of the file and on a failed read. Codes other than
    // 0 and 33 are returned here, before anything is written, so that a list cut short is not
    // taken for the whole set.
    if (rt::errorCode() != 0 && rt::errorCode() != 33) return rt::errorCode();
    for (const data::Position& p : found) {
        // The buffer still holds the last record of the walk, so each record is read again by its
        // position before its code is replaced. Without this, put would write one record's
        // contents over another's.
        if (int rc = f.get(p)) return rc;
        r.setText(code, to);
        if (int rc = f.put()) return rc;
    }
    return 0;
}

}  // namespace

// Works in three steps: checks the new code, moves it through each file in carriers(), then
// changes the customer's own record. PRO is used as working space throughout, so the caller's
// record is gone afterwards and any value needed from it must be copied beforehand.
int ChangeCustomerCode(const std::string& oldCode, const std::string& newCode) {
    PRO.CODIGO = newCode;  // the code as the record keeps it
    // Reading the code back from the field means that the checks and all the writes use the very
    // text the record will hold, whatever the caller passed in.
    const std::string to = PRO.CODIGO.get();
    core::PROALIAS.access().Open();
    // Stays at -1 when the code is refused. The caller tells the outcomes apart by sign: below
    // zero is a refusal, above zero a file error.
    int rc = -1;
    if (!rt::blank(to) && to != kReservedCode && !customerExists(to)) {
        core::MessageWindow& progress = salesmod().messageWindow();
        GLO.MENSAJE = "Um momento por favor, este proceso puede demorar...";
        core::MSG.MENSAJE2 = "";
        core::MSG.MENSAJE3 = "";
        progress.show();
        // PROCLIML and the file of each carrier take part, so a failure in the last of them also
        // undoes what was written to the first.
        rc = core::withinTransaction({&core::PROCLIML.file(), &core::CPDOCUML.file(), &core::DETMOVML.file(),
                                      &core::HISPROCLI.file(), &core::HISNOTAS.file(), &core::CLIENTESAMPLIADA.file(),
                                      &core::CAJAM.file(), &core::CITAS.file(), &core::SERHHISTORIA.file(),
                                      &core::SERHAUDIO.file(), &core::SERHISTORIAS.file(), &core::SERHRECIPES.file()},
                                     [&] {
                                         // The first failure leaves the function with its error
                                         // code, and the remaining files are not touched.
                                         for (const Carrier& c : carriers()) {
                                             core::MSG.MENSAJE2 = c.progress;
                                             progress.refresh();
                                             if (int rc = carry(c, oldCode, to)) return rc;
                                         }
                                         // PRO still holds the new code from the check above, so
                                         // the key is built afresh from the old one. The
                                         // customer's record is read whole and written back with
                                         // just the code replaced.
                                         PRO.clear();
                                         PRO.TIPREG = 1;
                                         PRO.CODIGO = oldCode;
                                         if (int rc = core::PROCLIML.file().get(PRO.KEYPRO01)) return rc;
                                         PRO.CODIGO = to;
                                         return core::PROCLIML.file().put();
                                     });
        progress.close();
    }
    core::PROALIAS.access().Close();
    return rc;
}

namespace {

// Asks for the code and hands it back in CGLO.NUEVOCODIGOCLI. The value is set only once all the
// checks have passed; a rejected entry keeps the window open for another try. PROALIAS has to be
// open while it runs.
class NewCodeDialog : public ui::WindowManager {
public:
    NewCodeDialog() : WindowManager("Pidenuevocli") {
        window.props().title = "Indique nuevo código de cliente";
        window.prompt("?Prompt:Nuevo", "Nuevo código :");
        entry_ = window.entry("?GLO:NUEVOCODIGOCLI", "@s29").use(typed_).required().requiredMark().id();
        OkControl = window.button("?Aceptar", "&Aceptar").isDefault().id();
        CancelControl = window.button("?Salir", "&Salir").id();
    }
    int Init() override {
        // Emptied at the start so that a code from an earlier run cannot be taken for the answer
        // to this one.
        CGLO.NUEVOCODIGOCLI = "";
        return WindowManager::Init();
    }
    int TakeCompleted() override {
        // Brings the text on the screen into typed_ before it is examined.
        window.update(entry_);
        const std::string code(rt::clip(typed_));
        // An entry of nothing but spaces is clipped to an empty code and stopped here.
        if (code.empty()) {
            warn("No ha indicado el nuevo código ");
            Select(entry_);
            return ui::level::Notify;
        }
        if (customerExists(code) || code == kReservedCode) {
            warn("El código indicado, ya existe, intentelo con otro.");
            typed_.clear();
            window.display(entry_);
            Select(entry_);
            return ui::level::Notify;
        }
        // customerExists has just put the code into APR, so this is the text as the record field
        // keeps it, not as it was typed. Pidenuevocli's caller therefore shows and confirms the
        // code that will be stored.
        CGLO.NUEVOCODIGOCLI = core::APR.CODIGO.get();
        return WindowManager::TakeCompleted();
    }

private:
    std::string typed_;
    int entry_ = 0;
};

// Shows PROCLIML in two orders, one for each tab, and adds its own search, delete and code change
// to the base browse. Close, search, delete and code change are caught in TakeAccepted before the
// base sees them; insert and change are left to the browse, which calls UpdateProcedure.
class CustomerList : public ui::BrowseWindow {
public:
    CustomerList() : BrowseWindow("Clientes_Brw") {
        ui::Window& w = window;
        w.props().title = "Clientes";
        sheet_ = w.sheet("?CurrentTab").id();
        const int byCode = w.tab("?Tab:1", "&1) Por código", sheet_).id();
        const int byName = w.tab("?Tab:2", "&2) Por &nombre", sheet_).id();
        w.prompt("?Prompt:Codigo", "Código:", byCode);
        const int codeLocator =
            w.entry("?PRO:CODIGO", "@s25", byCode).use(codeLocator_).tip("Permite Buscar: clientes por código.").id();
        w.prompt("?Prompt:Nombre", "Nombre:", byName);
        const int nameLocator = w.entry("?PRO:NOMBRE", "@s40", byName)
                                    .use(nameLocator_)
                                    .tip("Permite Buscar: clientes por descripción.")
                                    .id();
        list_ = w.list("?Browse:1").id();
        // F2 opens the search from anywhere in the window, the locators included.
        w.alert(ui::key::F2);
        photo_ = w.image("?Foto", "").id();
        find_ = w.button("?Buscar", "&Buscar").id();
        // Stays hidden until openSearch shows it. Its alerted keys reach TakeAlertKey, where each
        // of them closes the box again and ENTER also runs the search.
        search_ = core::searchInfoEntry(w)
                      .hidden()
                      .alert(ui::key::ENTER)
                      .alert(ui::key::ESC)
                      .alert(ui::key::UP)
                      .alert(ui::key::DOWN)
                      .id();
        // Created hidden; Init shows it when the current user is the one allowed to change codes.
        code_ = w.button("?CambiaCodigo", "Cambia código").tip("Permite cambiar codigo de cliente").hidden().id();

        brw_ = std::make_unique<ui::BrowseClass>(*this, list_, core::PROCLIML.access(), &core::PROCLIML.relate());
        ui::BrowseClass& b = *brw_;
        b.AddField(PRO, CF::CODIGO, "Código", "@s25")
            .AddField(PRO, CF::NOMBRE, "Nombre", "@s100")
            .AddHidden(PRO, CF::FOTO)
            .AddHidden(PRO, CF::TIPREG);
        // Customers, whatever register type another window leaves in GLO:TIPREG.
        const auto tipreg = [] { return std::string("1"); };
        // The reserved code has a record among the customers that is not meant to be picked. The
        // same rule is given to the browse as a function and as an expression, so a change to one
        // needs the same change in the other.
        const auto listed = [] { return PRO.CODIGO.get() != kReservedCode; };
        // Tying each order to its tab makes the tab choose the order. Both get the same range and
        // filter, so switching tabs sorts the same customers differently.
        const int o1 = b.AddSortOrder(PRO.KEYPRO01, byCode), o2 = b.AddSortOrder(PRO.KEYPRO02, byName);
        for (int o : {o1, o2}) {
            b.AddRange(o, tipreg);
            b.AddOrderFilter(o, listed, "(PRO:CODIGO <> '..........')");
        }
        b.AddLocator(o1, ui::LocatorKind::Entry, codeLocator);
        b.AddLocator(o2, ui::LocatorKind::Entry, nameLocator);
        // Kept because search and TakeNewSelection need to know whether the list is in name order.
        nameOrder_ = o2;
        b.InsertControl = w.button("?Insert", "&Agregar").id();
        b.ChangeControl = w.button("?Change", "&Modificar").id();
        // Not handed to the browse as insert and change are, because deleteCustomer applies its
        // own conditions before a record goes.
        delete_ = w.button("?Delete", "&Eliminar").id();
        close_ = w.button("?Close", "&Salir").id();
        b.ReadWholeRecord = true;
        b.UpdateProcedure = [] {
            // The form may propose the code it finds in GLO.CODIGO, so one left over from an
            // earlier customer is wiped before an insert.
            if (ui::GlobalRequest == ui::InsertRecord) GLO.CODIGO = "";
            Clientes_Frm();
            return int(ui::GlobalResponse);
        };
        b.OnNewRow = [this] { window.ref(photo_).image(PRO.FOTO.get()); };
        SortSettings = &salesmod().ownSettings();
    }

    int Init() override {
        GLO.SELINFO = "C";
        GLO.TIPREG = 1;
        GLO.CAMPOINFO = "";
        int rc = BrowseWindow::Init();
        if (rc != ui::level::Benign) return rc;
        // May add the starting records, so it runs before ResetFromTop; the other way round they
        // would be missing from the first page.
        prepareFiles();
        window.setVisible(code_, rt::equalText(rt::clip(GLO.CODUSER.str()), codeChangeUser()));
        brw_->ResetFromTop();
        return rc;
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == close_) {
            SetResponse(ui::RequestCancelled);
            PostClose();
            return ui::level::Notify;
        }
        if (f == find_) return openSearch(), ui::level::Notify;
        if (f == delete_) return deleteCustomer(), ui::level::Notify;
        if (f == code_) return changeCode(), ui::level::Notify;
        return BrowseWindow::TakeAccepted();
    }

    int TakeAlertKey() override {
        // Tested before F2, so a key pressed in the search box is always treated as belonging to
        // the box. The typed text is read before the box is hidden, and the focus goes back to the
        // list whichever key it was.
        if (Field() == search_) {
            if (KeyCode() == ui::key::ENTER) search(window.value(search_));
            window.hide(search_);
            Select(list_);
            return ui::level::Notify;
        }
        if (KeyCode() == ui::key::F2) return openSearch(), ui::level::Notify;
        return BrowseWindow::TakeAlertKey();
    }

    int TakeNewSelection() override {
        // The base handles the tab first, so Order() already gives the new order when GLO.SELINFO
        // is set: "N" for names, "C" for codes.
        int rc = BrowseWindow::TakeNewSelection();
        if (Field() == sheet_) {
            GLO.SELINFO = brw_->Order() == nameOrder_ ? "N" : "C";
            Select(list_);
        }
        return rc;
    }

private:
    void openSearch() {
        window.unhide(search_);
        Select(search_);
    }

    // The name as a wildcard pattern from its start, case ignored, in name order.
    void search(const std::string& typed) {
        std::string p = rt::searchPattern(typed);
        // A doubled star is reduced to a single one, which is the form then stored in
        // GLO.CAMPOINFO and given to the browse.
        if (p == "**") p = "*";
        GLO.CAMPOINFO = p;
        brw_->SetSearch([] { return PRO.NOMBRE.get(); }, p);
        // In code order the change to name order brings the list up again with the new pattern.
        // When it is already in name order there is no such change, so the list is reloaded
        // explicitly.
        if (brw_->Order() != nameOrder_)
            brw_->SetOrder(nameOrder_);
        else
            brw_->ResetFromTop();
    }

    // The company's party and a walk-in customer in an empty file; the additional fields' names.
    void prepareFiles() {
        core::parties::seedStartingParties(false);
        core::copyAdditionalFieldSettings();
        core::parties::seedListZone();
    }

    bool readSelected() { return core::parties::readHighlighted(*brw_); }

    void deleteCustomer() {
        // The shared routine decides whether the customer may go; this window supplies just the
        // warning and the Yes/No question.
        core::parties::deleteHighlighted(
            *brw_, [](const std::string& t) { rt::message(t, "Mensaje de Advertencia", rt::Icon::Exclamation); },
            [](const std::string& t) { return customers::confirm(t, "Mensaje de Confirmación"); });
        Select(list_);
    }

    void changeCode() {
        if (readSelected()) {
            // Copied out now because ChangeCustomerCode overwrites PRO before it makes use of the
            // old code.
            const std::string old = PRO.CODIGO.get();
            Pidenuevocli();
            const std::string fresh = CGLO.NUEVOCODIGOCLI.str();
            if (fresh.empty()) {
                rt::message("No se indicó el nuevo código cliente.", "Mensaje de Advertencia", rt::Icon::Exclamation);
            } else if (customers::confirm("Esta seguro de cambiar el código de cliente " + old + " por " + fresh,
                                          "Mensaje de confirmación")) {
                // The new code is checked again inside, which covers one that another station has
                // taken since the dialog accepted it. That case comes back as -1 and gets the same
                // warning as in the dialog.
                const int rc = ChangeCustomerCode(old, fresh);
                if (rc < 0)
                    warn("El código indicado, ya existe, intentelo con otro.");
                else if (rc > 0)
                    rt::message("No se pudo cambiar el código del cliente; no se cambió ningún registro. Error: " +
                                    rt::errorText(),
                                "Mensaje de Error", rt::Icon::Hand);
            }
        }
        // Done whatever the outcome: the customer may now sort elsewhere, and PRO may no longer
        // match the highlighted row.
        brw_->ResetFromTop();
        Select(list_);
    }

    std::unique_ptr<ui::BrowseClass> brw_;
    std::string codeLocator_, nameLocator_;
    int sheet_ = 0, list_ = 0, photo_ = 0, find_ = 0, search_ = 0, code_ = 0, delete_ = 0, close_ = 0, nameOrder_ = 0;
};

}  // namespace

void Pidenuevocli() {
    core::PROALIAS.access().Open();
    {
        // The inner block destroys the dialog before PROALIAS, which its checks read, is closed.
        NewCodeDialog w;
        if (w.Run() != ui::RequestCompleted) CGLO.NUEVOCODIGOCLI = "";
    }
    core::PROALIAS.access().Close();
}

void Clientes_Brw() {
    core::parties::runWithFiles<CustomerList>(
        {&core::CLIENTESAMPLIADA, &core::PROALIAS, &core::PARAMEML, &core::ZONAS, &core::PROCLIML, &core::CPDOCUML,
         &core::VENDEDORES, &core::HISPROCLI, &core::HISNOTAS},
        false);
}

}  // namespace clinora::sales
