#!/usr/bin/env python3
"""Turns record files' field and key tables (markdown) into the X-macro
lists of declaration headers, one block per field table found.

    python3 core/dictionary/tools/tables_to_lists.py [LABEL...] < tables.md

The blocks are named by the labels given, in order, or else by the prefix.

Field rows look like  | 1 | `GIR:NUMDOC` | CSTRING(11) | ... |
Key tables are found by their heading row (columns named key, components,
flags and description, in any order; "unique", "dup", "primary" columns are
read when there are no flags). Prints LABEL_FIELDS, LABEL_KEYS and the
record size; check the output against the tables before committing it.
"""
import re
import sys

TYPES = {
    "BYTE": ("Byte", 1), "SHORT": ("Short", 2), "USHORT": ("UShort", 2), "LONG": ("Long", 4),
    "ULONG": ("ULong", 4), "SREAL": ("SReal", 4), "REAL": ("Real", 8),
}


def cells(line):
    return [c.strip() for c in line.strip().strip("|").split("|")]


def name_of(cell):
    m = re.search(r"`?([A-Za-z0-9_]+):([A-Za-z0-9_]+)`?", cell)
    return (m.group(1), m.group(2)) if m else (None, None)


def field_type(cell):
    t = cell.replace("`", "").strip().upper()
    t = re.match(r"[A-Z]+(?:\([0-9, ]+\))?", t).group(0) if re.match(r"[A-Z]", t) else t
    if t in TYPES:
        return TYPES[t][0], 0, 0, TYPES[t][1]
    m = re.match(r"DECIMAL\((\d+),\s*(\d+)\)", t)
    if m:
        d, p = int(m.group(1)), int(m.group(2))
        return "Decimal", d, p, (d + 1) // 2
    m = re.match(r"(C?STRING)\((\d+)\)", t)
    if m:
        n = int(m.group(2))
        return ("CString" if m.group(1) == "CSTRING" else "String"), n, 0, n
    m = re.match(r"GROUP(?:\((\d+)\))?", t)
    if m:
        return "Group", int(m.group(1) or 0), 0, 0
    raise ValueError("unknown type: " + cell)


def emit(label, fields, keys, size):
    print(f"#define {label}_FIELDS(F) \\")
    print(" \\\n".join("    " + f for f in fields))
    print(f"#define {label}_KEYS(K) \\" if keys else f"#define {label}_KEYS(K)")
    if keys:
        print(" \\\n".join("    " + k for k in keys))
    print(f"// record size: {size}\n")


def main():
    labels = sys.argv[1:]
    lines = sys.stdin.read().splitlines()
    blocks = []  # [prefix, fields, keys, size]
    header = None
    for line in lines:
        if not line.startswith("|"):
            header = None
            continue
        c = cells(line)
        if set(c[0]) <= set("-: "):
            continue
        lower = [x.lower().split(" ")[0] if x else "" for x in c]
        if "field" in lower[:2] or lower[:1] == ["key"]:
            fieldTable = "field" in lower[:2] and "type" in lower
            header = lower if fieldTable or "components" in lower else None
            if fieldTable:
                blocks.append([None, [], [], 0])
            continue
        if header and "field" in header[:2]:
            row = dict(zip(header, c))
            pre, name = name_of(row["field"])
            kind, n, p, width = field_type(row["type"])
            b = blocks[-1]
            b[0] = b[0] or pre
            b[3] += width
            b[1].append(f"F({name}, {kind}, {n}, {p})")
        elif header and blocks:
            row = dict(zip(header, c))
            _, kname = name_of(row["key"])
            ext = re.search(r"\(`?([A-Za-z0-9_]+)`?\)", row["key"])
            comps = []
            for comp in row["components"].split(","):
                _, f = name_of(comp)
                if f:
                    comps.append(("-" if "descending" in comp else "") + f)
            if "flags" in row:
                flags = row["flags"].strip("` ")
            else:
                v = 0 if "unique" in " ".join(c).lower() and "dup" not in row.get("kind", "") else 1
                v |= 0x10 if row.get("primary", "").lower().startswith(("yes", "primary", "sí", "si")) else 0
                flags = f"0x{v:02x}"
            desc = row.get("description", "").strip()
            if not desc.startswith('"'):
                desc = '"' + desc.strip('"') + '"'
            blocks[-1][2].append(f'K({kname}, "{ext.group(1) if ext else ""}", {flags}, "{" ".join(comps)}", {desc})')
    for i, (pre, fields, keys, size) in enumerate(blocks):
        emit(labels[i] if i < len(labels) else pre, fields, keys, size)


if __name__ == "__main__":
    main()
