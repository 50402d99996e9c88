// A record list read by period: the period grid and its calendar above the form, the list with its composite
// columns, a new record inserted where the user stands through the form's own insert procedure, a save that keeps
// the row where it is, and a day chosen with unsaved edits going through the one question.
#include "common/FormFixture.h"
#include "framework/DateCalendar.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/records/RecordForm.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/RecordFamily.h"
#include "qcdb/core/SaveDocument.h"
#include "widgets/QcGrid.h"

#include <QCoreApplication>
#include <QDate>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace framework_record_period_list_test {

namespace {

const char* kTable = "CREATE TABLE QM_TEST_0910 (부문코드 VARCHAR(9) NOT NULL, SUBSITE_CD VARCHAR(9) NOT NULL, "
                     "PRODUCT_CD VARCHAR(9) NOT NULL, IN_CD VARCHAR(21) NOT NULL, PROG_CD VARCHAR(21), "
                     "SIHUM_DT VARCHAR(10) NOT NULL DEFAULT '', SERKE_NO VARCHAR(20), SERKE_NO2 VARCHAR(20), "
                     "REMARK VARCHAR(100), PRIMARY KEY (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD))";

class PeriodForm : public RecordForm
{
public:
    PeriodForm() : RecordForm(definition())
    {
        a_gr = new QcGrid(QStringLiteral("a_gr"), this);
        bodyLayout()->addWidget(a_gr);
        RecordLayout l;
        GridLayout g;
        g.grid = QStringLiteral("a_gr");
        g.table = QStringLiteral("QM_TEST_0910");
        g.fields = {recordLayout::headerField(QStringLiteral("SIHUM_DT"), 1, 0, QStringLiteral("시험일자")),
                    recordLayout::headerField(QStringLiteral("SERKE_NO"), 3, 0, QStringLiteral("설계번호")),
                    recordLayout::headerField(QStringLiteral("SERKE_NO2"), 5, 0),
                    recordLayout::headerField(QStringLiteral("REMARK"), 7, 0, QStringLiteral("비고"))};
        for (const char* key : {"부문코드", "SUBSITE_CD", "PRODUCT_CD", "IN_CD"}) {
            FieldLayout f = recordLayout::headerField(QString::fromUtf8(key), 9, 0);
            f.hidden = true;
            g.fields << f;
        }
        g.fields[4].col = 9, g.fields[5].col = 11, g.fields[6].col = 13, g.fields[7].col = 15;
        g.colWidths = QList<int>(16, 80);
        g.rows = 1;
        l.grids = {g};
        l.periodList = PeriodList{{{"", "", 20},
                                   {"설계번호", "설계번호", 100},
                                   {"SIHUM_DT", "시험일자", 80},
                                   {"REMARK", "비고", 80},
                                   {"SERKE_NO", "", 0},
                                   {"SERKE_NO2", "", 0},
                                   {"IN_CD", "", 0}},
                                  {{QStringLiteral("설계번호"),
                                    {QStringLiteral("SERKE_NO"), QStringLiteral("SERKE_NO2")},
                                    QStringLiteral(" - ")}},
                                  QStringLiteral("SIHUM_DT")};
        setLayout(l);
    }
    QcGrid* a_gr = nullptr;
    using RecordForm::isModified;
    using RecordForm::recordValue;

private:
    static const RecordFormDef& definition()
    {
        static const RecordFormDef d = [] {
            RecordFormDef def;
            def.programId = QStringLiteral("TST_0910_01");
            def.table = QStringLiteral("QM_TEST_0910");
            def.insertProc = QStringLiteral("QM_TEST_0910_INS01_SP");
            return def;
        }();
        return d;
    }
};

// The same form answering two of the editing's questions itself: it refuses a save the layout would take and notes
// what it was asked to show; everything else it leaves to the layout's answers.
class CheckedPeriodForm : public PeriodForm
{
public:
    QStringList shown;

protected:
    void recordShow(const qcdb::RowSet& record) override
    {
        RecordForm::recordShow(record);
        shown << recordValue(QStringLiteral("SERKE_NO"));
    }
    bool recordCanSave() override
    {
        if (recordValue(QStringLiteral("REMARK")) != u"불가")
            return true;
        MessageBox::info(this, QStringLiteral("저장할 수 없는 비고입니다"));
        return false;
    }
};

class RecordPeriodListTest : public qctest::FormFixture
{
protected:
    void registerProcedures() override
    {
        qcdb::RecordFamilyDef family;
        family.table = QStringLiteral("QM_TEST_0910");
        family.dateColumn = QStringLiteral("SIHUM_DT");
        qcdb::registerRecordFamily(family);
        qcdb::ProcRegistry::add("QM_TEST_0910_LST01_SP", [](qcdb::ProcContext& ctx) {
            QVariantList binds;
            for (int i = 0; i < 5; ++i)
                binds << ctx.positional(i).toString();
            ctx.setRows(ctx.db.select("SELECT * FROM QM_TEST_0910 WHERE 부문코드 = ? AND SUBSITE_CD = ? AND "
                                      "PRODUCT_CD = ? AND SIHUM_DT BETWEEN ? AND ? ORDER BY SIHUM_DT DESC, IN_CD DESC",
                                      binds));
            return 0;
        });
        qcdb::ProcRegistry::add("QM_TEST_0910_INS01_SP", [](qcdb::ProcContext& ctx) {
            const QVariant doc = ctx.value("@MYXML");
            const qcdb::SaveRow row =
                (doc.typeId() == QMetaType::QByteArray ? qcdb::SaveDocument::parse(doc.toByteArray())
                                                       : qcdb::SaveDocument::parseText(doc.toString()))
                    .allRows()
                    .value(0);
            const QString code = qcdb::newRecordCode(ctx.db, row.value("PROG_CD"), QStringLiteral("2024-05-10"));
            qcdb::insertRecordRow(ctx.db, "QM_TEST_0910",
                                  {{"부문코드", row.value("부문코드")},
                                   {"SUBSITE_CD", row.value("SUBSITE_CD")},
                                   {"PRODUCT_CD", row.value("PRODUCT_CD")},
                                   {"IN_CD", code},
                                   {"SERKE_NO", "N"},
                                   {"SERKE_NO2", "1"}});
            ctx.setOutput("@RS_IN_CD", code);
            return 0;
        });
    }
    void seed(qcdb::QcDatabase& db) override
    {
        db.createTable(kTable);
        for (auto [code, date, no, no2] : {std::tuple{"C1", "2023-12-30", "S-1", "1"},
                                           {"C2", "2024-02-03", "S-2", "1"},
                                           {"C3", "2024-04-20", "S-3", "2"}})
            db.exec("INSERT INTO QM_TEST_0910 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, SIHUM_DT, SERKE_NO, SERKE_NO2) "
                    "VALUES ('D', 'S', '1-52P', ?, ?, ?, ?)",
                    {QString(code), QString(date), QString(no), QString(no2)});
    }
    PeriodForm* open()
    {
        RecordForm::Today = [] { return QDate(2024, 5, 10); };
        return openForm<PeriodForm>(QStringLiteral("TST_0910_01"), QStringLiteral("기간"), QStringLiteral("D"),
                                    QStringLiteral("S"));
    }
    CheckedPeriodForm* openChecked()
    {
        RecordForm::Today = [] { return QDate(2024, 5, 10); };
        return openForm<CheckedPeriodForm>(QStringLiteral("TST_0910_01"), QStringLiteral("기간"), QStringLiteral("D"),
                                           QStringLiteral("S"));
    }
    void TearDown() override
    {
        RecordForm::Today = [] { return QDate::currentDate(); };
        FormFixture::TearDown();
    }
    static QString cell(RecordForm* f, const char* col, int row)
    {
        return Grid_GetCellByCol(*f->b_gr->model(), QString::fromUtf8(col), row);
    }
    static QStringList codes(RecordForm* f)
    {
        QStringList out;
        for (int r = 1; r < f->b_gr->model()->rowCount(); ++r)
            out << cell(f, "IN_CD", r);
        return out;
    }
};

TEST_P(RecordPeriodListTest, OpensOnTheYearSoFarAndComposesTheListColumns)
{
    PeriodForm* f = open();
    EXPECT_EQ(Grid_GetNamed(*f->in_t_gr->model(), "START_DT"), "2024-01-01");
    EXPECT_EQ(Grid_GetNamed(*f->in_t_gr->model(), "END_DT"), "2024-05-10");
    EXPECT_EQ(codes(f), (QStringList{"C3", "C2"})); // the record of last year stays out
    EXPECT_EQ(cell(f, "설계번호", 1), "S-3 - 2");
    EXPECT_EQ(f->openCode(), "C3");
    EXPECT_FALSE(f->PRE_LOAD->isVisible());
    // The calendar marks the record days of the start month and of every month it shows.
    f->PCalendar1->markMonth("2024-04");
    EXPECT_TRUE(f->PCalendar1->markedDays().contains(QDate(2024, 4, 20)));

    // A start day chosen on the calendar lists the new period.
    f->PCalendar1->openAt(f->in_t_gr, 1, 0);
    f->PCalendar1->chooseDay(QDate(2023, 12, 1));
    EXPECT_EQ(Grid_GetNamed(*f->in_t_gr->model(), "START_DT"), "2023-12-01");
    EXPECT_EQ(codes(f), (QStringList{"C3", "C2", "C1"}));
}

TEST_P(RecordPeriodListTest, NewRecordComesInWhereTheUserStandsAndASaveKeepsItsRow)
{
    PeriodForm* f = open();
    f->b_gr->model()->setCurrentRow(2);
    f->Btn_AddClick();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList());
    const QStringList listed = codes(f);
    ASSERT_EQ(listed.size(), 3);
    EXPECT_EQ(listed[0], "C3");
    EXPECT_EQ(listed[2], "C2");
    EXPECT_EQ(f->openCode(), listed[1]); // made by the form's own insert procedure
    EXPECT_EQ(cell(f, "설계번호", 2), "N - 1");

    Grid_SetNamed(*f->a_gr->model(), "SERKE_NO2", "7");
    Grid_SetNamed(*f->a_gr->model(), "SIHUM_DT", "2024-01-02"); // older than the others: the row stays put anyway
    QString status;
    f->Record_Save(status);
    EXPECT_EQ(status, "성공");
    EXPECT_EQ(codes(f), listed);
    EXPECT_EQ(f->openCode(), listed[1]); // the saved record stays open, read back
    EXPECT_EQ(Grid_GetNamed(*f->a_gr->model(), "SERKE_NO2"), "7");
    EXPECT_EQ(cell(f, "설계번호", 2), "N - 7");
    EXPECT_EQ(cell(f, "SIHUM_DT", 2), "2024-01-02");
}

TEST_P(RecordPeriodListTest, DayChosenWithUnsavedEditsAsksFirst)
{
    PeriodForm* f = open();
    Grid_SetNamed(*f->a_gr->model(), "REMARK", "고침");
    QCoreApplication::processEvents();
    ASSERT_TRUE(f->isModified());

    // Cancel: the period, the record and its edit stay; the calendar stays open on the old day.
    MessageBox::presetAnswers({MessageBox::Cancel});
    f->PCalendar1->openAt(f->in_t_gr, 3, 0);
    f->PCalendar1->chooseDay(QDate(2024, 3, 1));
    EXPECT_EQ(Grid_GetNamed(*f->in_t_gr->model(), "END_DT"), "2024-05-10");
    EXPECT_EQ(Grid_GetNamed(*f->a_gr->model(), "REMARK"), "고침");

    // No: the new period is listed and the edit is dropped.
    MessageBox::presetAnswers({MessageBox::No});
    f->PCalendar1->chooseDay(QDate(2024, 3, 1));
    EXPECT_EQ(codes(f), (QStringList{"C2"}));
    EXPECT_EQ(f->openCode(), "C2");
    EXPECT_FALSE(f->isModified());
}

TEST_P(RecordPeriodListTest, DeletingTheOnlyRecordLeavesOneEmptyRow)
{
    PeriodForm* f = open();
    f->PCalendar1->openAt(f->in_t_gr, 3, 0);
    f->PCalendar1->chooseDay(QDate(2024, 3, 1));
    ASSERT_EQ(codes(f), (QStringList{"C2"}));
    MessageBox::presetAnswers({MessageBox::Yes});
    f->Btn_DeleteClick();
    EXPECT_EQ(codes(f), (QStringList{""}));
    EXPECT_TRUE(f->openCode().isEmpty());
}

TEST_P(RecordPeriodListTest, AFormsOwnAnswersAreAskedAndTheLayoutAnswersTheRest)
{
    CheckedPeriodForm* f = openChecked();
    // The record was shown by the layout, through the form's answer.
    ASSERT_FALSE(f->shown.isEmpty());
    EXPECT_EQ(f->shown.last(), "S-3");
    const qsizetype shownBefore = f->shown.size();
    EXPECT_EQ(Grid_GetNamed(*f->a_gr->model(), "SERKE_NO"), "S-3");
    EXPECT_EQ(f->recordValue(QStringLiteral("SIHUM_DT")), "2024-04-20");

    // The form's refusal holds: nothing is written, the edit stays unsaved and is said once.
    Grid_SetNamed(*f->a_gr->model(), "REMARK", "불가");
    MessageBox::clear();
    QString status;
    f->Record_Save(status);
    EXPECT_EQ(status, "오류");
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"저장할 수 없는 비고입니다"});
    EXPECT_TRUE(f->isModified());
    EXPECT_EQ(raw->scalar("SELECT REMARK FROM QM_TEST_0910 WHERE IN_CD = 'C3'").toString(), "");

    // What it does not refuse the layout writes, and the record read back is shown through the form again.
    Grid_SetNamed(*f->a_gr->model(), "REMARK", "가능");
    f->Record_Save(status);
    EXPECT_EQ(status, "성공");
    EXPECT_EQ(raw->scalar("SELECT REMARK FROM QM_TEST_0910 WHERE IN_CD = 'C3'").toString(), "가능");
    EXPECT_EQ(f->shown.size(), shownBefore + 1);
    EXPECT_FALSE(f->isModified());
}

QC_INSTANTIATE_DB_SUITE(RecordPeriodListTest);

} // namespace

} // namespace framework_record_period_list_test
