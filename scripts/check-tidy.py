#!/usr/bin/env python3
"""Runs clang-tidy with the house's checks (.clang-tidy) over the house's code (CONTRIBUTING.md,
"The layers": no function over 80 lines but declarations, tables and long algorithms).

It walks the build's compile database and checks the house sources in a few large units, the
sources of every target whose flags differ in nothing a source reads together (every unit costs
the tidy 5 to 15 seconds for Qt's and the standard headers alone, whatever its size); sources
whose names clash there are checked apart. Test programs and benchmarks are not
checked. A unit's findings are kept in a cache keyed by the tidy's version, .clang-tidy, the
compile commands of its build units and the text of every file they include (from the build's
dependency log, or the preprocessor when a unit was not built since its files changed), so a run
after a small change pays only for the units it touched. The cache lies beside the compiler's
($CCACHE_DIR/../clinora-tidy, or ~/.cache/clinora/tidy; $CLINORA_TIDY_CACHE overrides); paths in
it are relative to the source folder, so every clone on the machine shares it.

scripts/tidy-baseline.txt lists the long functions of code being changed elsewhere at the time
the rule came: such a function is accepted (and counted) while it is no longer than its entry.

Prints each finding as "file:line:col: check: message" and exits 1 when there is one.
Usage: check-tidy.py [--build DIR] [--jobs N] [--write-baseline] [source folder]
"""
import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
import time

DIAG = re.compile(r"^(/[^:\n]+):(\d+):(\d+): (warning|error): (.*?)(?: \[([\w.,-]+)\])?$")
SIZE_NOTE = re.compile(r"note: (\d+) lines including whitespace and comments \(threshold (\d+)\)")
SIZE_NAME = re.compile(r"function '([^']+)' exceeds recommended size")
NOT_HOUSE = ("/tests/", "/testing/", "/testmain/", "bench/")
PCH_HEADER = re.compile(r"(^|/)cmake_pch\.hxx$")
CACHE_FORMAT = "4"
FOLDER_OPTIONS = ("-I", "-isystem", "-iquote")
GROUP = 256  # sources a unit at most


def arguments():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("source", nargs="?", default=os.path.join(os.path.dirname(__file__), ".."))
    p.add_argument("--build", help="build folder with compile_commands.json (default: source/build)")
    p.add_argument("--jobs", type=int, default=int(os.environ.get("CLINORA_JOBS", 0)) or os.cpu_count())
    p.add_argument("--tidy", default=os.environ.get("CLANG_TIDY", ""))
    p.add_argument("--write-baseline", action="store_true",
                   help="write every long function found now into scripts/tidy-baseline.txt")
    return p.parse_args()


def find_tidy(given):
    for name in ([given] if given else []) + ["clang-tidy-14", "clang-tidy"]:
        for d in os.environ.get("PATH", "").split(os.pathsep):
            path = os.path.join(d, name)
            if os.access(path, os.X_OK):
                return path
    return None


def cache_folder():
    if os.environ.get("CLINORA_TIDY_CACHE"):
        return os.environ["CLINORA_TIDY_CACHE"]
    ccache = os.environ.get("CCACHE_DIR")
    if not ccache:
        try:
            ccache = subprocess.run(["ccache", "-k", "cache_dir"], capture_output=True, text=True).stdout.strip()
        except OSError:
            ccache = ""
    if ccache:
        return os.path.join(os.path.dirname(os.path.abspath(ccache)), "clinora-tidy")
    return os.path.join(os.path.expanduser("~"), ".cache", "clinora", "tidy")


class House:
    """The source and build folders, and how a path is told relative to them."""

    def __init__(self, src, build):
        self.src = os.path.realpath(src)
        self.build = os.path.realpath(build)
        # The paths the compiler reaches the sources by: the tidy's header filter matches those,
        # not the real one. A build folder outside the clone reaches them through its link `s`.
        self.seen = sorted({os.path.abspath(src), self.src}
                           | {p for p in [os.path.join(os.path.abspath(build), "s"), os.path.join(self.build, "s")]
                              if os.path.realpath(p) == self.src})

    def relative(self, path):
        path = os.path.realpath(path)
        if path.startswith(self.build + os.sep):
            return "@BUILD@/" + path[len(self.build) + 1:]
        if path.startswith(self.src + os.sep):
            return path[len(self.src) + 1:]
        return path

    def owns(self, path):
        """A house source: below the source folder, not the build's, not a test's or benchmark's."""
        rel = self.relative(path)
        return not rel.startswith(("/", "@BUILD@")) and not any(n in "/" + rel for n in NOT_HOUSE)

    def tops(self):
        """The top folders whose files the findings come from: the source folder's but the builds'."""
        return sorted(t for t in os.listdir(self.src)
                      if os.path.isdir(os.path.join(self.src, t)) and not t.startswith((".", "build"))
                      and re.fullmatch(r"[\w-]+", t))

    def header_filter(self):
        tops = self.tops()
        # The tidy's regular expressions are POSIX ones: only their special characters escaped.
        roots = [re.sub(r"([.\[\](){}*+?|^$\\])", r"\\\1", p) for p in self.seen]
        return "^(" + "|".join(roots) + ")/(" + "|".join(tops) + ")/"


def f_of(e):
    return os.path.join(e["directory"], e["file"])


def raw_arguments(e):
    return shlex.split(e["command"]) if "command" in e else list(e["arguments"])


def has_pch(e):
    return arguments_of(e) != raw_arguments(e)


def arguments_of(e):
    """The compile command without the build's precompiled header: clang cannot read gcc's, and
    the headers in it are read where the sources include them."""
    args = raw_arguments(e)
    out, i = [], 0
    while i < len(args):
        a = args[i]
        if a == "-Winvalid-pch":
            i += 1
        elif a == "-include" and i + 1 < len(args) and PCH_HEADER.search(args[i + 1]):
            i += 2
        elif a.startswith("-include") and PCH_HEADER.search(a[len("-include"):]):
            i += 1
        else:
            out.append(a)
            i += 1
    return out


def flags_of(e):
    """The compile command's flags: no compiler, no source, no output."""
    args, out, skip = arguments_of(e)[1:], [], False
    for a in args:
        if skip:
            skip = False
        elif a == "-o":
            skip = True
        elif a != "-c" and os.path.join(e["directory"], a) != os.path.join(e["directory"], e["file"]):
            out.append(a)
    return out


def object_of(e):
    """The entry's object file, whole; None when the command names none."""
    args = arguments_of(e)
    return os.path.normpath(os.path.join(e["directory"], args[args.index("-o") + 1])) if "-o" in args else None


def set_apart(e):
    """A source the build compiles alone although its target is grouped: its names clash with a
    neighbour's (SKIP_UNITY_BUILD_INCLUSION)."""
    args = arguments_of(e)
    obj = args[args.index("-o") + 1] if "-o" in args else ""
    m = re.match(r"(.*?)/?CMakeFiles/([^/]+)\.dir/", obj)
    return bool(m) and os.path.isdir(os.path.join(e["directory"], m.group(1), "unity", m.group(2)))


def shared_flags(e):
    """The flags a unit of several targets' sources is checked with: the compile command's, less
    what tells one target's objects from another's and reaches no source: `-D<target>_EXPORTS`
    (no source tests it), -fPIC or -fPIE, the level of optimisation above none, however often
    it is given (-O1 to -O3 define the same macros), and include folders that hold no file
    (moc's, of a target whose sources include none). Include folders named relative to the
    build's are made whole, since the unit runs in one entry's folder."""
    out, args = [], flags_of(e)
    i = 0
    while i < len(args):
        a = args[i]
        option, path = None, None
        if a in FOLDER_OPTIONS and i + 1 < len(args):
            option, path = a, args[i + 1]
            i += 1
        elif a.startswith(FOLDER_OPTIONS):
            option = next(o for o in ("-isystem", "-iquote", "-I") if a.startswith(o))
            path = a[len(option):]
        i += 1
        if path is not None:
            path = os.path.normpath(os.path.join(e["directory"], path))
            if os.path.isdir(path) and not any(files for _, _, files in os.walk(path)):
                continue
            out += [option + path] if option == "-I" else [option, path]
        elif re.fullmatch(r"-O[123]", a):
            out += [] if "-O2" in out else ["-O2"]
        elif not re.fullmatch(r"-D\w+_EXPORTS|-fPIC|-fPIE", a):
            out.append(a)
    return tuple(out)


def units(house, db, reads=None):
    """What the tidy runs on, each {"file", "entries", "flags"}: the house sources of the targets
    whose commands differ only in what reaches no source (shared_flags), or in what reaches none
    of the other's sources by what the build read (Reads), their unity groups and the files they
    compile alone (moc's targets), put together in groups of up to GROUP sources by folder. The
    sources a build sets apart from their neighbours (their names clash) make groups of their
    own, with the other targets' such sources. Each unit costs the tidy Qt's and the standard
    headers again, more than the sources of a small target, so few large groups are far cheaper
    than the targets' own. Generated sources (moc, resources, the precompiled header) are not
    checked."""
    chosen, together = [], {}
    for e in db:
        f = os.path.join(e["directory"], e["file"])
        rel = house.relative(f)
        if rel.startswith("@BUILD@/") and "/unity/" in rel:
            included = re.findall(r'^#include "([^"]+)"', open(f, encoding="utf-8").read(), re.M)
            if included and all(house.owns(os.path.join(house.src, i)) for i in included):
                together.setdefault((False, shared_flags(e)), []).append((e, included))
        elif house.owns(f):
            together.setdefault((set_apart(e), shared_flags(e)), []).append((e, [rel]))
    if reads is not None:
        together = reads.joined(together)
    for (_, flags), entries in sorted(together.items()):
        # By the folder of the first source: neighbours share most of their headers.
        entries.sort(key=lambda x: (house.relative(os.path.join(house.src, x[1][0])), x[0]["file"]))
        chosen += [group(house, part, list(flags), part[0][0]["directory"]) for part in packed(house, entries)]
    return chosen


MAIN = re.compile(r"^\s*int\s+main\s*\(", re.M)
WORD = re.compile(rb"[A-Za-z_]\w*")
DEFINE = re.compile(rb"^[ \t]*#[ \t]*define[ \t]+([A-Za-z_]\w*)", re.M)
PROBE = re.compile(rb"__has_include(?:_next)?\s*\(\s*[<\"]([^>\"]+)[>\"]")


class Reads:
    """What the sources of a group of commands read, from the build's dependency log, so that
    two groups whose commands differ are checked as one when the difference reaches no file
    either reads: a define or a macro of a header the one reads that no file of the other
    names (not even in a comment), and include folders that hold no file the other read
    from elsewhere nor one it asks for with __has_include. Qt's headers define `slots`, say,
    which the runtime's sources use as a name: a group that reads no Qt header never joins
    one that does. Commands that differ in anything else (a warning, the standard, -O0) never
    join, nor groups the build did not read since their files changed."""

    def __init__(self, keys):
        self.keys, self.scans, self.trees = keys, {}, {}

    def scan(self, path):
        """The words of a file, the macros it defines and the headers it probes for."""
        if path not in self.scans:
            try:
                with open(path, "rb") as fh:
                    text = fh.read()
            except OSError:
                text = None
            self.keys.file_hash(path, text)
            text = text or b""
            self.scans[path] = (frozenset(WORD.findall(text)), frozenset(DEFINE.findall(text)),
                                frozenset(PROBE.findall(text)))
        return self.scans[path]

    def files(self, entries):
        out = set()
        for e, _ in entries:
            obj = object_of(e)
            if obj is None:
                return None
            inputs = self.keys.inputs(obj)
            if not inputs or not self.keys.built_after(obj, inputs):
                return None
            out.update(inputs)
        return out

    def tree(self, folder):
        """The paths below an include folder, three levels down: what it could answer for."""
        if folder not in self.trees:
            paths = set()
            for root, dirs, names in os.walk(folder):
                rel = os.path.relpath(root, folder)
                depth = 0 if rel == "." else rel.count(os.sep) + 1
                if depth >= 2:
                    dirs[:] = []
                paths.update(os.path.normpath(os.path.join(rel, n)) for n in names)
            self.trees[folder] = paths
        return self.trees[folder]

    @staticmethod
    def parts(flags):
        """The command's defines by name (-pthread is _REENTRANT's), its include folders and the
        rest, in their order."""
        defines, folders, rest, i = {}, [], [], 0
        while i < len(flags):
            a = flags[i]
            if a in FOLDER_OPTIONS[1:] and i + 1 < len(flags):
                folders.append((a, flags[i + 1]))
                i += 1
            elif a.startswith("-I"):
                folders.append(("-I", a[2:]))
            elif a.startswith("-D"):
                defines[a[2:].split("=", 1)[0]] = a
            elif a == "-pthread":
                defines["_REENTRANT"] = a
            else:
                rest.append(a)
            i += 1
        return defines, folders, rest

    def summary(self, flags, entries):
        files = self.files(entries)
        if files is None:
            return None
        defines, folders, rest = self.parts(list(flags))
        # The compiler's own headers, the standard libraries, are every command's alike and
        # keep to their reserved names: what counts is read through the command's folders.
        roots = tuple(os.path.join(folder, "") for _, folder in folders)
        named = {f for f in files if f.startswith(roots)}
        words, probes = set(), set()
        for f in files:
            probes |= self.scan(f)[2]
            if f in named:
                words |= self.scan(f)[0]
        return {"flags": list(flags), "files": files, "named": named, "words": words, "probes": probes,
                "defines": defines, "folders": folders, "rest": rest}

    def reaches(self, a, b):
        """Whether what a's command and files bring would reach a file b reads."""
        new = {n.encode() for n in a["defines"] if n not in b["defines"]}
        for f in a["named"] - b["files"]:
            new |= self.scan(f)[1]
        if new & b["words"]:
            return True
        for option, folder in a["folders"]:
            if (option, folder) in b["folders"]:
                continue
            held = self.tree(folder)
            if any(p.decode(errors="replace") in held for p in b["probes"]):
                return True
            for f in b["files"]:
                bits = f.split(os.sep)
                if any(os.sep.join(bits[-k:]) in held and os.path.realpath(os.path.join(folder, *bits[-k:]))
                       != os.path.realpath(f) for k in (1, 2, 3)):
                    return True
        return False

    def joinable(self, a, b):
        if a["rest"] != b["rest"]:
            return False
        if any(a["defines"][n] != b["defines"][n] for n in a["defines"].keys() & b["defines"].keys()):
            return False
        return not self.reaches(a, b) and not self.reaches(b, a)

    def joined(self, together):
        """The groups of `units`, those whose commands may be one joined under the first one's
        flags and what the others add."""
        clusters = []  # [apart, flags, summary or None, entries]
        for (apart, flags), entries in sorted(together.items()):
            mine = self.summary(flags, entries)
            for c in clusters:
                if c[0] == apart and mine is not None and c[2] is not None and self.joinable(c[2], mine):
                    c[2] = self.merged(c[2], mine)
                    c[3] += entries
                    break
            else:
                clusters.append([apart, flags, mine, list(entries)])
        return {(apart, tuple(s["flags"]) if s else flags): entries for apart, flags, s, entries in clusters}

    @staticmethod
    def merged(a, b):
        flags = list(a["flags"]) + [d for n, d in b["defines"].items() if n not in a["defines"]]
        folders = [f for f in b["folders"] if f not in a["folders"]]
        for option, folder in folders:
            flags += ["-I" + folder] if option == "-I" else [option, folder]
        out = dict(a)
        out.update(flags=flags, files=a["files"] | b["files"], named=a["named"] | b["named"],
                   words=a["words"] | b["words"],
                   probes=a["probes"] | b["probes"], defines={**b["defines"], **a["defines"]},
                   folders=a["folders"] + folders)
        return out


def packed(house, entries):
    """The entries in parts of up to GROUP sources, in their order; the sources that define a
    program's main join, one a part, the smallest parts (each program's main is its own)."""
    def defines_main(x):
        return any(MAIN.search(open(os.path.join(house.src, s), encoding="utf-8", errors="replace").read())
                   for s in x[1])

    mains = [x for x in entries if defines_main(x)]
    parts, part, n = [], [], 0
    for x in entries:
        if x in mains:
            continue
        if part and n + len(x[1]) > GROUP:
            parts.append(part)
            part, n = [], 0
        part.append(x)
        n += len(x[1])
    parts += [part] if part else []
    free = list(parts)
    for x in mains:
        if free:
            smallest = min(free, key=lambda p: sum(len(y[1]) for y in p))
            free.remove(smallest)
            smallest.append(x)
        else:
            parts.append([x])
    return parts


def group(house, part, flags, directory):
    """One unit of the given entries and their sources: the entry's own file when alone."""
    if len(part) == 1:
        return {"file": f_of(part[0][0]), "entries": [part[0][0]], "flags": None}
    sources = [s for _, s in part for s in s]
    text = "".join(f'#include "{s}"\n' for s in sources)
    folder = os.path.join(house.build, "tidy-groups")
    f = os.path.join(folder, hashlib.sha256(text.encode()).hexdigest()[:16] + ".cpp")
    os.makedirs(folder, exist_ok=True)
    if not os.path.isfile(f) or open(f, encoding="utf-8").read() != text:
        with open(f, "w", encoding="utf-8") as fh:
            fh.write(text)
    label = f"{os.path.dirname(sources[0])}/ and on ({len(sources)} files)"
    return {"file": f, "entries": [e for e, _ in part], "flags": flags, "directory": directory,
            "label": label, "part": part}


def ninja_deps(build):
    """Each object's recorded inputs, from the build's dependency log."""
    try:
        out = subprocess.run(["ninja", "-C", build, "-t", "deps"], capture_output=True, text=True,
                             check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return {}
    deps, current = {}, None
    for line in out.splitlines():
        if line and not line[0].isspace():
            current = None
            m = re.match(r"^(.*): #deps \d+, deps mtime \d+ \((VALID|STALE)\)$", line)
            if m and m.group(2) == "VALID":
                current = deps.setdefault(os.path.normpath(os.path.join(build, m.group(1))), [])
        elif current is not None and line.strip():
            current.append(os.path.normpath(os.path.join(build, line.strip())))
    return deps


class Keys:
    def __init__(self, house, tidy_version, config, deps):
        self.house, self.deps, self.files = house, deps, {}
        # The top folders say which files' findings are kept (the header filter).
        self.base = hashlib.sha256("\0".join([CACHE_FORMAT, tidy_version, config] + house.tops()).encode()).hexdigest()

    def file_hash(self, path, text=None):
        if path not in self.files and text is not None:
            self.files[path] = hashlib.sha256(text).hexdigest()
        if path not in self.files:
            try:
                with open(path, "rb") as fh:
                    self.files[path] = hashlib.sha256(fh.read()).hexdigest()
            except OSError:
                self.files[path] = "missing"
        return self.files[path]

    def command(self, e):
        cmd = shlex.join(arguments_of(e)) if has_pch(e) else e.get("command") or shlex.join(e["arguments"])
        return cmd.replace(self.house.build, "@BUILD@").replace(self.house.src, "@SRC@")

    def unit_key(self, unit):
        if len(unit["entries"]) == 1 and unit["flags"] is None:
            return self.key(unit["entries"][0])
        return hashlib.sha256(("\0".join([self.base, "group"] + [self.key(e) for e in unit["entries"]])).encode()
                              ).hexdigest()

    def key(self, e):
        h = hashlib.sha256((self.base + "\0" + self.command(e)).encode())
        args = arguments_of(e)
        obj = object_of(e)
        inputs = self.inputs(obj) if obj else None
        if inputs and self.built_after(obj, inputs):
            for path in inputs:
                h.update(("\0" + self.house.relative(path) + "\0" + self.file_hash(path)).encode())
            return h.hexdigest()
        # Not built since its inputs changed: what the preprocessor reads, comments kept (NOLINT).
        pre = [a for a in args if a not in ("-c",)]
        if "-o" in pre:
            i = pre.index("-o")
            del pre[i:i + 2]
        out = subprocess.run(pre + ["-E", "-C"], cwd=e["directory"], capture_output=True)
        text = out.stdout.replace(self.house.src.encode(), b"@SRC@")
        h.update(text if out.returncode == 0 else os.urandom(16))
        return h.hexdigest()

    def inputs(self, obj):
        """The object's inputs, a precompiled header's in place of the header (its binary differs
        from build to build, its inputs' text does not)."""
        inputs = self.deps.get(obj)
        if not inputs or not any(p.endswith(".gch") for p in inputs):
            return inputs
        out = []
        for p in inputs:
            if not p.endswith(".gch"):
                out.append(p)
            elif self.deps.get(p) and self.built_after(p, self.deps[p]):
                out += self.deps[p]
            else:
                return None
        return out

    @staticmethod
    def built_after(obj, inputs):
        try:
            built = os.stat(obj).st_mtime_ns
            return all(os.stat(p).st_mtime_ns <= built for p in inputs)
        except OSError:
            return False


def run_unit(tidy, house, unit, header_filter):
    """A group whose sources do not go together (names that clash in their anonymous namespaces:
    the error lies in the later one) is checked again without the rest: the entries the errors
    lie in, while the rest keep what this run found in them (every error is listed, so a source
    without one was read as it is). When the errors lie outside its sources the group is checked
    again in halves, down to the build's own units."""
    result = run_tidy(tidy, house, unit, header_filter)
    errors = {x["file"] for x in result["findings"] if x["check"] == "clang-diagnostic-error"}
    if "part" not in unit or not errors:
        return result
    part = unit["part"]

    def sources(x):  # a unity group names its sources by their whole path, the findings do not
        return {house.relative(s) if os.path.isabs(s) else s for s in x[1]}

    faulty = [x for x in part if errors & sources(x)]
    kept = []
    if 0 < len(faulty) < len(part):
        parts = (faulty,)
        apart = {s for x in faulty for s in sources(x)}
        kept = [x for x in result["findings"] if x["check"] not in ("clang-diagnostic-error", "clang-tidy")
                and x["file"] not in apart]
    else:
        parts = (part[:len(part) // 2], part[len(part) // 2:])
    again = [run_unit(tidy, house, group(house, p, unit["flags"], unit["directory"]), header_filter)
             for p in parts]
    return {"unit": result["unit"], "seconds": round(result["seconds"] + sum(r["seconds"] for r in again), 1),
            "runs": result["runs"] + sum(r["runs"] for r in again),
            "findings": kept + [x for r in again for x in r["findings"]]}


def run_tidy(tidy, house, unit, header_filter):
    f = unit["file"]
    # The build is gcc's: the clang under the tidy warns of other things, which -Werror would
    # make errors; its warnings are not the house's checks. Every error is listed, so that one
    # run names every source of a group that clashes in it.
    # The house's configuration named, since a unit in a build folder outside the clone has no
    # .clang-tidy above it.
    command = [tidy, "--quiet", "--extra-arg=-Wno-error", "--extra-arg=-ferror-limit=0",
               "--config-file=" + os.path.join(house.src, ".clang-tidy"),
               "--header-filter=" + header_filter, f]
    cwd = unit.get("directory")
    if unit["flags"] is not None:
        command += ["--"] + unit["flags"]
    elif has_pch(unit["entries"][0]):  # the database's command would take the header
        command += ["--"] + flags_of(unit["entries"][0])
        cwd = unit["entries"][0]["directory"]
    else:
        command += ["-p", house.build]
    started = time.monotonic()
    out = subprocess.run(command, capture_output=True, text=True, cwd=cwd)
    seconds = time.monotonic() - started
    findings, placed, unplaced = [], False, []
    last = None
    for line in out.stdout.splitlines():
        m = DIAG.match(line)
        if line.startswith("error: "):  # the command itself refused (an unreadable header)
            unplaced.append(line[len("error: "):])
        if m:
            path, ln, col, level, msg, check = m.groups()
            placed = placed or level == "error"
            last = None
            check = check or ("clang-diagnostic-error" if level == "error" else "clang-tidy")
            if not house.owns(path) and level != "error":
                continue
            last = {"file": house.relative(path), "line": int(ln), "col": int(col), "check": check,
                    "message": msg}
            findings.append(last)
            continue
        n = SIZE_NOTE.search(line)
        if n and last is not None and last["check"] == "readability-function-size":
            last["lines"] = int(n.group(1))
    # A run that failed with no error in a source read nothing: never a clean unit.
    if out.returncode != 0 and not placed:
        why = unplaced[0] if unplaced else (out.stderr.strip().splitlines() or ["?"])[-1]
        findings.append({"file": house.relative(f), "line": 0, "col": 0, "check": "clang-tidy",
                         "message": "clang-tidy failed: " + why})
    return {"unit": unit.get("label") or house.relative(f), "seconds": round(seconds, 1), "runs": 1,
            "findings": findings}


def read_baseline(path):
    base = {}
    if os.path.isfile(path):
        for line in open(path, encoding="utf-8"):
            line = line.rstrip("\n")
            if line and not line.startswith("#"):
                f, fn, n = line.split("\t")
                base.setdefault((f, fn), []).append(int(n))
    return base


def function_of(finding):
    m = SIZE_NAME.search(finding["message"])
    return m.group(1) if m else "?"


def main():
    a = arguments()
    src = os.path.abspath(a.source)
    house = House(src, a.build or os.path.join(src, "build"))
    tidy = find_tidy(a.tidy)
    if not tidy:
        print("check-tidy: clang-tidy is not installed (scripts/install-deps.sh installs it)", file=sys.stderr)
        # Skipped by hand (the test's 77), failed where CI expects every tool.
        return 1 if os.environ.get("CI") or os.environ.get("CLINORA_TEST_STRICT") else 77
    dbpath = os.path.join(house.build, "compile_commands.json")
    if not os.path.isfile(dbpath):
        print(f"check-tidy: no {dbpath}; configure the build first", file=sys.stderr)
        return 1
    started = time.monotonic()
    version = subprocess.run([tidy, "--version"], capture_output=True, text=True).stdout
    config = open(os.path.join(house.src, ".clang-tidy"), encoding="utf-8").read()
    keys = Keys(house, version, config, ninja_deps(house.build))
    todo = units(house, json.load(open(dbpath, encoding="utf-8")), Reads(keys))
    cache = cache_folder()
    os.makedirs(cache, exist_ok=True)
    header_filter = house.header_filter()

    findings, misses = [], []
    with concurrent.futures.ThreadPoolExecutor(max(1, a.jobs)) as pool:
        for unit, k in zip(todo, pool.map(keys.unit_key, todo)):
            entry = os.path.join(cache, k[:2], k + ".json")
            if os.path.isfile(entry):
                findings += json.load(open(entry, encoding="utf-8"))["findings"]
            else:
                misses.append((unit, entry))
        # The largest first, so that the run does not end on one of them alone.
        misses.sort(key=lambda m: -sum(len(x[1]) for x in m[0].get("part", [])))
        ran = pool.map(lambda m: run_unit(tidy, house, m[0], header_filter), misses)
        checked = []
        for (e, entry), result in zip(misses, ran):
            findings += result["findings"]
            checked.append(result)
            if not any(x["check"] in ("clang-diagnostic-error", "clang-tidy") for x in result["findings"]):
                os.makedirs(os.path.dirname(entry), exist_ok=True)
                with open(entry + ".tmp", "w", encoding="utf-8") as fh:
                    json.dump(result, fh)
                os.replace(entry + ".tmp", entry)

    # A header's finding comes once from every unit that includes it.
    unique = {(x["file"], x["line"], x["col"], x["check"]): x for x in findings}
    findings = sorted(unique.values(), key=lambda x: (x["file"], x["line"], x["col"], x["check"]))
    baseline_path = os.path.join(house.src, "scripts", "tidy-baseline.txt")
    if a.write_baseline:
        long = [x for x in findings if x["check"] == "readability-function-size"]
        with open(baseline_path, "w", encoding="utf-8") as fh:
            fh.write("# Long functions accepted until they are split: file, function, lines "
                     "(scripts/check-tidy.py).\n")
            for x in long:
                fh.write(f"{x['file']}\t{function_of(x)}\t{x.get('lines', 0)}\n")
        print(f"check-tidy: {len(long)} functions written to {baseline_path}")
        return 0

    baseline = read_baseline(baseline_path)
    accepted, bad = 0, []
    for x in findings:
        if x["check"] == "readability-function-size":
            allowed = baseline.get((x["file"], function_of(x)), [])
            fits = [n for n in allowed if x.get("lines", 0) <= n]
            if fits:
                allowed.remove(max(fits))
                accepted += 1
                continue
        bad.append(x)
    for x in bad:
        where = f"{x['file']}:{x['line']}:{x['col']}"
        extra = f" ({x['lines']} lines)" if "lines" in x else ""
        print(f"{where}: {x['check']}: {x['message']}{extra}")
    stale = sum(len(v) for v in baseline.values())
    print(f"check-tidy: {len(todo)} units, {len(misses)} checked anew, {len(todo) - len(misses)} "
          f"from the cache; {accepted} long functions of the baseline remain"
          + (f", {stale} of its entries no longer needed (remove them)" if stale else "")
          + f"; {time.monotonic() - started:.0f} s")
    if checked:
        slow = sorted(checked, key=lambda r: -r["seconds"])[:3]
        print(f"check-tidy: {sum(r['seconds'] for r in checked):.0f} s of clang-tidy in "
              f"{sum(r['runs'] for r in checked)} runs; the longest: " +
              ", ".join(f"{r['unit']} {r['seconds']} s" for r in slow))
    if bad:
        print(f"check-tidy: {len(bad)} findings; mend them, or for a declaration, a table or a "
              "long algorithm mark the function `// NOLINT(readability-function-size): why`")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
