/*
 * Serves the staff table as rows of text, numbers new members, handles their signature pictures
 * and registers the procedures that write the rows. List reads, single reads, inserts and updates
 * share the column list of Staff_Columns(), so its order is the layout of each row. Signatures
 * stay outside that layout and have their own load and save statements. registerStaffProcedures()
 * has to run before one of the procedures is called by name.
 */
#include "master/core/Staff.h"

#include "framework/core/DigitRules.h"
#include "master/core/Customers.h"
#include "master/core/MasterProcedures.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

namespace {

// Picks the values by column name, so the SELECT * of the callers may return other columns, such
// as the signature, in whatever order without shifting the row.
QStringList rowOf(const qcdb::RowSet& rs, int i)
{
    QStringList row;
    for (const QString& c : Staff_Columns())
        row << rs.text(i, c);
    return row;
}

} // namespace

const QStringList& Staff_Columns()
{
    static const QStringList c = {"MER_CD", "MER", "UYN", "IN_DATE", "REMARK", "ORDNO", "USERSTRETCH", "USERPASS"};
    return c;
}

// Paired with Staff_Columns() by position: a column added or moved there needs the same change
// here.
const QStringList& Staff_Captions()
{
    static const QStringList c = {"코드", "성명", "사용유무", "등록일자", "비고", "순번", "원본크기", "암호"};
    return c;
}

QList<QStringList> Staff_List(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd)
{
    const qcdb::RowSet rs = db.select("SELECT * FROM QM_MER WHERE 부문코드 = ? AND SUBSITE_CD = ? ORDER BY ORDNO, MER",
                                      {buMunCode, subsiteCd});
    QList<QStringList> out;
    for (int i = 0; i < rs.size(); ++i)
        out << rowOf(rs, i);
    return out;
}

QStringList Staff_Row(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd, const QString& merCd)
{
    const qcdb::RowSet rs = db.select("SELECT * FROM QM_MER WHERE 부문코드 = ? AND SUBSITE_CD = ? AND MER_CD = ?",
                                      {buMunCode, subsiteCd, merCd.trimmed()});
    return rs.isEmpty() ? QStringList() : rowOf(rs, 0);
}

QString Staff_NextCode(qcdb::QcDatabase& db)
{
    // Codes are kept as text: the largest is found as a number ("10" is larger than "9"). The first staff member of a
    // new database gets 1.
    const qcdb::RowSet rs = db.select("SELECT MER_CD FROM QM_MER");
    // Starting from 0 gives an empty table the code 1. With codes "9" and "10" the result is "11".
    int highest = 0;
    for (int i = 0; i < rs.size(); ++i)
        highest = std::max(highest, StrToIntSafe(rs.text(i, "MER_CD")));
    return QString::number(highest + 1);
}

QByteArray Staff_LoadSign(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                          const QString& merCd)
{
    // A NULL signature turns into an empty array, the same value that Staff_SaveSign() stores as
    // NULL.
    return db
        .scalar("SELECT USERSIGN FROM QM_MER WHERE 부문코드 = ? AND SUBSITE_CD = ? AND MER_CD = ?",
                {buMunCode, subsiteCd, merCd.trimmed()})
        .toByteArray();
}

void Staff_SaveSign(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd, const QString& merCd,
                    const QByteArray& jpeg)
{
    // A null variant that still has the byte array type, so the column is bound as NULL and not as
    // empty data.
    const QVariant value = jpeg.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(jpeg);
    db.exec("UPDATE QM_MER SET USERSIGN = ? WHERE 부문코드 = ? AND SUBSITE_CD = ? AND MER_CD = ?",
            {value, buMunCode, subsiteCd, merCd.trimmed()});
}

QByteArray Staff_SignFromFile(const QString& fileName)
{
    // A name ending in ".jpeg" does not contain ".JPG" and takes the converting path below.
    if (fileName.toUpper().contains(".JPG")) {
        QFile f(fileName);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = f.readAll();
        // Decoded only to prove that it is a picture; the file's own bytes are returned, which
        // avoids a second lossy compression.
        return QImage::fromData(bytes).isNull() ? QByteArray() : bytes;
    }
    QImage image(fileName);
    if (image.isNull() || image.width() <= 0)
        return {};
    QByteArray out;
    // The buffer writes into out directly, so the encoded picture is there once save() returns.
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return out;
}

void registerStaffProcedures()
{
    using qcdb::ProcContext;
    // Copied into the handlers, which are called after this function has returned.
    const QStringList columns = Staff_Columns();
    qcdb::ProcRegistry::add("QM_MER_INS_01_SP", [columns](ProcContext& ctx) {
        Doc_InsertRow(ctx, "QM_MER", "MER_CD", "MER", columns, QStringLiteral("담당자"));
        return 0;
    });
    qcdb::ProcRegistry::add("QM_MER_UDT_01_SP", [columns](ProcContext& ctx) {
        // The number of updated rows decides the answer: 0 sets RS_ERROR to "1" with a message and
        // returns 1, otherwise "0000" with an empty message and 0.
        const int n = Doc_UpdateRow(ctx, "QM_MER", "MER_CD", columns);
        ctx.setOutput("RS_ERROR", n == 0 ? QStringLiteral("1") : QStringLiteral("0000"));
        ctx.setOutput("RS_MSG", n == 0 ? QStringLiteral("수정할 담당자가 없습니다. 다시 조회하세요!") : QString());
        return n == 0 ? 1 : 0;
    });
    // Takes department, site and member code by position, in that order. Unlike the update, it
    // returns 0 even when no row matched.
    qcdb::ProcRegistry::add("QM_MER_DEL_01_SP", [](ProcContext& ctx) {
        ctx.db.exec("DELETE FROM QM_MER WHERE 부문코드 = ? AND SUBSITE_CD = ? AND MER_CD = ?",
                    {positionalText(ctx, 0), positionalText(ctx, 1), positionalText(ctx, 2)});
        return 0;
    });
}
