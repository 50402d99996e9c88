/*
 * Defines and calculates a fine aggregate's chloride record, which two methods can fill: electrode
 * readings in e_gr and silver nitrate titration trials in c_gr. The electrode cells kept with the
 * record are listed once, and the record definition, the grid's setup and its layout are all built
 * from that list, so a cell goes by the same table column in the three. The recalculation wipes
 * the old results, works out both methods, picks the one to report and then judges the lot. It
 * takes the chosen method and solution from a_gr and writes the reported values back there.
 */
#include "testrecords/fresh/core/ChlorideCalc.h"

#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "framework/quality/core/Judgement.h"
#include "testrecords/core/AggregateReports.h"
#include "testrecords/core/MaterialTestCalc.h"
#include "testrecords/core/TestRecordCalc.h"
#include "testrecords/core/TestRecordDef.h"
#include "testrecords/core/TestRecordMember.h"
#include "widgets/core/QcGridModel.h"

namespace {

const QString kN = QStringLiteral("N");
const QString kMeanCol = QStringLiteral("평균"), kNoteCol = QStringLiteral("비고");
const QStringList kReadingCols = {"1회", "2회", "3회", "4회"};
const QString kBath01 = QStringLiteral("0.01N질산은용액"), kBath1 = QStringLiteral("0.1N질산은용액");
const QString kTable = QStringLiteral("QM_QCA_0005");

void addChlorideParts(TestRecordDef& m);

TestRecordDef chlorideDef()
{
    TestRecordDef d;
    d.programId = QStringLiteral("QCA_0005_01");
    d.table = kTable;
    d.usesDecimalsOption = false;
    d.testTabCaption = QStringLiteral("시험");
    d.relatedStdUserCd = QStringLiteral("염화물량(골재)");
    d.lotOptionName = QStringLiteral("로트명변경(잔골재염화물량시험)");
    d.decisionOptionName = QStringLiteral("로트판정변경(잔골재염화물량시험)");
    d.reportFile = QStringLiteral("잔골재염분시험.fr3");
    d.printLayoutName = QStringLiteral("레미콘잔골재염화물함유량시험");
    d.blankMenuName = QStringLiteral("Binprint");
    d.externalMenuName = QStringLiteral("Send_Print");
    d.rows = {
        ItemRow_Reading("W", "추출에 사용된 잔골재 절대건조질량", "W", "g", "W%n"),
        ItemRow_Reading("A", "시험에 사용된 질산은용액 소비량", "A", "mL", "A%n"),
        ItemRow_Reading("B", "바탕 시험에 사용된 질산은용액 소비량", "B", "mL", "B%n"),
        ItemRow_Result(1, kN, "염화물량", "N", "%", "", "염화물량(골재)", "SRESULT1_%n"),
        ItemRow_Computed("계산식", ""),
    };
    d.prepareReport = [](Report& report, QcGridModel& a) {
        Chloride_PrepareReport(report, Grid_GetNamed(a, "TEST_SELECT"));
    };
    addChlorideParts(d);
    return d;
}

// A cell of the electrode grid kept with the record: its column, its row and the table's column.
struct ElectrodeCell
{
    // Column and row are names, not indexes: the grid setup finds the cell through them, so they
    // have to match the headers set there.
    QString column, row, field;
};

const QList<ElectrodeCell>& electrodeCells()
{
    static const QList<ElectrodeCell> cells = [] {
        QList<ElectrodeCell> out;
        const QPair<const char*, const char*> rows[] = {{"측정시간", "CHION_TIME"},
                                                        {"측정자", "CHIONER"},
                                                        {"측정값", "CHION_VALUE"},
                                                        {"판정", "CHION_DECISION"},
                                                        {"참고사항", "CHION_REFER"}};
        // Five rows by four trials make 20 cells. The field is the row's stem plus the trial
        // number, so 측정값 in 3회 is kept as CHION_VALUE3.
        for (const auto& [row, field] : rows) {
            for (int n = 1; n <= 4; ++n)
                out.append(
                    {kReadingCols[n - 1], QString::fromUtf8(row), QString::fromLatin1(field) + QString::number(n)});
        }
        // The remark belongs to the 측정시간 row, the one row whose 비고 cell the setup leaves open for
        // typing.
        out.append({kNoteCol, QStringLiteral("측정시간"), QStringLiteral("CHION_REMARK")});
        out.append({kMeanCol, QStringLiteral("측정값"), QStringLiteral("RESULT_CHION")});
        return out;
    }();
    return cells;
}

void addChlorideParts(TestRecordDef& m)
{
    m.header.fields +=
        recordLayout::headerFields({"TEST_SELECT", "SILVER_BATH", "RTEST_SELECT", "RESULT1_1", "RESULT1_2"}, 15, 1, 4);
    // The electrode readings are the record's cells in the electrode grid, saved from there; a paste takes the
    // readings, not their verdicts.
    m.recordSheets = {ChlorideElectrodeGrid_Layout()};
    m.ownGridLayouts = {ChlorideElectrodeGrid_SetupModel};
    for (const ElectrodeCell& cell : electrodeCells()) {
        // The mean is left out too, since the recalculation derives it from the readings; what is
        // copied is 16 trial cells and the remark.
        if (cell.row != QStringLiteral("판정") && cell.column != kMeanCol)
            m.copiedHeaderFields << cell.field;
    }
    // The titration readings are taken only with a silver nitrate solution chosen.
    m.unusedReadings = [](QcGridModel& a) {
        // A solution of blanks counts as none, the same test Chloride_RecordCalc makes before it
        // works out the titration.
        return Grid_GetNamed(a, QStringLiteral("SILVER_BATH")).trimmed().isEmpty() ? QStringList{"W", "A", "B"}
                                                                                   : QStringList();
    };
    m.choiceCell = QStringLiteral("TEST_SELECT");
    m.choiceTitle = QStringLiteral("시험구분선택");
    m.choices = {"전체", "염소이온전극측정", "질산은적정법"};
    m.choiceCaptions = m.choices;
    // The same 4 decimals that Chloride_RecordCalc falls back on for row N.
    m.newDecimals = {{"DECIMAL1", "염화물량(골재)", "4"}};
    m.testColumnWidths = {{"시험항목", 250}, {"단위", 40}, {"품질기준", 80}, {"허용차", 80},
                          {"1회", 70},       {"2회", 70},  {"평균", 70},     {"비고", 60}};
}

} // namespace

const TestRecordDef& ChlorideDef()
{
    static const TestRecordDef def = chlorideDef();
    return def;
}

// Rebuilds the grid from nothing inside one update. The headers have to be set before the kept
// cells are marked at the end, because those cells are found by column and row name.
void ChlorideElectrodeGrid_SetupModel(QcGridModel& e_gr)
{
    struct Row
    {
        const char* name;
        const char* caption;
        const char* field; // typed trial cells, "" = none
    };
    const Row rows[] = {{"측정시간", "측정시간", "CHION_TIME"},   {"측정자", "측 정 자", "CHIONER"},
                        {"측정값", "측 정 값(%)", "CHION_VALUE"}, {"품질기준", "품질기준(%)", ""},
                        {"판정", "판    정", "CHION_DECISION"},   {"참고사항", "참고사항", "CHION_REFER"}};
    e_gr.beginUpdate();
    e_gr.clear();
    e_gr.setColCount(8);
    e_gr.setRowCount(7);
    e_gr.setFixedRows(1);
    e_gr.setFixedCols(2);
    // These names are the keys for every lookup by name; the captions on show are written
    // separately into row 0 and column 1, so 평균 is the key of the column headed "평 균".
    e_gr.setColumnHeaders({"", "시험항목", "1회", "2회", "3회", "4회", kMeanCol, kNoteCol});
    QStringList rowNames = {""};
    for (const Row& r : rows)
        rowNames << QString::fromUtf8(r.name);
    e_gr.setRowHeaders(rowNames);
    const int widths[] = {0, 120, 100, 100, 100, 100, 100, 200};
    const QStringList heads = {"", "시 험 항 목", "1회", "2회", "3회", "4회", "평 균", "비 고"};
    for (int c = 0; c < 8; ++c) {
        e_gr.setColWidth(c, widths[c]);
        e_gr.setCellText(c, 0, heads[c]);
        e_gr.setAlignment(c, 0, Qt::AlignCenter);
    }
    for (int i = 0; i < 6; ++i) {
        const int r = i + 1;
        const QString field = QString::fromUtf8(rows[i].field);
        e_gr.setCellText(1, r, QString::fromUtf8(rows[i].caption));
        // The standard has no field and the verdicts are calculated, so neither row takes typing
        // in its trial cells.
        for (int n = 1; n <= 4; ++n)
            e_gr.setReadOnly(n + 1, r, field.isEmpty() || field == "CHION_DECISION");
        e_gr.setReadOnly(6, r, true);
        e_gr.setReadOnly(7, r, i != 0);
    }
    e_gr.setCellText(6, 1, QStringLiteral("기기명:"));
    e_gr.setAlignment(6, 1, Qt::AlignRight | Qt::AlignVCenter);
    // The cells kept with the record carry their column's name and the save mark.
    for (const ElectrodeCell& cell : electrodeCells()) {
        const int c = Grid_ColByName(e_gr, cell.column), r = Grid_RowByName(e_gr, cell.row);
        e_gr.setCellHint(c, r, cell.field);
        e_gr.setCellTag(c, r, 100);
    }
    e_gr.endUpdate();
}

GridLayout ChlorideElectrodeGrid_Layout()
{
    GridLayout g;
    g.grid = QStringLiteral("e_gr");
    g.kind = GridKind::Rows;
    g.table = kTable;
    g.spaceOpensLookup = false;
    g.currentOverGrey = true;
    g.numbersChecked = false;
    g.namesCells = false;
    FieldLayout any;
    any.name = QStringLiteral("*");
    g.fields = {any};
    // Each kept cell is its column's: the readings are numbers and the times "##:##", every other cell text.
    for (const ElectrodeCell& cell : electrodeCells()) {
        FieldLayout f;
        f.name = cell.column;
        // A column holds several kept cells, five in 1회 alone, so each entry is narrowed to its
        // own row.
        f.onlyRow = cell.row;
        f.savedColumn = cell.field;
        if (kReadingCols.contains(cell.column) && cell.row == QStringLiteral("측정값"))
            f.editor = FieldEditor::Number;
        if (kReadingCols.contains(cell.column) && cell.row == QStringLiteral("측정시간"))
            f.editor = FieldEditor::Time;
        g.fields << f;
    }
    // A sheet of the record's own cells, laid out by the form; the standards are the item's, never read with it.
    RowsPart own;
    own.namedCells = true;
    own.laidOutByForm = true;
    g.rowsPart = own;
    return g;
}

// Has to branch exactly as Chloride_Titration does, or the grid would show one formula and
// calculate by another. A text that is neither named solution, blank included, gets the third
// formula.
QString Chloride_FormulaText(const QString& silverBath)
{
    if (silverBath == kBath01)
        return QStringLiteral("  0.000584×(A-B)×10/W×100");
    if (silverBath == kBath1)
        return QStringLiteral("  0.00584×(A-B)×10/W×100");
    return QStringLiteral("  0.0584×(A-B)×500/(Wx50)");
}

// The result is not rounded here; the caller does that. With the 0.1N solution, W 500, A 12 and B
// 2 it is 10 × 0.00584 × 10 / 500 × 100 = 0.1168.
double Chloride_Titration(const QString& silverBath, double w, double a, double b)
{
    if (w == 0)
        return 0;
    if (silverBath == kBath01)
        return (a - b) * 0.000584 * 10 / w * 100;
    if (silverBath == kBath1)
        return (a - b) * 0.00584 * 10 / w * 100;
    return (a - b) * 0.0584 * 500 / (w * 50);
}

// The order of the parts matters: both methods are worked out before the reported one is chosen,
// because without a clear selection the choice compares their means, and the lot verdict reads the
// cells written before it.
void Chloride_RecordCalc(QcGridModel& a_gr, QcGridModel& e_gr, QcGridModel& c_gr)
{
    const QString bath = Grid_GetNamed(a_gr, QStringLiteral("SILVER_BATH")).trimmed();
    // Old results and verdicts go first, so that a reading taken away leaves no verdict behind.
    clearResults(ChlorideDef(), c_gr);
    for (const QString& col : kReadingCols)
        Grid_SetCellByNames(e_gr, col, QStringLiteral("판정"), QString());
    // Starts below the header row and empties the whole mean column, the "기기명:" label included,
    // which is why that label is written again below.
    for (int r = 1; r < e_gr.rowCount(); ++r)
        Grid_SetCellByRow(e_gr, Grid_ColByName(e_gr, kMeanCol), e_gr.rowHeaders().value(r), QString());
    Grid_SetCellByNames(c_gr, QStringLiteral("시험항목"), QStringLiteral("계산식"), Chloride_FormulaText(bath));
    Grid_SetCellByNames(e_gr, kMeanCol, QStringLiteral("측정시간"), QStringLiteral("기기명:"));
    // Row N of the titration grid sets the decimals for both methods, the electrode's mean
    // included.
    const int d = Row_Decimals(c_gr, kN, 4);

    // Electrode: the average of the readings given, each reading judged against the standard.
    double sum = 0;
    int given = 0;
    for (const QString& col : kReadingCols) {
        const QString v = Cell_Text(e_gr, col, QStringLiteral("측정값"));
        sum += StrToFloatSafe(v);
        // A reading counts when its cell holds text, so a typed 0 is part of the mean: 0.02, 0.04
        // and 0 give 0.06 / 3 = 0.02, while an empty cell is not counted.
        if (!v.trimmed().isEmpty())
            ++given;
    }
    QString electrodeAvg;
    if (sum != 0 && given > 0) {
        electrodeAvg = Decimals_Text(d, sum / given);
        Grid_SetCellByNames(e_gr, kMeanCol, QStringLiteral("측정값"), electrodeAvg);
    }
    const QString standard = Cell_Text(c_gr, QStringLiteral("품질기준"), kN);
    QString joined;
    // The electrode's verdict rests on the single readings, not on their mean: their verdicts are
    // strung together and Lot_Decision makes one of them.
    for (const QString& col : kReadingCols) {
        const QString verdict = Judge_PassFail(standard, Cell_Text(e_gr, col, QStringLiteral("측정값")));
        Grid_SetCellByNames(e_gr, col, QStringLiteral("판정"), verdict);
        joined += verdict;
    }
    const QString electrodeVerdict = Lot_Decision(joined);
    Grid_SetCellByNames(e_gr, kMeanCol, QStringLiteral("판정"), electrodeVerdict);

    // Titration, once a solution is chosen.
    if (!bath.isEmpty()) {
        for (int n = 1; n <= 2; ++n) {
            const double w = trialNumber(c_gr, n, "W"), a = trialNumber(c_gr, n, "A");
            const double b = trialNumber(c_gr, n, "B");
            // A trial whose three inputs add up to 0 is taken as not done and gets no result.
            if (w + a + b == 0)
                continue;
            setTrial(c_gr, n, kN, Decimals_Text(d, Chloride_Titration(bath, w, a, b)));
        }
        // Has to come before the lot verdict, which reads 평균 and 비고 of row N.
        summarizeRow(c_gr, kN, d, MeanError::FirstSecond);
    }

    // The reported method and result.
    const QString select = Grid_GetNamed(a_gr, QStringLiteral("TEST_SELECT")).trimmed();
    const QString n1 = Cell_Text(c_gr, QStringLiteral("1회"), kN), n2 = Cell_Text(c_gr, QStringLiteral("2회"), kN);
    bool electrode = select.contains(QStringLiteral("염소이온"));
    QString method = select;
    // A selection that names neither method, such as 전체, reports the one with the higher mean:
    // 0.020 by electrode against 0.015 by titration reports the electrode. The comparison is
    // strict, so a tie goes to titration.
    if (!electrode && !select.contains(QStringLiteral("질산은"))) {
        electrode = StrToFloatSafe(electrodeAvg) > StrToFloatSafe(Cell_Text(c_gr, kMeanCol, kN));
        method = electrode ? QStringLiteral("염소이온전극측정") : QStringLiteral("질산은적정법");
    }
    Grid_SetNamed(a_gr, QStringLiteral("RTEST_SELECT"), method);
    // The electrode reports its mean alone and blanks the second field; titration reports its two
    // trials, not their mean.
    Grid_SetNamed(a_gr, QStringLiteral("RESULT1_1"), electrode ? electrodeAvg : n1);
    Grid_SetNamed(a_gr, QStringLiteral("RESULT1_2"), electrode ? QString() : n2);

    // Lot verdict.
    const QString avgVerdict = Judge_PassFail(standard, Cell_Text(c_gr, kMeanCol, kN));
    const QString noteVerdict =
        Judge_PassFail(Cell_Text(c_gr, QStringLiteral("허용차"), kN), Cell_Text(c_gr, kNoteCol, kN));
    QString decision;
    // Follows the selection, not the method reported: with 전체 the verdicts of both methods and of
    // the titration's error against 허용차 are combined, even though only one method's figures are
    // reported.
    if (select.contains(QStringLiteral("염소이온")))
        decision = electrodeVerdict;
    else if (select.contains(QStringLiteral("질산은")))
        decision = Lot_Decision(avgVerdict + noteVerdict);
    else
        decision = Lot_Decision(avgVerdict + electrodeVerdict + noteVerdict);
    Decision_Set(a_gr, decision);
}
