#!/usr/bin/env python3
"""Gathers the JSON output of the benchmark suites into one table.

A benchmark takes part by reporting the counters `ratio` (its speed relative to its anchor:
anchor time / hot-path time, or throughput / anchor throughput) and `target` (the least ratio it
must reach; 0 when it has none), and the label "hot path | anchor". An optional counter
`limit_us` bounds the hot path's own time per round (`hot_us`). Rows without `ratio` are left out.

usage: bench_table.py RESULT.json...
"""
import json
import sys


def rows(paths):
    for path in paths:
        try:
            with open(path) as f:
                data = json.load(f)
        except (OSError, ValueError) as e:
            print("bench_table: %s left out: %s" % (path, e), file=sys.stderr)
            continue
        for b in data.get("benchmarks", []):
            if b.get("run_type") == "aggregate" or "ratio" not in b:
                continue
            label = b.get("label", "")
            hot, _, anchor = label.partition(" | ")
            yield {
                "hot": hot or b["name"],
                "anchor": anchor or "?",
                "ratio": float(b["ratio"]),
                "target": float(b.get("target", 0.0)),
                "hot_us": b.get("hot_us"),
                "limit_us": b.get("limit_us"),
            }


def verdict(r):
    ok = r["ratio"] >= r["target"]
    if r["limit_us"] is not None and r["hot_us"] is not None:
        ok = ok and r["hot_us"] <= r["limit_us"]
    return "ok" if ok else "MISSED"


def fmt_target(r):
    parts = []
    if r["target"] > 0:
        parts.append(">= %.2f" % r["target"])
    if r["limit_us"] is not None:
        parts.append("<= %g us" % r["limit_us"])
    return ", ".join(parts) or "-"


def main(argv):
    table = list(rows(argv[1:]))
    if not table:
        print("bench_table: no benchmark reported a ratio", file=sys.stderr)
        return 1
    head = ("hot path", "anchor", "hot us", "ratio", "target", "")
    lines = [head]
    for r in table:
        hot_us = "%.1f" % r["hot_us"] if r["hot_us"] is not None else "-"
        lines.append((r["hot"], r["anchor"], hot_us, "%.3f" % r["ratio"], fmt_target(r), verdict(r)))
    widths = [max(len(line[i]) for line in lines) for i in range(len(head))]
    for n, line in enumerate(lines):
        print("  ".join(cell.ljust(widths[i]) if i < 2 else cell.rjust(widths[i]) for i, cell in enumerate(line)).rstrip())
        if n == 0:
            print("  ".join("-" * w for w in widths))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
