#pragma once
// A station with customer C1 and its open documents, the receivable
// counters at known values, a cash box, and print formats that only note
// what they were asked to print.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/cajah.hpp"
#include "core/dictionary/files/cajam.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/hisprocli.hpp"
#include "core/dictionary/files/hisresumen.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/tempultdocumento.hpp"
#include "core/dictionary/files/tipostar.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/shared/control_number.hpp"
#include "core/tests/banks_forms_fixture.hpp"
#include "platform/qtview/tests/qt_fixture.hpp"
#include "platform/report/kit.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/text.hpp"
#include "platform/rt/value.hpp"
#include "receivables/account/account.hpp"
#include "receivables/globals.hpp"
#include "receivables/saving/saving.hpp"
#include "reports/formats/formats.hpp"
#include "reports/framework/defaults.hpp"
#include "reports/framework/dispatch.hpp"

namespace clinora::receivables::testing {

using namespace core;
using core::testing::store;

inline rt::Decimal d(const char* text) { return rt::Decimal::parse(text); }

// A collection's save as the collection windows take it: its failure's box
// shown, its code answered, what it wrote kept in `out`.
inline int asTheWindow(const core::Saved<Posted>& result, Posted* out = nullptr) {
    core::showFailure(result.saved);
    if (out) *out = static_cast<const Posted&>(result);
    return result.saved.code;
}

inline std::vector<std::string>& printed() {
    static std::vector<std::string> calls;
    return calls;
}

class Account : public core::testing::NamedStation {
protected:
    static constexpr const FileHandle* kFiles[] = {&CPDOCUML, &CPDALIAS,  &PROCLIML,   &PARAMEML, &CAJAH,
                                                   &CAJAM,    &HISPROCLI, &HISRESUMEN, &TIPOSTAR, &TEMPULTDOCUMENTO};
    void SetUp() override {
        NamedStation::SetUp();
        for (const FileHandle* h : kFiles) ASSERT_EQ(h->file().openOrCreate(), 0) << h->decl().label;
        ASSERT_EQ(SELLOCONTROL.file().openOrCreate(), 0);
        ASSERT_EQ(core::testing::seedParameters(), 0);
        counters(
            {{"NROINIREC", 41}, {"NROININC", 7}, {"NROININD", 12}, {"NRO_ND_LIBRO_CXC", 0}, {"NRO_NC_DEV_VENTAS", 0}});
        store(PROCLIML, [] {
            PRO.TIPREG = 1;
            PRO.CODIGO = "C1";
            PRO.NOMBRE = "Farmacia Sol";
            PRO.RIF = "J-1";
            PRO.DIRECC1 = "Calle 1";
            PRO.TIPOCLI = "Contribuyente";
            PRO.PERCREDITO = 1;
            PRO.DIASCRE = 30;
        });
        reports::RegisterReportProcedure("Formatos_Documentos", [] {
            printed().push_back(std::string(report::FRB.ReportFileName.str()) + ":" + GLO.CONTROL.str());
        });
        printed().clear();
        DCT.USACAJA = 1;
        DCT.IDCAJERO = "CAJA1";
        DCT.FECHAPROCESO = today;
        DCT.RECIBODECAJA = "RECIBO.rpt";
        DCT.NC = "NC.rpt";
        DCT.ND = "ND.rpt";
        DCT.RECIBONC = "RECIBONC.rpt";
        GLO.CODUSER = "ANA";
        GLO.IDIMPUESTO = "IVA";
        GLO.OBSERVACION = 0;
        RGLO = ReceivablesGlobals{};
    }
    void TearDown() override {
        setFailHook({});
        SELLOCONTROL.file().close();
        for (const FileHandle* h : kFiles) h->file().close();
        NamedStation::TearDown();
    }

    static void counters(std::initializer_list<std::pair<const char*, std::int64_t>> values) {
        PARAMEML.buffer().clear();
        PAR.CONTROL = 1;
        ASSERT_EQ(PARAMEML.file().get(PAR.KEYPAR01), 0);
        for (const auto& [field, v] : values) PARAMEML.buffer().setValue(field, rt::Value(v));
        ASSERT_EQ(PARAMEML.file().put(), 0);
    }
    static std::int64_t counter(const char* field) { return nextNumber(field); }

    // An open document of C1 as a sale would have stored it, with the
    // customer's debits raised by it.
    void owe(const char* control, const char* kind, const char* number, const char* amount, std::int32_t due,
             std::int32_t issue = 0) {
        store(CPDOCUML, [&] {
            CPD.CONTROL = control;
            CPD.CONTROLDOC = control;
            CPD.TIPREG = 1;
            CPD.CODIGO = "C1";
            CPD.TIPTRAN = kind;
            CPD.NUMREF = number;
            CPD.FECEMIS = issue ? issue : due - 30;
            CPD.FECVENC = due;
            CPD.MONTOTOT = d(amount);
            CPD.MONTOSAL = d(amount);
            CPD.PORIMP = d("16");
            CPD.TOTCONTADOR = 1;
            CPD.TIPODOC = 1;
        });
        customer([&] { PRO.MONTODEB = PRO.MONTODEB.get() + d(amount); });
    }
    // An advance note of C1 with its balance, raising the customer's advances.
    void advanceNote(const char* control, const char* number, const char* balance) {
        store(CPDOCUML, [&] {
            CPD.CONTROL = control;
            CPD.CONTROLDOC = control;
            CPD.TIPREG = 1;
            CPD.CODIGO = "C1";
            CPD.TIPTRAN = "N/CxP/A";
            CPD.NUMREF = number;
            CPD.MONTOTOT = d(balance);
            CPD.MONTOSAL = d(balance);
        });
        customer([&] { PRO.ANTICIPOS = PRO.ANTICIPOS.get() + d(balance); });
    }
    template <class Change>
    static void customer(Change change) {
        PROCLIML.buffer().clear();
        PRO.TIPREG = 1;
        PRO.CODIGO = "C1";
        ASSERT_EQ(PROCLIML.file().get(PRO.KEYPRO01), 0);
        change();
        ASSERT_EQ(PROCLIML.file().put(), 0);
    }
    // "MONTODEB MONTOCRE ANTICIPOS" of C1 as stored.
    static std::string balances() {
        PROCLIML.buffer().clear();
        PRO.TIPREG = 1;
        PRO.CODIGO = "C1";
        EXPECT_EQ(PROCLIML.file().get(PRO.KEYPRO01), 0);
        return PRO.MONTODEB.get().toString(2) + " " + PRO.MONTOCRE.get().toString(2) + " " +
               PRO.ANTICIPOS.get().toString(2);
    }
    // The stored balance of a document.
    static std::string balanceOf(const char* control) {
        CPDOCUML.buffer().clear();
        CPD.CONTROL = control;
        if (CPDOCUML.file().get(CPD.KEYCPD01)) return "?";
        return CPD.MONTOSAL.get().toString(2);
    }
    // Every stored document of a kind as "NUMREF NUMDOC MONTOTOT MONTOSAL", in stored order.
    static std::vector<std::string> documents(const char* kind) {
        std::vector<std::string> out;
        CPDOCUML.buffer().clear();
        CPDOCUML.file().set();
        while (CPDOCUML.file().next() == 0)
            if (rt::clip(CPD.TIPTRAN.get()) == kind)
                out.push_back(std::string(rt::clip(CPD.NUMREF.get())) + " " + std::string(rt::clip(CPD.NUMDOC.get())) +
                              " " + CPD.MONTOTOT.get().toString(2) + " " + CPD.MONTOSAL.get().toString(2));
        return out;
    }
    static int stored(const FileHandle& h) {
        int n = 0;
        h.buffer().clear();
        if (h.file().set() == 0)
            while (h.file().next() == 0) ++n;
        return n;
    }
    // The cash-box lines as "TIPOCOBRO NUMREF MONTO TIPTRAN|NUMDOC", in stored order.
    static std::vector<std::string> cashLines() {
        std::vector<std::string> out;
        CAJAM.buffer().clear();
        CAJAM.file().set();
        while (CAJAM.file().next() == 0)
            out.push_back(std::to_string(int(CAM.TIPOCOBRO)) + " " + std::string(rt::clip(CAM.NUMREF.get())) + " " +
                          CAM.MONTOCOBRADO.get().toString(2) + " " + std::string(rt::clip(CAM.TIPTRAN.get())) + "|" +
                          std::string(rt::clip(CAM.NUMDOC.get())));
        return out;
    }
    // What the customer's stored balances must equal: its open documents.
    static void expectBalancesMatchDocuments() {
        rt::Decimal open;
        CPDOCUML.buffer().clear();
        CPDOCUML.file().set();
        while (CPDOCUML.file().next() == 0)
            if (isDebitKind(std::string(rt::clip(CPD.TIPTRAN.get())))) open += CPD.MONTOSAL.get();
        PROCLIML.buffer().clear();
        PRO.TIPREG = 1;
        PRO.CODIGO = "C1";
        ASSERT_EQ(PROCLIML.file().get(PRO.KEYPRO01), 0);
        EXPECT_EQ((PRO.MONTODEB.get() - PRO.MONTOCRE.get()).toString(2), open.toString(2));
    }

    // A cashier who may collect, credit and print, but not key invoices,
    // debit notes or bills; collector V1 and bank B01 on file.
    void collectingStation() {
        DCT.ACTPAGCXC = 1;
        DCT.ACTNCCXC = 1;
        DCT.ACTFACCXC = 0;
        DCT.ACTNDCXC = 0;
        DCT.ACTGIRCXC = 0;
        DCT.ACTIMPCXC = 1;
        DCT.VALCOBRADOR = "";
        store(VENDEDORES, [] {
            VEN.CODVEN = "V1";
            VEN.NOMBRE = "Cobrador Uno";
        });
        store(BANCOS, [] {
            BAN.CODIGO = "B01";
            BAN.NOMBRE = "Banco Uno";
        });
    }
    // Receipts printed in the shipped format, to the PDF file the script names.
    void shippedReceipt() {
        // The one application of this program, with the look the window pictures expect.
        qtview::testing::application();
        const std::string reports = root + "/reportes";
        std::filesystem::create_directories(reports);
        GLO.RUTAREPORTES = reports;
        ASSERT_GT(reports::InstallDefaultDefinitions(reports), 0);
        reports::RegisterReportProcedure("Formatos_Documentos", &reports::FORMATOS_DOCUMENTOS);
        DCT.RECIBODECAJA = "";  // the shipped receipt
        GLO.COPIAS = 1;
        report::FRB.SkipPreview = true;
        report::FRB.UseSavedDevMode = false;
        report::FRB.DesktopThread = 0;
    }
    // The text of a printed PDF, as pdftotext lays it out.
    static std::string pdfText(const std::string& pdf) {
        EXPECT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + pdf + ".txt'").c_str()), 0);
        std::ifstream in(pdf + ".txt");
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // A save that stored nothing showed no box while it ran (`boxes` cleared
    // before it), handed back the box `text` begins and `title` names, and the
    // window shows it once.
    void expectBoxHandedBack(const core::SaveResult& saved, const char* text, const char* title) {
        EXPECT_FALSE(saved.stored);
        EXPECT_NE(saved.code, 0);
        EXPECT_TRUE(boxes.asked.empty()) << boxes.asked.front().text;
        EXPECT_EQ(saved.failure.rfind(text, 0), 0u) << saved.failure;
        core::showFailure(saved);
        ASSERT_EQ(boxes.asked.size(), 1u);
        EXPECT_EQ(boxes.asked[0].text, saved.failure);
        EXPECT_EQ(boxes.asked[0].title, title);
    }

    const std::int32_t today = rt::date(3, 10, 2026);
    core::testing::RecordingSink boxes;
};

}  // namespace clinora::receivables::testing
