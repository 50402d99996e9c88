#!/usr/bin/env python3
"""Runs every bench program of a build folder at full scale and writes their figures beside their goals.

    python3 bench/measure.py [BUILD_FOLDER] [--only NAME ...] [--quick] [--out bench/figures.md]

Each bench_* program runs once, as `make bench` runs it (on SQLite, and on PostgreSQL as well when QC_TEST_PG names a
server); its cases' results are read from Google Benchmark's JSON output. The table keeps, per case, the goal the case
states (goal_ms on wall time, goal_cpu_ms on processor time), the figure it is judged by (the median of its
repetitions: every case runs as repetitions at full scale, bench/BenchRun.h) and whether it holds, with the machine's
load average before and after each program, so a figure taken on a busy machine says so. The exit status is 1 when a program failed or a case missed its goal, as `make bench`.
"""

import argparse
import datetime
import glob
import json
import os
import platform
import subprocess
import sys
import tempfile


# The quick scale (--quick, `make bench QUICK=1`): a year of a plant where the full scale holds ten, so that every
# bench runs on a developer's machine in minutes with the same goals, repetitions and verdicts. Each ten-year count is
# a tenth of its full scale; the weighing data is a year of full days (the same day's fan-out); what is a day's or a
# register's at full scale stays as it is (a big day's 4,000 loads, the 20,000 customers, the 5,000 design numbers,
# the shipping program's year file). A variable already set in the environment is kept.
QUICK_SCALE = {
    "QC_BENCH_RECORDS": 100000, "QC_BENCH_DESIGNS": 100, "QC_BENCH_LOTS": 100000, "QC_BENCH_CEMENT_LOTS": 3650,
    "QC_BENCH_AGG_LOTS": 10000, "QC_BENCH_BLEND_RECORDS": 20000, "QC_BENCH_TRIAL_RECORDS": 100000,
    "QC_BENCH_SIEVE_RECORDS": 100000, "QC_BENCH_FRESH_RECORDS": 100000, "QC_BENCH_PLANS": 70000,
    "QC_BENCH_RELATIONS": 1000, "QC_BENCH_DEVIATIONS": 1000, "QC_BENCH_MIX_ROWS": 45000,
    "QC_BENCH_PLAN_MIX_ROWS": 45000, "QC_BENCH_DAYPLAN_ROWS": 70000, "QC_BENCH_MIXREPORTS": 5000,
    "QC_BENCH_OPTIONSETS": 50, "QC_BENCH_PLAN_DELIVERIES": 18000, "QC_BENCH_WEIGHING_CHECKS": 10000,
    "QC_BENCH_DYNAMIC_LOAD_CHECKS": 10000, "QC_BENCH_PLANT_CHECKS": 10000, "QC_BENCH_AIR_MIXER_CHECKS": 10000,
    "QC_BENCH_SLUMP_SCALE": 10000, "QC_BENCH_PROCESS_CHECKS": 10000, "QC_BENCH_PROCESS_LOGS": 10000,
    "QC_BENCH_PRODUCTION_MIX": 10000, "QC_BENCH_PRODUCT_DELIVERIES": 50000, "QC_BENCH_WEIGH_BATCHES": 2200000,
    "QC_BENCH_WEIGH_DAYS": 365,
}


def load_average():
    with open("/proc/loadavg") as f:
        return float(f.read().split()[0])


def per_iteration_ms(run, cpu):
    unit = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1000.0}[run.get("time_unit", "ns")]
    return run["cpu_time" if cpu else "real_time"] * unit


def judged_runs(runs):
    """The runs a goal is held against: single runs, and the median of a case run as repetitions."""
    for run in runs:
        if run.get("error_occurred"):
            yield run
        elif run.get("run_type") == "aggregate":
            if run.get("aggregate_name") == "median":
                yield run
        elif run.get("repetitions", 1) <= 1:
            yield run


NO_GOAL = "(none)"


def verdict(goal, error, within):
    """Whether a case holds, the one rule of `make bench` and summary.py: a case that ended in an error fails; a case
    that states no goal is reported, not judged (None); any other holds when its figure is within its goal."""
    if error:
        return False
    if not goal or goal == NO_GOAL:
        return None
    return within


def figure_text(ms):
    if ms >= 1000:
        return "%.2f s" % (ms / 1000)
    if ms >= 10:
        return "%.0f ms" % ms
    if ms >= 1:
        return "%.1f ms" % ms
    return "%.3f ms" % ms


def measure(program, out_dir, timeout, quick=False):
    name = os.path.basename(program)
    out = os.path.join(out_dir, name + ".json")
    before = load_average()
    env = dict(os.environ)
    env.pop("QC_BENCH_SMALL", None)
    env.setdefault("QT_QPA_PLATFORM", "offscreen")
    if quick:
        for variable, count in QUICK_SCALE.items():
            env.setdefault(variable, str(count))
    started = datetime.datetime.now()
    try:
        proc = subprocess.run([program, "--benchmark_out=" + out, "--benchmark_out_format=json"], env=env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, timeout=timeout)
        code, stderr = proc.returncode, proc.stderr.strip()
    except subprocess.TimeoutExpired:
        code, stderr = 1, "stopped after %d s (a fixture still being written, or a case that never ends)" % timeout
    seconds = (datetime.datetime.now() - started).total_seconds()
    after = load_average()
    rows = []
    try:
        with open(out) as f:
            runs = json.load(f).get("benchmarks", [])
    except (OSError, ValueError):
        runs = []
    for run in judged_runs(runs):
        case = run.get("run_name", run["name"])
        if run.get("error_occurred"):
            rows.append((name, case, "", "error: " + run.get("error_message", ""), verdict("", True, None)))
            continue
        for cpu, counter in ((False, "goal_ms"), (True, "goal_cpu_ms")):
            if counter not in run:
                continue
            goal = run[counter]
            ms = per_iteration_ms(run, cpu)
            kind = " CPU" if cpu else ""
            goal_text = "≤ " + figure_text(goal) + kind
            rows.append((name, case, goal_text, figure_text(ms) + kind, verdict(goal_text, False, ms <= goal)))
        if "goal_ms" not in run and "goal_cpu_ms" not in run:
            rows.append((name, case, NO_GOAL, figure_text(per_iteration_ms(run, False)), verdict(NO_GOAL, False, None)))
    return rows, code, stderr, before, after, seconds


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default="build-release")
    parser.add_argument("--only", nargs="*", default=[])
    parser.add_argument("--timeout", type=int, default=None, help="seconds a program may run (default: no limit)")
    parser.add_argument("--quick", action="store_true",
                        help="a year's fixtures in place of ten years' (QUICK_SCALE); written to BUILD/figures-quick.md "
                             "unless --out names a file, so that bench/figures.md keeps the full scale's figures")
    parser.add_argument("--out", default=None)
    args = parser.parse_args()
    if args.out is None:
        args.out = (os.path.join(args.build, "figures-quick.md") if args.quick
                    else os.path.join(os.path.dirname(__file__), "figures.md"))

    programs = sorted(glob.glob(os.path.join(args.build, "bin", "bench_*")))
    if args.only:
        programs = [p for p in programs if os.path.basename(p) in args.only or
                    os.path.basename(p).removeprefix("bench_") in args.only]
    if not programs:
        sys.exit("no bench programs in %s/bin" % args.build)

    head = [
        "# Bench figures",
        "",
        "Written by `python3 bench/measure.py %s%s` on %s (%s, %d cores; PostgreSQL %s)%s. Each program's row gives "
        "the load average before and after it and its run time; each case its goal, its figure (per iteration; the "
        "median of repetitions) and whether it holds." % (
            args.build, " --quick" if args.quick else "", datetime.date.today().isoformat(), platform.node() or "this machine", os.cpu_count(),
            "on" if os.environ.get("QC_TEST_PG") else "off",
            ", at the quick scale: a year's fixtures, not the figures of record" if args.quick else ""),
        "",
        "| Program | Case | Goal | Figure | Within |",
        "|---|---|---|---|---|",
    ]
    def write():
        # Written after every program, so that a run stopped half way (a full disk, a timeout of the session) keeps
        # the figures it has taken.
        with open(args.out, "w") as f:
            f.write("\n".join(head + lines) + "\n")

    lines = []
    status = 0
    with tempfile.TemporaryDirectory() as out_dir:
        for program in programs:
            print("running", os.path.basename(program), flush=True)
            rows, code, stderr, before, after, seconds = measure(program, out_dir, args.timeout, args.quick)
            if code != 0 or not rows or any(r[4] is False for r in rows):
                status = 1
            lines.append("| `%s` | | | | load %.1f → %.1f, %.0f s%s |" % (
                os.path.basename(program), before, after, seconds, ", exit %d" % code if code else ""))
            for _, case, goal, figure, held in rows:
                lines.append("| | `%s` | %s | %s | %s |" % (
                    case, goal, figure, "no goal" if held is None else "yes" if held else "**no**"))
            if code != 0 and stderr:
                said = [l for l in stderr.splitlines() if l.strip()]
                failed = [i for i, l in enumerate(said) if "failed or missed their goal" in l]
                said = said[failed[-1]:] if failed else said[-3:]
                for line in said[-6:]:
                    lines.append("| | | | | %s |" % line.strip().replace("|", "/"))
            write()

    write()
    print("written", args.out)
    return status


if __name__ == "__main__":
    sys.exit(main())
