// Cost centres of internal consumption: a name is the whole record.
#include "core/dictionary/files/centroscostos.hpp"
#include "core/forms/banks/bank_list.hpp"
#include "core/forms/banks/banks.hpp"
#include "platform/ui/form.hpp"

namespace clinora::core {

namespace {

using CentreField = CENTROSCOSTOS_Record::F;

// Form with a single entry bound straight to the CENTROSCOSTOS buffer. The constructor builds the
// controls, and the action message waits for Init.
class CostCentreForm : public ui::FormWindow {
public:
    int name;
    CostCentreForm() : FormWindow("CentrosCosto_FRM", CENTROSCOSTOS.access(), &CENTROSCOSTOS.relate()) {
        window.props().title = "Centro de costo";
        EnterTakesLoneValue = false;  // Enter in the name goes on to "&Aceptar", as Tab does
        window.string("?ActionMessage");
        name = banks::fieldEntry(window, "Nombre Centro Costo:", CEN, CentreField::CENTROCOSTO, "@s60");
        window.ref(name).required();
        BindField(name, CentreField::CENTROCOSTO);
        OkControl = window.button("?OK", "&Aceptar").isDefault();
        CancelControl = window.button("?Cancel", "&Salir");
    }
    int Init() override {
        int rc = FormWindow::Init();
        // The message depends on Request, so it is set once the base Init has succeeded; on any
        // other result the window is left alone and the code is passed on.
        if (rc == ui::level::Benign)
            window.setText(window.find("?ActionMessage"), banks::actionText(Request, "Incluyendo...", "Modificando...",
                                                                            "Borrando...", "Ver registro..."));
        return rc;
    }
};

}  // namespace

// Holds the file open for the whole run of the form, whoever calls it.
int CentrosCosto_FRM() { return banks::runOpen<CostCentreForm>({&CENTROSCOSTOS}, {}); }

// No runOpen is needed here, because BankList opens the file itself in Init.
int CentrosCosto_Brw() {
    banks::BankList w("CentrosCosto_Brw", "Centros de costo para consumos internos", CENTROSCOSTOS,
                      {{"Tab 1", CEN.KEYCEN01, CentreField::CENTROCOSTO, "@s60"}},
                      banks::SelectButton | banks::InsertButton | banks::ChangeButton | banks::DeleteButton);
    // The column is added after construction, since the browse object is created inside the
    // BankList constructor.
    w.Browse().AddField(CEN, CentreField::CENTROCOSTO, "Nombre Centro Costo", "@s60");
    // Insert, change and delete in the list run the form above through this hook.
    w.Browse().UpdateProcedure = CentrosCosto_FRM;
    return w.Run();
}

}  // namespace clinora::core
