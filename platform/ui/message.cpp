/*
 * Puts the application's kinds of message into boxes shown by rt::message. The functions for
 * warnings, errors, questions and refusals pick a title and go through Message, which takes the
 * icon from that title if the caller names none and returns the button that answered. No state is
 * kept between calls.
 */
#include "platform/ui/message.hpp"

#include "platform/ui/message_details.hpp"

#include "platform/ui/events.hpp"

#include <algorithm>

#include "platform/rt/text.hpp"

namespace clinora::ui {
namespace {

bool startsWith(const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; }

}  // namespace

// The prefixes stop before an accented letter, so "Mensaje de Confirmación" matches on "mensaje de
// confirmaci" however its ending is written. A title that matches nothing keeps Icon::None.
rt::Icon iconForTitle(const std::string& title) {
    // Accented letters compare as written, enough for the fixed titles.
    const std::string t = rt::lowerAscii(title);
    if (startsWith(t, "mensaje de error")) return rt::Icon::Hand;
    if (startsWith(t, "mensaje de confirmaci")) return rt::Icon::Question;
    // "Advertencia" also appears misspelt in some windows.
    if (startsWith(t, "mensaje de adver") || startsWith(t, "mensaje de notificaci") ||
        startsWith(t, "mensaje de alerta"))
        return rt::Icon::Exclamation;
    if (startsWith(t, "mensaje al usuario") || t == "felicitaciones") return rt::Icon::Asterisk;
    if (startsWith(t, "solicitud inv")) return rt::Icon::Exclamation;
    return rt::Icon::None;
}

unsigned Message(const std::string& text, const std::string& title, rt::Icon icon, unsigned buttons,
                 unsigned defaultButton) {
    if (icon == rt::Icon::None) icon = iconForTitle(title);
    return rt::message(text, title, icon, buttons, defaultButton);
}

void Warn(const std::string& text) { Message(text, TITLE_WARNING); }
void ShowError(const std::string& text) { Message(text, TITLE_ERROR); }
void ShowErrorWithDetails(const std::string& text, const std::string& details) {
    // The mark is added only when there are details, so an empty explanation gives the same box as
    // ShowError.
    Message(details.empty() ? text : text + kDetailsMark + details, TITLE_ERROR);
}
void Inform(const std::string& text) { Message(text, TITLE_USER); }

// Only an answer of exactly BUTTON_YES counts as consent; any other value reads as No.
bool Confirm(const std::string& text, bool yesIsDefault) {
    return Message(text, TITLE_CONFIRM, rt::Icon::Question, rt::BUTTON_YES | rt::BUTTON_NO,
                   yesIsDefault ? rt::BUTTON_YES : rt::BUTTON_NO) == rt::BUTTON_YES;
}

void RefuseRequest(int request) {
    // Whatever is neither insert nor delete gets the update text.
    const char* text = request == InsertRecord   ? "Esta forma no puede ser usada para incluir registros"
                       : request == DeleteRecord ? "Esta forma no puede ser utilizada para eliminar el registro"
                                                 : "Esta forma no puede ser utilizada para actualizar el registro";
    Message(text, TITLE_INVALID_REQUEST);
}

std::string messageLines(const std::string& text) {
    std::string s = text;
    std::replace(s.begin(), s.end(), '|', '\n');
    return s;
}

}  // namespace clinora::ui
