#!/usr/bin/env python3
"""Turns the results of bench/run into one report (results/ratios.md) and a plot of its ratios
(results/ratios.svg), the platforms side by side: Linux on each JDK and the Windows JVM under Wine.

The ratios and their verdicts come from the paired measurement (results/paired-<platform>-fork<i>.json,
one file per fork): each round of a pair is one slice of each side in one JVM, and its ratio is
their times per call. A ratio is the mean of the rounds of all forks, its error the half-width of
their 99% confidence interval.

Beside them stand JMH's absolute scores (results/jmh-<platform>-*.json): the iterations of a
benchmark's forks pooled, mean and 99.9% error as JMH computes them, and from them the reference
ratios of the other bindings (JNA, FFM), which have no targets, and the first-use shots."""
import glob
import json
import math
import os
import platform
import re
import sys
from datetime import date

SIZES = (1, 100, 10000)
CRYPT_SIZES = (64, 4096, 1048576)


def key(run):
    name = run["benchmark"].rsplit(".", 1)[1]
    params = run.get("params") or {}
    return name + "".join(f"[{v}]" for _, v in sorted(params.items()))


def betacf(a, b, x):
    """The continued fraction of the regularised incomplete beta function."""
    qab, qap, qam = a + b, a + 1, a - 1
    c, d = 1.0, 1 - qab * x / qap
    d = 1 / (d if abs(d) > 1e-300 else 1e-300)
    h = d
    for m in range(1, 300):
        m2 = 2 * m
        for aa in (m * (b - m) * x / ((qam + m2) * (a + m2)), -(a + m) * (qab + m) * x / ((a + m2) * (qap + m2))):
            d = 1 + aa * d
            d = 1 / (d if abs(d) > 1e-300 else 1e-300)
            c = 1 + aa / c
            c = c if abs(c) > 1e-300 else 1e-300
            h *= d * c
        if abs(d * c - 1) < 1e-12:
            break
    return h


def t_cdf(t, df):
    x = df / (df + t * t)
    lbeta = math.lgamma(df / 2) + math.lgamma(0.5) - math.lgamma(df / 2 + 0.5)
    front = math.exp(math.log(x) * df / 2 + math.log(1 - x) * 0.5 - lbeta)
    tail = front * betacf(df / 2, 0.5, x) / (df / 2) if x < (df / 2 + 1) / (df / 2 + 2.5) else \
        1 - math.exp(math.log(1 - x) * 0.5 + math.log(x) * df / 2 - lbeta) * betacf(0.5, df / 2, 1 - x) / 0.5
    return 1 - tail / 2 if t > 0 else tail / 2


def t_quantile(p, df):
    lo, hi = 0.0, 1e3
    for _ in range(200):
        mid = (lo + hi) / 2
        lo, hi = (mid, hi) if t_cdf(mid, df) < p else (lo, mid)
    return (lo + hi) / 2


def confidence(samples, level):
    """Mean and the half-width of its two-sided confidence interval (level: the upper quantile)."""
    n = len(samples)
    mean = sum(samples) / n
    if n < 2:
        return mean, float("nan")
    sd = math.sqrt(sum((x - mean) ** 2 for x in samples) / (n - 1))
    return mean, t_quantile(level, n - 1) * sd / math.sqrt(n)


def pooled(samples):
    """Mean and the half-width of its 99.9% confidence interval, as JMH computes them."""
    return confidence(samples, 0.9995)


PLATFORMS = (("linux-17", "Linux JDK 17"), ("linux-25", "Linux JDK 25"), ("windows-17", "Windows JDK 17 (Wine)"))
# A ratio's error beyond this makes the verdict's ground too thin: the value is marked.
PRECISION = 0.05


def platform_order(name):
    known = [p for p, _ in PLATFORMS]
    return (known.index(name), "") if name in known else (len(known), name)


def platform_label(name):
    return dict(PLATFORMS).get(name, name)


def load_paired(paths):
    """The rounds of one platform: per pair (a, b) the ratios of every fork, pooled and per fork,
    and each side's nanoseconds per call."""
    pairs, about = {}, None
    for path in paths:
        run = json.load(open(path))
        about = about or f"{run['os']}, {run['jvm']}, {run['cores']} cores, slices of {run['sliceMillis']} ms"
        for p in run["pairs"]:
            entry = pairs.setdefault((p["a"], p["b"]), {"forks": [], "nsA": [], "nsB": []})
            entry["forks"].append(p["ratios"])
            entry["nsA"] += p["nsA"]
            entry["nsB"] += p["nsB"]
    for entry in pairs.values():
        entry["ratio"] = confidence([r for fork in entry["forks"] for r in fork], 0.995)
    return pairs, about, len(paths)


def load_jmh(paths):
    """The JMH scores of one platform: the iterations of every pass pooled per benchmark."""
    samples, units = {}, {}
    for path in paths:
        for run in json.load(open(path)):
            metric = run["primaryMetric"]
            name = key(run)
            samples.setdefault(name, []).extend(x for fork in metric["rawData"] for x in fork)
            units[name] = metric["scoreUnit"]
    return {name: pooled(values) + (units[name],) for name, values in samples.items()}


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


def quotient(a, b, scale=1.0):
    """a / b × scale with its propagated error."""
    r = a[0] / b[0] * scale
    rel = math.hypot(a[1] / a[0], b[1] / b[0])
    return r, r * rel


def difference(a, b):
    return a[0] - b[0], math.hypot(a[1], b[1])


RECORDS = ("access", "boxInfo", "credential", "licenseInfo100", "boxList", "program", "softwareLicense")


def size_name(n):
    return f"{n // 1048576} MiB" if n >= 1048576 else (f"{n // 1024} KiB" if n >= 1024 else f"{n} B")


# A paired row: (case, ratio name, side a, side b, target, direction). direction "max": the ratio
# must be at most the target; None: a reference without target.
def paired_rows():
    out = [
        ("vxGetVersion", "bridge / bare JNI", "version_bridge", "version_bareJni", 1.05, "max"),
        ("vxGetVersion", "bridge / empty native", "version_bridge", "floorEmptyNative", None, None),
    ]
    out += [(case, "bridge / shape floor", f"{case}_bridge", f"{case}_shape", 1.15, "max") for case in RECORDS]
    out += [(f"crypt {size_name(n)}", "bridge / shape floor", f"crypt_bridge[{n}]", f"crypt_shape[{n}]",
             1.10 if n == 64 else 1.15, "max") for n in CRYPT_SIZES]
    for case in ("licenses", "entryData"):
        out += [(f"{case} list", f"bridge / shape floor at {n:,}", f"{case}_bridge[{n}]", f"{case}_shape[{n}]",
                 1.15, "max") for n in SIZES]
        out.append((f"{case} list", "per element: 10,000 / 100", f"{case}_bridge[10000]", f"{case}_bridge[100]",
                    1.2, "max"))
    for case in ("access", "boxInfo"):
        out += [
            (f"{case} threads", "4 threads / 1 thread, per call", f"{case}_threads4", f"{case}_threads1", 1.3, "max"),
            (f"{case} threads", "N threads / 1 thread, per call", f"{case}_threadsN", f"{case}_threads1", 1.3, "max"),
            (f"{case} threads", "shape floor: N threads / 1 thread", f"{case}_threadsN_shape",
             f"{case}_threads1_shape", None, None),
        ]
    return out


# A reference row from JMH's scores: (case, ratio name, (kind, a, b[, scale]), target, direction).
def jmh_rows():
    out = [
        ("vxGetVersion", "JNA / bridge", ("q", "version_jna", "version_bridge"), None, None),
        ("vxGetVersion", "FFM / bridge", ("q", "version_ffm", "version_bridge"), None, None),
    ]
    for case in RECORDS:
        out += [
            (case, "JNA (reused Structure) / bridge", ("q", f"{case}_jnaReused", f"{case}_bridge"), None, None),
            # The most any bridge of these Java classes can reach: its JNI calls alone.
            (case, "JNA (reused Structure) / shape floor", ("q", f"{case}_jnaReused", f"{case}_shape"), None, None),
            (case, "FFM / bridge", ("q", f"{case}_ffm", f"{case}_bridge"), None, None),
        ]
    for n in CRYPT_SIZES:
        out += [
            (f"crypt {size_name(n)}", "bridge / two array copies", ("q", f"crypt_bridge[{n}]", f"crypt_twoCopies[{n}]"),
             None, None),
            (f"crypt {size_name(n)}", "JNA / bridge", ("q", f"crypt_jna[{n}]", f"crypt_bridge[{n}]"), None, None),
            (f"crypt {size_name(n)}", "FFM / bridge", ("q", f"crypt_ffm[{n}]", f"crypt_bridge[{n}]"), None, None),
        ]
    out.append(("first use of VXBOXINFO", "first shot − shot with filled cache (µs)",
                ("d", "firstCall_bridge", "firstCall_cacheFilled"), 50.0, "max"))
    return out


def compute(how, scores):
    kind, a, b = how[0], how[1], how[2]
    if a not in scores or b not in scores:
        return None
    if kind == "d":
        return difference(scores[a], scores[b])
    return quotient(scores[a], scores[b], how[3] if len(how) > 3 else 1.0)


def verdict(value, target, direction):
    if value is None or target is None:
        return ""
    r, e = value
    met = r <= target if direction == "max" else r >= target
    if met:
        return "met"
    inside = (r - e <= target) if direction == "max" else (r + e >= target)
    return "missed (within error)" if inside else "missed"


def shown_target(target, direction):
    if target is None:
        return ""
    return f"≤ {target:g}" if direction == "max" else f"≥ {target:g}"


def shown(v, mark_wide=False):
    if v is None:
        return ""
    wide = " †" if mark_wide and not v[1] <= PRECISION else ""
    return f"{v[0]:.3f} ± {v[1]:.3f}{wide}"


def grouped(out_dir, pattern):
    """The files of each platform: pattern's first group names the platform."""
    found = {}
    for path in sorted(glob.glob(os.path.join(out_dir, "*.json"))):
        m = re.fullmatch(pattern, os.path.basename(path))
        if m:
            found.setdefault(m.group(1), []).append(path)
    return {name: found[name] for name in sorted(found, key=platform_order)}


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "results")
    paired = {name: load_paired(paths) for name, paths in grouped(out_dir, r"paired-(.+)-fork\d+\.json").items()}
    jmh = {name: load_jmh(paths) for name, paths in grouped(out_dir, r"jmh-(.+?-\d+)(?:-.*)?\.json").items()}
    if not paired and not jmh:
        sys.exit(f"no paired-*.json or jmh-*.json in {out_dir}")
    times = {}
    times_path = os.path.join(out_dir, "times.txt")
    if os.path.exists(times_path):
        for line in open(times_path):
            name, seconds = line.split()
            times[name] = int(seconds)

    def took(name):
        return f", {times[name] // 60} min {times[name] % 60} s" if name in times else ""

    names = list(paired)
    labels = [platform_label(n) for n in names]
    lines = [
        "# Benchmark ratios",
        "",
        f"- Date: {date.today().isoformat()}",
        f"- Machine: {machine()}",
    ]
    for name in names:
        pairs, about, forks = paired[name]
        lines.append(f"- {platform_label(name)}: {about}, {forks} fork{'s' if forks != 1 else ''}{took(name)}")
    if "all" in times:
        lines.append(f"- Whole run with the builds: {times['all'] // 60} min {times['all'] % 60} s")
    lines += [
        "- Each ratio: the mean over the rounds of all forks of its pair (a round: one slice of each side,",
        "  alternating in one JVM) ± the half-width of their 99% confidence interval; the verdicts judge",
        f"  these ratios. † marks an error wider than ± {PRECISION}.",
        "",
        "## Paired ratios",
        "",
        f"| case | ratio | {' | '.join(labels)} | target | {' | '.join(labels)} |",
        "|---|---|" + "---|" * len(names) + "---|" + "---|" * len(names),
    ]
    table = []
    for case, label, a, b, target, direction in paired_rows():
        values = [paired[n][0][(a, b)]["ratio"] if (a, b) in paired[n][0] else None for n in names]
        if all(v is None for v in values):
            continue
        table.append((case, label, values, target, direction))
        cells = " | ".join(shown(v, target is not None) for v in values)
        marks = " | ".join(verdict(v, target, direction) for v in values)
        lines.append(f"| {case} | {label} | {cells} | {shown_target(target, direction)} | {marks} |")

    lines += ["", "## The pairs fork by fork", "",
              "Per platform and pair: the mean ratio of each fork (its rounds in brackets) and the mean time",
              "per call of each side over all rounds, in ns.", ""]
    for name in names:
        lines += [f"### {platform_label(name)}", "", "| pair | ratio per fork | side a, ns | side b, ns |",
                  "|---|---|---|---|"]
        for (a, b), entry in paired[name][0].items():
            per_fork = ", ".join(f"{sum(f) / len(f):.3f} ({len(f)})" for f in entry["forks"])
            mean_a = sum(entry["nsA"]) / len(entry["nsA"])
            mean_b = sum(entry["nsB"]) / len(entry["nsB"])
            lines.append(f"| {a} / {b} | {per_fork} | {mean_a:,.1f} | {mean_b:,.1f} |")
        lines.append("")

    jmh_names = list(jmh)
    jmh_labels = [platform_label(n) for n in jmh_names]
    lines += ["## References and first use, from JMH's scores", "",
              "Ratios of JMH's pooled scores (errors propagated from their 99.9% intervals): the other",
              "bindings as references without targets, and the first use of a record class.", "",
              f"| case | ratio | {' | '.join(jmh_labels)} | target | {' | '.join(jmh_labels)} |",
              "|---|---|" + "---|" * len(jmh_names) + "---|" + "---|" * len(jmh_names)]
    for case, label, how, target, direction in jmh_rows():
        values = [compute(how, jmh[n]) for n in jmh_names]
        if all(v is None for v in values):
            continue
        cells = " | ".join(shown(v) for v in values)
        marks = " | ".join(verdict(v, target, direction) for v in values)
        lines.append(f"| {case} | {label} | {cells} | {shown_target(target, direction)} | {marks} |")

    benchmarks = sorted(set().union(*(scores.keys() for scores in jmh.values())))
    lines += ["", "## JMH scores", "", f"| benchmark | {' | '.join(jmh_labels)} | unit |",
              "|---|" + "---|" * len(jmh_names) + "---|"]
    for benchmark in benchmarks:
        unit = next(jmh[n][benchmark][2] for n in jmh_names if benchmark in jmh[n])
        cells = " | ".join(f"{jmh[n][benchmark][0]:.3f} ± {jmh[n][benchmark][1]:.3f}" if benchmark in jmh[n] else ""
                           for n in jmh_names)
        lines.append(f"| {benchmark} | {cells} | {unit} |")
    open(os.path.join(out_dir, "ratios.md"), "w").write("\n".join(lines) + "\n")
    open(os.path.join(out_dir, "ratios.svg"), "w").write(plot(table, labels))


COLOURS = ("#2b6cb0", "#dd6b20", "#38a169", "#805ad5")


def plot(table, features):
    """One row per ratio: a bar per platform on a log scale with its error whisker and the target as a
    red tick. Rows without a target are drawn in grey."""
    rows_ = [r[:5] for r in table if any(v for v in r[2])]
    lo, hi = 0.8, 3.0
    left, width, bar_h = 330, 460, 7
    row_h = bar_h * len(features) + 8
    height = len(rows_) * row_h + 60

    def x(v):
        v = min(max(v, lo), hi)
        return left + width * (math.log10(v) - math.log10(lo)) / (math.log10(hi) - math.log10(lo))

    parts = [f"<svg xmlns='http://www.w3.org/2000/svg' width='{left + width + 120}' height='{height}' "
             "font-family='sans-serif' font-size='10'>",
             "<text x='4' y='14' font-size='13'>Ratios (log scale) with their errors; red tick: target</text>"]
    for i, f in enumerate(features):
        parts.append(f"<rect x='{left + 130 * i}' y='22' width='10' height='8' fill='{COLOURS[i % 4]}'/>"
                     f"<text x='{left + 130 * i + 14}' y='30'>{f}</text>")
    for tick in (0.8, 0.9, 1, 1.1, 1.2, 1.5, 2, 3):
        parts.append(f"<line x1='{x(tick):.1f}' y1='36' x2='{x(tick):.1f}' y2='{height - 14}' stroke='#e2e8f0'/>"
                     f"<text x='{x(tick):.1f}' y='{height - 2}' text-anchor='middle'>{tick:g}</text>")
    for r, (case, label, values, target, direction) in enumerate(rows_):
        y0 = 40 + r * row_h
        parts.append(f"<text x='{left - 6}' y='{y0 + row_h / 2:.1f}' text-anchor='end'>{case}: {label}</text>")
        for i, v in enumerate(values):
            if not v:
                continue
            y = y0 + i * bar_h
            colour = COLOURS[i % 4] if target is not None else "#a0aec0"
            parts.append(f"<rect x='{left}' y='{y}' width='{max(1.0, x(v[0]) - left):.1f}' height='{bar_h - 1}' "
                         f"fill='{colour}'/>")
            parts.append(f"<line x1='{x(max(v[0] - v[1], lo)):.1f}' y1='{y + bar_h / 2:.1f}' "
                         f"x2='{x(v[0] + v[1]):.1f}' y2='{y + bar_h / 2:.1f}' stroke='black'/>")
            parts.append(f"<text x='{x(v[0] + v[1]) + 4:.1f}' y='{y + bar_h - 1}'>{v[0]:.2f}</text>")
        if target is not None:
            parts.append(f"<line x1='{x(target):.1f}' y1='{y0 - 1}' x2='{x(target):.1f}' "
                         f"y2='{y0 + bar_h * len(values) + 1}' stroke='red' stroke-width='2'/>")
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


if __name__ == "__main__":
    main()
