#include "qcdb/core/Sequence.h"

#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"

#include <QDate>

namespace qcdb {

QString composeDocNumber(const QString& prefix, const QString& serial)
{
    if (prefix.size() + serial.size() <= kDocNumberWidth)
        return prefix + QString(kDocNumberWidth - prefix.size() - serial.size(), '0') + serial;
    if (serial.size() >= kDocNumberWidth)
        return serial.right(kDocNumberWidth);
    return prefix.left(kDocNumberWidth - serial.size()) + serial;
}

int drawSequence(QcDatabase& db, const QString& progCd, const QString& startDate, QString* out)
{
    QString datePart = startDate;
    datePart.remove('-');
    if (datePart.isEmpty())
        datePart = QDate::currentDate().toString("yyyyMMdd");
    // One statement both reads and advances the counter: the row lock makes a second client wait for the first.
    const int n =
        db.exec("UPDATE BSSEQUENCE SET CURRENT_NM = CAST(CAST(COALESCE(NULLIF(CURRENT_NM, ''), '0') AS INTEGER) + 1 "
                "AS VARCHAR(21)), CURRENT_DT = ? WHERE PROG_CD = ?",
                {datePart, progCd});
    if (n <= 0)
        return 3001;
    const RowSet rs =
        db.select("SELECT FIRST_CAP, CURRENT_DT, CURRENT_NM, NUM_ONLY FROM BSSEQUENCE WHERE PROG_CD = ?", {progCd});
    if (rs.isEmpty())
        return 3002;
    if (rs.text(0, "NUM_ONLY") == "Y")
        *out = rs.text(0, "CURRENT_NM"); // customer and site codes: the whole number itself
    else
        *out = composeDocNumber(rs.text(0, "FIRST_CAP") + rs.text(0, "CURRENT_DT"), rs.text(0, "CURRENT_NM"));
    return 0;
}

void ensureSequence(QcDatabase& db, const QString& progCd, const QString& firstCap)
{
    if (db.scalar("SELECT COUNT(*) FROM BSSEQUENCE WHERE PROG_CD = ?", {progCd}).toInt() > 0)
        return;
    db.exec("INSERT INTO BSSEQUENCE (PROG_CD, FIRST_CAP, CURRENT_DT, CURRENT_NM) VALUES (?, ?, '', '0')",
            {progCd, firstCap});
}

void registerCoreProcedures()
{
    // Get_BsSequence @AS_PROG_CD, @AS_START_DT, @rs_Values output
    ProcRegistry::add("Get_BsSequence", [](ProcContext& ctx) {
        QString code;
        const int rv = drawSequence(ctx.db, ctx.text("@AS_PROG_CD"), ctx.text("@AS_START_DT"), &code);
        if (rv == 0)
            ctx.setOutput("@rs_Values", code);
        return rv;
    });
}

} // namespace qcdb
