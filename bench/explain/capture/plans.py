#!/usr/bin/env python3
"""Writes a bench's plan file (bench/explain/<name>.md) from what capture.sh kept of one run: the SQLite statements
with their EXPLAIN QUERY PLAN (sqlite_plans.c) and the PostgreSQL server log's auto_explain entries of the bench's own
sessions. The file opens with the tables read whole and their row counts in the fixture."""
import os
import re
import sqlite3
import subprocess
import sys

KEYWORDS = {"WHERE", "ON", "JOIN", "LEFT", "RIGHT", "INNER", "OUTER", "CROSS", "ORDER", "GROUP", "UNION", "LIMIT",
            "USING", "SET", "VALUES", "HAVING", "NATURAL", "FULL", "WITH", "AND", "OR", "SELECT", "EXCEPT",
            "INTERSECT", "WINDOW", "RETURNING"}


def aliases(sql):
    """Maps each name a statement reads a table by (the table or its alias) to the table."""
    found = {}
    for m in re.finditer(r'(?i)\b(?:FROM|JOIN|INTO|UPDATE)\s+([\w."]+)(?:\s+(?:AS\s+)?([\w"]+))?', sql):
        table = m.group(1).strip('"')
        found.setdefault(table.upper(), table)
        alias = (m.group(2) or "").strip('"')
        if alias and alias.upper() not in KEYWORDS:
            found.setdefault(alias.upper(), table)
    return found


def view_aliases(db):
    """The names the views of a SQLite database read their tables by."""
    try:
        con = sqlite3.connect("file:" + db + "?mode=ro", uri=True)
        found = {}
        for (sql,) in con.execute("SELECT sql FROM sqlite_master WHERE type = 'view'"):
            for k, v in aliases(sql or "").items():
                found.setdefault(k, v)
        con.close()
        return found
    except Exception:
        return {}


# The driver's catalogue reads and the bench's own fixture marker: no statement of the program.
SETUP = re.compile(r"(?i)\b(sqlite_master|sqlite_temp_master|pg_class|pg_database|pg_namespace|pg_attribute|pg_type|"
                   r"pg_index|information_schema|BENCH_FIXTURE)\b")


def read_sqlite(path):
    entries, cur = [], None
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("@@DB "):
                cur = {"db": line[5:], "sql": "", "plan": []}
            elif line.startswith("@@SQL ") and cur is not None:
                cur["sql"] = line[6:]
            elif line.startswith("@@PLAN ") and cur is not None:
                _, node, parent, detail = line.split(" ", 3)
                cur["plan"].append((node, parent, detail))
            elif line.startswith("@@END") and cur is not None:
                entries.append(cur)
                cur = None
            elif cur is not None and cur["sql"] and not cur["plan"]:
                cur["sql"] += " " + line.strip()  # a statement written over several lines
    return entries


def tree(plan):
    """The plan as the sqlite3 shell draws it."""
    children, depth, out = {}, {}, []
    for node, parent, detail in plan:
        children.setdefault(parent, []).append((node, detail))

    def walk(parent, prefix):
        kids = children.get(parent, [])
        for i, (node, detail) in enumerate(kids):
            last = i == len(kids) - 1
            out.append(prefix + ("`--" if last else "|--") + detail)
            walk(node, prefix + ("   " if last else "|  "))

    walk("0", "")
    if not out:
        out = [d for _, _, d in plan]
    return out


def read_pg(path):
    """auto_explain entries (text format) of the log: (database, statement, plan lines)."""
    entries, cur = [], None
    head = re.compile(r"^\S+ \S+ \S+ \[\d+\] (\S*) (\S*) ?LOG:  duration: [\d.]+ ms  plan:")
    app = os.environ.get("PGAPPNAME", "")
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            m = head.match(line)
            if m:
                # Only the bench's own sessions (capture.sh names them), when the log names each session's program.
                if app and m.group(2) not in (app, "LOG:"):
                    cur = None
                    continue
                cur = {"db": m.group(1), "sql": "", "plan": [], "in_plan": False}
                entries.append(cur)
                continue
            if cur is None:
                continue
            if not line.startswith("\t"):
                cur = None
                continue
            text = line[1:]
            if text.startswith("Query Text: "):
                cur["sql"] = re.sub(r"^PREPARE \w+ AS ", "", text[len("Query Text: "):])
            elif not cur["in_plan"] and "(cost=" not in text and "(actual" not in text and not text.startswith(" "):
                cur["sql"] += " " + text.strip()
            else:
                cur["in_plan"] = True
                cur["plan"].append(text)
    return entries


def sqlite_count(db, table):
    try:
        con = sqlite3.connect("file:" + db + "?mode=ro", uri=True)
        n = con.execute('SELECT COUNT(*) FROM "%s"' % table).fetchone()[0]
        con.close()
        return n
    except Exception:
        return None


def pg_count(conn, db, table):
    try:
        out = subprocess.run(["psql", "-X", "-At", "-d", conn + " dbname=" + db, "-c",
                              'SELECT COUNT(*) FROM "%s"' % table.lower()], capture_output=True, text=True,
                             timeout=120)
        return int(out.stdout.strip()) if out.returncode == 0 else None
    except Exception:
        return None


def short(sql, n=100):
    return sql if len(sql) <= n else sql[:n]


def main():
    name, title, sqlite_log, pg_log, pg_conn, out_path = sys.argv[1:7]
    skip = re.compile(sys.argv[7]) if len(sys.argv) > 7 and sys.argv[7] else None
    lite = read_sqlite(sqlite_log) if sqlite_log != "-" and os.path.exists(sqlite_log) else []
    pg = read_pg(pg_log) if pg_log != "-" else []
    if skip:
        lite = [e for e in lite if not skip.search(e["sql"])]
        pg = [e for e in pg if not skip.search(e["sql"])]

    def unique(entries):
        seen, out = {}, []
        for e in entries:
            key = e["sql"]
            if key in seen:
                seen[key]["runs"] += 1
                continue
            e["runs"] = 1
            seen[key] = e
            out.append(e)
        return out

    lite = [e for e in lite if not SETUP.search(e["sql"])]
    pg = [e for e in pg if not SETUP.search(e["sql"])]
    lite, pg = unique(lite), unique(pg)
    views = {}
    scans = []
    counts = {}
    for e in lite:
        if e["db"] not in views:
            views[e["db"]] = view_aliases(e["db"])
        names = dict(views[e["db"]])
        names.update(aliases(e["sql"]))
        # A subquery SQLite materialises or runs as a co-routine is scanned by its own name, which may also be the
        # alias some view gives a table: it holds only the subquery's rows, not the table's.
        subqueries = {m.group(2).upper() for _, _, detail in e["plan"]
                      for m in [re.match(r"(MATERIALIZE|CO-ROUTINE) (\S+)", detail)] if m}
        for _, _, detail in e["plan"]:
            m = re.match(r"SCAN (\S+)", detail)
            if not m or m.group(1).startswith("(") or m.group(1).upper() in subqueries:
                continue
            table = names.get(m.group(1).upper(), m.group(1))
            key = ("SQLite", e["db"], table)
            if key not in counts:
                counts[key] = sqlite_count(e["db"], table)
            scans.append(("SQLite", detail.split(" ", 2)[0] + " " + table, counts[key], e["sql"]))
    for e in pg:
        for text in e["plan"]:
            m = re.search(r"(Seq Scan|Index Only Scan|Index Scan|Bitmap Heap Scan) on (\S+)", text)
            if not m or m.group(1) != "Seq Scan":
                continue
            table = m.group(2).strip('"')
            key = ("PostgreSQL", e["db"], table)
            if key not in counts:
                counts[key] = pg_count(pg_conn, e["db"], table)
            scans.append(("PostgreSQL", "Seq Scan " + table, counts[key], e["sql"]))

    lines = ["# " + title, "",
             "The statements one run of `%s` prepared (the fixture already written, so only the bench's own work),"
             " each once with the number of times it ran, and their plans: SQLite's EXPLAIN QUERY PLAN on the same"
             " connection at the moment it was prepared (the statistics the program gathers itself) and PostgreSQL's"
             " EXPLAIN ANALYZE of the run itself (auto_explain for the bench's sessions only). Made with"
             " `bench/explain/capture/capture.sh`." % name, "",
             "## Full scans", "",
             "Tables read whole, with their row count in the fixture.", ""]
    seen = set()
    for backend, what, n, sql in scans:
        key = (backend, what, sql)
        if key in seen:
            continue
        seen.add(key)
        lines.append("- %s %s (%s rows): `%s`" % (backend, what, "?" if n is None else "{:,}".format(n),
                                                 short(sql).replace("`", "'")))
    if not scans:
        lines.append("- none")
    lines += ["", "## SQLite", ""]
    for e in lite:
        lines.append(e["sql"] + ("  (ran %d times)" % e["runs"] if e["runs"] > 1 else ""))
        lines += ["```"] + tree(e["plan"]) + ["```", ""]
    lines += ["## PostgreSQL", ""]
    if not pg:
        lines += ["(not captured)", ""]
    for e in pg:
        lines.append(e["sql"] + ("  (ran %d times)" % e["runs"] if e["runs"] > 1 else ""))
        lines += ["```"] + e["plan"] + ["```", ""]
    with open(out_path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines).rstrip() + "\n")


if __name__ == "__main__":
    main()
