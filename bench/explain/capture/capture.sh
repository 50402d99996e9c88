#!/bin/sh
# Keeps the plans of every statement one bench run prepares, on SQLite and on PostgreSQL, in bench/explain/<name>.md.
#   bench/explain/capture/capture.sh <bench binary> <name> "<title>" [filter] [skip]
# Run it once the bench's full-size fixtures exist (a first plain run writes them), so that only the bench's own work
# is kept. SQLite: sqlite_plans.c is preloaded and asks SQLite for the plan of each statement as it is prepared.
# PostgreSQL (when QC_TEST_PG names a server and QC_PG_LOG its log file): auto_explain is loaded and switched on for
# the bench's own sessions through PGOPTIONS (the login is a superuser's; the server needs only
# log_line_prefix = '%m [%p] %d %a ', which a reload sets, so a running figure server need not restart), and only their entries (PGAPPNAME names them) are kept; QC_PG_CONN (a libpq connection
# string of that server) is used to count the rows of the tables read whole. filter is a --benchmark_filter for both
# (default all cases); skip a pattern of statements left out.
set -eu
bench=$1 name=$2 title=$3 filter=${4:-.} skip=${5:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/qc-plans.XXXXXX)
trap 'rm -rf "$work"' EXIT
cc -shared -fPIC -O1 -o "$work/sqlite_plans.so" "$here/sqlite_plans.c" -lsqlite3 -ldl
QC_PLAN_LOG="$work/sqlite.log" LD_PRELOAD="$work/sqlite_plans.so" \
    env -u QC_TEST_PG "$bench" --benchmark_filter="$filter" --benchmark_min_time=0.01 >/dev/null ||
    echo "capture: the SQLite run exited $? (a case over its goal or in error)" >&2
pglog=-
if [ -n "${QC_TEST_PG:-}" ] && [ -n "${QC_PG_LOG:-}" ]; then
    start=$(stat -c %s "$QC_PG_LOG")
    PGAPPNAME=qc-plans-$$ PGOPTIONS="-c session_preload_libraries=auto_explain -c auto_explain.log_min_duration=0 -c auto_explain.log_analyze=on -c auto_explain.log_buffers=on \
-c auto_explain.log_nested_statements=on" \
        "$bench" --benchmark_filter="$filter.*PostgreSQL|PostgreSQL.*$filter" --benchmark_min_time=0.01 >/dev/null ||
        echo "capture: the PostgreSQL run exited $? (a case over its goal or in error)" >&2
    sleep 1
    tail -c +"$((start + 1))" "$QC_PG_LOG" >"$work/pg.log"
    pglog=$work/pg.log
fi
PGAPPNAME=qc-plans-$$ python3 "$here/plans.py" "$name" "$title" "$work/sqlite.log" "$pglog" "${QC_PG_CONN:-}" "$here/../$name.md" "$skip"
echo "written: bench/explain/$name.md"
