#include "fieldmix/plan/core/PlantBatchImport.h"

#include "erpdb/core/DatabaseSource.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ErpDialect.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "qcdb/core/WriteTransaction.h"

#include <QSet>
#include <optional>

using namespace Qt::StringLiterals;

namespace plantbatch {

namespace {

const QString kProc = u"QM_QCC_0006_2_BPIMP_SP"_s;
const QString kSequence = u"QCC_0008_01_S1"_s;
const QString kNoCode = u"자동으로 채번하지 못했습니다. 확인후 다시 하세요!"_s;
const QChar kSeparator = QChar(0x1f); // between the texts of @VALUES (no cell holds it)

bool isCross(const QString& bj1)
{
    return bj1.contains(u"입도보정7"_s);
}

QStringList moistureColumns()
{
    return {u"P_MOS1"_s, u"P_MOS2"_s, u"P_MOS3"_s, u"P_MOS4"_s, u"P_MOG1"_s, u"P_MOG2"_s, u"P_MOG3"_s, u"P_MOG4"_s};
}

// The group's fields in query order: moistures, the grading list, sludge and solids.
QStringList valueColumns(bool cross)
{
    return moistureColumns() + gradingSourceColumns(cross) + QStringList{u"P_SLUGYUL"_s, u"P_GOHYUNGBUNYUL"_s};
}

// Target column of QM_QCC_0006_2 → source field of the batches.
QList<QPair<QString, QString>> valueTargets(bool cross)
{
    QList<QPair<QString, QString>> out;
    if (cross) {
        for (int s = 1; s <= 4; ++s)
            for (int g = 1; g <= 4; ++g)
                out.append({u"G%1_IN_S%2"_s.arg(g).arg(s), u"P_S%1G%2"_s.arg(s).arg(g)});
        for (int g = 1; g <= 4; ++g)
            for (int s = 1; s <= 4; ++s)
                out.append({u"S%1_IN_G%2"_s.arg(s).arg(g), u"P_G%1S%2"_s.arg(g).arg(s)});
    } else {
        for (int i = 0; i < 4; ++i)
            out.append({u"A%1"_s.arg(i), u"P_IPS%1"_s.arg(i + 1)});
        for (int i = 0; i < 4; ++i)
            out.append({u"B%1"_s.arg(i), u"P_IPG%1"_s.arg(i + 1)});
    }
    for (int i = 0; i < 4; ++i)
        out.append({u"C%1"_s.arg(i), u"P_MOS%1"_s.arg(i + 1)});
    for (int i = 0; i < 4; ++i)
        out.append({u"D%1"_s.arg(i), u"P_MOG%1"_s.arg(i + 1)});
    out.append({u"AD_WATER"_s, u"P_SLUGYUL"_s});
    out.append({u"SOLID_C"_s, u"P_GOHYUNGBUNYUL"_s});
    return out;
}

const QStringList& labelColumns()
{
    static const QStringList cols = [] {
        QStringList c;
        for (const char* kind : {"CEMENT", "FLYASH", "WATER"})
            for (int i = 1; i <= 3; ++i)
                c << u"LBL_%1%2"_s.arg(QLatin1String(kind)).arg(i);
        for (const char* kind : {"SG", "BG"})
            for (int i = 1; i <= 4; ++i)
                c << u"LBL_%1%2"_s.arg(QLatin1String(kind)).arg(i);
        for (int i = 1; i <= 10; ++i)
            c << u"LBL_AD%1"_s.arg(i);
        return c;
    }();
    return cols;
}

// The moisture tests' aggregate marks and the column prefixes of the grading row they fill, in this order.
const QList<QPair<QString, QString>>& aggregateMarks()
{
    static const QList<QPair<QString, QString>> marks = {
        {u"S1"_s, u"S1"_s},   {u"S2"_s, u"S2"_s},   {u"S3"_s, u"S3"_s},   {u"S4"_s, u"S4"_s},
        {u"25G"_s, u"BG1"_s}, {u"40G"_s, u"BG2"_s}, {u"20G"_s, u"BG3"_s}, {u"13G"_s, u"BG4"_s}};
    return marks;
}

// A batch-plant value as the row keeps it: empty is 0, anything else the number as the source holds it.
QString valueOrZero(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? u"0"_s : t;
}

QString bindList(qsizetype n)
{
    return QStringList(n, u"?"_s).join(u", "_s);
}

QString rowKey(const QString& isuSq, const QString& plantName, const QString& time)
{
    return isuSq + kSeparator + plantName + kSeparator + time;
}

// The grading rows of the day's matched deliveries as the import finds them, read once before any group is written:
// the code of the first row (by code) of each delivery, plant and time of the day, and every code a delivery holds.
struct DeliveryRows
{
    QHash<QString, QString> ofTime; // rowKey → SUB_IN_CD
    QSet<QString> codes;            // IN_CD + separator + SUB_IN_CD, any day

    bool holds(const QString& isuSq, const QString& code) const { return codes.contains(isuSq + kSeparator + code); }
};

DeliveryRows readDeliveryRows(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                              const QString& day, const QStringList& isuSqs)
{
    DeliveryRows out;
    // A few hundred deliveries a day at most; the list is cut so that no statement carries too many values.
    constexpr qsizetype kChunk = 400;
    for (qsizetype from = 0; from < isuSqs.size(); from += kChunk) {
        const QStringList part = isuSqs.mid(from, kChunk);
        QVariantList binds{buMunCode, subsiteCd};
        for (const QString& isu : part)
            binds << isu;
        const qcdb::RowSet rs = db.select(u"SELECT IN_CD, SUB_IN_CD, INSPT_DT, COALESCE(BP_DIV, ''), INSPT_TIME "
                                          u"FROM QM_QCC_0006_2 WHERE 부문코드 = ? AND SUBSITE_CD = ? AND IN_CD IN ("_s +
                                              bindList(part.size()) + u") ORDER BY SUB_IN_CD"_s,
                                          binds);
        for (const QVariantList& row : rs.rows) {
            const QString isu = row.at(0).toString(), code = row.at(1).toString();
            out.codes.insert(isu + kSeparator + code);
            if (row.at(2).toString() != day || row.at(4).isNull())
                continue;
            // The first row by code stands for its delivery, plant and time.
            const QString key = rowKey(isu, row.at(3).toString(), row.at(4).toString());
            if (!out.ofTime.contains(key))
                out.ofTime.insert(key, code);
        }
    }
    return out;
}

// The moisture tests without a plant that the day's groups take their items from: the rows of the day and of the
// latest earlier test day, read once, latest first (time, test, row). A group takes the latest test at or before its
// time: the day's rows up to that time when there are any, else the earlier day's.
struct MoistureTests
{
    struct Row
    {
        QString date;
        QVariant time;
        QString mark;
        QString itemCd, itemgCd, itemNm, itemgNm;
    };
    QString day;
    QString earlier; // the latest test day before the day; empty when there is none
    QList<Row> rows;

    // The item columns of the aggregates the test in force at the time holds, by mark in the order of
    // aggregateMarks(); nothing when no test is.
    QList<QPair<QString, QString>> itemsAt(const QString& time) const
    {
        auto takes = [&](const Row& r, bool sameDay) {
            return sameDay ? r.date == day && !r.time.isNull() && r.time.toString() <= time : r.date == earlier;
        };
        bool sameDay = false;
        for (const Row& r : rows)
            if (takes(r, true)) {
                sameDay = true;
                break;
            }
        QList<QPair<QString, QString>> out;
        if (!sameDay && earlier.trimmed().isEmpty())
            return out;
        for (const auto& [mark, prefix] : aggregateMarks()) {
            for (const Row& r : rows) {
                if (r.mark != mark || !takes(r, sameDay))
                    continue;
                out.append({prefix + u"_ITEM_CD"_s, r.itemCd});
                out.append({prefix + u"_ITEMG_CD"_s, r.itemgCd});
                out.append({prefix + u"_ITEM_NM"_s, r.itemNm});
                out.append({prefix + u"_ITEMG_NM"_s, r.itemgNm});
                break;
            }
        }
        return out;
    }
};

// PrepareMoistureTestQuery for a whole day: one statement for every group's test.
MoistureTests PrepareMoistureTestQuery(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                       const QString& day)
{
    // A test stored without a plant may hold NULL or an empty text: both are "no plant".
    const QString noPlant = u"부문코드 = ? AND SUBSITE_CD = ? AND COALESCE(BP_DIV, '') = ''"_s;
    const qcdb::RowSet rs = db.select(
        u"SELECT INSPT_DT, INSPT_TIME, AGG_MARK, ITEM_CD, ITEMG_CD, ITEM_NM, ITEMG_NM FROM QM_QCC_0005_SIEVE_WATER "
        u"WHERE "_s +
            noPlant + u" AND (INSPT_DT = ? OR INSPT_DT = (SELECT MAX(INSPT_DT) FROM QM_QCC_0005_SIEVE_WATER WHERE "_s +
            noPlant + u" AND INSPT_DT < ?)) ORDER BY INSPT_TIME DESC, IN_CD DESC, SUB_IN_CD DESC"_s,
        {buMunCode, subsiteCd, day, buMunCode, subsiteCd, day});
    MoistureTests out;
    out.day = day;
    for (const QVariantList& row : rs.rows) {
        MoistureTests::Row r{
            row.at(0).toString(), row.at(1),           row.at(2).toString(), row.at(3).toString(), row.at(4).toString(),
            row.at(5).toString(), row.at(6).toString()};
        if (r.date != day && r.date > out.earlier)
            out.earlier = r.date;
        out.rows << r;
    }
    return out;
}

// The rows an import's groups write, gathered while its groups go through the procedure and sent at the end as a few
// multi-row inserts (rows of the same columns together) and the updates in order: a statement a group was a round
// trip to the server each, which made a busy day's first import on a shared server take seconds. Installed for one
// connection on this thread while the import runs; a procedure call carries texts only, so the procedure finds it
// here.
class GroupWrites
{
public:
    explicit GroupWrites(qcdb::QcDatabase& db) : m_db(db), m_outer(s_current) { s_current = this; }
    ~GroupWrites() { s_current = m_outer; }
    GroupWrites(const GroupWrites&) = delete;
    GroupWrites& operator=(const GroupWrites&) = delete;

    static GroupWrites* of(qcdb::QcDatabase& db) { return s_current && &s_current->m_db == &db ? s_current : nullptr; }

    void insert(const QStringList& columns, const QVariantList& values)
    {
        const QString key = columns.join(u',');
        auto it = m_insertAt.find(key);
        if (it == m_insertAt.end()) {
            it = m_insertAt.insert(key, int(m_inserts.size()));
            m_inserts.append({columns, {}});
        }
        m_inserts[*it].rows << values;
    }
    void update(const QString& sql, const QVariantList& binds) { m_updates.append({sql, binds}); }

    // Inserts first: a later group of the same delivery, plant and time updates a row this import inserts.
    void flush()
    {
        // A statement's cost grows faster than its values on both databases (SQLite looks each value up among all
        // of them; the server plans the statement with every value): a busy day's 200 rows in statements of about
        // five hundred values took a fifth of the time (SQLite) and half (PostgreSQL) of statements of two thousand.
        constexpr qsizetype kValuesPerStatement = 500;
        for (const Inserts& ins : std::as_const(m_inserts)) {
            const qsizetype perStatement = std::max<qsizetype>(1, kValuesPerStatement / ins.columns.size());
            const QString one = u"("_s + bindList(ins.columns.size()) + u')';
            for (qsizetype from = 0; from < ins.rows.size(); from += perStatement) {
                const qsizetype n = std::min(perStatement, ins.rows.size() - from);
                QVariantList binds;
                binds.reserve(n * ins.columns.size());
                for (qsizetype r = from; r < from + n; ++r)
                    binds << ins.rows.at(r);
                m_db.exec(u"INSERT INTO QM_QCC_0006_2 ("_s + ins.columns.join(u", "_s) + u") VALUES "_s +
                              QStringList(n, one).join(u", "_s),
                          binds);
            }
        }
        for (const auto& [sql, binds] : std::as_const(m_updates))
            m_db.exec(sql, binds);
        m_inserts.clear();
        m_insertAt.clear();
        m_updates.clear();
    }

private:
    struct Inserts
    {
        QStringList columns;
        QList<QVariantList> rows;
    };
    qcdb::QcDatabase& m_db;
    GroupWrites* m_outer;
    QList<Inserts> m_inserts;
    QHash<QString, int> m_insertAt;
    QList<QPair<QString, QVariantList>> m_updates;
    static thread_local GroupWrites* s_current;
};
thread_local GroupWrites* GroupWrites::s_current = nullptr;

int importProc(qcdb::ProcContext& ctx)
{
    const QString dept = ctx.text(u"@부문코드"_s), site = ctx.text(u"@SUBSITE_CD"_s);
    const QString isuSq = ctx.text(u"@IN_CD"_s), day = ctx.text(u"@INSPT_DT"_s), code = ctx.text(u"@SUB_IN_CD"_s);
    const bool cross = ctx.text(u"@CROSS"_s) == u"Y"_s;
    const bool update = ctx.text(u"@UPDATE"_s) == u"Y"_s;
    if (dept.isEmpty() || isuSq.isEmpty() || day.isEmpty()) {
        ctx.setOutput(u"@RS_MSG"_s, u"출하예정의 발행번호나 일자가 없습니다."_s);
        return 4001;
    }
    if (code.isEmpty()) {
        ctx.setOutput(u"@RS_MSG"_s, u"입도 및 표면수 행의 코드가 없습니다."_s);
        return 4001;
    }
    // The group's values and the set's symbols come as one text, in the order of valueTargets and labelColumns, the
    // items as column and value in turn: a procedure reads each named parameter by a search of all of them, and
    // sixty of those a group cost more than the writes.
    const QStringList texts = ctx.text(u"@VALUES"_s).split(kSeparator);
    const QList<QPair<QString, QString>> targets = valueTargets(cross);
    if (texts.size() != targets.size() + labelColumns().size()) {
        ctx.setOutput(u"@RS_MSG"_s, u"입도 및 표면수 값의 개수가 맞지 않습니다."_s);
        return 4002;
    }
    QStringList columns;
    QVariantList values;
    for (int i = 0; i < targets.size(); ++i) {
        columns << targets.at(i).first;
        values << texts.at(i);
    }
    GroupWrites* gathered = GroupWrites::of(ctx.db);
    if (update) {
        // Symbols, items and the computer name stay as the row has them.
        QStringList sets;
        for (const QString& c : columns)
            sets << c + u" = ?"_s;
        QVariantList binds = values;
        binds << dept << site << isuSq << code;
        const QString sql = u"UPDATE QM_QCC_0006_2 SET "_s + sets.join(u", "_s) +
                            u" WHERE 부문코드 = ? AND SUBSITE_CD = ? AND IN_CD = ? AND SUB_IN_CD = ?"_s;
        if (gathered)
            gathered->update(sql, binds);
        else
            ctx.db.exec(sql, binds);
        return 0;
    }
    QStringList head{u"부문코드"_s, u"SUBSITE_CD"_s, u"IN_CD"_s,  u"SUB_IN_CD"_s, u"INSPT_DT"_s,
                     u"ORD_NO"_s,   u"OPTION_CD"_s,  u"BP_DIV"_s, u"INSPT_TIME"_s};
    QVariantList binds{dept,
                       site,
                       isuSq,
                       code,
                       day,
                       ctx.text(u"@ORD_NO"_s),
                       ctx.text(u"@OPTION_CD"_s),
                       ctx.text(u"@BP_DIV"_s),
                       ctx.text(u"@INSPT_TIME"_s)};
    head << columns;
    binds << values;
    for (int i = 0; i < labelColumns().size(); ++i) {
        head << labelColumns().at(i);
        binds << texts.at(targets.size() + i);
    }
    const QString items = ctx.text(u"@ITEMS"_s);
    const QStringList itemTexts = items.isEmpty() ? QStringList() : items.split(kSeparator);
    for (qsizetype i = 0; i + 1 < itemTexts.size(); i += 2) {
        head << itemTexts.at(i);
        binds << itemTexts.at(i + 1);
    }
    head << u"TARVOSYS_CNM"_s;
    binds << ctx.text(u"@TARVOSYS_CNM"_s);
    if (gathered)
        gathered->insert(head, binds);
    else
        ctx.db.exec(u"INSERT INTO QM_QCC_0006_2 ("_s + head.join(u", "_s) + u") VALUES ("_s + bindList(binds.size()) +
                        u")"_s,
                    binds);
    return 0;
}

} // namespace

QString BpPlantName(const QString& plant)
{
    static const QList<QPair<QString, QString>> rules = {{u"A"_s, u"A배차"_s}, {u"B"_s, u"B배차"_s},
                                                         {u"C"_s, u"C배차"_s}, {u"1"_s, u"1호기"_s},
                                                         {u"2"_s, u"2호기"_s}, {u"3"_s, u"3호기"_s}};
    for (const auto& [part, name] : rules)
        if (plant.contains(part))
            return name;
    return plant;
}

QStringList gradingSourceColumns(bool crossContents)
{
    QStringList out;
    if (crossContents) {
        for (const QChar outer : {u'G', u'S'})
            for (int a = 1; a <= 4; ++a)
                for (int b = 1; b <= 4; ++b)
                    out << u"P_%1%2%3%4"_s.arg(outer).arg(a).arg(QChar(outer == u'G' ? u'S' : u'G')).arg(b);
        return out;
    }
    for (int i = 1; i <= 4; ++i)
        out << u"P_IPS%1"_s.arg(i);
    for (int i = 1; i <= 4; ++i)
        out << u"P_IPG%1"_s.arg(i);
    return out;
}

PlantBatchGroups readPlantBatchGroups(qcdb::QcDatabase& weigh, const QString& day, bool crossContents)
{
    const qcdb::ErpDialect d = qcdb::ErpDialect::of(weigh);
    const QStringList values = valueColumns(crossContents);
    const QString keys = u"P_DATE, P_YNO, P_PLANT, "_s + values.join(u", "_s);
    const QString time = u"MIN("_s + d.substring(u"P_TIME"_s, 1, 5) + u')';
    erpdb::SourceStatement st;
    st.source = u"계량데이타 배차BP자료"_s;
    st.sql = u"SELECT "_s + keys + u", "_s + time + u" AS 측정시간 FROM 배차BP자료 WHERE "_s +
             d.ifNull(u"P_YNO"_s, u"''"_s) + u" <> '' AND P_DATE = ? GROUP BY "_s + keys +
             u" ORDER BY P_DATE, P_YNO, "
             u"P_PLANT, "_s +
             time;
    st.binds = {QString(day).remove(u'-')};
    st.needs = {{u"배차BP자료"_s, QStringList{u"P_DATE"_s, u"P_YNO"_s, u"P_PLANT"_s, u"P_TIME"_s} + values}};
    const erpdb::SourceRead read = erpdb::readStatement(weigh, st);
    PlantBatchGroups out;
    if (!read.ok()) {
        out.message = read.message;
        return out;
    }
    const erpdb::SourceTable& t = read.table;
    const int plan = t.column(u"P_YNO"_s), plant = t.column(u"P_PLANT"_s), at = t.column(u"측정시간"_s);
    QList<int> cols;
    for (const QString& v : values)
        cols << t.column(v);
    for (int r = 0; r < t.rows.size(); ++r) {
        PlantBatchGroup g;
        g.planNo = t.value(r, plan).trimmed();
        g.plant = t.value(r, plant).trimmed();
        g.time = t.value(r, at);
        for (int i = 0; i < values.size(); ++i)
            g.values.insert(values.at(i), t.value(r, cols.at(i)));
        out.groups << g;
    }
    return out;
}

int matchDelivery(const QList<PlannedDelivery>& deliveries, const QString& planNo)
{
    bool ok = false;
    const qlonglong wanted = planNo.trimmed().toLongLong(&ok);
    if (!ok)
        return -1;
    int found = -1;
    for (int i = 0; i < deliveries.size(); ++i) {
        const QString ord = deliveries.at(i).ordNo.trimmed();
        bool isNumber = false;
        if (!ord.isEmpty() && ord.toLongLong(&isNumber) == wanted && isNumber)
            found = i;
    }
    return found;
}

namespace {

// What the import does with one group, decided before any is written.
struct GroupPlan
{
    int delivery = -1; // index of the matched delivery; -1: passed over
    QString plantName;
    QStringList texts;   // values (empty → "0") and the set's symbols, in the procedure's order
    QString code;        // the row's code: the existing row's, or a new one (empty: none could be drawn)
    bool update = false; // the delivery, day, plant and time already have a row
    int sameRowAs = -1;  // an earlier group of this import inserts the row this one updates
};

QString groupName(const PlantImportRequest& req, const PlantBatchGroup& g)
{
    return u"%1 예정번호 %2, B/P %3 (%4)"_s.arg(req.day, g.planNo, g.plant, g.time);
}

// New row codes for the groups that insert, drawn through Get_BsSequence "QCC_0008_01_S1" as many at a time as the
// groups need (a numbering that gives one a call is asked again), each checked unused for its delivery; a group gets
// at most kPlantImportNumberDraws codes offered. 3001/3002 leave every group still waiting without a code, a group
// whose offers ran out too; each message is said once. Throws DbError when the numbering cannot be run.
void drawRowCodes(qcdb::QcDatabase& db, const PlantImportRequest& req, QList<GroupPlan>& plans,
                  const QList<int>& waiting, DeliveryRows& rows, PlantImportResult& result)
{
    auto say = [&](const QString& message) {
        if (!message.isEmpty() && !result.messages.contains(message))
            result.messages << message;
    };
    qsizetype next = 0;
    int offered = 0; // codes offered to the group waiting first
    while (next < waiting.size()) {
        qcdb::ProcCall call(db, u"Get_BsSequence"_s);
        call.addReturnValue();
        call.addInput(u"@AS_PROG_CD"_s, kSequence, 21);
        call.addInput(u"@AS_START_DT"_s, req.today, 10);
        call.addInput(u"@AS_COUNT"_s, int(waiting.size() - next));
        call.addOutput(u"@rs_Values"_s, 21);
        if (!call.execute())
            throw qcdb::DbError(call.error());
        const int rv = call.returnValue();
        if (rv == 3001 || rv == 3002) {
            say(rv == 3001 ? u"프로그램이 등록되어있지 않습니다."_s : u"채번이 등록되어있지 않습니다."_s);
            return;
        }
        QStringList codes;
        if (rv == 0) {
            const qcdb::RowSet& drawn = call.rows();
            if (drawn.isEmpty())
                codes << call.text(u"@rs_Values"_s);
            else
                for (int r = 0; r < drawn.size(); ++r)
                    codes << drawn.text(r, 0);
        }
        if (codes.isEmpty())
            codes << QString(); // nothing drawn counts as an offer refused
        for (const QString& drawnCode : std::as_const(codes)) {
            if (next >= waiting.size())
                break;
            GroupPlan& plan = plans[waiting.at(next)];
            const QString code = drawnCode.trimmed();
            const QString isuSq = req.deliveries.at(plan.delivery).isuSq.trimmed();
            if (!code.isEmpty() && !rows.holds(isuSq, code)) {
                plan.code = code;
                rows.codes.insert(isuSq + kSeparator + code);
                ++next;
                offered = 0;
            } else if (++offered >= kPlantImportNumberDraws) {
                say(kNoCode);
                ++next;
                offered = 0;
            }
        }
    }
}

// Writes the groups before `limit` inside the caller's transaction; the index of the group that stopped the import
// (result.error says why), or -1 when every one was written or passed over. `gathered`: the rows go to the server as
// a few statements at the end (GroupWrites), which throws DbError when they fail.
int writeGroups(qcdb::QcDatabase& qc, const PlantImportRequest& req, const QList<PlantBatchGroup>& groups, bool cross,
                int limit, bool gathered, PlantImportResult& result)
{
    const QList<QPair<QString, QString>> targets = valueTargets(cross);
    // Every group's decision first: its delivery, its values, and whether its row exists.
    QList<GroupPlan> plans;
    QStringList isuSqs;
    int stopped = -1;
    for (int i = 0; i < limit; ++i) {
        const PlantBatchGroup& g = groups.at(i);
        GroupPlan plan;
        const int match = matchDelivery(req.deliveries, g.planNo);
        if (match >= 0 && !req.deliveries.at(match).isuSq.trimmed().isEmpty()) {
            plan.delivery = match;
            plan.plantName = BpPlantName(g.plant);
            for (const auto& [target, source] : targets) {
                const QString v = valueOrZero(g.values.value(source));
                bool number = false;
                v.toDouble(&number);
                if (!number) {
                    result.error =
                        groupName(req, g) +
                        u"의 %1 값 \"%2\"이(가) 숫자가 아닙니다. 이 묶음부터 가져오지 못했습니다."_s.arg(source, v);
                    stopped = i;
                    break;
                }
                plan.texts << v;
            }
            if (stopped >= 0)
                break;
            for (const QString& l : labelColumns())
                plan.texts << req.printLabels.value(l);
            const QString isuSq = req.deliveries.at(match).isuSq.trimmed();
            if (!isuSqs.contains(isuSq))
                isuSqs << isuSq;
        }
        plans << plan;
    }
    const int count = int(plans.size());

    // A read or the numbering failing stops the import at the first group that needed it.
    auto failAt = [&](int at, const QString& why) {
        result.error = groupName(req, groups.at(at)) +
                       u"의 입도 및 표면수를 저장하지 못했습니다. 앞의 묶음은 저장되어 있습니다.\n"_s + why;
        return at;
    };
    int firstMatched = -1;
    for (int i = 0; i < count && firstMatched < 0; ++i)
        if (plans.at(i).delivery >= 0)
            firstMatched = i;
    if (firstMatched < 0) {
        result.passedOver += count;
        return stopped;
    }
    DeliveryRows rows;
    try {
        rows = readDeliveryRows(qc, req.buMunCode, req.subsiteCd, req.day, isuSqs);
    } catch (const qcdb::DbError& e) {
        return failAt(firstMatched, e.text());
    }
    QHash<QString, int> insertedBy; // rowKey → the group of this import that inserts it
    QList<int> waiting;
    for (int i = 0; i < count; ++i) {
        GroupPlan& plan = plans[i];
        if (plan.delivery < 0)
            continue;
        const QString key = rowKey(req.deliveries.at(plan.delivery).isuSq.trimmed(), plan.plantName, groups.at(i).time);
        if (const auto found = rows.ofTime.constFind(key); found != rows.ofTime.constEnd()) {
            plan.code = *found;
            plan.update = true;
        } else if (const auto earlier = insertedBy.constFind(key); earlier != insertedBy.constEnd()) {
            plan.sameRowAs = *earlier;
            plan.update = true;
        } else {
            insertedBy.insert(key, i);
            waiting << i;
        }
    }
    MoistureTests tests;
    if (!waiting.isEmpty()) {
        try {
            drawRowCodes(qc, req, plans, waiting, rows, result);
            tests = PrepareMoistureTestQuery(qc, req.buMunCode, req.subsiteCd, req.day);
        } catch (const qcdb::DbError& e) {
            return failAt(waiting.first(), e.text());
        }
    }

    std::optional<GroupWrites> writes;
    if (gathered)
        writes.emplace(qc);
    for (int i = 0; i < count; ++i) {
        GroupPlan& plan = plans[i];
        const PlantBatchGroup& g = groups.at(i);
        if (plan.delivery < 0) {
            ++result.passedOver;
            continue;
        }
        if (plan.sameRowAs >= 0)
            plan.code = plans.at(plan.sameRowAs).code;
        if (plan.code.isEmpty()) {
            // Its numbering failed (said once above): the group is skipped.
            ++result.passedOver;
            continue;
        }
        const PlannedDelivery& delivery = req.deliveries.at(plan.delivery);
        qcdb::ProcCall call(qc, kProc);
        call.addReturnValue();
        call.addParam(u"@VALUES"_s, qcdb::ParamType::Memo, qcdb::ParamDir::Input, 0, plan.texts.join(kSeparator));
        call.addInput(u"@부문코드"_s, req.buMunCode, 9);
        call.addInput(u"@SUBSITE_CD"_s, req.subsiteCd, 9);
        call.addInput(u"@IN_CD"_s, delivery.isuSq.trimmed(), 21);
        call.addInput(u"@SUB_IN_CD"_s, plan.code, 21);
        call.addInput(u"@UPDATE"_s, plan.update ? u"Y"_s : u"N"_s, 1);
        call.addInput(u"@INSPT_DT"_s, req.day, 10);
        call.addInput(u"@CROSS"_s, cross ? u"Y"_s : u"N"_s, 1);
        if (!plan.update) {
            QStringList items;
            for (const auto& [column, value] : tests.itemsAt(g.time))
                items << column << value;
            call.addParam(u"@ITEMS"_s, qcdb::ParamType::Memo, qcdb::ParamDir::Input, 0, items.join(kSeparator));
            call.addInput(u"@ORD_NO"_s, delivery.ordNo, 20);
            call.addInput(u"@OPTION_CD"_s, req.optionCd, 20);
            call.addInput(u"@BP_DIV"_s, plan.plantName, 20);
            call.addInput(u"@INSPT_TIME"_s, g.time, 5);
            call.addInput(u"@TARVOSYS_CNM"_s, req.computer, 50);
        }
        call.addOutput(u"@RS_MSG"_s, 200);
        if (!call.execute()) {
            result.error = groupName(req, g) +
                           u"의 입도 및 표면수를 저장하지 못했습니다. 앞의 묶음은 저장되어 있습니다.\n"_s +
                           call.error();
            return i;
        }
        if (call.returnValue() != 0) {
            const QString message = call.text(u"@RS_MSG"_s);
            if (!message.isEmpty() && !result.messages.contains(message))
                result.messages << message;
            ++result.passedOver;
            plan.code.clear(); // a later group of the same row finds none
            continue;
        }
        if (plan.update)
            ++result.updated;
        else
            ++result.inserted;
    }
    if (writes)
        writes->flush();
    return stopped;
}

// A marker of writeDay: the gathered statements failed as a whole, so which group's row the server refused is not
// known.
constexpr int kGatheredFailed = -2;

// The groups before `limit` in one transaction: committed and -1 when every one was written or passed over;
// otherwise undone and the index of the group that stopped it, or kGatheredFailed.
int writeDay(qcdb::QcDatabase& qc, const PlantImportRequest& req, const QList<PlantBatchGroup>& groups, bool cross,
             int limit, bool gathered, PlantImportResult& result)
{
    qcdb::WriteTransaction tx(qc);
    int stopped = -1;
    try {
        stopped = writeGroups(qc, req, groups, cross, limit, gathered, result);
    } catch (const qcdb::DbError&) {
        if (!gathered)
            throw;
        tx.rollback();
        return kGatheredFailed;
    }
    if (stopped < 0) {
        tx.commit();
        return -1;
    }
    tx.rollback();
    return stopped;
}

// writeDay with the rows gathered; when the gathered statements fail, the groups again one statement each, which
// stops at the group the server refuses and names it.
int writeDayOrEachGroup(qcdb::QcDatabase& qc, const PlantImportRequest& req, const QList<PlantBatchGroup>& groups,
                        bool cross, int limit, PlantImportResult& result)
{
    const int stopped = writeDay(qc, req, groups, cross, limit, true, result);
    if (stopped != kGatheredFailed)
        return stopped;
    result = PlantImportResult{};
    return writeDay(qc, req, groups, cross, limit, false, result);
}

} // namespace

PlantImportResult PlantBatches_Import(qcdb::QcDatabase& qc, qcdb::QcDatabase& weigh, const PlantImportRequest& req)
{
    PlantImportResult result;
    const bool cross = isCross(req.bj1);
    const PlantBatchGroups read = readPlantBatchGroups(weigh, req.day, cross);
    if (!read.ok()) {
        result.error = read.message;
        return result;
    }
    if (read.groups.isEmpty()) {
        result.nothingFound = true;
        return result;
    }
    // One transaction for the day: a commit a group made a busy day's import wait on the disk two hundred times.
    const int stopped = writeDayOrEachGroup(qc, req, read.groups, cross, int(read.groups.size()), result);
    if (stopped < 0)
        return result;
    // Stopped at a group: the groups before it are written again on their own and kept, as if each had been stored
    // when it was read.
    PlantImportResult kept;
    if (writeDayOrEachGroup(qc, req, read.groups, cross, stopped, kept) >= 0)
        kept.inserted = kept.updated = 0;
    kept.error = result.error;
    return kept;
}

void registerPlantImportProcedures()
{
    qcdb::ProcRegistry::add(kProc, importProc);
}

} // namespace plantbatch
