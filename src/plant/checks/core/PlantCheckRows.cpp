#include "plant/checks/core/PlantCheckRows.h"

#include "framework/core/GridAccess.h"
#include "qcdb/core/RowSet.h"
#include "widgets/core/QcGridModel.h"

using namespace Qt::StringLiterals;

namespace plantCheck {

namespace {

void emptyRow(QcGridModel& g, int row)
{
    for (int c = 1; c < g.colCount(); ++c)
        g.setCellText(c, row, QString());
    const int del = Grid_ColByName(g, u"삭제"_s);
    if (del >= 0) {
        g.removeCheckBox(del, row);
        g.addCheckBox(del, row, false);
    }
}

QString stateOf(const RowFields& fields, const QString& place)
{
    QStringList parts;
    for (const auto& [name, value] : fields)
        parts << name + u'=' + value;
    parts << u"ORDNO="_s + place.trimmed();
    return parts.join(u'\n');
}

} // namespace

void DetailGrid_Layout(QcGridModel& g, const QList<RowColumn>& columns, const QStringList& stored)
{
    QList<RowColumn> all = {{QString(), QString(), 20}, {u"삭제"_s, u"삭제"_s, 40}};
    all += columns;
    all << RowColumn{u"SUB_IN_CD"_s, QString(), 0} << RowColumn{u"ORDNO"_s, QString(), 0};
    g.setColCount(all.size());
    g.setRowCount(2);
    g.setFixedRows(1);
    g.setFixedCols(1);
    QStringList names;
    for (const RowColumn& c : all)
        names << c.name;
    g.setColumnHeaders(names);
    for (int c = 0; c < all.size(); ++c) {
        g.setCellText(c, 0, all[c].caption);
        g.setColWidth(c, all[c].width);
        if (stored.contains(all[c].name) || all[c].name == u"SUB_IN_CD")
            g.setCellTag(c, 0, 100);
    }
    emptyRow(g, 1);
}

void DetailGrid_Clear(QcGridModel& g)
{
    g.beginUpdate();
    g.setRowCount(g.fixedRows() + 1);
    emptyRow(g, g.fixedRows());
    g.endUpdate();
}

int DetailGrid_AddRow(QcGridModel& g)
{
    const int row = g.rowCount();
    g.setRowCount(row + 1);
    emptyRow(g, row);
    return row;
}

int DetailGrid_InsertRow(QcGridModel& g, int row)
{
    if (row < g.fixedRows() || row >= g.rowCount())
        row = g.fixedRows();
    g.insertRows(row, 1);
    emptyRow(g, row);
    return row;
}

void DetailGrid_Fill(QcGridModel& g, const qcdb::RowSet& rows)
{
    g.beginUpdate();
    g.setRowCount(g.fixedRows() + 1);
    emptyRow(g, g.fixedRows());
    QList<QPair<int, int>> at; // grid column, result column
    for (int c = 1; c < g.colCount(); ++c) {
        const QString name = g.columnHeaders().value(c);
        const int i = name.isEmpty() ? -1 : rows.indexOf(name);
        if (i >= 0)
            at.append({c, i});
    }
    for (int r = 0; r < rows.size(); ++r) {
        const int row = r == 0 ? g.fixedRows() : DetailGrid_AddRow(g);
        for (const auto& [c, i] : at)
            g.setCellText(c, row, rows.text(r, i));
    }
    g.endUpdate();
}

RowFields DetailRow_Fields(const QcGridModel& g, int row, const QStringList& stored)
{
    RowFields out;
    for (const QString& name : stored)
        out.append({name, Grid_GetCellByCol(g, name, row)});
    out.append({u"SUB_IN_CD"_s, Grid_GetCellByCol(g, u"SUB_IN_CD"_s, row).trimmed()});
    return out;
}

bool DetailRow_Blank(const QcGridModel& g, int row, const QStringList& stored)
{
    for (const QString& name : stored)
        if (!Grid_GetCellByCol(g, name, row).trimmed().isEmpty())
            return false;
    return true;
}

LoadedRows DetailRows_Loaded(const QcGridModel& g, const QStringList& stored)
{
    LoadedRows out;
    for (int r = g.fixedRows(); r < g.rowCount(); ++r) {
        const QString sub = Grid_GetCellByCol(g, u"SUB_IN_CD"_s, r).trimmed();
        if (!sub.isEmpty())
            out.insert(sub, stateOf(DetailRow_Fields(g, r, stored), Grid_GetCellByCol(g, u"ORDNO"_s, r)));
    }
    return out;
}

QList<RowFields> DetailRows_ToSend(const QcGridModel& g, const QStringList& stored, const LoadedRows& loaded)
{
    QList<RowFields> out;
    for (int r = g.fixedRows(); r < g.rowCount(); ++r) {
        const int place = r - g.fixedRows() + 1;
        const RowFields fields = DetailRow_Fields(g, r, stored);
        const QString sub = fields.last().second;
        if (sub.isEmpty() ? DetailRow_Blank(g, r, stored) : loaded.value(sub) == stateOf(fields, QString::number(place)))
            continue;
        RowFields row = {{u"ORDNO"_s, QString::number(place)}};
        row += fields;
        out << row;
    }
    return out;
}

} // namespace plantCheck
