#include "core/forms/line_store.hpp"

#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/rt/fields.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/ui/events.hpp"
#include "platform/ui/message.hpp"

namespace clinora::core {

int storeLineAndClose(ui::WindowManager& form, int onFailure) {
    DET.FACTORCAMBIO = rt::Value(DCT.FACTORCAMBIO.get());
    DET.SIGNOMONEDA = DCT.SIGNOMONEDA.str();
    data::RecordFile& d = DETMOVML.file();
    const bool insert = form.Request == ui::InsertRecord;
    if ((insert ? d.add() : d.put()) != 0) {
        ui::ShowError(std::string(insert ? "Agregando movimiento. Error :" : "Modificando movimiento. Error :") +
                      rt::errorText());
        form.Select(onFailure);
        return ui::level::Notify;
    }
    GLO.INSERTAR = insert ? 1 : 0;
    form.SetResponse(ui::RequestCompleted);
    form.PostClose();
    return ui::level::Notify;
}

std::string lineTooLarge(const rt::Decimal& quantity, const rt::Decimal& price, const rt::Decimal& rates,
                         std::string_view hint) {
    const data::FieldDef& f = DET.TOTAL.field();
    const rt::Decimal total = (quantity * price).round(2);
    const rt::Decimal withTaxes = total + (total * rates.abs() / rt::Decimal(100)).round(2);
    std::string refusal = rt::tooLargeFor("Total", withTaxes, f.size, f.places);
    if (!refusal.empty()) refusal += "|" + std::string(hint);
    return refusal;
}

}  // namespace clinora::core
