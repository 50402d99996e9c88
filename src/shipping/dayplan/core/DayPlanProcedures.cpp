#include "shipping/dayplan/core/DayPlanProcedures.h"

#include "framework/core/CodeNumber.h"
#include "master/core/Customers.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/ProcDocument.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RecordFamily.h"
#include "qcdb/core/SaveDocument.h"
#include "qcdb/core/WriteTransaction.h"

#include <QDate>
#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

// Named, so that these helpers never meet another file's of the folder in a unity batch.
namespace dayplanprocedures {

using qcdb::ProcContext;
using qcdb::SaveRow;

const QString kDay = u"QM_QCC_0001"_s;
const QString kItems = u"QM_QCC_0001_ITEMS"_s;

// Codes of a refused document (shown by the form with ErrorCode_Message).
constexpr int kNoDay = 1;

// The columns that key a row to its day; the rows of the document never carry them (the day record does).
const QStringList& dayKey()
{
    static const QStringList k{u"부문코드"_s, u"SUBSITE_CD"_s, u"PRODUCT_CD"_s, u"ORD_DT"_s};
    return k;
}

// Columns of the rows that other forms write and the day plan neither shows nor sends: an update keeps them unless
// the document names them.
const QStringList& othersColumns()
{
    static const QStringList k{u"CD_DIV"_s, u"FIRSTCAR"_s};
    return k;
}

// A value as stored: every column of the two tables is text; an empty value is NULL, as the document leaves it out.
QVariant stored(const qcdb::ColumnDef& col, const QString& value)
{
    qcdb::checkColumnValue(col, value);
    return value.isEmpty() ? QVariant() : QVariant(value);
}

struct DayKey
{
    QString dept, site, product, date;
};

std::optional<DayKey> dayOf(const qcdb::SaveDocument& doc)
{
    const QList<SaveRow> heads = qcdb::documentRows(doc, kDay);
    if (heads.isEmpty())
        return std::nullopt;
    const SaveRow& h = heads.first();
    DayKey k{h.value(u"부문코드"_s), h.value(u"SUBSITE_CD"_s), h.value(u"PRODUCT_CD"_s),
             h.value(u"ORD_DT"_s).trimmed()};
    if (k.dept.isEmpty() || k.site.isEmpty() || k.date.isEmpty())
        return std::nullopt;
    return k;
}

// The day record: every column but the key takes the document's value (one left out is emptied).
void storeDay(qcdb::QcDatabase& db, const SaveRow& h, const DayKey& k)
{
    QStringList sets, names{dayKey()};
    QVariantList values, all{k.dept, k.site, k.product, k.date};
    for (const qcdb::ColumnDef& c : db.columns(kDay)) {
        if (dayKey().contains(c.name, Qt::CaseInsensitive))
            continue;
        sets << c.name + u" = ?"_s;
        values << stored(c, h.value(c.name));
        names << c.name;
    }
    all << values;
    const QVariantList key{k.dept, k.site, k.product, k.date};
    if (db.exec(u"UPDATE "_s + kDay + u" SET "_s + sets.join(u", "_s) +
                    u" WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND ORD_DT = ?"_s,
                values + key) == 0)
        db.exec(u"INSERT INTO "_s + kDay + u" ("_s + names.join(u", "_s) + u") VALUES ("_s +
                    QStringList(names.size(), u"?"_s).join(u", "_s) + u")"_s,
                all);
}

// Whether the day holds a row of that code. The day is found by department, site and date as the list finds it, so
// a row listed under the day is the row written, whatever product it was stored under.
bool dayHasRow(qcdb::QcDatabase& db, const DayKey& k, const QString& inCd)
{
    return db.scalar(u"SELECT COUNT(*) FROM "_s + dayplanprocedures::kItems +
                         u" WHERE 부문코드 = ? AND SUBSITE_CD = ? AND ORD_DT = ? AND IN_CD = ?"_s,
                     {k.dept, k.site, k.date, inCd})
               .toInt() > 0;
}

// A quantity as every row keeps it, typed or imported: two decimals ("61" is "61.00"); a text that is no number stays.
QString storedQuantity(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? QString::number(v, 'f', 2) : text;
}

// The row as it is stored: the quantities in their one form.
SaveRow withStoredQuantities(const SaveRow& sent)
{
    SaveRow r = sent;
    for (const QString& q : {u"ORD_QT"_s, u"ORDOUT_QT"_s})
        if (r.has(q) && !r.value(q).trimmed().isEmpty())
            r.fields.append({q, storedQuantity(r.value(q))});
    return r;
}

// A customer and site the row names without their codes (an import met them for the first time) are registered with
// the day's save, in its write, and the row is stored with their codes. A numbering that gives no code leaves the code
// empty, as the import did before; the row is saved all the same.
SaveRow withRegisteredNames(qcdb::QcDatabase& db, const DayKey& day, const SaveRow& sent, const QString& today)
{
    SaveRow r = sent;
    const QString custNm = r.value(u"CUST_NM"_s);
    QString custCd = r.value(u"CUST_CD"_s).trimmed();
    const bool newCustomer = custCd.isEmpty() && !custNm.isEmpty();
    if (newCustomer) {
        custCd = Cust_FindOrRegister(db, day.dept, day.site, custNm, today).code;
        if (!custCd.isEmpty())
            r.fields.append({u"CUST_CD"_s, custCd});
    }
    const QString fildNm = r.value(u"FILD_NM"_s);
    if (!custCd.isEmpty() && r.value(u"FILD_CD"_s).trimmed().isEmpty() && (newCustomer || !fildNm.isEmpty())) {
        const QString fildCd = CustFild_FindOrRegister(db, day.dept, day.site, custCd, custNm, fildNm, today).code;
        if (!fildCd.isEmpty())
            r.fields.append({u"FILD_CD"_s, fildCd});
    }
    return r;
}

int updateProc(ProcContext& ctx)
{
    const qcdb::SaveDocument doc = qcdb::procDocument(ctx);
    const std::optional<DayKey> day = dayOf(doc);
    if (!day)
        return qcdb::procFinish(ctx, kNoDay, u"출하예정 일자 자료가 없습니다"_s);
    const QString prog =
        ctx.text("@AS_PROG_CD").trimmed().isEmpty() ? shipping::kDayPlanProgram : ctx.text("@AS_PROG_CD").trimmed();
    const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    const QList<qcdb::ColumnDef> cols = ctx.db.columns(kItems);

    qcdb::WriteTransaction tx(ctx.db);
    storeDay(ctx.db, qcdb::documentRows(doc, kDay).first(), *day);
    for (const SaveRow& sent : qcdb::documentRows(doc, kItems)) {
        if (qcdb::documentRowIsEmpty(sent))
            continue;
        const SaveRow r = withRegisteredNames(ctx.db, *day, withStoredQuantities(sent), today);
        QString inCd = r.value(u"IN_CD"_s).trimmed();
        const bool update = !inCd.isEmpty() && dayHasRow(ctx.db, *day, inCd);
        if (update) {
            QStringList sets;
            QVariantList binds;
            for (const qcdb::ColumnDef& c : cols) {
                if (dayKey().contains(c.name, Qt::CaseInsensitive) ||
                    c.name.compare(u"IN_CD"_s, Qt::CaseInsensitive) == 0)
                    continue;
                if (othersColumns().contains(c.name, Qt::CaseInsensitive) && !r.has(c.name))
                    continue;
                sets << c.name + u" = ?"_s;
                binds << stored(c, r.value(c.name));
            }
            ctx.db.exec(u"UPDATE "_s + kItems + u" SET "_s + sets.join(u", "_s) +
                            u" WHERE 부문코드 = ? AND SUBSITE_CD = ? AND ORD_DT = ? AND IN_CD = ?"_s,
                        binds + QVariantList{day->dept, day->site, day->date, inCd});
            continue;
        }
        // A row without a code, or whose code the day no longer holds (another user deleted it), is a new row.
        inCd = qcdb::newRecordCode(ctx.db, prog, today);
        QStringList names;
        QVariantList binds;
        for (const qcdb::ColumnDef& c : cols) {
            QString v;
            if (c.name == u"부문코드")
                v = day->dept;
            else if (c.name.compare(u"SUBSITE_CD"_s, Qt::CaseInsensitive) == 0)
                v = day->site;
            else if (c.name.compare(u"PRODUCT_CD"_s, Qt::CaseInsensitive) == 0)
                v = day->product;
            else if (c.name.compare(u"ORD_DT"_s, Qt::CaseInsensitive) == 0)
                v = day->date;
            else if (c.name.compare(u"IN_CD"_s, Qt::CaseInsensitive) == 0)
                v = inCd;
            else if (r.has(c.name))
                v = r.value(c.name);
            else
                continue;
            names << c.name;
            binds << (dayKey().contains(c.name, Qt::CaseInsensitive) ? QVariant(v) : stored(c, v));
        }
        ctx.db.exec(u"INSERT INTO "_s + kItems + u" ("_s + names.join(u", "_s) + u") VALUES ("_s +
                        QStringList(names.size(), u"?"_s).join(u", "_s) + u")"_s,
                    binds);
    }
    tx.commit();
    return qcdb::procFinish(ctx, 0);
}

int deleteProc(ProcContext& ctx)
{
    const qcdb::SaveDocument doc = qcdb::procDocument(ctx);
    const std::optional<DayKey> day = dayOf(doc);
    if (!day)
        return qcdb::procFinish(ctx, kNoDay, u"출하예정 일자 자료가 없습니다"_s);
    QVariantList codes;
    for (const SaveRow& r : qcdb::documentRows(doc, kItems))
        if (const QString c = r.value(u"IN_CD"_s).trimmed(); !c.isEmpty())
            codes << c;
    qcdb::WriteTransaction tx(ctx.db);
    // A few hundred codes at most (one day's rows), well inside every server's limit of bound values.
    if (!codes.isEmpty())
        ctx.db.exec(u"DELETE FROM "_s + kItems +
                        u" WHERE 부문코드 = ? AND SUBSITE_CD = ? AND ORD_DT = ? AND IN_CD IN ("_s +
                        QStringList(codes.size(), u"?"_s).join(u", "_s) + u")"_s,
                    QVariantList{day->dept, day->site, day->date} + codes);
    tx.commit();
    return qcdb::procFinish(ctx, 0);
}

// A plan number as the integer it holds; nullopt for a text that is no integer. Blank is 0, as a missing number
// counts when plan numbers are compared.
std::optional<qint64> planNumber(const QString& text)
{
    if (text.trimmed().isEmpty())
        return 0;
    return codes::wholeNumber(text);
}

} // namespace dayplanprocedures

void registerDayPlanProcedures()
{
    qcdb::ProcRegistry::add(u"QM_QCC_0001_UDT01_SP"_s, dayplanprocedures::updateProc);
    qcdb::ProcRegistry::add(u"QM_QCC_0001_DEL01_SP"_s, dayplanprocedures::deleteProc);
}

namespace shipping {

QString dayPlanStoredRowCode(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                             const QString& ordDt, const QString& planNo)
{
    using dayplanprocedures::planNumber;
    const std::optional<qint64> wanted = planNumber(planNo);
    if (!wanted || planNo.trimmed().isEmpty())
        return {};
    // The day's numbers are read and compared here: a stored number that is no integer then matches nothing
    // instead of failing the statement on one server and not on the other.
    const qcdb::RowSet rs = db.select(u"SELECT IN_CD, ORD_NO FROM "_s + dayplanprocedures::kItems +
                                          u" WHERE 부문코드 = ? AND SUBSITE_CD = ? AND ORD_DT = ? ORDER BY IN_CD"_s,
                                      {buMunCode, subsiteCd, ordDt});
    for (int i = 0; i < rs.size(); ++i)
        if (planNumber(rs.text(i, "ORD_NO")) == wanted)
            return rs.text(i, "IN_CD");
    return {};
}

} // namespace shipping
