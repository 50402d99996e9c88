/*
 * Stores customers and their delivery sites, and carries the general means by which master forms
 * call procedures. A form's rows go through Document_Call, which writes them to an XML file and
 * passes its bytes as @MYXML; the handlers registered at the end take the first row of that
 * document and hand it to Doc_InsertRow or Doc_UpdateRow. Deletes take plain positional values
 * instead. Imports use another path: they look a name up and, if it is unknown, draw a code and
 * insert the row within one transaction. The column lists are shared by searches and saves, so
 * their order and content affect both.
 */
#include "master/core/Customers.h"

#include "master/core/MasterProcedures.h"
#include "master/core/ProductStandards.h"
#include "master/core/Staff.h"

#include "framework/core/DigitRules.h"
#include "framework/core/RunState.h"
#include "framework/core/SiteConfig.h"
#include "framework/records/core/SaveXml.h"
#include "qcdb/core/Cp949.h"
#include "qcdb/core/PrivateFile.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/ProcDocument.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/SaveDocument.h"
#include "qcdb/core/WriteTransaction.h"

#include <QFile>
#include <QScopeGuard>
#include <algorithm>
#include <functional>

namespace {

// Appended to Fild_Columns when a delivery site is saved, because that list holds the grid's
// columns and lacks the owning customer and the site keys.
const QStringList kFildKeys = {"부문코드", "SUBSITE_CD", "CUST_CD", "CUST_NM"};

qcdb::SaveRow onlyRow(qcdb::ProcContext& ctx)
{
    // Only the first row of the document is used; further rows are ignored. An empty document is
    // an error here, so callers can rely on having a row.
    const QList<qcdb::SaveRow> rows =
        qcdb::procDocument(ctx, QStringLiteral("@MYXML"), qcdb::DocumentNeed::Required).allRows();
    if (rows.isEmpty())
        throw qcdb::DbError(QStringLiteral("저장할 자료가 없습니다."));
    return rows.first();
}

} // namespace

// Inserts the document's row after checking that code and name are filled and that the code is
// still free within the department and site. Problems are thrown as DbError, with what as the
// Korean noun in the message. Table and column names are joined into the SQL, since placeholders
// can stand only for values, so they must come from the program and not from user input.
void Doc_InsertRow(qcdb::ProcContext& ctx, const QString& table, const QString& codeColumn, const QString& nameColumn,
                   const QStringList& columns, const QString& what)
{
    const qcdb::SaveRow r = onlyRow(ctx);
    const QString dept = r.value("부문코드"), site = r.value("SUBSITE_CD"), code = r.value(codeColumn).trimmed();
    if (code.isEmpty())
        throw qcdb::DbError(what + QStringLiteral("코드가 없어서 등록할수 없습니다."));
    if (r.value(nameColumn).trimmed().isEmpty())
        throw qcdb::DbError(what + QStringLiteral("명이 없어서 등록할수 없습니다."));
    if (ctx.db
            .scalar("SELECT COUNT(*) FROM " + table + " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND " + codeColumn +
                        " = ?",
                    {dept, site, code})
            .toInt() > 0)
        throw qcdb::DbError(QStringLiteral("동일한 ") + what + QStringLiteral("코드가 등록되어 있습니다. (") + code +
                            ")");
    // The two site keys are put in first, and the check in the loop skips any name already
    // present, because a column named twice would make the INSERT fail. For a delivery site, 32
    // grid columns plus four keys give 36 columns, the repeated keys counted once.
    QStringList cols = {"부문코드", "SUBSITE_CD"};
    QVariantList binds = {dept, site};
    for (const QString& c : columns) {
        if (cols.contains(c))
            continue;
        cols << c;
        // The code is stored trimmed, in the same form the duplicate test above used.
        binds << (c == codeColumn ? QVariant(code) : nullIfEmpty(r.value(c)));
    }
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i)
        marks << "?";
    ctx.db.exec("INSERT INTO " + table + " (" + cols.join(", ") + ") VALUES (" + marks.join(", ") + ")", binds);
}

// Overwrites the listed columns of one row and returns the number of rows changed; callers treat 0
// as "no such row". The key columns are left out of SET, so a code cannot be renamed this way. The
// list must name at least one other column, or the SET clause would be empty.
int Doc_UpdateRow(qcdb::ProcContext& ctx, const QString& table, const QString& codeColumn, const QStringList& columns)
{
    const qcdb::SaveRow r = onlyRow(ctx);
    const QString dept = r.value("부문코드"), site = r.value("SUBSITE_CD"), code = r.value(codeColumn).trimmed();
    QStringList sets;
    QVariantList binds;
    for (const QString& c : columns) {
        if (c == codeColumn || c == "부문코드" || c == "SUBSITE_CD")
            continue;
        sets << c + " = ?";
        binds << nullIfEmpty(r.value(c));
    }
    // The keys are bound last because the WHERE placeholders follow those of SET.
    binds << dept << site << code;
    return ctx.db.exec("UPDATE " + table + " SET " + sets.join(", ") + " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND " +
                           codeColumn + " = ?",
                       binds);
}

namespace {

// Reports a result through the outputs and the return value together: 0 gives "0000", 1 gives "1".
// Handlers return this function's result so that the two agree.
int setStatus(qcdb::ProcContext& ctx, int code, const QString& message)
{
    ctx.setOutput("RS_ERROR", code == 0 ? QStringLiteral("0000") : QString::number(code));
    ctx.setOutput("RS_MSG", message);
    return code;
}

} // namespace

// The widest row decides the width, so rows may differ in length: with rows of 3 and 5 cells the
// table has 5 columns, and cellText gives empty text for the cells the short row lacks.
int DocumentRows::colCount() const
{
    int n = 0;
    for (const QStringList& r : rows)
        n = std::max(n, int(r.size()));
    return n;
}

QString DocumentRows::cellText(int col, int row) const
{
    if (row < 0 || row >= rows.size())
        return {};
    return rows[row].value(col);
}

// Writes the rows to an XML file, then calls the procedure with the file's content. With status
// set, success is a return value of 0, and otherwise @RS_MSG explains the failure. Without it, a
// call that executes counts as successful, so such procedures must report problems by failing.
DocCallResult Document_Call(qcdb::QcDatabase& db, const QString& procName, const QString& fileName, const QString& root,
                            const QStringList& names, const QList<QStringList>& rows, bool status,
                            const QList<QPair<QString, QString>>& leading)
{
    DocCallResult result;
    DocumentRows table;
    table.rows = rows;
    const QString path = XmlPath + fileName;
    QString error;
    // A document that carries a password (the staff's approval password) is written for its owner's eyes only and
    // goes once its procedure has it: no copy of the password stays in the XML folder.
    const bool secret = std::any_of(names.begin(), names.end(), qcdb::isSecretName);
    const bool written = secret ? qcdb::writeOwnerOnlyFile(
                                      path, SaveXml_Flat(table, root, QStringLiteral("ROW"), &names, QString()), &error)
                                : Grid_SaveXml(table, path, root, QStringLiteral("ROW"), &names, QString(), &error);
    if (!written) {
        result.message = error;
        return result;
    }
    // The guard is declared before the QFile, so on leaving the function the file is closed first
    // and removed afterwards; Windows refuses to delete a file that is still open. It also covers
    // the early returns below.
    const auto removeSecret = qScopeGuard([&] {
        if (secret)
            QFile::remove(path);
    });
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        result.message = QStringLiteral("Cannot Open file ") + path;
        return result;
    }
    // The parameter is taken from the file just written, so the copy on disk and the document the
    // procedure receives are the same bytes.
    const QByteArray bytes = f.readAll();
    qcdb::ProcCall call(db, procName);
    if (status)
        call.addReturnValue();
    // Leading inputs go before the document, in the caller's order, which matters to procedures
    // that read their parameters by position. A name containing "SUBSITE" is declared with size 5,
    // others with 9.
    for (const auto& [name, value] : leading)
        call.addInput(name, value, name.contains("SUBSITE") ? 5 : 9);
    call.addParam("@MYXML", qcdb::ParamType::Memo, qcdb::ParamDir::Input, int(bytes.size()), bytes);
    if (status) {
        call.addOutput("@RS_ERROR", 4);
        call.addOutput("@RS_MSG", 1000);
    }
    if (!call.execute()) {
        result.message = call.error();
        return result;
    }
    // A procedure called without status has no return value to read; taking 0 makes the next line
    // count it as a success.
    result.returnValue = status ? call.returnValue() : 0;
    result.ok = result.returnValue == 0;
    if (!result.ok)
        result.message = call.text("@RS_MSG");
    return result;
}

// Calls a procedure with plain inputs, names and values paired by index. A missing value is sent
// as empty text and surplus values are ignored. The delete handlers below read department, site
// and code as positions 0, 1 and 2, so the order of the lists matters more than the names.
DocCallResult Positional_Call(qcdb::QcDatabase& db, const QString& procName, const QStringList& names,
                              const QStringList& values)
{
    DocCallResult result;
    qcdb::ProcCall call(db, procName);
    for (int i = 0; i < names.size(); ++i)
        call.addInput(names[i], values.value(i));
    if (!call.execute()) {
        result.message = call.error();
        return result;
    }
    result.ok = true;
    return result;
}

// The 13 columns of the customer grid, in the order of Cust_Captions. Cust_Search builds its rows
// in this order and the insert and update handlers save these columns, so an added column needs a
// caption at the same position and a field in QM_CUST.
const QStringList& Cust_Columns()
{
    static const QStringList c = {"CUST_KIND", "KIND",       "CUST_NM",  "CUST_CD",      "CUST_TEL",
                                  "CUST_FAX",  "CUST_EMAIL", "CUST_DAM", "CUST_DAM_TEL", "CUST_ADDR",
                                  "CUST_POST", "IN_DATE",    "UYN"};
    return c;
}

const QStringList& Cust_Captions()
{
    static const QStringList c = {"거래구분",   "구분",       "거래처명", "거래처코드", "전화번호", "FAX", "E-Mail",
                                  "본사담당자", "담당연락처", "주소",     "우편번호",   "등록일자", "유무"};
    return c;
}

// The 32 columns of the delivery site grid, matched by position with Fild_Captions. Saving adds
// kFildKeys to them.
const QStringList& Fild_Columns()
{
    static const QStringList c = {
        "FILD_NM", "FILD_CD", "TEL",     "FAX",       "EMAIL",    "DAM",         "FILD_DAM", "FILD_DAM_TEL",
        "IN_DATE", "UYN",     "ADDR",    "POST",      "FILD_BOS", "FILD_TEL",    "JOB_NM",   "REMARK",
        "ORD_NM",  "ORD_TEL", "ORD_FAX", "ORD_EMAIL", "ORD_DAM",  "ORD_DAM_TEL", "ORD_ADDR", "ORD_POST",
        "CHK_NM",  "CHK_TEL", "CHK_FAX", "CHK_EMAIL", "CHK_DAM",  "CHK_DAM_TEL", "CHK_ADDR", "CHK_POST"};
    return c;
}

// Captions repeat: "전화번호" stands at positions 2, 17 and 25, for TEL, ORD_TEL and CHK_TEL. A column
// therefore has to be found by its index, not by its caption.
const QStringList& Fild_Captions()
{
    static const QStringList c = {
        "납품처명", "납품처코드", "전화번호", "FAX",      "E-Mail",     "영업담당자", "현장담당자", "담당연락처",
        "등록일자", "유무",       "주소",     "우편번호", "현장소장",   "현장연락처", "공사명",     "비고",
        "발주자명", "전화번호",   "FAX",      "E-Mail",   "발주담당자", "담당연락처", "주소",       "우편번호",
        "감리자명", "전화번호",   "FAX",      "E-Mail",   "감리담당자", "담당연락처", "주소",       "우편번호"};
    return c;
}

namespace {

// One registration met by an import: the lookup of the existing code, the numbering key and table of a new one, the
// message when none can be drawn, and the insert of the new row with its code.
struct Registration
{
    const char* table;
    const char* codeColumn;
    const char* progCd;
    QString lookup;
    QVariantList lookupBinds;
    QString failMessage;
    QString insert;
    std::function<QVariantList(const QString& code)> insertBinds;
};

// Lookup, draw and insert are one write transaction and see no other client's registration in between: SQLite's write
// transaction holds the database; PostgreSQL needs the table locked so that the lookup and the free-code test see
// every other client's insert.
CodeDraw findOrRegister(qcdb::QcDatabase& db, const Registration& r, const QString& today)
{
    // Leaving without the commit stores nothing, which suits the return for a name already known
    // and the one for a failed draw.
    qcdb::WriteTransaction tx(db);
    // The lock has to come before the lookup, or another client could insert the same name between
    // the two. PostgreSQL holds it until the transaction ends; plain reads by others go on, while
    // their inserts wait.
    if (db.backend() == qcdb::Backend::PostgreSQL)
        db.exec(QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(QLatin1String(r.table)));
    const qcdb::RowSet found = db.select(r.lookup, r.lookupBinds);
    if (!found.isEmpty())
        return {found.text(0, r.codeColumn).trimmed(), QString()};
    CodeDraw draw = Cust_DrawCode(db, r.progCd, r.table, r.codeColumn, today);
    // A reason given by the draw itself is kept; the general message only fills in when there is
    // none.
    if (draw.code.isEmpty()) {
        if (draw.message.isEmpty())
            draw.message = r.failMessage;
        return draw;
    }
    // Normalised before the insert, so that the code stored and the code returned are the same
    // text.
    draw.code = Cust_CodeText(draw.code);
    db.exec(r.insert, r.insertBinds(draw.code));
    tx.commit();
    draw.registered = true;
    return draw;
}

// A name registered in several sites: this site's own first, then the lowest code, so every server answers alike.
Registration customerRegistration(const QString& buMunCode, const QString& subsiteCd, const QString& custNm,
                                  const QString& today)
{
    // The name is searched in all sites: if this site has it under 7 and another under 3, the
    // answer is 7, and a name known only elsewhere returns that code without adding a row here.
    // insertBinds captures the arguments by reference, so the Registration must be used while they
    // still exist and not be kept for later.
    return {"QM_CUST",
            "CUST_CD",
            "QB_QMCUST",
            "SELECT CUST_CD FROM QM_CUST WHERE CUST_NM = ? AND COALESCE(CUST_CD, '') <> '' "
            "ORDER BY CASE WHEN 부문코드 = ? AND SUBSITE_CD = ? THEN 0 ELSE 1 END, CUST_CD",
            {custNm, buMunCode, subsiteCd},
            QStringLiteral("거래처코드가 자동으로 채번하지 못했습니다. 확인후 다시 하세요!"),
            "INSERT INTO QM_CUST (부문코드, SUBSITE_CD, CUST_CD, CUST_NM, CUST_KIND, KIND, IN_DATE, UYN) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            [&](const QString& code) {
                // The values follow the column list of the INSERT: code before name, then kind,
                // KIND, date and use flag. QString("") is empty but not null, which Qt tells apart
                // from QString().
                return QVariantList{buMunCode, subsiteCd,          code, custNm, QStringLiteral("영업"), QString(""),
                                    today,     QStringLiteral("Y")};
            }};
}

Registration siteRegistration(const QString& buMunCode, const QString& subsiteCd, const QString& custCd,
                              const QString& custNm, const QString& fildNm, const QString& today)
{
    // A delivery site is known by its customer and name together, so two customers can each have a
    // site of the same name. COALESCE lets an empty name match a row whose name is NULL. The
    // lambda holds references here too, with the same limit on its life.
    return {
        "QM_CUST_FILD",
        "FILD_CD",
        "QB_QMCUST_FILD",
        "SELECT FILD_CD FROM QM_CUST_FILD WHERE CUST_CD = ? AND COALESCE(FILD_NM, '') = ? AND COALESCE(FILD_CD, '') "
        "<> '' ORDER BY CASE WHEN 부문코드 = ? AND SUBSITE_CD = ? THEN 0 ELSE 1 END, FILD_CD",
        {custCd, fildNm, buMunCode, subsiteCd},
        QStringLiteral("납품처코드가 자동으로 채번하지 못했습니다. 확인후 다시 하세요!"),
        "INSERT INTO QM_CUST_FILD (부문코드, SUBSITE_CD, CUST_CD, CUST_NM, FILD_CD, FILD_NM, IN_DATE, UYN) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        [&](const QString& code) {
            // The customer code is stored in its normalised form, like the codes drawn for new
            // rows.
            return QVariantList{buMunCode, subsiteCd, Cust_CodeText(custCd), custNm, code,
                                fildNm,    today,     QStringLiteral("Y")};
        }};
}

// Runs just the lookup half of a Registration, with no transaction or lock. An empty result says
// the name was unknown at that moment; a later registration must look again, as findOrRegister
// does.
QString findCode(qcdb::QcDatabase& db, const Registration& r)
{
    const qcdb::RowSet found = db.select(r.lookup, r.lookupBinds);
    return found.isEmpty() ? QString() : found.text(0, r.codeColumn).trimmed();
}

} // namespace

CodeDraw Cust_FindOrRegister(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                             const QString& custNm, const QString& today)
{
    // An empty name yields no code and no message, so the caller must not take a missing message
    // as proof of a code.
    if (custNm.isEmpty())
        return {};
    return findOrRegister(db, customerRegistration(buMunCode, subsiteCd, custNm, today), today);
}

CodeDraw CustFild_FindOrRegister(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                 const QString& custCd, const QString& custNm, const QString& fildNm,
                                 const QString& today)
{
    if (custCd.trimmed().isEmpty())
        return {};
    return findOrRegister(db, siteRegistration(buMunCode, subsiteCd, custCd, custNm, fildNm, today), today);
}

QString Cust_Find(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd, const QString& custNm)
{
    if (custNm.isEmpty())
        return {};
    // The date is left empty because it serves only the insert, which is not run on this path.
    return findCode(db, customerRegistration(buMunCode, subsiteCd, custNm, QString()));
}

QString CustFild_Find(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd, const QString& custCd,
                      const QString& fildNm)
{
    if (custCd.trimmed().isEmpty())
        return {};
    return findCode(db, siteRegistration(buMunCode, subsiteCd, custCd, QString(), fildNm, QString()));
}

// Tells whether the numbering key that findOrRegister draws with has a row in BSSEQUENCE; an empty
// result means it has. Nothing is drawn, so asking uses up no code.
QString Cust_NumberingMessage(qcdb::QcDatabase& db, bool site)
{
    const QString prog = site ? QStringLiteral("QB_QMCUST_FILD") : QStringLiteral("QB_QMCUST");
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM BSSEQUENCE WHERE PROG_CD = ?"), {prog}).toInt() == 0
               ? QStringLiteral("프로그램이 등록되어있지 않습니다.")
               : QString();
}

// Passing through an integer leaves no blanks or leading zeros: a code read as 12 comes back as
// "12" even if it was written "0012". The length-first ordering in Fild_List depends on this form.
QString Cust_CodeText(const QString& code)
{
    return QString::number(StrToIntSafe(code));
}

// The option is found by its name, and the inner joins yield an empty list when it is not assigned
// to this department and site.
QStringList Cust_KindChoices(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd)
{
    const qcdb::RowSet rs =
        db.select("SELECT C.CB_F1 FROM BSCONFIG_CB C "
                  "JOIN BSCONFIG B ON B.CFG_CD = C.CFG_CD "
                  "JOIN BSCONFIG_SITE S ON S.CFG_CD = B.CFG_CD AND S.부문코드 = ? AND S.SUBSITE_CD = ? "
                  "WHERE B.CFG_NM = ?",
                  {buMunCode, subsiteCd, QStringLiteral("거래처(영업)관민구분")});
    QStringList out;
    for (int i = 0; i < rs.size(); ++i)
        out << rs.text(i, "CB_F1");
    return out;
}

QList<QStringList> Cust_Search(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                               const QString& kind, bool inUseOnly)
{
    QString sql = QStringLiteral("SELECT * FROM QM_CUST WHERE 부문코드 = ? AND SUBSITE_CD = ?");
    QVariantList binds = {buMunCode, subsiteCd};
    // An empty kind and "전체" both mean no filter on the kind.
    if (!kind.isEmpty() && kind != QStringLiteral("전체")) {
        sql += " AND CUST_KIND = ?";
        binds << kind;
    }
    // The test is for 'Y' itself, so customers whose UYN is NULL are left out as well.
    if (inUseOnly)
        sql += " AND UYN = 'Y'";
    sql += " ORDER BY CUST_NM";
    const qcdb::RowSet rs = db.select(sql, binds);
    QList<QStringList> out;
    for (int i = 0; i < rs.size(); ++i) {
        // Cells are taken in Cust_Columns order whatever the table's own order is; the customer
        // code, for example, is cell 3.
        QStringList row;
        for (const QString& c : Cust_Columns())
            row << rs.text(i, c);
        out << row;
    }
    return out;
}

QList<QStringList> Fild_List(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                             const QString& custCd)
{
    QList<QStringList> out;
    // Without a customer there is nothing to list, so a new, unsaved customer shows no sites and
    // the database is not asked.
    if (custCd.trimmed().isEmpty())
        return out;
    // Codes are whole numbers kept as text: order them as numbers.
    const qcdb::RowSet rs =
        db.select("SELECT * FROM QM_CUST_FILD WHERE 부문코드 = ? AND SUBSITE_CD = ? AND CUST_CD = ? "
                  "ORDER BY LENGTH(FILD_CD), FILD_CD",
                  {buMunCode, subsiteCd, custCd.trimmed()});
    for (int i = 0; i < rs.size(); ++i) {
        QStringList row;
        for (const QString& c : Fild_Columns())
            row << rs.text(i, c);
        out << row;
    }
    return out;
}

void registerCustomerProcedures()
{
    using qcdb::ProcContext;
    // The insert returns 0 and signals refusals by throwing, while the update below returns a
    // status, so that a row no longer there gives the user a message asking for a new search.
    qcdb::ProcRegistry::add("QM_CUST_INS_01_SP", [](ProcContext& ctx) {
        Doc_InsertRow(ctx, "QM_CUST", "CUST_CD", "CUST_NM", Cust_Columns(), QStringLiteral("거래처"));
        return 0;
    });
    qcdb::ProcRegistry::add("QM_CUST_UDT_01_SP", [](ProcContext& ctx) {
        if (Doc_UpdateRow(ctx, "QM_CUST", "CUST_CD", Cust_Columns()) == 0)
            return setStatus(ctx, 1, QStringLiteral("수정할 거래처가 없습니다. 다시 조회하세요!"));
        return setStatus(ctx, 0, QString());
    });
    // A customer that still has delivery sites is kept: the sites would lose their owner.
    qcdb::ProcRegistry::add("QM_CUST_DEL_01_SP", [](ProcContext& ctx) {
        // Positions 0, 1 and 2 must be department, site and code, as the caller lists them.
        const QString dept = positionalText(ctx, 0), site = positionalText(ctx, 1), code = positionalText(ctx, 2);
        if (ctx.db
                .scalar("SELECT COUNT(*) FROM QM_CUST_FILD WHERE 부문코드 = ? AND SUBSITE_CD = ? AND CUST_CD = ?",
                        {dept, site, code})
                .toInt() > 0)
            throw qcdb::DbError(
                QStringLiteral("납품처가 등록된 거래처는 삭제할수 없습니다. 납품처를 먼저 삭제하세요!"));
        ctx.db.exec("DELETE FROM QM_CUST WHERE 부문코드 = ? AND SUBSITE_CD = ? AND CUST_CD = ?", {dept, site, code});
        return 0;
    });
    qcdb::ProcRegistry::add("QM_CUST_FILD_INS_01_SP", [](ProcContext& ctx) {
        // The owner is checked first so that a site without a customer gets its own message;
        // Doc_InsertRow then reads the same document again for its own checks.
        const qcdb::SaveRow r = onlyRow(ctx);
        if (r.value("CUST_CD").trimmed().isEmpty())
            throw qcdb::DbError(QStringLiteral("거래처등록을 먼저하세요!"));
        Doc_InsertRow(ctx, "QM_CUST_FILD", "FILD_CD", "FILD_NM", Fild_Columns() + kFildKeys, QStringLiteral("납품처"));
        return 0;
    });
    qcdb::ProcRegistry::add("QM_CUST_FILD_UDT_01_SP", [](ProcContext& ctx) {
        // With kFildKeys added, the customer code and name are written as well, so an update can
        // move a site to another customer. The site's own code only selects the row.
        if (Doc_UpdateRow(ctx, "QM_CUST_FILD", "FILD_CD", Fild_Columns() + kFildKeys) == 0)
            throw qcdb::DbError(QStringLiteral("수정할 납품처가 없습니다."));
        return 0;
    });
    qcdb::ProcRegistry::add("QM_CUST_FILD_DEL_01_SP", [](ProcContext& ctx) {
        // The customer is not needed here: Doc_InsertRow refuses a FILD_CD already present in the
        // department and site, whoever owns it. Deleting a code that does not exist also returns
        // 0.
        ctx.db.exec("DELETE FROM QM_CUST_FILD WHERE 부문코드 = ? AND SUBSITE_CD = ? AND FILD_CD = ?",
                    {positionalText(ctx, 0), positionalText(ctx, 1), positionalText(ctx, 2)});
        return 0;
    });
}

// Gathers the three groups of handlers, so a caller of this function gets customers, product
// standards and staff together; a further group added here reaches the same callers.
void registerMasterDataIIProcedures()
{
    registerCustomerProcedures();
    registerProductStandardProcedures();
    registerStaffProcedures();
}
