#pragma once

// The ERP stand-in of the shipping forms as a database of its own, on SQLite, PostgreSQL and PostgreSQL through
// ODBC (the plant's path): the data module's ERP connection, and the same database without ODBC for the suite's
// rows and checks. Every ERP form suite starts from here, so a change of how the ERP is reached is made once.
#include "common/FormFixture.h"
#include "common/Shots.h"
#include "framework/core/SiteConfig.h"
#include "framework/core/TERPSetData.h"
#include "shipping/core/ErpPlanFixture.h"
#include "shipping/erpgrid/ErpGrid.h"
#include "shipping/erpgrid/core/ErpRows.h"

#include <QDir>
#include <QWidget>

namespace erpformtest {

// Types into a cell of the grid as a user does: the editor opened on it, the text committed.
inline void typeCell(erpgrid::ErpGrid* grid, int row, const QString& field, const QString& value)
{
    const int index = erpgrid::columnOfField(grid->columns(), field);
    ASSERT_GE(index, 0) << field.toStdString();
    ASSERT_TRUE(grid->model()->setCurrentCell(grid->modelColumn(index), row + 1));
    grid->showEditor(&value);
    ASSERT_TRUE(grid->isEditing()) << field.toStdString();
    ASSERT_TRUE(grid->commitEdit());
}

class ErpFormFixture : public ::testing::TestWithParam<std::string>
{
protected:
    // The suite's ERP rows, written through the connection without ODBC before the ERP goes to the data module.
    virtual void seedErp(qcdb::QcDatabase& db) { Q_UNUSED(db); }

    void SetUp() override
    {
        const bool odbc = GetParam() == "PgViaOdbc";
        const std::string backend = odbc ? "PostgreSQL" : GetParam();
        qc = qctest::installDataModule(qctest::openFreshDb(backend));
        TempIniPath = qctest::tempDir() + "/TEMP_INI/";
        QDir(TempIniPath).removeRecursively();
        QDir().mkpath(TempIniPath);
        // On SQLite the ERP is another file, reached one way; on PostgreSQL it is reached natively for the suite and
        // natively or through psqlODBC for the form.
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
        seedErp(*local);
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

    static void type(erpgrid::ErpGrid* grid, int row, const QString& field, const QString& value)
    {
        typeCell(grid, row, field, value);
    }
    static QString shown(erpgrid::ErpGrid* grid, int row, const QString& field)
    {
        const int index = erpgrid::columnOfField(grid->columns(), field);
        return grid->model()->cellText(grid->modelColumn(index), row + 1);
    }

    qcdb::QcDatabase* qc = nullptr;    // the QC database of the data module
    qcdb::QcDatabase* erp = nullptr;   // the data module's ERP connection
    qcdb::QcDatabase* local = nullptr; // the same database without ODBC, for the suite's rows and checks
    std::unique_ptr<qcdb::QcDatabase> localOwn;
    qctest::DialogAnswers answers;
    QWidget* m_form = nullptr; // the form under test, freed after the test
};

} // namespace erpformtest
