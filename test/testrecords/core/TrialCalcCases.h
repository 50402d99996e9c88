#pragma once

#include "AggregateRecord.h"

#include <gtest/gtest.h>

// Tables of worked examples of the trial tests: each case types readings, decimals and standards into a record laid
// out by its definition, calculates, and checks cells and the lot decision.

// A cell as "row@column=text", the column a trial number ("1" for "1회") or a column name ("평균", "DECIMAL").
struct CellText
{
    QString row, col, text;
};

inline CellText parse(const QString& text)
{
    const int at = text.indexOf('@'), eq = text.indexOf('=');
    QString col = text.mid(at + 1, eq - at - 1);
    if (col.size() == 1 && col[0].isDigit())
        col += QStringLiteral("회");
    return {text.left(at), col, text.mid(eq + 1)};
}

struct CalcCase
{
    const char* name;
    const TestRecordDef& (*def)();
    QStringList typed;    // the readings, decimals and standards
    QStringList expected; // cells after the calculation
    const char* decision = nullptr;
};

inline void run(const CalcCase& c)
{
    SCOPED_TRACE(c.name);
    AggregateRecord rec(c.def());
    for (const QString& s : c.typed) {
        const CellText t = parse(s);
        Grid_SetCellByNames(rec.c, t.col, t.row, t.text);
    }
    rec.calc(0);
    for (const QString& s : c.expected) {
        const CellText t = parse(s);
        EXPECT_EQ(Grid_GetCellByRow(rec.c, Grid_ColByName(rec.c, t.col), t.row), t.text) << s.toStdString();
    }
    if (c.decision) {
        EXPECT_EQ(rec.head("DECISION"), QString::fromUtf8(c.decision));
    }
}
