// The prints of the dynamic-load weighing check on every backend, on the demo lot (seven batches): the internal
// report over two pages of five blocks, each block led by time, mix and truck; the blank form with and without its
// approval box; the external report; a batch of the demo lot and a lot of twelve batches.
#include "common/FormFixture.h"
#include "common/PrintCheck.h"
#include "common/Shots.h"
#include "framework/MessageBox.h"
#include "framework/core/RunState.h"
#include "framework/records/RecordForm.h"
#include "lookups/TFB_PRINT_OUT.h"
#include "plant/weighing/WeighingCheckPrint.h"
#include "plant/weighing/core/DynamicLoadCheckDef.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

namespace dynamicLoadPrintTest {

const QString kDemo = "QCC001001202603120001";

class DynamicLoadCheckPrint : public qctest::FormFixture
{
protected:
    bool demoSeed() const override { return true; }
    void registerProcedures() override
    {
        qcdb::registerCoreProcedures();
        registerDynamicLoadCheckProcedures();
    }
    void SetUp() override
    {
        FormFixture::SetUp();
        ReportPath = QString(QC_SOURCE_DIR) + "/reports/";
        context = std::make_unique<TFmProgram>();
        context->MyBuMunCode = "000000000";
        context->MySubsiteCd = "00001";
        context->MyProductCd = "1-52P";
        context->MyProgramId = weighingCheck::dynamicLoadDef().programId;
    }
    void TearDown() override
    {
        context.reset();
        FormFixture::TearDown();
    }

    // Runs a print as the form does; the preview keeps the visible texts of every page (and, on SQLite when asked, a
    // PDF).
    int print(plant::WeighingPrintKind kind, const QStringList& inCds, const QString& pdf = QString())
    {
        plant::WeighingCheckPrint run;
        run.form = context.get();
        run.db = raw;
        run.kind = kind;
        run.inCds = inCds;
        run.layout = weighingCheck::printLayoutOf(weighingCheck::dynamicLoadDef());
        run.preview = [this, pdf](Report& r, QWidget*) {
            ++previews;
            shown.clear();
            approvalBoxes = 0;
            for (const PreparedPage& p : r.preparedPages()) {
                QStringList texts;
                for (const auto& item : p.items) {
                    if (item->kind() == ComponentKind::Memo && item->visible)
                        texts.append(static_cast<ReportMemo&>(*item).text);
                    approvalBoxes += item->name.startsWith("KuljaeBox_Title");
                }
                shown.append(texts);
            }
            if (checkPrint)
                qctest::expectReadablePrint(r, qctest::keptPath(pdf + (GetParam() == "SQLite" ? "" : "_pg") + ".pdf"));
            else if (!pdf.isEmpty() && GetParam() == "SQLite")
                qctest::keepPdf(r, pdf);
        };
        return plant::printWeighingChecks(run);
    }
    // A lot of n batches: the demo lot's batches repeated under another code.
    QString lotOf(int batches)
    {
        const QString inCd = "QCC001001202603130001";
        raw->exec(
            "INSERT INTO QM_QCC_0010 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, INSPT_DT, LOTNO, OPTION_CD, V_DIV) "
            "VALUES ('000000000', '00001', '1-52P', ?, '2026-03-13', 'L-12', '3', '1')",
            {inCd});
        const qcdb::RowSet rs = raw->select("SELECT * FROM QM_QCC_0010_DETAIL WHERE IN_CD = ? ORDER BY ORDNO", {kDemo});
        for (int k = 0; k < batches; ++k) {
            QStringList names, marks;
            QVariantList values;
            for (int c = 0; c < rs.columns.size(); ++c) {
                const QString name = rs.columns[c].toUpper();
                QVariant v = rs.rows[k % rs.size()][c];
                if (name == "IN_CD")
                    v = inCd;
                else if (name == "SUB_IN_CD")
                    v = QString("QCC10S2026031300%1").arg(k + 1, 5, 10, QChar('0'));
                else if (name == "ORDNO")
                    v = k + 1;
                else if (name == "MS_C1")
                    v = QString::number(2000 + k);
                names << rs.columns[c];
                marks << "?";
                values << v;
            }
            raw->exec("INSERT INTO QM_QCC_0010_DETAIL (" + names.join(", ") + ") VALUES (" + marks.join(", ") + ")",
                      values);
        }
        return inCd;
    }
    int countOn(int page, const QString& text) const { return shown.value(page).count(text); }
    bool shownOn(int page, const QString& text) const { return shown.value(page).contains(text); }

    std::unique_ptr<TFmProgram> context;
    bool checkPrint = false; // each preview written to PDF and read back by text position
    int previews = 0;
    int approvalBoxes = 0;
    QList<QStringList> shown;
};

// The demo lot: page 1 with batches 1-5, page 2 with batches 6 and 7; each block opens with the batch's time, mix
// and sludge beside its truck, volume and solids; the header (with the lot verdict) on both pages.
TEST_P(DynamicLoadCheckPrint, InternalReportOfSevenBatchesOnTwoPages)
{
    EXPECT_EQ(print(plant::WeighingPrintKind::Internal, {kDemo}, "dynamic-load-internal"), 2);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(countOn(0, "계량치(kg)"), 5);
    EXPECT_EQ(countOn(1, "계량치(kg)"), 2);
    for (const char* t : {"08:40", "09:25", "10:10", "11:05", "13:05", "56다2290", "3㎥", "2.5㎥", "25-24-150"})
        EXPECT_TRUE(shownOn(0, QString::fromUtf8(t))) << t;
    for (const char* t : {"14:00", "15:10", "2290 "})
        EXPECT_TRUE(shownOn(1, QString::fromUtf8(t))) << t;
    EXPECT_FALSE(shownOn(0, "14:00"));
    for (int page = 0; page < 2; ++page) {
        EXPECT_TRUE(shownOn(page, "L-260312-1")) << page;
        EXPECT_TRUE(shownOn(page, "불합격")) << page;
        EXPECT_TRUE(shownOn(page, "동하중 계량 검사: 출하 배치 7회 실측")) << page;
    }
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
}

// The blank form: one page of five empty blocks; its approval box follows option "0000000260".
TEST_P(DynamicLoadCheckPrint, BlankFormAndItsApprovalBox)
{
    raw->exec("UPDATE BSCONFIG_SITE SET CFG_VAL = 'Y' WHERE 부문코드 = '000000000' AND SUBSITE_CD = '00001' AND "
              "CFG_CD = '0000000260'");
    EXPECT_EQ(print(plant::WeighingPrintKind::Blank, {}, "dynamic-load-blank"), 1);
    EXPECT_EQ(countOn(0, "계량치(kg)"), 5);
    EXPECT_FALSE(shownOn(0, "L-260312-1"));
    EXPECT_GT(approvalBoxes, 0);

    raw->exec("UPDATE BSCONFIG_SITE SET CFG_VAL = 'N' WHERE 부문코드 = '000000000' AND SUBSITE_CD = '00001' AND "
              "CFG_CD = '0000000260'");
    EXPECT_EQ(print(plant::WeighingPrintKind::Blank, {}, "dynamic-load-blank-no-box"), 1);
    EXPECT_EQ(approvalBoxes, 0);
}

// The external report: the recipient lines shown, the approval box hidden.
TEST_P(DynamicLoadCheckPrint, ExternalReportShowsTheRecipient)
{
    answers.dialogs([](QDialog* d) {
        auto* dlg = qobject_cast<TFB_PRINT_OUT*>(d);
        dlg->setIniFileName(qctest::tempDir() + "/외부출력.INI");
        dlg->PrnTypeCombo->setCurrentIndex(0);
        dlg->Edit1->setText("세종건설");
        dlg->Edit2->setText("홍길동");
        dlg->DateTimePicker1->setDate(QDate(2026, 3, 12));
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(print(plant::WeighingPrintKind::External, {kDemo}, "dynamic-load-external"), 2);
    EXPECT_TRUE(shownOn(0, "수    신 : 세종건설"));
    EXPECT_EQ(approvalBoxes, 0);
}

// A batch of a lot of twelve batches (three pages: five, five and two blocks) and the demo lot (two pages).
TEST_P(DynamicLoadCheckPrint, BatchOfTwoLots)
{
    const QString twelve = lotOf(12);
    EXPECT_EQ(print(plant::WeighingPrintKind::Batch, {twelve, kDemo}, "dynamic-load-batch"), 5);
    ASSERT_EQ(shown.size(), 5);
    const int blocks[] = {5, 5, 2, 5, 2};
    for (int page = 0; page < 5; ++page)
        EXPECT_EQ(countOn(page, "계량치(kg)"), blocks[page]) << page;
    EXPECT_TRUE(shownOn(2, "2011 ")); // the twelfth batch's cement
    EXPECT_TRUE(shownOn(2, "L-12"));
    EXPECT_TRUE(shownOn(3, "L-260312-1"));
}

// The demo lot and a full sheet of real batches (ten: two pages of five blocks, each batch with the lab's remark, a
// remark in the header and three lines below) print every text at 7 pt or more inside its cell, the cells of a row
// level, nothing past the sheet.
TEST_P(DynamicLoadCheckPrint, DemoLotAndAFullSheetPrintReadably)
{
    if (!qctest::canReadPdfText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    checkPrint = true;
    EXPECT_EQ(print(plant::WeighingPrintKind::Internal, {kDemo}, "dynamic-load-readable-demo"), 2);
    const QString lot = lotOf(10);
    raw->exec("UPDATE QM_QCC_0010 SET REMARK = ?, SPMEMO = ?, INSPT_CYCLE = '1회/월', LOTSIZE = '450' WHERE IN_CD = ?",
              {QStringLiteral("출하 배치 실측, 2호기 골재 계량기 교정 후 재검사"),
               QStringLiteral("1. 동하중 계량 검사: 출하 배치 10회 실측\n2. 시멘트 계량오차 관리기준 초과 없음\n"
                              "3. 혼화제 계량기 노즐 청소 후 재계량"),
               lot});
    raw->exec("UPDATE QM_QCC_0010_DETAIL SET REMARK = ? WHERE IN_CD = ?",
              {QStringLiteral("표면수 재측정 후 적용"), lot});
    EXPECT_EQ(print(plant::WeighingPrintKind::Internal, {lot}, "dynamic-load-readable-full"), 2);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(countOn(0, "계량치(kg)"), 5);
    EXPECT_EQ(countOn(1, "계량치(kg)"), 5);
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
}

QC_INSTANTIATE_DB_SUITE(DynamicLoadCheckPrint);

} // namespace dynamicLoadPrintTest
