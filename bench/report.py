#!/usr/bin/env python3
"""Turns the JMH JSON results of each JDK (results/jmh-<feature>*.json: one file per pass) into one
ratio table with the JDKs side by side (results/ratios.md) and a plot of the ratios
(results/ratios.svg).

A benchmark's score pools the iterations of all its forks across the passes: their mean and the
half-width of its 99.9% confidence interval, as JMH computes them for one run. Each ratio carries
its error, propagated from the scores' errors: for a / b the relative errors add in quadrature,
for a - b the absolute ones.

On a shared machine a whole fork may run up to twice as slowly as the others (its thread met a
busy core from start to end), so the table also shows each ratio of the benchmarks' fastest
forks: a disturbance only ever adds time. The verdicts judge the pooled ratios."""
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


def pooled(samples):
    """Mean and the half-width of its 99.9% confidence interval, as JMH computes them."""
    n = len(samples)
    mean = sum(samples) / n
    if n < 2:
        return mean, float("nan")
    sd = math.sqrt(sum((x - mean) ** 2 for x in samples) / (n - 1))
    return mean, t_quantile(0.9995, n - 1) * sd / math.sqrt(n)


def load(paths):
    """The scores of one JDK: the iterations of every pass (one fork each) pooled per benchmark,
    and the score of each benchmark's fastest fork alone (for benchmarks of several forks with
    several iterations each)."""
    forks, units, jdk = {}, {}, None
    for path in paths:
        for run in json.load(open(path)):
            metric = run["primaryMetric"]
            name = key(run)
            forks.setdefault(name, []).extend(metric["rawData"])
            units[name] = metric["scoreUnit"]
            jdk = jdk or f"{run.get('vmName', 'JVM')} {run.get('jdkVersion', '')}".strip()
    scores = {name: pooled([x for fork in runs for x in fork]) + (units[name],) for name, runs in forks.items()}
    fastest = {name: pooled(min(runs, key=lambda fork: sum(fork) / len(fork))) + (units[name],)
               for name, runs in forks.items() if len(runs) > 1 and all(len(fork) > 1 for fork in runs)}
    return scores, fastest, jdk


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


# A row: (case, ratio name, how to compute it from the scores, target, direction).
# direction "max": the ratio must be at most the target; "min": at least; None: no target.
def rows():
    out = [
        ("vxGetVersion", "bridge / bare JNI", ("q", "version_bridge", "version_bareJni"), 1.05, "max"),
        ("vxGetVersion", "bridge / empty native", ("q", "version_bridge", "floorEmptyNative"), None, None),
        ("vxGetVersion", "JNA / bridge", ("q", "version_jna", "version_bridge"), None, None),
        ("vxGetVersion", "FFM / bridge", ("q", "version_ffm", "version_bridge"), None, None),
    ]
    # Records without texts must leave JNA far behind; with texts the append dominates both.
    for case, texts in (("access", False), ("boxInfo", False), ("credential", True), ("licenseInfo100", True),
                        ("boxList", False), ("program", False), ("softwareLicense", True)):
        out += [
            (case, "bridge / shape floor", ("q", f"{case}_bridge", f"{case}_shape"), 1.15, "max"),
            (case, "JNA (reused Structure) / bridge", ("q", f"{case}_jnaReused", f"{case}_bridge"),
             None if texts else 5.0, None if texts else "min"),
            # The most any bridge of these Java classes can reach: its JNI calls alone.
            (case, "JNA (reused Structure) / shape floor", ("q", f"{case}_jnaReused", f"{case}_shape"), None, None),
            (case, "FFM / bridge", ("q", f"{case}_ffm", f"{case}_bridge"), None, None),
        ]
    for case in ("access", "boxInfo"):
        out += [
            (f"{case} threads", "4 threads / 1 thread, per call", ("q", f"{case}_threads4", f"{case}_threads1"),
             1.3, "max"),
            (f"{case} threads", "N threads / 1 thread, per call", ("q", f"{case}_threadsN", f"{case}_threads1"),
             1.3, "max"),
            (f"{case} threads", "shape floor: N threads / 1 thread", ("q", f"{case}_threadsN_shape", f"{case}_shape"),
             None, None),
            (f"{case} threads", "bridge / shape floor, both at N threads",
             ("q", f"{case}_threadsN", f"{case}_threadsN_shape"), None, None),
        ]
    for case in ("licenses", "entryData"):
        out += [
            (f"{case} list", "per element: 10,000 / 100", ("q", f"{case}_bridge[10000]", f"{case}_bridge[100]", 0.01),
             1.2, "max"),
            (f"{case} list", "shape floor per element: 10,000 / 100",
             ("q", f"{case}_shape[10000]", f"{case}_shape[100]", 0.01), None, None),
            (f"{case} list", "per element: 1 / 100", ("q", f"{case}_bridge[1]", f"{case}_bridge[100]", 100.0),
             None, None),
        ]
        out += [(f"{case} list", f"bridge / shape floor at {n:,}", ("q", f"{case}_bridge[{n}]", f"{case}_shape[{n}]"),
                 1.15, "max") for n in SIZES]
    for n in CRYPT_SIZES:
        out += [
            (f"crypt {size_name(n)}", "bridge / shape floor", ("q", f"crypt_bridge[{n}]", f"crypt_shape[{n}]"),
             1.15, "max"),
            (f"crypt {size_name(n)}", "bridge / two array copies", ("q", f"crypt_bridge[{n}]", f"crypt_twoCopies[{n}]"),
             None, None),
            (f"crypt {size_name(n)}", "JNA / bridge", ("q", f"crypt_jna[{n}]", f"crypt_bridge[{n}]"), None, None),
            (f"crypt {size_name(n)}", "FFM / bridge", ("q", f"crypt_ffm[{n}]", f"crypt_bridge[{n}]"), None, None),
        ]
    out.append(("first use of VXBOXINFO", "first shot − shot with filled cache (µs)",
                ("d", "firstCall_bridge", "firstCall_cacheFilled"), 50.0, "max"))
    return out


def size_name(n):
    return f"{n // 1048576} MiB" if n >= 1048576 else (f"{n // 1024} KiB" if n >= 1024 else f"{n} B")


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


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "results")
    by_jdk = {}
    for path in glob.glob(os.path.join(out_dir, "jmh-*.json")):
        by_jdk.setdefault(int(re.findall(r"jmh-(\d+)", os.path.basename(path))[0]), []).append(path)
    runs, fastest = [], []
    for feature in sorted(by_jdk):
        scores, best, jdk = load(sorted(by_jdk[feature]))
        runs.append((str(feature), scores, jdk))
        fastest.append(best)
    if not runs:
        sys.exit(f"no jmh-<jdk>.json in {out_dir}")
    times = {}
    times_path = os.path.join(out_dir, "times.txt")
    if os.path.exists(times_path):
        for line in open(times_path):
            feature, seconds = line.split()
            times[feature] = int(seconds)

    table = []
    for case, label, how, target, direction in rows():
        values = [compute(how, scores) for _, scores, _ in runs]
        if all(v is None for v in values):
            continue
        best = [compute(how, scores) if how[0] == "q" else None for scores in fastest]
        table.append((case, label, values, target, direction, best))

    head = " | ".join(f"JDK {f}" for f, _, _ in runs)
    verdicts = " | ".join(f"JDK {f}" for f, _, _ in runs)
    lines = [
        "# Benchmark ratios",
        "",
        f"- Date: {date.today().isoformat()}",
        f"- Machine: {machine()}",
    ]
    for feature, _, jdk in runs:
        took = f", run took {times[feature] // 60} min {times[feature] % 60} s" if feature in times else ""
        lines.append(f"- JDK {feature}: {jdk}{took}")
    lines += [
        "- Each ratio ± its error, propagated from the scores' 99.9% confidence intervals; the scores",
        "  pool the iterations of all forks, and the verdicts judge these ratios",
        "- Fastest forks: the same ratio of the scores of each benchmark's fastest fork alone (a fork",
        "  that met a busy core runs slowly from start to end; a disturbance only ever adds time)",
        "",
        f"| case | ratio | {head} | fastest forks: {head} | target | {verdicts} |",
        "|---|---|" + "---|" * (2 * len(runs)) + "---|" + "---|" * len(runs),
    ]

    def shown(v):
        return "" if v is None else f"{v[0]:.2f} ± {v[1]:.2f}"

    for case, label, values, target, direction, best in table:
        cells = " | ".join(shown(v) for v in values + best)
        marks = " | ".join(verdict(v, target, direction) for v in values)
        lines.append(f"| {case} | {label} | {cells} | {shown_target(target, direction)} | {marks} |")

    names = sorted(set().union(*(scores.keys() for _, scores, _ in runs)))
    lines += ["", "## Scores", "", f"| benchmark | {head} | unit |", "|---|" + "---|" * len(runs) + "---|"]
    for name in names:
        unit = next(scores[name][2] for _, scores, _ in runs if name in scores)
        cells = " | ".join(f"{scores[name][0]:.3f} ± {scores[name][1]:.3f}" if name in scores else ""
                           for _, scores, _ in runs)
        lines.append(f"| {name} | {cells} | {unit} |")
    open(os.path.join(out_dir, "ratios.md"), "w").write("\n".join(lines) + "\n")
    open(os.path.join(out_dir, "ratios.svg"), "w").write(plot(table, [f for f, _, _ in runs]))


COLOURS = ("#2b6cb0", "#dd6b20", "#38a169", "#805ad5")


def plot(table, features):
    """One row per ratio: a bar per JDK on a log scale with its error whisker and the target as a
    red tick. Rows without a target are drawn in grey."""
    rows_ = [r[:5] for r in table if any(v for v in r[2])]
    lo, hi = 0.5, 100.0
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
        parts.append(f"<rect x='{left + 90 * i}' y='22' width='10' height='8' fill='{COLOURS[i % 4]}'/>"
                     f"<text x='{left + 90 * i + 14}' y='30'>JDK {f}</text>")
    for tick in (0.5, 1, 2, 5, 10, 20, 50, 100):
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
