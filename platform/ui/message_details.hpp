#pragma once
// A box that says in a short line what happened and keeps the explanation for
// whoever asks for it: the text before the mark is the box's, what follows it
// is shown under the box's "Mostrar detalles" (in a test script's message, the
// text holds both, split by the mark).
#include <string>

namespace clinora::ui {

inline constexpr char kDetailsMark = '\f';

// An error box ("Mensaje de Error", OK) with its details; "|" breaks a line in both.
void ShowErrorWithDetails(const std::string& text, const std::string& details);

}  // namespace clinora::ui
