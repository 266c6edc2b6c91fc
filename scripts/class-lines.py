#!/usr/bin/env python3
"""Counts a class's lines: the non-blank lines of its declaration and of every
out-of-line definition `Class::member(...) { ... }` in the given files.

  scripts/class-lines.py CLASS FILE...        prints the count
  scripts/class-lines.py --check LIMIT [--root DIR] CLASS:GLOB[,GLOB...]...
                                              fails when a class is over LIMIT
  scripts/class-lines.py --check LIMIT [--root DIR] --derived-from BASE...
                                              finds every class deriving from
                                              a BASE, directly or not, in the
                                              tree and checks each, with
                                              the bases only it derives
                                              from (through aliases too)
                       [--known NAME=LINES]...  a class over LIMIT waiting
                                              for its split, while no longer

A class is named without its namespace (`DocumentWindow`); where two classes
share the name, give the files of the one meant. The search tells classes of
one name apart by their namespaces, as the compiler would, and leaves out
build folders and the folders of tests and benchmarks.
"""
import argparse
import glob
import os
import re
import sys


# Where a comment, a string, a character literal or a preprocessor line may start.
BLANK_START = re.compile(r'//|/\*|R"|["\']|^#', re.M)
NOT_NEWLINE = re.compile(r'[^\n]')


def blank_code(text):
    """The text with comments, strings and character literals turned into
    spaces, newlines kept, so braces and positions can be read off it."""
    out = []
    done = 0
    i, n = 0, len(text)
    while True:
        m = BLANK_START.search(text, i)
        if not m:
            break
        i = m.start()
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
        elif c == 'R':
            if i > 0 and (text[i - 1].isalnum() or text[i - 1] == '_'):
                i += 1
                continue
            m = re.match(r'R"([^(]*)\(', text[i:i + 20])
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
        else:  # a preprocessor line, continuations included
            j = i
            while True:
                k = text.find("\n", j)
                if k < 0:
                    j = n
                    break
                if text[k - 1] != "\\":
                    j = k
                    break
                j = k + 1
        out.append(text[done:i])
        out.append(NOT_NEWLINE.sub(" ", text[i:j]))
        done = i = j
    out.append(text[done:])
    return "".join(out)


def matching(code, i, open_c, close_c):
    """Index just past the group opened at code[i]."""
    depth = 0
    for m in re.compile(re.escape(open_c) + "|" + re.escape(close_c)).finditer(code, i):
        if m.group() == open_c:
            depth += 1
        else:
            depth -= 1
            if depth == 0:
                return m.end()
    return len(code)


def namespace_scope(code):
    """For each index, whether it lies outside every brace but a namespace's."""
    scope = bytearray(len(code))
    stack = []
    others = 0  # braces open on the stack that are not a namespace's
    last = 0
    for m in re.finditer(r'[{}]', code):
        k = m.start()
        if others == 0:
            scope[last:k] = b"\x01" * (k - last)
        if code[k] == "{":
            head = code[max(0, k - 200):k]
            ns = bool(re.search(r'(\bnamespace\b[\w:\s]*|\bextern\s*)$', head))
            stack.append(ns)
            others += not ns
        elif stack:
            others -= not stack.pop()
        scope[k] = others == 0
        last = k + 1
    if others == 0:
        scope[last:] = b"\x01" * (len(code) - last)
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


def nonblank_lines(text, found):
    """The non-blank lines the character spans cover."""
    lines = text.split("\n")
    taken = set()
    for first, last in found:
        a = text.count("\n", 0, first)
        b = text.count("\n", 0, max(first, last - 1))
        taken.update(range(a, b + 1))
    return sum(1 for k in taken if lines[k].strip())


def count(name, files):
    total = 0
    for path in files:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        total += nonblank_lines(text, spans(text, name))
    return total


# The search over a tree.

SOURCES = (".hpp", ".cpp", ".h", ".cc")
SKIPPED_FOLDERS = {"tests", "bench"}  # the house is checked, not its tests nor benchmarks


def tree_files(root):
    """The sources under root, less build folders (a CMakeCache.txt in them),
    the folders of tests and benchmarks and hidden ones; links are not followed."""
    found = []
    for folder, subs, files in os.walk(root):
        subs[:] = sorted(d for d in subs if not d.startswith(".") and d not in SKIPPED_FOLDERS
                         and not os.path.exists(os.path.join(folder, d, "CMakeCache.txt")))
        found += [os.path.join(folder, f) for f in sorted(files) if f.endswith(SOURCES)]
    return found


def namespaces(code, path):
    """The namespace blocks of a file: (open, close, names); an anonymous one
    is named after its file, as it is seen from that file only."""
    blocks = []
    for m in re.finditer(r'\bnamespace\b\s*((?:\w+\s*::\s*)*\w+)?\s*\{', code):
        close = matching(code, m.end() - 1, "{", "}")
        names = re.split(r'\s*::\s*', m.group(1)) if m.group(1) else ["(anonymous " + path + ")"]
        blocks.append((m.end() - 1, close, [n for n in names if n != "inline"]))
    return blocks


def namespace_at(blocks, i):
    return [n for first, last, names in blocks if first < i < last for n in names]


def base_parts(clause):
    """The bases in `: public ui::A, private B<C>`, each without its template
    arguments."""
    clause = clause.split(":", 1)[1] if ":" in clause.replace("::", "") else ""
    depth, part, parts = 0, "", []
    for c in clause:
        depth += c == "<"
        depth -= c == ">"
        if c == "," and depth == 0:
            parts.append(part)
            part = ""
        elif depth == 0 and c != ">":
            part += c
    parts.append(part)
    return parts


def base_names(clause):
    """The bases' names in `: public ui::A, private B<C>`, without their
    namespaces or template arguments."""
    return [ref.split("::")[-1] for ref in base_refs(base_parts(clause))]


def base_refs(parts):
    """The bases as written, their namespaces kept: `ui::A` of `public ui::A`."""
    refs = []
    for p in parts:
        words = [w for w in p.split() if w not in ("public", "protected", "private", "virtual")]
        if words:
            refs.append(words[-1].lstrip(":"))
    return refs


def template_parameters(head):
    """The names of the parameters in the `template <class Base, ...>` that
    heads a declaration: a base of that name is no class of the tree."""
    m = re.search(r'\btemplate\s*<(.*)>\s*(?:class|struct)\s*$', head, re.S)
    return set(re.findall(r'\b(?:class|typename)\s+(\w+)', m.group(1))) if m else set()


def alias_names(target):
    """What an alias stands for, as bases: the class it names and the classes
    of its template arguments (`SettingsOn<ui::WindowManager>` derives from
    WindowManager when SettingsOn derives from its parameter)."""
    return re.findall(r'(?:\w+::)*(\w+)', target)


class Declaration:
    def __init__(self, name, scope, path, span, bases, alias=False):
        self.name, self.scope, self.path, self.span, self.bases = name, scope, path, span, bases
        self.alias = alias  # a `using Name = ...;`, no class of its own
        self.refs = []  # the bases with their namespaces, as written
        self.members = []  # (path, span)

    def qualified(self):
        return "::".join([n for n in self.scope if not n.startswith("(")] + [self.name])


def declarations(root):
    """Every class declared at namespace scope under root, with its members'
    definitions wherever they are."""
    texts, decls = {}, []
    for path in tree_files(root):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        code = blank_code(text)
        blocks = namespaces(code, path)
        scope = namespace_scope(code)
        texts[path] = (text, code, blocks, scope)
        for m in re.finditer(r'\b(?:class|struct)\s+(\w+)\b([^;{()]*)\{', code):
            if scope[m.start()]:
                end = matching(code, m.end() - 1, "{", "}")
                first = statement_start(code, m.start())
                params = template_parameters(code[first:m.start()] + "class")
                refs = [r for r in base_refs(base_parts(m.group(2))) if r not in params]
                d = Declaration(m.group(1), namespace_at(blocks, m.start()), path, (first, end),
                                [r.split("::")[-1] for r in refs])
                d.refs = refs
                decls.append(d)
        for m in re.finditer(r'\busing\s+(\w+)\s*=\s*([^;]+);', code):
            if scope[m.start()]:
                d = Declaration(m.group(1), namespace_at(blocks, m.start()), path, (m.start(), m.end()),
                                alias_names(m.group(2)), alias=True)
                d.refs = re.findall(r'(?:\w+::)*\w+', m.group(2))
                decls.append(d)
    by_name = {}
    for d in decls:
        by_name.setdefault(d.name, []).append(d)
    member = re.compile(r'(?<![\w:])((?:\w+::)+)(?:~?\w+|operator\s*[^\s(]+)\s*\(')
    for path, (text, code, blocks, scope) in texts.items():
        for m in member.finditer(code):
            if not scope[m.start()]:
                continue
            body = body_after_parameters(code, matching(code, m.end() - 1, "(", ")"))
            if body is None:
                continue
            owner = owner_of(by_name, path, namespace_at(blocks, m.start()), m.group(1).split("::")[:-1])
            if owner:
                owner.members.append((path, (statement_start(code, m.start()), matching(code, body, "{", "}"))))
    return decls, texts


def owner_of(by_name, path, here, chain):
    """The class a definition `a::b::C::member` belongs to: the outermost class
    of the chain (a nested class's members count to the class around it)."""
    for k, name in enumerate(chain):
        if name in by_name:
            owner = resolve(by_name[name], path, here, chain[:k])
            if owner:
                return owner
    return None


def resolve(named, path, here, qualifier):
    """The class a definition `qualifier::Name::member` written in namespace
    `here` of file `path` belongs to: looked up from the innermost namespace
    outwards, a file's anonymous namespace seen through; the only class of its
    name when none matches (a using-directive, an alias)."""
    own = "(anonymous " + path + ")"

    def seen(scope):
        return [n for n in scope if n != own]

    here = seen(here)
    for k in range(len(here), -1, -1):
        hits = [d for d in named if seen(d.scope) == here[:k] + qualifier]
        if hits:
            return hits[0]
    return named[0] if len(named) == 1 else None


def derived(decls, bases):
    """The named bases and the declarations deriving from one of them,
    directly or not."""
    names, found = set(bases), [d for d in decls if d.name in bases]
    grew = True
    while grew:
        grew = False
        for d in decls:
            if d not in found and names.intersection(d.bases):
                found.append(d)
                names.add(d.name)
                grew = True
    return found


def lines_of(decl, texts):
    per_file = {decl.path: [decl.span]}
    for path, span in decl.members:
        per_file.setdefault(path, []).append(span)
    return sum(nonblank_lines(texts[path][0], found) for path, found in per_file.items())


def parents_of(decls):
    """Each declaration's bases among the declarations, as the compiler would
    find them from where it is written (an alias stands for what it names)."""
    by_name = {}
    for d in decls:
        by_name.setdefault(d.name, []).append(d)
    parents = {}
    for d in decls:
        found = []
        for ref in d.refs:
            chain = ref.split("::")
            hit = resolve(by_name.get(chain[-1], []), d.path, d.scope, chain[:-1]) if chain[-1] in by_name else None
            if hit is not None and hit is not d:
                found.append(hit)
        parents[id(d)] = found
    return parents


def closure(start, step):
    seen, found, todo = set(), [], list(step(start))
    while todo:
        d = todo.pop()
        if id(d) not in seen:
            seen.add(id(d))
            found.append(d)
            todo += step(d)
    return found


def own_bases(windows, decls, roots):
    """For each window, the bases only it derives from: their lines are its
    own, wherever they are written. The named bases and theirs are nobody's."""
    parents = parents_of(decls)
    children = {}
    for d in decls:
        for p in parents[id(d)]:
            children.setdefault(id(p), []).append(d)
    shared = {id(a) for r in roots for a in [r] + closure(r, lambda d: parents[id(d)])}
    own = {}
    for w in windows:
        above = closure(w, lambda d: parents[id(d)])
        line = {id(a) for a in above} | {id(w)}
        own[id(w)] = [a for a in above if id(a) not in shared and
                      all(id(c) in line for c in closure(a, lambda d: children.get(id(d), [])))]
    return own


def check_derived(root, bases, limit, known):
    """Fails on a class over the limit, but for one of the known ones (NAME=LINES)
    while it grows no longer; a known one that got short must leave the list.
    A window counts with the bases only it derives from, and they are no row."""
    decls, texts = declarations(root)
    over = 0
    windows = [d for d in derived(decls, bases) if not d.alias]
    own = own_bases(windows, decls, [d for d in decls if d.name in bases])
    folded = {id(a) for w in windows for a in own[id(w)]}
    rows = sorted(((lines_of(d, texts) + sum(lines_of(a, texts) for a in own[id(d)] if not a.alias), d)
                   for d in windows if id(d) not in folded), key=lambda r: (-r[0], r[1].path))
    for lines, d in rows:
        allowed = known.pop(d.qualified(), None)
        if lines <= limit:
            fails, mark = allowed is not None, "ok" if allowed is None else "ok, to leave the known list"
        elif allowed is not None and lines <= allowed:
            fails, mark = False, f"over {limit}, known at {allowed}"
        else:
            fails, mark = True, f"over {limit}"
        with_bases = "".join(f", with {a.qualified()}" for a in own[id(d)] if not a.alias)
        print(f"{lines:5d}  {d.qualified()}  {os.path.relpath(d.path, root)}  ({mark}{with_bases})")
        over += fails
    for name in known:
        print(f"{name}: known but not found", file=sys.stderr)
        over += 1
    if not rows:
        print(f"no class derives from {', '.join(bases)} under {root}", file=sys.stderr)
        return 1
    return 1 if over else 0


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--check", type=int, metavar="LIMIT")
    ap.add_argument("--root", default=".")
    ap.add_argument("--derived-from", nargs="+", metavar="BASE", default=[])
    ap.add_argument("--known", action="append", default=[], metavar="NAME=LINES",
                    help="a class over the limit waiting for its split, by its namespaced name")
    ap.add_argument("args", nargs="*")
    a = ap.parse_args()
    if a.derived_from:
        if a.check is None or a.args:
            ap.error("--derived-from goes with --check and no CLASS:GLOB")
        known = {}
        for k in a.known:
            name, _, lines = k.partition("=")
            known[name] = int(lines)
        return check_derived(a.root, a.derived_from, a.check, known)
    if not a.args:
        ap.error("name a class")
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
