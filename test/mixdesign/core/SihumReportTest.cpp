/*
 * Checks the trial report in three steps: the template's named objects and how its pages break,
 * the texts the print step writes in both modes, and a page and graph added at run time. Each test
 * loads the template into a report of its own, and the inputs are written out in the tests instead
 * of read from a database. Filling code reaches the template by object name, so renaming or moving
 * an object in the template shows up here first.
 */
#include "mixdesign/trial/core/SihumReport.h"

#include "common/TestDb.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "report/core/ReportMemos.h"
#include "report/core/ReportServices.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

namespace mixdesign_sihum_report_test {

using namespace mixdesign;

namespace {

// Takes the report by reference because ASSERT_TRUE needs a void function. A failed load leaves
// only this helper, and the test goes on with the failure recorded.
void load(Report& r)
{
    ASSERT_TRUE(r.loadFromFile(QString(QC_SOURCE_DIR) + "/reports/" + SihumReport_File()))
        << r.lastError().toStdString();
}

} // namespace

// The template holds every object the calculation, the relation, the slump variants and the print address, on 14
// A4 pages whose bodies fit the sheet the print settings leave (margins 25/0/25/20 mm): an unfilled report prepares
// one sheet per visible page, no more.
TEST(SihumReportTest, TemplateHoldsTheNamedObjects)
{
    Report r;
    load(r);
    // Fatal, because pages 12 and 13 are fetched by index right after.
    ASSERT_EQ(r.pageCount(), 14);
    // Index and name do not run together: the page at index 12 is called Page10 and the one at 13
    // Page11, though Page12 and Page13 exist as well. Code must not derive one from the other.
    EXPECT_EQ(r.page(12)->name, "Page10"); // sections 12 and 13: the slump variants
    EXPECT_EQ(r.page(13)->name, "Page11");
    for (const char* p : {"Page10", "Page11", "Page12", "Page13"})
        EXPECT_NE(r.findObject(p), nullptr) << p;
    // These three bands make up the page that is copied for further slump variants, so they must
    // stay together on it. The header names San13_1Band as its child, which ties the body to it.
    EXPECT_EQ(r.findBand("PageHeader11")->page(), r.page(13));
    EXPECT_EQ(r.findBand("San13_1Band")->page(), r.page(13));
    EXPECT_EQ(r.findBand("PageFooter11")->page(), r.page(13));
    EXPECT_EQ(r.findBand("PageHeader11")->childName, "San13_1Band");

    // Names are only collected here and in the loops below, then looked up in one pass, so a
    // single run reports every absent one.
    QStringList names = {"Chisu",
                         "Kangdo",
                         "Slump",
                         "Slump_Title",
                         "Slump_ETitle",
                         "Slumps",
                         "Susin",
                         "COPY_SOURCE",
                         "San4",
                         "San5",
                         "San6_Sa_Gubun",
                         "San6_Sa_Gubun_eng",
                         "San6_Sa_Kesan",
                         "San6_Sa_Data",
                         "San6_Sa_KData",
                         "San6_W_Kesan",
                         "San6_W_Data",
                         "San6_W_KData",
                         "San7_5_Title",
                         "San7_5_Title_Eng",
                         "San7_5_2_Title",
                         "San7_5_2_Title_eng",
                         "San8_1_Title",
                         "San8_1_Wc",
                         "San8_1",
                         "San8_2_Wc",
                         "San8_2",
                         "San8_3_Wc",
                         "San8_3",
                         "San9_2_Wc",
                         "San9_2_Sa",
                         "San9_2_Avg",
                         "San9_2_Bigo",
                         "San9_2_Danyee",
                         "San9_2_Remark",
                         "San9_3_Gubun",
                         "San9_3_Wc",
                         "San9_3_Xi",
                         "San9_3_Yi",
                         "San9_3_Xi2",
                         "San9_3_XiYi",
                         "San9_3_KESAN_A_KESAN",
                         "San9_3_KESAN_A_KESAN2",
                         "San9_3_KESAN_B_KESAN",
                         "San9_3_KESAN_B_KESAN2",
                         "San9_3_KESAN_A_VALUE",
                         "San9_3_KESAN_B_VALUE",
                         "San9_3_KESAN_WC_VALUE",
                         "San9_3_kesan_Wc_Kesan",
                         "San9_3_kesan_Wc_Kesan_eng",
                         "San9_3_kesan_Wc_Kesan2",
                         "KwanKesikGraph_GraphImage",
                         "KwanKesikGraph_KKangdoDanyeeLabel",
                         "KwanKesikGraph_ReportTitle",
                         "KwanKesikGraph_ReportTitle_Eng",
                         "KwanKesikGraph_GraphLabel2_Eng",
                         "KwanKesikGraph_GraphLabel3_Eng",
                         "KwanKesikGraph_GraphLabel4_Eng",
                         "San11_1",
                         "San11_3_Wc_Title",
                         "San12_Title",
                         "San12_Title_Eng",
                         "San12_1_1_Title",
                         "San12_1_1",
                         "San12_1_1_eng",
                         "San12_1_Slump",
                         "San12_1_Kesu",
                         "San12_1_Kesan",
                         "San12_1_W",
                         "San12_1_Slump_Title",
                         "San12_1_Slump_Title_eng",
                         "San12_2_1",
                         "San12_2_Slump",
                         "San12_2_SaBj",
                         "San12_2_SaKesan",
                         "San12_2_Sa",
                         "San12_2_WKesan",
                         "San12_2_W",
                         "San12_2_Slump_Title",
                         "San12_2_Slump_Title_eng",
                         "San12_3_1_Title",
                         "San12_3_1_Title_Eng",
                         "San12_3_Slump",
                         "San12_3_Wc_Data",
                         "San12_3_Sa_Data",
                         "San12_3_Total_Data",
                         "San13_1_1",
                         "San13_1_2",
                         "San13_1_3",
                         "San13_1_4_Total_Data",
                         "San13_1_5_Total_Data",
                         "San13_1_5_Litter",
                         "San1_Slump_Title",
                         "San1_Slump_Title_eng",
                         "San2_Slump_Bj_Title",
                         "San2_Slump_Bj_Title_eng"};
    for (const char* n : {"Serkeno", "Kangdo", "Slump", "chisu", "Air", "BKangdo_gb", "Wc_gb", "Serke_dt", "Serkeja_nm",
                          "Con_gb", "B_Item_nm", "Remark"})
        names << QStringLiteral("San1_") + n;
    for (const char* n : {"Kijunsa", "Kijunwc", "Kijunw", "KijunJoripYul", "KijunAir", "YoungJukAir", "SerkeAir",
                          "Slump_Bj", "Beahap_Gb", "BKangdo_Bj", "W_Bj", "BKangdo_bj_Danyee", "KKangdo_Danyee",
                          "KKangdo", "KwanA_Title", "KwanB_Title", "KwanA", "KwanB"})
        names << QStringLiteral("San2_") + n;
    // Seven columns, each with a second memo for the English text.
    for (int c = 1; c <= 7; ++c)
        names << QStringLiteral("San3_%1_Data").arg(c) << QStringLiteral("San3_%1_Data_eng").arg(c);
    for (int m = 1; m <= 9; ++m)
        names << QStringLiteral("San9_2_%1").arg(m);
    for (int label = 1; label <= 5; ++label)
        names << QStringLiteral("KwanKesikGraph_GraphLabel%1").arg(label);
    // Material blocks, batch results and corrections.
    for (const QString p :
         {"San7_1_1", "San7_2_1", "San7_3_1", "San7_4_1", "San7_5_1", "San8_2_2", "San8_3_2", "San11_2"})
        for (const char* s : {"_Hangmok", "_Hangmok_eng", "_Kesan", "_Data1", "_Data2", "_Litter"})
            names << p + s;
    names << "San8_1_2_Litter";
    // One group per trial batch. The block San7_k_3 holds the correction that follows a batch, so
    // it is asked for batches 1 to 4 only: for k = 4 the names run from San7_4_3_Sa to
    // San7_4_3_HangMok_eng, and for k = 5 there are none.
    for (int k = 1; k <= 5; ++k) {
        names << QStringLiteral("San7_%1").arg(k) << QStringLiteral("San7_%1_2_Slump_Title").arg(k)
              << QStringLiteral("San7_%1_2_Slump_Title_eng").arg(k);
        for (const char* s : {"_Slump1", "_Slump2", "_SlumpAvg", "_Kongki", "_Sa", "_Worker", "_Kita", "_Bigo"})
            names << QStringLiteral("San7_%1_2").arg(k) + s;
        if (k < 5)
            for (const char* s : {"_Sa", "_W", "_HangMok", "_HangMok_eng"})
                names << QStringLiteral("San7_%1_3").arg(k) + s;
    }
    for (const QString p : {"San8_2_1", "San8_3_1"})
        for (const char* s : {"_Sa", "_W", "_HangMok"})
            names << p + s;
    // Material tables: twenty J columns each, side by side from the first.
    for (const QString t : {"San8_1_1", "San8_1_2", "San9_1", "San11_3", "San12_3", "San13_1_4", "San13_1_5"}) {
        // Right edge of the previous column. It is compared from the second column on, as the
        // first has no neighbour and only sets the starting edge.
        double right = 0;
        for (int q = 1; q <= 20; ++q) {
            const ReportComponent* d = r.findObject(t + QStringLiteral("_J%1_Data").arg(q));
            // Fatal, since the edges of the column are read next.
            ASSERT_NE(d, nullptr) << (t + QStringLiteral("_J%1_Data").arg(q)).toStdString();
            if (q > 1) {
                EXPECT_NEAR(d->left, right, 0.1) << t.toStdString() << " J" << q;
            }
            right = d->right();
            // San8_1_2 and San13_1_5 are tables without titles of their own, so only their data
            // columns are required.
            if (t != "San8_1_2" && t != "San13_1_5")
                names << t + QStringLiteral("_J%1_Title").arg(q);
        }
        // The San13 tables have no W/C and S/a columns under these names, and their totals are
        // already listed above in another spelling.
        if (!t.startsWith("San13"))
            names << t + "_WC_Data" << t + "_SA_Data" << t + "_TOTAL_Data";
    }
    names << "San9_1_WC_Title"
          << "San9_1_SA_Title"
          << "San9_1_TOTAL_Title";
    // Does not stop at the first absent name, unlike the column check, because nothing is read
    // from the object.
    for (const QString& n : names)
        EXPECT_NE(r.findObject(n), nullptr) << n.toStdString();

    // The print settings' margins: every visible page prepares into one sheet.
    for (int i = 0; i < r.pageCount(); ++i) {
        // Set on every page before prepare(), which breaks the pages by these margins. Of an A4
        // sheet's 297 mm of height, 25 at the top and 20 at the bottom leave 252 for the content.
        r.page(i)->leftMargin = 25;
        r.page(i)->rightMargin = 0;
        r.page(i)->topMargin = 25;
        r.page(i)->bottomMargin = 20;
    }
    ASSERT_TRUE(r.prepare());
    // Twelve sheets from fourteen pages: two are hidden in the template and give none. A body too
    // tall for its sheet would raise the number.
    EXPECT_EQ(r.preparedPages().size(), 12u);
}

// The print's own texts in both modes: slump or slump-flow wording, the variants' slumps of the same strength, the
// header line and the expected strengths of a "설계참고" record only, a pasted record's source.
TEST(SihumReportTest, PrintTextsByMode)
{
    // The last part of the mix code picks the wording: 150 is a slump, 600 a slump flow. The third
    // case repeats the first mix with sibang set, so what differs between the two comes from the
    // mode alone.
    struct Case
    {
        bool sibang;
        const char* mix;
        const char* slumpTitle;
        const char* slumps;
    } cases[] = {
        {false, "25-24-150", "적용 슬럼프", "120\n180"},
        {false, "25-24-600", "적용 슬럼프플로", "120\n180"},
        {true, "25-24-150", "적용 슬럼프", ""},
    };
    for (const Case& c : cases) {
        Report r;
        load(r);
        SihumPrintTexts t;
        t.sibang = c.sibang;
        t.beahapbi = c.mix;
        // Of these, 25-27-150 is left out for its strength of 27 and the empty code is passed
        // over, which leaves 120 and 180 in the order given.
        t.variantCodes = {"25-24-120", "25-27-150", "", "25-24-180"};
        // Passed in both modes, so the hidden column in the first two cases is the mode's doing
        // and not a lack of values.
        t.stageRemarks = {"33.5", "28.0", "24.1"};
        t.copySource = c.sibang ? QStringLiteral("복사원본 설계번호 2026-001 / 시험배합 QCG202612010001") : QString();
        SihumReport_PrintFill(r, t);
        EXPECT_EQ(r.findMemo("Slump_Title")->text, QString::fromUtf8(c.slumpTitle));
        // The strength is the middle part of the mix code, 24 in all three cases.
        EXPECT_EQ(r.findMemo("Kangdo")->text, "24");
        EXPECT_EQ(r.findMemo("Slumps")->text, QString::fromUtf8(c.slumps));
        EXPECT_EQ(r.findMemo("San6_Sa_Gubun")->lines().size(), 12);
        EXPECT_EQ(r.findMemo("San6_Sa_Gubun")->lines().at(2), "자갈 사용시");
        int notes = 0;
        // Found by the ending of the name, since every note has its own beginning. The text is the
        // same in both modes; only the visibility changes.
        for (ReportMemo* m : r.allMemos())
            if (m->name.endsWith("Sibang_Note")) {
                ++notes;
                EXPECT_EQ(m->visible, c.sibang);
                EXPECT_EQ(m->text, "설계참고자료 (시험결과 아님)");
            }
        // Guards the loop above, which would pass without a single check if no name matched. The
        // count equals that of the template's pages.
        EXPECT_EQ(notes, 14);
        const ReportComponent* remark = r.findObject("San9_2_Remark");
        EXPECT_EQ(remark->visible, c.sibang);
        EXPECT_EQ(r.findMemo("San9_2_Remark_Title")->text, "예상강도");
        EXPECT_EQ(r.findObject("COPY_SOURCE")->visible, c.sibang);
        if (c.sibang) {
            EXPECT_EQ(r.findMemo("San9_2_Remark")->text, "33.5\n28.0\n24.1");
            // With the expected strengths shown, the Bigo column has to begin where they end, or
            // the two would print over each other. The 0.01 allows for rounding.
            EXPECT_GE(r.findObject("San9_2_Bigo")->left, remark->right() - 0.01);
        }
    }
}

// Pages built at run time take the first page's form texts, and the graph lands in the report's picture as a drawing
// on a canvas of the picture's size.
TEST(SihumReportTest, VariantPageWordsAndGraph)
{
    Report r;
    load(r);
    // Set before SihumReport_PageWords, which takes the texts from here.
    r.findMemo("FORM_NO")->text = "QC-F-0501";
    r.findMemo("SITE_NM")->text = "한빛레미콘";
    // With fourteen pages n is 15 and the prefix "MyPage15". Copied objects are told apart by it:
    // the form memos take the number, as in FORM_NO15, and the others the prefix, as in
    // MyPage15San13_1_4_J1_Data.
    const int n = r.pageCount() + 1;
    const QString prefix = QStringLiteral("MyPage%1").arg(n);
    // Modelled on the last template page, whose header, body and footer bands are then copied onto
    // it.
    ReportPage* page = Report_NewPageLike(r, *r.page(13), prefix);
    Report_BandCopy(r, *r.findBand("PageHeader11"), *page, prefix, n);
    Report_BandCopy(r, *r.findBand("San13_1Band"), *page, prefix, n);
    Report_BandCopy(r, *r.findBand("PageFooter11"), *page, prefix, n);
    // Must follow the copies: before them FORM_NO15 and SITE_NM15 do not exist and would stay
    // without their texts.
    SihumReport_PageWords(r);
    EXPECT_EQ(r.findMemo(QStringLiteral("FORM_NO%1").arg(n))->text, "QC-F-0501");
    EXPECT_EQ(r.findMemo(QStringLiteral("SITE_NM%1").arg(n))->text, "한빛레미콘");
    EXPECT_NE(r.findMemo(prefix + "Prn_Title"), nullptr);
    EXPECT_NE(r.findMemo(prefix + "San13_1_4_J1_Data"), nullptr);

    KwankeSikGraphInput in;
    // Three measured points and the two ends of the fitted line. It rises 9.5 over 0.5, or 19 per
    // unit, so strength 36.0 is reached at 2.0 + 5.4 / 19 = 2.284, close to the optimum given as
    // 2.283.
    in.x = {2.5, 2.22, 2.0};
    in.y = {40.0, 35.0, 30.5};
    in.lineX1 = 2.5, in.lineY1 = 40.1, in.lineX2 = 2.0, in.lineY2 = 30.6;
    in.optimum = 2.283, in.fcr = 36.0;
    ASSERT_TRUE(SihumReport_Graph(r, &in));
    const ReportPicture* pic = r.findPicture(SihumReport_GraphName());
    ASSERT_TRUE(pic->hasDrawing());
    // The canvas takes the picture's width and height cut to whole numbers, so the expected size
    // is cut the same way.
    EXPECT_EQ(pic->drawingSize, QSizeF(int(pic->width), int(pic->height)));
    // The strengths no longer fall along with x: the smallest x, 2.0, now has the highest value,
    // 37.1. The graph is refused with a message, and the drawing of the first call must go too, or
    // the report would print a graph that does not belong to its figures.
    in.y = {35.4, 33.0, 37.1};
    QString message;
    EXPECT_FALSE(SihumReport_Graph(r, &in, &message));
    EXPECT_FALSE(pic->hasDrawing());
    EXPECT_FALSE(message.isEmpty());
}

} // namespace mixdesign_sihum_report_test
