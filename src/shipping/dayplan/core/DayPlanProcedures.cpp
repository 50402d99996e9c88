#include "shipping/dayplan/core/DayPlanProcedures.h"

#include "framework/core/CodeNumber.h"
#include "master/core/Customers.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowsFamily.h"
#include "qcdb/core/SaveDocument.h"

#include <QDate>
#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

// Named, so that these helpers never meet another file's of the folder in a unity batch.
namespace dayplanprocedures {

using qcdb::SaveRow;

const QString kDay = u"QM_QCC_0001"_s;
const QString kItems = u"QM_QCC_0001_ITEMS"_s;

// Codes of a refused document (shown by the form with ErrorCode_Message).
constexpr int kNoDay = 1;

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
SaveRow withRegisteredNames(qcdb::QcDatabase& db, const QString& dept, const QString& site, const SaveRow& sent,
                            const QString& today)
{
    SaveRow r = sent;
    const QString custNm = r.value(u"CUST_NM"_s);
    QString custCd = r.value(u"CUST_CD"_s).trimmed();
    const bool newCustomer = custCd.isEmpty() && !custNm.isEmpty();
    if (newCustomer) {
        custCd = Cust_FindOrRegister(db, dept, site, custNm, today).code;
        if (!custCd.isEmpty())
            r.fields.append({u"CUST_CD"_s, custCd});
    }
    const QString fildNm = r.value(u"FILD_NM"_s);
    if (!custCd.isEmpty() && r.value(u"FILD_CD"_s).trimmed().isEmpty() && (newCustomer || !fildNm.isEmpty())) {
        const QString fildCd = CustFild_FindOrRegister(db, dept, site, custCd, custNm, fildNm, today).code;
        if (!fildCd.isEmpty())
            r.fields.append({u"FILD_CD"_s, fildCd});
    }
    return r;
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
    qcdb::registerRowsFamily(shipping::dayPlanRowsFamily());
}

namespace shipping {

const qcdb::RowsFamilyDef& dayPlanRowsFamily()
{
    static const qcdb::RowsFamilyDef d = [] {
        const QStringList day{u"부문코드"_s, u"SUBSITE_CD"_s, u"ORD_DT"_s};
        qcdb::RowsFamilyDef f = qcdb::RowsFamilyDef::keptInPlace(dayplanprocedures::kItems, dayplanprocedures::kDay);
        f.recordKey = {u"부문코드"_s, u"SUBSITE_CD"_s, u"PRODUCT_CD"_s, u"ORD_DT"_s};
        // A document names its day by the department, site and date (the product is the form's context's).
        f.recordNeeds = day;
        f.noRecord = qcdb::RowsRefusal{dayplanprocedures::kNoDay, u"출하예정 일자 자료가 없습니다"_s};
        f.rowKey = u"IN_CD"_s;
        // Listed by the lookup procedures' QM_QCC_0001_ITEMS_LST01_SP, which the popup and other forms call too.
        f.ownList = false;
        f.listProc = u"QM_QCC_0001_ITEMS_LST01_SP"_s;
        f.listKeys = day;
        f.saveProc = u"QM_QCC_0001_UDT01_SP"_s;
        f.deleteProc = u"QM_QCC_0001_DEL01_SP"_s;
        f.recordNamedOnce = true;
        // A row is the day's as the list shows it (department, site, date), whatever product it was stored under; it
        // never moves to another product.
        f.findBy = day;
        f.deleteFindBy = day;
        f.kept = {u"PRODUCT_CD"_s};
        // Other forms write the public/private class and the first car; the day plan neither shows nor sends them.
        f.keptUnlessSent = {u"CD_DIV"_s, u"FIRSTCAR"_s};
        // A row whose code the day no longer holds (another user deleted it) is a new row.
        f.codeProgram = kDayPlanProgram;
        f.goneRowKeepsCode = false;
        f.emptyRowsPassedOver = true;
        f.prepare = [](qcdb::QcDatabase& db, const QVariantList& key, const qcdb::SaveRow& row) {
            using namespace dayplanprocedures;
            return withRegisteredNames(db, key.value(0).toString(), key.value(1).toString(), withStoredQuantities(row),
                                       QDate::currentDate().toString(u"yyyy-MM-dd"_s));
        };
        return f;
    }();
    return d;
}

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
