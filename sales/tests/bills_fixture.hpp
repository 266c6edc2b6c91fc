#pragma once
// A station financing part of invoice 457 of customer C1 with bills: the
// collector V1, the working date inside the open period, the financed amount
// in the CPD: buffer as the payment detail leaves it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/tempgiros.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/tests/params_fixture.hpp"
#include "core/tests/party_forms_fixture.hpp"
#include "platform/rt/date.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "sales/bills/bills.hpp"

namespace clinora::sales::testing {

using namespace core;
using namespace core::testing;
using sales::SGLO;
using ui::testing::ScriptDriver;
using ui::testing::Screen;
namespace key = ui::key;

class BillsStation : public WindowStation {
protected:
    const std::int32_t D = rt::date(3, 2, 2026);  // the working date

    void SetUp() override {
        WindowStation::SetUp();
        ASSERT_EQ(seedParameters(), 0);
        put(PROCLIML, [] {
            PRO.TIPREG = 1;
            PRO.CODIGO = "C1";
            PRO.NOMBRE = "Farmacia Sol";
            PRO.TIPOCLI = "Contribuyente";
            PRO.MONTODEB = rt::Value(rt::Decimal::parse("50"));
        });
        put(VENDEDORES, [] {
            VEN.CODVEN = "V1";
            VEN.NOMBRE = "Rosa Cobra";
        });
        ASSERT_EQ(TEMPGIROS.access().Open(), data::Level::Benign);
        DCT.FECHAPROCESO = D;
        GLO.FECPRODES = rt::date(1, 1, 2026);
        GLO.FECPROHAS = rt::date(12, 31, 2026);
        GLO.CODIGO = "C1";
        GLO.CODUSER = "ANA";
        DCT.IDCAJERO = "01";
        SGLO = {};
        core::GLO.NUMFAC = 457;
        core::DCT.CONTROLGIR = "FAC1";
        finance("1000");
    }

    static void finance(const char* amount) {
        CPDOCUML.buffer().clear();
        CPD.MONTOGIROS = rt::Value(rt::Decimal::parse(amount));
    }

    // Keys every value of the window and leaves the global amount, which
    // generates the bills; the list then has the focus.
    static ScriptDriver& keyBills(ScriptDriver& d, const char* count, const char* handling = "0",
                                  const char* interest = "0") {
        return d.type("?GLO:NUMGIR", count)
            .press(key::TAB)
            .press(key::TAB)  // the proposed description
            .press(key::TAB)  // the working date
            .type("?GLO:DIASGIR", "30")
            .press(key::TAB)  // proposes the first due date
            .press(key::TAB)
            .type("?GLO:VENDEDOR", "V1")
            .press(key::TAB)
            .type("?GLO:MONTOMANEJO", handling)
            .press(key::TAB)
            .type("?GLO:MONTOINTERES", interest)
            .press(key::TAB)
            .press(key::TAB);  // leaving the global amount generates
    }

    struct Bill {
        std::string number;
        std::int32_t due;
        std::string amount;
        int sequence;
        bool operator==(const Bill&) const = default;
    };
    static std::vector<Bill> storedBills() {
        std::vector<Bill> out;
        TEMPGIROS.buffer().clear();
        TEMPGIROS.file().setKey(GIR.KEYGIR02);
        while (TEMPGIROS.file().next() == 0)
            out.push_back({GIR.NUMDOC.get(), GIR.FECVENC, GIR.MONTOBRU.get().toString(2), int(GIR.NUMGIRO)});
        return out;
    }
    static void addBills(int n, const char* amount) {
        for (int i = 1; i <= n; ++i)
            put(TEMPGIROS, [&] {
                GIR.NUMDOC = std::to_string(i) + "/" + std::to_string(n);
                GIR.FECVENC = rt::date(4, i % 28 + 1, 2026);
                GIR.MONTOBRU = rt::Value(rt::Decimal::parse(amount));
                GIR.NUMGIRO = i;
            });
    }
    static bool runBills(const ScriptDriver& d) { return run(d, bills::Giros_Win); }
    static std::vector<std::string> texts(const ScriptDriver& d) {
        std::vector<std::string> out;
        for (const auto& m : d.messages()) out.push_back(m.text);
        return out;
    }
};

}  // namespace clinora::sales::testing
