#pragma once
// What the product and service windows write: a new or changed product or
// service with its side files, the notifications of changed prices, utilities
// and costs, and the copy, delete and code change of the product list. Each
// write runs in one transaction: it is stored whole or not at all. Functions
// return 0 or the runtime error code (its text is rt::errorText()).
#include <array>
#include <functional>
#include <string>

#include "platform/data/record.hpp"
#include "platform/rt/decimal.hpp"

namespace clinora::stock {

// The values a change is compared with when it is saved.
struct OpeningValues {
    std::array<rt::Decimal, 3> price{}, utility{};
    rt::Decimal current, average, previous;
    std::string department;
    static OpeningValues of(const data::Record& product);
};

// What the product form keeps beside the record.
struct ProductExtras {
    std::array<rt::Decimal, 3> reference{};  // prices in the foreign currency (INVENTIM)
    std::string dosage{};                    // INVENTMLIN
    // A new product's serials typed in the station's TEMPSERIALESPRO under
    // this code; they join the product, under its saved code, and the work
    // file is emptied after the save.
    std::string serialsOf{};
    // A new kit's components typed under this code follow the kit to the
    // code it is saved with (another station may take the code shown).
    std::string componentsOf{};
};

// The department that carries no prices.
inline constexpr const char* kSuppliesDepartment = "9999";

// The department code clipped, followed by its counter + 1 in four digits;
// "" when the department is missing. Nothing is reserved.
std::string nextProductCode(const std::string& department);
// The service counter + 1 in six digits (PAR:CONTADORSER), not reserved.
std::string nextServiceCode();

// The INV: buffer as a new product (automatic code from its department when
// GLO:CODPROAU is 1, the counter taken in the same transaction). Leaves the
// code in INV:CODPRO and GLO:CODPRODET.
int addProduct(const ProductExtras& extras);
// The INV: buffer over the stored product; renews the attributes when the
// department differs from the opening one; then notifies the changes.
int changeProduct(const OpeningValues& opening, const ProductExtras& extras);

// The INV: buffer as a new service (automatic number when DCT:NROAUTOSER).
int addService();
int changeService(const OpeningValues& opening, const ProductExtras& extras);

// The attribute definition in ATR: stored (a new one takes its id as the
// parameters' last attribute id) and applied to every item of its
// department: a new one adds the values missing, a changed one sets every
// value to the default again. All in one transaction.
int storeAttributeDefinition(bool adding);

// The component lines of a kit (one never saved), in one transaction.
int dropComponents(const std::string& kit);

// Empties the station's TEMPSERIALESPRO (a product form starts with none).
void clearWaitingSerials();

// An attribute's text as it is kept for its kind: "N" a number with the
// picture n18.2b, "F" a date typed as day, month and year digits with the
// pattern P##/##/####P (both left-aligned); other kinds as typed.
std::string attributeText(const std::string& type, const std::string& text);

// The attributes of the product's department it does not have yet, with
// their defaults (the ones it has keep their values).
int applyAttributes(const std::string& code, const std::string& department);

enum class NoticeKind { Product, Service };
// One notification per changed price, utility and cost (when notifications are on).
void notifyChanges(NoticeKind kind, const OpeningValues& opening, const data::Record& product);

// The product `code` copied under `newCode` ("" = the department's next code),
// with its stock and movement fields zeroed and no related records.
int copyProduct(const std::string& code, std::string newCode);
// Called once the progress window's lines (GLO:MENSAJE2, GLO:MENSAJE3) name
// the record a deletion or a code change is on.
using ProgressShown = std::function<void()>;
// The product and every record that names it.
int deleteProduct(const std::string& code, const ProgressShown& shown = {});
// Every record that names the product takes `newCode` (cut to 15 characters).
int changeProductCode(const std::string& code, const std::string& newCode, const ProgressShown& shown = {});

}  // namespace clinora::stock
