/*
 * Builds a notification from the parameters and globals and passes it to whichever client is
 * installed. notifySubscribers and notifyUser both go through send, which skips the client when
 * notifications are off and otherwise returns its answer. The outbox client files a record and
 * leaves the text of a failure in a per-thread variable, which lastNotifyProblem reads; the
 * recording client keeps its calls in memory under its own mutex.
 */
#include "core/shared/notify.hpp"

#include "core/dictionary/files/mensajesnotify.hpp"
#include "core/shared/outbox.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/log.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/text.hpp"

namespace clinora::core {

namespace {

// Per thread, so one thread's failure is not overwritten by another's notification.
thread_local std::string t_problem;

Long fileNotification(const char* function, const NotifyArgs& a) {
    t_problem.clear();
    const std::string kept = std::string(function) + " " + std::to_string(a.number) + ": " + a.title;
    if (fileInOutbox(
            MENSAJESNOTIFY, NTS, function,
            [&](MENSAJESNOTIFY_Buffer& n) {
                n.NUMERO = a.number;
                n.MEDIOS = a.channels;
                n.TITULO = a.title;
                n.CONTENIDO = a.content;
            },
            t_problem) != 0) {
        rt::logWarning("coremod", "No se pudo guardar la notificación " + kept + " para enviarla: " + t_problem);
        return -1;
    }
    rt::logInfo("coremod", "Notificación guardada para enviarla: " + kept);
    return 0;
}

}  // namespace

Long OutboxNotificationClient::sendNotifyToSubscribers(const NotifyArgs& a) {
    return fileNotification("sendNotifyToSubscribers", a);
}

Long OutboxNotificationClient::sendNotifyToUser(const NotifyArgs& a) { return fileNotification("sendNotifyToUser", a); }

std::string lastNotifyProblem() { return t_problem; }

Long RecordingNotificationClient::sendNotifyToSubscribers(const NotifyArgs& a) {
    return record("sendNotifyToSubscribers", a);
}

Long RecordingNotificationClient::sendNotifyToUser(const NotifyArgs& a) { return record("sendNotifyToUser", a); }

Long RecordingNotificationClient::record(const char* function, const NotifyArgs& a) {
    std::lock_guard lock(m_);
    calls_.push_back({function, a});
    return 0;
}

std::vector<RecordingNotificationClient::Call> RecordingNotificationClient::calls() const {
    // Returns a copy made under the lock, so the caller can walk it while other threads add calls.
    std::lock_guard lock(m_);
    return calls_;
}

void RecordingNotificationClient::clear() {
    std::lock_guard lock(m_);
    calls_.clear();
}

namespace {

std::mutex g_clientMutex;
// Never null: it starts as an outbox, and setNotificationClient replaces a null with a new one, so
// send calls it without a test.
std::shared_ptr<NotificationClient> g_client = std::make_shared<OutboxNotificationClient>();

Long send(bool toUser, Long number, std::string_view title, std::string_view body) {
    // Cleared before the switch is tested, so a skipped notification leaves no earlier problem
    // behind.
    t_problem.clear();
    if (!notificationsOn()) return 0;
    DCT.MEDIANOTIFY = "1|2|3";
    DCT.NRONOTIFY = number;
    DCT.TITULONOTIFY = title;
    DCT.CONTENIDONOTIFY = std::string(body) + notifySignature();
    // The arguments are read back from the globals, so the client gets the text as those fields
    // hold it.
    const NotifyArgs a{DCT.HOSTNOTIFY.str(),  DCT.PUERTONOTIFY,       DCT.TOKENORVEXBEACON.str(), DCT.NRONOTIFY,
                       DCT.MEDIANOTIFY.str(), DCT.TITULONOTIFY.str(), DCT.CONTENIDONOTIFY.str()};
    // Holding its own reference keeps this client alive if another thread installs a different one
    // during the call, and the mutex is free by then.
    std::shared_ptr<NotificationClient> client = notificationClient();
    return toUser ? client->sendNotifyToUser(a) : client->sendNotifyToSubscribers(a);
}

}  // namespace

std::shared_ptr<NotificationClient> notificationClient() {
    std::lock_guard lock(g_clientMutex);
    return g_client;
}

std::shared_ptr<NotificationClient> setNotificationClient(std::shared_ptr<NotificationClient> client) {
    if (!client) client = std::make_shared<OutboxNotificationClient>();
    std::lock_guard lock(g_clientMutex);
    // After the swap the parameter holds the previous client, which is what goes back to the
    // caller.
    std::swap(g_client, client);
    return client;
}

bool notificationsOn() { return DCT.ACTIVARORVEXBEACON == 1 && !rt::clip(DCT.TOKENORVEXBEACON.str()).empty(); }

std::string notifySignature() {
    return "Usuario: " + GLO.CODUSER.str() + " Fecha: " + rt::formatDate(rt::today(), "@d06b") +
           " Hora: " + rt::formatTime(rt::clock(), "@t03");
}

std::string notifyAmount(const rt::Decimal& amount) { return amount.toString(); }

Long notifySubscribers(Long event, std::string_view title, std::string_view body) {
    return send(false, event, title, body);
}

Long notifyUser(Long userNumber, std::string_view title, std::string_view body) {
    return send(true, userNumber, title, body);
}

}  // namespace clinora::core
