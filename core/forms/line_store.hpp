#pragma once
// The end of a document's line form: the DET: buffer stored with the
// currency in force (an add for a new line, a put for a changed one).
#include "platform/ui/window_manager.hpp"

namespace clinora::core {

// A failure is shown ("Agregando movimiento. Error :" and the runtime's
// text) and the focus goes to `onFailure`; a stored line leaves GLO:INSERTAR
// and closes the form as completed. Returns the window level to answer with.
int storeLineAndClose(ui::WindowManager& form, int onFailure);

}  // namespace clinora::core
