// The commission of a sales line.
#include "sales/lines/line_commission.hpp"

#include <string>

#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "platform/rt/clipped.hpp"
#include "sales/lines/line_rules.hpp"
#include "sales/lines/line_windows.hpp"

namespace clinora::sales::lines::form {

using namespace core;
using rt::clipped;

namespace {

// The prompt, when one is set, has the last word on the code: an empty answer or one not found in
// SERVIDORES returns early, so the line keeps the blank provider and zero commission its caller
// has just written. The commission is worked out on DET.TOTAL, which must be final by then.
void takeProvider(const ProductTerms& p, std::string provider) {
    if (windows().provider) provider = windows().provider(provider);
    if (provider.empty()) return;
    SERVIDORES.buffer().clear();
    SVD.CODSER = provider;
    if (SERVIDORES.file().get(SVD.KEYSVD01) != 0) return;
    DET.CODSER = provider;
    const Commission c = providerCommission(p, {SVD.PORCOMISION.get(), SVD.MONTOCOMISION.get()}, DET.TOTAL.get());
    DET.PORCOMISION = rt::Value(c.percent);
    DET.MONTOCOMISION = rt::Value(c.amount);
}

// Unlike the provider, the code goes onto the line before its record is looked up, so a seller not
// on file stays in DET.CODVEN while the name and commission fields are left as they were.
void takeSalesperson(const ProductTerms& p, std::string seller) {
    if (windows().salesperson) seller = windows().salesperson(seller);
    if (seller.empty()) return;
    DET.CODVEN = seller;
    VENALIAS.buffer().clear();
    AVE.CODVEN = seller;
    if (VENALIAS.file().get(AVE.KEYVEN01) != 0) return;
    DET.NOMBRE = AVE.NOMBRE.get();
    // The DET.COMISVEN already on the line is one of the inputs and is overwritten with the result
    // just below, so its value before this call matters.
    const SalesCommission c = salespersonCommission(
        p, {AVE.PORVENBAJO.get(), {AVE.PORVENP1.get(), AVE.PORVENP2.get(), AVE.PORVENP3.get()}}, DET.PRECIO,
        DET.PRECOSUNI.get(), DET.PORDES.get(), DET.CANTIDAD.get(), DET.COMISVEN.get());
    DET.COMISVEN = rt::Value(c.sales);
    DET.COMISCOB = rt::Value(rt::Decimal(0));
    DET.COMISTIP = c.kind;
    DET.PORCOMISION = rt::Value(c.percent);
    DET.MONTOCOMISION = rt::Value(c.sales);
}

}  // namespace

// INV: must hold the line's product when this runs. A product that uses a provider never asks for
// a salesperson, even with DCT.VENPORDET at 1.
void takeProviderOrSalesperson(bool keptLine) {
    // Both codes are read before DET.CODSER is blanked below; read later, a kept line would have
    // no provider to propose.
    const std::string provider = keptLine ? clipped(DET.CODSER.get()) : "";
    const std::string seller = keptLine ? clipped(DET.CODVEN.get()) : "";
    DET.CODSER = "";
    DET.PORCOMISION = rt::Value(rt::Decimal(0));
    DET.MONTOCOMISION = rt::Value(rt::Decimal(0));
    const ProductTerms p = ProductTerms::of(INVENTML.buffer());
    if (INV.USASERVIDOR == 1)
        takeProvider(p, provider);
    else if (DCT.VENPORDET == 1)
        takeSalesperson(p, seller);
}

}  // namespace clinora::sales::lines::form
