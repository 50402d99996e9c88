/*
 * Builds the header grid and the test grid of a record definition, so that tests can fill cells by
 * name, run the definition's calculation and read the results back from the same grids.
 */
#pragma once

#include "framework/core/GridAccess.h"
#include "testrecords/core/FinesCalc.h"
#include "testrecords/core/OrganicImpurityCalc.h"
#include "testrecords/core/ParticleShapeCalc.h"
#include "testrecords/core/TestRecordLayout.h"
#include "testrecords/core/TestRecordMember.h"
#include "testrecords/fresh/core/ChlorideCalc.h"
#include "testrecords/fresh/core/UnitMassCalc.h"
#include "widgets/core/QcGridModel.h"

#include <QStringList>

// The five aggregate tests.
inline QList<const TestRecordDef*> aggregateTests()
{
    return {&UnitMassDef(), &ChlorideDef(), &OrganicImpurityDef(), &FinesDef(), &ParticleShapeDef()};
}

// An aggregate test record laid out as its form lays it out, addressed by the grids' names.
class AggregateRecord
{
public:
    // The grids must be set up before head() is called, because it finds its cell by name. The
    // definition is kept by reference and must outlive the record.
    explicit AggregateRecord(const TestRecordDef& member) : member(member)
    {
        setupHeaderGrid(a, &member);
        setupTestGrid(member, c);
        head("V_DIV", "1");
    }
    void head(const char* name, const QString& v) { Grid_SetNamed(a, QString::fromUtf8(name), v); }
    QString head(const char* name) { return Grid_GetNamed(a, QString::fromUtf8(name)); }
    void set(const char* col, const char* row, const QString& v) { Grid_SetCellByNames(c, col, row, v); }
    QString get(const char* col, const char* row) const { return Grid_GetCellByRow(c, Grid_ColByName(c, col), row); }
    // Both trials of a row.
    void trials(const char* row, const QString& v1, const QString& v2)
    {
        set("1회", row, v1);
        set("2회", row, v2);
    }
    // 1회, 2회, 평균 and 비고 of a row.
    QStringList line(const char* row) const
    {
        return {get("1회", row), get("2회", row), get("평균", row), get("비고", row)};
    }
    // A hidden row is one whose height is 0.
    bool shown(const char* row) const { return c.rowHeight(Grid_RowByName(c, row)) > 0; }
    // The definition's calc can be null, as the demo test's check shows, so it must be set before
    // this is called.
    void calc(int densityDecimals = 2) { member.calc(a, c, densityDecimals); }

    const TestRecordDef& member;
    QcGridModel a;
    QcGridModel c;
};
