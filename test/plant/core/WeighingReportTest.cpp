#include "plant/weighing/core/WeighingReport.h"
#include "common/Shots.h"
#include "common/TestDb.h"
#include "plant/weighing/core/WeighingCheckRecords.h"
#include "qcdb/core/QcDatabase.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"

#include <QDir>

namespace plant_weighing_report_test {

using namespace plant;

namespace weighingReportTest {

using weighing::kAD1;
using weighing::kC1;
using weighing::kG1;
using weighing::kS1;
using weighing::kW1;
constexpr int kW2 = kW1 + 1, kS2 = kS1 + 1, kG2 = kG1 + 1;

// A weighing that uses cement, water, two fine and two coarse aggregates and an admixture; `tag` marks its values so
// that a test can tell the batches apart on a page.
WeighingPrintBatch batch(int tag, const QString& m3 = QStringLiteral("2"))
{
    WeighingPrintBatch b;
    b.row.set("배합비", "25-24-150 ");
    b.row.set("INSPT_TIME", QStringLiteral("08:%1").arg(tag, 2, 10, QLatin1Char('0')));
    b.row.set("REMARK", QStringLiteral(" 비고%1").arg(tag));
    b.row.set("M3", m3);
    for (int s : {kC1, kW1, kS1, kS2, kG1, kG2, kAD1}) {
        weighing::AnalysisColumn& x = b.analysis.slot[s];
        x.perM3 = QString::number(100 + s);
        x.batch = QString::number(200 + s);
        x.field = QString::number(300 + s);
        x.measured = QString::number(1000 * tag + s);
        x.error = QStringLiteral(" 0.5");
        x.tolerance = QStringLiteral("±2");
        x.verdict = QStringLiteral("합격");
    }
    b.analysis.slot[kS1].symbol = QStringLiteral("S1천연");
    b.analysis.slot[kG1].symbol = QStringLiteral(" 25G ");
    for (int a = 0; a < 8; ++a) {
        b.aggregates[a].set("A", QStringLiteral("a%1").arg(a));
        b.aggregates[a].set("B", QStringLiteral("b%1").arg(a));
        b.aggregates[a].set("C", QStringLiteral("c%1").arg(a));
        for (int m = 0; m < 4; ++m)
            b.aggregates[a].set(QStringLiteral("SG%1").arg(m + 1), QStringLiteral("%1.%2 ").arg(a).arg(m));
    }
    return b;
}

int rowsOf(const WeighingPrintBatch& b)
{
    int n = 0;
    for (const auto& s : b.analysis.slot)
        n += !s.batch.trimmed().isEmpty() || !s.field.trimmed().isEmpty();
    return n;
}

// The values of one block on one page as the data set serves them (the measured masses).
QStringList servedBlock(Report& r, const WeighingReportLayout& layout, int page, int block)
{
    ReportDataSet* master = r.dataSet(layout.dataSetStem + "_MasterDS");
    ReportDataSet* d = r.dataSet(layout.dataSetStem + QString::number(block) + "회");
    master->first();
    for (int p = 0; p < page; ++p)
        master->next();
    QStringList out;
    for (d->first(); !d->eof(); d->next())
        out.append(d->value("측정치").toString());
    return out;
}

QStringList pageTexts(const PreparedPage& page)
{
    QStringList out;
    for (const auto& item : page.items)
        if (item->kind() == ComponentKind::Memo)
            out.append(static_cast<ReportMemo&>(*item).text);
    return out;
}

// Five weighings at four to a page: page 1 holds weighings 1-4 in PJ1..PJ4, page 2 weighing 5 in PJ1 only; the first
// block of page 1 closes where weighing 1 ends, and 페이지 is the last weighing placed (0-based).
TEST(WeighingReport, FiveWeighingsTakeTwoPagesOfFourBlocks)
{
    QList<WeighingPrintBatch> five;
    for (int i = 1; i <= 5; ++i)
        five.append(batch(i));
    const int lines = rowsOf(five[0]);
    const WeighingReportStage s = stageWeighingReport(five, QString(), 4);

    ASSERT_EQ(s.pages.size(), 2);
    EXPECT_EQ(s.pageCell(0, "페이지"), "3");
    EXPECT_EQ(s.pageCell(1, "페이지"), "4");
    for (const char* pj : {"PJ1", "PJ2", "PJ3", "PJ4"})
        EXPECT_EQ(s.pageCell(0, pj), "0") << pj;
    EXPECT_EQ(s.pageCell(0, "PJ1_END"), QString::number(lines - 1));
    for (const char* end : {"PJ2_END", "PJ3_END", "PJ4_END"})
        EXPECT_EQ(s.pageCell(0, end), "") << end;
    EXPECT_EQ(s.pageCell(1, "PJ1"), QString::number(lines));
    for (const char* pj : {"PJ2", "PJ3", "PJ4", "PJ1_END"})
        EXPECT_EQ(s.pageCell(1, pj), "") << pj;
    EXPECT_EQ(s.blocks[0].size(), 2 * lines);
    EXPECT_EQ(s.blocks[1].size(), lines);

    // Served through the data sets: each block of each page yields exactly its weighing's rows.
    Report r;
    WeighingReportLayout layout;
    attachWeighingDataSets(r, std::make_shared<WeighingReportStage>(s), layout, QString());
    for (int page = 0; page < 2; ++page)
        for (int block = 1; block <= 4; ++block) {
            SCOPED_TRACE(QString("page %1 block %2").arg(page).arg(block).toStdString());
            const int weighing = page * 4 + block;
            const QStringList got = servedBlock(r, layout, page, block);
            if (weighing > 5) {
                EXPECT_TRUE(got.isEmpty());
                continue;
            }
            ASSERT_EQ(got.size(), lines);
            EXPECT_EQ(got.first(), QString::number(1000 * weighing + kC1) + " ");
        }
}

// The family's other member prints five blocks to a page: the same routine with n = 5.
TEST(WeighingReport, BlocksPerPageComeFromTheLayout)
{
    QList<WeighingPrintBatch> six;
    for (int i = 1; i <= 6; ++i)
        six.append(batch(i));
    const WeighingReportStage s = stageWeighingReport(six, QString(), 5);
    ASSERT_EQ(s.pages.size(), 2);
    EXPECT_EQ(s.pageCell(0, "PJ5"), "0");
    EXPECT_EQ(s.pageCell(0, "페이지"), "4");
    EXPECT_EQ(s.pageCell(1, "페이지"), "5");
    EXPECT_EQ(s.pageCell(1, "PJ1"), QString::number(rowsOf(six[0])));
    EXPECT_EQ(s.pageCell(1, "PJ2"), "");
    EXPECT_EQ(s.pageCell(0, "PJ6"), ""); // no sixth block
}

// A weighing without any mix per batch is neither printed nor counted; one without any placed weighing leaves every
// block empty (the header alone prints).
TEST(WeighingReport, WeighingsWithoutMixAreLeftOut)
{
    WeighingPrintBatch none = batch(9);
    for (auto& slot : none.analysis.slot)
        slot.batch = QStringLiteral("  ");
    const WeighingReportStage s = stageWeighingReport({batch(1), none, batch(2)}, QString(), 4);
    ASSERT_EQ(s.pages.size(), 1);
    EXPECT_EQ(s.pageCell(0, "페이지"), "1");
    EXPECT_EQ(s.pageCell(0, "PJ2"), "0");
    EXPECT_EQ(s.pageCell(0, "PJ3"), "");
    EXPECT_EQ(s.blockCell(1, 0, "측정치"), "2000 ");

    const WeighingReportStage empty = stageWeighingReport({none}, QString(), 4);
    ASSERT_EQ(empty.pages.size(), 1);
    Report r;
    WeighingReportLayout layout;
    attachWeighingDataSets(r, std::make_shared<WeighingReportStage>(empty), layout, QString());
    for (int block = 1; block <= 4; ++block)
        EXPECT_TRUE(servedBlock(r, layout, 0, block).isEmpty()) << block;
}

// The rows of one weighing: which materials print, and each of the eleven fields.
TEST(WeighingReport, RowsOfAWeighing)
{
    WeighingPrintBatch b = batch(1, QStringLiteral(" "));
    b.analysis.slot[kW2].field = QStringLiteral("12"); // recovered water: a field mix without a batch mix prints
    b.analysis.slot[kW2].symbol = QStringLiteral("회수수");
    b.analysis.slot[kS2].batch.clear(); // S2 keeps its field mix: still printed
    b.analysis.slot[kG2].batch.clear();
    b.analysis.slot[kG2].field = QStringLiteral(" "); // G2 has neither: left out
    const WeighingReportStage s = stageWeighingReport({b}, QStringLiteral("입도보정2"), 4);
    const QList<QStringList>& t = s.blocks[0];
    QStringList materials;
    for (const QStringList& row : t)
        materials.append(row[2]);
    EXPECT_EQ(materials, (QStringList{" C1", " W1", " 회수수", " S1천연", " S2", " 25G", " AD1"}));

    auto at = [&](int row, const char* f) { return s.blockCell(0, row, f); };
    struct Case
    {
        int row;
        const char* field;
        QString expected;
    } cases[] = {
        {0, "규격", "25-24-150"},
        {1, "규격", "08:01"},
        {2, "규격", "비고1"},
        {3, "규격", ""},
        {0, "배치량", "1㎥"},
        {1, "배치량", ""},
        {0, "표면수", ""},
        {0, "남은율및통과율", ""},
        {3, "표면수", " c0"},
        {3, "남은율및통과율", " a0"},
        {4, "남은율및통과율", " a1"},
        {5, "남은율및통과율", " b4"},
        {5, "표면수", " c4"},
        {0, "시방배합", "100 "},
        {2, "시방배합", " "},
        {2, "현장배합", "12 "},
        {0, "측정치", "1000 "},
        {0, "오차", "0.5 "},
        {0, "관리기준오차", "±2 "},
        {0, "판정", "합격 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(at(c.row, c.field), c.expected) << c.row << " " << c.field;

    b.row.set("M3", " 2.5 ");
    EXPECT_EQ(stageWeighingReport({b}, QString(), 4).blockCell(0, 0, "배치량"), "2.5㎥");
}

// Grading correction 7: an aggregate lists its cross contents against every aggregate of the other kind that has a
// mix per batch, each under that aggregate's symbol (or its slot name).
TEST(WeighingReport, CrossContentsUnderGradingCorrectionSeven)
{
    WeighingPrintBatch b = batch(1);
    const WeighingReportStage s = stageWeighingReport({b}, QStringLiteral("입도보정7-1"), 4);
    // Rows: C1, W1, S1, S2, G1, G2, AD1. S1 (aggregate row 0) against G1 "25G" and G2; G1 (row 4) against S1, S2.
    EXPECT_EQ(s.blockCell(0, 2, "남은율및통과율"), " 25G:0.0,G2:0.1");
    EXPECT_EQ(s.blockCell(0, 3, "남은율및통과율"), " 25G:1.0,G2:1.1");
    EXPECT_EQ(s.blockCell(0, 4, "남은율및통과율"), " S1천연:4.0,S2:4.1");
    EXPECT_EQ(s.blockCell(0, 2, "표면수"), " c0");

    b.analysis.slot[kG2].batch.clear(); // G2 still prints (field mix) but is left out of the cross contents
    EXPECT_EQ(stageWeighingReport({b}, QStringLiteral("입도보정7"), 4).blockCell(0, 2, "남은율및통과율"), " 25G:0.0");
    EXPECT_EQ(WeighingReportLayout().templateFor(QStringLiteral("입도보정7-1")), "레미콘재료계량성적서_7_1.fr3");
    EXPECT_EQ(WeighingReportLayout().templateFor(QStringLiteral("입도보정4")), "레미콘재료계량성적서.fr3");
}

// Both templates prepared from five weighings: two sheets, the header memos from the record, the remarks on each
// sheet; the blank form: one sheet of four blocks of ten empty rows. The PDFs are kept for a look.
TEST(WeighingReport, TemplatesPrintTheStagedPages)
{
    QList<WeighingPrintBatch> five;
    for (int i = 1; i <= 5; ++i)
        five.append(batch(i));
    const QHash<QString, QString> header = {{"INSPT_DT", "2026-12-14"}, {"LOTNO", "L-7"}, {"관리자", "홍길동/M01"}};
    WeighingReportLayout layout;
    for (const QString& bj1 : {QString(), QStringLiteral("입도보정7")}) {
        SCOPED_TRACE(bj1.toStdString());
        Report r;
        ASSERT_TRUE(r.loadFromFile(QString(QC_SOURCE_DIR) + "/reports/" + layout.templateFor(bj1)))
            << r.lastError().toStdString();
        attachWeighingDataSets(r, std::make_shared<WeighingReportStage>(stageWeighingReport(five, bj1, 4)), layout,
                               QStringLiteral("첫째 줄\n둘째 줄"));
        fillWeighingHeader(r, header);
        ASSERT_TRUE(r.prepare());
        ASSERT_EQ(r.preparedPages().size(), 2u);
        const QStringList p1 = pageTexts(r.preparedPages()[0]);
        const QStringList p2 = pageTexts(r.preparedPages()[1]);
        for (int w = 1; w <= 4; ++w)
            EXPECT_TRUE(p1.contains(QString::number(1000 * w) + " ")) << w;
        EXPECT_FALSE(p1.contains("5000 "));
        EXPECT_TRUE(p2.contains("5000 "));
        EXPECT_FALSE(p2.contains("1000 "));
        EXPECT_EQ(p1.count("계량치(kg)"), 4);
        EXPECT_EQ(p2.count("계량치(kg)"), 1);
        for (const QStringList& p : {p1, p2}) {
            EXPECT_TRUE(p.contains("2026-12-14"));
            EXPECT_TRUE(p.contains("홍길동/M01"));
            EXPECT_TRUE(p.contains("첫째 줄\n둘째 줄"));
        }
        QString error;
        EXPECT_TRUE(
            exportReportPdf(r, qctest::keptPath(bj1.isEmpty() ? "weighing-five.pdf" : "weighing-five-7.pdf"), &error))
            << error.toStdString();
    }

    Report blank;
    ASSERT_TRUE(blank.loadFromFile(QString(QC_SOURCE_DIR) + "/reports/" + layout.templateFile));
    attachWeighingDataSets(blank, std::make_shared<WeighingReportStage>(blankWeighingReport(4)), layout, QString());
    ASSERT_TRUE(blank.prepare());
    ASSERT_EQ(blank.preparedPages().size(), 1u);
    int verdictCells = 0;
    for (const auto& item : blank.preparedPages()[0].items)
        verdictCells += item->name.startsWith("D") && item->name.endsWith("_판정");
    EXPECT_EQ(verdictCells, 40);
    EXPECT_TRUE(exportReportPdf(blank, qctest::keptPath("weighing-blank-core.pdf")));
}

// The demo record as a form printing through the record-form base serves it: read as stored, every weighing
// recomputed (a field mix and a verdict beside each weighed mass), the header and the remarks filled; the blank
// form's blocks each hold ten empty rows.
class WeighingReportDb : public qctest::DbTest
{
protected:
    bool demoSeed() const override { return true; }
    void SetUp() override
    {
        DbTest::SetUp();
        registerWeighingCheckProcedures();
    }
};

TEST_P(WeighingReportDb, StoredRecordServedToTheTemplate)
{
    const WeighingReportLayout layout;
    Report r;
    ASSERT_TRUE(r.loadFromFile(QString(QC_SOURCE_DIR) + "/reports/" + layout.templateFile));
    fillWeighingCheckReport(r, *db, "000000000", "00001", "1-52P", "QCC000901202603100001", layout);
    ASSERT_TRUE(r.prepare());
    ASSERT_EQ(r.preparedPages().size(), 1u);
    const QStringList texts = pageTexts(r.preparedPages()[0]);
    for (const char* t : {"2026-03-10", "최유진/4", "계량기 영점 확인 후 검사", "08:40", "13:05", "2.5㎥"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
    EXPECT_EQ(texts.count("계량치(kg)"), 3);
    int masses = 0, judged = 0;
    for (const auto& item : r.preparedPages()[0].items) {
        const QString text = item->kind() == ComponentKind::Memo ? static_cast<ReportMemo&>(*item).text : QString();
        if (text.trimmed().isEmpty() || !item->name.startsWith('D')) // the rows, not their captions
            continue;
        masses += item->name.endsWith(QStringLiteral("_측정치"));
        judged += item->name.endsWith(QStringLiteral("_판정"));
    }
    EXPECT_EQ(masses, 15); // C1, W1, S1, G1 and AD1 of three weighings
    EXPECT_EQ(judged, 15);

    Report blank;
    ASSERT_TRUE(blank.loadFromFile(QString(QC_SOURCE_DIR) + "/reports/" + layout.templateFile));
    serveBlankWeighingReport(blank, layout);
    ASSERT_TRUE(blank.prepare());
    EXPECT_EQ(pageTexts(blank.preparedPages()[0]).count("계량치(kg)"), 4);
}

QC_INSTANTIATE_DB_SUITE(WeighingReportDb);

} // namespace weighingReportTest

} // namespace plant_weighing_report_test
