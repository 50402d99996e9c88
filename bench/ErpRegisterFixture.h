#pragma once

// What the benches of the ERP-facing forms set up around their fixture: the fixture's database reached a second time
// as the data module's ERP database (the ERP tables live beside the QC tables in the stand-in), and the grids' field
// settings written into a folder of the run's own, so that no settings file of an earlier run or of a user changes
// the columns a form lays out.

#include "FormBenchMain.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/QcDatabase.h"

#include <QDir>
#include <QTemporaryDir>

namespace benchfixture {

// The folder of the run's grid settings (TEMP_INI), made once per program.
inline QString erpSettingsFolder()
{
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("TEMP_INI/"));
}

// The prepare step of FixtureBackend_Use for an ERP form: a second connection to the fixture as the ERP database and
// the run's own settings folder. A connection that fails is thrown as the backend's error.
inline void erpFixture_Prepare(qcdb::QcDatabase& qc)
{
    QString error;
    std::unique_ptr<qcdb::QcDatabase> erp = qcdb::QcDatabase::open(qc.connectionString(), &error);
    if (!erp)
        throw qcdb::DbError(error);
    TERPSetData::instance()->setErp(std::move(erp));
    TempIniPath = erpSettingsFolder();
    QDir().mkpath(TempIniPath);
}

// The data module on the fixture of the backend (opened by open on the backend's first case) with the ERP set up.
inline bool erpFixture_Use(benchmark::State& state, const std::string& backend,
                           const std::function<std::unique_ptr<qcdb::QcDatabase>()>& open)
{
    return benchmain::FixtureBackend_Use(state, backend, open, erpFixture_Prepare);
}

} // namespace benchfixture
