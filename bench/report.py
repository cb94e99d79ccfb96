#!/usr/bin/env python3
"""Turns a JMH JSON result into the ratio table (results/ratios.md) and a bar plot (results/ratios.svg)."""
import json
import os
import platform
import subprocess
import sys
from datetime import date


def load(path):
    scores = {}
    for run in json.load(open(path)):
        name = run["benchmark"].rsplit(".", 1)[1]
        # A parameterised benchmark is one case per value: crypt_bridge_1048576.
        for value in (run.get("params") or {}).values():
            name += f"_{value}"
        metric = run["primaryMetric"]
        try:
            error = float(metric["scoreError"])
        except (TypeError, ValueError):
            error = float("nan")
        scores[name] = (float(metric["score"]), error, metric["scoreUnit"])
    return scores


def machine():
    cpu = platform.processor() or "unknown CPU"
    try:
        for line in open("/proc/cpuinfo"):
            if line.startswith("model name"):
                cpu = line.split(":", 1)[1].strip()
                break
    except OSError:
        pass
    return f"{cpu}, {os.cpu_count()} cores, {platform.system()} {platform.release()}"


def jdk_version(jdk):
    out = subprocess.run([os.path.join(jdk, "bin", "java"), "-version"], capture_output=True, text=True).stderr
    return out.splitlines()[0] if out else jdk


# (case, benchmark of the bridge, reference benchmark, ratio name, target, direction)
#  direction "max": ratio must be at most target; "min": at least target.
RATIOS = [
    ("vxGetVersion", "version_bridge", "version_bareJni", "bridge / bare JNI", 1.1, "max"),
    ("vxGetVersion", "version_bridge", "floorEmptyNative", "bridge / floor", None, "max"),
    ("vxGetVersion", "version_jna", "version_bridge", "JNA / bridge", None, "min"),
    ("vxGetVersion", "version_ffm", "version_bridge", "FFM / bridge", None, "min"),
]
CASES = ["access", "boxInfo", "credential", "licenseInfo100"]
for case in CASES:
    # A list of 100 records is 100 record conversions: its floor ratio is not a per-call figure.
    floor_target = None if case == "licenseInfo100" else 8.0
    RATIOS += [
        (case, f"{case}_bridge", "floorEmptyNative", "bridge / floor", floor_target, "max"),
        (case, f"{case}_jnaReused", f"{case}_bridge", "JNA (reused Structure) / bridge", 20.0, "min"),
        (case, f"{case}_jnaNew", f"{case}_bridge", "JNA (new Structure) / bridge", 50.0, "min"),
        (case, f"{case}_ffm", f"{case}_bridge", "FFM / bridge", 1 / 1.1, "min"),
    ]

# vxCrypt copies its data in and out: the reference is two plain array copies of the same size.
CRYPT_SIZES = [("64 B", 64, None), ("4 KiB", 4096, None), ("1 MiB", 1048576, 2.0)]
for label, size, target in CRYPT_SIZES:
    case = f"vxCrypt {label}"
    RATIOS += [
        (case, f"crypt_bridge_{size}", f"crypt_twoCopies_{size}", "bridge / two array copies", target, "max"),
        (case, f"crypt_jna_{size}", f"crypt_bridge_{size}", "JNA / bridge", None, "min"),
        (case, f"crypt_ffm_{size}", f"crypt_bridge_{size}", "FFM / bridge", None, "min"),
    ]


def main():
    src, out_dir, jdk = sys.argv[1], sys.argv[2], sys.argv[3] if len(sys.argv) > 3 else ""
    scores = load(src)
    rows = []
    for case, a, b, label, target, direction in RATIOS:
        if a not in scores or b not in scores:
            continue
        ratio = scores[a][0] / scores[b][0]
        if target is None:
            verdict = ""
        elif direction == "max":
            verdict = "met" if ratio <= target else "missed"
        else:
            verdict = "met" if ratio >= target else "missed"
        shown = "" if target is None else (f"≤ {target:g}" if direction == "max" else f"≥ {target:.3g}")
        rows.append((case, label, ratio, shown, verdict))

    first = scores.get("firstCall_bridge"), scores.get("firstCall_cacheFilled")
    if first[0] and first[1]:
        cost = first[0][0] - first[1][0]
        rows.append(("first use of VXBOXINFO", "first shot − shot with filled cache (µs)", cost, "≤ 50",
                     "met" if cost <= 50 else "missed"))

    lines = [
        "# Benchmark ratios",
        "",
        f"- Date: {date.today().isoformat()}",
        f"- JDK: {jdk_version(jdk) if jdk else 'unknown'}",
        f"- Machine: {machine()}",
        "",
        "| case | ratio | measured | target | |",
        "|---|---|---|---|---|",
    ]
    lines += [f"| {c} | {l} | {r:.2f} | {t} | {v} |" for c, l, r, t, v in rows]
    lines += ["", "## Scores", "", "| benchmark | score | error | unit |", "|---|---|---|---|"]
    lines += [f"| {n} | {s:.3f} | {e:.3f} | {u} |" for n, (s, e, u) in sorted(scores.items())]
    open(os.path.join(out_dir, "ratios.md"), "w").write("\n".join(lines) + "\n")
    open(os.path.join(out_dir, "ratios.svg"), "w").write(plot(scores))


def plot(scores):
    """Horizontal bars of the average-time scores, one per benchmark, on a log-free linear scale."""
    items = [(n, s) for n, (s, e, u) in sorted(scores.items()) if u.startswith("ns")]
    if not items:
        return "<svg xmlns='http://www.w3.org/2000/svg'/>"
    top = max(s for _, s in items)
    bar_h, gap, left, width = 16, 6, 230, 520
    height = len(items) * (bar_h + gap) + 40
    parts = [f"<svg xmlns='http://www.w3.org/2000/svg' width='{left + width + 90}' height='{height}' font-family='sans-serif' font-size='11'>",
             f"<text x='4' y='14' font-size='13'>Average time per call (ns/op), lower is better</text>"]
    for i, (name, score) in enumerate(items):
        y = 28 + i * (bar_h + gap)
        w = max(1.0, width * score / top)
        colour = "#2b6cb0" if "bridge" in name else ("#a0aec0" if "floor" in name or "bare" in name else "#dd6b20")
        parts.append(f"<text x='{left - 6}' y='{y + 12}' text-anchor='end'>{name}</text>")
        parts.append(f"<rect x='{left}' y='{y}' width='{w:.1f}' height='{bar_h}' fill='{colour}'/>")
        parts.append(f"<text x='{left + w + 4:.1f}' y='{y + 12}'>{score:.1f}</text>")
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


if __name__ == "__main__":
    main()
