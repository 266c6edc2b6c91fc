#!/usr/bin/env python3
"""Checks scripts/class-lines.py against small sources whose counts are known."""
import importlib.util
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "class-lines.py")
_spec = importlib.util.spec_from_file_location("class_lines", SCRIPT)
cl = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(cl)

# (what, source, non-blank lines of class A)
CASES = [
    ("declaration, blank lines left out", "class A : public B {\n    int x;\n\n    void f();\n};\n", 4),
    ("member, free function and another class left out",
     "void A::f() {\n    g();\n}\n\nvoid g() {\n}\nvoid B::f() {\n}\n", 3),
    ("initialisers with parentheses and braces", "A::A() : x_{1}, y_(2, 3) {\n    z();\n}\n", 3),
    ("calls and declarations at namespace scope", "int v = A::f();\nint A::g();\n", 0),
    ("braces in strings and comments",
     'void A::f() {\n    s = "}";\n    c = \'{\';\n    // }\n    /* { */\n}\nvoid A::g() {\n}\n', 8),
    ("inside namespaces, qualified", "namespace n {\nnamespace {\n}\nvoid m::A::f() {\n    x();\n}\n}\n", 3),
    ("a call to the class inside another's body", "void B::f() {\n    A::g();\n}\n", 0),
    ("names that begin or end alike", "class AB {\n};\nvoid AB::f() {\n}\nvoid BA::f() {\n}\n", 0),
    ("return type of the class, const, override, one-liners",
     "A::Look A::look() const {\n    return {};\n}\nint A::n() const override { return 1; }\n", 4),
    ("a declaration spanning lines and a member template in it",
     "class A\n    : public B {\n    template <class F>\n    int g(F f) {\n        return f();\n    }\n};\n", 7),
    ("a forward declaration", "class A;\nstruct A;\n", 0),
]


class Counts(unittest.TestCase):
    def test_cases(self):
        with tempfile.TemporaryDirectory() as d:
            for what, source, lines in CASES:
                with self.subTest(what):
                    path = os.path.join(d, "f.cpp")
                    with open(path, "w", encoding="utf-8") as f:
                        f.write(source)
                    self.assertEqual(cl.count("A", [path]), lines)

    def test_the_files_add_up(self):
        with tempfile.TemporaryDirectory() as d:
            with open(os.path.join(d, "a.hpp"), "w", encoding="utf-8") as f:
                f.write("class A {\n    void f();\n};\n")
            with open(os.path.join(d, "a.cpp"), "w", encoding="utf-8") as f:
                f.write("void A::f() {\n    g();\n}\n")
            self.assertEqual(cl.count("A", [os.path.join(d, "a.hpp"), os.path.join(d, "a.cpp")]), 6)

    def test_check_fails_over_the_limit_and_on_a_missing_file(self):
        with tempfile.TemporaryDirectory() as d:
            with open(os.path.join(d, "a.cpp"), "w", encoding="utf-8") as f:
                f.write("class A {\n    int x;\n};\n")

            def check(limit, spec):
                return subprocess.run([sys.executable, SCRIPT, "--check", str(limit), "--root", d, spec],
                                      capture_output=True, text=True).returncode

            self.assertEqual(check(3, "A:*.cpp"), 0)
            self.assertEqual(check(2, "A:*.cpp"), 1)
            self.assertEqual(check(3, "A:none/*.cpp"), 1)


def write_tree(root, files):
    for path, text in files.items():
        os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
        with open(os.path.join(root, path), "w", encoding="utf-8") as f:
            f.write(text)


def body(lines):
    return "".join(f"    int x{k};\n" for k in range(lines))


# A window base, a form on it and a big window on the form, each class of two
# lines plus its body; a big class that is no window; two classes of one name.
TREE = {
    "ui/window.hpp": "namespace c::ui {\nclass WindowManager {\n" + body(3) + "};\n}\n",
    "ui/form.hpp": "namespace c::ui {\nclass FormWindow : public WindowManager {\n};\n}\n",
    "stock/big.hpp": "namespace c::stock {\nclass Big final : public ui::FormWindow {\n    void f();\n};\n}\n",
    "stock/big.cpp": "namespace c::stock {\nvoid Big::f() {\n" + body(6) + "}\n}\n",
    "stock/plain.hpp": "namespace c::stock {\nclass Plain {\n" + body(20) + "};\n}\n",
    "stock/small.hpp": "namespace c::stock {\nclass Small : public ui::FormWindow {\n};\n}\n",
    "sales/a.cpp": "namespace c::sales {\nnamespace {\nclass LineForm : public ui::WindowManager {\n"
                   "    void f();\n};\n}\nvoid LineForm::f() {\n" + body(4) + "}\n}\n",
    "buy/b.cpp": "namespace c::buy {\nclass LineForm : public c::ui::WindowManager {\n    void f();\n};\n"
                 "}\nvoid c::buy::LineForm::f() {\n" + body(1) + "}\n",
    "stock/tests/huge.cpp": "namespace c {\nclass Huge : public ui::WindowManager {\n" + body(30) + "};\n}\n",
    "bench/list.cpp": "namespace c {\nclass Timed : public ui::WindowManager {\n" + body(30) + "};\n}\n",
    "build/CMakeCache.txt": "",
    "build/unit.cpp": "namespace c {\nclass Built : public ui::WindowManager {\n" + body(30) + "};\n}\n",
}


class Windows(unittest.TestCase):
    """The check that finds the window classes itself."""

    def check(self, root, limit, *known):
        run = subprocess.run([sys.executable, SCRIPT, "--check", str(limit), "--root", root,
                              "--derived-from", "WindowManager"] + [f"--known={k}" for k in known],
                             capture_output=True, text=True)
        found = {}
        for line in run.stdout.splitlines():
            lines, name, path, _ = line.split(None, 3)
            found[name] = (int(lines), path)
        return run.returncode, found

    def passing(self, root, tree):
        """The rows of a tree laid in root, checked at a limit none reaches."""
        write_tree(root, tree)
        code, found = self.check(root, 100)
        self.assertEqual(code, 0)
        return found

    def test_every_class_deriving_from_the_base_is_counted_and_no_other(self):
        with tempfile.TemporaryDirectory() as d:
            self.assertEqual(self.passing(d, TREE), {
                "c::ui::WindowManager": (5, "ui/window.hpp"),
                "c::ui::FormWindow": (2, "ui/form.hpp"),
                "c::stock::Big": (11, "stock/big.hpp"),
                "c::stock::Small": (2, "stock/small.hpp"),
                "c::sales::LineForm": (9, "sales/a.cpp"),
                "c::buy::LineForm": (6, "buy/b.cpp"),
            })

    def test_a_window_derived_of_derived_over_the_limit_fails(self):
        with tempfile.TemporaryDirectory() as d:
            write_tree(d, TREE)
            self.assertEqual(self.check(d, 11)[0], 0)
            self.assertEqual(self.check(d, 10)[0], 1)

    def test_a_known_class_passes_while_it_grows_no_longer_and_leaves_when_short(self):
        with tempfile.TemporaryDirectory() as d:
            write_tree(d, TREE)
            for limit, known, code in [(10, "c::stock::Big=11", 0), (10, "c::stock::Big=12", 0),
                                       (10, "c::stock::Big=10", 1), (10, "stock::Big=11", 1),
                                       (11, "c::stock::Big=11", 1), (11, "c::stock::Gone=900", 1)]:
                with self.subTest(limit=limit, known=known):
                    self.assertEqual(self.check(d, limit, known)[0], code)

    def test_a_window_counts_with_the_bases_only_it_derives_from_and_through_aliases(self):
        tree = {
            "ui/window.hpp": TREE["ui/window.hpp"],
            # A window drawn into parts: a screen on the window base and rules of no base.
            "care/parted.hpp": "namespace c::care {\nclass Screen : public ui::WindowManager {\n" + body(4) +
                               "};\nstruct Rules {\n" + body(3) + "};\nclass Parted : public Screen, Rules {\n"
                               "    void f();\n};\n}\n",
            "care/parted.cpp": "namespace c::care {\nvoid Rules::g() {\n" + body(2) + "}\n}\n",
            # A base two windows share is theirs apart, on a template reached through an alias.
            "shell/parts.hpp": "namespace c::shell {\ntemplate <class Base>\nclass SettingsOn : public Base {\n" +
                               body(5) + "};\nusing Settings = SettingsOn<ui::WindowManager>;\n}\n",
            "shell/station.cpp": "namespace c::shell {\nclass Station : public Settings {\n" + body(6) + "};\n}\n",
            "shell/params.cpp": "namespace c::shell {\nclass Params : public Settings {\n" + body(1) + "};\n}\n",
            "shell/lone.cpp": "namespace c::shell {\nusing Only = ui::WindowManager;\nclass Lone : public Only {\n"
                              "};\n}\n",
        }
        with tempfile.TemporaryDirectory() as d:
            self.assertEqual(self.passing(d, tree), {
                "c::ui::WindowManager": (5, "ui/window.hpp"),
                "c::care::Parted": (3 + 6 + 5 + 4, "care/parted.hpp"),  # with Screen and Rules, Rules' member too
                "c::shell::Station": (8, "shell/station.cpp"),
                "c::shell::Params": (3, "shell/params.cpp"),
                "c::shell::Lone": (2, "shell/lone.cpp"),
            })
            self.assertEqual(self.check(d, 17)[0], 1)  # over only with its parts
            self.assertEqual(self.check(d, 18)[0], 0)

    def test_a_tree_without_the_base_fails(self):
        with tempfile.TemporaryDirectory() as d:
            write_tree(d, {"stock/plain.hpp": TREE["stock/plain.hpp"]})
            self.assertEqual(self.check(d, 100)[0], 1)


if __name__ == "__main__":
    unittest.main()
