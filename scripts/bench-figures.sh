#!/usr/bin/env bash
# Runs the benchmark programs with their full fixtures and repetitions, keeps
# each one's goals (JSON, with the load while it ran) in docs/figures/<label>/
# and rewrites the goals table of docs/performance.md from every label's files.
# Usage: scripts/bench-figures.sh <label> [program...]   (label: quiet, loaded)
#        scripts/bench-figures.sh --table                 (the table only)
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${CLINORA_BUILD_DIR:-$src/build}"
figures="$src/docs/figures"
if [ "${1:-}" != "--table" ]; then
  label="${1:?usage: bench-figures.sh <label> [program...] | --table}"
  shift
  mkdir -p "$figures/$label"
  . "$src/scripts/runtime-env.sh"
  # A benchmark's station writes its work files in the current folder.
  work="$(mktemp -d)"
  cd "$work"
  programs=("$@")
  if [ ${#programs[@]} -eq 0 ]; then
    for b in "$build"/bench/bench_*; do [ -x "$b" ] && programs+=("$(basename "$b")"); done
  fi
  for p in "${programs[@]}"; do
    echo "== $p"
    # Ours and each baseline interleaved, so a change in the load falls on both.
    CLINORA_BENCH_GOALS="$figures/$label/$p.json" "$build/bench/$p" --benchmark_enable_random_interleaving=true \
      > "$figures/$label/$p.log" 2>&1 ||
      echo "$p failed: see $figures/$label/$p.log"
    rm -f "$figures/$label/$p.log"
  done
  cd "$src"
  rm -rf "$work" ${runtime_made:+"$runtime_made"}
fi
python3 - "$figures" "$src/docs/performance.md" <<'PY'
import json, os, sys
figures, doc = sys.argv[1], sys.argv[2]
labels = sorted(d for d in os.listdir(figures) if os.path.isdir(os.path.join(figures, d)))
rows, order = {}, []
for label in labels:
    folder = os.path.join(figures, label)
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".json"):
            continue
        with open(os.path.join(folder, name)) as f:
            run = json.load(f)
        for g in run["goals"]:
            key = (run["program"], g["name"], g["what"])
            if key not in rows:
                unit = g.get("unit", "ms" if g["under"] else "x")
                rows[key] = {"target": g["target"], "unit": unit}
                order.append(key)
            loads = sorted({round(run.get("loadAtStart", run["load"][0])), round(run["load"][0])})
            rows[key][label] = (g["value"], g["met"], "-".join(str(l) for l in loads))
def figure(g, cell):
    if cell is None:
        return ""
    value, met, load = cell
    return f"{shown(g['unit'], value)} {'ok' if met else 'MISSED'} (load {load})"
def shown(unit, value):
    if unit == "ms":
        return f"{value:.3f} ms"
    if unit == "/s":
        return f"{value:,.0f}/s"
    return f"{value:.2f}x"
def target(g):
    if g["target"] <= 0:
        return ""
    if g["unit"] == "ms":
        return f"under {g['target']:.0f} ms"
    if g["unit"] == "/s":
        return f"at least {g['target']:,.0f}/s"
    return f"{g['target']:.1f}x"
lines = ["| benchmark | goal | target | " + " | ".join(labels) + " |",
         "|---|---|---|" + "---|" * len(labels)]
for key in order:
    g = rows[key]
    lines.append(f"| {key[0]} | {key[1]}: {key[2]} | {target(g)} | " +
                 " | ".join(figure(g, g.get(l)) for l in labels) + " |")
begin, end = "<!-- goals: scripts/bench-figures.sh -->", "<!-- goals end -->"
text = open(doc).read()
table = begin + "\n" + "\n".join(lines) + "\n" + end
if begin in text:
    text = text[:text.index(begin)] + table + text[text.index(end) + len(end):]
else:
    text = text.replace("\n## ", "\n## The goals, as last measured\n\n" + table + "\n\n## ", 1)
open(doc, "w").write(text)
print(f"{len(order)} goals from {', '.join(labels) or 'no runs'}")
PY
