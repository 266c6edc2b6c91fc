#pragma once
// The notification client: hands a notification to the notification service,
// which delivers it to the subscribers of an event or to one user. The
// process has one client; this station has no service, so until a real
// transport is set it is the outbox, which files each notification in
// MENSAJESNOTIFY ("NOTSALID.TPS") for whatever delivers them.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/dictionary/globals.hpp"
#include "platform/rt/decimal.hpp"

namespace clinora::core {

// The seven arguments of both calls, in their order.
struct NotifyArgs {
    std::string host;      // DCT:HOSTNOTIFY
    Long port = 0;         // DCT:PUERTONOTIFY
    std::string token;     // DCT:TOKENORVEXBEACON
    Long number = 0;       // event number, or a user's registration number
    std::string channels;  // DCT:MEDIANOTIFY, "1|2|3"
    std::string title;     // DCT:TITULONOTIFY
    std::string content;   // DCT:CONTENIDONOTIFY
};

class NotificationClient {
public:
    virtual ~NotificationClient() = default;
    // To the users subscribed to event `a.number`.
    virtual Long sendNotifyToSubscribers(const NotifyArgs& a) = 0;
    // To the one user whose registration number is `a.number`.
    virtual Long sendNotifyToUser(const NotifyArgs& a) = 0;
    // True when it only keeps what it is given, to be sent later (or never):
    // the window that sends must not say it was sent.
    virtual bool keepsForLater() const { return false; }
};

// Files each notification in the outbox, to be sent (ESTADO 0), with the call
// that would take it, and logs it; the token stays out. 0 when filed, -1 when
// not (logged, and told by lastNotifyProblem()).
class OutboxNotificationClient final : public NotificationClient {
public:
    Long sendNotifyToSubscribers(const NotifyArgs& a) override;
    Long sendNotifyToUser(const NotifyArgs& a) override;
    bool keepsForLater() const override { return true; }
};

// Keeps every call (which function, with its arguments) and answers 0 at
// once. Safe to call from several threads.
class RecordingNotificationClient final : public NotificationClient {
public:
    struct Call {
        std::string function;  // "sendNotifyToSubscribers" or "sendNotifyToUser"
        NotifyArgs args;
    };
    Long sendNotifyToSubscribers(const NotifyArgs& a) override;
    Long sendNotifyToUser(const NotifyArgs& a) override;
    bool keepsForLater() const override { return true; }
    std::vector<Call> calls() const;
    void clear();

private:
    Long record(const char* function, const NotifyArgs& a);
    mutable std::mutex m_;
    std::vector<Call> calls_;
};

// The process's client. setNotificationClient(nullptr) puts the outbox back;
// the previous client is returned.
std::shared_ptr<NotificationClient> notificationClient();
std::shared_ptr<NotificationClient> setNotificationClient(std::shared_ptr<NotificationClient> client);

// Event numbers of the system's notifications.
enum NotifyEvent : Long {
    CreditCustomerAdded = 1,
    ProductPriceChanged = 10,
    SaleAboveMaximum = 60,
    DailySummary = 65,
    MonthlySummary = 66,
    ChequeAboveMaximum = 90,
    ChequePayeeChanged = 91,
};

// True while notifications are switched on: DCT:ACTIVARORVEXBEACON is 1 and
// DCT:TOKENORVEXBEACON is not blank.
bool notificationsOn();

// The ending of every notification's content: "Usuario: " GLO:CODUSER
// " Fecha: " today (@d06b) " Hora: " the time (@t03).
std::string notifySignature();

// An amount as a notification's text writes it: plain, without grouping and
// without fixed decimals (1500.5, 1500, 0.25).
std::string notifyAmount(const rt::Decimal& amount);

// Sends `body` followed by the signature with `title`, to the subscribers of
// `event` or to the user `userNumber`, when notifications are on: sets
// DCT:MEDIANOTIFY ("1|2|3"), DCT:NRONOTIFY, DCT:TITULONOTIFY and
// DCT:CONTENIDONOTIFY, then calls the client with the host, port and token of
// the parameters. What the client answers is given back (0 when nothing was
// sent, below 0 when it failed); the caller's operation goes on either way.
Long notifySubscribers(Long event, std::string_view title, std::string_view body);
Long notifyUser(Long userNumber, std::string_view title, std::string_view body);

// Why this thread's last notification could not be filed; empty when it was.
std::string lastNotifyProblem();

}  // namespace clinora::core
