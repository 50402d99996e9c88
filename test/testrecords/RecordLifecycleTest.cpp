#include "TestRecordFixture.h"
#include "framework/MessageBox.h"
#include "framework/core/RunState.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/RecordFamily.h"
#include "report/core/Report.h"
#include "report/core/ReportObjects.h"
#include "testrecords/PAS_QCA_0002_01.h"
#include "testrecords/PAS_QCA_0003_01.h"
#include "testrecords/PAS_QCA_0004_01.h"
#include "testrecords/PAS_QCA_0005_01.h"
#include "testrecords/core/TestRecordDef.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QToolButton>

namespace testrecords_record_lifecycle_test {

namespace {

// One fine and one coarse aggregate, and a judged item for the test made of data.
void seedSite(qcdb::QcDatabase& db)
{
    for (auto [itemCd, name, groupCd, parent] : {std::tuple{1, "잔골재", 10, QVariant()},
                                                 {101, "세척사", 11, QVariant(10)},
                                                 {2, "굵은골재", 20, QVariant()},
                                                 {201, "부순자갈", 21, QVariant(20)}})
        db.exec("INSERT INTO QMITEM (부문코드, SUBSITE_CD, PRODUCT_CD, ITEM_CD, ITEM_NM, ITEMG_CD, ITEMG_NM, "
                "MITEMG_CD, ORD, UYN) VALUES ('D', 'S', '1-52P', ?, ?, ?, ?, ?, ?, 'Y')",
                {itemCd, QString(name), groupCd, QString(name), parent, itemCd});
    db.exec("INSERT INTO QMS_INSPTITEM (INSPTITEM_CD, USER_CD, UNIT, ALLOWCALC, STD) "
            "VALUES ('T1', '압축값(시험)', 'MPa', '', 'KS X 0000')");
    db.exec("INSERT INTO QMITEM_INSPT (부문코드, SUBSITE_CD, ITEM_CD, INSPTITEM_CD, USER_CD, INSPTITEM_ST, ALLOWABLE) "
            "VALUES ('D', 'S', 101, 'T1', '압축값(시험)', '10 이상', '')");
}

class RecordLifecycleTest : public TestRecordFixture
{
protected:
    void seed(qcdb::QcDatabase& db) override { seedSite(db); }
    // Both trials of the fine aggregate density but the mass m of trial 1, which the case types: a record whose
    // runs are whole, so that a save has no reading to name and no trial to leave out.
    void typeTrialsButM1()
    {
        for (const char* trial : {"1회", "2회"})
            for (auto [row, v] :
                 {std::pair{"시험온도", "20"}, {"M", "500.0"}, {"B", "680.0"}, {"C", "990.0"}, {"A", "495.0"}})
                if (QString(trial) != "1회" || QString(row) != "M")
                    type(trial, row, v);
    }
    void TearDown() override
    {
        TestRecordFixture::TearDown();
        registerTestRecordProcedures(); // procedures a test replaced
    }
    // A save whose procedure fails: the failure said once, the record still unsaved and marked in the list.
    void saveFailingIn(const char* procedure)
    {
        qctest::expectSaveFailsIn(*form, procedure);
        EXPECT_TRUE(listMarked());
    }
    bool listMarked()
    {
        QCoreApplication::processEvents(); // the mark follows once the work in hand is done
        for (int r = 1; r < b().rowCount(); ++r) {
            if (b().changedMark(r))
                return true;
        }
        return false;
    }
};

// A test given only as data: three trials, two item columns hidden, a typed result averaged and judged.
TEST_P(RecordLifecycleTest, ThreeTrialTestMadeOfDataOpensCalculatesSavesAndReloads)
{
    raw->createTable(
        "CREATE TABLE QM_TEST_0001 (부문코드 VARCHAR(9) NOT NULL, SUBSITE_CD VARCHAR(9) NOT NULL, "
        "PRODUCT_CD VARCHAR(9) NOT NULL, IN_CD VARCHAR(21) NOT NULL, PROG_CD VARCHAR(21), "
        "MITEMG_NM VARCHAR(100), LOTNO VARCHAR(50), LOTSIZE VARCHAR(50), COLT_DT VARCHAR(50), "
        "REMARK VARCHAR(200), INSPT_DT VARCHAR(10) NOT NULL DEFAULT '', DECISION VARCHAR(20), "
        "MITEMG_CD VARCHAR(21), ITEM_CD VARCHAR(21), ITEM_NM VARCHAR(100), ITEMG_CD VARCHAR(21), "
        "ITEMG_NM VARCHAR(100), CUST_CD VARCHAR(21), FILD_CD VARCHAR(21), MAKER VARCHAR(100), "
        "MAKEFA VARCHAR(100), V_DIV VARCHAR(2), SPMEMO TEXT, INSPTER VARCHAR(50), MER_CD VARCHAR(21), "
        "M1 VARCHAR(20), M2 VARCHAR(20), M3 VARCHAR(20), R1 VARCHAR(20), R2 VARCHAR(20), "
        "R3 VARCHAR(20), INSPTITEM_ST1 VARCHAR(50), ALLOWABLE_ST1 VARCHAR(50), RESULT_UNIT1 VARCHAR(20), "
        "DECIMAL1 VARCHAR(2), COPY_IN_CD VARCHAR(21), PRIMARY KEY (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD))");
    TestRecordDef def;
    def.programId = "QCT_0001_01";
    def.table = "QM_TEST_0001";
    def.testTabCaption = "시험";
    def.trials = 3;
    def.itemColumns = {"시험항목", "단위", "품질기준"};
    TestItemRow typedResult = ItemRow_Result(1, "R", "압축값", "R", "MPa", "", "압축값(시험)", "R%n");
    typedResult.reading = true;
    def.rows = {ItemRow_Reading("M", "시료질량", "m", "g", "M%n"), typedResult};
    qcdb::RecordFamilyDef family;
    family.table = def.table;
    family.clearableColumns = def.trialFields();
    qcdb::registerRecordFamily(family);

    openDef(def);
    form->Btn_AddClick();
    const QString code = openCode();
    ASSERT_EQ(code.size(), 21);
    EXPECT_EQ(c().columnHeaders().mid(7, 3), QStringList({"1회", "2회", "3회"}));
    EXPECT_EQ(c().colWidth(Grid_ColByName(c(), "계산식")), 0);
    EXPECT_GT(c().colWidth(Grid_ColByName(c(), "3회")), 0);

    typeHeader("ITEM_CD", "101");
    form->Standards_Load();
    for (auto [col, m, r] : {std::tuple{"1회", "500", "10"}, {"2회", "501", "11"}, {"3회", "502", "12.5"}})
        type(col, "M", m), type(col, "R", r);
    EXPECT_EQ(cell("평균", "R"), "11.17");
    EXPECT_EQ(cell("비고", "R"), ""); // a mean error compares two trials only
    EXPECT_EQ(cell("품질기준", "R"), "10 이상");
    EXPECT_EQ(head("DECISION"), "합격");
    form->Btn_SaveClick();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_FALSE(form->isModified());
    const qcdb::RowSet rec = stored(def.table, code);
    EXPECT_EQ(QStringList({rec.text(0, "M3"), rec.text(0, "R3"), rec.text(0, "RESULT_UNIT1")}),
              QStringList({"502", "12.5", "MPa"}));

    openDef(def);
    EXPECT_EQ(openCode(), code);
    EXPECT_EQ(cell("3회", "R"), "12.5");
    EXPECT_EQ(cell("평균", "R"), "11.17");
    EXPECT_FALSE(form->isModified());
}

// A save the provider fails: one box with its text, and the record stays marked as unsaved.
TEST_P(RecordLifecycleTest, FailingSaveShowsOneMessageAndStaysModified)
{
    open<TFQCA_0002_01>("QCA_0002_01");
    form->Btn_AddClick();
    EXPECT_FALSE(form->isModified());
    EXPECT_FALSE(listMarked());
    type("1회", "M", "500.0");
    EXPECT_TRUE(form->isModified());
    EXPECT_TRUE(listMarked());
    type("1회", "M", "");
    EXPECT_FALSE(form->isModified()); // back to what was loaded: nothing to save

    typeTrialsButM1();
    type("1회", "M", "500.0");
    const QString code = form->openCode();
    saveFailingIn("QM_QCA_0002_UDT01_SP");
    EXPECT_EQ(cell("1회", "M"), "500.0");
    // The record's first save: its row goes with the failed write, and it is still the new record on screen.
    EXPECT_TRUE(stored("QM_QCA_0002", code).isEmpty());
    EXPECT_TRUE(form->isNewRecord());
    EXPECT_EQ(form->openCode(), code);

    // Closing asks, and a save that fails again keeps the form open.
    MessageBox::clear();
    answers.boxes({MessageBox::Yes});
    EXPECT_FALSE(form->close());
    EXPECT_EQ(form->Hint, "종료못함");
}

// The same for a record whose readings stand in a sheet of its own cells (the chloride electrode grid): one message,
// the readings on screen and the record still unsaved.
TEST_P(RecordLifecycleTest, FailingSaveKeepsTheReadingsOfARecordsSheet)
{
    auto* f = open<TFQCA_0005_01>("QCA_0005_01");
    form->Btn_AddClick();
    const QString code = openCode();
    f->d_gr->click(1);
    QcGridModel& e = *f->e_gr->model();
    for (auto [col, row, v] :
         {std::tuple{"1회", "측정값", "0.010"}, {"1회", "측정자", "김측정"}, {"비고", "측정시간", "CL-200"}}) {
        Grid_SetCellByNames(e, col, row, v);
        emit f->e_gr->cellChanged(Grid_ColByName(e, col), Grid_RowByName(e, row));
    }
    EXPECT_TRUE(form->isModified());
    saveFailingIn("QM_QCA_0005_UDT01_SP");
    EXPECT_EQ(Grid_GetCellByRow(e, Grid_ColByName(e, "1회"), "측정값"), "0.010");
    EXPECT_EQ(Grid_GetCellByRow(e, Grid_ColByName(e, "1회"), "측정자"), "김측정");
    EXPECT_EQ(Grid_GetCellByRow(e, Grid_ColByName(e, "비고"), "측정시간"), "CL-200");
    EXPECT_EQ(stored("QM_QCA_0005", code).text(0, "CHION_VALUE1"), "");

    // Once the procedure is back the same edits are saved.
    registerTestRecordProcedures();
    MessageBox::clear();
    form->Btn_SaveClick();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_FALSE(form->isModified());
    EXPECT_EQ(stored("QM_QCA_0005", code).text(0, "CHION_VALUE1"), "0.010");
    EXPECT_EQ(stored("QM_QCA_0005", code).text(0, "CHION_REMARK"), "CL-200");
}

// 신규등록 shows a record only this screen holds: left untouched it goes without a word; with edits the one question
// comes first (No drops it, Cancel stays on it with its edits, Yes stores it); its 삭제 takes it from the list alone.
// The database holds nothing of it until it is stored.
TEST_P(RecordLifecycleTest, ANewRecordLeftUnsavedLeavesTheListAndTheDatabaseAsTheyWere)
{
    open<TFQCA_0002_01>("QCA_0002_01");
    form->Btn_AddClick();
    typeTrialsButM1();
    form->Btn_SaveClick();
    const QString kept = form->openCode(); // a stored record to go back to
    ASSERT_FALSE(stored("QM_QCA_0002", kept).isEmpty());
    auto rowOf = [&](const QString& code) {
        for (int r = 1; r < b().rowCount(); ++r)
            if (form->listCode(r) == code)
                return r;
        return -1;
    };
    const int listed = form->listCount();
    struct Case
    {
        const char* name;
        bool typed;
        int answer; // to the question, when one comes
        bool stays, stored;
    };
    for (const Case& k : {Case{"untouched", false, -1, false, false},
                          {"No", true, MessageBox::No, false, false},
                          {"Cancel", true, MessageBox::Cancel, true, false},
                          {"Yes", true, MessageBox::Yes, false, true}}) {
        SCOPED_TRACE(k.name);
        MessageBox::clear();
        const int before = form->listCount();
        form->Btn_AddClick();
        const QString code = form->openCode();
        ASSERT_NE(code, kept);
        EXPECT_TRUE(form->isNewRecord());
        EXPECT_EQ(form->listCount(), before + 1);
        EXPECT_TRUE(stored("QM_QCA_0002", code).isEmpty());
        if (k.typed) {
            typeTrialsButM1();
            type("1회", "M", "500.0");
            answers.boxes({k.answer});
        }
        b().setCurrentRow(rowOf(kept));
        EXPECT_EQ(MessageBox::shownTexts().size(), k.typed ? 1 : 0) << MessageBox::shownTexts().join('|').toStdString();
        EXPECT_EQ(form->openCode(), k.stays ? code : kept);
        EXPECT_EQ(rowOf(code) >= 1, k.stays || k.stored);
        EXPECT_EQ(form->listCount(), before + (k.stays || k.stored ? 1 : 0));
        EXPECT_EQ(stored("QM_QCA_0002", code).isEmpty(), !k.stored);
        if (k.stored) {
            b().setCurrentRow(rowOf(code));
            EXPECT_EQ(cell("1회", "M"), "500.0");
            b().setCurrentRow(rowOf(kept));
        }
        if (k.stays) {
            EXPECT_TRUE(form->isNewRecord());
            EXPECT_EQ(cell("1회", "M"), "500.0");
            answers.boxes({MessageBox::No});
            b().setCurrentRow(rowOf(kept));
            EXPECT_EQ(rowOf(code), -1);
        }
    }
    EXPECT_EQ(form->listCount(), listed + 1); // the one stored by Yes

    // 삭제 of the new record asks as any delete does, and takes it from the list; nothing stored is touched.
    const int rows = raw->scalar("SELECT COUNT(*) FROM QM_QCA_0002").toInt();
    form->Btn_AddClick();
    const QString code = form->openCode();
    MessageBox::clear();
    answers.boxes({MessageBox::Yes});
    form->Btn_DeleteClick();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"자료를 삭제하시겠습니까?"});
    EXPECT_EQ(rowOf(code), -1);
    EXPECT_FALSE(form->isNewRecord());
    EXPECT_EQ(form->listCount(), listed + 1);
    EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM QM_QCA_0002").toInt(), rows);
}

// A new record is one insert: when it fails nothing is written and the form shows the list as it was.
TEST_P(RecordLifecycleTest, FailedNewRecordLeavesNothingHalfWritten)
{
    open<TFQCA_0004_01>("QCA_0004_01");
    qcdb::ProcRegistry::add("QM_QCA_0004_INS_SP", [](qcdb::ProcContext& ctx) -> int {
        ctx.db.exec("INSERT INTO QM_QCA_0004 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, PROG_CD) "
                    "VALUES ('D', 'S', '1-52P', 'HALF', 'QCA_0004_01')");
        throw qcdb::DbError(QStringLiteral("연결이 끊어졌습니다"));
    });
    form->Btn_AddClick();
    EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM QM_QCA_0004").toInt(), 0);
    EXPECT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_EQ(form->listCount(), 0);
    EXPECT_FALSE(form->a_gr->isEnabled());
    EXPECT_FALSE(form->isModified());
}

// What a record's calculation needs from the site is read with the record: moving through the test grid sends
// nothing to the server.
TEST_P(RecordLifecycleTest, TenCursorMovesSendNoStatement)
{
    open<TFQCA_0004_01>("QCA_0004_01");
    form->Btn_AddClick();
    typeHeader("ITEM_CD", "201");
    form->d_gr->click(0);
    const quint64 before = raw->statementCount();
    for (int i = 0; i < 10; ++i)
        c().setCurrentCell(Grid_ColByName(c(), i % 2 ? "1회" : "2회"), Grid_RowByName(c(), i < 5 ? "V" : "M1"));
    EXPECT_EQ(raw->statementCount(), before);
}

// Pasted readings keep the code of the record they were measured in: shown, saved, printed; typing into one of them
// drops it; a record of another material is refused.
TEST_P(RecordLifecycleTest, PastedReadingsKeepTheirSourceUntilTyped)
{
    ReportPath = QString(QC_SOURCE_DIR) + "/reports/";
    const auto preview = TestRecordForm::ShowPreview;
    Report* shown = nullptr;
    TestRecordForm::ShowPreview = [&shown](Report& r, QWidget*) { shown = &r; };
    auto restore = qScopeGuard([&] {
        TestRecordForm::ShowPreview = preview;
        ReportPath.clear();
    });
    auto newRecord = [&](const QString& item, const QString& date) {
        form->Btn_AddClick();
        typeHeader("ITEM_CD", item);
        typeHeader("INSPT_DT", date);
        form->Btn_SaveClick();
        return openCode();
    };
    auto copyFrom = [&](const QString& source, const QString& target) {
        for (int r = 1; r < b().rowCount(); ++r) {
            if (form->listCode(r) == source) {
                b().setCurrentRow(r);
                form->MenuItem1Click();
            }
        }
        for (int r = 1; r < b().rowCount(); ++r) {
            if (form->listCode(r) == target)
                b().setCurrentRow(r);
        }
        form->N2Click();
    };

    open<TFQCA_0003_01>("QCA_0003_01");
    const QString source = newRecord("201", "2024-05-01");
    for (auto [row, v] : {std::pair{"시험온도", "20"}, {"B", "1000"}, {"C", "620"}, {"A", "990"}})
        type("1회", row, v);
    form->Btn_SaveClick();
    const QString target = newRecord("201", "2024-05-03");
    const QString other = newRecord("101", "2024-05-04");

    copyFrom(source, target);
    EXPECT_EQ(openCode(), target);
    EXPECT_EQ(cell("1회", "B"), "1000");
    EXPECT_EQ(head("COPY_IN_CD"), source);
    EXPECT_TRUE(form->copySourceLabel->isVisible());
    EXPECT_EQ(form->copySourceLabel->text(), "복사원본 2024-05-01 / " + source);
    EXPECT_TRUE(form->isModified());
    form->Btn_SaveClick();
    EXPECT_EQ(stored("QM_QCA_0003", target).text(0, "COPY_IN_CD"), source);

    open<TFQCA_0003_01>("QCA_0003_01", "IN_CD:" + target);
    ASSERT_EQ(openCode(), target);
    EXPECT_EQ(form->copySourceLabel->text(), "복사원본 2024-05-01 / " + source);
    form->Btn_Print1Click(form->Btn_Print1);
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->findMemo("COPY_SOURCE"), nullptr);
    EXPECT_EQ(shown->findMemo("COPY_SOURCE")->text, "복사원본 2024-05-01 / " + source);

    type("1회", "C", "621"); // a reading of its own now
    EXPECT_EQ(head("COPY_IN_CD"), "");
    EXPECT_FALSE(form->copySourceLabel->isVisible());
    form->Btn_SaveClick();
    EXPECT_EQ(stored("QM_QCA_0003", target).text(0, "COPY_IN_CD"), "");

    open<TFQCA_0003_01>("QCA_0003_01");
    MessageBox::clear();
    copyFrom(source, other);
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"자재가 다른 자료는 붙여넣을 수 없습니다"});
    EXPECT_EQ(openCode(), other);
    EXPECT_EQ(cell("1회", "B"), "");
    EXPECT_EQ(head("COPY_IN_CD"), "");
    EXPECT_FALSE(form->isModified());
}

// A tab return reads nothing over unsaved edits: neither over a typed reading, nor over one still in its cell's editor,
// nor over a value that changed without a typed edit (a calculation, a lookup). Without edits the record is read
// again, and what the read brings is what was loaded, not an edit.
TEST_P(RecordLifecycleTest, TabReturnNeverReadsOverUnsavedEdits)
{
    open<TFQCA_0002_01>("QCA_0002_01");
    form->Btn_AddClick();
    const QString code = openCode();
    type("1회", "M", "500.0");
    form->Btn_SaveClick();
    ASSERT_FALSE(form->isModified());
    auto storedElsewhere = [&](const char* value) {
        raw->exec("UPDATE QM_QCA_0002 SET M1 = ? WHERE IN_CD = ?", {QString::fromUtf8(value), code});
    };
    auto saveOverTheChange = [&] {
        MessageBox::clear();
        answers.boxes({MessageBox::No});
        form->Btn_SaveClick();
        EXPECT_EQ(MessageBox::shown().size(), 1);
        form->Btn_SaveClick();
    };

    type("1회", "M", "501.0");
    storedElsewhere("600.0");
    form->MyFormCurrenDataLoad();
    EXPECT_EQ(cell("1회", "M"), "501.0");
    EXPECT_TRUE(form->isModified());
    EXPECT_TRUE(listMarked());

    // A reading still in the editor of its cell is an edit as well. (The save over the value stored elsewhere asks
    // first; kept, the next save writes the screen.)
    saveOverTheChange();
    ASSERT_FALSE(form->isModified());
    const int col = Grid_ColByName(c(), "1회"), row = Grid_RowByName(c(), "M");
    form->c_gr->editCell(col, row);
    ASSERT_TRUE(form->c_gr->isEditing());
    auto* editor = qobject_cast<QLineEdit*>(form->c_gr->editorWidget());
    if (!editor)
        editor = form->c_gr->editorWidget()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText("502.0");
    storedElsewhere("600.0");
    form->MyFormCurrenDataLoad();
    EXPECT_EQ(cell("1회", "M"), "502.0");
    EXPECT_TRUE(form->isModified());

    // A value written without a typed edit differs from what was loaded all the same.
    saveOverTheChange();
    Grid_SetCellByNames(c(), "1회", "M", "503.0");
    storedElsewhere("600.0");
    form->MyFormCurrenDataLoad();
    EXPECT_EQ(cell("1회", "M"), "503.0");
    EXPECT_TRUE(form->isModified());

    // Nothing unsaved: the record is read again and is not taken for an edit.
    saveOverTheChange();
    storedElsewhere("600.0");
    form->MyFormCurrenDataLoad();
    EXPECT_EQ(cell("1회", "M"), "600.0");
    EXPECT_FALSE(form->isModified());
    EXPECT_FALSE(listMarked());
}

// A test-record form standing for a day-based form: its "day" is a record of the list, and an opener can hand it
// another one before its tab becomes current again.
class HandedDayForm : public TFQCA_0002_01
{
public:
    HandedDayForm()
    {
        hooks.dayHandedOver = [this] { return handed == openCode() ? QString() : handed; };
        hooks.loadDay = [this](const QString& day) {
            loaded << day;
            Record_Load(day);
        };
    }
    QString handed;
    QStringList loaded;
};

// Moving to another day with unsaved edits asks first, whether the form moves itself or an opener hands the day
// over: Cancel changes nothing; No drops the edits and shows the new day; Yes saves first, and a save that fails keeps
// the old day and its edits with one message.
TEST_P(RecordLifecycleTest, ADayChangeAsksAboutUnsavedEditsFirst)
{
    enum class Via { Form, Opener };
    const struct
    {
        const char* name;
        Via via;
        int answer; // 0: no question is expected
        bool saveFails;
        bool moves;
        const char* storedM1; // the old day's stored reading afterwards
        int boxes;
    } cases[] = {
        {"no edits", Via::Form, 0, false, true, "500.0", 0},
        {"cancel", Via::Form, MessageBox::Cancel, false, false, "500.0", 1},
        {"no", Via::Form, MessageBox::No, false, true, "500.0", 1},
        {"yes", Via::Form, MessageBox::Yes, false, true, "777.0", 1},
        {"yes, save fails", Via::Form, MessageBox::Yes, true, false, "500.0", 2},
        {"opener, cancel", Via::Opener, MessageBox::Cancel, false, false, "500.0", 1},
        {"opener, no", Via::Opener, MessageBox::No, false, true, "500.0", 1},
        {"opener, yes, save fails", Via::Opener, MessageBox::Yes, true, false, "500.0", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        registerTestRecordProcedures();
        auto* f = open<HandedDayForm>("QCA_0002_01");
        f->Btn_AddClick();
        const QString day1 = openCode();
        typeTrialsButM1();
        type("1회", "M", "500.0");
        f->Btn_SaveClick();
        f->Btn_AddClick();
        const QString day2 = openCode();
        f->Btn_SaveClick(); // stored, so that the move finds it
        f->Record_Load(day1);
        ASSERT_EQ(openCode(), day1);
        if (c.answer)
            type("1회", "M", "777.0");
        if (c.saveFails)
            qcdb::ProcRegistry::add("QM_QCA_0002_UDT01_SP", [](qcdb::ProcContext&) -> int {
                throw qcdb::DbError(QStringLiteral("디스크가 가득 찼습니다"));
            });
        MessageBox::clear();
        if (c.answer)
            answers.boxes({c.answer});
        bool moved = false;
        if (c.via == Via::Form) {
            moved = f->changeDay([&] { f->Record_Load(day2); });
        } else {
            f->handed = day2;
            f->MyFormCurrenDataLoad();
            moved = f->loaded == QStringList{day2};
        }
        EXPECT_EQ(moved, c.moves);
        EXPECT_EQ(openCode(), c.moves ? day2 : day1);
        EXPECT_EQ(MessageBox::shown().size(), c.boxes) << MessageBox::shownTexts().join("|").toStdString();
        if (c.answer) {
            EXPECT_EQ(MessageBox::shown().value(0).text, "변경된 자료가 있습니다\n\r저장하시겠습니까");
            EXPECT_EQ(MessageBox::shown().value(0).caption, "자료저장");
        }
        if (c.saveFails) {
            EXPECT_TRUE(MessageBox::shownTexts().value(1).contains("디스크가 가득 찼습니다"));
        }
        if (!c.moves) {
            EXPECT_EQ(cell("1회", "M"), "777.0") << "the edits stay";
            EXPECT_TRUE(f->isModified());
            EXPECT_TRUE(listMarked());
        } else {
            EXPECT_FALSE(f->isModified());
        }
        EXPECT_EQ(stored("QM_QCA_0002", day1).text(0, "M1"), QString::fromUtf8(c.storedM1));
    }
}

} // namespace

QC_INSTANTIATE_DB_SUITE(RecordLifecycleTest);

} // namespace testrecords_record_lifecycle_test
