// The process-control log's grids as laid out: which cells are stored, the transport rows by the option, the values
// carried between the day grids and the header, and where the named cells stand.
#include "plant/processlog/core/ProcessLogLayout.h"
#include "framework/core/GridAccess.h"
#include "widgets/core/QcGridModel.h"

#include <gtest/gtest.h>

namespace plant_process_log_layout_test {

using namespace Qt::StringLiterals;
using namespace processLog;

namespace {

// The names of the cells that carry the save mark, in grid order.
QStringList markedNames(QcGridModel& g)
{
    // Each column header holds a cell's tag, which parses into the name and position of that cell.
    // The result follows header order, and callers compare it as an ordered list.
    QStringList out;
    for (const QString& tag : g.columnHeaders()) {
        TCellColRow rec;
        CellTag_Parse(tag, rec);
        // A negative column means the header places no cell, so it is skipped before the grid is
        // asked for a mark there. The mark looked for is a cell tag of exactly 100; a cell with
        // another tag is left out.
        if (rec.Col >= 0 && g.cellTag(rec.Col, rec.Row) == 100)
            out << rec.Name;
    }
    return out;
}

// Puts the expected field names into the upper case in which the parsed tags are compared. Order
// and duplicates are kept, so the comparison stays strict.
QStringList upper(const QStringList& names)
{
    QStringList out;
    for (const QString& n : names)
        out << UpperAscii(n);
    return out;
}

TEST(ProcessLogLayout, StoredCellsAreExactlyTheMarkedOnes)
{
    QcGridModel a, c;
    layOutHeader(a);
    layOutItems(c);
    // Whole lists are compared, so a stored field without a mark, a marked cell that is not a
    // stored field, or a different order each fails.
    EXPECT_EQ(markedNames(a), upper(headerStoredFields()));
    // 관리자 has a named place in the header, column 8 of row 0, yet must carry no mark.
    EXPECT_FALSE(markedNames(a).contains(u"관리자"_s));
    EXPECT_EQ(markedNames(c), upper(itemStoredFields()));
    for (const QString& caption : itemCaptionFields())
        EXPECT_FALSE(markedNames(c).contains(caption)) << caption.toStdString();
    // The fixed standards and the certification body are shown, never stored.
    setCertBody(c, u"한국표준협회"_s);
    // The point's x is the column and its y the row. The body's text is then read by position,
    // since the name CERT_1 yields nothing.
    EXPECT_EQ(c.cellTag(certBodyCell().x(), certBodyCell().y()), 0);
    EXPECT_EQ(Grid_GetNamed(c, u"CERT_1"_s), QString());
    EXPECT_EQ(c.cellText(4, 21), u"한국표준협회"_s);
}

TEST(ProcessLogLayout, NamedCellsStandWhereTheLogPrintsThem)
{
    QcGridModel a, c, j, k;
    layOutHeader(a);
    layOutItems(c);
    layOutDayTests(j);
    layOutWeighSum(k);
    struct Place
    {
        QcGridModel* grid;
        QString name;
        int col, row;
    };
    // Columns and rows count from 0, column first: INSPT_DT stands in column 2 of row 0.
    const Place places[] = {{&a, u"INSPT_DT"_s, 2, 0}, {&a, u"관리자"_s, 8, 0},    {&a, u"SOLID_C_A"_s, 21, 0},
                            {&c, u"MIX4_DEC"_s, 9, 6}, {&c, u"판정중간"_s, 8, 12}, {&c, u"UB2_DEC"_s, 8, 24},
                            {&k, u"관리주기"_s, 1, 1}, {&k, u"1회C1"_s, 4, 1},     {&k, u"5회S1"_s, 8, 10},
                            {&k, u"1회S2"_s, 10, 1},   {&k, u"5회G4"_s, 14, 7},    {&k, u"5회AD3"_s, 14, 10},
                            {&k, u"3회판정"_s, 12, 11}};
    for (const Place& p : places) {
        TCellColRow rec;
        Grid_NamedCell(*p.grid, p.name, rec);
        EXPECT_EQ(rec.Col, p.col) << p.name.toStdString();
        EXPECT_EQ(rec.Row, p.row) << p.name.toStdString();
    }
    EXPECT_EQ(c.cellText(7, 2), u"혼합량(㎥)"_s);
    EXPECT_EQ(k.cellText(9, 7), u"G4"_s);
    EXPECT_EQ(Grid_GetCellByRow(j, Grid_ColByName(j, u"굵은골재"_s), u"골재3오후"_s), u"20G"_s)
        << "the merged mark reads the same from the afternoon row";
    EXPECT_EQ(Grid_GetCellByRow(j, Grid_ColByName(j, u"굵은골재구분"_s), u"고형분율오후"_s), u"오후"_s);
}

// An option text and whether it must switch the items grid to its measured rows.
struct ModeCase
{
    QString option;
    bool measured;
};

TEST(ProcessLogLayout, TransportRowsFollowTheOptionExactly)
{
    // Only the exact text counts. A space before or after it, an empty option or another option's
    // text all give the unmeasured layout.
    const ModeCase cases[] = {{u"측정값입력"_s, true},
                              {u"측정값입력 "_s, false},
                              {u" 측정값입력"_s, false},
                              {QString(), false},
                              {u"관리주기입력"_s, false}};
    for (const ModeCase& m : cases) {
        // A new grid for each case, so rows hidden by the previous option cannot influence this
        // one.
        QcGridModel c;
        layOutItems(c);
        applyMeasureMode(c, m.option);
        // The two row sets are opposites: measured shows 12 to 14 and hides 9 to 11 and 15, and
        // unmeasured does the reverse.
        for (int r : {12, 13, 14})
            EXPECT_EQ(c.isRowHidden(r), !m.measured) << m.option.toStdString() << " row " << r;
        for (int r : {9, 10, 11, 15})
            EXPECT_EQ(c.isRowHidden(r), m.measured) << m.option.toStdString() << " row " << r;
    }
}

TEST(ProcessLogLayout, CarriedValuesSurviveARefillOfTheDayGrids)
{
    QcGridModel a, j, k;
    layOutHeader(a);
    layOutDayTests(j);
    layOutWeighSum(k);
    // Written in the first aggregate's morning row but read back below from the fourth's afternoon
    // row, so one cycle text must serve all the aggregate rows. Its line break has to survive the
    // trip through the header too.
    Grid_SetCellByNames(j, u"관리주기"_s, u"골재1오전"_s, u"1회/일\n오전·오후"_s);
    Grid_SetCellByNames(j, u"관리주기"_s, u"고형분율오전"_s, u"2회/일"_s);
    Grid_SetCellByNames(j, u"통과율작업시간"_s, u"고형분율오전"_s, u"1.2"_s);
    Grid_SetCellByNames(j, u"통과율작업시간"_s, u"고형분율오후"_s, u"1.4"_s);
    Grid_SetNamed(k, u"관리주기"_s, u"1회/월"_s);
    // Must run while the day grids still hold their values, because laying them out again empties
    // them and the header is then the only source.
    carryIntoHeader(a, j, k);
    EXPECT_EQ(Grid_GetNamed(a, u"IPDO_CYCLE"_s), u"1회/일\n오전·오후"_s);
    EXPECT_EQ(Grid_GetNamed(a, u"SOLID_C_CYCLE"_s), u"2회/일"_s);
    EXPECT_EQ(Grid_GetNamed(a, u"SOLID_C_M"_s), u"1.2"_s);
    EXPECT_EQ(Grid_GetNamed(a, u"SOLID_C_A"_s), u"1.4"_s);
    EXPECT_EQ(Grid_GetNamed(a, u"JEAROW_CYCLE"_s), u"1회/월"_s);

    // The day's fetch and the weighing fill empty the grids; the values come back from the header.
    layOutDayTests(j);
    layOutWeighSum(k);
    writeBackCarried(a, j, k);
    EXPECT_EQ(Grid_GetCellByRow(j, Grid_ColByName(j, u"관리주기"_s), u"골재4오후"_s), u"1회/일\n오전·오후"_s);
    EXPECT_EQ(Grid_GetCellByRow(j, Grid_ColByName(j, u"통과율"_s), u"고형분율오전"_s), u"1.2"_s)
        << "the solids value fills its merged block";
    EXPECT_EQ(Grid_GetCellByRow(j, Grid_ColByName(j, u"굵은골재표면수"_s), u"고형분율오후"_s), u"1.4"_s);
    EXPECT_EQ(Grid_GetNamed(k, u"관리주기"_s), u"1회/월"_s);
}

TEST(ProcessLogLayout, ClearingTheItemsKeepsCaptionsAndFixedTexts)
{
    QcGridModel c;
    layOutItems(c);
    Grid_SetNamed(c, u"MIX1_ST"_s, u"25-24-150"_s);
    Grid_SetNamed(c, u"DISKS1_CYCLE"_s, u"매 납품"_s);
    clearItems(c);
    // Both cells were filled just above, one a standard and one a cycle, so an empty result shows
    // that the clearing reached them. Captions are named cells as well and must be spared.
    EXPECT_EQ(Grid_GetNamed(c, u"MIX1_ST"_s), QString());
    EXPECT_EQ(Grid_GetNamed(c, u"DISKS1_CYCLE"_s), QString());
    EXPECT_EQ(Grid_GetNamed(c, u"혼합시간"_s), u"혼합시간(초)"_s);
    EXPECT_EQ(Grid_GetNamed(c, u"판정2"_s), u"판정"_s);
    EXPECT_EQ(c.cellText(4, 22), u"KS F 4009 11항 표6"_s);
}

} // namespace

} // namespace plant_process_log_layout_test
