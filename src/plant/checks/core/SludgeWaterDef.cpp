/*
 * Describes the sludge water record as data: its list, header, two-trial test grid, clearing,
 * pasting and printing. Two lists of names fix the grid's rows and columns, and rowOf and colOf
 * turn a name into its place, so the layout has no row or column numbers of its own for the test
 * grid. kTrialRows then yields one field per row and trial, and the same table feeds the clearable
 * columns. sludgeWaterDef assembles it all on its first call, which must come after the lists in
 * this unit have been initialised.
 */
#include "plant/checks/core/PlantCheckDef.h"

#include "plant/checks/core/SludgeWater.h"

using namespace Qt::StringLiterals;

namespace {

// The test grid c_gr: its rows by name and its columns by caption (the column-header list holds the cells' tags).
const QStringList kRows = {u""_s,         u""_s,        u"회수수슬러지수 농도시험"_s,
                           u"W"_s,        u"S"_s,       u"상징수의용해성분량"_s,
                           u"CS"_s,       u"계산식1"_s, u"슬러지고형분율시험"_s,
                           u"WT"_s,       u"CK"_s,      u"WS"_s,
                           u"B"_s,        u"CG"_s,      u"계산식2"_s,
                           u"관리기준"_s, u"판정"_s,    u"간이측정값"_s,
                           u"비고"_s};
// The position is the column number. "2회" must directly follow "1회", because testGridLayout
// reaches the second trial by adding 1 to the first one's column.
const QStringList kColumns = {QString(), u"시험항목"_s, u"기호"_s, u"단위"_s,   u"1회"_s,
                              u"2회"_s,  u"평균"_s,     u"비고"_s, u"DECIMAL"_s};
// One width per entry of kColumns, in the same order; the unnamed first column and DECIMAL have
// width 0.
const QList<int> kWidths = {0, 240, 30, 40, 80, 80, 80, 100, 0};

// The trial fields of a row (field1, field2) and what they are.
struct TrialRow
{
    // row must be a name in kRows, or rowOf gives -1. field is a stem to which the trial number is
    // added: "RESULT1_" becomes "RESULT1_1" and "RESULT1_2".
    QString row, field;
    FieldEditor editor;
    // A computed row is read-only and coloured as such; its values come from the calculation and
    // are not typed.
    bool computed;
};
// Heading and formula rows of the grid have no entry here because they hold no trial fields.
const QList<TrialRow> kTrialRows = {{u"W"_s, u"W"_s, FieldEditor::Number, false},
                                    {u"S"_s, u"S"_s, FieldEditor::Number, false},
                                    {u"CS"_s, u"RESULT1_"_s, FieldEditor::None, true},
                                    {u"WT"_s, u"WT"_s, FieldEditor::Number, false},
                                    {u"CK"_s, u"CK"_s, FieldEditor::Number, false},
                                    {u"WS"_s, u"WS"_s, FieldEditor::Number, false},
                                    {u"B"_s, u"B"_s, FieldEditor::Number, false},
                                    {u"CG"_s, u"RESULT2_"_s, FieldEditor::None, true},
                                    {u"관리기준"_s, u"ST"_s, FieldEditor::Default, false},
                                    {u"판정"_s, u"DECISION"_s, FieldEditor::None, true},
                                    {u"간이측정값"_s, u"SIMPL_SLUDGE"_s, FieldEditor::Number, false},
                                    {u"비고"_s, u"REMARK"_s, FieldEditor::Default, false}};

GridLayout testGridLayout()
{
    GridLayout g;
    g.grid = u"c_gr"_s;
    g.kind = GridKind::Header;
    g.rows = kRows.size();
    g.colWidths = kWidths;
    g.numbersChecked = true;
    g.enterMoves = GridEnterMove::Down;
    g.otherCells = FieldColour::Plain;
    const int right = Qt::AlignRight | Qt::AlignVCenter;
    for (const TrialRow& t : kTrialRows) {
        for (int trial = 1; trial <= 2; ++trial) {
            // W of the second trial becomes field "W2" in column 4 + 2 - 1 = 5 and row 3.
            FieldLayout f = recordLayout::headerField(
                t.field + QString::number(trial), sludgeWater::colOf(u"1회"_s) + trial - 1, sludgeWater::rowOf(t.row));
            f.editor = t.editor;
            f.readOnly = t.computed;
            if (t.computed)
                f.colour = FieldColour::Computed;
            // The standard and the remark are free text and keep the default alignment; the other
            // rows line up on the right.
            f.align = t.row == u"관리기준" || t.row == u"비고" ? 0 : right;
            g.fields << f;
        }
    }
    // The two result rows get a unit, a hidden decimals cell and an average. The number ties them
    // together: 1 is CS with RESULT_UNIT1 and DECIMAL1, 2 is CG with RESULT_UNIT2 and DECIMAL2.
    for (int k = 1; k <= 2; ++k) {
        const QString row = k == 1 ? u"CS"_s : u"CG"_s;
        FieldLayout unit = recordLayout::headerField(u"RESULT_UNIT"_s + QString::number(k),
                                                     sludgeWater::colOf(u"단위"_s), sludgeWater::rowOf(row));
        unit.readOnly = true;
        unit.align = Qt::AlignCenter;
        FieldLayout decimals = recordLayout::headerField(u"DECIMAL"_s + QString::number(k),
                                                         sludgeWater::colOf(u"DECIMAL"_s), sludgeWater::rowOf(row));
        decimals.hidden = true;
        // Named after the row, CS_AVG and CG_AVG, and marked Computed, unlike the unit and
        // decimals, which keep the default store.
        FieldLayout average = recordLayout::headerField(row + u"_AVG"_s, sludgeWater::colOf(u"평균"_s),
                                                        sludgeWater::rowOf(row), QString(), FieldStore::Computed);
        average.align = right;
        g.fields << unit << decimals << average;
    }
    return g;
}

} // namespace

namespace sludgeWater {

const QStringList& testRows()
{
    return kRows;
}

const QStringList& testColumns()
{
    return kColumns;
}

int rowOf(const QString& name)
{
    // Exact match, first hit: the two unnamed rows at the top cannot be told apart, and an empty
    // name gives row 0.
    return kRows.indexOf(name);
}

int colOf(const QString& name)
{
    return kColumns.indexOf(name);
}

} // namespace sludgeWater

const PlantCheckDef& sludgeWaterDef()
{
    // The lambda runs once and the result lives until the program ends, so callers may keep the
    // reference.
    static const PlantCheckDef def = plantCheck::withLayout([] {
        using recordLayout::headerField;
        using plantCheck::hiddenCell;
        PlantCheckDef d;
        d.programId = u"QCC_0002_01"_s;
        d.formName = u"TFQCC_0002_01"_s;
        d.table = u"QM_QCC_0002"_s;
        d.listColumns = {
            {"", "", 20},           {"선택", "출력", 50}, {"INSPT_DT", "작업일자", 70}, {"LOTNO", "로트번호", 100},
            {"BP_DIV", "B/P", 100}, {"COUNT", "0", 0},    {"IN_CD", "일련번호", 0}};
        d.listFields = {u"INSPT_DT"_s, u"LOTNO"_s, u"BP_DIV"_s};
        // The numbers are column, then row, both from 0. Entries sit in the wide odd columns 1, 3
        // and 5.
        FieldLayout date = headerField(u"INSPT_DT"_s, 1, 0, u"작업일자"_s);
        date.editor = FieldEditor::Date;
        FieldLayout standard = headerField(u"관련규격"_s, 5, 0, u"관련규격"_s, FieldStore::Shown);
        standard.readOnly = true;
        standard.colour = FieldColour::Computed;
        FieldLayout decision = headerField(u"DECISION"_s, 5, 2, u"로트판정"_s);
        decision.readOnly = true;
        decision.colour = FieldColour::Computed;
        // The last argument of the staff cell names a field of the test grid, W1, which
        // testGridLayout builds from the stem W and trial 1; renaming the grid or the stem must be
        // followed here. The hidden cells carry codes and the kind (TEST_DIV) along with the
        // record.
        d.header.fields = {date,
                           headerField(u"LOTNO"_s, 1, 1, u"로트번호"_s),
                           headerField(u"LOTSIZE"_s, 1, 2, u"로트크기"_s),
                           plantCheck::plantCell(3, 0, u"B/P 구분"_s, u"INSPT_CYCLE"_s),
                           headerField(u"INSPT_CYCLE"_s, 3, 1, u"관리주기"_s),
                           headerField(u"REMARK"_s, 3, 2, u"비    고"_s),
                           standard,
                           plantCheck::staffCell(5, 1, u"관 리 자"_s, u"INSPTER"_s, u"c_gr:W1"_s),
                           decision,
                           hiddenCell(u"COPY_IN_CD"_s, 6, 0),
                           hiddenCell(u"IN_CD"_s, 7, 0),
                           hiddenCell(u"MER_CD"_s, 7, 1),
                           hiddenCell(u"INSPTER"_s, 7, 2),
                           hiddenCell(u"부문코드"_s, 9, 0),
                           hiddenCell(u"SUBSITE_CD"_s, 9, 1),
                           hiddenCell(u"PRODUCT_CD"_s, 9, 2),
                           hiddenCell(u"V_DIV"_s, 11, 0),
                           hiddenCell(u"SPMEMO"_s, 11, 1),
                           hiddenCell(u"TEST_DIV"_s, 11, 2)};
        // Columns 6 to 11 have width 0 and hold the hidden cells, so a hidden cell must stay in
        // that range.
        d.header.colWidths = {80, 150, 80, 150, 80, 150, 0, 0, 0, 0, 0, 0};
        d.header.rows = 3;
        d.headerKeeps = {u"관련규격"_s};
        // The date, the record code IN_CD and the site codes are not listed. Nor is the related
        // standard, which headerKeeps names instead.
        d.clearableColumns = {u"LOTNO"_s,  u"LOTSIZE"_s, u"BP_DIV"_s, u"INSPT_CYCLE"_s, u"REMARK"_s,    u"DECISION"_s,
                              u"MER_CD"_s, u"INSPTER"_s, u"SPMEMO"_s, u"TEST_DIV"_s,    u"COPY_IN_CD"_s};
        // Adds both fields of each trial row, computed ones too, so a new entry in kTrialRows is
        // covered here without further work.
        for (const TrialRow& t : kTrialRows)
            for (int trial = 1; trial <= 2; ++trial)
                d.clearableColumns << t.field + QString::number(trial);
        d.itemPageCaption = u"시 험"_s;
        d.itemGrids = {testGridLayout()};
        d.plainGrids = {u"d_gr"_s};
        // These fill the unit and decimals fields that testGridLayout places beside the two
        // results.
        d.insertExtras = {
            {u"DECIMAL1"_s, u"1"_s}, {u"DECIMAL2"_s, u"1"_s}, {u"RESULT_UNIT1"_s, u"%"_s}, {u"RESULT_UNIT2"_s, u"%"_s}};
        d.decisionOption = u"0000000238"_s;
        d.copyPaste = true;
        d.pastedFields = {u"TEST_DIV"_s};
        // Typed trial fields only: the stems of RESULT1_, RESULT2_ and DECISION are left out, so
        // results do not travel with a paste. The list is written by hand, so a new input row in
        // kTrialRows must be added here as well.
        for (const QString& f :
             {u"SIMPL_SLUDGE"_s, u"W"_s, u"S"_s, u"CK"_s, u"ST"_s, u"REMARK"_s, u"WS"_s, u"B"_s, u"WT"_s})
            d.pastedFields << f + u"1"_s << f + u"2"_s;
        d.reportFile = u"레미콘회수수농도시험.fr3"_s;
        d.printLayoutName = u"레미콘회수수농도시험"_s;
        d.blankCaption = u"빈양식출력"_s;
        return d;
    }());
    return def;
}
