// Consumption of the documents a saved document's lines were copied from:
// orders, quotes, delivery notes and held invoices.
#include <vector>

#include "core/dictionary/files/ampliada.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/detseriales.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/data/file_errors.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/message.hpp"
#include "sales/posting/failure.hpp"
#include "sales/posting/internal.hpp"
#include "sales/posting/posting.hpp"

namespace clinora::sales::posting {

using namespace core;
using detail::clipped;
using rt::Decimal;

std::uint8_t ConsumptionAnswer = 0;

namespace {

int sourceFailed() {
    return detail::fail("Error consumiendo el documento de origen. Error: ",
                        "Consumiendo origen producto " + clipped(DET.CODPRO.get()));
}

// The source line of the line in DET: into ADE:; 0, ERR_NOT_FOUND or the error.
int readSource() {
    DETALIAS.buffer().clear();
    ADE.FECHORA = clipped(DET.FHIMPORTAR.get());
    ADE.CODPRO = DET.CODPRO.get();
    return DETALIAS.file().get(ADE.KEYDET05);
}

// The records of `f` from the key values in its buffer for which `same` holds, erased.
template <class Same>
int eraseFrom(data::RecordFile& f, int key, Same same) {
    std::vector<data::Position> at;
    if (int rc = f.setKeyFrom(key)) return rc == data::ERR_NOT_FOUND ? 0 : rc;
    while (f.next() == 0 && same()) at.push_back(f.position());
    for (const data::Position& p : at) {
        if (int rc = f.get(p)) return rc;
        if (int rc = f.erase()) return rc;
    }
    return 0;
}

// Every serial of `product` in the source document.
int dropSerials(const std::string& control, const std::string& product) {
    DETSERIALES.buffer().clear();
    DES.CONTROL = control;
    DES.CODPRO = product;
    return eraseFrom(DETSERIALES.file(), DES.KEYDES03,
                     [&] { return clipped(DES.CONTROL.get()) == control && clipped(DES.CODPRO.get()) == product; });
}

// The extended description of a source line, when it has one.
int dropExtended(const std::string& control, const std::string& stamp) {
    AMPALIAS.buffer().clear();
    AAM.CONTROL = control;
    AAM.FECHORA = stamp;
    const int rc = AMPALIAS.file().get(AAM.KEYAMP01);
    if (rc == data::ERR_NOT_FOUND) return 0;
    return rc ? rc : AMPALIAS.file().erase();
}

// The source header goes when the last of its lines went.
int dropHeaderIfEmpty(const std::string& control) {
    SGLO.NUMCON = control;
    DETALIAS.buffer().clear();
    ADE.CONTROL = control;
    int rc = DETALIAS.file().setKeyRange(ADE.KEYDET03, 1);
    if (rc == 0) rc = DETALIAS.file().next();
    if (rc == 0 && clipped(ADE.CONTROL.get()) == control) return 0;
    if (rc != 0 && rc != data::ERR_NOT_FOUND && rc != data::ERR_NOT_AVAILABLE) return rc;
    CPDALIAS.buffer().clear();
    ACP.CONTROL = control;
    rc = CPDALIAS.file().get(ACP.KEYCPD01);
    if (rc == data::ERR_NOT_FOUND) return 0;
    return rc ? rc : CPDALIAS.file().erase();
}

// The source line in ADE: takes the line's quantity; an exhausted one goes
// with its serials, its extended description and, when last, its header.
int consumeOne(bool cashOnly) {
    const std::string type = clipped(ADE.TIPTRAN.get());
    const Decimal quantity = DET.CANTIDAD.get();
    const bool deliveryNote = type == "N/E";
    if (deliveryNote) ADE.CANTIDADFAC += quantity;
    // The cash-only window only counts what a delivery note had invoiced.
    if (cashOnly && deliveryNote) return DETALIAS.file().put() ? sourceFailed() : 0;
    ADE.CANTIDAD -= quantity;
    if (ADE.CANTIDAD.get() > Decimal(0)) return DETALIAS.file().put() ? sourceFailed() : 0;
    const std::string control = clipped(ADE.CONTROL.get()), product = clipped(ADE.CODPRO.get()),
                      stamp = clipped(ADE.FECHORA.get());
    if (DETALIAS.file().erase() || dropSerials(control, product) || dropExtended(control, stamp) ||
        dropHeaderIfEmpty(control))
        return sourceFailed();
    return 0;
}

// The source quote in ADE:, every line and the header.
int dropWholeQuote() {
    const std::string control = clipped(ADE.CONTROL.get());
    SGLO.NUMCON = control;
    std::vector<data::Position> lines;
    DETALIAS.buffer().clear();
    ADE.CONTROL = control;
    int rc = DETALIAS.file().setKeyRange(ADE.KEYDET03, 1);
    if (rc == 0)
        while (DETALIAS.file().next() == 0 && clipped(ADE.CONTROL.get()) == control)
            lines.push_back(DETALIAS.file().position());
    else if (rc != data::ERR_NOT_FOUND)
        return sourceFailed();
    for (const data::Position& at : lines) {
        if (DETALIAS.file().get(at)) return sourceFailed();
        const std::string product = clipped(ADE.CODPRO.get()), stamp = clipped(ADE.FECHORA.get());
        if (DETALIAS.file().erase() || dropSerials(control, product) || dropExtended(control, stamp))
            return sourceFailed();
    }
    CPDALIAS.buffer().clear();
    ACP.CONTROL = control;
    rc = CPDALIAS.file().get(ACP.KEYCPD01);
    if (rc == data::ERR_NOT_FOUND) return 0;
    return rc || CPDALIAS.file().erase() ? sourceFailed() : 0;
}

// Asks once per save whether orders and quotes are consumed.
void ask(const char* question) { ConsumptionAnswer = ui::Confirm(question) ? 2 : 1; }

}  // namespace

namespace detail {

int consumeSourceIn(bool cashOnly) {
    if (ConsumptionAnswer == 6) return 0;
    const int rc = readSource();
    if (rc == data::ERR_NOT_FOUND) return 0;
    if (rc) return sourceFailed();
    const std::string type = clipped(ADE.TIPTRAN.get());
    if (type == "PEDxCLI") {
        if (ConsumptionAnswer == 0) {
            ask(cashOnly ? "Desea Ud. Eliminar (Consumir) el(los) pedidos(s) origen ?"
                         : "¿Desea Ud. eliminar (Consumir) el(los) pedidos(s) origen?|De no hacerlo deberá ajustar "
                           "posteriormente la catidad comprometida|de cada uno de los productos presentes en el "
                           "pedido de origen.");
            if (ConsumptionAnswer == 1) return 0;
        }
        return ConsumptionAnswer == 2 ? consumeOne(cashOnly) : 0;
    }
    if (type == "PRE") {
        if (ConsumptionAnswer == 0) {
            switch (DCT.ACCIONPRESUPUESTO) {
            case 1: ConsumptionAnswer = 6; return dropWholeQuote();
            case 2: ConsumptionAnswer = 1; return 0;
            default:
                ask(cashOnly ? "Desea Ud. Eliminar (Consumir) la (las) cotizaciones(es) de origen ?"
                             : "¿Desea Ud. Eliminar (Consumir) la (las) cotización(es) de origen?");
                if (ConsumptionAnswer == 1) return 0;
            }
        }
        return ConsumptionAnswer == 2 ? consumeOne(cashOnly) : 0;
    }
    return consumeOne(cashOnly);
}

int consumeHeldInvoiceSourceIn() {
    const int rc = readSource();
    if (rc == data::ERR_NOT_FOUND) return 0;
    if (rc) return sourceFailed();
    ADE.CANTIDAD -= DET.CANTIDAD.get();
    if (ADE.CANTIDAD.get() > Decimal(0)) return DETALIAS.file().put() ? sourceFailed() : 0;
    const std::string control = clipped(ADE.CONTROL.get());
    if (dropSerials(control, clipped(ADE.CODPRO.get())) || DETALIAS.file().erase() || dropHeaderIfEmpty(control))
        return sourceFailed();
    return 0;
}

}  // namespace detail

namespace {
std::string consumptionEntry() { return "Consumiendo origen producto " + clipped(DET.CODPRO.get()); }
}  // namespace

int consumeSource(bool cashOnly) {
    return detail::inPostingTransaction([cashOnly] { return detail::consumeSourceIn(cashOnly); }, consumptionEntry);
}

int consumeHeldInvoiceSource() {
    return detail::inPostingTransaction(detail::consumeHeldInvoiceSourceIn, consumptionEntry);
}

}  // namespace clinora::sales::posting
