// The company parameters: the one record's rules at their bounds and the
// values a new record starts with.
#include <gtest/gtest.h>

#include "core/dictionary/files/parameml.hpp"
#include "core/tests/params_fixture.hpp"

namespace clinora::core {
namespace {

// Validates single fields of the company parameters record and checks what a freshly primed one
// holds. Both tests open the file through its relation manager, prime the record through its file
// manager and close it at the end. They work on one shared buffer, reached as PAR or by field
// number. Refusals are read back from the fixture's message sink and from the last error number,
// so nothing here depends on a stored record.
class Params : public testing::NamedStation {};

TEST_F(Params, RulesRefuseOutsideTheirBoundsWithTheirTexts) {
    ASSERT_EQ(PARAMEML.relate().Open(), data::Level::Benign);
    data::FileManager& fm = PARAMEML.access();
    ASSERT_EQ(fm.PrimeRecord(), data::Level::Benign);
    struct Case {
        const char* field;
        const char* value;
        // Two refusals occur in the table: 18 for a number outside its range, shown as "2 .. 80",
        // and 17 for a value missing from a fixed list, whose entries are shown in quotes.
        int message;        // 0: accepted
        const char* shown;  // field text and accepted values in the box
        const char* values;
    };
    const Case cases[] = {
        {"DESAMP01", "1", 18, "Longitud de línea 01", "2 .. 80"},
        {"DESAMP01", "2", 0, "", ""},
        {"DESAMP10", "80", 0, "", ""},
        {"DESAMP10", "81", 18, "Longitud de línea 10", "2 .. 80"},
        {"LNGOBS05", "61", 0, "", ""},
        {"LNGOBS05", "62", 18, "PAR:LNGOBS05", "1 .. 61"},
        {"LNGOBS04", "61", 18, "PAR:LNGOBS04", "1 .. 60"},
        {"LNGOBS06", "0", 18, "PAR:LNGOBS06", "1 .. 60"},
        {"LNGOBS06", "60", 0, "", ""},
        {"PVPMENOR", "0", 17, "Precio Menor", "'1','2','3'"},
        {"PVPMENOR", "3", 0, "", ""},
        {"RECONVERSION", "4", 17, "0 Normal, 1 Fase 1, 2 Fase 2, 3 Fase 3", "'Normal','Fase I','Fase II','Fase III'"},
        {"RECONVERSION", "0", 0, "", ""},
        {"MULTIPLICA_DIVIDE", "/", 0, "", ""},
        {"MULTIPLICA_DIVIDE", "x", 17, "Multiplica o divide", "'Multiplica','Divide'"},
        {"MASKDECCANT", "@n-17.2", 17, "Mascara para decimales en cantidad", "'Sin decimales'"},
        {"MASKDECCANT", "@n-12.3", 0, "", ""},
        {"TIPOVENCMTO", "3", 17, "Tipo Vencimiento 0 Dia Fijo", "'Dia fijo'"},
        {"INSCRIPCIONVENCETIPO", "2", 0, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + "=" + c.value);
        // Emptied for each case, because a refusal must add exactly one message and an accepted
        // value none.
        sink.asked.clear();
        int no = PARAMEML.def().fieldNumber(c.field);
        ASSERT_GT(no, 0);
        // The value has to be in the record buffer first, since validation is given just the field
        // number.
        PARAMEML.buffer().setText(no, c.value);
        data::Level level = fm.ValidateField(no);
        EXPECT_EQ(level == data::Level::Benign, c.message == 0);
        if (!c.message) {
            EXPECT_TRUE(sink.asked.empty());
            continue;
        }
        ASSERT_EQ(sink.asked.size(), 1u);
        EXPECT_EQ(data::errorStatus().lastNumber, c.message);
        EXPECT_NE(sink.asked[0].text.find(c.shown), std::string::npos) << sink.asked[0].text;
        EXPECT_NE(sink.asked[0].text.find(c.values), std::string::npos) << sink.asked[0].text;
    }
    PARAMEML.relate().Close();
}

TEST_F(Params, ANewRecordStartsWithTheFramesDefaults) {
    EXPECT_EQ(PARAMEML.def().recordSize(), 7503);
    ASSERT_EQ(PARAMEML.relate().Open(), data::Level::Benign);
    // Both fields get values other than their defaults, so the checks below fail unless priming
    // overwrites what the buffer held: PVPMENOR goes from 3 to 1 and IMPVENTAS from 1 to 0.
    PAR.PVPMENOR = 3;
    PAR.IMPVENTAS = 1;
    ASSERT_EQ(PARAMEML.access().PrimeRecord(), data::Level::Benign);
    EXPECT_EQ(PAR.MASKDECCANT.get(), "@n-17.2");
    EXPECT_EQ(PAR.NOMCAMPTEX05.get(), "Texto 5");
    EXPECT_EQ(PAR.NOMCAMPNUM02.get(), "Numero 2");
    EXPECT_EQ(PAR.PREFIJO_MOVIL2.get(), "414");
    EXPECT_EQ(PAR.MULTIPLICA_DIVIDE.get(), "*");
    EXPECT_EQ(PAR.LEER_CAN_PRE_EN.get(), "Codigo");
    EXPECT_EQ(PAR.PVPMENOR, 1);
    EXPECT_EQ(PAR.CAT1, 1);
    EXPECT_EQ(PAR.USACAJA, 1);
    EXPECT_EQ(PAR.IMPVENTAS, 0);
    EXPECT_EQ(PAR.CAT2, 0);
    EXPECT_EQ(PAR.NOMBRE.get(), "");
    PARAMEML.relate().Close();
}

}  // namespace
}  // namespace clinora::core
