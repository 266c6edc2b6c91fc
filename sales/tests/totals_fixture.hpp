#pragma once
// A station with an invoice of customer C1 ready to total: lines worth
// 1000.00 (600 at the general rate, 300 reduced, 100 luxury; rates 16, 8 and
// 25 in Suite.ini), a card type and a bank. The saver is replaced: it
// records the draft the window handed it and stores nothing.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/tipostar.hpp"
#include "core/tests/users_fixture.hpp"
#include "platform/rt/date.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "sales/lines/line_store.hpp"
#include "sales/saving/saving.hpp"
#include "sales/tests/window_document.hpp"
#include "sales/totals/totals.hpp"

namespace clinora::sales::totals::testing {

using namespace core;
using ui::testing::ScriptDriver;
using ui::testing::Screen;
namespace key = ui::key;

using Values = std::initializer_list<std::pair<const char*, std::string>>;
// Parses from text, so an amount such as 25.50 never passes through a binary float.
inline rt::Decimal d(const char* s) { return rt::Decimal::parse(s); }

// The totals windows over the document the test keyed in the hand-over
// globals, as a document window hands it.
inline bool TotalFac() { return TotalFacFor(saving::windowDocument()); }
inline bool Totalfaccorto() { return TotalfaccortoFor(saving::windowDocument()); }
// The totals:: prefix is needed: inside this namespace the bare name finds this wrapper, which
// takes no argument. The wrapper drops the result, so a test that wants the kept terms calls
// totals::DetallePagoFAC itself.
inline void DetallePagoFAC() { totals::DetallePagoFAC(saving::windowDocument()); }
inline void DetallePago() { totals::DetallePago(saving::windowDocument()); }
inline void Limite(const rt::Decimal& sale) { totals::Limite(saving::windowDocument(), sale); }

// The header and the window's values as a saver found them.
struct Saved {
    std::string kind;
    rt::Decimal total, paid, balance, change, cash, cheque, card, instrument1, advance, withholding;
    rt::Decimal discount, percent, vat, vatReduced, vatLuxury, vatHeld, vatHeldPercent, base;
    std::string cardNumber, cardType, chequeNumber, bank, classifier;
    std::string control, customer;  // the document the draft names
    std::int32_t due = 0, days = 0;
    // Comes from SGLO at the moment of the save, not from the draft.
    int cashOnly = 0;
    int copies = 0;
    saving::TotalsValues values;
};

class TotalsStation : public core::testing::DataStation {
protected:
    void SetUp() override {
        // The base goes first here and last in TearDown, so the files opened below are closed
        // before the base takes its own station down.
        DataStation::SetUp();
        writeSuite("RutaDatos=" + datos + "\nIVAA=16\nIVAB=8\nIVAC=25\n");
        for (const FileHandle* h : {&PROCLIML, &TIPOSTAR, &BANCOS}) ASSERT_EQ(h->access().Open(), data::Level::Benign);
        add(TIPOSTAR, {{"CODTAR", "01"}, {"NOMBRE", "Visa"}, {"FUNCION", "0"}});
        // FUNCION 5 differs from the 0 of type 01, so a test can tell that a function was taken
        // from the type chosen.
        add(TIPOSTAR, {{"CODTAR", "05"}, {"NOMBRE", "Cupón"}, {"FUNCION", "5"}});
        add(BANCOS, {{"CODIGO", "B1"}, {"NOMBRE", "Banco Uno"}});
        GLO.MOVIMIENTO = 1;
        GLO.TIPSALIDA = 0;
        customer({});
        GLO.CONTROL = "DOC1";
        GLO.CODALMENT = "01";
        GLO.IDIMPUESTO = "IVA";
        GLO.COPIAS = 1;
        GLO.VISOR = 0;
        GLO.DIASVEN = 30;
        DCT.FECHAPROCESO = rt::today();
        // Both dates move with the current day, so a document issued today lies between them
        // whenever the tests run.
        GLO.FECPRODES = rt::today() - 30;
        GLO.FECPROHAS = rt::today() + 30;
        for (auto* right : {&DCT.ACTDESCTOGLOBAL, &DCT.ACTCREDITO, &DCT.MODIFFEC}) *right = 1;
        // A test that needs one of these turns it on for itself, as the payment tests do with
        // GIRFAC to reach the financing check.
        for (auto* off : {&DCT.PREGUNTARTOTAL, &DCT.ACTESPERA, &DCT.PRECIONE, &DCT.ACTIMP2, &DCT.ACTIMP3, &DCT.GIRFAC,
                          &DCT.ACC_TOTALCORTO_FAC, &DCT.VISORCOMAPUNTO})
            *off = 0;
        DCT.PORRETIMPCLI = d("75");
        // Drops whatever the previous test left, such as GRABO1 or the bills' terms. It has to
        // come before PERCREDITO and lines(), whose values it would wipe.
        SGLO = SalesGlobals{};
        SGLO.PERCREDITO = 1;
        lines("1000", "600", "300", "100");
        saved_.clear();
        // The lambda holds this fixture, so it must not stay installed after the test. It answers
        // stored = true, so the window goes on as after a good save.
        previousSaver_ = setSaver([this](const saving::Draft& draft) {
            saved_.push_back(take(draft));
            core::SaveResult stored;
            stored.stored = true;
            return stored;
        });
        // By default the financing creates no bills. A test may install its own over this one and
        // ignore what setFinancing returns: TearDown still restores the one found here.
        previousFinancing_ = setFinancing([](const rt::Decimal&) { SGLO.GRABOGIROS = 0; });
        previousLauncher_ =
            lines::setLauncher([this](const std::vector<std::string>& argv) { launched_.push_back(argv); });
    }
    void TearDown() override {
        setSaver(previousSaver_);
        setFinancing(previousFinancing_);
        lines::setLauncher(previousLauncher_);
        for (const FileHandle* h : {&PROCLIML, &TIPOSTAR, &BANCOS}) h->access().Close();
        DataStation::TearDown();
    }

    static void add(const FileHandle& h, Values values) {
        h.buffer().clear();
        for (const auto& [field, value] : values) h.buffer().setText(field, value);
        // A failed ASSERT leaves only this helper; the failure is recorded, but the calling test
        // goes on.
        ASSERT_EQ(h.file().add(), 0) << h.decl().label;
    }
    // A new customer with these fields (the others blank) becomes the
    // document's: C1, then C2 ...
    void customer(Values values) {
        // The number goes up with every call, so a loop can ask for a fresh customer in each
        // round.
        const std::string code = "C" + std::to_string(++customers_);
        PROCLIML.buffer().clear();
        PRO.TIPREG = 1;
        PRO.CODIGO = code;
        PRO.NOMBRE = "Ana Pérez";
        PRO.PORMAXDESGLO = rt::Value(d("20"));
        // Runs after the defaults above, so a field named in values wins over them.
        for (const auto& [field, value] : values) PROCLIML.buffer().setText(field, value);
        ASSERT_EQ(PROCLIML.file().add(), 0);
        // Both need the code: lines() clears the header and reads the code back from GLO, while a
        // test that does not call lines() again goes on with the header as it stands.
        GLO.CODIGO = code;
        CPD.CODIGO = code;
    }
    // The line totals the document form hands over, and a fresh header.
    static void lines(const char* gross, const char* general, const char* reduced, const char* luxury) {
        CPDOCUML.buffer().clear();
        CPD.CODIGO = GLO.CODIGO.str();
        CPD.TIPREG = 1;
        CPD.CONTROL = "DOC1";
        CPD.CODVEN = "V1";
        CPD.FECEMIS = rt::today();
        CPD.MONTOBRU = rt::Value(d(gross));
        // The gross goes into the header and into SGLO, and the two must agree. The three bases
        // are taken as given; nothing here checks that they add up to it.
        SGLO.MONTOBRUTO = d(gross);
        SGLO.TOTALBASEIMPONIBEDET = d(general);
        SGLO.TOTALBASEIMPONIBERDET = d(reduced);
        SGLO.TOTALBASEIMPONIBELDET = d(luxury);
    }

    static const char* kindName(saving::DocumentKind kind) {
        switch (kind) {
        case saving::DocumentKind::Invoice: return "invoice";
        case saving::DocumentKind::DeliveryNote: return "deliveryNote";
        case saving::DocumentKind::Quote: return "quote";
        case saving::DocumentKind::CustomerOrder: return "customerOrder";
        case saving::DocumentKind::InvoiceReturn: return "invoiceReturn";
        case saving::DocumentKind::HeldInvoice: return "heldInvoice";
        }
        // Reached only by a value that is none of the kinds above.
        return "";
    }
    // The draft's header read through CPD:, the buffer it was made from.
    static Saved take(const saving::Draft& draft) {
        // This overwrites the live header: after a save CPD holds the draft's fields, not what the
        // window had there.
        CPDOCUML.buffer().copyFrom(draft.header);
        Saved s;
        s.kind = kindName(draft.document.kind);
        s.control = draft.document.control;
        s.customer = draft.document.customer;
        s.total = CPD.MONTOTOT.get();
        s.paid = CPD.MONTOPAG.get();
        s.balance = CPD.MONTOSAL.get();
        s.change = CPD.CAMBIO.get();
        s.cash = CPD.MONTOEFE.get();
        s.cheque = CPD.MONTOCHE.get();
        s.card = CPD.MONTOTAR.get();
        s.instrument1 = CPD.MONTOINSTRU1.get();
        s.advance = CPD.MONTOPA.get();
        s.withholding = CPD.MONTORET.get();
        s.discount = CPD.MONTODES.get();
        s.percent = CPD.PORDES.get();
        s.vat = CPD.MONTOIMP.get();
        s.vatReduced = CPD.MONTOIMPR.get();
        s.vatLuxury = CPD.MONTOIMPL.get();
        s.vatHeld = CPD.MONTORETIMP.get();
        s.vatHeldPercent = CPD.PORRETIMP.get();
        s.base = CPD.BASEIMPONIBLEIVA.get();
        s.cardNumber = CPD.NUMTAR.get();
        s.cardType = CPD.CODTAR.get();
        s.chequeNumber = CPD.NUMCHE.get();
        s.bank = CPD.CODBANCO.get();
        s.classifier = draft.document.kept.operations;
        s.due = CPD.FECVENC;
        s.days = CPD.DIASVEN;
        s.cashOnly = SGLO.CASHONLY;
        s.copies = draft.copies;
        s.values = draft.values;
        return s;
    }

    // Runs a window procedure under the script; false when the script failed.
    template <class Procedure>
    static bool run(const ScriptDriver& script, Procedure procedure) {
        // The procedure is not given the script, so every step must be queued before run() is
        // called.
        procedure();
        // Records the failure without stopping; callers wrap run() in ASSERT_TRUE so that later
        // checks do not read a half-finished window.
        if (!script.ok()) {
            ADD_FAILURE() << script.account();
        }
        return script.ok();
    }
    static std::vector<std::string> texts(const ScriptDriver& s) {
        std::vector<std::string> out;
        for (const auto& m : s.messages()) out.push_back(m.text);
        return out;
    }

    int customers_ = 0;
    std::vector<Saved> saved_;
    std::vector<std::vector<std::string>> launched_;

private:
    Saver previousSaver_;
    Financing previousFinancing_;
    lines::Launcher previousLauncher_;
};

}  // namespace clinora::sales::totals::testing
