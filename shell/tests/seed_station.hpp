#pragma once
// A station with its files named into its own folders, GLO:RUTAPROG at its
// program folder, its own secret key and a fixed today (15 March 2027).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/dictionary/dictionary.hpp"
#include "core/security/passwords.hpp"
#include "core/tests/params_fixture.hpp"
#include "platform/rt/date.hpp"
#include "platform/ui/events.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "shell/src/frame_procedures.hpp"
#include "shell/src/frame_start.hpp"

namespace clinora::shell {

class SeedStation : public core::testing::NamedStation {
protected:
    void SetUp() override {
        NamedStation::SetUp();
        core::GLO.RUTAPROG = program;
        // A new station has no fiscal printer until its window names one.
        core::GLO.IMPFISCAL = 0;
        core::DCT.MODELOIMPFISCAL = 0;
        core::security::setSecretKeyFile(root + "/clave.key");
        rt::setTestClock(rt::date(3, 15, 2027), 0);
        core::GlobalResponse = 0;
    }
    // A record of `h` with the fields given, as a clinic's windows leave it.
    using Values = std::vector<std::pair<const char*, std::string>>;
    static void addRecord(const core::FileHandle& h, const Values& values) {
        data::RecordFile& f = h.file();
        ASSERT_EQ(f.openOrCreate(), 0) << h.decl().label;
        h.buffer().clear();
        for (const auto& [field, value] : values) h.buffer().setText(field, value);
        ASSERT_EQ(f.add(), 0) << h.decl().label;
        f.close();
    }
    // In the open medical invoice: patient C1, two units of P1 from the first
    // warehouse, `paid` in cash taken in the payment detail, the totals accepted.
    static ui::testing::ScriptDriver& keyTwoUnitsPaidInCash(ui::testing::ScriptDriver& d, const std::string& paid) {
        namespace key = ui::key;
        return d.expectWindow("FacturacionconCONSULTORIOS_Form")
            .type("?GLO:CODIGO", "C1")
            .press(key::TAB)
            .focus("?BROWSE:2")
            .expectWindow("SelectDepostio")
            .choose("?List", 1)
            .accept("?Select")  // the lines go on with the warehouse picked
            .expectWindow("MovimientoINFO_Frm")
            .type("?DET:CODPRO", "P1")
            .press(key::TAB)
            .type("?DET:CANTIDAD", "2")
            .press(key::TAB)
            .press(key::TAB)
            .expectWindow("MovimientoINFO_Frm")
            .press(key::ESC)
            .expectWindow("TotalFac")
            .press(key::TAB)
            .type("?CPD:MONTOPAG", paid)
            .press(key::TAB)
            .expectWindow("DetallePagoFAC")
            .accept("?ACEPTAR")
            .expectWindow("TotalFac")
            .accept("?ACEPTAR");
    }
    // From the frame: the issued invoices' reprint, the first one marked by a
    // click and printed to the PDF file `pdf`, back at the frame.
    static ui::testing::ScriptDriver& reprintFirstInvoiceToPdf(ui::testing::ScriptDriver& d, const std::string& pdf) {
        return d.accept("?ReimprimeFacturas")
            .expectWindow("ReimprimeFactura_SER_Brw")
            .accept("?Mostrar:FAC")
            .choose("?Browse:1", 1)  // a click marks it
            .accept("?ImprimirFAC")
            .answer(rt::BUTTON_YES)
            .accept("?Target2")  // "PDF"
            .accept("?OK")
            .answer(rt::BUTTON_NO)  // no preview
            .answerFile(pdf)
            .expectWindow("ReimprimeFactura_SER_Brw")
            .accept("?Close")
            .expectWindow("Main_Consultorios");
    }
    void TearDown() override {
        rt::clearTestClock();
        core::security::setSecretKeyFile({});
        NamedStation::TearDown();
    }
};

// A station as the frame starts it, for the tables that open windows by
// their procedures: its data folder loaded, the frame's start prepared and
// the frame's procedures registered by name.
class StartedStation : public SeedStation {
protected:
    void SetUp() override {
        SeedStation::SetUp();
        writeSuite("RutaDatos=" + datos + "\n");
        ASSERT_EQ(load(), core::LoadResult::Ready);
        ASSERT_TRUE(PrepareFrameStart().ok);
        RegisterShellFrameProcedures();
    }
    void TearDown() override {
        FinishFrame();
        SeedStation::TearDown();
    }
    // A form opened as a list's "Agregar" opens it.
    template <class Form>
    static std::function<void()> asNew(Form form) {
        return [form] {
            ui::GlobalRequest = ui::InsertRecord;
            form();
        };
    }
};

}  // namespace clinora::shell
