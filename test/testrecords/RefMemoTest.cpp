/*
 * Tests the reference memo as a document, as a grid and through its dialog. The two plain tests
 * use no database fixture: one builds the memo's XML and parses it back, the other reads the rows
 * of TFQM_REFMEMO2. The RefMemoDialogTest cases type into Memo1, save with SpeedButton3Click, then
 * check the message list and read the note back through a new dialog or RefMemo_Load.
 */
#include "lookups/core/RefMemo.h"
#include "common/DataModuleTest.h"
#include "common/TestDb.h"
#include "framework/MessageBox.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "framework/records/core/SaveXml.h"
#include "lookups/TFQM_REFMEMO.h"
#include "qcdb/core/Cp949.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/SaveDocument.h"
#include "testrecords/TFQM_REFMEMO2.h"
#include "testrecords/core/TestRecordProcedures.h"
#include "widgets/QcGrid.h"

#include <QDir>
#include <QPlainTextEdit>

namespace testrecords_ref_memo_test {

namespace {

TEST(RefMemo, DocumentCarriesEveryTextUnchanged)
{
    // The "]]>" would end a CDATA section early if written as it is, so only a writer that handles
    // it gets this text back whole.
    const QString text = "첫 줄\n둘째 ]]> 줄";
    const QByteArray doc = RefMemo_Document("D", "S", "1-52P", "QCA_0002_01", text);
    EXPECT_TRUE(doc.startsWith("<?xml version=\"1.0\" encoding=\"EUC-KR\" ?>\r\n<QM_REF_MEMO>\r\n<ROW>\r\n"));
    // V_DIV is not among the arguments; the document adds it itself.
    EXPECT_TRUE(qcdb::fromCp949(doc).contains("<V_DIV><![CDATA[1]]></V_DIV>\r\n"));
    const qcdb::SaveDocument parsed = qcdb::SaveDocument::parse(doc);
    ASSERT_EQ(parsed.allRows().size(), 1);
    EXPECT_EQ(parsed.allRows()[0].value("REF_MEMO"), text);
    EXPECT_EQ(parsed.allRows()[0].value("TB_NM"), "QCA_0002_01");
}

TEST(RefMemo, ProcedureSummaryHasItsNineRows)
{
    TFQM_REFMEMO2 dialog;
    const QcGridModel& g = *dialog.c_gr->model();
    ASSERT_EQ(g.rowCount(), 9);
    // Cells are addressed column first, then row, counted from 0: (1, 8) is the last of the nine
    // rows.
    EXPECT_EQ(g.cellText(1, 0), "잔골재 밀도 및 흡수율 시험");
    EXPECT_EQ(g.cellText(1, 7), "4. 관련규격");
    EXPECT_TRUE(g.cellText(1, 8).startsWith("KSF 2504"));
    EXPECT_EQ(g.rowHeight(2), 200);
    EXPECT_EQ(dialog.windowTitle(), "참고자료");
}

class RefMemoDialogTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerTestRecordProcedures();
        // The move leaves db empty, so tests reach the database through raw.
        raw = qctest::installDataModule(std::move(db));
    }
    void TearDown() override
    {
        TERPSetData::destroy();
        MessageBox::clear();
    }
    // Callers read Memo1 as soon as this returns, so the four keys must be set before show().
    std::unique_ptr<TFQM_REFMEMO> dialog(const QString& callProgramId)
    {
        auto d = std::make_unique<TFQM_REFMEMO>();
        d->MyBuMunCode = "D";
        d->MySubsiteCd = "S";
        d->MyProductCd = "1-52P";
        d->MyCallProgramId = callProgramId;
        d->show();
        return d;
    }
    qcdb::QcDatabase* raw = nullptr;
};

TEST_P(RefMemoDialogTest, NotesAreKeptPerCallingProgram)
{
    auto fine = dialog("QCA_0002_01");
    EXPECT_EQ(fine->Memo1->toPlainText(), ""); // no note yet
    EXPECT_EQ(fine->windowTitle(), "참고자료");
    fine->Memo1->setPlainText("시료는 500 g 이상\n두 번 시험");
    fine->SpeedButton3Click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"저장되었습니다!"});
    EXPECT_GT(TFQM_REFMEMO::File_Size(XmlPath + "REFMEMO.xml"), 0);
    EXPECT_EQ(TFQM_REFMEMO::File_Size(XmlPath + "NOFILE.xml"), 0);

    // A fresh dialog, so the text comes from the store and not from the editor of "fine".
    EXPECT_EQ(dialog("QCA_0002_01")->Memo1->toPlainText(), "시료는 500 g 이상\n두 번 시험");
    EXPECT_EQ(dialog("QCA_0003_01")->Memo1->toPlainText(), "");
}

// A note the procedure refuses: one message, and the text stays in the editor, stored nowhere.
TEST_P(RefMemoDialogTest, ARefusedNoteSaysSoOnceAndStaysTyped)
{
    qcdb::ProcRegistry::add("QM_REF_MEMO_UDT01_SP", [](qcdb::ProcContext&) { return 5003; });
    auto d = dialog("QCA_0002_01");
    d->Memo1->setPlainText("두 번 시험");
    d->SpeedButton3Click();
    // The registry is static, so the refusing handler is replaced before later calls use it.
    registerTestRecordProcedures();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{ErrorCode_Message(5003)});
    EXPECT_EQ(d->Memo1->toPlainText(), "두 번 시험");
    EXPECT_EQ(RefMemo_Load(*raw, "D", "S", "1-52P", "QCA_0002_01"), "");
}

} // namespace

QC_INSTANTIATE_DB_SUITE(RefMemoDialogTest);

} // namespace testrecords_ref_memo_test
