#include "fixture.hpp"

using namespace clinora::data;
using namespace clinora::data::testing;

namespace {

class Keys : public DataFolder {
protected:
    void SetUp() override {
        DataFolder::SetUp();
        ASSERT_EQ(file.create(), 0) << fileErrorCode() << " " << fileErrorDriverText();
        ASSERT_EQ(file.open(MODE_SHARED), 0) << fileErrorCode();
    }
    // The CODIGO of every record in the key's order from the current set.
    std::vector<int> walk(bool backward = false) {
        std::vector<int> out;
        while ((backward ? file.previous() : file.next()) == 0) out.push_back(p.CODIGO);
        EXPECT_EQ(fileErrorCode(), ERR_NOT_AVAILABLE);
        return out;
    }
    std::vector<int> order(int key) {
        EXPECT_EQ(file.setKey(key), 0);
        return walk();
    }
    FileDef def = pacientesDef();
    PacRecord p{def};
    RecordFile file{def, p};
};

using V = std::vector<int>;

TEST_F(Keys, TextComponentsFoldCaseAndAccents) {
    addPatient(file, p, 1, "pérez");
    addPatient(file, p, 2, "Muñoz");
    addPatient(file, p, 3, "MUNOZ");
    addPatient(file, p, 4, "álvarez");
    addPatient(file, p, 5, "Oropeza");
    addPatient(file, p, 6, "PEREZ");
    addPatient(file, p, 7, "Nuñez");
    EXPECT_EQ(order(KEY_NOMBRE), (V{4, 3, 2, 7, 5, 1, 6}));  // Ñ after N: MUNOZ, Muñoz
    // An exact get matches regardless of case and accents; duplicates in adding order.
    p.clear();
    p.NOMBRE = "PÉREZ";
    ASSERT_EQ(file.get(KEY_NOMBRE), 0);
    EXPECT_EQ(p.CODIGO, 1);
    EXPECT_EQ(p.NOMBRE.get(), "pérez");  // stored as written
    // The case-sensitive key orders by the text as written.
    file.setKey(KEY_CODIGO);
    const char* notes[] = {"b", "B", "a", "á", "A", "b", "b"};
    for (const char* n : notes) {
        ASSERT_EQ(file.next(), 0);
        p.NOTA = n;
        ASSERT_EQ(file.put(), 0);
    }
    EXPECT_EQ(order(KEY_NOTA), (V{5, 2, 3, 1, 6, 7, 4}));
    // Each of the two attribute bits alone: 0x04 folds and keeps empty values,
    // 0x02 leaves empty values out and compares as written.
    file.setKey(KEY_CODIGO);
    ASSERT_EQ(file.next(), 0);
    p.NOTA = "";
    ASSERT_EQ(file.put(), 0);
    EXPECT_EQ(order(KEY_NOTA_NOCASE), (V{1, 3, 4, 5, 2, 6, 7}));
    EXPECT_EQ(order(KEY_NOTA_OPT), (V{5, 2, 3, 6, 7, 4}));
    p.clear();
    p.NOTA = "a";
    ASSERT_EQ(file.get(KEY_NOTA), 0);
    EXPECT_EQ(p.CODIGO, 3);
}

TEST_F(Keys, EmptyKeysLeftOutAndNumbersOrderedAsNumbers) {
    addPatient(file, p, 10, "B", "10");
    addPatient(file, p, 2, "A", "2");
    addPatient(file, p, 30, "", "");  // no name, no id card: out of both optional keys
    addPatient(file, p, 4, "C", "");
    EXPECT_EQ(order(KEY_CODIGO), (V{2, 4, 10, 30}));
    EXPECT_EQ(order(KEY_NOMBRE), (V{2, 10, 4}));
    EXPECT_EQ(order(KEY_CEDULA), (V{10, 2}));       // text: "10" before "2"
    EXPECT_EQ(order(KEY_DESC), (V{30, 10, 4, 2}));  // descending component
    // The unique optional key takes any number of empty values, but one "2" only.
    addPatient(file, p, 5, "D", "");
    p.clear();
    p.CODIGO = 6;
    p.CEDULA = "2";
    EXPECT_EQ(file.add(), ERR_DUPLICATE);
    p.CODIGO = 4;
    p.CEDULA = "9";
    EXPECT_EQ(file.add(), ERR_DUPLICATE);  // the primary key
    p.CODIGO = 0;
    p.NOMBRE = "";
    p.clear();
    ASSERT_EQ(file.get(KEY_NOMBRE), ERR_NOT_FOUND);  // an empty value is not in the key
    EXPECT_EQ(file.records(), 5);
}

TEST_F(Keys, NavigationBothWaysPartialKeysAndPositions) {
    addPatient(file, p, 1, "Ana", "", 30);
    addPatient(file, p, 2, "Ana", "", 20);
    addPatient(file, p, 3, "Beto", "", 40);
    addPatient(file, p, 4, "Ana", "", 20);  // a duplicate of record 2: after it
    addPatient(file, p, 5, "Carla", "", 10);
    EXPECT_EQ(order(KEY_NOMBRE_EDAD), (V{2, 4, 1, 3, 5}));
    ASSERT_EQ(file.setKey(KEY_NOMBRE_EDAD), 0);
    EXPECT_EQ(walk(true), (V{5, 3, 1, 4, 2}));

    // One component up, the next down: duplicates still in the order of adding.
    EXPECT_EQ(order(KEY_NOMBRE_EDAD_DESC), (V{1, 2, 4, 3, 5}));
    ASSERT_EQ(file.setKey(KEY_NOMBRE_EDAD_DESC), 0);
    EXPECT_EQ(walk(true), (V{5, 3, 4, 2, 1}));
    p.clear();
    p.NOMBRE = "Ana";
    p.EDAD = 25;
    ASSERT_EQ(file.setKeyFrom(KEY_NOMBRE_EDAD_DESC), 0);
    EXPECT_EQ(walk(), (V{2, 4, 3, 5}));
    ASSERT_EQ(file.setFrom(KEY_NOMBRE_EDAD_DESC, Position{4}), 0);
    EXPECT_EQ(walk(true), (V{4, 2, 1}));

    // SET(key, key) with only the leading component: the first "ana" onwards.
    p.clear();
    p.NOMBRE = "ANA";
    p.EDAD = 25;
    ASSERT_EQ(file.setKeyFrom(KEY_NOMBRE_EDAD), 0);
    EXPECT_EQ(walk(), (V{1, 3, 5}));
    p.clear();
    p.NOMBRE = "b";
    ASSERT_EQ(file.setKeyFrom(KEY_NOMBRE_EDAD), 0);
    EXPECT_EQ(walk(true), (V{1, 4, 2}));  // from "b" backward: before it

    // Next then previous turns round at the current record.
    file.setKey(KEY_NOMBRE_EDAD);
    file.next();
    file.next();
    file.next();
    EXPECT_EQ(p.CODIGO, 1);
    Position at1 = file.position();
    ASSERT_EQ(file.previous(), 0);
    EXPECT_EQ(p.CODIGO, 4);
    // RESET to a record's place, then read on from that record itself.
    ASSERT_EQ(file.setFrom(KEY_NOMBRE_EDAD, at1), 0);
    EXPECT_EQ(walk(), (V{1, 3, 5}));

    // Stored order survives deletes; the added record goes last.
    p.clear();
    p.CODIGO = 2;
    ASSERT_EQ(file.get(KEY_CODIGO), 0);
    ASSERT_EQ(file.erase(), 0);
    addPatient(file, p, 6, "Dora");
    ASSERT_EQ(file.set(), 0);
    EXPECT_EQ(walk(), (V{1, 3, 4, 5, 6}));
    EXPECT_EQ(file.next(), ERR_NOT_AVAILABLE);
    // Past the end, the way back starts at the last record.
    ASSERT_EQ(file.previous(), 0);
    EXPECT_EQ(p.CODIGO, 6);
}

TEST_F(Keys, WritingDuringAScanFollowsTheStoredRecords) {
    for (int i = 1; i <= 300; ++i) addPatient(file, p, i, "P" + std::to_string(1000 + i));
    // Delete every other record while walking: the walk sees each record once.
    file.setKey(KEY_CODIGO);
    std::vector<int> seen;
    while (file.next() == 0) {
        seen.push_back(p.CODIGO);
        if (p.CODIGO % 2 == 0)
            ASSERT_EQ(file.erase(), 0);
        else if (p.CODIGO == 151)
            addPatient(file, p, 1000, "Z");  // ahead of the walk
    }
    EXPECT_EQ(seen.size(), 301u);
    EXPECT_EQ(seen.back(), 1000);
    EXPECT_EQ(file.records(), 150);  // 1000 is even too

    // A record moved further along the key is met again; the walk goes on from
    // where each record was read.
    file.setKey(KEY_CODIGO);
    int visits = 0;
    while (file.next() == 0) {
        ++visits;
        if (p.CODIGO < 2000) {
            p.CODIGO = p.CODIGO + 2000;
            ASSERT_EQ(file.put(), 0);
        }
    }
    EXPECT_EQ(visits, 300);
}

// A walk bounded to the records sharing the leading components (one
// document's lines): it ends at the last of them both ways, wherever the
// others lie, and writes inside it follow the stored records.
TEST_F(Keys, ARangeWalkEndsAtItsLeadingComponents) {
    addPatient(file, p, 1, "Ana", "", 30);
    addPatient(file, p, 2, "ana", "", 20);  // the folded key: the same range
    addPatient(file, p, 3, "Beto", "", 40);
    addPatient(file, p, 4, "Ana", "", 25);
    addPatient(file, p, 5, "Aníbal", "", 10);
    for (int i = 6; i <= 400; ++i) addPatient(file, p, i, "Zoe", "", i % 90);
    auto range = [&](const char* name, int age, int leading) {
        p.clear();
        p.NOMBRE = name;
        p.EDAD = age;
        EXPECT_EQ(file.setKeyRange(KEY_NOMBRE_EDAD, leading), 0);
    };
    range("ANA", 0, 1);
    EXPECT_EQ(walk(), (V{2, 4, 1}));
    EXPECT_EQ(walk(true), (V{1, 4, 2}));  // past the end, back from the range's last
    range("ana", 22, 1);
    EXPECT_EQ(walk(), (V{4, 1}));  // from the buffer's values, within the range
    range("Ana", 25, 2);
    EXPECT_EQ(walk(), (V{4}));
    range("Carla", 0, 1);
    EXPECT_EQ(walk(), V{});
    range("Zoe", 0, 0);  // no leading components: setKeyFrom
    EXPECT_EQ(walk().size(), 395u);
    range("Zoe", 89, 1);  // backward from the highest age: the whole range, none before it
    EXPECT_EQ(walk(true).size(), 395u);

    // Changes and deletes of the record just read keep the walk going; a
    // record moved within the range is met again, one moved out is not.
    range("ana", 0, 1);
    std::vector<int> seen;
    while (file.next() == 0) {
        seen.push_back(p.CODIGO);
        if (p.CODIGO == 2) {
            ASSERT_EQ(file.erase(), 0);
        } else if (p.CODIGO == 4) {
            p.NOTA = "vista";
            ASSERT_EQ(file.put(), 0);
        } else if (p.CODIGO == 1 && p.EDAD == 30) {
            p.EDAD = 35;
            ASSERT_EQ(file.put(), 0);
        }
    }
    EXPECT_EQ(seen, (V{2, 4, 1, 1}));
    range("ANA", 0, 1);
    EXPECT_EQ(walk(), (V{4, 1}));
    p.clear();
    p.CODIGO = 4;
    ASSERT_EQ(file.get(KEY_CODIGO), 0);
    EXPECT_EQ(p.NOTA.get(), "vista");
}

// A walk or a get that names its fields fills only them (and the walked
// key's components) and leaves the rest of the buffer as it was; such a
// record is never written back until it is read whole again.
TEST_F(Keys, AReadOfSomeFieldsFillsOnlyThemAndIsNeverWrittenBack) {
    using F = PacRecord::F;
    for (int i = 1; i <= 300; ++i) {
        addPatient(file, p, i, i % 3 ? "Ana" : "Beto", "V" + std::to_string(i), i % 90, "nota " + std::to_string(i));
        p.SALDO = rt::Value(rt::Decimal(i));
        p.memo() = "memo " + std::to_string(i);
        ASSERT_EQ(file.put(), 0);
    }
    // The whole records in the order walked, to compare with.
    struct Seen {
        int codigo;
        std::string nombre;
        int edad;
        rt::Decimal saldo;
        bool operator==(const Seen&) const = default;
    };
    auto walkFrom = [&](bool backward) {
        p.clear();
        p.NOMBRE = "ana";
        p.EDAD = backward ? 89 : 0;
        EXPECT_EQ(file.setKeyRange(KEY_NOMBRE_EDAD, 1), 0);
        std::vector<Seen> out;
        while ((backward ? file.previous() : file.next()) == 0)
            out.push_back({p.CODIGO, p.NOMBRE.get(), p.EDAD, p.SALDO.get()});
        return out;
    };
    const std::vector<Seen> whole = walkFrom(false), wholeBack = walkFrom(true);
    ASSERT_EQ(whole.size(), 200u);

    {
        ReadingOnly only(file, {F::SALDO, F::CODIGO});
        EXPECT_EQ(walkFrom(false), whole);
        EXPECT_EQ(walkFrom(true), wholeBack);
        // What was not named stays as the caller left it.
        p.clear();
        p.NOMBRE = "Ana";
        p.CEDULA = "mía";
        p.NOTA = "mía";
        p.memo() = "mía";
        ASSERT_EQ(file.setKeyRange(KEY_NOMBRE_EDAD, 1), 0);
        ASSERT_EQ(file.next(), 0);
        EXPECT_TRUE(file.readInPart());
        EXPECT_EQ(p.CEDULA.get(), "mía       ");
        EXPECT_EQ(p.NOTA.get(), "mía");
        EXPECT_EQ(p.memo(), "mía");
        // Neither written nor deleted while read in part; a reget reads it whole.
        const int codigo = p.CODIGO;
        p.SALDO = rt::Value(rt::Decimal(-1));
        EXPECT_EQ(file.put(), ERR_ACCESS);
        EXPECT_EQ(file.update(), ERR_ACCESS);
        EXPECT_EQ(file.erase(), ERR_ACCESS);
        ASSERT_EQ(file.reget(), 0);
        EXPECT_FALSE(file.readInPart());
        EXPECT_EQ(p.NOTA.get(), "nota " + std::to_string(codigo));
        EXPECT_EQ(p.memo(), "memo " + std::to_string(codigo));
        EXPECT_EQ(p.SALDO.get(), rt::Decimal(codigo));
        p.NOTA = "vista";
        ASSERT_EQ(file.put(), 0);
        // The walk goes on after the write, in part again.
        ASSERT_EQ(file.next(), 0);
        EXPECT_TRUE(file.readInPart());
        EXPECT_EQ(p.NOTA.get(), "vista");

        // A get by key: only its fields; nothing found changes nothing.
        file.readOnly({F::CEDULA});
        p.clear();
        p.CODIGO = 7;
        p.NOTA = "mía";
        ASSERT_EQ(file.get(KEY_CODIGO), 0);
        EXPECT_EQ(p.CEDULA.get(), "V7        ");
        EXPECT_EQ(p.NOTA.get(), "mía");
        EXPECT_EQ(p.NOMBRE.get(), "");
        EXPECT_EQ(file.put(), ERR_ACCESS);
        p.CODIGO = 9999;
        EXPECT_EQ(file.get(KEY_CODIGO), ERR_NOT_FOUND);
        EXPECT_EQ(p.CEDULA.get(), "V7        ");
        // A get by position is always whole.
        const Position at = file.position();
        p.clear();
        ASSERT_EQ(file.get(at), 0);
        EXPECT_EQ(p.NOTA.get(), "nota 7");
        EXPECT_FALSE(file.readInPart());
    }
    // The scope's end reads whole again.
    EXPECT_TRUE(file.readingOnly().empty());
    EXPECT_EQ(walkFrom(false), whole);
    EXPECT_FALSE(file.readInPart());
    EXPECT_EQ(p.NOTA.get(), "nota " + std::to_string(p.CODIGO));

    // Inside a transaction a walk in part leaves no partial row behind for
    // the save's later reads, and a list changed in the middle of a walk
    // neither skips nor repeats a record.
    ASSERT_EQ(logout(2, {&file}), 0);
    std::vector<Position> places;
    std::vector<Seen> mixed;
    p.clear();
    p.NOMBRE = "ana";
    ASSERT_EQ(file.setKeyRange(KEY_NOMBRE_EDAD, 1), 0);
    file.readOnly({F::SALDO, F::CODIGO});
    while (file.next() == 0) {
        places.push_back(file.position());
        mixed.push_back({p.CODIGO, p.NOMBRE.get(), p.EDAD, p.SALDO.get()});
        if (mixed.size() == 100) file.readOnly({});
        if (mixed.size() == 150) file.readOnly({F::SALDO, F::CODIGO});
    }
    EXPECT_EQ(mixed, whole);
    file.readOnly({});
    for (std::size_t i = 0; i < places.size(); i += 37) {
        p.clear();
        ASSERT_EQ(file.get(places[i]), 0);
        EXPECT_EQ(p.NOTA.get().substr(0, 4), p.CODIGO == whole[0].codigo ? "vist" : "nota");
        EXPECT_EQ(p.memo(), "memo " + std::to_string(p.CODIGO));
    }
    ASSERT_EQ(commit(), 0);
}

// Emptying a shared file in one statement: the records go, the file stays open.
TEST_F(Keys, EraseAllEmptiesASharedOpen) {
    for (int i = 1; i <= 300; ++i) addPatient(file, p, i, "P" + std::to_string(i));
    ASSERT_EQ(file.setKey(KEY_CODIGO), 0);
    ASSERT_EQ(file.next(), 0);
    ASSERT_EQ(file.eraseAll(), 0);
    EXPECT_EQ(file.records(), 0);
    EXPECT_EQ(file.next(), ERR_NOT_AVAILABLE);
    addPatient(file, p, 1, "Ana");
    EXPECT_EQ(order(KEY_CODIGO), (V{1}));
}

TEST_F(Keys, AutoNumberUnderLeadingComponents) {
    p.clear();
    ASSERT_EQ(file.autoNumber(KEY_CODIGO), 0);
    EXPECT_EQ(p.CODIGO, 1);
    addPatient(file, p, 41, "X");
    p.clear();
    ASSERT_EQ(file.autoNumber(KEY_CODIGO), 0);
    EXPECT_EQ(p.CODIGO, 42);
    p.clear();
    p.NOMBRE = "x";
    ASSERT_EQ(file.autoNumber(KEY_NOMBRE_EDAD), 0);
    EXPECT_EQ(int(p.EDAD), 1);
}

}  // namespace
