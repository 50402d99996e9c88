#pragma once

#include "framework/records/core/RecordFormDef.h"
#include "framework/records/core/RecordLayout.h"
#include "testrecords/core/TestRecordLayout.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QcGridModel;
class Report;

// A row's number in the trial at hand: none when its cell holds no reading ("", "-").
using TrialValue = std::function<std::optional<double>(const QString& row)>;
// How a computed row is worked out in one trial from that trial's rows above it: its value, or none when they give
// none (a reading it needs is not there).
using TrialRule = std::function<std::optional<double>(const TrialValue& value)>;

// One item row of a test grid: its header name and captions, and how its cells are saved.
// Field names may hold "%n", replaced by the trial number (1, 2, …).
struct TestItemRow
{
    QString name;    // row-header name ("시험온도", "M", "표면밀도")
    QString caption; // 시험항목
    QString symbol;  // 기호
    QString unit;    // 단위
    QString formula; // 계산식
    // A typed reading: the trial cells are editable and saved under trialField.
    // A computed row: the trial cells are read-only; saved under trialField when it is set.
    bool reading = false;
    QString trialField; // "M%n", "RESULT%n_1"; empty = not stored
    // A row of one value: only 1회 is typed and saved (trialField without "%n"); the other trials are read-only and
    // carry a copy of it. spanned: the one cell spans every trial and 평균.
    bool single = false;
    bool spanned = false;
    // Result rows judged against the item master: the item's USER_CD and the fields of its standard, allowance,
    // unit and decimals cells.
    QString userCd;
    // Keys whose site standard fills the row, tried in order until one has an entry for the material; empty: userCd.
    QStringList stdKeys;
    QString stdField;
    QString allowField;
    QString unitField;
    QString decimalField;
    // Label of the row's group in a second item column (an age: "7일"); rows of one group share one merged cell.
    QString group;
    // A computed row of a test without a calculation of its own is worked out by its rule, trial by trial; without
    // one it stays empty, so a result is always either typed or computed by a declared rule.
    TrialRule rule;

    // A result keeps its standard, unit and decimals with the record. One without a key (userCd empty) reads nothing
    // from the item master: its unit is the layout's and its standard stays empty, so it is never judged.
    bool isResult() const { return !userCd.isEmpty() || !stdField.isEmpty(); }
    QStringList standardKeys() const { return stdKeys.isEmpty() ? QStringList{userCd} : stdKeys; }
    // The row computed by rule.
    TestItemRow computedBy(TrialRule how) const
    {
        TestItemRow r = *this;
        r.rule = std::move(how);
        return r;
    }
};

// Calculation of a test: recalculates the open record in place from the header (a_gr) and test grid (c_gr).
// decimals is the record's result decimals N. A test without one gets its computed rows worked out by their rules,
// then the averages, mean errors and verdict of its result rows (summarizeResults).
using TestRecordCalc = std::function<void(QcGridModel& a_gr, QcGridModel& c_gr, int decimals)>;

// Where Enter moves the cursor in the test grid instead of down: from a cell, named by column and row caption (an
// empty column: any), to another.
struct EnterAdvance
{
    QString fromCol;
    QString fromRow;
    QString toCol;
    QString toRow;
};

// Decimals of a new record: DECIMALSIZE of the item master entry userCd, fallback when it has none.
struct NewRecordDecimal
{
    QString field;    // "DECIMAL1"
    QString userCd;   // "단위용적질량KG/L(골재)"
    QString fallback; // "3"
};

// One test of the test-record template, as data: its program, table, item rows, trials, options, report and
// calculation, and the optional parts it switches on. Everything else (layout, list, records, printing) is the
// template's.
struct TestRecordDef : RecordFormDef
{
    // A test record's readings are copied and pasted through the list's menu.
    TestRecordDef() { copyPaste = true; }

    QString testTabCaption;     // caption of the test grid's tab
    QString relatedStdUserCd;   // item whose standard text fills "관련규격"
    QString lotOptionName;      // "로트명변경(…)"
    QString decisionOptionName; // "로트판정변경(…)"
    QString decimalsOptionName; // option that recalculates when read after the settings
    // The lot decision is chosen by the user from "", "합격" and "불합격" while its label reads "로트판정", instead of
    // being judged from the results.
    bool decisionChosen = false;
    QString inspectorNameField = QStringLiteral("INSPTER"); // header cell of the inspector's name
    bool usesDecimalsOption = true; // results rounded by the site's per-material decimals option "0000000007"
    QString generalPasteMenuName = QStringLiteral("N3"); // "일반사항 붙여넣기" of the form's menu
    bool prints = true;                                  // false: the test prints nothing and shows no print buttons
    bool enterOpensEditor = false; // entering the test grid opens its editor (else the list slides in)
    int trials = 2;                // trial columns "1회" … of the test grid
    // The item columns shown left of the trials, among 시험항목, 기호, 계산식, 단위, 품질기준 and 허용차; the others
    // are kept hidden.
    QStringList itemColumns = {"시험항목", "기호", "계산식", "단위", "품질기준", "허용차"};
    QList<TestItemRow> rows; // item rows, in grid order below the two header rows
    TestRecordCalc calc;
    // Print steps, each optional: the report file of the open record (else reportFile), steps on the loaded report
    // before a blank or a filled print (bands), and steps after the template filled the views.
    std::function<QString(QcGridModel& a_gr)> reportFileOf;
    std::function<void(Report& report, QcGridModel& a_gr)> prepareReport;
    std::function<void(Report& report, QcGridModel& a_gr, const QcGridModel& c_gr)> fillReport;

    // The header a_gr of the record layout: the template's (six visible columns of sixteen) unless the test lays out
    // its own (HeaderGrid_Layout of its fields, labels included, and its visible columns), a test's extra saved cells
    // added in the hidden columns right of the header's own; headerGrid() adds the copy source and the cells' rules.
    GridLayout header = HeaderGrid_Layout(HeaderGrid_Fields(), 6);

    // Optional parts.
    QString choiceCell;             // header cell the choice strip d_gr writes; empty: no choice strip
    QString choiceTitle;            // caption left of the choice ("시료상태")
    QStringList choices;            // texts written into choiceCell, in radio order
    QStringList choiceCaptions;     // texts shown beside the radios
    QStringList copiedHeaderFields; // header cells a paste takes from the copied record besides its readings
    // Decimals a new record takes from the item master (the others from the site's decimals option).
    QList<NewRecordDecimal> newDecimals;
    bool densityFetch = false;                   // Enter on INSPT_DT fetches the latest density test of the material
    QList<QPair<QString, int>> testColumnWidths; // widths of the test grid's columns, by caption
    // A test with its own path for Enter: the test grid's steps, and the header cell after which Enter goes on into
    // the test grid's first reading (the header then arms no jump after the inspector or the receipt date).
    QList<EnterAdvance> enterAdvance;
    // Readings of one trial column that are runs of their own (each list one run: a bed-volume run, a flow-time
    // run, the initial-set pair), so that a column may hold one run typed and another not made. The readings of a
    // trial column in no list make one run together. A typed result (a setting time, a strength) is always a run of
    // its own.
    QList<QStringList> runs;
    // Readings the record at hand has no use for, by row name, from its header (rows its sample state hides, a
    // correction only one cement class takes, a check not made): never asked for, and a run is whole without them.
    std::function<QStringList(QcGridModel& a_gr)> unusedReadings;
    QString headerEnterCell;
    // A test whose member lays its test grids out itself (size fractions, grading classes): the layouts, so that
    // the saved cells of those grids are known without a form (an update clears what the user emptied).
    QList<std::function<void(QcGridModel& grid)>> ownGridLayouts;
    // The grids of readings whose save-marked cells are the record's columns besides the header's, laid out by the
    // form: the test grid c_gr from the item rows, then the member's own (a test that keeps everything in its header
    // has none). The record's layout names them with the header, so that they are compared and saved with it.
    QStringList testGrids = {QStringLiteral("c_gr")};
    // Grids of the member's own laid out as sheets of the record's columns (RowsPart::namedCells): part of the
    // record's layout, so that the record's values there are shown, cleared, read and pasted as the base does it, and
    // saved with the header by their save marks.
    QList<GridLayout> recordSheets;
    // Tests that serve several materials: item keys (row keys, related-standard key, decimals keys) may hold "%m",
    // the material word that this function gives for the record's material group name (MITEMG_NM). An empty word
    // means the group is none of the test's materials: such keys are empty and nothing is read under them.
    std::function<QString(const QString& materialGroup)> materialOf;

    // Row index in the test grid (two header rows first); -1 when absent.
    int rowIndex(const QString& name) const;
    const TestItemRow* row(const QString& name) const;
    QList<const TestItemRow*> resultRows() const;
    // The first row the user types into (the test grid's entry point); empty when the test has none.
    QString firstReadingRow() const;
    // Stored field names of the trial cells of reading rows, for every trial (the readings a copy moves).
    QStringList readingFields() const;
    // The first reading of the test grid that is not a number, as "<row> <trial>" ("M 2회"); empty when every reading
    // is empty, "-" or a number. Such a record is never calculated: no result or verdict rests on a reading read as 0.
    QString firstNonNumber(const QcGridModel& c_gr) const;
    // A reading as the user finds it in the grid: its caption and symbol, the age it belongs to and the trial
    // ("시험 콘크리트 블리딩량 (B2) 2회").
    QString readingName(const TestItemRow& row, int trial) const;
    // The runs of a trial column, each the rows of its readings in grid order: the declared runs, each typed result
    // on its own, then the other readings together; rows named in unused are in none.
    struct Run
    {
        QStringList rows;
        bool typedResult = false; // a typed result: an item of the test that may not be made at all
    };
    QList<Run> trialRuns(const QStringList& unused = {}) const;
    // The readings that are not there (empty or "-"), by one rule. A run that holds any reading needs every reading
    // of it: a trial with a run typed in part is listed in partTyped (the first reading it lacks), and the test
    // computes as if that trial had not been made, so that the complete trials keep their results, mean and verdict.
    // A one-value reading is needed once any run is typed: missing names it, and no result or verdict of the record
    // may stand then. A run left wholly empty (a trial never begun, an age not tested) is simply no part of the
    // results.
    struct PartTyped
    {
        int trial = 0;
        QString missing;
    };
    struct ReadingGaps
    {
        QString missing;
        QList<PartTyped> partTyped;
    };
    ReadingGaps readingGaps(const QcGridModel& c_gr, QcGridModel& a_gr) const;
    // Every stored trial field (readings and results) and every saved cell of the grids the member lays out: cleared
    // by an update when the document lacks them.
    QStringList trialFields() const;
    // An item key for the record's material group: the key itself unless it holds "%m"; empty when the group has no
    // material word.
    QString itemKey(const QString& key, const QString& materialGroup) const;
    // Names of the test's header cells beyond the template's (the cells of its own layout and its extra cells).
    QStringList headerTagNames() const;
    // The header grid: the test's header and the pasted record's copy source, each cell with its rules
    // (HeaderGrid_Rules).
    GridLayout headerGrid() const;
    // The record as layout data the form takes: its header and its sheets, and the header with the test grids as
    // grids of saved cells the form lays out (from the item rows, or the member's own).
    RecordLayout formLayout() const;
};

// A single-value row (spanned or not) in one call: a typed value saved under field, or a computed one when field is
// empty.
TestItemRow ItemRow_Single(const QString& name, const QString& caption, const QString& symbol, const QString& unit,
                           const QString& field, bool spanned);

// Caption of trial n's column: "1회", "2회", "3회" ….
QString trialCaption(int trial);

// Item rows of a definition. trialPattern holds "%n" for the trial number.
TestItemRow ItemRow_Reading(const QString& name, const QString& caption, const QString& symbol, const QString& unit,
                            const QString& trialPattern);
TestItemRow ItemRow_Computed(const QString& name, const QString& caption, const QString& symbol = QString(),
                             const QString& unit = QString(), const QString& formula = QString(),
                             const QString& trialPattern = QString());
// A judged result k (1, 2, …) with its standard, allowance, unit and decimals fields.
TestItemRow ItemRow_Result(int k, const QString& name, const QString& caption, const QString& symbol,
                           const QString& unit, const QString& formula, const QString& userCd,
                           const QString& trialPattern);

// Trial field name: "%n" replaced by the trial number.
QString trialFieldName(const QString& pattern, int trial);

// The two density and absorption tests.
const TestRecordDef& FineDensityDef();
const TestRecordDef& CoarseDensityDef();

// Every test of the template, by program id; nullptr when unknown.
const TestRecordDef* TestRecordDef_Find(const QString& programId);
QList<const TestRecordDef*> TestRecordDefs();
