#!/usr/bin/env python3
"""scripts/check-includes.py on a small tree of its own: each way a module can reach Qt Widgets or
write SQL, and a cycle between a top folder's own folders. Exits 77 (skipped) without Qt's headers."""
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "..", "check-includes.py")
sys.path.insert(0, HERE)
from tree_case import TreeCase  # noqa: E402
QT = ("/usr/include/x86_64-linux-gnu/qt6", "/usr/include/qt6", "/usr/include/aarch64-linux-gnu/qt6")


class CheckIncludes(TreeCase):
    CHECK = CHECK

    def setUp(self):
        super().setUp()
        self.write("platform/qtview/view.hpp", "#pragma once\n#include <QWidget>\n")
        self.write("platform/qtview/plain.hpp", "#pragma once\n#include <QString>\n")
        self.write("platform/data/store.cpp", '#include <sqlite3.h>\nconst char* q = "SELECT a FROM b";\n')
        self.write("core/CMakeLists.txt", "clinora_library(coremod)\n")
        self.write("mod/CMakeLists.txt", "clinora_library(modlib DEPS coremod)\n")
        self.write("mod/a/one.hpp", '#pragma once\n#include "platform/qtview/plain.hpp"\n')
        self.write("mod/b/two.cpp", '#include "mod/a/one.hpp"\nconst char* s = "?SELECT:2";\n')
        # A header beside its file by its bare name; a label that reads like a statement.
        self.write("mod/a/near.cpp", '#include "one.hpp"\nconst char* t = "Select the Record";\n')

    def test_the_tree_as_laid_keeps_the_rules(self):
        rc, out = self.run_check()
        self.assertEqual(rc, 0, out)

    def test_each_breach_is_named(self):
        # (file, text, what the check says)
        cases = [
            ("mod/b/label.cpp", "#include <qlabel.h>\n", "mod/b/label.cpp:1: Qt Widgets header <qlabel.h>"),
            ("mod/b/label.cpp", "#include <QtWidgets/QLabel>\n", "Qt Widgets header <QtWidgets/QLabel>"),
            ("mod/b/view.cpp", '#include "platform/qtview/view.hpp"\n',
             "mod/b/view.cpp:1: platform/qtview/view.hpp brings in a Qt Widgets header"),
            ("mod/b/deep.hpp", '#pragma once\n#include "mod/a/view.hpp"\n', "mod/a/view.hpp -> platform/qtview/view.hpp"),
            ("mod/b/query.cpp", '#include <QSqlQuery>\n', "SQL library header <QSqlQuery>"),
            ("mod/b/query.cpp", 'const char* q = "DELETE FROM CPDOCUML WHERE 1";\n',
             "mod/b/query.cpp:1: an SQL statement written outside platform/data"),
            ("mod/a/back.hpp", '#pragma once\n#include "mod/b/two.cpp"\n', "cycle between the folders mod/a, mod/b"),
            # A header of ours in brackets or through ../ is named as it should be, and the rules see it.
            ("mod/b/view.cpp", "#include <platform/qtview/view.hpp>\n",
             'mod/b/view.cpp:1: a header of ours in angle brackets: include it as "platform/qtview/view.hpp"'),
            ("mod/b/view.cpp", "#include <platform/qtview/view.hpp>\n", "platform/qtview/view.hpp brings in a Qt"),
            ("mod/b/view.cpp", '#include "../../platform/qtview/view.hpp"\n',
             'a header of ours named from its own folder: include it as "platform/qtview/view.hpp"'),
            ("mod/b/view.cpp", '#include "../../platform/qtview/view.hpp"\n', "platform/qtview/view.hpp brings in a Qt"),
            ("mod/b/near.cpp", '#include "../a/one.hpp"\n', 'include it as "mod/a/one.hpp"'),
            ("mod/a/back.hpp", '#pragma once\n#include "../b/two.cpp"\n', "cycle between the folders mod/a, mod/b"),
            ("platform/qtview/up.cpp", "#include <mod/a/one.hpp>\n", "platform/ includes mod/a/one.hpp, a layer above"),
            # A statement in lower or mixed case.
            ("mod/b/query.cpp", 'const char* q = "delete from cpdocuml where 1";\n', "an SQL statement written outside"),
            ("mod/b/query.cpp", 'const char* q = "Select codigo From proclim";\n', "an SQL statement written outside"),
        ]
        for rel, text, said in cases:
            with self.subTest(rel=rel, text=text):
                deep = "mod/a/view.hpp" in text  # a header of ours between them
                if deep:
                    self.write("mod/a/view.hpp",
                               '#pragma once\n#include "platform/qtview/view.hpp"\n')
                self.write(rel, text)
                rc, out = self.run_check()
                os.remove(os.path.join(self.root, rel))
                if deep:
                    os.remove(os.path.join(self.root, "mod/a/view.hpp"))
                self.assertEqual(rc, 1, out)
                self.assertIn(said, out)


if __name__ == "__main__":
    if not any(os.path.isdir(os.path.join(b, "QtWidgets")) for b in QT):
        print("Qt's headers are not installed")
        sys.exit(1 if os.environ.get("CI") or os.environ.get("CLINORA_TEST_STRICT") else 77)
    unittest.main()
