#!/usr/bin/env python3
"""Counts a class's lines: the non-blank lines of its declaration and of every
out-of-line definition `Class::member(...) { ... }` in the given files.

  scripts/class-lines.py CLASS FILE...        prints the count
  scripts/class-lines.py --check LIMIT [--root DIR] CLASS:GLOB[,GLOB...]...
                                              fails when a class is over LIMIT

A class is named without its namespace (`DocumentWindow`); where two classes
share the name, give the files of the one meant.
"""
import argparse
import glob
import os
import re
import sys


def blank_code(text):
    """The text with comments, strings and character literals turned into
    spaces, newlines kept, so braces and positions can be read off it."""
    out = list(text)
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
        elif c == 'R' and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_')):
            m = re.match(r'R"([^(]*)\(', text[i:])
            if not m:
                i += 1
                continue
            end = ")" + m.group(1) + '"'
            j = text.find(end, i + m.end())
            j = n if j < 0 else j + len(end)
        elif c in "\"'":
            if c == "'" and i > 0 and text[i - 1].isalnum():
                i += 1  # a digit separator (1'000)
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
        elif c == "#" and (i == 0 or text[i - 1] == "\n"):
            j = i  # a preprocessor line, continuations included
            while True:
                k = text.find("\n", j)
                if k < 0:
                    j = n
                    break
                if text[k - 1] != "\\":
                    j = k
                    break
                j = k + 1
        else:
            i += 1
            continue
        for k in range(i, j):
            if out[k] != "\n":
                out[k] = " "
        i = j
    return "".join(out)


def matching(code, i, open_c, close_c):
    """Index just past the group opened at code[i]."""
    depth = 0
    for k in range(i, len(code)):
        if code[k] == open_c:
            depth += 1
        elif code[k] == close_c:
            depth -= 1
            if depth == 0:
                return k + 1
    return len(code)


def namespace_scope(code):
    """For each index, whether it lies outside every brace but a namespace's."""
    scope = bytearray(len(code))
    stack = []
    for k, c in enumerate(code):
        if c == "{":
            head = code[max(0, k - 200):k]
            stack.append(bool(re.search(r'(\bnamespace\b[\w:\s]*|\bextern\s*)$', head)))
        elif c == "}":
            if stack:
                stack.pop()
        scope[k] = all(stack)
    return scope


def skip_ws(code, i):
    while i < len(code) and code[i].isspace():
        i += 1
    return i


def body_after_parameters(code, i):
    """From just past a parameter list: the index of the body's `{`, or None
    for a declaration or a call."""
    n = len(code)
    while True:
        i = skip_ws(code, i)
        if i >= n:
            return None
        c = code[i]
        if c == "{":
            return i
        if c in ";=,)":
            return None
        if c == ":":  # a constructor's initialisers
            i += 1
            while True:
                i = skip_ws(code, i)
                m = re.match(r'[\w:<>, ]*?(?=[({])', code[i:])
                if not m:
                    return None
                i += m.end()
                i = matching(code, i, code[i], ")" if code[i] == "(" else "}")
                i = skip_ws(code, i)
                if i < n and code[i] == ",":
                    i += 1
                    continue
                return i if i < n and code[i] == "{" else None
        if c == "(":  # noexcept(...) and the like
            i = matching(code, i, "(", ")")
            continue
        if c == "-" and code.startswith("->", i):
            i += 2
            continue
        m = re.match(r'[\w:<>&*\s]+', code[i:])
        if not m:
            return None
        i += m.end()


def statement_start(code, i):
    """Where the statement holding code[i] begins (after the last ; { } )."""
    k = i
    while k > 0 and code[k - 1] not in ";{}":
        k -= 1
    return skip_ws(code, k)


def spans(text, name):
    """The (first, last) character spans of the class's declaration and of its
    members' definitions in one file."""
    code = blank_code(text)
    scope = namespace_scope(code)
    found = []
    for m in re.finditer(r'\b(?:class|struct)\s+' + re.escape(name) + r'\b[^;{()]*\{', code):
        if scope[m.start()]:
            end = matching(code, m.end() - 1, "{", "}")
            found.append((statement_start(code, m.start()), end))
    member = re.compile(r'(?<![\w:])(?:\w+::)*' + re.escape(name) + r'::(?:\w+::)*(~?\w+|operator\s*[^\s(]+)\s*\(')
    for m in member.finditer(code):
        if not scope[m.start()]:
            continue
        close = matching(code, m.end() - 1, "(", ")")
        body = body_after_parameters(code, close)
        if body is None:
            continue
        end = matching(code, body, "{", "}")
        found.append((statement_start(code, m.start()), end))
    return found


def count(name, files):
    total = 0
    for path in files:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        lines = text.split("\n")
        taken = set()
        for first, last in spans(text, name):
            a = text.count("\n", 0, first)
            b = text.count("\n", 0, max(first, last - 1))
            taken.update(range(a, b + 1))
        total += sum(1 for k in taken if lines[k].strip())
    return total


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--check", type=int, metavar="LIMIT")
    ap.add_argument("--root", default=".")
    ap.add_argument("args", nargs="+")
    a = ap.parse_args()
    if a.check is None:
        print(count(a.args[0], a.args[1:]))
        return 0
    over = 0
    for spec in a.args:
        name, _, patterns = spec.partition(":")
        files = sorted({p for g in patterns.split(",") for p in glob.glob(os.path.join(a.root, g))})
        if not files:
            print(f"{name}: no file matches {patterns}", file=sys.stderr)
            over += 1
            continue
        lines = count(name, files)
        mark = "ok" if lines <= a.check else f"over {a.check}"
        print(f"{lines:5d}  {name}  {patterns}  ({mark})")
        over += lines > a.check
    return 1 if over else 0


if __name__ == "__main__":
    sys.exit(main())
