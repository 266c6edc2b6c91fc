/*
 * Builds the same small stock database before each movement test and gives the tests short ways to
 * add to it and read it back. Records are written with put: its lambda fills the shared buffer of
 * one file (INV, SER, DET, PAR). The readers fetch or count through those same buffers, so a call
 * to one of them can replace the record a test has just loaded. Settings live in globals as well,
 * which is why set-up assigns them for each test and tear-down clears those that switch behaviour.
 */
#pragma once
// A station with five warehouses, three products (one with serials, one
// kit), the parameters record and the rights of the movement windows.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/detseriales.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/seriales.hpp"
#include "core/dictionary/files/tempdetseriales.hpp"
#include "core/tests/stock_document_station.hpp"
#include "platform/rt/date.hpp"
#include "stock/movements/movements.hpp"
#include "stock/movements/saving.hpp"

namespace clinora::stock::testing {

using namespace core;
using namespace core::testing;

inline rt::Decimal dec(const char* s) { return rt::Decimal::parse(s); }

class MovementStation : public StockDocumentStation {
protected:
    void SetUp() override {
        StockDocumentStation::SetUp();
        warehouses({"01", "02", "03", "04", "05"});
        put(PARAMEML, [] {
            // parameter() looks the record up by this key value, so both must stay 1. The three
            // counters start at different numbers, so reading or advancing the wrong one shows.
            PAR.CONTROL = 1;
            PAR.NROINICAR = 41;
            PAR.NROINIDES = 7;
            PAR.NROINITRAS = 125;
        });
        product("A1", "Aspirina", {"10", "3", "0"});
        // The 2 units in warehouse 01 match the two serials stored below; change one and the other
        // must follow.
        product("S1", "Monitor", {"2", "0", "0"}, true);
        product("K1", "Botiquin", {"0", "0", "0"});
        put(SERIALES, [] { serial("01", "S1", "M-001"); });
        put(SERIALES, [] { serial("01", "S1", "M-002"); });
        // The process date lies inside the range of 1 to 31 March set below; a test of dates out
        // of range has to move one of them.
        today_ = rt::date(3, 15, 2026);
        DCT.FECHAPROCESO = today_;
        GLO.FECPRODES = rt::date(3, 1, 2026);
        GLO.FECPROHAS = rt::date(3, 31, 2026);
        GLO.COPIAS = 0;
        GLO.CODUSER = "ANA";
        DCT.TRANINVCAR = 1;
        DCT.TRANINVDES = 1;
        MGLO = {};
        GLO.CONTROL = "";
    }
    void TearDown() override {
        // The probe is set through a free function, so one left by a test would still be there for
        // the next.
        setSavingProbe({});
        DCT.TRANINVCAR = 0;
        DCT.TRANINVDES = 0;
        MGLO = {};
        StockDocumentStation::TearDown();
    }

    // A product with its stock in warehouses 01..03 and its average cost 5.
    static void product(const std::string& code, const std::string& name, std::array<const char*, 3> stock,
                        bool serials = false) {
        put(INVENTML, [&] {
            INV.CODPRO = code;
            INV.DESCRIP1 = name;
            INV.UNIDAD = "UND";
            INV.EXISTENCIA = rt::Value(dec(stock[0]));
            INV.EXISTENCIA2 = rt::Value(dec(stock[1]));
            INV.EXISTENCIA3 = rt::Value(dec(stock[2]));
            // Average cost 5 and current cost 6 differ on purpose of the checks: 2 units give 10
            // or 12, which tells which cost was used.
            INV.COSTOPRO = rt::Value(dec("5"));
            INV.COSTOACT = rt::Value(dec("6"));
            INV.IMPPOR = rt::Value(dec("12"));
            INV.USASERIAL = serials ? 1 : 0;
            // The kit mark hangs on the code K1 alone; a second kit needs a change here.
            INV.PROCOMPUESTO = code == "K1" ? 1 : 0;
        });
    }
    // Fills the buffer and writes nothing, so it serves both to store a serial and to set the key
    // values for serialIn().
    static void serial(const char* warehouse, const char* product, const char* number) {
        SER.CODIGO = warehouse;
        SER.CODPRO = product;
        SER.SERIAL = number;
    }
    // A pending line of `control` with its total at the average cost.
    static void pendingLine(const std::string& control, const std::string& stamp, const std::string& product,
                            const char* quantity, const char* total = nullptr) {
        put(DETMOVML, [&] {
            DET.CONTROL = control;
            DET.FECHORA = stamp;
            DET.CODPRO = product;
            DET.CANTIDAD = rt::Value(dec(quantity));
            // The total is stored as passed and is 0 when left out; for 2 units at cost 5 the
            // caller passes "10".
            DET.TOTAL = rt::Value(dec(total ? total : "0"));
        });
    }

    static rt::Decimal stock(const std::string& product, const std::string& warehouse) {
        // Loads the product into INV, from which warehouseStock() then reads; the product must be
        // on file, as the result of the fetch is not looked at.
        fetch(INVENTML, INV.KEYINV01, [&] { INV.CODPRO = product; });
        return warehouseStock(warehouse);
    }
    static bool serialIn(const std::string& warehouse, const std::string& product, const std::string& number) {
        return fetch(SERIALES, SER.KEYSER02, [&] { serial(warehouse.c_str(), product.c_str(), number.c_str()); });
    }
    static int headers() { return count(CPDOCUML); }
    static int serialMoves(const std::string& control) {
        return count(DETSERIALES, [&] { return DES.CONTROL.get() == control; });
    }
    static int pendingSerials(const std::string& control) {
        return count(TEMPDETSERIALES, [&] { return TDE.CONTROL.get() == control; });
    }
    static long parameter(int which) {
        // Fetches again so that the saved counters are read, not older buffer contents. 0 and 1
        // pick the first two; any other number gives NROINITRAS.
        fetch(PARAMEML, PAR.KEYPAR01, [] { PAR.CONTROL = 1; });
        return which == 0 ? long(PAR.NROINICAR) : which == 1 ? long(PAR.NROINIDES) : long(PAR.NROINITRAS);
    }

    std::int32_t today_ = 0;
};

}  // namespace clinora::stock::testing
