#include "common/TwoClients.h"
#include "TestRecordFixture.h"
#include "common/SecondClient.h"
#include "framework/MessageBox.h"
#include "qcdb/core/Sequence.h"
#include "testrecords/PAS_QCA_0002_01.h"
#include "testrecords/sieve/PAS_QCA_0059_01.h"
#include "testrecords/sieve/core/SieveTrialProcedures.h"

#include <QCoreApplication>
#include <memory>

namespace testrecords_two_clients_test {

namespace {

const QString kFirst = QStringLiteral("QCA000220260310000001");
const QString kSecond = QStringLiteral("QCA000220260310000002");

// Two labs on one database, each its own connection and its own fine aggregate density form on the same records.
class TwoClientsTest : public TestRecordFixture
{
protected:
    void seed(qcdb::QcDatabase& db) override
    {
        for (const auto& [code, lot] : {std::pair{kFirst, "PG-LOT-1"}, {kSecond, "PG-LOT-2"}})
            db.exec("INSERT INTO QM_QCA_0002 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, PROG_CD, INSPT_DT, LOTNO, "
                    "REMARK, V_DIV) VALUES ('D', 'S', '1-52P', ?, 'QCA_0002_01', '2026-03-10', ?, '', '1')",
                    {code, QString(lot)});
    }
    void SetUp() override
    {
        TestRecordFixture::SetUp();
        b = std::make_unique<qctest::SecondClient>(GetParam());
    }
    void TearDown() override
    {
        b.reset();
        TestRecordFixture::TearDown();
    }

    // Client B's work, on B's connection; A's is the fixture's.
    void asB(const std::function<void()>& work) { b->run(work); }
    TFQCA_0002_01* openA(const QString& code)
    {
        open<TFQCA_0002_01>("QCA_0002_01", "IN_CD:" + code);
        EXPECT_EQ(openCode(), code);
        return static_cast<TFQCA_0002_01*>(form);
    }
    void openB(const QString& code)
    {
        formB = b->open(new TFQCA_0002_01, "QCA_0002_01", "시험", "D", "S", "IN_CD:" + code);
        EXPECT_EQ(headOf(*formB, "IN_CD"), code);
    }
    static QString headOf(TestRecordForm& f, const char* name) { return Grid_GetNamed(*f.a_gr->model(), name); }
    static void typeInto(TestRecordForm& f, const char* name, const QString& v)
    {
        Grid_SetNamed(*f.a_gr->model(), name, v);
        TCellColRow at;
        Grid_NamedCell(*f.a_gr->model(), name, at);
        emit f.a_gr->cellChanged(at.Col, at.Row);
    }
    // B types the remark on its screen and saves: stored without a word.
    void bSavesRemark(const QString& remark)
    {
        asB([&] {
            typeInto(*formB, "REMARK", remark);
            MessageBox::clear();
            formB->Btn_SaveClick();
            EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
        });
    }
    QString storedRow(const QString& code)
    {
        const qcdb::RowSet rs = stored("QM_QCA_0002", code);
        return rs.isEmpty()
                   ? QStringLiteral("(none)")
                   : QStringList{rs.text(0, "INSPT_DT"), rs.text(0, "LOTNO"), rs.text(0, "REMARK")}.join(" | ");
    }
    // The one box of another user's change: asked once, in the caption given, naming the record.
    static void expectChangedBox(const QString& caption, const QString& lot)
    {
        const QList<MessageBox::Shown> boxes = MessageBox::shown();
        ASSERT_EQ(boxes.size(), 1) << MessageBox::shownTexts().join("|").toStdString();
        EXPECT_EQ(boxes[0].caption, caption);
        EXPECT_EQ(boxes[0].buttons, MessageBox::Buttons::YesNo);
        EXPECT_TRUE(boxes[0].text.contains(u"다른 사용자가 이 자료를 먼저 저장했습니다"))
            << boxes[0].text.toStdString();
        EXPECT_TRUE(boxes[0].text.contains("2026-03-10 / " + lot)) << boxes[0].text.toStdString();
    }

    std::unique_ptr<qctest::SecondClient> b;
    TFQCA_0002_01* formB = nullptr;
};

// A saves over B's remark: stopped with one question; Yes reads the stored record, No keeps A's screen and the next
// save of A writes it over B's change, as A chose.
TEST_P(TwoClientsTest, SaveOfARecordAnotherClientChangedStopsAndKeepsTheEdits)
{
    for (const int answer : {MessageBox::Yes, MessageBox::No}) {
        SCOPED_TRACE(answer == MessageBox::Yes ? "reload" : "keep mine");
        raw->exec("UPDATE QM_QCA_0002 SET INSPT_DT = '2026-03-10', REMARK = '' WHERE IN_CD = ?", {kFirst});
        openA(kFirst);
        openB(kFirst);
        bSavesRemark("C3-NOTE");
        EXPECT_EQ(storedRow(kFirst), "2026-03-10 | PG-LOT-1 | C3-NOTE");

        typeHeader("INSPT_DT", "2026-03-11");
        MessageBox::clear();
        answers.boxes({answer});
        form->Btn_SaveClick();
        expectChangedBox("자료저장", "PG-LOT-1");
        EXPECT_EQ(storedRow(kFirst), "2026-03-10 | PG-LOT-1 | C3-NOTE"); // B's work stands
        asB([&] { EXPECT_EQ(headOf(*formB, "REMARK"), "C3-NOTE"); });
        if (answer == MessageBox::Yes) {
            // The stored record on A's screen, nothing unsaved; a save from there is A's change over B's.
            EXPECT_EQ(head("INSPT_DT"), "2026-03-10");
            EXPECT_EQ(head("REMARK"), "C3-NOTE");
            EXPECT_FALSE(form->isModified());
            typeHeader("INSPT_DT", "2026-03-11");
            MessageBox::clear();
            form->Btn_SaveClick();
            EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
            EXPECT_EQ(storedRow(kFirst), "2026-03-11 | PG-LOT-1 | C3-NOTE");
        } else {
            // A's edit still on screen and unsaved; A's second save writes A's screen, as chosen.
            EXPECT_EQ(head("INSPT_DT"), "2026-03-11");
            EXPECT_EQ(head("REMARK"), "");
            EXPECT_TRUE(form->isModified());
            MessageBox::clear();
            form->Btn_SaveClick();
            EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
            EXPECT_EQ(storedRow(kFirst), "2026-03-11 | PG-LOT-1 | ");
            EXPECT_FALSE(form->isModified());
        }
        EXPECT_EQ(storedRow(kSecond), "2026-03-10 | PG-LOT-2 | "); // the other record as it was
    }
}

// The closing question's save meets B's change: the form stays open with A's edit, and no second box is asked.
TEST_P(TwoClientsTest, ClosingOverAnotherClientsChangeKeepsTheFormOpen)
{
    openA(kFirst);
    openB(kFirst);
    bSavesRemark("C3-NOTE");
    typeHeader("INSPT_DT", "2026-03-11");
    MessageBox::clear();
    answers.boxes({MessageBox::Yes, MessageBox::No}); // save the changes? Yes; read the stored record? No
    EXPECT_FALSE(form->close());
    EXPECT_EQ(MessageBox::shown().size(), 2);
    EXPECT_EQ(head("INSPT_DT"), "2026-03-11");
    EXPECT_EQ(storedRow(kFirst), "2026-03-10 | PG-LOT-1 | C3-NOTE");
}

// A deletes the record B has just changed: stopped with one question, the record stored with B's remark and A's
// screen as it was; a second delete, once A kept its screen, deletes it. A record B removed saves nothing of A's and
// says so.
TEST_P(TwoClientsTest, DeleteOfARecordAnotherClientChangedStops)
{
    openA(kFirst);
    openB(kFirst);
    bSavesRemark("C3-NOTE");
    MessageBox::clear();
    answers.boxes({MessageBox::Yes, MessageBox::No}); // delete? Yes; read the stored record? No
    form->Btn_DeleteClick();
    ASSERT_EQ(MessageBox::shown().size(), 2) << MessageBox::shownTexts().join("|").toStdString();
    MessageBox::Shown changed = MessageBox::shown()[1];
    EXPECT_EQ(changed.caption, "자료삭제");
    EXPECT_TRUE(changed.text.contains("2026-03-10 / PG-LOT-1")) << changed.text.toStdString();
    EXPECT_TRUE(changed.text.contains(u"삭제하지 않았습니다")) << changed.text.toStdString();
    EXPECT_EQ(storedRow(kFirst), "2026-03-10 | PG-LOT-1 | C3-NOTE");
    EXPECT_EQ(openCode(), kFirst);
    EXPECT_EQ(head("REMARK"), "");

    MessageBox::clear();
    answers.boxes({MessageBox::Yes});
    form->Btn_DeleteClick();
    EXPECT_EQ(MessageBox::shown().size(), 1) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_EQ(storedRow(kFirst), "(none)");
    EXPECT_EQ(storedRow(kSecond), "2026-03-10 | PG-LOT-2 | ");

    // B, with the record A deleted on its screen, saves an edit: nothing is stored, B keeps its edit.
    asB([&] {
        typeInto(*formB, "LOTNO", "PG-LOT-9");
        MessageBox::clear();
        formB->Btn_SaveClick();
        ASSERT_EQ(MessageBox::shown().size(), 1);
        EXPECT_TRUE(MessageBox::shown()[0].text.contains(u"다른 사용자가 이 자료를 삭제했습니다"));
        EXPECT_EQ(headOf(*formB, "LOTNO"), "PG-LOT-9");
        EXPECT_TRUE(formB->isModified());
    });
    EXPECT_EQ(storedRow(kFirst), "(none)");
}

// A delete after B's change, answered Yes: A reads the stored record, and deletes it as it now stands.
TEST_P(TwoClientsTest, DeleteStoppedByAChangeReadsTheStoredRecordOnYes)
{
    openA(kFirst);
    openB(kFirst);
    bSavesRemark("C3-NOTE");
    MessageBox::clear();
    answers.boxes({MessageBox::Yes, MessageBox::Yes});
    form->Btn_DeleteClick();
    EXPECT_EQ(MessageBox::shown().size(), 2);
    EXPECT_EQ(head("REMARK"), "C3-NOTE");
    EXPECT_EQ(storedRow(kFirst), "2026-03-10 | PG-LOT-1 | C3-NOTE");
}

// Two clients on two records at once: each save is stored, nobody is asked anything.
TEST_P(TwoClientsTest, ClientsSavingDifferentRecordsAreNotStopped)
{
    openA(kFirst);
    openB(kSecond);
    typeHeader("REMARK", "A-NOTE");
    asB([&] { typeInto(*formB, "REMARK", "B-NOTE"); });
    MessageBox::clear();
    form->Btn_SaveClick();
    bSavesRemark("B-NOTE");
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_EQ(storedRow(kFirst), "2026-03-10 | PG-LOT-1 | A-NOTE");
    EXPECT_EQ(storedRow(kSecond), "2026-03-10 | PG-LOT-2 | B-NOTE");
    // Saving again after one's own save is no other client's change.
    typeHeader("REMARK", "A-NOTE-2");
    MessageBox::clear();
    form->Btn_SaveClick();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_EQ(storedRow(kFirst), "2026-03-10 | PG-LOT-1 | A-NOTE-2");
}

// Two labs each make a new record (신규등록, typed, saved): each is stored under its own code, nobody is asked. When
// both were handed one code (the counter set back behind the stored codes, as after a restore), the second save takes
// the next free code and stores its record as new: the first lab's record stands as it saved it.
TEST_P(TwoClientsTest, TwoNewRecordsAreEachStoredUnderACodeOfTheirOwn)
{
    for (const bool oneCode : {false, true}) {
        SCOPED_TRACE(oneCode ? "one code handed to both" : "codes of their own");
        openA(kFirst);
        openB(kFirst);
        form->Btn_AddClick();
        const QString aCode = openCode();
        ASSERT_FALSE(aCode.isEmpty());
        if (oneCode)
            raw->exec("UPDATE BSSEQUENCE SET CURRENT_NM = CAST(CAST(CURRENT_NM AS INTEGER) - 1 AS VARCHAR(21)) "
                      "WHERE PROG_CD = 'QCA_0002_01'");
        QString bCode;
        asB([&] {
            formB->Btn_AddClick();
            bCode = headOf(*formB, "IN_CD");
            typeInto(*formB, "LOTNO", "B-NEW");
            MessageBox::clear();
            formB->Btn_SaveClick();
            EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
        });
        EXPECT_EQ(bCode == aCode, oneCode);
        typeHeader("LOTNO", "A-NEW");
        MessageBox::clear();
        form->Btn_SaveClick();
        EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
        EXPECT_FALSE(form->isModified());
        EXPECT_EQ(stored("QM_QCA_0002", bCode).text(0, "LOTNO"), "B-NEW");
        EXPECT_NE(openCode(), bCode);
        EXPECT_EQ(oneCode, openCode() != aCode);
        EXPECT_EQ(stored("QM_QCA_0002", openCode()).text(0, "LOTNO"), "A-NEW");
        EXPECT_EQ(head("LOTNO"), "A-NEW");
    }
}

QC_INSTANTIATE_DB_SUITE(TwoClientsTest);

// The forms that read and write their records their own way, on the demo site: the same stop as the record base's.
class OwnReadFormsTwoClients : public qctest::TwoClientsFixture
{
protected:
    bool demoSeed() const override { return true; }
    void registerProcedures() override
    {
        qcdb::registerCoreProcedures();
        registerTestRecordProcedures();
        registerItemTreeProcedures();
        registerSieveTrialProcedures();
    }
    // The repeated sieve analysis: its record and its sieve rows, as its own read and save take them.
    qctest::TwoClientsCase repeatedSieve()
    {
        qctest::TwoClientsCase c;
        c.name = "repeated sieve";
        c.make = [] { return new TFQCA_0059_01; };
        c.programId = "QCA_0059_01";
        c.title = "골재다회입도시험";
        c.buMunCode = "000000000";
        c.subsiteCd = "00001";
        c.pick = [this](RecordForm& f) {
            if (m_code.isEmpty())
                m_code = f.openCode();
            ASSERT_FALSE(m_code.isEmpty());
            ASSERT_EQ(f.openCode(), m_code);
        };
        c.type = [](RecordForm& f, const QString& v) { typeInto(static_cast<TestRecordForm&>(f), "LOTNO", v); };
        c.shown = [](RecordForm& f) { return Grid_GetNamed(*static_cast<TestRecordForm&>(f).a_gr->model(), "LOTNO"); };
        c.stored = [this](qcdb::QcDatabase& db) {
            const qcdb::RowSet rs = db.select("SELECT COALESCE(LOTNO, '') FROM QM_QCA_0059 WHERE IN_CD = ?", {m_code});
            return rs.isEmpty() ? QStringLiteral("(none)") : rs.text(0, 0);
        };
        return c;
    }
    static void typeInto(TestRecordForm& f, const char* name, const QString& v)
    {
        Grid_SetNamed(*f.a_gr->model(), name, v);
        TCellColRow at;
        Grid_NamedCell(*f.a_gr->model(), name, at);
        emit f.a_gr->cellChanged(at.Col, at.Row);
    }
    QString m_code;
};

TEST_P(OwnReadFormsTwoClients, SaveOverAnotherClientsChangeStops)
{
    saveOverAnotherClientsChange(repeatedSieve());
}

QC_INSTANTIATE_DB_SUITE(OwnReadFormsTwoClients);

} // namespace

} // namespace testrecords_two_clients_test
