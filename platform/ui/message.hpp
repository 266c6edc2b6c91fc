#pragma once
// Message boxes in the system's words. The title names the kind and, unless
// the caller gives one, fixes the icon. Boxes go through rt::message, so the
// renderer or a test script answers them.
#include <string>

#include "platform/rt/message.hpp"

namespace clinora::ui {

inline constexpr const char* TITLE_ERROR = "Mensaje de Error";
inline constexpr const char* TITLE_WARNING = "Mensaje de Advertencia";
inline constexpr const char* TITLE_NOTICE = "Mensaje de Notificación";
inline constexpr const char* TITLE_CONFIRM = "Mensaje de Confirmación";
inline constexpr const char* TITLE_USER = "Mensaje al usuario";
inline constexpr const char* TITLE_ALERT = "Mensaje de Alerta";
inline constexpr const char* TITLE_DONE = "Felicitaciones";
inline constexpr const char* TITLE_INVALID_REQUEST = "Solicitud inválida";

// The icon that goes with a title (its known spellings included).
rt::Icon iconForTitle(const std::string& title);

// A box; Icon::None takes the title's icon.
unsigned Message(const std::string& text, const std::string& title, rt::Icon icon = rt::Icon::None,
                 unsigned buttons = rt::BUTTON_OK, unsigned defaultButton = 0);

// The usual kinds.
void Warn(const std::string& text);       // Advertencia, OK
void ShowError(const std::string& text);  // Error, OK
void Inform(const std::string& text);     // al usuario, OK
// Confirmación, Yes and No; true on Yes. No is the default unless told.
bool Confirm(const std::string& text, bool yesIsDefault = false);

// A form asked for a request it does not allow says so ("Solicitud inválida")
// and does not open: insert, change or delete.
void RefuseRequest(int request);

// The lines of a box ("|" starts a new line).
std::string messageLines(const std::string& text);

}  // namespace clinora::ui
