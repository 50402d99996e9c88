/*
 * Fills the test database with the rows that the product quality analysis and its option set are
 * read from. `insertLot` writes a delivery and its lot row, joined by a code made from the
 * caller's index, so each lot in a database needs a different index. `insertOptionSet` writes one
 * header row and a row per setting. All of them use the same department, site and product
 * constants, which a query must use too in order to find them.
 */
#pragma once

// Product-check lots written straight into the tables the product quality analysis reads: one checked delivery per
// lot, with the readings a test names.

#include "qcdb/core/QcDatabase.h"

#include <QString>
#include <QStringList>

namespace chartlots {

inline const QString kDept = QStringLiteral("000000001");
inline const QString kSite = QStringLiteral("00001");
inline const QString kProduct = QStringLiteral("1-52P");

// Tests fill this by position in braces, so a new field belongs at the end; one put in between
// would shift the values of existing calls.
struct Lot
{
    QString day;
    QString lotNo;
    QString mix = QStringLiteral("25-24-150");
    QStringList strengths; // KANGDO28_1.. with KANGDO28_CNT their number
    QString ondo;
    QStringList air;
    QString customer = QStringLiteral("C001");
    QString customerName = QStringLiteral("ABC");
    QString kind = QStringLiteral("제품내부");
    // Null, not merely empty, means "use the number of strengths". An empty but non-null text is
    // written as it stands.
    QString countText = QString(); // a count other than the number of strengths
};

inline void insertLot(qcdb::QcDatabase& db, const Lot& l, int index)
{
    const QString inCd = QStringLiteral("T%1").arg(index, 8, 10, QLatin1Char('0'));
    db.exec(
        QStringLiteral("INSERT INTO QM_QCD_0001 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, ORD_DT, KIND, CUST_CD, "
                       "CUST_NM, FILD_CD, FILD_NM, SERKE_CD, BEAHAPBI) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {kDept, kSite, kProduct, inCd, l.day, l.kind, l.customer, l.customerName, QStringLiteral("F1"),
         QStringLiteral("현장1"), QString::number(index), l.mix});
    // Names and values must grow in step, because the placeholders are counted from `columns`
    // while `values` is bound by position.
    QStringList columns = {QStringLiteral("부문코드"),  QStringLiteral("SUBSITE_CD"), QStringLiteral("PRODUCT_CD"),
                           QStringLiteral("LOT_IN_CD"), QStringLiteral("IN_CD"),      QStringLiteral("LOT_NO"),
                           QStringLiteral("ONDO")};
    QVariantList values = {kDept, kSite,   kProduct, QStringLiteral("L%1").arg(index, 8, 10, QLatin1Char('0')),
                           inCd,  l.lotNo, l.ondo};
    // Reading columns are numbered from 1. Those beyond the given readings are not named in the
    // insert at all.
    for (int k = 0; k < l.strengths.size(); ++k) {
        columns << QStringLiteral("KANGDO28_%1").arg(k + 1);
        values << l.strengths[k];
    }
    columns << QStringLiteral("KANGDO28_CNT");
    values << (l.countText.isNull() ? QString::number(l.strengths.size()) : l.countText);
    for (int k = 0; k < l.air.size(); ++k) {
        columns << QStringLiteral("AIR_%1").arg(k + 1);
        values << l.air[k];
    }
    columns << QStringLiteral("AIR_CNT");
    values << QString::number(l.air.size());
    db.exec(QStringLiteral("INSERT INTO QM_QCD_0001_LOT (%1) VALUES (%2)")
                .arg(columns.join(QStringLiteral(", ")), QStringList(columns.size(), QStringLiteral("?")).join(", ")),
            values);
}

// The active option set of the test site with the given values ("kind^^name" -> value).
inline void insertOptionSet(qcdb::QcDatabase& db, const QList<QPair<QString, QString>>& values,
                            const QString& checker = QStringLiteral("홍길동"))
{
    // The code is fixed, so a test passes all its settings in one call; a second call would use
    // the same code again.
    const QString inCd = QStringLiteral("OPT000000000000000001");
    db.exec(QStringLiteral("INSERT INTO QM_QCD_0005 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, UYN, OPTION_NO, IN_DT, "
                           "CHECKER_NM) VALUES (?, ?, ?, ?, 'Y', '1', '2026-01-01', ?)"),
            {kDept, kSite, kProduct, inCd, checker});
    for (const auto& [key, value] : values) {
        // "A^^B" is stored as kind A and name B. Without the separator the whole key becomes the
        // kind and the name is a null string.
        const QStringList parts = key.split(QStringLiteral("^^"));
        db.exec(QStringLiteral("INSERT INTO QM_QCD_0005_CFG_KIJUN (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, CFG_KIND, "
                               "CFG_NM, CFG_VALUE) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {kDept, kSite, kProduct, inCd, parts.value(0), parts.value(1), value});
    }
}

} // namespace chartlots
