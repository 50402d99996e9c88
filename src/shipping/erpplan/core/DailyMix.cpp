/*
 * Works out the mix given to the day's dispatched loads and keeps it in 배차관리_일일배합표.
 * dailyMixRebuildDay reads the loads, plans and water readings, looks up the register row by
 * design code and hands them as a DailyMixInput to DailyMix_BuildRow, which computes columns and
 * values without touching the database; the rebuild then inserts them. dailyMixReadDay lists the
 * stored rows, while the modify statement, row check and column lists describe how an edited row
 * is saved. dailyMixEnsureCodeBasis has to run before such a save, because the stored columns name
 * 코드기준; the rebuild itself copes with a table that lacks it.
 */
#include "shipping/erpplan/core/DailyMix.h"

#include "framework/core/DigitRules.h"
#include "qcdb/core/ErpDialect.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/WriteTransaction.h"

#include <map>
#include <tuple>

namespace shipping {

namespace {

const QString kTable = QStringLiteral("배차관리_일일배합표");
const QString kCodeBasis = QStringLiteral("코드기준");

// Matches a capital N after trimming. An empty flag is not N, so a load without a plan counts as
// wanting a mix print and as using recovered water.
bool isN(const QString& v)
{
    return v.trimmed() == QStringLiteral("N");
}

// The keys are the column names as the result set spells them, which is why later reads go through
// dailyMixValue.
DailyMixRecord recordOf(const qcdb::RowSet& rs, int row)
{
    DailyMixRecord r;
    for (int c = 0; c < rs.columns.size(); ++c)
        r.insert(rs.columns[c], rs.rows[row].value(c));
    return r;
}

// Gives the first match without regard to case, or -1. DailyMix_BuildRow relies on the -1 to drop
// slots and to ignore values for columns the row does not have.
int columnIndex(const QStringList& columns, const QString& name)
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

double number(const QVariant& v)
{
    // A null amount counts as 0, so an unfilled slot adds nothing to the totals.
    return v.isNull() ? 0.0 : StrToFloatSafe(v.toString());
}

// " AND <alias>SUBSITE_CD = ?" with its value, only for a form that has a site.
QString siteCondition(const DailyMixDay& day, const QString& alias, QVariantList& binds)
{
    if (day.site.isEmpty())
        return {};
    // The value is appended when the text is made, so a caller has to add its own binds and this
    // condition in the order the question marks stand in the statement.
    binds << day.site;
    return " AND " + alias + "SUBSITE_CD = ?";
}

} // namespace

QVariant dailyMixValue(const DailyMixRecord& record, const QString& column)
{
    // The exact spelling is a hash lookup; a miss costs a scan of the whole record.
    const auto it = record.constFind(column);
    if (it != record.constEnd())
        return it.value();
    for (auto i = record.constBegin(); i != record.constEnd(); ++i)
        if (i.key().compare(column, Qt::CaseInsensitive) == 0)
            return i.value();
    // A missing column gives an invalid QVariant, which number() takes as 0.
    return {};
}

QVariant DailyMixRow::value(const QString& column) const
{
    const int i = columnIndex(columns, column);
    return i < 0 ? QVariant() : values.value(i);
}

// Times are compared as text, which sorts correctly because HH:MM has a fixed width. With readings
// at 08:00 and 10:00, a departure at 09:30 takes 08:00, and one at 07:00 falls back to 08:00 as
// the earliest. The result points into plantReadings, so it must not outlive that list's elements.
const DailyMixSolids* dailyMixSolidsFor(const QList<DailyMixSolids>& plantReadings, const QString& departure)
{
    const DailyMixSolids* latest = nullptr;
    const DailyMixSolids* earliest = nullptr;
    for (const DailyMixSolids& s : plantReadings) {
        // Both comparisons are strict, so of two readings with the same time the first in the list
        // is kept.
        if (!earliest || s.time < earliest->time)
            earliest = &s;
        // A load without a departure time has no reading "at or before" it.
        if (!departure.isEmpty() && s.time <= departure && (!latest || s.time > latest->time))
            latest = &s;
    }
    return latest ? latest : earliest;
}

// right(4) turns 12345678 into 5678 and returns a shorter code whole. The rebuild calls this for
// the register lookup and DailyMix_BuildRow calls it again for the stored 설계코드; both calls need
// the same arguments, or a row would name a design it was not filled from.
QString dailyMixDesignCode(const DailyMixPlan& plan, const QString& codeBasis, const QString& mode,
                           const QString& loadDesignCode)
{
    QString code;
    if (codeBasis.contains(QStringLiteral("제품코드")))
        code = plan.productCode.right(4);
    if (code.isEmpty())
        code = mode == QStringLiteral("예정기준") ? plan.designCode : loadDesignCode;
    return code;
}

// Lays out the columns with add, then overwrites values with set, so columns and values keep the
// same length and order, as the INSERT needs. A column that set does not reach keeps the load's
// value of that name, or null when the load has none.
DailyMixRow DailyMix_BuildRow(const DailyMixInput& in)
{
    DailyMixRow row;
    row.designMissing = !in.registerFound && !isN(in.plan.mixPrint);
    if (in.registerFound) {
        // Starts true and falls to false at the first nonzero amount, which also ends the loop.
        // Without a register row it keeps its default false, so a load is reported as missing or
        // as empty, not both.
        row.mixEmpty = true;
        for (int n = 1; n <= 20 && row.mixEmpty; ++n)
            row.mixEmpty = number(dailyMixValue(in.registerRow, QStringLiteral("배합%1").arg(n))) == 0;
    }

    // Every column starts with the load's value of the same name.
    auto add = [&](const QString& column) {
        row.columns << column;
        row.values << dailyMixValue(in.load, column);
    };
    // A column that was not laid out is skipped silently, so W1 and W2 can be set below even when
    // no slot of the form put them in the row.
    auto set = [&](const QString& column, const QVariant& v) {
        const int i = columnIndex(row.columns, column);
        if (i >= 0)
            row.values[i] = v;
    };
    for (const char* c : {"부문코드", "제품구분코드", "등록일", "순번", "SUBSITE_CD", "예정번호", "예정순번",
                          "주문번호", "설계번호", "설계코드", "WB", "WC", "SA"})
        add(QString::fromUtf8(c));

    // The used slotList: a symbol names a column of the table (the coarse aggregates by either name); a symbol the
    // table has no column for, an empty one and a second slot of the same column are left out.
    struct Used
    {
        QString column;
        // The n of the register's 배합n that holds this column's amount.
        int registerColumn;
    };
    QList<Used> used;
    for (int i = 0; i < in.slotList.symbols.size() && i < in.slotList.columns.size(); ++i) {
        const QString symbol = in.slotList.symbols[i].trimmed();
        if (symbol.isEmpty())
            continue;
        const int t = columnIndex(in.tableColumns, mixSymbolColumn(symbol, true));
        // The second test sees the fixed columns added above as well as earlier slots, which keeps
        // a slot from naming one of them again in the INSERT.
        if (t < 0 || columnIndex(row.columns, in.tableColumns[t]) >= 0)
            continue;
        used.push_back({in.tableColumns[t], in.slotList.columns[i]});
        add(in.tableColumns[t]);
    }
    for (const char* c : {"슬러지농도", "회수수비율", "고형분율", "고형분율보정기준"})
        add(QString::fromUtf8(c));
    // A table without 코드기준 still gets its rows; the column is then left out of the INSERT.
    const bool hasBasis = columnIndex(in.tableColumns, kCodeBasis) >= 0;
    if (hasBasis)
        add(kCodeBasis);

    if (!in.site.isEmpty())
        set("SUBSITE_CD", in.site);
    set("설계번호", in.plan.designNo);
    set("설계코드", dailyMixDesignCode(in.plan, in.codeBasis, in.mode, dailyMixValue(in.load, "설계코드").toString()));

    // The materials from the register, with the water, cement and binder totals by the letters of the column name.
    double wt = 0, ct = 0, bt = 0, w1 = 0, w2 = 0;
    // Without a register row v is null, so the slot columns are stored as null instead of the
    // load's values, and the totals stay 0.
    for (const Used& u : used) {
        const QVariant v = in.registerFound
                               ? dailyMixValue(in.registerRow, QStringLiteral("배합%1").arg(u.registerColumn))
                               : QVariant();
        set(u.column, v);
        const double x = number(v);
        const QString letters = NonNumericPart(u.column).toUpper();
        if (letters == QStringLiteral("W")) {
            wt += x;
            if (u.column.compare("W1", Qt::CaseInsensitive) == 0)
                w1 = x;
            else if (u.column.compare("W2", Qt::CaseInsensitive) == 0)
                w2 = x;
        } else if (letters == QStringLiteral("C")) {
            ct += x;
        } else if (letters == QStringLiteral("B")) {
            bt += x;
        }
    }

    // Example: W1 180, no W2, cement and binder 400, r 20, s 3. w2 becomes 36 and w1 144; the
    // solids m are 36 * 3 / 100 = 1.08, w1 + m = 145.08 is stored as 145, and 고형분율 is 1.08 / 400 *
    // 100 = 0.27. Without a reading s, r and k are 0 and the register's water stays. A plan marked
    // N puts the whole water total in W1 and leaves the solids columns as add filled them.
    if (!isN(in.plan.recoveredWater)) {
        const double s = in.solids ? in.solids->sludge : 0;
        const double r = in.solids ? in.solids->ratio : 0;
        const double k = in.solids ? in.solids->basis : 0;
        // A zero ratio keeps the register's own W1 and W2, and the solids are then worked out from
        // that W2.
        if (r != 0) {
            w2 = RoundDigits(0, wt * r / 100);
            w1 = wt - w2;
            set("W1", w1);
            set("W2", w2);
        }
        const double m = RoundDigits(3, w2 * s / 100);
        if (m > 0) {
            w1 = RoundDigits(0, w1 + m);
            set("W1", w1);
        }
        set("고형분율", ct + bt != 0 ? RoundDigits(2, m / (ct + bt) * 100) : 0.0);
        set("슬러지농도", s);
        set("회수수비율", r);
        set("고형분율보정기준", k);
    } else {
        set("W1", wt);
        set("W2", 0.0);
    }

    // W/B is the register's W/C as well; without a register row the three are zero.
    const double wc = in.registerFound ? number(dailyMixValue(in.registerRow, "WC")) : 0.0;
    set("WC", wc);
    set("WB", wc);
    set("SA", in.registerFound ? number(dailyMixValue(in.registerRow, "SA")) : 0.0);
    if (hasBasis)
        set(kCodeBasis, in.codeBasis);
    return row;
}

// Loads, plans and readings are read first; the transaction then deletes the old rows and inserts
// one row per load. The input's mode stays at its default 예정기준, so the fallback design code here
// is the plan's and not the load's.
int dailyMixRebuildDay(qcdb::QcDatabase& erp, const DailyMixDay& day, const MixSlotList& slotList,
                       const QString& codeBasis, QStringList* emptyMixes)
{
    const qcdb::ErpDialect d = qcdb::ErpDialect::of(erp);
    // Decides which slots become columns of the rows and whether 코드기준 is written.
    const QStringList tableColumns = erp.serverColumns(kTable);

    QVariantList binds{day.buMunCode};
    QString sql = "SELECT * FROM 배차관리 WHERE 부문코드 = ? AND 제품구분코드 = 3";
    sql += siteCondition(day, {}, binds);
    sql += " AND 등록일 = ? ORDER BY 순번";
    binds << day.day;
    const qcdb::RowSet loads = erp.select(sql, binds);

    // The day's plans by plan line, first row of each.
    binds = {day.buMunCode};
    // The joins are outer, so a plan without a matching order still gives a row, with a null
    // product code.
    sql = "SELECT 예정.예정순번, 예정.설계번호, 주문.제품코드, 예정.설계코드, 제품.규격명, 예정.배합출력, "
          "예정.회수수적용 "
          "FROM 출하예정표 예정 LEFT JOIN 주문서등록 주문 ON 예정.부문코드 = 주문.부문코드 AND 예정.제품구분코드 = "
          "주문.제품구분코드 AND 예정.주문번호 = 주문.주문번호 LEFT JOIN 제품등록 제품 ON 주문.부문코드 = "
          "제품.부문코드 AND "
          "주문.제품코드 = 제품.제품코드 WHERE 예정.부문코드 = ? AND 예정.제품구분코드 = 3";
    sql += siteCondition(day, "예정.", binds);
    sql += " AND 예정.출하예정일 = ? ORDER BY 예정.예정순번, 예정.SUBSITE_CD";
    binds << day.day;
    const qcdb::RowSet planRows = erp.select(sql, binds);
    QHash<QString, DailyMixPlan> plans;
    for (int i = 0; i < planRows.size(); ++i) {
        const QString line = planRows.text(i, "예정순번");
        // The query sorts by line and then site, so a line number found at several sites keeps the
        // row of the lowest SUBSITE_CD.
        if (plans.contains(line))
            continue;
        DailyMixPlan p;
        p.designNo = planRows.text(i, "설계번호");
        p.productCode = planRows.text(i, "제품코드");
        p.designCode = planRows.text(i, "설계코드");
        p.mixPrint = planRows.text(i, "배합출력");
        p.recoveredWater = planRows.text(i, "회수수적용");
        plans.insert(line, p);
    }

    // The day's readings of the recovered water by plant.
    binds = {day.buMunCode};
    sql = "SELECT BP, 출발시, 슬러지농도, 회수수비율, 고형분율보정기준 FROM 배차관리_일일고형분회수수등록 "
          "WHERE 부문코드 = ? AND 제품구분코드 = 3";
    sql += siteCondition(day, {}, binds);
    sql += " AND 등록일 = ? ORDER BY BP, 출발시";
    binds << day.day;
    const qcdb::RowSet readings = erp.select(sql, binds);
    QHash<QString, QList<DailyMixSolids>> solids;
    for (int i = 0; i < readings.size(); ++i) {
        DailyMixSolids s;
        s.time = readings.text(i, "출발시");
        s.sludge = number(readings.value(i, "슬러지농도"));
        s.ratio = number(readings.value(i, "회수수비율"));
        s.basis = number(readings.value(i, "고형분율보정기준"));
        solids[readings.text(i, "BP")].push_back(s);
    }

    // Register rows by (design number, product code, design code), each read once.
    std::map<std::tuple<QString, QString, QString>, std::pair<bool, DailyMixRecord>> registers;
    // Misses are cached too: the false in the pair keeps a code the register lacks from being
    // queried again for the next load. The returned reference stays valid while entries are added,
    // because std::map does not move its nodes.
    auto registerRow = [&](const DailyMixPlan& p, const QString& code) -> const std::pair<bool, DailyMixRecord>& {
        const auto key = std::make_tuple(p.designNo, p.productCode, code);
        auto it = registers.find(key);
        if (it != registers.end())
            return it->second;
        QVariantList b{day.buMunCode};
        QString q = "SELECT * FROM 시방배합표디테일 WHERE 부문코드 = ? AND 제품구분 = 3";
        q += siteCondition(day, {}, b);
        q += " AND 설계번호 = ? AND 제품코드 = ? AND 설계코드 = ?";
        b << p.designNo << p.productCode << code;
        const qcdb::RowSet rs = erp.select(q + d.limit(1), b);
        std::pair<bool, DailyMixRecord> found{!rs.isEmpty(), rs.isEmpty() ? DailyMixRecord() : recordOf(rs, 0)};
        return registers.emplace(key, std::move(found)).first->second;
    };

    qcdb::WriteTransaction tx(erp);
    // The old rows of the day's loads (of no other load) go first; all of it is undone when a load fails.
    binds = {day.buMunCode};
    // With a site six values are bound (department, site, day, then the same again for the
    // subselect), without one four. The outer values have to come first.
    sql = "DELETE FROM 배차관리_일일배합표 WHERE 부문코드 = ? AND 제품구분코드 = 3";
    sql += siteCondition(day, {}, binds);
    sql += " AND 등록일 = ? AND 순번 IN (SELECT 순번 FROM 배차관리 WHERE 부문코드 = ? AND 제품구분코드 = 3";
    binds << day.day << day.buMunCode;
    sql += siteCondition(day, {}, binds);
    sql += " AND 등록일 = ?)";
    binds << day.day;
    erp.exec(sql, binds);

    int missing = 0;
    QStringList empty;
    for (int i = 0; i < loads.size(); ++i) {
        DailyMixInput in;
        in.load = recordOf(loads, i);
        // A load whose line matches no plan gets an empty DailyMixPlan, so the register is
        // searched with an empty design number.
        in.plan = plans.value(loads.text(i, "예정순번"));
        in.codeBasis = codeBasis;
        in.site = day.site;
        const QString code = dailyMixDesignCode(in.plan, codeBasis, in.mode, loads.text(i, "설계코드"));
        const auto& reg = registerRow(in.plan, code);
        in.registerFound = reg.first;
        in.registerRow = reg.second;
        // The pointer refers to list storage that the hash holds and the temporary copy merely
        // shares, so solids must stay unchanged while the input is in use.
        in.solids = dailyMixSolidsFor(solids.value(loads.text(i, "BP")), loads.text(i, "출발시"));
        in.slotList = slotList;
        in.tableColumns = tableColumns;
        const DailyMixRow row = DailyMix_BuildRow(in);
        if (row.designMissing)
            ++missing;
        const QString named = QStringLiteral("설계번호 %1 설계코드 %2").arg(in.plan.designNo, code);
        if (row.mixEmpty && !empty.contains(named))
            empty << named;
        // The statement is made per load from the row's own columns: names go into the text,
        // values are bound in the same order.
        erp.exec("INSERT INTO 배차관리_일일배합표 (" + row.columns.join(", ") + ") VALUES (" +
                     QStringList(row.columns.size(), QStringLiteral("?")).join(", ") + ")",
                 row.values);
    }
    tx.commit();
    // Filled after the commit, so a rebuild that throws leaves the caller's list as it was.
    if (emptyMixes)
        *emptyMixes = empty;
    return missing;
}

QString dailyMixEmptyMixesMessage(const QStringList& emptyMixes)
{
    if (emptyMixes.isEmpty())
        return {};
    return QStringLiteral("시방배합표에 배합량이 모두 0인 배합이 있습니다. 해당 배차의 배합자료를 확인하세요!\n") +
           emptyMixes.join(QLatin1Char('\n'));
}

const QStringList& dailyMixSorts()
{
    // Positions are tied to orders in dailyMixDayQuery: 규격명 at index 2 selects 제품.규격명 there. A new
    // sort needs its entry in both lists at the same place.
    static const QStringList sorts{"출발시간", "예정번호", "규격명", "BP", "설계코드"};
    return sorts;
}

bool dailyMixEnsureCodeBasis(qcdb::QcDatabase& erp)
{
    // Asking the server first lets the function be called repeatedly; once the column exists it
    // returns before writing.
    if (erp.serverColumns(kTable).contains(kCodeBasis, Qt::CaseInsensitive))
        return false;
    qcdb::WriteTransaction tx(erp);
    // "ADD column type" without the word COLUMN is what SQL Server, PostgreSQL and SQLite all accept.
    erp.exec("ALTER TABLE 배차관리_일일배합표 ADD 코드기준 VARCHAR(10)");
    // Rows that existed before the ALTER hold null in the new column, so they are given a basis
    // here.
    erp.exec("UPDATE 배차관리_일일배합표 SET 코드기준 = ?", {QStringLiteral("설계코드")});
    tx.commit();
    return true;
}

qcdb::BoundSql dailyMixDayQuery(qcdb::QcDatabase& erp, const DailyMixDay& day, const QString& sort)
{
    static const QStringList orders{"배차.출발시", "예정.예정번호", "제품.규격명", "배차.BP", "배합.설계코드"};
    const qcdb::ErpDialect d = qcdb::ErpDialect::of(erp);
    // indexOf gives -1 for an unknown sort and the max turns it into 0, the first entry. Loads
    // equal in the chosen sort follow by 순번.
    const int s = std::max<qsizetype>(0, dailyMixSorts().indexOf(sort));
    // The conditions are on the daily table, so only loads with a row of their own are listed: an inner join to the
    // loads gives the same rows as the outer one.
    QString sql =
        "SELECT 배합.*, 배차.현장순번, 배차.BP, " + d.substring("배차.차량코드", 2, 4) +
        " AS 차량코드, 배차.출발시, 거래처.거래처명, 납품처.납품처명, 제품.규격명, 예정.시멘트종류1, 예정.시멘트종류2, "
        "예정.혼화재료1, 예정.혼화재료2, 예정.콘크리트구분, 예정.공기량기준, 혼화제.혼화제명, " +
        d.substring("주문.제품코드", 3, 4) +
        " AS 제품코드 FROM 배차관리_일일배합표 배합 INNER JOIN 배차관리 배차 ON 배합.부문코드 = 배차.부문코드 AND "
        "배합.제품구분코드 = 배차.제품구분코드 AND 배합.SUBSITE_CD = 배차.SUBSITE_CD AND 배합.순번 = 배차.순번 AND "
        "배합.등록일 = 배차.등록일 LEFT JOIN 출하예정표 예정 ON 배합.부문코드 = 예정.부문코드 AND 배합.제품구분코드 = "
        "예정.제품구분코드 AND 배합.등록일 = 예정.출하예정일 AND 배합.예정순번 = 예정.예정순번 AND 배합.SUBSITE_CD = "
        "예정.SUBSITE_CD LEFT JOIN 주문서등록 주문 ON 배합.부문코드 = 주문.부문코드 AND 배합.제품구분코드 = "
        "주문.제품구분코드 AND 배합.주문번호 = 주문.주문번호 LEFT JOIN 거래처등록 거래처 ON 주문.부문코드 = "
        "거래처.부문코드 AND 주문.거래처코드 = 거래처.거래처코드 LEFT JOIN 납품처등록 납품처 ON 주문.부문코드 = "
        "납품처.부문코드 AND 주문.거래처코드 = 납품처.거래처코드 AND 주문.납품처코드 = 납품처.납품처코드 LEFT JOIN "
        "제품등록 제품 ON 주문.부문코드 = 제품.부문코드 AND 주문.제품코드 = 제품.제품코드 LEFT JOIN 혼화제구분 혼화제 "
        "ON "
        "예정.혼화제코드 = 혼화제.혼화제코드 WHERE 배합.부문코드 = ? AND 배합.제품구분코드 = ? AND 배합.등록일 = ? AND "
        "배합.SUBSITE_CD = ? ORDER BY " +
        orders[s] + ", 배합.순번";
    // The values stand in the order of the four question marks; 3 is the same product class that
    // the rebuild filters by.
    return {sql, {day.buMunCode, 3, day.day, day.site}};
}

qcdb::RowSet dailyMixReadDay(qcdb::QcDatabase& erp, const DailyMixDay& day, const QString& sort)
{
    const qcdb::BoundSql q = dailyMixDayQuery(erp, day, sort);
    return erp.select(q.sql, q.binds);
}

QString dailyMixModifyStatement()
{
    // The key found by the values the row was read with; 고형분율보정기준, which the grid lets the user change, is
    // written with the rest.
    QStringList sets;
    // The key columns are in the SET part too, so a save can change the key itself: :순번 carries
    // the new value and :OLD_순번 the one to find the row by.
    for (const QString& c : dailyMixKeyColumns() + dailyMixStoredColumns())
        sets << c + " = :" + c;
    QStringList where;
    for (const QString& c : dailyMixKeyColumns())
        where << c + " = :OLD_" + c;
    return "UPDATE 배차관리_일일배합표 SET " + sets.join(", ") + " WHERE " + where.join(" AND ");
}

erpgrid::RowCheck dailyMixCheck()
{
    // Shares its key and stored columns with dailyMixModifyStatement, so a change to those lists
    // alters both the comparison and the UPDATE.
    return {QStringLiteral("배차관리_일일배합표"), dailyMixKeyColumns(), dailyMixStoredColumns(), {}};
}

const QStringList& dailyMixEditableColumns()
{
    // Each name here is also in dailyMixStoredColumns. A column added to this list alone could be
    // edited, but the UPDATE would not write it.
    static const QStringList cols{"WB",  "WC",  "SA",  "C1",         "C2",         "C3",       "W1",
                                  "W2",  "S1",  "S2",  "S3",         "G1",         "G2",       "G3",
                                  "G4",  "B1",  "B2",  "B3",         "AD1",        "AD2",      "AD3",
                                  "AD4", "AD5", "AD6", "슬러지농도", "회수수비율", "고형분율", "고형분율보정기준"};
    return cols;
}

const QStringList& dailyMixStoredColumns()
{
    // Wider than the editable list: the plan columns, W3, S4, AD7 to AD10 and 코드기준 are written
    // back as well, so a save must bind them and the table must have them.
    static const QStringList cols{"예정번호",   "예정순번", "주문번호",
                                  "설계번호",   "설계코드", "WB",
                                  "WC",         "SA",       "C1",
                                  "C2",         "C3",       "W1",
                                  "W2",         "W3",       "B1",
                                  "B2",         "B3",       "S1",
                                  "S2",         "S3",       "S4",
                                  "G1",         "G2",       "G3",
                                  "G4",         "AD1",      "AD2",
                                  "AD3",        "AD4",      "AD5",
                                  "AD6",        "AD7",      "AD8",
                                  "AD9",        "AD10",     "슬러지농도",
                                  "회수수비율", "고형분율", "고형분율보정기준",
                                  "코드기준"};
    return cols;
}

const QStringList& dailyMixKeyColumns()
{
    // DailyMix_BuildRow lays out these five columns first, and the modify statement uses them in
    // both its SET and its WHERE part.
    static const QStringList cols{"부문코드", "제품구분코드", "등록일", "순번", "SUBSITE_CD"};
    return cols;
}

} // namespace shipping
