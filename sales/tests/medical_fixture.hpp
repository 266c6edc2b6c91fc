#pragma once
// The line station of the line-form tests with what the medical invoice
// window adds: an invoice counter, a salesperson and a warehouse fixed by the
// user's rights, a patient on fee scale "PLAN SALUD" with a contract, an
// intermediary, and a confirmed appointment for a consultation. The totals
// windows are replaced by recorders that store nothing unless told.
#include <string>
#include <vector>

#include "core/dictionary/files/ampliada.hpp"
#include "core/dictionary/files/entidadgeo1.hpp"
#include "core/dictionary/files/entidadgeo2.hpp"
#include "core/dictionary/files/entidadgeo3.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/medical/citas.hpp"
#include "core/dictionary/medical/hcmcontratos.hpp"
#include "core/dictionary/medical/hcmdirectorio.hpp"
#include "core/dictionary/medical/serbaremosc.hpp"
#include "sales/keying/handover.hpp"
#include "sales/medical/medical.hpp"
#include "sales/tests/lines_fixture.hpp"

namespace clinora::sales::medical::testing {

using namespace core;
using namespace keying;
using lines::testing::d;
using ui::testing::ScriptDriver;
using ui::testing::Screen;
namespace key = ui::key;

class MedicalStation : public lines::testing::LineStation {
protected:
    void SetUp() override {
        LineStation::SetUp();
        for (const FileHandle* h : kFiles) ASSERT_EQ(h->access().Open(), data::Level::Benign);
        PAR.clear();
        PAR.CONTROL = 1;
        ASSERT_EQ(PARAMEML.file().get(PAR.KEYPAR01), 0);
        PAR.NROINIFAC = 41;
        ASSERT_EQ(PARAMEML.file().put(), 0);
        add(VENDEDORES, {{"CODVEN", "V1"}, {"NOMBRE", "Caja Uno"}});
        add(ALMACEN, {{"CODIGO", "01"}, {"NOMBRE", "Principal"}});
        add(HCMDIRECTORIO, {{"CODCLI", "7"}, {"DESCRIP", "Seguros Andes"}});
        // The patient pays for himself: customer C1 of the line station, on his plan's scale.
        PROCLIML.buffer().clear();
        PRO.TIPREG = 1;
        PRO.CODIGO = "C1";
        ASSERT_EQ(PROCLIML.file().get(PRO.KEYPRO01), 0);
        PRO.NOMBREBAREMO = "PLAN SALUD";
        PRO.CODVEN = "V1";
        PRO.DIRECC1 = "Av. Bolívar 10";
        PRO.PRECIO = 1;
        ASSERT_EQ(PROCLIML.file().put(), 0);
        add(SERBAREMOSC, {{"NOMBREBAREMO", "PLAN SALUD"}, {"CODPRO", "S1"}, {"PRECIO1", "180"}});
        add(HCMCONTRATOS, {{"CODIGO", "C1"},
                           {"NROCONTRATO", "1"},
                           {"FECHADESDE", std::to_string(rt::today() - 100)},
                           {"FECHAHASTA", std::to_string(rt::today() + 100)}});
        appointment(1, "C1", "DR1", "S1", "Seguros Andes", 2);
        GLO.CODIGO = "";
        GLO.CONTROL = "";
        GLO.IMPFISCAL = 0;
        GLO.RUTAPROG = ".";
        for (auto* right : {&DCT.ACC_TOTALCORTO_FAC, &DCT.FACPUT, &DCT.FACDEL, &DCT.FACADD, &DCT.ACTESPERA,
                            &DCT.CANMAXITEM, &DCT.INDICARVENDEDOR, &DCT.USACAJA, &DCT.MUESTRARESUMEN,
                            &DCT.ACTIVARTELEFONOS, &DCT.ACTDEPOSITO, &DCT.ACTDESCTOPAR})
            *right = 0;
        DCT.ACTCLIENTE = 1;
        DCT.ACTVENDEDOR = 1;
        DCT.ACTPRECIO = 1;
        DCT.VALDEPOSITO = "01";
        DCT.TIPOREGIMEN = 0;  // invoices numbered on the normal regime's counter, whatever a test left
        using H = core::CPDOCUML_Record;
        previous_ =
            setTotalsWindows({[this](const saving::Document& doc, H& h) { return record("TotalFac", doc, h); },
                              [this](const saving::Document& doc, H& h) { return record("Totalfaccorto", doc, h); },
                              [this](const saving::Document& doc, H& h) {
                                  record("held", doc, h);
                                  return false;
                              }});
    }
    void TearDown() override {
        setTotalsWindows(previous_);
        for (const FileHandle* h : kFiles) h->access().Close();
        LineStation::TearDown();
    }

    // A line keyed in the line form (its product, Tab, its quantity, Tab), then out of it with Esc.
    static ScriptDriver& keyLineAndLeave(ScriptDriver& s, const char* product, const char* quantity) {
        return s.expectWindow("MovimientoINFO_Frm")
            .type("?DET:CODPRO", product)
            .press(key::TAB)
            .type("?DET:CANTIDAD", quantity)
            .press(key::TAB)
            .expectWindow("MovimientoINFO_Frm")
            .press(key::ESC);
    }

    static void appointment(std::int32_t number, const std::string& patient, const std::string& specialist,
                            const std::string& service, const std::string& insurance, int state) {
        add(CITAS, {{"CONTROLUNICOCITA", std::to_string(number)},
                    {"FECHA", std::to_string(rt::today())},
                    {"CODIGO", patient},
                    {"CODSER", specialist},
                    {"CODPRO", service},
                    {"SEGUROPAR", insurance},
                    {"CODCLI", "7"},
                    {"SITCITA", std::to_string(state)}});
    }
    static CITAS_Buffer& readAppointment(std::int32_t number) {
        CITAS.buffer().clear();
        CIT.CONTROLUNICOCITA = number;
        EXPECT_EQ(CITAS.file().get(CIT.KEYCIT05), 0);
        return CIT;
    }

    // A totals window was opened: what it was handed, and whether it stores.
    struct TotalsCall {
        std::string window;
        rt::Decimal gross, tax, total;
        saving::Document document;  // as the window handed it
    };
    bool record(const char* window, const saving::Document& doc, const core::CPDOCUML_Record& h) {
        calls.push_back({window, h.MONTOBRU.get(), h.MONTOIMP.get(), h.MONTOTOT.get(), doc});
        if (storeOnTotals) {
            GLO.CONTROL = "";  // what a totals window does once the document is stored
            SGLO.MONTOPACIENTE = patientShare;
        }
        return storeOnTotals;
    }
    std::vector<TotalsCall> calls;
    bool storeOnTotals = false;
    rt::Decimal patientShare = d("0");

    // The lines stored under a control number.
    static int linesOf(const std::string& control) {
        const std::string keep = GLO.CONTROL.str();
        GLO.CONTROL = control;
        const int n = int(lines().size());
        GLO.CONTROL = keep;
        return n;
    }
    static int allLines() {
        int n = 0;
        data::RecordFile& f = DETALIAS.file();
        f.set();
        while (f.next() == 0) ++n;
        return n;
    }

    // Quote Q1 (number 000007) of customer C1: three units of P1 at `price`.
    static void storeQuote(const char* price) {
        CPDOCUML.buffer().clear();
        CPD.CONTROL = "Q1";
        CPD.TIPREG = 1;
        CPD.CODIGO = "C1";
        CPD.NOMBRE = "Ana Pérez";
        CPD.TIPTRAN = "PRE";
        CPD.NUMREF = "000007";
        CPD.CODVEN = "V1";
        CPD.CODALENT = "01";
        CPD.FECEMIS = rt::today();
        ASSERT_EQ(CPDOCUML.file().add(), 0);
        DETMOVML.buffer().clear();
        DET.CONTROL = "Q1";
        DET.FECHORA = "Q1A";
        DET.FHPRODBASE = "Q1A";
        DET.CODPRO = "P1";
        DET.TIPTRAN = "PRE";
        DET.CODALENT = "01";
        DET.PRECIO = 1;
        DET.CANTIDAD = rt::Value(d("3"));
        DET.PRECOSUNI = rt::Value(d(price));
        DET.TOTAL = rt::Value(d(price) * d("3"));
        DET.IMPPOR = rt::Value(d("16"));
        ASSERT_EQ(DETMOVML.file().add(), 0);
    }

private:
    static constexpr const FileHandle* kFiles[] = {&CITAS,    &SERBAREMOSC, &HCMCONTRATOS, &HCMDIRECTORIO,
                                                   &CPDOCUML, &AMPLIADA,    &DETALIAS,     &PARAMEML};
    TotalsWindows previous_;
};

// Invoices keyed through the line form, the user's warehouse fixed.
class MedicalLines : public MedicalStation {
protected:
    void SetUp() override {
        MedicalStation::SetUp();
        DCT.ACTDEPOSITO = 0;  // the user's warehouse "01"
        add(SERBAREMOSC, {{"NOMBREBAREMO", "PLAN SALUD"}, {"CODPRO", "P1"}, {"PRECIO1", "100"}});
        GLO.MOVIMIENTO = 1;
        GLO.TIPSALIDA = 0;
        // The station has no rates of its own: the company's is its general one.
        core::GLO.IMPPOR = d("16");
    }
    void TearDown() override {
        core::GLO.IMPPOR = d("0");
        MedicalStation::TearDown();
    }
    // The regions a new customer starts with.
    static void regionsOfANewCustomer() {
        const char* none = " SELECCIONE";
        const FileHandle* regions[] = {&ENTIDADGEO1, &ENTIDADGEO2, &ENTIDADGEO3};
        for (const FileHandle* f : regions) ASSERT_EQ(f->access().Open(), data::Level::Benign);
        add(ENTIDADGEO1, {{"NOMBREEGEO1", none}});
        add(ENTIDADGEO2, {{"NOMBREEGEO1", none}, {"NOMBREEGEO2", none}});
        add(ENTIDADGEO3, {{"NOMBREEGEO2", none}, {"NOMBREEGEO3", none}});
        for (const FileHandle* f : regions) f->access().Close();
    }
    // Takes customer C1; the list then opens the line form for the first line.
    static ScriptDriver& takeCustomer(ScriptDriver& s) {
        return s.type("?GLO:CODIGO", "C1").press(key::TAB).focus("?BROWSE:2");
    }
    // One unit of `code` keyed in the open line form, then out of the next form without totalling.
    static ScriptDriver& keyOneLine(ScriptDriver& s, const char* code = "P1") {
        return s.type("?DET:CODPRO", code)
            .press(key::TAB)
            .type("?DET:CANTIDAD", "1")
            .press(key::TAB)
            .press(key::DOWN)
            .expectWindow("FacturacionconCONSULTORIOS_Form");
    }
};

}  // namespace clinora::sales::medical::testing
