// The strength-deviation report filled from what the form shows: every named memo of the template, a set without a
// number left out, the four set columns at one line spacing so that a set stands on one line.
#include "mixdesign/analysis/core/DeviationPrint.h"

#include "common/TestDb.h"
#include "report/core/Report.h"
#include "report/core/ReportObjects.h"

#include <QHash>
#include <gtest/gtest.h>

namespace mixdesign_deviation_print_test {

using namespace deviation;

namespace {

void load(Report& r)
{
    ASSERT_TRUE(r.loadFromFile(QString(QC_SOURCE_DIR) + "/reports/레미콘표준편차.fr3")) << r.lastError().toStdString();
}

QString text(const Report& r, const char* name)
{
    const ReportMemo* m = r.findMemo(name);
    return m ? m->text : QStringLiteral("<missing>");
}

QHash<QString, QString> set(const char* no, const char* gubun, QStringList strengths, const char* avg)
{
    QHash<QString, QString> s{{"N_CD", no}, {"GUBUN", gubun}, {"KANGDO_AVG", avg}};
    for (int i = 0; i < strengths.size(); ++i)
        s.insert(QStringLiteral("KANGDO%1").arg(i + 1), strengths[i]);
    return s;
}

} // namespace

TEST(DeviationPrint, RecordFillsTheNamedMemosAndLeavesUnnumberedSetsOut)
{
    DeviationPrint d;
    d.designNo = "2026-07 - 1";
    d.designKind = "일반배합";
    d.header = {{"SERKE_CD", "0123"},     {"BEAHAPBI", "25-24-150"}, {"SIHUM_DT", "2026-07-01"},
                {"SIHUMJA_NM", "홍길동"}, {"BUMYEE", "시료기준"},    {"KANGDOSU", "3"},
                {"AVG_SOSU", "1자리"},    {"KESAN_PCHA", "1.2"},     {"KESAN_AVG", "25.1"}};
    d.pchaCigma = "σ";
    d.nCount2 = "6";
    d.remarks = "공시체 150x300\n표준양생 28일";
    d.sets = {set("1", "가", {"24.4", "25.0", "26.1"}, "25.2"), set("", "", {"99"}, "99"),
              set("2", "나", {"23.6", "24.9", "25.5"}, "24.7")};
    Report r;
    load(r);
    deviationPrintFill(r, d);

    const struct
    {
        const char* memo;
        const char* text;
    } expected[] = {
        {"Data1", "2026-07 - 1\n일반배합"},
        {"Data2", "0123\n25-24-150"},
        {"Data3", "2026-07-01\n홍길동"},
        {"Kesan_Pcha", "1.2"},
        {"Kesan_Avg", "25.1"},
        {"PchaCigmaLabel", "σ"},
        {"NCount2Label", "6"},
        {"Remarks", "공시체 150x300\n표준양생 28일"},
        {"N_Cd", "1\n2"},
        {"Gubun", "가\n나"},
        {"Avg", "25.2\n24.7"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(text(r, e.memo), QString::fromUtf8(e.text)) << e.memo;
    // Strengths with no decimals under a one-decimal mean, one line per numbered set, headed n1 .. n3.
    const QStringList lines = text(r, "Kangdo_data").split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].simplified(), "24 25 26");
    EXPECT_EQ(lines[1].simplified(), "24 25 26");
    EXPECT_EQ(text(r, "Kangdo_Title").split('\n').value(1).simplified(), "n1 n2 n3");
    const double spacing = r.findMemo("N_Cd")->lineSpacing;
    for (const char* column : {"Gubun", "Kangdo_data", "Avg"})
        EXPECT_EQ(r.findMemo(column)->lineSpacing, spacing) << column;
}

// The blank form heads nine specimens; on the average basis a barred X follows every third.
TEST(DeviationPrint, BlankFormHeadsNineSpecimensOnTheBasis)
{
    for (const char* basis : {"시료기준", "평균기준"}) {
        SCOPED_TRACE(basis);
        Report r;
        load(r);
        deviationBlankFill(r, basis);
        const QString heads = text(r, "Kangdo_Title").split('\n').value(1);
        EXPECT_TRUE(heads.simplified().startsWith("n1 n2 n3")) << heads.toStdString();
        EXPECT_TRUE(heads.contains("n9"));
        EXPECT_EQ(heads.count('X'), QString(basis) == "평균기준" ? 3 : 0);
    }
}

} // namespace mixdesign_deviation_print_test
