#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QcGridModel;
class Report;

// One item row of a test grid: its header name and captions, and how its cells are saved.
// Field names may hold "%n", replaced by the trial number (1, 2).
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
    // Result rows judged against the item master: the item's USER_CD and the fields of its standard, allowance,
    // unit and decimals cells.
    QString userCd;
    QString stdField;
    QString allowField;
    QString unitField;
    QString decimalField;

    bool isResult() const { return !userCd.isEmpty(); }
};

// Calculation of a member: recalculates the open record in place from the header (a_gr) and test grid (c_gr).
// decimals is the record's result decimals N.
using TestRecordCalc = std::function<void(QcGridModel& a_gr, QcGridModel& c_gr, int decimals)>;

// What a member of the test-record template adds to it: its program, table, item rows, options, report and
// calculation. Everything else (layout, list, records, printing) is the template's.
struct TestRecordDef
{
    QString programId;                            // "QCA_0002_01"
    QString table;                                // "QM_QCA_0002"
    QString testTabCaption;                       // caption of the test grid's tab
    QString relatedStdUserCd;                     // item whose standard text fills "관련규격"
    QString lotOptionName;                        // "로트명변경(…)"
    QString decisionOptionName;                   // "로트판정변경(…)"
    QString decimalsOptionName;                   // option that recalculates when read after the settings ("" = none)
    QString reportFile;                           // template file in the report folder
    QString printLayoutName;                      // PRINT_NM of the layout
    QString blankMenuName;                        // object name of the blank-form menu item
    QString externalMenuName;                     // object name of the external-flag menu item
    QString pasteMenuName = QStringLiteral("N2"); // "붙여넣기" of the list's menu
    QString generalPasteMenuName = QStringLiteral("N3"); // "일반사항 붙여넣기" of the form's menu
    bool redCopyMark = true;                             // the list's check column drawn in red
    bool enterOpensEditor = false; // entering the test grid opens its editor (else the list slides in)
    QList<TestItemRow> rows;       // item rows, in grid order below the two header rows
    TestRecordCalc calc;
    // Print steps of a member, each optional: the report file of the open record (else reportFile), steps on the
    // loaded report before a blank or a filled print (bands), and steps after the template filled the views.
    std::function<QString(QcGridModel& a_gr)> reportFileOf;
    std::function<void(Report& report, QcGridModel& a_gr)> prepareReport;
    std::function<void(Report& report, QcGridModel& a_gr, const QcGridModel& c_gr)> fillReport;

    // Row index in the test grid (two header rows first); -1 when absent.
    int rowIndex(const QString& name) const;
    const TestItemRow* row(const QString& name) const;
    QList<const TestItemRow*> resultRows() const;
    // The first row the user types into (the test grid's entry point); empty when the test has none.
    QString firstReadingRow() const;
    // Stored field names of the trial cells of reading rows, for both trials (the readings a copy moves).
    QStringList readingFields() const;
    // Every stored trial field (readings and results): cleared by an update when the document lacks them.
    QStringList trialFields() const;
};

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
QString TrialField(const QString& pattern, int trial);

// The two density and absorption tests.
const TestRecordDef& FineDensityDef();
const TestRecordDef& CoarseDensityDef();

// Definitions by program id; nullptr when unknown.
const TestRecordDef* TestRecordDef_Find(const QString& programId);
QList<const TestRecordDef*> TestRecordDefs();
