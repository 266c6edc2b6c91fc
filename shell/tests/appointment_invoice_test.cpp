// The front desk's road from the frame: an appointment booked in the
// appointment book with its service, confirmed, and invoiced with the book's
// "Facturar", which opens the invoice window with the appointment's patient,
// specialist, plan and service at the plan's price. The book offers
// "Facturar" only to a user who may invoice.
#include <gtest/gtest.h>

#include "core/dictionary/medical/calendario.hpp"
#include "sales/tests/medical_fixture.hpp"
#include "shell/src/frame.hpp"
#include "shell/tests/frame_users.hpp"

namespace clinora::shell {
namespace {

using namespace sales::medical::testing;

class AppointmentInvoiceRoad : public MedicalStation {
protected:
    std::string signIn;  // the user the sign-in gives

    void SetUp() override {
        MedicalStation::SetUp();
        GLO.RUTAPROG = program;
        // The book starts empty: the appointment is made through its form.
        CITAS.buffer().clear();
        CIT.CONTROLUNICOCITA = 1;
        ASSERT_EQ(CITAS.file().get(CIT.KEYCIT05), 0);
        ASSERT_EQ(CITAS.file().erase(), 0);
        ASSERT_EQ(CALENDARIO.access().Open(), data::Level::Benign);
        CAL.FECHA = rt::today();
        ASSERT_EQ(CALENDARIO.file().add(), 0);
        CALENDARIO.access().Close();
        FrameCalls& c = frameCalls();
        c.start = [] { return true; };
        c.login = [this]() -> std::uint8_t {
            if (signIn.empty()) return 0;
            GLO.CODUSER = signIn;
            signIn.clear();
            return 1;
        };
        GLO.IMPFISCAL = 0;
        GLO.VISOR = 0;
    }
    void TearDown() override {
        resetFrameCalls();
        MedicalStation::TearDown();
    }

    // A desk user with the day book, the rights the invoice window of the
    // station expects, and what `setup` changes.
    void addDeskUser(const std::string& code, const testing::UserSetup& setup = {}) {
        testing::addUserWithEveryRight(code, [&](SECUSUML_Buffer& u) {
            u.TIPODECITA = 1;
            for (auto* right :
                 {&u.ACC_TOTALCORTO_FAC, &u.FACPUT, &u.FACDEL, &u.FACADD, &u.ACTESPERA, &u.INDICARVENDEDOR,
                  &u.ACTUALIZACAJA, &u.MUESTRARESUMEN, &u.ACTIVARTELEFONOS, &u.ACTDEPOSITO, &u.SOLOFAC})
                *right = 0;
            u.CANMAXITEM = 0;
            u.VALDEPOSITO = "01";
            if (setup) setup(u);
        });
    }
};

TEST_F(AppointmentInvoiceRoad, AConfirmedAppointmentWithItsServiceOpensItsInvoiceFromTheBook) {
    addDeskUser("ANA");
    signIn = "ANA";
    ScriptDriver d;
    d.expectWindow("Main_Consultorios")
        .accept("?BUTTON6")
        .expectWindow("Citas_src")
        .accept("?Insert")
        .expectWindow("Update_Citas")
        .type("?CIT:CODIGO", "C1")
        .type("?CIT:CODSER", "DR1")
        .type("?CIT:CODPRO", "S1")
        .type("?CIT:CODCLI", "7")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?INV:DESCRIP1"), "Consulta");
            EXPECT_EQ(s.value("?SVD:NOMBRE"), "Dra. Ruiz");
        })
        .accept("?CIT:SEGUROPAR:2")  // "Seguro": the patient's plan pays
        .accept("?CIT:SITCITA:3")    // "Confirmada"
        .accept("?OK")
        .expectWindow("Citas_src")
        .inspect([](const Screen& s) {
            ASSERT_EQ(s.control("?List").rows.size(), 1u);
            EXPECT_TRUE(s.shown("?Facturar"));
        })
        .choose("?List", 1)
        .accept("?Facturar")
        .expectWindow("FacturacionconCONSULTORIOS_Form")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?GLO:CODIGO"), "C1");
            EXPECT_EQ(s.value("?CPD:NOMBRE:2"), "Ana Pérez");
            EXPECT_EQ(s.value("?CPD:CEDPACIENTE"), "C1");
            EXPECT_EQ(s.value("?CPD:NOMMED"), "DR1");
            EXPECT_EQ(s.value("?ASVD:NOMBRE"), "Dra. Ruiz");
            EXPECT_EQ(s.value("?HDIR:DESCRIP"), "Seguros Andes");
            EXPECT_EQ(s.value("?LOC:BAREMO"), "PLAN SALUD");
            const auto& rows = s.control("?BROWSE:2").rows;
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows[0].at(0), "S1");
            EXPECT_EQ(rows[0].at(3), "180.00");
            EXPECT_EQ(s.value("?LOC:TOTFAC"), "180.00");
        })
        .accept("?CANCELAR")
        .answer(rt::BUTTON_YES)
        .expectWindow("Citas_src")
        .accept("?Close")
        .expectWindow("Main_Consultorios")
        .accept("?Salir");
    Main_Consultorios();
    ASSERT_TRUE(d.ok()) << d.account();
    // The appointment keeps its service, and no invoice was stored for it.
    CITAS.file().set();
    ASSERT_EQ(CITAS.file().next(), 0);
    EXPECT_EQ(CIT.CODIGO.get(), "C1");
    EXPECT_EQ(CIT.CODPRO.get(), "S1");
    EXPECT_EQ(CIT.SITCITA, 2);
    EXPECT_NE(CITAS.file().next(), 0);
}

TEST_F(AppointmentInvoiceRoad, AnAppointmentWithoutServiceSaysSoAndTheBookOffersFacturarOnlyToAnInvoicingUser) {
    appointment(2, "C1", "DR1", "", "Seguros Andes", 2);
    struct Case {
        const char* name;
        testing::UserSetup setup;
        bool invoices;
    };
    const Case cases[] = {
        {"every right", {}, true},
        {"no sales", [](auto& u) { u.ACCFAC = 0; }, false},
        {"sales without the invoice", [](auto& u) { u.FACFACTURACION = 0; }, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string code = "U" + std::to_string(++n);
        addDeskUser(code, c.setup);
        signIn = code;
        ScriptDriver d;
        d.accept("?BUTTON6").expectWindow("Citas_src").inspect([&](const Screen& s) {
            EXPECT_EQ(s.shown("?Facturar"), c.invoices) << c.name;
        });
        if (c.invoices) d.choose("?List", 1).accept("?Facturar").answer(rt::BUTTON_OK).expectWindow("Citas_src");
        d.accept("?Close").expectWindow("Main_Consultorios").accept("?Salir");
        Main_Consultorios();
        ASSERT_TRUE(d.ok()) << c.name << "\n" << d.account();
        if (c.invoices) {
            ASSERT_EQ(d.messages().size(), 1u);
            EXPECT_EQ(d.messages()[0].text,
                      "La cita no tiene servicio.|Indique el servicio en la cita para facturarla.");
        }
    }
}

}  // namespace
}  // namespace clinora::shell
