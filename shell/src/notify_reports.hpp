#pragma once
// The two prints of the notification settings: a recipient's subscriptions
// and the base list of events, each previewed before it goes to the printer.
#include "platform/report/document.hpp"

namespace clinora::shell {

// The subscriptions of the recipient in the SECUSUNOTIFY buffer (SECN:CODUSER),
// by module word and number.
void Imp_Notificaciones_Usuario();
// Every event of the base list, by module word and number.
void Imp_Notificaciones_Base();

// Their pages, for the two procedures and the tests.
report::Document recipientNotificationsDocument();
report::Document baseNotificationsDocument();

}  // namespace clinora::shell
