// Payees: the people and companies cheques are made out to, and the third
// party of an accounting line. The name identifies the payee.
#include "core/dictionary/files/beneficiarios.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/banks/bank_list.hpp"
#include "core/forms/banks/banks.hpp"
#include "platform/data/errorclass.hpp"
#include "platform/rt/match.hpp"
#include "platform/ui/editinplace.hpp"
#include "platform/ui/form.hpp"

namespace clinora::core {

namespace {

using PayeeField = BENEFICIARIOS_Record::F;

// Adds or edits one payee. The constructor builds the controls and binds them to the record's
// fields; Init sets the keyboard up before the base class opens the form, and Kill clears the key
// aliases before the base class closes it.
class PayeeForm : public ui::FormWindow {
public:
    int name, code, ok, cancel;
    PayeeForm() : FormWindow("Beneficiarios_Update", BENEFICIARIOS.access(), &BENEFICIARIOS.relate()) {
        window.props().title = "Beneficiarios";
        name = banks::fieldEntry(window, "Nombre:", BEN, PayeeField::NOMBRE, "@s60");
        // The name must be filled in; the code carries no such rule, so a payee may be stored
        // without one.
        window.ref(name).required().requiredMark();
        code = banks::fieldEntry(window, "Código (Doc. identificador):", BEN, PayeeField::CODBEN, "@s24");
        window.ref(code).tip("Codigo del beneficiario");
        BindField(name, PayeeField::NOMBRE);
        BindField(code, PayeeField::CODBEN);
        HistoryKey = ui::key::CTRL_H;
        ArrowsAsTab = false;
        ok = OkControl = window.button("?OK", "&Aceptar").tip("Acepta datos y cierra ventana").isDefault();
        cancel = CancelControl = window.button("?Cancel", "&Cancelar").tip("Cancela operación");
        AskOnCancel = true;
    }
    int Init() override {
        GLO.ENTER = 1;
        ui::setEnterAsTab(true);
        ui::clearKeyAliases();
        int rc = FormWindow::Init();
        // The name identifies the payee: a change edits the code only.
        if (rc == ui::level::Benign && Request == ui::ChangeRecord) window.disable(name);
        return rc;
    }
    int Kill() override {
        // Aliases are not tied to one window, so they are cleared here to keep them from reaching
        // the window that called this form.
        ui::clearKeyAliases();
        return FormWindow::Kill();
    }
};

}  // namespace

int Beneficiarios_Update() { return banks::runOpen<PayeeForm>({&BENEFICIARIOS}, {}); }

int Beneficiarios_Brw() {
    // Each tab pairs a key with the field it is searched by, so the two must be changed together.
    banks::BankList w("Beneficiarios_Brw", "Beneficiarios", BENEFICIARIOS,
                      {{"&1) Por nombre", BEN.KEYBEN01, PayeeField::NOMBRE, "@s40", "Nombre del beneficiario"},
                       {"&2) Por código", BEN.KEYBEN02, PayeeField::CODBEN, "@s24", "Codigo del beneficiario"}},
                      banks::SelectButton | banks::InsertButton | banks::ChangeButton | banks::DeleteButton);
    w.Browse()
        .AddField(BEN, PayeeField::NOMBRE, "Nombre", "@s60")
        .AddField(BEN, PayeeField::CODBEN, "Código-Rif-C.I.", "@s24");
    // The form moves with Enter and goes back with Esc.
    w.Browse().UpdateProcedure = [] {
        if (ui::GlobalRequest == ui::InsertRecord || ui::GlobalRequest == ui::ChangeRecord) {
            ui::setKeyAlias(ui::key::ENTER, ui::key::TAB);
            ui::setKeyAlias(ui::key::ESC, ui::key::SHIFT_TAB);
        }
        return Beneficiarios_Update();
    };
    return w.Run();
}

// Picks a payee by name. The caller can narrow the list through two globals: SELINFO beginning
// with "N" turns the filter on, and CAMPOINFO holds the name to look for.
int SelecBeneficiario() {
    banks::BankList w("SelecBeneficiario", "Beneficiarios", BENEFICIARIOS, {{"&1) Por nombre", BEN.KEYBEN01}},
                      banks::SelectButton | banks::InsertButton | banks::ChangeButton | banks::DeleteButton);
    w.window.ref(w.ButtonDelete()).image("borrar.ico");
    w.Browse().AddField(BEN, PayeeField::NOMBRE, "Nombre beneficiario", "@s60");
    // Only the name is kept here; a payee added in the list has no code.
    ui::EditInPlace eip(w.Browse(), &BENEFICIARIOS.relate());
    // Column 1 is the name column added above. eip is declared after w, so it is destroyed before
    // the list it edits.
    eip.AddColumn(1, PayeeField::NOMBRE, "@s60");
    // An empty SELINFO gives an empty substring here, not an error, and the list is then shown
    // unfiltered.
    if (std::string(GLO.SELINFO.str()).substr(0, 1) == "N") {
        const std::string pattern = banks::namePattern(GLO.CAMPOINFO.str(), banks::PatternRule::Prefix);
        // The pattern replaces the caller's text in CAMPOINFO, which the filter's written form
        // names. The lambda keeps its own copy, so a later change of the global does not alter
        // which rows match.
        GLO.CAMPOINFO = pattern;
        w.Browse().SetFilter(
            "NOMBRE", [pattern] { return rt::match(BEN.NOMBRE.get(), pattern, rt::MATCH_WILD | rt::MATCH_NOCASE); },
            "MATCH(BEN:NOMBRE,glo:campoinfo,17)");
    }
    return w.Run();
}

}  // namespace clinora::core
