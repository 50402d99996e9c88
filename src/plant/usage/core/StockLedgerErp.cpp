/*
 * Reads what the ledger needs from the ERP database and hands it to the computation. Ledger_Search
 * is the whole path: Ledger_Read collects stock figures, product kinds, adjustments, usage and the
 * material register, then Ledger_Build and ledgerShown turn them into rows. The two stored
 * procedures are called through runErpProc, which prefers a handler in ProcRegistry to the
 * server's own procedure. The last part supplies such handlers, which answer from plain tables
 * with the columns the readers look up by name.
 */
#include "plant/usage/core/StockLedgerErp.h"

#include "framework/core/DigitRules.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RecordFamily.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace stockLedger {

namespace {

const QString kStockProc = u"자재재고현황가져오기"_s;
const QString kUsageProc = u"출하량생성기본자료생성"_s;
// The count reported when the usage procedure comes from the registry, where sys.parameters is not
// asked. It is high enough for usage() to send its additional argument.
constexpr int kUsageStandInParams = 12;

// Arguments are passed by position. A registered name gets them as P1, P2 and so on, and a failed
// call is thrown as DbError; otherwise an EXEC text is built with one marker per argument, three
// arguments giving "?, ?, ?".
qcdb::RowSet runErpProc(qcdb::QcDatabase& erp, const QString& name, const QVariantList& args)
{
    if (qcdb::ProcRegistry::contains(name)) {
        qcdb::ProcCall call(erp, name);
        call.addReturnValue();
        for (int i = 0; i < args.size(); ++i)
            call.addInput(u"P%1"_s.arg(i + 1), args[i]);
        if (!call.execute())
            throw qcdb::DbError(call.error());
        return call.rows();
    }
    return erp.select("EXEC " + name + " " + QStringList(args.size(), u"?"_s).join(u", "_s), args);
}

// A material code condition of the filter, ESCAPE '!' for the prefix; empty for no filter.
QString filterCondition(const QString& column, const QString& filter, QVariantList& binds)
{
    if (filter.isEmpty())
        return QString();
    // The value joins binds together with its marker, so the caller must place the returned text
    // exactly where the next value is due. "01%" becomes a LIKE on the prefix and "01005" an
    // equality.
    if (filter.endsWith('%')) {
        binds << qcdb::likeLiteral(filter.chopped(1)) + u"%"_s;
        return u" AND "_s + column + u" LIKE ? ESCAPE '!'"_s;
    }
    binds << filter;
    return u" AND "_s + column + u" = ?"_s;
}

// The month is cut from the first day of the period and passed twice, as its first day and as year
// and month. The cumulative figures therefore start on the first of that month.
QList<Figures> stockFigures(qcdb::QcDatabase& erp, const LedgerQuery& q, const QString& filter)
{
    const QString month = q.from.left(7);
    const qcdb::RowSet rs = runErpProc(erp, kStockProc, {q.dept, month + u"-01"_s, q.from, q.to, filter, month});
    const int cls = rs.indexOf(u"분류코드"_s), mat = rs.indexOf(u"자재코드"_s);
    // These columns and the targets in the loop below are paired by position, so both lists must
    // change together. A column the procedure does not return leaves its figure at 0.
    const int cols[] = {rs.indexOf(u"전월재고량"_s), rs.indexOf(u"누계입고량"_s), rs.indexOf(u"입고량"_s),
                        rs.indexOf(u"누계출고량"_s), rs.indexOf(u"출고량"_s)};
    QList<Figures> out;
    for (int r = 0; r < rs.size(); ++r) {
        Figures f;
        f.classCode = rs.text(r, cls).trimmed();
        f.material = rs.text(r, mat).trimmed();
        double* to[] = {&f.prevMonth, &f.cumIn, &f.in, &f.cumOut, &f.out};
        for (int i = 0; i < 5; ++i)
            *to[i] = cols[i] < 0 ? 0 : StrToFloatSafe(rs.text(r, cols[i]));
        // The adjustments are read from the view; the procedure's own are not taken.
        out << f;
    }
    return out;
}

QList<UsageLine> usage(qcdb::QcDatabase& erp, const QString& dept, const QString& from, const QString& to,
                       const QString& mark, const MaterialFilter& filter)
{
    QVariantList args{dept};
    // The longer form of the procedure takes one more value directly after the department, which
    // shifts all later arguments by one.
    if (usageParameterCount(erp) >= 12)
        args << QString();
    args << u"제품구분코드"_s << QString() << u"월일"_s << QString() << QString() << QString();
    args << from << to << 20;
    // Lines were summed under the procedure's own marks, so after the overwrite two lines may
    // share kind, mark and material. Ledger_Build adds them together.
    QList<UsageLine> lines = Usage_Build(runErpProc(erp, kUsageProc, args), filter);
    // The procedure marks by its own day; the two spans are read apart so that every day before S counts '월'.
    for (UsageLine& l : lines)
        l.mark = mark;
    return lines;
}

} // namespace

// The count decides the argument list in usage(). A procedure the server does not know counts 0
// and leads to the short form.
int usageParameterCount(qcdb::QcDatabase& erp)
{
    if (qcdb::ProcRegistry::contains(kUsageProc))
        return kUsageStandInParams;
    const qcdb::RowSet rs =
        erp.select(u"SELECT COUNT(*) FROM sys.parameters WHERE object_id = OBJECT_ID(?)"_s, {kUsageProc});
    return rs.isEmpty() ? 0 : rs.text(0, 0).toInt();
}

// Fills the input for one department and period. The stock procedure, adjustments and usage all
// start at the first of the month, since the stock before the period is worked out from the
// month's opening stock.
LedgerInput Ledger_Read(qcdb::QcDatabase& erp, const LedgerQuery& q)
{
    LedgerInput in;
    in.from = q.from;
    in.to = q.to;
    in.combined = q.combined;
    const QString monthStart = q.from.left(7) + u"-01"_s;

    in.figures = stockFigures(erp, q, q.filter);
    QString usageFilter = q.filter;
    // Applies only when a single material is asked for; a prefix or an empty filter skips it. Each
    // member is fetched by its full code, class code followed by material code.
    if (q.combined && !q.filter.isEmpty() && !q.filter.contains('%')) {
        // A combined material's members: their figures join, and the usage is read for the whole class.
        const qcdb::RowSet members = erp.select(
            u"SELECT 자재분류코드, 자재코드 FROM 자재등록 WHERE 부문코드 = ? AND SJ_CD = ? ORDER BY 자재분류코드, 자재코드"_s,
            {q.dept, q.filter});
        bool found = false;
        for (int r = 0; r < members.size(); ++r) {
            const QList<Figures> more =
                stockFigures(erp, q, members.text(r, 0).trimmed() + members.text(r, 1).trimmed());
            found = found || !more.isEmpty();
            in.figures += more;
        }
        // "01005" widens to "01%", because a filter on the one code would make Usage_Build drop
        // the members' usage. Without any member figures the narrow filter stays.
        if (found)
            usageFilter = q.filter.left(2) + u"%"_s;
    }

    // The order of this query becomes the order of kindOut in each ledger row. Kinds with a blank
    // code are left out.
    const qcdb::RowSet kinds =
        erp.select(u"SELECT 제품구분코드, 제품구분명 FROM 제품구분등록 WHERE 배합 = 'Y' ORDER BY 제품구분코드"_s);
    for (int r = 0; r < kinds.size(); ++r)
        if (!kinds.text(r, 0).trimmed().isEmpty())
            in.kinds << ProductKind{kinds.text(r, 0).trimmed(), kinds.text(r, 1).trimmed()};

    // The values must follow the markers in the text: department, then the filter's value if there
    // is one, then the two dates.
    QVariantList binds{q.dept};
    const QString cond = filterCondition(u"자재코드"_s, q.filter, binds);
    binds << monthStart << q.to;
    const qcdb::RowSet adj =
        erp.select(u"SELECT 조정일자, 분류코드, 자재코드, 조정량 FROM 뷰_자재재고조정현황 WHERE 부문코드 = ?"_s + cond +
                       u" AND 조정일자 BETWEEN ? AND ? ORDER BY 자재코드, 조정일자"_s,
                   binds);
    for (int r = 0; r < adj.size(); ++r)
        in.adjustments << Adjustment{adj.text(r, 0).trimmed(), adj.text(r, 1).trimmed(), adj.text(r, 2).trimmed(),
                                     StrToFloatSafe(adj.text(r, 3))};

    const MaterialFilter mf{usageFilter};
    const QDate s = QDate::fromString(q.from, u"yyyy-MM-dd"_s);
    // A period starting on the first has no days before it in the month. One starting on the 15th
    // is read as the 1st to the 14th with '월' and then from the 15th on with '일'.
    if (q.from > monthStart)
        in.usage += usage(erp, q.dept, monthStart, s.addDays(-1).toString(u"yyyy-MM-dd"_s), u"월"_s, mf);
    in.usage += usage(erp, q.dept, q.from, q.to, u"일"_s, mf);

    // The register is read for the whole department without the filter, because Ledger_Build also
    // looks up the name of a combined material that may lie outside it. The outer join keeps
    // materials whose class is not registered.
    const qcdb::RowSet mats = erp.select(
        u"SELECT A.자재분류코드, A.자재코드, A.자재명, A.호칭, A.규격명, A.단위, A.안전재고량, A.SJ_CD, B.자재구분명, "
        "B.제품구분명 FROM 자재등록 A LEFT OUTER JOIN 자재분류등록 B ON A.부문코드 = B.부문코드 AND "
        "A.자재분류코드 = B.자재분류코드 WHERE A.부문코드 = ?"_s,
        {q.dept});
    for (int r = 0; r < mats.size(); ++r) {
        Material m;
        // Class code and material code together form the key, the same form the figures and usage
        // lines carry.
        m.fullCode = mats.text(r, 0).trimmed() + mats.text(r, 1).trimmed();
        m.name = mats.text(r, 2);
        m.callName = mats.text(r, 3);
        m.sizeName = mats.text(r, 4);
        m.unit = mats.text(r, 5);
        m.safetyStock = StrToFloatSafe(mats.text(r, 6));
        m.combinedCode = mats.text(r, 7).trimmed();
        m.kindName = mats.text(r, 8);
        m.productName = mats.text(r, 9);
        in.materials.insert(m.fullCode, m);
    }
    return in;
}

// The same combined flag steers reading, computing and sorting; the rows would not be grouped
// properly if these differed.
QList<LedgerRow> Ledger_Search(qcdb::QcDatabase& erp, const LedgerQuery& query, bool excludeInactive)
{
    return ledgerShown(Ledger_Build(Ledger_Read(erp, query)), excludeInactive, query.combined);
}

namespace {

// 자재재고현황가져오기 (department, first of month, S, E, filter, month): one row per material of the register that the
// filter takes, with the month's opening stock and the receipts from the first of the month to E (누계) and of S–E.
int stockStandIn(qcdb::ProcContext& ctx)
{
    // The positions mirror the argument list in stockFigures.
    const QString dept = ctx.positional(0).toString();
    const QString monthStart = ctx.positional(1).toString();
    const QString from = ctx.positional(2).toString();
    const QString to = ctx.positional(3).toString();
    const MaterialFilter filter{ctx.positional(4).toString()};
    const QString month = ctx.positional(5).toString();
    const qcdb::RowSet mats = ctx.db.select(
        u"SELECT 자재분류코드, 자재코드, 자재명 FROM 자재등록 WHERE 부문코드 = ? ORDER BY 자재분류코드, 자재코드"_s,
        {dept});
    QHash<QString, double> opening, cumIn, in;
    const qcdb::RowSet open = ctx.db.select(
        u"SELECT 자재분류코드, 자재코드, 전월재고량 FROM 자재월재고 WHERE 부문코드 = ? AND 재고년월 = ?"_s,
        {dept, month});
    for (int r = 0; r < open.size(); ++r)
        opening[open.text(r, 0).trimmed() + open.text(r, 1).trimmed()] += StrToFloatSafe(open.text(r, 2));
    // One pass gives both sums: all receipts from the first of the month to E, and those from S
    // on. With 10 received on the 3rd and 5 on the 20th, a period from the 15th gets 15 and 5, and
    // prevStock keeps the 10. The start date is bound first because its marker stands in the
    // select list.
    const qcdb::RowSet rec =
        ctx.db.select(u"SELECT 자재분류코드, 자재코드, SUM(입고량), SUM(CASE WHEN 입고일자 >= ? THEN 입고량 ELSE 0 "
                      u"END) FROM 자재입고 "
                      "WHERE 부문코드 = ? AND 입고일자 BETWEEN ? AND ? GROUP BY 자재분류코드, 자재코드"_s,
                      {from, dept, monthStart, to});
    for (int r = 0; r < rec.size(); ++r) {
        const QString code = rec.text(r, 0).trimmed() + rec.text(r, 1).trimmed();
        cumIn[code] += StrToFloatSafe(rec.text(r, 2));
        in[code] += StrToFloatSafe(rec.text(r, 3));
    }
    qcdb::RowSet out;
    out.columns = {u"분류코드"_s, u"자재코드"_s,   u"자재명"_s, u"전월재고량"_s,   u"누계입고량"_s,
                   u"입고량"_s,   u"누계출고량"_s, u"출고량"_s, u"누계재고조정"_s, u"재고조정"_s};
    for (int r = 0; r < mats.size(); ++r) {
        const QString code = mats.text(r, 0).trimmed() + mats.text(r, 1).trimmed();
        if (!filter.matches(code))
            continue;
        // Issues and adjustments are returned as 0, since the ledger takes them from the usage and
        // the adjustment view; figures here would be counted twice. A material without opening
        // stock or receipts gets 0 as well.
        out.rows << QVariantList{mats.text(r, 0).trimmed(),
                                 code,
                                 mats.text(r, 2),
                                 opening.value(code),
                                 cumIn.value(code),
                                 in.value(code),
                                 0.0,
                                 0.0,
                                 0.0,
                                 0.0};
    }
    ctx.setRows(out);
    return 0;
}

// 출하량생성기본자료생성 (department, …, from, to, 20): per product kind, mix and mark ('일' for the loads of the last
// day, '월' before it) the shipped quantity times each material a cubic metre of the mix uses, as 자재n, 생산n, 금액n.
int usageStandIn(qcdb::ProcContext& ctx)
{
    // The arguments are counted so that the dates can be found from the end. They stand third and
    // second from last whether or not the additional argument follows the department.
    int n = 0;
    while (ctx.has(u"P%1"_s.arg(n + 1)))
        ++n;
    const QString dept = ctx.positional(0).toString();
    const QString from = ctx.positional(n - 3).toString();
    const QString to = ctx.positional(n - 2).toString();
    // Quantities are net of returns, and a missing return counts as 0. The last day is bound
    // twice, first for the mark and then for the range.
    const qcdb::RowSet loads =
        ctx.db.select(u"SELECT 제품구분코드, 설계코드, CASE WHEN 등록일 = ? THEN '일' ELSE '월' END, SUM(출하량 - "
                      u"COALESCE(반품량, 0)) "
                      "FROM 배차관리 WHERE 등록일 BETWEEN ? AND ? AND 부문코드 = ? GROUP BY 1, 2, 3"_s,
                      {to, from, to, dept});
    const qcdb::RowSet uses = ctx.db.select(u"SELECT 제품구분코드, 설계코드, 자재코드, 사용량, 단가 FROM "
                                            u"배합자재사용량 WHERE 부문코드 = ? ORDER BY 제품구분코드, "
                                            "설계코드, 순서"_s,
                                            {dept});
    // Lists the usage rows of each kind and mix in their stored order, so the position in the list
    // becomes the number n of 자재n.
    QHash<QString, QList<int>> byMix;
    for (int r = 0; r < uses.size(); ++r)
        byMix[uses.text(r, 0).trimmed() + '|' + uses.text(r, 1).trimmed()] << r;
    qcdb::RowSet out;
    // These key columns must come before the first material column, because Usage_Build takes
    // everything to the left of it as the key.
    out.columns = {u"제품구분코드"_s, u"월"_s, u"설계코드"_s};
    for (int k = 0; k <= 20; ++k)
        out.columns << u"자재%1"_s.arg(k);
    for (int k = 0; k <= 20; ++k)
        out.columns << u"생산%1"_s.arg(k);
    for (int k = 0; k <= 20; ++k)
        out.columns << u"금액%1"_s.arg(k);
    for (int r = 0; r < loads.size(); ++r) {
        // At most 21 materials fit the columns 0 to 20; further ones are cut off. A mix without
        // usage rows gives an empty list and so a row of blank materials.
        const QList<int> mix = byMix.value(loads.text(r, 0).trimmed() + '|' + loads.text(r, 1).trimmed()).mid(0, 21);
        const double m3 = StrToFloatSafe(loads.text(r, 3));
        QVariantList row{loads.text(r, 0).trimmed(), loads.text(r, 2), loads.text(r, 1).trimmed()};
        QVariantList qty, amount;
        for (int k = 0; k <= 20; ++k) {
            const bool has = k < mix.size();
            row << (has ? uses.text(mix[k], 2).trimmed() : QString());
            // A load of 6 with a usage of 300 gives 1800, and a unit price of 2 makes the amount
            // 3600. Unused positions get a blank code and zeros, so each row keeps its full width.
            const double q = has ? m3 * StrToFloatSafe(uses.text(mix[k], 3)) : 0.0;
            qty << q;
            amount << (has ? q * StrToFloatSafe(uses.text(mix[k], 4)) : 0.0);
        }
        // Materials, quantities and amounts are joined in the order in which the column names were
        // added above.
        out.rows << (row + qty + amount);
    }
    ctx.setRows(out);
    return 0;
}

} // namespace

// Registers the handlers under the two names that runErpProc and usageParameterCount look up. It
// has to run before the first ledger search that is meant to use them.
void registerStockLedgerStandIns()
{
    qcdb::ProcRegistry::add(kStockProc, stockStandIn, true);
    qcdb::ProcRegistry::add(kUsageProc, usageStandIn, true);
}

} // namespace stockLedger
