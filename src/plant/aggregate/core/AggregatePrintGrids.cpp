/*
 * Turns the aggregate rows of a form into what the printed pages read: a pair grid with two graded
 * aggregates side by side, and record lists for grading and surface moisture. AggregatePrint_Fill
 * recomputes each row on throwaway work grids and writes both; AggregatePrint_Sort then orders the
 * lists, and AggregatePrint_DataSets exposes them to the report. AggregatePrint_Blank prepares an
 * empty form instead. The IpdoGrid functions copy from the filled pair grid into a page or sheet
 * grid, finding rows by the names that AggregatePrint_PairRow builds, so they depend on Fill
 * having run first.
 */
#include "plant/aggregate/core/AggregatePrintGrids.h"

#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "framework/quality/core/GradingCurve.h"
#include "framework/quality/core/SieveAnalysis.h"
#include "plant/aggregate/core/AggregateMoisture.h"
#include "qcdb/core/QcDatabase.h"
#include "report/core/ReportDataSet.h"
#include "widgets/core/QcGridModel.h"

#include <QPainter>
#include <QPicture>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString kMassOption = u"0000000001"_s;
const QString kPercentOption = u"0000000002"_s;
const QString kMoistureOption = u"0000000137"_s;
// These sort and print keys follow the fields in every record of every list, so their column
// numbers depend on the list's field count.
const QStringList kKeys = {u"G_INDEX"_s, u"SB_DIV"_s, u"GNO"_s, u"PRINTNM"_s};
// The thirteen columns of one aggregate of the pair grid, without their set number.
const QStringList kPairCells = {"골재", "조립률", "체크기", "남은량", "남은량누계", "남은율",  "통과율",
                                "로그", "그래프", "최대",   "최소",   "사용유무",   "특기사항"};
// The columns a page or a sheet copies from the pair grid.
const QStringList kPageCells = {"골재", "조립률", "체크기", "남은량", "남은량누계", "남은율", "통과율"};

struct ListDef
{
    const char16_t* name;
    QStringList fields;
};

// The order has to match AggregatePrintList: the constructor copies the definitions by index and
// AggregatePrint_Fill picks a list by its enum value. An empty field name keeps a place in the
// record, but cannot be looked up and is not passed to the report.
const std::array<ListDef, AggregatePrintListCount>& listDefs()
{
    static const std::array<ListDef, AggregatePrintListCount> defs{{
        {u"남은율및통과율", {"AGG_MARK", "INSPT_TIME", "SIEVE_5MM_RM", "SIEVE_5MM_PA", "SIEVE_RM", "SIEVE_PA", "FM"}},
        {u"잔골재표면수용적", {"AGG_MARK", "INSPT_TIME", "M1", "V1", "V2", "DS", "V", "H", "Q_H", "H_AVG", "BP"}},
        {u"잔골재표면수질량", {"AGG_MARK", "INSPT_TIME", "M1", "M2", "M3", "DS", "M", "H", "Q_H", "H_AVG", "BP"}},
        {u"굵은골재표면수",
         {"AGG_MARK", "INSPT_TIME", "M1", "M2", "DS", "G_M3", "H", "Q_H", "H_AVG", "BP", "BQA", "BQB", "BQC", "BQD",
          "BQC_D", "QAVG"}},
        {u"잔골재신속측정", {"AGG_MARK", "INSPT_TIME", "SQA", "SQB", "SQC", "QAVG", "BP", "", "", "", ""}},
        {u"굵은골재신속측정", {"AGG_MARK", "INSPT_TIME", "BQA", "BQB", "BQC", "BQD", "BQC_D", "QAVG", "BP"}},
        {u"잔골재함수율측정", {"AGG_MARK", "INSPT_TIME", "HC_A", "HC_B", "HC_C", "HC_D", "HC_C_D", "HC_AVG", "BP", ""}},
    }};
    return defs;
}

// How the tests of one method become records: the list, the readings of which one must be typed, the columns
// copied (with a number pattern, or as text when the pattern is empty) and the test's average column.
struct MoistureRecordDef
{
    AggregatePrintList list;
    QStringList raw;
    QList<QPair<QString, QString>> copied;
    QString average;
};

// MoistureMethod_Of only asks whether the symbol is fine, so one sample symbol stands for each
// kind. The raw columns hold typed readings, not computed ones: a result alone must not make a
// test count as typed. B/P is missing from the copied columns because AggregatePrint_Fill sets it
// by its own pair rule.
MoistureRecordDef moistureRecordDef(bool fine, const QString& method)
{
    switch (MoistureMethod_Of(fine ? u"S1"_s : u"25G"_s, method)) {
    case MoistureMethod::Volume:
        return {ListFineVolume,
                {"M1", "V1", "V2", "DS", "Q_H"},
                {{"M1", ""}, {"V1", ""}, {"V2", ""}, {"DS", ""}, {"V", ""}, {"H", ""}, {"Q_H", ""}, {"H_AVG", ""}},
                "H_AVG"};
    case MoistureMethod::Rapid:
        return {
            ListFineRapid, {"SQA", "SQB"}, {{"SQA", "#0.###"}, {"SQB", "#0.###"}, {"SQC", ""}, {"QAVG", ""}}, "QAVG"};
    case MoistureMethod::MoistureContent:
        if (fine)
            return {ListFineContent,
                    {"HC_A", "HC_B", "HC_D"},
                    {{"HC_A", "#0.###"},
                     {"HC_B", "#0.###"},
                     {"HC_C", ""},
                     {"HC_D", "#0.000"},
                     {"HC_C_D", ""},
                     {"HC_AVG", ""}},
                    "HC_AVG"};
        return {ListCoarseContent,
                {"BQA", "BQB", "BQD"},
                {{"BQA", "#0.0"}, {"BQB", "#0.0"}, {"BQC", ""}, {"BQD", "#0.000"}, {"BQC_D", ""}, {"QAVG", ""}},
                "QAVG"};
    case MoistureMethod::InWater:
        return {ListCoarseKs,
                {"M1", "M2", "DS", "Q_H"},
                {{"M1", ""}, {"M2", ""}, {"DS", ""}, {"G_M3", ""}, {"H", ""}, {"Q_H", ""}, {"H_AVG", ""}},
                "H_AVG"};
    case MoistureMethod::Mass:
        break;
    }
    return {ListFineMass,
            {"M1", "M2", "M3", "DS", "Q_H"},
            {{"M1", ""}, {"M2", ""}, {"M3", ""}, {"DS", ""}, {"M", ""}, {"H", ""}, {"Q_H", ""}, {"H_AVG", ""}},
            "H_AVG"};
}

// Readings of a test copied from the aggregate row into the moisture work grid.
const QStringList kFineReadings = {"INSPT_TIME", "M1",  "V1",   "V2",   "M2",   "M3",   "DS",   "Q_H",    "SQA",
                                   "SQB",        "SQC", "QAVG", "HC_A", "HC_B", "HC_C", "HC_D", "HC_C_D", "HC_AVG"};
const QStringList kCoarseReadings = {"INSPT_TIME", "M1",  "M2",  "DS",    "Q_H", "BQA",
                                     "BQB",        "BQC", "BQD", "BQC_D", "QAVG"};

// A lone ":" is what remains of a time without digits, so it counts as no time.
bool timeGiven(const QString& t)
{
    const QString s = t.trimmed();
    return !s.isEmpty() && s != u":";
}

// Gives the print rank of a symbol, fine ones first: "S2" is 2, "25G" is 5. An unknown symbol
// gives empty text, which sorts ahead of the ranked ones.
QString gIndex(const QString& symbol)
{
    static const QHash<QString, QString> order{{"S1", "1"},  {"S2", "2"},  {"S3", "3"},  {"S4", "4"},
                                               {"25G", "5"}, {"40G", "6"}, {"20G", "7"}, {"13G", "8"}};
    return order.value(symbol);
}

QString pairCol(const QString& cell, int set)
{
    return cell + QString::number(set);
}

// The sieve work grid of an aggregate row: its marked sieves, the fineness-modulus sieves between the first and the
// last of them, the pan and the modulus row, computed with the shared sieve arithmetic.
void sieveWorkGrid(QcGridModel& g, const AggregatePrintInput& in, const AggregateRowCells& row)
{
    const QString item = row.value(u"ITEM_CD"_s);
    // Finds the span of marked sieves, which limits the modulus sieves added below. With sieves 2
    // and 6 marked, an unmarked "*" sieve at 4 is listed and one at 7 is not.
    int first = -1, last = -1;
    for (int i = 0; i < in.sieves.size(); ++i) {
        if (!row.value("CHYN" + in.sieves[i].code).trimmed().isEmpty()) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    qcdb::RowSet rs;
    // The row lists below are matched to these names by position, so a column added here needs a
    // value at the same place in both of them.
    rs.columns = QStringList{"SIEVE_CD", "ORDNO",    "LOGNO", "R_MAX",     "R_MIN", "GUP",
                             "GDOWN",    "SIEVE_NM", "JORIP", "SIEVE_AMT", "UYN"};
    for (int i = 0; i < in.sieves.size(); ++i) {
        const AggregatePrintSieve& s = in.sieves[i];
        const bool marked = !row.value("CHYN" + s.code).trimmed().isEmpty();
        // A row without marked sieves lists no modulus sieve either.
        if (!marked && !(s.jorip.trimmed() == u"*" && first >= 0 && i >= first && i <= last))
            continue;
        // A modulus sieve listed without a mark gets "N" even when it is registered for the item.
        const QString use = marked && in.sievesInUse.contains(AggregatePrint_SieveKey(item, s.code)) ? u"Y"_s : u"N"_s;
        rs.rows << QVariantList{s.code,
                                s.ordNo,
                                s.logNo,
                                row.value("CHR_MAX" + s.code),
                                row.value("CHR_MIN" + s.code),
                                s.gup,
                                s.gdown,
                                s.name,
                                s.jorip,
                                row.value("CH" + s.code),
                                use};
    }
    // The pan is added after the loop without asking for a mark, so a row with no marked sieve
    // still has one line.
    rs.rows << QVariantList{QString::fromLatin1(kPanSieveCode),
                            QString(),
                            QString(),
                            QString(),
                            QString(),
                            QString(),
                            QString(),
                            u"PAN"_s,
                            QString(),
                            row.value(u"PAN"_s),
                            QString()};
    const SieveGridNames names = SieveGridNames::processNames();
    // The order matters: the layout must exist before the rows are filled in, and the arithmetic
    // needs the filled masses.
    Sieve_GridInit(g, names);
    Sieve_Fill(g, names, rs, QString());
    Sieve_Calc(g, names, in.option ? in.option(kPercentOption, item) : QString());
}

// A mass as the sheets print it: in the material's mass rule, except an exact 0 or 100 (and an empty cell), which
// print as typed.
QString massText(const QString& text, const QString& pattern)
{
    const double v = StrToFloatSafe(text);
    if (v == 0 || v == 100)
        return text;
    return FormatNumber(pattern, v);
}

// Only grows. The header list is padded to the new row count because AggregatePrint_Fill assigns a
// row's name by index, which would run past the end of a shorter list.
void growTo(QcGridModel& g, int rows)
{
    if (g.rowCount() < rows) {
        QStringList names = g.rowHeaders();
        g.setRowCount(rows);
        while (names.size() < rows)
            names << QString();
        g.setRowHeaders(names);
    }
}

} // namespace

// Both the set from the database and the lookup in sieveWorkGrid use this key, so blanks around a
// code make no difference.
QString AggregatePrint_SieveKey(const QString& itemCd, const QString& sieveCd)
{
    return itemCd.trimmed() + u'|' + sieveCd.trimmed();
}

// Builds one "?" for each distinct whole-number code, keeping marks and bound values in step.
// Codes "12", " 12" and "x" give a single mark with the value 12.
QSet<QString> AggregatePrint_SievesInUse(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                         const QStringList& itemCodes)
{
    QSet<QString> out;
    QVariantList binds{buMunCode, subsiteCd};
    QStringList marks;
    for (const QString& code : itemCodes) {
        bool ok = false;
        const int n = code.trimmed().toInt(&ok);
        if (!ok || binds.contains(QVariant(n)))
            continue;
        binds << n;
        marks << u"?"_s;
    }
    // Without a usable code the list would read "IN ()", which is not valid standard SQL, so no
    // query is sent.
    if (marks.isEmpty())
        return out;
    const qcdb::RowSet rs =
        db.select(u"SELECT ITEM_CD, SIEVE_CD FROM QMITEM_SIEVE WHERE 부문코드 = ? AND SUBSITE_CD = ? "
                  "AND ITEM_CD IN ("_s +
                      marks.join(u", "_s) + u")"_s,
                  binds);
    for (int i = 0; i < rs.size(); ++i)
        out.insert(AggregatePrint_SieveKey(rs.text(i, 0), rs.text(i, 1)));
    return out;
}

bool AggregateRow_IsTimed(const AggregateRowCells& row)
{
    return timeGiven(row.value(u"INSPT_TIME"_s));
}

// With FM_EDIT "Y" only the 5-mm sieve and the pan hold mass, so the row gets no place in the pair
// grid and no curve; it can still have a grading record.
bool AggregateRow_IsGraded(const AggregateRowCells& row)
{
    return AggregateRow_IsTimed(row) && row.value(u"FM_EDIT"_s) != u"Y";
}

int AggregatePrint_GradedCount(const QList<AggregateRowCells>& rows)
{
    return int(std::count_if(rows.begin(), rows.end(), AggregateRow_IsGraded));
}

// Returns the message for the first row whose typed values lack an item or a time, and empty text
// when there is none. Within a row the item is asked for first, then the sieve time, then the
// moisture time, so the user meets one gap at a time.
QString AggregatePrint_LeftOut(const QList<AggregateRowCells>& rows, const QString& sMethod, const QString& gMethod)
{
    for (int i = 0; i < rows.size(); ++i) {
        const AggregateRowCells& row = rows.at(i);
        const QString mark = row.value(u"AGG_MARK"_s).trimmed();
        const QString name = mark.isEmpty() ? u"%1번째 골재"_s.arg(i + 1) : mark;
        bool masses = false;
        for (auto it = row.cells.begin(); it != row.cells.end() && !masses; ++it) {
            // Sieve masses are stored under "CH" plus the sieve code. The marks "CHYN…" and the
            // limits "CHR_…" share that prefix and have to be kept out, or a row with limits alone
            // would count as weighed.
            const bool mass = it.key() == u"PAN" || (it.key().startsWith(u"CH") && !it.key().startsWith(u"CHYN") &&
                                                     !it.key().startsWith(u"CHR_"));
            masses = mass && !it.value().trimmed().isEmpty();
        }
        const bool modulus = row.value(u"FM_EDIT"_s) == u"Y" && !row.value(u"FM"_s).trimmed().isEmpty();
        const bool fine = AggregateSymbol_IsFine(mark);
        const MoistureRecordDef def = moistureRecordDef(fine, fine ? sMethod : gMethod);
        int untimedTest = 0;
        bool tests = false;
        for (int t = 1; t <= 8; ++t) {
            const QString pre = QString::number(t) + u'_';
            // Only the readings of the method in force count, so values left from another method
            // do not ask for a time.
            if (std::none_of(def.raw.begin(), def.raw.end(),
                             [&](const QString& c) { return !row.value(pre + c).trimmed().isEmpty(); }))
                continue;
            tests = true;
            if (untimedTest == 0 && !timeGiven(row.value(pre + u"INSPT_TIME"_s)))
                untimedTest = (t + 1) / 2;
        }
        if ((masses || modulus || tests) && row.value(u"ITEM_CD"_s).trimmed().isEmpty())
            return u"%1 규격명을 선택하세요!"_s.arg(name);
        if ((masses || modulus) && !AggregateRow_IsTimed(row))
            return u"%1 입도측정시간을 입력하세요!"_s.arg(name);
        if (untimedTest > 0)
            return u"%1 표면수 %2회 측정시간을 입력하세요!"_s.arg(name).arg(untimedTest);
    }
    return QString();
}

// ---------------------------------------------------------------------------------------------------------------

QStringList AggregatePrintRecords::columns() const
{
    return fields + kKeys;
}

// Fields are searched before the keys, whose index starts after the last field. An empty name is
// refused first, since indexOf would otherwise find a placeholder field.
int AggregatePrintRecords::column(const QString& name) const
{
    if (name.isEmpty())
        return -1;
    const int f = int(fields.indexOf(name));
    if (f >= 0)
        return f;
    const int k = int(kKeys.indexOf(name));
    return k >= 0 ? int(fields.size()) + k : -1;
}

QString AggregatePrintRecords::value(int row, const QString& name) const
{
    const int c = column(name);
    return row >= 0 && row < rows.size() && c >= 0 ? rows[row].value(c) : QString();
}

// An unknown column or row is ignored without notice. AggregatePrint_Fill relies on this when it
// sets a value that the chosen list has no field for.
void AggregatePrintRecords::set(int row, const QString& name, const QString& text)
{
    const int c = column(name);
    if (row >= 0 && row < rows.size() && c >= 0)
        rows[row][c] = text;
}

// A record gets its full width at once, because set and the sort index straight into it. The
// returned index is the new row's.
int AggregatePrintRecords::addRow()
{
    QStringList r;
    for (int i = 0; i < fields.size() + kKeys.size(); ++i)
        r << QString();
    rows << r;
    return int(rows.size()) - 1;
}

AggregatePrintGrids::AggregatePrintGrids() : pairs(std::make_unique<QcGridModel>())
{
    for (int i = 0; i < AggregatePrintListCount; ++i) {
        lists[i].name = QString::fromUtf16(listDefs()[i].name);
        lists[i].fields = listDefs()[i].fields;
    }
}

// Defined where QcGridModel is a complete type, which unique_ptr needs to delete the grid.
AggregatePrintGrids::~AggregatePrintGrids() = default;

QSizeF AggregatePrint_CurveSize()
{
    // As the curve's own picture: the frame from its left and top edges, a unit and the right-hand scale beside it,
    // two bands and the legend below.
    const GradingCurveArgs a = GradingCurveArgs::report();
    return QSizeF(a.left + a.width() + a.cx + 60, a.top + 22 * a.cy + 40);
}

QString AggregatePrint_PairRow(int pair, int n)
{
    return u"NO"_s + QString::number(pair) + u'_' + QString::number(n);
}

// Handles the rows in order, each in three parts: the grading record for a timed row, a column set
// in the pair grid for a graded one, and the moisture records by the method of its kind. Rows
// without an item are skipped, and so is everything when inCd is blank. Running it again starts
// from cleared output.
void AggregatePrint_Fill(const AggregatePrintInput& in, AggregatePrintGrids& out)
{
    QcGridModel& pr = *out.pairs;
    pr.clear();
    QStringList cols{u"구분"_s};
    for (int k = 1; k <= 2; ++k)
        for (const QString& c : kPairCells)
            cols << pairCol(c, k);
    pr.setColCount(int(cols.size()));
    pr.setRowCount(1);
    pr.setFixedRows(0);
    pr.setFixedCols(0);
    pr.setColumnHeaders(cols);
    pr.setRowHeaders({QString()});
    for (AggregatePrintRecords& l : out.lists) {
        l.rows.clear();
        // Each list starts with one blank record, so a list without tests still holds a line. The
        // first moisture record is written into it rather than after it.
        l.addRow();
    }
    AggregatePrintRecords& grading = out.lists[ListGrading];
    // Grading records are simply appended, so this list starts empty and gets its blank record
    // back at the end if it needs one.
    grading.rows.clear();

    // q is the column set in use (1 or 2), pair numbers the block, and blockBase is the last row
    // of the block before, -1 at the start. If the first pair fills rows 0 to 10, the next begins
    // at row 11 as "NO2_1".
    int q = 0, pair = 1, blockBase = -1;
    int fineRecords = 0, coarseRecords = 0;
    const bool open = !in.inCd.trimmed().isEmpty();
    for (const AggregateRowCells& row : in.rows) {
        const QString item = row.value(u"ITEM_CD"_s).trimmed();
        if (!open || item.isEmpty())
            continue;
        const bool timed = AggregateRow_IsTimed(row);
        const bool graded = AggregateRow_IsGraded(row);
        // Only graded rows take a column set, so an ungraded row between two graded ones does not
        // split their pair.
        if (graded)
            ++q;
        const QString massPattern =
            DigitRule_Format(AggregateDigitRule(in.option ? in.option(kMassOption, item) : QString()));

        QcGridModel work;
        sieveWorkGrid(work, in, row);
        int gradingRow = -1;
        if (timed) {
            gradingRow = grading.addRow();
            for (const char* c : {"AGG_MARK", "INSPT_TIME", "SIEVE_RM", "SIEVE_PA", "FM"})
                grading.set(gradingRow, QString::fromUtf8(c), row.value(QString::fromUtf8(c)));
            grading.set(gradingRow, u"PRINTNM"_s, row.value(u"출력기호"_s));
        }

        const int blockFirst = blockBase + 1;
        auto cell = [&work](const QString& column, int r) { return Grid_GetCellByCol(work, column, r); };
        int r = blockBase, n = 0;
        for (int w = 2; w < work.rowCount(); ++w) {
            const QString sieveName = cell(u"체크기"_s, w);
            // The name and the modulus stand once, on the block's first row; the sheet functions
            // read them there.
            if (graded && sieveName.contains(u"조립률")) {
                Grid_SetCellByCol(pr, pairCol(u"골재"_s, q), blockFirst, row.value(u"ITEM_NM"_s));
                Grid_SetCellByCol(pr, pairCol(u"조립률"_s, q), blockFirst, cell(u"SIEVE_AMT"_s, w));
                break;
            }
            // Done before the check for graded rows, because a 5-mm test needs these two values on
            // its record as well.
            if (timed && cell(u"SIEVE_CD"_s, w) == u"0130") {
                grading.set(gradingRow, u"SIEVE_5MM_RM"_s, cell(u"남은량누계"_s, w));
                grading.set(gradingRow, u"SIEVE_5MM_PA"_s, cell(u"통과량"_s, w));
            }
            if (!graded || cell(u"SIEVE_CD"_s, w).isEmpty())
                continue;
            ++r;
            ++n;
            growTo(pr, r + 1);
            const QString rowName = AggregatePrint_PairRow(pair, n);
            // The second aggregate of a pair finds the rows named by the first and adds names only
            // where it has more sieves.
            if (Grid_RowByName(pr, rowName) < 0)
                pr.rowHeaders()[r] = rowName;
            Grid_SetCellByCol(pr, pairCol(u"체크기"_s, q), r, sieveName);
            Grid_SetCellByCol(pr, pairCol(u"남은량"_s, q), r, massText(cell(u"SIEVE_AMT"_s, w), massPattern));
            Grid_SetCellByCol(pr, pairCol(u"남은량누계"_s, q), r, massText(cell(u"남은량누계"_s, w), massPattern));
            for (const char* c : {"남은율", "통과율", "로그", "사용유무"})
                Grid_SetCellByCol(pr, pairCol(QString::fromUtf8(c), q), r, cell(QString::fromUtf8(c), w));
            Grid_SetCellByCol(pr, pairCol(u"최대"_s, q), r, cell(u"R_MAX"_s, w));
            Grid_SetCellByCol(pr, pairCol(u"최소"_s, q), r, cell(u"R_MIN"_s, w));
        }

        if (graded) {
            growTo(pr, blockFirst + 1);
            QPicture curve;
            {
                // The inner scope ends the painter before the picture is stored, because a
                // QPicture is complete only once painting on it has ended.
                QPainter p(&curve);
                GradingCurve_Draw(p, work, SieveGridNames::processNames(), GradingCurveArgs::report());
            }
            pr.setCellPicture(Grid_ColByName(pr, pairCol(u"그래프"_s, q)), blockFirst, curve);
            Grid_SetCellByCol(pr, pairCol(u"특기사항"_s, q), blockFirst, row.value(u"SHEET_MEMO"_s));
        }
        // The next block starts below the longer aggregate of this pair. An aggregate left without
        // a partner keeps set 2 empty.
        if (q == 2) {
            q = 0;
            ++pair;
            blockBase = pr.rowCount() - 1;
        }

        // Surface moisture: the tests of the row by its kind's method, recomputed on a work grid.
        const QString symbol = row.value(u"AGG_MARK"_s);
        const bool fine = AggregateSymbol_IsFine(symbol);
        const QString method = fine ? in.sMethod : in.gMethod;
        QcGridModel water;
        SurfaceWaterGrid_Layout(water);
        // Stored results come along with the readings, but SurfaceWater_Calc clears and recomputes
        // them, so the records show figures from the current option.
        for (int t = 1; t <= 8; ++t)
            for (const QString& c : fine ? kFineReadings : kCoarseReadings)
                Grid_SetCellByCol(water, c, t + 1, row.value(QString::number(t) + u'_' + c));
        SurfaceWater_Calc(water, symbol, method, in.option ? in.option(kMoistureOption, item) : QString(), true);

        const MoistureRecordDef def = moistureRecordDef(fine, method);
        AggregatePrintRecords& list = out.lists[def.list];
        // One counter for each kind is enough, because the method is the same for all rows of a
        // kind and so they all go to one list.
        int& written = fine ? fineRecords : coarseRecords;
        bool pairFirstWritten = false;
        for (int t = 1; t <= 8; ++t) {
            const QString pre = QString::number(t) + u'_';
            if (t % 2 == 1)
                pairFirstWritten = false;
            // Untimed tests are left out without a message; AggregatePrint_LeftOut is the function
            // that reports them.
            if (!timeGiven(row.value(pre + u"INSPT_TIME"_s)))
                continue;
            const bool typed = std::any_of(def.raw.begin(), def.raw.end(),
                                           [&](const QString& c) { return !row.value(pre + c).isEmpty(); });
            if (!typed)
                continue;
            if (t % 2 == 1)
                pairFirstWritten = true;
            // The first record reuses the blank one at index 0; later ones are added behind it.
            const int rec = written++ == 0 ? 0 : list.addRow();
            list.set(rec, u"AGG_MARK"_s, symbol);
            list.set(rec, u"PRINTNM"_s, row.value(u"출력기호"_s));
            list.set(rec, u"INSPT_TIME"_s, Grid_GetCellByCol(water, u"INSPT_TIME"_s, t + 1));
            for (const auto& [c, pattern] : def.copied) {
                const QString v = Grid_GetCellByCol(water, c, t + 1);
                list.set(rec, c, pattern.isEmpty() ? v : FormatNumber(pattern, StrToFloatSafe(v)));
            }
            list.set(rec, u"BP"_s, row.value(pre + u"BP_H"_s));
            // The pair's B/P value and average stand on the pair's first record; when only the second measurement
            // was typed, its record carries them, so the B/P value typed for the pair is not lost from the page.
            const QString pairBp = row.value(QString::number(t - 1) + u"_BP_H"_s);
            // If the pair's first measurement has no B/P value, nothing is replaced: the second
            // record keeps its own value and the average that was written into both grid rows.
            if (t % 2 == 0 && !pairBp.isEmpty()) {
                list.set(rec, u"BP"_s, pairFirstWritten ? u"-"_s : pairBp);
                if (pairFirstWritten)
                    list.set(rec, def.average, u"-"_s);
            }
        }
    }
    if (grading.rows.isEmpty())
        grading.addRow();
}

// Fills the three sort keys of each record, then orders by kind, time, symbol rank and former
// position. GNO is taken before sorting, so records equal in the rest keep the order in which they
// were written.
void AggregatePrint_Sort(AggregatePrintGrids& grids)
{
    for (int i = 0; i < AggregatePrintListCount; ++i) {
        AggregatePrintRecords& l = grids.lists[i];
        const bool fineList = i == ListFineVolume || i == ListFineMass || i == ListFineRapid || i == ListFineContent;
        const bool coarseList = i == ListCoarseKs || i == ListCoarseContent;
        for (int r = 0; r < l.rows.size(); ++r) {
            const QString symbol = l.value(r, u"AGG_MARK"_s);
            const bool fine = AggregateSymbol_IsFine(symbol);
            QString index = gIndex(symbol);
            // A symbol of the wrong kind for its list, such as the empty one of a blank record,
            // gets no rank.
            if ((fineList && !fine) || (coarseList && fine))
                index.clear();
            l.set(r, u"G_INDEX"_s, index);
            l.set(r, u"SB_DIV"_s, fineList || (!coarseList && fine) ? u"1"_s : u"2"_s);
            l.set(r, u"GNO"_s, QString::number(r));
        }
        // The comparator indexes with these numbers unchecked, so every list definition must have
        // an INSPT_TIME field; the other three are keys and exist in each list.
        const int sb = l.column(u"SB_DIV"_s), time = l.column(u"INSPT_TIME"_s), gi = l.column(u"G_INDEX"_s),
                  gno = l.column(u"GNO"_s);
        // Numbers compare by value, so position "10" comes after "9". Other text, such as "09:30",
        // compares character by character, which follows the clock only when hours have two
        // digits.
        auto cmp = [](const QString& a, const QString& b) {
            bool okA = false, okB = false;
            const double x = a.toDouble(&okA), y = b.toDouble(&okB);
            if (okA && okB)
                return x < y ? -1 : x > y ? 1 : 0;
            return a.compare(b);
        };
        std::stable_sort(l.rows.begin(), l.rows.end(), [&](const QStringList& a, const QStringList& b) {
            for (int c : {sb, time, gi, gno})
                if (const int d = cmp(a[c], b[c]))
                    return d < 0;
            return false;
        });
    }
}

// Each list gets three empty records, so the report still steps through three lines in each of
// them.
void AggregatePrint_Blank(AggregatePrintGrids& grids)
{
    grids.pairs->clear();
    for (AggregatePrintRecords& l : grids.lists) {
        l.rows.clear();
        for (int i = 0; i < 3; ++i)
            l.addRow();
    }
}

// Each data set reads through a pointer into grids, which must stay alive and in place while the
// report runs. The record count is taken here, so the sets have to be built after filling and
// sorting.
std::vector<std::shared_ptr<ReportDataSet>> AggregatePrint_DataSets(const AggregatePrintGrids& grids)
{
    std::vector<std::shared_ptr<ReportDataSet>> out;
    for (const AggregatePrintRecords& l : grids.lists) {
        QStringList fields;
        for (const QString& f : l.fields)
            if (!f.isEmpty())
                fields << f;
        auto ds = std::make_shared<ReportDataSet>(l.name, fields);
        const AggregatePrintRecords* list = &l;
        ds->rangeEndCount = int(l.rows.size());
        ds->onFirst = [](ReportDataSet& d) { d.tag = 0; };
        ds->onCheckEOF = [](ReportDataSet& d) { return d.tag >= d.rangeEndCount; };
        // The cursor may stop one past the last record; that position is what onCheckEOF tests
        // for.
        ds->onNext = [](ReportDataSet& d) {
            if (d.tag < d.rangeEndCount)
                ++d.tag;
        };
        ds->onPrior = [](ReportDataSet& d) {
            if (d.tag > 1)
                --d.tag;
        };
        ds->onGetValue = [list](ReportDataSet& d, const QString& field) -> QVariant {
            // The page shows the print symbol wherever it asks for AGG_MARK; the mark itself
            // serves only for sorting.
            return list->value(d.tag, field == u"AGG_MARK" ? u"PRINTNM"_s : field);
        };
        out.push_back(std::move(ds));
    }
    return out;
}

// ---------------------------------------------------------------------------------------------------------------
// The page grid

namespace {

void ipdoLayout(QcGridModel& ipdo, const QStringList& cols, const QStringList& rows)
{
    ipdo.clear();
    ipdo.setColCount(int(cols.size()));
    ipdo.setRowCount(int(rows.size()));
    ipdo.setFixedRows(0);
    ipdo.setFixedCols(0);
    ipdo.setColumnHeaders(cols);
    ipdo.setRowHeaders(rows);
}

// Empties the text but keeps the headers, so one layout serves page after page.
void ipdoClear(QcGridModel& ipdo)
{
    for (int r = 0; r < ipdo.rowCount(); ++r)
        for (int c = 0; c < ipdo.colCount(); ++c)
            ipdo.setCellText(c, r, QString());
}

QString pairCell(const QcGridModel& pairs, const QString& column, int row)
{
    return Grid_GetCellByCol(pairs, column, row);
}

// A sieve row of an aggregate holds a limit or a mass.
bool rowFilled(const QcGridModel& pairs, int row, int set)
{
    return !(pairCell(pairs, pairCol(u"최대"_s, set), row) + pairCell(pairs, pairCol(u"최소"_s, set), row) +
             pairCell(pairs, pairCol(u"남은량"_s, set), row))
                .trimmed()
                .isEmpty();
}

// The source and target sets are separate because a single sheet shows either aggregate in its set
// 1. A line name the page does not have is dropped.
void copyRow(QcGridModel& ipdo, const QString& ipdoRow, const QcGridModel& pairs, int row, int set, int ipdoSet)
{
    const int target = Grid_RowByName(ipdo, ipdoRow);
    if (target < 0)
        return;
    for (const QString& c : kPageCells)
        Grid_SetCellByCol(ipdo, pairCol(c, ipdoSet), target, pairCell(pairs, pairCol(c, set), row));
}

} // namespace

void IpdoGrid_Paired(QcGridModel& ipdo)
{
    QStringList cols{u"구분"_s};
    for (int k = 1; k <= 2; ++k)
        for (const QString& c : kPageCells)
            cols << pairCol(c, k);
    QStringList rows;
    for (int b = 1; b <= 2; ++b)
        for (int n = 1; n <= 15; ++n)
            rows << u"NO"_s + QString::number(b) + QString::number(n);
    ipdoLayout(ipdo, cols, rows);
}

// A page, counted from 1, shows two pairs: page 1 takes pairs 1 and 2, page 2 takes 3 and 4. The
// old text is cleared first, since a shorter page would leave lines of the previous one standing.
void IpdoGrid_FillPage(QcGridModel& ipdo, const QcGridModel& pairs, int page)
{
    ipdoClear(ipdo);
    int counters[2][2] = {{0, 0}, {0, 0}}; // [block][set]
    for (int n = 1; n <= 15; ++n) {
        for (int block = 1; block <= 2; ++block) {
            const int row = Grid_RowByName(pairs, AggregatePrint_PairRow(2 * page - 2 + block, n));
            if (row < 0)
                continue;
            for (int set = 1; set <= 2; ++set) {
                if (!rowFilled(pairs, row, set))
                    continue;
                // Each aggregate counts its own lines, so skipped sieves leave no gaps. Two
                // aggregates of a pair may therefore show the same pair row on different lines.
                const int c = ++counters[block - 1][set - 1];
                copyRow(ipdo, u"NO"_s + QString::number(block) + QString::number(c), pairs, row, set, set);
            }
        }
    }
}

void IpdoGrid_Single(QcGridModel& ipdo)
{
    QStringList cols{u"구분"_s};
    for (const QString& c : kPageCells)
        cols << pairCol(c, 1);
    // The remark column carries no set number here, unlike in the pair grid, so it cannot be found
    // by adding one.
    cols << u"입도범위1"_s << u"그래프1"_s << u"특기사항"_s;
    QStringList rows;
    for (int n = 1; n <= 15; ++n)
        rows << u"NO1"_s + QString::number(n);
    ipdoLayout(ipdo, cols, rows);
}

// Sheets count single aggregates: sheet 3 is pair 2, set 1, and sheet 4 is pair 2, set 2. Filled
// sieves are copied without gaps, and the modulus goes on the line after the last one, c + 1.
void IpdoGrid_FillSheet(QcGridModel& ipdo, const QcGridModel& pairs, int sheet)
{
    ipdoClear(ipdo);
    const int pair = (sheet + 1) / 2, set = sheet % 2 == 1 ? 1 : 2;
    const int first = Grid_RowByName(pairs, AggregatePrint_PairRow(pair, 1));
    int c = 0;
    for (int n = 1; n <= 15; ++n) {
        const int row = Grid_RowByName(pairs, AggregatePrint_PairRow(pair, n));
        // The aggregate's rows end where its block ends or, when its partner has more sieves, where its own sieve
        // names end: the modulus follows its own last row either way.
        if (row < 0 || pairCell(pairs, pairCol(u"체크기"_s, set), row).isEmpty()) {
            const int target = Grid_RowByName(ipdo, u"NO1"_s + QString::number(c + 1));
            if (target >= 0) {
                Grid_SetCellByCol(ipdo, u"체크기1"_s, target, u"조립률"_s);
                Grid_SetCellByCol(ipdo, u"남은량1"_s, target,
                                  first >= 0 ? pairCell(pairs, pairCol(u"조립률"_s, set), first) : QString());
            }
            break;
        }
        if (!rowFilled(pairs, row, set))
            continue;
        ++c;
        const QString target = u"NO1"_s + QString::number(c);
        copyRow(ipdo, target, pairs, row, set, 1);
        const QString mn = pairCell(pairs, pairCol(u"최소"_s, set), row);
        const QString mx = pairCell(pairs, pairCol(u"최대"_s, set), row);
        QString range;
        // Equal limits print once, and two empty ones print nothing. Limits 90 and 100 give "90 -
        // 100"; with only one of them given the range stays empty.
        if (mn == mx)
            range = mn;
        else if (!mn.trimmed().isEmpty() && !mx.trimmed().isEmpty())
            range = mn + u" - "_s + mx;
        Grid_SetCellByCol(ipdo, u"입도범위1"_s, Grid_RowByName(ipdo, target), range);
    }
}

// Gives the block's first row, where the name, modulus, curve and remark stand, or a negative
// number when the pair does not exist.
int AggregatePrint_SheetRow(const QcGridModel& pairs, int sheet)
{
    return Grid_RowByName(pairs, AggregatePrint_PairRow((sheet + 1) / 2, 1));
}

// Odd sheets read the columns ending in 1 and even sheets those ending in 2.
int AggregatePrint_SheetCol(const QcGridModel& pairs, int sheet, const QString& name)
{
    return Grid_ColByName(pairs, pairCol(name, sheet % 2 == 1 ? 1 : 2));
}

// Suits the values kept once for an aggregate; for a sieve column it would give the first sieve
// only. A sheet past the last pair gives empty text.
QString AggregatePrint_SheetCell(const QcGridModel& pairs, int sheet, const QString& name)
{
    const int row = AggregatePrint_SheetRow(pairs, sheet);
    return row < 0 ? QString() : pairCell(pairs, pairCol(name, sheet % 2 == 1 ? 1 : 2), row);
}
