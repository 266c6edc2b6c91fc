// "Total" of a charge or discharge and "Traslados o traspasos entre
// almacenes" of a transfer: the date and the copies, then the posting and
// the printed copies. One window; the document kind gives its texts. The gym
// edition's "Total" posts on warehouse "01" and prints nothing.
#include <cstdlib>
#include <string>

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/parties/parties.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/notice.hpp"
#include "platform/ui/window_manager.hpp"
#include "reports/formats/formats.hpp"
#include "stock/movements/movements.hpp"
#include "stock/movements/saving.hpp"
#include "stock/serials/serial_files.hpp"

namespace clinora::stock {

using core::ALM;
using core::CPD;
using core::DCT;
using core::GLO;
namespace key = ui::key;
namespace level = ui::level;

namespace {

// Shared by the two period checks, the one on leaving the date and the one in post().
constexpr const char* kOutOfPeriod = "Fecha de emisión o expedición de la transacción no esta dentro del periodo.";

// The transfer is tested first, so the gym flag changes the name only for a charge or a discharge.
const char* totalsProcedureOf(Movement kind, bool gym) {
    return kind == Movement::Transfer ? "totalfacTRAS" : gym ? "totalfacCARDES_GYM" : "totalfacCARDES";
}

// Works on the caller's request in place: the entries write the date and copies into doc_,
// TakeAccepted and TakeAlertKey steer between the fields, and post() hands the request to
// saveMovement. A stored document ends in stored(); other ways out leave stored_ false, which is
// how posted() tells them apart after Run().
class TotalsWindow : public ui::WindowManager {
public:
    // The base is built before kind_ and gym_, so its procedure name is taken from doc rather than
    // from the members.
    explicit TotalsWindow(SavingRequest& doc)
        : WindowManager(totalsProcedureOf(doc.kind, doc.gym)), doc_(doc), kind_(doc.kind), gym_(doc.gym) {
        ui::Window& w = window;
        using C = core::CPDOCUML_Record::F;
        w.props().title = kind_ == Movement::Transfer ? "Traslados o traspasos entre almacenes" : "Total";
        w.props().rect = {0, 0, 260, 80};
        w.prompt("?Prompt:FECEMIS", gym_ ? "Fecha:" : "Fecha de Emisión o expedición:");
        // Bound straight to the request's header, so once the window is updated the keyed date is
        // what the period check and the posting read.
        date_ = w.entry("?CPD:FECEMIS", "@d06b")
                    .use(ui::bindField(doc_.header, C::FECEMIS))
                    .required()
                    .requiredMark(gym_)
                    .tip(kind_ == Movement::Transfer ? "Fecha de Emisión del Documento"
                                                     : "Fecha de Emisión o expedición del Documento")
                    .alert(key::UP)
                    .alert(key::ESC)
                    .alert(key::SHIFT_TAB);
        w.prompt("?Prompt:CANCOPIAS", "Copias:");
        // The copies are an int in the request and text in the entry. Text that doesn't start with
        // a number becomes 0, and the setter refuses nothing.
        copies_ = w.entry("?GLO:CANCOPIAS", "@n02")
                      .use(ui::bindWith([this] { return std::to_string(doc_.copies); },
                                        [this](const std::string& v) {
                                            doc_.copies = std::atoi(v.c_str());
                                            return true;
                                        }))
                      .alert(key::UP)
                      .alert(key::ESC)
                      .alert(key::SHIFT_TAB);
        ok_ = w.button("?OK", "&Aceptar").isDefault().alert(key::UP);
        if (!gym_) RegisterHistory(date_);  // the date of the last document posted
    }

    int Init() override {
        // Replaces the copies the request came with, before the base Init runs.
        doc_.copies = GLO.COPIAS;
        int rc = WindowManager::Init();
        if (rc != level::Benign) return rc;
        // Down moves on as Tab does, through the date's check.
        ui::setKeyAlias(key::DOWN, key::TAB);
        // The message below names a single warehouse: a transfer has two and the gym edition posts
        // on "01", so both skip it.
        if (kind_ == Movement::Transfer || gym_) return rc;
        core::ALMACEN.access().Open();
        // Drops what an earlier read left in the record before the code is set as the key. The
        // message further down reads ALM after the Close, from this same buffer.
        core::ALMACEN.file().buffer().clear();
        ALM.CODIGO = doc_.warehouse;
        core::ALMACEN.file().get(ALM.KEYALM01);
        core::ALMACEN.access().Close();
        ui::Message(std::string(kind_ == Movement::Charge ? "El cargo se efectuara del almacen : "
                                                          : "El descargo se efectuara del almacen : ") +
                        ALM.CODIGO.get() + " " + ALM.NOMBRE.get(),
                    "Mensaje al Usuario");
        return rc;
    }

    int Kill() override {
        // The alias is not tied to this window, so Down would go on acting as Tab after it closed.
        // post() clears it earlier on its own path; this covers the other exits.
        ui::clearKeyAliases();
        return WindowManager::Kill();
    }

    int TakeSelected() override {
        // Marks the copies as touched on arrival, so that passing over them unchanged still counts
        // as accepted; TakeAccepted opens the observations from there.
        if (Field() == copies_) window.setTouched(copies_);
        return WindowManager::TakeSelected();
    }

    int TakeAlertKey() override {
        const int f = Field(), k = KeyCode();
        // Leaves without posting: stored_ stays false and the pending document is not touched.
        if (f == date_ && (k == key::UP || k == key::ESC)) {
            PostClose();
            return level::Notify;
        }
        if (f == date_ && k == key::SHIFT_TAB) {
            // The date left backwards is not checked yet; "&Aceptar" still is.
            Update();
            doc_.header.FECVENC = doc_.header.FECEMIS + doc_.header.DIASVEN;
            Reset(true);
            Select(ok_);
            return level::Notify;
        }
        if (f == copies_ && (k == key::UP || k == key::ESC || k == key::SHIFT_TAB)) {
            // Only Up and Esc pass the observations by; Shift+Tab leaves the copies as accepted.
            if (k == key::SHIFT_TAB && GLO.OBSERVACION == 1 && !gym_) observations();
            Select(date_);  // back; Enter moves on
            return level::Notify;
        }
        if (f == ok_ && k == key::UP) {
            Select(copies_);
            return level::Notify;
        }
        return WindowManager::TakeAlertKey();
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == date_) {
            if (!inPeriod()) {
                ui::Message(kOutOfPeriod, kind_ == Movement::Transfer ? ui::TITLE_WARNING : "Mensaje al Usuario");
                // A transfer or gym document falls back to DCT.FECHAPROCESO, while another charge
                // or discharge keeps the refused date on screen to be corrected.
                if (kind_ == Movement::Transfer || gym_) doc_.header.FECEMIS = DCT.FECHAPROCESO;
                Reset(true);
                Select(date_);
                return level::Notify;
            }
            // Dates are day numbers, so the term is simply added: a document dated 80000 with 30
            // days falls due on 80030.
            doc_.header.FECVENC = doc_.header.FECEMIS + doc_.header.DIASVEN;
            return level::Benign;
        }
        if (f == copies_) {
            if (GLO.OBSERVACION == 1 && !gym_) observations();
            return level::Benign;
        }
        if (f == ok_) return post();
        return WindowManager::TakeAccepted();
    }

private:
    // The observations are stored under GLO:CONTROL and keyed in the
    // observation lines: this document's control is put there for them, and
    // they open on empty lines, whatever another window left.
    void observations() {
        GLO.CONTROL = doc_.control;
        // The list holds pointers, so the loop empties the globals themselves and not copies.
        for (auto* line : {&GLO.OBS1, &GLO.OBS2, &GLO.OBS3, &GLO.OBS4, &GLO.OBS5, &GLO.OBS6, &GLO.OBS7, &GLO.OBS8,
                           &GLO.OBS9, &GLO.OBS10})
            *line = "";
        core::Observaciones();
    }

    // Both limits belong to the period: with 80000 to 80030, a date of 80030 passes and 80031 is
    // refused.
    bool inPeriod() const { return doc_.header.FECEMIS >= GLO.FECPRODES && doc_.header.FECEMIS <= GLO.FECPROHAS; }

    // Checks the date again because Shift+Tab reaches the button without the check in
    // TakeAccepted. Both refusals return to the date before anything is written.
    int post() {
        Update();
        // Zero is no date. It is caught ahead of the period check, so the user goes back to the
        // field without the out-of-period message.
        if (doc_.header.FECEMIS == 0) {
            Select(date_);
            return level::Notify;
        }
        if (!inPeriod()) {
            ui::Message(kOutOfPeriod, kind_ == Movement::Transfer ? ui::TITLE_WARNING : "Mensaje al Usuario");
            if (gym_) {
                doc_.header.FECEMIS = DCT.FECHAPROCESO;
                Reset(true);
            }
            Select(date_);
            return level::Notify;
        }
        const core::Saved<MovementWritten> result = saveMovement(doc_);
        // Cleared before any box is shown, so Down has its own meaning again in the messages that
        // follow.
        ui::clearKeyAliases();
        if (!result.saved.stored) {
            // Nothing was stored: the pending lines stay for correction.
            core::showFailure(result.saved);
            PostClose();
            return level::Notify;
        }
        core::GLO.NUMFAC = core::Long(result.number);
        // The status line tells this document, not what an earlier window stored.
        const char* what = kind_ == Movement::Charge      ? "Cargo "
                           : kind_ == Movement::Discharge ? "Descargo "
                                                          : "Traslado ";
        // The number is the stored six-digit text: charge 42 reads "Cargo 000042 guardado".
        ui::Notice(what + result.saved.number + " guardado");
        // Only a warning: the document is already stored, and the flow goes on to the printing and
        // stored().
        if (result.counterExceeded) {
            const char* text = kind_ == Movement::Charge ? "Se ha excedido el contador de cargos."
                               : kind_ == Movement::Discharge
                                   ? (gym_ ? "Se ha excedido el contador de descargos."
                                           : "Se ha excedido el contador de descargos...........")
                                   : "Se ha excedido en contador de traslados o traspasos";
            ui::Message(text, kind_ == Movement::Transfer ? ui::TITLE_WARNING : "Mensaje al Usuario");
        }
        if (gym_) {
            // Set only after the posting, because the header is stored with the warehouse the
            // request named. Returning here also skips the printing.
            doc_.warehouse = "01";
            MGLO.DEPOSITO = "01";
            return stored();
        }
        const std::string report = reports::documentFormat(kind_ == Movement::Charge      ? "cargosalinventario"
                                                           : kind_ == Movement::Discharge ? "descargosdelinventario"
                                                                                          : "trasladosentredepositos");
        // Must come before stored(), which clears the CPD: buffer where the posting left the
        // header for the formats.
        printMovement(doc_.control, report, doc_.copies);
        return stored();
    }

    // The common end of a successful posting, printed or not. It empties the header buffer and the
    // control because publishedMovement builds a request from them, and the next one would
    // otherwise start from this document.
    int stored() {
        SaveHistory();
        core::CPDOCUML.file().buffer().clear();
        GLO.CONTROL = "";
        GLO.CODIGO = "";
        MGLO.GRABO = 1;
        // Set before the close is posted, so posted() already answers true when Run() returns.
        stored_ = true;
        SetResponse(ui::RequestCompleted);
        PostClose();
        return level::Notify;
    }

public:
    bool posted() const { return stored_; }

private:
    // A reference, so the request must outlive the window; edits stay in it even when nothing is
    // posted.
    SavingRequest& doc_;
    Movement kind_;
    bool gym_;
    bool stored_ = false;
    // Filled by the constructor and compared with Field() to tell which control an event belongs
    // to.
    int date_ = 0, copies_ = 0, ok_ = 0;
};

// The totals window opened alone: the movement the globals name.
void runTotals(Movement kind, bool gym = false) {
    // The request lives only for this call; what remains afterwards is in the globals, such as
    // GLO.NUMFAC and MGLO.GRABO = 1 after a posting.
    SavingRequest doc = publishedMovement(kind, gym);
    totalMovement(doc);
}

}  // namespace

// Gathers the request from the globals, for callers that hold none of their own. The warehouse
// fields are filled whatever the kind.
SavingRequest publishedMovement(Movement kind, bool gym) {
    SavingRequest doc;
    doc.kind = kind;
    doc.gym = gym;
    doc.control = GLO.CONTROL.str();
    doc.warehouse = clipped(MGLO.DEPOSITO.str());
    doc.from = clipped(GLO.CODALMENT.str());
    doc.to = clipped(GLO.CODALMREC.str());
    // The flag counts only for a discharge; a charge or transfer gets false even while
    // MGLO.VACONIVA is 1.
    doc.withTax = kind == Movement::Discharge && MGLO.VACONIVA == 1;
    doc.header.copyFrom(CPD);  // the header keyed before, as the buffer holds it
    return doc;
}

// Returns true only when the document was stored. The date and copies in doc may have changed
// either way.
bool totalMovement(SavingRequest& doc) {
    TotalsWindow w(doc);
    w.Run();
    return w.posted();
}

// Only 1 means a discharge; any other value opens the charge.
void totalfacCARDES() { runTotals(MGLO.CARGODESCARGO == 1 ? Movement::Discharge : Movement::Charge); }
void totalfacTRAS() { runTotals(Movement::Transfer); }
void totalfacCARDES_GYM() { runTotals(MGLO.CARGODESCARGO == 1 ? Movement::Discharge : Movement::Charge, true); }

}  // namespace clinora::stock
