#!/usr/bin/env python3
"""scripts/check-savers.py on a small tree of its own: each way a saver can leave the contract."""
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "..", "check-savers.py")
sys.path.insert(0, HERE)
from tree_case import TreeCase  # noqa: E402

HEADER = """#pragma once
#include "core/shared/save_result.hpp"
namespace clinora::mod {
struct Order {
    int lines = 0;
};
struct OrderWritten {
    long number = 0;
};
core::SaveResult saveOrder(const Order& order);
core::Saved<OrderWritten> issueOrders(const Order& order);
// Not a saver: it answers no result.
int orderLines(const Order& order, int from);
}  // namespace clinora::mod
"""
SOURCE = """#include "mod/saving/saving.hpp"
namespace clinora::mod {
core::SaveResult saveOrder(const Order& order) {
    // core::showFailure(r) is the window's, once this has returned.
    return {};
}
}  // namespace clinora::mod
"""


# A document window's saver: it sets the globals once stored, and reads none.
SALES = """#include "mod/saving/saving.hpp"
namespace clinora::sales::saving {
core::SaveResult saveOrder(const Order& order) {
    // GLO.CODIGO is the window's, handed in the order.
    core::GLO.CODIGO = order.customer;
    GLO.TIPREG = 1;
    return {};
}
}  // namespace clinora::sales::saving
"""


class CheckSavers(TreeCase):
    CHECK = CHECK

    def setUp(self):
        super().setUp()
        self.write("mod/saving/saving.hpp", HEADER)
        self.write("mod/saving/saving.cpp", SOURCE)
        # A window shows the box of the save it called.
        self.write("mod/windows/window.cpp", "void f() { core::showFailure(saveOrder({})); }\n")
        self.write("sales/saving/saver.cpp", SALES)
        # Not a saver: a save of another kind, in a header that answers no result.
        self.write("mod/sim/printer.hpp", "bool saveState(const State& state, const std::string& file);\n")
        self.write("platform/data/sqlite_save.cpp", "int f() { return GLO.TIPREG; }\n")

    def test_the_tree_as_laid_keeps_the_contract(self):
        rc, out = self.run_check()
        self.assertEqual(rc, 0, out)

    def test_a_runner_of_a_saves_body_is_no_saver(self):
        self.write("mod/saving/saving.hpp", HEADER.replace(
            "// Not a saver", "core::SaveResult postSaved(const std::function<int(Failure&)>& body);\n// Not a saver"))
        rc, out = self.run_check()
        self.assertEqual(rc, 0, out)

    def test_what_is_not_a_saver_may_read_the_globals(self):
        # A window's hand-over beside the windows, and a comment in a saver.
        self.write("mod/windows/handover.cpp", "Order orderOf() { return {GLO.TIPREG, SGLO.NROSNE.str()}; }\n")
        self.write("mod/saving/saving.cpp", SOURCE.replace("    return {};", "    // GLO.CODIGO is the window's.\n    return {};"))
        rc, out = self.run_check()
        self.assertEqual(rc, 0, out)

    def test_each_breach_is_named(self):
        # (file, text replaced, by, what the check says)
        h, s = "mod/saving/saving.hpp", "mod/saving/saving.cpp"
        cases = [
            (h, "core::SaveResult saveOrder(const Order& order);", "int saveOrder(const Order& order);",
             "mod/saving/saving.hpp:10: saveOrder answers int, not core::SaveResult"),
            (h, "core::SaveResult saveOrder(const Order& order);", "core::SaveResult saveOrder(const Order& o, int n);",
             "saveOrder takes (const Order& o, int n); a saver takes one input value"),
            (h, "core::SaveResult saveOrder(const Order& order);", "core::SaveResult saveOrder(Order& order);",
             "saveOrder takes (Order& order)"),
            (h, "core::SaveResult saveOrder(const Order& order);", "core::SaveResult saveOrder();",
             "saveOrder takes ()"),
            # However it is declared: an attribute first, a function among its parameters.
            (h, "core::SaveResult saveOrder(const Order& order);",
             "[[nodiscard]] core::SaveResult saveOrder(const Order& o, int n);", "saveOrder takes (const Order& o, int n)"),
            (h, "core::SaveResult saveOrder(const Order& order);",
             "core::SaveResult saveOrder(const Order& o, std::function<void()> after);",
             "saveOrder takes (const Order& o, std::function<void()> after)"),
            # A result of the module's own name, a struct holding a SaveResult or an alias.
            (h, "core::Saved<OrderWritten> issueOrders", "OrderResult issueOrders",
             "issueOrders answers OrderResult, not core::SaveResult nor core::Saved<Written>"),
            (h, "core::Saved<OrderWritten> issueOrders(const Order& order);",
             "struct Posted {\n    core::SaveResult saved;\n};\nPosted issueOrders(const Order& order);",
             "issueOrders answers Posted, a result of its own name"),
            (h, "core::Saved<OrderWritten> issueOrders(const Order& order);",
             "using Posted = core::Saved<OrderWritten>;\nPosted postOrders(const Order& order);",
             "postOrders answers Posted, a result of its own name"),
            (s, "    return {};", "    core::showFailure(failedSave(1, \"No\"));\n    return {};",
             "mod/saving/saving.cpp:5: a saver shows showFailure's box; its caller shows it"),
            (s, "    return {};", "    if (!core::storedElseShown(inner())) return {};\n    return {};",
             "a saver shows storedElseShown's box"),
        ]
        d = "sales/saving/saver.cpp"
        cases += [
            (d, "    return {};", "    if (GLO.CODIGO.str().empty()) return {};\n    return {};",
             "sales/saving/saver.cpp:7: a saver reads GLO:CODIGO"),
            # Every saver, not only the document windows'.
            (s, "    return {};", "    if (GLO.CODIGO.str().empty()) return {};\n    return {};",
             "mod/saving/saving.cpp:5: a saver reads GLO:CODIGO"),
            (s, "    return {};", "    const auto name = RGLO.NOMBRECLIENTE.str();\n    return {};",
             "a saver reads RGLO:NOMBRECLIENTE"),
            (d, "    return {};", "    if (core::SGLO.DIASGIR > 0) return {};\n    return {};", "a saver reads SGLO:DIASGIR"),
            (s, "    return {};", "    const auto doc = lines::currentDocument();\n    return {};",
             "reads the window's globals through currentDocument()"),
            (d, "    return {};", "    return {GLO.TIPREG == 1};", "reads GLO:TIPREG"),
            (d, "    return {};", "    const int copies = core::GLO.CANCOPIAS;\n    return {};", "reads GLO:CANCOPIAS"),
            # The stock module's window globals, and the by-name entries' readers of the globals.
            (s, "    return {};", "    if (stock::MGLO.DEPOSITO.empty()) return {};\n    return {};",
             "a saver reads MGLO:DEPOSITO"),
            (s, "    return {};", "    const auto doc = publishedMovement(Movement::Charge);\n    return {};",
             "reads the window's globals through publishedMovement()"),
            (d, "    return {};", "    const Party p = partyInGlobals();\n    return {};",
             "reads the window's globals through partyInGlobals()"),
        ]
        for rel, old, new, said in cases:
            with self.subTest(said=said):
                original = {h: HEADER, s: SOURCE, d: SALES}[rel]
                self.write(rel, original.replace(old, new))
                rc, out = self.run_check()
                self.write(rel, original)
                self.assertEqual(rc, 1, out)
                self.assertIn(said, out)

    def test_a_saver_is_found_wherever_it_is_declared(self):
        # (files written, what the check says of each): a saving header of any module, one named
        # ..._save, and any header answering the shared result, each with the source beside it.
        cases = [
            ({"cash/saving.hpp": "int saveDeposit(const Deposit& deposit, bool print);\n"},
             ["cash/saving.hpp:1: saveDeposit answers int, not core::SaveResult",
              "cash/saving.hpp:1: saveDeposit takes (const Deposit& deposit, bool print)"]),
            ({"cash/deposit_save.hpp": "core::SaveResult saveDeposit(Deposit& deposit);\n"},
             ["cash/deposit_save.hpp:1: saveDeposit takes (Deposit& deposit)"]),
            ({"cash/deposit.hpp": "core::SaveResult storeDeposit(const Deposit& deposit, int copies);\n",
              "cash/deposit.cpp": "void f() { core::showFailure(storeDeposit({}, 1)); }\n"},
             ["cash/deposit.hpp:1: storeDeposit takes (const Deposit& deposit, int copies)",
              "cash/deposit.cpp:1: a saver shows showFailure's box"]),
            ({"cash/saving.cpp": "int f() { return GLO.CODIGO.size(); }\n"}, ["cash/saving.cpp:1: a saver reads GLO:CODIGO"]),
        ]
        for files, said in cases:
            with self.subTest(files=sorted(files)):
                for rel, body in files.items():
                    self.write(rel, body)
                rc, out = self.run_check()
                for rel in files:
                    os.remove(os.path.join(self.root, rel))
                self.assertEqual(rc, 1, out)
                for words in said:
                    self.assertIn(words, out)


if __name__ == "__main__":
    unittest.main()
