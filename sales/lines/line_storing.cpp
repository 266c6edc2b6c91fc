// The sales line form's stores: the line prepared and written.
#include "sales/lines/line_storing.hpp"

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/line_store.hpp"
#include "platform/rt/decimal.hpp"
#include "platform/ui/message.hpp"
#include "sales/lines/line_commission.hpp"
#include "sales/lines/line_globals.hpp"
#include "sales/lines/line_rules.hpp"

namespace clinora::sales::lines::form {

using namespace core;

std::string LineStoring::tooLarge(std::string_view hint) {
    // The three tax rates are summed by absolute value, so a negative one cannot offset another:
    // 16 and -5 count as 21.
    return lineTooLarge(DET.CANTIDAD.get(), DET.PRECOSUNI.get(),
                        INV.IMPPOR.get().abs() + INV.IMPPOR2.get().abs() + INV.IMPPOR3.get().abs(), hint);
}

bool LineStoring::isKit() { return INV.PROCOMPUESTO == 1; }

void LineStoring::setTransactionType() const {
    DET.TIPTRAN = transactionType(document_.kind);
    if (document_.kind == DocumentKind::Invoice) DET.PROCESADO = 1;
}

// Needs DET.TOTAL already set, since the taxes are worked out on it. It writes nothing to the
// file; `afterDiscount` later stores what is left here in DET.
void LineStoring::prepare(bool newLine) const {
    DET.CODIGO = document_.customer;
    setTransactionType();
    takeProviderOrSalesperson(!newLine);
    applyTaxesAndCosts({document_.customerKind, DCT.ACTIMP2 == 1, DCT.ACTIMP3 == 1, LDCT.CONTRIFORMAL == 1});
    DET.CODALENT = warehouse_;
}

bool LineStoring::write(bool newLine, const char* addPrefix) const {
    if (newLine) {
        DET.TIPODET = isKit() ? 4 : 0;
        // Only a new line takes the current exchange factor and currency sign; a changed one keeps
        // those it was stored with.
        DET.FACTORCAMBIO = rt::Value(DCT.FACTORCAMBIO.get());
        DET.SIGNOMONEDA = DCT.SIGNOMONEDA.str();
    } else if (DET.TIPODET == 3) {
        DET.TIPODET = 0;
    }
    const std::string failure = storeLine(newLine, addPrefix, kind_.kitPricedByComponents, document_.priceLevel);
    if (failure.empty()) return true;
    ui::ShowError(failure);
    GLO.INSERTAR = 0;
    return false;
}

bool LineStoring::direct(bool newLine) const {
    // Total and discount are worked out again from quantity, price and discount percentage,
    // replacing the total the price step left, and before the taxes that depend on them.
    const LineAmounts a = directAmounts(DET.CANTIDAD.get(), DET.PRECOSUNI.get(), DET.PORDES.get());
    DET.TOTAL = rt::Value(a.total);
    DET.MONTODESCUENTO = rt::Value(a.discount);
    DET.CODIGO = document_.customer;
    DET.CODALREC = "";
    DET.CODALENT = warehouse_;
    if (document_.kind != DocumentKind::DeliveryNote) {
        setTransactionType();
        takeProviderOrSalesperson(!newLine);
    }
    applyTaxesAndCosts({document_.customerKind, DCT.ACTIMP2 == 1, DCT.ACTIMP3 == 1, LDCT.CONTRIFORMAL == 1});
    return write(newLine, MSG_ADD_DIRECT);
}

// Computes no amounts: it relies on `prepare` having filled the line.
bool LineStoring::afterDiscount(bool newLine) const {
    if (newLine && DCT.VENPORDET != 1) DET.CODVEN = document_.salesperson;
    return write(newLine, MSG_ADD_DISCOUNT);
}

// Leaves DET.TIPTRAN and DET.CODIGO alone, so the caller sets both first, as `kitQuantity` does.
bool LineStoring::atNoPrice(bool newLine) const {
    for (auto* f : {&DET.PRECOSUNI, &DET.TOTAL, &DET.PORDES, &DET.MONTODESCUENTO}) *f = rt::Value(rt::Decimal(0));
    DET.CODALREC = "";
    DET.CODALENT = warehouse_;
    takeProviderOrSalesperson(!newLine);
    return write(newLine, MSG_ADD_ZERO_PRICE);
}

}  // namespace clinora::sales::lines::form
