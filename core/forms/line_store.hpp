#pragma once
// The end of a document's line form: the DET: buffer stored with the
// currency in force (an add for a new line, a put for a changed one).
#include <string>
#include <string_view>

#include "platform/rt/decimal.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::core {

// A failure is shown ("Agregando movimiento. Error :" and the runtime's
// text, or the product gone) and the focus goes to `onFailure`; a stored line
// leaves GLO:INSERTAR and closes the form as completed. Returns the window
// level to answer with.
int storeLineAndClose(ui::WindowManager& form, int onFailure);
// The line just stored shown whole and its registered fields remembered, so
// that the history key (Ctrl+') brings them back in the next line's form.
// storeLineAndClose does it; a form that stores its own way calls it.
void rememberLine(ui::WindowManager& form);

// Inside a transaction over DETMOVML and the product alias INVALIAS: the
// line's product read again, `gone` when another station deleted it since
// the line was opened (a line without product is not looked for), then the
// DET: buffer added (insert) or put. 0 or the runtime error.
int writeLineIn(bool insert, bool& gone);
// The text of a line store that failed: the product gone, else `prefix` and
// the runtime's text.
std::string lineWriteFailure(bool gone, std::string_view prefix);
// A product gone since the line was opened (another station deleted it).
std::string productGoneMessage(const std::string& code);

// A line of `quantity` at `price` whose total with its taxes (`rates`, the sum
// of the percentages) does not fit the line's and the document's amount
// fields would be stored cut: its refusal, the "Total:" message followed by
// `hint` on a line of its own; empty when it fits.
std::string lineTooLarge(const rt::Decimal& quantity, const rt::Decimal& price, const rt::Decimal& rates,
                         std::string_view hint);

}  // namespace clinora::core
