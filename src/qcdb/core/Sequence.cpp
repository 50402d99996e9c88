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

QString composeDocNumber(const QString& firstCap, const QString& datePart, const QString& serial)
{
    const QString tail = datePart + serial;
    if (tail.size() >= kDocNumberWidth)
        return tail.right(kDocNumberWidth);
    if (firstCap.size() + tail.size() <= kDocNumberWidth)
        return firstCap + datePart + QString(kDocNumberWidth - firstCap.size() - tail.size(), '0') + serial;
    return firstCap.left(kDocNumberWidth - tail.size()) + tail;
}

int drawSequence(QcDatabase& db, const QString& progCd, const QString& startDate, QString* out)
{
    QString datePart = startDate;
    datePart.remove('-');
    if (datePart.isEmpty())
        datePart = QDate::currentDate().toString("yyyyMMdd");
    // One statement both advances the counter and reads it back: the row lock makes a second client wait for the
    // first, and no other client's draw can come between the update and the read.
    const RowSet rs = db.select(
        "UPDATE BSSEQUENCE SET CURRENT_NM = CAST(CAST(COALESCE(NULLIF(CURRENT_NM, ''), '0') AS INTEGER) + 1 "
        "AS VARCHAR(21)), CURRENT_DT = ? WHERE PROG_CD = ? RETURNING FIRST_CAP, CURRENT_DT, CURRENT_NM, NUM_ONLY",
        {datePart, progCd});
    if (rs.isEmpty())
        return 3001;
    if (rs.text(0, "NUM_ONLY") == "Y")
        *out = rs.text(0, "CURRENT_NM"); // customer and site codes: the whole number itself
    else
        *out = composeDocNumber(rs.text(0, "FIRST_CAP"), rs.text(0, "CURRENT_DT"), rs.text(0, "CURRENT_NM"));
    return 0;
}

void ensureSequence(QcDatabase& db, const QString& progCd, const QString& firstCap)
{
    // Counting first and inserting after let two first saves both insert; the second then failed on the key.
    db.exec("INSERT INTO BSSEQUENCE (PROG_CD, FIRST_CAP, CURRENT_DT, CURRENT_NM) VALUES (?, ?, '', '0') "
            "ON CONFLICT (PROG_CD) DO NOTHING",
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
