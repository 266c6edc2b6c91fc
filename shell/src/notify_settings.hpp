#pragma once
// Who receives the notifications of the business events: the recipients, the
// base list of events they may subscribe to, and their subscriptions.
#include <string>

namespace clinora::shell {

// The recipient form over the SECUSUNOTIFY buffer (GlobalRequest 1 insert,
// 2 change, 3 delete, 6 view): its data, its channels, and its subscriptions,
// made and undone by dragging events between the lists "Disponibles" and "Del
// usuario" (each drop is written at once). GlobalResponse 1 when the
// recipient was stored or deleted (its subscriptions go with it), 2 otherwise.
void Update_USU_NotiFy();

// The base event in the SECUSUBNOTIFY buffer, shown only (view request) and
// only to the maintenance user; any other request is refused.
void Update_base_Notify();

// The subscription in the SECUSUDNOTIFY buffer: its amount check and amount
// are changed here; subscriptions are created only by dragging, so an insert
// request is refused.
void Update_Detalle_DNotify();

// Fills the base list with the events the modules raise when it is empty.
void SeedNotificationEvents();

// The maintenance user of the installation: keys "UsuarioMantenimiento" and
// "ClaveMantenimiento" (sealed, or readable) of section "Seguridad" in the
// program folder's Suite.ini. No user is one when the keys are missing.
// True when the signed-in user is that user and that password is his.
bool SignedInAsMaintenanceUser();

}  // namespace clinora::shell
