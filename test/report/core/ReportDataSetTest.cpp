#include "common/Shots.h"
#include "common/TestDb.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"

#include <QCoreApplication>
#include <memory>

namespace report_report_data_set_test {

namespace {

// A page index (one row per sheet: first and last line of each block) and five line tables, served through data
// sets whose cursors live in their tags, the way the dynamic-load inspection print serves its grids.
struct BlockPrint
{
    QList<QHash<QString, QString>> pageIndex;    // "PJ1".."PJ5", "PJ1_END".."PJ5_END"
    QList<QList<QHash<QString, QString>>> lines; // five grids; row 0 unused like a header row
    QString remarks;

    // Batches of the given line counts, five to a sheet.
    explicit BlockPrint(const QList<int>& batchLines)
    {
        lines.resize(5);
        for (auto& g : lines)
            g.append(QHash<QString, QString>()); // header row
        for (int b = 0; b < batchLines.size(); ++b) {
            const int grid = b % 5;
            if (b % 5 == 0) {
                pageIndex.append(QHash<QString, QString>());
                if (pageIndex.size() > 1) // close the blocks of the previous sheet
                    for (int g = 0; g < 5; ++g)
                        pageIndex[pageIndex.size() - 2]["PJ" + QString::number(g + 1) + "_END"] =
                            QString::number(lines[g].size() - 1);
            }
            pageIndex.last()["PJ" + QString::number(grid + 1)] = QString::number(lines[grid].size());
            for (int l = 0; l < batchLines[b]; ++l)
                lines[grid].append({{"규격", l == 0 ? QString("배치%1").arg(b + 1) : QString()},
                                    {"자재구분", QString(" S%1").arg(l + 1)},
                                    {"측정치", QString("%1 ").arg(100 + b)}});
        }
    }

    void attach(Report& r)
    {
        auto master = std::make_shared<ReportDataSet>("동화중_MasterDS", QStringList{"페이지"});
        master->rangeEndCount = pageIndex.size();
        r.addDataSet(master);
        for (int g = 0; g < 5; ++g) {
            auto ds = std::make_shared<ReportDataSet>(QString("동화중%1회").arg(g + 1));
            ds->rangeEndCount = lines[g].size();
            const QString col = "PJ" + QString::number(g + 1);
            ds->onFirst = [this, master, col](ReportDataSet& d) {
                const QString start = pageIndex[master->tag].value(col);
                d.tag = start.isEmpty() ? d.rangeEndCount : start.toInt();
            };
            ds->onNext = [this, master, col](ReportDataSet& d) {
                ++d.tag;
                const QString end = pageIndex[master->tag].value(col + "_END");
                if (!end.isEmpty() && end.toInt() < d.tag)
                    d.tag = d.rangeEndCount;
            };
            ds->onGetValue = [this, g](ReportDataSet& d, const QString& f) -> QVariant {
                return lines[g][d.tag].value(f);
            };
            r.addDataSet(ds);
        }
        auto memo = std::make_shared<ReportDataSet>("동화중_SPMEMODataSet", QStringList{"spmemo"});
        memo->rangeEndCount = 1;
        memo->onGetValue = [this](ReportDataSet&, const QString&) -> QVariant { return remarks; };
        r.addDataSet(memo);
    }
};

QStringList pageTexts(const PreparedPage& page)
{
    QStringList out;
    for (const auto& item : page.items)
        if (item->kind() == ComponentKind::Memo)
            out.append(static_cast<ReportMemo&>(*item).text);
    return out;
}

TEST(ReportDataSets, SevenBatchesGiveTwoSheetsOfFiveAndTwoBlocks)
{
    for (const char* file : {"레미콘동화중검사성적서.fr3", "레미콘동화중검사성적서_7_1.fr3"}) {
        SCOPED_TRACE(file);
        Report r;
        ASSERT_TRUE(r.loadFromFile(QString(QC_SOURCE_DIR) + "/reports/" + file)) << r.lastError().toStdString();
        BlockPrint print({3, 4, 3, 5, 3, 2, 4});
        print.remarks = "특기사항 첫 줄";
        print.attach(r);
        ASSERT_TRUE(r.prepare());
        const auto& pages = r.preparedPages();
        ASSERT_EQ(pages.size(), 2u);
        const QStringList p1 = pageTexts(pages[0]);
        const QStringList p2 = pageTexts(pages[1]);
        for (int b = 1; b <= 5; ++b)
            EXPECT_TRUE(p1.contains(QString("배치%1").arg(b))) << b;
        EXPECT_TRUE(p2.contains("배치6"));
        EXPECT_TRUE(p2.contains("배치7"));
        EXPECT_FALSE(p2.contains("배치1"));
        // Block 1 of sheet 1 holds its three lines only (its end closes it), block 4 its five.
        EXPECT_EQ(p1.count("100 "), 3);
        EXPECT_EQ(p1.count("103 "), 5);
        EXPECT_EQ(p2.count("105 "), 2);
        // Column captions only over blocks that have lines: five on sheet 1, two on sheet 2.
        EXPECT_EQ(p1.count("계량치(kg)"), 5);
        EXPECT_EQ(p2.count("계량치(kg)"), 2);
        EXPECT_TRUE(p1.contains("특기사항 첫 줄"));
        if (QString(file) == "레미콘동화중검사성적서.fr3") {
            const QString dir = qctest::keptDir();
            QString error;
            EXPECT_TRUE(exportReportPdf(r, dir + "/dynamic-load.pdf", &error)) << error.toStdString();
        }
    }
}

TEST(ReportDataSets, BlankFormAndEmptyDataSets)
{
    Report r;
    ASSERT_TRUE(r.loadFromFile(QString(QC_SOURCE_DIR) + "/reports/레미콘동화중검사성적서.fr3"));
    // The blank form: one sheet whose blocks each show ten empty lines.
    BlockPrint print({});
    print.pageIndex = {{{"PJ1", "0"}, {"PJ2", "0"}, {"PJ3", "0"}, {"PJ4", "0"}, {"PJ5", "0"}}};
    for (auto& g : print.lines) {
        g.clear();
        for (int i = 0; i < 10; ++i)
            g.append(QHash<QString, QString>());
    }
    print.attach(r);
    ASSERT_TRUE(r.prepare());
    ASSERT_GE(r.preparedPages().size(), 1u);
    int lines = 0;
    for (const auto& p : r.preparedPages())
        for (const auto& item : p.items)
            lines += item->name.startsWith("D") && item->name.endsWith("_판정");
    EXPECT_EQ(lines, 50);

    // A data set that the report names but the caller never attached prints no records.
    Report bare;
    ASSERT_TRUE(bare.loadFromFile(QString(QC_SOURCE_DIR) + "/reports/레미콘동화중검사성적서.fr3"));
    ASSERT_TRUE(bare.prepare());
    EXPECT_EQ(bare.preparedPages().size(), 1u);
}

} // namespace

} // namespace report_report_data_set_test
