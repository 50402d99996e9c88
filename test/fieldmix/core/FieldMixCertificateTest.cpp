/*
 * Tests the printed field-mix certificate, from single texts up to whole sets of pages. The first
 * tests call the text, pair, material and template functions on records and reports filled by
 * hand. The page tests send a report through FieldMixCertificate_PrintRow, which yields the texts
 * by name, and then FieldMixCertificate_FillPage, which lays them out on a loaded template. One
 * test starts from a calculated result instead, and the database test drives the whole run through
 * FieldMixCertificate_Build. Korean texts are compared exactly, so their leading and inner blanks
 * count.
 */
#include "CertificateDemo.h"

#include "common/Shots.h"
#include "common/TestDb.h"
#include "report/core/PrintSettings.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace fieldmix_field_mix_certificate_test {

namespace {

QString reportsDir()
{
    return QC_SOURCE_DIR + "/reports";
}

// A report folder holding only the given templates (copied from the repository's).
QString folderWith(const QString& name, const QStringList& files)
{
    const QString dir = qctest::tempDir() + QLatin1Char('/') + name;
    // An earlier run may have left this folder with other templates. They would change which file
    // the template choice finds, and QFile::copy does not replace an existing file, so the folder
    // is emptied before copying.
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    for (const QString& f : files)
        QFile::copy(reportsDir() + QLatin1Char('/') + f, dir + QLatin1Char('/') + f);
    return dir;
}

// The four templates differ in two ways: with or without total weights, and plain or ruled.
// TemplateChoice pins that the totals setting decides the first and the content of the folder the
// second.
const QString kPlain = QStringLiteral("레미콘현장배합외부성적서.fr3");
const QString kPlainTotals = QStringLiteral("레미콘현장배합외부성적서_총중량.fr3");
const QString kRuled = QStringLiteral("레미콘현장배합외부성적서_선들어간것.fr3");
const QString kRuledTotals = QStringLiteral("레미콘현장배합외부성적서_총중량_선들어간것.fr3");

// Reports with k materials in use, named M1 … Mk (in the columns C1, C2, C3, B1 …).
FieldMixCertificateReport withMaterials(int k)
{
    // k must fit the materials array, since the loop does not check it. M3, for example, gets 102
    // as its specified amount and 103 as its field amount.
    FieldMixCertificateReport r;
    for (int i = 0; i < k; ++i) {
        r.materials[i].symbol = QStringLiteral("M%1").arg(i + 1);
        r.materials[i].specified = QString::number(100 + i);
        r.materials[i].field = QString::number(101 + i);
        // Columns 6 to 8 are the waters W1 to W3, whose printed specified amount comes from
        // specifiedWater. Without this copy a listed water would lose its amount; with it, M7
        // carries 106 in both places.
        if (i >= 6 && i < 9)
            r.specifiedWater[i - 6] = r.materials[i].specified;
    }
    return r;
}

TEST(FieldMixCertificate, WaterTextFromRatiosAndSludge)
{
    // Blank ratios are skipped, so 70, blank, 30 gives W1:W3 = 70:30 without W2. The ratio part
    // needs wgrateYn to be W사용비율설정, while the sludge part follows dwbjYn: with 2.5 and 4 both
    // filled in, 보정함 비율농도 prints the 4 and its G variant prints the 2.5.
    struct Case
    {
        const char* wgrate;
        const char* w[3];
        const char* dwbj;
        const char* ad;
        const char* sc;
        const char* expected;
    } cases[] = {
        {"W사용비율설정", {"70", "", "30"}, "보정안함", "", "", "W비율(%) W1:W3 = 70:30"},
        {"설정안함", {"70", "", "30"}, "보정안함", "", "", ""},
        {"W사용비율설정",
         {"70", "", "30"},
         "보정함 일반식",
         "2.5",
         "",
         "W비율(%) W1:W3 = 70:30    슬러지 농도(SC)(%):2.5"},
        {"설정안함", {"", "", ""}, "보정함 비율농도", "2.5", "4", " 관리고형분율(PSSP)(%):4"},
        {"설정안함", {"", "", ""}, "보정함 비율농도 G", "2.5", "4", " 관리슬러지농도(PSC)(%):2.5"},
        // the measured rule drops the water part when a managed concentration is given
        {"W사용비율설정", {"70", "", "30"}, "보정함 측정농도", "2.5", "4", "관리슬러지농도(%):2.5   관리고형분율(%):4"},
        {"W사용비율설정", {"70", "", "30"}, "보정함 측정농도", "", "4", "W비율(%) W1:W3 = 70:30   관리고형분율(%):4"},
        {"W사용비율설정", {"70", "", "30"}, "보정함 측정농도", "", "", "W비율(%) W1:W3 = 70:30"},
    };
    for (const Case& c : cases) {
        FieldMixCertificateRecord rec;
        rec.wgrateYn = QString::fromUtf8(c.wgrate);
        rec.dwbjYn = QString::fromUtf8(c.dwbj);
        rec.adWater = QString::fromUtf8(c.ad);
        rec.solidC = QString::fromUtf8(c.sc);
        for (int k = 0; k < 3; ++k) {
            rec.fine[k].wBi = QString::fromUtf8(c.w[k]);
            // waterSymbol stays empty in these cases, so the names in the text have to come from
            // the captions.
            rec.waterCaption[k] = QStringLiteral("W%1").arg(k + 1);
        }
        EXPECT_EQ(FieldMixCertificate_WaterText(rec), QString::fromUtf8(c.expected)) << c.dwbj << " " << c.ad;
    }
    FieldMixCertificateRecord named;
    named.wgrateYn = QStringLiteral("W사용비율설정");
    named.fine[0].wBi = QStringLiteral("80");
    named.fine[1].wBi = QStringLiteral("20");
    // Water 1 has a symbol and no caption, water 2 a caption and no symbol, so each name must come
    // from whichever of the two is filled.
    named.waterSymbol[0] = QStringLiteral("상수도");
    named.waterCaption[1] = QStringLiteral("W2");
    EXPECT_EQ(FieldMixCertificate_WaterText(named), QStringLiteral("W비율(%) 상수도:W2 = 80:20"));
}

TEST(FieldMixCertificate, AggregatePairsAndRatio)
{
    FieldMixCertificateRecord rec;
    rec.bj1 = QStringLiteral("입도보정4");
    const char* fineRatio[4] = {"40", "60", "", ""};
    const char* coarseRatio[4] = {"70", "", "", "30"};
    for (int k = 0; k < 4; ++k) {
        // The first text of a fine aggregate labels r.a, the second of a coarse one labels r.b,
        // and the third labels r.c or r.d. The fifth is the ratio. Numbering the labels by row
        // makes a mix-up of rows visible in the expected texts.
        rec.fine[k] = {QStringLiteral("잔%1").arg(k + 1), "", QStringLiteral("c%1").arg(k + 1), "", fineRatio[k], {}};
        rec.coarse[k] = {"", QStringLiteral("b%1").arg(k + 1), QStringLiteral("d%1").arg(k + 1), "", coarseRatio[k],
                         {}};
    }
    FieldMixCertificateReport r;
    r.bj1 = QStringLiteral("입도보정4");
    r.materials[9].specified = "480";  // S1
    r.materials[10].specified = "320"; // S2
    r.materials[13].specified = "950"; // G1 prints "25G"
    r.materials[16].symbol = "13G";    // G4, by its symbol alone
    r.a[0] = "2.5";
    r.b[0] = "3.2";
    r.c[0] = "4.1";
    r.d[3] = "0.8";
    const FieldMixCertificatePairs p = FieldMixCertificate_Pairs(rec, r);
    // Pairs 1, 2 and 4 are in use, so lastPair is the highest pair in use and not their number,
    // which would be 3. The empty pair 3 keeps its place between them.
    EXPECT_EQ(p.lastPair, 4);
    EXPECT_EQ(p.texts["잔골재기호1"], " S1");
    EXPECT_EQ(p.texts["굵은골재기호1"], " 25G");
    EXPECT_EQ(p.texts["굵은골재기호2"], " 40G"); // the side not in use takes its caption
    EXPECT_EQ(p.texts["잔골재기호3"], "");       // neither side in use: the pair prints empty
    EXPECT_EQ(p.texts["잔골재기호4"], " S4");
    // widths count code-page-949 bytes: "잔1" takes three of the ten
    EXPECT_EQ(p.texts["남은율1"], "       잔1 = 2.5");
    EXPECT_EQ(p.texts["통과율1"], "        b1 = 3.2");
    // Surface-moisture labels are padded to five bytes, not ten: three blanks and the two of "c1".
    EXPECT_EQ(p.texts["잔골재표면수1"], "   c1 = 4.1");
    EXPECT_EQ(p.texts["굵은골재표면수4"], "   d4 = 0.8");
    // The function is not given the report, so "13G", known from r.materials alone, must reach it
    // through the pair texts. Aggregates with a blank ratio, such as S3 and 40G, are left out.
    EXPECT_EQ(FieldMixCertificate_AggregateRatio(rec, p.texts), "S1:40,S2:60, 25G:70, 13G:30");
    // The ratio line depends on the record's own grading mode; the report's bj1 is still mode 4
    // here and plays no part.
    rec.bj1 = QStringLiteral("입도보정1");
    EXPECT_EQ(FieldMixCertificate_AggregateRatio(rec, p.texts), "");

    r.bj1 = QStringLiteral("입도보정3");
    // Mode 3 takes its ready-made text from ipdo3A. r.a[0] still holds 2.5, so the longer value
    // proves the source, and the label is no longer padded.
    r.ipdo3A[0] = "2.5,1.1";
    EXPECT_EQ(FieldMixCertificate_Pairs(rec, r).texts["남은율1"], "잔1 = 2.5,1.1");

    // grading mode 7: cross contents over the aggregates of the other kind in use
    r.bj1 = QStringLiteral("입도보정7-1");
    // In mode 7, sg is indexed by the aggregate of the other kind: fine[0].sg[0] is the content of
    // S1 against G1. Unused 40G gets no entry, while 13G, in use without a content, prints its
    // name, a colon and a blank. A content of one blank, as in coarse[0].sg[1], prints just like
    // an empty one.
    rec.fine[0].sg[0] = "3.1";
    rec.coarse[0].sg[1] = " ";
    const FieldMixCertificatePairs p7 = FieldMixCertificate_Pairs(rec, r);
    EXPECT_EQ(p7.texts["잔골재기호1"], "S1");
    EXPECT_EQ(p7.texts["남은율1"], " 25G:3.1,13G: ");
    EXPECT_EQ(p7.texts["통과율1"], " S1: ,S2: ");
    EXPECT_EQ(p7.texts["잔골재표면수1"], "c1 = 4.1");
}

TEST(FieldMixCertificate, MaterialsUnderThePrintRule)
{
    FieldMixCertificateReport r;
    r.materials[0] = {"OPC", "330", "330"};
    r.materials[1] = {"C2", "", ""};       // symbol equal to its caption, no quantity
    r.materials[2] = {"슬래그", "", ""};   // symbol only
    r.materials[6] = {"", "168.5", "151"}; // W1: the designed water prints
    r.specifiedWater[0] = "170";
    r.materials[13] = {"", "950", "958"}; // G1 under its caption
    struct Case
    {
        const char* rule;
        // The empty rule and "1" keep the materials that have a quantity. 기호+배합기준 also lets in
        // those with just a symbol, and 사용자기호+배합기준 does so unless the symbol repeats the caption,
        // which drops C2. Columns with neither stay out even under 모두.
        const char* names;
    } cases[] = {{"", "OPC,W1,25G"},
                 {"1", "OPC,W1,25G"},
                 {"기호+배합기준", "OPC,C2,슬래그,W1,25G"},
                 {"사용자기호+배합기준", "OPC,슬래그,W1,25G"},
                 {"모두", "OPC,C2,슬래그,W1,25G"}};
    for (const Case& c : cases) {
        QStringList names;
        for (const auto& m : FieldMixCertificate_Materials(r, QString::fromUtf8(c.rule)))
            names << m.name;
        EXPECT_EQ(names.join(','), QString::fromUtf8(c.names)) << c.rule;
    }
    const auto listed = FieldMixCertificate_Materials(r, "");
    // W1 is second because C2 and 슬래그 drop out under the empty rule. Its specified amount is the
    // 170 of specifiedWater, not the 168.5 held with the material; the field amount has no such
    // substitute.
    EXPECT_EQ(listed[1].specified, "170");
    EXPECT_EQ(listed[1].field, "151");

    // The list stops at sixteen materials, so M17 to M20 fall off the end. The size is asserted
    // first because last() needs a list that is not empty.
    const auto many = FieldMixCertificate_Materials(withMaterials(20), "");
    ASSERT_EQ(many.size(), 16);
    EXPECT_EQ(many.last().name, "M16");
}

TEST(FieldMixCertificate, PrintRowHeaderValues)
{
    FieldMixCertificateRecord rec;
    rec.insptTime = "07:30";
    // The first element names std::pair because the bare braces after it give the compiler no type
    // to deduce. The last kind has blanks around it and must give the same label as "WC".
    for (const auto& [kind, label] : {std::pair{"WC", "W/C"}, {"W/B", "W/B"}, {"", ""}, {" WC ", "W/C"}}) {
        FieldMixCertificateReport r;
        r.custNm = "대한건설";
        r.fildNm = "한빛아파트";
        r.wcKind = QString::fromUtf8(kind);
        r.sa = "45.7";
        const auto row = FieldMixCertificate_PrintRow(rec, r, "", {"한빛레미콘", "화성시", "031"});
        EXPECT_EQ(row["WC표기"], QString::fromUtf8(label)) << kind;
        EXPECT_EQ(row["현장명"], "대한건설 / 한빛아파트");
        EXPECT_EQ(row["현장SA"], "45.7");
        EXPECT_EQ(row["사업장주소"], "화성시");
        EXPECT_EQ(row["배합설정시간"], "07:30");
    }
    // Pins the number of print fields; a caption added or removed has to be matched here.
    EXPECT_EQ(FieldMixCertificate_PrintCaptions().size(), 91);
}

TEST(FieldMixCertificate, TemplateChoice)
{
    const QString all = folderWith("all", {kPlain, kPlainTotals, kRuled, kRuledTotals});
    const QString plain = folderWith("plain", {kPlain, kPlainTotals});
    // The folder holds both kinds, and the ruled template wins; the plain one is used when no
    // ruled one is there. The slash in the comparison makes the whole file name match, not just
    // its ending.
    EXPECT_TRUE(FieldMixCertificate_TemplateFile(all, "인쇄안함").endsWith("/" + kRuled));
    EXPECT_TRUE(FieldMixCertificate_TemplateFile(all, "인쇄함").endsWith("/" + kRuledTotals));
    EXPECT_TRUE(FieldMixCertificate_TemplateFile(plain, "인쇄안함").endsWith("/" + kPlain));
    EXPECT_TRUE(FieldMixCertificate_TemplateFile(plain, "인쇄함").endsWith("/" + kPlainTotals));
}

// The material table spans 3.2 cm to 17.2 cm (16.5 cm with totals), in equal columns, the last ending on the edge;
// names stand on their column, names beyond the listed materials take no room and draw no line.
TEST(FieldMixCertificate, MaterialColumnsOnEveryTemplate)
{
    struct Case
    {
        QString file;
        const char* totals;
        int materials;
        // Both in centimetres. Five columns take (17.2 - 3.2) / 5 = 2.8 each, or (16.5 - 3.2) / 5
        // = 2.66 with totals.
        double width, end;
    } cases[] = {{kPlainTotals, "인쇄함", 5, 2.66, 16.5},   {kRuledTotals, "인쇄함", 5, 2.66, 16.5},
                 {kPlain, "인쇄안함", 5, 2.8, 17.2},        {kRuled, "인쇄안함", 5, 2.8, 17.2},
                 {kRuled, "인쇄안함", 16, 14.0 / 16, 17.2}, {kRuledTotals, "인쇄함", 16, 13.3 / 16, 16.5},
                 {kPlain, "인쇄안함", 16, 14.0 / 16, 17.2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString() + " " + std::to_string(c.materials));
        Report page;
        ASSERT_TRUE(page.loadFromFile(reportsDir() + "/" + c.file));
        // Two materials more than the page is laid out for. In the five-column cases the row
        // therefore has texts for M6 and M7, and the page must suppress them; in the
        // sixteen-column cases the limit of the list cuts them off.
        FieldMixCertificateReport r = withMaterials(c.materials + 2);
        r.totalPrint = QString::fromUtf8(c.totals);
        int count = 0, last = 0;
        const auto row = FieldMixCertificate_PrintRow({}, r, "", {}, &count, &last);
        ASSERT_EQ(count, std::min(16, c.materials + 2));
        // Gets c.materials and not count, so the layout has to follow the number passed in and not
        // the names present in the row.
        FieldMixCertificate_FillPage(page, r, row, c.materials, last, QString());
        for (int n = 1; n <= c.materials; ++n)
            for (const char* base : {"SL", "S", "HL", "H"}) {
                const ReportComponent* o = page.findObject(QString::fromLatin1(base) + QString::number(n));
                ASSERT_NE(o, nullptr) << base << n;
                EXPECT_TRUE(o->visible);
                // The third of five columns with totals starts at 3.2 + 2 x 2.66 = 8.52 cm. The
                // last column is checked by its right edge instead of its width, which pins the
                // end of the table.
                EXPECT_NEAR(o->left, (3.2 + (n - 1) * c.width) * fr1cm, 1e-6) << base << n;
                if (n < c.materials)
                    EXPECT_NEAR(o->width, c.width * fr1cm, 1e-6) << base << n;
                else
                    EXPECT_NEAR(o->right(), c.end * fr1cm, 1e-6) << base << n;
            }
        for (const ReportMemo* m : page.allMemos()) {
            if (!m->tagStr.startsWith("재료명"))
                continue;
            // Skips the three characters of 재료명, so a tag ending in 12 gives 12.
            const int n = m->tagStr.mid(3).toInt();
            if (n <= c.materials) {
                EXPECT_TRUE(m->visible);
                EXPECT_EQ(m->text, QStringLiteral("M%1").arg(n));
                EXPECT_NEAR(m->left, page.findObject(QStringLiteral("SL%1").arg(n))->left, 1e-6);
            } else {
                EXPECT_EQ(m->width, 0) << n;
                EXPECT_EQ(m->frame.sides, unsigned(FrameNone)) << n;
                EXPECT_TRUE(m->text.isEmpty());
            }
        }
        if (c.materials < 14) {
            EXPECT_FALSE(page.findObject("SL14")->visible);
        }
    }
}

TEST(FieldMixCertificate, BandsPicturesRemarksAndConfirmer)
{
    Report page;
    ASSERT_TRUE(page.loadFromFile(reportsDir() + "/" + kRuled));
    FieldMixCertificateReport r = certificateDemoReport();
    r.sheets[1].height.clear(); // a blank height: the band is one and a half times the picture's top
    const auto row = FieldMixCertificate_PrintRow(certificateDemoRecord(), r, "", {}, nullptr, nullptr);
    FieldMixCertificate_FillPage(page, r, row, 5, 2, "확인 confirmation : 김철수");
    // The last pair is 2 and the mode is an ordinary one, so the rows of pairs 3 and 4 and the
    // mode-7 bands must disappear.
    for (const char* hidden : {"AggBandtitle_7", "AggBand1_7", "AggBand4_7", "AggBand3", "AggBand4", "KulJea_Box"})
        EXPECT_FALSE(page.findObject(hidden)->visible) << hidden;
    for (const char* shown : {"AggBandtitle", "AggBand1", "AggBand2"})
        EXPECT_TRUE(page.findObject(shown)->visible) << shown;
    const ReportPicture* p1 = page.findPicture("Picture1");
    ASSERT_TRUE(p1->hasDrawing());
    EXPECT_NEAR(p1->width, 17.2 * fr1cm, 1e-6); // SITE_NM is wider than 17 cm in this template
    EXPECT_NEAR(page.findBand("calc_band1")->height, p1->top * 1.5 + r.sheets[0].height.toDouble(), 1e-6);
    EXPECT_NEAR(page.findBand("calc_band2")->height, page.findPicture("Picture2")->top * 1.5, 1e-6);
    EXPECT_EQ(page.findMemo("SP_MEMO")->text, r.spMemo);
    EXPECT_EQ(page.findMemo("HER")->text, "확인 confirmation : 김철수");

    // grading mode 7 with one pair: the ordinary layout goes, and the mode-7 rows after the first
    Report page7;
    // Loaded afresh because FillPage changes the page in place, and bands hidden by the first call
    // would blur what the second one does.
    ASSERT_TRUE(page7.loadFromFile(reportsDir() + "/" + kRuled));
    r.bj1 = "입도보정7-1";
    r.spMemo.clear();
    page7.findMemo("SP_MEMO")->text = "template text";
    // The row was built before the mode changed, so the switch of bands must come from r.bj1. With
    // the remarks cleared, the text already in SP_MEMO has to survive.
    FieldMixCertificate_FillPage(page7, r, row, 5, 1, "");
    for (const char* hidden : {"AggBandtitle", "AggBand1", "AggBand2_7"})
        EXPECT_FALSE(page7.findObject(hidden)->visible) << hidden;
    EXPECT_TRUE(page7.findObject("AggBand1_7")->visible);
    EXPECT_EQ(page7.findMemo("SP_MEMO")->text, "template text");
}

// A computed report reaches the certificate's rows: symbols, specified rows (waters split, and as designed), field
// rows, 5-mm values, unit masses, worksheets with their heights, the options it was computed with.
TEST(FieldMixCertificate, FromTheIssueCalculation)
{
    const FieldMixInput in = certificateDemoInput();
    const FieldMixResult res = FieldMix_CalcIssue(in, {});
    const FieldMixCertificateReport r = FieldMixCertificate_FromResult(in, res);
    const int w1 = fieldmix::certificateColumnIndex("W1");
    const int ad1 = fieldmix::certificateColumnIndex("AD1");
    EXPECT_EQ(r.specifiedWater[0], "170");
    // Two different waters: specifiedWater keeps the designed 170, while the material's specified
    // amount is the share worked out by the calculation.
    EXPECT_EQ(r.materials[w1].specified, res.specifiedWater[0]);
    // The result is indexed by slot and the certificate by its own columns, so each side needs its
    // own lookup; one index must not be used for both.
    EXPECT_EQ(r.materials[w1].field, res.field[fieldmix::slotIndex("W1")]);
    // Guards the comparison above, which two empty strings would also pass.
    EXPECT_FALSE(r.materials[w1].field.isEmpty());
    EXPECT_EQ(r.materials[ad1].symbol, "감수제");
    EXPECT_EQ(r.materials[fieldmix::certificateColumnIndex("G1")].specified, "950");
    EXPECT_EQ(r.a[1], "1.8");
    EXPECT_EQ(r.d[0], "0.8");
    EXPECT_EQ(r.total2, res.TOTAL_FIELD);
    EXPECT_EQ(r.bj1, "입도보정1");
    for (int k = 0; k < 3; ++k) {
        EXPECT_FALSE(r.sheets[k].picture.isNull()) << k;
        EXPECT_GT(r.sheets[k].height.toDouble(), 0) << k;
    }
}

class FieldMixCertificateDbTest : public qctest::DbTest
{
};

// A day's certificates on each of the four templates: one page per report with the site's texts, the stamp
// settings of the layout, a missing template named in the message. The PDFs are written for a look.
TEST_P(FieldMixCertificateDbTest, RunsOnEveryTemplateAndNamesAMissingOne)
{
    registerReportProcedures();
    // The codes must equal buMunCode and subsiteCd of the job below, since the name stored here is
    // expected on the printed page.
    db->exec("INSERT INTO bsSUBSITE (부문코드, SUBSITE_CD, SUBSITE_NM, ADDR, TEL) VALUES ('B01', 'S01', '한빛레미콘', "
             "'경기도 화성시 산업로 1', '031-000-0000')");
    const QString outDir = qctest::keptDir();

    FieldMixCertificateJob job;
    job.buMunCode = "B01";
    job.subsiteCd = "S01";
    job.prIniFile = qctest::tempDir() + "/none.INI";
    job.printOptions.confirmer = "김철수";
    job.record = certificateDemoRecord();
    job.reports = {certificateDemoReport(), certificateDemoReport("한빛건설 현장사무소"), certificateDemoReport()};
    job.reports[1].bj1 = "입도보정7-1";
    FieldMixCertificateReport sixteen = certificateDemoReport("16종 재료");
    const FieldMixCertificateReport many = withMaterials(18);
    // Keeps the demo report's other fields and swaps in 18 materials. The designed waters are
    // copied along because the waters print from them.
    std::copy(std::begin(many.materials), std::end(many.materials), std::begin(sixteen.materials));
    std::copy(std::begin(many.specifiedWater), std::end(many.specifiedWater), std::begin(sixteen.specifiedWater));
    job.reports.append(sixteen);
    job.currentRowRemarks = "현재 행의 특기사항";
    struct Case
    {
        const char* name;
        QStringList files;
        const char* totals;
    } cases[] = {{"plain", {kPlain, kPlainTotals}, "인쇄안함"},
                 {"plain-totals", {kPlain, kPlainTotals}, "인쇄함"},
                 {"ruled", {kPlain, kPlainTotals, kRuled, kRuledTotals}, "인쇄안함"},
                 {"ruled-totals", {kPlain, kPlainTotals, kRuled, kRuledTotals}, "인쇄함"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        job.reportDir = folderWith(c.name, c.files);
        job.record.totalPrint = QString::fromUtf8(c.totals);
        // The layout reads the report's setting and the template choice the record's, so both are
        // changed together to keep page and template in step.
        for (auto& r : job.reports)
            r.totalPrint = job.record.totalPrint;
        Report collect;
        const FieldMixCertificateOutcome out = FieldMixCertificate_Build(collect, *db, job);
        ASSERT_TRUE(out.error.isEmpty()) << out.error.toStdString();
        EXPECT_EQ(out.printed, 4);
        EXPECT_EQ(out.editorRemarks, "현재 행의 특기사항"); // not the remarks of the last report printed
        // Asserted before pages 1 and 3 are indexed below.
        ASSERT_EQ(collect.preparedPages().size(), 4u);
        QStringList texts;
        for (const auto& item : collect.preparedPages()[1].items)
            if (item->kind() == ComponentKind::Memo)
                texts << static_cast<const ReportMemo&>(*item).text;
        EXPECT_TRUE(texts.contains("한빛건설 현장사무소"));
        EXPECT_TRUE(texts.contains("한빛레미콘"));
        EXPECT_TRUE(texts.contains("대한건설 / 한빛아파트 2공구"));
        EXPECT_TRUE(texts.contains("확인 confirmation : " + QString(20, ' ') + "김철수"));
        QStringList last;
        for (const auto& item : collect.preparedPages()[3].items)
            if (item->kind() == ComponentKind::Memo)
                last << static_cast<const ReportMemo&>(*item).text;
        EXPECT_TRUE(last.contains("M16"));
        EXPECT_FALSE(last.contains("M17"));
        // The PDF names do not contain the backend, so one backend writes them and the others do
        // not overwrite them.
        if (GetParam() == "SQLite") {
            QString error;
            EXPECT_TRUE(exportReportPdf(collect, outDir + "/field-mix-certificate-" + c.name + ".pdf", &error))
                << error.toStdString();
        }
    }

    job.reportDir = folderWith("none", {});
    // The reports still carry 인쇄함 from the last case, yet the message must name the template
    // without totals: the record's setting chooses the file.
    job.record.totalPrint = "인쇄안함";
    Report collect;
    const FieldMixCertificateOutcome missing = FieldMixCertificate_Build(collect, *db, job);
    EXPECT_EQ(missing.printed, 0);
    EXPECT_TRUE(missing.error.contains(kPlain)) << missing.error.toStdString();
    job.reports.clear();
    EXPECT_EQ(FieldMixCertificate_Build(collect, *db, job).printed, 0);
}

QC_INSTANTIATE_DB_SUITE(FieldMixCertificateDbTest);

} // namespace

} // namespace fieldmix_field_mix_certificate_test
