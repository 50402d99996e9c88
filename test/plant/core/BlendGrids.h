#pragma once

// Grids of the combined grading as the form lays them out, for the core tests: c_gr from sieve rows, Sub_d_gr with
// its named rows and columns, a_gr with the named cells the cores read and write.
#include "framework/core/GridAccess.h"
#include "plant/aggregate/core/CombinedGrading.h"
#include "qcdb/core/RowSet.h"
#include "widgets/core/QcGridModel.h"

namespace blendtest {

struct SieveRow
{
    QString code;
    QString name;
    QString jorip;
    QString rMax, rMin;
    QString masses[4];
};

// c_gr with the sieve rows (the pan last, code "9000") and the 조립률 row.
inline void loadSieves(QcGridModel& c_gr, const QList<SieveRow>& sieves, int current = 1)
{
    CGrid_Setup(c_gr);
    qcdb::RowSet rs;
    rs.columns = {"SIEVE_CD", "ORDNO", "LOGNO",      "R_MAX",      "R_MIN",      "GUP",        "GDOWN",
                  "SIEVE_NM", "JORIP", "SIEVE_AMT1", "SIEVE_AMT2", "SIEVE_AMT3", "SIEVE_AMT4", "UYN"};
    int ord = 0;
    for (const SieveRow& s : sieves) {
        const bool pan = s.code == "9000";
        rs.rows << QVariantList{s.code,      pan ? QString("9000") : QString::number(++ord),
                                QString(),   s.rMax,
                                s.rMin,      s.name,
                                s.name,      s.name,
                                s.jorip,     s.masses[0],
                                s.masses[1], s.masses[2],
                                s.masses[3], QString("Y")};
    }
    CGrid_LoadRows(c_gr, rs, current);
}

inline void subDGrid(QcGridModel& g)
{
    g.clear();
    g.setColCount(8);
    g.setRowCount(5);
    g.setFixedRows(1);
    g.setFixedCols(2);
    g.setColumnHeaders({"", "구분", "자재1", "자재2", "자재3", "자재4", "합계", "조립률"});
    g.setRowHeaders({"", "사용자재", "비고", "계산된배합비", "최종보정배합비"});
}

inline void dGrid(QcGridModel& g)
{
    g.clear();
    g.setColCount(6);
    g.setRowCount(3);
    g.setFixedRows(1);
    g.setColumnHeaders({"", "구분", "자재1", "자재2", "자재3", "자재4"});
    g.setRowHeaders({"", "사용자재", "비고"});
}

// a_gr with one named cell per column in row 0.
inline void aGrid(QcGridModel& g)
{
    const QStringList names = {"JORIP",        "LA_RE_JORIP",    "USE_ITEM_NM1",   "USE_ITEM_NM2",   "USE_ITEM_NM3",
                               "USE_ITEM_NM4", "REMARK1",        "REMARK2",        "REMARK3",        "REMARK4",
                               "LOAD_0005",    "LOAD_0005_SUB1", "LOAD_0005_SUB2", "LOAD_0005_SUB3", "LOAD_0005_SUB4",
                               "품명",         "ITEM_NM",        "ITEM_CD"};
    g.clear();
    g.setColCount(int(names.size()));
    g.setRowCount(1);
    QStringList tags;
    for (int i = 0; i < names.size(); ++i)
        tags << QString("[%1,0]=%2").arg(i).arg(names[i]);
    g.setColumnHeaders(tags);
}

inline QString at(const QcGridModel& g, const QString& col, int row)
{
    return Grid_GetCellByCol(g, col, row);
}
inline QString cell(const QcGridModel& g, const QString& col, const QString& row)
{
    return Grid_GetCellByRow(g, Grid_ColByName(g, col), row);
}

} // namespace blendtest
