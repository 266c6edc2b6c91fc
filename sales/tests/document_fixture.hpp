/*
 * Turns the saving tests' station into one on which the whole sales window can be driven by
 * script. SetUp opens further files, stores master records and puts rights and settings into a
 * known state; TearDown undoes this in reverse. Script helpers queue user steps that are played
 * when the test afterwards calls the window, and read helpers then check what was stored. Settings
 * and record buffers are globals, so the helpers here that fill or search a file clear its buffer
 * before setting the key.
 */
#pragma once
// The sale station of the saving tests with what the general sales window
// needs: the station's rates (16, 8 and 25), customer C1 with salesperson V1
// and a casual customer "EV", warehouse "01", a second product at the
// reduced rate, and helpers that read the stored documents back.
#include <string>
#include <vector>

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/ampliada.hpp"
#include "core/dictionary/files/observaciones.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/files/seriales.hpp"
#include "core/dictionary/medical/vehodcd.hpp"
#include "core/dictionary/medical/vehodch.hpp"
#include "reports/formats/formats.hpp"
#include "sales/document/document.hpp"
#include "sales/keying/handover.hpp"
#include "sales/keying/pickers.hpp"
#include "sales/keying/routines.hpp"
#include "sales/tests/saving_fixture.hpp"

namespace clinora::sales::document::testing {

using namespace core;
using namespace keying;
// Returns a string of its own, so text taken from a record field stays as read when the buffer is
// filled again.
inline std::string clipped(std::string_view s) { return std::string(rt::clip(s)); }
using core::testing::Values;
using lines::testing::d;
using ui::testing::ScriptDriver;
using ui::testing::Screen;
namespace key = ui::key;

class DocumentStation : public saving::testing::SaleStation {
protected:
    // The base goes first: C1 is fetched below, not added, so its record must already exist.
    void SetUp() override {
        SaleStation::SetUp();
        writeSuite("RutaDatos=" + datos + "\nIVAA=16\nIVAB=8\nIVAC=25\n");
        GLO.RUTAPROG = program;
        // A fatal assertion leaves SetUp at the first file that does not open, and GoogleTest then
        // skips the test body. The label tells which file it was.
        for (const FileHandle* h : kFiles) ASSERT_EQ(h->access().Open(), data::Level::Benign) << h->decl().label;
        add(VENDEDORES, {{"CODVEN", "V1"}, {"NOMBRE", "Caja Uno"}});
        add(ALMACEN, {{"CODIGO", "01"}, {"NOMBRE", "Principal"}});
        add(SECUSUML, {{"CODUSER", "ANA"}, {"DESCRIP", "Ana Cajera"}});
        add(PROCLIML, {{"TIPREG", "1"}, {"CODIGO", "EV"}, {"NOMBRE", "?Eventual"}, {"PRECIO", "1"}, {"CODVEN", "V1"}});
        // C1 is read whole, changed in three fields and put back, so its other fields survive.
        // Clearing first keeps anything of "EV" out of the search key.
        PROCLIML.buffer().clear();
        PRO.TIPREG = 1;
        PRO.CODIGO = "C1";
        ASSERT_EQ(PROCLIML.file().get(PRO.KEYPRO01), 0);
        PRO.CODVEN = "V1";
        PRO.PRECIO = 1;
        PRO.TIPOCLI = "Contribuyente";
        ASSERT_EQ(PROCLIML.file().put(), 0);
        // The second rate lets a test mix taxes: three P1 at 100 with 16 % give 348.00, one P2 at
        // 45 with 8 % gives 48.60, together 396.60.
        product("P2", "Crema",
                {{"PRECIO1", "50"}, {"PRECIO2", "60"}, {"IMPPOR", "8"}, {"COSTOPRO", "30"}, {"EXISTENCIA", "10"}});
        // The saving tests' own open invoice is not this window's.
        GLO.CONTROL = "";
        GLO.CODIGO = "";
        GLO.IDIMPUESTO = "IVA";
        GLO.IDFISCAL = "RIF";
        GLO.ADVERTIRVENTAFACVENCIDAS = 0;
        DCT.USACAJA = 0;
        // Zero is not always a refusal: FACINFO 0 shows the product panel's button and 1 hides it.
        // The braced list deduces a single pointer type, so a setting of another field type cannot
        // join it.
        for (auto* right : {&DCT.ACC_TOTALCORTO_FAC,
                            &DCT.FACPUT,
                            &DCT.FACDEL,
                            &DCT.FACADD,
                            &DCT.FACPRE,
                            &DCT.FACPED,
                            &DCT.FACESP,
                            &DCT.FACFAC,
                            &DCT.FACINFO,
                            &DCT.FACNE,
                            &DCT.VERESTA,
                            &DCT.CANMAXITEM,
                            &DCT.INDICARVENDEDOR,
                            &DCT.MUESTRARESUMEN,
                            &DCT.ACTIVARTELEFONOS,
                            &DCT.ACTDESCTOPAR,
                            &DCT.ADVEXISTENCIAS,
                            &DCT.FACXREGIMEN,
                            &DCT.CREACLIENTE,
                            &DCT.RECONVERSION,
                            &DCT.ACTIVARIVAREDUCIDO,
                            &DCT.ACTIVARORVEXBEACON,
                            &DCT.PRECIONE})
            *right = 0;
        DCT.ACTESPERA = 1;
        DCT.ACTCLIENTE = 2;  // the user chooses, without a default
        DCT.VALCLIENTE = "";
        // For these header switches 1 leaves the field to be keyed and 0 fixes it at the matching
        // VAL setting, as fixWholeHeader does.
        DCT.ACTVENDEDOR = 1;
        DCT.ACTPRECIO = 1;
        DCT.ACTDEPOSITO = 1;
        DCT.ACTCREDITO = 1;
        DCT.ACTDESCTOGLOBAL = 1;
        DCT.MODIFFEC = 1;
        // The range is relative to today, so headers that storedHeader dates today fall inside it
        // whenever the tests run.
        GLO.FECPRODES = rt::today() - 30;
        GLO.FECPROHAS = rt::today() + 30;
        GLO.DIASVEN = 30;
        GLO.COPIAS = 1;
    }
    void TearDown() override {
        // Must happen before the fixture is destroyed, because the recorder's lambdas hold its
        // this pointer.
        restoreTotals();
        noteOpenDocument("");
        for (auto it = std::rbegin(kFiles); it != std::rend(kFiles); ++it) (*it)->access().Close();
        SaleStation::TearDown();
        // These globals outlive the test, so imported sources noted in them would otherwise reach
        // the next one.
        SGLO = SalesGlobals{};
    }

    // The totals windows replaced by a recorder: what it was handed, and
    // whether it stores (clears GLO:CONTROL as a totals window does).
    struct Handed {
        std::string window;
        // The first three come from the header record, the two bases from the document's sums. The
        // order must match the braced list in handed.
        rt::Decimal gross, tax, total, baseA, baseB;
        saving::Document document;  // as the window handed it
    };
    // Call it once in a test: a second call would save the recorder itself as previous_.
    void recordTotals(bool store) {
        store_ = store;
        using H = core::CPDOCUML_Record;
        // The first two answer with store_. The third always answers false, yet handed still
        // empties GLO:CONTROL when store_ is set.
        previous_ =
            setTotalsWindows({[this](const saving::Document& doc, H& h) { return handed("TotalFac", doc, h); },
                              [this](const saving::Document& doc, H& h) { return handed("Totalfaccorto", doc, h); },
                              [this](const saving::Document& doc, H& h) {
                                  handed("held", doc, h);
                                  return false;
                              }});
        replaced_ = true;
    }
    bool handed(const char* window, const saving::Document& doc, const core::CPDOCUML_Record& h) {
        calls.push_back({window, h.MONTOBRU.get(), h.MONTOIMP.get(), h.MONTOTOT.get(), doc.sums.baseGeneral.get(),
                         doc.sums.baseReduced.get(), doc});
        if (store_) GLO.CONTROL = "";
        return store_;
    }
    // Without the flag, a test that never recorded would install the empty previous_ over the real
    // windows. It also makes a second call harmless.
    void restoreTotals() {
        if (replaced_) setTotalsWindows(previous_);
        replaced_ = false;
    }
    std::vector<Handed> calls;

    // A right of the logged-in user "ANA", stored in her record.
    static void userRight(const char* field, const char* value) {
        // The record is read before the put so that only the named right changes.
        SECUSUML.buffer().clear();
        SEC.CODUSER = "ANA";
        ASSERT_EQ(SECUSUML.file().get(SEC.KEYSEC01), 0);
        SECUSUML.buffer().setText(field, value);
        ASSERT_EQ(SECUSUML.file().put(), 0);
    }

    // A stored line of document `control`.
    static void storedLine(const std::string& control, const std::string& stamp, const std::string& product,
                           const char* quantity, const char* price, const char* rate, Values more = {}) {
        DETMOVML.buffer().clear();
        DET.CONTROL = control;
        DET.FECHORA = stamp;
        // By default a line is its own base product; a component passes its base line's stamp
        // through `more`.
        DET.FHPRODBASE = stamp;
        DET.CODPRO = product;
        DET.DESCRIP1 = product;
        DET.CODALENT = "01";
        DET.PRECIO = 1;
        DET.CANTIDAD = rt::Value(d(quantity));
        DET.PRECOSUNI = rt::Value(d(price));
        DET.TOTAL = rt::Value(d(quantity) * d(price));
        DET.IMPPOR = rt::Value(d(rate));
        // Only the tax is rounded: 5 at 90 give a total of 450, and 16 % of it is 72.00.
        DET.MONTOIMP = rt::Value((d(quantity) * d(price) * d(rate) / rt::Decimal(100)).round(2));
        // Applied last, so these override the values above, but nothing is recomputed: a returned
        // quantity of 2 leaves the total at all five units.
        for (const auto& [field, value] : more) DETMOVML.buffer().setText(field, value);
        ASSERT_EQ(DETMOVML.file().add(), 0);
    }
    // A stored header of customer C1.
    static void storedHeader(const std::string& control, const char* tiptran, const char* number, Values more = {}) {
        CPDOCUML.buffer().clear();
        CPD.CONTROL = control;
        CPD.CONTROLDOC = control;
        CPD.TIPREG = 1;
        CPD.CODIGO = "C1";
        CPD.NOMBRE = "Ana Pérez";
        CPD.TIPTRAN = tiptran;
        CPD.NUMREF = number;
        CPD.CODVEN = "V1";
        CPD.CODALENT = "01";
        CPD.FECEMIS = rt::today();
        // Can replace even the register type, as the picker tests do with "0" to store a document
        // that must not be listed.
        for (const auto& [field, value] : more) CPDOCUML.buffer().setText(field, value);
        ASSERT_EQ(CPDOCUML.file().add(), 0);
    }
    static int linesOf(const std::string& control) {
        int n = 0;
        // Reading through the alias leaves the DET buffer alone. The cleared stamp starts the scan
        // ahead of the document's first line, and it ends at another control or the end of the
        // file.
        DETALIAS.buffer().clear();
        ADE.CONTROL = control;
        DETALIAS.file().setKeyFrom(ADE.KEYDET01);
        while (DETALIAS.file().next() == 0 && ADE.CONTROL.get() == control) ++n;
        return n;
    }
    static bool headerExists(const std::string& control) {
        // The alias keeps the header a test has just read in CPD intact.
        CPDALIAS.buffer().clear();
        ACP.CONTROL = control;
        return CPDALIAS.file().get(ACP.KEYCPD01) == 0;
    }
    static rt::Decimal stock(const char* product) {
        INVENTML.buffer().clear();
        INV.CODPRO = product;
        // EXPECT, since a fatal assertion cannot be used in a function that returns a value. The
        // read replaces whatever product INV held.
        EXPECT_EQ(INVENTML.file().get(INV.KEYINV01), 0);
        return INV.EXISTENCIA.get();
    }

    // Keys one line in the line form that the list opened.
    static ScriptDriver& keyLine(ScriptDriver& s, const char* code, const char* quantity) {
        // The line form comes up again after the line is keyed; a script that wants the list back
        // presses UP there, as the tests do.
        return s.expectWindow("MovimientoINFO_Frm")
            .type("?DET:CODPRO", code)
            .press(key::TAB)
            .type("?DET:CANTIDAD", quantity)
            .press(key::TAB);
    }
    // The customer C1 and warehouse "01" in the header, then the list (which opens the line form).
    static ScriptDriver& header(ScriptDriver& s, const char* customer = "C1") {
        return s.expectWindow("FacturacionconINFO_Form")
            .type("?GLO:CODIGO", customer)
            .press(key::TAB)
            .type("?GLO:CODALMENT", "01")
            .press(key::TAB)
            .focus("?BROWSE:2");
    }
    // The user's whole header fixed (C1, V1, warehouse "01", price 1): the window opens on its list.
    static void fixWholeHeader() {
        // Set this before the window runs. SetUp returns the four switches to keyed entry for the
        // next test.
        DCT.ACTCLIENTE = 0;
        DCT.VALCLIENTE = "C1";
        DCT.ACTVENDEDOR = 0;
        DCT.VALVENDEDOR = "V1";
        DCT.ACTDEPOSITO = 0;
        DCT.VALDEPOSITO = "01";
        DCT.ACTPRECIO = 0;
        DCT.VALPRECIO = 1;
    }
    // The totals window paid in cash as it proposes, and accepted.
    static ScriptDriver& payAsProposed(ScriptDriver& s) {
        // The second TAB brings up the payment detail, which has to be accepted before the totals
        // window can be.
        return s.expectWindow("TotalFac")
            .press(key::TAB)
            .press(key::TAB)
            .expectWindow("DetallePagoFAC")
            .accept("?ACEPTAR")
            .expectWindow("TotalFac")
            .accept("?ACEPTAR");
    }
    // Leaves the window from the customer code.
    static ScriptDriver& leave(ScriptDriver& s) {
        // Only from the customer code: on a list with lines, ESC goes on to the totals instead.
        return s.expectWindow("FacturacionconINFO_Form").press(key::ESC).answer(rt::BUTTON_YES);
    }

    // Opened in this order and closed in reverse. A further file that a test needs belongs here
    // unless the base station opens it.
    static constexpr const FileHandle* kFiles[] = {&ALMACEN,   &AMPLIADA, &OBSERVACIONES, &SERIALES,
                                                   &VEHODCH,   &VEHODCD,  &DETALIAS,      &CPDALIAS,
                                                   &CDPALIAS2, &INVALIAS, &PARAMEML,      &SECUSUML};

private:
    // Meaningful only while replaced_ is true.
    TotalsWindows previous_;
    bool replaced_ = false, store_ = false;
};

}  // namespace clinora::sales::document::testing
