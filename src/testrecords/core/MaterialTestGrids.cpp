/*
 * Builds the worksheet grids of four material tests (soft particles, soundness, abrasion and the
 * constant-mass sheet of ignition loss) and recalculates them in place. A setup function gives the
 * columns and rows their names, so it has to run before the matching calculation, which finds its
 * cells by those names. A calculation reads the entered texts, hands them to the test's
 * calculation function, writes the returned texts back and sets the result and verdict on the
 * record grid a_gr. Cells that belong to a record field carry tag 100 and the field name as their
 * hint; the two functions at the end use that mark to list fields and to show a stored record.
 */
#include "testrecords/core/MaterialTestGrids.h"

#include "framework/core/GridAccess.h"
#include "framework/quality/core/Judgement.h"
#include "qcdb/core/RowSet.h"
#include "testrecords/core/TestRecordCalc.h"
#include "widgets/core/QcGridModel.h"

namespace {

// Also the height that the soundness and abrasion calculations give back to a row they had hidden
// with height 0.
constexpr int kRowHeight = 21;
// Serves as the row's lookup name only; the label on screen is written separately with wider
// spacing, so changing one does not change the other.
const QString kTotal = QStringLiteral("합계");

// Columns and rows by name, widths, every cell read-only except the inputs, which carry the save mark.
void setup(QcGridModel& g, const QStringList& cols, const QList<int>& widths, const QStringList& rows, int fixedRows)
{
    // The counts are set before the names, widths and flags because those address columns and rows
    // by index.
    g.clear();
    g.setColCount(cols.size());
    g.setRowCount(rows.size());
    g.setFixedCols(0);
    g.setFixedRows(fixedRows);
    // These headers are the names that later lookups use. The fixed rows get empty names, so the
    // heading code addresses them by index.
    g.setColumnHeaders(cols);
    g.setRowHeaders(rows);
    // A column missing from the widths list gets width 0 from value() and disappears instead of
    // causing an out-of-range access.
    for (int c = 0; c < cols.size(); ++c)
        g.setColWidth(c, widths.value(c));
    for (int r = 0; r < rows.size(); ++r) {
        g.setRowHeight(r, kRowHeight);
        // Locks the headings and results too, so input() has to be called after setup, never
        // before it.
        for (int c = 0; c < cols.size(); ++c)
            g.setReadOnly(c, r, true);
    }
}

// The 합계 row of a fraction grid (soft particles, soundness) from a result carrying the six totals.
template <typename Totals> void putTotals(QcGridModel& g, const QString& massCol, const Totals& s)
{
    // The mass column is the one name that differs between the two grids, hence the parameter. The
    // result type needs no common base, only these six members.
    Grid_SetCellByNames(g, massCol, kTotal, s.totalMass);
    Grid_SetCellByNames(g, QStringLiteral("PW"), kTotal, s.totalPw);
    Grid_SetCellByNames(g, QStringLiteral("M1"), kTotal, s.totalM1);
    Grid_SetCellByNames(g, QStringLiteral("M2"), kTotal, s.totalM2);
    Grid_SetCellByNames(g, QStringLiteral("P1"), kTotal, s.totalP1);
    Grid_SetCellByNames(g, QStringLiteral("P2"), kTotal, s.totalP2);
}

// Opens one cell for entry and ties it to a record field. Tag 100 together with a non-empty hint
// is what Grid_InputFields and Grid_ShowFields test for, so both must be set for the entry to be
// listed and reloaded.
void input(QcGridModel& g, const QString& col, const QString& row, const QString& field)
{
    const int c = Grid_ColByName(g, col), r = Grid_RowByName(g, row);
    g.setReadOnly(c, r, false);
    g.setCellTag(c, r, 100);
    g.setCellHint(c, r, field);
}

// The unnamed first column has width 0 in the setup, so visible columns start at index 1; the
// heading code relies on that with its literal indices.
const QStringList kSoftCols = {"", "남는체", "통과체", "각무더기의질량", "PW", "M1", "M2", "P1", "P2"};

} // namespace

// ---- Soft particles

void SoftParticleGrid_Setup(QcGridModel& g, bool byCount)
{
    // Three heading rows, five fraction rows and the total. Both variants use the same column and
    // row names, which lets softGrid work on either one; only the headings and record fields
    // differ.
    setup(g, kSoftCols, {0, 80, 80, 80, 100, 100, 100, 160, 160},
          {"", "", "", "체1", "체2", "체3", "체4", "체5", kTotal}, 3);
    for (int r = 0; r < 3; ++r)
        g.setRowHeight(r, 18);
    const QString unit = byCount ? QStringLiteral("개수") : QStringLiteral("질량");
    const QString u = byCount ? QStringLiteral("(개)") : QStringLiteral("(g)");
    const QStringList heads = {"",
                               "체 구 분\r(mm)",
                               "",
                               "각 무더기의\r질량(g)",
                               "각 무더기의\r질량백분율(%)\r\rPw",
                               "시험한입자별\r무더기" + unit + u + "\r\rm1",
                               "각 입자별\r연석" + unit + u + "\r\rm2",
                               "각 입자별연석\r" + unit + "백분율(%)\r\rP1 = m2/m1 x 100",
                               "골재의연석\r" + unit + "백분율(%)\r\rP2 = (Pw x P1) / 100"};
    // Columns 1 and 2 share one heading over two rows, with their own captions in the third. From
    // column 3 on, a heading spans the three fixed rows. Index 2 matches neither branch, so its
    // empty entry only keeps the list aligned with the columns.
    for (int c = 1; c < heads.size(); ++c) {
        if (c == 1) {
            g.setCellText(1, 0, heads[1]);
            g.mergeCells(1, 0, 2, 2);
            g.setCellText(1, 2, QStringLiteral("남는체"));
            g.setCellText(2, 2, QStringLiteral("통과체"));
        } else if (c > 2) {
            g.setCellText(c, 0, heads[c]);
            g.mergeCells(c, 0, 1, 3);
        }
    }
    // The lists pair up by index: 체1 is retained on 10 and passes 15, 체5 is retained on 40 and
    // passes 65. Each passing size is the next row's retained size, so the two lists must be
    // changed together.
    const QStringList ret = {"10", "15", "20", "25", "40"}, pas = {"15", "20", "25", "40", "65"};
    // Keeps the two variants in separate record fields: row 체1 uses SIEVE_CO1, TB_CO1 and ST_CO1
    // by count, but SIEVE_MS1, TB_MS1 and ST_MS1 by mass.
    const QString suffix = byCount ? QStringLiteral("CO") : QStringLiteral("MS");
    for (int i = 0; i < 5; ++i) {
        const QString row = QStringLiteral("체%1").arg(i + 1);
        Grid_SetCellByNames(g, QStringLiteral("남는체"), row, ret[i]);
        Grid_SetCellByNames(g, QStringLiteral("통과체"), row, pas[i]);
        input(g, QStringLiteral("각무더기의질량"), row, QStringLiteral("SIEVE_%1%2").arg(suffix).arg(i + 1));
        input(g, QStringLiteral("M1"), row, QStringLiteral("TB_%1%2").arg(suffix).arg(i + 1));
        input(g, QStringLiteral("M2"), row, QStringLiteral("ST_%1%2").arg(suffix).arg(i + 1));
    }
    const int total = Grid_RowByName(g, kTotal);
    // The label covers both sieve columns, which have no total of their own.
    g.setCellText(1, total, QStringLiteral("합   계"));
    g.mergeCells(1, total, 2, 1);
}

namespace {

// Runs one soft-particle grid from reading to writing back and returns the result, so that the
// caller can use the total P2 without reading it from the grid again.
SoftParticleGrid softGrid(QcGridModel& g, int decimals, bool alwaysTotals)
{
    std::array<FractionReading, 5> rows;
    for (int i = 0; i < 5; ++i) {
        const QString r = QStringLiteral("체%1").arg(i + 1);
        // Filled by position, so the order mass, M1, M2 has to match the members of
        // FractionReading.
        rows[i] = {Cell_Text(g, QStringLiteral("각무더기의질량"), r), Cell_Text(g, QStringLiteral("M1"), r),
                   Cell_Text(g, QStringLiteral("M2"), r)};
    }
    const SoftParticleGrid s = SoftParticle_Grid(rows, decimals, alwaysTotals);
    for (int i = 0; i < 5; ++i) {
        const QString r = QStringLiteral("체%1").arg(i + 1);
        Grid_SetCellByNames(g, QStringLiteral("PW"), r, s.pw[i]);
        Grid_SetCellByNames(g, QStringLiteral("P1"), r, s.p1[i]);
        Grid_SetCellByNames(g, QStringLiteral("P2"), r, s.p2[i]);
    }
    putTotals(g, QStringLiteral("각무더기의질량"), s);
    return s;
}

} // namespace

// Both grids are calculated whichever TEST_SECTION is set; SoftParticle_Result then gets the
// section and both P2 totals and yields the one text for the record. The standard comes from the
// caller here, while the soundness and abrasion calculations read it from INSPTITEM_ST1.
void SoftParticle_GridCalc(QcGridModel& a_gr, QcGridModel& e_gr, QcGridModel& c_gr, const QString& standard)
{
    const int d = Decimals_OfCell(Grid_GetNamed(a_gr, QStringLiteral("DECIMAL1")), 1);
    // The same decimals apply to both grids. The last argument differs: only the count grid asks
    // for its totals always.
    const SoftParticleGrid mass = softGrid(e_gr, d, false);
    const SoftParticleGrid count = softGrid(c_gr, d, true);
    const QString result =
        SoftParticle_Result(Grid_GetNamed(a_gr, QStringLiteral("TEST_SECTION")), mass.totalP2, count.totalP2);
    // The text stored as RESULT is also the text judged, so the verdict matches the figure shown.
    Grid_SetNamed(a_gr, QStringLiteral("RESULT"), result);
    Decision_Set(a_gr, Judge_PassFail(standard.trimmed(), result));
}

// ---- Soundness

void SoundnessGrid_Setup(QcGridModel& g)
{
    // Four heading rows, seven fraction rows and the total. The sieve sizes stay blank here
    // because they depend on the aggregate class; Soundness_GridCalc writes them.
    setup(g, {"", "남는체", "통과체", "각군의질량", "PW", "M1", "M2", "P1", "P2"},
          {0, 80, 80, 90, 90, 110, 110, 160, 160},
          {"", "", "", "", "체1", "체2", "체3", "체4", "체5", "체6", "체7", kTotal}, 4);
    g.setCellText(1, 0, QStringLiteral("\r체 구 분\r\r(mm)"));
    g.mergeCells(1, 0, 2, 3);
    g.setCellText(1, 3, QStringLiteral("남는체"));
    g.setCellText(2, 3, QStringLiteral("통과체"));
    const QStringList heads = {"\r각 군의 질량\r\r(g)",
                               "\r각 군의 질량\r\r백분율(%)\r\rPw",
                               "\r시험 전\r\r각 군의 질량(g)\r\rm1",
                               "\r시험 후\r\r각 군의 질량(g)\r\rm2",
                               "\r각 군의 손실\r\r질량 백분율 (%)\r\rP1 = (1-m2/m1) x 100",
                               "\r골재의 손실\r\r질량 백분율 (%)\r\rP2 = (Pw x P1) / 100"};
    // The headings begin at column 3, right of the sieve columns, and each spans the four fixed
    // rows.
    for (int i = 0; i < heads.size(); ++i) {
        g.setCellText(3 + i, 0, heads[i]);
        g.mergeCells(3 + i, 0, 1, 4);
    }
    // The row number is part of the field name: 체3 uses SIEVE_MS3 for the group mass, TB_MS3 for
    // M1 and TA_MS3 for M2.
    for (int i = 1; i <= 7; ++i) {
        const QString row = QStringLiteral("체%1").arg(i);
        input(g, QStringLiteral("각군의질량"), row, QStringLiteral("SIEVE_MS%1").arg(i));
        input(g, QStringLiteral("M1"), row, QStringLiteral("TB_MS%1").arg(i));
        input(g, QStringLiteral("M2"), row, QStringLiteral("TA_MS%1").arg(i));
    }
    const int total = Grid_RowByName(g, kTotal);
    g.setCellText(1, total, QStringLiteral("합   계"));
    g.mergeCells(1, total, 2, 1);
}

// The class steers which rows are visible and which sieve sizes they carry, so this has to run
// again when the class changes.
void Soundness_GridCalc(QcGridModel& a_gr, QcGridModel& g, AggregateClass cls)
{
    std::array<SoundnessRow, 7> rows;
    for (int i = 0; i < 7; ++i) {
        const QString r = QStringLiteral("체%1").arg(i + 1);
        // The sieve sizes now in the grid go in along with the readings, and the returned sizes
        // are written back below, so one calculation's output is part of the next one's input.
        rows[i] = {Cell_Text(g, QStringLiteral("남는체"), r), Cell_Text(g, QStringLiteral("통과체"), r),
                   Cell_Text(g, QStringLiteral("각군의질량"), r), Cell_Text(g, QStringLiteral("M1"), r),
                   Cell_Text(g, QStringLiteral("M2"), r)};
    }
    const SoundnessResult s = Soundness_Calc(cls, rows, Grid_GetNamed(a_gr, QStringLiteral("DECIMAL1")));
    for (int i = 0; i < 7; ++i) {
        const QString r = QStringLiteral("체%1").arg(i + 1);
        // A hidden row keeps its name and is still written below; only its height changes, so the
        // row indices stay the same for each class.
        g.setRowHeight(Grid_RowByName(g, r), s.shown[i] ? kRowHeight : 0);
        Grid_SetCellByNames(g, QStringLiteral("남는체"), r, s.retained[i]);
        Grid_SetCellByNames(g, QStringLiteral("통과체"), r, s.passing[i]);
        // M1 is an entry column, yet it is written back: what the calculation returns replaces the
        // text that was entered.
        Grid_SetCellByNames(g, QStringLiteral("M1"), r, s.m1[i]);
        Grid_SetCellByNames(g, QStringLiteral("PW"), r, s.pw[i]);
        Grid_SetCellByNames(g, QStringLiteral("P1"), r, s.p1[i]);
        Grid_SetCellByNames(g, QStringLiteral("P2"), r, s.p2[i]);
    }
    putTotals(g, QStringLiteral("각군의질량"), s);
    Grid_SetNamed(a_gr, QStringLiteral("RESULT1"), s.result);
    // The verdict rests on the total P2, compared with the standard held in the record grid.
    Decision_Set(a_gr, Judge_PassFail(Grid_GetNamed(a_gr, QStringLiteral("INSPTITEM_ST1")).trimmed(), s.totalP2));
}

// ---- Abrasion loss

void AbrasionGrid_Setup(QcGridModel& g)
{
    // Creates the fraction rows of all classes at once, followed by the total and the loss row.
    // Changing the class then only changes row heights, and the entry cells need no rebuilding.
    QStringList rows = {"", "", ""};
    for (const AbrasionClass& c : Abrasion_Classes())
        for (const AbrasionFraction& f : c.fractions)
            rows << f.row;
    rows << kTotal << QStringLiteral("마모감량");
    setup(g, {"", "입자지름의범위", "시료의질량", "시료전체의질량", "M1", "M2"}, {0, 120, 120, 120, 120, 160}, rows, 3);
    const QStringList heads = {"\r입자지름의 범위\r(mm)", "\r시료의 질량\r(g)", "\r시료전체 질량\r(g)",
                               "\r시험 전 시료질량\r(g)\rm1", "\r1.7mm체 남은 시료질량\r(g)\rm2"};
    for (int i = 0; i < heads.size(); ++i) {
        g.setCellText(1 + i, 0, heads[i]);
        g.mergeCells(1 + i, 0, 1, 3);
    }
    for (const AbrasionClass& c : Abrasion_Classes()) {
        for (const AbrasionFraction& f : c.fractions) {
            Grid_SetCellByNames(g, QStringLiteral("입자지름의범위"), f.row, f.range);
            Grid_SetCellByNames(g, QStringLiteral("시료의질량"), f.row, f.nominal);
            input(g, QStringLiteral("M1"), f.row, f.field);
            // The fraction rows start hidden; Abrasion_GridCalc shows those of the class it finds.
            g.setRowHeight(Grid_RowByName(g, f.row), 0);
        }
    }
    Grid_SetCellByNames(g, QStringLiteral("입자지름의범위"), kTotal, QStringLiteral("합   계"));
    // M1 is entered per fraction, but M2 is a single mass for the whole sample, so its entry sits
    // in the total row.
    input(g, QStringLiteral("M2"), kTotal, QStringLiteral("M2"));
    const int loss = Grid_RowByName(g, QStringLiteral("마모감량"));
    g.setCellText(1, loss, QStringLiteral("마모 감량 R (%)"));
    g.setCellText(2, loss, QStringLiteral(" R = (m1-m2) / m1 x 100"));
    // The formula covers columns 2 to 4 and leaves column 5, M2, free for the loss itself.
    g.mergeCells(2, loss, 3, 1);
    const int r = Grid_ColByName(g, QStringLiteral("M2"));
    // Marked like an entry but left read-only: Grid_InputFields passes over it, while
    // Grid_ShowFields fills it from RESULT unless only inputs are asked for.
    g.setCellTag(r, loss, 100);
    g.setCellHint(r, loss, QStringLiteral("RESULT"));
}

// Clears old results and hides the fraction rows before calculating, so a class that is changed or
// not found leaves no total or row of the former class behind.
void Abrasion_GridCalc(QcGridModel& a_gr, QcGridModel& g)
{
    // Starts below the three heading rows. The loss row is left out because its cell in this
    // column lies under the merged formula.
    for (int r = 3; r < g.rowCount(); ++r) {
        if (Grid_RowByName(g, QStringLiteral("마모감량")) != r)
            g.setCellText(Grid_ColByName(g, QStringLiteral("시료전체의질량")), r, QString());
    }
    Grid_SetCellByNames(g, QStringLiteral("M1"), kTotal, QString());
    Grid_SetCellByNames(g, QStringLiteral("M2"), QStringLiteral("마모감량"), QString());
    for (const AbrasionClass& c : Abrasion_Classes())
        for (const AbrasionFraction& f : c.fractions)
            g.setRowHeight(Grid_RowByName(g, f.row), 0);
    const QString section = Grid_GetNamed(a_gr, QStringLiteral("IPDO_SECTION"));
    // The calculation gets a reader instead of fixed values, since which M1 rows matter depends on
    // the class it works out from the section.
    const AbrasionResult r = Abrasion_Calc(
        section, [&](const QString& row) { return Cell_Text(g, QStringLiteral("M1"), row); },
        Cell_Text(g, QStringLiteral("M2"), kTotal), Grid_GetNamed(a_gr, QStringLiteral("DECIMAL1")));
    // Without a class the fraction rows stay hidden and the nominal total blank, but M1, the loss
    // and the verdict are still written below. With one, the section text is replaced by the class
    // letter.
    if (r.cls) {
        Grid_SetNamed(a_gr, QStringLiteral("IPDO_SECTION"), r.cls->letter);
        for (const AbrasionFraction& f : r.cls->fractions)
            g.setRowHeight(Grid_RowByName(g, f.row), kRowHeight);
        Grid_SetCellByNames(g, QStringLiteral("시료전체의질량"), kTotal, r.cls->nominalTotal);
    }
    Grid_SetCellByNames(g, QStringLiteral("M1"), kTotal, r.m1);
    Grid_SetCellByNames(g, QStringLiteral("M2"), QStringLiteral("마모감량"), r.r);
    Decision_Set(a_gr, Judge_PassFail(Grid_GetNamed(a_gr, QStringLiteral("INSPTITEM_ST1")).trimmed(), r.r));
}

// Recalculates against the standard now shown, but keeps the former verdict when no mass has been
// entered. The standard must be set before the calculation, which judges by it, and the verdict
// read before it, because the calculation overwrites both result and verdict.
void Abrasion_PrepareSave(QcGridModel& a_gr, QcGridModel& g, const QString& shownStandard)
{
    Grid_SetNamed(a_gr, QStringLiteral("INSPTITEM_ST1"), shownStandard);
    const QString decision = Grid_GetNamed(a_gr, QStringLiteral("DECISION"));
    Abrasion_GridCalc(a_gr, g);
    // One non-blank text is enough to count as entered: M2 in the total row, or an M1 of the
    // current class. Texts left in the hidden rows of other classes do not count.
    bool input = !Cell_Text(g, QStringLiteral("M2"), kTotal).trimmed().isEmpty();
    if (const AbrasionClass* c = Abrasion_ClassOf(Grid_GetNamed(a_gr, QStringLiteral("IPDO_SECTION"))))
        for (const AbrasionFraction& f : c->fractions)
            input = input || !Cell_Text(g, QStringLiteral("M1"), f.row).trimmed().isEmpty();
    if (!input)
        Grid_SetNamed(a_gr, QStringLiteral("DECISION"), decision);
}

// ---- Loss on ignition, constant-mass worksheet

void IgnitionSheetGrid_Setup(QcGridModel& g)
{
    // The first column and DECIMAL have width 0. DECIMAL is still needed, because its cell in row
    // C holds the DECIMAL1 field.
    setup(g, {"", "시험항목", "기호", "계산식", "단위", "품질기준", "1회", "2회", "3회", "비고", "DECIMAL"},
          {0, 260, 30, 140, 40, 90, 60, 60, 60, 100, 0},
          {"", "", "M1", "M2", "강열후질량차", "구분", "시료의질량", "항량", "C1", "D", "C"}, 2);
    const QList<std::pair<const char*, const char*>> heads = {{"시험항목", "\r시 험 항 목"},
                                                              {"계산식", "\r계 산 식"},
                                                              {"단위", "\r단 위"},
                                                              {"품질기준", "\r품 질 기 준"},
                                                              {"비고", "\r비고"}};
    for (auto [col, text] : heads) {
        const int c = Grid_ColByName(g, col);
        g.setCellText(c, 0, text);
        // The item heading also covers the symbol column beside it, which has no heading of its
        // own.
        g.mergeCells(c, 0, QString(col) == u"시험항목" ? 2 : 1, 2);
    }
    g.setCellText(Grid_ColByName(g, "1회"), 0, QStringLiteral("시 험 값"));
    g.mergeCells(Grid_ColByName(g, "1회"), 0, 3, 1);
    for (int t = 1; t <= 3; ++t)
        g.setCellText(Grid_ColByName(g, QStringLiteral("%1회").arg(t)), 1, QStringLiteral("%1회").arg(t));
    struct Row
    {
        const char* name;
        const char* item;
        const char* symbol;
        const char* unit;
    };
    const Row rows[] = {{"M1", "강열 전 시료의 질량", "", "g"},
                        {"M2", "강열 후 시료의 질량", "", "g"},
                        {"강열후질량차", "강열 후 질량차", "", "mg"},
                        {"시료의질량", "시료의 질량", "m1", ""},
                        {"항량", "항량(강열 전.후의 질량차 0.5mg 이하)", "m2", ""},
                        {"C1", "겉보기 강열 감량", "c1", "%"},
                        {"D", "보정값", "d", "%"},
                        {"C", "강열 감량", "C", "%"}};
    const int c1 = Grid_ColByName(g, QStringLiteral("1회"));
    for (const Row& r : rows) {
        const int row = Grid_RowByName(g, r.name);
        Grid_SetCellByNames(g, QStringLiteral("시험항목"), r.name, r.item);
        Grid_SetCellByNames(g, QStringLiteral("기호"), r.name, r.symbol);
        Grid_SetCellByNames(g, QStringLiteral("단위"), r.name, r.unit);
        // A row without a symbol lets its item text run across the symbol column.
        if (!*r.symbol)
            g.mergeCells(Grid_ColByName(g, QStringLiteral("시험항목")), row, 2, 1);
        // Depends on the row order given to setup: 시료의질량 and the rows below it have one value,
        // kept in column 1회, while the rows above have one per ignition.
        if (row >= Grid_RowByName(g, QStringLiteral("시료의질량")))
            g.mergeCells(c1, row, 3, 1); // one value across the ignitions
    }
    const int sep = Grid_RowByName(g, QStringLiteral("구분"));
    g.setRowHeight(sep, kRowHeight / 2);
    // Nine columns, from 시험항목 to 비고, become one empty band at half height, 21 / 2 = 10 in integer
    // division.
    g.mergeCells(Grid_ColByName(g, QStringLiteral("시험항목")), sep, 9, 1);
    // The fields alternate between before and after: the first ignition uses M105 and M205, the
    // second M305 and M405, the third M505 and M605.
    const QStringList m1 = {"M105", "M305", "M505"}, m2 = {"M205", "M405", "M605"};
    for (int t = 0; t < 3; ++t) {
        input(g, QStringLiteral("%1회").arg(t + 1), QStringLiteral("M1"), m1[t]);
        input(g, QStringLiteral("%1회").arg(t + 1), QStringLiteral("M2"), m2[t]);
    }
    input(g, QStringLiteral("1회"), QStringLiteral("D"), QStringLiteral("D05"));
    // Here c is the row named C, so it is passed as the second index. Its result cell stays
    // read-only and is only filled by calculation or from the record.
    const int c = Grid_RowByName(g, QStringLiteral("C"));
    g.setCellTag(c1, c, 100);
    g.setCellHint(c1, c, QStringLiteral("RESULT_05"));
    // Row C also holds the standard, unit and decimals of the record. IgnitionSheet_GridCalc
    // judges against the 품질기준 cell, so that cell must be filled before the calculation.
    for (const char* f : {"품질기준", "단위", "DECIMAL"}) {
        const int col = Grid_ColByName(g, f);
        g.setCellTag(col, c, 100);
        g.setCellHint(col, c,
                      QString(f) == u"품질기준" ? "INSPTITEM_ST1"
                      : QString(f) == u"단위"   ? "RESULT_UNIT1"
                                                : "DECIMAL1");
    }
}

GridLayout IgnitionSheetGrid_Layout()
{
    GridLayout g = recordLayout::plainGrid(QStringLiteral("d_gr"));
    g.namesCells = false;
    FieldLayout mass;
    mass.name = QStringLiteral("*");
    mass.editor = FieldEditor::Number;
    // Uses the same name as the number field but applies only to the 구분 row, which is marked fixed
    // because it is just a divider.
    FieldLayout separator;
    separator.name = QStringLiteral("*");
    separator.onlyRow = QStringLiteral("구분");
    separator.fixed = true;
    g.fields = {mass, separator};
    return g;
}

// Works in a set order: clear the old results, fit the formulas and rows to the material, then
// read and calculate. If nothing can be computed, the results stay blank and the verdict is left
// as it was.
void IgnitionSheet_GridCalc(QcGridModel& a_gr, QcGridModel& g, const IgnitionMaterial& material)
{
    Grid_SetNamed(a_gr, QStringLiteral("관련규격"), Ignition_RelatedStd(material));
    const QString c1 = QStringLiteral("1회");
    // The entries M1, M2 and D are missing from this list on purpose, since clearing them would
    // lose what was typed. The other columns of merged rows are cleared as well.
    for (const char* row : {"강열후질량차", "시료의질량", "항량", "C1", "C"})
        for (const char* t : {"1회", "2회", "3회"})
            Grid_SetCellByNames(g, t, row, QString());
    for (const char* row : {"M1", "M2", "강열후질량차", "시료의질량", "항량", "C1", "D", "C"})
        Grid_SetCellByNames(g, QStringLiteral("비고"), row, QString());
    const IgnitionFormulas f = Ignition_Formulas(material, true);
    // C1 and D matter only for a material with a correction. They borrow the height of row C,
    // which is not hidden here, and get 0 otherwise.
    const int h = f.correctionShown ? g.rowHeight(Grid_RowByName(g, QStringLiteral("C"))) : 0;
    g.setRowHeight(Grid_RowByName(g, QStringLiteral("C1")), h);
    g.setRowHeight(Grid_RowByName(g, QStringLiteral("D")), h);
    if (f.correctionShown)
        Grid_SetCellByNames(g, QStringLiteral("계산식"), QStringLiteral("C1"), f.c1Formula);
    Grid_SetCellByNames(g, QStringLiteral("계산식"), QStringLiteral("C"), f.cFormula);
    std::array<QString, 3> m1, m2;
    for (int t = 0; t < 3; ++t) {
        m1[t] = Cell_Text(g, QStringLiteral("%1회").arg(t + 1), QStringLiteral("M1"));
        m2[t] = Cell_Text(g, QStringLiteral("%1회").arg(t + 1), QStringLiteral("M2"));
    }
    // The D text is passed on whether or not its row is visible.
    const IgnitionSheet1 s = Ignition_Sheet1(material, m1, m2, Cell_Text(g, c1, QStringLiteral("D")));
    if (!s.computed)
        return;
    for (int t = 0; t < 3; ++t)
        Grid_SetCellByNames(g, QStringLiteral("%1회").arg(t + 1), QStringLiteral("강열후질량차"), s.diff[t]);
    Grid_SetCellByNames(g, c1, QStringLiteral("시료의질량"), s.sampleMass);
    Grid_SetCellByNames(g, c1, QStringLiteral("항량"), s.constantMass);
    Grid_SetCellByNames(g, c1, QStringLiteral("C1"), s.c1);
    Grid_SetCellByNames(g, c1, QStringLiteral("C"), s.c);
    // Constant mass comes first: if it was not reached, the verdict is 불합격 whatever the loss is,
    // and the standard is not consulted.
    Decision_Set(a_gr, s.constant ? Judge_PassFail(Cell_Text(g, QStringLiteral("품질기준"), QStringLiteral("C")), s.c)
                                  : QStringLiteral("불합격"));
}

// Lists the record fields the user can fill, row by row below the headings. Marked result cells
// are left out because they are read-only, and a field tied to two cells would be listed twice.
QStringList Grid_InputFields(const QcGridModel& g)
{
    QStringList out;
    for (int r = g.fixedRows(); r < g.rowCount(); ++r)
        for (int c = 0; c < g.colCount(); ++c)
            if (g.cellTag(c, r) == 100 && !g.isReadOnly(c, r) && !g.cellHint(c, r).isEmpty())
                out << g.cellHint(c, r);
    return out;
}

// Fills the marked cells from the first row of the record; an empty record blanks them, so no
// values of an earlier record remain. With inputsOnly the read-only cells keep their text, such as
// results already calculated.
void Grid_ShowFields(QcGridModel& g, const qcdb::RowSet& record, bool inputsOnly)
{
    for (int r = g.fixedRows(); r < g.rowCount(); ++r) {
        for (int c = 0; c < g.colCount(); ++c) {
            if (g.cellTag(c, r) != 100 || g.cellHint(c, r).isEmpty() || (inputsOnly && g.isReadOnly(c, r)))
                continue;
            g.setCellText(c, r, record.isEmpty() ? QString() : record.text(0, g.cellHint(c, r)));
        }
    }
}
