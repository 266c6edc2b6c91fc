// The word processor's mail merge over a small data source: a letter with
// two merge fields made the way the word-processor class makes them, merged
// by the suite with no dialog into a new document of one letter per record.
#include <gtest/gtest.h>
#include "platform/testmain/strict.hpp"

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/suite/pipes.hpp"
#include "platform/suite/suite.hpp"
#include "platform/suite/tests/suite_support.hpp"

namespace clinora::suite {
namespace {

namespace fs = std::filesystem;

// Runs mail merges in a real word processor and checks them by reading automation paths back.
// SetUp makes a folder named for this process, a data file of two records and a private suite.
// letter() then builds the document, links the data file and has addMergeField turn two of its
// words into fields, and executeMerge() merges it into a new document that becomes the active one.
// The paths act on whatever document and selection are current, so the order of the calls matters.
// TearDown ends the suite before removing the folder it reads from.
class MailMerge : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!testing::haveSuite(why)) CLINORA_WITHOUT(why);
        dir_ = fs::temp_directory_path() / ("clinora-combinar-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        // The temporary stream closes at the end of this statement, so the records are on disk
        // before the suite opens the file.
        std::ofstream(dir_ / "CLIENTES.csv") << "NOMBRE,CIUDAD\nAna Pérez,Lima\nLuis Gómez,Quito\n";
        std::string error;
        server_ = start(Application::WordProcessor, testing::privateSuite(), error);
        ASSERT_TRUE(server_) << error;
    }
    void TearDown() override {
        // Null when SetUp stopped before the start or the start failed, as TearDown runs even
        // then.
        if (server_) server_->quit();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void perform(const std::string& path) { EXPECT_TRUE(server_->perform(path)) << path << ": " << server_->error(); }
    void write(const std::string& path, const std::string& value) {
        EXPECT_TRUE(server_->write(path, value)) << path << ": " << server_->error();
    }
    // AddMergeField: each occurrence of `find` becomes the field.
    void addMergeField(const std::string& find, const std::string& field) {
        // Repeated before every search, because adding a field changes both the selection and the
        // text; each search starts again with the same flags.
        auto setUp = [&] {
            perform("Selection.HomeKey(6)");
            perform("Selection.Find.ClearFormatting");
            write("Selection.Find.Text", find);
            for (const char* flag : {"Forward", "Wrap"}) write(std::string("Selection.Find.") + flag, "1");
            for (const char* flag :
                 {"Format", "MatchCase", "MatchWholeWord", "MatchWildcards", "MatchSoundsLike", "MatchAllWordForms"})
                write(std::string("Selection.Find.") + flag, "0");
        };
        setUp();
        int fields = 0;
        // Reading Execute runs the search, and "-1" means found. A field shows its own name, as in
        // "<NOMBRE>", so a search that matched fields would never end; the bound of ten turns that
        // into a failed count below.
        while (server_->read("Selection.Find.Execute") == "-1" && fields < 10) {
            // The handle is taken while the selection is still the word found, and Fields.Add
            // receives it unquoted.
            const std::string range = server_->read("Selection.Range");
            perform("ActiveDocument.Content.Find.Execute(\"" + find + "\")");
            perform("ActiveDocument.Fields.Add(" + range + ",59,\"" + field + "\")");
            ++fields;
            setUp();
        }
        EXPECT_EQ(fields, 1) << find;
    }
    // `source` is both the file's stem and the table in the query: "GRANDE" opens GRANDE.csv with
    // SELECT * FROM GRANDE. The file must exist before the call.
    void letter(const std::string& source = "CLIENTES") {
        perform("Documents.Add");
        perform("Selection.TypeText(\"Estimado NOMBRE, de CIUDAD:\")");
        perform("ActiveDocument.MailMerge.OpenDataSource(\"" + (dir_ / (source + ".csv")).string() +
                "\", 0, False, False, True, False, , , , , , \"\", \"SELECT * FROM " + source + "\", \"\")");
        addMergeField("NOMBRE", "NOMBRE");
        addMergeField("CIUDAD", "CIUDAD");
        EXPECT_EQ(server_->read("ActiveDocument.Content.Text"), "Estimado <NOMBRE>, de <CIUDAD>:");
    }
    // ExecuteMerge(0, 0).
    bool executeMerge() {
        write("ActiveDocument.MailMerge.SuppressBlankLines", "0");
        // Handed back unchecked, unlike perform(), since some tests expect the merge to be
        // refused.
        return server_->perform("ActiveDocument.MailMerge.Execute(0)");
    }

    fs::path dir_;
    std::unique_ptr<Server> server_;
};

TEST_F(MailMerge, ALetterWithTwoFieldsBecomesOneLetterPerRecord) {
    letter();
    EXPECT_EQ(server_->read("ActiveDocument.MailMerge.DataSource.Name"), (dir_ / "CLIENTES.csv").string());
    ASSERT_TRUE(executeMerge()) << server_->error();
    // The letter itself and the one merged document, which holds both records.
    EXPECT_EQ(server_->read("Documents.Count"), "2");
    EXPECT_EQ(server_->read("ActiveDocument.Content.Text"),
              "Estimado Ana Pérez, de Lima:\nEstimado Luis Gómez, de Quito:");
    // The merged letters as the user saves them.
    const fs::path saved = dir_ / "cartas.txt";
    perform("ActiveDocument.SaveAs(\"" + saved.string() + "\")");
    std::stringstream text;
    text << std::ifstream(saved).rdbuf();
    EXPECT_NE(text.str().find("Estimado Ana Pérez, de Lima:"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("Estimado Luis Gómez, de Quito:"), std::string::npos);
}

TEST_F(MailMerge, MergesTheRecordsAskedForAndSaysWhatItCannotDo) {
    letter();
    write("ActiveDocument.MailMerge.DataSource.FirstRecord", "2");
    write("ActiveDocument.MailMerge.DataSource.LastRecord", "2");
    ASSERT_TRUE(executeMerge()) << server_->error();
    EXPECT_EQ(server_->read("ActiveDocument.Content.Text"), "Estimado Luis Gómez, de Quito:") << server_->error();

    // The merge left its result active; the letter with the fields is the first document.
    perform("Documents(1).Activate");
    write("ActiveDocument.MailMerge.Destination", "2");  // by mail
    EXPECT_FALSE(executeMerge());
    EXPECT_NE(server_->error().find("no por correo"), std::string::npos) << server_->error();
    EXPECT_EQ(server_->read("Documents.Count"), "2") << "nothing merged";

    // Called on the server directly, because the perform() helper would report the expected
    // refusal as a failure.
    EXPECT_FALSE(server_->perform("ActiveDocument.MailMerge.OpenDataSource(\"" + (dir_ / "NADA.csv").string() + "\")"));
    EXPECT_NE(server_->error().find("no existe el archivo de datos"), std::string::npos) << server_->error();
}

TEST_F(MailMerge, ALetterWithoutDataSourceIsNotMerged) {
    perform("Documents.Add");
    perform("Selection.TypeText(\"Estimado paciente:\")");
    EXPECT_FALSE(executeMerge());
    EXPECT_NE(server_->error().find("no tiene origen de datos"), std::string::npos) << server_->error();
    EXPECT_EQ(server_->read("Documents.Count"), "1");
}

// A data file with one field of a megabyte keeps the suite's merge busy for
// minutes: past the bound the suite is ended, and the call says which file.
TEST_F(MailMerge, AMergeThatRunsPastItsBoundIsStoppedAndNamesItsFile) {
    std::ofstream(dir_ / "GRANDE.csv") << "NOMBRE,CIUDAD\nAna Pérez," << std::string(1 << 20, 'x') << "\n";
    letter("GRANDE");
    // Both the process and its profile are looked up while the suite lives, for the checks after
    // its end.
    const pid_t suite = server_->pid();
    ASSERT_GT(suite, 0);
    const fs::path profile = testing::profileOf(suite);
    ASSERT_FALSE(profile.empty());
    // Set after letter(), so that the one second bounds the merge and not the preparation.
    server_->setCallSeconds(1);
    EXPECT_FALSE(executeMerge());
    EXPECT_NE(server_->error().find("no terminó la combinación de correspondencia con «" +
                                    (dir_ / "GRANDE.csv").string() + "» en 1 segundo y se detuvo"),
              std::string::npos)
        << server_->error();
    EXPECT_FALSE(server_->running());
    // Signal 0 sends nothing and only asks whether the process exists. An ended process not yet
    // waited for would still answer 0, so -1 also shows that it was reaped.
    EXPECT_EQ(::kill(suite, 0), -1) << "the suite's work is ended";
    EXPECT_EQ(server_->read("Documents.Count"), "");
    EXPECT_EQ(server_->error(), "El programa de oficina no responde.");
    // The suite ended by a signal left its pipe; the end of the server takes it.
    server_->quit();
    EXPECT_FALSE(fs::exists(pipePath(profile.filename().string())));
}

}  // namespace
}  // namespace clinora::suite
