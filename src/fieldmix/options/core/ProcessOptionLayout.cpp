/*
 * Describes the grids of a process-option set as data: which named value sits in which cell, what
 * can be chosen there, when it is editable and where Enter goes next. ProcessOption_FormLayout
 * joins the pieces into the one layout the form gives to its base. The grid descriptions and slot
 * lists are built once and shared by reference, so the helpers here work on copies when they add
 * to them. The rules that tie one choice to another are plain functions of the chosen text, used
 * by the layout and by the form alike.
 */
#include "fieldmix/options/core/ProcessOptionLayout.h"

#include "framework/core/GridAccess.h"
#include "framework/records/core/RecordLayout.h"
#include "qcdb/core/RowSet.h"

#include <algorithm>

namespace {

// Turns UTF-8 literals into strings, which lets the Korean choice lists below be written as plain
// text.
QStringList list(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* i : items)
        out << QString::fromUtf8(i);
    return out;
}

// A named value: chosen from its items when it has any, else typed; drawn pale yellow when highlighted.
FieldLayout optionCell(const char* name, int col, int row, const char* label, QStringList choices = {},
                       bool highlighted = false)
{
    FieldLayout f = recordLayout::headerField(QString::fromLatin1(name), col, row, QString::fromUtf8(label));
    f.items = std::move(choices);
    // Tests f.items and not the parameter, which has been moved from by now and no longer tells
    // whether there were choices.
    f.editor = f.items.isEmpty() ? FieldEditor::Default : FieldEditor::Choice;
    f.colour = highlighted ? FieldColour::Lookup : FieldColour::Plain;
    return f;
}

// rows has to be greater than the largest field row, as rows count from 0: W_SUM in row 4 needs
// the 5 given for d_gr.
GridLayout pairs(const char* grid, int rows, const QList<int>& widths, QList<FieldLayout> fields)
{
    GridLayout g;
    g.grid = QString::fromLatin1(grid);
    g.rows = rows;
    g.colWidths = widths;
    g.fields = std::move(fields);
    return g;
}

// The leading empty item lets a rounding be left unset. Without the integer the list has nine
// items instead of ten, which the two ratio roundings use.
const QStringList& roundingChoices(bool withInteger)
{
    static const QStringList all =
        list({"", "정수", "1자리", "2자리", "3자리", "4자리", "5자리", "올림", "버림", "소수점0.5"});
    // Works on a copy so the full list keeps its integer item. The full list must be declared
    // first, because this one is built from it.
    static const QStringList noInteger = [] {
        QStringList l = all;
        l.removeAll(QStringLiteral("정수"));
        return l;
    }();
    return withInteger ? all : noInteger;
}

// Has to be the same table as in the form's own definition, since the name of the read procedure
// is also built from it.
const QString kTable = QStringLiteral("QM_QCC_0007");

// The set's own row: every column of the read in the cell of its name, the manager as "name/code".
void showHeaderRow(QcGridModel& grid, const qcdb::RowSet& rs)
{
    grid.beginUpdate();
    // A column the read does not bring keeps the text it had, so the read need not deliver each
    // column of the grid.
    for (int c = 0; c < grid.colCount(); ++c) {
        const QString column = grid.columnHeaders().value(c);
        if (!column.isEmpty() && rs.indexOf(column) >= 0)
            grid.setCellText(c, 1, rs.text(0, column));
    }
    const QString name = rs.text(0, "MER_NM"), code = rs.text(0, "MER_CD");
    // Joined here because the read has no such column. Name A with code 7 shows "A/7", a code
    // alone "/7", and the cell is blank only when both are empty.
    Grid_SetCellByCol(grid, QStringLiteral("관리자"), 1,
                      name.isEmpty() && code.isEmpty() ? QString() : name + "/" + code);
    grid.endUpdate();
}

// The choice and the lookups are yellow; the set's number is never typed, the design number chosen only. The manager
// shown is no column: its code and name are, in hidden cells, with the remarks of the memo below.
GridLayout headerRowGrid()
{
    GridLayout g;
    g.grid = QStringLiteral("a_gr");
    g.kind = GridKind::Rows;
    g.table = kTable;
    g.spaceOpensLookup = false;
    // Fields are saved unless told otherwise; only the manager is passed as Shown, which keeps its
    // joined text out of the table.
    auto field = [](const char* name, FieldEditor editor, FieldStore store = FieldStore::Saved) {
        FieldLayout f = recordLayout::columnField(QString::fromUtf8(name), store);
        f.editor = editor;
        return f;
    };
    // The use mark is either Y or empty; there is no N here, unlike in the summation grid.
    FieldLayout choice = field("AYN", FieldEditor::Choice);
    choice.items = {QStringLiteral("Y"), QString()};
    g.fields = {choice,
                field("OPTION_CD", FieldEditor::None),
                field("SERKE_NO", FieldEditor::LookupOnly),
                field("IN_DT", FieldEditor::Date),
                field("관리자", FieldEditor::Lookup, FieldStore::Shown),
                field("REMARK", FieldEditor::Default)};
    // These have no editor and no visible cell but are still saved, so a manager picked by lookup
    // is stored through MER_CD and MER_NM.
    for (const char* hidden : {"MER_CD", "MER_NM", "SP_MEMO"}) {
        FieldLayout f = field(hidden, FieldEditor::None);
        f.hidden = true;
        g.fields << f;
    }
    // The form's layOutHeader has already made the columns, so the base is told not to lay the
    // grid out and to show a set through showHeaderRow.
    RowsPart own;
    own.laidOutByForm = true;
    own.show = showHeaderRow;
    g.rowsPart = own;
    return g;
}

// The labels and the cells beside no field are fixed (d_gr: right of W_SUM nothing is an input); a value is chosen from
// its items or typed, the highlighted ones yellow, e_gr's empty cells grey; W_SUM is shut while the recovered water's
// correction fixes it. The summation I_GR shows no colours.
GridLayout namedGrid(GridLayout g)
{
    g.table = kTable;
    g.spaceOpensLookup = false;
    if (g.grid == u"I_GR")
        g.markCurrent = false;
    if (g.grid == u"e_gr") {
        g.otherCells = FieldColour::Computed;
        g.currentOverGrey = true;
    }
    // A jump is written as "grid:field". These two lead from the conditions to the roundings and
    // on to the fine materials; the one from there to the coarse grid is set in materialGrid.
    for (FieldLayout& f : g.fields) {
        if (g.grid == u"d_gr" && f.name == u"TN_MIN")
            f.enterNext = QStringLiteral("e_gr:BJ1_DECIMAL1");
        else if (g.grid == u"e_gr" && f.name == u"SEND_M3_DECIMAL")
            f.enterNext = QStringLiteral("f_gr:C1");
    }
    if (g.grid != u"d_gr")
        return g;
    // Copied rather than referenced, because the condition below keeps it for as long as the
    // layout lives. The name has to exist in the condition grid, as the result is dereferenced at
    // once.
    const FieldLayout dwbj = *g.field(QStringLiteral("DWBJ_YN"));
    // The condition reads the current text of DWBJ_YN whenever it is asked, so the cell opens or
    // shuts with the choice and no state has to be kept.
    for (FieldLayout& f : g.fields)
        if (f.name == u"W_SUM")
            f.editableWhen = [dwbj](const QcGridModel& grid, int, int) {
                return !ProcessOption_DwbjCoupling(grid.cellText(dwbj.col, dwbj.row)).lockWSum;
            };
    // A copy again, since the loop below appends to g.fields and could move the element a pointer
    // refers to.
    const FieldLayout w = *g.field(QStringLiteral("W_SUM"));
    int cols = int(g.colWidths.size());
    for (const FieldLayout& f : g.fields)
        cols = std::max(cols, f.col + 1);
    // Covers the cells right of W_SUM with fixed, unsaved ones. W_SUM is at column 1, row 4, and
    // the grid has six columns, so W_SUM_RIGHT2 to W_SUM_RIGHT5 are added; a cell that already has
    // a field is left out.
    for (int c = w.col + 1; c < cols; ++c) {
        if (std::any_of(g.fields.cbegin(), g.fields.cend(),
                        [&](const FieldLayout& f) { return f.col == c && f.row == w.row; }))
            continue;
        FieldLayout none =
            recordLayout::headerField(QStringLiteral("W_SUM_RIGHT%1").arg(c), c, w.row, QString(), FieldStore::Shown);
        none.fixed = true;
        g.fields << none;
    }
    return g;
}

// Every slot is typed; the coarse aggregates take no dilution (those cells grey and shut); Enter on the fine grid's
// last tolerance goes on to the coarse grid's first symbol. Each slot's cells in the named rows are the set's columns.
GridLayout materialGrid(const char* name, const QStringList& slotCodes, bool dilutionRow)
{
    GridLayout g;
    g.grid = QString::fromLatin1(name);
    g.kind = GridKind::Rows;
    g.table = kTable;
    g.spaceOpensLookup = false;
    g.markCurrent = false;
    // Ties a slot and a row name to the table column that stores the cell, so slot S1 in row "오차"
    // is saved as ERROR_S1.
    auto cell = [](const QString& slot, const QString& row, const QString& column) {
        FieldLayout f = recordLayout::columnField(slot, FieldStore::Saved);
        f.onlyRow = row;
        f.savedColumn = column;
        return f;
    };
    for (const QString& slot : slotCodes) {
        FieldLayout f = recordLayout::columnField(slot);
        // Row 3 is the dilution row laid out by the form's layOutMaterials; a row inserted above
        // it there would shift this number.
        if (dilutionRow && slot.startsWith(u'G'))
            f.editableWhen = [](const QcGridModel&, int, int row) { return row != 3; };
        g.fields << f << cell(slot, QStringLiteral("출력기호"), slot);
        FieldLayout tolerance = cell(slot, QStringLiteral("오차"), QStringLiteral("ERROR_") + slot);
        // S4 is the last of the fine slots. If a slot is added after it, the jump has to move to
        // the new last one.
        if (!dilutionRow && slot == u"S4")
            tolerance.enterNext = QStringLiteral("g_gr:G1");
        g.fields << tolerance;
        if (dilutionRow && slot.startsWith(QStringLiteral("AD")))
            g.fields << cell(slot, QStringLiteral("AD희석비"), QStringLiteral("DIL_") + slot);
    }
    // The cells are found by slot and row name in a grid the form has laid out itself, so the
    // names used here must match its column and row headers.
    RowsPart sheet;
    sheet.namedCells = true;
    sheet.laidOutByForm = true;
    g.rowsPart = sheet;
    return g;
}

} // namespace

// Returned by value and built anew on each call, so a form owns its layout and can be given either
// set of roundings.
RecordLayout ProcessOption_FormLayout(bool withWaterRoundings)
{
    RecordLayout l;
    // Gives QM_QCC_0007_LST01_SP.
    l.readProc = kTable + QStringLiteral("_LST01_SP");
    l.contextFields = false; // the set's keys are columns of its own row
    // A saved set's list row: its use mark, date, number and reference design (the date as the list is ordered by).
    l.listFields = {QStringLiteral("AYN"), QStringLiteral("IN_DT"), QStringLiteral("OPTION_CD"),
                    QStringLiteral("SERKE_NO"), QStringLiteral("INSPT_DT")};
    l.grids = {headerRowGrid(),
               namedGrid(ProcessOption_ConditionGrid()),
               namedGrid(ProcessOption_RoundingGrid(withWaterRoundings)),
               materialGrid("f_gr", ProcessOption_FineGridSlots(), false),
               materialGrid("g_gr", ProcessOption_CoarseGridSlots(), true),
               namedGrid(ProcessOption_SummationGrid())};
    return l;
}

// The first six columns are visible. Those of width 0 carry keys and values that are needed by
// name but not shown, and each name has to match a column of the read to be filled.
const QList<OptionHeaderColumn>& ProcessOption_HeaderColumns()
{
    static const QList<OptionHeaderColumn> cols = {{"AYN", "선택", 40},
                                                   {"OPTION_CD", "공정옵션NO", 160},
                                                   {"SERKE_NO", "참고설계번호", 160},
                                                   {"IN_DT", "등록일자", 100},
                                                   {"관리자", "관리자", 160},
                                                   {"REMARK", "비고", 200},
                                                   {"부문코드", "", 0},
                                                   {"SUBSITE_CD", "", 0},
                                                   {"PRODUCT_CD", "", 0},
                                                   {"IN_CD", "", 0},
                                                   {"MER_CD", "", 0},
                                                   {"MER_NM", "", 0},
                                                   {"V_DIV", "", 0},
                                                   {"SP_MEMO", "", 0}};
    return cols;
}

// Inputs stand in columns 1, 3 and 5, with the label in the column before. The choice texts are
// also compared in code, as "입도보정10" is in ProcessOption_Bj1Note, so rewording one here has to be
// followed there.
const GridLayout& ProcessOption_ConditionGrid()
{
    static const GridLayout grid = pairs(
        "d_gr", 5, {130, 190, 180, 160, 130, 140},
        {
            optionCell("BJ1", 1, 0, "입도보정계산식",
                       list({"입도보정1",   "입도보정2",   "입도보정3",   "입도보정4",   "입도보정5",   "입도보정6",
                             "입도보정7-1", "입도보정7-2", "입도보정8-1", "입도보정8-2", "입도보정8-3", "입도보정9-1",
                             "입도보정9-2", "입도보정9-3", "입도보정9-4", "입도보정9-5", "입도보정9-6", "입도보정9-7",
                             "입도보정10",  "입도보정11",  "입도보정12",  "학회권장식",  "입도보정안함"}),
                       true),
            optionCell("BJ2", 1, 1, "표면수보정계산식",
                       list({"표면수단식1", "표면수단식2", "표면수단식3", "표면수복식1", "표면수복식2", "표면수복식3"}),
                       true),
            optionCell("BJ3", 1, 2, "단위수량보정계산식",
                       list({"입도보정재료 x 표면수", "표면수보정재료 - 시방배합재료", "표면수보정재료 - 입도보정재료",
                             "표면수보정재료 x 표면수"}),
                       true),
            optionCell("W_AD", 1, 3, "W에 AD재료량감량", list({"적용안함", "AD희석량감량", "AD재료량감량"}), true),
            optionCell("W_SUM", 1, 4, "W합산계산", list({"합산계산안함", "합산계산함"}), true),
            optionCell("M3", 3, 0, "㎥계산순서", list({"1㎥계산후 x ㎥수", "시방배합재료 x ㎥후계산"}), true),
            optionCell("TOTAL_AD", 3, 1, "단위용적계산시", list({"혼화제포함안함", "혼화제포함함"}), true),
            optionCell("DWBJ_YN", 3, 2, "회수수보정유무",
                       list({"보정함 일반식 NEW", "보정함 일반식", "보정함 일반식 G", "보정함 비율농도",
                             "보정함 비율농도 G", "보정함 측정농도", "보정안함"}),
                       true),
            optionCell("DWBJ_MIN", 3, 3, "슬러지수농도보정최소기준"),
            optionCell("WGRATE_YN", 5, 0, "물사용비율", list({"설정안함", "W사용비율설정"}), true),
            optionCell("TN_DECIMALSIZE", 5, 1, "통과율잔율비율계산시", list({"1자리버림", "2자리버림", "3자리버림"}),
                       true),
            optionCell("TN_MIN", 5, 2, "통과율잔율최소기준"),
            optionCell("TOTAL_PRINT", 5, 3, "총중량인쇄", list({"인쇄함", "인쇄안함"})),
        });
    return grid;
}

const GridLayout& ProcessOption_RoundingGrid(bool withWaterRoundings)
{
    // The corrected waters' roundings take a fourth row.
    auto grid = [](bool water) {
        QList<FieldLayout> cells = {
            optionCell("BJ1_DECIMAL1", 1, 0, "입도보정계산시", roundingChoices(true), true),
            optionCell("BJ1_DECIMAL2", 1, 1, "입도보정계산후", roundingChoices(true), true),
            optionCell("BJ2_DECIMAL1", 1, 2, "표면수보정계산시", roundingChoices(true), true),
            optionCell("BJ2_DECIMAL2", 3, 0, "표면수보정계산후", roundingChoices(true), true),
            optionCell("BJ3_DECIMAL1", 3, 1, "단위수량보정계산후(WW)", roundingChoices(true), true),
        };
        if (water)
            cells << optionCell("BJ3_DECIMAL1_W1W2W3", 3, 2, "단위수량보정계산후(W1,2,3)", roundingChoices(true), true);
        // Moves down one row when the extra water rounding takes row 2 of this column: row 3 with
        // it, row 2 without.
        cells << optionCell("M3_DECIMAL1", 3, water ? 3 : 2, "단위㎥를㎥계산시", roundingChoices(true), true)
              << optionCell("RATE_DECIMAL", 5, 0, "골재사용비율계산시", roundingChoices(false), true)
              << optionCell("WRATE_DECIMAL", 5, 1, "물사용비율계산시", roundingChoices(false), true)
              << optionCell("SEND_M3_DECIMAL", 5, 2, "외부용단위수량", roundingChoices(true), true);
        if (water)
            cells << optionCell("SEND_M3_DECIMAL_W1W2W3", 5, 3, "외부용단위수량(W1,2,3)", roundingChoices(true), true);
        return pairs("e_gr", water ? 4 : 3, {130, 130, 200, 130, 200, 130}, cells);
    };
    // Both variants are built on the first call, so a returned reference stays valid whichever one
    // is asked for later. They hold eleven and nine fields.
    static const GridLayout with = grid(true), without = grid(false);
    return withWaterRoundings ? with : without;
}

// Row 0 is left for the heading that the form writes, so the six sums stand in rows 1 to 6 of the
// seven.
const GridLayout& ProcessOption_SummationGrid()
{
    static const GridLayout grid = pairs("I_GR", 7, {0, 100, 80},
                                         {
                                             optionCell("SUMW_DIV", 2, 1, "물", list({"N", "Y"})),
                                             optionCell("SUMC_DIV", 2, 2, "시멘트", list({"N", "Y"})),
                                             optionCell("SUMB_DIV", 2, 3, "혼화재", list({"N", "Y"})),
                                             optionCell("SUMS_DIV", 2, 4, "잔골재", list({"N", "Y"})),
                                             optionCell("SUMG_DIV", 2, 5, "굵은골재", list({"N", "Y"})),
                                             optionCell("SUMAD_DIV", 2, 6, "혼화제", list({"N", "Y"})),
                                         });
    return grid;
}

// The order is the column order on screen, and the codes double as column names of the table. B, C
// and W at the start also decide the standard tolerance.
const QStringList& ProcessOption_FineGridSlots()
{
    static const QStringList s = list({"C1", "C2", "C3", "B1", "B2", "B3", "W1", "W2", "W3", "S1", "S2", "S3", "S4"});
    return s;
}

// The prefix matters here: AD slots get a dilution cell, while G slots have theirs shut. G1 has to
// remain, as Enter from the fine grid jumps to it.
const QStringList& ProcessOption_CoarseGridSlots()
{
    static const QStringList s =
        list({"G1", "G2", "G3", "G4", "AD1", "AD2", "AD3", "AD4", "AD5", "AD6", "AD7", "AD8", "AD9", "AD10"});
    return s;
}

// Decides by the first letter alone, so W2 gives "-2 , +1". Whatever starts with another letter,
// S, G and AD slots among them, gets "3", and so does an empty code.
QString ProcessOption_StandardTolerance(const QString& slot)
{
    if (slot.startsWith('C'))
        return QStringLiteral("-1 , +2");
    if (slot.startsWith('B'))
        return QStringLiteral("2");
    if (slot.startsWith('W'))
        return QStringLiteral("-2 , +1");
    return QStringLiteral("3");
}

// Works out what a recovered-water choice forces on WGRATE_YN and W_SUM. The form applies it when
// the choice changes, and the layout uses it to shut W_SUM, so both follow one rule.
DwbjCoupling ProcessOption_DwbjCoupling(const QString& v)
{
    DwbjCoupling c;
    const bool ratio = v.contains(QStringLiteral("비율농도"));
    const bool measured = v.contains(QStringLiteral("측정농도"));
    // The texts must be items of WGRATE_YN in the condition grid. For a choice of neither kind the
    // field stays empty, which the form takes as leave it alone.
    if (ratio)
        c.wgrateYn = QStringLiteral("W사용비율설정");
    else if (measured)
        c.wgrateYn = QStringLiteral("설정안함");
    // "보정함 비율농도" locks W_SUM, but "보정함 비율농도 G" does not although it also sets the ratio; "보정함
    // 측정농도" locks it too. A locked W_SUM is also emptied, so no value stays behind in a shut cell.
    c.lockWSum = (ratio && !v.contains(QStringLiteral("보정함 비율농도 G"))) || measured;
    c.emptyWSum = c.lockWSum;
    return c;
}

// Compares the whole name, so "입도보정1" does not bring up the note for "입도보정10". An empty result
// means there is nothing to show.
QString ProcessOption_Bj1Note(const QString& bj1)
{
    if (bj1 == QStringLiteral("입도보정10"))
        return QStringLiteral("이식은 구버전 일반식입니다 \n\r골재사용비율 계산시를 소수점처리를 3자리로 설정하세요!");
    if (bj1 == QStringLiteral("입도보정8-2"))
        return QStringLiteral("이식은 구버전 일반식2입니다 \n\r골재사용비율 계산시를 소수점처리를 2자리로 설정하세요!");
    return {};
}
