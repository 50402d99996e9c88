/*
 * Builds the input that mix-design tests start from: a filled set of standards and options, and a
 * calculation grid with mix rows. standardSnapshot makes the whole set by value, and a test then
 * changes single cells or options with setItem and setOption. kesanTable makes the grid, addRow
 * fills it and cell reads results back. Cells are addressed by column name and row number, with
 * row 0 kept for captions, so tests do not depend on column order.
 */
#pragma once

#include "mixdesign/core/KesanRun.h"
#include "mixdesign/core/MixColumns.h"
#include "widgets/core/QcGridModel.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <utility>

// Googletest finds this through the argument's namespace, so it stays global, outside mixtest.
// Failed comparisons of string lists then print readably.
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << "\n";
    // The brackets make empty strings and stray spaces visible in a failure message.
    for (const QString& s : l)
        *os << "  [" << s.toStdString() << "]\n";
}

namespace mixtest {

using Cells = std::initializer_list<std::pair<const char*, QString>>;

// Writes the listed cells only; the other cells of the row keep what they hold, so repeated calls
// on one row add up.
inline void put(mixdesign::NamedTable& t, int row, Cells cells)
{
    for (const auto& [col, text] : cells)
        t.set(row, QString::fromUtf8(col), text);
}

// The row count includes the caption row 0: a table of 5 rows has room for four data rows, 1 to 4.
inline mixdesign::NamedTable table(const QStringList& cols, int rows)
{
    mixdesign::NamedTable t;
    t.setColumns(cols);
    t.setRowCount(rows);
    return t;
}

// A design of one material per group that gives round numbers: Fc 24 with sigma 3 (fcr 29.4), the C/W relation
// A -9.4, B 19.4 (W/C 50), S/a 47, W 170, cement density 3.15, sand 2.60, gravel 25G 2.65, admixture 0.8 %.
inline mixdesign::MixSnapshot standardSnapshot()
{
    using namespace mixdesign;
    MixSnapshot s;
    s.unit = QStringLiteral("MPa");
    s.method = QStringLiteral("표준편차");
    s.relation = QStringLiteral("C/W관계식");
    // The same text as the name of row 1 of s.kejur below; keep the two equal.
    s.beahapGb = QStringLiteral("표준배합");
    s.kkangdo = QStringLiteral("40");
    s.ilban = table({QString(), "기준W/C", "기준S/A", "기준W", "기준SLUMP", "기준조립률", "SLUMP보정값", "기준공기량",
                     "설계공기량", "용적공기량", "계수", "휨계수", "내구성W/C", "수밀성W/C", "공기량기준"},
                    2);
    // The other base values stay empty, so a test that needs a limit or a correction has to set it
    // here itself.
    put(s.ilban, 1, {{"용적공기량", "4.5"}});
    s.saw = table({QString(), "BOJUNG_NM", "SA_VALUE", "W_VALUE"}, 10);
    const QStringList corr = {"조립률증감시",       "슬럼프증감시", "W/C증감시",    "S/A증감시",     "공기량증감시",
                              "워커빌리티및포장용", "자갈사용시",   "부순돌사용시", "부순모래사용시"};
    // Row 0 stays unnamed, so the nine corrections take rows 1 to 9 of 10. Their values are left
    // empty.
    for (int i = 0; i < corr.size(); ++i)
        s.saw.setRowName(i + 1, corr[i]);
    s.slump = table({"SLUMP", "SA_VALUE"}, 12);
    put(s.slump, 1, {{"SLUMP", "80"}});
    put(s.slump, 2, {{"SLUMP", "150"}});
    put(s.slump, 3, {{"SLUMP", "180"}});
    s.chisu = table({QString(), "CHISU", "W_VALUE", "SA_VALUE"}, 5);
    const QStringList sizes = {"25", "20", "40", "13"};
    for (int i = 0; i < 4; ++i) {
        // The size is both the row's name and its CHISU cell, so it is found either way.
        s.chisu.setRowName(i + 1, sizes[i]);
        s.chisu.set(i + 1, "CHISU", sizes[i]);
    }
    s.kejur = table({QString(), "KEJUR_NM", "ONDO_VALUE", "BKANGDO_VALUE", "W_VALUE"}, 4);
    const QStringList seasons = {"표준배합", "하절기배합", "동절기배합"};
    for (int i = 0; i < 3; ++i) {
        s.kejur.setRowName(i + 1, seasons[i]);
        s.kejur.set(i + 1, "KEJUR_NM", seasons[i]);
    }
    s.kangdo = table({"KANGDO", "SA_VALUE", "W_VALUE", "PCHA_VALUE", "AVG_VALUE", "BKESU_VALUE", "HKESU_VALUE",
                      "CW_A_VALUE", "CW_B_VALUE", "WC_A_VALUE", "WC_B_VALUE", "AD1_VALUE", "AD2_VALUE", "AD3_VALUE",
                      "B1_VALUE", "B2_VALUE", "B3_VALUE"},
                     15);
    put(s.kangdo, 0, {{"KANGDO", "24"}}); // a caption row: never a strength row
    // Row 1 stays empty and strengths start at row 2. Row 0 also reads 24 but holds no values, so
    // a search that wrongly begins there shows up. With fcr 29.4 this row's relation gives C/W =
    // (29.4 + 9.4) / 19.4 = 2, which is W/C 50 %.
    put(s.kangdo, 2,
        {{"KANGDO", "24"},
         {"SA_VALUE", "47"},
         {"W_VALUE", "170"},
         {"PCHA_VALUE", "3"},
         {"CW_A_VALUE", "-9.4"},
         {"CW_B_VALUE", "19.4"},
         {"BKESU_VALUE", "10"},
         {"HKESU_VALUE", "1.1"}});
    put(s.kangdo, 3,
        {{"KANGDO", "40"},
         {"SA_VALUE", "44"},
         {"W_VALUE", "175"},
         {"PCHA_VALUE", "4"},
         {"CW_A_VALUE", "-9.4"},
         {"CW_B_VALUE", "19.4"}});
    // A strength that is not a plain number, with no deviation or C/W values in its row.
    put(s.kangdo, 4, {{"KANGDO", "휨4.5"}, {"SA_VALUE", "40"}, {"W_VALUE", "150"}, {"HKESU_VALUE", "1.1"}});
    s.items = table({QString(), "ITEM_KIJUN_NM", "MITEMG_NM", "ITEM_NM", "KIHO", "YUL", "HEESUK", "PMILDO", "JORIPYUL",
                     "SOSU", "DANGA", "REMARK", "MITEMG_CD", "ITEMG_CD", "ITEMG_NM", "ITEM_CD", "JUN_KIHO"},
                    22);
    const QStringList rows = {"시멘트1", "시멘트2", "시멘트3", "혼화재료1", "혼화재료2", "혼화재료3", "잔골재1",
                              "잔골재2", "잔골재3", "잔골재4", "굵은골재1", "굵은골재2", "굵은골재3", "굵은골재4",
                              "혼화제1", "혼화제2", "혼화제3", "사용수1",   "사용수2",   "사용수3"};
    // Names start at row 2, with rows 0 and 1 unnamed: 시멘트1 is row 2 and 사용수3, the twentieth, is
    // row 21, the last of 22.
    for (int i = 0; i < rows.size(); ++i)
        s.items.setRowName(i + 2, rows[i]);
    // Finds rows by name, so it can be used only after the loop above has named them.
    auto item = [&](const char* row, Cells cells) { put(s.items, s.items.rowByName(QString::fromUtf8(row)), cells); };
    item("시멘트1", {{"KIHO", "C1"}, {"YUL", "100"}, {"PMILDO", "3.15"}, {"SOSU", "정수"}});
    item("잔골재1", {{"KIHO", "S1"}, {"YUL", "100"}, {"PMILDO", "2.60"}, {"JORIPYUL", "2.8"}, {"SOSU", "정수"}});
    item("굵은골재1", {{"KIHO", "25G"}, {"YUL", "100"}, {"PMILDO", "2.65"}, {"SOSU", "정수"}});
    item("혼화제1", {{"KIHO", "AD1"}, {"YUL", "0.8"}, {"HEESUK", "0"}, {"SOSU", "2자리"}});
    item("사용수1", {{"KIHO", "W1"}, {"YUL", "100"}, {"SOSU", "정수"}});
    const QString kibon = QStringLiteral("기본자료옵션설정");
    // Only the first pair is spelled out: it gives the list its element type, which the braced
    // entries after it take.
    for (const auto& [name, value] : {std::pair{"AD사용량계산", "사용자재기준으로계산"},
                                      {"결합재사용량계산", "사용자재기준으로계산"},
                                      {"혼화제재료계산", "C"},
                                      {"결합재계산", "치환법"},
                                      {"재료량합계", "AD포함안함"},
                                      {"W/C합산", "계산식값만적용"},
                                      {"조립률적용기준", "잔골재1조립률적용"},
                                      {"WBWC표시", "W/C"}})
        s.options.set(kibon, QString::fromUtf8(name), QString::fromUtf8(value));
    // A separate option set: names such as W/C here choose the number of decimals, not a
    // calculation rule.
    const QString sosu = QStringLiteral("배합설계소수점설정");
    for (const auto& [name, value] : {std::pair{"W/C", "1자리"},
                                      {"S/A", "1자리"},
                                      {"배합강도", "1자리"},
                                      {"골재용적", "2자리"},
                                      {"표준편차", "2자리"},
                                      {"평균값", "2자리"},
                                      {"변동계수", "2자리"},
                                      {"할증계수", "3자리"}})
        s.options.set(sosu, QString::fromUtf8(name), QString::fromUtf8(value));
    return s;
}

// The row must be one of the names standardSnapshot gives, because the looked-up row number is
// used unchecked.
inline void setItem(mixdesign::MixSnapshot& s, const char* row, Cells cells)
{
    put(s.items, s.items.rowByName(QString::fromUtf8(row)), cells);
}

// Without the last argument the calculation options are changed; to change decimals, pass
// 배합설계소수점설정 as the set.
inline void setOption(mixdesign::MixSnapshot& s, const char* name, const char* value,
                      const char* set = "기본자료옵션설정")
{
    s.options.set(QString::fromUtf8(set), QString::fromUtf8(name), QString::fromUtf8(value));
}

// A calculation table laid out with the form's columns; caption cells of the slots in use carry the save mark.
inline std::unique_ptr<QcGridModel> kesanTable(const QStringList& slotsInUse = {"W1", "C1", "S1", "G1", "AD1"})
{
    auto t = std::make_unique<QcGridModel>();
    const QList<mixdesign::MixColumn> cols = mixdesign::KesanTable_Columns();
    // The empty first name stands for the fixed column 0, which shifts the rest by one: grid
    // column c is cols[c - 1].
    QStringList names{QString()};
    for (const auto& c : cols)
        names << c.name;
    t->setColCount(int(names.size()));
    // One caption row and one blank row, which the first addRow call fills.
    t->setRowCount(2);
    t->setFixedRows(1);
    t->setFixedCols(1);
    t->setColumnHeaders(names);
    for (int c = 1; c < names.size(); ++c) {
        t->setCellText(c, 0, cols[c - 1].caption);
        // Columns that are not slots are marked whatever the argument says, except column 1, which
        // never is. A slot is marked only if listed: by default W1 is and W2 is not.
        if (c > 1 && (!mixdesign::Mix_SlotColumns().contains(names[c]) || slotsInUse.contains(names[c])))
            t->setCellTag(c, 0, 100);
    }
    return t;
}

// Appends a row of the specified mode (or another origin) with a design code and a mix code.
inline int addRow(QcGridModel& t, const QString& designCode, const QString& code, const QString& gubun = "시방")
{
    // Reuses the last row while both its mix code and its origin are empty, otherwise appends one.
    // On a fresh kesanTable the first call returns 1 and the second 2. A row added with both texts
    // empty would be overwritten by the next call.
    int row = t.rowCount() - 1;
    if (!t.cellText(t.columnHeaders().indexOf("BEAHAPBI"), row).isEmpty() ||
        !t.cellText(t.columnHeaders().indexOf("GUBUN"), row).isEmpty())
        row = t.rowCount(), t.setRowCount(row + 1);
    // Cells go by header name, so the column headers must be set before rows are added.
    auto set = [&](const char* col, const QString& v) { t.setCellText(t.columnHeaders().indexOf(col), row, v); };
    set("I_NO", designCode);
    set("SERKE_CD", designCode);
    set("BEAHAPBI", code);
    set("GUBUN", gubun);
    t.addCheckBox(t.columnHeaders().indexOf("출력"), row, false);
    return row;
}

// Reads by header name, as addRow writes; row 0 gives the column's caption.
inline QString cell(const QcGridModel& t, const char* col, int row)
{
    return t.cellText(t.columnHeaders().indexOf(QString::fromUtf8(col)), row);
}

} // namespace mixtest
