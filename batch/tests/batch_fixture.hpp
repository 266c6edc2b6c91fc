/*
 * Gives the batch tests a station whose files they fill and read directly. SetUp seeds the
 * parameters, the storing helpers write one record each, and a test then runs a pass and looks at
 * the result through the readers. Records travel through the global dictionary buffers, so what a
 * reader leaves there holds only until the next helper or pass uses the same buffer. A helper that
 * opens a file closes it before it returns, unless a failed ASSERT ends it early.
 */
#pragma once
// A station with products, parties and documents stored straight into their
// files, and readers of what the passes left.
#include <string>

#include "batch/batch.hpp"
#include "batch/close.hpp"
#include "batch/passes.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventim.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/tests/banks_forms_fixture.hpp"
#include "core/tests/shared_fixture.hpp"
#include "platform/rt/date.hpp"

namespace clinora::batch::testing {

using namespace core;
using namespace core::testing;

// Builds the decimal from its text, so a figure such as 54.55 does not pass through a double here.
inline Decimal d(const char* t) { return Decimal::parse(t); }

class BatchStation : public NamedStation {
protected:
    void SetUp() override {
        NamedStation::SetUp();
        // A fatal failure here makes GoogleTest skip the test body, so no pass runs without its
        // parameters.
        ASSERT_EQ(seedParameters(), 0);
        GLO.REDONDEO = 0;
        GLO.TIPOPRODUCTO = 0;
    }
    void TearDown() override {
        // These dates are global, so without this a period set in one test would carry over into
        // the next.
        GLO.FECCIERRE = GLO.FECPRODES = GLO.FECPROHAS = GLO.FECHADESDE = GLO.FECHAHASTA = 0;
        NamedStation::TearDown();
    }

    // PRECIO1 and PRECIO2 both start at p1, which lets a test tell an adjusted level from one left
    // alone. The tax rate starts at 16.
    static void product(const char* code, const char* cost, const char* p1, int tipinv = 0, int tippro = 0,
                        const char* group = "") {
        store(INVENTML, [=] {
            INV.CODPRO = code;
            INV.DESCRIP1 = std::string("Producto ") + code;
            INV.COSTOPRO = rt::Value(d(cost));
            INV.PRECIO1 = rt::Value(d(p1));
            INV.PRECIO2 = rt::Value(d(p1));
            INV.TIPINV = tipinv;
            INV.TIPPRO = tippro;
            INV.GRUPOINV = group;
            INV.IMPPOR = rt::Value(d("16"));
        });
    }
    // Changes a stored product: `fill` sets the fields on the INV: buffer.
    template <class Fill>
    static void editProduct(const char* code, Fill fill) {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(INVENTML.file().openOrCreate(), 0);
        INV.clear();
        INV.CODPRO = code;
        // The whole record is read before fill runs, so the put below keeps the fields that fill
        // does not touch.
        ASSERT_EQ(INVENTML.file().get(INV.KEYINV01), 0) << code;
        fill();
        EXPECT_EQ(INVENTML.file().put(), 0);
        INVENTML.file().close();
    }
    // The stored product in the INV: buffer.
    static void readProduct(const char* code) {
        ASSERT_EQ(INVENTML.file().openOrCreate(), 0);
        INV.clear();
        INV.CODPRO = code;
        ASSERT_EQ(INVENTML.file().get(INV.KEYINV01), 0) << code;
        INVENTML.file().close();
    }
    static void header(const char* control, const char* type, int tipreg, const char* party, std::int32_t date,
                       const char* total = "0", const char* balance = "0", int completed = 0) {
        store(CPDOCUML, [=] {
            CPD.CONTROL = control;
            CPD.TIPTRAN = type;
            CPD.TIPREG = tipreg;
            CPD.CODIGO = party;
            CPD.NUMREF = control;
            CPD.FECEMIS = date;
            CPD.MONTOTOT = rt::Value(d(total));
            CPD.MONTOSAL = rt::Value(d(balance));
            CPD.DEVUELTA = completed;
        });
    }
    static void line(const char* control, const char* code, const char* type, std::int32_t date, const char* qty,
                     int processed = 0, const char* invoiced = "0", const char* returned = "0") {
        // Counts on through the whole test program, so two lines with the same control, product
        // and date still get different FECHORA values.
        static int n = 0;
        store(DETMOVML, [=] {
            DET.FECHORA = std::to_string(++n);  // unique with the control
            DET.CONTROL = control;
            DET.CODPRO = code;
            DET.TIPTRAN = type;
            DET.FECEMIS = date;
            DET.CANTIDAD = rt::Value(d(qty));
            DET.PROCESADO = processed;
            DET.CANTIDADFAC = rt::Value(d(invoiced));
            DET.CANTIDADDEV = rt::Value(d(returned));
        });
    }
    // In these tests tipreg 1 goes with sales and 0 with purchases; the code serves as the name
    // too.
    static void party(int tipreg, const char* code) {
        store(PROCLIML, [=] {
            PRO.TIPREG = tipreg;
            PRO.CODIGO = code;
            PRO.NOMBRE = code;
        });
    }
    static void readParty(int tipreg, const char* code) {
        ASSERT_EQ(PROCLIML.file().openOrCreate(), 0);
        PRO.clear();
        PRO.TIPREG = tipreg;
        PRO.CODIGO = code;
        ASSERT_EQ(PROCLIML.file().get(PRO.KEYPRO01), 0);
        PROCLIML.file().close();
    }
    static bool headerExists(const char* control) {
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns bool. A header that is found stays in CPD, so a test may check its
        // fields right after the call.
        EXPECT_EQ(CPDOCUML.file().openOrCreate(), 0);
        CPD.clear();
        CPD.CONTROL = control;
        const bool found = CPDOCUML.file().get(CPD.KEYCPD01) == 0;
        CPDOCUML.file().close();
        return found;
    }
    template <class Fill>
    static void setParameters(Fill fill) {
        ASSERT_EQ(PARAMEML.file().openOrCreate(), 0);
        PAR.CONTROL = 1;
        // Read first, so that fill changes single fields of the stored record.
        ASSERT_EQ(PARAMEML.file().get(PAR.KEYPAR01), 0);
        fill();
        EXPECT_EQ(PARAMEML.file().put(), 0);
        PARAMEML.file().close();
    }
    static void readParameters() {
        ASSERT_EQ(PARAMEML.file().openOrCreate(), 0);
        PAR.clear();
        PAR.CONTROL = 1;
        ASSERT_EQ(PARAMEML.file().get(PAR.KEYPAR01), 0);
        PARAMEML.file().close();
    }
};

}  // namespace clinora::batch::testing
