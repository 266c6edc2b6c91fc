/*
 * Takes one document line from the list's request to its result. askDocumentLine gives the list a
 * procedure to run; through runDocumentLine a request is refused, carried out as a delete or
 * passed on to the form, according to GlobalRequest. The outcome returns in GlobalResponse, while
 * GLO:INSERTAR and GLO:ESCAPAR tell the document window whether to open the next line or go to the
 * totals. The form works directly on the shared DET: and INV: buffers, so a product must have been
 * read into INV: before it is taken into the line.
 */
#include "core/forms/document_line_form.hpp"

#include <string>
#include <utility>
#include <vector>

#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/tempdetseriales.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/banks/bank_list.hpp"
#include "core/shared/control_number.hpp"
#include "core/shared/transaction.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/events.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/message.hpp"

namespace clinora::core {

namespace level = ui::level;

namespace {

// The line's waiting serials go with it, so that they never go with another
// line: they bear the line's stamp under the document's control.
void dropLineSerials(const std::string& control, const std::string& stamp) {
    data::RecordFile& t = TEMPDETSERIALES.file();
    // Closed again at the end only when it was opened here; a file already open stays open for
    // whoever uses it.
    const bool opened = !t.isOpen();
    if (opened && t.openOrCreate()) return;
    // Positions are gathered first and the rows erased afterwards, so that erasing does not
    // disturb the read in key order. The scan ends at the first other stamp; a row with the same
    // stamp under another control is passed over and stays.
    std::vector<data::Position> rows;
    t.buffer().clear();
    TDE.FECHORA = stamp;
    if (t.setKeyFrom(TDE.KEYTDE04) == 0)
        while (t.next() == 0 && rt::equalText(TDE.FECHORA.get(), stamp))
            if (TDE.CONTROL.get() == control) rows.push_back(t.position());
    bool left = false;
    for (const data::Position& p : rows)
        if (t.get(p) == 0 && t.erase() != 0) left = true;
    if (opened) t.close();
    if (left) tellFailedWrite("Algún serial de la línea quitada no se soltó.");
}

}  // namespace

int DocumentLineForm::Init() {
    GLO.INSERTAR = 0;
    const bool isNew = ui::GlobalRequest == ui::InsertRecord;
    if (isNew) primeLine();
    const int rc = WindowManager::Init();
    if (rc != level::Benign) return rc;
    openLine(isNew);
    return rc;
}

int DocumentLineForm::Kill() {
    backKeys(false);
    return WindowManager::Kill();
}

void DocumentLineForm::backKeys(bool on) {
    if (on) {
        ui::setKeyAlias(ui::key::UP, ui::key::SHIFT_TAB);
        ui::setKeyAlias(ui::key::ESC, ui::key::SHIFT_TAB);
    } else if (backKeys_) {
        // Only aliases this form set are cleared: a form that never reached the fields past the
        // product leaves Up and Esc as it found them.
        ui::clearKeyAlias(ui::key::UP);
        ui::clearKeyAlias(ui::key::ESC);
    }
    backKeys_ = on;
}

void DocumentLineForm::aside(const std::function<void()>& run) {
    ui::clearKeyAliases();
    run();
    backKeys(true);
}

void DocumentLineForm::stampLine(const std::string& control, std::size_t width) {
    DET.CONTROL = control;
    const std::string stamp = GETNUMCONTROL();
    DET.FECHORA = width == 0 ? stamp : rt::toCString(stamp, int(width));
}

int DocumentLineForm::TakeAlertKey() {
    const int f = Field(), k = KeyCode();
    // The first entry for a field and key wins, so a second onKeys for the same pair is never
    // reached.
    for (const LineKey& e : keys_)
        if (e.field == f && e.key == k) return e.run(k);
    return WindowManager::TakeAlertKey();
}

void DocumentLineForm::onKeys(int field, const std::vector<int>& keys, const KeyCommand& run) {
    for (int k : keys) {
        // Without the alert the key would not arrive at TakeAlertKey, and its entry in the table
        // would stay unanswered.
        window.ref(field).alert(k);
        keys_.push_back({field, k, run});
    }
}

void DocumentLineForm::leaveFromCode(int code) {
    onKeys(code, {ui::key::ESC, ui::key::UP, ui::key::DOWN}, [this](int k) { return closeLine(k == ui::key::ESC); });
}

int DocumentLineForm::addLineButtons() {
    const int ok = window.button("?OK", "&Aceptar").isDefault();
    CancelControl = window.button("?Cancel", "&Salir");
    return ok;
}

bool DocumentLineForm::lookUpProduct(const std::string& text, bool byReference) {
    data::RecordFile& f = INVENTML.file();
    f.buffer().clear();
    if (byReference)
        INV.CODREF = text;
    else
        INV.CODPRO = text;
    return !text.empty() && f.get(byReference ? INV.KEYINV05 : INV.KEYINV01) == 0;
}

int DocumentLineForm::closeLine(bool escaping) {
    // With 0 here nextDocumentLine finds no stored line, which ends the chain of new lines. Up and
    // Down leave GLO:ESCAPAR as it was; only Esc sets it.
    GLO.INSERTAR = 0;
    if (escaping) GLO.ESCAPAR = 1;
    PostClose();
    return level::Notify;
}

int DocumentLineForm::noProduct(int description) {
    if (Request == ui::ChangeRecord) {
        DET.DESCRIP1 = "";
        window.enable(description);
        Reset(true);
        Select(description);
    }
    return level::Notify;
}

void DocumentLineForm::takeProduct() {
    DET.CODFABRICANTE = INV.CODFABRICANTE.get();
    DET.CODPRO = INV.CODPRO.get();
    DET.DESCRIP1 = INV.DESCRIP1.get();
    DET.CANTIDAD = rt::Value(rt::Decimal(1));
}

// DET:CONTROL and DET:FECHORA are left alone, so the line keeps its document and its stamp while
// the rest is keyed again.
void DocumentLineForm::clearLine() {
    DET.CODPRO = "";
    DET.DESCRIP1 = "";
    for (auto* f : {&DET.CANTIDAD, &DET.PRECOSUNI, &DET.TOTAL}) *f = rt::Value(rt::Decimal());
    DET.MESVENC = 0;
    DET.FECHAVENCE = 0;
}

void DocumentLineForm::dropProduct() {
    DET.CODPRO = "";
    DET.DESCRIP1 = "";
    GLO.NOMPRO = "";
    Reset(true);
}

int DocumentLineForm::backTo(int field) {
    checked_ = false;
    return stayOn(field);
}

int DocumentLineForm::stayOn(int field) {
    Reset(true);
    window.setTouched(field);
    return focus(field);
}

int DocumentLineForm::focus(int field) {
    Select(field);
    return level::Notify;
}

int DocumentLineForm::extendedTextKey(int field, const std::function<void()>& open) {
    if (DCT.ACTAMPLIAR != 1)
        ui::Warn("Ud. no esta autorizado para usar la descripción ampliada");
    else if (open)
        open();
    // The extended text changes no value of the line: its checks stand.
    return stayOn(field);
}

// By name, 'N' with "ASPI" gives SELINFO "N" and both CAMPOINFO and NOMPRO "ASPI"; any other
// letter leaves NOMPRO empty, so no name remains from an earlier query.
void DocumentLineForm::pickerQuery(char by, const std::string& text) {
    GLO.SELINFO = std::string(1, by);
    GLO.CAMPOINFO = text;
    GLO.NOMPRO = by == 'N' ? text : std::string();
}

bool DocumentLineForm::runPicker(void (*picker)()) {
    ui::GlobalRequest = ui::SelectRecord;
    picker();
    ui::GlobalRequest = 0;
    // This clears the back keys' aliases too, without touching backKeys_; a field that still needs
    // them must call backKeys(true) again.
    ui::clearKeyAliases();
    return ui::GlobalResponse == ui::RequestCompleted;
}

void runDocumentLine(bool refused, std::initializer_list<const FileHandle*> files, const std::function<void()>& run,
                     const std::function<bool()>& drop) {
    const int request = ui::GlobalRequest;
    // `refused` stops every request, a delete included, but a blank product code stops only a
    // change: a line without product can still be deleted.
    if (refused || (request == ui::ChangeRecord && rt::clip(DET.CODPRO.get()).empty())) {
        GLO.INSERTAR = 0;
        GLO.ESCAPAR = 0;
        ui::GlobalRequest = 0;
        ui::GlobalResponse = ui::RequestCancelled;
        return;
    }
    if (request == ui::DeleteRecord) {
        ui::GlobalRequest = 0;
        // `drop` takes over the whole delete: the line's waiting serials are then its business, as
        // dropLineSerials is not called on this path.
        if (drop) {
            ui::GlobalResponse = drop() ? ui::RequestCompleted : ui::RequestCancelled;
            return;
        }
        // Both keys are copied before the delete, so the serials are found whatever the DET:
        // buffer holds afterwards. They are dropped only once the line is gone; a failed delete
        // keeps them.
        const std::string control = DET.CONTROL.get(), stamp = DET.FECHORA.get();
        const bool gone = DETMOVML.relate().Delete(true) == data::Level::Benign;
        if (gone) dropLineSerials(control, stamp);
        ui::GlobalResponse = gone ? ui::RequestCompleted : ui::RequestCancelled;
        return;
    }
    // GlobalRequest is still set at this point, because the form's Init reads it to know whether
    // the line is new.
    banks::OpenFiles open({}, files);
    run();
}

void askDocumentLine(ui::BrowseClass& list, int request, std::function<void()> form, const std::string& control) {
    GLO.ESCAPAR = 0;
    // The procedure stays in the list after this call returns, so it owns `form`; anything the
    // form refers to must live as long as the list may run it.
    list.UpdateProcedure = [form = std::move(form)] {
        form();
        return int(ui::GlobalResponse);
    };
    list.DeleteThroughForm = true;
    if (request == ui::InsertRecord) {
        // A new line starts from a cleared record: the list leaves in the
        // buffer the last row it read, another document's line among them.
        DETMOVML.buffer().clear();
        DET.CONTROL = control;
    }
    list.Ask(request);
}

bool nextDocumentLine(ui::WindowManager& window, ui::BrowseClass& list, int insert) {
    if (GLO.INSERTAR != 1) return false;
    list.ResetFromBottom();
    // The next form is opened by a posted event, not by a call from here, so the present command
    // finishes first and the forms do not nest.
    window.Post(ui::event::Accepted, insert);
    return true;
}

bool highlightedLine(ui::BrowseClass& list, const rt::Decimal& lines) {
    return lines > 0 && list.UpdateBuffer() && !rt::clip(DET.CODPRO.get()).empty();
}

bool highlightedLine(ui::BrowseClass& list) {
    return list.Records() > 0 && list.UpdateBuffer() && !rt::clip(DET.CODPRO.get()).empty();
}

}  // namespace clinora::core
