#!/usr/bin/env python3
"""Shows every bench case's goal beside its newest figure on SQLite and on PostgreSQL, from bench/figures.md.

    python3 bench/summary.py [--figures bench/figures.md] [--write bench/README.md] [--check]

bench/figures.md holds the tables `bench/measure.py` writes, one section per run, and tables written by hand in the
same columns (Program, Case, Goal, Figure or Before/After, Within). Every table is a run: its date and start time are
the first ones named in the text just above it, else in its heading, else those of the table before it; of two runs
of the same date without a time the later in the file is the newer. The machine's load is the program row's
("load 1.1 → 1.0") or, where a table has none, the first load average named above it.

Without options the tables are printed (Markdown, one per program); --write replaces what stands between the two
marker lines in the given file; --check exits 1 when a case's newest figure is over its goal or ended in an error, or
a program's newest run failed before giving figures, and names each.
"""

import argparse
import collections
import os
import re
import sys
import textwrap

from measure import NO_GOAL, verdict

BEGIN = "<!-- bench/summary.py: begin (regenerate with python3 bench/summary.py --write bench/README.md) -->"
END = "<!-- bench/summary.py: end -->"

DATE = re.compile(r"\b(\d{4}-\d{2}-\d{2})\b")
TIME = re.compile(r"(?<![\d:])([01]?\d|2[0-3]):([0-5]\d)(?![\d:])")
ROW_LOAD = re.compile(r"load ([\d.]+) → ([\d.]+)")
ROW_EXIT = re.compile(r"\bexit (\d+)")
TEXT_LOAD = re.compile(r"load(?: average)? (?:about |of )?(\d+(?:\.\d+)?(?:[–-]\d+(?:\.\d+)?)?)")
# Google Benchmark's own parts of a case name, which differ between runs of the same case.
RUN_PARTS = re.compile(r"/(?:iterations|repeats|repetitions|min_time|threads):[^/]+|/manual_time|/real_time|"
                       r"_(?:median|mean|stddev|cv)$")
DATABASES = ("SQLite", "PostgreSQL")

Run = collections.namedtuple("Run", "number heading date time order")
Figure = collections.namedtuple("Figure", "run position goal figure within load")


def cells(line):
    return [c.strip() for c in line.strip().strip("|").split("|")]


def unquote(text):
    return text.replace("`", "").strip()


def case_and_database(name):
    """('BM_LotOpen/Fine', 'PostgreSQL') from 'BM_LotOpen/Fine/PostgreSQL/iterations:1/repeats:15'."""
    name = RUN_PARTS.sub("", name)
    parts = name.split("/")
    for database in DATABASES:
        if database in parts:
            parts.remove(database)
            return "/".join(parts), database
        if parts[0].endswith("_" + database):
            parts[0] = parts[0][:-len(database) - 1]
            return "/".join(parts), database
    return name, None


def within_of(text):
    text = text.replace("*", "").strip().lower()
    if text.startswith("no goal"):
        return None
    if text.startswith("yes"):
        return True
    if text.startswith("no"):
        return False
    return None


def read_figures(path):
    """Every row of every figure table: {(program, case): {database: [Figure, ...]}}, the cases in the order met, the
    runs, and {program: text} for a program whose newest run ended without a figure (it failed before its cases)."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    figures = collections.defaultdict(lambda: collections.defaultdict(list))
    order = []
    runs = []
    heading, text_above, section_text = "", [], []
    last_date, last_time = "", ""
    position = 0
    program_runs = collections.defaultdict(list)  # program: [[run, position, exit status, cases], ...]
    i = 0
    while i < len(lines):
        line = lines[i]
        if line.startswith("#"):
            heading, text_above, section_text = line.lstrip("#").strip(), [], []
            i += 1
            continue
        is_table = (line.startswith("|") and i + 1 < len(lines) and re.match(r"^\|[\s|:-]+\|$", lines[i + 1].strip()))
        if not is_table:
            text_above.append(line)
            section_text.append(line)
            i += 1
            continue
        header = [h.lower() for h in cells(line)]
        table_end = i + 2
        while table_end < len(lines) and lines[table_end].startswith("|"):
            table_end += 1
        if "case" not in header or "goal" not in header or "within" not in header:
            i = table_end
            continue
        above = " ".join(text_above)
        date_found = DATE.search(above) or DATE.search(heading) or DATE.search(" ".join(section_text))
        time_found = TIME.search(above) or TIME.search(heading)
        date = date_found.group(1) if date_found else last_date
        time = "%02d:%s" % (int(time_found.group(1)), time_found.group(2)) if time_found else ""
        # A table without a time of its own is taken as no older than the one before it on the same date.
        since = time or (last_time if date == last_date else "")
        last_date, last_time = date, since
        run = Run(len(runs) + 1, heading, date, time, since)
        runs.append(run)
        text_load = TEXT_LOAD.search(above) or TEXT_LOAD.search(" ".join(section_text)) or TEXT_LOAD.search(heading)
        column = {name: header.index(name) for name in ("program", "case", "goal", "within")}
        column["figure"] = header.index("figure") if "figure" in header else header.index("after")
        program, load = "", text_load.group(1) if text_load else ""
        for row in lines[i + 2:table_end]:
            values = cells(row)
            if len(values) < len(header):
                continue
            if values[column["program"]]:
                program = unquote(values[column["program"]]).split()[0]
                load = text_load.group(1) if text_load else ""
                position += 1
                program_runs[program].append([run, position, 0, 0])
            row_load = ROW_LOAD.search(values[column["within"]])
            if row_load:
                load = "%s → %s" % row_load.groups()
            row_exit = ROW_EXIT.search(values[column["within"]])
            if row_exit and program:
                program_runs[program][-1][2] = int(row_exit.group(1))
            name = unquote(values[column["case"]])
            if not name or not program:
                continue
            program_runs[program][-1][3] += 1
            case, database = case_and_database(name)
            goal = values[column["goal"]].strip()
            if goal in (NO_GOAL, "—", "-"):
                goal = ""
            position += 1
            if (program, case) not in figures:
                order.append((program, case))
            figure = values[column["figure"]].replace("*", "").strip()
            # A case that ended in an error has no figure to hold against a goal, and fails as measure.py says.
            within = verdict(goal, figure.startswith("error"), within_of(values[column["within"]]))
            figures[(program, case)][database].append(Figure(run, position, goal, figure, within, load))
        text_above = []
        i = table_end
    failed = {}
    for program, entries in program_runs.items():
        run, _, status, cases = max(entries, key=lambda e: (e[0].date, e[0].order, e[1]))
        if status and not cases:
            failed[program] = "run %d of %s%s exited %d without a figure" % (
                run.number, run.date, " " + run.time if run.time else "", status)
    return figures, order, runs, failed


def newest(rows):
    return max(rows, key=lambda r: (r.run.date, r.run.order, r.position))


def run_text(fig):
    return "run %d of %s%s, load %s" % (fig.run.number, fig.run.date or "no date",
                                        " " + fig.run.time if fig.run.time else "", fig.load or "not noted")


def summarise(figures, order, runs, failed):
    """The Markdown tables and the list of cases over their goal (and of programs whose newest run failed)."""
    by_program = collections.OrderedDict()
    for program, case in sorted(order, key=lambda k: k[0]):
        by_program.setdefault(program, []).append(case)
    over, no_goal, counted = [], 0, 0
    out = []
    for program, cases in by_program.items():
        sides = [d for d in DATABASES + (None,) if any(figures[(program, c)].get(d) for c in cases)]
        titles = {"SQLite": "SQLite", "PostgreSQL": "PostgreSQL", None: "Other" if len(sides) > 1 else "Figure"}
        rows = []
        for case in cases:
            latest = {d: newest(found) for d, found in figures[(program, case)].items() if found}
            goals = collections.OrderedDict()
            for d in sides:
                if d in latest and latest[d].goal:
                    goals.setdefault(latest[d].goal, []).append(titles[d])
            figure_cells, missed = [], []
            for d in sides:
                fig = latest.get(d)
                if not fig:
                    figure_cells.append("")
                    continue
                counted += 1
                if fig.within is False:
                    figure_cells.append("**%s**" % fig.figure)
                    missed.append(titles[d])
                    over.append("%s %s%s: %s (%s)" % (
                        program, case, "/" + d if d else "", "ended in an " + fig.figure
                        if fig.figure.startswith("error") else "%s, over its goal %s" % (fig.figure, fig.goal),
                        run_text(fig)))
                else:
                    no_goal += not fig.goal
                    figure_cells.append(fig.figure)
            if missed:
                within = "**no**" + (": " + ", ".join(missed) if len(latest) > 1 else "")
            elif all(latest[d].within is None for d in latest):
                within = "no goal"
            else:
                within = "yes"
            if len(goals) > 1:
                goal = " / ".join("%s (%s)" % (g, ", ".join(ds)) for g, ds in goals.items())
            else:
                goal = next(iter(goals), "(none)")
            # The table shows each figure's load beside it; the run's date stays in bench/figures.md.
            run_cells = ["load %s" % (latest[d].load or "not noted") for d in sides if d in latest]
            run_cell = run_cells[0] if len(set(run_cells)) == 1 else "; ".join(
                "%s: %s" % (titles[d], c) for d, c in zip([d for d in sides if d in latest], run_cells))
            rows.append(["`%s`" % case, goal] + figure_cells + [within, run_cell])
        one_run = len(set(r[-1] for r in rows)) == 1
        out.append("")
        out.append("### `%s`%s" % (program, " (%s)" % rows[0][-1] if one_run else ""))
        out.append("")
        if program in failed:
            out += ["**Its newest run failed:** %s; the figures below are older." % failed[program], ""]
        columns = ["Case", "Goal"] + [titles[d] for d in sides] + ["Within"] + ([] if one_run else ["Load"])
        out.append("| " + " | ".join(columns) + " |")
        out.append("|---" * len(columns) + "|")
        for row in rows:
            out.append("| " + " | ".join(row[:len(columns)]) + " |")
    missed = len(over)
    head = textwrap.wrap(
        "%d figures of %d cases in %d programs: %d within their goal, %d over it or failed, %d of a case that states "
        "no goal. Each is the newest figure of its case and database in bench/figures.md." % (
            counted, len(order), len(by_program), counted - missed - no_goal, missed, no_goal), 120) + [""]
    for program in sorted(failed):
        over.append("%s: %s" % (program, failed[program]))
        if program not in by_program:
            head += ["**`%s` has no figure:** %s." % (program, failed[program]), ""]
    return head + out, over


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--figures", default=os.path.join(here, "figures.md"))
    parser.add_argument("--write", metavar="FILE", help="replace the text between the marker lines of FILE")
    parser.add_argument("--check", action="store_true", help="exit 1 if a case's newest figure is over its goal or failed")
    args = parser.parse_args()

    figures, order, runs, failed = read_figures(args.figures)
    if not order:
        sys.exit("no figure tables in %s" % args.figures)
    lines, over = summarise(figures, order, runs, failed)
    if args.write:
        with open(args.write, encoding="utf-8") as f:
            text = f.read()
        if text.count(BEGIN) != 1 or text.count(END) != 1 or text.index(BEGIN) > text.index(END):
            sys.exit("%s: the marker lines are missing or out of order:\n%s\n%s" % (args.write, BEGIN, END))
        before, rest = text.split(BEGIN, 1)
        after = rest.split(END, 1)[1]
        with open(args.write, "w", encoding="utf-8") as f:
            f.write(before + BEGIN + "\n" + "\n".join(lines) + "\n\n" + END + after)
        print("written", args.write)
    elif not args.check:
        print("\n".join(lines))
    if args.check and over:
        print("%d figure(s) over their goal or failed:" % len(over), file=sys.stderr)
        for line in over:
            print("  " + line, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
