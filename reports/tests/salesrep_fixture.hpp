#pragma once
// The sales and bank reports over a few stored documents, lines and bank
// movements, run with the shipped definitions into text files; the laid-out
// rows are read back line by line.
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/report/kit.hpp"
#include "platform/report/output.hpp"
#include "platform/ui/testing/records.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "reports/framework/frame.hpp"
#include "reports/tests/formats_fixture.hpp"

namespace clinora::reports::testing {

class SalesReportStation : public FormatStation {
protected:
    void SetUp() override {
        FormatStation::SetUp();
        writeSuite("IVAA=12\nIVAB=8\nIVAC=22\n");
        report::FRB.SkipPreview = true;
        report::FRB.UseSavedDevMode = false;
        report::FRB.ReportSearchPath = reportsDir;
        report::FRB.ReportEditAction = 0;
    }

    // Runs a report procedure with `definition` into a text file; the laid-out
    // lines. A report that asks about the word processor is answered No.
    // `asks`: what the definition's own windows are answered, after the output's choice.
    std::vector<std::string> run(const std::string& definition, const std::function<RunOutcome()>& procedure,
                                 RunOutcome* outcome = nullptr, bool wordQuestion = false,
                                 const std::function<void(ui::testing::ScriptDriver&)>& asks = {}) {
        report::FRB.ReportFileName = definition;
        const std::string txt = root + "/" + definition + ".txt";
        ui::testing::ScriptDriver d;
        d.accept("?Target3").accept("?OK");
        if (asks) asks(d);
        if (wordQuestion) d.answer(rt::BUTTON_NO);
        d.answerFile(txt);
        RunOutcome out = procedure();
        EXPECT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(out.outputFile, txt);
        std::vector<std::string> lines;
        std::istringstream in(report::documentText(out.document));
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        if (outcome) *outcome = std::move(out);
        return lines;
    }

    // The laid-out line holding `first`, whose words after it are `then` in order.
    static bool hasRow(const std::vector<std::string>& lines, const std::vector<std::string>& words) {
        for (const std::string& l : lines) {
            std::size_t at = 0;
            bool all = true;
            for (const std::string& w : words) {
                at = l.find(w, at);
                if (at == std::string::npos) {
                    all = false;
                    break;
                }
                at += w.size();
            }
            if (all) return true;
        }
        return false;
    }
    static std::string joined(const std::vector<std::string>& lines) {
        std::string s;
        for (const std::string& l : lines) s += l + "\n";
        return s;
    }

    // One record written into a file with `fill` on its cleared buffer.
    template <typename Fill>
    static void add(const core::FileHandle& file, Fill fill) {
        ui::test::addRecord(file.file(), fill);
    }

    // A stored header of its own party, type and amount.
    void putDocument(const std::string& control, const std::string& party, const std::string& type,
                     const std::string& numref, double total, const std::string& applyTo = {},
                     const std::function<void(core::CPDOCUML_Buffer&)>& more = {}) {
        addDocument(control, type, numref, {}, 0, 80000);
        changeDocument(control, [&](auto& CPD) {
            CPD.CODIGO = party;
            CPD.CONTROLDOC = applyTo.empty() ? control : applyTo;
            CPD.MONTOTOT = rt::Value(rt::Decimal::fromDouble(total, 2));
            if (more) more(CPD);
        });
    }
};

}  // namespace clinora::reports::testing
