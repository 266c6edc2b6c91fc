/*
 * Compares two ways of giving a record's fields to expressions: bindRecordFields, and a plain
 * getter for each field. The same expressions are compiled over both sets of bindings for several
 * rows, and must agree in error, text and truth. No expected results are written down, so
 * agreement is all that is shown.
 */
#include <gtest/gtest.h>

#include "platform/data/record.hpp"
#include "platform/report/binding.hpp"
#include "platform/rt/expr.hpp"

using namespace clinora;
using data::FieldType;

namespace {

// A record's fields bound by bindRecordFields give what their values give:
// the same expressions compiled over plain getters of Record::value agree.
TEST(Binding, RecordFieldsAgreeWithTheirValues) {
    data::FileDef def;
    def.label = "LINEAS";
    def.prefix = "LIN";
    // PERIODO is a group of 6 over ANIO (4) and MES (2), so the rows fill it by setting those two.
    def.fields = {{"TIPO", FieldType::String, 4, 0}, {"NOMBRE", FieldType::CString, 21, 0},
                  {"CANT", FieldType::Byte, 0, 0},   {"FECHA", FieldType::Long, 0, 0},
                  {"NIVEL", FieldType::Short, 0, 0}, {"MONTO", FieldType::Decimal, 9, 2},
                  {"FACTOR", FieldType::Real, 0, 0}, {"PERIODO", FieldType::Group, 6, 0},
                  {"ANIO", FieldType::String, 4, 0}, {"MES", FieldType::String, 2, 0}};
    def.check();
    data::Record r(def);
    rt::Bindings typed, generic;
    report::bindRecordFields(typed, r);
    // Field numbers start at 1. The getter copies `no`, which is gone when it runs, but refers to
    // `r`, so it reads the row set at that moment.
    for (int no = 1; no <= def.fieldCount(); ++no)
        generic.bindGetter(def.fieldLabel(no), rt::ExprType::Any, [&r, no] { return r.value(no); });

    // The list crosses types on purpose-built edges: trailing blanks, text negated, a number
    // against text, and a product that passes 64 bits once CANT is above 1.
    const char* exprs[] = {"LIN:TIPO = 'FA'",    "LIN:TIPO = 'FA  '",      "LIN:TIPO & '|'",
                           "LIN:NOMBRE < 'Mar'", "UPPER(LIN:NOMBRE)",      "LIN:CANT + 250",
                           "LIN:CANT = '7'",     "LIN:FECHA >= 80000",     "LIN:FECHA - LIN:NIVEL",
                           "LIN:NIVEL < 0",      "LIN:MONTO * 2",          "LIN:MONTO > 12.3",
                           "LIN:FACTOR / 4",     "LIN:PERIODO = '202603'", "LIN:PERIODO & '|'",
                           "-LIN:TIPO",          "NOT LIN:NOMBRE",         "LIN:CANT * 9223372036854775807"};
    struct Row {
        const char *tipo, *nombre;
        int cant, fecha, nivel;
        const char* monto;
        double factor;
        const char *anio, *mes;
    } rows[] = {{"FA", "María", 7, 80001, -3, "12.34", 1.5, "2026", "03"},
                {"", "", 0, 0, 0, "0", 0, "", ""},
                {"12", "ñandú", 255, 79999, 32767, "-1.05", -2.25, "2026", "3"}};
    for (const Row& row : rows) {
        r.setText("LIN:TIPO", row.tipo);
        r.setText("LIN:NOMBRE", row.nombre);
        r.setValue("LIN:CANT", rt::Value(row.cant));
        r.setValue("LIN:FECHA", rt::Value(row.fecha));
        r.setValue("LIN:NIVEL", rt::Value(row.nivel));
        r.setText("LIN:MONTO", row.monto);
        r.setValue("LIN:FACTOR", rt::Value(row.factor));
        r.setText("LIN:ANIO", row.anio);
        r.setText("LIN:MES", row.mes);
        for (const char* e : exprs) {
            rt::Expression a = rt::Expression::compile(e, typed), b = rt::Expression::compile(e, generic);
            ASSERT_TRUE(a.ok()) << e << ": " << a.errorMessage();
            ASSERT_TRUE(b.ok()) << e;
            rt::EvalResult x = a.evaluate(), y = b.evaluate();
            // Errors are compared too, so an expression that fails on a row must fail alike
            // through both bindings.
            EXPECT_EQ(x.error, y.error) << e;
            EXPECT_EQ(x.value.toString(), y.value.toString()) << e << " on " << row.tipo << "/" << row.nombre;
            EXPECT_EQ(a.test(), b.test()) << e;
        }
    }
}

}  // namespace
