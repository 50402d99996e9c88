/*
 * Fills a database with one connected trial design and supplies empty grids to show it in.
 * seedDesign writes all its rows through insert, which puts the same three site keys before each
 * of them; the design and trial codes then tie the tables together. The tables must already exist,
 * and rows are added without clearing earlier ones, so it is meant to run once on an empty
 * database. Grids is independent of the database: it only lays out the grids that the record's
 * functions read and fill.
 */
#pragma once

// A trial design for the strength relation record: design "R-1"/"1" with its settings, five material standards, one
// trial record of the mix 25-24-150 (design code "01") with its three stages and their batch quantities, and the
// reference values of strength 24. The stages are the relation's worked example (W/C 40, 45, 50; averages 36.0,
// 31.5, 27.0; Fcr 30.5).

#include "framework/records/core/RecordLayout.h"
#include "mixdesign/analysis/core/RelationRecord.h"
#include "qcdb/core/QcDatabase.h"
#include "widgets/core/QcGridModel.h"

#include <QList>
#include <QPair>
#include <QVariant>

namespace reltest {

// These keys are shared by the seeded rows and the tests' lookups; a test that reads with other
// values finds none of the seeded data.
inline const QString kDept = QStringLiteral("D");
inline const QString kSite = QStringLiteral("S");
inline const QString kProduct = QStringLiteral("1-52P");
inline const QString kDesign = QStringLiteral("DSN0001");
inline const QString kTrial = QStringLiteral("TRL0001");

using Row = QList<QPair<QString, QVariant>>;

// Takes the row by value because it adds to it. The keys are prepended in reverse, so the columns
// begin with 부문코드, SUBSITE_CD, PRODUCT_CD, followed by the caller's own.
inline void insert(qcdb::QcDatabase& db, const QString& table, Row row)
{
    row.prepend({QStringLiteral("PRODUCT_CD"), kProduct});
    row.prepend({QStringLiteral("SUBSITE_CD"), kSite});
    row.prepend({QStringLiteral("부문코드"), kDept});
    QStringList cols, marks;
    QVariantList binds;
    // Names, marks and values grow together, so the nth question mark always belongs to the nth
    // column.
    for (const auto& [c, v] : row) {
        cols << c;
        marks << QStringLiteral("?");
        binds << v;
    }
    // Only the values are bound. Table and column names become part of the SQL text and have to be
    // plain identifiers.
    db.exec("INSERT INTO " + table + " (" + cols.join(", ") + ") VALUES (" + marks.join(", ") + ")", binds);
}

// The design, its settings and material standards (symbols as given), its trial record and reference values.
inline void seedDesign(qcdb::QcDatabase& db, const QString& wcGb = QStringLiteral("C/W관계식"),
                       const QStringList& symbols = {"W1", "C1", "S1", "25G", "AD1"})
{
    // The design strength KKANGDO of 40 is also the base of the strength ratios in the stages
    // below.
    insert(db, "QM_QCG_0001",
           {{"IN_CD", kDesign},
            {"KIND", "시험배합"},
            {"SERKE_NO", "R-1"},
            {"SERKE_NO2", "1"},
            {"CON_GB", "보통"},
            {"BEAHAP_GB", "표준배합"},
            {"KKANGDO", "40"},
            {"BKANGDO_GB", "표준편차"},
            {"WC_GB", wcGb},
            {"AD_ITEM_NM", "AE감수제"},
            {"B_ITEM_NM", "없음"},
            {"SA_GB", "보정"},
            {"SERKE_DT", "2026-03-02"},
            {"UNIT", "MPa"}});
    const QList<std::tuple<QString, QString, QString>> cfg = {{"참고자료설정기준", "강도시료수", "3"},
                                                              {"참고자료설정기준", "관계식XI,YI소수점", "3자리"},
                                                              {"배합설계소수점설정", "W/C", "1자리"},
                                                              {"배합설계소수점설정", "C/W A값", "2자리"},
                                                              {"배합설계소수점설정", "C/W B값", "2자리"},
                                                              {"배합설계소수점설정", "W/C A값", "4자리"},
                                                              {"배합설계소수점설정", "W/C B값", "4자리"},
                                                              {"배합설계소수점설정", "평균값", "1자리"},
                                                              {"배합설계소수점설정", "표준편차", "2자리"},
                                                              {"배합설계소수점설정", "배합강도", "1자리"},
                                                              {"기타설정", "WBWC표시", "W/B"}};
    // The sequence number runs on through all setting kinds, from 1 to 11, and does not restart
    // for each kind.
    int n = 0;
    for (const auto& [kind, name, value] : cfg)
        insert(db, "QM_QCG_0001_CFG_KIJUN",
               {{"IN_CD", kDesign}, {"SUNBUN", ++n}, {"CFG_KIND", kind}, {"CFG_NM", name}, {"CFG_VALUE", value}});
    // Paired with the symbols by position. A shorter symbol list writes fewer rows; a sixth
    // symbol, and any after it, falls back to the row name 혼화재료1.
    const QStringList rows = {"사용수1", "시멘트1", "잔골재1", "굵은골재1", "혼화제1"};
    for (int i = 0; i < symbols.size(); ++i)
        insert(db, "QM_QCG_0001_ITEM_KIJUN",
               {{"IN_CD", kDesign},
                {"SUNBUN", i + 1},
                {"ITEM_KIJUN_NM", rows.value(i, "혼화재료1")},
                {"KIHO", symbols[i]}});
    // The results agree with each other under the C/W relation: 100 / 45.8 is about 2.183, and
    // -8.62 + 17.90 x 2.183 gives about 30.5, the stored KULJUNG_BKANGDO.
    insert(db, "QM_QCG_0001_SIHUM",
           {{"IN_CD", kDesign},
            {"S_IN_CD", kTrial},
            {"SERKE_CD", "01"},
            {"BEAHAPBI", "25-24-150"},
            {"SIHUMJA_NM", "김시험"},
            {"SIHUMJA_CD", "M01"},
            {"BUMYEE", "±5%"},
            {"KULJUNG_WC", "45.8"},
            {"KULJUNG_A_VALUE", "-8.62"},
            {"KULJUNG_B_VALUE", "17.90"},
            {"KULJUNG_BKANGDO", "30.5"}});
    // KANGDO 24 matches the middle part of the mix 25-24-150, which is how the trial finds its
    // reference values.
    insert(db, "QM_QCG_0001_KANGDO_KIJUN",
           {{"IN_CD", kDesign}, {"SUNBUN", 1}, {"KANGDO", "24"}, {"PCHA_VALUE", "3.00"}, {"AVG_VALUE", "27.5"}});
    // Each ratio is the average divided by the design strength of 40: 36.0 / 40 = 0.900, 31.5 / 40
    // = 0.788 rounded, 27.0 / 40 = 0.675.
    const QStringList gubun = {"-5", "S", "+5"}, wc = {"40", "45", "50"}, avg = {"36.0", "31.5", "27.0"},
                      ratio = {"0.900", "0.788", "0.675"};
    // The three specimens of a stage average to its value above, for example (35.0 + 36.0 + 37.0)
    // / 3 = 36.0.
    const QList<QStringList> specimens = {{"35.0", "36.0", "37.0"}, {"31.0", "31.5", "32.0"}, {"26.0", "27.0", "28.0"}};
    for (int k = 0; k < 3; ++k) {
        Row r = {
            {"IN_CD", kDesign},     {"S_IN_CD", kTrial},    {"SUNBUN", k + 1},  {"DANKE_CD", QString::number(k + 1)},
            {"GUBUN", gubun[k]},    {"WC", wc[k]},          {"SA", "46"},       {"W", "175"},
            {"KANGDO_AVG", avg[k]}, {"KANGDOBI", ratio[k]}, {"BKANGDO", "30.5"}};
        for (int i = 0; i < 3; ++i)
            r.append(QPair<QString, QVariant>(QStringLiteral("KANGDO") + QString::number(i + 1), specimens[k][i]));
        // The middle stage gets no REMARK column at all, so the tests can check that a missing
        // remark is shown empty and left out of the save.
        if (k != 1)
            r.append(QPair<QString, QVariant>(QStringLiteral("REMARK"), QStringLiteral("양호")));
        insert(db, "QM_QCG_0001_SIHUM_DANKE", r);
        // The stage key differs from the strength rows: DANKE_11, DANKE_21, DANKE_31 instead of 1,
        // 2, 3. W2 is filled although no default symbol uses it, which lets a test see that a
        // hidden slot is not saved. C1 is cut to a whole number: 17500 / 40 gives 437, / 45 gives
        // 388, / 50 gives 350.
        insert(db, "QM_QCG_0001_SIHUM_JAERYO",
               {{"IN_CD", kDesign},
                {"S_IN_CD", kTrial},
                {"SUNBUN", k + 1},
                {"DANKE_CD", QStringLiteral("DANKE_") + QString::number(k + 1) + QStringLiteral("1")},
                {"WC", wc[k]},
                {"SA", "46"},
                {"W1", "175"},
                {"W2", "9"},
                {"C1", QString::number(175 * 100 / wc[k].toInt())},
                {"S1", "800"},
                {"G1", "950"},
                {"AD1", "2.6"}});
    }
}

// The record's grids laid out as the form lays them out.
struct Grids
{
    QcGridModel design, header, result, jaeryo, kangdo, items;
    // Holds the addresses of this object's own grids, so it is valid only while the object lives,
    // and a copied set of pointers would still lead to these grids.
    mixdesign::RelationGrids g{&design, &header, &result, &jaeryo, &kangdo, &items};
    Grids()
    {
        const RecordLayout layout = mixdesign::relationRecordLayout();
        // Both names must exist in the record layout, because the result of the lookup is
        // dereferenced unchecked.
        for (auto [name, grid] : {std::pair{"in_a_gr", &header}, std::pair{"ChoiJuk_Wc_Gr", &result}})
            recordLayout::layOutHeader(*layout.grid(QString::fromLatin1(name)), *grid);
        mixdesign::layOutRelationRows(g);
    }
};

} // namespace reltest
