// A kill of the program in the middle of a day plan import and its save (the task manager, a power cut) leaves the QC
// database as it was or as the save makes it, never a part of it: the customers and sites the save registers for the
// imported deliveries, the numbering it draws their codes from and the day's rows, for a vendor's shipment file and for
// the ERP's plan alike. The kills are spread over the whole import and save, however long they take on this machine.
#include "DayPlanFixture.h"
#include "common/KillChild.h"
#include "common/TestDb.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "qcdb/core/Cp949.h"
#include "qcdb/core/IniFile.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/Sequence.h"
#include "qcdb/core/WriteTransaction.h"
#include "shipping/dayplan/core/DayPlanProcedures.h"
#include "shipping/dayplan/core/DayPlanReaders.h"
#include "shipping/dayplan/core/PlanAdapters.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace shipping_day_plan_import_kill_test {

using namespace shipping;

namespace {

// Each delivery brings a customer and a site the QC database does not know yet: two registrations per delivery.
constexpr int kDeliveries = 400;
const QString kDay = QStringLiteral("2026-03-10");

QString customerName(int i)
{
    return QStringLiteral("거래처%1").arg(i, 3, 10, QChar(u'0'));
}

QString siteName(int i)
{
    return QStringLiteral("현장%1").arg(i, 3, 10, QChar(u'0'));
}

// What an import and its save write into the QC database: the customers, their sites, the numbering of their codes
// and the day's rows.
QStringList qcState(qcdb::QcDatabase& db)
{
    QStringList out;
    const qcdb::RowSet items =
        db.select("SELECT ORD_NO, CUST_CD, CUST_NM, FILD_CD, FILD_NM FROM QM_QCC_0001_ITEMS ORDER BY IN_CD");
    for (int r = 0; r < items.size(); ++r)
        out << "I " + items.text(r, 0) + " " + items.text(r, 1) + "=" + items.text(r, 2) + "/" + items.text(r, 3) +
                   "=" + items.text(r, 4);
    const qcdb::RowSet cust = db.select("SELECT CUST_CD, CUST_NM FROM QM_CUST ORDER BY CUST_CD");
    for (int r = 0; r < cust.size(); ++r)
        out << "C " + cust.text(r, 0) + "=" + cust.text(r, 1);
    const qcdb::RowSet fild = db.select("SELECT CUST_CD, FILD_CD, FILD_NM FROM QM_CUST_FILD ORDER BY FILD_CD");
    for (int r = 0; r < fild.size(); ++r)
        out << "F " + fild.text(r, 0) + "/" + fild.text(r, 1) + "=" + fild.text(r, 2);
    const qcdb::RowSet seq = db.select("SELECT PROG_CD, CURRENT_NM FROM BSSEQUENCE WHERE PROG_CD IN "
                                       "('QB_QMCUST', 'QB_QMCUST_FILD') ORDER BY PROG_CD");
    for (int r = 0; r < seq.size(); ++r)
        out << "S " + seq.text(r, 0) + "=" + seq.text(r, 1);
    return out;
}

// The QC database before the import: one customer with its site (the numbering stands at it), none of the import's.
void restoreQc(qcdb::QcDatabase& db)
{
    qcdb::WriteTransaction tx(db);
    db.exec("DELETE FROM QM_QCC_0001_ITEMS");
    db.exec("DELETE FROM QM_QCC_0001");
    db.exec("DELETE FROM QM_CUST_FILD");
    db.exec("DELETE FROM QM_CUST");
    db.exec("UPDATE BSSEQUENCE SET CURRENT_NM = '1', CURRENT_DT = '' WHERE PROG_CD IN ('QB_QMCUST', 'QB_QMCUST_FILD')");
    db.exec("INSERT INTO QM_CUST (부문코드, SUBSITE_CD, CUST_CD, CUST_NM, CUST_KIND, KIND, IN_DATE, UYN) "
            "VALUES (?, ?, '1', '기존건설', '영업', '', '2026-01-05', 'Y')",
            {dayplantest::kDept, dayplantest::kSite});
    db.exec("INSERT INTO QM_CUST_FILD (부문코드, SUBSITE_CD, CUST_CD, CUST_NM, FILD_CD, FILD_NM, IN_DATE, UYN) "
            "VALUES (?, ?, '1', '기존건설', '1', '기존현장', '2026-01-05', 'Y')",
            {dayplantest::kDept, dayplantest::kSite});
    tx.commit();
}

// Runs the child once to its end (the state after the import), then kills it at ten moments spread over that run;
// after each kill the QC database is before or after, and is set back to before.
void killAcrossTheImport(qcdb::QcDatabase& db, const QString& child, const QProcessEnvironment& env)
{
    restoreQc(db);
    const QStringList before = qcState(db);
    QByteArray said;
    const int runMs = qctest::childRunMilliseconds(child, env, &said);
    ASSERT_GE(runMs, 0) << "the unkilled child failed:\n" << said.toStdString();
    const QStringList after = qcState(db);
    ASSERT_EQ(after.size(), before.size() + 3 * kDeliveries)
        << "the import and save of the unkilled child stored " << after.size() - before.size() << " rows";
    restoreQc(db);
    int killed = 0;
    for (int k = 0; k < 10; ++k) {
        const int delay = runMs * k / 10;
        SCOPED_TRACE(delay);
        const qctest::KillOutcome outcome = qctest::killChildMidway(child, env, delay);
        ASSERT_NE(outcome, qctest::KillOutcome::NeverStarted);
        killed += outcome == qctest::KillOutcome::Killed;
        const QStringList now = qcState(db);
        EXPECT_TRUE(now == before || now == after) << now.size() - before.size() << " rows of the import stored";
        restoreQc(db);
    }
    EXPECT_GT(killed, 0);
}

void saveDay(qcdb::QcDatabase& qc, const QcGridModel& plan)
{
    const dayplantest::DaySaved saved = dayplantest::saveDay(qc, plan);
    EXPECT_TRUE(saved.ok()) << saved.message.toStdString();
}

std::unique_ptr<qcdb::QcDatabase> openKillDb()
{
    qcdb::registerCoreProcedures();
    registerDayPlanProcedures();
    QString error;
    std::unique_ptr<qcdb::QcDatabase> db = qcdb::QcDatabase::open(qEnvironmentVariable("QC_KILL_DB"), &error);
    EXPECT_TRUE(db) << error.toStdString();
    return db;
}

} // namespace

// The children of the kill tests below: each runs one whole import, as the form's button does, and saves the day.
TEST(DayPlanImportKillChild, ImportsTheShipmentFile)
{
    if (!qctest::isKillChild())
        GTEST_SKIP() << "run by DayPlanImportKill.*";
    std::unique_ptr<qcdb::QcDatabase> qc = openKillDb();
    ASSERT_TRUE(qc);
    const PlanAdapter* seron = planAdapterByHandler("SeronCon_BtnClick");
    ASSERT_TRUE(seron);
    std::unique_ptr<QcGridModel> plan = dayplantest::planGrid();
    qctest::killChildStarted();
    const DayPlanImportOutcome out =
        planAdapterImport(*seron, *qc, *plan, dayplantest::context(), kDay, DayPlanImportMode::Plan, {},
                          qEnvironmentVariable("QC_KILL_INI"));
    EXPECT_EQ(out.rowsMerged, kDeliveries) << out.messages.join('\n').toStdString();
    saveDay(*qc, *plan);
}

TEST(DayPlanImportKillChild, ImportsTheErpPlan)
{
    if (!qctest::isKillChild())
        GTEST_SKIP() << "run by DayPlanImportKill.*";
    std::unique_ptr<qcdb::QcDatabase> qc = openKillDb();
    ASSERT_TRUE(qc);
    TERPSetData::destroy();
    TERPSetData::create();
    IniPath = qEnvironmentVariable("QC_KILL_INI");
    std::unique_ptr<QcGridModel> plan = dayplantest::planGrid();
    qctest::killChildStarted();
    const DayPlanImportOutcome out =
        dayPlanImport(*qc, *plan, dayplantest::context(), kDay, "SQL", DayPlanImportMode::Plan);
    EXPECT_EQ(out.rowsMerged, kDeliveries) << out.messages.join('\n').toStdString();
    saveDay(*qc, *plan);
    TERPSetData::destroy();
}

class DayPlanImportKill : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        qctest::DbTest::SetUp();
        dayplantest::prepareQc(*db);
        folder = qctest::tempDir() + "/dayplankill/";
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
    }
    QString folder;
};

// A vendor's day file (세론: design code; customer; site; ; shipped quantity;) of deliveries to new customers.
TEST_P(DayPlanImportKill, AKillInTheMiddleOfAShipmentFileImportLeavesTheQcDatabaseBeforeOrAfter)
{
    QString lines;
    for (int i = 0; i < kDeliveries; ++i)
        lines += QStringLiteral("12;%1;%2;x;3;\r\n").arg(customerName(i), siteName(i));
    QFile file(folder + "2026-03-10.dat");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(qcdb::toCp949(lines));
    file.close();
    const QString ini = folder + "출하예정경로.ini";
    ASSERT_TRUE(IniFile(ini).writeString(PlanSettings::section(), "경로", folder));
    QProcessEnvironment env;
    env.insert("QC_KILL_DB", qctest::lastConnectionString(GetParam()));
    env.insert("QC_KILL_INI", ini);
    killAcrossTheImport(*db, "DayPlanImportKillChild.ImportsTheShipmentFile", env);
}

// The ERP's plan of the day (출하예정표뷰), reached through the data module's ERP alias.
TEST_P(DayPlanImportKill, AKillInTheMiddleOfAnErpPlanImportLeavesTheQcDatabaseBeforeOrAfter)
{
    {
        qcdb::WriteTransaction tx(*db);
        db->exec("INSERT INTO 제품등록 (부문코드, 제품코드, 제품명, 규격명) VALUES ('1', '30000012', '레미콘', "
                 "'25-24-150')");
        for (int i = 0; i < kDeliveries; ++i) {
            const QString code = QString::number(i);
            db->exec("INSERT INTO 거래처등록 (부문코드, 거래처코드, 거래처명) VALUES ('1', ?, ?)",
                     {code, customerName(i)});
            db->exec(
                "INSERT INTO 납품처등록 (부문코드, 거래처코드, 납품처코드, 납품처명, 현장명) VALUES ('1', ?, ?, ?, '')",
                {code, code, siteName(i)});
            db->exec(
                "INSERT INTO 주문서등록 (부문코드, 제품구분코드, 주문번호, 거래처코드, 납품처코드, 제품코드, 삭제구분) "
                "VALUES ('1', 3, ?, ?, ?, '30000012', '정상')",
                {"O" + code, code, code});
            db->exec(
                "INSERT INTO 출하예정표 (부문코드, SUBSITE_CD, 제품구분코드, 출하예정일, 예정순번, 예정번호, 주문번호, "
                "설계번호, 설계코드, 예정량, 출하량) VALUES ('1', '01', 3, ?, ?, ?, ?, 'REF-1', '0123', 6, 0)",
                {kDay, i + 1, QString::number(i + 1), "O" + code});
        }
        tx.commit();
    }
    const QString iniDir = folder + "INI/";
    QDir().mkpath(iniDir);
    QFile aliases(iniDir + QFileInfo(TERPSetData::aliasFilePath()).fileName());
    ASSERT_TRUE(aliases.open(QIODevice::WriteOnly));
    aliases.write(("[TARVOERPPRO]\nConnection=" + qctest::lastConnectionString(GetParam()) + "\n").toUtf8());
    aliases.close();
    QProcessEnvironment env;
    env.insert("QC_KILL_DB", qctest::lastConnectionString(GetParam()));
    env.insert("QC_KILL_INI", iniDir);
    killAcrossTheImport(*db, "DayPlanImportKillChild.ImportsTheErpPlan", env);
}

QC_INSTANTIATE_DB_SUITE(DayPlanImportKill);

} // namespace shipping_day_plan_import_kill_test
