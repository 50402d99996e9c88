#include "common/TestDb.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/ItemTree.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "qcdb/core/ProcCall.h"
#include "testrecords/PAS_QCA_0002_01.h"
#include "testrecords/PAS_QCA_0003_01.h"
#include "testrecords/core/TestRecordProcedures.h"
#include "widgets/QcGrid.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>

namespace {

// A site with one fine and one coarse aggregate, their standards and the density items of the item master.
void seedMaster(qcdb::QcDatabase& db)
{
    const QString D = "D", S = "S", P = "1-52P";
    for (auto [itemCd, name, groupCd, parent] : {std::tuple{1, "잔골재", 10, QVariant()},
                                                 {101, "세척사", 11, QVariant(10)},
                                                 {2, "굵은골재", 20, QVariant()},
                                                 {201, "부순자갈", 21, QVariant(20)}})
        db.exec(
            "INSERT INTO QMITEM (부문코드, SUBSITE_CD, PRODUCT_CD, ITEM_CD, ITEM_NM, ITEMG_CD, ITEMG_NM, MITEMG_CD, "
            "ORD, UYN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'Y')",
            {D, S, P, itemCd, QString(name), groupCd, QString(name), parent, itemCd});
    int n = 0;
    for (const char* kind : {"잔골재", "굵은골재"}) {
        const int item = QString(kind) == "잔골재" ? 101 : 201;
        for (auto [prefix, unit, standard, allowance] : {std::tuple{"표건상태밀도", "g/㎤", "2.50 이상", "0.02 이하"},
                                                         {"절대건조밀도", "g/㎤", "2.50 이상", ""},
                                                         {"진밀도", "g/㎤", "", ""},
                                                         {"흡수율", "%", "3.0 이하", "0.05 이하"}}) {
            const QString userCd = QString(prefix) + "(" + kind + ")";
            const QString code = QString("I%1").arg(++n);
            db.exec("INSERT INTO QMS_INSPTITEM (INSPTITEM_CD, USER_CD, UNIT, ALLOWCALC, STD) VALUES (?, ?, ?, '', ?)",
                    {code, userCd, QString(unit), QString(kind) == "잔골재" ? "KS F 2504" : "KS F 2503"});
            db.exec("INSERT INTO QMITEM_INSPT (부문코드, SUBSITE_CD, ITEM_CD, INSPTITEM_CD, USER_CD, INSPTITEM_ST, "
                    "ALLOWABLE) VALUES (?, ?, ?, ?, ?, ?, ?)",
                    {D, S, item, code, userCd, QString(standard), QString(allowance)});
        }
    }
}

class TestRecordFormTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerTestRecordProcedures();
        registerItemTreeProcedures();
        seedMaster(*db);
        raw = db.get();
        TERPSetData::create()->setQc(std::move(db));
        XmlPath = qctest::tempDir() + "/WXML/";
        IniPath = qctest::tempDir() + "/INI/";
        QDir().mkpath(XmlPath);
        QDir().mkpath(IniPath);
        MessageBox::clear();
    }
    void TearDown() override
    {
        delete form;
        TERPSetData::destroy();
        MessageBox::clear();
    }

    template <typename Form> Form* open(const QString& progId, const QString& hint = {})
    {
        auto* f = new Form;
        f->MyProgramId = progId;
        f->MyModuleCd = "QM";
        f->MyProductCd = "1-52P";
        f->MyBuMunCode = "D";
        f->MySubsiteCd = "S";
        f->MyTitle = "밀도";
        f->Hint = hint;
        f->show();
        form = f;
        return f;
    }

    QcGridModel& a() { return *form->a_gr->model(); }
    QcGridModel& b() { return *form->b_gr->model(); }
    QcGridModel& c() { return *form->c_gr->model(); }
    QString cell(const char* col, const char* row) { return Grid_GetCellByRow(c(), Grid_ColByName(c(), col), row); }
    void type(const char* col, const char* row, const QString& v)
    {
        // As a typed value arrives: written, then the grid reports the validated change.
        Grid_SetCellByNames(c(), col, row, v);
        emit form->c_gr->cellChanged(Grid_ColByName(c(), col), Grid_RowByName(c(), row));
    }
    void typeHeader(const char* name, const QString& v)
    {
        Grid_SetNamed(a(), name, v);
        TCellColRow rec;
        Grid_NamedCell(a(), name, rec);
        emit form->a_gr->cellChanged(rec.Col, rec.Row);
    }
    qcdb::RowSet stored(const QString& table, const QString& code)
    {
        return raw->select("SELECT * FROM " + table + " WHERE IN_CD = ?", {code});
    }
    QString openCode() { return Grid_GetNamed(a(), "IN_CD"); }

    qcdb::QcDatabase* raw = nullptr;
    TestRecordForm* form = nullptr;
};

TEST_P(TestRecordFormTest, NewSaveListReloadEditSaveDelete)
{
    open<TFQCA_0002_01>("QCA_0002_01");
    EXPECT_EQ(form->listCount(), 0);
    EXPECT_FALSE(form->a_gr->isEnabled());
    EXPECT_EQ(Grid_GetNamed(a(), "관련규격"), "KS F 2504");

    form->Btn_AddClick();
    ASSERT_EQ(form->listCount(), 1);
    EXPECT_TRUE(form->a_gr->isEnabled());
    const QString code = openCode();
    ASSERT_EQ(code.size(), 21);
    EXPECT_EQ(form->listCode(1), code);
    EXPECT_EQ(Grid_GetNamed(a(), "V_DIV"), "1");

    typeHeader("ITEM_CD", "101");
    typeHeader("ITEM_NM", "세척사");
    typeHeader("ITEMG_NM", "세척사");
    typeHeader("INSPT_DT", "2024-05-02");
    typeHeader("LOTNO", "L-1");
    form->Standards_Load();
    form->Memo1->setPlainText("입고 시료");
    for (auto [row, v1, v2] : {std::tuple{"시험온도", "20", "20"},
                               {"M", "500.0", "500.0"},
                               {"B", "650.0", "650.0"},
                               {"C", "960.0", "961.0"},
                               {"A", "495.0", "495.0"}}) {
        type("1회", row, v1);
        type("2회", row, v2);
    }
    EXPECT_TRUE(form->currentRowMarked());
    EXPECT_EQ(cell("1회", "표면밀도"), "2.63");
    EXPECT_EQ(cell("2회", "표면밀도"), "2.64");
    EXPECT_EQ(cell("품질기준", "표면밀도"), "2.50 이상");
    EXPECT_EQ(Grid_GetNamed(a(), "DECISION"), "합격");

    form->Btn_SaveClick();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_FALSE(form->currentRowMarked());
    qcdb::RowSet rec = stored("QM_QCA_0002", code);
    ASSERT_EQ(rec.size(), 1);
    EXPECT_EQ(rec.text(0, "M1"), "500.0");
    EXPECT_EQ(rec.text(0, "C2"), "961.0");
    EXPECT_EQ(rec.text(0, "RESULT1_2"), "2.60");
    EXPECT_EQ(rec.text(0, "RESULT2_1"), "2.64");
    EXPECT_EQ(rec.text(0, "INSPTITEM_ST1"), "2.50 이상");
    EXPECT_EQ(rec.text(0, "RESULT_UNIT4"), "%");
    EXPECT_EQ(rec.text(0, "DECISION"), "합격");
    EXPECT_EQ(rec.text(0, "SPMEMO"), "입고 시료");
    EXPECT_EQ(rec.text(0, "ITEM_CD"), "101");
    EXPECT_EQ(Grid_GetCellByCol(b(), "LOTNO", 1), "L-1"); // the list row follows the save

    // Reopen the form: the list shows the record and the grids show what was saved.
    delete form;
    form = nullptr;
    open<TFQCA_0002_01>("QCA_0002_01");
    ASSERT_EQ(form->listCount(), 1);
    EXPECT_EQ(openCode(), code);
    EXPECT_EQ(cell("1회", "A"), "495.0");
    EXPECT_EQ(cell("평균", "표면밀도"), "2.64"); // (2.63 + 2.64) / 2 rounded half away from zero
    EXPECT_EQ(cell("비고", "흡수율"), "0.00");
    EXPECT_EQ(form->Memo1->toPlainText(), "입고 시료");
    EXPECT_EQ(Grid_GetNamed(a(), "규격명"), "세척사");

    // An erased reading is erased in the table too, and its results with it.
    type("1회", "A", "");
    EXPECT_EQ(cell("1회", "흡수율"), "0.00");
    form->Btn_SaveClick();
    rec = stored("QM_QCA_0002", code);
    EXPECT_EQ(rec.text(0, "A1"), "");
    EXPECT_EQ(rec.text(0, "RESULT1_3"), "0.00");

    MessageBox::presetAnswers({MessageBox::Yes});
    form->Btn_DeleteClick();
    EXPECT_TRUE(stored("QM_QCA_0002", code).isEmpty());
    EXPECT_EQ(form->listCount(), 0);
    EXPECT_FALSE(form->a_gr->isEnabled());
    EXPECT_EQ(openCode(), "");

    // A delete on the empty list asks nothing and counts nothing.
    MessageBox::clear();
    form->Btn_DeleteClick();
    EXPECT_TRUE(MessageBox::shown().isEmpty());
    EXPECT_EQ(form->listCount(), 0);
}

TEST_P(TestRecordFormTest, CopyAndPasteReadingsIntoAnotherRecord)
{
    open<TFQCA_0003_01>("QCA_0003_01");
    form->Btn_AddClick();
    const QString first = openCode();
    for (auto [row, v] : {std::pair{"시험온도", "20"}, {"B", "1000"}, {"C", "620"}, {"A", "990"}})
        type("1회", row, v);
    form->Btn_SaveClick();
    EXPECT_EQ(cell("1회", "진밀도"), "2.67");

    form->Btn_AddClick(); // inserted at the current row, above the first
    const QString second = openCode();
    ASSERT_NE(second, first);
    ASSERT_EQ(form->listCount(), 2);
    EXPECT_EQ(form->listCode(1), second);
    EXPECT_EQ(form->listCode(2), first);

    // Paste without a copy.
    form->N2Click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"복사할 자료가 없습니다"});

    ASSERT_TRUE(b().setCurrentRow(2));
    EXPECT_EQ(openCode(), first);
    form->MenuItem1Click();
    EXPECT_EQ(Grid_GetCellByCol(b(), "선택", 2), "C");
    ASSERT_TRUE(b().setCurrentRow(1));
    EXPECT_EQ(openCode(), second);
    form->N2Click();
    EXPECT_EQ(Grid_GetCellByCol(b(), "선택", 2), ""); // the copy mark is consumed
    EXPECT_EQ(cell("1회", "B"), "1000");
    EXPECT_EQ(cell("1회", "표면밀도"), "2.63");
    EXPECT_EQ(openCode(), second); // the header stays the open record's
    EXPECT_TRUE(form->currentRowMarked());
    form->Btn_SaveClick();
    EXPECT_EQ(stored("QM_QCA_0003", second).text(0, "C1"), "620");
    EXPECT_EQ(stored("QM_QCA_0003", second).text(0, "RESULT1_4"), "1.01");
}

TEST_P(TestRecordFormTest, PagingAsksBeforeDroppingEditsAndKeepsNewestFirst)
{
    // 55 records on two pages: the list shows the newest 50 first.
    QStringList codes;
    for (int i = 0; i < 55; ++i) {
        qcdb::ProcCall call(*raw, "QM_QCA_0002_INS_SP");
        call.addReturnValue();
        call.addParam("@MYXML", qcdb::ParamType::Memo, qcdb::ParamDir::Input, 0,
                      QString("<?xml version=\"1.0\" encoding=\"EUC-KR\" ?><QM_QCA_0002><ROW>"
                              "<PROG_CD>QCA_0002_01</PROG_CD><부문코드>D</부문코드><SUBSITE_CD>S</SUBSITE_CD>"
                              "<PRODUCT_CD>1-52P</PRODUCT_CD><V_DIV>1</V_DIV><INSPT_DT>2024-02-%1</INSPT_DT>"
                              "<LOTNO>L%2</LOTNO></ROW></QM_QCA_0002>")
                          .arg(1 + i / 2, 2, 10, QChar('0'))
                          .arg(i));
        call.addOutput("@RS_IN_CD", 21);
        ASSERT_TRUE(call.execute()) << call.error().toStdString();
        codes << call.text("@RS_IN_CD");
    }
    open<TFQCA_0002_01>("QCA_0002_01");
    ASSERT_EQ(form->listCount(), 50);
    EXPECT_EQ(form->listCode(1), codes[54]);
    EXPECT_EQ(form->listCode(50), codes[5]);

    type("1회", "시험온도", "21");
    ASSERT_TRUE(form->currentRowMarked());
    MessageBox::presetAnswers({MessageBox::Cancel});
    form->PRE_LOADClick(1);
    EXPECT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(MessageBox::shown().first().caption, "자료저장");
    EXPECT_EQ(form->listCode(1), codes[54]); // nothing moved, the edit is still there
    EXPECT_EQ(cell("1회", "시험온도"), "21");

    MessageBox::presetAnswers({MessageBox::Yes});
    form->PRE_LOADClick(1);
    EXPECT_EQ(stored("QM_QCA_0002", codes[54]).text(0, "TEST_TEMPERA1"), "21"); // saved before paging
    ASSERT_EQ(form->listCount(), 5);
    EXPECT_EQ(form->listCode(1), codes[4]);
    EXPECT_EQ(form->listCode(5), codes[0]);

    MessageBox::clear();
    form->PRE_LOADClick(1); // beyond the last page: the list stays
    EXPECT_EQ(form->listCount(), 5);
    EXPECT_EQ(form->listCode(1), codes[4]);
    form->PRE_LOADClick(-1);
    EXPECT_EQ(form->listCount(), 50);
    EXPECT_EQ(form->listCode(1), codes[54]);
    EXPECT_TRUE(MessageBox::shown().isEmpty());

    // Opening at a record lists the page that begins there.
    delete form;
    form = nullptr;
    open<TFQCA_0002_01>("QCA_0002_01", "IN_CD:" + codes[10]);
    EXPECT_EQ(form->listCode(1), codes[10]);
    EXPECT_EQ(openCode(), codes[10]);
    EXPECT_EQ(form->listCount(), 11);
}

TEST_P(TestRecordFormTest, RowChangeAndCloseAskAboutUnsavedEdits)
{
    open<TFQCA_0002_01>("QCA_0002_01");
    form->Btn_AddClick();
    const QString first = openCode();
    form->Btn_AddClick();
    const QString second = openCode();
    type("1회", "M", "500");
    MessageBox::presetAnswers({MessageBox::Cancel});
    EXPECT_FALSE(b().setCurrentRow(2)); // Cancel keeps the row and the edit
    EXPECT_EQ(openCode(), second);
    MessageBox::presetAnswers({MessageBox::No});
    EXPECT_TRUE(b().setCurrentRow(2));
    EXPECT_EQ(openCode(), first);
    EXPECT_EQ(stored("QM_QCA_0002", second).text(0, "M1"), "");
    EXPECT_TRUE(b().changedRows().isEmpty());

    type("1회", "M", "501");
    MessageBox::presetAnswers({MessageBox::Cancel});
    EXPECT_FALSE(form->MyFormCanClose());
    MessageBox::presetAnswers({MessageBox::Yes});
    EXPECT_TRUE(form->MyFormCanClose());
    EXPECT_EQ(stored("QM_QCA_0002", first).text(0, "M1"), "501");

    // A record without a calculation version cannot be saved: the close is refused and says why.
    raw->exec("UPDATE QM_QCA_0002 SET V_DIV = NULL WHERE IN_CD = ?", {first});
    form->Record_Load(first);
    type("1회", "M", "502");
    MessageBox::clear();
    MessageBox::presetAnswers({MessageBox::Yes});
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(MessageBox::shownTexts().contains("산술버전오류"));
    EXPECT_EQ(form->Hint, "종료못함");
}

TEST_P(TestRecordFormTest, GeneralDataPasteNeedsItsFile)
{
    open<TFQCA_0002_01>("QCA_0002_01");
    form->Btn_AddClick();
    QFile::remove(XmlPath + "QC0_GENERAL.xml");
    form->FQC0_0002_01N3Click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"붙여넣기할 자료가 없습니다"});

    auto write = [](const QString& item) {
        QFile f(XmlPath + "QC0_GENERAL.xml");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QString("<?xml version=\"1.0\" encoding=\"UTF-8\" ?><QC0><ROW><ITEM_CD>" + item +
                        "</ITEM_CD><LOTNO>G-1</LOTNO><ITEM_NM>세척사</ITEM_NM></ROW></QC0>")
                    .toUtf8());
    };
    write("999");
    MessageBox::clear();
    form->FQC0_0002_01N3Click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"이시험에서 사용할수 없는 규격입니다"});
    write("101");
    form->FQC0_0002_01N3Click();
    EXPECT_EQ(Grid_GetNamed(a(), "LOTNO"), "G-1");
    EXPECT_EQ(Grid_GetCellByRow(c(), Grid_ColByName(c(), "품질기준"), "흡수율"), "3.0 이하");
    EXPECT_TRUE(form->currentRowMarked());
}

} // namespace

QC_INSTANTIATE_DB_SUITE(TestRecordFormTest);
