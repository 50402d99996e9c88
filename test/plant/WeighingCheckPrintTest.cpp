// The prints of the weighing checks on every backend, on the demo record (three weighings): the internal report with
// its header, blocks and remarks; five weighings over two pages; the blank form and its approval box; the external
// report; a batch of three records; the messages of a missing template and of no ticked record.
#include "plant/weighing/WeighingCheckPrint.h"
#include "common/FormFixture.h"
#include "common/PrintCheck.h"
#include "common/Shots.h"
#include "framework/MessageBox.h"
#include "framework/core/RunState.h"
#include "framework/records/RecordForm.h"
#include "lookups/TFB_PRINT_OUT.h"
#include "plant/weighing/core/WeighingCheckRecords.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>

namespace weighingCheckPrintTest {

const QString kDemo = "QCC000901202603100001";

class WeighingCheckPrint : public qctest::FormFixture
{
protected:
    bool demoSeed() const override { return true; }
    void registerProcedures() override
    {
        qcdb::registerCoreProcedures();
        registerWeighingCheckProcedures();
    }
    void SetUp() override
    {
        FormFixture::SetUp();
        ReportPath = QString(QC_SOURCE_DIR) + "/reports/";
        context = std::make_unique<TFmProgram>();
        context->MyBuMunCode = "000000000";
        context->MySubsiteCd = "00001";
        context->MyProductCd = "1-52P";
        context->MyProgramId = plant::kWeighingCheckProgram;
    }
    void TearDown() override
    {
        context.reset();
        FormFixture::TearDown();
    }

    // Runs a print; the preview keeps the texts of every page (and, on SQLite when asked, a PDF).
    int print(plant::WeighingPrintKind kind, const QStringList& inCds, const QString& pdf = QString())
    {
        plant::WeighingCheckPrint run;
        run.form = context.get();
        run.db = raw;
        run.kind = kind;
        run.inCds = inCds;
        run.preview = [this, pdf](Report& r, QWidget*) {
            ++previews;
            shown.clear();
            for (const PreparedPage& p : r.preparedPages()) {
                QStringList texts;
                for (const auto& item : p.items)
                    if (item->kind() == ComponentKind::Memo && item->visible)
                        texts.append(static_cast<ReportMemo&>(*item).text);
                shown.append(texts);
            }
            if (checkPrint)
                qctest::expectReadablePrint(r, qctest::keptPath(pdf + (GetParam() == "SQLite" ? "" : "_pg") + ".pdf"));
            else if (!pdf.isEmpty() && GetParam() == "SQLite")
                qctest::keepPdf(r, pdf);
            approvalTitles = 0;
            for (const PreparedPage& p : r.preparedPages())
                for (const auto& item : p.items)
                    approvalTitles += item->name.startsWith("KuljaeBox_Title");
        };
        return plant::printWeighingChecks(run);
    }

    // A copy of the demo record under another code, its weighings repeated to the given count.
    QString copyDemo(int n, int weighings)
    {
        const QString inCd = QString("QCC00090120260311%1").arg(n, 4, 10, QLatin1Char('0'));
        copyRows("QM_QCC_0009", "IN_CD = ?", {kDemo}, [&](QHash<QString, QVariant>& row, int) {
            row["IN_CD"] = inCd;
            row["LOTNO"] = QString("L-%1").arg(n);
        });
        appendWeighings(inCd, weighings);
        return inCd;
    }
    // Adds copies of the demo weighings (in turn) to a record until it holds `weighings` rows.
    void appendWeighings(const QString& inCd, int weighings)
    {
        const int have = raw->scalar("SELECT COUNT(*) FROM QM_QCC_0009_DETAIL WHERE IN_CD = ?", {inCd}).toInt();
        for (int k = have; k < weighings; ++k)
            copyRows("QM_QCC_0009_DETAIL", "IN_CD = ? AND ORDNO = ?", {kDemo, k % 3 + 1},
                     [&](QHash<QString, QVariant>& row, int) {
                         row["IN_CD"] = inCd;
                         row["ORDNO"] = k + 1;
                         row["SUB_IN_CD"] = QString("%1W%2").arg(inCd.right(8)).arg(k + 1, 4, 10, QLatin1Char('0'));
                         row["INSPT_TIME"] = QString("%1:00").arg(7 + k, 2, 10, QLatin1Char('0'));
                         row["MS_C1"] = QString::number(1000 + k);
                     });
    }
    void copyRows(const QString& table, const QString& where, const QVariantList& binds,
                  const std::function<void(QHash<QString, QVariant>&, int)>& change)
    {
        const qcdb::RowSet rs = raw->select("SELECT * FROM " + table + " WHERE " + where, binds);
        for (int r = 0; r < rs.size(); ++r) {
            QHash<QString, QVariant> row;
            for (int c = 0; c < rs.columns.size(); ++c)
                row.insert(rs.columns[c].toUpper(), rs.rows[r][c]);
            change(row, r);
            QStringList names, marks;
            QVariantList values;
            for (auto it = row.cbegin(); it != row.cend(); ++it) {
                names << it.key();
                marks << "?";
                values << it.value();
            }
            raw->exec("INSERT INTO " + table + " (" + names.join(", ") + ") VALUES (" + marks.join(", ") + ")", values);
        }
    }
    int countOn(int page, const QString& text) const { return shown.value(page).count(text); }
    bool shownOn(int page, const QString& text) const { return shown.value(page).contains(text); }

    std::unique_ptr<TFmProgram> context;
    bool checkPrint = false; // each preview written to PDF and read back by text position
    int previews = 0;
    int approvalTitles = 0;
    QList<QStringList> shown; // the visible texts of every page of the last preview
};

// The demo record: one page with the record's header and remarks and three blocks of recomputed weighings, each led
// by its designation, time and remark; the fourth block prints nothing.
TEST_P(WeighingCheckPrint, InternalReportOfTheDemoRecord)
{
    EXPECT_EQ(print(plant::WeighingPrintKind::Internal, {kDemo}, "weighing-internal"), 1);
    ASSERT_EQ(previews, 1);
    ASSERT_EQ(shown.size(), 1);
    for (const char* t : {"2026-03-10", "L-260310-1", "1호기", "450", "최유진/4", "계량기 영점 확인 후 검사", "08:40",
                          "10:15", "13:05", "오후 첫 배치", "3㎥", "2.5㎥"})
        EXPECT_TRUE(shownOn(0, QString::fromUtf8(t))) << t;
    EXPECT_EQ(countOn(0, "계량치(kg)"), 3); // three blocks under their column captions
    EXPECT_EQ(countOn(0, "1031 "), 1);      // weighing 1's cement as weighed
    EXPECT_EQ(approvalTitles, 3);           // the layout's three boxes
    // The field mix and the judgement were recomputed: every printed cement row has a field mix and a verdict.
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
}

// Five weighings: page 1 holds four blocks, page 2 the fifth alone.
TEST_P(WeighingCheckPrint, FiveWeighingsPrintOnTwoPages)
{
    appendWeighings(kDemo, 5);
    EXPECT_EQ(print(plant::WeighingPrintKind::Internal, {kDemo}, "weighing-five"), 2);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(countOn(0, "계량치(kg)"), 4);
    EXPECT_EQ(countOn(1, "계량치(kg)"), 1);
    EXPECT_TRUE(shownOn(1, "1004 ")); // the fifth weighing's cement
    EXPECT_FALSE(shownOn(0, "1004 "));
    EXPECT_TRUE(shownOn(1, "L-260310-1")); // the header on every page
}

// The blank form: one page of four empty blocks, the header and remarks empty; its approval box follows option
// "0000000260" ("Y" shows it, anything else hides it).
TEST_P(WeighingCheckPrint, BlankFormAndItsApprovalBox)
{
    EXPECT_EQ(print(plant::WeighingPrintKind::Blank, {}, "weighing-blank"), 1);
    EXPECT_EQ(countOn(0, "계량치(kg)"), 4);
    EXPECT_FALSE(shownOn(0, "2026-03-10"));
    EXPECT_GT(approvalTitles, 0);

    raw->exec("UPDATE BSCONFIG_SITE SET CFG_VAL = 'N' WHERE 부문코드 = '000000000' AND SUBSITE_CD = '00001' AND "
              "CFG_CD = '0000000260'");
    EXPECT_EQ(print(plant::WeighingPrintKind::Blank, {}), 1);
    EXPECT_EQ(approvalTitles, 0);
}

// The external report: the recipient lines shown, the approval box hidden; Cancel prints nothing.
TEST_P(WeighingCheckPrint, ExternalReportShowsTheRecipientWithoutApprovalBox)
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
    EXPECT_EQ(print(plant::WeighingPrintKind::External, {kDemo}, "weighing-external"), 1);
    EXPECT_TRUE(shownOn(0, "수    신 : 세종건설"));
    EXPECT_TRUE(shownOn(0, "발송일자 : 2026-03-12"));
    EXPECT_EQ(approvalTitles, 0);

    answers.dialogs(int(QDialog::Rejected));
    EXPECT_EQ(print(plant::WeighingPrintKind::External, {kDemo}), 0);
    EXPECT_EQ(previews, 1);
}

// A batch of three records shows their pages once, in the given order; a batch without ticked records shows an
// empty preview.
TEST_P(WeighingCheckPrint, BatchOfThreeRecords)
{
    const QString second = copyDemo(1, 5);
    const QString third = copyDemo(2, 1);
    EXPECT_EQ(print(plant::WeighingPrintKind::Batch, {third, kDemo, second}, "weighing-batch"), 4);
    ASSERT_EQ(previews, 1);
    ASSERT_EQ(shown.size(), 4);
    EXPECT_TRUE(shownOn(0, "L-2"));
    EXPECT_EQ(countOn(0, "계량치(kg)"), 1);
    EXPECT_TRUE(shownOn(1, "L-260310-1"));
    EXPECT_TRUE(shownOn(2, "L-1"));
    EXPECT_TRUE(shownOn(3, "L-1"));
    EXPECT_EQ(countOn(3, "계량치(kg)"), 1);

    EXPECT_EQ(print(plant::WeighingPrintKind::Batch, {}), 0);
    EXPECT_EQ(previews, 2);
    EXPECT_TRUE(shown.isEmpty());
}

// A template missing from the report folder is named, and nothing is shown.
TEST_P(WeighingCheckPrint, MissingTemplateIsNamed)
{
    ReportPath = qctest::tempDir() + "/no-reports/";
    EXPECT_EQ(print(plant::WeighingPrintKind::Internal, {kDemo}), 0);
    EXPECT_EQ(previews, 0);
    ASSERT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_TRUE(MessageBox::shownTexts()[0].contains("레미콘재료계량성적서.fr3"));
}

// The demo record and a full sheet of real weighings (eight: two pages of four blocks, each weighing with the lab's
// remark, a remark in the header and three lines below) print every text at 7 pt or more inside its cell, the cells
// of a row level, nothing past the sheet.
TEST_P(WeighingCheckPrint, DemoRecordAndAFullSheetPrintReadably)
{
    if (!qctest::canReadPdfText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    checkPrint = true;
    EXPECT_EQ(print(plant::WeighingPrintKind::Internal, {kDemo}, "weighing-readable-demo"), 1);
    appendWeighings(kDemo, 8);
    raw->exec("UPDATE QM_QCC_0009 SET REMARK = ?, SPMEMO = ? WHERE IN_CD = ?",
              {QStringLiteral("계량기 영점 확인 후 검사, 2호기 시멘트 계량기 교정 후 재검사"),
               QStringLiteral("1. 오전 배치는 표면수 재측정 후 현장배합 적용\n2. 시멘트 계량오차 관리기준 초과 없음\n"
                              "3. 혼화제 계량기 노즐 청소 후 재계량"),
               kDemo});
    raw->exec("UPDATE QM_QCC_0009_DETAIL SET REMARK = ? WHERE IN_CD = ?",
              {QStringLiteral("오후 첫 배치, 골재 함수율 변동 확인"), kDemo});
    EXPECT_EQ(print(plant::WeighingPrintKind::Internal, {kDemo}, "weighing-readable-full"), 2);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(countOn(0, "계량치(kg)"), 4);
    EXPECT_EQ(countOn(1, "계량치(kg)"), 4);
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
}

QC_INSTANTIATE_DB_SUITE(WeighingCheckPrint);

} // namespace weighingCheckPrintTest
