#!/usr/bin/env python3
"""scripts/check-tidy.py on a small tree of its own: what fails, what the baseline and the
marks let pass, and what the cache spares. Exits 77 (skipped) without clang-tidy."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "..", "check-tidy.py")
CONFIG = os.path.join(HERE, "..", "..", ".clang-tidy")


def long_function(name, mark=""):
    body = "".join(f"    total += {i};\n" for i in range(85))
    return f"{mark}int {name}(int total) {{\n{body}    return total;\n}}\n"


class Tree:
    """A source folder with .clang-tidy, two sources in one unity group and a build folder: inside
    the sources, or beside them reaching them through its link `s`, as scripts/build.sh lays out a
    build folder outside the clone. With `pch` every command takes the build's precompiled
    header as CMake names it, one clang must not read."""

    def __init__(self, root, outside=False, pch=False, flags=""):
        self.src = os.path.join(root, "src")
        self.build = os.path.join(root, "build") if outside else os.path.join(self.src, "build")
        self.cache = os.path.join(root, "cache")
        os.makedirs(self.build, exist_ok=True)
        self.seen = os.path.join(self.build, "s") if outside else self.src  # as the compiler sees them
        if outside:
            os.symlink(self.src, self.seen)
        self.write("mod/shared.hpp", "#pragma once\ninline int twice(int v) { return 2 * v; }\n")
        self.write("mod/long.cpp", '#include "mod/shared.hpp"\n' + long_function("accidental"))
        self.write("mod/marked.cpp", long_function(
            "table", "// NOLINTNEXTLINE(readability-function-size): a table\n"))
        shutil.copy(CONFIG, os.path.join(self.src, ".clang-tidy"))
        self.pch = ""
        if pch:
            header = os.path.join(self.build, "mod/CMakeFiles/modlib.dir/cmake_pch.hxx")
            os.makedirs(os.path.dirname(header))
            with open(header, "w") as fh:
                fh.write("#error the precompiled header was read\n")
            with open(header + ".gch", "wb") as fh:
                fh.write(b"gpch.014 not clang's")
            self.pch = f"-Winvalid-pch -include {header} "
        self.units = []
        self.unit("mod/long.cpp", "mod/marked.cpp", flags=flags)

    def unit(self, *sources, target="modlib", flags=""):
        """One more unity group, of the library compiled with the same flags as the others unless
        another target and its own flags are named."""
        name = f"unit_{len(self.units)}"
        path = os.path.join(self.build, f"mod/unity/{target}/{name}.cpp")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as fh:
            fh.write("".join(f'#include "{os.path.join(self.seen, s)}"\n' for s in sources))
        cxx = shutil.which("c++") or shutil.which("g++") or "c++"
        self.units.append({"directory": self.build, "file": path, "command":
                           f"{cxx} {flags}-I{self.seen} -std=c++20 {self.pch}-o {name}.o -c {path}"})
        with open(os.path.join(self.build, "compile_commands.json"), "w") as fh:
            json.dump(self.units, fh)

    def built(self):
        """The units compiled by ninja, whose dependency log then says what each read."""
        rules = "rule cc\n  command = $cmd -MD -MF $out.d\n  depfile = $out.d\n  deps = gcc\n"
        for u in self.units:
            obj = u["command"].split(" -o ")[1].split()[0]
            rules += f"build {obj}: cc {u['file']}\n  cmd = {u['command']}\n"
        with open(os.path.join(self.build, "build.ninja"), "w") as fh:
            fh.write(rules)
        subprocess.run(["ninja", "-C", self.build], check=True, capture_output=True)

    def write(self, rel, text):
        path = os.path.join(self.src, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as fh:
            fh.write(text)

    def baseline(self, lines):
        self.write("scripts/tidy-baseline.txt", "# file, function, lines\n" + "".join(lines))

    def run(self):
        env = dict(os.environ, CLINORA_TIDY_CACHE=self.cache)
        out = subprocess.run([sys.executable, CHECK, "--build", self.build, "--jobs", "1", self.src],
                             capture_output=True, text=True, env=env)
        return out.returncode, out.stdout + out.stderr


class CheckTidy(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="check-tidy-")
        self.tree = Tree(self.root)

    def tearDown(self):
        shutil.rmtree(self.root, ignore_errors=True)

    def test_a_long_function_fails_unless_the_baseline_holds_it_at_its_length(self):
        # (baseline entries, exit code, what the output says)
        cases = [
            ([], 1, "mod/long.cpp:2:5: readability-function-size: function 'accidental'"),
            (["mod/long.cpp\taccidental\t87\n"], 0, "1 long functions of the baseline remain"),
            (["mod/long.cpp\taccidental\t90\n"], 0, "1 long functions of the baseline remain"),
            (["mod/long.cpp\taccidental\t80\n"], 1, "(87 lines)"),  # it grew past its entry
            (["mod/long.cpp\taccidental\t87\n", "mod/gone.cpp\tsplit\t95\n"], 0,
             "1 of its entries no longer needed"),
        ]
        for baseline, code, said in cases:
            with self.subTest(baseline=baseline):
                self.tree.baseline(baseline)
                rc, out = self.tree.run()
                self.assertEqual(rc, code, out)
                self.assertIn(said, out)
                self.assertNotIn("'table'", out)  # marked on the line before it

    def test_a_run_checks_again_only_a_unit_whose_text_changed(self):
        self.tree.baseline(["mod/long.cpp\taccidental\t87\n"])
        self.assertIn("1 checked anew", self.tree.run()[1])
        self.assertIn("0 checked anew, 1 from the cache", self.tree.run()[1])
        # A header's text is part of the key, comments too (a mark is a comment).
        self.tree.write("mod/shared.hpp", "#pragma once\n// changed\ninline int twice(int v) { return 2 * v; }\n")
        rc, out = self.tree.run()
        self.assertIn("1 checked anew", out)
        self.assertEqual(rc, 0, out)

    def test_a_bug_prone_finding_names_its_file_line_and_check(self):
        self.tree.baseline(["mod/long.cpp\taccidental\t87\n"])
        self.tree.write("mod/marked.cpp", "#include <string>\n#include <utility>\n"
                        "std::string moved(std::string s) {\n    std::string t = std::move(s);\n"
                        "    return t + s;\n}\n")
        rc, out = self.tree.run()
        self.assertEqual(rc, 1, out)
        self.assertIn("mod/marked.cpp:5:16: bugprone-use-after-move", out)

    def test_a_build_folder_outside_the_sources_checks_them_as_one_inside_does(self):
        for outside in (False, True):
            with self.subTest(outside=outside):
                root = tempfile.mkdtemp(prefix="check-tidy-", dir=self.root)
                tree = Tree(root, outside)
                tree.write("mod/marked.cpp", "#include <string>\n#include <utility>\n"
                           "std::string moved(std::string s) {\n    std::string t = std::move(s);\n"
                           "    return t + s;\n}\n")
                rc, out = tree.run()
                self.assertEqual(rc, 1, out)
                self.assertIn("mod/long.cpp:2:5: readability-function-size: function 'accidental'", out)
                self.assertIn("mod/marked.cpp:5:16: bugprone-use-after-move", out)

    def test_a_command_with_the_precompiled_header_is_checked_without_it(self):
        # One unit checks its entry's own command, two go together with their flags.
        for units in (1, 2):
            with self.subTest(units=units):
                tree = Tree(tempfile.mkdtemp(prefix="check-tidy-", dir=self.root), pch=True)
                tree.baseline(["mod/long.cpp\taccidental\t87\n"])
                if units == 2:
                    tree.write("mod/other/more.cpp", '#include "mod/shared.hpp"\nint more() { return twice(2); }\n')
                    tree.unit("mod/other/more.cpp")
                rc, out = tree.run()
                self.assertEqual(rc, 0, out)
                self.assertIn("1 units, 1 checked anew", out)
                self.assertIn("1 long functions of the baseline remain", out)  # it was read
                self.assertIn("0 checked anew, 1 from the cache", tree.run()[1])

    def test_targets_whose_commands_differ_in_nothing_a_source_reads_are_one_unit(self):
        # (the other target's flags, both targets programs, units, the library's flags): its
        # export macro, -fPIE, moc's empty include folder and a level of optimisation above none
        # reach no source; a define, a folder with a header or -O0 (no __OPTIMIZE__) may; two
        # programs' mains never go together.
        cases = [("-Dotherlib_EXPORTS -fPIE -I{empty} ", False, 1, ""), ("-DQT_NO_KEYWORDS ", False, 2, ""),
                 ("-I{full} ", False, 2, ""), ("-fPIE ", True, 2, ""), ("-O2 -O1 ", False, 1, "-O2 "),
                 ("-O0 ", False, 2, "-O2 ")]
        for flags, programs, units, base in cases:
            with self.subTest(flags=flags, programs=programs, base=base):
                tree = Tree(tempfile.mkdtemp(prefix="check-tidy-", dir=self.root), flags=base)
                tree.baseline(["mod/long.cpp\taccidental\t87\n"])
                empty, full = os.path.join(tree.build, "empty"), os.path.join(tree.build, "full")
                os.makedirs(empty)
                tree.write("build/full/extra.hpp", "#pragma once\n")
                main = "int main() { return 0; }\n" if programs else ""
                if programs:
                    tree.write("mod/marked.cpp", main)
                tree.write("other/moved.cpp", "#include <string>\n#include <utility>\n"
                           "std::string moved(std::string s) {\n    std::string t = std::move(s);\n"
                           "    return t + s;\n}\n" + main)
                tree.unit("other/moved.cpp", target="otherlib", flags=flags.format(empty=empty, full=full))
                rc, out = tree.run()
                self.assertEqual(rc, 1, out)
                self.assertIn(f"{units} units, {units} checked anew", out)
                self.assertIn(f"in {units} runs", out)  # none checked again for a clash
                self.assertIn("other/moved.cpp:5:16: bugprone-use-after-move", out)
                self.assertIn("1 long functions of the baseline remain", out)

    def test_targets_whose_difference_reaches_no_file_the_other_read_are_one_unit(self):
        # From what the build read. (the other target's flags, what the library's source adds,
        # units): a define the library never names joins it, as do a folder and the macros of
        # its header; a source that names the define or uses the macro's name (Qt's `slots`),
        # or a folder holding a header the library found elsewhere, keeps them apart.
        cases = [("-DOTHER_ONLY ", "", 1), ("-DOTHER_ONLY ", "#ifdef OTHER_ONLY\n#endif\n", 2),
                 ("-I{lib} ", "", 1), ("-I{lib} ", "int slots(int v) { return v; }\n", 2),
                 ("-I{lib} -I{shadow} ", "", 2)]
        for flags, added, units in cases:
            with self.subTest(flags=flags, added=added):
                tree = Tree(tempfile.mkdtemp(prefix="check-tidy-", dir=self.root))
                tree.baseline(["mod/long.cpp\taccidental\t87\n"])
                lib, shadow = os.path.join(tree.build, "lib"), os.path.join(tree.build, "shadow")
                tree.write("build/lib/keywords.hpp", "#pragma once\n#define slots\n")
                tree.write("build/shadow/mod/shared.hpp", "#pragma once\n")
                tree.write("mod/long.cpp", added + '#include "mod/shared.hpp"\n' + long_function("accidental"))
                tree.write("other/moved.cpp", ('#include "keywords.hpp"\n' if "{lib}" in flags else "") +
                           "#include <utility>\nstruct Box {\n    int v = 0;\n};\nint moved(Box b) {\n"
                           "    Box t = std::move(b);\n    return t.v + b.v;\n}\n")
                tree.unit("other/moved.cpp", target="otherlib", flags=flags.format(lib=lib, shadow=shadow))
                tree.built()
                rc, out = tree.run()
                self.assertEqual(rc, 1, out)
                self.assertIn(f"{units} units, {units} checked anew", out)
                self.assertIn(f"in {units} runs", out)
                line = 8 if "{lib}" in flags else 7
                self.assertIn(f"other/moved.cpp:{line}:18: bugprone-use-after-move", out)
                self.assertIn("1 long functions of the baseline remain", out)

    def test_a_command_clang_refuses_fails_the_check(self):
        # An error of no source's (here a header it cannot read) once passed as a clean unit.
        self.tree.baseline(["mod/long.cpp\taccidental\t87\n"])
        header = os.path.join(self.root, "taken.hxx")
        with open(header + ".gch", "wb") as fh:
            fh.write(b"not a precompiled header")
        self.tree.pch = f"-include {header} "
        self.tree.units = []
        self.tree.unit("mod/long.cpp", "mod/marked.cpp")
        rc, out = self.tree.run()
        self.assertEqual(rc, 1, out)
        self.assertIn("clang-tidy failed: ", out)

    def test_groups_whose_names_clash_are_checked_apart_and_keep_their_findings(self):
        # The tidy checks a library's groups as one unit; two helpers of one name in anonymous
        # namespaces of different groups do not compile together.
        self.tree.baseline(["mod/long.cpp\taccidental\t87\n"])
        self.tree.write("mod/marked.cpp", "namespace {\nint helper(int v) { return v; }\n}\n"
                        "int first(int v) { return helper(v); }\n")
        self.tree.write("mod/other/clash.cpp", "#include <string>\n#include <utility>\n"
                        "namespace {\nlong helper(int v) { return v + 1; }\n}\n"
                        "std::string moved(std::string s) {\n    std::string t = std::move(s);\n"
                        "    return t + s + std::to_string(helper(1));\n}\n")
        self.tree.unit("mod/other/clash.cpp")
        rc, out = self.tree.run()
        self.assertEqual(rc, 1, out)
        self.assertIn("mod/other/clash.cpp:8:16: bugprone-use-after-move", out)
        self.assertNotIn("clang-diagnostic-error", out)
        self.assertIn("1 units", out)
        self.assertIn("in 2 runs", out)  # the group, then the source of the error alone
        # Once more from the cache: the split unit's findings were kept.
        rc, out = self.tree.run()
        self.assertIn("0 checked anew, 1 from the cache", out)
        self.assertIn("bugprone-use-after-move", out)


if __name__ == "__main__":
    if not (shutil.which("clang-tidy-14") or shutil.which("clang-tidy")):
        print("clang-tidy is not installed")
        sys.exit(1 if os.environ.get("CI") or os.environ.get("CLINORA_TEST_STRICT") else 77)
    unittest.main()
