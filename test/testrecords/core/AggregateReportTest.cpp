/*
 * Prints aggregate records through their report templates and looks for expected texts on the
 * first page. Each case fills a record's grids, calculates, loads a template, lets the definition
 * adapt it where needed, copies grid values into the memos and then prepares the pages. The order
 * matters because loading clears the report and preparing uses the memos as they stand. One Report
 * object serves several templates in turn, and each print is also written as a PDF.
 */
#include "AggregateRecord.h"
#include "common/Shots.h"
#include "common/TestDb.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "testrecords/core/AggregateReports.h"
#include "testrecords/core/FinesCalc.h"
#include "testrecords/core/OrganicImpurityCalc.h"
#include "testrecords/core/ParticleShapeCalc.h"
#include "testrecords/fresh/core/ChlorideCalc.h"
#include "testrecords/fresh/core/UnitMassCalc.h"

#include <QDir>
#include <gtest/gtest.h>

namespace testrecords_aggregate_report_test {

namespace {

// The header and test-grid views filled as the template's print fills them.
void fill(Report& report, QcGridModel& a, const QcGridModel& c)
{
    for (ReportMemo* m : report.allMemos()) {
        if (m->tag != 1)
            continue;
        // The tag holds three leading characters, then the column, "_ROW", the row, "_GRID" and
        // the grid. In "COL평균_ROWV_GRIDC_GR", rowAt is 5 and gridAt is 10, which gives column 평균,
        // row V and grid C_GR.
        const QString t = m->tagStr;
        const int rowAt = t.indexOf("_ROW"), gridAt = t.indexOf("_GRID", rowAt);
        const QString col = t.mid(3, rowAt - 3), row = t.mid(rowAt + 4, gridAt - rowAt - 4), grid = t.mid(gridAt + 5);
        // Header cells are found by the column name alone, so the row part is ignored. A memo that
        // names another grid keeps its text.
        if (grid == "A_GR")
            m->text = Grid_GetNamed(a, col);
        else if (grid == "C_GR")
            m->text = Grid_GetCellByRow(c, Grid_ColByName(c, col), row);
    }
}

QString load(Report& report, const QString& file)
{
    // Clearing first lets the same report take another template without leftovers from the last
    // one.
    report.clear();
    EXPECT_TRUE(report.loadFromFile(QString(QC_SOURCE_DIR) + "/reports/" + file)) << file.toStdString();
    return file;
}

// Lays the report out, writes it as PDF for a look and gives the printed texts of the first page.
QString printed(Report& report, const QString& name)
{
    // Pages from an earlier run are dropped, so the texts read below belong to this print.
    report.clearPrepared();
    EXPECT_TRUE(report.prepare());
    const QString dir = qctest::keptPath("aggregate_reports/");
    QDir().mkpath(dir);
    QString error;
    EXPECT_TRUE(exportReportPdf(report, dir + name + ".pdf", &error)) << error.toStdString();
    QStringList out;
    // The separator keeps neighbouring texts apart, so a search cannot match across two cells.
    // front() needs at least one prepared page.
    for (const QStringList& row : preparedPageTextRows(report.preparedPages().front()))
        out << row.join("|");
    return out.join("\n");
}

void header(AggregateRecord& rec)
{
    rec.head("MITEMG_NM", "굵은골재");
    rec.head("ITEM_NM", "부순자갈 25mm");
    rec.head("INSPT_DT", "2024-05-02");
    rec.head("LOTNO", "L-7");
}

TEST(AggregateReports, UnitMassFileAndBandsFollowTheState)
{
    EXPECT_EQ(UnitMass_ReportFile("기건상태+실적률"), "단위용적질량기건시험.fr3");
    EXPECT_EQ(UnitMass_ReportFile(""), "단위용적질량절건시험.fr3");
    AggregateRecord rec{UnitMassDef()};
    header(rec);
    rec.head("SAMPLE_STATE", "절건상태+실적률");
    rec.trials("V", "10", "10");
    rec.trials("M1", "16.85", "16.91");
    rec.trials("DD", "2.6", "2.6");
    rec.calc();
    Report report;
    // The file is chosen from the state in the header grid, so the header must be filled before
    // this point. prepareReport and fill work on the loaded template and have to follow.
    load(report, rec.member.reportFileOf(rec.a));
    rec.member.prepareReport(report, rec.a);
    fill(report, rec.a, rec.c);
    QString text = printed(report, "unitmass_oven_solid");
    // The trials give 16.85 / 10 = 1.685 and 16.91 / 10 = 1.691, on average 1.688. Then 1.688 /
    // 2.6 × 100 = 64.9, and the rest to 100 is 35.1.
    EXPECT_TRUE(text.contains("1.688")) << text.toStdString();
    EXPECT_TRUE(text.contains("64.9"));
    EXPECT_TRUE(text.contains("35.1"));
    EXPECT_TRUE(text.contains("특기사항"));

    // The same record changes state, so V and M1 keep the values entered above. The new rows add
    // the factor 990 / 1000 = 0.99.
    rec.head("SAMPLE_STATE", "기건상태");
    rec.trials("M2", "1000", "1000");
    rec.trials("MD", "990", "990");
    rec.calc();
    load(report, rec.member.reportFileOf(rec.a));
    rec.member.prepareReport(report, rec.a);
    fill(report, rec.a, rec.c);
    text = printed(report, "unitmass_air");
    EXPECT_TRUE(text.contains("1.671")) << text.toStdString(); // 1.685 x 0.99, 1.691 x 0.99 averaged
    // This state has no 실적률 part, so 공극률 must disappear while 특기사항 below it is still printed.
    EXPECT_FALSE(text.contains("공극률"));
    EXPECT_TRUE(text.contains("특기사항"));
}

TEST(AggregateReports, ChloridePrintsThePartsOfTheChosenMeasurement)
{
    // Each call builds a new record for one choice of measurement but reuses the caller's report,
    // which load() clears.
    auto make = [](const QString& select, Report& report) {
        AggregateRecord rec{ChlorideDef()};
        QcGridModel e;
        ChlorideElectrodeGrid_SetupModel(e);
        header(rec);
        rec.head("TEST_SELECT", select);
        rec.head("SILVER_BATH", "0.01N질산은용액");
        rec.set("DECIMAL", "N", "4");
        rec.trials("W", "500", "500");
        rec.trials("A", "10.5", "10.69");
        rec.trials("B", "0.5", "0.5");
        Grid_SetCellByNames(e, "1회", "측정값", "0.010");
        Grid_SetCellByNames(e, "비고", "측정시간", "CL-200");
        // Called directly because the calculation also needs the electrode grid, which the
        // definition's two-grid calc cannot take.
        Chloride_RecordCalc(rec.a, e, rec.c);
        load(report, "잔골재염분시험.fr3");
        rec.member.prepareReport(report, rec.a);
        fill(report, rec.a, rec.c);
        // fill() handles only the header and test grids, so the electrode values need this extra
        // step.
        Chloride_FillElectrode(report, e);
        // The three choices have 2, 8 and 6 characters, which gives each PDF its own name.
        return printed(report, "chloride_" + QString::number(select.size()));
    };
    Report report;
    QString text = make("전체", report);
    EXPECT_TRUE(text.contains("CL-200")) << text.toStdString();
    // Trial 1 gives 0.000584 × 10 × 10 / 500 × 100 = 0.0117 and trial 2, with a difference of
    // 10.19, gives 0.0119. Their average is 0.0118.
    EXPECT_TRUE(text.contains("0.0118"));
    EXPECT_TRUE(text.contains("0.000584×(A-B)×10/W×100"));
    text = make("염소이온전극측정", report);
    EXPECT_TRUE(text.contains("CL-200"));
    EXPECT_FALSE(text.contains("0.0118"));
    EXPECT_FALSE(text.contains("질산은용액"));
    text = make("질산은적정법", report);
    EXPECT_FALSE(text.contains("CL-200"));
    EXPECT_TRUE(text.contains("질산은용액"));
    EXPECT_TRUE(text.contains("0.0118"));
}

TEST(AggregateReports, OrganicGradeFinesAverageAndParticleShape)
{
    Report report;
    AggregateRecord organic{OrganicImpurityDef()};
    header(organic);
    organic.head("GRADE", "C");
    organic.calc();
    load(report, "유기불순물시험.fr3");
    fill(report, organic.a, organic.c);
    // Runs after fill(), so what it writes into a memo replaces the plain cell text.
    organic.member.fillReport(report, organic.a, organic.c);
    QString text = printed(report, "organic");
    EXPECT_TRUE(text.contains("C : 표준색과동일함")) << text.toStdString();
    EXPECT_TRUE(text.contains("합격"));

    AggregateRecord fines{FinesDef()};
    header(fines);
    fines.head("TEST_CHECK", "실시안함");
    fines.trials("B", "500", "");
    fines.trials("C", "490", "");
    fines.calc();
    load(report, "0.08mm체통과량시험.fr3");
    fines.member.prepareReport(report, fines.a);
    fill(report, fines.a, fines.c);
    fines.member.fillReport(report, fines.a, fines.c);
    text = printed(report, "fines");
    // (500 - 490) / 500 × 100 = 2.0. A printed average would repeat the number and raise the count
    // to 2.
    EXPECT_EQ(text.count("2.0"), 1) << text.toStdString(); // trial 1 only: the average stays empty
    EXPECT_FALSE(text.contains("검산"));

    AggregateRecord shape{ParticleShapeDef()};
    header(shape);
    shape.trials("V", "10", "10");
    shape.trials("M1", "16.2", "16.4");
    shape.trials("DD", "2.65", "2.65");
    // One decimal for this row is what makes the result print as 61.5.
    shape.set("DECIMAL", "실적률", "1");
    shape.calc();
    load(report, "입형판정실적률시험.fr3");
    fill(report, shape.a, shape.c);
    text = printed(report, "particle_shape");
    // The trials give 1.62 and 1.64, on average 1.63, printed times 1000 as 1630. 1.63 / 2.65 ×
    // 100 gives the 61.5 below.
    EXPECT_TRUE(text.contains("1630")) << text.toStdString();
    EXPECT_TRUE(text.contains("61.5"));
}

} // namespace

} // namespace testrecords_aggregate_report_test
