// One pair of a product's replacing or equivalent products. The other
// product lists this one too: the pair and its reciprocal are stored in one
// transaction, and a reciprocal already on file is not added again.
#include <string>

#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/prodequivalencias.hpp"
#include "core/dictionary/files/prodreemplazos.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/enter_moves_on.hpp"
#include "core/products/product_lists.hpp"
#include "core/shared/control_number.hpp"
#include "core/shared/transaction.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/picklist.hpp"
#include "stock/products/products.hpp"
#include "stock/products/shown_field.hpp"

namespace clinora::stock {

using core::AIN;
using core::DCT;
using core::INV;

namespace {

// What sets the two kinds of pair apart. `otherField` names the field with the other product, and
// `byProduct` is the key Listed scans, which has to keep the rows of one CODPRO together.
struct PairFile {
    const char* procedure;
    const char* title;
    const char* prompt;
    const core::FileHandle* file;
    const char* otherField;
    int byProduct;
};

using rt::clipped;

int pickProduct() {
    return ui::Pick([] {
        if (DCT.RAP_COMPRAS == 1 || DCT.RAP_VENTAS == 1)
            core::SeleccInventario_REM_EQU_RAPIDA();
        else
            core::SeleccInventario_REM_EQU();
        return int(ui::GlobalResponse);
    });
}

// Edits one pair in the file's own buffer, so the pair being keyed and the rows read by Listed
// share rec_. INV holds the product for its descriptions, AIN the other one. The other code is
// checked when its field is accepted and again before saving.
class PairForm : public ui::FormWindow {
public:
    explicit PairForm(const PairFile& f)
        : FormWindow(f.procedure, f.file->access(), &f.file->relate()),
          f_(f),
          rec_(f.file->buffer()),
          product_(rec_.requireField("CODPRO")),
          other_(rec_.requireField(f.otherField)),
          index_(rec_.requireField("INDICE")) {
        ui::Window& w = window;
        w.props().title = f.title;
        w.prompt("?Prompt:INDICE", "INDICE:").hidden();
        Bind(w.entry("?INDICE", "@s25").tip("Indice único de la tabla").statusText("Indice único de la tabla").hidden(),
             index_);
        w.prompt("?Prompt:CODPRO", "Producto:");
        Bind(w.entry("?CODPRO", "@s15").tip("Indique el código del producto").readOnly().skip(), product_);
        for (const char* d : {"DESCRIP1", "DESCRIP2", "DESCRIP3"})
            w.string(std::string("?INV:") + d).use(shownField(INV, d));
        w.prompt("?Prompt:Otro", f.prompt);
        code_ = Bind(w.entry("?OTRO", "@s15").tip("Indique el código del producto").alert(ui::key::F2), other_);
        lookup_ = w.button("?CallLookup", "...").skip().id();
        w.string("?AIN:DESCRIP1").use(shownField(AIN, "DESCRIP1"));
        OkControl = w.button("?OK", "&Aceptar").tip("Accept data and close the window").isDefault().id();
        CancelControl = w.button("?Cancel", "&Salir").tip("Cancel operation").id();
        HistoryKey = ui::key::ctrl('H');
    }

    // A new pair belongs to the product in DCT.CODORG; the CODPRO entry is read-only, so its value
    // has to come from here.
    void PrimeRecord() override {
        FormWindow::PrimeRecord();
        rec_.setText(product_, DCT.CODORG.str());
    }

    int Init() override {
        core::INVALIAS.access().Open();
        core::INVENTML.access().Open();
        const int rc = FormWindow::Init();
        if (rc != ui::level::Benign) return rc;
        // An index is drawn for a new pair and for an old one stored without it; an index already
        // there is kept.
        if (Request == ui::InsertRecord || (Request == ui::ChangeRecord && clipped(rec_.text(index_)).empty()))
            rec_.setText(index_, core::GETNUMCONTROL());
        // Names reads both product files and the pair in the buffer, hence its place after the
        // opens and the base Init.
        Names();
        window.display();
        return rc;
    }

    int Kill() override {
        core::INVALIAS.access().Close();
        core::INVENTML.access().Close();
        return FormWindow::Kill();
    }

    int TakeAlertKey() override {
        if (Field() == code_ && KeyCode() == ui::key::F2) return LookUp();
        // The form's one entry would save the pair on Enter by the platform's rule.
        if (Field() == code_ && core::enterMovesOn(*this, KeyCode())) return ui::level::Notify;
        return FormWindow::TakeAlertKey();
    }

    // A code not on file opens the product list at once. While the form accepts all its fields
    // this check is skipped and left to TakeCompleted.
    int TakeAccepted() override {
        if (Field() == lookup_) return LookUp();
        if (Field() == code_ && !AcceptingAll()) {
            Update();
            if (!Known()) return LookUp();
            Names();
            window.display();
        }
        return FormWindow::TakeAccepted();
    }

    // Insert and change are stored here instead of by the base class, since the pair and its
    // reciprocal have to go in together. Other requests keep the base behaviour.
    int TakeCompleted() override {
        if (Request != ui::InsertRecord && Request != ui::ChangeRecord) return FormWindow::TakeCompleted();
        Update();
        // Leaving the product list without a choice keeps the form open, with nothing stored.
        if (!Known() && LookUp() != ui::level::Benign) return ui::level::Notify;
        SaveHistory();  // for Ctrl+H in the next pair
        const bool adding = Request == ui::InsertRecord;
        data::RecordFile& file = f_.file->file();
        const int rc = core::withinTransaction({&file}, [&] {
            // Copied out because Listed and the reciprocal both overwrite rec_.
            const std::string product = rec_.text(product_), other = rec_.text(other_), index = rec_.text(index_);
            if (int rc = adding ? file.add() : file.put()) return rc;
            int added = 0;
            // Storing A with B looks through B's rows for A and, finding none, adds B with A under
            // an index of its own. A product paired with itself finds the row just stored and gets
            // no second one.
            if (!clipped(other).empty() && !Listed(other, product)) {
                rec_.clear();
                rec_.setText(product_, other);
                rec_.setText(other_, product);
                rec_.setText(index_, core::GETNUMCONTROL());
                added = file.add();
            }
            // The buffer goes back to the pair as the user keyed it, also when adding the
            // reciprocal failed, so nothing after this works on the reversed pair.
            rec_.clear();
            rec_.setText(product_, product);
            rec_.setText(other_, other);
            rec_.setText(index_, index);
            return added;
        });
        if (rc != 0) {
            rt::message("Grabando registro Error: " + rt::errorText(), "Mensaje de Error", rt::Icon::Hand);
            return ui::level::Notify;
        }
        SetResponse(ui::RequestCompleted);
        return ui::level::Benign;
    }

private:
    int Bind(ui::ControlRef c, int field) {
        const int id = c.use(ui::bindField(rec_, field)).id();
        BindField(id, field);
        return id;
    }

    // The other product on file, in the AIN: buffer.
    bool Known() {
        AIN.clear();
        AIN.CODPRO = rec_.text(other_);
        return !clipped(rec_.text(other_)).empty() && core::INVALIAS.file().get(AIN.KEYINV01) == 0;
    }

    // Whether `product` already lists `other` (the buffer is left as it was).
    bool Listed(const std::string& product, const std::string& other) {
        data::RecordFile& file = f_.file->file();
        bool found = false;
        rec_.clear();
        rec_.setText(product_, product);
        // Just CODPRO is filled in, so the scan begins with the product's rows and ends at the
        // first row of another product or at the end of the file.
        if (file.setKeyFrom(f_.byProduct) == 0)
            while (file.next() == 0 && rec_.text(product_) == product)
                if (rec_.text(other_) == other) {
                    found = true;
                    break;
                }
        return found;
    }

    // A buffer whose product is not found is cleared, so the description of an earlier product
    // does not stay on screen.
    void Names() {
        INV.clear();
        INV.CODPRO = rec_.text(product_);
        if (core::INVENTML.file().get(INV.KEYINV01) != 0) INV.clear();
        if (!Known()) AIN.clear();
    }

    // Benign means a product was chosen and its code is in rec_, which lets TakeCompleted carry
    // on; Notify means the list was left without a choice and the focus is back on the code.
    int LookUp() {
        Update();
        AIN.clear();
        AIN.CODPRO = rec_.text(other_);
        if (Lookup(pickProduct) != ui::RequestCompleted) {
            Select(code_);
            return ui::level::Notify;
        }
        rec_.setText(other_, AIN.CODPRO.get());
        Names();
        window.display();
        return ui::level::Benign;
    }

    // Held by reference: the PairFile must outlive the form, as the temporary passed to runPair
    // does.
    const PairFile& f_;
    data::Record& rec_;
    int product_, other_, index_;
    int code_ = 0, lookup_ = 0;
};

// The inner block destroys the form before its file is closed.
void runPair(const PairFile& f) {
    f.file->access().Open();
    {
        PairForm w(f);
        w.Run();
    }
    f.file->access().Close();
}

}  // namespace

void Update_Reemplazo_INV() {
    runPair({"Update_Reemplazo_INV", "Reemplazos", "Reemplazo:", &core::PRODREEMPLAZOS, "CODREEMPLAZO",
             core::PRR.KEYPRR01});
}

void Update_Equivalencias_INV() {
    runPair({"Update_Equivalencias_INV", "Equivalencias", "Equivalencia:", &core::PRODEQUIVALENCIAS, "CODEQUIVALENCIA",
             core::PRE.KEYPRE01});
}

}  // namespace clinora::stock
