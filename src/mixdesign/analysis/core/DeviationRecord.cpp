/*
 * Holds the shape of a strength-deviation record and moves it between database, grids and save
 * documents. The layouts name the cells, and the column lists shared by layout, display and save
 * keep these in step. Strengths leave the grid as calculation input, and the result is written
 * back to the same rows. Saving first takes the grids into a plain structure, then makes two XML
 * documents from it and hands both to one stored procedure inside a transaction. Set rows count as
 * entered by their number in N_CD, so the set count has to be applied before strengths are read or
 * saved.
 */
#include "mixdesign/analysis/core/DeviationRecord.h"

#include "framework/quality/core/TBeahapbi.h"
#include "framework/records/core/SaveXml.h"
#include "mixdesign/design/core/MixLoaders.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/WriteTransaction.h"
#include "widgets/core/GridTable.h"
#include "widgets/core/QcGridModel.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace deviation {

namespace {

using recordLayout::columnField;
using recordLayout::headerField;

// The four placeholders are filled by position from keyBinds; the order of the two must change
// together. Queries that add conditions append their values after these four.
const QString kKeyWhere = u"부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND IN_CD = ?"_s;

QVariantList keyBinds(const RecordKey& k)
{
    return {k.dept, k.site, k.product, k.inCd};
}

// The rows of a save document: one record per row, the same fields in every row (empty ones are left out).
class DocTable : public GridTable
{
public:
    // Column names, taken from the first row added; they also serve as the field list when the
    // document is written.
    QStringList names;
    QList<QStringList> rows;

    int colCount() const override { return names.size(); }
    int rowCount() const override { return rows.size(); }
    // A row shorter than the name list reads as empty text at its end, but the row index itself
    // must exist.
    QString cellText(int col, int row) const override { return rows.at(row).value(col); }
    QString cellHint(int col, int) const override { return names.value(col); }
    int fixedRows() const override { return 0; }
    int fixedCols() const override { return 0; }
    QStringList columnCaptions() const override { return names; }

    // Only the first call sets the names. Later rows store their values by position, so their
    // fields must come in the same order as in the first row, or values would land under the wrong
    // name.
    void add(const Fields& fields)
    {
        if (names.isEmpty()) {
            for (const auto& f : fields)
                names << f.first;
        }
        QStringList row;
        for (const auto& f : fields)
            row << f.second;
        rows << row;
    }
};

// The same key as keyBinds, but with names, to stand at the front of each document row.
Fields keyFields(const RecordKey& k)
{
    return {{u"부문코드"_s, k.dept}, {u"SUBSITE_CD"_s, k.site}, {u"PRODUCT_CD"_s, k.product}, {u"IN_CD"_s, k.inCd}};
}

// Finds the cell through the layout, so callers need no column or row numbers. A name the layout
// does not hold gives empty text. The layout is built once, on the first call.
QString headerCell(const QcGridModel& header, const QString& name)
{
    static const GridLayout layout = headerLayout();
    const FieldLayout* f = layout.field(name);
    return f ? header.cellText(f->col, f->row) : QString();
}

// Writes only when the text differs, so that refilling a header with the same values causes no
// cell change. Unknown names are passed over.
void setHeaderCell(QcGridModel& header, const QString& name, const QString& text)
{
    static const GridLayout layout = headerLayout();
    if (const FieldLayout* f = layout.field(name); f && header.cellText(f->col, f->row) != text)
        header.setCellText(f->col, f->row, text);
}

// Gives -1 when the grid has no such column; the cell helpers below test for that before they
// touch the grid.
int colOf(const QcGridModel& grid, const QString& name)
{
    return grid.columnHeaders().indexOf(name);
}

QString cellOf(const QcGridModel& grid, const QString& name, int row)
{
    const int c = colOf(grid, name);
    return c < 0 ? QString() : grid.cellText(c, row);
}

// Ignores a missing column and a row past the end, and leaves an equal text untouched. Callers may
// therefore write results without checking the grid's size first.
void setCellOf(QcGridModel& grid, const QString& name, int row, const QString& text)
{
    const int c = colOf(grid, name);
    if (c >= 0 && row < grid.rowCount() && grid.cellText(c, row) != text)
        grid.setCellText(c, row, text);
}

// The sets entered: the rows from 1 on that carry a set number.
int numberedRows(const QcGridModel& kangdo)
{
    // Counting stops at the first row without a number: with rows 1, 2 and 4 numbered and row 3
    // empty, the result is 2 and row 4 is not counted.
    int n = 0;
    while (n + 1 < kangdo.rowCount() && !cellOf(kangdo, u"N_CD"_s, n + 1).isEmpty())
        ++n;
    return n;
}

// The position in this list is the index into a result set's groups, so the order 3, 6, 9 must
// stay as it is.
const QStringList kGroupColumns{u"KANGDO3_AVG"_s, u"KANGDO6_AVG"_s, u"KANGDO9_AVG"_s};

struct KangdoColumn
{
    QString name, caption;
    int width;
};

QList<KangdoColumn> kangdoShape()
{
    // The first column has no name and no width; it takes up the grid's one fixed column, and the
    // named columns start at index 1.
    QList<KangdoColumn> cols{{QString(), QString(), 0}, {u"N_CD"_s, u"NO"_s, 36}, {u"GUBUN"_s, u"시료구분"_s, 80}};
    for (int i = 1; i <= kMaxSpecimens; ++i)
        cols.append({u"KANGDO%1"_s.arg(i), u"n%1"_s.arg(i), 56});
    cols.append({u"KANGDO_AVG"_s, u"평균"_s, 64});
    cols.append({u"REMARK"_s, u"비 고"_s, 140});
    // The group averages have width 0: they are kept in the grid for the save and the print but
    // are not seen. The captions work out as 3X, 6X and 9X.
    for (int g = 0; g < 3; ++g)
        cols.append({kGroupColumns[g], u"%1X"_s.arg(3 * (g + 1)), 0});
    return cols;
}

} // namespace

// This one list makes the read-only fields of the design grid, fills its row on display and
// supplies the design part of the saved record. A name added here takes part in all three, and the
// grid's setup needs a column for it too.
QStringList designColumns()
{
    return {u"CON_GB"_s, u"BEAHAP_GB"_s, u"BKANGDO_GB"_s,  u"WC_GB"_s,    u"AD_ITEM_NM"_s, u"B_ITEM_NM"_s,
            u"SA_GB"_s,  u"SERKE_DT"_s,  u"SERKE_IN_CD"_s, u"SERKE_NO"_s, u"SERKE_NO2"_s};
}

// REMARKS is not among these, since saveOf appends it separately after them.
QStringList headerColumns()
{
    // As the header's cells stand, column by column.
    return {u"CHAMGO_PCHA"_s,   u"KESAN_PCHA"_s, u"BUMYEE"_s,     u"CHAMGO_AVG"_s, u"KESAN_AVG"_s,
            u"SIHUM_DT"_s,      u"PCHA_SOSU"_s,  u"NCOUNT"_s,     u"AVG_SOSU"_s,   u"KANGDOSU"_s,
            u"SERKE_S_IN_CD"_s, u"SIHUMJA_CD"_s, u"SIHUMJA_NM"_s, u"SERKE_CD"_s,   u"BEAHAPBI"_s};
}

// Used both to show stored sets and to save them, so these names must match the grid's columns and
// the columns read from the database.
QStringList kangdoColumns()
{
    QStringList c{u"N_CD"_s, u"GUBUN"_s};
    for (int i = 1; i <= kMaxSpecimens; ++i)
        c << u"KANGDO%1"_s.arg(i);
    c << u"KANGDO_AVG"_s << u"REMARK"_s << kGroupColumns;
    return c;
}

GridLayout designLayout()
{
    GridLayout g;
    g.grid = u"Serke_Data_gr"_s;
    g.kind = GridKind::Rows;
    g.saveMarks = false;
    // The design's row is part of the record itself, so it names no read procedure here and is
    // filled by showDesignRow.
    RowsPart own; // the record's own row
    own.laidOutByForm = true;
    own.show = showDesignRow;
    g.rowsPart = own;
    FieldLayout no = columnField(u"설계번호"_s);
    no.editor = FieldEditor::LookupOnly;
    no.lookup.kind = u"serkeNo"_s;
    g.fields << no;
    // These values describe the chosen design. They are saved with the record but cannot be typed
    // over; another design is picked through the number cell above.
    for (const QString& c : designColumns()) {
        FieldLayout f = columnField(c, FieldStore::Saved);
        f.readOnly = true;
        g.fields << f;
    }
    return g;
}

GridLayout headerLayout()
{
    GridLayout g;
    g.grid = u"in_a_gr"_s;
    g.saveMarks = false;
    const QStringList digits{u"정수"_s, u"1자리"_s, u"2자리"_s, u"3자리"_s, u"4자리"_s};
    // This cell is for display: its text is not among headerColumns. What gets saved are the
    // separate BEAHAPBI and SERKE_CD cells among the hidden ones.
    FieldLayout mix = headerField(u"배합비/설계코드"_s, 1, 0, u"배합비/설계코드"_s, FieldStore::Shown);
    mix.editor = FieldEditor::LookupOnly;
    mix.lookup.kind = u"chamgo"_s;
    FieldLayout chamgoPcha = headerField(u"CHAMGO_PCHA"_s, 1, 1, u"참고표준편차"_s);
    chamgoPcha.editor = FieldEditor::Number;
    FieldLayout kesanPcha = headerField(u"KESAN_PCHA"_s, 1, 2, u"계산표준편차"_s);
    kesanPcha.readOnly = true;
    FieldLayout bumyee = headerField(u"BUMYEE"_s, 3, 0, u"계산방법"_s);
    bumyee.editor = FieldEditor::Choice;
    bumyee.items = {u"시료기준"_s, u"평균기준"_s};
    FieldLayout chamgoAvg = headerField(u"CHAMGO_AVG"_s, 3, 1, u"참고평균"_s);
    chamgoAvg.editor = FieldEditor::Number;
    FieldLayout kesanAvg = headerField(u"KESAN_AVG"_s, 3, 2, u"계산평균"_s);
    kesanAvg.readOnly = true;
    FieldLayout date = headerField(u"SIHUM_DT"_s, 5, 0, u"시험일자"_s);
    date.editor = FieldEditor::Date;
    FieldLayout pchaSosu = headerField(u"PCHA_SOSU"_s, 5, 1, u"편차소수점"_s);
    pchaSosu.editor = FieldEditor::Choice;
    pchaSosu.items = digits;
    // NO갯수 keeps the cell's own spin box (the form sets it).
    FieldLayout ncount = headerField(u"NCOUNT"_s, 5, 2, u"NO갯수"_s);
    FieldLayout tester = headerField(u"시험자"_s, 7, 0, u"시험자"_s, FieldStore::Shown);
    tester.editor = FieldEditor::LookupOnly;
    tester.lookup.kind = u"staff"_s;
    // One choice fills three cells: the text the user sees, and the code and name that are saved.
    // Writing only the first would leave the saved tester unchanged.
    tester.lookup.writes = {{u"시험자"_s, u"shown"_s}, {u"SIHUMJA_CD"_s, u"code"_s}, {u"SIHUMJA_NM"_s, u"name"_s}};
    FieldLayout avgSosu = headerField(u"AVG_SOSU"_s, 7, 1, u"평균소수점"_s);
    avgSosu.editor = FieldEditor::Choice;
    avgSosu.items = digits;
    FieldLayout kangdoSu = headerField(u"KANGDOSU"_s, 7, 2, u"강도시료수"_s);
    kangdoSu.editor = FieldEditor::Number;
    g.fields = {mix,  chamgoPcha, kesanPcha, bumyee, chamgoAvg, kesanAvg,
                date, pchaSosu,   ncount,    tester, avgSosu,   kangdoSu};
    // The record's other columns in the hidden columns: its key, the chosen mix and tester, the remarks.
    const QList<std::tuple<QString, int, int>> hidden{
        {u"SERKE_S_IN_CD"_s, 9, 0}, {u"SIHUMJA_CD"_s, 9, 1}, {u"SIHUMJA_NM"_s, 11, 0}, {u"SERKE_CD"_s, 11, 1},
        {u"BEAHAPBI"_s, 13, 1},     {u"부문코드"_s, 8, 0},   {u"SUBSITE_CD"_s, 8, 1},  {u"PRODUCT_CD"_s, 8, 2},
        {u"IN_CD"_s, 10, 0},        {u"REMARKS"_s, 10, 1}};
    // Hidden cells are ordinary fields of the layout, so headerCell and setHeaderCell reach them
    // by name just like the visible ones.
    for (const auto& [name, col, row] : hidden) {
        FieldLayout f = headerField(name, col, row);
        f.hidden = true;
        g.fields << f;
    }
    // Columns 8 to 13 have width 0 and carry the hidden fields placed above; a visible field must
    // therefore stay within columns 0 to 7.
    g.colWidths = {96, 130, 84, 90, 84, 90, 84, 110, 0, 0, 0, 0, 0, 0};
    g.rows = 3;
    return recordLayout::savedTo(std::move(g), u"QM_QCG_0007"_s);
}

GridLayout kangdoLayout()
{
    GridLayout g;
    g.grid = u"Kangdo_gr"_s;
    g.kind = GridKind::Rows;
    g.saveMarks = false;
    const int centre = Qt::AlignCenter;
    // Only the numbered sets take strengths; the rows below them stay empty.
    const auto numbered = [](const QcGridModel& grid, int, int row) { return !cellOf(grid, u"N_CD"_s, row).isEmpty(); };
    FieldLayout no = columnField(u"N_CD"_s, FieldStore::Saved, centre);
    no.fixed = true;
    no.readOnly = true;
    FieldLayout gubun = columnField(u"GUBUN"_s, FieldStore::Saved, centre);
    gubun.editableWhen = numbered;
    g.fields << no << gubun;
    for (int i = 1; i <= kMaxSpecimens; ++i) {
        FieldLayout k = columnField(u"KANGDO%1"_s.arg(i), FieldStore::Saved, centre);
        k.editor = FieldEditor::Number;
        k.editableWhen = numbered;
        // Enter moves along the specimens, from KANGDO1 to KANGDO2 and so on; the last one names
        // no next cell.
        k.enterNext = i < kMaxSpecimens ? u"KANGDO%1"_s.arg(i + 1) : QString();
        g.fields << k;
    }
    FieldLayout avg = columnField(u"KANGDO_AVG"_s, FieldStore::Saved, centre);
    avg.readOnly = true;
    FieldLayout remark = columnField(u"REMARK"_s, FieldStore::Saved, centre);
    remark.editableWhen = numbered;
    g.fields << avg << remark;
    // Calculated by the deviation calculation and written back by writeResult, hence read-only
    // although they are saved.
    for (const QString& c : kGroupColumns) {
        FieldLayout f = columnField(c, FieldStore::Saved, centre);
        f.readOnly = true;
        g.fields << f;
    }
    g.captionAlign = centre;
    RowsPart sets;
    sets.readProc = u"QM_QCG_0007_KANGDO_LST01_SP"_s;
    // The same procedure and the same key order as in kangdoRows; a change to one has to be made
    // in the other.
    sets.readKeys = {
        {u"@P1"_s, u"부문코드"_s}, {u"@P2"_s, u"SUBSITE_CD"_s}, {u"@P3"_s, u"PRODUCT_CD"_s}, {u"@P4"_s, u"IN_CD"_s}};
    sets.laidOutByForm = true;
    sets.keepRowsOnClear = true;
    sets.show = showKangdoRows;
    g.rowsPart = sets;
    return g;
}

RecordLayout layout()
{
    RecordLayout l;
    // The writer finds these three grids again by their names, so a grid renamed in its layout
    // must be renamed in recordWriter as well.
    l.grids = {designLayout(), headerLayout(), kangdoLayout()};
    l.writer = recordWriter();
    // The records tested in the period; the hidden columns keep what the record's row holds.
    l.periodList = PeriodList{{{"", "", 20},
                               {"설계번호", "설계번호", 110},
                               {"BKANGDO_GB", "배합강도", 70},
                               {"WC_GB", "W/C계산", 70},
                               {"BEAHAPBI", "배합비", 80},
                               {"SERKE_CD", "설계코드", 60},
                               {"BEAHAP_GB", "", 0},
                               {"CON_GB", "", 0},
                               {"SA_GB", "", 0},
                               {"AD_ITEM_NM", "", 0},
                               {"B_ITEM_NM", "", 0},
                               {"SERKE_DT", "", 0},
                               {"IN_CD", "", 0},
                               {"SERKE_IN_CD", "", 0},
                               {"SERKE_NO", "", 0},
                               {"SERKE_NO2", "", 0},
                               {"SIHUM_DT", "", 0},
                               {"SERKE_S_IN_CD", "", 0},
                               {"SIHUMJA_CD", "", 0},
                               {"SIHUMJA_NM", "", 0},
                               {"시험자", "", 0},
                               {"배합비/설계코드", "", 0},
                               {"BUMYEE", "", 0},
                               {"CHAMGO_PCHA", "", 0},
                               {"CHAMGO_AVG", "", 0},
                               {"PCHA_SOSU", "", 0},
                               {"AVG_SOSU", "", 0},
                               {"KESAN_PCHA", "", 0},
                               {"KESAN_AVG", "", 0},
                               {"KANGDOSU", "", 0},
                               {"NCOUNT", "", 0},
                               {"REMARKS", "", 0}},
                              {{u"설계번호"_s, {u"SERKE_NO"_s, u"SERKE_NO2"_s}, u" - "_s},
                               {u"배합비/설계코드"_s, {u"BEAHAPBI"_s, u"SERKE_CD"_s}, u"/"_s},
                               {u"시험자"_s, {u"SIHUMJA_NM"_s, u"SIHUMJA_CD"_s}, u"/"_s}},
                              u"SIHUM_DT"_s};
    return l;
}

// Gives the grid its columns, captions and names. The names are what colOf searches, so this has
// to run before any cell is read or written by column name.
void kangdoGrid_Setup(QcGridModel& grid, int rows)
{
    const QList<KangdoColumn> shape = kangdoShape();
    grid.beginUpdate();
    grid.setColCount(shape.size());
    // One heading row plus at least one data row: 0 or 1 requested rows both give 2 grid rows, and
    // 30 give 31.
    grid.setRowCount(std::max(rows, 1) + 1);
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    QStringList names;
    for (int c = 0; c < shape.size(); ++c) {
        names << shape[c].name;
        grid.setCellText(c, 0, shape[c].caption);
        grid.setColWidth(c, shape[c].width);
    }
    grid.setColumnHeaders(names);
    grid.setHint(u"QM_QCG_0007_KANGDO"_s);
    grid.endUpdate();
}

// The last three columns have width 0 and keep the design's record key and the two parts of its
// number, which are saved but shown only in composed form.
void designGrid_Setup(QcGridModel& grid)
{
    const QList<KangdoColumn> shape{{u"설계번호"_s, u"설계번호"_s, 110},
                                    {u"CON_GB"_s, u"콘크리트구분"_s, 110},
                                    {u"BEAHAP_GB"_s, u"배합구분"_s, 80},
                                    {u"BKANGDO_GB"_s, u"강도계산"_s, 90},
                                    {u"WC_GB"_s, u"W/C계산"_s, 90},
                                    {u"AD_ITEM_NM"_s, u"사용혼화제종류"_s, 130},
                                    {u"B_ITEM_NM"_s, u"사용결합재종류"_s, 130},
                                    {u"SA_GB"_s, u"S/a계산"_s, 80},
                                    {u"SERKE_DT"_s, u"설계일자"_s, 84},
                                    {u"SERKE_IN_CD"_s, QString(), 0},
                                    {u"SERKE_NO"_s, QString(), 0},
                                    {u"SERKE_NO2"_s, QString(), 0}};
    grid.beginUpdate();
    grid.setColCount(shape.size());
    // The heading and one data row. Row 1 is the fixed place that showDesignRow fills and saveOf
    // reads.
    grid.setRowCount(2);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    QStringList names;
    for (int c = 0; c < shape.size(); ++c) {
        names << shape[c].name;
        grid.setCellText(c, 0, u"  "_s + shape[c].caption + u"  "_s);
        grid.setColWidth(c, shape[c].width);
    }
    grid.setColumnHeaders(names);
    grid.endUpdate();
}

QString headerValue(const QcGridModel& header, const QString& name)
{
    return headerCell(header, name);
}

void setHeaderValue(QcGridModel& header, const QString& name, const QString& text)
{
    setHeaderCell(header, name, text);
}

// Collects the calculation's input as text, without checking it. A negative set count means the
// rows that carry a number; any other value is taken as the count itself.
DeviationInput inputOf(const QcGridModel& header, const QcGridModel& kangdo, int sets)
{
    DeviationInput in;
    in.basis = basisOf(headerCell(header, u"BUMYEE"_s));
    in.kangdoSu = headerCell(header, u"KANGDOSU"_s);
    in.pchaSosu = headerCell(header, u"PCHA_SOSU"_s);
    in.avgSosu = headerCell(header, u"AVG_SOSU"_s);
    const int n = sets < 0 ? numberedRows(kangdo) : sets;
    // The second condition ends the loop at the grid's last row, so a count larger than the grid
    // gives fewer sets rather than reading past the end.
    for (int row = 1; row <= n && row < kangdo.rowCount(); ++row) {
        SetCells s;
        for (int i = 0; i < kMaxSpecimens; ++i)
            s.kangdo[i] = cellOf(kangdo, u"KANGDO%1"_s.arg(i + 1), row);
        in.sets << s;
    }
    return in;
}

// The counterpart of inputOf: set p of the result belongs to grid row p + 1. The result must come
// from the same rows in the same order, or averages end up beside other strengths.
void writeResult(QcGridModel& header, QcGridModel& kangdo, const DeviationResult& result)
{
    kangdo.beginUpdate();
    for (int p = 0; p < result.sets.size(); ++p) {
        setCellOf(kangdo, u"KANGDO_AVG"_s, p + 1, result.sets[p].average);
        for (int g = 0; g < 3; ++g)
            setCellOf(kangdo, kGroupColumns[g], p + 1, result.sets[p].groups[g]);
    }
    kangdo.endUpdate();
    setHeaderCell(header, u"KESAN_AVG"_s, result.kesanAvg);
    // Uses the same function that callers use for the formula alone, so both ways write the
    // calculated deviation to the same cell.
    writeFormula(header, result.formula);
}

void writeFormula(QcGridModel& header, const DeviationFormula& formula)
{
    setHeaderCell(header, u"KESAN_PCHA"_s, formula.kesanPcha);
}

// Sets how many sets and specimens the grid takes. Returns an empty text on success, otherwise the
// message to show. Both counts are checked before the grid is touched, so a refused count leaves
// the rows and widths as they were.
QString NCount_Apply(const QcGridModel& header, QcGridModel& kangdo)
{
    const int n = setCount(headerCell(header, u"NCOUNT"_s));
    if (n < 0)
        return ncountMessage();
    const int k = specimenCount(headerCell(header, u"KANGDOSU"_s));
    if (k < 0)
        return kangdoCountMessage();
    kangdo.beginUpdate();
    // The grid grows but does not shrink here. Going from 30 sets to 20 keeps the 31 rows and
    // empties rows 21 to 30.
    if (kangdo.rowCount() < n + 1)
        kangdo.setRowCount(n + 1);
    const int noCol = colOf(kangdo, u"N_CD"_s);
    for (int row = 1; row < kangdo.rowCount(); ++row) {
        if (row <= n) {
            // Numbering the rows makes them count: numberedRows relies on it, and the strength
            // cells can be edited only where a number stands.
            setCellOf(kangdo, u"N_CD"_s, row, QString::number(row));
        } else {
            // The whole row is emptied, number included. A number left behind directly after the
            // last set would make the row count as entered again.
            for (int c = 0; c < kangdo.colCount(); ++c) {
                if (!kangdo.cellText(c, row).isEmpty())
                    kangdo.setCellText(c, row, QString());
            }
        }
        if (noCol >= 0)
            kangdo.setReadOnly(noCol, row, true);
        kangdo.setReadOnly(colOf(kangdo, u"KANGDO_AVG"_s), row, true);
    }
    const QList<KangdoColumn> shape = kangdoShape();
    for (int c = 0; c < shape.size() && c < kangdo.colCount(); ++c) {
        int width = shape[c].width;
        // With 3 specimens the columns KANGDO4 to KANGDO9 get width 0. Their texts are not
        // cleared, and a later higher count brings the columns back at the width from the shape.
        for (int i = k + 1; i <= kMaxSpecimens; ++i) {
            if (shape[c].name == u"KANGDO%1"_s.arg(i))
                width = 0;
        }
        if (kangdo.colWidth(c) != width)
            kangdo.setColWidth(c, width);
    }
    kangdo.endUpdate();
    return QString();
}

// Reads the design and its configured specimen count with two separate queries. Each has its own
// found flag, so the caller can tell a missing row from an empty value, and one can be found
// without the other.
DesignData Serke_Load(qcdb::QcDatabase& db, const RecordKey& design)
{
    DesignData d;
    const qcdb::RowSet row = db.select(u"SELECT * FROM QM_QCG_0001 WHERE "_s + kKeyWhere, keyBinds(design));
    if (!row.isEmpty()) {
        d.found = true;
        for (const QString& c : {u"SERKE_NO"_s, u"SERKE_NO2"_s, u"CON_GB"_s, u"BEAHAP_GB"_s, u"BKANGDO_GB"_s,
                                 u"WC_GB"_s, u"AD_ITEM_NM"_s, u"B_ITEM_NM"_s, u"SA_GB"_s, u"SERKE_DT"_s})
            d.fields.append({c, row.text(0, c)});
    }
    QVariantList binds = keyBinds(design);
    binds << u"참고자료설정기준"_s << u"강도시료수"_s;
    // Several rows may match; the order by SUNBUN makes the first one, the lowest, the value used.
    const qcdb::RowSet cfg = db.select(u"SELECT CFG_VALUE FROM QM_QCG_0001_CFG_KIJUN WHERE "_s + kKeyWhere +
                                           u" AND CFG_KIND = ? AND CFG_NM = ? ORDER BY SUNBUN"_s,
                                       binds);
    if (!cfg.isEmpty()) {
        d.kangdoSuFound = true;
        d.kangdoSu = cfg.text(0, u"CFG_VALUE"_s);
    }
    return d;
}

// Gathers what a chosen mix suggests for the header: its tester, the reference deviation and mean,
// and the decimal settings. Each part is looked up separately, and whatever has no row stays at
// its default in the returned structure.
ReferenceData Chamgo_Load(qcdb::QcDatabase& db, const RecordKey& design, const QString& serkeSInCd,
                          const QString& beahapbi)
{
    ReferenceData r;
    QVariantList binds = keyBinds(design);
    const qcdb::RowSet sihum =
        db.select(u"SELECT SIHUMJA_NM, SIHUMJA_CD FROM QM_QCG_0001_SIHUM WHERE "_s + kKeyWhere + u" AND S_IN_CD = ?"_s,
                  binds + QVariantList{serkeSInCd});
    if (!sihum.isEmpty()) {
        r.testerFound = true;
        r.testerName = sihum.text(0, u"SIHUMJA_NM"_s);
        r.testerCode = sihum.text(0, u"SIHUMJA_CD"_s);
    }
    // Reference values are stored per strength, so the strength part is first taken out of the mix
    // text and then used as the search value.
    const QString strength = Beahapbi_Parse(beahapbi).StrengthText;
    const qcdb::RowSet kijun = db.select(u"SELECT PCHA_VALUE, AVG_VALUE FROM QM_QCG_0001_KANGDO_KIJUN WHERE "_s +
                                             kKeyWhere + u" AND KANGDO = ? ORDER BY SUNBUN"_s,
                                         binds + QVariantList{strength});
    if (!kijun.isEmpty()) {
        r.chamgoPcha = kijun.text(0, u"PCHA_VALUE"_s);
        r.chamgoAvg = kijun.text(0, u"AVG_VALUE"_s);
    }
    // Reads one decimal setting of the design by its name and gives empty text when none is
    // configured.
    const auto option = [&](const QString& name) {
        const qcdb::RowSet cfg = db.select(u"SELECT CFG_VALUE FROM QM_QCG_0001_CFG_KIJUN WHERE "_s + kKeyWhere +
                                               u" AND CFG_KIND = ? AND CFG_NM = ? ORDER BY SUNBUN"_s,
                                           binds + QVariantList{u"배합설계소수점설정"_s, name});
        return cfg.isEmpty() ? QString() : cfg.text(0, u"CFG_VALUE"_s);
    };
    r.pchaSosu = option(u"표준편차"_s);
    r.avgSosu = option(u"평균값"_s);
    return r;
}

// Passes the key by position, so department, site, product and record number must stay in this
// order.
qcdb::RowSet kangdoRows(qcdb::QcDatabase& db, const RecordKey& key)
{
    return mixdesign::Mix_ListProc(db, u"QM_QCG_0007_KANGDO_LST01_SP"_s, {key.dept, key.site, key.product, key.inCd});
}

// Copies the grids into a structure of names and texts, so that the documents no longer depend on
// the grids. The record takes the design's row first, then the header, then the remarks.
DeviationSave saveOf(const RecordKey& key, const QcGridModel& design, const QcGridModel& header,
                     const QcGridModel& kangdo)
{
    DeviationSave s;
    s.key = key;
    for (const QString& c : designColumns())
        s.record.append({c, cellOf(design, c, 1)});
    for (const QString& c : headerColumns())
        s.record.append({c, headerCell(header, c)});
    s.record.append({u"REMARKS"_s, headerCell(header, u"REMARKS"_s)});
    // Rows without a number, and those after the first gap, are left out of the save.
    const int n = numberedRows(kangdo);
    for (int row = 1; row <= n; ++row) {
        Fields set;
        for (const QString& c : kangdoColumns())
            set.append({c, cellOf(kangdo, c, row)});
        s.sets << set;
    }
    return s;
}

// One row: the key fields, then the record's fields. The order is the one in which saveOf
// collected them.
QByteArray recordDocument(const DeviationSave& save)
{
    DocTable doc;
    doc.add(keyFields(save.key) + save.record);
    return SaveXml_Flat(doc, u"QM_QCG_0007"_s, u"ROW"_s, &doc.names, QString());
}

QByteArray kangdoDocument(const DeviationSave& save)
{
    DocTable doc;
    // The key is repeated in each set's row. With no sets the loop adds nothing, and the document
    // is made from a table with neither names nor rows.
    for (const Fields& set : save.sets)
        doc.add(keyFields(save.key) + set);
    return SaveXml_Flat(doc, u"QM_QCG_0007_KANGDO"_s, u"ROW"_s, &doc.names, QString());
}

// Saves record and sets in one procedure call, so both succeed or fail under the same result,
// which is returned to the caller.
SaveResult saveDeviation(qcdb::QcDatabase& db, const DeviationSave& save, const QString& xmlFolder)
{
    const QByteArray record = recordDocument(save);
    const QByteArray sets = kangdoDocument(save);
    // An empty folder means no copies. A copy that cannot be written does not stop the save, as
    // its error text is dropped.
    if (!xmlFolder.isEmpty()) {
        // The copies are for whoever looks into a save afterwards; the procedure takes the documents themselves.
        QString ignored;
        SaveXml_WriteFile(QDir(xmlFolder).filePath(u"QCG_0007_01.xml"_s), record, &ignored);
        SaveXml_WriteFile(QDir(xmlFolder).filePath(u"QCG_0007_01_KANGDO.xml"_s), sets, &ignored);
    }
    // Opened after the documents and copies are made, so the transaction does not stay open during
    // the file writing.
    qcdb::WriteTransaction tx(db);
    qcdb::ProcCall call(db, u"QM_QCG_0007_UDT01_SP"_s);
    call.addReturnValue();
    // The length passed is the number of bytes in the document, not of characters; the two differ
    // as soon as UTF-8 text contains Korean.
    call.addParam(u"@MYXML"_s, qcdb::ParamType::Memo, qcdb::ParamDir::Input, int(record.size()), record);
    call.addParam(u"@MYXML_KANGDO"_s, qcdb::ParamType::Memo, qcdb::ParamDir::Input, int(sets.size()), sets);
    call.addOutput(u"@RS_ERROR"_s, 4);
    call.addOutput(u"@RS_MSG"_s, 1000);
    const bool ran = call.execute();
    const SaveResult result = saveResult::fromCall(call, ran);
    // The procedure must have run and also reported success. In any other case the function
    // returns without a commit, and the result carries the outcome.
    if (result.ok())
        tx.commit();
    return result;
}

void showDesignRow(QcGridModel& design, const qcdb::RowSet& record)
{
    for (const QString& c : designColumns())
        setCellOf(design, c, 1, record.text(0, c));
    const QString no = record.text(0, u"SERKE_NO"_s), no2 = record.text(0, u"SERKE_NO2"_s);
    // The parts 12 and 3 are shown as "12 - 3". With both parts empty the cell stays empty instead
    // of showing a lone dash.
    setCellOf(design, u"설계번호"_s, 1, no.isEmpty() && no2.isEmpty() ? QString() : no + u" - "_s + no2);
}

// Places the stored sets by their position, the first in row 1. The grid is enlarged when it is
// too short, but rows below the last stored set are not cleared here.
void showKangdoRows(QcGridModel& kangdo, const qcdb::RowSet& sets)
{
    kangdo.beginUpdate();
    if (kangdo.rowCount() < sets.size() + 1)
        kangdo.setRowCount(int(sets.size()) + 1);
    for (int i = 0; i < sets.size(); ++i) {
        for (const QString& c : kangdoColumns()) {
            const int col = colOf(kangdo, c);
            // The set number is deliberately not written: NCount_Apply gives the numbers from the
            // header's count, so rows shown here count as entered only once they are numbered.
            if (c != u"N_CD" && col >= 0)
                kangdo.setCellText(col, i + 1, sets.text(i, c));
        }
    }
    kangdo.endUpdate();
}

// The state and the write both start from saveFrom, so the comparison for unsaved changes looks at
// the same content that a save would send.
RecordWriter recordWriter()
{
    const auto saveFrom = [](const RecordSource& r) {
        // The inner function returns a reference, so the empty grid used when the source lacks one
        // must outlive the call; a local object would leave the reference dangling.
        static const QcGridModel none;
        const auto grid = [&](const QString& name) -> const QcGridModel& {
            const QcGridModel* g = r.gridOf(name);
            return g ? *g : none;
        };
        return saveOf({r.keyOf(u"부문코드"_s), r.keyOf(u"SUBSITE_CD"_s), r.keyOf(u"PRODUCT_CD"_s), r.keyOf(u"IN_CD"_s)},
                      grid(u"Serke_Data_gr"_s), grid(u"in_a_gr"_s), grid(u"Kangdo_gr"_s));
    };
    RecordWriter w;
    w.state = [saveFrom](const RecordSource& r) {
        // The state is the two documents themselves, as Base64 so that their bytes fit into a text
        // unchanged. A difference in any saved field therefore changes the state, while a cell
        // that is only displayed does not.
        const DeviationSave s = saveFrom(r);
        return QStringList{QString::fromLatin1(recordDocument(s).toBase64()),
                           QString::fromLatin1(kangdoDocument(s).toBase64())};
    };
    w.write = [saveFrom](qcdb::QcDatabase& db, const RecordSource& r, const QString& xmlDir) {
        return saveDeviation(db, saveFrom(r), xmlDir);
    };
    return w;
}

} // namespace deviation
