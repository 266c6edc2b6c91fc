// Automation paths read as members and arguments, the way the office
// classes write them.
#include <gtest/gtest.h>

#include "platform/suite/path.hpp"

namespace clinora::suite {
namespace {

// Members as "name(arg|arg)", arguments as N:number T:text B:flag P:path E:empty.
std::string dump(const std::vector<Member>& ms) {
    std::string out;
    for (const Member& m : ms) {
        if (!out.empty()) out += '.';
        out += m.name;
        // A member without arguments gets no parentheses, so "FindNext()" and "FindNext" dump
        // alike.
        if (m.args.empty()) continue;
        out += '(';
        for (std::size_t i = 0; i < m.args.size(); ++i) {
            const Arg& a = m.args[i];
            // The bar goes before every argument but the first, which keeps omitted ones
            // countable: (, , ,"fecha") gives E|E|E|Tfecha.
            if (i) out += '|';
            switch (a.kind) {
            case Arg::Kind::Empty: out += "E"; break;
            case Arg::Kind::Number: out += "N" + numberText(a.number); break;
            case Arg::Kind::Text: out += "T" + a.text; break;
            case Arg::Kind::Bool: out += a.flag ? "Btrue" : "Bfalse"; break;
            // An argument that is itself a path is dumped by the same rules, one level down:
            // PSheets(N1).Range(TA1:C4).
            case Arg::Kind::Path: out += "P" + dump(a.members); break;
            }
        }
        out += ')';
    }
    return out;
}

// The kind letters tell apart arguments that read the same, such as the number 3 and the text "3".
// The last four cases are refused whole: an open quote, an open parenthesis, an empty path and a
// path that begins with a dot.
TEST(AutomationPath, ReadsMembersAndArguments) {
    struct Case {
        const char* path;
        const char* members;  // nullptr: not a path
    } cases[] = {
        {"Selection.Font.Bold", "Selection.Font.Bold"},
        {"Cells(3,2).Select", "Cells(N3|N2).Select"},
        {R"(Range("A1:B2").MergeCells)", "Range(TA1:B2).MergeCells"},
        {R"(Selection.GoTo(, , ,"fecha"))", "Selection.GoTo(E|E|E|Tfecha)"},
        {R"(WordBasic.Insert("dijo ""hola"""))", R"(WordBasic.Insert(Tdijo "hola"))"},
        {"Selection.Insert(-4121)", "Selection.Insert(N-4121)"},
        {"Selection.InLineShapes.AddPicture(/tmp/logo.png, False, True)",
         "Selection.InLineShapes.AddPicture(T/tmp/logo.png|Bfalse|Btrue)"},
        {R"(Application.ActiveChart.SetSourceData Sheets(1).Range("A1:C4"), 2)",
         "Application.ActiveChart.SetSourceData(PSheets(N1).Range(TA1:C4)|N2)"},
        {"Selection.FindNext()", "Selection.FindNext"},
        {"CentimetersToPoints(2.5)", "CentimetersToPoints(N2.5)"},
        {R"(Range("A1)", nullptr},
        {"Cells(1,2", nullptr},
        {"", nullptr},
        {".Subject", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto m = parsePath(c.path);
        // Stops the test when a path is wrongly accepted or refused, so the comparison below never
        // meets a null expectation.
        ASSERT_EQ(m.has_value(), c.members != nullptr);
        if (m) {
            EXPECT_EQ(dump(*m), c.members);
        }
    }
}

TEST(AutomationPath, AnswersNumbersInPlainDecimal) {
    EXPECT_EQ(numberText(42), "42");
    EXPECT_EQ(numberText(-4108), "-4108");
    EXPECT_EQ(numberText(8.43), "8.43");
    // The 1 skips the leading member, and the names left are joined in lower case.
    EXPECT_EQ(shapeOf(*parsePath("Application.ActiveCell.FormulaR1C1"), 1), "activecell.formular1c1");
}

}  // namespace
}  // namespace clinora::suite
