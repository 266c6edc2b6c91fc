// The station's organiser: contacts and tasks through their vCard and
// iCalendar files, searches by field and filter, walks, completion and
// deletion, and the Spanish wrapper on top.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/office/outlook.hpp"
#include "core/office/vcard.hpp"
#include "platform/report/word.hpp"
#include "platform/rt/message.hpp"

namespace clinora::core::office {
namespace {

namespace fs = std::filesystem;

// Result levels of the searches and of the reads by position. Success is zero, so a level must be
// compared with kFound and never tested as a boolean.
constexpr std::uint8_t kFound = 0, kBadFilter = 3, kNone = 5;

// A value with everything the formats must escape.
const std::string kTricky = "Pérez, Ana; Dra. \"Ñandú\" \\ 3\nConsultorio 3, piso 2";

// Gives each test an empty folder of its own. Contacts, tasks and appointments live there in
// Contactos.vcf, Tareas.ics and Calendario.ics, so many tests save with one MSOutlookClass and
// read with a second one: what the second returns can only have come from the files.
class Organizer : public ::testing::Test {
protected:
    // mkdtemp replaces the X's in place, hence a writable array and not a literal. The organiser's
    // folder is only named here; write() creates it, and tests that do not call write() leave that
    // to the class.
    void SetUp() override {
        char tmpl[] = "/tmp/clinora-organizer-XXXXXX";
        root = mkdtemp(tmpl);
        folder = root + "/Organizador";
    }
    // The error_code form reports a failed removal without throwing, so cleaning up cannot end the
    // test program.
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // Read in binary so that the CRLF line ends can be checked. A file that does not exist reads
    // as an empty string.
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Replaces the whole file, as another program would have left it before the organiser opens
    // the folder.
    void write(const std::string& name, const std::string& text) {
        fs::create_directories(folder);
        std::ofstream(folder + "/" + name, std::ios::binary) << text;
    }
    // Creates and saves a task and returns its id. The checks are EXPECT because ASSERT returns
    // without a value, which a function returning a string does not allow. An empty due date
    // leaves the task without one.
    std::string saveTask(MSOutlookClass& o, const std::string& subject, const std::string& due = {}) {
        EXPECT_TRUE(o.CreateItem("TASK"));
        EXPECT_TRUE(o.SetSubject(subject));
        if (!due.empty()) {
            EXPECT_TRUE(o.SetDueDate(due));
        }
        const std::string id = o.Save();
        EXPECT_FALSE(id.empty()) << o.error;
        return id;
    }
    std::string root, folder;
};

// Every text member is set by name from one table and read back by the same name through a second
// object. Values with commas, semicolons, quotes, backslashes and line breaks show that escaping
// on writing and unescaping on reading match.
TEST_F(Organizer, AContactRoundTripsThroughItsVCardFile) {
    struct Field {
        const char* member;
        std::string value;
    } fields[] = {
        {"Fullname", kTricky},
        {"FirstName", "Ana María"},
        {"CompanyName", "Clínica del Sur; sede 2"},
        {"Department", "Cardiología"},
        {"EMail1Address", "ana@clinica.example"},
        {"Email2Address", "ana.perez@correo.example"},
        {"Email1DisplayName", "Ana, la doctora"},
        {"BusinessTelephoneNumber", "+58 212 555 0101"},
        {"Business2TelephoneNumber", "+58 212 555 0102"},
        {"BusinessFaxNumber", "+58 212 555 0199"},
        {"HomeTelephoneNumber", "0212-555-7777"},
        {"MobileTelephoneNumber", "0414-555-1234"},
        {"CallbackTelephoneNumber", "0416-555-0000"},
        {"BusinessAddressStreet", "Av. Principal, Edif. Ávila; local 3"},
        {"BusinessAddressCity", "Caracas"},
        {"BusinessAddressCountry", "Venezuela"},
        {"BusinessAddress", "Av. Principal\nCaracas \"centro\""},
        {"HomeAddressCity", "Mérida"},
        {"BusinessHomePage", "https://clinica.example/ana"},
        {"CustomerID", "C-000123"},
        {"Account", "4300, 12"},
        {"AssistantName", "Luis Núñez"},
        {"Body", kTricky},
    };
    std::string id;
    {
        MSOutlookClass o(folder);
        ASSERT_TRUE(o.CreateItem("contact"));
        for (const Field& f : fields) ASSERT_TRUE(o.setText(f.member, f.value)) << f.member;
        // The date goes in as 1980-03-15, is stored as 19800315 and comes back as 15/03/1980: the
        // way it was typed is not kept.
        ASSERT_TRUE(o.SetBirthday("1980-03-15"));
        ASSERT_TRUE(o.SetGender(1));
        ASSERT_TRUE(o.SetCustomField("Historia", "H-77, activa"));
        id = o.Save();
        ASSERT_FALSE(id.empty()) << o.error;
        EXPECT_EQ(o.GetEntryId(), id);
    }
    const std::string file = read(folder + "/Contactos.vcf");
    EXPECT_NE(file.find("BEGIN:VCARD\r\nVERSION:4.0\r\n"), std::string::npos);
    EXPECT_NE(file.find("BDAY:19800315"), std::string::npos);
    EXPECT_NE(file.find("GENDER:F"), std::string::npos);
    // Walks the file line by line. The search for CRLF must succeed for the last line too, so the
    // file has to end with one. Lengths are in bytes, not characters, which is how the 75 limit of
    // the format counts.
    for (std::size_t at = 0, next; at < file.size(); at = next + 2) {
        next = file.find("\r\n", at);
        ASSERT_NE(next, std::string::npos);
        EXPECT_LE(next - at, 75u) << file.substr(at, next - at);
    }

    MSOutlookClass back(folder);
    ASSERT_EQ(back.Search(id), kFound);
    for (const Field& f : fields) EXPECT_EQ(back.text(f.member), f.value) << f.member;
    EXPECT_EQ(back.GetBirthday(), "15/03/1980");
    EXPECT_EQ(back.GetGender(), "1");
    // Saved as "Historia" and asked for as "historia": the names of custom fields match without
    // regard to case.
    EXPECT_EQ(back.GetCustomField("historia"), "H-77, activa");
    EXPECT_EQ(back.GetSubject(), kTricky);  // a contact's subject is its name
    EXPECT_EQ(back.GetContactsCount(), 1);
}

// Covers the task members that are stored as something other than plain text. The file is checked
// as well as the values read back, since two matching mistakes in writing and reading would
// otherwise cancel out.
TEST_F(Organizer, ATaskRoundTripsThroughItsICalendarFile) {
    std::string id;
    {
        MSOutlookClass o(folder);
        ASSERT_TRUE(o.CreateItem("Task  "));
        ASSERT_TRUE(o.SetSubject(kTricky));
        ASSERT_TRUE(o.SetBody(kTricky));
        // The two dates are written in different styles on purpose, day first and year first, and
        // both must be understood.
        ASSERT_TRUE(o.SetStartDate("1/12/2026"));
        ASSERT_TRUE(o.SetDueDate("2026-12-20 17:30"));
        // The numbers become words or other numbers in the file: status 1 is IN-PROCESS,
        // importance 2 is PRIORITY:1 and sensitivity 2 is CLASS:PRIVATE. Reading must map each one
        // back.
        ASSERT_TRUE(o.SetStatus(1));
        ASSERT_TRUE(o.SetPercentComplete(40));
        ASSERT_TRUE(o.SetImportance(2));
        ASSERT_TRUE(o.SetSensitivity(2));
        ASSERT_TRUE(o.SetTotalWork(90));
        ASSERT_TRUE(o.SetMileage("12,5 km; ida"));
        ASSERT_TRUE(o.SetReminder("20/12/2026", "09:00"));
        // The spaces and the percent sign would be changed by a URI encoding that is not undone
        // exactly, so the path has to come back letter for letter.
        ASSERT_TRUE(o.SetReminderSound("/usr/share/sounds/aviso de cita 100%.oga"));
        id = o.Save();
        ASSERT_FALSE(id.empty()) << o.error;
    }
    const std::string file = read(folder + "/Tareas.ics");
    for (const char* wanted :
         {"BEGIN:VCALENDAR", "BEGIN:VTODO", "STATUS:IN-PROCESS", "PRIORITY:1", "CLASS:PRIVATE", "PERCENT-COMPLETE:40",
          "DTSTART:20261201T000000", "DUE:20261220T173000", "BEGIN:VALARM", "X-CLINORA-TOTALWORK:90"})
        EXPECT_NE(file.find(wanted), std::string::npos) << wanted;

    MSOutlookClass back(folder);
    ASSERT_EQ(back.Search(id), kFound);
    EXPECT_EQ(back.GetSubject(), kTricky);
    EXPECT_EQ(back.GetBody(), kTricky);
    EXPECT_EQ(back.GetStartDate(), "01/12/2026 00:00");  // the start of its day, as its due date has a time
    EXPECT_EQ(back.GetDueDate(), "20/12/2026 17:30");
    EXPECT_EQ(back.GetStart(), "01/12/2026 00:00");  // a task starts on its start date
    EXPECT_EQ(back.GetStatus(), 1);
    EXPECT_EQ(back.GetPercentComplete(), 40);
    EXPECT_EQ(back.GetImportance(), 2);
    EXPECT_EQ(back.GetSensitivity(), 2);
    EXPECT_EQ(back.GetTotalWork(), 90);
    EXPECT_EQ(back.GetMileage(), "12,5 km; ida");
    // Date and time were given as two arguments and come back as one text with a comma between
    // them.
    EXPECT_EQ(back.GetReminder(), "20/12/2026,09:00");
    EXPECT_EQ(back.GetReminderSound(), "/usr/share/sounds/aviso de cita 100%.oga");
}

// A start and its end (a task's due date) have one value type, as calendars
// require: a date beside a time of day is the start or the end of its day.
TEST_F(Organizer, AStartAndItsEndAreBothDatesOrBothTimes) {
    // A start without a time takes 00:00:00 when its end has one, and an end without a time takes
    // 23:59:59 when its start has one. With no time on either side, both are written as
    // VALUE=DATE.
    const struct {
        const char *kind, *start, *end, *file, *startLine, *endLine;
    } cases[] = {
        {"Task", "1/12/2026", "20/12/2026 17:30", "Tareas.ics", "DTSTART:20261201T000000", "DUE:20261220T173000"},
        {"Task", "1/12/2026 08:15", "20/12/2026", "Tareas.ics", "DTSTART:20261201T081500", "DUE:20261220T235959"},
        {"Task", "1/12/2026", "20/12/2026", "Tareas.ics", "DTSTART;VALUE=DATE:20261201", "DUE;VALUE=DATE:20261220"},
        {"Appointment", "1/12/2026", "1/12/2026 10:00", "Calendario.ics", "DTSTART:20261201T000000",
         "DTEND:20261201T100000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.start + " - " + c.end);
        // Without this, a line saved by an earlier case could satisfy a later one. In the first
        // turn there is nothing to remove, which is not an error for this call.
        std::filesystem::remove(folder + "/" + c.file);
        MSOutlookClass o(folder);
        ASSERT_TRUE(o.CreateItem(c.kind));
        ASSERT_TRUE(o.SetSubject("Control"));
        if (std::string(c.kind) == "Task") {
            ASSERT_TRUE(o.SetStartDate(c.start));
            ASSERT_TRUE(o.SetDueDate(c.end));
        } else {
            // Date and time are separate arguments here. The table has them in one text, so the
            // time is left empty and must be read out of the first argument.
            ASSERT_TRUE(o.SetStart(c.start, ""));
            ASSERT_TRUE(o.SetEnd(c.end, ""));
        }
        ASSERT_FALSE(o.Save().empty()) << o.error;
        const std::string file = read(folder + "/" + c.file);
        // The line end is part of what is searched for, so a value with something after it, such
        // as a zone mark, does not pass.
        EXPECT_NE(file.find(std::string(c.startLine) + "\r\n"), std::string::npos) << file;
        EXPECT_NE(file.find(std::string(c.endLine) + "\r\n"), std::string::npos) << file;
    }
}

// The files hold properties the test never sets, a nested alarm and a property with an X- name.
// Changing one member and saving must keep them all, and must keep the id the other program gave.
TEST_F(Organizer, WhatAnotherProgramWroteSurvivesASave) {
    write("Tareas.ics",
          "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Otro//ES\r\n"
          "BEGIN:VTODO\r\nUID:otra-1\r\nSUMMARY:Llamar al laboratorio\r\nCATEGORIES:Laboratorio\r\n"
          "LOCATION:Sala 2\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Aviso\r\nTRIGGER:-PT15M\r\n"
          "END:VALARM\r\nEND:VTODO\r\nEND:VCALENDAR\r\n");
    write("Contactos.vcf",
          "BEGIN:VCARD\r\nVERSION:4.0\r\nUID:otro-c\r\nFN:Rosa Díaz\r\nTEL;TYPE=voice:555-1\r\n"
          "X-OTRO-CAMPO:sí\r\nEND:VCARD\r\n");
    MSOutlookClass o(folder);
    // Search takes only an id and looks across kinds: the same object finds first a task and then
    // a contact.
    ASSERT_EQ(o.Search("otra-1"), kFound);
    ASSERT_TRUE(o.SetSubject("Llamar al laboratorio hoy"));
    ASSERT_EQ(o.Save(), "otra-1");
    ASSERT_EQ(o.Search("otro-c"), kFound);
    ASSERT_TRUE(o.SetEmail1("rosa@correo.example"));
    ASSERT_EQ(o.Save(), "otro-c");

    const std::string tasks = read(folder + "/Tareas.ics");
    for (const char* kept :
         {"CATEGORIES:Laboratorio", "LOCATION:Sala 2", "TRIGGER:-PT15M", "SUMMARY:Llamar al laboratorio hoy"})
        EXPECT_NE(tasks.find(kept), std::string::npos) << kept;
    const std::string cards = read(folder + "/Contactos.vcf");
    for (const char* kept :
         {"TEL;TYPE=voice:555-1", "X-OTRO-CAMPO:sí", "FN:Rosa Díaz", "EMAIL;PREF=1:rosa@correo.example"})
        EXPECT_NE(cards.find(kept), std::string::npos) << kept;
}

// Saving has to read the existing file first. If that fails, Save returns an empty id, the error
// names the file, and the contents stay byte for byte as they were, because writing would lose
// whatever the file held.
TEST_F(Organizer, AFileThatCannotBeReadIsNeverWrittenOver) {
    for (const char* name : {"Tareas.ics", "Contactos.vcf"}) {
        SCOPED_TRACE(name);
        const std::string garbage = "esto no es un calendario\r\nni una tarjeta\r\n";
        write(name, garbage);
        MSOutlookClass o(folder);
        ASSERT_TRUE(o.CreateItem(std::string(name) == "Tareas.ics" ? "TASK" : "CONTACT"));
        ASSERT_TRUE(o.SetSubject("Nueva"));
        EXPECT_EQ(o.Save(), "");
        EXPECT_NE(o.error.find(name), std::string::npos) << o.error;
        EXPECT_EQ(read(folder + "/" + name), garbage);
    }
}

// Needs no folder, since parseFilter works on text alone. Conditions are a name in brackets, = or
// <>, and a quoted value, joined by AND in either case. Anything left over makes the whole filter
// fail, so a filter is never applied in part.
TEST(OrganizerFilter, FiltersAreReadAsFieldsAndValues) {
    // Inside single quotes a doubled quote stands for one, so 'O''Brien, Ana' gives O'Brien, Ana.
    // Between double quotes a single quote needs no doubling. An empty value is accepted, but an
    // empty name is not.
    struct Case {
        const char* filter;
        bool ok;
        std::vector<Condition> wanted;
    } cases[] = {
        {"[Subject] = 'Control'", true, {{"Subject", true, "Control"}}},
        {"  [FullName]='O''Brien, Ana'  ", true, {{"FullName", true, "O'Brien, Ana"}}},
        {"[FullName] = \"O'Brien\"", true, {{"FullName", true, "O'Brien"}}},
        {"[Status] <> '2' and [Subject] = 'x'", true, {{"Status", false, "2"}, {"Subject", true, "x"}}},
        {"[Subject] = ''", true, {{"Subject", true, ""}}},
        {"", false, {}},
        {"Subject = 'x'", false, {}},
        {"[Subject] = x", false, {}},
        {"[Subject] = 'x", false, {}},
        {"[Subject] = 'x' OR [Body] = 'y'", false, {}},
        {"[Subject] = 'x'; DROP TABLE", false, {}},
        {"[Subject] = 'x' AND", false, {}},
        {"[] = 'x'", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        std::vector<Condition> got;
        std::string error;
        ASSERT_EQ(parseFilter(c.filter, got, error), c.ok);
        if (!c.ok) {
            EXPECT_NE(error.find("no se entiende"), std::string::npos);
            continue;
        }
        ASSERT_EQ(got.size(), c.wanted.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].member, c.wanted[i].member);
            EXPECT_EQ(got[i].equal, c.wanted[i].equal);
            EXPECT_EQ(got[i].value, c.wanted[i].value);
        }
    }
}

TEST(VCard, LongLinesFoldWithoutSplittingACharacterAndReadBack) {
    // Placed to hit the limit: "NOTE:" takes 5 bytes and the a's 69, so the two bytes of ñ would
    // be the 75th and 76th. The fold has to come before it, at 74.
    const std::string longText = std::string(69, 'a') + "ñandú, árbol; \\ ñ" + std::string(80, 'e') + "ó";
    struct Case {
        // Beyond the long text, one line has a parameter with quotes, a line break and a caret,
        // which cannot all stand as they are inside a quoted parameter, and one has a group and a
        // parameter with two values.
        const char* what;
        vcard::Line line;
    } cases[] = {
        {"long text", {"", "NOTE", {}, vcard::escape(longText)}},
        {"quoted parameter",
         {"", "ADR", {{"TYPE", {"work"}}, {"LABEL", {"Calle \"8\"\nPiso ^2; sur"}}}, ";;Calle 8;Mérida;;;"}},
        {"grouped", {"item1", "TEL", {{"TYPE", {"cell", "voice"}}}, "555"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = vcard::write({c.line});
        for (std::size_t at = 0, next; (next = text.find("\r\n", at)) != std::string::npos; at = next + 2) {
            EXPECT_LE(next - at, 75u);
            if (at > 0 && text[at] == ' ') {
                // In UTF-8 the second and later bytes of a character have 10 as their top bits.
                // Had ñ, C3 B1, been cut, B1 would follow the space, and B1 & C0 is 80.
                EXPECT_NE(static_cast<unsigned char>(text[at + 1]) & 0xC0, 0x80u);  // no character cut in two
            }
        }
        const auto cards = vcard::parse(text);
        ASSERT_EQ(cards.size(), 1u);
        ASSERT_EQ(cards[0].size(), 1u);
        const vcard::Line& back = cards[0][0];
        EXPECT_EQ(back.group, c.line.group);
        EXPECT_EQ(back.name, c.line.name);
        EXPECT_EQ(back.value, c.line.value);
        ASSERT_EQ(back.params.size(), c.line.params.size());
        for (std::size_t i = 0; i < back.params.size(); ++i) EXPECT_EQ(back.params[i].values, c.line.params[i].values);
    }
    EXPECT_EQ(vcard::unescape(vcard::escape(longText)), longText);
    // The text is a\;b;c\\; once the compiler has read it. The escaped semicolon stays inside the
    // first component, the escaped backslash leaves the next semicolon a separator, and the last
    // semicolon opens an empty third component.
    EXPECT_EQ(vcard::components("a\\;b;c\\\\;"), (std::vector<std::string>{"a;b", "c\\", ""}));
}

// Two of the three contacts share a name, so that FindNextContact has somewhere to go. The walk
// follows the order of saving.
TEST_F(Organizer, SearchesByFieldFindAValueWithAQuoteAndFindNextGoesOn) {
    MSOutlookClass o(folder);
    for (const auto& [name, mail] :
         {std::pair{"Ana O'Brien", "ana1@x.example"}, std::pair{"Luis Pérez", "luis@x.example"},
          std::pair{"Ana O'Brien", "ana2@x.example"}}) {
        ASSERT_TRUE(o.CreateItem("CONTACT"));
        o.SetFullName(name);
        o.SetEmail1(mail);
        o.SetCompanyName("Clínica Sur");
        ASSERT_FALSE(o.Save().empty()) << o.error;
    }
    ASSERT_EQ(o.FindContactByFullName("Ana O'Brien"), kFound);
    EXPECT_EQ(o.GetEmail1(), "ana1@x.example");
    ASSERT_EQ(o.FindNextContact(), kFound);
    EXPECT_EQ(o.GetEmail1(), "ana2@x.example");
    // Running out of matches also clears the current item, so a caller cannot go on changing the
    // last one found by mistake.
    EXPECT_EQ(o.FindNextContact(), kNone);
    EXPECT_FALSE(o.hasItem());

    // Both conditions must hold, and both are written in another case than the stored values: the
    // comparison ignores case.
    ASSERT_EQ(o.FindContact("[FullName] = 'ana o''brien' AND [Email1Address] = 'ANA2@x.example'"), kFound);
    EXPECT_EQ(o.GetEmail1(), "ana2@x.example");
    EXPECT_EQ(o.FindContactByEmail("luis@x.example"), kFound);
    EXPECT_EQ(o.GetFullName(), "Luis Pérez");
    EXPECT_EQ(o.FindContactByCompany("clínica sur"), kFound);
    EXPECT_EQ(o.FindContactByCustomerId("C-1"), kNone);
    // A filter that cannot be read has a level of its own, apart from finding nothing, and leaves
    // a text in error.
    EXPECT_EQ(o.FindContact("[FullName] = 'Ana' OR 1=1"), kBadFilter);
    EXPECT_FALSE(o.error.empty());
    EXPECT_EQ(o.FindNextContact(), kNone);  // a refused filter starts no walk

    // Dates compare as dates, however they are written.
    saveTask(o, "Informe", "20/12/2026");
    saveTask(o, "Pedido", "21/12/2026");
    ASSERT_EQ(o.FindTaskByDueDate("2026-12-20"), kFound);
    EXPECT_EQ(o.GetSubject(), "Informe");
    // With due dates on the 20th and the 21st, "not the 20th" must pass over Informe and stop at
    // Pedido.
    ASSERT_EQ(o.FindTask("[DueDate] <> '20/12/2026'"), kFound);
    EXPECT_EQ(o.GetSubject(), "Pedido");
}

// Positions count from 1. The cases run in this order so that "Dos" is current when position 3 is
// asked for: a miss has to drop it and not leave it in place.
TEST_F(Organizer, APositionPastTheEndLeavesNoItem) {
    MSOutlookClass o(folder);
    saveTask(o, "Uno");
    saveTask(o, "Dos");
    EXPECT_EQ(o.GetTasksCount(), 2);
    struct Case {
        std::int32_t position;
        std::uint8_t level;
        const char* subject;
    } cases[] = {{1, kFound, "Uno"}, {2, kFound, "Dos"}, {3, kNone, ""}, {0, kNone, ""}, {-1, kNone, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(o.GetTask(c.position), c.level);
        EXPECT_EQ(o.GetSubject(), c.subject);
    }
    EXPECT_FALSE(o.SetSubject("a nadie"));  // nothing current: refused, not lost in a blank item
    EXPECT_FALSE(o.error.empty());
    // No note was ever saved in this folder, so a kind without items counts zero and is not an
    // error.
    EXPECT_EQ(o.GetNote(1), kNone);
    EXPECT_EQ(o.GetNotesCount(), 0);
}

// MarkComplete stores the change itself: no Save is called, and a separate object reads the
// result. It sets the status to 2, the percentage to 100 and a completion date together.
TEST_F(Organizer, MarkCompleteSetsTheStoredTaskDone) {
    std::string id;
    {
        MSOutlookClass o(folder);
        id = saveTask(o, "Revisar resultados");
    }
    MSOutlookClass o(folder);
    ASSERT_TRUE(o.MarkComplete(id)) << o.error;
    MSOutlookClass back(folder);
    ASSERT_EQ(back.Search(id), kFound);
    EXPECT_EQ(back.GetStatus(), 2);
    EXPECT_EQ(back.GetPercentComplete(), 100);
    // Only asks that the date can be read, because its value depends on when the test runs.
    EXPECT_TRUE(normalDate(back.GetDateCompleted()).has_value()) << back.GetDateCompleted();
    EXPECT_NE(read(folder + "/Tareas.ics").find("STATUS:COMPLETED"), std::string::npos);

    // With no id it works on the current item, and a contact cannot be completed. An unknown id is
    // refused too.
    ASSERT_TRUE(o.CreateItem("CONTACT"));
    EXPECT_FALSE(o.MarkComplete());
    EXPECT_FALSE(o.MarkComplete("no-existe"));
}

// Removes the middle one of three by id, then the last one as the current item. The survivor must
// be the first, which shows that each deletion took the right item and not a neighbour.
TEST_F(Organizer, DeleteRemovesTheItemByIdOrTheCurrentOne) {
    MSOutlookClass o(folder);
    const std::string a = saveTask(o, "A"), b = saveTask(o, "B"), c = saveTask(o, "C");
    ASSERT_TRUE(o.Delete(b)) << o.error;
    EXPECT_EQ(o.GetTasksCount(), 2);
    EXPECT_EQ(o.Search(b), kNone);
    ASSERT_EQ(o.Search(c), kFound);
    ASSERT_TRUE(o.Delete());
    EXPECT_FALSE(o.hasItem());
    EXPECT_EQ(o.GetTasksCount(), 1);
    ASSERT_EQ(o.GetTask(1), kFound);
    EXPECT_EQ(o.GetEntryId(), a);
    EXPECT_FALSE(o.Delete("no-existe"));
}

// A refused call must leave the object as it was. For kinds, the name "antes" is the marker: an
// accepted kind starts a blank item and the name is gone, a refused one keeps it.
TEST_F(Organizer, KindsAndDatesThatAreNotUnderstoodChangeNothing) {
    MSOutlookClass o(folder);
    // Case and trailing spaces do not matter, but a leading space does. The Spanish name is not
    // known at this level; the wrapper tested at the end accepts it.
    struct Case {
        const char* kind;
        bool ok;
    } cases[] = {{"task", true},   {"TaSk   ", true}, {"APPOINTMENT", true}, {"note", true},  {"journal", true},
                 {" TASK", false}, {"mail ", true},   {"POST", false},       {"TAREA", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_TRUE(o.CreateItem("CONTACT"));
        o.SetFullName("antes");
        EXPECT_EQ(o.CreateItem(c.kind), c.ok);
        EXPECT_EQ(o.GetFullName(), c.ok ? "" : "antes");
    }
    ASSERT_TRUE(o.CreateItem("APPOINTMENT"));
    ASSERT_TRUE(o.SetStart("15/12/2026", "10:30"));
    // A day that its month lacks, an hour past 23, a word and a month 13. After each one the start
    // must still be 15/12/2026 10:30, so neither half of a bad pair may be stored.
    for (const auto& [date, time] : {std::pair{"31/02/2026", "10:00"}, std::pair{"15/12/2026", "25:00"},
                                     std::pair{"mañana", ""}, std::pair{"2026-13-01", ""}}) {
        SCOPED_TRACE(date);
        EXPECT_FALSE(o.SetStart(date, time));
        EXPECT_NE(o.error.find("no es válida"), std::string::npos);
        EXPECT_EQ(o.GetStart(), "15/12/2026 10:30");
    }
    EXPECT_FALSE(o.SetCustomField("mi campo", "x"));
    EXPECT_FALSE(o.SetCustomField("a'b", "x"));
}

// The id comes from a file another program wrote and is used to name the file shown. It looks like
// a path, so it must be turned into a plain name that stays in the folder made for it.
TEST_F(Organizer, DisplayOpensTheItemAloneInAFileOfItsOwn) {
    write("Calendario.ics",
          "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:../../fuera\r\nSUMMARY:Consulta\r\n"
          "DTSTART:20261215T103000\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    std::vector<std::string> opened;
    // Stands in for the desktop's opener and records the paths. It refers to a local vector, so
    // the previous opener is put back before the checks.
    const report::FileOpener previous = report::setFileOpener([&](const std::string& f) {
        opened.push_back(f);
        return true;
    });
    MSOutlookClass o(folder);
    ASSERT_EQ(o.FindAppointmentBySubject("consulta"), kFound);
    EXPECT_EQ(o.GetStart(), "15/12/2026 10:30");
    EXPECT_TRUE(o.DisplayMessage());
    EXPECT_TRUE(o.PrintItem("../../fuera"));
    report::setFileOpener(previous);
    ASSERT_EQ(opened.size(), 2u);
    const fs::path shown(opened[0]);
    EXPECT_EQ(shown.parent_path().filename().string().rfind("clinora-organizador-", 0), 0u);  // the odd id stays a name
    // The six characters of ../../ each become an underscore, which gives ______fuera.
    EXPECT_EQ(shown.filename(), "______fuera.ics");
    // Only the owner may enter the folder, as the files shown hold patients' and contacts' data.
    EXPECT_EQ(fs::status(shown.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(shown.extension(), ".ics");
    EXPECT_NE(read(opened[0]).find("SUMMARY:Consulta"), std::string::npos);
}

// The folder the items are shown from goes with the program: this test
// program started again (TMPDIR a folder of this test's) shows an item and
// ends. The program started again runs this test from its beginning: it
// finds the folder in the variable set here.
TEST_F(Organizer, TheFolderOfTheItemsShownGoesWhenTheProgramEnds) {
    // Empty in the first run, which makes the folder under its own root. The program started again
    // gets a different root from SetUp, so only the variable leads it to the same folder.
    const char* given = std::getenv("CLINORA_PRUEBA_TEMPORAL");
    const fs::path tmp = given ? fs::path(given) : fs::path(root) / "temporal";
    fs::create_directories(tmp);
    ::setenv("CLINORA_PRUEBA_TEMPORAL", tmp.c_str(), 1);
    const char* kept = std::getenv("TMPDIR");
    // Copied because changing the variable can invalidate the text that getenv pointed to.
    const std::string keptTmp = kept ? kept : "";
    ::setenv("TMPDIR", tmp.c_str(), 1);
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // This style runs the test program again from the start and does not just fork it, so the
    // child carries over nothing that earlier tests set up in memory.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child leaves through std::exit, which runs exit handlers and the destructors of static
    // objects, so clean-up tied to the program's end gets its turn. Code 2 tells an item that was
    // not shown from a normal end.
    EXPECT_EXIT(
        {
            report::setFileOpener([](const std::string&) { return true; });
            MSOutlookClass o(folder);
            o.CreateItem("NOTE");
            o.SetSubject("Llamar al laboratorio");
            const bool shown = o.DisplayMessage();
            std::error_code ec;
            fs::remove_all(root, ec);  // the fixture's, which this program does not tear down
            std::exit(shown ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
    ::unsetenv("CLINORA_PRUEBA_TEMPORAL");
    // A variable that was not set before is removed and not left empty, so later tests find the
    // environment as it was.
    if (kept)
        ::setenv("TMPDIR", keptTmp.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    // Only the organiser's folder counts: the program's own work folder stays
    // there too when CLINORA_KEEP_TEST_FOLDER=1 asks to keep it.
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(tmp))
        if (e.path().filename().string().rfind("clinora-organizador-", 0) == 0)
            left.push_back(e.path().filename().string());
    // The first name is read only when the check fails, and then the list has at least one
    // element.
    EXPECT_TRUE(left.empty()) << left[0];
}

// Mode 0 saves without asking, 1 drops without asking and 2 lets the answer decide. Close succeeds
// and leaves no current item in all of these cases, so its result does not tell whether anything
// was stored.
TEST_F(Organizer, CloseSavesDropsOrAsksByItsSaveMode) {
    // Gives the answer set by the current case and counts the questions, which shows that modes 0
    // and 1 ask nothing.
    struct Answer final : rt::MessageSink {
        unsigned button = rt::BUTTON_YES;
        int asked = 0;
        unsigned ask(const rt::MessageRequest&) override {
            ++asked;
            return button;
        }
    } answer;
    rt::MessageSink* previous = rt::setMessageSink(&answer);
    struct Case {
        std::uint8_t mode;
        unsigned button;
        bool stored;
        int asked;
    } cases[] = {{0, rt::BUTTON_YES, true, 0},
                 {1, rt::BUTTON_YES, false, 0},
                 {2, rt::BUTTON_YES, true, 1},
                 {2, rt::BUTTON_NO, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        MSOutlookClass o(folder);
        ASSERT_TRUE(o.CreateItem("NOTE"));
        ASSERT_TRUE(o.SetBody("Nota"));
        o.SetPosition(10, 20);
        // The cases share one folder and their notes add up, so each compares with the count
        // before it: 0 to 1, 1 to 1, 1 to 2 and 2 to 2.
        const int before = o.GetNotesCount();
        answer.button = c.button;
        answer.asked = 0;
        o.SAVEMODE = c.mode;
        ASSERT_TRUE(o.Close()) << o.error;
        EXPECT_FALSE(o.hasItem());
        EXPECT_EQ(answer.asked, c.asked);
        EXPECT_EQ(o.GetNotesCount(), before + (c.stored ? 1 : 0));
        if (c.stored) {
            // A new note goes to the end, so the last position is the one just saved. Its place on
            // the screen must have been stored with it.
            ASSERT_EQ(o.GetNote(o.GetNotesCount()), kFound);
            EXPECT_EQ(std::make_pair(o.GetLeft(), o.GetTop()), std::make_pair(10, 20));
        }
    }
    rt::setMessageSink(previous);
}

// The wrapper takes Spanish kinds and drops trailing spaces from texts. Its id has to come back
// whole from GUARDAR and IDNOTA, since a second object finds the task by it.
TEST_F(Organizer, TheSpanishWrapperKeepsTheWholeEntryId) {
    OUTLOOK ol(folder, MailServer{});
    ASSERT_TRUE(ol.CREAR("tarea  "));
    ASSERT_TRUE(ol.ASUNTO("Control de presión   "));
    // One letter apart from FINALIZAR below: this one takes the due date, while the other takes an
    // id and marks that task as done.
    ASSERT_TRUE(ol.FINALIZA("22/12/2026"));
    ASSERT_TRUE(ol.PORCENTAJE(75));
    const std::string id = ol.GUARDAR();
    EXPECT_EQ(ol.IDNOTA, id);
    EXPECT_GT(id.size(), 20u);  // cut to 20 it would find nothing again

    OUTLOOK again(folder, MailServer{});
    // A new object has only the folder to go by, so the subject and percentage below come from the
    // file.
    ASSERT_TRUE(again.BUSCAR(id));
    EXPECT_EQ(again.ASUNTO(), "Control de presión");
    EXPECT_EQ(again.PORCENTAJE(), 75);
    ASSERT_TRUE(again.FINALIZAR(id));
    EXPECT_EQ(again.ESTADO(), 2);
    ASSERT_TRUE(again.BORRAR(id));
    EXPECT_FALSE(again.BUSCAR(id));

    ASSERT_TRUE(again.CREAR("Contacto"));
    ASSERT_TRUE(again.NOMBRECOMPLETO("Rosa Díaz"));
    ASSERT_TRUE(again.TELEFONOEMPRESA("555-0101"));
    EXPECT_EQ(again.TELEFONOL1(), "555-0101");  // the same number under both names
    // As in the class below it, a refused kind leaves the current contact in place, which the name
    // then confirms.
    EXPECT_FALSE(again.CREAR("DISCUSION"));
    EXPECT_EQ(again.NOMBRECOMPLETO(), "Rosa Díaz");

    ASSERT_TRUE(again.CREAR("mail"));
    ASSERT_TRUE(again.A("rosa@correo.example"));
    ASSERT_TRUE(again.ASUNTO("Resultados  "));
    // Checked with ASSERT because the lines after it follow the pointer.
    ASSERT_NE(again.mail(), nullptr);
    EXPECT_EQ(again.mail()->message().subject, "Resultados");
    EXPECT_EQ(again.mail()->message().to, std::vector<std::string>{"rosa@correo.example"});
    ASSERT_TRUE(again.CERRAR());
    // CERRAR ends the message, so a further addressee is refused and does not quietly start a new
    // one.
    EXPECT_FALSE(again.A("otro@correo.example"));  // no message any more
}

}  // namespace
}  // namespace clinora::core::office
