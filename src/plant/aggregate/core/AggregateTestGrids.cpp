/*
 * Lays out and fills the grids of an aggregate test record, and carries typed values between them.
 * The aggregate row grid is the central store: behind its few shown columns, hidden cells hold
 * each row's sieve masses and moisture readings. The sieve and surface-water grids are only
 * windows on one row, loaded by fillSieves and showWater and written back by keepMass,
 * keepSieveResults and keepWater. The sieve list has to be read first, since its codes name the
 * hidden columns that the later steps look up. The layouts built here tell the form how cells are
 * edited, shaded and looked up.
 */
#include "plant/aggregate/core/AggregateTestGrids.h"

#include "fieldmix/options/core/ProcessOptionSets.h"
#include "framework/core/DigitRules.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/SiteConfig.h"
#include "framework/core/Utilities.h"
#include "framework/quality/core/SieveAnalysis.h"
#include "framework/records/core/RecordFormDef.h"
#include "framework/records/core/RecordLayout.h"
#include "framework/records/core/RecordRows.h"
#include "plant/aggregate/core/AggregateMoisture.h"
#include "plant/aggregate/core/AggregateRowEdits.h"
#include "plant/aggregate/core/AggregateTestDocs.h"
#include "plant/aggregate/core/AggregateTestProcedures.h"
#include "plant/aggregate/core/AggregateTestSave.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/RowSet.h"
#include "qcdb/core/RowsFamily.h"
#include "widgets/core/QcGridModel.h"

using namespace Qt::StringLiterals;

namespace aggregateGrids {

namespace {

// One visible column of the aggregate grid. The texts are UTF-16 literals, so the table is plain
// constant data and becomes QStrings only when layOutRows uses it.
struct Column
{
    // The column's key: other code finds the cell by this name, so it may not change with the
    // caption.
    const char16_t* name;
    const char16_t* caption;
    // Shown width; columns outside this table are given width 0 by layOutRows.
    int width;
};
// The order is the column order on screen and is relied on: the delete boxes are added to column
// 1, which must stay "삭제", and column 0 is the fixed one.
const Column kShown[] = {{u"", u"", 20},
                         {u"삭제", u"삭제", 40},
                         {u"AGG_MARK", u"기호", 40},
                         {u"출력기호", u"출력기호", 60},
                         {u"규격명", u"규격명", 150},
                         {u"INSPT_TIME", u"입도측정시간", 100},
                         {u"SIEVE_RM", u"남은율(%)", 70},
                         {u"SIEVE_PA", u"통과율(%)", 70},
                         {u"FM", u"조립률(%)", 70}};
// Hidden cells, one set a row, placed straight after the shown columns. Most come from the
// record's rows as read, while FM_EDIT and INSPT_SIEVE_YN are worked out from the sieve masses.
const QStringList kRowData = {
    "INSPT_TIME2", "H",         "BP_H",     "REMARK",         "V_DIV",          "부문코드",  "SUBSITE_CD", "PRODUCT_CD",
    "IN_CD",       "SUB_IN_CD", "INSPT_DT", "LOTNO",          "ITEM_CD",        "ITEM_NM",   "ITEMG_CD",   "ITEMG_NM",
    "FM_EDIT",     "WORK_DIV",  "ORDNO",    "INSPT_SIEVE_YN", "INSPT_WATER_YN", "SHEET_MEMO"};
// Hidden cells kept for each of the eight measurements, with the number in front: measurement 3's
// first mass is "3_M1". A surface-water column missing from this list has no cell in the row, and
// keepWater then does not store what stands in it.
const QStringList kMeasurement = {"INSPT_TIME", "M1",     "V1",   "V2",   "M2",   "M3",   "DS",     "Q_H",   "H_AVG",
                                  "BP_H",       "REMARK", "SQA",  "SQB",  "SQC",  "BQA",  "BQB",    "BQC",   "BQD",
                                  "BQC_D",      "QAVG",   "HC_A", "HC_B", "HC_C", "HC_D", "HC_C_D", "HC_AVG"};
// The index is the radio item's number, so the order must match the items added in layOutMethods
// and the numbers chosen in showMethods.
const QStringList kFineMethods = {"질량법", "용적법", "신속측정법", "함수율측정법"};
// Item 0, the KS method, is held as an empty method name. The method tests elsewhere therefore
// treat it as "not 함수율측정법" instead of comparing its caption.
const QStringList kCoarseMethods = {"", "함수율측정법"};

// The surface-water grid's captions and the columns merged over each test's two rows.
const QHash<QString, QString>& waterCaptions()
{
    // The line breaks spread a caption over the two merged heading rows. Columns whose heading
    // depends on the method, such as M2 or DS, have no entry; applyMethod writes theirs.
    static const QHash<QString, QString> c{{"SUB_NO1", "시험\n\n회수"},
                                           {"INSPT_TIME", "측정\n\n시간"},
                                           {"M1", "시료질량\n\nm1(g)"},
                                           {"H", "시  험\n표면수\nH(%)"},
                                           {"Q_H", "신속측정\n표면수\n(%)"},
                                           {"H_AVG", "표면수\n평  균\nHA(%)"},
                                           {"BP_H", "B/P\n설정값\n(%)"},
                                           {"REMARK", "비고"},
                                           {"SQA", "신속수분\n측정기 읽음값\na (%)"},
                                           {"SQB", "시료의\n흡수율\nb(%)"},
                                           {"SQC", "표면수\n(a-b)\nc (%)"},
                                           {"BQA", "기건중량\n\na (g)"},
                                           {"HC_A", "기건중량\n\na (g)"},
                                           {"BQB", "절건중량\n\nb (g)"},
                                           {"HC_B", "절건중량\n\nb (g)"},
                                           {"BQC", "함수율\n(a-b) / b x 100\nc (%)"},
                                           {"HC_C", "함수율\n(a-b) / b x 100\nc (%)"},
                                           {"BQD", "흡수율\n\nd (%)"},
                                           {"HC_D", "흡수율\n\nd (%)"},
                                           {"BQC_D", "표면수율\n(c-d) x 1/(1+d/100)\n(%)"},
                                           {"HC_C_D", "표면수율\n(c-d) x 1/(1+d/100)\n(%)"},
                                           {"QAVG", "표면수\n평  균\n(%)"},
                                           {"HC_AVG", "표면수\n평  균\nHA(%)"}};
    return c;
}
// Columns that hold one value a test, not one a measurement. layOutWater merges them over the
// test's two rows, and waterCellName leaves the measurement number out of their names.
const QStringList kPairColumns = {"SUB_NO1", "INSPT_TIME", "H_AVG", "QAVG", "HC_AVG", "BP_H"};

QString cellOf(const QcGridModel& d, int row, const QString& column)
{
    return Grid_GetCellByCol(d, column, row);
}

void setCellOf(QcGridModel& d, int row, const QString& column, const QString& text)
{
    Grid_SetCellByCol(d, column, row, text);
}

// Reads the sieve set of a material with the masses stored for one aggregate row. A failed call is
// thrown as DbError, so an empty result means that there are no rows, not that the read failed.
qcdb::RowSet readSieveRows(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                           const QString& inCd, const QString& subInCd, const QString& itemCd)
{
    qcdb::ProcCall call(db, u"QM_QCC_0005_SIEVE_LST01_SP"_s);
    call.addInput(u"@AS_BUMUNCODE"_s, buMunCode);
    call.addInput(u"@AS_SUBSITE_CD"_s, subsiteCd);
    call.addInput(u"@AS_IN_CD"_s, inCd);
    call.addInput(u"@AS_SUB_IN_CD"_s, subInCd);
    call.addInput(u"@AI_ITEM_CD"_s, itemCd);
    if (!call.execute())
        throw qcdb::DbError(call.error());
    return call.rows();
}

using recordLayout::columnField;
using recordLayout::headerField;

// The header: the shown pairs (label left of the value), then the hidden store of the record's columns.
GridLayout headerLayout()
{
    GridLayout g;
    g.grid = u"a_gr"_s;
    g.table = u"QM_QCC_0005"_s;
    FieldLayout date = headerField(u"INSPT_DT"_s, 1, 0, u"작업일자"_s);
    date.editor = FieldEditor::Date;
    FieldLayout plant = headerField(u"BP_DIV"_s, 3, 0, u"B/P 구분"_s);
    plant.editor = FieldEditor::LookupOnly;
    // A pick writes the result's CB_F1 into the BP_DIV cell; each pair in the list is the target
    // cell, then the source.
    plant.lookup = {u"pop"_s, u"B/P구분"_s, u"CB_F1"_s, {{u"BP_DIV"_s, u"CB_F1"_s}}, u"LOTSIZE"_s};
    FieldLayout staff = headerField(u"관리자"_s, 5, 1, u"관 리 자"_s, FieldStore::Shown);
    staff.editor = FieldEditor::Lookup;
    staff.lookup.kind = u"staff"_s;
    // One pick fills three cells: the visible name and the hidden MER_CD and INSPTER. Without the
    // two hidden writes the shown name and the record's stored columns would drift apart.
    staff.lookup.writes = {{u"관리자"_s, u"shown"_s}, {u"MER_CD"_s, u"code"_s}, {u"INSPTER"_s, u"name"_s}};
    // The option set is typed as often as looked up: it keeps the plain colour.
    FieldLayout option = headerField(u"OPTION_CD"_s, 7, 0, u"공정관리옵션NO"_s);
    option.editor = FieldEditor::Lookup;
    option.colour = FieldColour::Plain;
    option.lookup = {u"pop"_s, u"공정관리옵션NO"_s, u"OPTION_CD"_s, {{u"OPTION_CD"_s, u"OPTION_CD"_s}}, QString()};
    // Enter on the remark goes on into the aggregate grid's first symbol.
    FieldLayout remark = headerField(u"REMARK"_s, 7, 1);
    remark.enterNext = u"d_gr:AGG_MARK"_s;
    g.fields = {date,
                headerField(u"LOTNO"_s, 1, 1, u"로트번호"_s),
                plant,
                headerField(u"LOTSIZE"_s, 3, 1, u"로트크기"_s),
                headerField(u"INSPT_CYCLE"_s, 5, 0, u"관리주기"_s),
                staff,
                option,
                remark};
    const QStringList hidden = {"부문코드", "SUBSITE_CD", "PRODUCT_CD", "IN_CD", "MER_CD",
                                "INSPTER",  "SPMEMO",     "S_WMETHOD",  "V_DIV", "G_WMETHOD"};
    for (int i = 0; i < hidden.size(); ++i) {
        // Hidden fields go two to a column from column 8 on: S_WMETHOD, at index 7, lands in
        // column 11, row 1, and the last, at index 9, in column 12, row 1.
        FieldLayout f = headerField(hidden[i], 8 + i / 2, i % 2);
        f.hidden = true;
        g.fields << f;
    }
    // Thirteen widths for columns 0 to 12. The five zeros hide the columns of the hidden store, so
    // a further pair of hidden fields needs another zero here.
    g.colWidths = {90, 120, 80, 120, 80, 120, 90, 150, 0, 0, 0, 0, 0};
    return g;
}

// Blanks alone do not count as a symbol, so such a row stays locked like an empty one.
bool hasSymbol(const QcGridModel& d, int row)
{
    return !Grid_GetCellByCol(d, u"AGG_MARK"_s, row).trimmed().isEmpty();
}

// FM_EDIT is "Y" when the sieve masses cannot give the modulus; showRows and keepSieveResults set
// it.
bool fmTyped(const QcGridModel& d, int row)
{
    return Grid_GetCellByCol(d, u"FM_EDIT"_s, row) == u"Y";
}

// The aggregate rows: a row without a symbol takes its symbol (and the delete box) only; the modulus is typed where
// the sieve masses do not give it; Enter on the sieve time goes to the next row's symbol.
// A row is shown from three lists (the row, its material's sieve set with the masses stored, its fine or coarse
// moisture tests in the digits of its material's option) into hidden cells; its mark is set by what is typed into
// those cells through the sieve and surface-water grids and stays set, while a material chosen from the tree marks
// the record but not the row (the mark is the row's WORK_DIV), so it is no comparison with what was read and the form
// keeps it; and its save sends the row's sieve and test rows beside it, in the record's own update document.
GridLayout aggregatesLayout()
{
    GridLayout g;
    g.grid = u"d_gr"_s;
    g.kind = GridKind::Rows;
    g.table = u"QM_QCC_0005_SIEVE_WATER"_s;
    g.captionAlign = Qt::AlignCenter;
    const int right = Qt::AlignRight | Qt::AlignVCenter;
    FieldLayout mark = columnField(u"AGG_MARK"_s, FieldStore::Saved);
    mark.editor = FieldEditor::Choice;
    mark.items = marks();
    FieldLayout grade = columnField(u"규격명"_s);
    grade.editor = FieldEditor::LookupOnly;
    grade.lookup.kind = u"aggregateTree"_s;
    // A material can be looked up only once the row has its symbol; the sieve time below takes
    // over the same condition.
    grade.editableWhen = [](const QcGridModel& d, int, int row) { return hasSymbol(d, row); };
    FieldLayout time = columnField(u"INSPT_TIME"_s, FieldStore::Saved);
    time.editor = FieldEditor::Time;
    time.enterNext = u"AGG_MARK"_s;
    time.editableWhen = grade.editableWhen;
    // The time is never shaded, even on a row without a symbol, where it cannot be typed.
    time.greyWhen = [](const QcGridModel&, int, int) { return false; };
    FieldLayout passing = columnField(u"SIEVE_PA"_s, FieldStore::Computed, right);
    passing.enterNext = u"AGG_MARK"_s;
    FieldLayout fm = columnField(u"FM"_s, FieldStore::Saved, right);
    // Typing needs both a symbol and the "Y" flag, while the shading below looks at the flag
    // alone.
    fm.editableWhen = [](const QcGridModel& d, int, int row) { return hasSymbol(d, row) && fmTyped(d, row); };
    fm.greyWhen = [](const QcGridModel& d, int, int row) { return !fmTyped(d, row); };
    g.fields = {columnField(u"삭제"_s),
                mark,
                columnField(u"출력기호"_s, FieldStore::Computed),
                grade,
                time,
                columnField(u"SIEVE_RM"_s, FieldStore::Computed, right),
                passing,
                fm};
    return g;
}

// The sieve grid of the current row: masses typed on the sieves in use; the grid's own shading of what is derived.
// No rows part: it shows the aggregate row the cursor is on, not the record, and keeps nothing of its own.
GridLayout sievesLayout()
{
    GridLayout g;
    g.grid = u"c_gr"_s;
    g.kind = GridKind::Rows;
    g.captionAlign = Qt::AlignCenter;
    g.spaceOpensLookup = false;
    g.currentOverGrey = true;
    const SieveGridNames names = SieveGridNames::processNames();
    // The names are captured by value because the layout keeps these functions after this one has
    // returned.
    auto grey = [names](const QcGridModel& c, int col, int row) {
        return SieveCell_Shade(c, names, col, row, false) == CellShade::Grey;
    };
    FieldLayout mass = columnField(names.mass, FieldStore::Shown, Qt::AlignRight | Qt::AlignVCenter);
    mass.editor = FieldEditor::Number;
    mass.greyWhen = grey;
    // Two sorts of row take no mass: the one whose label contains "조립률", which is a result, and
    // rows that carry no sieve code.
    mass.editableWhen = [names](const QcGridModel& c, int, int row) {
        return !Grid_GetCellByCol(c, u"체크기"_s, row).contains(u"조립률") &&
               !Grid_GetCellByCol(c, names.code, row).isEmpty();
    };
    g.fields << mass;
    for (const QString& n :
         {u"JORIP"_s, u"체크기"_s, u"규격범위"_s, u"통과량"_s, u"남은량누계"_s, u"남은율"_s, u"통과율"_s}) {
        // The three descriptive columns keep the default alignment; the others hold figures and
        // are set to the right.
        const bool number = n != u"JORIP" && n != u"체크기" && n != u"규격범위";
        FieldLayout f = columnField(n, FieldStore::Computed, number ? int(Qt::AlignRight | Qt::AlignVCenter) : 0);
        f.greyWhen = grey;
        g.fields << f;
    }
    return g;
}

// The surface-water grid: the readings of the method typed, the results grey; Enter on a test's remark goes to its
// first reading. No rows part: its eight rows are the tests of the aggregate row the cursor is on.
GridLayout waterLayout(const std::function<QString(int)>& firstReading)
{
    GridLayout g;
    g.grid = u"e_New_gr"_s;
    g.kind = GridKind::Rows;
    g.captionAlign = Qt::AlignCenter;
    g.spaceOpensLookup = false;
    const int right = Qt::AlignRight | Qt::AlignVCenter;
    for (const QString& n : SurfaceWaterGrid_Columns()) {
        // Columns without a name cannot be addressed by a field, so they get none.
        if (n.isEmpty())
            continue;
        FieldLayout f = columnField(n, FieldStore::Shown, right);
        f.editor = FieldEditor::Number;
        f.fixed = n == u"SUB_NO1" || n == u"SUB_NO2";
        // Results are marked Computed so that they are told apart from the readings, which stay
        // Shown. A new result column has to be added to this list, or it is treated as a reading.
        if (QStringList{"V", "M", "H_AVG", "G_M3", "BQC", "BQC_D", "QAVG", "HC_C", "HC_C_D", "HC_AVG", "H", "SQC"}
                .contains(n))
            f.store = FieldStore::Computed;
        if (n == u"H_AVG")
            f.align = Qt::AlignRight | Qt::AlignBottom;
        if (n == u"INSPT_TIME")
            f.editor = FieldEditor::Time;
        if (n == u"REMARK") {
            f.editor = FieldEditor::Default;
            f.align = 0;
            // The first row of a test has an even number, as the tests start at row 2. From rows
            // 2, 4, 6 and 8 Enter goes to the first reading; from the second row of a test the
            // empty name gives no target.
            f.enterWhen = [firstReading](const QcGridModel&, int row) {
                return row % 2 == 0 ? firstReading(row) : QString();
            };
        }
        g.fields << f;
    }
    return g;
}

// The two surface-water methods, a radio group a kind beside its caption. The header keeps the methods (the save and
// the prints read them there); the groups only show and choose them, so they are never grey, never marked as the
// current cell, and Space goes round a group's items.
GridLayout methodsLayout()
{
    GridLayout g;
    g.grid = u"h_gr"_s;
    g.spaceOpensLookup = false;
    g.markCurrent = false;
    // The two cells, column 1 in rows 0 and 1, are the ones where layOutMethods places the radio
    // groups, and showMethods and applyMethod address them by the same numbers.
    for (FieldLayout f : {headerField(u"S_WMETHOD"_s, 1, 0, u"잔골재표면수시험방법"_s, FieldStore::Shown),
                          headerField(u"G_WMETHOD"_s, 1, 1, u"굵은골재표면수시험방법"_s, FieldStore::Shown)}) {
        f.greyWhen = [](const QcGridModel&, int, int) { return false; };
        g.fields << f;
    }
    g.colWidths = {150, 460};
    return g;
}

} // namespace

// The choices for a row's symbol. The first is blank, so a symbol can be taken away again, which
// locks the row's material and time.
const QStringList& marks()
{
    static const QStringList m = {"", "S1", "S2", "S3", "S4", "25G", "40G", "20G", "13G"};
    return m;
}

// Turns a radio item's number into the method name. A number outside the list, such as -1 for no
// choice, gives an empty string and no error.
QString fineMethod(int index)
{
    return kFineMethods.value(index);
}

// As for the fine methods, but item 0 is itself empty, so the KS method and a number outside the
// list give the same result.
QString coarseMethod(int index)
{
    return kCoarseMethods.value(index);
}

// Names the column where typing starts for a test. S1 with 신속측정법 starts at SQA and S1 with 함수율측정법
// at HC_A, while 25G with 함수율측정법 starts at BQA; the mass and volume methods start at M1.
QString firstReading(const QString& symbol, const QString& method)
{
    if (AggregateSymbol_IsFine(symbol) && method == u"신속측정법")
        return u"SQA"_s;
    if (method.contains(u"함수율"))
        return AggregateSymbol_IsFine(symbol) ? u"HC_A"_s : u"BQA"_s;
    return u"M1"_s;
}

// Reads the site's sieves in the order that later fixes the order of the hidden sieve columns.
// Failure is thrown, so a site cannot seem to have no sieves because of a database error.
qcdb::RowSet readSieveList(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd)
{
    qcdb::ProcCall list(db, u"QMSSIEVESIZE_LIST01_SP"_s);
    list.addInput("@AS_BUMUNCODE", buMunCode);
    list.addInput("@AS_SUBSITE_CD", subsiteCd);
    if (!list.execute())
        throw qcdb::DbError(list.error());
    return list.rows();
}

// Turns the list on its side: each sieve becomes a column and each of its properties a row. The
// returned codes keep the list's order and are what layOutRows builds its columns from.
QStringList layOutSieveList(QcGridModel& st, const qcdb::RowSet& sieves)
{
    QStringList codes;
    for (int i = 0; i < sieves.size(); ++i)
        codes << sieves.text(i, "SIEVE_CD");
    st.setColCount(int(codes.size()) + 1);
    st.setRowCount(8);
    QStringList stCols{u"구분"_s};
    const QStringList stRows{"", "SIEVE_CD", "SIEVE_NM", "ORDNO", "LOGNO", "GUP", "GDOWN", "JORIP"};
    for (int i = 0; i < sieves.size(); ++i) {
        stCols << "SIEVE" + codes[i];
        // The row headers are at the same time the field names of the result, so a property is
        // added by naming it in stRows and raising the row count of 8 with it.
        for (int r = 1; r < stRows.size(); ++r)
            st.setCellText(i + 1, r, sieves.text(i, stRows[r]));
    }
    st.setColumnHeaders(stCols);
    st.setRowHeaders(stRows);
    return codes;
}

// Builds the row grid's columns: 9 shown, 22 of row data, 4 a sieve, the pan, and 8 times 26 for
// the measurements. A site with 10 sieves thus has 9 + 22 + 40 + 1 + 208 = 280 columns. Cells are
// found by name, so only the first columns depend on their position.
void layOutRows(QcGridModel& d, const QStringList& sieveCodes)
{
    QStringList cols;
    for (const Column& c : kShown)
        cols << QString::fromUtf16(c.name);
    cols += kRowData;
    for (const QString& code : sieveCodes)
        cols << "CHYN" + code;
    for (const QString& code : sieveCodes)
        cols << "CH" + code << "CHR_MAX" + code << "CHR_MIN" + code;
    cols << u"PAN"_s;
    for (int n = 1; n <= 8; ++n)
        for (const QString& m : kMeasurement)
            cols << QString::number(n) + u'_' + m;
    d.beginUpdate();
    d.clear();
    d.setColCount(int(cols.size()));
    // The heading and one empty row, so there is always a row to type the first symbol into.
    d.setRowCount(2);
    d.setFixedRows(1);
    d.setFixedCols(1);
    d.setColumnHeaders(cols);
    // Everything is hidden first and only the shown columns are opened again, so a new data column
    // stays out of sight without further work.
    for (int c = 0; c < d.colCount(); ++c)
        d.setColWidth(c, 0);
    for (int i = 0; i < int(std::size(kShown)); ++i) {
        d.setColWidth(i, kShown[i].width);
        d.setCellText(i, 0, QString::fromUtf16(kShown[i].caption));
    }
    d.addCheckBox(1, 1, false);
    d.options().fitText = true; // a grade's name stands whole
    d.endUpdate();
}

// Leaves one blank aggregate row under the heading. Cutting the grid down to its heading first
// drops the old row with its hidden cells; setting the count to 2 alone would keep row 1. The
// check box goes with the row and has to be added again. Changed marks are left to the caller.
void resetRows(QcGridModel& d)
{
    d.beginUpdate();
    d.setRowCount(1);
    d.setRowCount(2);
    d.addCheckBox(1, 1, false);
    d.endUpdate();
}

// Appends a blank row for a further aggregate. It is marked as changed at once: with no SUB_IN_CD
// yet, a marked row is saved as an added one, and an unmarked row would have no WORK_DIV.
void addRow(QcGridModel& d)
{
    d.addRow();
    const int r = d.rowCount() - 1;
    d.addCheckBox(1, r, false);
    d.setChangedMark(r, true);
}

void layOutMethods(QcGridModel& h)
{
    // The captions stand in a column of the grid's fixed cells, edged as those are.
    h.setFixedCols(1);
    // Items stand in the order of kFineMethods. Some captions carry trailing blanks for spacing,
    // so a method name is taken by item number from that list and not from the caption.
    h.addRadioGroup(1, 0, {"질량법  ", "용적법  ", "신속측정법", "함수율측정법"}, 0);
    h.addRadioGroup(1, 1, {"KS시험법  ", "함수율측정법"}, 0);
}

// Dresses the surface-water grid: two heading rows, then rows 2 to 9 for four tests of two
// measurements each. It leaves the method's own columns at width 0, so applyMethod has to run
// before any reading can be seen.
void layOutWater(QcGridModel& e)
{
    // Comes first, because the captions, widths and merges below are all found through the column
    // names it sets up.
    SurfaceWaterGrid_Layout(e);
    e.beginUpdate();
    e.setRowHeight(0, 21);
    e.setRowHeight(1, 42);
    for (int c = 0; c < e.colCount(); ++c) {
        e.setCellText(c, 0, waterCaptions().value(e.columnHeaders().value(c)));
        // Each caption covers both heading rows, one column wide and two rows high.
        e.mergeCells(c, 0, 1, 2);
        e.setColWidth(c, 0);
    }
    for (const char* n : {"SUB_NO1", "INSPT_TIME", "SUB_NO2", "BP_H", "REMARK"}) {
        const int c = Grid_ColByName(e, QString::fromUtf8(n));
        e.setColWidth(c, QByteArray(n) == "REMARK" ? 150 : QByteArray(n) == "SUB_NO2" ? 20 : 50);
    }
    // Rows 2, 4, 6 and 8 are the first rows of the tests; each merge joins such a row with the one
    // under it.
    for (int r = 2; r <= 8; r += 2)
        for (const QString& p : kPairColumns)
            e.mergeCells(Grid_ColByName(e, p), r, 1, 2);
    e.options().editing = true;
    e.options().enterMoves = GridEnterMove::Right;
    e.endUpdate();
}

// Gives a spoken name for a mass cell, with the aggregate's symbol in front when there is one.
// Headings and the other columns have no name and return an empty string.
QString massCellName(const QcGridModel& c, int col, int row, const QString& symbol)
{
    const SieveGridNames names = SieveGridNames::processNames();
    if (col != Grid_ColByName(c, names.mass) || row < c.fixedRows())
        return QString();
    const QString mass = Sieve_MassName(c, names, row);
    return symbol.isEmpty() ? mass : symbol + u' ' + mass;
}

// Gives a surface-water cell a readable name made of the symbol, the test, the measurement and the
// caption. Cells in the headings or fixed columns, or beyond the last column, return an empty
// string.
QString waterCellName(const QcGridModel& e, int col, int row, const QString& symbol)
{
    if (row < e.fixedRows() || col < e.fixedCols() || col >= e.colCount())
        return QString();
    // Two rows a test: its measurements. A cell merged over both (the time, the set value, an average) is the test's.
    const int n = row - e.fixedRows();
    // With two heading rows, row 5 gives n = 3: test 3 / 2 + 1 = 2 and measurement 3 % 2 + 1 = 2,
    // so the name reads "2회 측정2".
    QString name = QString::number(n / 2 + 1) + u"회"_s;
    if (!kPairColumns.contains(e.columnHeaders().value(col)))
        name += u" 측정"_s + QString::number(n % 2 + 1);
    // Folds the caption's line breaks into single blanks, so "시료의\n흡수율\nb(%)" reads as one line.
    const QString caption = e.cellText(col, 0).simplified();
    return (symbol.isEmpty() ? QString() : symbol + u' ') + name + (caption.isEmpty() ? QString() : u' ' + caption);
}

// Sets the radio groups from the stored method names. Parts of the name are enough for a match,
// and text that matches nothing, blank included, selects the first item. For the coarse group a
// name with "신속" also selects its second item, as that group has no such method.
void showMethods(QcGridModel& h, const QString& s, const QString& g)
{
    h.setRadioIndex(1, 0, s.contains(u"용적") ? 1 : s.contains(u"신속") ? 2 : s.contains(u"함수") ? 3 : 0);
    h.setRadioIndex(1, 1, g.contains(u"함수") || g.contains(u"신속") ? 1 : 0);
}

// Fits the surface-water grid to the current row's kind and method. Only widths, headings and the
// lock of the radio groups change; readings typed under another method stay in their cells, merely
// hidden.
void applyMethod(QcGridModel& e, QcGridModel& h, const QString& symbol, const QString& m)
{
    auto width = [&e](const QString& col, int w) { e.setColWidth(Grid_ColByName(e, col), w); };
    auto widths = [&width](const QList<QPair<const char*, int>>& w) {
        for (const auto& [c, v] : w)
            width(QString::fromUtf8(c), v);
    };
    auto hide = [&width](std::initializer_list<const char*> cols) {
        for (const char* c : cols)
            width(QString::fromUtf8(c), 0);
    };
    auto caption = [&e](const QString& col, const QString& text) { Grid_SetCellByCol(e, col, 0, text); };
    e.beginUpdate();
    // These columns belong to single methods, so all are closed first and the branches below open
    // what they need. Without this a change of method would leave the last one's columns standing.
    hide({"V1", "V2", "V", "M2", "M3", "G_M3", "M"});
    const bool rapidOrContent = m == u"신속측정법" || m == u"함수율측정법";
    // The mass and volume methods share M1, DS and the H columns; the other two have reading
    // columns of their own and use none of these.
    if (!rapidOrContent) {
        widths({{"M1", 70}, {"DS", 80}, {"H", 70}, {"Q_H", 70}, {"H_AVG", 70}});
        hide({"SQA", "SQB", "SQC", "BQA", "BQB", "BQC", "BQD", "BQC_D", "QAVG", "HC_A", "HC_B", "HC_C", "HC_D",
              "HC_C_D", "HC_AVG"});
    } else {
        hide({"M1", "DS", "H", "Q_H", "H_AVG"});
    }
    const QString ds = u"시료의\n표건밀도\n"_s;
    if (!AggregateSymbol_IsFine(symbol)) {
        if (m != u"함수율측정법") {
            // The same column means different things: M2 is the mass in water for a coarse
            // aggregate, but water with its vessel for a fine one. The heading is therefore
            // written again at every change.
            caption(u"M2"_s, u"시료의\n수중질량\nm2(g)"_s);
            caption(u"G_M3"_s, u"시료의\n표건질량\nm3(g)"_s);
            widths({{"M2", 80}, {"G_M3", 80}});
            caption(u"DS"_s, ds + u"Ds(g/㎤)"_s);
        } else {
            hide({"SQA", "SQB", "SQC", "HC_A", "HC_B", "HC_C", "HC_D", "HC_C_D", "HC_AVG"});
            widths({{"BQA", 70}, {"BQB", 70}, {"BQC", 120}, {"BQD", 70}, {"BQC_D", 160}, {"QAVG", 70}});
        }
    } else if (m == u"신속측정법") {
        widths({{"SQA", 130}, {"SQB", 100}, {"SQC", 100}, {"QAVG", 70}});
        hide({"BQA", "BQB", "BQC", "BQD", "BQC_D", "HC_A", "HC_B", "HC_C", "HC_D", "HC_C_D", "HC_AVG"});
    } else if (m == u"함수율측정법") {
        hide({"SQA", "SQB", "SQC", "BQA", "BQB", "BQC", "BQD", "BQC_D", "QAVG"});
        widths({{"HC_A", 70}, {"HC_B", 70}, {"HC_C", 120}, {"HC_D", 70}, {"HC_C_D", 160}, {"HC_AVG", 70}});
    } else if (m == u"용적법") {
        caption(u"V1"_s, u"시료를 덮을\n충분한 물량\nV1(g)"_s);
        caption(u"V2"_s, u"시료 + 물\n부피의 합\nV2(g)"_s);
        caption(u"V"_s, u"시료에서\n치환된 물량\nV(㎖)"_s);
        // V1 and V2 are typed, while V is the displaced volume and stands among the computed
        // columns.
        widths({{"V1", 80}, {"V2", 80}, {"V", 80}});
        caption(u"DS"_s, ds + u"ds(g/㎤)"_s);
    } else {
        caption(u"M2"_s, u"물+용기\n의 질량\nm2(g)"_s);
        caption(u"M3"_s, u"물+용기+시료\n의 질량\nm3(g)"_s);
        caption(u"M"_s, u"시료에서\n치환된 물량\nm(g)"_s);
        widths({{"M2", 80}, {"M3", 90}, {"M", 80}});
        caption(u"DS"_s, ds + u"ds(g/㎤)"_s);
    }
    e.endUpdate();
    // The method is chosen for the kind of the current row only.
    const bool fine = AggregateSymbol_IsFine(symbol);
    h.setReadOnly(1, 0, !fine);
    h.setReadOnly(1, 1, fine);
}

// Fills the row grid from the rows read for a record. Each row needs further reads for its
// material: the digit options, the stored sieve masses and the moisture measurements. An empty
// list leaves the single blank row from the reset. Database errors from the sieve and measurement
// reads are thrown on to the caller.
void showRows(qcdb::QcDatabase& db, const qcdb::RowSet& rows, QcGridModel& d, const ProcessOptionSet& set)
{
    resetRows(d);
    if (rows.isEmpty())
        return;
    // Every row read is the record's: of one department, site and code.
    const QString buMunCode = rows.text(0, "부문코드"), subsiteCd = rows.text(0, "SUBSITE_CD");
    const QString inCd = rows.text(0, "IN_CD");
    // The options are looked up for each material, so two rows of one record may show different
    // numbers of decimals.
    const auto optionOf = [&](const QString& cfgCd, const QString& itemCd) {
        return SiteConfig_GetOn(db, buMunCode, subsiteCd, cfgCd, QString(), itemCd);
    };
    d.beginUpdate();
    d.setRowCount(int(rows.size()) + 1);
    // Cells taken over unformatted, under the same name in the result and in the grid. Numbers
    // that need the material's digits are left out and formatted below.
    const QStringList asReturned{"AGG_MARK",   "INSPT_TIME", "INSPT_TIME2", "REMARK",    "V_DIV",     "부문코드",
                                 "SUBSITE_CD", "PRODUCT_CD", "IN_CD",       "SUB_IN_CD", "INSPT_DT",  "LOTNO",
                                 "ITEM_CD",    "ITEM_NM",    "ITEMG_CD",    "ITEMG_NM",  "SHEET_MEMO"};
    // Pairs of row cell and table column. The fine table's QA and QB go to SQA and SQB, the coarse
    // table's to BQA and BQB, so the right map depends on the row's kind. Results such as SQC,
    // HC_C or BQC have no entry and are not filled here.
    const QList<QPair<QString, QString>> fineMap{
        {"M1", "M1"},         {"V1", "V1"},         {"V2", "V2"},
        {"M2", "M2"},         {"M3", "M3"},         {"DS", "DS"},
        {"Q_H", "Q_H"},       {"REMARK", "REMARK"}, {"INSPT_TIME", "INSPT_TIME"},
        {"SQA", "QA"},        {"SQB", "QB"},        {"QAVG", "QAVG"},
        {"HC_A", "HC_A"},     {"HC_B", "HC_B"},     {"HC_D", "HC_D"},
        {"HC_AVG", "HC_AVG"}, {"H_AVG", "H_AVG"}};
    const QList<QPair<QString, QString>> coarseMap{
        {"M1", "M1"},       {"M2", "M2"},         {"DS", "DS"},
        {"Q_H", "Q_H"},     {"REMARK", "REMARK"}, {"INSPT_TIME", "INSPT_TIME"},
        {"H_AVG", "H_AVG"}, {"BQA", "QA"},        {"BQB", "QB"},
        {"BQD", "QD"},      {"QAVG", "QAVG"}};
    for (int i = 0; i < rows.size(); ++i) {
        const int r = i + 1;
        d.addCheckBox(1, r, false);
        for (const QString& c : asReturned)
            setCellOf(d, r, c, rows.text(i, c));
        const QString mark = rows.text(i, "AGG_MARK");
        setCellOf(d, r, u"출력기호"_s, printSymbol(set, mark, QString()));
        const QString itemNm = rows.text(i, "ITEM_NM"), itemgNm = rows.text(i, "ITEMG_NM");
        // Material and group are joined as "name / group", but a name equal to its group is
        // written once.
        setCellOf(d, r, u"규격명"_s, itemNm == itemgNm ? itemNm : itemNm + u" / "_s + itemgNm);
        const QString itemCd = rows.text(i, "ITEM_CD");
        const MoistureDigits k = MoistureDigits::fromOption(optionOf(kAggregateMoistureOption, itemCd));
        const QString pct = DigitRule_Format(AggregateDigitRule(optionOf(kAggregatePercentOption, itemCd)));
        // Formats a number by the moisture digits when they are given, otherwise by the pattern. A
        // null or empty value stays blank; converting it straight away would show a zero that was
        // never measured.
        auto fmt = [&](const QString& col, const QString& pattern, const MoistureDigits* digits) {
            const QVariant v = rows.value(i, col);
            if (v.isNull() || v.toString().isEmpty())
                return QString();
            return digits ? digits->format(v.toDouble()) : FormatNumber(pattern, v.toDouble());
        };
        setCellOf(d, r, u"FM"_s, fmt(u"FM"_s, u"#0.00"_s, nullptr));
        setCellOf(d, r, u"H"_s, fmt(u"H"_s, QString(), &k));
        setCellOf(d, r, u"BP_H"_s, fmt(u"BP_H"_s, QString(), &k));
        setCellOf(d, r, u"SIEVE_RM"_s, fmt(u"SIEVE_RM"_s, pct, nullptr));
        setCellOf(d, r, u"SIEVE_PA"_s, fmt(u"SIEVE_PA"_s, pct, nullptr));

        // The stored sieve rows of the material's set; the flags follow from the masses.
        const qcdb::RowSet sv = readSieveRows(db, buMunCode, subsiteCd, inCd, rows.text(i, "SUB_IN_CD"), itemCd);
        // Two sums over the same masses: all of them, and only those on sieve 0130 and the pan.
        // Comparing the two afterwards shows whether another sieve holds any mass.
        double total = 0, fiveAndPan = 0;
        for (int s = 0; s < sv.size(); ++s) {
            const QString code = sv.text(s, "SIEVE_CD");
            const QString amt = sv.text(s, "SIEVE_AMT");
            total += StrToFloatSafe(amt);
            if (code == u"0130" || code == QLatin1String(kPanSieveCode))
                fiveAndPan += StrToFloatSafe(amt);
            // The pan has a single cell of its own, without a range or a flag for being in use, so
            // the sieve columns are skipped for it.
            if (code == QLatin1String(kPanSieveCode)) {
                setCellOf(d, r, u"PAN"_s, amt);
                continue;
            }
            // Marks the sieve as part of this material's set, even when its mass is blank.
            setCellOf(d, r, u"CHYN"_s + code, u"Y"_s);
            setCellOf(d, r, u"CHR_MAX"_s + code, sv.text(s, "R_MAX"));
            setCellOf(d, r, u"CHR_MIN"_s + code, sv.text(s, "R_MIN"));
            setCellOf(d, r, u"CH"_s + code, amt);
        }
        // "Y" only when there is mass and all of it lies on 0130 and the pan. Masses of 20 and 30
        // there give 50 against 50, so "Y"; a further 100 on another sieve gives 50 against 150,
        // so "N". The exact comparison holds because both sums add the same values in the same
        // order and zeros change nothing.
        setCellOf(d, r, u"FM_EDIT"_s, fiveAndPan != total || total == 0 ? u"N"_s : u"Y"_s);
        setCellOf(d, r, u"INSPT_SIEVE_YN"_s, total != 0 ? u"Y"_s : QString());

        // The measurements of the row's kind.
        const bool fine = AggregateSymbol_IsFine(mark);
        const qcdb::RowSet w =
            plant::aggregateMeasurements(db, buMunCode, subsiteCd, inCd, rows.text(i, "SUB_IN_CD"), fine);
        for (int m = 0; m < w.size(); ++m) {
            // The measurement number picks the cells. Text that is no number becomes 0 and is
            // passed over, as is anything above 8, since the row has cells for 1 to 8 only.
            const int n = w.value(m, "SUB_NO").toInt();
            if (n < 1 || n > 8)
                continue;
            const QString p = QString::number(n) + u'_';
            for (const auto& [cell, column] : fine ? fineMap : coarseMap)
                setCellOf(d, r, p + cell, w.text(m, column));
            // The set value is formatted with the material's moisture digits, which is why it is
            // not in the maps above; a null must be caught first, as it would convert to 0.
            const QVariant bp = w.value(m, "BP_H");
            setCellOf(d, r, p + u"BP_H"_s, bp.isNull() ? QString() : k.format(bp.toDouble()));
        }
        // A second measurement without its own time takes the time of its test's first.
        for (int n = 2; n <= 8; n += 2)
            if (cellOf(d, r, QString::number(n) + u"_INSPT_TIME"_s).isEmpty())
                setCellOf(d, r, QString::number(n) + u"_INSPT_TIME"_s,
                          cellOf(d, r, QString::number(n - 1) + u"_INSPT_TIME"_s));
    }
    // Comes after the cells are filled: rows just read count as unchanged and get no WORK_DIV
    // until something is typed.
    d.clearChangedMarks();
    d.endUpdate();
}

// Shows a row's sieves in the sieve grid. The material's sieve set comes from the database both
// times; with fromDb the stored masses and ranges also replace those in the row, without it the
// row's own, perhaps unsaved, masses are shown.
void fillSieves(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd, const QString& inCd,
                QcGridModel& d, int row, QcGridModel& c, bool fromDb)
{
    const SieveGridNames names = SieveGridNames::processNames();
    // Done before the checks, so a row without a material, or a record without its code, shows an
    // empty sieve grid and not the previous row's.
    Sieve_GridInit(c, names);
    const QString item = cellOf(d, row, u"ITEM_CD"_s).trimmed();
    if (inCd.trimmed().isEmpty() || item.isEmpty())
        return;
    qcdb::RowSet rs = readSieveRows(db, buMunCode, subsiteCd, inCd.trimmed(), cellOf(d, row, u"SUB_IN_CD"_s), item);
    for (int col = 1; col < d.colCount(); ++col) {
        const QString n = d.columnHeaders().value(col);
        // With fromDb the prefix "CH" takes in the masses, ranges and flags together. Otherwise
        // only the "CHYN" flags go, because the typed masses and the ranges in the row must
        // survive; the flags are set again from the set just read.
        if (fromDb ? n.startsWith(u"CH") : n.startsWith(u"CHYN"))
            d.setCellText(col, row, QString());
    }
    const int cCode = rs.indexOf(u"SIEVE_CD"_s), cAmt = rs.indexOf(u"SIEVE_AMT"_s), cMax = rs.indexOf(u"R_MAX"_s),
              cMin = rs.indexOf(u"R_MIN"_s);
    for (QVariantList& r : rs.rows) {
        const QString sieve = r[cCode].toString();
        const bool pan = sieve == QLatin1String(kPanSieveCode);
        if (!pan)
            setCellOf(d, row, u"CHYN"_s + sieve, u"Y"_s);
        if (fromDb) {
            if (!pan) {
                setCellOf(d, row, u"CHR_MAX"_s + sieve, r[cMax].toString());
                setCellOf(d, row, u"CHR_MIN"_s + sieve, r[cMin].toString());
            }
            setCellOf(d, row, pan ? u"PAN"_s : u"CH"_s + sieve, r[cAmt].toString());
        } else {
            // Puts the row's mass in place of the stored one before the grid is filled: if 120 is
            // stored and 135 was typed, the grid shows 135.
            r[cAmt] = cellOf(d, row, pan ? u"PAN"_s : u"CH"_s + sieve);
        }
    }
    Sieve_Fill(c, names, rs, QString());
    if (fromDb)
        return;
    // Rewrites the ranges from the row's own cells, after Sieve_Fill because the sieve codes are
    // read back from the filled grid. The pan has no range and is skipped.
    for (int r = 2; r < c.rowCount(); ++r) {
        const QString sieve = Grid_GetCellByCol(c, names.code, r);
        if (sieve.isEmpty() || sieve == QLatin1String(kPanSieveCode))
            continue;
        const QString mx = cellOf(d, row, u"CHR_MAX"_s + sieve), mn = cellOf(d, row, u"CHR_MIN"_s + sieve);
        // Limits of 80 and 100 read "80 - 100"; equal limits are written once.
        Grid_SetCellByCol(c, u"규격범위"_s, r, mn == mx ? mx : mn + u" - "_s + mx);
    }
}

// Stores one typed mass in the aggregate row, under "PAN" or, for code 0130, "CH0130". A sieve
// without a column in the row grid is ignored, and so is a line without a code, whose target would
// be a bare "CH".
void keepMass(const QcGridModel& c, int sieveRow, QcGridModel& d, int row)
{
    const SieveGridNames names = SieveGridNames::processNames();
    const QString code = Grid_GetCellByCol(c, names.code, sieveRow);
    const QString target = code == QLatin1String(kPanSieveCode) ? u"PAN"_s : u"CH"_s + code;
    if (Grid_ColByName(d, target) >= 0)
        setCellOf(d, row, target, Grid_GetCellByCol(c, names.mass, sieveRow));
}

// Copies what the sieve grid's masses yield into the aggregate row. With all false only the two
// flags are renewed, and the rates and the modulus keep their present values, so a modulus typed
// by hand is not overwritten.
void keepSieveResults(QcGridModel& c, QcGridModel& d, int row, bool all)
{
    const FmFlags f = FM_UpdateFlags(c);
    if (all) {
        setCellOf(d, row, u"SIEVE_RM"_s, f.SIEVE_RM);
        setCellOf(d, row, u"SIEVE_PA"_s, f.SIEVE_PA);
    }
    setCellOf(d, row, u"FM_EDIT"_s, f.FM_EDIT);
    if (all)
        setCellOf(d, row, u"FM"_s, f.FM);
    setCellOf(d, row, u"INSPT_SIEVE_YN"_s, f.INSPT_SIEVE_YN);
}

// Loads one aggregate row's readings into the surface-water grid. The old contents go first,
// except the numbering columns, which keepWater needs to find the measurement. A row below 1 just
// clears the grid. Result columns are left blank here.
void showWater(const QcGridModel& d, int row, QcGridModel& e)
{
    for (int r = 2; r < e.rowCount(); ++r)
        for (int c = 0; c < e.colCount(); ++c) {
            const QString n = e.columnHeaders().value(c);
            if (n != u"SUB_NO" && n != u"SUB_NO1" && n != u"SUB_NO2")
                e.setCellText(c, r, QString());
        }
    if (row < 1)
        return;
    const bool fine = AggregateSymbol_IsFine(cellOf(d, row, u"AGG_MARK"_s));
    const QStringList readings =
        fine ? QStringList{"M1", "V1", "V2", "M2", "M3", "DS", "Q_H", "SQA", "SQB", "HC_A", "HC_B", "HC_D", "REMARK"}
             : QStringList{"M1", "M2", "DS", "Q_H", "BQA", "BQB", "BQD", "REMARK"};
    for (int n = 1; n <= 8; ++n) {
        // Measurement 1 stands in row 2 and measurement 8 in row 9, after the two heading rows.
        const int r = n + 1;
        const QString p = QString::number(n) + u'_';
        // Time and set value belong to the whole test, so they are written only to its first row,
        // where the merged cell begins.
        if (n % 2) {
            Grid_SetCellByCol(e, u"INSPT_TIME"_s, r, cellOf(d, row, p + u"INSPT_TIME"_s));
            Grid_SetCellByCol(e, u"BP_H"_s, r, cellOf(d, row, p + u"BP_H"_s));
        }
        for (const QString& c : readings)
            Grid_SetCellByCol(e, c, r, cellOf(d, row, p + c));
    }
}

// Takes one edited surface-water cell into the aggregate row, recalculates, and stores the results
// of the test. Returns false, with nothing changed, when there is no aggregate row, the cell is in
// a heading, or the line has no measurement number.
bool keepWater(QcGridModel& e, int col, int eRow, QcGridModel& d, int row, const QString& method,
               const QString& moistureOption)
{
    if (row < 1 || eRow < 2)
        return false;
    const QString column = e.columnHeaders().value(col);
    const int n = Grid_GetCellByCol(e, u"SUB_NO"_s, eRow).toInt();
    if (n < 1)
        return false;
    // The other measurement of the same test: 3 gives 4, and 4 gives 3.
    const int partner = n % 2 ? n + 1 : n - 1;
    const QString symbol = cellOf(d, row, u"AGG_MARK"_s);
    const MoistureDigits k = MoistureDigits::fromOption(moistureOption);
    const QString text = e.cellText(col, eRow);
    // Text that does not read as a number is still kept as typed; only numbers are formatted.
    bool numeric = false;
    const double value = text.trimmed().toDouble(&numeric);
    if (column == u"INSPT_TIME") {
        setCellOf(d, row, QString::number(n) + u"_INSPT_TIME"_s, text);
        // The time cell covers both measurements, so both get it; otherwise the second would keep
        // the old time.
        setCellOf(d, row, QString::number(partner) + u"_INSPT_TIME"_s, text);
    } else if (column == u"BP_H") {
        if (numeric)
            e.setCellText(col, eRow, k.format(value));
    } else if (Grid_ColByName(d, QString::number(n) + u'_' + column) >= 0) {
        // Reached only for columns that have a cell in the row; results without one, such as H or
        // V, are passed over.
        setCellOf(d, row, QString::number(n) + u'_' + column, text);
        if (column == u"Q_H" && numeric) {
            e.setCellText(col, eRow, k.format(value));
            // The formatted value replaces the typed one in the row as well, so that the grid and
            // the row hold the same digits.
            setCellOf(d, row, QString::number(n) + u"_Q_H"_s, k.format(value));
        }
    }
    // The order matters: the typed value must be in place before the calculation, and the pair's
    // results are read from the grid after it. The names returned with them are used directly as
    // row columns.
    SurfaceWater_Calc(e, symbol, method, moistureOption, false);
    for (const auto& [cell, v] : SurfaceWater_PairCells(e, n, symbol, method))
        setCellOf(d, row, cell, v);
    return true;
}

// The header's layout by itself, built at the first call and then shared by reference.
const GridLayout& header()
{
    static const GridLayout g = headerLayout();
    return g;
}

// Joins the five grid layouts with the procedures that read, list and save the record. The result
// is built anew for each form, because its functions are bound to that form's database, option set
// and first reading.
RecordLayout layout(const FormContext& form)
{
    RecordLayout layout;
    GridLayout rows = aggregatesLayout();
    // The rows are listed by their family and shown each with its sieve rows and measurements, and saved with their
    // sieve and test rows by the record's own update (the writer below), not by the part.
    RowsPart part = recordRows::familyPart(aggregateRowsFamily());
    // An empty save procedure keeps the rows from being sent a second time beside the record's own
    // update.
    part.saveProc.clear();
    // The form's context is captured by value, so the function can outlive this call; the database
    // and option set are asked for each time rows are shown.
    part.show = [form](QcGridModel& d, const qcdb::RowSet& read) { showRows(form.db(), read, d, form.optionSet()); };
    part.laidOutByForm = true;
    part.marksByForm = true;
    rows.rowsPart = part;
    layout.grids = {headerLayout(), rows, sievesLayout(), waterLayout(form.firstReading), methodsLayout()};
    layout.readProc = u"QM_QCC_0005_LST01_SP"_s;
    layout.listFields = {u"INSPT_DT"_s, u"LOTNO"_s, u"BP_DIV"_s};
    layout.writer = AggregateTest_Writer(form.db, form.programId);
    return layout;
}

// Recovers the sieve codes from the grid's own columns: "CHYN0130" gives "0130". As layOutRows
// adds these columns in list order, the codes come back in the order the update document expects.
QStringList sieveCodesOf(const QcGridModel& d)
{
    QStringList codes;
    for (const QString& column : d.columnHeaders())
        if (column.startsWith(u"CHYN"))
            codes << column.mid(4);
    return codes;
}

// The form's fixed description, built once at first use: its table, the columns of its record list
// and its print settings.
const RecordFormDef& formDef()
{
    static const RecordFormDef def = [] {
        RecordFormDef d;
        d.programId = QStringLiteral("QCC_0005_01");
        d.table = QStringLiteral("QM_QCC_0005");
        // Each entry is name, caption and width. IN_CD and COUNT have width 0: the list carries
        // them without showing them.
        d.listColumns = {{"", "", 20},
                         {"선택", "출력", 50},
                         {"INSPT_DT", "작업일자", 70},
                         {"LOTNO", "로트번호", 100},
                         {"BP_DIV", "B/P", 64},
                         {"IN_CD", "시험코드", 0},
                         {"COUNT", "0", 0}};
        d.blankMenuName = QStringLiteral("BinPrint");
        d.externalMenuName = QStringLiteral("Send_Print");
        d.printLayoutName = QStringLiteral("레미콘공정골재입도시험");
        d.printScope = QStringLiteral("ALL");
        // A typed kind that names no report would print whatever the last print left behind.
        d.noReportText =
            QStringLiteral("성적서선택을 확인하십시오.\n(입도및표면수, 입도시험, 낱장입도시험, 표면수, 전체)");
        return d;
    }();
    return def;
}

// Prepares the empty grids once the site's sieves are known. The sieve list must be laid out
// before the rows, as its codes name their hidden columns; they are returned for the caller's
// later use.
QStringList layOutGrids(QcGridModel& d, QcGridModel& c, QcGridModel& h, QcGridModel& e, QcGridModel& st,
                        const qcdb::RowSet& sieves)
{
    d.setHint(QStringLiteral("QM_QCC_0005_SIEVE_WATER"));
    Sieve_GridInit(c, SieveGridNames::processNames());
    Grid_StdLook(c);
    c.options().editing = true;
    // Enter runs down the sieves, where one column is typed, but to the right in the aggregate
    // rows, where a row is filled cell by cell.
    c.options().enterMoves = GridEnterMove::Down;
    const QStringList codes = layOutSieveList(st, sieves);
    Grid_StdLook(d);
    layOutRows(d, codes);
    d.options().editing = true;
    d.options().enterMoves = GridEnterMove::Right;
    layOutMethods(h);
    Grid_StdLook(e);
    layOutWater(e);
    return codes;
}

// Empties the grids for a new or closed record while keeping their columns. The marks are cleared
// after the reset so that the blank row does not count as changed, and both method groups go back
// to their first item.
void clearGrids(QcGridModel& d, QcGridModel& c, QcGridModel& h, QcGridModel& e)
{
    resetRows(d);
    d.clearChangedMarks();
    showMethods(h, QString(), QString());
    Sieve_GridInit(c, SieveGridNames::processNames());
    // Row -1 stands for no aggregate row, so the readings are cleared and none are loaded.
    showWater(d, -1, e);
}

// Blanks the hidden sheet remark of each aggregate row; starting at 1 leaves the heading alone.
void clearSheetRemarks(QcGridModel& d)
{
    for (int r = 1; r < d.rowCount(); ++r)
        Grid_SetCellByCol(d, u"SHEET_MEMO"_s, r, QString());
}

} // namespace aggregateGrids
