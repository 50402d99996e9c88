/*
 * Expands literal sieve masses and test readings into named text cells, giving each demo lot one
 * sand row and one gravel row. The two lot functions pass their literals to the row builder, while
 * the lot's header comes from a separate call that does not check whether it belongs to the rows.
 * Nothing is calculated here: percentages, moduli and moisture averages are typed beside the
 * readings, so a changed mass has to be carried through by hand. No state is kept, and each call
 * builds its result anew.
 */
#pragma once

// The aggregate rows of the two demo lots as the form holds them before its save: the seed stores exactly what the
// procedures make of them.
#include "plant/aggregate/core/AggregateTestDocs.h"

namespace demoagg {

// Being inline, the constant is one object shared by all source files that include this header, so
// it causes no duplicate definition at link time.
inline const QString kLot1 = QStringLiteral("QCC520260302000000001");
inline const QString kLot2 = QStringLiteral("QCC520260305000000002");

// Filled by position with plain text: the upper limit comes before the lower one, and swapping
// them would still compile.
struct Sieve
{
    const char* code;
    const char* mass; // "" = not weighed
    const char* rMax;
    const char* rMin;
};

// The first ten arguments are all strings, so two in the wrong order compile and merely land in
// each other's cells. The caller supplies retained and passing percentages that add up to 100 and
// match the masses.
inline AggregateRowCells row(const QString& mark, const QString& itemCd, const QString& itemNm, const QString& itemgCd,
                             const QString& itemgNm, const QString& time, const QString& rm, const QString& pa,
                             const QString& fm, const QString& fmEdit, const QList<Sieve>& sieves, const QString& pan,
                             const QList<QPair<QString, QString>>& tests)
{
    AggregateRowCells r;
    r.changed = true;
    r.cells = {{"AGG_MARK", mark},    {"ITEM_CD", itemCd},     {"ITEM_NM", itemNm},
               {"ITEMG_CD", itemgCd}, {"ITEMG_NM", itemgNm},   {"INSPT_TIME", time},
               {"SIEVE_RM", rm},      {"SIEVE_PA", pa},        {"FM", fm},
               {"FM_EDIT", fmEdit},   {"INSPT_SIEVE_YN", "Y"}, {"PAN", pan}};
    // Code 0130 yields CHYN0130, CH0130, CHR_MAX0130 and CHR_MIN0130. A listed sieve gets its Y
    // even when mass and limits are blank; a sieve left out of the list gets no cells from this
    // loop.
    for (const Sieve& s : sieves) {
        r.cells.insert(QStringLiteral("CHYN") + s.code, "Y");
        // An unweighed sieve stays an empty text rather than becoming "0".
        r.cells.insert(QStringLiteral("CH") + s.code, s.mass);
        r.cells.insert(QStringLiteral("CHR_MAX") + s.code, s.rMax);
        r.cells.insert(QStringLiteral("CHR_MIN") + s.code, s.rMin);
    }
    // Names arrive complete, with the reading's number in front, as in 1_M1 and 2_M1.
    for (const auto& [name, value] : tests)
        r.cells.insert(name, value);
    return r;
}

// Lot 1: S1 by the mass method with a full grading, 25G by the KS method.
inline QList<AggregateRowCells> lot1()
{
    // S1's masses and pan total 500, so 10 on sieve 0130 gives 2.0 retained and 98.0 passing. Its
    // cumulative percentages 2, 14, 34, 58, 84 and 96 add up to 288, hence the modulus 2.88. 25G
    // totals 5000: 3 + 50 + 95 + 99, plus 100 for each of four finer sieves, gives 6.47. Both
    // readings of a row repeat the same H_AVG and BP_H.
    return {row("S1", "1001", "세척사(서해 태안)", "1010", "세척사", "08:30", "2.0", "98.0", "2.88", "N",
                {{"0120", "", "100", "100"},
                 {"0130", "10", "100", "95"},
                 {"0140", "60", "100", "80"},
                 {"0160", "100", "85", "50"},
                 {"0170", "120", "60", "25"},
                 {"0190", "130", "30", "10"},
                 {"0200", "60", "10", "2"}},
                "20",
                {{"1_INSPT_TIME", "09:00"},
                 {"1_M1", "500"},
                 {"1_M2", "700.0"},
                 {"1_M3", "1000.0"},
                 {"1_DS", "2.60"},
                 {"1_H_AVG", "2.9"},
                 {"1_BP_H", "3.0"},
                 {"2_INSPT_TIME", "09:00"},
                 {"2_M1", "500"},
                 {"2_M2", "700.0"},
                 {"2_M3", "998.5"},
                 {"2_DS", "2.60"},
                 {"2_H_AVG", "2.9"},
                 {"2_BP_H", "3.0"}}),
            row("25G", "2001", "부순자갈 25mm(세종석산)", "2010", "부순굵은골재 25mm", "13:10", "95.0", "5.0", "6.47",
                "N",
                {{"0070", "", "100", "100"},
                 {"0090", "150", "100", "95"},
                 {"0100", "", "", ""},
                 {"0110", "2350", "60", "25"},
                 {"0120", "", "", ""},
                 {"0130", "2250", "10", "0"},
                 {"0140", "200", "5", "0"}},
                "50",
                {{"1_INSPT_TIME", "13:20"},
                 {"1_M1", "2040"},
                 {"1_M2", "1260.0"},
                 {"1_DS", "2.65"},
                 {"1_H_AVG", "1.0"},
                 {"1_BP_H", "1.0"},
                 {"2_INSPT_TIME", "13:20"},
                 {"2_M1", "2045"},
                 {"2_M2", "1260.0"},
                 {"2_DS", "2.65"},
                 {"2_H_AVG", "1.0"},
                 {"2_BP_H", "1.0"}})};
}

// Lot 2: S2 a 5-mm test whose modulus was typed, with one mass-method reading and one rapid reading; 20G by KS.
inline QList<AggregateRowCells> lot2()
{
    // S2 weighs only sieve 0130 and the pan: 25 of 500 gives 5.0 retained, but the masses cannot
    // yield a modulus, so 2.95 goes with FM_EDIT "Y". 20G totals 5000 and gives (8 + 50 + 94 + 99
    // + 400) / 100 = 6.51.
    return {row("S2", "1002", "부순모래(세종석산)", "1020", "부순모래", "08:40", "5.0", "95.0", "2.95", "Y",
                {{"0120", "", "100", "100"},
                 {"0130", "25", "100", "95"},
                 {"0140", "", "100", "80"},
                 {"0160", "", "85", "50"},
                 {"0170", "", "60", "25"},
                 {"0190", "", "30", "10"},
                 {"0200", "", "15", "2"}},
                "475",
                {{"1_INSPT_TIME", "09:10"},
                 {"1_M1", "500"},
                 {"1_M2", "700.0"},
                 {"1_M3", "1001.5"},
                 {"1_DS", "2.58"},
                 {"1_H_AVG", "1.7"},
                 {"1_BP_H", "1.7"},
                 {"2_INSPT_TIME", "09:10"},
                 {"2_Q_H", "1.8"},
                 {"2_H_AVG", "1.7"},
                 {"2_BP_H", "1.7"}}),
            row("20G", "2002", "부순자갈 20mm(대덕골재)", "2020", "부순굵은골재 20mm", "14:00", "94.0", "6.0", "6.51",
                "N",
                {{"0090", "", "100", "100"},
                 {"0100", "400", "100", "90"},
                 {"0120", "2100", "55", "20"},
                 {"0130", "2200", "10", "0"},
                 {"0140", "250", "5", "0"}},
                "50",
                {{"1_INSPT_TIME", "14:10"},
                 {"1_M1", "2050"},
                 {"1_M2", "1255.0"},
                 {"1_DS", "2.62"},
                 {"1_H_AVG", "1.1"},
                 {"1_BP_H", "1.1"},
                 {"2_INSPT_TIME", "14:10"},
                 {"2_M1", "2052"},
                 {"2_M2", "1255.0"},
                 {"2_DS", "2.62"},
                 {"2_H_AVG", "1.1"},
                 {"2_BP_H", "1.1"}})};
}

// The header cells of a demo lot as the form saves them.
inline QList<QPair<QString, QString>> header(const QString& inCd, const QString& date, const QString& lot,
                                             const QString& bp)
{
    // Only four cells vary with the arguments; the others are identical for every lot. The list
    // keeps this order, which differs from the parameters': inCd comes first in the call but lands
    // near the end.
    return {{"INSPT_DT", date},        {"LOTNO", lot},          {"BP_DIV", bp},
            {"OPTION_CD", "1"},        {"MER_CD", "3"},         {"INSPTER", "박지훈"},
            {"부문코드", "000000000"}, {"SUBSITE_CD", "00001"}, {"PRODUCT_CD", "1-52P"},
            {"IN_CD", inCd},           {"S_WMETHOD", "질량법"}, {"V_DIV", "1"}};
}

} // namespace demoagg
