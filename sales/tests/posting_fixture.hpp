#pragma once
// A station with a stored document header in CPD:, its lines in DETMOVML
// under GLO:CONTROL and a salesperson, for the tests of the line posting, the
// consumption of source documents and the commissions. `save` runs a call as
// a saver does: inside one transaction, rolled back when the call fails.
#include <deque>
#include <fstream>
#include <sstream>

#include "core/dictionary/files/ampliada.hpp"
#include "core/dictionary/files/detseriales.hpp"
#include "core/dictionary/files/hispro.hpp"
#include "core/dictionary/files/movprod.hpp"
#include "core/dictionary/files/seriales.hpp"
#include "core/dictionary/files/tipostar.hpp"
#include "core/shared/transaction.hpp"
#include "sales/posting/posting.hpp"
#include "sales/tests/lines_fixture.hpp"
#include "sales/tests/window_document.hpp"

namespace clinora::sales::posting::testing {

using namespace core;
using lines::testing::d;
using core::testing::Values;

// Answers boxes from a list (then with the first button) and keeps them.
class Answers final : public rt::MessageSink {
public:
    Answers() { previous_ = rt::setMessageSink(this); }
    ~Answers() override { rt::setMessageSink(previous_); }
    unsigned ask(const rt::MessageRequest& r) override {
        asked.push_back(r);
        if (queue.empty()) return rt::firstButton(r.buttons);
        const unsigned a = queue.front();
        queue.pop_front();
        return a;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> v;
        for (const auto& r : asked) v.push_back(r.text);
        return v;
    }
    std::deque<unsigned> queue;
    std::vector<rt::MessageRequest> asked;

private:
    rt::MessageSink* previous_;
};

class PostingStation : public lines::testing::LineStation {
protected:
    static std::int32_t day() { return rt::date(3, 15, 2026); }  // the documents' issue date

    void SetUp() override {
        LineStation::SetUp();
        for (const FileHandle* h : {&CPDOCUML, &SERIALES, &DETSERIALES, &MOVPROD, &HISPRO, &AMPLIADA, &TIPOSTAR}) {
            ASSERT_EQ(h->access().Open(), data::Level::Benign);
        }
        add(VENDEDORES, {{"CODVEN", "V1"}, {"NOMBRE", "Luis Gómez"}});
        values.salesperson = "V1";
        DCT.VENPORDET = 0;
        DCT.ACCIONPRESUPUESTO = 0;
    }
    void TearDown() override {
        for (const FileHandle* h : {&CPDOCUML, &SERIALES, &DETSERIALES, &MOVPROD, &HISPRO, &AMPLIADA, &TIPOSTAR})
            h->access().Close();
        LineStation::TearDown();
    }

    // The header of a document; GLO:CONTROL is the first one's.
    static void header(const std::string& control, const std::string& type, Values more = {}) {
        add(CPDOCUML, {{"CONTROL", control},
                       {"TIPTRAN", type},
                       {"TIPREG", "1"},
                       {"CODIGO", "C1"},
                       {"NUMREF", "000123"},
                       {"NOMBRE", "Ana Pérez"},
                       {"CODVEN", "V1"},
                       {"FECEMIS", std::to_string(day())}});
        for (const auto& [field, value] : more) CPDOCUML.buffer().setText(field, value);
        if (more.size()) {
            ASSERT_EQ(CPDOCUML.file().put(), 0);
        }
    }
    // A line of a document.
    static void line(const std::string& control, const std::string& stamp, const std::string& code,
                     const char* quantity, const char* price, Values more = {}) {
        DETMOVML.buffer().clear();
        DET.CONTROL = control;
        DET.FECHORA = stamp;
        DET.CODPRO = code;
        DET.CANTIDAD = rt::Value(d(quantity));
        DET.PRECOSUNI = rt::Value(d(price));
        DET.TOTAL = rt::Value((d(quantity) * d(price)).round(2));
        DET.CODALENT = "01";
        for (const auto& [field, value] : more) DETMOVML.buffer().setText(field, value);
        ASSERT_EQ(DETMOVML.file().add(), 0) << stamp;
    }
    // The document of kind `movement` (GLO:MOVIMIENTO) with header type `type`.
    static void document(int movement, const std::string& type, int exit = 0) {
        GLO.MOVIMIENTO = std::uint8_t(movement);
        GLO.TIPSALIDA = std::uint8_t(exit);
        header(GLO.CONTROL.str(), type);
    }

    // As a saver: the call inside one transaction, undone when it fails.
    template <class Call>
    static int save(Call call) {
        return withinTransaction({&CPDOCUML.file(), &DETMOVML.file()}, [&] { return call(); });
    }
    // The document the window hands over, its warehouse normalised there as the window keeps it.
    static saving::Document handed() {
        GLO.CODALMENT = postedWarehouse(GLO.CODALMENT.str());
        return saving::windowDocument();
    }
    int post() {
        const int rc = save([&] { return postDocumentLines(handed(), values); });
        if (rc == 0) dropPostedSerialRows(GLO.CONTROL.str());
        return rc;
    }

    // The stored product into INV:.
    static void readProduct(const std::string& code) {
        INVENTML.buffer().clear();
        INV.CODPRO = code;
        ASSERT_EQ(INVENTML.file().get(INV.KEYINV01), 0) << code;
    }
    static rt::Decimal stock(const std::string& code, const char* field = "EXISTENCIA") {
        readProduct(code);
        return INVENTML.buffer().value(std::string_view(field)).toDecimal();
    }
    // The stored line into DET:.
    static bool readDet(const std::string& control, const std::string& stamp) {
        DETMOVML.buffer().clear();
        DET.CONTROL = control;
        DET.FECHORA = stamp;
        return DETMOVML.file().get(DET.KEYDET01) == 0;
    }
    static bool readHeader(const std::string& control) {
        CPDOCUML.buffer().clear();
        CPD.CONTROL = control;
        return CPDOCUML.file().get(CPD.KEYCPD01) == 0;
    }
    static bool inStock(const char* warehouse, const char* product, const char* serial) {
        SERIALES.buffer().clear();
        SER.CODIGO = warehouse;
        SER.CODPRO = product;
        SER.SERIAL = serial;
        return SERIALES.file().get(SER.KEYSER02) == 0;
    }
    static void workRow(const char* stamp, const char* product, const char* serial) {
        TEMPDETSERIALES.buffer().clear();
        TDE.CONTROL = GLO.CONTROL.str();
        TDE.CODPRO = product;
        TDE.SERIAL = serial;
        TDE.FECHORA = stamp;
        ASSERT_EQ(TEMPDETSERIALES.file().add(), 0);
    }
    std::vector<std::string> logLines() const {
        std::ifstream in(program + "/EroresVentas.txt", std::ios::binary);
        std::vector<std::string> out;
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }

    saving::TotalsValues values;
};

}  // namespace clinora::sales::posting::testing
