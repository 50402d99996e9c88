// Preloaded into a bench run (LD_PRELOAD) to keep the plan SQLite chooses for every statement the program prepares:
// each prepared text is followed by its EXPLAIN QUERY PLAN on the same connection (the same statistics and temporary
// tables) and both are appended to the file QC_PLAN_LOG names. Built and used by capture.sh; never linked into the
// program or the benches.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

typedef int (*prepare16_fn)(sqlite3*, const void*, int, sqlite3_stmt**, const void**);
typedef int (*prepare8_fn)(sqlite3*, const char*, int, sqlite3_stmt**, const char**);

// The SQLite library's own function: the one after this file in the search order (it is linked to the library, so
// that the library is in the global scope even when Qt's driver plugin is loaded with RTLD_LOCAL).
static void* real(const char* name)
{
    void* fn = dlsym(RTLD_NEXT, name);
    if (!fn) {
        void* lib = dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_GLOBAL);
        fn = lib ? dlsym(lib, name) : NULL;
    }
    if (!fn) {
        fprintf(stderr, "sqlite_plans: %s not found\n", name);
        abort();
    }
    return fn;
}

static prepare8_fn real_prepare_v2(void)
{
    static prepare8_fn fn;
    if (!fn)
        fn = (prepare8_fn)real("sqlite3_prepare_v2");
    return fn;
}

// Statements that read or write rows; set-up (PRAGMA, CREATE, BEGIN …) has no plan worth keeping.
static int planned(const char* sql)
{
    while (*sql == ' ' || *sql == '\n' || *sql == '\t' || *sql == '(')
        ++sql;
    static const char* verbs[] = {"SELECT", "INSERT", "UPDATE", "DELETE", "WITH", "REPLACE"};
    for (size_t i = 0; i < sizeof verbs / sizeof *verbs; ++i)
        if (strncasecmp(sql, verbs[i], strlen(verbs[i])) == 0)
            return 1;
    return 0;
}

static void keepPlan(sqlite3* db, const char* sql)
{
    const char* path = getenv("QC_PLAN_LOG");
    if (!path || !sql || !planned(sql))
        return;
    size_t n = strlen(sql) + 32;
    char* eqp = malloc(n);
    snprintf(eqp, n, "EXPLAIN QUERY PLAN %s", sql);
    sqlite3_stmt* st = NULL;
    FILE* out = fopen(path, "a");
    if (!out) {
        free(eqp);
        return;
    }
    const char* file = sqlite3_db_filename(db, "main");
    fprintf(out, "@@DB %s\n@@SQL %s\n", file ? file : "", sql);
    if (real_prepare_v2()(db, eqp, -1, &st, NULL) == SQLITE_OK && st) {
        while (sqlite3_step(st) == SQLITE_ROW)
            fprintf(out, "@@PLAN %d %d %s\n", sqlite3_column_int(st, 0), sqlite3_column_int(st, 1),
                    (const char*)sqlite3_column_text(st, 3));
    } else {
        fprintf(out, "@@PLAN - - (no plan: %s)\n", sqlite3_errmsg(db));
    }
    sqlite3_finalize(st);
    fprintf(out, "@@END\n");
    fclose(out);
    free(eqp);
}

int sqlite3_prepare16_v2(sqlite3* db, const void* sql, int bytes, sqlite3_stmt** st, const void** tail)
{
    static prepare16_fn fn;
    if (!fn)
        fn = (prepare16_fn)real("sqlite3_prepare16_v2");
    int rc = fn(db, sql, bytes, st, tail);
    if (rc == SQLITE_OK && st && *st)
        keepPlan(db, sqlite3_sql(*st));
    return rc;
}

int sqlite3_prepare_v2(sqlite3* db, const char* sql, int bytes, sqlite3_stmt** st, const char** tail)
{
    int rc = real_prepare_v2()(db, sql, bytes, st, tail);
    if (rc == SQLITE_OK && st && *st)
        keepPlan(db, sqlite3_sql(*st));
    return rc;
}
