// The reprints of supplier documents and the labels of purchases: the documents listed by kind and
// dates, the marked ones printed in number order with their kind's format, the marks gone after.
#include <gtest/gtest.h>

#include <memory>

#include "core/dictionary/files/detseriales.hpp"
#include "platform/report/kit.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/keys.hpp"
#include "purchases/reprint/reprint.hpp"
#include "purchases/tests/purchase_fixture.hpp"
#include "reports/framework/dispatch.hpp"

namespace clinora::purchases {
namespace {

using namespace testing;

// What a print run asked for: "type control file tipo".
std::vector<std::string>& runs() {
    static std::vector<std::string> r;
    return r;
}

// The fixture replaces the two print procedures with recorders and stores one document for each
// reason to be listed or left out: kind, date, TIPREG and TIPODOC.
class PurchaseReprint : public PurchaseStation {
protected:
    void SetUp() override {
        PurchaseStation::SetUp();
        for (const char* type : {"Formatos_Especiales", "Formatos_EtiquetasCompras"}) {
            const std::string t = type;
            standIns_.push_back(std::make_unique<reports::ReportProcedureStandIn>(t, [t] {
                runs().push_back(t + " " + GLO.CONTROL.str() + " " + report::FRB.ReportFileName.str() + " " +
                                 GLO.TIPO.str());
            }));
        }
        runs().clear();
        // Both ends count as inside the range: F-1, dated today_ - 10, and F-2, dated today_, are
        // both expected in the purchases list.
        GLO.FECPRODES = today_ - 10;
        GLO.FECPROHAS = today_;
        // X is a marker: an entry ending in X shows that the window left GLO.TIPO alone, while
        // CREDITO or an empty ending shows that it set it.
        GLO.TIPO = "X";
        GLO.RUTAREPORTES = "R:";
        DCT.DEVOLUCIONCOMPRA = "DEVCOM.RPT";
        DCT.NOTAENTREGACOMPRA = "NECOM.RPT";
        document("C1", 0, "FAC", "F-2", today_);
        // The numbers run against the controls, C1 having F-2 and C2 having F-1, so an expected
        // F-1, F-2 can only come from ordering by number.
        document("C2", 0, "FAC", "F-1", today_ - 10);
        document("C3", 0, "FAC", "F-3", today_ + 1);  // after the month
        document("C4", 1, "FAC", "F-0", today_);      // a customer's
        document("C5", 0, "DEVxFAC", "D-1", today_);
        document("C6", 0, "N/E", "N-1", today_);
        document("C7", 0, "FAC", "F-4", today_, 1);  // not a plain document
        line("C1", "C1-1", "S1", "3", "10");
        // The serial repeats the control, FECHORA and product of the line above, which ties it to
        // that line in the third list.
        put(DETSERIALES, [] {
            DES.CONTROL = "C1";
            DES.FECHORA = "C1-1";
            DES.CODPRO = "S1";
            DES.SERIAL = "SN-9";
        });
    }
    void TearDown() override {
        standIns_.clear();
        PurchaseStation::TearDown();
    }
    // Every document gets the same amounts, so tests that need a different balance or condition
    // must rewrite the record themselves.
    static void document(const char* control, int tipreg, const char* kind, const char* number, std::int32_t date,
                         int tipodoc = 0) {
        put(CPDOCUML, [&] {
            CPD.CONTROL = control;
            CPD.TIPREG = tipreg;
            CPD.TIPTRAN = kind;
            CPD.NUMREF = number;
            CPD.FECEMIS = date;
            CPD.TIPODOC = tipodoc;
            CPD.NOMBRE = "Droguería Alfa";
            CPD.MONTOTOT = rt::Value(d("116"));
            CPD.MONTOPAGF = rt::Value(d("50"));
            CPD.MONTORETIMP = rt::Value(d("12"));
            CPD.MONTOSAL = rt::Value(d("40"));
        });
    }
    static std::vector<std::string> numbers(const Screen& s) { return column(s, "?Browse:1", 1); }
    static long workRecords() {
        // Counts from the first record until next() reports an error or the end. A set() that
        // fails gives 0, the same result as an empty file.
        long n = 0;
        data::RecordFile& f = TEMPCPDOCU.file();
        if (f.set() == 0)
            while (f.next() == 0) ++n;
        return n;
    }
    std::vector<std::unique_ptr<reports::ReportProcedureStandIn>> standIns_;
};

// Esc or Up in "&Buscar Número :" closes the window; Enter and the Space bar
// on the list mark the highlighted document and take the mark off again;
// the labels' window takes the same keys.
TEST_F(PurchaseReprint, TheNumberClosesAndTheListMarksWithTheirKeys) {
    for (void (*window)() : {ReimprimeCompras_Brw, ReimprimeEtiquetasCompras_Brw}) {
        SCOPED_TRACE(window == ReimprimeCompras_Brw ? "documents" : "labels");
        // The script has no ?Close step, so the key itself has to end the window, and nothing may
        // have been printed by then.
        for (const int k : {key::ESC, key::UP}) {
            SCOPED_TRACE(ui::keyName(k));
            ScriptDriver s;
            s.focus("?CPD:NUMREF").press(k);
            window();
            ASSERT_TRUE(s.ok()) << s.account();
            EXPECT_TRUE(runs().empty());
        }
        for (const int k : {key::ENTER, key::SPACE}) {
            SCOPED_TRACE(ui::keyName(k));
            // Builds a check of the first row's icon. The pointer is captured by value and points
            // to a literal, so it is still valid when the script runs later.
            auto icon = [](const char* expected) {
                return
                    [expected](const Screen& sc) { EXPECT_EQ(sc.control("?Browse:1").rowStyles.at(0).icon, expected); };
            };
            ScriptDriver s;
            s.accept("?Mostrar:FAC")
                .focus("?Browse:1")
                .inspect(icon("~..\\Imagenes\\MarkNo.ico"))
                .press(k)
                .inspect(icon("~..\\Imagenes\\MarkYes.ico"))
                .press(k)
                .inspect(icon("~..\\Imagenes\\MarkNo.ico"))
                .accept("?Close");
            window();
            ASSERT_TRUE(s.ok()) << s.account();
        }
    }
}

TEST_F(PurchaseReprint, EachWindowPrintsTheMarkedDocumentsOfItsKindsWithTheirFormats) {
    // The fetch fills the record buffer, so put() rewrites C1 with only these two fields changed.
    // C1 then has a stored condition and balance 0, while C2 has no condition and balance 40; both
    // must print CREDITO, so each source is tested alone.
    ASSERT_TRUE(fetch(CPDOCUML, CPD.KEYCPD01, [] { CPD.CONTROL = "C1"; }));
    CPD.TIPOFACTURA = "CREDITO";
    CPD.MONTOSAL = rt::Value(d("0"));
    ASSERT_EQ(CPDOCUML.file().put(), 0);
    // The marks function adds only the steps that differ between windows; the loop below appends
    // the common printing steps. The printed entries are compared in order.
    struct Case {
        const char* name;
        void (*window)();
        std::function<void(ScriptDriver&)> marks;
        std::vector<std::string> printed;
    };
    const Case cases[] = {
        {"purchases",
         ReimprimeCompras_Brw,
         [this](ScriptDriver& s) {
             // The list stays empty until a kind is chosen.
             s.inspect([](const Screen& sc) { EXPECT_TRUE(sc.control("?Browse:1").rows.empty()); })
                 .accept("?Mostrar:FAC")
                 .inspect([](const Screen& sc) {
                     // F-3 is left out by its date, F-0 by its TIPREG and F-4 by its TIPODOC. F-2
                     // is then marked before F-1, and D-1 last, yet the expected printing is D-1,
                     // F-1, F-2: number order across kinds, not marking order.
                     EXPECT_EQ(numbers(sc), (Strings{"F-1", "F-2"}));
                 })
                 .choose("?Browse:1", 2)
                 .choose("?Browse:1", 1)
                 .accept("?Mostrar:DEVxFAC")
                 .choose("?Browse:1", 1)
                 // Out of the dates now, still marked and printed.
                 .type("?LOC:FECHADESDES", rt::format(rt::Value(std::int64_t(today_)), "@d06b"))
                 .accept("?Procesar");
         },
         // An invoice with its condition: C1 was issued on credit and is paid since; C2 keeps
         // none and still owes.
         {"Formatos_Especiales C5 DEVCOM.RPT ", "Formatos_Especiales C2 COMPRA.RPT CREDITO",
          "Formatos_Especiales C1 COMPRA.RPT CREDITO"}},
        {"notes and orders",
         ReimpresionNEPED,
         [](ScriptDriver& s) {
             s.accept("?Mostrar:N/E")
                 .inspect([](const Screen& sc) { EXPECT_EQ(numbers(sc), Strings{"N-1"}); })
                 .press(key::SPACE);
         },
         {"Formatos_Especiales C6 NECOM.RPT X"}},
        {"labels",
         ReimprimeEtiquetasCompras_Brw,
         [](ScriptDriver& s) {
             s.accept("?Mostrar:FAC")
                 .inspect([](const Screen& sc) {
                     // F-3, dated tomorrow, is listed here although the purchases window leaves it
                     // out, so this list does not stop at GLO.FECPROHAS. Row 2 is F-2, hence
                     // control C1 in the expected entry.
                     EXPECT_EQ(numbers(sc), (Strings{"F-1", "F-2", "F-3"}));
                 })
                 .choose("?Browse:1", 2);
         },
         {"Formatos_EtiquetasCompras C1 R:\\EtiquetasCompras.rpt X"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Entries and GLO.TIPO would otherwise carry over from the previous window and spoil the
        // exact comparison.
        runs().clear();
        GLO.TIPO = "X";
        ScriptDriver s;
        c.marks(s);
        // Answering no must print nothing as well as keep the marks: ?Imprimir is accepted twice,
        // yet each document is expected once in runs().
        s.accept("?Imprimir")
            .answer(rt::BUTTON_NO)  // the marks stay
            .accept("?Imprimir")
            .answer(rt::BUTTON_YES)
            .inspect([](const Screen& sc) {
                // Only the rows listed at that moment are seen; in the purchases case that is the
                // DEVxFAC list, without F-1 and F-2.
                for (const auto& style : sc.control("?Browse:1").rowStyles) {
                    EXPECT_EQ(style.icon, "~..\\Imagenes\\MarkNo.ico");
                }
            })
            .accept("?Close");
        c.window();
        ASSERT_TRUE(s.ok()) << s.account();
        EXPECT_EQ(runs(), c.printed);
        EXPECT_EQ(GLO.TIPREG, 0);
        EXPECT_TRUE(GLO.CONTROL.empty());
        // The work file must be empty once the window closes, since the next case runs on the same
        // data.
        EXPECT_EQ(workRecords(), 0);
    }
}

TEST_F(PurchaseReprint, TheHighlightedDocumentShowsItsLinesSerialsAndAmounts) {
    ScriptDriver s;
    s.accept("?Mostrar:FAC")
        .type("?CPD:NUMREF", "F-2")
        .press(key::TAB)
        .inspect([](const Screen& sc) {
            // Rows count from 1: F-2 follows F-1, so typing its number and leaving the field
            // highlights row 2.
            EXPECT_EQ(sc.control("?Browse:1").selected, 2);
            EXPECT_EQ(column(sc, "?Browse:2", 0), Strings{"S1"});
            EXPECT_EQ(column(sc, "?Browse:3", 0), Strings{"SN-9"});
            EXPECT_EQ(sc.control("?Prompt:Total:7").text, "IVA retenido:");
            EXPECT_EQ(rt::trim(sc.value("?Total:9")), "38.00");   // paid in cash: 50 - 12 - 0
            EXPECT_EQ(rt::trim(sc.value("?Total:10")), "14.00");  // on credit: 116 - 40 - 50 - 12
        })
        .type("?CPD:NUMREF", "F-4")  // not a plain document
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& sc) {
            // F-4 is stored, but its TIPODOC of 1 makes the search treat it as missing: the field
            // is emptied and focus goes to the list.
            EXPECT_EQ(sc.value("?CPD:NUMREF"), "");
            EXPECT_EQ(sc.focusName(), "?Browse:1");
        })
        .accept("?Close");
    ReimprimeCompras_Brw();
    ASSERT_TRUE(s.ok()) << s.account();
    // Exactly one message also proves that finding F-2 raised none.
    ASSERT_EQ(s.messages().size(), 1u);
    EXPECT_EQ(s.messages()[0].text, "Número del documento no existe");
}

}  // namespace
}  // namespace clinora::purchases
