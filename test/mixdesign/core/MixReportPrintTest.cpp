// The printed mix report: the demo reports read from the database and written into the template (tagged texts,
// header, captions, the option set's materials and water, the numbered mix table), the notices of a template that
// lacks a tagged text, a template that is not there, and the single, batch and blank prints rendered to PDF.
#include "mixdesign/report/core/MixReportPrint.h"

#include "common/PrintCheck.h"
#include "common/Shots.h"
#include "common/TestDb.h"
#include "mixdesign/design/core/MixDesignProcedures.h"
#include "mixdesign/report/core/MixReportStore.h"
#include "report/core/PrintSettings.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "report/core/ReportObjects.h"
#include "testrecords/core/TestRecordProcedures.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace mixdesign_mix_report_print_test {

using namespace Qt::StringLiterals;
using namespace mixdesign;

namespace {

const QString kDept = u"000000000"_s, kSite = u"00001"_s, kProduct = u"1-52P"_s;
const QString kFirst = u"QCG520260203000000001"_s, kSecond = u"QCG520260210000000002"_s;

QString templatePath()
{
    return QString(QC_SOURCE_DIR) + u"/reports/"_s + MixReportPrint_File();
}

void loadTemplate(Report& r)
{
    ASSERT_TRUE(r.loadFromFile(templatePath())) << r.lastError().toStdString();
}

QString outDir()
{
    const QString dir = qctest::keptDir();
    return dir;
}

// A memo's text with its lines joined by "|", so that titles of several lines compare as one text.
QString text(const Report& r, const QString& name)
{
    const ReportMemo* m = r.findMemo(name);
    if (!m)
        return u"<missing>"_s;
    QString t = m->text;
    t.replace(u"\r\n"_s, u"|"_s).replace(u'\n', u'|');
    return t;
}

QString tagged(const Report& r, const QString& tag)
{
    const ReportMemo* m = Report_FindByTag(r, tag);
    return m ? m->text : u"<missing>"_s;
}

bool visible(const Report& r, const QString& name)
{
    const ReportComponent* c = r.findObject(name);
    return c && c->visible;
}

// ---- the fill on values: captions under the ratio display, the water texts of a set without them

struct CaptionCase
{
    const char* wbwc;
    const char* bKind;
    const char* cKind;
    const char* bCaption;
    const char* cCaption;
    const char* wbLabel;
    const char* wbMax;
};

TEST(MixReportPrintFill, CaptionsFollowTheRatioDisplayAndTheLimitKinds)
{
    const CaptionCase cases[] = {
        {"W/C", "하한값", "", "단위시멘트량의 하한값", "단위시멘트량", "물.시멘트비", "물.시멘트비의 상한값"},
        {"W/B", "하한값", "상한값", "단위결합재량의 하한값", "단위시멘트량의 상한값", "물.결합재비",
         "물.결합재비의 상한값"},
        {"W/B", "", "상한값,하한값", "단위결합재량", "단위시멘트량의 상한값,하한값", "물.결합재비",
         "물.결합재비의 상한값"},
        {"", "상한값", "", "단위시멘트량의 상한값", "단위시멘트량", "물.시멘트비", "물.시멘트비의 상한값"},
    };
    for (const CaptionCase& c : cases) {
        SCOPED_TRACE(std::string(c.wbwc) + " / " + c.bKind + " / " + c.cKind);
        Report r;
        loadTemplate(r);
        MixReportPrintData d;
        d.found = true;
        d.wbwcPyosi = QString::fromUtf8(c.wbwc);
        d.header = {{u"B_MAX_MIN_GB"_s, QString::fromUtf8(c.bKind)}, {u"C_MAX_MIN_GB"_s, QString::fromUtf8(c.cKind)}};
        d.itemRows = Report_ItemRows();
        d.shown = Jaeryo_Columns(d.itemRows);
        QStringList notices;
        Report_Fill(r, d, &notices);
        EXPECT_TRUE(notices.isEmpty()) << notices.join(u';').toStdString();
        EXPECT_EQ(text(r, u"B_MAX_MIN_GB"_s), QString::fromUtf8(c.bCaption));
        EXPECT_EQ(text(r, u"C_MAX_MIN_GB"_s), QString::fromUtf8(c.cCaption));
        EXPECT_EQ(text(r, u"WB_LABEL"_s), QString::fromUtf8(c.wbLabel));
        EXPECT_EQ(text(r, u"WB_MAX_GB"_s), QString::fromUtf8(c.wbMax));
        // A set that was not found prints recovered water as in use and no water texts.
        EXPECT_EQ(text(r, u"W3_UYN"_s), u"사용(O) 불사용( )"_s);
        EXPECT_EQ(text(r, u"W_GB"_s), u""_s);
    }
}

// ---- notices and a template that is not there

TEST(MixReportPrintFill, AMissingTaggedTextIsNamedAndMissingObjectsAreSkipped)
{
    // A template with the plant name and the sending date only, and none of the named objects.
    Report r;
    ASSERT_TRUE(r.loadFromXml(
        QByteArrayLiteral("<report><page name=\"Page1\"><band name=\"PageHeader1\" kind=\"pageHeader\" height=\"40mm\">"
                          "<memo name=\"A\" left=\"0\" top=\"0\" width=\"100\" height=\"20\" tagStr=\"사업장명\"/>"
                          "<memo name=\"B\" left=\"0\" top=\"20\" width=\"100\" height=\"20\" tagStr=\"발송일자\"/>"
                          "<memo name=\"J1_Title\" left=\"0\" top=\"40\" width=\"100\" height=\"20\">old</memo>"
                          "</band></page></report>")));
    MixReportPrintData d;
    d.found = true;
    d.plant = {u"한빛레미콘(주) 세종공장"_s, u"세종"_s, u"044"_s};
    d.header = {{u"PRN_DT"_s, u"2026-02-03"_s}, {u"SUSIN_NM"_s, u"(주)대림건설"_s}};
    d.itemRows = Report_ItemRows();
    d.shown = Jaeryo_Columns(d.itemRows);
    QStringList notices;
    Report_Fill(r, d, &notices);
    EXPECT_EQ(notices, (QStringList{u"사업장주소 항목이 리포트에 없습니다."_s, u"전화번호 항목이 리포트에 없습니다."_s,
                                    u"수신 항목이 리포트에 없습니다."_s}));
    EXPECT_EQ(text(r, u"A"_s), u"한빛레미콘(주) 세종공장"_s);
    EXPECT_EQ(text(r, u"B"_s), u"2026-02-03"_s);
    // Without a design every row keeps its default symbol: the first title is the first cement's.
    EXPECT_EQ(text(r, u"J1_Title"_s), u"시멘트|C1"_s);

    // The blank form names only the plant texts it lacks.
    Report blank;
    ASSERT_TRUE(blank.loadFromXml(
        QByteArrayLiteral("<report><page name=\"Page1\"><band name=\"PageHeader1\" kind=\"pageHeader\" height=\"40mm\">"
                          "<memo name=\"T\" left=\"0\" top=\"0\" width=\"100\" height=\"20\" tagStr=\"전화번호\"/>"
                          "</band></page></report>")));
    notices.clear();
    Report_FillBlank(blank, d.plant, &notices);
    EXPECT_EQ(notices,
              (QStringList{u"사업장명 항목이 리포트에 없습니다."_s, u"사업장주소 항목이 리포트에 없습니다."_s}));
    EXPECT_EQ(text(blank, u"T"_s), u"044"_s);
}

TEST(MixReportPrintFill, AMissingTemplateIsNamedOnce)
{
    const QString file = qctest::tempDir() + u"/없는폴더/"_s + MixReportPrint_File();
    MixReportPrintData d;
    d.found = true;
    d.itemRows = Report_ItemRows();
    d.shown = Jaeryo_Columns(d.itemRows);
    const std::function<void(Report&, QStringList*)> fills[] = {
        [&](Report& r, QStringList* n) { Report_Fill(r, d, n); },
        [&](Report& r, QStringList* n) { Report_FillBlank(r, d.plant, n); },
    };
    for (const auto& fill : fills) {
        Report r;
        EXPECT_FALSE(r.loadFromFile(file));
        QStringList notices;
        fill(r, &notices);
        ASSERT_EQ(notices.size(), 1) << notices.join(u';').toStdString();
        EXPECT_TRUE(notices[0].contains(file)) << notices[0].toStdString();
        EXPECT_EQ(r.pageCount(), 0);
    }
}

// ---- the demo database

class MixReportPrintDb : public qctest::DbTest
{
protected:
    bool demoSeed() const override { return true; }
    void SetUp() override
    {
        DbTest::SetUp();
        registerMixDesignProcedures();
        registerTestRecordProcedures();
        registerReportProcedures();
    }
    QString noIni() const { return qctest::tempDir() + u"/없는PR.INI"_s; }

    // One report as the report form prints it, its page moved behind those of the batch (as the base's batch print
    // collects them).
    void printInto(Report& batch, const QString& inCd, QStringList* notices)
    {
        Report r;
        loadTemplate(r);
        MixReport_PrintFill(r, *db, noIni(), kDept, kSite, kProduct, inCd, QString(), notices);
        ASSERT_TRUE(r.prepare());
        for (PreparedPage& p : r.preparedPages())
            batch.preparedPages().push_back(std::move(p));
    }
};

struct DemoCase
{
    QString inCd;
    QString susin, prnDt, gongsa, juso, bMaxMin, total, kangdo, jData[13];
};

TEST_P(MixReportPrintDb, TheDemoReportsFillEveryObject)
{
    const DemoCase cases[] = {
        {kFirst,
         u"(주)대림건설"_s,
         u"2026-02-03"_s,
         u"세종 6-4생활권 공동주택 현장"_s,
         u"세종특별자치시 반곡동 산 47"_s,
         u"단위시멘트량"_s,
         u"2292"_s,
         u"24"_s,
         {u"343"_s, u""_s, u"175"_s, u""_s, u"851"_s, u""_s, u""_s, u"921"_s, u""_s, u""_s, u""_s, u""_s, u"2.06"_s}},
        {kSecond,
         u"금강종합건설(주)"_s,
         u"2026-02-10"_s,
         u"조치원 복합청사 현장"_s,
         u"세종특별자치시 조치원읍 군청로 93"_s,
         u"단위시멘트량의 하한값"_s,
         u"2295"_s,
         u"27"_s,
         {u"371"_s, u""_s, u"176"_s, u""_s, u"827"_s, u""_s, u""_s, u"921"_s, u""_s, u""_s, u""_s, u""_s, u"2.23"_s}},
    };
    // The demo design shows C1, W1, S1, 25G and AD1; the table fills up to 13 in slot order with C2, W2, S2, S3, the
    // other coarse sizes and B1.
    const QStringList titles = {u"시멘트|C1"_s,     u"시멘트|C2"_s,     u"물|W1"_s,         u"물|W2"_s,
                                u"잔골재|S1"_s,     u"잔골재|S2"_s,     u"잔골재|S3"_s,     u"굵은|골재|25G"_s,
                                u"굵은|골재|40G"_s, u"굵은|골재|20G"_s, u"굵은|골재|13G"_s, u"혼화재|B1"_s,
                                u"혼화제|AD1"_s};
    for (const DemoCase& c : cases) {
        SCOPED_TRACE(c.inCd.toStdString());
        const MixReportPrintData d = MixReport_PrintData(*db, kDept, kSite, kProduct, c.inCd);
        ASSERT_TRUE(d.found);
        Report r;
        loadTemplate(r);
        QStringList notices;
        Report_Fill(r, d, &notices);
        EXPECT_TRUE(notices.isEmpty()) << notices.join(u';').toStdString();

        EXPECT_EQ(tagged(r, u"사업장명"_s), u"한빛레미콘(주) 세종공장"_s);
        EXPECT_EQ(tagged(r, u"사업장주소"_s), u"세종특별자치시 연서면 공단로 123"_s);
        EXPECT_EQ(tagged(r, u"전화번호"_s), u"044-862-1234"_s);
        EXPECT_EQ(tagged(r, u"수신"_s), c.susin);
        EXPECT_EQ(tagged(r, u"발송일자"_s), c.prnDt);
        EXPECT_FALSE(visible(r, u"KulJea_Box"_s));
        EXPECT_EQ(text(r, u"GONGSA_NM"_s), c.gongsa);
        EXPECT_EQ(text(r, u"JUSO"_s), c.juso);
        EXPECT_EQ(text(r, u"SERKEJA_NM"_s), u"최유진"_s);
        EXPECT_EQ(text(r, u"CON_GB"_s), u"보통콘크리트"_s);
        EXPECT_EQ(text(r, u"KANGDO"_s), c.kangdo);
        EXPECT_EQ(text(r, u"TOTAL_KJ"_s), c.total);
        EXPECT_EQ(text(r, u"AIR_KJ"_s), u"4.5 ± 1.5"_s);
        EXPECT_EQ(text(r, u"B_MAX_MIN_GB"_s), c.bMaxMin);
        EXPECT_EQ(text(r, u"C_MAX_MIN_GB"_s), u"단위시멘트량"_s);
        EXPECT_EQ(text(r, u"WB_LABEL"_s), u"물.시멘트비"_s);
        EXPECT_EQ(text(r, u"YUMHWAMUL"_s), u"0.30"_s);

        // The option set's materials over the design's, and its water.
        EXPECT_EQ(text(r, u"C1_ITEM_NM"_s), u"1종 보통포틀랜드시멘트"_s);
        EXPECT_EQ(text(r, u"S1_JORIP_SILJUK_YUL"_s), u"2.8"_s);
        EXPECT_EQ(text(r, u"S1_PMILDO"_s), u"2.52"_s);
        EXPECT_EQ(text(r, u"G1_PMILDO"_s), u"2.57"_s);
        EXPECT_EQ(text(r, u"AD1_MITEMG_NM"_s), u"혼화제"_s);
        EXPECT_EQ(text(r, u"B1_ITEM_NM"_s), u""_s);
        EXPECT_EQ(text(r, u"W_GB"_s), u"상수도물"_s);
        EXPECT_EQ(text(r, u"W3_UYN"_s), u"사용( ) 불사용(O)"_s);

        for (int k = 1; k <= 20; ++k) {
            SCOPED_TRACE(k);
            const QString j = u"J"_s + QString::number(k);
            EXPECT_EQ(visible(r, j + u"_Title"_s), k <= 13);
            EXPECT_EQ(visible(r, j + u"_Data"_s), k <= 13);
            if (k <= 13) {
                EXPECT_EQ(text(r, j + u"_Title"_s), titles[k - 1]);
                EXPECT_EQ(text(r, j + u"_Data"_s), c.jData[k - 1]);
            }
        }
    }

    // A code that is not a report: the plant texts only.
    const MixReportPrintData none = MixReport_PrintData(*db, kDept, kSite, kProduct, u"QCG5없음"_s);
    EXPECT_FALSE(none.found);
    EXPECT_EQ(none.plant.name, u"한빛레미콘(주) 세종공장"_s);
}

TEST_P(MixReportPrintDb, SingleBatchAndBlankPrintsRender)
{
    // A third report made as a copy of the first, so that the batch has three pages.
    const CreateResult third = createMixReport(*db, u"QCG_0005_01"_s, kDept, kSite, kProduct, kFirst);
    ASSERT_TRUE(third.result.ok()) << saveResult::text(third.result).toStdString();

    Report single;
    QStringList notices;
    printInto(single, kSecond, &notices);
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u';').toStdString();
    ASSERT_EQ(single.preparedPages().size(), 1u);

    Report batch;
    loadTemplate(batch);
    for (const QString& code : {kFirst, kSecond, third.inCd})
        printInto(batch, code, &notices);
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u';').toStdString();
    ASSERT_EQ(batch.preparedPages().size(), 3u);
    // Each page carries its own report: the recipients in list order, the layout's title on every page.
    const QStringList recipients = {u"(주)대림건설"_s, u"금강종합건설(주)"_s, u"(주)대림건설"_s};
    for (int p = 0; p < 3; ++p) {
        const QString all = [&] {
            QStringList lines;
            for (const QStringList& row : preparedPageTextRows(batch.preparedPages()[size_t(p)]))
                lines << row.join(u' ');
            return lines.join(u'\n');
        }();
        EXPECT_TRUE(all.contains(recipients[p])) << p;
        EXPECT_TRUE(all.contains(u"레디믹스트 콘크리트 배합 보고서"_s)) << p;
        EXPECT_TRUE(all.contains(u"QP-05-09"_s)) << p;
    }
    // The mix-cost sheet keeps its own form number: two sheets a lab files never share one.
    Report cost;
    ASSERT_TRUE(cost.loadFromFile(QString(QC_SOURCE_DIR) + u"/reports/레미콘시방배합설계원가산출.fr3"_s));
    Report_ApplyPrintSettings(cost, *db, noIni(), kDept, kSite, u"레미콘시방배합설계원가산출"_s);
    ASSERT_NE(cost.findMemo(u"FORM_NO"_s), nullptr);
    EXPECT_EQ(cost.findMemo(u"FORM_NO"_s)->text, u"QP-05-08"_s);

    Report blank;
    loadTemplate(blank);
    notices.clear();
    Report_FillBlank(blank, MixReport_Plant(*db, kDept, kSite), &notices);
    EXPECT_TRUE(notices.isEmpty());
    Report_ApplyPrintSettings(blank, *db, noIni(), kDept, kSite, MixReportPrint_Layout());
    ASSERT_TRUE(blank.prepare());
    ASSERT_EQ(blank.preparedPages().size(), 1u);
    EXPECT_EQ(tagged(blank, u"사업장명"_s), u"한빛레미콘(주) 세종공장"_s);
    EXPECT_EQ(tagged(blank, u"수신"_s), u""_s);
    EXPECT_EQ(text(blank, u"J1_Title"_s), u""_s);

    const std::string backend = GetParam();
    QString error;
    for (const auto& [report, name] :
         {std::pair<Report*, const char*>{&single, "single"}, {&batch, "batch"}, {&blank, "blank"}}) {
        // The sheet the lab and the customer sign holds the whole report above its footer, under the site's
        // margins: the remark box ends above the site's name.
        for (const PreparedPage& page : report->preparedPages()) {
            const ReportComponent *remark = nullptr, *site = nullptr;
            for (const auto& item : page.items) {
                if (item->name == u"REMARK"_s)
                    remark = item.get();
                else if (item->name == u"SITE_NM"_s)
                    site = item.get();
            }
            ASSERT_TRUE(remark && site) << name;
            EXPECT_LE(remark->top + remark->height, site->top + 1e-6) << name;
        }
        const QString file = outDir() + QStringLiteral("/mix_report_%1_%2.pdf").arg(name).arg(backend.c_str());
        EXPECT_TRUE(exportReportPdf(*report, file, &error)) << error.toStdString();
    }
    if (qctest::canReadPdfText())
        qctest::expectReadablePrint(
            single, qctest::keptPath(QStringLiteral("mix_report_single_%1_read.pdf").arg(backend.c_str())));
}

QC_INSTANTIATE_DB_SUITE(MixReportPrintDb);

} // namespace

} // namespace mixdesign_mix_report_print_test
