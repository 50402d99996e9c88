// The older batch record on every backend: the day's batches straight from the ERP's table, the timed reload, and
// each batch's weighing error with the tolerance colours of the condition row's option set.
#include "plant/batch/BatchRecordForm.h"

#include "common/CellRules.h"
#include "common/FormFixture.h"
#include "common/Shots.h"
#include "erpdb/core/ControllerDayFile.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "qcdb/core/Cp949.h"
#include "qcdb/core/QcDatabase.h"
#include "widgets/QcGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QTimer>

namespace plant_batch_record_form_test {

namespace {

const QString kD = "000000000", kS = "00001", kP = "1-52P";

class BatchRecordForm : public qctest::FormFixture
{
protected:
    void seed(qcdb::QcDatabase& db) override
    {
        auto option = [&](const QString& cd, const QString& name, const QString& value) {
            db.exec("DELETE FROM BSCONFIG_SITE WHERE CFG_CD = ?", {cd});
            db.exec("DELETE FROM BSCONFIG WHERE CFG_CD = ?", {cd});
            db.exec("INSERT INTO BSCONFIG (CFG_CD, CFG_NM, CFG_VAL) VALUES (?, ?, '')", {cd, name});
            db.exec("INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD, CFG_VAL) VALUES (?, ?, ?, ?)",
                    {kD, kS, cd, value});
        };
        option("0099990001", "출하데이타연동", "SQL");
        // The plant's set values are the reference (the site switch), so the error needs no design here.
        option(batchrecord::kCfgSetValuesReference, "배치오차설정값기준", "Y");
        db.exec("INSERT INTO QM_QCC_0007 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, OPTION_CD, AYN, SERKE_NO, W_SUM, "
                "ERROR_C1, ERROR_W1, ERROR_S1) VALUES (?, ?, ?, 'OPT1', '1', 'Y', '', '합산계산함', '1', '2', '0')",
                {kD, kS, kP});
    }
    void SetUp() override
    {
        FormFixture::SetUp();
        std::unique_ptr<qcdb::QcDatabase> e = qctest::openAnotherConnection(GetParam());
        e->applySchema(qcdb::SchemaSet::Weigh);
        erp = e.get();
        TERPSetData::instance()->setErp(std::move(e), "TARVOERPPRO");
        batch("A", 1, "08:00:00", 1012.5, 1000, 100, 95, 7, 0);
        batch("A", 2, "08:05:00", 1000, 1000, 50, 50, 0, 0);
        batch("B", 1, "09:00:00", 500, 500, 0, 0, 0, 0);
    }

    void batch(const QString& plant, int serial, const QString& time, double c1, double setC1, double w1, double setW1,
               double s1, double setS1)
    {
        erp->exec(
            "INSERT INTO 배차BP자료 (부문코드, SUBSITE_CD, 제품구분코드, CODE, P_DATE, P_PLANT, P_NO, P_BNO, P_TIME, "
            "P_CNO, P_SNO, P_TYPE, P_M3, P_C1, S_C1, P_W1, S_W1, P_W2, S_W2, P_S1, S_S1) VALUES (?, ?, '3', ?, "
            "?, ?, ?, 1, ?, '77', '12', '25-24-150', 2, ?, ?, ?, ?, 50, 50, ?, ?)",
            {kD, kS, QString::number(serial), day(), plant, serial, time, c1, setC1, w1, setW1, s1, setS1});
    }
    static QString day() { return QDate::currentDate().toString("yyyyMMdd"); }

    TFQCC_0017_01* open() { return openForm<TFQCC_0017_01>("QCC_0017_01", "B/P 재료량현황", kD, kS); }
    QString cell(QcGrid* g, const QString& col, int row) { return Grid_GetCellByCol(*g->model(), col, row); }

    qcdb::QcDatabase* erp = nullptr;
};

TEST_P(BatchRecordForm, DayOfThePlantAndTheTimedReload)
{
    TFQCC_0017_01* f = open();
    QcGridModel& b = *f->in_b_gr->model();
    ASSERT_EQ(b.rowCount(), 3) << MessageBox::shownTexts().join(" | ").toStdString();
    EXPECT_EQ(cell(f->in_b_gr, "P_TIME", 1), "08:00:00");
    EXPECT_EQ(cell(f->in_b_gr, "P_C1", 1), "1012.5");
    EXPECT_EQ(f->condition("OPTION_CD"), "1");
    EXPECT_TRUE(f->W_SumCheckBox->isChecked());
    EXPECT_EQ(f->Timer1->interval(), 30000);
    EXPECT_TRUE(f->Timer1->isActive());
    EXPECT_GT(b.colWidth(Grid_ColByName(b, "P_S1")), 0);
    EXPECT_EQ(b.colWidth(Grid_ColByName(b, "P_G1")), 0) << "a material nobody weighed is hidden";

    // A batch that arrives is shown at the next tick only while 실시간처리 is "Y".
    batch("A", 3, "08:10:00", 900, 1000, 0, 0, 0, 0);
    f->setCondition("실시간처리", "N");
    f->Timer1Timer();
    EXPECT_EQ(b.rowCount(), 3);
    f->setCondition("실시간처리", "Y");
    f->Timer1Timer();
    EXPECT_EQ(b.rowCount(), 4);

    f->setCondition("BP", "B");
    EXPECT_EQ(b.rowCount(), 2);
    EXPECT_EQ(cell(f->in_b_gr, "P_PLANT", 1), "B");
}

TEST_P(BatchRecordForm, ErrorsAgainstTheReferenceWithToleranceColours)
{
    TFQCC_0017_01* f = open();
    f->SpeedButton2Click();
    QcGridModel& c = *f->in_c_gr->model();
    ASSERT_EQ(c.rowCount(), 1 + 6);
    EXPECT_EQ(cell(f->in_c_gr, "구분", 1), "생산량");
    EXPECT_EQ(cell(f->in_c_gr, "구분", 2), "기준량");
    EXPECT_EQ(cell(f->in_c_gr, "구분", 3), "오차율");
    EXPECT_EQ(cell(f->in_c_gr, "P_C1", 2), "1000");
    EXPECT_EQ(cell(f->in_c_gr, "P_C1", 3), "1.25");
    EXPECT_TRUE(f->errorCellRed(Grid_ColByName(c, "P_C1"), 3)) << "1.25 against a tolerance of 1";
    // Waters summed: 150 against 145 on W1, W2 empty.
    EXPECT_EQ(cell(f->in_c_gr, "P_W1", 3), "3.45");
    EXPECT_EQ(cell(f->in_c_gr, "P_W2", 3), "");
    EXPECT_TRUE(f->errorCellRed(Grid_ColByName(c, "P_W1"), 3));
    // A mass against a reference of 0: no error; the column's tolerance of 0 keeps it black.
    EXPECT_EQ(cell(f->in_c_gr, "P_S1", 3), "");
    EXPECT_FALSE(f->errorCellRed(Grid_ColByName(c, "P_S1"), 3));
    // The second batch is exact: its error cells stay empty.
    EXPECT_EQ(cell(f->in_c_gr, "P_C1", 6), "");

    f->W_SumCheckBox->setChecked(false);
    f->SpeedButton2Click();
    EXPECT_EQ(cell(f->in_c_gr, "P_W1", 3), "5.26");
    EXPECT_EQ(cell(f->in_c_gr, "P_W2", 3), "");

    qctest::grab(f, "batch_record_day", {1500, 800});
}

// The 무한4000 controller's day without batches (no table of the day in its file) is said once on the state line,
// never in a box, however often the clock reloads; a file that cannot be read is said in one box when the user asks
// for the day, on the state line when the clock reloads; a day with batches clears the line.
TEST_P(BatchRecordForm, ADayWithoutBatchesIsSaidOnceAndTheClockOpensNoBox)
{
    raw->exec("INSERT INTO BSCONFIG (CFG_CD, CFG_NM, CFG_VAL) VALUES ('0099990002', '배합비전송처리', '')");
    raw->exec(
        "INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD, CFG_VAL) VALUES (?, ?, '0099990002', '무한4000')",
        {kD, kS});
    const QString folder = qctest::tempDir() + "/bp_controller/";
    QDir().mkpath(folder);
    const QString file = folder + "bpprod.sqlite";
    const QString yesterday = QDate::currentDate().addDays(-1).toString("yyyyMMdd");
    ctrlday::Batch one;
    one.mass = {{"C1", 330}};
    ASSERT_EQ(ctrlday::writeSqlite(file, {{yesterday, true, {one}}}, {{"M1", "25-24-150", {}}}), QString());
    QFile ini(IniPath + "배합비전송기준.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(qcdb::toCp949("[전송기준A]\r\n전송경로=" + folder + "\r\nDbFileName=bpprod.sqlite\r\n"));
    ini.close();
    const auto cleanup = qScopeGuard([&] {
        QFile::remove(IniPath + "배합비전송기준.ini");
        QDir(folder).removeRecursively();
    });

    MessageBox::clear();
    TFQCC_0017_01* f = open();
    const QString noBatches = QDate::currentDate().toString("yyyy-MM-dd") + " 배치 자료가 없습니다.";
    EXPECT_EQ(f->loadStateLabel->text(), noBatches);
    f->show(); // the clock reloads a form in view
    for (int tick = 0; tick < 3; ++tick)
        f->Timer1Timer();
    f->Data_Load(); // the user asks for the day again
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join(" | ").toStdString();
    EXPECT_EQ(f->loadStateLabel->text(), noBatches);
    EXPECT_EQ(f->in_b_gr->model()->rowCount(), 2) << "the empty grid: its header and one empty row";

    struct Case
    {
        const char* what;
        QString content; // of the controller file; empty: the file that has the day's batches
        bool userLoad;
        int boxes;
        QString state; // the start of the state line
    };
    const QString unreadable = QDate::currentDate().toString("yyyyMMdd") + "테이블을 열수가 없습니다.";
    const Case cases[] = {
        {"a damaged file, the clock", "not a database", false, 0, unreadable},
        {"a damaged file, the user", "not a database", true, 1, unreadable},
        {"the day's batches", "", true, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.content.isEmpty()) {
            ASSERT_EQ(ctrlday::writeSqlite(file, {{QDate::currentDate().toString("yyyyMMdd"), true, {one}}},
                                           {{"M1", "25-24-150", {}}}),
                      QString());
        } else {
            QFile damaged(file);
            ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
            damaged.write(c.content.toUtf8().repeated(200));
        }
        MessageBox::clear();
        if (c.userLoad)
            f->Data_Load();
        else
            f->Timer1Timer();
        EXPECT_EQ(MessageBox::shownTexts().size(), c.boxes) << MessageBox::shownTexts().join(" | ").toStdString();
        EXPECT_TRUE(c.state.isEmpty() ? f->loadStateLabel->text().isEmpty()
                                      : f->loadStateLabel->text().startsWith(c.state))
            << f->loadStateLabel->text().toStdString();
    }
    EXPECT_EQ(cell(f->in_b_gr, "P_C1", 1), "330");
}

// What each cell is: the condition row's captions fixed and its values yellow (the day picked, the plant, real-time
// and option set chosen from their lists); the batch lists typed nowhere, their hidden columns never reached, the
// analysis list's error rows yellow with an exceeded error red.
TEST_P(BatchRecordForm, CellsOfTheConditionRowAndTheLists)
{
    TFQCC_0017_01* f = open();
    f->SpeedButton2Click();
    const QStringList top{"fixed", "typed pick bg=yellow",        "fixed", "typed choice[A|B|C] bg=yellow",
                          "fixed", "typed choice[Y|N] bg=yellow", "fixed", "typed choice[1] bg=yellow"};
    for (int c = 0; c < top.size(); ++c)
        EXPECT_EQ(qctest::cellRule(f->in_t_gr, c, 0), top[c]) << c;
    QcGridModel& b = *f->in_b_gr->model();
    QcGridModel& c = *f->in_c_gr->model();
    const struct
    {
        QcGrid* grid;
        const char* column;
        int row;
        const char* rule;
    } cases[] = {
        {f->in_b_gr, "P_TIME", 1, "locked text"},
        {f->in_b_gr, "P_C1", 2, "locked text"},
        {f->in_b_gr, "P_DATE", 1, "fixed"},
        {f->in_c_gr, "P_C1", 1, "locked text"},
        {f->in_c_gr, "P_C1", 3, "locked text bg=#ffff00 fg=#ff0000"},
        {f->in_c_gr, "P_S1", 3, "locked text bg=#ffff00"},
        {f->in_c_gr, "P_DATE", 3, "fixed"},
    };
    for (const auto& k : cases)
        EXPECT_EQ(qctest::cellRule(k.grid, Grid_ColByName(*k.grid->model(), k.column), k.row), k.rule)
            << k.grid->objectName().toStdString() << " " << k.column << " " << k.row;
    EXPECT_EQ(qctest::cellRule(f->in_b_gr, 0, 1), "fixed");
    EXPECT_EQ(b.rowCount(), 3);
    EXPECT_EQ(c.rowCount(), 7);
}

QC_INSTANTIATE_DB_SUITE(BatchRecordForm);

} // namespace

} // namespace plant_batch_record_form_test
