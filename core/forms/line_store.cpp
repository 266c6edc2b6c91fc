#include "core/forms/line_store.hpp"

#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/globals.hpp"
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

}  // namespace clinora::core
