#pragma once
// A station with serials in stock and rows in its work list, for the tests
// of the serial windows and reservations.
#include <string>

#include "core/dictionary/files/seriales.hpp"
#include "core/dictionary/files/tempdetseriales.hpp"
#include "core/tests/party_forms_fixture.hpp"

namespace clinora::sales::testing {

class SerialStation : public core::testing::WindowStation {
protected:
    void SetUp() override {
        WindowStation::SetUp();
        core::DCT.ESTACION = "CAJA1";
    }
    static void stock(const char* warehouse, const std::string& serial, const char* product = "TV") {
        put(core::SERIALES, [&] {
            core::SER.CODIGO = warehouse;
            core::SER.CODPRO = product;
            core::SER.SERIAL = serial;
        });
    }
    static void row(const char* control, const char* stamp, const char* serial) {
        put(core::TEMPDETSERIALES, [&] {
            core::TDE.CONTROL = control;
            core::TDE.CODPRO = "TV";
            core::TDE.SERIAL = serial;
            core::TDE.FECHORA = stamp;
        });
    }
};

}  // namespace clinora::sales::testing
