// The text-message record, the sender, and the outbox that stands in for the
// service on a station without one.
#include "core/dictionary/files/mensajessms.hpp"
#include "core/shared/outbox.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/log.hpp"
#include "platform/rt/text.hpp"
#include "receivables/sms/sms.hpp"

namespace clinora::receivables {

using namespace core;

namespace {

std::string joined(const SmsTarget& t) { return std::string(rt::clip(t.areaCode)) + std::string(rt::clip(t.number)); }

// Files the message; the account's user and password stay out.
class Outbox final : public SmsSender {
public:
    // Several destinations go into one outbox record, separated by commas. A failed write is only
    // logged and answered with -1, so a message that could not be filed does not stop the caller.
    std::int32_t sendSMSTxt(const SmsMessage& m) override {
        std::string to;
        for (const SmsTarget& t : m.to) to += (to.empty() ? "" : ",") + joined(t);
        std::string why;
        const int rc = fileInOutbox(
            MENSAJESSMS, SMS, m.origin,
            [&](MENSAJESSMS_Buffer& s) {
                s.DESTINO = to;
                s.MENSAJE = std::string(rt::clip(m.text));
            },
            why);
        if (rc != 0) rt::logWarning("recvmod", "No se pudo guardar el mensaje de texto para enviarlo: " + why);
        return rc == 0 ? 0 : -1;
    }
};

Outbox outbox;
SmsSender* current = &outbox;

}  // namespace

// Three blank fields lead the record, and each destination adds a field of its own, so its length
// follows the size of `to`.
std::string SmsMessage::record() const {
    std::string r = " | | |" + std::string(rt::clip(user)) + "|" + std::string(rt::clip(password)) + "|" +
                    std::string(rt::clip(text)) + "|";
    for (const SmsTarget& t : to) r += joined(t) + "|";
    return r;
}

// Null brings back the outbox, so current never points to nothing. The pointer is not owned: a
// replacement must outlive its use, and a test can hand the returned sender back to restore it.
SmsSender* setSmsSender(SmsSender* sender) {
    SmsSender* before = current;
    current = sender ? sender : &outbox;
    return before;
}

SmsSender& smsSender() { return *current; }

void sendSms(const std::string& text, const std::vector<SmsTarget>& to, const std::string& origin, bool split) {
    SmsMessage m;
    m.user = DCT.USUARIO_SMS_EMP.str();
    m.password = DCT.CLAVE_SMS_EMP.str();
    m.to = to;
    m.origin = origin;
    const std::string whole(rt::clip(text));
    std::vector<std::string> parts{whole};
    // Length is counted in characters, not bytes, so an accented letter is never cut in half.
    // There is one cut only: 130 characters go as 100 and 30, and 250 as 100 and 150.
    if (split && rt::utf8Length(whole) > 100)
        parts = {std::string(rt::utf8Left(whole, 100)), std::string(rt::utf8Sub(whole, 100, std::string::npos))};
    for (const std::string& p : parts) {
        m.text = std::string(rt::clip(p));
        smsSender().sendSMSTxt(m);  // the result tells the sender nothing
    }
}

std::string documentBalanceText(long days, const std::string& balance, const std::string& number) {
    if (days > 0)
        return "Ud. presenta un saldo vencido a " + std::to_string(days) + " días de Bs.F " + balance +
               " factura nro. " + number;
    return "Ud. presenta un saldo no vencido de Bs.F " + balance + " factura nro. " + number;
}

// Empty amounts drop out together with their label: "100.00", "", "50.00", "" names only the 30
// and 90 day ages. Callers must therefore pass an empty string, not "0.00", for an age with
// nothing due.
std::string overdueByAgeText(const std::string amounts[4]) {
    static const char* const kAges[4] = {" A 30d ", " A 60d ", " A 90d ", " + 90d "};
    std::string t = "Resumen de Saldos Vencidos ";
    for (int i = 0; i < 4; ++i)
        if (!amounts[i].empty()) t += kAges[i] + amounts[i];
    return t;
}

std::string overdueTotalText(const std::string& total) {
    return "Estimado cliente ud. presenta un saldo vencido de Bs.F " + total;
}

}  // namespace clinora::receivables
