// The certificate of the field mix per shipping-day plan: one page per grading row of the current delivery, each
// carrying that row's data; at most 14 materials; the ruled templates alone; no approval box; a template that is
// missing or lacks an object is named and nothing is printed.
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

namespace fieldmix_plan_certificate_test {

namespace {

const QString kRuled = QStringLiteral("레미콘현장배합외부성적서_선들어간것.fr3");
const QString kRuledTotals = QStringLiteral("레미콘현장배합외부성적서_총중량_선들어간것.fr3");
const QString kPlain = QStringLiteral("레미콘현장배합외부성적서.fr3");
const QString kPlainTotals = QStringLiteral("레미콘현장배합외부성적서_총중량.fr3");

QString reportsDir()
{
    return QC_SOURCE_DIR + "/reports";
}

QString folderWith(const QString& name, const QStringList& files)
{
    const QString dir = qctest::tempDir() + QStringLiteral("/plan-") + name;
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    for (const QString& f : files)
        QFile::copy(reportsDir() + QLatin1Char('/') + f, dir + QLatin1Char('/') + f);
    return dir;
}

const FieldMixPlanDelivery kDelivery{
    QStringLiteral("대한건설 공무팀"),    QStringLiteral("대한건설"), QStringLiteral("세종 6-4생활권"),
    QStringLiteral("25-24-150"),          QStringLiteral("WC"),       QStringLiteral("4.5 ± 1.5"),
    QStringLiteral("타설 전 슬럼프 확인")};

QHash<QString, QString> options(const QString& bj1, const QString& totals = QStringLiteral("인쇄안함"),
                                const QString& wgrate = QStringLiteral("W사용비율"),
                                const QString& dwbj = QStringLiteral("보정안함"))
{
    return {{"BJ1", bj1}, {"TOTAL_PRINT", totals}, {"WGRATE_YN", wgrate}, {"DWBJ_YN", dwbj}};
}

// A grading row as the grading page hands it over after the computation wrote its results (the grid's columns may
// come in lower case).
QHash<QString, QString> gradingRow(const QString& time = QStringLiteral("08:30"),
                                   const QString& sent = QStringLiteral("2026-03-10"))
{
    return {{"ISU_DT", sent},   {"inspt_time", time}, {"WC1", "51.5"},     {"WC2", "52.0"},     {"SA", "45.7"},
            {"TOTAL1", "2380"}, {"TOTAL2", "2391"},   {"IPDO3_A1", "2.9"}, {"IPDO3_B1", "3.6"}, {"W1_BI", "80"},
            {"W3_BI", "20"},    {"LBL_A0", "a"},      {"LBL_B0", "b"},     {"LBL_C0", "c"},     {"LBL_D0", "d"},
            {"SG1_BI", "60"},   {"SG2_BI", "40"},     {"BG1_BI", "100"},   {"G1_IN_S1", "30"},  {"S1_IN_G1", "70"},
            {"BJH1", "120"}};
}

FieldMixCertificateReport planPage(const QHash<QString, QString>& row, const QHash<QString, QString>& opts)
{
    return FieldMixCertificate_PlanPage(kDelivery, QStringLiteral("2026-03-10"), row, certificateDemoReport(), opts);
}

QHash<QString, QString> printRow(const FieldMixCertificateReport& page, int* count = nullptr)
{
    return FieldMixCertificate_PrintRow(*page.record, page, QString(), {}, count, nullptr,
                                        FieldMixCertificate_PlanRules().maxMaterials);
}

// Reports with k materials in use, named M1 … Mk (in the columns C1, C2, C3, B1 …).
FieldMixCertificateReport withMaterials(int k)
{
    FieldMixCertificateReport r;
    for (int i = 0; i < k; ++i) {
        r.materials[i].symbol = QStringLiteral("M%1").arg(i + 1);
        r.materials[i].specified = QString::number(100 + i);
        r.materials[i].field = QString::number(101 + i);
        if (i >= 6 && i < 9)
            r.specifiedWater[i - 6] = r.materials[i].specified;
    }
    return r;
}

// Each page takes its texts from its own grading row and the current delivery.
TEST(PlanCertificate, PageCarriesItsGradingRow)
{
    const FieldMixCertificateReport page = planPage(gradingRow("13:00", "2026-03-11"), options("입도보정4"));
    ASSERT_TRUE(page.record.has_value());
    const auto row = printRow(page);
    EXPECT_EQ(row["발송일자"], "2026-03-11");
    EXPECT_EQ(row["출하일자"], "2026-03-10");
    EXPECT_EQ(row["배합설정시간"], "13:00");
    EXPECT_EQ(row["시방WC"], "51.5");
    EXPECT_EQ(row["현장WC"], "52.0");
    EXPECT_EQ(row["현장SA"], "45.7");
    EXPECT_EQ(row["현장총중량"], "2391");
    EXPECT_EQ(row["WC표기"], "W/C");
    EXPECT_EQ(row["현장명"], "대한건설 / 세종 6-4생활권");
    EXPECT_EQ(page.spMemo, "타설 전 슬럼프 확인");
    EXPECT_EQ(page.sheets[0].height, "120");
    // the computation's worksheet pictures stay with the page
    EXPECT_FALSE(page.sheets[0].picture.isNull());
    EXPECT_EQ(row["골재비율"], "S1:60,S2:40, 25G:100");
}

TEST(PlanCertificate, WaterTextFromTheGradingRow)
{
    struct Case
    {
        const char* wgrate;
        const char* label1;
        const char* dwbj;
        const char* ad;
        const char* sc;
        const char* expected;
    } cases[] = {
        {"W사용비율", "", "보정안함", "", "", "W비율(%) W1:W3 = 80:20"},
        {"W사용비율", "회수수", "보정안함", "", "", "W비율(%) 회수수:W3 = 80:20"},
        {"사용안함", "", "보정안함", "", "", ""},
        // a measured sludge concentration replaces the water part; a solid content alone keeps it
        {"W사용비율", "", "보정함 측정농도", "2.5", "4", "관리슬러지농도(%):2.5   관리고형분율(%):4"},
        {"W사용비율", "", "보정함 측정농도", "", "4", "W비율(%) W1:W3 = 80:20   관리고형분율(%):4"},
        {"W사용비율", "", "보정함 비율농도 G", "2.5", "", "W비율(%) W1:W3 = 80:20    관리슬러지농도(PSC)(%):2.5"},
    };
    for (const Case& c : cases) {
        QHash<QString, QString> row = gradingRow();
        row.insert("LBL_WATER1", QString::fromUtf8(c.label1));
        row.insert("AD_WATER", QString::fromUtf8(c.ad));
        row.insert("SOLID_C", QString::fromUtf8(c.sc));
        const auto page =
            planPage(row, options("입도보정1", "인쇄안함", QString::fromUtf8(c.wgrate), QString::fromUtf8(c.dwbj)));
        EXPECT_EQ(printRow(page)["물비율"], QString::fromUtf8(c.expected)) << c.dwbj << " " << c.label1;
    }
}

// "입도보정3" exactly takes the row's correction-3 values under two-character labels; a name that only contains it
// takes the 5-mm values under ten-character labels; mode 7 prints the row's cross contents.
TEST(PlanCertificate, AggregateTextsFollowTheGradingCorrection)
{
    struct Case
    {
        const char* bj1;
        const char* retained;
        const char* passing;
    } cases[] = {
        {"입도보정3", " a = 2.9", " b = 3.6"},
        {"입도보정3-1", "         a = 2.5", "         b = 3.2"},
        {"입도보정1", "         a = 2.5", "         b = 3.2"},
        {"입도보정7", " 25G:30", " S1:70,S2: "},
    };
    for (const Case& c : cases) {
        const auto row = printRow(planPage(gradingRow(), options(QString::fromUtf8(c.bj1))));
        EXPECT_EQ(row["남은율1"], QString::fromUtf8(c.retained)) << c.bj1;
        EXPECT_EQ(row["통과율1"], QString::fromUtf8(c.passing)) << c.bj1;
    }
}

// At most 14 materials; the columns share 14 cm (13.3 cm beside the totals), the last ending on the table's edge;
// names above the printed ones take no room.
TEST(PlanCertificate, MaterialColumns)
{
    struct Case
    {
        QString file;
        const char* totals;
        int inUse;
        int printed;
        double width, end;
    } cases[] = {{kRuled, "인쇄안함", 4, 4, 3.5, 17.2},
                 {kRuledTotals, "인쇄함", 4, 4, 3.325, 16.5},
                 {kRuled, "인쇄안함", 15, 14, 1.0, 17.2},
                 {kRuledTotals, "인쇄함", 20, 14, 0.95, 16.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString() + " " + std::to_string(c.inUse));
        FieldMixCertificateReport r = withMaterials(c.inUse);
        r.totalPrint = QString::fromUtf8(c.totals);
        r.record = FieldMixCertificateRecord{};
        int count = 0;
        const auto row = printRow(r, &count);
        ASSERT_EQ(count, c.printed);
        EXPECT_EQ(row[QStringLiteral("재료명%1").arg(c.printed)], QStringLiteral("M%1").arg(c.printed));
        for (int k = c.printed + 1; k <= 16; ++k) {
            EXPECT_EQ(row[QStringLiteral("재료명%1").arg(k)], "") << k;
            EXPECT_EQ(row[QStringLiteral("시방재료량%1").arg(k)], "") << k;
        }
        Report page;
        ASSERT_TRUE(page.loadFromFile(reportsDir() + "/" + c.file));
        FieldMixCertificate_FillPage(page, r, row, count, 0, QString());
        for (int n = 1; n <= count; ++n) {
            const ReportComponent* o = page.findObject(QStringLiteral("S%1").arg(n));
            EXPECT_NEAR(o->left, (3.2 + (n - 1) * c.width) * fr1cm, 1e-6) << n;
            if (n == count)
                EXPECT_NEAR(o->right(), c.end * fr1cm, 1e-6);
            else
                EXPECT_NEAR(o->width, c.width * fr1cm, 1e-6) << n;
        }
        for (const ReportMemo* m : page.allMemos())
            if (m->tagStr.startsWith("재료명") && m->tagStr.mid(3).toInt() > count) {
                EXPECT_EQ(m->width, 0) << m->tagStr.toStdString();
                EXPECT_TRUE(m->text.isEmpty());
            }
    }
}

// The worksheet pictures are 0.3 cm narrower than 17.5 cm when the template's SITE_NM is wider than 17 cm, else than
// 16.5 cm.
TEST(PlanCertificate, PictureWidthFollowsTheSiteName)
{
    for (const auto& [siteCm, pictureCm] : {std::pair{17.5, 17.2}, {17.0, 16.2}, {15.0, 16.2}}) {
        Report page;
        ASSERT_TRUE(page.loadFromFile(reportsDir() + "/" + kRuled));
        page.findObject("SITE_NM")->width = siteCm * fr1cm;
        const FieldMixCertificateReport r = planPage(gradingRow(), options("입도보정1"));
        FieldMixCertificate_FillPage(page, r, printRow(r), 5, 2, QString());
        for (int k = 1; k <= 3; ++k)
            EXPECT_NEAR(page.findPicture(QStringLiteral("Picture%1").arg(k))->width, pictureCm * fr1cm, 1e-6)
                << siteCm << " " << k;
    }
}

class PlanCertificateDbTest : public qctest::DbTest
{
protected:
    FieldMixCertificateJob job(const QString& reportDir, const QString& totals)
    {
        FieldMixCertificateJob j;
        j.buMunCode = "B01";
        j.subsiteCd = "S01";
        j.reportDir = reportDir;
        j.prIniFile = qctest::tempDir() + "/none.INI";
        j.printOptions.confirmer = "김철수";
        j.rules = FieldMixCertificate_PlanRules();
        j.record.totalPrint = totals;
        const char* times[3] = {"08:30", "11:00", "15:30"};
        for (const char* t : times) {
            FieldMixCertificateReport page = planPage(gradingRow(QString::fromLatin1(t)), options("입도보정1", totals));
            j.reports << page;
        }
        return j;
    }
};

// Three grading rows give three pages in order, each with its own set-up time; the stored layout's approval boxes
// do not reach the certificate.
TEST_P(PlanCertificateDbTest, OnePagePerGradingRowWithoutApprovalBox)
{
    registerReportProcedures();
    db->exec("INSERT INTO bsSUBSITE (부문코드, SUBSITE_CD, SUBSITE_NM, ADDR, TEL) VALUES ('B01', 'S01', '한빛레미콘', "
             "'경기도 화성시 산업로 1', '031-000-0000')");
    db->exec(
        "INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, "
        "DECIDE2) VALUES ('B01', 'S01', '0275', '레미콘현장배합표외부', '레미콘현장배합표외부', '현장배합 보고서', "
        "'2', '담당', '승인')");
    const QString outDir = qctest::keptDir();
    for (const char* totals : {"인쇄안함", "인쇄함"}) {
        SCOPED_TRACE(totals);
        const FieldMixCertificateJob j =
            job(folderWith("all", {kRuled, kRuledTotals, kPlain, kPlainTotals}), QString::fromUtf8(totals));
        Report collect;
        const FieldMixCertificateOutcome out = FieldMixCertificate_Build(collect, *db, j);
        ASSERT_TRUE(out.error.isEmpty()) << out.error.toStdString();
        EXPECT_EQ(out.printed, 3);
        ASSERT_EQ(collect.preparedPages().size(), 3u);
        const char* times[3] = {"08:30", "11:00", "15:30"};
        for (int i = 0; i < 3; ++i) {
            QStringList texts;
            for (const auto& item : collect.preparedPages()[i].items)
                if (item->kind() == ComponentKind::Memo)
                    texts << static_cast<const ReportMemo&>(*item).text.trimmed();
            EXPECT_TRUE(texts.contains(QString::fromLatin1(times[i]))) << i;
            EXPECT_TRUE(texts.contains("한빛레미콘"));
            EXPECT_FALSE(texts.contains("승인")) << "no approval box on page " << i;
        }
        for (int i = 0; i < collect.pageCount(); ++i)
            EXPECT_FALSE(collect.findObject(collect.pagePrefix(i) + "KulJea_Box")->visible) << i;
        if (GetParam() == "SQLite") {
            QString error;
            EXPECT_TRUE(exportReportPdf(collect,
                                        outDir + "/plan-field-mix-certificate-" +
                                            (QString::fromUtf8(totals) == "인쇄함" ? "totals" : "plain") + ".pdf",
                                        &error))
                << error.toStdString();
        }
    }
}

// The plan form prints on the ruled templates only: without them, or with one lacking a named object, the message
// names what is missing and nothing is printed.
TEST_P(PlanCertificateDbTest, MissingTemplateOrObjectIsNamed)
{
    registerReportProcedures();
    Report collect;
    FieldMixCertificateOutcome out =
        FieldMixCertificate_Build(collect, *db, job(folderWith("plain", {kPlain}), "인쇄안함"));
    EXPECT_EQ(out.printed, 0);
    EXPECT_TRUE(out.error.contains(kRuled)) << out.error.toStdString();
    EXPECT_EQ(collect.pageCount(), 0);

    // The same template with its column object S3 renamed and its material name 12 bound to no field.
    const QString dir = folderWith("broken", {});
    QFile in(reportsDir() + "/" + kRuled);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QString xml = QString::fromUtf8(in.readAll());
    ASSERT_TRUE(xml.contains("name=\"S3\"")) << "the template names its objects as the fill looks them up";
    xml.replace("name=\"S3\"", "name=\"S3_OLD\"");
    xml.replace("tagStr=\"재료명12\"", "tagStr=\"재료명\"");
    QFile outFile(dir + "/" + kRuled);
    ASSERT_TRUE(outFile.open(QIODevice::WriteOnly));
    outFile.write(xml.toUtf8());
    outFile.close();
    out = FieldMixCertificate_Build(collect, *db, job(dir, "인쇄안함"));
    EXPECT_EQ(out.printed, 0);
    EXPECT_TRUE(out.error.contains(kRuled)) << out.error.toStdString();
    EXPECT_TRUE(out.error.contains("S3")) << out.error.toStdString();
    EXPECT_TRUE(out.error.contains("재료명12")) << out.error.toStdString();
    EXPECT_FALSE(out.error.contains("SL3")) << out.error.toStdString();
    EXPECT_EQ(collect.pageCount(), 0);
}

QC_INSTANTIATE_DB_SUITE(PlanCertificateDbTest);

} // namespace

} // namespace fieldmix_plan_certificate_test
