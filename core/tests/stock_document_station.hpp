#pragma once
// What the stations of the stock documents' tests share (purchases and the
// inventory movements): named warehouses, a pending line's waiting serials,
// a product's code keyed in the line form.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/tempdetseriales.hpp"
#include "core/tests/party_forms_fixture.hpp"

namespace clinora::core::testing {

class StockDocumentStation : public WindowStation {
protected:
    // Warehouses named "Almacen " and their code.
    static void warehouses(std::initializer_list<const char*> codes) {
        for (const char* code : codes)
            put(ALMACEN, [&] {
                ALM.CODIGO = code;
                ALM.NOMBRE = std::string("Almacen ") + code;
            });
    }
    static void pendingSerial(const std::string& control, const std::string& stamp, const std::string& product,
                              const std::string& number) {
        put(TEMPDETSERIALES, [&] {
            TDE.CONTROL = control;
            TDE.FECHORA = stamp;
            TDE.CODPRO = product;
            TDE.SERIAL = number;
        });
    }
    // The code typed in the line form: the product's name shows and the
    // focus goes on to the field after it, `next`.
    static ScriptDriver& keyProduct(ScriptDriver& d, const std::string& code, const std::string& name,
                                    const std::string& next = "?DET:CANTIDAD") {
        return d.type("?DET:CODPRO", code).press(key::TAB).inspect([name, next](const Screen& s) {
            EXPECT_EQ(s.value("?DET:DESCRIP1"), name);
            EXPECT_EQ(s.focusName(), next);
        });
    }
};

}  // namespace clinora::core::testing
