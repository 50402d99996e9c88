/*
 * Lays out the grid of aggregate inspection items, fills it with readings from the test tables and
 * works out mean, allowance and verdict for each row. The grid is the shared state: cells are
 * found by column name, rows 0 and 1 are headers and items start at row 2. ItemGrid_Layout has to
 * come before filling, because it clears the grid. TestResults_Fetch writes readings and decimals
 * but no verdict, so ItemRow_Judge must run after it. The edit and colour checks read the same
 * cells as the judging and have to agree with it on which rows are judged by hand.
 */
#include "framework/quality/core/QualityItems.h"

#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "framework/quality/core/Judgement.h"
#include "qcdb/core/QcDatabase.h"
#include "widgets/core/QcGridModel.h"

#include <QRegularExpression>

#include <cmath>

namespace {

const QString kPass = QStringLiteral("합격");
// This text contains kPass as its ending, so a search for kPass also hits a failure; mixed
// verdicts are tested for kFail instead.
const QString kFail = QStringLiteral("불합격");
const QString kManual = QStringLiteral("수동");

// Ties the grid and one row together for access by column name. It holds a reference, so it must
// not outlive the grid. Nothing is buffered: judgeRow reads back the mean and the kind it has just
// written.
struct Cells
{
    QcGridModel& g;
    int row;
    QString get(const QString& col) const { return Grid_GetCellByCol(g, col, row); }
    void put(const QString& col, const QString& text) { Grid_SetCellByCol(g, col, row, text); }
};

// Judges one row in a fixed order: clear the old results, settle the rows whose first trial is
// taken as text, then compute mean and allowance and combine their two verdicts. The caller must
// pass a data row, as the row number is not checked here.
void judgeRow(QcGridModel& d_gr, const ItemGridNames& n, int row, const QString& grading, const ItemJudgeRules& rules)
{
    Cells c{d_gr, row};
    const bool gradingRow = c.get(n.itemName) == u"입 도";
    c.put(n.mean, QString());
    c.put(n.allowance, QString());

    const QString t1 = c.get(n.trial1);
    const std::optional<double> v1 = ItemTrial_Number(t1);
    const bool t1Text = !t1.trimmed().isEmpty() && !v1;
    // A word in the first trial makes the row one judged by hand only while it stands there: a number typed over it
    // judges the row again, so that no verdict outlives the readings it was given for.
    if (!c.get(n.kind).contains(kManual) && !(t1Text && c.get(n.itemName).trimmed() != u"입 도"))
        c.put(n.decision, QString());
    // Set here already because a word in the first trial returns early below; it is set again at
    // the end because the combined verdict would otherwise replace it.
    if (gradingRow)
        c.put(n.decision, grading);

    // The colour word decides directly: "연함" passes, "진함" fails, and any other text leaves the
    // decision empty, even on a row marked as judged by hand.
    if (rules.organicColour && c.get(n.table).trimmed() == u"QM_QCA_0006") {
        c.put(n.mean, t1);
        c.put(n.decision, t1 == u"연함" ? kPass : t1 == u"진함" ? kFail : QString());
        return;
    }
    // Appearance is not measured: the text is carried into the mean column and no standard is
    // applied. A verdict typed beside a word has survived the clearing above.
    if (c.get(n.itemName).trimmed() == u"겉모양") {
        c.put(n.mean, t1);
        return;
    }
    if (rules.alkaliAsText && c.get(n.userCd).contains(u"알카리골재반응")) {
        c.put(n.mean, t1);
        return;
    }
    // A word cannot be averaged, so it stands as the result, the second trial is not looked at and
    // the decision stays as the user left it.
    if (t1Text) {
        c.put(n.mean, t1);
        return;
    }
    const QString t2 = c.get(n.trial2);
    const std::optional<double> v2 = ItemTrial_Number(t2);
    const bool modulusRow = c.get(n.userCd).trimmed() == u"조립률(골재)";
    if (modulusRow) {
        // The mark is set anew on each run. If the one from the last run stayed, Judge_PassFail
        // would keep returning an empty verdict and the row could never go back to automatic
        // judging.
        c.put(n.kind, QString());
        c.put(n.decimals, QStringLiteral("2"));
    }
    const QString decimals = c.get(n.decimals).trimmed();
    double sum = 0;
    int counted = 0;
    // Only readings that are present count: 2.5 with an empty second trial gives the mean 2.5, not
    // 1.25.
    for (const std::optional<double>& v : {v1, v2}) {
        if (v.has_value()) {
            sum += v.value();
            ++counted;
        }
    }
    if (counted > 0) {
        double mean = sum / counted;
        bool whole = false;
        const int places = decimals.toInt(&whole);
        if (decimals.isEmpty() || !whole) {
            // A decimals setting that is not a whole number leaves the mean as it is.
            c.put(n.mean, FormatNumber(QStringLiteral("#0.####"), mean));
        } else {
            // The clamp limits the rounding to 0 to 9 places ("12" rounds with 9, "-1" with 0),
            // while the formatting still gets the setting as it was written.
            mean = RoundDigits(std::clamp(places, 0, 9), mean);
            c.put(n.mean, FormatByDigitRule(decimals, mean));
        }
    }
    const QString kind = c.get(n.kind);
    // The mean is read back from its cell, so the verdict applies to the rounded figure the user
    // sees and not to the unrounded average.
    const QString verdictA = Judge_PassFail(c.get(n.standard), c.get(n.mean), kind);
    // Without a verdict from the standard the row is handed to the user. The mark is set after the
    // decision was cleared, so a verdict typed later is kept by the next run, which finds the mark
    // in place.
    if (modulusRow && verdictA.isEmpty())
        c.put(n.kind, kManual);
    // A deviation needs two readings; with one, the allowance stays empty from the clearing above
    // and yields no verdict. For 2.61 and 2.58 at 2 decimals, a method other than "평균오차" gives
    // 0.03.
    if (v1 && v2)
        c.put(n.allowance, FormatMeanError(c.get(n.method), StrToIntSafe(decimals), *v1, *v2));
    // The kind is read again because the modulus row may just have been marked as judged by hand.
    const QString verdictB = Judge_PassFail(c.get(n.allowStd), c.get(n.allowance), c.get(n.kind));
    if (!c.get(n.kind).contains(kManual)) {
        // One failure is enough, also inside a joined verdict such as that of "평균오차". A single
        // verdict beside an empty one passes the row, and two empty ones leave it undecided.
        if (verdictA.contains(kFail) || verdictB.contains(kFail))
            c.put(n.decision, kFail);
        else if (!verdictA.trimmed().isEmpty() || !verdictB.trimmed().isEmpty())
            c.put(n.decision, kPass);
        else
            c.put(n.decision, QString());
    }
    if (gradingRow)
        c.put(n.decision, grading);
}

// Where each item's results stand in its test table, for the members that judge it: one table, so that an item
// shared by fine and coarse aggregate reads its results the same way in both.
struct MapRow
{
    ResultColumns columns;
    // Both flags are set for an item that fine and coarse aggregate share.
    bool fine;
    bool coarse;
};

// An empty name means the test has no such column, and the fetch leaves it out of its query.
// Column names follow no common pattern: RESULT1_2 is the second reading in QM_QCA_0010 but the
// first reading of another item in QM_QCA_0004, so a new row has to be taken from its own table.
// User codes are compared exactly.
const QList<MapRow> kResultMap = {
    {{"절대건조밀도(잔골재)", "QM_QCA_0002", "RESULT1_2", "RESULT2_2", "RESULT_UNIT2", "DECIMAL2"}, true, false},
    {{"표건상태밀도(잔골재)", "QM_QCA_0002", "RESULT1_1", "RESULT2_1", "RESULT_UNIT1", "DECIMAL1"}, true, false},
    {{"진밀도(잔골재)", "QM_QCA_0002", "RESULT1_3", "RESULT2_3", "RESULT_UNIT3", "DECIMAL3"}, true, false},
    {{"흡수율(잔골재)", "QM_QCA_0002", "RESULT1_4", "RESULT2_4", "RESULT_UNIT4", "DECIMAL4"}, true, false},
    {{"절대건조밀도(굵은골재)", "QM_QCA_0003", "RESULT1_2", "RESULT2_2", "RESULT_UNIT2", "DECIMAL2"}, false, true},
    {{"표건상태밀도(굵은골재)", "QM_QCA_0003", "RESULT1_1", "RESULT2_1", "RESULT_UNIT1", "DECIMAL1"}, false, true},
    {{"진밀도(굵은골재)", "QM_QCA_0003", "RESULT1_3", "RESULT2_3", "RESULT_UNIT3", "DECIMAL3"}, false, true},
    {{"흡수율(굵은골재)", "QM_QCA_0003", "RESULT1_4", "RESULT2_4", "RESULT_UNIT4", "DECIMAL4"}, false, true},
    {{"단위용적질량KG/L(골재)", "QM_QCA_0004", "RESULT1_1", "RESULT2_1", "RESULT_UNIT1", "DECIMAL1"}, true, true},
    {{"실적률(골재)", "QM_QCA_0004", "RESULT1_2", "RESULT2_2", "RESULT_UNIT2", "DECIMAL2"}, true, true},
    {{"안정성(골재)", "QM_QCA_0012", "RESULT1", "", "RESULT_UNIT1", "DECIMAL1"}, true, true},
    {{"점토덩어리(골재)", "QM_QCA_0010", "RESULT1_1", "RESULT1_2", "RESULT_UNIT1", "DECIMAL1"}, true, true},
    {{"석탄및갈탄(골재)", "QM_QCA_0011", "RESULT1_1", "RESULT1_2", "RESULT_UNIT1", "DECIMAL1"}, true, true},
    {{"입형실적률(부순골재)", "QM_QCA_0008", "RESULT1_1", "RESULT1_2", "RESULT_UNIT1", "DECIMAL1"}, true, true},
    {{"0.08mm체통과량(골재)", "QM_QCA_0007", "RESULT1_1", "RESULT2_1", "RESULT_UNIT1", "DECIMAL1"}, true, true},
    {{"염화물량(골재)", "QM_QCA_0005", "RESULT1_1", "RESULT1_2", "RESULT_UNIT1", "DECIMAL1"}, true, false},
    {{"유기불순물(골재)", "QM_QCA_0006", "GRADE", "", "", ""}, true, false},
    {{"마모율(굵은골재)", "QM_QCA_0013", "RESULT", "", "RESULT_UNIT1", "DECIMAL1"}, false, true},
    {{"연한석편(골재)", "QM_QCA_0009", "RESULT", "", "RESULT_UNIT1", "DECIMAL1"}, false, true},
};

QList<ResultColumns> memberMap(AggregateKind kind)
{
    QList<ResultColumns> out;
    for (const MapRow& r : kResultMap)
        if (kind == AggregateKind::Fine ? r.fine : r.coarse)
            out << r.columns;
    return out;
}

// Syllables of the related standards, in the order they are tried.
const struct
{
    const char16_t* syllables;
    const char16_t* standard;
} kStandards[] = {
    {u"구조용경량골재", u"KS F 2534"},         {u"도로용철강슬래그", u"KS F 2535"},
    {u"콘크리트용동슬래그골재", u"KS F 2543"}, {u"콘크리트용순환골재", u"KS F 2573"},
    {u"콘크리트용연슬래그골재", u"KS F 2583"}, {u"콘크리트용고로슬래그골재", u"KS F 2544"},
    {u"콘크리트용부순골재", u"KS F 2527"},
};

bool hasColumn(const QStringList& columns, const QString& name)
{
    return columns.contains(name, Qt::CaseInsensitive);
}

} // namespace

// Names the columns after database fields. Those not assigned here (kind, table, program, mean,
// testDate, decimals, method) keep the defaults of the struct.
ItemGridNames ItemGridNames::fieldNames()
{
    ItemGridNames n;
    n.itemName = QStringLiteral("INSPT_ITEM_NM");
    n.unit = QStringLiteral("UNIT");
    n.div = QStringLiteral("INSPT_DIV");
    n.itemCd = QStringLiteral("INSPT_ITEM_CD");
    n.userCd = QStringLiteral("INSPT_USER_CD");
    n.print = QStringLiteral("PR_YN");
    n.standard = QStringLiteral("INSPT_ITEM_ST");
    n.allowStd = QStringLiteral("ALLOWABLE_ST");
    n.trial1 = QStringLiteral("TEST_VAL1");
    n.trial2 = QStringLiteral("TEST_VAL2");
    n.allowance = QStringLiteral("ALLOWABLE");
    n.decision = QStringLiteral("DECISION");
    n.remark = QStringLiteral("REMARK");
    n.linkCode = QStringLiteral("RIN_CD");
    n.hasAllow = QStringLiteral("ALLOWABLEYN");
    n.ord = QStringLiteral("ORD");
    return n;
}

// Columns of width 0 are hidden carriers of codes and settings that judging and fetching read by
// name; ItemCell_CanEdit refuses them. Three rows are made, two of them headers, so one empty item
// row is left at index 2.
void ItemGrid_Layout(QcGridModel& d_gr, const ItemGridNames& n, int itemNameWidth)
{
    const struct
    {
        QString name;
        const char16_t* caption;
        int width;
    } cols[] = {
        {QString(), u"", 0},
        {n.itemName, u"\r검 사 항 목", itemNameWidth},
        {n.unit, u"\r단 위", 40},
        {n.div, u"", 0},
        {n.itemCd, u"", 0},
        {n.userCd, u"", 0},
        {QStringLiteral("PUDT_NO"), u"", 0},
        {QStringLiteral("UDT_NO"), u"", 0},
        {n.kind, u"", 0},
        {n.table, u"", 0},
        {n.program, u"", 0},
        {n.print, u"", 0},
        {n.standard, u"\r품 질 기 준", 160},
        {n.allowStd, u"\r허용차\r기  준", 90},
        {n.trial1, u"시 험 값", 80},
        {n.trial2, u"", 80},
        {n.mean, u"\r평  균", 80},
        {n.allowance, u"\r허용차", 90},
        {n.decision, u"\r판 정", 50},
        {n.remark, u"\r비고및시험기관", 120},
        {n.testDate, u"\r검사일자", 80},
        {n.linkCode, u"", 0},
        {n.hasAllow, u"", 0},
        {n.ord, u"", 0},
        {n.decimals, u"", 0},
        {n.method, u"", 0},
    };
    const int count = int(std::size(cols));
    d_gr.beginUpdate();
    d_gr.clear();
    d_gr.setColCount(count);
    d_gr.setRowCount(3);
    d_gr.setFixedRows(2);
    d_gr.setFixedCols(3);
    QStringList headers;
    for (int i = 0; i < count; ++i) {
        headers << cols[i].name;
        d_gr.setCellText(i, 0, QString::fromUtf16(cols[i].caption));
        d_gr.setColWidth(i, cols[i].width);
        // 14 and 15 are the positions of trial1 and trial2 in the list above. They share one
        // caption across and have their own second line, while other visible captions span both
        // header rows. Adding a column before them means changing these numbers here and below.
        if (cols[i].width > 0 && i != 14 && i != 15)
            d_gr.mergeCells(i, 0, 1, 2);
    }
    d_gr.setColumnHeaders(headers);
    d_gr.mergeCells(14, 0, 2, 1);
    d_gr.setCellText(14, 1, QStringLiteral("1회"));
    d_gr.setCellText(15, 1, QStringLiteral("2회"));
    d_gr.endUpdate();
}

std::optional<double> ItemTrial_Number(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^[-+]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][-+]?[0-9]+)?$"));
    const QString t = text.trimmed();
    if (!number.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    // "1e999" fits the pattern but has no finite value, so it is treated as text.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    // Turns a negative zero into plain zero, so "-0" cannot carry its sign into the mean.
    return v == 0 ? 0.0 : v;
}

// The cases follow the branches of judgeRow that accept text in the first trial, plus rows marked
// as judged by hand. A new text branch there needs its counterpart here.
bool ItemTrial_TakesWord(const QcGridModel& d_gr, const ItemGridNames& n, int row, const ItemJudgeRules& rules)
{
    const auto cell = [&](const QString& name) { return Grid_GetCellByCol(d_gr, name, row).trimmed(); };
    const QString item = cell(n.itemName);
    return item == u"입 도" || item == u"겉모양" || (rules.organicColour && cell(n.table) == u"QM_QCA_0006") ||
           (rules.alkaliAsText && cell(n.userCd).contains(u"알카리골재반응")) || cell(n.kind).contains(kManual);
}

bool ItemRow_Manual(const QcGridModel& d_gr, const ItemGridNames& n, int row)
{
    if (Grid_GetCellByCol(d_gr, n.kind, row) == kManual)
        return true;
    const QString t1 = Grid_GetCellByCol(d_gr, n.trial1, row);
    // The same test keeps judgeRow from clearing the decision, so a verdict the user may type is
    // also one that survives. The grading row is left out because its decision is supplied by the
    // caller.
    return !t1.trimmed().isEmpty() && !ItemTrial_Number(t1) &&
           Grid_GetCellByCol(d_gr, n.itemName, row).trimmed() != u"입 도";
}

bool ItemCell_CanEdit(const QcGridModel& d_gr, const ItemGridNames& n, int col, int row)
{
    if (row < 2 || row >= d_gr.rowCount() || col < 0 || d_gr.colWidth(col) <= 0)
        return false;
    const QString column = d_gr.columnHeaders().value(col);
    const auto cell = [&](const QString& name) { return Grid_GetCellByCol(d_gr, name, row); };
    // Tested before the other columns, since the decision is the one result cell that can open,
    // and does so only on a row judged by hand.
    if (column == n.decision)
        return ItemRow_Manual(d_gr, n, row);
    if (column == n.testDate || column == n.mean || column == n.linkCode || column == n.standard ||
        column == n.allowStd || column == n.allowance)
        return false;
    if (column == n.trial1 || column == n.trial2)
        return cell(n.userCd).trimmed() != u"조립률(골재)";
    // Leaves the fixed columns, such as item name and unit, closed and opens the remaining visible
    // ones, such as the remark.
    return col >= d_gr.fixedCols();
}

bool ItemCell_Grey(const QcGridModel& d_gr, const ItemGridNames& n, int col, int row)
{
    if (row < 2 || row >= d_gr.rowCount() || col < d_gr.fixedCols())
        return false;
    const QString column = d_gr.columnHeaders().value(col);
    const auto cell = [&](const QString& name) { return Grid_GetCellByCol(d_gr, name, row); };
    const bool manual = ItemRow_Manual(d_gr, n, row);
    if (column == n.decision && !manual)
        return true;
    if (column == n.testDate || column == n.standard || column == n.allowStd || column == n.mean ||
        column == n.allowance)
        return true;
    // The modulus row takes no typed readings, so it is grey throughout except for the remark and
    // a decision the user has to give.
    if (cell(n.userCd).trimmed() == u"조립률(골재)")
        return column != n.remark && !(column == n.decision && manual);
    return false;
}

// A positive row number judges that row alone, and a header or out-of-range number does nothing.
// Zero or a negative number judges every item row. The grading verdict reaches only rows named "입
// 도".
void ItemRow_Judge(QcGridModel& d_gr, const ItemGridNames& names, int row, const QString& gradingVerdict,
                   const ItemJudgeRules& rules)
{
    if (row > 0) {
        if (row >= 2 && row < d_gr.rowCount())
            judgeRow(d_gr, names, row, gradingVerdict, rules);
        return;
    }
    for (int r = 2; r < d_gr.rowCount(); ++r)
        judgeRow(d_gr, names, r, gradingVerdict, rules);
}

const QList<ResultColumns>& ResultMap(AggregateKind kind)
{
    // Each list is built once, on first use, so the returned reference stays valid for later
    // callers.
    static const QList<ResultColumns> fine = memberMap(AggregateKind::Fine);
    static const QList<ResultColumns> coarse = memberMap(AggregateKind::Coarse);
    return kind == AggregateKind::Fine ? fine : coarse;
}

// An item is found only under a kind it belongs to: "염화물량(골재)" is known for fine aggregate and
// gives none for coarse.
std::optional<ResultColumns> ResultMap_Find(AggregateKind kind, const QString& userCode)
{
    for (const ResultColumns& r : ResultMap(kind))
        if (r.userCode == userCode)
            return r;
    return std::nullopt;
}

TestLink ResultMap_Link(const QString& userCode)
{
    for (const MapRow& r : kResultMap)
        if (r.columns.userCode == userCode)
            return {r.columns.table, r.columns.table.mid(3) + QStringLiteral("_01")}; // QM_QCA_0002 -> QCA_0002_01
    return {};
}

// An entry matches when each of its syllables occurs somewhere in the material kind, in any order,
// and the first match wins. "콘크리트용 부순 굵은골재" lacks a syllable of the first six entries and gives
// "KS F 2527" from the seventh; with rows at 6 that entry is not tried and the fallback is
// returned.
QString RelatedStandard(const QString& materialKind, int rows, const QString& fallback)
{
    const int count = std::min<int>(rows, int(std::size(kStandards)));
    for (int i = 0; i < count; ++i) {
        const QString syllables = QString::fromUtf16(kStandards[i].syllables);
        bool all = true;
        for (QChar s : syllables)
            all = all && materialKind.contains(s);
        if (all)
            return QString::fromUtf16(kStandards[i].standard);
    }
    return fallback;
}

QString MatchingRule_Read(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd)
{
    // The site conditions stand in the join and not in WHERE, so a setting without a value for
    // this site still yields a row, with "검사일자" as its value. An empty result means the setting
    // itself is not defined.
    const qcdb::RowSet rs = db.select("SELECT COALESCE(B.CFG_VAL, '검사일자') AS CFG_VAL "
                                      "FROM BSCONFIG A "
                                      "LEFT OUTER JOIN BSCONFIG_SITE B ON A.CFG_CD = B.CFG_CD "
                                      "  AND B.부문코드 = ? AND B.SUBSITE_CD = ? "
                                      "WHERE A.CFG_NM = ?",
                                      {buMunCode, subsiteCd, QStringLiteral("골재인수검사재료시험결과매칭기준")});
    return rs.isEmpty() ? QString() : rs.text(0, "CFG_VAL");
}

// Returns the number of rows for which a record was found. A row with no table, no mapping or
// unknown columns is skipped with its cells untouched.
int TestResults_Fetch(qcdb::QcDatabase& db, QcGridModel& d_gr, const ItemGridNames& n, AggregateKind kind,
                      const TestFetchKey& key)
{
    int linked = 0;
    for (int row = 2; row < d_gr.rowCount(); ++row) {
        Cells c{d_gr, row};
        const QString table = c.get(n.table).trimmed();
        if (table.isEmpty())
            continue;
        const std::optional<ResultColumns> map = ResultMap_Find(kind, c.get(n.userCd));
        if (!map || (map->result1.isEmpty() && map->result2.isEmpty()))
            continue;
        // Names reach the SQL text only when the catalogue knows them.
        if (!db.hasTable(table))
            continue;
        const QStringList columns = db.columnNames(table);
        // All columns the statement will name are checked first, so a table lacking one skips this
        // item instead of failing the whole fetch.
        QStringList needed{"부문코드", "SUBSITE_CD", "PRODUCT_CD", "ITEM_CD", "INSPT_DT", "IN_CD", "LOTNO"};
        for (const QString& col : {map->result1, map->result2, map->unit, map->decimals})
            if (!col.isEmpty())
                needed << col;
        const bool solidVolume = table == u"QM_QCA_0004" && map->userCode == u"실적률(골재)";
        if (solidVolume)
            needed << QStringLiteral("SAMPLE_STATE");
        bool known = true;
        for (const QString& col : needed)
            known = known && hasColumn(columns, col);
        if (!known)
            continue;

        QString sql = QStringLiteral("SELECT COALESCE(LOTNO, '') AS LOTNO, INSPT_DT, COALESCE(IN_CD, '') AS IN_CD");
        if (!map->result1.isEmpty())
            sql += ", " + map->result1 + " AS Result1";
        if (!map->result2.isEmpty())
            sql += ", " + map->result2 + " AS Result2";
        if (!map->unit.isEmpty())
            sql += ", " + map->unit + " AS Unit";
        if (!map->decimals.isEmpty())
            sql += ", " + map->decimals + " AS RDecimal";
        sql += " FROM " + table + " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND ITEM_CD = ?";
        // Values are bound by position: the order here must follow the question marks, first the
        // four keys, then date or lot, then the sample states.
        QVariantList binds{key.buMunCode, key.subsiteCd, key.productCd, key.itemCd};
        // By date, tests up to and including the inspection date qualify and later ones do not; by
        // lot, the date plays no part in the filter.
        if (key.byDate) {
            sql += QStringLiteral(" AND INSPT_DT <= ?");
            binds << key.inspectionDate;
        } else {
            sql += QStringLiteral(" AND LOTNO = ?");
            binds << key.lotNo;
        }
        if (solidVolume) {
            sql += QStringLiteral(" AND SAMPLE_STATE IN (?, ?)");
            binds << QStringLiteral("절건상태+실적률") << QStringLiteral("기건상태+실적률");
        }
        // Of several records the newest counts, also when matching by lot.
        sql += QStringLiteral(" ORDER BY INSPT_DT DESC, IN_CD DESC LIMIT 1");
        const qcdb::RowSet rs = db.select(sql, binds);
        auto field = [&](const char* name) { return rs.isEmpty() ? QString() : rs.text(0, name); };

        const QString r1 = field("Result1");
        const QString digits = field("RDecimal");
        if (!map->result1.isEmpty()) {
            // Grades become the two words judgeRow compares with: A to C give "연함", D and E "진함".
            // Any other grade leaves the cell as it was.
            if (table == u"QM_QCA_0006") {
                const QString grade = r1.trimmed();
                if (grade == u"A" || grade == u"B" || grade == u"C")
                    c.put(n.trial1, QStringLiteral("연함"));
                else if (grade == u"D" || grade == u"E")
                    c.put(n.trial1, QStringLiteral("진함"));
            } else if (!r1.isEmpty()) {
                c.put(n.trial1, FormatByDigitRule(digits, StrToFloatSafe(r1)));
            }
        }
        const QString r2 = field("Result2");
        if (!map->result2.isEmpty() && !r2.isEmpty())
            c.put(n.trial2, FormatByDigitRule(digits, StrToFloatSafe(r2)));
        if (!key.byDate && !map->unit.isEmpty() && !field("Unit").trimmed().isEmpty())
            c.put(n.unit, field("Unit"));
        // Link and date are written even without a record, as empty text, so the row does not go
        // on pointing to one found by an earlier fetch.
        c.put(n.linkCode, field("IN_CD"));
        // The record's own digits replace the row's setting, so judgeRow later rounds the mean by
        // the same rule as the readings.
        if (!map->decimals.isEmpty() && !digits.trimmed().isEmpty())
            c.put(n.decimals, digits);
        c.put(n.testDate, field("INSPT_DT"));
        if (!rs.isEmpty())
            ++linked;
    }
    return linked;
}
