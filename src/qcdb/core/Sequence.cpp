#include "qcdb/core/Sequence.h"

#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"

#include <QDate>

#include <algorithm>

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
    QStringList one;
    const int rv = drawSequences(db, progCd, startDate, 1, &one);
    if (rv == 0)
        *out = one.value(0);
    return rv;
}

int drawSequences(QcDatabase& db, const QString& progCd, const QString& startDate, int count, QStringList* out)
{
    out->clear();
    count = std::max(count, 1);
    QString datePart = startDate;
    datePart.remove('-');
    if (datePart.isEmpty())
        datePart = QDate::currentDate().toString("yyyyMMdd");
    // One statement both advances the counter by the whole count and reads it back: the row lock makes a second
    // client wait for the first, no other client's draw can come between the update and the read, and the numbers
    // between are this caller's alone.
    const RowSet rs = db.select(
        "UPDATE BSSEQUENCE SET CURRENT_NM = CAST(CAST(COALESCE(NULLIF(CURRENT_NM, ''), '0') AS INTEGER) + ? "
        "AS VARCHAR(21)), CURRENT_DT = ? WHERE PROG_CD = ? RETURNING FIRST_CAP, CURRENT_DT, CURRENT_NM, NUM_ONLY",
        {count, datePart, progCd});
    if (rs.isEmpty())
        return 3001;
    const qlonglong last = rs.text(0, "CURRENT_NM").toLongLong();
    for (qlonglong serial = last - count + 1; serial <= last; ++serial) {
        const QString number = QString::number(serial);
        // Customer and site codes are the whole number itself.
        *out << (rs.text(0, "NUM_ONLY") == "Y"
                     ? number
                     : composeDocNumber(rs.text(0, "FIRST_CAP"), rs.text(0, "CURRENT_DT"), number));
    }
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
        const int count = ctx.text("@AS_COUNT").toInt();
        if (count > 1) {
            QStringList codes;
            const int rv = drawSequences(ctx.db, ctx.text("@AS_PROG_CD"), ctx.text("@AS_START_DT"), count, &codes);
            if (rv == 0) {
                RowSet rows;
                rows.columns << "rs_Values";
                for (const QString& c : codes)
                    rows.rows << QVariantList{c};
                ctx.setOutput("@rs_Values", codes.value(0));
                ctx.setRows(std::move(rows));
            }
            return rv;
        }
        QString code;
        const int rv = drawSequence(ctx.db, ctx.text("@AS_PROG_CD"), ctx.text("@AS_START_DT"), &code);
        if (rv == 0)
            ctx.setOutput("@rs_Values", code);
        return rv;
    });
}

} // namespace qcdb
