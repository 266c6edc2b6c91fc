#pragma once
// What an appointment brings to its medical invoice: the charge checked and
// the line of its service. No window here.
#include <cstdint>
#include <string>

#include "sales/lines/line_store.hpp"

namespace clinora::sales::medical {

// What an appointment brings to its invoice, checked.
struct AppointmentCharge {
    std::string patient, specialist, service, insurance;
    std::int32_t intermediary = 0;
    std::int32_t number = 0;
    std::string refusal;  // not empty: the message, and nothing is invoiced
};
// Reads appointment `number` with its patient (PRO:), specialist (SVD:) and
// service (INV:) and checks them against the working date `today`.
AppointmentCharge chargeOfAppointment(std::int32_t number, std::int32_t today);
// "Particular" (or nothing) is a private appointment; anything else is insured.
bool insured(const std::string& insurance);

// Adds the line of `service` for the open `document` with `specialist`,
// priced by the document's level and the fee scale of the customer in PRO:,
// taxed by the document's customer's tax kind. Empty on success, else the message (nothing
// stored).
std::string addServiceLine(const std::string& service, const std::string& specialist,
                           const lines::LineContext& document);

}  // namespace clinora::sales::medical
