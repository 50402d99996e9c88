/*
 * Reads one mix design from the database and fills the form's grid models from the rows. The
 * reading functions take a MixKey and return RowSets; the loaders take those RowSets without
 * touching the database and place values by matching result column names, row names or positions
 * against a grid that is already laid out. No state is kept here between calls, so what one step
 * leaves for the next lives in the grids. Order therefore matters: KesanTable_Load and Kita_Load
 * copy from option and correction grids filled earlier, and Table_MaterialColumns compares the
 * symbols that ItemKijun_Load stored.
 */
#include "mixdesign/design/core/MixLoaders.h"

#include "framework/core/DigitRules.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/Utilities.h"
#include "framework/quality/core/TBeahapbi.h"
#include "framework/records/core/RecordStamp.h"
#include "mixdesign/core/KesanSettings.h"
#include "mixdesign/core/MixColumns.h"
#include "mixdesign/design/core/MixLayouts.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "widgets/core/QcGridModel.h"

namespace mixdesign {

namespace {

// The placeholders stand in the order of MixKey::binds(). They are positional, so a statement that
// adds conditions must append its own values after the key's.
const QString kWhereKey = QStringLiteral("부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND IN_CD = ?");

QString headerAt(const QcGridModel& g, int c)
{
    return g.columnHeaders().value(c);
}

// Columns shown as numbers in their column's format.
bool isNumericColumn(const QString& name)
{
    // The match is on what NonNumericPart leaves of the name, so one entry can serve a whole
    // family of numbered columns.
    static const QStringList letters = {"WC", "SA", "BKANGDO", "C", "B", "S", "G", "W", "AD", "TOTAL"};
    return letters.contains(NonNumericPart(name));
}

// Where each grid column of a mix-table row comes from: the result column of the same name, and the number format
// of a numeric column. Worked out once per load, not once per cell.
struct ColumnSource
{
    int gridCol;
    int resultCol;
    QByteArray format; // the column's number format as fmt takes it; empty: the text as it stands
};

// Columns without a heading or without a result column of that name are left out, so fillRow never
// writes them and they keep what clearData left. The indexes hold only for this grid and this row
// set.
QList<ColumnSource> columnSources(const QcGridModel& g, const qcdb::RowSet& rows, const KesanSettings& set)
{
    QList<ColumnSource> out;
    for (int c = 0; c < g.colCount(); ++c) {
        const QString name = headerAt(g, c);
        const int at = name.isEmpty() ? -1 : rows.indexOf(name);
        if (at < 0)
            continue;
        out.append({c, at, isNumericColumn(name) ? TableCol_Format(set, name).toUtf8() : QByteArray()});
    }
    return out;
}

void fillRow(QcGridModel& g, int row, const qcdb::RowSet& rows, int i, const QList<ColumnSource>& sources)
{
    for (const ColumnSource& s : sources) {
        const QString text = rows.text(i, s.resultCol);
        if (!s.format.isEmpty()) {
            const double v = StrToFloatSafe(text);
            // The zero test is on the unrounded value: with a format of "%.1f", 0 gives an empty
            // cell but 0.04 gives "0.0". Trimming removes the padding that a format with a width
            // would add.
            g.setCellText(s.gridCol, row, v == 0 ? QString() : QString::asprintf(s.format.constData(), v).trimmed());
        } else {
            g.setCellText(s.gridCol, row, text);
        }
    }
}

// Leaves one blank data row below the fixed rows, and never fewer than two rows: 1 fixed row gives
// 2 rows, 2 give 3. An empty result thus still shows an empty line.
void clearData(QcGridModel& g)
{
    g.setRowCount(std::max(g.fixedRows() + 1, 2));
    for (int c = 0; c < g.colCount(); ++c)
        for (int r = g.fixedRows(); r < g.rowCount(); ++r)
            g.setCellText(c, r, QString());
    g.clearChangedMarks();
}

} // namespace

// Arguments are named by position, so {a, b} is passed as @P1 = a and @P2 = b. A failed call
// throws DbError, so an empty row set means the procedure returned no rows and not that it failed.
qcdb::RowSet Mix_ListProc(qcdb::QcDatabase& db, const QString& proc, const QStringList& args)
{
    qcdb::ProcCall call(db, proc);
    call.addReturnValue();
    for (int i = 0; i < args.size(); ++i)
        call.addInput(QStringLiteral("@P%1").arg(i + 1), args[i]);
    if (!call.execute())
        throw qcdb::DbError(call.error());
    return call.rows();
}

qcdb::RowSet Mix_HeaderRow(qcdb::QcDatabase& db, const MixKey& key)
{
    return db.select("SELECT * FROM QM_QCG_0001 WHERE " + kWhereKey, key.binds());
}

QList<qcdb::RowSet> Mix_DesignStored(qcdb::QcDatabase& db, const MixKey& key)
{
    return recordStamp::rowsOf(db, kDesignTables, recordStamp::recordKey(key.dept, key.site, key.product, key.inCd));
}

qcdb::RowSet Mix_TableRows(qcdb::QcDatabase& db, const MixKey& key, const QString& sortItem)
{
    // The serial number is the fallback for every sort item not tested below. The item only
    // selects among fixed clauses and never becomes part of the SQL text. Mix_TableRangeOf keeps
    // the order it is given, so its input should come from this default order.
    QString order = QStringLiteral(" ORDER BY I_NO");
    if (sortItem == u"설계코드")
        order = QStringLiteral(" ORDER BY SERKE_CD");
    else if (sortItem == u"배합비")
        order = QStringLiteral(" ORDER BY BEAHAPBI, SERKE_CD");
    return db.select("SELECT * FROM QM_QCG_0001_TABLE WHERE " + kWhereKey + order, key.binds());
}

qcdb::RowSet Mix_TableRange(qcdb::QcDatabase& db, const MixKey& key, int first, int last)
{
    // Both bounds are inclusive, and a first above last gives no rows.
    return db.select("SELECT * FROM QM_QCG_0001_TABLE WHERE " + kWhereKey +
                         " AND (I_NO >= ? AND I_NO <= ?) ORDER BY I_NO",
                     key.binds() + QVariantList{first, last});
}

// Does in memory what Mix_TableRange does by query, for rows that are already read. With serials
// 1, 2, 4, 5 and a range of 2 to 4 it returns rows 2 and 4. The columns are copied even when no
// row matches, so lookups by name still work on an empty result.
qcdb::RowSet Mix_TableRangeOf(const qcdb::RowSet& rowsByNo, int first, int last)
{
    qcdb::RowSet range;
    range.columns = rowsByNo.columns;
    const int no = rowsByNo.indexOf(QStringLiteral("I_NO"));
    for (const QVariantList& row : rowsByNo.rows) {
        // A row without a serial number is in no range, as in the statement's comparison.
        const QVariant& v = row.value(no);
        // Without an I_NO column the index is -1, value() returns a null variant and every row is
        // skipped.
        if (no < 0 || v.isNull())
            continue;
        const qlonglong n = v.toLongLong();
        if (n >= first && n <= last)
            range.rows << row;
    }
    return range;
}

// KibonKijun_Load picks the lists by index: 0 general standards, 1 SA_W, 2 SLUMP, 3 CHISU, 4
// KEJUR, 5 KANGDO. Reordering the calls here would put rows into the wrong grids. If one procedure
// fails, the exception discards the lists already read.
QList<qcdb::RowSet> KibonKijun_Read(qcdb::QcDatabase& db, const MixKey& key)
{
    const QStringList args{key.dept, key.site, key.product, key.inCd};
    QList<qcdb::RowSet> rows{Mix_ListProc(db, QStringLiteral("QM_QCG_0001_ST_KIJUN_LST01_SP"),
                                          args + QStringList{QStringLiteral("일반기준")})};
    for (const char* p : {"SA_W", "SLUMP", "CHISU", "KEJUR", "KANGDO"})
        rows << Mix_ListProc(db, QStringLiteral("QM_QCG_0001_%1_KIJUN_LST01_SP").arg(QString::fromLatin1(p)), args);
    return rows;
}

qcdb::RowSet CfgKijun_Read(qcdb::QcDatabase& db, const MixKey& key, const QString& setName)
{
    return Mix_ListProc(db, QStringLiteral("QM_QCG_0001_CFG_KIJUN_LST01_SP"),
                        {key.dept, key.site, key.product, key.inCd, setName});
}

void Serke_ListLoad(QcGridModel& list, const qcdb::RowSet& rows, const QString& modeName, const QString& search)
{
    list.beginUpdate();
    clearData(list);
    // The search ignores case and surrounding blanks and matches anywhere in the number: " ab "
    // finds "12-AB3". An empty search keeps all designs of the mode.
    const QString needle = search.trimmed().toUpper();
    int row = 0;
    for (int i = 0; i < rows.size(); ++i) {
        if (rows.text(i, "KIND") != modeName)
            continue;
        if (!needle.isEmpty() && !rows.text(i, "SERKE_NO").toUpper().contains(needle))
            continue;
        // Counts only the rows that pass both filters, so the list has no gaps. Row 0 holds the
        // headings, and the grid grows by one row whenever the next match does not fit.
        ++row;
        if (row >= list.rowCount())
            list.setRowCount(row + 1);
        for (int c = 1; c < list.colCount(); ++c) {
            const QString name = headerAt(list, c);
            if (rows.indexOf(name) >= 0)
                list.setCellText(c, row, rows.text(i, name));
        }
        // The two composed texts are written after the plain copy, so a result column with the
        // same name as the heading cannot overwrite them.
        Grid_SetCellByCol(list, QStringLiteral("설계번호"), row,
                          rows.text(i, "SERKE_NO") + QStringLiteral(" - ") + rows.text(i, "SERKE_NO2"));
        Grid_SetCellByCol(list, QStringLiteral("설계자"), row,
                          rows.text(i, "SERKEJA_NM") + QStringLiteral("/") + rows.text(i, "SERKEJA_CD"));
    }
    if (row > 0) {
        for (int c = 1; c < 7; ++c)
            Grid_FitColumn(list, c, 10);
        list.setColWidth(0, 20);
    }
    list.endUpdate();
}

// Each heading entry of the header grid carries a cell position and, after "]=", the name of that
// cell. The name is looked up as a column of the list, and its text in the chosen row goes to the
// parsed position. Entries that yield no position are skipped.
void Header_FromListRow(QcGridModel& header, const QcGridModel& list, int row)
{
    for (const QString& entry : header.columnHeaders()) {
        TCellColRow rec;
        CellTag_Parse(entry, rec);
        if (rec.Col < 0)
            continue;
        const QString name = entry.mid(entry.indexOf(QStringLiteral("]=")) + 2);
        header.setCellText(rec.Col, rec.Row, Grid_GetCellByCol(list, name, row));
    }
}

// Each summary heading is also the name of a header cell, so the header must be filled before this
// is called.
void SummaryGrid_Fill(QcGridModel& summary, QcGridModel& header)
{
    for (int c = 0; c < summary.colCount(); ++c)
        summary.setCellText(c, 1, Grid_GetNamed(header, headerAt(summary, c)));
}

void Table_Load(QcGridModel& t, const qcdb::RowSet& rows, const KesanSettings& set, bool specified)
{
    t.beginUpdate();
    clearData(t);
    const int send = Grid_ColByName(t, QStringLiteral("전송"));
    const int del = Grid_ColByName(t, QStringLiteral("삭제"));
    // The boxes in the heading row are not part of the data that clearData blanks, so they are
    // unticked here; otherwise a tick would carry over to the next design.
    for (int box : {send, del})
        if (box >= 0)
            t.setChecked(box, 0, false);
    // One row more than the data for the headings, but at least two: 5 rows give 6, and none give
    // 2 with row 1 blank.
    t.setRowCount(std::max(2, int(rows.size()) + 1));
    const QList<ColumnSource> sources = columnSources(t, rows, set);
    for (int i = 0; i < rows.size(); ++i) {
        const int r = i + 1;
        for (int box : {send, del})
            if (box >= 0)
                t.addCheckBox(box, r, false);
        fillRow(t, r, rows, i, sources);
        // Composed after fillRow, which would otherwise overwrite it. A blank S_SERKE_NO is left
        // alone so that the cell does not show a bare " - ".
        if (specified && !rows.text(i, "S_SERKE_NO").trimmed().isEmpty())
            Grid_SetCellByCol(t, QStringLiteral("시험설계번호"), r,
                              rows.text(i, "S_SERKE_NO") + QStringLiteral(" - ") + rows.text(i, "S_SERKE_NO2"));
    }
    t.endUpdate();
}

void KesanTable_Load(QcGridModel& panel, QcGridModel& t, const qcdb::RowSet& rows, int first, int last,
                     const KesanSettings& set, QcGridModel& kibonCfg, const QString& modeName)
{
    t.beginUpdate();
    clearData(t);
    t.setRowCount(std::max(2, int(rows.size()) + 1));
    QString firstCode, lastCode;
    const int print = Grid_ColByName(t, QStringLiteral("출력"));
    const int gubun = Grid_ColByName(t, QStringLiteral("GUBUN"));
    const QList<ColumnSource> sources = columnSources(t, rows, set);
    for (int i = 0; i < rows.size(); ++i) {
        const int r = i + 1;
        fillRow(t, r, rows, i, sources);
        // The codes are found by serial number and not by position. If the range starts or ends at
        // a number no row has, that side of the panel text stays empty; with first equal to last,
        // the same code shows on both sides.
        const int no = StrToIntSafe(rows.text(i, "I_NO"));
        if (no == first)
            firstCode = rows.text(i, "BEAHAPBI");
        if (no == last)
            lastCode = rows.text(i, "BEAHAPBI");
        // GUBUN is compared with the first two characters of the mode name, so rows of another
        // origin get no box to tick.
        if (print >= 0 && t.cellText(gubun, r) == modeName.left(2))
            t.addCheckBox(print, r, false);
        // If the grid has no print column, print is -1 and every cell becomes read-only.
        for (int c = 0; c < t.colCount(); ++c)
            t.setReadOnly(c, r, c != print);
    }
    Grid_SetNamed(panel, QStringLiteral("배합비"), firstCode + QStringLiteral(" - ") + lastCode);
    // Copied from the option grid as it stands now, so that grid must be loaded first.
    for (const char* o : {"W/C합산", "혼화제재료계산", "결합재계산", "재료량합계"})
        Grid_SetNamed(panel, QString::fromUtf8(o), Grid_GetNamed(kibonCfg, QString::fromUtf8(o)));
    t.endUpdate();
}

bool KibonKijun_Load(QcGridModel& ilban, QcGridModel& saw, QcGridModel& slump, QcGridModel& chisu, QcGridModel& kejur,
                     QcGridModel& kangdo, const QList<qcdb::RowSet>& rows, const QString& concreteKind)
{
    // Stands in for a list missing from a short `rows`: its grid is then cleared as if nothing
    // were stored. It is declared outside the lambda because the lambda returns a reference to it.
    const qcdb::RowSet empty;
    auto part = [&](int i) -> const qcdb::RowSet& { return i < rows.size() ? rows[i] : empty; };
    // 1. general standards by item name
    for (int c = 0; c < ilban.colCount(); ++c)
        ilban.setCellText(c, 1, QString());
    for (int i = 0; i < part(0).size(); ++i)
        Grid_SetCellByCol(ilban, part(0).text(i, "KIJUN_NM"), 1, part(0).text(i, "KIJUN_VALUE"));
    bool airFilled = false;
    // A stored air standard is kept; only a blank one is taken from the concrete kind. The changed
    // marks are cleared at the end, so the return value is the caller's only sign that the grid
    // holds a value that was not read.
    if (Grid_GetCellByCol(ilban, QStringLiteral("공기량기준"), 1).trimmed().isEmpty()) {
        TBeahapbi b;
        AirStd_ByKind(concreteKind, b);
        Grid_SetCellByCol(ilban, QStringLiteral("공기량기준"), 1, b.AirStd);
        airFilled = true;
    }
    // 2. corrections by row name (fixed texts stay)
    for (int r = 1; r < saw.rowCount(); ++r)
        for (const char* col : {"SA_VALUE", "W_VALUE"}) {
            const int c = Grid_ColByName(saw, QString::fromLatin1(col));
            if (c >= 0 && !saw.isReadOnly(c, r))
                saw.setCellText(c, r, QString());
        }
    for (int i = 0; i < part(1).size(); ++i) {
        // A stored correction whose name has no row in the grid is dropped; row 0 is the heading
        // and does not count as a match.
        const int r = Grid_RowByName(saw, part(1).text(i, "BOJUNG_NM"));
        if (r < 1)
            continue;
        for (const char* col : {"SA_VALUE", "W_VALUE"}) {
            const int c = Grid_ColByName(saw, QString::fromLatin1(col));
            if (!saw.isReadOnly(c, r))
                saw.setCellText(c, r, part(1).text(i, QString::fromLatin1(col)));
        }
    }
    // 3. slumps by position
    for (int r = 1; r < slump.rowCount(); ++r) {
        Grid_SetCellByCol(slump, QStringLiteral("SLUMP"), r, QString());
        Grid_SetCellByCol(slump, QStringLiteral("SA_VALUE"), r, QString());
    }
    // Stored row i goes to grid row i + 1, so the order of the procedure's rows decides the place.
    // Rows beyond the grid are ignored: a grid of 6 rows takes 5 slumps.
    for (int i = 0; i < part(2).size() && i + 1 < slump.rowCount(); ++i) {
        Grid_SetCellByCol(slump, QStringLiteral("SLUMP"), i + 1, part(2).text(i, "SLUMP"));
        Grid_SetCellByCol(slump, QStringLiteral("SA_VALUE"), i + 1, part(2).text(i, "SA_VALUE"));
    }
    // 4. and 5. by row name
    auto byName = [](QcGridModel& g, const qcdb::RowSet& rs, const char* keyCol, const QStringList& cols) {
        // Every row is blanked first, since stored rows may cover only some of the names and the
        // others would keep the previous design's values.
        for (int r = 1; r < g.rowCount(); ++r)
            for (const QString& col : cols)
                Grid_SetCellByCol(g, col, r, QString());
        for (int i = 0; i < rs.size(); ++i) {
            const int r = Grid_RowByName(g, rs.text(i, QString::fromLatin1(keyCol)));
            if (r < 1)
                continue;
            for (const QString& col : cols)
                Grid_SetCellByCol(g, col, r, rs.text(i, col));
        }
    };
    byName(chisu, part(3), "CHISU", {QStringLiteral("W_VALUE"), QStringLiteral("SA_VALUE")});
    byName(kejur, part(4), "KEJUR_NM",
           {QStringLiteral("ONDO_VALUE"), QStringLiteral("BKANGDO_VALUE"), QStringLiteral("W_VALUE")});
    // 6. nominal strengths by position from row 2
    for (int r = 2; r < kangdo.rowCount(); ++r)
        for (int c = 0; c < kangdo.colCount(); ++c)
            kangdo.setCellText(c, r, QString());
    // Rows 0 and 1 keep their contents, so stored row 0 lands in grid row 2 and a grid of 10 rows
    // takes 8 strengths.
    for (int i = 0; i < part(5).size() && i + 2 < kangdo.rowCount(); ++i)
        for (int c = 0; c < kangdo.colCount(); ++c)
            if (part(5).indexOf(headerAt(kangdo, c)) >= 0)
                kangdo.setCellText(c, i + 2, part(5).text(i, headerAt(kangdo, c)));
    for (QcGridModel* g : {&ilban, &saw, &slump, &chisu, &kejur, &kangdo})
        g->clearChangedMarks();
    return airFilled;
}

void ItemKijun_Load(QcGridModel& items, const qcdb::RowSet& rows)
{
    const int nameCol = Grid_ColByName(items, QStringLiteral("ITEM_KIJUN_NM"));
    for (int r = items.fixedRows(); r < items.rowCount(); ++r)
        for (int c = 1; c < items.colCount(); ++c) {
            // The names are the key by which rows are found below, and a read-only "-" marks a
            // cell that takes no value, so both survive the clearing.
            if (c == nameCol || (items.isReadOnly(c, r) && items.cellText(c, r) == u"-"))
                continue;
            items.setCellText(c, r, QString());
        }
    const int kiho = Grid_ColByName(items, QStringLiteral("KIHO"));
    const int junKiho = Grid_ColByName(items, QStringLiteral("JUN_KIHO"));
    for (int i = 0; i < rows.size(); ++i) {
        const int r = Grid_RowByName(items, rows.text(i, "ITEM_KIJUN_NM"));
        if (r < items.fixedRows())
            continue;
        for (int c = 1; c < items.colCount(); ++c) {
            const QString name = headerAt(items, c);
            if (c == nameCol || c == junKiho || name.isEmpty() || items.cellText(c, r) == u"-" ||
                rows.indexOf(name) < 0)
                continue;
            items.setCellText(c, r, rows.text(i, name));
            // JUN_KIHO is filled from KIHO and not from a result column of its own. It keeps the
            // symbol as loaded, and Table_MaterialColumns compares it with KIHO to see which
            // symbols were edited since.
            if (c == kiho && junKiho >= 0)
                items.setCellText(junKiho, r, rows.text(i, name));
        }
    }
    items.clearChangedMarks();
}

void CfgKijun_Load(QcGridModel& g, const qcdb::RowSet& rows, const QString& setName, bool specified)
{
    // Every named cell is blanked before the stored values are set, so an option without a stored
    // row does not keep the previous design's choice.
    for (const QString& entry : g.columnHeaders()) {
        TCellColRow rec;
        CellTag_Parse(entry, rec);
        if (rec.Col >= 0)
            g.setCellText(rec.Col, rec.Row, QString());
    }
    for (int i = 0; i < rows.size(); ++i)
        Grid_SetNamed(g, rows.text(i, "CFG_NM"), rows.text(i, "CFG_VALUE"));
    // Defaults apply only where the grid has the cell and nothing was stored for it; a stored
    // choice stays.
    if (setName == u"기본자료옵션설정") {
        TCellColRow rec;
        Grid_NamedCell(g, QStringLiteral("WBWC표시"), rec);
        if (rec.Col >= 0 && rec.Text.isEmpty())
            Grid_SetNamed(g, QStringLiteral("WBWC표시"), QStringLiteral("W/C"));
        Grid_NamedCell(g, QStringLiteral("증점제계산"), rec);
        if (rec.Col >= 0 && rec.Text.isEmpty())
            Grid_SetNamed(g, QStringLiteral("증점제계산"), QStringLiteral("단위수량비율로계산"));
    } else if (setName == u"참고자료설정기준" && specified) {
        // In the specified mode this value replaces whatever was stored, and the cell is locked so
        // that it cannot be chosen otherwise.
        Grid_SetNamed(g, QStringLiteral("기본자료연동유무"), QStringLiteral("자료연동안함"));
        Grid_SetNamedReadOnly(g, QStringLiteral("기본자료연동유무"), true);
    }
    g.clearChangedMarks();
}

// The single row of `bojung` is put together from two fixed values, one correction in `saw` and
// the options of both option grids, so those three grids must be loaded before this call. Only
// `kita` is filled from `rows`.
void Kita_Load(QcGridModel& bojung, QcGridModel& kita, const qcdb::RowSet& rows, QcGridModel& saw,
               QcGridModel& kibonCfg, QcGridModel& chamgoCfg)
{
    Grid_SetCellByCol(bojung, QStringLiteral("골재치수"), 1, QStringLiteral("25"));
    Grid_SetCellByCol(bojung, QStringLiteral("슬럼프"), 1, QStringLiteral("80"));
    Grid_SetCellByCol(
        bojung, QStringLiteral("S/A보정값"), 1,
        Grid_GetCellByRow(saw, Grid_ColByName(saw, QStringLiteral("SA_VALUE")), QStringLiteral("워커빌리티및포장용")));
    for (const char* o : {"혼화제재료계산", "W/C합산", "결합재계산", "결합재사용량계산"})
        Grid_SetCellByCol(bojung, QString::fromUtf8(o), 1, Grid_GetNamed(kibonCfg, QString::fromUtf8(o)));
    for (const char* o : {"단계별W/C", "강도시료수"})
        Grid_SetCellByCol(bojung, QString::fromUtf8(o), 1, Grid_GetNamed(chamgoCfg, QString::fromUtf8(o)));
    kita.beginUpdate();
    clearData(kita);
    kita.setRowCount(std::max(2, int(rows.size()) + 1));
    for (int i = 0; i < rows.size(); ++i)
        for (int c = 0; c < kita.colCount(); ++c)
            if (rows.indexOf(headerAt(kita, c)) >= 0)
                kita.setCellText(c, i + 1, rows.text(i, headerAt(kita, c)));
    // The flag of each column's heading cell serves as the pattern for all its data rows,
    // including rows just added by setRowCount.
    for (int c = 0; c < kita.colCount(); ++c)
        for (int r = 1; r < kita.rowCount(); ++r)
            kita.setReadOnly(c, r, kita.isReadOnly(c, 0));
    kita.endUpdate();
}

// Works in two passes: first each slot column is shown or hidden by the current symbols, then, if
// asked, values follow symbols that changed. `items` is not modified, so JUN_KIHO still holds the
// old symbols afterwards; a second call with moveValues on the same state would find the same
// changes and exchange swapped columns back.
int Table_MaterialColumns(QcGridModel& t, const QcGridModel& items, bool moveValues)
{
    const int kiho = Grid_ColByName(items, QStringLiteral("KIHO"));
    const int junKiho = Grid_ColByName(items, QStringLiteral("JUN_KIHO"));
    struct Sym
    {
        QString now, before;
    };
    QList<Sym> symbols;
    for (int r = items.fixedRows(); r < items.rowCount(); ++r)
        if (!items.rowHeaders().value(r).isEmpty())
            symbols.append({items.cellText(kiho, r), junKiho >= 0 ? items.cellText(junKiho, r) : QString()});
    // A coarse symbol matches the caption by its size group ("25G", "19G" as 20G).
    auto captionKey = [](const QString& caption) {
        if (!caption.contains(u'G'))
            return caption;
        return GSize_Group(NumericPart(caption)) + QStringLiteral("G");
    };
    // Searches the slots' own captions for an exact match, not the texts in the grid's heading
    // row, and gives -1 when no slot has the symbol.
    auto columnOf = [&](const QString& symbol) {
        for (const QString& c : Mix_SlotColumns())
            if (Mix_SlotCaption(c) == symbol)
                return Grid_ColByName(t, c);
        return -1;
    };
    QSet<int> changed;
    QList<QPair<QString, QString>> done;
    for (const QString& slot : Mix_SlotColumns()) {
        const int c = Grid_ColByName(t, slot);
        if (c < 0)
            continue;
        const QString key = captionKey(t.cellText(c, 0));
        bool used = false;
        for (const Sym& s : symbols)
            used = used || (!s.now.isEmpty() && s.now == key);
        Grid_ShowColumn(t, c, used);
        // Tag 100 is the save mark, so a hidden column also drops out of saving.
        t.setCellTag(c, 0, used ? 100 : 0);
    }
    if (!moveValues)
        return 0;
    for (const Sym& s : symbols) {
        if (s.before.isEmpty() || s.now.isEmpty() || s.before == s.now)
            continue;
        // Several items can carry the same change. Handling it once is enough, and repeating a
        // swap would undo it.
        if (done.contains({s.before, s.now}))
            continue;
        const int to = columnOf(s.now), from = columnOf(s.before);
        if (to < 0 || from < 0)
            continue;
        // Example: one item went from S1 to S2 and another from S2 to S1. Copying one column over
        // the other would lose values, so both cells are exchanged row by row.
        bool swap = false;
        for (const Sym& o : symbols)
            swap = swap || (o.before == s.now && o.now == s.before);
        for (int r = t.fixedRows(); r < t.rowCount(); ++r) {
            const QString moved = t.cellText(from, r);
            if (swap) {
                const QString other = t.cellText(to, r);
                if (moved == other)
                    continue;
                t.setCellText(from, r, other);
            } else if (moved == t.cellText(to, r)) {
                // Equal cells need no write, and the row gets no changed mark. In a plain move the
                // value is copied: with 300 under the old symbol and nothing under the new, both
                // cells hold 300 afterwards.
                continue;
            }
            t.setCellText(to, r, moved);
            t.setChangedMark(r, true);
            changed.insert(r);
        }
        done.append({s.before, s.now});
        // The reverse pair is recorded too, so that the other item of the exchange does not swap
        // the columns back.
        if (swap)
            done.append({s.now, s.before});
    }
    // A set of row numbers, so a row touched by several moves counts once.
    return int(changed.size());
}

} // namespace mixdesign
