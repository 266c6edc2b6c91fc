/*
 * Checks what a delete or a key change made through a relation manager does to the dependent
 * records. A test declares relations through relate() or its own lambdas, fetches a record so that
 * the buffer holds it, then calls Delete or Update. The outcome is read from the returned Level,
 * from the boxes the fake sink recorded, and from the remaining rows printed as one string. A
 * second station is played by another thread with its own Dictionary over the same definitions.
 */
#include "platform/data/relationmanager.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/data/tests/errorclass_fake_sink.hpp"
#include "platform/data/tests/filemanager_fixture.hpp"
#include "platform/data/tests/pg_server.hpp"

using namespace clinora;
using namespace clinora::data;
using namespace clinora::data::test;
using A = RelationAction;

namespace {

// CLIENTE -> PEDIDO by code, PEDIDO -> LINEA by code and order number.
void relate(Dictionary& d, A onUpdate, A onDelete, A linesUpdate = A::Cascade, A linesDelete = A::Cascade) {
    // The lambda is stored and outlives this call, so the four actions are captured by value. The
    // dictionary is captured by reference and has to outlive its managers' use of the declaration.
    d.cliente.rm.declare = [=, &d](TestRelations& r) {
        r.AddRelation(d.pedido.rm, onUpdate, onDelete, 0);
        r.AddRelationLink(F::CLI_CODIGO, F::PED_CLIENTE);
    };
    d.pedido.rm.declare = [=, &d](TestRelations& r) {
        // The order names its customer without actions or links: those stand on the customer's
        // side. Naming it still matters, since opening the orders then opens the customers too.
        r.AddRelation(d.cliente.rm);
        r.AddRelation(d.linea.rm, linesUpdate, linesDelete, 0);
        // Links belong to the relation added just before them. Both are needed here, as an order
        // number repeats between customers: C1:1 and C2:1 are different orders.
        r.AddRelationLink(F::PED_CLIENTE, F::LIN_CLIENTE);
        r.AddRelationLink(F::PED_NUMERO, F::LIN_PEDNUM);
    };
}

// Customers C1 and C2; orders C1:1, C1:2 and C2:1; lines under C1's orders.
void seed(Dictionary& d) {
    ASSERT_EQ(d.addRegion("CAR"), Level::Benign);
    ASSERT_EQ(d.addCliente("C1"), Level::Benign);
    ASSERT_EQ(d.addCliente("C2"), Level::Benign);
    ASSERT_EQ(d.addPedido("C1", 1), Level::Benign);
    ASSERT_EQ(d.addPedido("C1", 2), Level::Benign);
    ASSERT_EQ(d.addPedido("C2", 1), Level::Benign);
    ASSERT_EQ(d.addLinea("C1", 1, 1), Level::Benign);
    ASSERT_EQ(d.addLinea("C1", 2, 1), Level::Benign);
    ASSERT_EQ(d.addLinea("C1", 2, 2), Level::Benign);
}

// Fields are joined by a colon and rows by a space, so the seeded orders read "C1:1 C1:2 C2:1". An
// order whose customer code was blanked reads ":1" and sorts first.
std::string orders(Dictionary& d) { return listed(d.pedido, {F::PED_CLIENTE, F::PED_NUMERO}); }
std::string lines(Dictionary& d) { return listed(d.linea, {F::LIN_CLIENTE, F::LIN_PEDNUM, F::LIN_RENGLON}); }

// Starts each test from the seeded rows and an empty list of boxes, so that sink.asked holds just
// what the test itself provoked. Relations are left for the test to declare.
struct RelationManagers : ManagersTest {
    RelationManagers() : ManagersTest("rm") {}
    // The member hides the free function of the same name, so the call needs the leading "::" to
    // reach it. The same holds for orders() and lines() below.
    void relate(A u, A del, A lu = A::Cascade, A ld = A::Cascade) { ::relate(d, u, del, lu, ld); }
    void SetUp() override {
        seed(d);
        sink.asked.clear();
    }
    std::string orders() { return ::orders(d); }
    std::string lines() { return ::lines(d); }
    // Orders cascade from customers and lines restrict their orders; order
    // C1:1 loses its line, so a cascade from C1 deletes it and is refused at C1:2.
    void cascadeRefusedAtTheSecondOrder() {
        // Callers wrap this helper in ASSERT_NO_FATAL_FAILURE, because a fatal assertion in a
        // helper returns from the helper alone and the test would run on with the wrong rows.
        relate(A::Cascade, A::Cascade, A::Cascade, A::Restrict);
        // The three fields make up key 0 of the lines. After this delete C1:1 has no line to
        // restrict it, while C1:2 keeps its two.
        d.linea.buf().clear();
        d.linea.set(F::LIN_CLIENTE, "C1");
        d.linea.set(F::LIN_PEDNUM, "1");
        d.linea.set(F::LIN_RENGLON, "1");
        ASSERT_EQ(d.linea.fm->TryFetch(0), Level::Benign);
        ASSERT_EQ(d.linea.fm->Delete(), Level::Benign);
    }
};

// Runs the same delete of C1 under each action. The lines' relation keeps its default cascade, so
// what happens to the orders decides what happens to the lines.
TEST_F(RelationManagers, DeleteActions) {
    struct Case {
        A action;
        Level result;
        bool clienteGone;
        const char* orders;
        const char* lines;
    };
    // With None the customer goes and its orders stay, still bearing the code C1. Restrict leaves
    // the three tables as seeded. In both cases the orders are not touched, so neither are the
    // lines.
    const Case cases[] = {
        {A::None, Level::Benign, true, "C1:1 C1:2 C2:1", "C1:1:1 C1:2:1 C1:2:2"},
        {A::Restrict, Level::Notify, false, "C1:1 C1:2 C2:1", "C1:1:1 C1:2:1 C1:2:2"},
        {A::Cascade, Level::Benign, true, "C2:1", ""},  // the lines follow their orders
        // Cleared orders change their own link to the lines, which cascade.
        {A::Clear, Level::Benign, true, ":1 :2 C2:1", ":1:1 :2:1 :2:2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.action));
        // A successful delete changes the rows, so each case gets its own folder and dictionary.
        // The dictionary also has its own ErrorClass, yet its boxes still arrive in the fixture's
        // sink.
        TempFolder temp("rm");
        Defs fresh(temp.path);
        ErrorClass e;
        Dictionary dict(fresh, e);
        seed(dict);
        ::relate(dict, A::None, c.action);
        sink.asked.clear();
        ASSERT_EQ(dict.fetchCliente("C1"), Level::Benign);
        // Passing false skips the confirmation question. That is why the restricted case can
        // expect exactly one box, the refusal itself.
        EXPECT_EQ(dict.cliente.rm.Delete(false), c.result);
        if (c.action == A::Restrict) {
            ASSERT_EQ(sink.asked.size(), 1u);
            EXPECT_EQ(sink.asked[0].title, "Error de eliminación: registros dependientes");
            EXPECT_EQ(sink.asked[0].text,
                      "Este registro es referenciado por Pedido. Este registro no puede ser "
                      "eliminado mientras exista la referencia.");
        }
        EXPECT_EQ(dict.fetchCliente("C1") != Level::Benign, c.clienteGone);
        EXPECT_EQ(::orders(dict), c.orders);
        EXPECT_EQ(::lines(dict), c.lines);
    }
}

// Renaming C1 to C9 rewrites the customer code in its orders. That code is also the orders' link
// to their lines, so line C1:2:1 becomes C9:2:1 by a second cascade. Order C2:1 is left alone.
TEST_F(RelationManagers, UpdateOfALinkFieldCarriesTheActionToTheDependants) {
    relate(A::Cascade, A::None);
    ASSERT_EQ(d.fetchCliente("C1"), Level::Benign);
    d.cliente.set(F::CLI_CODIGO, "C9");
    EXPECT_EQ(d.cliente.rm.Update(), Level::Benign);
    EXPECT_EQ(orders(), "C2:1 C9:1 C9:2");
    EXPECT_EQ(lines(), "C9:1:1 C9:2:1 C9:2:2") << "the orders' own cascade follows";
}

// Clear does not pass on the new code C7: the order that was C2:1 ends with no customer code and
// is listed as ":1". The order number is no part of this link and survives.
TEST_F(RelationManagers, UpdateClearBlanksTheDependantsLinks) {
    relate(A::Clear, A::None, A::None, A::None);
    ASSERT_EQ(d.fetchCliente("C2"), Level::Benign);
    d.cliente.set(F::CLI_CODIGO, "C7");
    EXPECT_EQ(d.cliente.rm.Update(), Level::Benign);
    EXPECT_EQ(orders(), ":1 C1:1 C1:2");
}

TEST_F(RelationManagers, UpdateRestrictRefusesAndPutsTheLinksBack) {
    relate(A::Restrict, A::None);
    ASSERT_EQ(d.fetchCliente("C1"), Level::Benign);
    d.cliente.set(F::CLI_CODIGO, "C9");
    // A field outside the relation is changed along with the link field, to tell apart what a
    // refusal restores from what it leaves in the buffer.
    d.cliente.set(F::CLI_DIAS, "30");
    EXPECT_EQ(d.cliente.rm.Update(), Level::Notify);
    ASSERT_EQ(sink.asked.size(), 1u);
    EXPECT_EQ(sink.asked[0].title, "Error de Actualización: registros dependientes");
    EXPECT_EQ(d.cliente.text(F::CLI_CODIGO), "C1") << "link field back to its stored value";
    EXPECT_EQ(d.cliente.text(F::CLI_DIAS), "30") << "other fields keep what was typed";
    EXPECT_EQ(orders(), "C1:1 C1:2 C2:1");
    // A change that leaves the links alone goes through.
    EXPECT_EQ(d.cliente.rm.Update(), Level::Benign);
    // Fetching again replaces the buffer with the stored record, so the 30 found below was really
    // written by the second Update and is not just what was typed.
    ASSERT_EQ(d.fetchCliente("C1"), Level::Benign);
    EXPECT_EQ(d.cliente.text(F::CLI_DIAS), "30");
}

// The two sides of the link have different types, so the value has to be converted both to find
// the order (2 finds "2") and to write the new value into it (20 becomes "20").
TEST_F(RelationManagers, ANumberLinksToATextOfAnotherWidth) {
    // CLI:NUMERO (LONG) -> PED:CLINUM (CSTRING(9)).
    d.cliente.rm.declare = [this](TestRelations& r) {
        // The relation gives 1 as its last argument where the others give 0, because this link
        // goes through another field of the order than its customer code.
        r.AddRelation(d.pedido.rm, A::Cascade, A::Restrict, 1);
        r.AddRelationLink(F::CLI_NUMERO, F::PED_CLINUM);
    };
    ASSERT_EQ(d.addPedido("C2", 5, "2"), Level::Benign);
    ASSERT_EQ(d.fetchCliente("C2"), Level::Benign);
    ASSERT_EQ(d.cliente.text(F::CLI_NUMERO), "2");
    d.cliente.set(F::CLI_NUMERO, "20");
    EXPECT_EQ(d.cliente.rm.Update(), Level::Benign);
    d.pedido.buf().clear();
    d.pedido.set(F::PED_CLIENTE, "C2");
    d.pedido.set(F::PED_NUMERO, "5");
    ASSERT_EQ(d.pedido.fm->TryFetch(0), Level::Benign);
    EXPECT_EQ(d.pedido.text(F::PED_CLINUM), "20");
    // The customer now holds 20 and the order "20". The refusal below therefore shows that the
    // rewritten value is still matched, not just the one first inserted.
    ASSERT_EQ(d.fetchCliente("C2"), Level::Benign);
    EXPECT_EQ(d.cliente.rm.Delete(false), Level::Notify) << "restricted by the order";
}

TEST_F(RelationManagers, NestedCascadeIsRolledBackAsAWholeWhenOneStepIsRefused) {
    // Orders cascade from customers; lines restrict their orders. Order C1:1
    // is deleted first, then C1:2 (which has lines) refuses: nothing stays deleted.
    ASSERT_NO_FATAL_FAILURE(cascadeRefusedAtTheSecondOrder());
    ASSERT_EQ(d.fetchCliente("C1"), Level::Benign);
    EXPECT_EQ(d.cliente.rm.Delete(false), Level::Notify);
    ASSERT_EQ(sink.asked.size(), 1u);
    // The box names the lines, not the orders: the refusal arose one level below the customer's
    // own relation and still stopped the whole delete.
    EXPECT_NE(sink.asked[0].text.find("referenciado por Linea"), std::string::npos);
    EXPECT_EQ(d.fetchCliente("C1"), Level::Benign);
    EXPECT_EQ(orders(), "C1:1 C1:2 C2:1");
    // C1:1:1 is absent because the helper deleted it beforehand, outside the cascade. The rollback
    // has nothing to do with it.
    EXPECT_EQ(lines(), "C1:2:1 C1:2:2");
    // The same for an update: the lines restrict a change of the order key.
    relate(A::Cascade, A::None, A::Restrict, A::None);
    // Both managers have already worked with the earlier declarations, so each is ended and
    // initialised again on its file manager to take up the new ones.
    d.cliente.rm.Kill();
    d.cliente.rm.Init(*d.cliente.fm);
    d.pedido.rm.Kill();
    d.pedido.rm.Init(*d.pedido.fm);
    ASSERT_EQ(d.fetchCliente("C1"), Level::Benign);
    d.cliente.set(F::CLI_CODIGO, "C9");
    sink.asked.clear();
    // Order C1:1 has no lines and can take the code C9, but C1:2 has two and refuses. The change
    // already made to C1:1 and to the customer must then be undone.
    EXPECT_EQ(d.cliente.rm.Update(), Level::Notify);
    EXPECT_EQ(orders(), "C1:1 C1:2 C2:1");
    EXPECT_EQ(d.fetchCliente("C1"), Level::Benign) << "the customer's own write rolled back";
}

TEST_F(RelationManagers, ACascadeInsideACallersSaveIsUndoneAloneWhenAStepIsRefused) {
    // The caller's save changed C2; then C1's cascade deletes order C1:1 and
    // is refused at C1:2: the cascade comes back whole, the caller's change
    // stays in its save and is kept at its commit.
    ASSERT_NO_FATAL_FAILURE(cascadeRefusedAtTheSecondOrder());
    ASSERT_EQ(d.fetchCliente("C2"), Level::Benign);
    // The transaction is opened by the test itself, before the relation manager is used, so the
    // cascade below runs inside a save that it did not start and must not end.
    ASSERT_EQ(d.cliente.owned.access.begin(std::chrono::seconds(2)), 0);
    d.cliente.set(F::CLI_DIAS, "5");
    ASSERT_EQ(d.cliente.owned.access.put(), 0);
    // The same buffer moves from C2 to C1 while the transaction stays open. The change to C2 is
    // already written but not yet committed.
    ASSERT_EQ(d.fetchCliente("C1"), Level::Benign);
    EXPECT_EQ(d.cliente.rm.Delete(false), Level::Notify);
    // The orders are compared before and after the commit: first to show that the cascade was
    // undone inside the open transaction, then that committing does not bring its deletions back.
    EXPECT_EQ(orders(), "C1:1 C1:2 C2:1");
    EXPECT_TRUE(d.cliente.owned.access.inTransaction()) << "the caller's save goes on";
    ASSERT_EQ(d.cliente.owned.access.commit(), 0);
    EXPECT_EQ(orders(), "C1:1 C1:2 C2:1");
    EXPECT_EQ(d.fetchCliente("C1"), Level::Benign);
    // C2 is read again from the file, since the buffer holds C1 by now. The 5 shows that undoing
    // the cascade spared the earlier write.
    ASSERT_EQ(d.fetchCliente("C2"), Level::Benign);
    EXPECT_EQ(d.cliente.text(F::CLI_DIAS), "5");
}

// Refuses its first delete, as a failing write would.
struct FlakyDelete : FileManager {
    int refusals = 1;
    Level PreDelete() override { return refusals-- > 0 ? Level::Notify : Level::Benign; }
};

// Answering no must end the delete before the file manager's hook is called: the single refusal is
// still unspent afterwards, so the second Delete meets it and has to offer a retry.
TEST_F(RelationManagers, DeleteAsksFirstAndOffersARetry) {
    Managed nota(defs.nota, errors, nullptr, std::make_unique<FlakyDelete>());
    nota.buf().clear();
    nota.set(F::NOT_CLIENTE, "C1");
    ASSERT_EQ(nota.fm->Insert(), Level::Benign);
    sink.answer(rt::BUTTON_NO);
    EXPECT_EQ(nota.rm.Delete(true), Level::Cancel);
    EXPECT_EQ(sink.asked.back().title, "Confirma eliminación");
    EXPECT_EQ(Dictionary::count(nota), 1);
    // Answers are used up in the order given: the first goes to the confirmation, the second to
    // the retry offered after the hook's refusal. The retry succeeds, which makes its question the
    // last box recorded.
    sink.answer(rt::BUTTON_YES);  // sure
    sink.answer(rt::BUTTON_YES);  // try again
    EXPECT_EQ(nota.rm.Delete(true), Level::Benign);
    EXPECT_EQ(sink.asked.back().title, "Error al eliminar registro");
    EXPECT_EQ(Dictionary::count(nota), 0);
}

TEST_F(RelationManagers, TransactionThatCannotStartInTwoSecondsIsCancelled) {
    relate(A::Cascade, A::Cascade);
    // Two flags order the threads: holding says that the other transaction is open and has
    // written, done lets it finish. Starting the delete before holding is set could let it through
    // without any wait.
    std::atomic<bool> holding{false}, done{false};
    std::thread other([&] {
        // Another station writing: a transaction held for longer than the wait.
        Dictionary o(defs, errors);
        ASSERT_EQ(o.fetchCliente("C2"), Level::Benign);
        ASSERT_EQ(o.cliente.owned.access.begin(std::chrono::seconds(1)), 0);
        o.cliente.set(F::CLI_DIAS, "1");
        // The write inside the transaction gives the other station something to hold. It is rolled
        // back at the end, so C2 keeps its stored value.
        o.cliente.owned.access.put();
        holding = true;
        while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        o.cliente.owned.access.rollback();
    });
    while (!holding) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(d.fetchCliente("C1"), Level::Benign);
    // Where stations write at once, a transaction on C2 does not block the delete of C1 and its
    // orders. The expected result is then the opposite: success, without a box.
    if (data::testing::onServer() && serverWritesAtOnce()) {
        // Stations write at once: the other's save holds only its own rows.
        EXPECT_EQ(d.cliente.rm.Delete(false), Level::Benign);
        // The flag is set before the join in both branches, because the other thread loops until
        // it sees it and the join would otherwise never return.
        done = true;
        other.join();
        EXPECT_TRUE(sink.asked.empty());
        EXPECT_EQ(orders(), "C2:1");
        return;
    }
    sink.answer(rt::BUTTON_OK);  // message 24
    sink.answer(rt::BUTTON_NO);  // no retry
    EXPECT_NE(d.cliente.rm.Delete(false), Level::Benign);
    done = true;
    other.join();
    ASSERT_GE(sink.asked.size(), 1u);
    EXPECT_EQ(sink.asked[0].title, "Transacción cancelada");
    // A result of 0 from rfind with start 0 means that the text begins with these words. The next
    // check rules out an empty pair of parentheses after them.
    EXPECT_EQ(sink.asked[0].text.rfind("Error: (", 0), 0u);
    EXPECT_EQ(sink.asked[0].text.find("Error: ()"), std::string::npos) << "names the runtime error";
    EXPECT_NE(sink.asked[0].text.find("en Cliente."), std::string::npos) << sink.asked[0].text;
    EXPECT_EQ(orders(), "C1:1 C1:2 C2:1");
}

// Another station deleted C2 (the last customer) with its orders and added a
// new C2 with an order; this station's delete of its old C2 must touch neither.
TEST_F(RelationManagers, AStaleDeleteLeavesTheOtherStationsNewRecordAndItsDependants) {
    // The buffer keeps the old C2 while the code is reused by a new record. A delete that went by
    // the code alone would take the new customer, and its cascade would take order C2:7.
    relate(A::Cascade, A::Cascade);
    ASSERT_EQ(d.fetchCliente("C2"), Level::Benign);
    std::thread other([&] {
        Dictionary o(defs, errors);
        ::relate(o, A::Cascade, A::Cascade);
        ASSERT_EQ(o.fetchCliente("C2"), Level::Benign);
        ASSERT_EQ(o.cliente.rm.Delete(false), Level::Benign);
        ASSERT_EQ(o.addCliente("C2"), Level::Benign);
        ASSERT_EQ(o.addPedido("C2", 7), Level::Benign);
    });
    // The other station finishes completely before the delete starts, so the buffer is certain to
    // be out of date and the outcome does not depend on timing.
    other.join();
    sink.answer(rt::BUTTON_OK);
    sink.answer(rt::BUTTON_NO);  // no retry
    EXPECT_NE(d.cliente.rm.Delete(false), Level::Benign);
    ASSERT_FALSE(sink.asked.empty());
    EXPECT_EQ(sink.asked[0].title, "Registro eliminado");
    EXPECT_EQ(d.fetchCliente("C2"), Level::Benign);
    EXPECT_EQ(orders(), "C1:1 C1:2 C2:7");
}

// Another station changed or removed C2 since this one read it: the delete
// (and a change) ends after the one message that says which, every question
// answered yes; a changed record is shown as the other station left it.
TEST_F(RelationManagers, AStaleRecordEndsItsDeleteOrChangeAfterOneMessage) {
    relate(A::Cascade, A::Cascade);
    struct Case {
        bool removed, deleting;
        const char* title;
    };
    // The four rows pair removed or changed with delete or update. The title depends on what the
    // other station did, not on what this one attempts.
    for (const Case& c : {Case{true, true, "Registro eliminado"}, Case{false, true, "Registro modificado"},
                          Case{true, false, "Registro eliminado"}, Case{false, false, "Registro modificado"}}) {
        SCOPED_TRACE(std::string(c.deleting ? "delete, " : "change, ") + c.title);
        // A case with removal leaves no C2 behind, so the next one adds it again. After a case
        // with a mere change the record is still there and is used as it stands.
        if (d.fetchCliente("C2") != Level::Benign) {
            ASSERT_EQ(d.addCliente("C2"), Level::Benign);
        }
        ASSERT_EQ(d.fetchCliente("C2"), Level::Benign);
        std::thread([&] {
            Dictionary o(defs, errors);
            ::relate(o, A::Cascade, A::Cascade);
            ASSERT_EQ(o.fetchCliente("C2"), Level::Benign);
            if (c.removed) {
                ASSERT_EQ(o.cliente.rm.Delete(false), Level::Benign);
            } else {
                o.cliente.set(F::CLI_DIAS, "9");
                ASSERT_EQ(o.cliente.fm->Update(), Level::Benign);
            }
        }).join();
        // This sink takes the boxes for the rest of the pass. Its yeses would accept repeated
        // retries, so a question asked beyond the expected ones would show up as an extra title.
        FakeSink yes({rt::BUTTON_YES, rt::BUTTON_YES, rt::BUTTON_YES, rt::BUTTON_YES, rt::BUTTON_NO});
        if (c.deleting) {
            EXPECT_NE(d.cliente.rm.Delete(true), Level::Benign);
        } else {
            d.cliente.set(F::CLI_CODIGO, "C9");  // a linked field: the cascade's road
            EXPECT_NE(d.cliente.rm.Update(true), Level::Benign);
        }
        std::vector<std::string> titles;
        for (const auto& r : yes.asked) titles.push_back(r.title);
        const std::vector<std::string> one = {c.title};
        const std::vector<std::string> confirmed = {"Confirma eliminación", c.title};
        // Only the delete is called with a confirmation to answer, so its list has that title
        // first. A change shows the single message about the record.
        EXPECT_EQ(titles, c.deleting ? confirmed : one);
        if (!c.removed) {
            // The 9 comes from the other station's write, and the typed C9 is gone. This differs
            // from a refusal by dependants, where fields outside the link keep what was typed.
            EXPECT_EQ(d.cliente.text(F::CLI_DIAS), "9") << "read again";
            EXPECT_EQ(d.cliente.text(F::CLI_CODIGO), "C2");
        }
    }
    EXPECT_EQ(d.fetchCliente("C2"), Level::Benign);
    EXPECT_EQ(d.cliente.text(F::CLI_DIAS), "9");
}

TEST_F(RelationManagers, OpenAndCloseTheRelatedFilesTogether) {
    relate(A::None, A::None);
    // The orders stand between customers and lines, so opening through them reaches a relation in
    // each direction: the customer they name and the lines that depend on them.
    EXPECT_EQ(d.pedido.rm.Open(), Level::Benign);
    EXPECT_EQ(d.cliente.fm->OpenCount(), 1);
    EXPECT_EQ(d.linea.fm->OpenCount(), 1);
    EXPECT_EQ(d.pedido.rm.Close(), Level::Benign);
    EXPECT_EQ(d.cliente.fm->OpenCount(), 0);
}

// relate() declares nothing for the alias itself. Its update still carries C2 to C5 into the
// order, and its delete is still refused, because the relations of the base file apply.
TEST_F(RelationManagers, AnAliasCarriesItsBaseRelations) {
    relate(A::Cascade, A::Restrict, A::None, A::None);
    d.alias.buf().clear();
    d.alias.set(F::CLI_CODIGO, "C2");
    ASSERT_EQ(d.alias.fm->TryFetch(1), Level::Benign);
    d.alias.set(F::CLI_CODIGO, "C5");
    EXPECT_EQ(d.alias.rm.Update(), Level::Benign);
    EXPECT_EQ(orders(), "C1:1 C1:2 C5:1");
    // There is no new fetch after the update: the alias's buffer still holds the customer, now C5,
    // and order C5:1 is what restricts its delete.
    EXPECT_EQ(d.alias.rm.Delete(false), Level::Notify);
    EXPECT_EQ(sink.asked.back().title, "Error de eliminación: registros dependientes");
}

// Counts the deletes its hooks see.
struct CountingDelete : FileManager {
    int seen = 0;
    Level PostDelete() override {
        ++seen;
        return Level::Benign;
    }
};

TEST_F(RelationManagers, ACascadeReachesTheSameNotesWithOrWithoutHooks) {
    // The notes' key folds text and leaves out empty codes; with hooks each
    // note goes through them, without them all go at once: the same notes.
    for (bool hooks : {false, true}) {
        SCOPED_TRACE(hooks);
        TempFolder temp("rm");
        Defs fresh(temp.path);
        ErrorClass e;
        Dictionary dict(fresh, e);
        seed(dict);
        auto counting = std::make_unique<CountingDelete>();
        // Ownership moves into the managed file when hooks are wanted, so a plain pointer is kept
        // to read the counter later. It is valid as long as notes lives.
        CountingDelete* hooked = counting.get();
        Managed notes(fresh.nota, e, nullptr, hooks ? std::move(counting) : nullptr);
        dict.cliente.rm.declare = [&](TestRelations& r) {
            r.AddRelation(notes.rm, A::None, A::Cascade, 0);
            r.AddRelationLink(F::CLI_CODIGO, F::NOT_CLIENTE);
        };
        // "C1" and "c1 " fold to the same key and belong to C1. "C10" merely begins with those
        // letters and must stay, and the empty code has no entry in the key.
        for (const char* code : {"C1", "c1 ", "C2", "C10", ""}) {
            notes.buf().clear();
            notes.set(F::NOT_CLIENTE, code);
            ASSERT_EQ(notes.fm->Insert(), Level::Benign);
        }
        ASSERT_EQ(dict.fetchCliente("C1"), Level::Benign);
        EXPECT_EQ(dict.cliente.rm.Delete(false), Level::Benign);
        EXPECT_EQ(listed(notes, {F::NOT_CLIENTE}), "C10 C2");
        // Five notes went in and two were deleted. The listing shows just C10 and C2, as it goes
        // by the key, so the note without a code is found by counting records: 5 - 2 = 3.
        EXPECT_EQ(notes.owned.file.records(), 3) << "the note without a code is not C1's";
        if (hooks) {
            EXPECT_EQ(hooked->seen, 2);
        }
        // notes is destroyed before dict, being declared later, while the customers' manager is
        // related to it. Its relation manager is therefore ended first, with both still alive.
        notes.rm.Kill();
    }
}

TEST_F(RelationManagers, DependantsDeletedAtOnceComeBackWhenALaterStepIsRefused) {
    // Notes go first in one statement; then an order's lines refuse.
    Managed& notes = d.nota;
    d.cliente.rm.declare = [&](TestRelations& r) {
        // The order of the declarations matters: with the notes first, they are already deleted
        // when the orders' lines refuse, which gives the rollback something to bring back.
        r.AddRelation(notes.rm, A::None, A::Cascade, 0);
        r.AddRelationLink(F::CLI_CODIGO, F::NOT_CLIENTE);
        r.AddRelation(d.pedido.rm, A::None, A::Cascade, 0);
        r.AddRelationLink(F::CLI_CODIGO, F::PED_CLIENTE);
    };
    d.pedido.rm.declare = [&](TestRelations& r) {
        r.AddRelation(d.linea.rm, A::None, A::Restrict, 0);
        r.AddRelationLink(F::PED_CLIENTE, F::LIN_CLIENTE);
        r.AddRelationLink(F::PED_NUMERO, F::LIN_PEDNUM);
    };
    notes.buf().clear();
    notes.set(F::NOT_CLIENTE, "C1");
    ASSERT_EQ(notes.fm->Insert(), Level::Benign);
    ASSERT_EQ(d.fetchCliente("C1"), Level::Benign);
    EXPECT_EQ(d.cliente.rm.Delete(false), Level::Notify);
    // The count of 1 shows the note restored, although it was deleted in bulk and not record by
    // record. The orders and the customer must be back with it.
    EXPECT_EQ(Dictionary::count(notes), 1);
    EXPECT_EQ(orders(), "C1:1 C1:2 C2:1");
    EXPECT_EQ(d.fetchCliente("C1"), Level::Benign);
}

}  // namespace
