// Temporary: the header each acceptance member laid out from its cell list (the lists and the routine as they were)
// against the one it lays out from its fields, cell for cell.
#include "acceptance/core/AcceptanceDef.h"
#include "acceptance/core/AcceptanceRecord.h"
#include "framework/core/GridAccess.h"
#include "widgets/core/QcGridModel.h"

#include <gtest/gtest.h>

namespace {

// One named header cell. The column and row are those of the value; its label belongs in the
// column to the left.
struct OldCell
{
    int col;
    int row;
    QString name;
    QString label;
};

// Matched to the names by position. There are twenty, so the names from the twenty-first on have
// no label.
const char* const kLabels[] = {"자 재 명", "종    류", "제조자명", "생산공장", "로트번호", "로트크기", "시료채취",
                               "비    고", "검사일자", "검 사 자", "관련규격", "로트판정", "시험코드", "자재종류코드",
                               "규격코드", "자재그룹코드", "자재그룹명", "입도판정", "거래처코드", "납품처코드"};

// Names run down four rows and then move on by two columns, one for the label and one for the
// value. Index 5 gives column 1 + 2 × 1 = 3 and row 1.
QList<OldCell> oldCells(const QStringList& names)
{
    QList<OldCell> cells;
    for (int i = 0; i < names.size(); ++i)
        cells << OldCell{1 + 2 * (i / 4), i % 4, names[i],
                         i < int(std::size(kLabels)) ? QString::fromUtf8(kLabels[i]) : QString()};
    return cells;
}

// Builds the expected grid from a plain cell list. Sizes come first, then labels and names, and
// last the default standard, which is written through a name.
void oldLayout(QcGridModel& a_gr, const AcceptanceDef& def, const QList<OldCell>& cells)
{
    a_gr.beginUpdate();
    a_gr.clear();
    a_gr.setColCount(def.headerCols);
    a_gr.setRowCount(4);
    a_gr.setFixedRows(0);
    a_gr.setFixedCols(1);
    QStringList tags;
    for (const OldCell& c : cells) {
        tags << QStringLiteral("[%1,%2]=%3").arg(c.col).arg(c.row).arg(c.name);
        // Cells without a label are skipped, so a second name for the same cell can't blank the
        // label already there.
        if (!c.label.isEmpty())
            a_gr.setCellText(c.col - 1, c.row, c.label);
    }
    // Has to come before the standard is set below, since this call gives the cells their names.
    a_gr.setColumnHeaders(tags);
    for (int col = 0; col < def.headerCols; ++col) {
        // Columns from 6 on get width 0 and so stay hidden. Before that, label columns are 80 wide
        // and value columns 150, except that the first value column is 170 for a member with
        // sieves.
        const int width = col >= 6 ? 0 : col == 1 && def.hasSieves() ? 170 : col % 2 == 0 ? 80 : 150;
        a_gr.setColWidth(col, width);
    }
    Grid_SetNamed(a_gr, def.header.standard, def.defaultStandard);
    a_gr.endUpdate();
}

// Turns a grid into a list of texts covering size, headers, widths and the text, tag and hint of
// each cell. Two grids then compare in one step, and each entry carries its own position, so a
// failure shows where they differ.
QStringList cellsOf(const QcGridModel& g)
{
    QStringList out;
    out << QString("size %1x%2 fixed %3/%4").arg(g.colCount()).arg(g.rowCount()).arg(g.fixedCols()).arg(g.fixedRows());
    out << g.columnHeaders();
    for (int c = 0; c < g.colCount(); ++c) {
        out << QString("w%1=%2").arg(c).arg(g.colWidth(c));
        for (int r = 0; r < g.rowCount(); ++r)
            out << QString("[%1,%2] %3 tag %4 hint %5").arg(c).arg(r).arg(g.cellText(c, r)).arg(g.cellTag(c, r)).arg(
                       g.cellHint(c, r));
    }
    return out;
}

TEST(HeaderGrammarCompare, EveryMemberLaysOutTheSameCells)
{
    QList<OldCell> fine = oldCells({"자재종류", "규격명", "제조자명", "생산공장", "로트번호", "로트크기", "시료채취",
                                    "비고", "검사일자", "검사자", "관련규격", "로트판정", "시험코드", "자재종류코드",
                                    "규격코드", "자재그룹코드", "자재그룹명", "입도판정", "거래처코드", "납품처코드",
                                    "MAKER", "MAKEFA", "ITEM_NM", "MER_CD", "INSPTER", "JORIP_VALUE", "COPY_IN_CD"});
    // These two share their positions with the first two names of the list, so each of those cells
    // can be found under either name. They have no label of their own.
    fine << OldCell{1, 0, QStringLiteral("자 재 명"), QString()} << OldCell{1, 1, QStringLiteral("종    류"), QString()};
    const QList<OldCell> coarse =
        oldCells({"MITEMG_NM", "규격명",      "제조자명", "생산공장", "LOTNO",      "LOTSIZE",
                  "COLT_DT",   "REMARK",      "INSPT_DT", "검사자",   "관련규격",   "LOT_DECISION",
                  "IN_CD",     "MITEMG_CD",   "ITEM_CD",  "ITEMG_CD", "ITEMG_NM",   "IPDO_DECISION",
                  "CUST_CD",   "FILD_CD",     "MAKER",    "MAKEFA",   "ITEM_NM",    "부문코드",
                  "SUBSITE_CD", "PRODUCT_CD", "SPMEMO",   "MER_CD",   "INSPTER",    "JORIP_VALUE",
                  "COPY_IN_CD"});
    QList<OldCell> cement = oldCells({"MITEMG_NM", "규격명",   "제조자명", "생산공장", "LOTNO",      "LOTSIZE",
                                      "COLT_DT",   "REMARK",   "INSPT_DT", "검사자",   "관련규격",   "DECISION",
                                      "IN_CD",     "MITEMG_CD", "ITEM_CD", "ITEM_NM",  "ITEMG_CD",   "ITEMG_NM",
                                      "CUST_CD",   "FILD_CD",  "MAKER",    "MAKEFA",   "V_DIV",      "부문코드",
                                      "SUBSITE_CD", "PRODUCT_CD", "SPMEMO", "INSPTER", "MER_CD"});
    // This layout labels only the first twelve names, three columns of four. The others hold
    // values without a label.
    for (int i = 12; i < cement.size(); ++i)
        cement[i].label.clear();
    for (const AcceptanceDef* d : AllAcceptanceDefs()) {
        // Members are told apart by the address of their definition; those that are neither fine
        // nor coarse share the cement list.
        const QList<OldCell>& cells = d == &AcceptanceDef_Fine() ? fine : d == &AcceptanceDef_Coarse() ? coarse : cement;
        QcGridModel before, now;
        oldLayout(before, *d, cells);
        AcceptanceHeader_Layout(now, *d);
        // The program code in the message tells which member differs, as the loop runs over
        // several.
        EXPECT_EQ(cellsOf(now), cellsOf(before)) << d->progCd.toStdString();
    }
}

} // namespace
