#!/usr/bin/env python3
"""Reads velmora_bench's JSON and prints each figure (median of the
repetitions) beside the limit it is held to, as a ratio, with PASS or FAIL."""
import json
import sys

# figure, limit (a benchmark of the same run, or a fixed budget in ns), target ratio, what the limit is
ROWS = [
    *[(f"DrawSprite/{c}", f"MemcpyRect/{c}", 3.0, "memcpy of the rectangle's w*h*4 bytes") for c in ("Tu", "Ko", "Ma", "Ao", "Sa")],
    ("SetBackground/back01", "DecodeJpeg/back01", 1.2, "read + tjDecompress2 of the same file"),
    ("SetBackground/back08", "DecodeJpeg/back08", 1.2, "read + tjDecompress2 of the same file"),
    ("DrawMessageWindow", "MemcpyTintedArea", 3.0, "memcpy of the tinted regions' bytes"),
    ("UpdateStage/131", 80e6, 1.0, "one skip tick (timMsgSkip, 80 ms)"),
    ("TypewriterTick/*", 50e6, 1.0, "one typewriter tick (timMsg, 50 ms)"),
    ("PresentSpriteChange", 50e6, 1.0, "one typewriter tick (timMsg, 50 ms)"),
    ("ScrollBacklogThroughAll", "TypeScenario", 1.0, "typing every line, a present a tick"),
    ("ScrollBacklogFirstTime", "TypeScenarioFirstTime", 1.0, "the same typing, once, in a window just opened"),
    ("OpenBacklog", 16.7e6, 1.0, "one frame at 60 Hz"),
    ("SkipScenario", "DecodeSkipBackgrounds", 1.5, "decoding the skip's backgrounds alone, same order"),
    *[(f"PieceHandlers/{f}", 20e6, 1.0, "a handler's budget for a piece (20 ms)")
      for f in ("instant10000", "events99900", "sysex16mb", "refused500000", "refused1900000")],
]

UNIT_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def medians(path):
    with open(path) as f:
        data = json.load(f)
    out = {}
    for b in data["benchmarks"]:
        if b.get("aggregate_name", "median") != "median":
            continue
        # A figure of a fixed number of iterations is named with it.
        name = b.get("run_name", b["name"]).removesuffix("_median").split("/iterations:")[0]
        out[name] = b["real_time"] * UNIT_NS[b.get("time_unit", "ns")]
    return data.get("context", {}), out


def show(ns):
    for unit, scale in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= scale:
            return f"{ns / scale:.3g} {unit}"
    return f"{ns:.3g} ns"


def main():
    _, figures = medians(sys.argv[1])
    failed = 0
    lines = ["| figure | median | limit | limit median | ratio | target | result |",
             "|---|---|---|---|---|---|---|"]
    for name, limit, target, what in ROWS:
        if name.endswith("/*"):
            name = next((n for n in figures if n.startswith(name[:-1])), name)
        value = figures.get(name)
        limit_ns = limit if isinstance(limit, float) else figures.get(limit)
        if value is None or limit_ns is None:
            lines.append(f"| {name} | missing | {what} | | | <= {target}x | FAIL |")
            failed += 1
            continue
        ratio = value / limit_ns
        ok = ratio <= target
        failed += not ok
        limit_name = what if isinstance(limit, float) else f"{limit}: {what}"
        lines.append(f"| {name} | {show(value)} | {limit_name} | {show(limit_ns)} | {ratio:.3g}x | <= {target}x | "
                     f"{'PASS' if ok else 'FAIL'} |")
    print("\n".join(lines))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
