#pragma once

// The master-data procedures on an empty database, with the grid-layout folder every reader of them expects.

#include "common/TestDb.h"
#include "framework/core/RunState.h"
#include "master/core/Customers.h"

#include <QDir>

namespace qctest {

inline const QString kMasterDept = "000000000";
inline const QString kMasterSite = "00001";

class MasterCoreTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerMasterDataIIProcedures();
        XmlPath = tempDir() + "/xml/";
        QDir().mkpath(XmlPath);
    }
};

} // namespace qctest
