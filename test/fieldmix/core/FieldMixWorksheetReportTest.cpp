/*
 * Checks the field-mix worksheet from its input record down to the finished PDF. A small demo
 * record and an overfull one derived from it feed both the text lookup, which needs no database,
 * and the report build, which reads site rows and options from a test database. A built report is
 * prepared before its pages are read or exported, and the checks then look at object geometry,
 * visibility and printed memo texts. The blank form and the batch reuse one job whose fields are
 * changed between builds, so the order of those steps matters.
 */
#include "fieldmix/daily/core/FieldMixWorksheetReport.h"

#include "common/PrintCheck.h"
#include "common/Shots.h"
#include "common/TestDb.h"
#include "report/core/PrintSettings.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "report/core/ReportServices.h"

#include <QCoreApplication>

#include <algorithm>

#include <gtest/gtest.h>

namespace fieldmix_field_mix_worksheet_report_test {

namespace {

using fieldmix::slotIndex;

// A record of the demo plant: three mixes of 25-24-150, 25-27-150 and 25-30-150 with a cement, a slag, one water,
// two sands, one coarse aggregate and one admixture; the second sand under its label "부순사".
FieldMixWorksheetRecord demoRecord()
{
    FieldMixWorksheetRecord rec;
    for (int i = 0; i < 27; ++i)
        rec.source.title[i] = fieldmix::slotCaption(i);
    rec.source.label[slotIndex("S2")] = "부순사";
    struct Mix
    {
        const char *cd, *code;
        double c1, b1, w1, s1, s2, g1, ad1;
    } mixes[] = {{"01", "25-24-150", 300, 30, 170, 480, 320, 950, 3.3},
                 {"02", "25-27-150", 325, 35, 170, 470, 310, 955, 3.6},
                 {"03", "25-30-150", 350, 40, 172, 455, 305, 960, 3.9}};
    for (const Mix& m : mixes) {
        FieldMixPrintMix x;
        x.SERKE_CD = m.cd;
        x.BEAHAPBI = m.code;
        // Writes one slot of the mix twice, as specified and as field quantity. The plain number
        // format prints 300 as "300", without decimals; the admixture further down needs its own
        // format.
        auto put = [&](const char* slot, double specified, double field) {
            x.specified[slotIndex(slot)] = QString::number(specified);
            x.field[slotIndex(slot)] = QString::number(field);
        };
        put("C1", m.c1, m.c1);
        put("B1", m.b1, m.b1);
        // The 24 taken from the water returns in the aggregates as 12 + 9 + 3, so the field total
        // equals the specified one. Mix 01 goes from 170, 480, 320, 950 to 146, 492, 329, 953.
        put("W1", m.w1, m.w1 - 24);
        put("S1", m.s1, m.s1 + 12);
        put("S2", m.s2, m.s2 + 9);
        put("G1", m.g1, m.g1 + 3);
        x.specified[slotIndex("AD1")] = QString::number(m.ad1, 'f', 2);
        x.field[slotIndex("AD1")] = QString::number(m.ad1, 'f', 2);
        rec.source.mixes.append(x);
        // The gauge lists run parallel to the mixes, one entry appended per mix, so an index means
        // the same mix in each of them.
        rec.gaugeSolid << "2.1";
        rec.gaugeBj4 << "";
    }
    // One differing value gives the measured rule a real range: the entries become 2.1, 2.1, 3.4
    // and are expected as "2.1 - 3.4".
    rec.gaugeSolid[2] = "3.4";
    for (int k = 0; k < 4; ++k) {
        rec.fine[k].A_PRINT = QStringLiteral("a%1").arg(k + 1);
        rec.fine[k].C_PRINT = QStringLiteral("c%1").arg(k + 1);
        rec.coarse[k].B_PRINT = QStringLiteral("b%1").arg(k + 1);
        rec.coarse[k].C_PRINT = QStringLiteral("d%1").arg(k + 1);
    }
    rec.fine[0].A = "2.5";
    rec.fine[0].C = "4.1";
    rec.fine[1].A = "1.8";
    rec.fine[1].C = "3.6";
    rec.coarse[0].B = "3.2";
    rec.coarse[0].C = "0.8";
    rec.bj1 = "입도보정1";
    rec.bj2 = "표면수단식1";
    rec.dwbjYn = "보정함 일반식";
    rec.wgrateYn = "설정안함";
    // Ten entries exist but just the first has a value, which the ordinary rule prints as
    // "(1:1.5)".
    rec.dilution = QStringList(10, QString());
    rec.dilution[0] = "1.5";
    rec.header = {{"INSPT_DT", "2026-03-10"}, {"LOTNO", "L-0310-1"}, {"BP_DIV", "1호기"}, {"INSPT_TIME", "07:30"},
                  {"OPTION_CD", "0001"},      {"M3", "1"},           {"AD_WATER", "2.5"}, {"SOLID_C", "3"}};
    rec.remarks = "오전 출하분 표면수 재측정 후 적용";
    return rec;
}

// Collects the memo texts of a prepared page in item order. Callers use contains() on the list,
// which compares whole memo texts, so a value embedded in a longer text does not count as found.
QStringList printedTexts(const PreparedPage& page)
{
    QStringList out;
    for (const auto& item : page.items)
        if (item->kind() == ComponentKind::Memo)
            out << static_cast<const ReportMemo&>(*item).text;
    return out;
}

// Looks texts up by object name without building a report. The column number in a name counts the
// materials in use, not the slots: the fifth is S2 and the sixth G1, though unused slots lie
// between them in the record.
TEST(FieldMixWorksheet, BoundTexts)
{
    FieldMixWorksheetRecord rec = demoRecord();
    FieldMixWorksheetTexts t = FieldMixWorksheet_Texts(rec, false);
    ASSERT_EQ(t.layout.count, 7); // C1 B1 W1 S1 S2 G1 AD1
    EXPECT_EQ(t.text("COL시방5_ROW0_GRIDPRC_GR").text, "부순사");
    // The record sets no label for G1, so this column is expected to read 25G, while S2 above
    // shows its own label.
    EXPECT_EQ(t.text("COL시방6_ROW0_GRIDPRC_GR").text, "25G");
    // Column 9 lies past the seven in use and must give an empty text.
    EXPECT_EQ(t.text("COL시방9_ROW0_GRIDPRC_GR").text, "");
    EXPECT_EQ(t.text("COLLOTNO_ROWLOTNO_GRIDA_GR").text, "L-0310-1");
    EXPECT_EQ(t.text("COLAD_WATER_ROWAD_WATER_GRIDA_GR").text, "2.5");
    EXPECT_EQ(t.text("COLX_ROWX_GRIDB_GR").text, "");
    const FieldMixWorksheetText dilution = t.text("희석비");
    EXPECT_EQ(dilution.text, "(1:1.5)");
    EXPECT_TRUE(dilution.appendLine);
    EXPECT_TRUE(t.text("잔골재기호2").appendLine);

    // the measured rule: the solid content and the dilution view show the range over the mixes
    rec.dwbjYn = "보정함 측정농도";
    // The second argument asks for the blank form. Header values vanish, yet the two ranges remain
    // because they come from the gauge values of the mixes.
    t = FieldMixWorksheet_Texts(rec, true);
    EXPECT_EQ(t.text("COLSOLID_C_ROWSOLID_C_GRIDA_GR").text, "2.1 - 3.4");
    EXPECT_EQ(t.text("희석비").text, "2.1 - 3.4");
    EXPECT_FALSE(t.text("희석비").appendLine);
    // the blank form shows no header value and no grading text, but keeps the record's columns
    EXPECT_EQ(t.text("COLLOTNO_ROWLOTNO_GRIDA_GR").text, "");
    EXPECT_EQ(t.text("잔골재기호1").text, "");
    EXPECT_EQ(t.text("COL시방6_ROW0_GRIDPRC_GR").text, "25G");
}

class FieldMixWorksheetDbTest : public qctest::DbTest
{
};

// The worksheet of a record, its blank form and a batch of three records, rendered for a look; the columns are
// 15.842 cm / k wide, the last 0.2 cm less; the approval box of the blank form follows option 0000000260.
TEST_P(FieldMixWorksheetDbTest, RecordBlankFormAndBatch)
{
    registerReportProcedures();
    db->exec("INSERT INTO bsSUBSITE (부문코드, SUBSITE_CD, SUBSITE_NM, ADDR, TEL) VALUES ('B01', 'S01', '한빛레미콘', "
             "'경기도 화성시 산업로 1', '031-000-0000')");
    const QString outDir = qctest::keptDir();
    FieldMixWorksheetJob job;
    job.buMunCode = "B01";
    job.subsiteCd = "S01";
    job.reportDir = QC_SOURCE_DIR + "/reports";
    job.prIniFile = qctest::tempDir() + "/none.INI";
    job.record = demoRecord();

    Report report;
    QString error;
    ASSERT_TRUE(FieldMixWorksheet_Build(report, *db, job, &error)) << error.toStdString();
    // With seven materials a column is 15.842 / 7, about 2.263 cm, and the seventh line about
    // 2.063 cm. The eighth, unused column collapses to width zero.
    EXPECT_NEAR(report.findObject("TL1")->width, 15.842 / 7 * fr1cm, 1e-6);
    EXPECT_NEAR(report.findObject("RL7")->width, (15.842 / 7 - 0.2) * fr1cm, 1e-6);
    EXPECT_EQ(report.findObject("SL8")->width, 0);
    EXPECT_TRUE(report.findObject("Child4")->visible);
    EXPECT_FALSE(report.findObject("Child5")->visible);
    EXPECT_FALSE(report.findObject("Child6")->visible); // no usage ratio
    EXPECT_FALSE(report.findObject("AggBandtitle_7")->visible);
    EXPECT_TRUE(report.findPicture("Picture1")->hasDrawing());
    EXPECT_EQ(report.findMemo("SP_MEMO")->text, job.record.remarks);
    ASSERT_TRUE(report.prepare());
    if (GetParam() == "SQLite") {
        EXPECT_TRUE(exportReportPdf(report, outDir + "/field-mix-worksheet.pdf", &error)) << error.toStdString();
    }
    // This has to stop the test on a wrong count, because the next statement indexes the first
    // page.
    ASSERT_EQ(report.preparedPages().size(), 1u);
    const QStringList texts = printedTexts(report.preparedPages()[0]);
    // "963" is the field quantity of the coarse aggregate in mix 03, 960 + 3, and "3.90" its
    // admixture 3.9 at two decimals, so both prove that field values and their format reach the
    // page.
    for (const char* shown : {"25-30-150", "부순사", "L-0310-1", "(1:1.5)", "963", "3.90"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(shown))) << shown;

    // the blank form: one empty row, the record's columns, the approval box as the site says
    db->exec(
        "INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD, CFG_VAL) VALUES ('B01', 'S01', '0000000260', 'Y')");
    readPrintLayout(*db, "B01", "S01", "레미콘현장배합표내부");
    // An UPDATE touches existing rows only, and this test inserts none into QM_PR itself, so the
    // layout is read first.
    db->exec("UPDATE QM_PR SET DECIDE_COUNT = '3'");
    job.blank = true;
    // Switching the rule together with the blank flag lets one page show both effects: the mix
    // codes and the lot number are gone, while the sand label and the range "2.1 - 3.4" still
    // print.
    job.record.dwbjYn = "보정함 측정농도";
    Report blank;
    ASSERT_TRUE(FieldMixWorksheet_Build(blank, *db, job, &error));
    EXPECT_TRUE(blank.findObject("KulJea_Box")->visible);
    EXPECT_TRUE(blank.findObject("Child5")->visible);
    ASSERT_TRUE(blank.prepare());
    const QStringList blankTexts = printedTexts(blank.preparedPages()[0]);
    EXPECT_FALSE(blankTexts.contains("25-30-150"));
    EXPECT_FALSE(blankTexts.contains("L-0310-1"));
    EXPECT_TRUE(blankTexts.contains("부순사"));
    EXPECT_TRUE(blankTexts.contains("2.1 - 3.4"));
    if (GetParam() == "SQLite") {
        EXPECT_TRUE(exportReportPdf(blank, outDir + "/field-mix-worksheet-blank.pdf", &error));
    }
    db->exec("UPDATE BSCONFIG_SITE SET CFG_VAL = 'N'");
    // The same Report object is built a second time, so the build must actively hide the approval
    // box; leaving the state of the earlier build would keep it visible.
    ASSERT_TRUE(FieldMixWorksheet_Build(blank, *db, job, &error));
    EXPECT_FALSE(blank.findObject("KulJea_Box")->visible);

    // "일괄내부": every record's pages appended to one report
    job.blank = false;
    Report multi;
    // Each pass builds a fresh report and appends it to multi. The source report is destroyed at
    // the end of the pass, so multi must hold its pages by itself. Pages follow the loop order,
    // which is why index 2 carries lot L-0310-3.
    for (int r = 0; r < 3; ++r) {
        job.record = demoRecord();
        job.record.header["LOTNO"] = QStringLiteral("L-0310-%1").arg(r + 1);
        if (r == 1)
            job.record.bj1 = "입도보정7-1";
        Report one;
        ASSERT_TRUE(FieldMixWorksheet_Build(one, *db, job, &error));
        ASSERT_TRUE(Report_CopyFrom(multi, one));
    }
    ASSERT_EQ(multi.preparedPages().size(), 3u);
    EXPECT_TRUE(printedTexts(multi.preparedPages()[2]).contains("L-0310-3"));
    if (GetParam() == "SQLite") {
        EXPECT_TRUE(exportReportPdf(multi, outDir + "/field-mix-worksheet-batch.pdf", &error));
    }

    // Points the job at a folder from which the template is expected to be absent; the build must
    // return false and name the template file in the message.
    job.reportDir = qctest::tempDir();
    Report missing;
    EXPECT_FALSE(FieldMixWorksheet_Build(missing, *db, job, &error));
    EXPECT_TRUE(error.contains("레미콘현장배합내부성적서.fr3")) << error.toStdString();
}

// A full sheet: every one of the 18 print columns in use (four-figure quantities, admixtures to two decimals, the
// materials under their longest labels), more mixes than one sheet holds, every aggregate with its grading and
// moisture, and a remark of several sentences. Both the demo record and the full sheet print every text at 7 pt or
// more, inside its cell, the cells of a mix's row level.
FieldMixWorksheetRecord fullRecord()
{
    FieldMixWorksheetRecord rec = demoRecord();
    // The mixes and both gauge lists are emptied together, since they are refilled in step below;
    // clearing one alone would shift gauge values to other mixes.
    rec.source.mixes.clear();
    rec.gaugeSolid.clear();
    rec.gaugeBj4.clear();
    for (int i = 0; i < 27; ++i)
        rec.source.label[i] = i % 3 == 0 ? QStringLiteral("부순모래%1").arg(i) : QString();
    for (int n = 0; n < 40; ++n) {
        FieldMixPrintMix x;
        x.SERKE_CD = QStringLiteral("%1").arg(n + 1, 2, 10, QLatin1Char('0'));
        // The middle figure runs from 18 to 47 and then starts again: mix 31 has the same code as
        // mix 1. The two-digit serial above stays unique and is what the test searches for.
        x.BEAHAPBI = QStringLiteral("25-%1-150").arg(18 + n % 30);
        for (int i = 0; i < 27; ++i) {
            const bool admixture = fieldmix::slotCaption(i).startsWith(u"AD");
            // Quantities other than admixtures stay in four figures: the highest possible is 1000
            // + 7 * 26 + 39 = 1221, or 1256 with the 35 added for the field value. Admixtures run
            // from 3.25 to 3.64 and are equal in both rows.
            const double specified = admixture ? 3.25 + n * 0.01 : 1000 + 7 * i + n;
            x.specified[i] = QString::number(specified, 'f', admixture ? 2 : 0);
            x.field[i] = QString::number(admixture ? specified : specified + 35, 'f', admixture ? 2 : 0);
        }
        rec.source.mixes.append(x);
        rec.gaugeSolid << "12.5";
        rec.gaugeBj4 << "1.25";
    }
    for (int k = 0; k < 4; ++k) {
        rec.fine[k].A = QStringLiteral("12.5");
        rec.fine[k].C = QStringLiteral("10.25");
        rec.coarse[k].B = QStringLiteral("8.5");
        rec.coarse[k].C = QStringLiteral("1.25");
        for (int j = 0; j < 4; ++j) {
            rec.fine[k].SG[j] = QStringLiteral("2.5");
            rec.coarse[k].SG[j] = QStringLiteral("3.5");
        }
    }
    rec.bj1 = "입도보정7-1";
    rec.dilution = QStringList(10, QStringLiteral("1.5"));
    rec.header.insert("관리자", "김정현");
    rec.header.insert("INSPT_CYCLE", "1회/일");
    rec.header.insert("REMARK", "오전 출하분 표면수 재측정");
    rec.remarks =
        QStringLiteral("오전 출하분은 07:30에 잔골재 표면수를 다시 측정하여 적용하였고, 오후 출하분은 13:00 측정값을 "
                       "적용함. 부순모래 입도 변동으로 잔골재율을 1% 낮춤. 회수수 농도는 매 배치 측정.");
    return rec;
}

TEST_P(FieldMixWorksheetDbTest, DemoRecordAndAFullSheetPrintReadably)
{
    if (!qctest::canReadPdfText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    registerReportProcedures();
    db->exec("INSERT INTO bsSUBSITE (부문코드, SUBSITE_CD, SUBSITE_NM, ADDR, TEL) VALUES ('B01', 'S01', '한빛레미콘', "
             "'경기도 화성시 산업로 1', '031-000-0000')");
    FieldMixWorksheetJob job;
    job.buMunCode = "B01";
    job.subsiteCd = "S01";
    job.reportDir = QC_SOURCE_DIR + "/reports";
    job.prIniFile = qctest::tempDir() + "/none.INI";
    // Keeps the PDFs of the two database runs apart, since both use the same record names.
    const QString suffix = GetParam() == "SQLite" ? QString() : QStringLiteral("_pg");
    for (const auto& [name, record] : {std::pair{QStringLiteral("field-mix-worksheet-demo"), demoRecord()},
                                       std::pair{QStringLiteral("field-mix-worksheet-full"), fullRecord()}}) {
        SCOPED_TRACE(name.toStdString());
        job.record = record;
        Report report;
        QString error;
        ASSERT_TRUE(FieldMixWorksheet_Build(report, *db, job, &error)) << error.toStdString();
        ASSERT_TRUE(report.prepare());
        qctest::expectReadablePrint(report, qctest::keptPath(name + suffix + ".pdf"));
        if (name.endsWith("full")) {
            EXPECT_GE(report.preparedPages().size(), 2u); // forty mixes run onto a second sheet
            // The serials are padded as in fullRecord(), so 1 is searched as "01". Finding the
            // first and the last on some page shows that the page break loses neither end of the
            // list.
            for (int n : {1, 40})
                EXPECT_TRUE(std::any_of(report.preparedPages().cbegin(), report.preparedPages().cend(),
                                        [&](const PreparedPage& p) {
                                            return printedTexts(p).contains(
                                                QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
                                        }))
                    << n;
        }
    }
}

// Parameterised tests run only once their suite is instantiated; this supplies the database names
// that GetParam() returns in both tests above.
QC_INSTANTIATE_DB_SUITE(FieldMixWorksheetDbTest);

} // namespace

} // namespace fieldmix_field_mix_worksheet_report_test
