// The relation record's report: its template, the material table, the specimen lines, the calculation's objects and
// both pages rendered.
#include "mixdesign/analysis/core/RelationReport.h"
#include "mixdesign/core/MixColumns.h"

#include "common/Shots.h"
#include "common/TestDb.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "report/core/ReportObjects.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace mixdesign_relation_report_test {

using namespace mixdesign;

namespace {

// ASSERT_TRUE may only stand in a function returning void, so the report comes in by reference
// instead of being returned. A failed load ends this helper alone; the calling test carries on
// with the failure recorded.
void loadRelation(Report& r)
{
    ASSERT_TRUE(r.loadFromFile(QString(QC_SOURCE_DIR) + "/reports/" + RelationReport_File()))
        << r.lastError().toStdString();
}

QString relationOutDir()
{
    const QString dir = qctest::keptDir();
    return dir;
}

// Every slot column W1 .. AD10, those named in use.
QList<RelationReportMaterial> materials(const QStringList& used)
{
    QList<RelationReportMaterial> out;
    // The order follows Mix_SlotColumns and not the order of used. Slots out of use are listed
    // too, with shown false and no values, so the fill still has them at hand when it needs more
    // columns.
    for (const QString& name : Mix_SlotColumns()) {
        RelationReportMaterial m;
        m.name = name;
        m.caption = Mix_SlotCaption(name);
        m.shown = used.contains(name);
        // One amount per stage, matching the three stages of relationData.
        if (m.shown)
            m.values = {"160", "165", "170"};
        out << m;
    }
    return out;
}

RelationDigits relationDigits()
{
    RelationDigits d;
    // printf-style formats: the first number is a minimum width, the second the decimals. 2.5
    // under "%5.3f" prints as "2.500", which fills the width exactly, so the Xi lines expected
    // below carry no leading blanks.
    d.wc = QStringLiteral("%4.1f");
    d.kangdo = QStringLiteral("%5.1f");
    d.cwA = d.cwB = QStringLiteral("%4.2f");
    d.wcA = d.wcB = QStringLiteral("%4.4f");
    d.xy = QStringLiteral("%5.3f");
    d.specimens = 3;
    return d;
}

RelationInput relationInput(const QString& wcGb)
{
    RelationInput in;
    in.wc = {40, 45, 50};
    in.kangdoAvg = {36.0, 31.5, 27.0};
    // Each ratio is the average strength over K: 36.0 / 40 = 0.900, 31.5 / 40 = 0.7875 written as
    // 0.788, 27.0 / 40 = 0.675. Change K or an average and these must follow.
    in.kangdobi = {0.900, 0.788, 0.675};
    in.wcGb = wcGb;
    in.K = 40;
    in.fcr = 30.5;
    in.beahapbi = QStringLiteral("25-24-150");
    in.unit = QStringLiteral("MPa");
    in.digits = relationDigits();
    return in;
}

// The record side of the report, with figures that agree with relationInput: the same W/C stages
// 40, 45 and 50, the same averages and the same strength ratios. The fill takes the record and the
// calculation's result separately, so a change to one has to be made in the other as well.
RelationReportData relationData()
{
    RelationReportData d;
    d.serkeNo = QStringLiteral("2026-001 - 1");
    d.beahapGb = QStringLiteral("표준배합");
    d.serkeCd = QStringLiteral("QCG-0004-7");
    d.beahapbi = QStringLiteral("25-24-150");
    d.sihumjaNm = QStringLiteral("김시험");
    d.sihumDt = QStringLiteral("2026-12-01");
    d.gubunCaption = QStringLiteral("단   계");
    d.materialGubun = d.stageGubun = {"-5", "S", "+5"};
    d.materialWc = {"40.0", "45.0", "50.0"};
    d.materialSa = {"45.0", "46.0", "47.0"};
    d.materials = materials({"W1", "C1", "S1", "S2", "G1", "AD1"});
    // The second stage has no middle specimen. Its average of 31.5 is that of the two present,
    // (30.5 + 32.5) / 2.
    d.specimens = {QStringList{"35.5", "36.0", "36.5"}, QStringList{"30.5", "", "32.5"},
                   QStringList{"27.0", "26.5", "27.5"}};
    d.kangdoAvg = {"36.0", "31.5", "27.0"};
    d.kangdobi = {"0.900", "0.788", "0.675"};
    return d;
}

// A memo that is absent comes back as "<missing NAME>", so a comparison fails showing which object
// was sought instead of dereferencing null.
QString text(const Report& r, const QString& name)
{
    const ReportMemo* m = r.findMemo(name);
    return m ? m->text : QStringLiteral("<missing %1>").arg(name);
}

} // namespace

// Two A4 pages holding every object the calculation and the print write; each prepares into one sheet.
TEST(RelationReportTest, TemplateHoldsTheNamedObjects)
{
    Report r;
    loadRelation(r);
    // Fatal, since pages 0 and 1 are fetched by index further down.
    ASSERT_EQ(r.pageCount(), 2);
    QStringList page1{"KwanKesikData_ReportTitle",
                      "KulJea_Box",
                      "SITE_NM",
                      "FORM_NO",
                      "FORM_SIZE",
                      "KwanKesikData_Kwan_1_GUBUN_Title",
                      "KwanKesikData_Kwan_1_GUBUN_Data",
                      "KwanKesikData_Kwan_1_WC_Data",
                      "KwanKesikData_Kwan_1_SA_Data",
                      "KwanKesikData_Kwan_3_Title"};
    for (int i = 1; i <= 3; ++i)
        page1 << QStringLiteral("KwanKesikData_Kwan_Data%1").arg(i);
    // Twenty material columns, each a title memo and a data memo. That is the room the table
    // offers; which of them show is decided by the fill.
    for (int j = 1; j <= 20; ++j)
        page1 << QStringLiteral("KwanKesikData_Kwan_1_J%1_Title").arg(j)
              << QStringLiteral("KwanKesikData_Kwan_1_J%1_Data").arg(j);
    for (const char* s : {"GUBUN", "Cw", "Data", "Avg", "Bigo"})
        page1 << QStringLiteral("KwanKesikData_Kwan_2_") + s;
    for (const char* s : {"GUBUN", "Xi", "Yi", "Xi2", "XiYi", "A_KESAN", "A_KESAN2", "A_Value", "B_KESAN", "B_KESAN2",
                          "B_Value", "Wc_KESAN", "Wc_KESAN2", "Wc_Value"})
        page1 << QStringLiteral("KwanKesikData_Kwan_3_") + s;
    QStringList page2{"KwanKesikGraph_ReportTitle",
                      "KwanKesikGraph_GraphImage",
                      "KwanKesikGraph_KKangdoDanyeeLabel",
                      "SITE_NM2",
                      "FORM_NO2",
                      "FORM_SIZE2"};
    for (int i = 1; i <= 5; ++i)
        page2 << QStringLiteral("KwanKesikGraph_GraphLabel%1").arg(i);
    // Pairs each name list with its zero-based page index, so an object that exists but sits on
    // the wrong page fails too.
    for (const auto& [names, page] : {std::pair{page1, 0}, {page2, 1}})
        for (const QString& n : names) {
            ReportComponent* c = r.findObject(n);
            // Stops the test at the first absent object: the next line reads its page, and the
            // column loop below uses J1 to J20 without a null check.
            ASSERT_NE(c, nullptr) << n.toStdString();
            EXPECT_EQ(c->page(), r.page(page)) << n.toStdString();
        }
    // The material columns stand side by side and flow, so hidden ones take no room.
    for (int j = 2; j <= 20; ++j) {
        const ReportComponent* prev = r.findObject(QStringLiteral("KwanKesikData_Kwan_1_J%1_Data").arg(j - 1));
        const ReportComponent* cur = r.findObject(QStringLiteral("KwanKesikData_Kwan_1_J%1_Data").arg(j));
        // Positions are floating point, so neighbouring edges may differ by up to 0.1.
        EXPECT_NEAR(cur->left, prev->right(), 0.1) << j;
        EXPECT_TRUE(cur->flowLeft) << j;
    }
    // Prepared unfilled: a body too tall for its sheet would spill over and give a third one.
    ASSERT_TRUE(r.prepare());
    EXPECT_EQ(r.preparedPages().size(), 2u);
}

// Report_JaeryoTable: the shown materials, filled to thirteen from the base slots in column order; numbers beyond
// the last one hidden.
TEST(RelationReportTest, MaterialTable)
{
    // Six used slots are filled up to thirteen with W2, C2, B1, B2, G2, G3 and AD2, each in its
    // column place and not at the end. Fifteen used slots are already past thirteen, so none is
    // added and none is cut. The gravel slots G1, G2 and G3 print their captions 25G, 40G and 20G.
    struct Case
    {
        QStringList used;
        QStringList titles;
    } cases[] = {
        {{"W1", "C1", "S1", "S2", "G1", "AD1"},
         {"W1", "W2", "C1", "C2", "B1", "B2", "S1", "S2", "25G", "40G", "20G", "AD1", "AD2"}},
        {{"W1", "W2", "C1", "C2", "C3", "B1", "B2", "S1", "S2", "S3", "G1", "G2", "G3", "AD1", "AD2"},
         {"W1", "W2", "C1", "C2", "C3", "B1", "B2", "S1", "S2", "S3", "25G", "40G", "20G", "AD1", "AD2"}},
    };
    // One result serves both cases, as they differ only in the materials.
    const RelationResult res = Kwan_Kesan(relationInput(QStringLiteral("C/W관계식")));
    for (const Case& c : cases) {
        // A fresh template per case: the first case hides columns 14 and 15, which the second must
        // show.
        Report r;
        loadRelation(r);
        RelationReportData d = relationData();
        d.materials = materials(c.used);
        RelationReport_Fill(r, d, res, relationDigits());
        QStringList titles;
        for (int j = 1; j <= 20; ++j) {
            const QString t = QStringLiteral("KwanKesikData_Kwan_1_J%1_Title").arg(j);
            const QString data = QStringLiteral("KwanKesikData_Kwan_1_J%1_Data").arg(j);
            // Columns are numbered from 1 without gaps, so the first case expects 1 to 13 visible
            // and 14 to 20 hidden, title and data alike.
            const bool used = j <= c.titles.size();
            EXPECT_EQ(r.findObject(t)->visible, used) << j;
            EXPECT_EQ(r.findObject(data)->visible, used) << j;
            if (used)
                titles << text(r, t);
        }
        EXPECT_EQ(titles, c.titles);
        // A material in use prints its three stages; a slot added to reach thirteen prints empty lines.
        EXPECT_EQ(text(r, "KwanKesikData_Kwan_1_J1_Data"), "160\n165\n170");
        // Column 2 is W2 in both cases, but only the second has it in use. In the first it was
        // added as filler, and its two line breaks keep three empty lines level with the stages
        // beside it.
        EXPECT_EQ(text(r, "KwanKesikData_Kwan_1_J2_Data"), c.used.contains("W2") ? "160\n165\n170" : "\n\n");
    }
}

// Page one's stage tables and the calculation's objects, C/W and W/C on the same record, with the W/B wording.
TEST(RelationReportTest, FilledFromTheRecordAndTheRelation)
{
    for (const char* kind : {"C/W관계식", "W/C관계식"}) {
        const bool cw = QString::fromUtf8(kind).startsWith("C/W");
        const RelationResult res = Kwan_Kesan(relationInput(QString::fromUtf8(kind)));
        ASSERT_TRUE(res.finished);
        Report r;
        loadRelation(r);
        EXPECT_TRUE(RelationReport_Fill(r, relationData(), res, relationDigits()).isEmpty());

        EXPECT_EQ(text(r, "KwanKesikData_Kwan_Data1"), "2026-001 - 1\n표준배합");
        EXPECT_EQ(text(r, "KwanKesikData_Kwan_Data3"), "김시험\n2026-12-01");
        // "1자리" specimens at width 6 with two blanks after each; one not tested keeps its place blank.
        EXPECT_EQ(text(r, "KwanKesikData_Kwan_2_Data"),
                  "  35.5    36.0    36.5  \n  30.5            32.5  \n  27.0    26.5    27.5  ");
        // Both kinds print 100 / (W/C): 100 / 40 = 2.5, 100 / 45 = 2.222, 100 / 50 = 2. C/W shows
        // two decimals padded to six characters; W/C shows four decimals, which are six characters
        // already.
        EXPECT_EQ(text(r, "KwanKesikData_Kwan_2_Cw"), cw ? "  2.50\n  2.22\n  2.00" : "2.5000\n2.2222\n2.0000");
        // The strength ratios are printed for the W/C kind only; C/W keeps three empty lines.
        EXPECT_EQ(text(r, "KwanKesikData_Kwan_2_Bigo"), cw ? "\n\n" : "0.900\n0.788\n0.675");
        EXPECT_EQ(text(r, "KwanKesikData_Kwan_2_Avg"), "36.0\n31.5\n27.0");
        EXPECT_EQ(text(r, "KwanKesikData_Kwan_3_Title"),
                  cw ? "3. C/W  관  계  식   계  산" : "3. W/C  관  계  식   계  산");
        // The result maps an object's name to its lines. With no W/B wording set, they must reach
        // the memo unchanged, joined by line breaks.
        for (auto it = res.lines.cbegin(); it != res.lines.cend(); ++it)
            EXPECT_EQ(text(r, it.key()), it.value().join(u'\n')) << it.key().toStdString();
        // A least-squares line through (2.5, 36.0), (2.222, 31.5) and (2.0, 27.0) reaches the
        // strength 30.5 near 2.185, and 100 / 2.185 is 45.8. The W/C kind ends at 45.6 on the same
        // record.
        EXPECT_EQ(text(r, "KwanKesikData_Kwan_3_Wc_Value"), cw ? "45.8" : "45.6");
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(text(r, QStringLiteral("KwanKesikGraph_GraphLabel%1").arg(i + 1)), res.labels[i]);
        EXPECT_EQ(text(r, "KwanKesikData_ReportTitle"), res.dataTitle);
        EXPECT_EQ(text(r, "KwanKesikGraph_KKangdoDanyeeLabel"), "MPa");
        const ReportPicture* pic = r.findPicture("KwanKesikGraph_GraphImage");
        EXPECT_TRUE(pic->hasDrawing());

        // The form texts are set on page one first, because the copy takes whatever those memos
        // hold at the time of the call. FORM_SIZE is left as the template has it.
        r.findMemo("FORM_NO")->text = "QC-F-0412";
        r.findMemo("SITE_NM")->text = "한빛레미콘 제1공장";
        RelationReport_FooterCopies(r);
        EXPECT_EQ(text(r, "FORM_NO2"), "QC-F-0412");
        EXPECT_EQ(text(r, "SITE_NM2"), "한빛레미콘 제1공장");
        EXPECT_EQ(text(r, "FORM_SIZE2"), text(r, "FORM_SIZE"));

        // One file name per kind, or the second pass would overwrite the first PDF.
        const QString file = relationOutDir() + (cw ? "/relation_cw.pdf" : "/relation_wc.pdf");
        QString error;
        ASSERT_TRUE(r.prepare());
        EXPECT_EQ(r.preparedPages().size(), 2u);
        EXPECT_TRUE(exportReportPdf(r, file, &error)) << error.toStdString();
    }

    // W/B: every caption the calculation wrote takes the binder's wording; a stop leaves the graph empty.
    RelationInput stop = relationInput(QStringLiteral("W/C관계식"));
    // A required strength of zero stops the calculation part way: the title and the Xi values are
    // still written, while the final W/C value and the graph stay empty.
    stop.fcr = 0;
    Report r;
    loadRelation(r);
    RelationReportData d = relationData();
    d.wbwc = QStringLiteral("W/B");
    RelationReport_Fill(r, d, Kwan_Kesan(stop), relationDigits());
    EXPECT_FALSE(r.findPicture("KwanKesikGraph_GraphImage")->hasDrawing());
    EXPECT_EQ(text(r, "KwanKesikData_Kwan_3_Title"), "3. W/B  관  계  식   계  산");
    // These are the C/W values although the kind is W/C, printed with the three decimals of the xy
    // format.
    EXPECT_EQ(text(r, "KwanKesikData_Kwan_3_Xi"), "2.500\n2.222\n2.000");
    EXPECT_EQ(text(r, "KwanKesikData_Kwan_3_Wc_Value"), "");
}

// A site's template stripped of its memos and pictures still takes the whole fill: what is missing is skipped.
TEST(RelationReportTest, MissingObjectsAreSkipped)
{
    const QString bare = qctest::bareTemplates(QString(QC_SOURCE_DIR) + "/reports", RelationReport_File());
    // The result is joined to the file name without a slash, so it must end in one itself; an
    // empty one would make the load look in the wrong place.
    ASSERT_FALSE(bare.isEmpty());
    Report r;
    ASSERT_TRUE(r.loadFromFile(bare + RelationReport_File())) << r.lastError().toStdString();
    // Shows that the memos are really gone; on a complete template the rest would pass without
    // testing anything.
    EXPECT_EQ(r.findMemo("KwanKesikData_Kwan_3_Xi"), nullptr);
    RelationReportData d = relationData();
    // W/B is chosen so that the rewording of captions also runs over memos that are absent.
    d.wbwc = QStringLiteral("W/B");
    EXPECT_TRUE(
        RelationReport_Fill(r, d, Kwan_Kesan(relationInput(QStringLiteral("C/W관계식"))), relationDigits()).isEmpty());
    RelationReport_FooterCopies(r);
    EXPECT_TRUE(r.prepare());
}

} // namespace mixdesign_relation_report_test
