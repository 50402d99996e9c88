#pragma once

#include "common/DataModuleTest.h"
#include "common/FormFixture.h"
#include "common/TestDb.h"
#include "framework/MessageBox.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "framework/quality/core/ItemTree.h"
#include "master/core/MasterProcedures.h"

#include <QDir>

// A demo database held by the data module, with the master procedures registered and the XML folder in the test's
// temporary folder.
class MasterDbTest : public qctest::FormFixture
{
protected:
    bool demoSeed() const override { return true; }
    void registerProcedures() override
    {
        registerMasterProcedures();
        registerItemTreeProcedures();
    }
    template <typename Form> void context(Form* f, const QString& module = "QMB")
    {
        f->MyModuleCd = module;
        f->MyProductCd = "1-52P";
        f->MyBuMunCode = D;
        f->MySubsiteCd = S;
        f->MySubsiteNm = "한빛레미콘 세종공장";
        f->MyTitle = "환경설정";
    }

    const QString D = "000000000";
    const QString S = "00001";
};
