// The run over the calculation table and the choice of printed material columns.
#include "MixFixture.h"

#include <gtest/gtest.h>

namespace mixdesign_kesan_run_test {

using namespace mixdesign;
using namespace mixtest;

namespace {

struct RunCase
{
    MixSnapshot snap = standardSnapshot();
    KesanSettings set;
    std::unique_ptr<QcGridModel> t = kesanTable();

    KesanRunResult run(const QString& mode = "자동계산", RunSheets sheets = RunSheets::LastOnly,
                       const std::function<void(int, const RowContext&)>& onRow = {})
    {
        set = Kesan_Prepare(snap);
        return SB_AutoKesan(*t, snap, set, mode, sheets, onRow);
    }
    void fillOld(int row)
    {
        for (const char* c : {"WC", "SA", "W1", "C1", "S1", "G1", "AD1", "TOTAL", "BKANGDO"})
            t->setCellText(t->columnHeaders().indexOf(c), row, "OLD");
    }
};

} // namespace

TEST(KesanRun, UncoveredCodeIsSkippedAndTheRunGoesOn)
{
    RunCase r;
    for (const char* code : {"25-24-150", "25-30-150", "25-24-180", "25-40-80"})
        addRow(*r.t, QString::number(r.t->rowCount()), code);
    r.fillOld(2);
    const KesanRunResult res = r.run();
    EXPECT_EQ(res.count, 3);
    EXPECT_EQ(res.rows, QList<int>({1, 3, 4}));
    EXPECT_FALSE(res.stopped);
    ASSERT_EQ(res.messages.size(), 1);
    EXPECT_TRUE(res.messages[0].modal);
    EXPECT_TRUE(res.messages[0].text.startsWith("25-30-150잘못된 배합입니다."));
    for (const char* c : {"WC", "C1", "TOTAL", "BKANGDO"})
        EXPECT_EQ(cell(*r.t, c, 2), "") << c; // cleared, not recalculated
    // Row 1: the standard row, written trimmed through the column formats.
    EXPECT_EQ(cell(*r.t, "BKANGDO", 1), "29.4");
    EXPECT_EQ(cell(*r.t, "WC", 1), "50.0");
    EXPECT_EQ(cell(*r.t, "SA", 1), "47.0");
    EXPECT_EQ(cell(*r.t, "W1", 1), "170");
    EXPECT_EQ(cell(*r.t, "C1", 1), "340");
    EXPECT_EQ(cell(*r.t, "S1", 1), "827");
    EXPECT_EQ(cell(*r.t, "G1", 1), "951");
    EXPECT_EQ(cell(*r.t, "AD1", 1), "2.72");
    EXPECT_EQ(cell(*r.t, "TOTAL", 1), "2288");
    EXPECT_EQ(cell(*r.t, "B1", 1), ""); // no amount: empty cell
    EXPECT_FALSE(cell(*r.t, "WC", 4).isEmpty());
    // The memo shows the last row worked on.
    ASSERT_FALSE(res.memo.isEmpty());
    EXPECT_EQ(res.memo[2], "         = 40 + 1.64 x  4.00 =  46.6");
}

TEST(KesanRun, FailingStepStopsTheRun)
{
    RunCase r;
    r.snap.relation = "C/W관계식";
    for (const char* code : {"25-24-150", "25-40-80", "25-휨4.5-150", "25-24-180", "25-24-150"})
        addRow(*r.t, QString::number(r.t->rowCount()), code);
    r.fillOld(4);
    r.fillOld(5);
    const KesanRunResult res = r.run();
    EXPECT_TRUE(res.stopped);
    EXPECT_EQ(res.rows, QList<int>({1, 2}));
    ASSERT_FALSE(res.messages.isEmpty());
    EXPECT_EQ(res.messages.last().title, "3 => 25-휨4.5-150");
    EXPECT_EQ(res.messages.last().text, "a 또는 b 값이 없습니다.");
    EXPECT_EQ(cell(*r.t, "WC", 3), "");
    EXPECT_EQ(cell(*r.t, "WC", 4), "OLD");
    EXPECT_EQ(cell(*r.t, "TOTAL", 5), "OLD");
    // The memo holds the failing row's worksheet up to the failed step.
    EXPECT_EQ(res.memo.first(), "(1) 배합강도(fcr)");
    EXPECT_FALSE(res.memo.contains("(2) W/C의 결정"));
}

TEST(KesanRun, PrintModeAndOrigins)
{
    RunCase r;
    const int a = addRow(*r.t, "1", "25-24-150");
    const int b = addRow(*r.t, "2", "25-24-180");
    const int trial = addRow(*r.t, "3", "25-24-150", "시험");
    const int none = addRow(*r.t, "4", "25-24-150", "");
    for (int row : {b, trial, none})
        r.fillOld(row);
    r.t->setChecked(r.t->columnHeaders().indexOf("출력"), a, true);
    r.t->setChecked(r.t->columnHeaders().indexOf("출력"), trial, true);
    QList<int> printed;
    QStringList memos;
    const KesanRunResult res = r.run("자동출력", RunSheets::LastOnly, [&](int row, const RowContext& ctx) {
        printed << row;
        memos << ctx.memo.join('\n');
    });
    EXPECT_EQ(printed, QList<int>({a}));
    EXPECT_TRUE(memos.first().endsWith("=  2.72 Kg")); // a printed row always has its worksheet
    for (int row : {b, trial, none})
        EXPECT_EQ(cell(*r.t, "WC", row), "OLD") << row;

    RunCase all; // "자동계산" takes ticked and unticked rows of the mode alike, with or without worksheets
    addRow(*all.t, "1", "25-24-150");
    addRow(*all.t, "2", "25-24-180");
    addRow(*all.t, "3", "25-30-150"); // not covered: the memo keeps the row before
    const KesanRunResult quick = all.run("자동계산", RunSheets::LastOnly);
    const KesanRunResult full = all.run("자동계산", RunSheets::All);
    EXPECT_EQ(quick.count, 2);
    EXPECT_EQ(quick.memo, full.memo);
    EXPECT_TRUE(full.memo.join('\n').contains("= 24 + 1.64 x  3.00 =  28.9"));
}

TEST(KesanRun, PrintedMaterialColumns)
{
    RunCase r;
    const int row = addRow(*r.t, "1", "25-24-150");
    r.run();
    QStringList names;
    for (const ReportColumn& c : Kesan_ReportColumns(*r.t, row))
        names << c.name;
    // W1, C1, S1, G1 and AD1 are in use; the fill brings the fixed set to 13 columns.
    EXPECT_EQ(names, QStringList({"W1", "W2", "C1", "C2", "B1", "B2", "S1", "S2", "G1", "G2", "G3", "AD1", "AD2"}));
    EXPECT_EQ(Kesan_ReportColumns(*r.t, row).at(8).caption, "25G");
    EXPECT_EQ(Kesan_ReportColumns(*r.t, row).at(8).value, "951");

    // Fifteen columns in use and non-zero: no fill.
    const QStringList many = {"W1", "W2", "W3", "C1", "C2", "C3", "B1", "B2",
                              "B3", "S1", "S2", "S3", "G1", "G2", "AD1"};
    auto t = kesanTable(many);
    const int q = addRow(*t, "1", "25-24-150");
    for (const QString& c : many)
        t->setCellText(t->columnHeaders().indexOf(c), q, "1");
    names.clear();
    for (const ReportColumn& c : Kesan_ReportColumns(*t, q))
        names << c.name;
    EXPECT_EQ(names, many);

    // A column in use whose value is 0 is printed only as one of the fill columns (W2 here, S3 not).
    for (const char* c : {"S3", "W3", "C3"})
        t->setCellText(t->columnHeaders().indexOf(c), q, "");
    t->setCellText(t->columnHeaders().indexOf("W2"), q, "0");
    names.clear();
    for (const ReportColumn& c : Kesan_ReportColumns(*t, q))
        names << c.name;
    EXPECT_EQ(names, QStringList({"W1", "W2", "C1", "C2", "B1", "B2", "B3", "S1", "S2", "G1", "G2", "G3", "AD1"}));
}

} // namespace mixdesign_kesan_run_test
