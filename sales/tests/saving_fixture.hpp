#pragma once
// A station with invoice DOC1 of customer C1 keyed (a product line and an
// exempt service line, 482.00 with tax), the counters at known values, a
// station cash box, and print formats that only note what they were asked.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/cajah.hpp"
#include "core/dictionary/files/cajam.hpp"
#include "core/dictionary/files/cpdocuaux.hpp"
#include "core/dictionary/files/detseriales.hpp"
#include "core/dictionary/files/hisprocli.hpp"
#include "core/dictionary/files/hisresumen.hpp"
#include "core/dictionary/files/tempcpdocu.hpp"
#include "core/dictionary/files/tempultdocumento.hpp"
#include "core/shared/control_number.hpp"
#include "platform/report/kit.hpp"
#include "platform/ui/testing/records.hpp"
#include "reports/framework/dispatch.hpp"
#include "sales/pickers/pickers.hpp"
#include "sales/saving/saving.hpp"
#include "sales/tests/lines_fixture.hpp"
#include "sales/tests/window_document.hpp"

namespace clinora::sales::saving::testing {

using namespace core;
using lines::testing::d;

// The totals window's values the tests set up for the next save.
inline TotalsValues& windowValues() {
    thread_local TotalsValues v;
    return v;
}
// The draft of the document the test keyed: the header in CPD:, GLO:CONTROL,
// GLO:CODIGO and windowValues().
inline Draft draftFromThread(DocumentKind kind) { return draftOf(kind, windowValues()); }

// The saves as the totals window runs them: 0 stored, 1 not (the held
// invoice: 1 stored, 0 not).
inline int saveAs(DocumentKind kind) {
    const core::SaveResult r = save(draftFromThread(kind));
    core::showFailure(r);
    return r.stored ? 0 : 1;
}
inline int saveInvoice() { return saveAs(DocumentKind::Invoice); }
inline int saveDeliveryNote() { return saveAs(DocumentKind::DeliveryNote); }
inline int saveQuote() { return saveAs(DocumentKind::Quote); }
inline int saveCustomerOrder() { return saveAs(DocumentKind::CustomerOrder); }
inline int saveInvoiceReturn() { return saveAs(DocumentKind::InvoiceReturn); }
inline int saveHeldInvoice() {
    const core::SaveResult r = save(draftFromThread(DocumentKind::HeldInvoice));
    core::showFailure(r);
    return r.stored ? 1 : 0;
}

// What the print formats were called with: "procedure:format".
inline std::vector<std::string>& printed() {
    static std::vector<std::string> calls;
    return calls;
}

// Records every box; answers a question whose text starts with one of
// `replies` as given, a reprint question ("Finalizada...") `reprints` times
// with Yes and then with No, and anything else with its first button.
class Answers final : public rt::MessageSink {
public:
    Answers() { previous_ = rt::setMessageSink(this); }
    ~Answers() override { rt::setMessageSink(previous_); }
    unsigned ask(const rt::MessageRequest& r) override {
        asked.push_back(r);
        for (const auto& [prefix, button] : replies)
            if (r.text.rfind(prefix, 0) == 0) return button;
        if (r.text.rfind("Finalizada", 0) == 0) return reprints-- > 0 ? rt::BUTTON_YES : rt::BUTTON_NO;
        return rt::firstButton(r.buttons);
    }
    std::vector<rt::MessageRequest> asked;
    std::vector<std::pair<std::string, unsigned>> replies;
    int reprints = 0;

private:
    rt::MessageSink* previous_;
};

class SaleStation : public lines::testing::LineStation {
protected:
    static constexpr const FileHandle* kOwnFiles[] = {&CPDOCUML,    &CPDOCUAUX,       &CAJAH,  &CAJAM,
                                                      &HISPROCLI,   &HISRESUMEN,      &BANCOS, &TEMPCPDOCU,
                                                      &DETSERIALES, &TEMPULTDOCUMENTO};
    void SetUp() override {
        // The station's globals are set below: the tests after these get them back as they were.
        savedGLO_ = core::GLO;
        savedDCT_ = core::DCT;
        LineStation::SetUp();
        for (const FileHandle* h : kOwnFiles) ASSERT_EQ(h->access().Open(), data::Level::Benign) << h->decl().label;
        ASSERT_EQ(SELLOCONTROL.file().openOrCreate(), 0);
        parameters({{"NROINIFAC", "41"},
                    {"NROINIFAC2", "900"},
                    {"NROINITRA", "7"},
                    {"NROINIPRE", "41"},
                    {"NROPEDCLI", "5"},
                    {"NRO_NC_DEV_VENTAS", "0"},
                    {"NROFACESP", "41"}});
        // Stand-ins, so the tests that run after these print through the real formats again.
        for (const char* f :
             {"Formatos_Factura", "Formatos_Documentos", "Formatos_ChequeFactura", "Formatos_Especiales"})
            formats_.push_back(std::make_unique<reports::ReportProcedureStandIn>(
                f, [f] { printed().push_back(std::string(f) + ":" + report::FRB.ReportFileName.str()); }));
        printed().clear();
        DCT.USACAJA = 1;
        DCT.IDCAJERO = "CAJA1";
        DCT.TIPOREGIMEN = 0;
        DCT.FACTURA = "FACTURA.FRM";
        DCT.FACTURA2 = "FACTURA2.FRM";
        DCT.NOTAENTREGA = "NE.FRM";
        DCT.PRESUPUESTO = "PRE.FRM";
        DCT.PEDIDOSDECLIENTE = "PED.FRM";
        DCT.DEVOLUCIONFACTURA = "DEV.FRM";
        DCT.USANE = 0;
        DCT.GIROS = "GIROS.FRM";
        DCT.NEFAC = "NEFAC.FRM";
        GLO.CODUSER = "ANA";
        GLO.IMPFISCAL = 0;
        GLO.GAVETA = 0;
        GLO.OBSERVACION = 0;
        GLO.CHEQUEFACTURA = 0;
        GLO.CODALMREC = "";
        core::GLO.CANCOPIAS = 1;
        SGLO.FACTURAMEDICA = 0;
        SGLO.NROSNE = "";
        SGLO.CONTROLPARAFISCAL = "";
        issue = rt::today();
        linesOf450("DOC1");
    }
    void TearDown() override {
        setStepHook({});
        SELLOCONTROL.file().close();
        for (const FileHandle* h : kOwnFiles) h->access().Close();
        formats_.clear();
        LineStation::TearDown();
        core::GLO = savedGLO_;
        core::DCT = savedDCT_;
    }

    // A stored line of DOC1 (or of another document).
    static void line(const char* stamp, const char* product, const char* quantity, const char* price, const char* rate,
                     const char* control = "DOC1") {
        DETMOVML.buffer().clear();
        DET.CONTROL = control;
        DET.FECHORA = stamp;
        DET.CODPRO = product;
        DET.CANTIDAD = rt::Value(d(quantity));
        DET.PRECOSUNI = rt::Value(d(price));
        DET.TOTAL = rt::Value(d(quantity) * d(price));
        DET.IMPPOR = rt::Value(d(rate));
        DET.MONTOIMP = rt::Value((d(quantity) * d(price) * d(rate) / rt::Decimal(100)).round(2));
        ASSERT_EQ(DETMOVML.file().add(), 0);
    }

    // The two lines of a 450.00 document (keyed()'s header) under `control`:
    // a product, and an exempt service.
    static void linesOf450(const std::string& control) {
        // Line stamps are unique over every document.
        const std::string first = control == "DOC1" ? "0001" : control + "-1";
        const std::string second = control == "DOC1" ? "0002" : control + "-2";
        line(first.c_str(), "P1", "2", "100", "16", control.c_str());
        line(second.c_str(), "S1", "1", "250", "0", control.c_str());
    }

    // The header and values as the totals window leaves them for DOC1:
    // 450.00 + 32.00 tax, `paid` of it in cash (with `change`) and `card` by card.
    void keyed(const char* cash, const char* card, const char* change = "0") {
        CPDOCUML.buffer().clear();
        GLO.CONTROL = "DOC1";
        GLO.CODIGO = "C1";
        CPD.FECEMIS = issue;
        CPD.FECVENC = issue + 30;
        CPD.MONTOBRU = rt::Value(d("450"));
        CPD.MONTOSUB = rt::Value(d("450"));
        CPD.MONTOIMP = rt::Value(d("32"));
        CPD.PORIMP = rt::Value(d("16"));
        CPD.MONTOCOS = rt::Value(d("170"));
        CPD.MONTOTOT = rt::Value(d("482"));
        const rt::Decimal paid = d(cash) + d(card);
        CPD.MONTOPAG = rt::Value(paid);
        CPD.CAMBIO = rt::Value(d(change));
        CPD.MONTOSAL = rt::Value(d("482") - (paid - d(change)));
        CPD.MONTOEFE = rt::Value(d(cash));
        if (!d(card).isZero()) {
            CPD.MONTOTAR = rt::Value(d(card));
            CPD.NUMTAR = "4111";
            CPD.CODTAR = "VISA";
        }
        TotalsValues& v = windowValues();
        v = TotalsValues{};
        v.salesperson = "V1";
        v.baseGeneral = d("200");
        v.baseSum = d("200");
        v.rateGeneral = d("16");
        v.vatGeneral = d("32");
        v.exempt = d("250");
        v.issueDate = issue;
        v.amountPaid = paid;
    }

    // Every record of the data folder's sales files, as text: what a save
    // that stored nothing must leave as it found.
    static std::vector<std::string> folder() {
        std::vector<std::string> rows;
        for (const FileHandle* h : {&PARAMEML, &SELLOCONTROL, &CPDOCUML, &CPDOCUAUX, &CAJAH, &CAJAM, &HISPROCLI,
                                    &HISRESUMEN, &PROCLIML, &DETMOVML, &INVENTML, &DETSERIALES}) {
            ui::test::appendRows(h->file(), h->decl().label, rows);
        }
        return rows;
    }
    static std::int64_t counter(const char* field) {
        data::RecordFile& f = PARAMEML.file();
        const bool opened = !f.isOpen();
        if (opened) f.openOrCreate();
        PARAMEML.buffer().clear();
        PAR.CONTROL = 1;
        EXPECT_EQ(f.get(PAR.KEYPAR01), 0);
        const std::int64_t n = std::stoll(PARAMEML.buffer().text(field));
        if (opened) f.close();
        return n;
    }
    // The stored documents of C1 by type, in CPD:.
    static std::vector<std::string> documents() {
        std::vector<std::string> out;
        data::RecordFile& f = CPDOCUML.file();
        f.set();
        while (f.next() == 0) out.push_back(std::string(rt::clip(CPD.TIPTRAN.get())) + " " + CPD.NUMDOC.get());
        return out;
    }
    // Reads the document of type and NUMDOC into CPD:.
    static bool document(const std::string& tiptran, const std::string& numdoc = "") {
        data::RecordFile& f = CPDOCUML.file();
        f.set();
        while (f.next() == 0)
            if (rt::clip(CPD.TIPTRAN.get()) == tiptran && CPD.NUMDOC.get() == numdoc) return true;
        return false;
    }
    // A "N/CxP/A" note of C1 with `balance` still to use.
    static void advanceNote(const char* control, const char* number, const char* balance) {
        CPDOCUML.buffer().clear();
        CPD.CONTROL = control;
        CPD.TIPREG = 1;
        CPD.CODIGO = "C1";
        CPD.TIPTRAN = "N/CxP/A";
        CPD.NUMREF = number;
        CPD.MONTOSAL = rt::Value(d(balance));
        CPD.MONTOTOT = rt::Value(d(balance));
        ASSERT_EQ(CPDOCUML.file().add(), 0);
    }
    static bool customer() {
        PROCLIML.buffer().clear();
        PRO.TIPREG = 1;
        PRO.CODIGO = "C1";
        return PROCLIML.file().get(PRO.KEYPRO01) == 0;
    }
    std::vector<std::string> boxes() const {
        std::vector<std::string> texts;
        for (const auto& m : answers.asked) texts.push_back(m.text);
        return texts;
    }

    std::int32_t issue = 0;
    Answers answers;

    // The special formats (returns, delivery notes, quotes) print for real
    // from here on: theirs is the last stand-in set, so the others stay chained.
    void printSpecialFormats() { formats_.pop_back(); }

private:
    std::vector<std::unique_ptr<reports::ReportProcedureStandIn>> formats_;
    decltype(core::GLO) savedGLO_;
    decltype(core::DCT) savedDCT_;
};

}  // namespace clinora::sales::saving::testing
