#pragma once

// The master-data forms on the demo site: one set-up for every form test of this folder.

#include "common/DataModuleTest.h"
#include "common/Shots.h"
#include "common/TestDb.h"
#include "framework/MessageBox.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "master/core/Customers.h"

#include <QDir>
#include <QWidget>

namespace qctest {

class MasterFormTest : public DbTest
{
protected:
    bool demoSeed() const override { return true; }
    void SetUp() override
    {
        DbTest::SetUp();
        registerMasterDataIIProcedures();
        raw = installDataModule(std::move(db));
        XmlPath = tempDir() + "/" + xmlFolder() + "/";
        QDir().mkpath(XmlPath);
        MessageBox::clear();
    }
    void TearDown() override
    {
        MessageBox::clear();
        TERPSetData::destroy();
    }
    // Each suite keeps its saved grid layouts apart from the others'.
    virtual QString xmlFolder() const = 0;
    virtual int formHeight() const { return 640; }
    template <class Form> void context(Form& f)
    {
        f.MyBuMunCode = "000000000";
        f.MySubsiteCd = "00001";
        f.MyProductCd = "1-52P";
        f.resize(1100, formHeight());
        f.show();
    }
    qcdb::QcDatabase* raw = nullptr;
};

} // namespace qctest
