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


if __name__ == "__main__":
    unittest.main()
