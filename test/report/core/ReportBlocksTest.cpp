/*
 * Runs two print forms from template to prepared pages against a test database. Each test loads a
 * fresh report for every sheet, fills or hides its objects by name, and clones its page into a
 * collecting report that began as a copy of the template. That starting page is removed before
 * preparation, so only clones print. Print settings go onto the collection as a whole, after the
 * database rows they draw on are in place. The checks read the prepared items, not the definition,
 * and a PDF is then exported.
 */
#include "common/Shots.h"
#include "common/TestDb.h"
#include "report/core/PrintSettings.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "report/core/ReportServices.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>

namespace report_report_blocks_test {

namespace {

// QC_SOURCE_DIR is fixed at build time, so the template is found whatever directory the test runs
// from.
const QString kFile = QString(QC_SOURCE_DIR) + "/reports/레미콘제품생산배합량검사.fr3";

// Fills block b of a page with n material columns the way the production-mix print lays them out: 15 cm shared
// from 2.7 cm, the last column ending at 17.7 cm, unused columns without width or frame.
void fillBlock(Report& r, const QString& prefix, int b, int n, const QString& mix)
{
    // With n = 4 each column is 3.75 cm wide, so the columns start at 2.7, 6.45, 10.2 and 13.95
    // cm.
    const double w = 15 * fr1cm / n;
    // The loop runs to 15 whatever n is, because columns beyond n still carry the template's width
    // and frame and have to be cleared.
    for (int k = 1; k <= 15; ++k)
        for (const char* row : {"T", "S", "H", "W", "MP", "P", "D"}) {
            ReportMemo* m = r.findMemo(prefix + QString("%1%2_%3").arg(row).arg(b).arg(k));
            // A fatal assertion needs a function returning void, which is why this helper reports
            // no result to its caller.
            ASSERT_NE(m, nullptr) << row << b << "_" << k;
            if (k > n) {
                m->width = 0;
                m->frame.sides = FrameNone;
                continue;
            }
            m->left = 2.7 * fr1cm + (k - 1) * w;
            // The last column takes what the others leave instead of w, so rounding in 15 / n
            // cannot shift the right edge away from 17.7 cm.
            m->width = k == n ? 17.7 * fr1cm - 2.7 * fr1cm - (n - 1) * w : w;
            m->frame.sides = FrameRight;
            m->text = QString(row) == "T" ? QString("S%1").arg(k) : QString::number(100 + k);
        }
    r.findMemo(prefix + QString("ORD_DT_CYCLE_%1_1").arg(b))->addLine("1회");
    r.findMemo(prefix + QString("ORD_DT_CYCLE_%1_2").arg(b))->text =
        "  호  칭 : " + mix + "   출하일자 : 2026-12-01\n  현장명 : 한빛아파트";
}

// Hides a block by its eight bands rather than deleting them, so names and child links stay intact
// and the bands chained after them can still print.
void hideBlock(Report& r, const QString& prefix, int b)
{
    for (int i = 1; i <= 8; ++i)
        r.findBand(prefix + QString("Band%1_%2").arg(b).arg(i))->visible = false;
}

// Adds nothing to the base fixture; it gives the tests here a suite name of their own to be
// instantiated under.
class ReportBlocksTest : public qctest::DbTest
{
};

TEST_P(ReportBlocksTest, ThreeBlocksPerPageWithPageCopiesAndHiddenBlocks)
{
    registerReportProcedures();
    db->exec("INSERT INTO bsSUBSITE (부문코드, SUBSITE_CD, SUBSITE_NM) VALUES ('B01', 'S01', '한빛레미콘')");
    readPrintLayout(*db, "B01", "S01", "레미콘제품생산배합량검사");
    // An UPDATE changes only rows that already exist, so this has to follow readPrintLayout.
    db->exec("UPDATE QM_PR SET DECIDE_COUNT = '2', DECIDE1 = '담당', DECIDE2 = '팀장'");

    // Four batches: page 1 holds blocks 1 to 3, page 2 block 1 only.
    Report collect;
    for (int page = 0; page < 2; ++page) {
        Report one;
        ASSERT_TRUE(one.loadFromFile(kFile)) << one.lastError().toStdString();
        if (page == 0) {
            fillBlock(one, "", 1, 10, "25-24-150");
            fillBlock(one, "", 2, 4, "25-21-120");
            fillBlock(one, "", 3, 15, "25-18-80");
        } else {
            fillBlock(one, "", 1, 8, "25-30-150");
            hideBlock(one, "", 2);
            hideBlock(one, "", 3);
        }
        one.findMemo("SP_MEMO")->text = "특기사항";
        // The collection is seeded once, from the first filled sheet. Its own page holds the
        // unprefixed names, so the clones are named Page2 and Page3, and they keep those prefixes
        // after the seed is removed.
        if (page == 0) {
            ASSERT_TRUE(collect.loadFromXml(one.saveToXml()));
        }
        Report_ClonePage(collect, *one.page(0), 1);
    }
    collect.removePage(0); // the template page used to start the collection
    ASSERT_EQ(collect.pageCount(), 2);
    // Every page is a copy, the first one too: the settings reach it by its prefix.
    Report_ApplyPrintSettings(collect, *db, qctest::tempDir() + "/none.INI", "B01", "S01", "레미콘제품생산배합량검사",
                              "All");
    EXPECT_NE(collect.findObject("Page2KuljaeBox_Line_S2"), nullptr);
    EXPECT_NE(collect.findObject("Page3KuljaeBox_Line_S2"), nullptr);
    EXPECT_EQ(collect.findMemo("Page2Prn_Title")->text, " 레미콘제품생산배합량검사");
    EXPECT_EQ(collect.findMemo("Page2SITE_NM")->text, "한빛레미콘");
    ASSERT_TRUE(collect.prepare());
    ASSERT_EQ(collect.preparedPages().size(), 2u);

    auto count = [&](int page, const QString& text) {
        int n = 0;
        // The kind is tested before the cast because a page also holds items that are not memos.
        // An item counts once however often the text occurs in it.
        for (const auto& item : collect.preparedPages()[page].items)
            n += item->kind() == ComponentKind::Memo && static_cast<ReportMemo&>(*item).text.contains(text);
        return n;
    };
    // The searched text, with its two spaces, is what fillBlock writes into each block's heading,
    // so the count equals the number of visible blocks.
    EXPECT_EQ(count(0, "호  칭"), 3);
    EXPECT_EQ(count(1, "호  칭"), 1);
    EXPECT_EQ(count(1, "특기사항"), 2); // caption and remarks: the chain goes on past the hidden blocks
    // The tenth column of block 1 ends at 17.7 cm.
    for (const auto& item : collect.preparedPages()[0].items)
        if (item->name == "Page2T1_10") {
            // Column 10 starts at 2.7 + 9 × 1.5 = 16.2 cm and is 15 - 13.5 = 1.5 cm wide.
            EXPECT_NEAR(item->right(), 17.7 * fr1cm, 1e-6);
        }

    const QString dir = qctest::keptDir();
    QString error;
    EXPECT_TRUE(exportReportPdf(collect, dir + "/production-mix.pdf", &error)) << error.toStdString();
}

} // namespace

namespace {

// Runs the same steps for two templates: three certificates each, differing in the site name,
// where every printed page must carry one stamp picture and the site name at its configured place.
TEST_P(ReportBlocksTest, FieldMixCertificatesOnePageCopyEachWithStamp)
{
    registerReportProcedures();
    db->exec("INSERT INTO bsSUBSITE (부문코드, SUBSITE_CD, SUBSITE_NM, ADDR, TEL) VALUES ('B01', 'S01', '한빛레미콘', "
             "'경기도 화성시 산업로 1', '031-000-0000')");
    QImage seal(60, 60, QImage::Format_RGB32);
    seal.fill(Qt::white);
    {
        // The inner scope destroys the painter, which ends painting before the image is saved.
        QPainter p(&seal);
        p.setPen(QPen(Qt::red, 4));
        p.drawEllipse(4, 4, 52, 52);
    }
    QByteArray jpg;
    QBuffer buf(&jpg);
    buf.open(QIODevice::WriteOnly);
    seal.save(&buf, "JPG");
    // The image is bound as a parameter because raw JPEG bytes cannot stand inside the SQL text.
    db->exec("UPDATE bsSUBSITE SET FSTAMP_IMG = ?, FSTAMP_W = 2, FSTAMP_H = 2", {jpg});
    readPrintLayout(*db, "B01", "S01", "레미콘현장배합표외부");
    db->exec("UPDATE QM_PR SET FSTAMPYN = 'Y', FSTAMP_TOP = 0, FSTAMP_LEFT = 0, FSITENM_LEFT = 2.5, FJUSO_LEFT = 2.5, "
             "FTEL_LEFT = 2.5, FSIGN_LEFT = 0");

    for (const char* file :
         {"레미콘현장배합외부성적서_선들어간것.fr3", "레미콘현장배합외부성적서_총중량_선들어간것.fr3"}) {
        SCOPED_TRACE(file);
        const QString path = QString(QC_SOURCE_DIR) + "/reports/" + file;
        Report collect;
        ASSERT_TRUE(collect.loadFromFile(path));
        for (int n = 1; n <= 3; ++n) {
            Report one;
            ASSERT_TRUE(one.loadFromFile(path));
            QHash<QString, QString> fields{
                {"수신", "대한건설"},         {"현장명", QString("한빛아파트 %1공구").arg(n)},
                {"사업장명", "한빛레미콘"},   {"사업장주소", "경기도 화성시 산업로 1"},
                {"전화번호", "031-000-0000"}, {"WC표기", "W/C"},
                {"시방WC", "50.0"},           {"재료명1", "C1"},
                {"시방재료량1", "320"},       {"현장재료량1", "320"}};
            // Memos with tag 1 are the form's fields and tagStr is the key into the table above.
            // Each is cleared first, so a field without a value prints blank instead of its
            // template text.
            for (ReportMemo* m : one.allMemos())
                if (m->tag == 1) {
                    m->clearLines();
                    if (fields.contains(m->tagStr))
                        m->text = fields.value(m->tagStr);
                }
            for (const char* band :
                 {"AggBandtitle_7", "AggBand1_7", "AggBand2_7", "AggBand3_7", "AggBand4_7", "AggBand3", "AggBand4"})
                one.findBand(band)->visible = false;
            ASSERT_NE(one.findPicture("Picture1"), nullptr);
            ASSERT_NE(one.findObject("SL14"), nullptr);
            ASSERT_NE(one.findObject("H14"), nullptr);
            one.findMemo("HER")->visible = true;
            one.findMemo("HER")->text = "확 인 자 : 김철수";
            one.findObject("KulJea_Box")->visible = false;
            Report_ClonePage(collect, *one.page(0), 1);
        }
        // The unprefixed name reaches the object on the collection's own starting page; the clones
        // had theirs hidden before they were copied.
        collect.findObject("KulJea_Box")->visible = false;
        Report_ApplyPrintSettings(collect, *db, qctest::tempDir() + "/none.INI", "B01", "S01", "레미콘현장배합표외부",
                                  "All");
        // The starting page is still present while the settings are applied, unlike in the first
        // test. Removing it now leaves the three clones.
        collect.removePage(0);
        ASSERT_TRUE(collect.prepare());
        ASSERT_EQ(collect.preparedPages().size(), 3u);
        for (int p = 0; p < 3; ++p) {
            int stamps = 0;
            bool site = false;
            for (const auto& item : collect.preparedPages()[p].items) {
                // Only pictures that hold an image count, so an empty picture frame is not taken
                // for a stamp.
                stamps += item->kind() == ComponentKind::Picture && !static_cast<ReportPicture&>(*item).image.isNull();
                // The suffix match allows for the page prefix. The left setting is 2.5 and the
                // expected position 7.5 cm, so the printed place is not the bare setting.
                site |= item->name.endsWith("SiteName") && std::abs(item->left - 7.5 * fr1cm) < 1e-6;
            }
            EXPECT_EQ(stamps, 1) << p;
            EXPECT_TRUE(site) << p;
        }
        // The second template is checked but not exported, as its PDF would carry the same file
        // name.
        if (QString(file).contains("총중량"))
            continue;
        const QString dir = qctest::keptDir();
        QString error;
        EXPECT_TRUE(exportReportPdf(collect, dir + "/field-mix.pdf", &error)) << error.toStdString();
    }
}

} // namespace

namespace {
// TEST_P bodies run only for an instantiated suite, and the fixture's unnamed namespace means that
// has to happen in this source file.
QC_INSTANTIATE_DB_SUITE(ReportBlocksTest);
} // namespace

} // namespace report_report_blocks_test
