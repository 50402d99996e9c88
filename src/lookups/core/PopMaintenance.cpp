/*
 * Adds and deletes customers with their delivery sites, staff and vehicles, and registers the
 * procedure that lists one day's deliveries. An add turns down a blank name first, then opens a
 * WriteScope, checks for duplicates, settles the code, inserts through tryStatement and commits; a
 * return before the commit drops the transaction. That order matters, because the checks and the
 * highest-code reads hold only while the scope keeps other writers out. Deletes report failed
 * statements as messages, and adds answer with a PopEditResult that says what to show and which
 * row to find again.
 */
#include "lookups/core/PopMaintenance.h"

#include "framework/core/CodeDraw.h"
#include "framework/core/DigitRules.h"
#include "framework/core/SiteConfig.h"
#include "lookups/core/PopKinds.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/WriteTransaction.h"

#include <algorithm>

namespace {

// The write transaction of one add or delete, with the tables it numbers from locked; rolled back unless committed.
class WriteScope
{
public:
    // m_tx is initialised before the body runs, so the transaction is already open when LOCK TABLE
    // is issued; PostgreSQL accepts that statement only inside a transaction and holds the lock
    // until it ends. A table name cannot be a bound parameter, so it is placed in the text.
    WriteScope(qcdb::QcDatabase& db, std::initializer_list<const char*> tables) : m_tx(db)
    {
        // SQLite's BEGIN IMMEDIATE already holds the write lock; PostgreSQL needs the tables locked so that the
        // checks and the highest-code numbering see every other client's add.
        if (db.backend() == qcdb::Backend::PostgreSQL)
            for (const char* t : tables)
                db.exec(QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(QLatin1String(t)));
    }
    void commit() { m_tx.commit(); }

private:
    qcdb::WriteTransaction m_tx;
};

// Runs one statement so that its failure undoes only itself; the provider's text goes to messages.
bool tryStatement(qcdb::QcDatabase& db, const QString& sql, const QVariantList& binds, QStringList& messages)
{
    // Needs an open transaction. After an error PostgreSQL refuses further statements until a
    // rollback, so without the savepoint one failed insert would also undo the steps before it.
    db.exec("SAVEPOINT pop_step");
    try {
        db.exec(sql, binds);
        db.exec("RELEASE SAVEPOINT pop_step");
        return true;
    } catch (const qcdb::DbError& e) {
        // Rolling back to a savepoint leaves it defined, so it is released too before the next
        // step reuses the name.
        db.exec("ROLLBACK TO SAVEPOINT pop_step");
        db.exec("RELEASE SAVEPOINT pop_step");
        messages << e.text();
        return false;
    }
}

// A typed code: a positive whole number, else 0 (which draws a new one).
int typedCode(const QString& text)
{
    return std::max(0, StrToIntSafe(text));
}

bool exists(qcdb::QcDatabase& db, const QString& sql, const QVariantList& binds)
{
    return db.scalar(sql, binds).toInt() > 0;
}

PopEditResult refused(const QString& message)
{
    // reload stays false and no row is named, so the caller gets only the message.
    PopEditResult r;
    r.messages << message;
    return r;
}

// The highest code of a text code column of the whole table plus one; 1 for an empty table.
int nextTextCode(qcdb::QcDatabase& db, const QString& sql)
{
    // Codes are compared as numbers because the column holds text: of "9" and "10" a text maximum
    // is "9", which would lead to the taken code 10, while this gives 11.
    int highest = 0;
    const qcdb::RowSet rs = db.select(sql);
    for (const auto& row : rs.rows)
        highest = std::max(highest, StrToIntSafe(row.value(0).toString()));
    return highest + 1;
}

} // namespace

// Settles the customer before the site, because the site's checks and its row need the customer
// code. A panel other than Sales is stored as a material supplier.
PopEditResult popAddCustomer(qcdb::QcDatabase& db, const PopKind& kind, const PopContext& ctx, const PopEntry& entry,
                             const QString& today)
{
    const bool sales = kind.panel == PopPanel::Sales;
    const QString custKind = sales ? QStringLiteral("영업") : QStringLiteral("자재");
    const QString custClass = sales ? QString() : QStringLiteral("원자재");
    // Trimming serves this test only; the name is compared and stored as typed, outer spaces
    // included.
    if (entry.name.trimmed().isEmpty())
        return refused(kind.captionOf("CUST_NM") + "을 입력하시고 신규등록을 하세요!");

    WriteScope tx(db, {"QM_CUST", "QM_CUST_FILD"});

    // The customer: a typed code names a new customer or, with the same name, an existing one.
    int custCd = typedCode(entry.code);
    bool newCustomer = true;
    if (custCd > 0) {
        // The search covers all departments and sites, since a code must mean the same name
        // everywhere. If code 12 is "A" at another site only, newCustomer stays true and this site
        // gets its own row with code 12; if "A" is already here, only the delivery site is added.
        // The loop runs on after a match because a later row may still hold a different name.
        const qcdb::RowSet rs =
            db.select("SELECT 부문코드, SUBSITE_CD, CUST_NM FROM QM_CUST WHERE CUST_CD = ?", {QString::number(custCd)});
        for (int i = 0; i < rs.size(); ++i) {
            if (rs.text(i, "CUST_NM") != entry.name)
                return refused("동일한 " + kind.captionOf("CUST_CD") + "코드가 등록되있습니다. 다른코드로 등록하세요!");
            if (rs.text(i, "부문코드") == ctx.buMunCode && rs.text(i, "SUBSITE_CD") == ctx.subsiteCd)
                newCustomer = false; // the site goes to that customer
        }
    } else {
        // Without a code the name must be unused within its trade kind, whatever the site, so a
        // further delivery site for an existing customer needs that customer's code typed in.
        if (exists(db, "SELECT COUNT(*) FROM QM_CUST WHERE CUST_NM = ? AND CUST_KIND = ?", {entry.name, custKind}))
            return refused("동일한 " + kind.captionOf("CUST_NM") + "이 등록되있습니다. 다른이름으로 등록하세요!");
        // The popup names only the code it could not draw, whatever the numbering answered.
        const CodeDraw draw = Cust_DrawCode(db, "QB_QMCUST", "QM_CUST", "CUST_CD", today);
        // An empty or non-numeric answer becomes 0 here and is treated as a failed draw.
        custCd = typedCode(draw.code);
        if (custCd == 0)
            return refused("거래처코드가 자동으로 채번하지 못했습니다. 확인후 다시 하세요!");
    }
    const QString custText = QString::number(custCd);

    // The site.
    int fildCd = typedCode(entry.fildCode);
    // Unlike customer codes, a typed site code only has to be free within this customer at this
    // department and site.
    if (fildCd > 0) {
        if (exists(db,
                   "SELECT COUNT(*) FROM QM_CUST_FILD WHERE 부문코드 = ? AND SUBSITE_CD = ? AND CUST_CD = ? AND "
                   "FILD_CD = ?",
                   {ctx.buMunCode, ctx.subsiteCd, custText, QString::number(fildCd)}))
            return refused("동일한 " + kind.captionOf("FILD_CD") + "가 등록되있습니다. 다른코드로 등록하세요!");
    } else {
        // COALESCE makes a stored null name count as empty, so it is compared like any other name.
        if (exists(db,
                   "SELECT COUNT(*) FROM QM_CUST_FILD WHERE 부문코드 = ? AND SUBSITE_CD = ? AND CUST_CD = ? AND "
                   "COALESCE(FILD_NM, '') = ?",
                   {ctx.buMunCode, ctx.subsiteCd, custText, entry.fildName}))
            return refused("동일한 " + kind.captionOf("FILD_NM") + "이 등록되있습니다. 다른이름으로 등록하세요!");
        // The popup names only the code it could not draw, whatever the numbering answered.
        const CodeDraw draw = Cust_DrawCode(db, "QB_QMCUST_FILD", "QM_CUST_FILD", "FILD_CD", today);
        fildCd = typedCode(draw.code);
        if (fildCd == 0)
            return refused("납품처코드가 자동으로 채번하지 못했습니다. 확인후 다시 하세요!");
    }
    const QString fildText = QString::number(fildCd);

    PopEditResult result;
    // A failure here ends the add without a commit, since a delivery site must not be stored
    // without its customer.
    if (newCustomer) {
        QStringList messages;
        if (!tryStatement(db,
                          "INSERT INTO QM_CUST (부문코드, SUBSITE_CD, CUST_CD, CUST_NM, CUST_KIND, KIND, IN_DATE, UYN) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, 'Y')",
                          {ctx.buMunCode, ctx.subsiteCd, custText, entry.name, custKind, custClass, today}, messages))
            return refused(messages.value(0));
    }
    // A failed site insert keeps the customer just added; the list still reloads.
    tryStatement(db,
                 "INSERT INTO QM_CUST_FILD (부문코드, SUBSITE_CD, CUST_CD, CUST_NM, FILD_CD, FILD_NM, IN_DATE, UYN) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, 'Y')",
                 {ctx.buMunCode, ctx.subsiteCd, custText, entry.name, fildText, entry.fildName, today},
                 result.messages);
    // Reached even when the site insert failed; result then carries both the message and the
    // reload, and the row to locate may not be in the list.
    tx.commit();
    result.reload = true;
    result.locateColumn = "FILD_CD";
    result.locateValue = fildText;
    return result;
}

// Names and codes must be unique in the whole table, not just at the caller's site, so the checks
// carry no department or site.
PopEditResult popAddStaff(qcdb::QcDatabase& db, const PopContext& ctx, const PopEntry& entry)
{
    if (entry.name.trimmed().isEmpty())
        return refused("담당자명을 입력하시고 신규등록을 하세요!");
    WriteScope tx(db, {"QM_MER"});
    if (exists(db, "SELECT COUNT(*) FROM QM_MER WHERE MER = ?", {entry.name}))
        return refused("동일한 자료가 등록되있습니다. 다른이름으로 등록하세요!");
    int code = typedCode(entry.code);
    if (code > 0) {
        // No row has this name, so any row with the code belongs to someone else.
        if (exists(db, "SELECT COUNT(*) FROM QM_MER WHERE MER_CD = ?", {QString::number(code)}))
            return refused("동일한 담당자코드가 등록되있습니다. 다른코드로 등록하세요!");
    } else {
        // MER_CD is text, so the maximum is taken in code and not by SQL.
        code = nextTextCode(db, "SELECT MER_CD FROM QM_MER");
    }
    PopEditResult result;
    // The message is already in result and reload is still false; returning now leaves the
    // transaction uncommitted.
    if (!tryStatement(db, "INSERT INTO QM_MER (부문코드, SUBSITE_CD, MER_CD, MER) VALUES (?, ?, ?, ?)",
                      {ctx.buMunCode, ctx.subsiteCd, QString::number(code), entry.name}, result.messages))
        return result;
    tx.commit();
    result.reload = true;
    result.locateColumn = "MER";
    result.locateValue = entry.name;
    return result;
}

// Follows the same steps as popAddStaff, but also stores the product code and the day of entry.
PopEditResult popAddVehicle(qcdb::QcDatabase& db, const PopContext& ctx, const PopEntry& entry, const QString& today)
{
    if (entry.name.trimmed().isEmpty())
        return refused("차량번호를 입력하시고 신규등록을 하세요!");
    WriteScope tx(db, {"QM_CAR"});
    if (exists(db, "SELECT COUNT(*) FROM QM_CAR WHERE CAR_NM = ?", {entry.name}))
        return refused("동일한 자료가 등록되있습니다. 다른번호로 등록하세요!");
    int code = typedCode(entry.code);
    if (code > 0) {
        if (exists(db, "SELECT COUNT(*) FROM QM_CAR WHERE CAR_CD = ?", {code}))
            return refused("동일한 차량코드가 등록되있습니다. 다른코드로 등록하세요!");
    } else {
        // CAR_CD is handled as a number, so SQL can take the maximum itself; COALESCE makes the
        // first vehicle of an empty table 1.
        code = db.scalar("SELECT COALESCE(MAX(CAR_CD), 0) + 1 FROM QM_CAR").toInt();
    }
    PopEditResult result;
    if (!tryStatement(
            db,
            "INSERT INTO QM_CAR (부문코드, SUBSITE_CD, PRODUCT_CD, CAR_CD, CAR_NM, IN_DT) VALUES (?, ?, ?, ?, "
            "?, ?)",
            {ctx.buMunCode, ctx.subsiteCd, ctx.productCd, code, entry.name, today}, result.messages))
        return result;
    tx.commit();
    result.reload = true;
    result.locateColumn = "CAR_NM";
    result.locateValue = entry.name;
    return result;
}

QStringList popDeleteCustomerSite(qcdb::QcDatabase& db, const PopContext& ctx, const QString& custCd,
                                  const QString& fildCd)
{
    QStringList messages;
    WriteScope tx(db, {"QM_CUST", "QM_CUST_FILD"});
    tryStatement(db, "DELETE FROM QM_CUST_FILD WHERE 부문코드 = ? AND SUBSITE_CD = ? AND FILD_CD = ?",
                 {ctx.buMunCode, ctx.subsiteCd, fildCd}, messages);
    // The customer goes only when no site of it is left. A site whose delete failed is still
    // counted here, which keeps its customer.
    int left = 0;
    try {
        left = db.scalar("SELECT COUNT(*) FROM QM_CUST_FILD WHERE 부문코드 = ? AND SUBSITE_CD = ? AND CUST_CD = ?",
                         {ctx.buMunCode, ctx.subsiteCd, custCd})
                   .toInt();
    } catch (const qcdb::DbError& e) {
        messages << e.text();
        left = 1; // unknown: keep the customer
    }
    if (left == 0)
        tryStatement(db, "DELETE FROM QM_CUST WHERE 부문코드 = ? AND SUBSITE_CD = ? AND CUST_CD = ?",
                     {ctx.buMunCode, ctx.subsiteCd, custCd}, messages);
    tx.commit();
    return messages;
}

QStringList popDeleteStaff(qcdb::QcDatabase& db, const PopContext& ctx, const QString& merCd)
{
    QStringList messages;
    WriteScope tx(db, {"QM_MER"});
    // A code that matches no row is not an error: nothing is deleted and the messages stay empty.
    tryStatement(db, "DELETE FROM QM_MER WHERE 부문코드 = ? AND SUBSITE_CD = ? AND MER_CD = ?",
                 {ctx.buMunCode, ctx.subsiteCd, merCd}, messages);
    tx.commit();
    return messages;
}

QStringList popDeleteVehicle(qcdb::QcDatabase& db, const PopContext& ctx, const QString& carCd)
{
    QStringList messages;
    WriteScope tx(db, {"QM_CAR"});
    // The code arrives as text from the list and is bound as an integer, as popAddVehicle stores
    // it.
    tryStatement(db, "DELETE FROM QM_CAR WHERE 부문코드 = ? AND SUBSITE_CD = ? AND CAR_CD = ?",
                 {ctx.buMunCode, ctx.subsiteCd, StrToIntSafe(carCd)}, messages);
    tx.commit();
    return messages;
}

void registerLookupProcedures()
{
    // QM_QCC_0001_ITEMS_LST01_SP AS_BUMUNCODE, AS_SUBSITE_CD, AS_ORD_DT: the planned deliveries of one day.
    qcdb::ProcRegistry::add(
        "QM_QCC_0001_ITEMS_LST01_SP",
        [](qcdb::ProcContext& ctx) {
            // An argument is taken by name when the call supplies that name, otherwise by its
            // position, so both calling styles work.
            auto arg = [&](const char* name, int index) {
                return ctx.has(name) ? ctx.text(name) : ctx.positional(index).toString();
            };
            // Plan numbers are integers held as text: shorter texts first gives their numeric order.
            ctx.setRows(ctx.db.select(
                "SELECT CHK, ORD_NO, CUST_NM, CUST_CD, FILD_NM, FILD_CD, SERKE_NO, SERKE_CD, JAEPUM_CD, BEAHAPBI, "
                "CON_GB, AIR_GM, SLUMP_ST, YUMHWAMUL_ST, ORD_QT, ORDOUT_QT, B1, B2, B3, AD1, AD2, AD3, REMARK, "
                "INFILD_TEL, INFILD_NM, IN_CD FROM QM_QCC_0001_ITEMS WHERE 부문코드 = ? AND SUBSITE_CD = ? AND "
                "ORD_DT = ? ORDER BY LENGTH(COALESCE(ORD_NO, '')), ORD_NO, IN_CD",
                {arg("AS_BUMUNCODE", 0), arg("AS_SUBSITE_CD", 1), arg("AS_ORD_DT", 2)}));
            return 0;
        },
        true);
}
