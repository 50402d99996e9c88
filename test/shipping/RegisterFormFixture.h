#pragma once

// The ERP stand-in of the register's forms as a database of its own, on SQLite, PostgreSQL and PostgreSQL through
// ODBC: the data module's ERP connection, and the same database without ODBC for the fixture's rows and checks.
#include "common/FormFixture.h"
#include "framework/core/SiteConfig.h"
#include "framework/core/TERPSetData.h"
#include "shipping/core/ErpPlanFixture.h"
#include "shipping/erpgrid/ErpGrid.h"
#include "shipping/erpgrid/core/ErpRows.h"

#include <QDir>
#include <QFile>
#include <QWidget>

namespace registertest {

inline const QString kD = QStringLiteral("000000001");
inline const QString kS = QStringLiteral("00002"); // not "00001": the rows must follow the form's site

class RegisterFormFixture : public ::testing::TestWithParam<std::string>
{
protected:
    void SetUp() override
    {
        const bool odbc = GetParam() == "PgViaOdbc";
        const std::string backend = odbc ? "PostgreSQL" : GetParam();
        qc = qctest::installDataModule(qctest::openFreshDb(backend));
        TempIniPath = qctest::tempDir() + "/TEMP_INI/";
        QDir(TempIniPath).removeRecursively();
        QDir().mkpath(TempIniPath);
        std::unique_ptr<qcdb::QcDatabase> own;
        if (backend == "SQLite") {
            own = qctest::openFreshDb("SQLite");
            local = own.get();
        } else {
            localOwn = qctest::openAnotherConnection("PostgreSQL");
            local = localOwn.get();
            if (odbc) {
                QString error;
                own = plantest::openPgViaOdbc(&error);
                ASSERT_TRUE(own) << error.toStdString();
            } else {
                own = qctest::openAnotherConnection("PostgreSQL");
            }
        }
        erp = own.get();
        TERPSetData::instance()->setErp(std::move(own));
    }
    void TearDown() override
    {
        delete m_form;
        m_form = nullptr;
        TERPSetData::destroy();
        MessageBox::clear();
    }
    void run(const QString& sql, const QVariantList& binds = {}) { local->exec(sql, binds); }
    QString text(const QString& sql, const QVariantList& binds = {}) { return local->scalar(sql, binds).toString(); }
    // Types into a cell of the grid as a user does: the editor opened on it, the text committed.
    static void type(erpgrid::ErpGrid* grid, int row, const QString& field, const QString& value)
    {
        const int index = erpgrid::columnOfField(grid->columns(), field);
        ASSERT_GE(index, 0) << field.toStdString();
        ASSERT_TRUE(grid->model()->setCurrentCell(grid->modelColumn(index), row + 1));
        grid->showEditor(&value);
        ASSERT_TRUE(grid->isEditing()) << field.toStdString();
        ASSERT_TRUE(grid->commitEdit());
    }
    static QString shown(erpgrid::ErpGrid* grid, int row, const QString& field)
    {
        const int index = erpgrid::columnOfField(grid->columns(), field);
        return grid->model()->cellText(grid->modelColumn(index), row + 1);
    }
    void screenshot(QWidget* f, const char* name)
    {
        const QString shots = qEnvironmentVariable("QC_SCREENSHOT_DIR");
        if (shots.isEmpty() || GetParam() != "SQLite")
            return;
        QDir().mkpath(shots);
        f->grab().save(shots + "/" + QString::fromUtf8(name));
    }

    // An emergency register in another SQLite file, named by the department's option "응급용DB정보" (SQLite runs only).
    std::unique_ptr<qcdb::QcDatabase> openEmergency()
    {
        static int serial = 0;
        const QString file = QStringLiteral("%1/register-emergency%2.db").arg(qctest::tempDir()).arg(++serial);
        QFile::remove(file);
        QString error;
        auto em = qcdb::QcDatabase::open("Provider=SQLite;Data Source=" + file, &error);
        EXPECT_TRUE(em) << error.toStdString();
        if (!em)
            return em;
        em->exec("CREATE TABLE 시방배합표 (부문코드 VARCHAR(9), SUBSITE_CD VARCHAR(5), 제품구분 INTEGER, 설계번호 "
                 "VARCHAR(14), 설계구분 VARCHAR(16), 담당자코드 VARCHAR(6), 설계방법 VARCHAR(16), 코드범위1 "
                 "VARCHAR(10), 코드범위2 VARCHAR(10), 설계일자 VARCHAR(10), 비고 VARCHAR(200))");
        QString mix;
        for (int i = 1; i <= 20; ++i)
            mix += QStringLiteral(", 배합%1 NUMERIC(18,5)").arg(i);
        em->exec("CREATE TABLE 시방배합표디테일 (부문코드 VARCHAR(9), SUBSITE_CD VARCHAR(5), 제품구분 INTEGER, "
                 "설계번호 VARCHAR(14), 일련번호 INTEGER, 제품코드 VARCHAR(20), 설계코드 VARCHAR(4)" +
                 mix + ")");
        em->exec("CREATE TABLE 혼화재료등록 (부문코드 VARCHAR(9), SUBSITE_CD VARCHAR(5), 제품구분 INTEGER, 설계번호 "
                 "VARCHAR(14), 시작설계코드 VARCHAR(4), 마감설계코드 VARCHAR(4), 혼화재료1 VARCHAR(30), 혼화재료2 "
                 "VARCHAR(30))");
        CommonOption_SetOn(*local, kD, QStringLiteral("응급용DB정보"), ";;" + file);
        return em;
    }

    qcdb::QcDatabase* qc = nullptr;
    qcdb::QcDatabase* erp = nullptr;
    qcdb::QcDatabase* local = nullptr;
    std::unique_ptr<qcdb::QcDatabase> localOwn;
    qctest::DialogAnswers answers;
    QWidget* m_form = nullptr;
};

} // namespace registertest
