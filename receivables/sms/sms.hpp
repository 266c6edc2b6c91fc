#pragma once
// Text messages to customers and to the company: the record the text-message
// service takes, and the sender it goes through. This station has no
// service: the default sender files each message in the outbox
// (MENSAJESSMS) for whatever delivers them, without the account's password.
#include <cstdint>
#include <string>
#include <vector>

namespace clinora::receivables {

struct SmsTarget {
    std::string areaCode, number;
};

struct SmsMessage {
    std::string user, password;  // the company's account with the service
    std::string text;
    std::vector<SmsTarget> to;  // one or two destinations
    std::string origin;         // the window that sent it
    // " | | |user|password|text|destination|[second destination|]": each
    // field without its trailing blanks, a destination its area code and
    // number joined.
    std::string record() const;
};

class SmsSender {
public:
    virtual ~SmsSender() = default;
    // The service's one call; its result has no meaning to the senders.
    virtual std::int32_t sendSMSTxt(const SmsMessage& message) = 0;
};
// The sender in use (the outbox unless replaced); returns the one before.
SmsSender* setSmsSender(SmsSender* sender);
SmsSender& smsSender();

// Sends `text` with the company's account (DCT:USUARIO_SMS_EMP,
// DCT:CLAVE_SMS_EMP); with `split` a text longer than 100 characters goes
// as two messages, the first 100 characters and the rest.
void sendSms(const std::string& text, const std::vector<SmsTarget>& to, const std::string& origin, bool split = false);

// The texts of a customer's balance: one document (`days` overdue, 0 or
// less not yet due), the overdue amounts by age (30, 60, 90 and over 90
// days), and the overdue total.
std::string documentBalanceText(long days, const std::string& balance, const std::string& number);
std::string overdueByAgeText(const std::string amounts[4]);
std::string overdueTotalText(const std::string& total);

// "SMS": the customers' balances from the scheduler's work list, one message
// per marked row; "Clientes par envío SMS": one typed text to the marked
// customers; "SMS Ventas diarias": the day's cash and credit sales to the
// company's numbers.
void SMS_Clientes_CxC();
inline void SMS_CLIENTES_CXC() { SMS_Clientes_CxC(); }
void SMS_Clientes_Libre();
inline void SMS_CLIENTES_LIBRE() { SMS_Clientes_Libre(); }
void SMS_Ventas_Dia();
inline void SMS_VENTAS_DIA() { SMS_Ventas_Dia(); }

}  // namespace clinora::receivables
