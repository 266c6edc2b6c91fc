/*
 * Stores the DET line buffer after a fresh check that its product still exists, and turns the
 * result into what the form does next. storeLineAndClose sets the currency, runs writeLineIn
 * inside withinTransaction, then either shows the text of lineWriteFailure and stays open, or
 * remembers the line and closes. The gone flag travels beside the error code so that a deleted
 * product gets its own message.
 */
#include "core/forms/line_store.hpp"

#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/shared/transaction.hpp"
#include "platform/data/file_errors.hpp"
#include "platform/rt/fields.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/events.hpp"
#include "platform/ui/message.hpp"

namespace clinora::core {

std::string productGoneMessage(const std::string& code) {
    return "El producto " + code + " ya no existe: otra estación lo eliminó.|La línea no fue guardada.";
}

int writeLineIn(bool insert, bool& gone) {
    gone = false;
    const std::string code(rt::clip(DET.CODPRO.get()));
    if (!code.empty()) {
        INVALIAS.buffer().clear();
        AIN.CODPRO = code;
        if (int r = INVALIAS.file().get(AIN.KEYINV01)) {
            // Any other error comes back with gone still false, and so gets the runtime's text.
            gone = r == data::ERR_NOT_FOUND;
            return r;
        }
    }
    return insert ? DETMOVML.file().add() : DETMOVML.file().put();
}

std::string lineWriteFailure(bool gone, std::string_view prefix) {
    if (gone) return productGoneMessage(std::string(rt::clip(DET.CODPRO.get())));
    return std::string(prefix) + rt::errorText();
}

int storeLineAndClose(ui::WindowManager& form, int onFailure) {
    DET.FACTORCAMBIO = rt::Value(DCT.FACTORCAMBIO.get());
    DET.SIGNOMONEDA = DCT.SIGNOMONEDA.str();
    const bool insert = form.Request == ui::InsertRecord;
    bool gone = false;
    if (withinTransaction({&DETMOVML.file(), &INVALIAS.file()}, [&] { return writeLineIn(insert, gone); }) != 0) {
        ui::ShowError(
            lineWriteFailure(gone, insert ? "Agregando movimiento. Error :" : "Modificando movimiento. Error :"));
        form.Select(onFailure);
        return ui::level::Notify;
    }
    rememberLine(form);
    GLO.INSERTAR = insert ? 1 : 0;
    form.SetResponse(ui::RequestCompleted);
    form.PostClose();
    return ui::level::Notify;
}

void rememberLine(ui::WindowManager& form) {
    // What the store computed (a total, a cost) may not be on the screen yet.
    form.window.display();
    form.SaveHistory();
}

std::string lineTooLarge(const rt::Decimal& quantity, const rt::Decimal& price, const rt::Decimal& rates,
                         std::string_view hint) {
    const data::FieldDef& f = DET.TOTAL.field();
    const rt::Decimal total = (quantity * price).round(2);
    // Rates count by their absolute value: 3 at 10.00 gives 30.00, and rates of 16 or -16 both add
    // 4.80, so 34.80 is tested against the size of DET.TOTAL.
    const rt::Decimal withTaxes = total + (total * rates.abs() / rt::Decimal(100)).round(2);
    std::string refusal = rt::tooLargeFor("Total", withTaxes, f.size, f.places);
    if (!refusal.empty()) refusal += "|" + std::string(hint);
    return refusal;
}

}  // namespace clinora::core
