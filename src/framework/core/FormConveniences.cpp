/*
 * Sets up grids for record lists and quality tables, keeps a list in date order, and stores small
 * per-form settings in INI files. The setup functions name the columns in the header list first,
 * because captions, widths and later lookups go through those names, and a name that is not there
 * is passed over silently. Hidden columns get width 0 and stay in the grid, so their codes can
 * still be read by name. Column widths must be saved before columns are hidden and shown again, as
 * showing takes the width from the saved list.
 */
#include "framework/core/FormConveniences.h"

#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "qcdb/core/IniFile.h"
#include "qcdb/core/QcDatabase.h"
#include "widgets/core/QcGridModel.h"

#include <QSqlQueryModel>
#include <QSqlRecord>

// Clears the cell contents too, so it has to run before captions or data are written.
void Grid_StdLook(QcGridModel& grid)
{
    grid.beginUpdate();
    grid.unhideAll();
    GridOptions& o = grid.options();
    o.fixedColor = QColor(236, 232, 216);
    grid.clear();
    grid.setFloatFormat(QString());
    o.checkExactClick = true;
    o.clickStartsEdit = true;
    o.alwaysShowEditor = false;
    o.keyboardRowDelete = false;
    o.hints = false;
    grid.endUpdate();
}

// Column indexes follow the order of the list. The tick box goes to column 1 whatever that entry
// is called, so the list needs the tick column as its second entry.
void RecordList_Columns(QcGridModel& grid, const QList<ListColumn>& columns)
{
    grid.beginUpdate();
    grid.setColCount(int(columns.size()));
    QStringList names;
    for (const ListColumn& col : columns)
        names << QString::fromUtf8(col.name);
    // Two separate things are set here: the names that lookups use, and below them the captions
    // shown in row 0.
    grid.setColumnHeaders(names);
    int c = 0;
    for (const ListColumn& col : columns) {
        grid.setCellText(c, 0, QString::fromUtf8(col.caption));
        grid.setColWidth(c, col.width);
        if (c >= 2)
            grid.setAlignment(c, 0, Qt::AlignCenter);
        ++c;
    }
    grid.addCheckBox(1, 0, false);
    grid.endUpdate();
}

void InsptList_Setup(QcGridModel& grid)
{
    grid.beginUpdate();
    // Must come first: it empties the cells and would wipe the captions written below.
    Grid_StdLook(grid);
    GridOptions& o = grid.options();
    o.gridLines = true;
    o.rangeSelect = true;
    o.disjointRowSelect = true;
    grid.setRowCount(2);
    grid.setColCount(13);
    grid.setFixedCols(1);
    grid.setFixedRows(1);
    // These names must be in place before the loop below, which finds its columns by them. A name
    // spelled differently in the two lists would leave that column without its caption and width.
    grid.setColumnHeaders({QString(), QStringLiteral("선택"), QStringLiteral("INSPT_DT"), QStringLiteral("ITEM_NM"),
                           QStringLiteral("MAKER"), QStringLiteral("MITEMG_NM"), QStringLiteral("LOTNO"),
                           QStringLiteral("IN_CD"), QStringLiteral("MITEMG_CD"), QStringLiteral("ITEM_CD"),
                           QStringLiteral("ITEMG_CD"), QStringLiteral("ITEMG_NM"), QStringLiteral("COUNT")});
    const struct
    {
        const char* name;
        const char* caption;
        int width;
    } cols[] = {
        {"INSPT_DT", "검사일자", 70},
        {"ITEM_NM", "종    류", 120},
        {"MAKER", "제조자명", 100},
        {"MITEMG_NM", "자 재 명", 120},
        {"LOTNO", "로트번호", 100},
        {"IN_CD", "시험코드", 0},
        {"MITEMG_CD", "자재종류코드", 0},
        {"ITEM_CD", "규격코드", 0},
        {"ITEMG_CD", "자재그룹코드", 0},
        {"ITEMG_NM", "자재그룹명", 0},
        {"COUNT", "0", 0},
    };
    for (const auto& c : cols) {
        Grid_SetCellByCol(grid, QString::fromUtf8(c.name), 0, QString::fromUtf8(c.caption));
        Grid_SetColWidthByName(grid, QString::fromUtf8(c.name), c.width, 0);
    }
    grid.setColWidth(0, 20);
    // Hidden but still present, so Grid_InsertByDate can find the column and read its "*" mark.
    Grid_SetColWidthByName(grid, QStringLiteral("선택"), 0, 0);
    grid.endUpdate();
}

void QualityGrid_Setup(QcGridModel& grid)
{
    // Without this, the text of an open editor could be written back into a cell after it had been
    // emptied.
    grid.commitEdit();
    grid.beginUpdate();
    for (const char* name : {"품질기준", "허용차", "1회", "2회", "3회", "평균", "비고", "DECIMAL"}) {
        const int c = Grid_ColByName(grid, QString::fromUtf8(name));
        if (c < 0)
            continue;
        for (int r = grid.fixedRows(); r < grid.rowCount(); ++r)
            grid.setCellText(c, r, QString());
    }
    grid.endUpdate();
}

// Stores the widths as they are at the time of the call. A column that is hidden then is kept as
// 0, and Grid_ShowColumn can't bring it back.
void Grid_SaveColWidths(QcGridModel& grid)
{
    // A reference, so the changes below go straight into the grid's own list.
    QStringList& items = grid.lookupItems();
    items = grid.columnHeaders();
    // The header list may be shorter than the grid has columns; padding it gives each column an
    // entry to overwrite.
    while (items.size() < grid.colCount())
        items << QString();
    for (int c = 0; c < grid.colCount(); ++c)
        items[c] = QString::number(grid.colWidth(c));
}

void Grid_ShowColumn(QcGridModel& grid, int col, bool show)
{
    // A column with no saved entry reads as empty text, which becomes width 0, so it stays hidden
    // even when shown.
    grid.setColWidth(col, show ? StrToIntSafe(grid.lookupItems().value(col)) : 0);
}

void Grid_CommitEdit(QcGridModel& grid)
{
    grid.commitEdit();
}

// date and code must be those of the current row, since they are compared with the other rows in
// its place. Both compare as text, so dates need one format that sorts that way, such as
// 2024-03-05. Without an IN_CD column the other codes read as empty, and a row of the same date
// counts as older when code is not empty.
void Grid_InsertByDate(QcGridModel& grid, const QString& date, const QString& code)
{
    const int dateCol = Grid_ColByName(grid, QStringLiteral("INSPT_DT"));
    const int codeCol = Grid_ColByName(grid, QStringLiteral("IN_CD"));
    const int markCol = Grid_ColByName(grid, QStringLiteral("선택"));
    const int first = grid.fixedRows();
    const int cur = grid.currentRow();
    if (dateCol < 0 || cur < first || cur >= grid.rowCount())
        return;

    // The current row goes before the first other row that is older (earlier date, or same date and smaller code);
    // after the last row when none is.
    const bool pinnedTop = markCol >= 0 && cur != first && grid.cellText(markCol, first) == QStringLiteral("*");
    int dest = grid.rowCount() - 1;
    // dest is counted with the current row taken out. If row 1 is current with 03-05 and rows 2
    // and 3 hold 03-09 and 03-01, row 3 is the first older one with k = 1, so dest is 1 + 1 = 2,
    // between them.
    int k = 0; // position among the other rows
    for (int r = first; r < grid.rowCount(); ++r) {
        if (r == cur)
            continue;
        // The pinned row is never taken as older, but it still counts in k, so the earliest
        // possible place is right below it.
        const bool pinned = pinnedTop && r == first;
        const QString d = grid.cellText(dateCol, r);
        const QString c = codeCol >= 0 ? grid.cellText(codeCol, r) : QString();
        if (!pinned && (d < date || (d == date && c < code))) {
            dest = first + k;
            break;
        }
        ++k;
    }
    grid.moveRow(cur, dest);
    grid.setCurrentCell(grid.currentCol(), dest); // the row-change notification runs when the index changes
    grid.beginUpdate();
    grid.clearRowSelection();
    grid.setRowSelected(dest, true);
    grid.endUpdate();
}

int DBGrid_ColIndexByField(const QSqlQueryModel& grid, const QString& fieldName, const qcdb::QcDatabase* db)
{
    const QSqlRecord rec = grid.record();
    for (int i = 0; i < rec.count(); ++i)
        if ((db ? db->declaredName(rec.fieldName(i)) : rec.fieldName(i)) == fieldName)
            return i;
    // Also the index of the first column, so a caller can't tell from 0 alone that the field is
    // missing.
    return 0;
}

void Ini_ReadWrite(const QString& fileStem, const QString& section, const QString& key, const QString& value,
                   const QString& mode, QString& result)
{
    // The parts are joined without a separator, so IniPath has to end with one for the file to
    // land in that folder.
    IniFile ini(IniPath + fileStem + QStringLiteral(".ini"));
    if (mode == QStringLiteral("불러오기"))
        result = ini.readString(section, key, value);
    else
        ini.writeString(section, key, value);
}

// Windows does not allow "<" or ">" in file names. Reading and writing both go through this, so
// they reach the same file.
QString ToolPanel_IniStem(const QString& formKey)
{
    QString s = formKey;
    s.replace('<', '(');
    s.replace('>', ')');
    return s;
}

bool ToolPanel_ReadLock(const QString& formKey, const QString& panelName)
{
    QString v;
    Ini_ReadWrite(ToolPanel_IniStem(formKey), panelName, QStringLiteral("lock"), QStringLiteral("False"),
                  QStringLiteral("불러오기"), v);
    v = v.trimmed();
    bool ok = false;
    const int n = v.toInt(&ok);
    // Any whole number other than 0 counts as locked, so the "-1" that ToolPanel_WriteLock stores
    // reads back as true. Other text is locked only if it spells "True" in any case; a missing key
    // gives the default "False" and so unlocked.
    return ok ? n != 0 : v.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
}

void ToolPanel_WriteLock(const QString& formKey, const QString& panelName, bool locked)
{
    QString unused;
    Ini_ReadWrite(ToolPanel_IniStem(formKey), panelName, QStringLiteral("lock"),
                  locked ? QStringLiteral("-1") : QStringLiteral("0"), QStringLiteral("저장"), unused);
}
