// Cash-box lines of a collection: the station's cash box made on first use,
// what each kind of line carries, and writes that go with the caller's
// transaction or are reported.
#include <gtest/gtest.h>

#include "core/dictionary/files/cajah.hpp"
#include "core/dictionary/files/cajam.hpp"
#include "core/shared/cashbox.hpp"
#include "core/tests/params_fixture.hpp"
#include "core/tests/shared_fixture.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/runtime_error.hpp"

namespace clinora::core {
namespace {

class CashBox : public testing::NamedStation {
protected:
    void SetUp() override {
        NamedStation::SetUp();
        ASSERT_EQ(testing::seedParameters(), 0);
        DCT.ESTACION = "CAJA1";
        DCT.IDCAJERO = "JUAN";
        GLO.REFCAJA = "00001234F";
        GLO.FECCAJA = rt::date(3, 5, 2026);
        GLO.MONTOCAJA = rt::Decimal::parse("150.25");
        DCT.TIPTRANCAJA = "FAC";
        DCT.NUMDOCCAJA = "00001234";
        DCT.CODIGOCAJA = "C001";
        DCT.DESCRIP1CAJA = "Factura 00001234";
        GLO.TIPOCAJA = 1;
        GLO.CHETARCAJA = "99887766";
        GLO.BANCOCAJA = "BANCO-DE-OTRA-CIUDAD";  // 20 characters
        GLO.TARCAJA = "VISA";
        DCT.OTRAPLAZA = 1;
    }
    // The stored lines of the cash box, in the order they were added.
    struct Line {
        std::string control, numref, chetar, banco, tar, tiptran, numdoc, codigo, descrip;
        int tipocobro, otraplaza, marcadep, depositado;
        std::string monto;
    };
    std::vector<Line> lines() {
        std::vector<Line> out;
        data::RecordFile& f = CAJAM.file();
        EXPECT_EQ(f.openOrCreate(), 0);
        f.set();
        while (f.next() == 0)
            out.push_back({CAM.CONTROL.get(), CAM.NUMREF.get(), CAM.NUMCHETAR.get(), CAM.CODBANCO.get(),
                           CAM.CODTAR.get(), CAM.TIPTRAN.get(), CAM.NUMDOC.get(), CAM.CODIGO.get(), CAM.DESCRIP1.get(),
                           CAM.TIPOCOBRO, CAM.OTRAPLAZA, CAM.MARCADEP, CAM.DEPOSITADO,
                           CAM.MONTOCOBRADO.get().toString(2)});
        f.close();
        return out;
    }
    static std::int64_t headers() { return testing::storedRecords(CAJAH); }
};

TEST_F(CashBox, AChequeThenCashOnANewCashBox) {
    ASSERT_EQ(ACTUALIZACHETARCAJA(), 0);
    EXPECT_EQ(CAH.CODCAJA.get(), "JUAN");  // the header made for the new cashier, left in its buffer
    EXPECT_TRUE(CAH.MONTOEFE.get().isZero());
    EXPECT_EQ(CAH.FECHACORTE, 0);
    GLO.MONTOCAJA = rt::Decimal::parse("49.75");
    ASSERT_EQ(ACTUALIZAEFECTIVOCAJA(), 0);
    EXPECT_EQ(CAM.MONTOCOBRADO.get().toString(2), "49.75");  // the new line stays in the buffer
    EXPECT_EQ(headers(), 1);

    const auto stored = lines();
    ASSERT_EQ(stored.size(), 2u);
    const Line& cheque = stored[0];
    const Line& cash = stored[1];
    EXPECT_EQ(cheque.tipocobro, 1);
    EXPECT_EQ(cheque.chetar, "99887766");
    EXPECT_EQ(cheque.banco, "BANCO-DE-OTRA-C");  // cut to the field's 15 characters
    EXPECT_EQ(cheque.tar, "VISA");
    EXPECT_EQ(cheque.otraplaza, 1);
    EXPECT_EQ(cheque.monto, "150.25");
    EXPECT_EQ(cash.tipocobro, 0);
    EXPECT_EQ(cash.chetar, "");
    EXPECT_EQ(cash.banco, "");
    EXPECT_EQ(cash.tar, "");
    EXPECT_EQ(cash.otraplaza, 0);
    for (const Line& l : stored) {
        EXPECT_EQ(l.numref, "00001234F");
        EXPECT_EQ(l.tiptran, "FAC");
        EXPECT_EQ(l.numdoc, "00001234");
        EXPECT_EQ(l.codigo, "C001");
        EXPECT_EQ(l.descrip, "Factura 00001234");
        EXPECT_EQ(l.marcadep, 0);
        EXPECT_EQ(l.depositado, 0);
        EXPECT_EQ(l.control.size(), 19u);  // the field keeps two letters of the station
        EXPECT_TRUE(l.control.ends_with("CA")) << l.control;
    }
    EXPECT_NE(cheque.control, cash.control);
    EXPECT_EQ(GLO.BANCOCAJA.str(), "BANCO-DE-OTRA-CIUDAD");  // the inputs stay as they were
    EXPECT_TRUE(sink.asked.empty());
}

TEST_F(CashBox, TheCallersRollbackTakesTheLineAndHeaderBack) {
    data::RecordFile& par = PARAMEML.file();
    ASSERT_EQ(par.openOrCreate(), 0);
    ASSERT_EQ(data::logout(2, {&par}), 0);
    ASSERT_EQ(ACTUALIZAEFECTIVOCAJA(), 0);
    ASSERT_EQ(data::rollback(), 0);
    par.close();
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(headers(), 0);
}

TEST_F(CashBox, AnAmountTooWideForTheLineWritesNothing) {
    GLO.MONTOCAJA = rt::Decimal::parse("11599999768000001.16");
    EXPECT_EQ(ACTUALIZAEFECTIVOCAJA(), data::ERR_DRIVER);
    EXPECT_EQ(rt::errorText(),
              "El campo CAM:MONTOCOBRADO no puede guardar el valor 11599999768000001.16 (máximo 999999999999999.99).");
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(headers(), 0);
}

TEST_F(CashBox, AFailedControlNumberIsReportedAndWritesNothing) {
    testing::dropParameters();
    EXPECT_EQ(ACTUALIZAEFECTIVOCAJA(), data::ERR_NOT_FOUND);
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(headers(), 0);  // the header went back with the failed line
    EXPECT_TRUE(sink.asked.empty()) << "the saver tells it, once, after its rollback";
}

}  // namespace
}  // namespace clinora::core
