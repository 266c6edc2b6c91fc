#pragma once
// The end of a document's line form: the DET: buffer stored with the
// currency in force (an add for a new line, a put for a changed one).
#include <string>
#include <string_view>

#include "platform/rt/decimal.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::core {

// A failure is shown ("Agregando movimiento. Error :" and the runtime's
// text) and the focus goes to `onFailure`; a stored line leaves GLO:INSERTAR
// and closes the form as completed. Returns the window level to answer with.
int storeLineAndClose(ui::WindowManager& form, int onFailure);

// A line of `quantity` at `price` whose total with its taxes (`rates`, the sum
// of the percentages) does not fit the line's and the document's amount
// fields would be stored cut: its refusal, the "Total:" message followed by
// `hint` on a line of its own; empty when it fits.
std::string lineTooLarge(const rt::Decimal& quantity, const rt::Decimal& price, const rt::Decimal& rates,
                         std::string_view hint);

}  // namespace clinora::core
