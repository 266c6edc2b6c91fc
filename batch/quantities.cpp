// Recounts of committed and ordered quantities, and the count reset.
#include "batch/passes.hpp"
#include "batch/walk.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"

namespace clinora::batch {

using core::DET;
using core::INV;

int RecountOrders(OrderQuantity which, Progress& p) {
    // A reference into the shared INV buffer, so it means the quantity of whichever product the
    // buffer holds when it is used.
    data::DecimalRef& target = which == OrderQuantity::Committed ? INV.CANRESERVADA : INV.CANODC;
    const char* type = which == OrderQuantity::Committed ? "PEDxCLI" : "PED";
    p.open("Un momento por favor......", "Analizando inventario...");
    // Clearing and adding in one transaction: a broken run leaves the old
    // quantities, never half of them cleared.
    const int rc = inTransaction({&core::INVENTML, &core::DETMOVML}, [&] {
        // First pass: the filter is constantly true, so a product without any pending line also
        // ends at zero.
        INV.clear();
        int rc = rewrite(
            core::INVENTML, INV.KEYINV01, [] { return true; },
            [&] {
                target = rt::Value(Decimal{});
                return core::INVENTML.file().put();
            });
        if (rc) return rc;
        DET.clear();
        DET.TIPTRAN = type;
        DET.PROCESADO = 0;
        return rewrite(
            core::DETMOVML, DET.KEYDET12, [&] { return DET.TIPTRAN.get() == type && DET.PROCESADO == 0; },
            [&] {
                p.show("Un momento por favor......", "Procesando precios del Producto : " + DET.CODPRO.get(), "");
                INV.clear();
                INV.CODPRO = DET.CODPRO.get();
                // Returning 0 reports success, so a line whose product cannot be read is passed
                // over and does not fail the recount.
                if (core::INVENTML.file().get(INV.KEYINV01)) return 0;
                // Such a product was zeroed by the first pass and gets nothing added, so it stays
                // at 0.
                if (INV.DESCRIP1.get().starts_with('?')) return 0;
                // Adds to what earlier lines left in the stored record: lines of 2 and 3.5 make it
                // 2, then 5.5.
                target += DET.CANTIDAD.get();
                return core::INVENTML.file().put();
            });
    });
    // Reached after a failure too, because rc is only handed back below.
    p.close();
    return rc;
}

int ClearCounts(Progress& p) {
    p.open("Un momento por favor......", "Borrando cantidades según conteo...");
    const int rc = inTransaction({&core::INVENTML}, [&] {
        INV.clear();
        return rewrite(
            core::INVENTML, INV.KEYINV01, [] { return true; },
            [&] {
                p.show("Un momento por favor......", "Borrando cantidades según conteo...",
                       "Procesando : " + INV.DESCRIP1.get());
                // All five counts are zeroed before the single put, and the other fields go back
                // as they were read.
                for (data::DecimalRef* f : {&INV.CONTEO1, &INV.CONTEO2, &INV.CONTEO3, &INV.CONTEO4, &INV.CONTEO5})
                    *f = rt::Value(Decimal{});
                return core::INVENTML.file().put();
            });
    });
    p.close();
    return rc;
}

}  // namespace clinora::batch
