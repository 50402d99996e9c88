#pragma once

#include <QList>
#include <QString>
#include <optional>

class QcGridModel;

namespace qcdb {
class QcDatabase;
}

// The quality-item grid of an acceptance inspection: one row per item with its standard, two trial values, their
// mean, the allowance and a verdict; the items take their trial values from the test records they link to.
// Columns are found by name; the coarse-aggregate form names sixteen of them after the table's fields.

struct ItemGridNames
{
    QString itemName = QStringLiteral("검사항목");
    QString unit = QStringLiteral("단위");
    QString div = QStringLiteral("품질항목분류");
    QString itemCd = QStringLiteral("품질항목코드");
    QString userCd = QStringLiteral("사용자코드");
    QString print = QStringLiteral("선택");
    QString standard = QStringLiteral("품질기준");
    QString allowStd = QStringLiteral("허용차기준");
    QString trial1 = QStringLiteral("1회");
    QString trial2 = QStringLiteral("2회");
    QString allowance = QStringLiteral("허용차");
    QString decision = QStringLiteral("판정");
    QString remark = QStringLiteral("비고");
    QString linkCode = QStringLiteral("관련시험코드");
    QString hasAllow = QStringLiteral("허용차유무");
    QString ord = QStringLiteral("순번");
    // Named alike by every member.
    QString kind = QStringLiteral("판정유형");
    QString table = QStringLiteral("관련테이블");
    QString program = QStringLiteral("관련시험");
    QString mean = QStringLiteral("평균");
    QString testDate = QStringLiteral("검사일자");
    QString decimals = QStringLiteral("DECIMALSIZE");
    QString method = QStringLiteral("허용차계산방법");

    static ItemGridNames fieldNames();
};

// Lays the grid out: 26 named columns with their captions and widths (hidden ones 0), two header rows, three fixed
// columns, one empty data row. itemNameWidth is the width of the item-name column.
void ItemGrid_Layout(QcGridModel& d_gr, const ItemGridNames& names, int itemNameWidth = 160);

// Steps of the row calculation that only some members take.
struct ItemJudgeRules
{
    bool organicColour = true; // the organic-impurities row is judged by its colour word
    bool alkaliAsText = false; // a row whose user code contains "알카리골재반응" keeps its typed text as the mean
};

// What a cell of the item grid allows: hidden columns never; the verdict only on a row judged by hand; the test
// date, mean, link, standards and allowance never; the trials except on the fineness-modulus row; any other cell.
bool ItemCell_CanEdit(const QcGridModel& d_gr, const ItemGridNames& names, int col, int row);
// Grey: the verdict unless judged by hand, the test date, the standards, mean and allowance, and the modulus row but
// its remark (and its verdict when judged by hand). The current cell of a focused grid is aqua unless read-only.
bool ItemCell_Grey(const QcGridModel& d_gr, const ItemGridNames& names, int col, int row);

// A trial of the item grid as the row calculation reads it: blanks around it, an optional sign, digits with an optional
// decimal point and an optional exponent ("1e3" is 1000, "2.5E-2" is 0.025); anything else is no number.
std::optional<double> ItemTrial_Number(const QString& text);

// Whether the first trial of a row may hold a word rather than a number: the grading row, the organic-impurities row
// (its colour word, where the member judges by it), the appearance row, a row of alkali-aggregate reaction (where the
// member keeps its text) and a row judged by hand.
bool ItemTrial_TakesWord(const QcGridModel& d_gr, const ItemGridNames& names, int row, const ItemJudgeRules& rules);

// Whether a row is judged by hand: its judgement kind says so, or its first trial holds a word (a record stored so);
// its verdict is then the one typed.
bool ItemRow_Manual(const QcGridModel& d_gr, const ItemGridNames& names, int row);

// Recomputes one data row (2 and below), or every data row for row <= 0: the mean of the trials that are numbers,
// rounded to DECIMALSIZE, the allowance of two trials, and the verdict against the quality and allowance standards.
// gradingVerdict is the header's grading verdict, which the grading row ("입 도") always shows. A DECIMALSIZE that
// is not a whole number leaves the mean unrounded ("#0.####").
void ItemRow_Judge(QcGridModel& d_gr, const ItemGridNames& names, int row, const QString& gradingVerdict,
                   const ItemJudgeRules& rules = {});

// Where an item's results come from: its test table, the columns of the two trials, the unit and the decimals
// ("" when the table has none).
struct ResultColumns
{
    QString userCode;
    QString table;
    QString result1;
    QString result2;
    QString unit;
    QString decimals;
};

enum class AggregateKind { Fine, Coarse };

// The result map of a member, in the order of its items.
const QList<ResultColumns>& ResultMap(AggregateKind kind);
std::optional<ResultColumns> ResultMap_Find(AggregateKind kind, const QString& userCode);
// The test an item links to by its user code, from either map: table and program id ("QM_QCA_0002",
// "QCA_0002_01"); empty when no map names the code.
struct TestLink
{
    QString table;
    QString program;
};
TestLink ResultMap_Link(const QString& userCode);

// The related standard of a material kind: the first of the first `rows` rows of the table whose syllables all
// occur in the name, in any order; the default when none does.
QString RelatedStandard(const QString& materialKind, int rows, const QString& fallback);

// The site's matching rule of the fetch ("골재인수검사재료시험결과매칭기준"): "검사일자" when the site has no value,
// empty when the option is not defined. Database errors are thrown as qcdb::DbError.
QString MatchingRule_Read(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd);

struct TestFetchKey
{
    QString buMunCode;
    QString subsiteCd;
    QString productCd;
    QString itemCd;
    QString inspectionDate;
    QString lotNo;
    bool byDate = true;
};

// Links every item row that names a test table and has an entry in the map to the newest matching test record
// (on or before the inspection date, or of the same lot) and copies its results into the row. A row whose table
// or columns the database does not have is skipped. Returns the number of rows linked. Rows are not judged here.
int TestResults_Fetch(qcdb::QcDatabase& db, QcGridModel& d_gr, const ItemGridNames& names, AggregateKind kind,
                      const TestFetchKey& key);
