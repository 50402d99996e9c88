// Named memos of a report: lines set, added, inserted and deleted, spread over the memo's height.
#include "report/core/ReportMemos.h"
#include "report/core/Report.h"
#include "report/core/ReportRender.h"

#include <gtest/gtest.h>

namespace report_report_memos_test {

namespace {

const QByteArray kTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<report><page name="Page1"><band name="MasterData1" kind="masterData" height="100mm">
<memo name="Sheet" left="0" top="0" width="300" height="300" font="굴림체" fontSize="8"/>
<memo name="Cell" left="0" top="0" width="40" height="20">x</memo>
</band></page></report>)";

} // namespace

TEST(ReportMemos, LinesByName)
{
    Report r;
    ASSERT_TRUE(r.loadFromXml(kTemplate));
    ReportMemo_SetText(r, "sheet", "a\r\nb");
    EXPECT_EQ(r.findMemo("Sheet")->lines(), QStringList({"a", "b"}));
    ReportMemo_AddLine(r, "Sheet", "c");
    ReportMemo_InsertLine(r, "Sheet", "first", 0);
    ReportMemo_InsertLine(r, "Sheet", "last", 99);
    EXPECT_EQ(r.findMemo("Sheet")->lines(), QStringList({"first", "a", "b", "c", "last"}));
    ReportMemo_DeleteLastLine(r, "Sheet");
    EXPECT_EQ(r.findMemo("Sheet")->lines().last(), "c");
    ReportMemo_Clear(r, "Sheet");
    EXPECT_TRUE(r.findMemo("Sheet")->text.isEmpty());
    ReportMemo_DeleteLastLine(r, "Sheet"); // nothing to delete
    ReportMemo_InsertLine(r, "Sheet", "only", 3);
    EXPECT_EQ(r.findMemo("Sheet")->text, "only");

    // Names the template lacks change nothing.
    ReportMemo_SetText(r, "Missing", "x");
    ReportObject_SetVisible(r, "Missing", false);
    ReportObject_SetWidth(r, "Missing", 10);
    EXPECT_EQ(Report_FindObject(r, "Missing"), nullptr);
    ReportObject_SetWidth(r, "CELL", 55);
    ReportObject_SetVisible(r, "Cell", false);
    EXPECT_EQ(r.findMemo("Cell")->width, 55);
    EXPECT_FALSE(r.findMemo("Cell")->visible);
    ReportView_SetDataField(r, "Cell", "SERKE_CD");
    EXPECT_EQ(r.findMemo("Cell")->dataField, "SERKE_CD");
}

TEST(ReportMemos, SpreadLinesFillsTheHeight)
{
    Report r;
    ASSERT_TRUE(r.loadFromXml(kTemplate));
    ReportMemo* m = r.findMemo("Sheet");
    ReportMemo_SetText(r, "Sheet", "one");
    ReportMemo_SpreadLines(r, "Sheet");
    EXPECT_EQ(m->lineSpacing, 0); // one line: unchanged
    ReportMemo_SetText(r, "Sheet", "1\n2\n3\n4\n5");
    ReportMemo_SpreadLines(r, "Sheet");
    EXPECT_GT(m->lineSpacing, 0);
    EXPECT_NEAR(memoTextHeight(*m), m->height, 0.01);
    // A text taller than the memo gives a negative spacing.
    QStringList many;
    for (int i = 0; i < 80; ++i)
        many << QString::number(i);
    ReportMemo_SetText(r, "Sheet", many.join('\n'));
    ReportMemo_SpreadLines(r, "Sheet");
    EXPECT_LT(m->lineSpacing, 0);
    // The spacing is kept with the template.
    Report copy;
    ASSERT_TRUE(copy.loadFromXml(r.saveToXml()));
    EXPECT_NEAR(copy.findMemo("Sheet")->lineSpacing, m->lineSpacing, 0.01);
}

// A table's column of rows: each line in the middle of a row of the given height from the memo's top; rows too many
// for the memo shrink evenly to fill its height.
TEST(ReportMemos, RowLinesStandInTheMiddleOfTheirRows)
{
    Report r;
    ASSERT_TRUE(r.loadFromXml(kTemplate));
    ReportMemo* m = r.findMemo("Sheet");
    // The height of one line of the memo's font.
    auto lineHeight = [&] {
        const QString text = m->text;
        const double gap = m->gapY, spacing = m->lineSpacing;
        m->text = "x";
        m->gapY = m->lineSpacing = 0;
        const double h = memoTextHeight(*m);
        m->text = text;
        m->gapY = gap;
        m->lineSpacing = spacing;
        return h;
    };
    struct Case
    {
        int lines;
        double rowHeight, row; // asked, given
    } const cases[] = {{5, 24, 24}, {1, 24, 24}, {30, 24, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        QStringList lines;
        for (int i = 0; i < c.lines; ++i)
            lines << QString::number(i);
        ReportMemo_SetText(r, "Sheet", lines.join('\n'));
        ReportMemo_RowLines(r, "Sheet", c.rowHeight);
        const double line = lineHeight();
        // Line k is drawn from gapY + k * (line + spacing), line high; its middle is the middle of row k.
        for (int k : {0, c.lines - 1})
            EXPECT_NEAR(m->gapY + k * (line + m->lineSpacing) + line / 2,
                        c.row > line ? k * c.row + c.row / 2 : k * c.row + line / 2, 0.01);
    }
}

// Columns written line by line keep their rows: an empty line is a line wherever it comes, also first.
TEST(ReportMemos, EmptyLinesStayLines)
{
    struct Case
    {
        QStringList added;
        QStringList lines; // empty: the memo has no line
    } cases[] = {
        {{}, {}},
        {{""}, {""}},
        {{"", "x"}, {"", "x"}},
        {{"", ""}, {"", ""}},
        {{"a", "", "b"}, {"a", "", "b"}},
        {{"a", ""}, {"a", ""}},
    };
    for (const Case& c : cases) {
        Report r;
        ASSERT_TRUE(r.loadFromXml(kTemplate));
        ReportMemo_Clear(r, "Sheet");
        for (const QString& line : c.added)
            ReportMemo_AddLine(r, "Sheet", line);
        const ReportMemo* m = r.findMemo("Sheet");
        EXPECT_EQ(m->hasLines() ? m->lines() : QStringList(), c.lines) << c.added.join('|').toStdString();
    }

    // Inserting into and deleting from a memo that holds one empty line.
    Report r;
    ASSERT_TRUE(r.loadFromXml(kTemplate));
    ReportMemo_AddLine(r, "Sheet", "");
    ReportMemo_InsertLine(r, "Sheet", "top", 0);
    EXPECT_EQ(r.findMemo("Sheet")->lines(), QStringList({"top", ""}));
    ReportMemo_DeleteLastLine(r, "Sheet");
    ReportMemo_DeleteLastLine(r, "Sheet");
    EXPECT_FALSE(r.findMemo("Sheet")->hasLines());
    ReportMemo_AddLine(r, "Sheet", "");
    ReportMemo_SetText(r, "Sheet", "");
    ReportMemo_AddLine(r, "Sheet", "y"); // a new text drops the held empty line
    EXPECT_EQ(r.findMemo("Sheet")->lines(), QStringList({"y"}));
}

} // namespace report_report_memos_test
