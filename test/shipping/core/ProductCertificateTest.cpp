#include "shipping/product/core/ProductCertificate.h"

#include "common/Shots.h"
#include "common/TestDb.h"
#include "report/core/PrintSettings.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "report/core/ReportMemos.h"
#include "shipping/product/core/ProductCheckRecords.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace shipping_product_certificate_test {

using namespace shipping;
using namespace Qt::StringLiterals;

// Named, so that the helpers never meet another suite's in the unity build.
namespace productcerttest {

QString reportsDir()
{
    return QC_SOURCE_DIR + u"/reports/"_s;
}

// A lot with three slump and air readings, four chloride readings and three specimens of each age.
CertLot demoLot(const QString& lotNo)
{
    CertLot lot;
    lot.cells = {{u"LOT_NO"_s, lotNo},          {u"LOT_IN_CD"_s, u"L"_s + lotNo}, {u"LOT_SIZE"_s, u"450.00"_s},
                 {u"CAR_NM"_s, u"1234"_s},      {u"CHECK_TIME"_s, u"10:30"_s},    {u"LOCATED"_s, u"출하장"_s},
                 {u"ONDO"_s, u"18"_s},          {u"MER_NM"_s, u"김채취"_s},       {u"CHECKER_NM"_s, u"이시험"_s},
                 {u"SLUMP_1"_s, u"160"_s},      {u"SLUMP_2"_s, u"180"_s},         {u"SLUMP_3"_s, u"170"_s},
                 {u"SLUMP_CNT"_s, u"3"_s},      {u"SLUMP_AVG"_s, u"170"_s},       {u"SLUMP_DECISION"_s, u"합격"_s},
                 {u"AIR_1"_s, u"4.5"_s},        {u"AIR_2"_s, u"4.7"_s},           {u"AIR_CNT"_s, u"2"_s},
                 {u"AIR_AVG"_s, u"4.6"_s},      {u"AIR_DECISION"_s, u"합격"_s},   {u"YUMHWAMUL_1"_s, u"0.02"_s},
                 {u"YUMHWAMUL_2"_s, u"0.03"_s}, {u"YUMHWAMUL_3"_s, u"0.021"_s},   {u"YUMHWAMUL_4"_s, u"0.031"_s},
                 {u"YUMHWAMUL_CNT"_s, u"4"_s},  {u"YUMHWAMUL_AVG"_s, u"0.025"_s}, {u"YUMHWAMUL_DECISION"_s, u"합격"_s},
                 {u"KANGDO00_CNT"_s, u"3"_s},   {u"KANGDO28_CNT"_s, u"3"_s}};
    lot.other.rows[0] = {
        {u"N1"_s, u"17.1"_s}, {u"N2"_s, u"16.9"_s}, {u"N3"_s, u"17.3"_s}, {u"INSPT_DT"_s, u"2026-12-21"_s}};
    lot.other.rows[3] = {{u"NAVG"_s, u"17.1"_s}};
    lot.days28.rows[0] = {
        {u"N1"_s, u"24.5"_s}, {u"N2"_s, u"23.0"_s}, {u"N3"_s, u"25.0"_s}, {u"INSPT_DT"_s, u"2027-01-11"_s}};
    lot.days28.rows[3] = {{u"NAVG"_s, u"24.17"_s}, {u"N_DECISION"_s, u"합격"_s}};
    lot.decision = u"합격"_s;
    return lot;
}

CertShipment demoShipment(const QString& ordNo, const QStringList& lotNos, bool ticked = true)
{
    CertShipment s;
    s.ticked = ticked;
    s.cells = {{u"ORD_NO"_s, ordNo},
               {u"ORD_DT"_s, u"2026-12-14"_s},
               {u"SUSIN_NM"_s, u"대한건설"_s},
               {u"PRN_DT"_s, u"2026-12-15"_s},
               {u"CUST_NM"_s, u"대한건설"_s},
               {u"FILD_NM"_s, u"한빛아파트"_s},
               {u"BEAHAPBI"_s, u"25-24-150"_s},
               {u"CON_GB"_s, u"보통콘크리트"_s},
               {u"SLUMP_ST"_s, u"150 ± 25"_s},
               {u"AIR_GM"_s, u"4.5 ± 1.5"_s},
               {u"YUMHWAMUL_ST"_s, u"0.30 이하"_s},
               {u"B1"_s, u"슬래그"_s},
               {u"REMARK_SP"_s, u"특기 "_s + ordNo},
               {u"KITAKANGDO_JEARUNGDAY"_s, u"7"_s}};
    for (const QString& no : lotNos)
        s.lots.append(demoLot(no));
    return s;
}

QString tagged(ReportComponent& root, const QString& tag)
{
    ReportMemo* m = Report_MemoByTag(root, tag);
    return m ? m->text : u"<missing>"_s;
}

ReportComponent& band(Report& report, int page, const QString& name)
{
    ReportComponent* b = report.findObject(report.pagePrefix(page) + name);
    EXPECT_NE(b, nullptr) << name.toStdString();
    return b ? *b : *report.page(page);
}

// A page report of a template, as a print loads it.
std::unique_ptr<Report> loadTemplate(CertFormat format, bool photo = false)
{
    auto r = std::make_unique<Report>();
    EXPECT_TRUE(r->loadFromFile(reportsDir() + certTemplateFile(format, photo)));
    return r;
}

QByteArray jpegBytes()
{
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPEG");
    return bytes;
}

} // namespace productcerttest

using namespace productcerttest;

// --- Blocks filled into a loaded template --------------------------------------------------------------------------

// Four chloride readings: in page form the fourth stands under the first and the other two columns get a dash
// under theirs; in band form the four lines stand closer (spacing 2 instead of 5). No reading prints dashes.
TEST(ProductCertificate, ChlorideReadingsInPageAndBandForm)
{
    const CertShipment s = demoShipment(u"1000"_s, {u"2612140031"_s});
    const CertLot& lot = s.lots[0];
    QStringList notices;

    auto ext = loadTemplate(CertFormat::External);
    CertScope page(ext->page(0), &notices);
    certFreshPage(page, s.cells, lot.cells);
    EXPECT_EQ(tagged(*ext->page(0), u"염화물량1"_s), u"0.02\n0.031"_s);
    EXPECT_EQ(tagged(*ext->page(0), u"염화물량2"_s), u"0.03\n-"_s);
    EXPECT_EQ(tagged(*ext->page(0), u"염화물량3"_s), u"0.021\n-"_s);
    EXPECT_EQ(tagged(*ext->page(0), u"염화물량평균"_s), u"0.025"_s);
    EXPECT_EQ(tagged(*ext->page(0), u"염화물량기준"_s), u"0.30 이하"_s);
    EXPECT_EQ(tagged(*ext->page(0), u"공기량3"_s), u""_s); // two air readings: the third slot as the template has it
    EXPECT_EQ(tagged(*ext->page(0), u"슬럼프평균"_s), u"170"_s);

    auto in = loadTemplate(CertFormat::Internal);
    ReportComponent* data1 = in->findObject(u"Data1_Band"_s);
    ASSERT_NE(data1, nullptr);
    certFreshBand(CertScope(data1, &notices), lot.cells, 8);
    ReportMemo* chloride = Report_MemoByTag(*data1, u"염화물량"_s);
    ASSERT_NE(chloride, nullptr);
    EXPECT_EQ(chloride->text, u"0.02\n0.03\n0.021\n0.031"_s);
    EXPECT_EQ(chloride->lineSpacing, 2);
    // Two or more readings: the mean label stands 8 units above the mean, with the barred X.
    ReportMemo* label = Report_MemoByTag(*data1, u"공기량평균라벨"_s);
    ReportMemo* mean = Report_MemoByTag(*data1, u"공기량평균"_s);
    EXPECT_DOUBLE_EQ(label->top, mean->top - 8);
    EXPECT_EQ(label->text, u"_  \nX ="_s);
    EXPECT_EQ(mean->text, u"4.6"_s);
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'|').toStdString();

    CertLot none;
    none.cells = {{u"YUMHWAMUL_CNT"_s, u"0"_s}, {u"SLUMP_CNT"_s, u"x"_s}};
    auto ext2 = loadTemplate(CertFormat::External);
    certFreshPage(CertScope(ext2->page(0), &notices), s.cells, none.cells);
    for (const char* key :
         {"염화물량1", "염화물량2", "염화물량3", "염화물량평균", "염화물량판정", "슬럼프1", "슬럼프판정"})
        EXPECT_EQ(tagged(*ext2->page(0), QString::fromUtf8(key)), u"-"_s) << key;
    auto in2 = loadTemplate(CertFormat::Internal);
    ReportComponent* band1 = in2->findObject(u"Data1_Band"_s);
    certFreshBand(CertScope(band1, &notices), none.cells, 8);
    EXPECT_EQ(Report_MemoByTag(*band1, u"염화물량"_s)->lineSpacing, 5);
}

TEST(ProductCertificate, SlumpFlowLabelFromTheMixCode)
{
    struct Case
    {
        const char* mix;
        const char* label;
        const char* english;
    } cases[] = {{"25-24-500", "슬럼프플로우", "Slump flow"},
                 {"25-40-650", "슬럼프플로우", "Slump flow"},
                 {"25-24-499", "슬럼프", "Slump"},
                 {"25-24-150", "슬럼프", "Slump"},
                 {"", "슬럼프", "Slump"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mix);
        EXPECT_EQ(certSlumpLabel(QString::fromUtf8(c.mix)), QString::fromUtf8(c.label));
        EXPECT_EQ(certSlumpLabel(QString::fromUtf8(c.mix), true), QString::fromUtf8(c.english));
    }
}

// Nine 28-day specimens with densities: three memos of three lines "strength(density)", the row averages in braces
// with their mean density; labels with the days right-aligned in two places.
TEST(ProductCertificate, StrengthPageFormWithNineSpecimensAndDensities)
{
    CertShipment s = demoShipment(u"1000"_s, {u"2612140031"_s});
    CertLot& lot = s.lots[0];
    lot.cells[u"KANGDO28_CNT"_s] = u"9"_s;
    for (int k = 0; k < 3; ++k) {
        lot.days28.rows[k] = {{u"N1"_s, u"24.5"_s},   {u"N2"_s, u"24.0"_s},  {u"N3"_s, u"24.4"_s},
                              {u"P1"_s, u"2305"_s},   {u"P2"_s, u"2298"_s},  {u"P3"_s, u"2297"_s},
                              {u"NAVG"_s, u"24.3"_s}, {u"PAVG"_s, u"2300"_s}};
    }
    lot.days28.rows[3] = {{u"NAVG"_s, u"24.3"_s}, {u"PAVG"_s, u"2300"_s}, {u"N_DECISION"_s, u"합격"_s}};
    QStringList notices;
    auto ext = loadTemplate(CertFormat::External);
    ReportPage& p = *ext->page(0);
    const double labelTop = Report_MemoByTag(p, u"강도28라벨"_s)->top;
    Cert_FillStrengthPage(CertScope(&p, &notices), u"28"_s, s.cells, lot, false);
    Cert_FillStrengthPage(CertScope(&p, &notices), u"00"_s, s.cells, lot, false);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(tagged(p, u"강도28%1"_s.arg(k)), u"24.5(2305)\n24.0(2298)\n24.4(2297)"_s) << k;
        EXPECT_EQ(tagged(p, u"강도28%1평균"_s.arg(k)), u"{24.3}(2300)"_s) << k;
    }
    EXPECT_EQ(tagged(p, u"강도28평균"_s), u"24.3(2300)"_s);
    EXPECT_EQ(tagged(p, u"강도28판정"_s), u"합격"_s);
    EXPECT_EQ(tagged(p, u"강도28라벨"_s), u"압축강도 28일"_s);
    EXPECT_EQ(Report_MemoByTag(p, u"강도28라벨"_s)->top, labelTop); // densities printed: labels stay
    EXPECT_EQ(tagged(p, u"강도00라벨"_s), u"압축강도  7일"_s);
    EXPECT_EQ(tagged(p, u"강도00영문"_s), u"Comp. & str.  7day"_s);
    EXPECT_EQ(tagged(p, u"강도001"_s), u"17.1"_s);
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'|').toStdString();

    // A flexural mix (strength 9 or less) prints the flexural labels.
    s.cells[u"BEAHAPBI"_s] = u"25-휨4.5-25"_s;
    auto flex = loadTemplate(CertFormat::External);
    Cert_FillStrengthPage(CertScope(flex->page(0), &notices), u"28"_s, s.cells, lot, false);
    EXPECT_EQ(tagged(*flex->page(0), u"강도28라벨"_s), u"휨강도 28일"_s);
    EXPECT_EQ(tagged(*flex->page(0), u"강도28영문"_s), u"Flexural str. 28day"_s);
}

// Without specimens of the other age the block's band is hidden and its memos read "-"; without densities and with
// row averages off, the row-average memos go, the strength memos take the mean's height and the labels sit 2 mm
// lower.
TEST(ProductCertificate, StrengthPageFormWithoutOtherAgeOrDensities)
{
    CertShipment s = demoShipment(u"1000"_s, {u"2612140031"_s});
    CertLot& lot = s.lots[0];
    lot.cells[u"KANGDO00_CNT"_s] = u"0"_s;
    lot.other = {};
    QStringList notices;
    auto ext = loadTemplate(CertFormat::External);
    ReportPage& p = *ext->page(0);
    const double labelTop = Report_MemoByTag(p, u"강도28라벨"_s)->top;
    Cert_FillStrengthPage(CertScope(&p, &notices), u"00"_s, s.cells, lot, false);
    Cert_FillStrengthPage(CertScope(&p, &notices), u"28"_s, s.cells, lot, false);
    EXPECT_FALSE(ext->findObject(u"Kangdo7_Band"_s)->visible);
    for (const char* key : {"강도001", "강도002", "강도003", "강도00평균"})
        EXPECT_EQ(tagged(p, QString::fromUtf8(key)), u"-"_s) << key;
    EXPECT_EQ(tagged(p, u"강도281"_s), u"24.5"_s);
    EXPECT_EQ(tagged(p, u"강도283"_s), u"25.0"_s);
    EXPECT_FALSE(Report_MemoByTag(p, u"강도28겉보기밀도라벨"_s)->visible);
    EXPECT_FALSE(Report_MemoByTag(p, u"강도281평균"_s)->visible);
    EXPECT_DOUBLE_EQ(Report_MemoByTag(p, u"강도28라벨"_s)->top, labelTop + 7.55906);
    EXPECT_DOUBLE_EQ(Report_MemoByTag(p, u"강도282"_s)->height, Report_MemoByTag(p, u"강도28평균"_s)->height);

    // With the option on the row averages stay.
    auto on = loadTemplate(CertFormat::External);
    Cert_FillStrengthPage(CertScope(on->page(0), &notices), u"28"_s, s.cells, lot, true);
    EXPECT_TRUE(Report_MemoByTag(*on->page(0), u"강도281평균"_s)->visible);
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'|').toStdString();
}

// Band form: six specimens fill two memos of three lines, the row averages only with the option, the other age's days
// beside its mean.
TEST(ProductCertificate, StrengthBandForm)
{
    CertShipment s = demoShipment(u"1000"_s, {u"2612140031"_s});
    s.cells[u"KITAKANGDO_JEARUNGDAY"_s] = QString(); // the other age defaults to 7 days
    CertLot& lot = s.lots[0];
    lot.cells[u"KANGDO28_CNT"_s] = u"6"_s;
    lot.days28.rows[1] = {{u"N1"_s, u"26.0"_s}, {u"N2"_s, u""_s}, {u"N3"_s, u"25.2"_s}, {u"NAVG"_s, u"25.6"_s}};
    lot.days28.rows[0][u"NAVG"_s] = u"24.17"_s;
    for (bool rowAverages : {false, true}) {
        SCOPED_TRACE(rowAverages);
        QStringList notices;
        auto r = loadTemplate(CertFormat::External2);
        ReportComponent* b = r->findObject(u"Data2_Band"_s);
        Cert_FillStrengthBand(CertScope(b, &notices), u"28"_s, s.cells, lot, rowAverages, 5);
        Cert_FillStrengthBand(CertScope(b, &notices), u"00"_s, s.cells, lot, rowAverages, 5);
        EXPECT_EQ(tagged(*b, u"강도281"_s), u"24.5\n23.0\n25.0"_s);
        EXPECT_EQ(tagged(*b, u"강도282"_s), u"26.0\n\n25.2"_s);
        EXPECT_EQ(tagged(*b, u"강도282평균"_s), rowAverages ? u"{25.6}"_s : u""_s);
        EXPECT_EQ(tagged(*b, u"강도28평균"_s), u"24.17"_s);
        EXPECT_DOUBLE_EQ(Report_MemoByTag(*b, u"강도28평균라벨"_s)->top,
                         Report_MemoByTag(*b, u"강도28평균"_s)->top - 5);
        EXPECT_EQ(tagged(*b, u"강도28판정"_s), u"합격"_s);
        EXPECT_EQ(tagged(*b, u"강도002"_s), u"16.9"_s);
        EXPECT_EQ(tagged(*b, u"강도00재령일"_s), u"7일"_s);
        // Another band keeps the template's texts.
        EXPECT_EQ(tagged(*r->findObject(u"Data1_Band"_s), u"강도281"_s), u""_s);
        EXPECT_TRUE(notices.isEmpty()) << notices.join(u'|').toStdString();
    }
}

TEST(ProductCertificate, PrintTickFillsTheSendDateOfExternalRows)
{
    struct Case
    {
        bool external, ticked;
        CertCells before;
        CertCells after;
        bool changed;
    } cases[] = {
        {true, true, {}, {{u"PRN_DT"_s, u"2026-12-15"_s}, {u"PRN_GB"_s, u"발행"_s}}, true},
        {true,
         true,
         {{u"PRN_DT"_s, u"2026-12-01"_s}},
         {{u"PRN_DT"_s, u"2026-12-01"_s}, {u"PRN_GB"_s, u"발행"_s}},
         true},
        {true,
         true,
         {{u"PRN_DT"_s, u"2026-12-01"_s}, {u"PRN_GB"_s, u"재발행"_s}},
         {{u"PRN_DT"_s, u"2026-12-01"_s}, {u"PRN_GB"_s, u"재발행"_s}},
         false},
        {true, false, {}, {}, false},
        {false, true, {}, {{u"PRN_CHK"_s, u"Y"_s}}, false},
        {false, false, {{u"PRN_CHK"_s, u"Y"_s}}, {{u"PRN_CHK"_s, u"N"_s}}, false},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.external << c.ticked << c.before.size());
        EXPECT_EQ(certPrintTick(c.before, c.ticked, c.external, u"2026-12-15"_s), c.changed);
        EXPECT_EQ(c.before, c.after);
    }
}

// --- Whole prints -------------------------------------------------------------------------------------------------

class ProductCertificateDbTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        qctest::DbTest::SetUp();
        registerReportProcedures();
        job.reportDir = reportsDir();
        job.buMunCode = u"B01"_s;
        job.subsiteCd = u"S01"_s;
        job.prIniFile = qctest::tempDir() + u"/none.INI"_s;
        job.site = {u"한빛레미콘"_s, u"경기도 화성시 산업로 1"_s, u"031-000-0000"_s};
        job.confirmer = u"확인 confirmation : "_s + QString(20, u' ') + u"김철수"_s;
        job.remarks = {u"첫째 특기"_s, u"둘째 특기"_s};
    }
    void writePdf(Report& report, const QString& name)
    {
        if (GetParam() != "SQLite")
            return;
        const QString dir = qctest::keptDir();
        QString error;
        EXPECT_TRUE(exportReportPdf(report, dir + u'/' + name + u".pdf"_s, &error)) << error.toStdString();
    }
    CertJob job;
};

// Lots a page: six internal, four on external certificate 2, one on the external and intermediate certificates.
TEST_P(ProductCertificateDbTest, PagesByLotsAPage)
{
    struct Case
    {
        CertFormat format;
        int lots;
        int pages;
    } cases[] = {{CertFormat::Internal, 6, 1},  {CertFormat::Internal, 7, 2}, {CertFormat::External2, 4, 1},
                 {CertFormat::External2, 5, 2}, {CertFormat::External, 3, 3}, {CertFormat::Intermediate, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.format) << " lots " << c.lots);
        QStringList lotNos;
        for (int i = 1; i <= c.lots; ++i)
            lotNos << u"261214%1"_s.arg(i, 4, 10, QChar(u'0'));
        job.format = c.format;
        job.shipments = {demoShipment(u"1000"_s, lotNos)};
        Report out;
        const CertOutcome outcome = productCertificateBuild(out, *db, job);
        EXPECT_TRUE(outcome.message.isEmpty()) << outcome.message.toStdString();
        EXPECT_TRUE(outcome.notices.isEmpty()) << outcome.notices.join(u'|').toStdString();
        EXPECT_EQ(outcome.lots, c.lots);
        EXPECT_EQ(out.pageCount(), c.pages);
        EXPECT_EQ(outcome.pages, c.pages);
        EXPECT_TRUE(outcome.preview());
        EXPECT_GE(int(out.preparedPages().size()), c.pages);
    }
}

// The internal certificate prints the ticked shipments' lots in lot-number order across shipments; a page's own
// objects come from the shipment of its first lot; the second page of seven lots fills band 1 only.
TEST_P(ProductCertificateDbTest, InternalCertificateOrdersLotsAcrossShipments)
{
    job.format = CertFormat::Internal;
    CertShipment a = demoShipment(u"1000"_s, {u"2612140013"_s, u"2612140011"_s, u"2612140015"_s});
    CertShipment b = demoShipment(u"1001"_s, {u"2612140012"_s, u"2612140014"_s, u"2612140016"_s, u"2612140017"_s});
    b.cells[u"CUST_NM"_s] = u"나라건설"_s;
    b.cells[u"B2"_s] = u"플라이애시"_s;
    CertShipment unticked = demoShipment(u"1002"_s, {u"2612140010"_s}, false);
    a.lots[1].source = {u"2026-12-10"_s, u"0990"_s, u"2612100011"_s};
    job.shipments = {unticked, a, b};
    Report out;
    const CertOutcome outcome = productCertificateBuild(out, *db, job);
    ASSERT_EQ(out.pageCount(), 2);
    EXPECT_EQ(outcome.lots, 7);
    QStringList order;
    for (int k = 1; k <= 6; ++k)
        order << tagged(band(out, 0, u"Data%1_Band"_s.arg(k)), u"로트번호"_s);
    EXPECT_EQ(order, (QStringList{u"2612140011"_s, u"2612140012"_s, u"2612140013"_s, u"2612140014"_s, u"2612140015"_s,
                                  u"2612140016"_s}));
    EXPECT_EQ(tagged(band(out, 0, u"Data2_Band"_s), u"거래처"_s), u"나라건설 / 한빛아파트"_s);
    EXPECT_EQ(tagged(band(out, 0, u"Data2_Band"_s), u"결합재1"_s), u"슬래그 / 플라이애시"_s);
    EXPECT_EQ(tagged(band(out, 0, u"Data1_Band"_s), u"결합재1"_s), u"슬래그"_s);
    EXPECT_EQ(tagged(band(out, 0, u"Data1_Band"_s), u"로트원본"_s), u"원본: 2026-12-10 / 0990 / 2612100011"_s);
    EXPECT_EQ(tagged(band(out, 0, u"Data2_Band"_s), u"로트원본"_s), u""_s);
    EXPECT_EQ(tagged(band(out, 1, u"Data1_Band"_s), u"로트번호"_s), u"2612140017"_s);
    EXPECT_EQ(tagged(band(out, 1, u"Data2_Band"_s), u"로트번호"_s), u""_s);
    EXPECT_EQ(tagged(*out.page(0), u"특기사항"_s), u"첫째 특기\n둘째 특기"_s);
    EXPECT_EQ(tagged(*out.page(0), u"강도시험일라벨"_s), u"강도시험일(7일/28일):"_s);
    EXPECT_EQ(tagged(*out.page(0), u"강도시험일"_s), u"2026-12-21/2027-01-11"_s);
    EXPECT_EQ(tagged(band(out, 0, u"Data1_Band"_s), u"강도28평균"_s), u"24.17"_s);
    writePdf(out, u"product-certificate-internal"_s);

    // A lot without a number, an unticked shipment and a shipment without lots print nothing.
    CertShipment noNumber = demoShipment(u"1003"_s, {QString()});
    CertShipment empty = demoShipment(u"1004"_s, {});
    job.shipments = {unticked, noNumber, empty};
    const CertOutcome nothing = productCertificateBuild(out, *db, job);
    EXPECT_EQ(nothing.message, u"선택된 출력자료가 없습니다.!"_s);
    EXPECT_FALSE(nothing.preview());
    EXPECT_EQ(out.pageCount(), 0);
    // The ticked ones that printed nothing are named to the user.
    EXPECT_EQ(nothing.skipped,
              (QStringList{u"예정No 1003 대한건설 / 한빛아파트"_s, u"예정No 1004 대한건설 / 한빛아파트"_s}));
    EXPECT_TRUE(
        certSkippedMessage(nothing.skipped, false).startsWith(u"로트가 없는 출하자료는 출력하지 않았습니다."_s));
}

// The external certificate: the shipment's and the lot's values, the site, the confirmer line, the source of a pasted
// lot; a lot with a photo is printed on the photo template with the picture; a ticked shipment without a judged lot
// prints nothing (no page of "-" goes to a customer) and is named in the outcome.
TEST_P(ProductCertificateDbTest, ExternalCertificateWithPhotoAndEmptyShipment)
{
    const QString photoDir = qctest::tempDir() + u"/photos"_s;
    QDir().mkpath(photoDir);
    {
        QFile f(photoDir + u"/L2612140032.jpg"_s);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(jpegBytes());
    }
    job.format = CertFormat::External;
    job.photos = certFolderPhotos(photoDir, qctest::tempDir() + u"/TEMPDATA"_s);
    CertShipment s = demoShipment(u"1000"_s, {u"2612140031"_s, u"2612140032"_s});
    s.cells[u"BEAHAPBI"_s] = u"25-40-600"_s;
    s.lots[1].cells[u"IMAGEPATH"_s] = u"L2612140032.jpg"_s;
    s.lots[0].source = {u"2026-12-10"_s, u"0990"_s, u"2612100011"_s};
    CertShipment empty = demoShipment(u"1001"_s, {});
    CertShipment unjudged = demoShipment(u"1002"_s, {u"2612140041"_s});
    unjudged.lots[0].decision.clear();
    job.shipments = {s, empty, unjudged};
    Report out;
    const CertOutcome outcome = productCertificateBuild(out, *db, job);
    ASSERT_TRUE(outcome.message.isEmpty()) << outcome.message.toStdString();
    EXPECT_TRUE(outcome.notices.isEmpty()) << outcome.notices.join(u'|').toStdString();
    ASSERT_EQ(out.pageCount(), 2);
    EXPECT_EQ(outcome.lots, 2);
    EXPECT_EQ(outcome.skipped,
              (QStringList{u"예정No 1001 대한건설 / 한빛아파트"_s, u"예정No 1002 대한건설 / 한빛아파트"_s}));
    ReportPage& first = *out.page(0);
    EXPECT_EQ(tagged(first, u"판매처"_s), u"대한건설"_s);
    EXPECT_EQ(tagged(first, u"시료채취자"_s), u"김채취/이시험"_s);
    EXPECT_EQ(tagged(first, u"차번"_s), u"1234/10:30"_s);
    EXPECT_EQ(tagged(first, u"사업장명"_s), u"한빛레미콘"_s);
    EXPECT_EQ(tagged(first, u"슬럼프라벨"_s), u"슬럼프플로우"_s);
    EXPECT_EQ(tagged(first, u"슬럼프영문"_s), u"Slump flow"_s);
    EXPECT_EQ(tagged(first, u"강도시험일영문"_s), u"Test date  (7d/28d)"_s);
    EXPECT_EQ(tagged(first, u"로트원본"_s), u"원본: 2026-12-10 / 0990 / 2612100011"_s);
    EXPECT_EQ(tagged(first, u"특기사항"_s), u"특기 1000"_s);
    ReportMemo* confirm = Report_MemoByTag(first, u"확인"_s);
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(confirm->visible);
    EXPECT_EQ(confirm->text, job.confirmer);
    // The photo page.
    ReportPicture* pic = out.findPicture(out.pagePrefix(1) + u"Picture1"_s);
    ASSERT_NE(pic, nullptr);
    EXPECT_FALSE(pic->image.isNull());
    EXPECT_TRUE(QFile::exists(qctest::tempDir() + u"/TEMPDATA/L2612140032.jpg"_s));
    EXPECT_EQ(out.findPicture(u"Picture1"_s), nullptr); // the first page has none
    writePdf(out, u"product-certificate-external"_s);

    // A photo file that is not a picture ends the print without pages.
    QFile bad(photoDir + u"/bad.jpg"_s);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();
    job.shipments[0].lots[1].cells[u"IMAGEPATH"_s] = u"bad.jpg"_s;
    const CertOutcome failed = productCertificateBuild(out, *db, job);
    EXPECT_EQ(failed.message, u"파일경로에 문제가 있는것 같습니다!\n\r관리자에게 문의하십시오."_s);
    EXPECT_FALSE(failed.preview());
    EXPECT_EQ(out.pageCount(), 0);
    // A photo missing from the folder: the page is printed without it.
    job.shipments[0].lots[1].cells[u"IMAGEPATH"_s] = u"gone.jpg"_s;
    EXPECT_TRUE(productCertificateBuild(out, *db, job).preview());
    EXPECT_TRUE(out.findPicture(out.pagePrefix(1) + u"Picture1"_s)->image.isNull());
}

// External certificate 2 and the intermediate certificate: page objects from the page's first lot, the confirmer
// line only when that lot has no photo, the intermediate title after the print settings.
TEST_P(ProductCertificateDbTest, External2AndIntermediateCertificates)
{
    CertShipment s =
        demoShipment(u"1000"_s, {u"2612140031"_s, u"2612140032"_s, u"2612140033"_s, u"2612140034"_s, u"2612140035"_s});
    s.lots[4].cells[u"IMAGEPATH"_s] = u"x.jpg"_s;
    s.lots[2].source = {u"2026-12-10"_s, u"0990"_s, u"2612100011"_s};
    job.shipments = {s};
    job.format = CertFormat::External2;
    Report out;
    CertOutcome outcome = productCertificateBuild(out, *db, job);
    ASSERT_EQ(out.pageCount(), 2);
    EXPECT_TRUE(outcome.notices.isEmpty()) << outcome.notices.join(u'|').toStdString();
    EXPECT_EQ(tagged(*out.page(0), u"시험자"_s), u"이시험"_s);
    EXPECT_EQ(tagged(*out.page(0), u"강도시험일"_s), u"2027-01-11"_s);
    EXPECT_TRUE(Report_MemoByTag(*out.page(0), u"확인"_s)->visible);
    EXPECT_FALSE(Report_MemoByTag(*out.page(1), u"확인"_s)->visible); // its first lot has a photo
    EXPECT_EQ(tagged(band(out, 0, u"Data3_Band"_s), u"로트원본"_s), u"원본: 2026-12-10 / 0990 / 2612100011"_s);
    EXPECT_EQ(tagged(band(out, 0, u"Data4_Band"_s), u"슬럼프"_s), u"160\n180\n170"_s);
    EXPECT_EQ(tagged(band(out, 1, u"Data1_Band"_s), u"로트번호"_s), u"2612140035"_s);
    writePdf(out, u"product-certificate-external2"_s);

    job.format = CertFormat::Intermediate;
    outcome = productCertificateBuild(out, *db, job);
    ASSERT_EQ(out.pageCount(), 5);
    EXPECT_TRUE(outcome.notices.isEmpty()) << outcome.notices.join(u'|').toStdString();
    EXPECT_EQ(out.findMemo(out.pagePrefix(0) + u"Prn_Title"_s)->text, u"레디믹스트콘크리트 중간검사성적서"_s);
    EXPECT_EQ(tagged(*out.page(4), u"슬럼프라벨"_s), u"슬럼프"_s); // every lot, photo or not
    EXPECT_EQ(tagged(*out.page(2), u"로트원본"_s), u"원본: 2026-12-10 / 0990 / 2612100011"_s);
    EXPECT_EQ(Report_MemoByTag(*out.page(0), u"강도281"_s), nullptr);
    writePdf(out, u"product-certificate-intermediate"_s);

    for (CertShipment& sh : job.shipments)
        sh.ticked = false;
    for (CertFormat f : {CertFormat::External, CertFormat::External2, CertFormat::Intermediate}) {
        job.format = f;
        EXPECT_EQ(productCertificateBuild(out, *db, job).message, u"선택된 출력자료가 없습니다.!"_s) << int(f);
    }
}

// Blank forms: the external kinds print three pages (external, external 2, intermediate) with the site and no
// approval box; the internal kind one page whose approval box follows the site option.
TEST_P(ProductCertificateDbTest, BlankForms)
{
    job.blank = true;
    job.format = CertFormat::External;
    job.shipments = {demoShipment(u"1000"_s, {u"2612140031"_s})}; // not read
    Report out;
    CertOutcome outcome = productCertificateBuild(out, *db, job);
    ASSERT_EQ(out.pageCount(), 3);
    EXPECT_TRUE(outcome.notices.isEmpty()) << outcome.notices.join(u'|').toStdString();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(out.findObject(out.pagePrefix(i) + u"KulJea_Box"_s)->visible) << i;
        EXPECT_EQ(tagged(*out.page(i), u"사업장명"_s), u"한빛레미콘"_s) << i;
        EXPECT_EQ(tagged(*out.page(i), u"판매처"_s), u""_s) << i;
    }
    EXPECT_NE(out.findObject(out.pagePrefix(1) + u"Data4_Band"_s), nullptr); // the second page is external 2
    EXPECT_EQ(out.findMemo(out.pagePrefix(2) + u"Prn_Title"_s)->text, u"레디믹스트콘크리트 중간검사성적서"_s);
    writePdf(out, u"product-certificate-blank-external"_s);

    job.format = CertFormat::Internal;
    for (const char* option : {"Y", "N"}) {
        job.approvalOnBlank = QString::fromUtf8(option);
        outcome = productCertificateBuild(out, *db, job);
        ASSERT_EQ(out.pageCount(), 1);
        EXPECT_EQ(outcome.pages, 1);
        EXPECT_EQ(tagged(*out.page(0), u"로트번호"_s), u""_s);
        // A layout without approval boxes hides the box either way; "N" hides it before the layout is read.
        if (job.approvalOnBlank != u"Y"_s) {
            EXPECT_FALSE(out.findObject(u"KulJea_Box"_s)->visible);
        }
    }
    writePdf(out, u"product-certificate-blank-internal"_s);
}

// A template without the tagged memos: every key is named once and the print still gives its pages; a template file
// that is missing names the file.
TEST_P(ProductCertificateDbTest, MissingTagsAndTemplates)
{
    job.format = CertFormat::External2;
    job.shipments = {demoShipment(u"1000"_s, {u"2612140031"_s, u"2612140032"_s})};
    job.reportDir = qctest::bareTemplates(reportsDir(), u"레미콘제품검사외부성적서2.fr3"_s);
    ASSERT_FALSE(job.reportDir.isEmpty());
    Report out;
    CertOutcome outcome = productCertificateBuild(out, *db, job);
    EXPECT_EQ(out.pageCount(), 1);
    EXPECT_TRUE(outcome.notices.contains(u"로트번호 항목이 리포트에 없습니다."_s));
    EXPECT_TRUE(outcome.notices.contains(u"강도28평균 항목이 리포트에 없습니다."_s));
    EXPECT_EQ(outcome.notices.count(u"로트번호 항목이 리포트에 없습니다."_s), 1);

    job.reportDir = qctest::tempDir() + u"/no-templates/"_s;
    outcome = productCertificateBuild(out, *db, job);
    EXPECT_FALSE(outcome.preview());
    EXPECT_TRUE(outcome.message.contains(u"레미콘제품검사외부성적서2.fr3"_s)) << outcome.message.toStdString();
    EXPECT_EQ(out.pageCount(), 0);
}

// From the stored day: the deliveries and lots as read, the strength sheets of both ages, the lot verdict, the remarks
// of the day in plan order and a pasted lot's source by its shipping date, plan number and lot number.
TEST_P(ProductCertificateDbTest, StoredDayPrintsWithThePastedLotsSource)
{
    registerProductInspectionProcedures();
    db->exec(u"INSERT INTO BSSUBSITE (부문코드, SUBSITE_CD, SUBSITE_NM, ADDR, TEL) VALUES ('B01', 'S01', '한빛레미콘', "
             u"'경기도 화성시 산업로 1', '031-000-0000')"_s);
    auto storedDay = [](const QString& date, const QString& kind, const QString& ordNo, const QString& remark) {
        ProductDay d;
        d.dept = u"B01"_s;
        d.site = u"S01"_s;
        d.product = u"P1"_s;
        d.ordDt = date;
        d.kind = kind;
        ProductDelivery del;
        del.marked = true;
        del.cells.set(u"ORD_NO"_s, ordNo);
        del.cells.set(u"ORD_DT"_s, date);
        del.cells.set(u"KIND"_s, kind);
        del.cells.set(u"BEAHAPBI"_s, u"25-24-150"_s);
        del.cells.set(u"REMARK_SP"_s, remark);
        ProductLot lot;
        lot.marked = true;
        lot.cells.set(u"LOT_NO"_s, date.mid(2, 2) + date.mid(5, 2) + date.mid(8, 2) + ordNo.right(3) + u"1"_s);
        lot.cells.set(u"SLUMP_1"_s, u"150"_s);
        lot.cells.set(u"SLUMP_CNT"_s, u"1"_s);
        lot.cells.set(u"LOT_DECISION"_s, u"합격"_s);
        lot.cells.set(u"KANGDO_DECISION"_s, u"불합격"_s);
        lot.cells.set(u"KANGDO28_CNT"_s, u"2"_s);
        ProductStrengthRow r28{u"28_1"_s, {}};
        r28.cells.set(u"N1"_s, u"25.0"_s);
        r28.cells.set(u"N2"_s, u"21.0"_s);
        r28.cells.set(u"INSPT_DT"_s, u"2027-01-07"_s);
        ProductStrengthRow avg{u"28_AVG"_s, {}};
        avg.cells.set(u"NAVG"_s, u"23.0"_s);
        avg.cells.set(u"N_DECISION"_s, u"불합격"_s);
        ProductStrengthRow r00{u"00_1"_s, {}};
        r00.cells.set(u"N1"_s, u"16.0"_s);
        r00.cells.set(u"INSPT_DT"_s, u"2026-12-17"_s);
        lot.strength << r28 << avg << r00;
        del.lots << lot;
        d.deliveries << del;
        return d;
    };
    ProductDay source = storedDay(u"2026-12-10"_s, u"제품내부"_s, u"0990"_s, u"원본 특기"_s);
    ASSERT_TRUE(productDaySave(*db, source).ok());
    const ProductDay sourceBack = productDayRead(*db, u"B01"_s, u"S01"_s, u"P1"_s, u"2026-12-10"_s, u"제품내부"_s);
    const QString sourceLot = sourceBack.deliveries[0].lots[0].cells.value(u"LOT_IN_CD"_s);
    ASSERT_FALSE(sourceLot.isEmpty());

    ProductDay today = storedDay(u"2026-12-14"_s, u"제품내부"_s, u"1000"_s, u"둘째"_s);
    ProductDelivery first = storedDay(u"2026-12-14"_s, u"제품내부"_s, u"0999"_s, u"  "_s).deliveries[0];
    today.deliveries[0].lots[0].cells.set(u"OLD_LOT_IN_CD"_s, sourceLot);
    today.deliveries << first;
    ASSERT_TRUE(productDaySave(*db, today).ok());
    const ProductDay back = productDayRead(*db, u"B01"_s, u"S01"_s, u"P1"_s, u"2026-12-14"_s, u"제품내부"_s);
    ASSERT_EQ(back.deliveries.size(), 2);

    const QList<CertShipment> shipments = certShipments(*db, back, {true, true});
    ASSERT_EQ(shipments.size(), 2);
    const int pasted = shipments[0].cells.value(u"ORD_NO"_s) == u"1000"_s ? 0 : 1;
    const CertLot& lot = shipments[pasted].lots[0];
    EXPECT_EQ(certSourceText(lot.source),
              u"원본: 2026-12-10 / 0990 / "_s + sourceBack.deliveries[0].lots[0].cells.value(u"LOT_NO"_s));
    EXPECT_TRUE(shipments[1 - pasted].lots[0].source.isEmpty());
    EXPECT_EQ(lot.decision, u"불합격"_s);
    EXPECT_EQ(lot.days28.rows[0].value(u"N2"_s), u"21.0"_s);
    EXPECT_EQ(lot.days28.rows[3].value(u"N_DECISION"_s), u"불합격"_s);
    EXPECT_EQ(lot.other.rows[0].value(u"INSPT_DT"_s), u"2026-12-17"_s);
    EXPECT_EQ(certRemarks(*db, u"B01"_s, u"S01"_s, u"P1"_s, u"2026-12-14"_s, u"제품내부"_s),
              QStringList{u"둘째"_s}); // a blank remark is left out
    EXPECT_EQ(certSite(*db, u"B01"_s, u"S01"_s).name, u"한빛레미콘"_s);

    job.format = CertFormat::Internal;
    job.shipments = shipments;
    Report out;
    const CertOutcome outcome = productCertificateBuild(out, *db, job);
    ASSERT_EQ(out.pageCount(), 1);
    EXPECT_EQ(outcome.lots, 2);
    // Lot numbers of the day: plan 1000's lot (…0001) comes before plan 0999's (…9991).
    ReportComponent& pastedBand = band(out, 0, u"Data1_Band"_s);
    EXPECT_EQ(tagged(pastedBand, u"로트번호"_s), lot.cells.value(u"LOT_NO"_s));
    EXPECT_EQ(tagged(pastedBand, u"로트원본"_s), certSourceText(lot.source));
    EXPECT_EQ(tagged(pastedBand, u"판정"_s), u"불합격"_s);
    EXPECT_EQ(tagged(pastedBand, u"강도282"_s), u"21.0"_s);
    EXPECT_EQ(tagged(band(out, 0, u"Data2_Band"_s), u"로트원본"_s), u""_s);
}

QC_INSTANTIATE_DB_SUITE(ProductCertificateDbTest);

} // namespace shipping_product_certificate_test
