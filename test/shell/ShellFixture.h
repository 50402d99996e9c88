#pragma once

#include "common/DataModuleTest.h"
#include "common/FormFixture.h"
#include "framework/MessageBox.h"
#include "framework/core/RunState.h"
#include "shell/ShellMain.h"
#include "shell/TERPMAIN.h"
#include "shell/core/DataSourceList.h"

#include <gtest/gtest.h>
#include <memory>

// The menu node of a program under the demo plant's ready-mixed concrete, as a double-click on its menu row hands it
// to the main window (the module names the tab the tests open it in).
inline TNodeMenu menuNode(const QString& id, const QString& module)
{
    TNodeMenu node;
    node.PROG_CD = id;
    node.MODULE_CD = module;
    node.PRODUCT_NM = QStringLiteral("레미콘");
    node.PRODUCT_CD = "1-52P";
    node.level = 2;
    return node;
}

// The main window logged in to a demo database of the backend, as a user starts the program: suites that open
// programs the way the menu does.
class ShellFixture : public qctest::DbTest
{
protected:
    bool demoSeed() const override { return true; }

    void SetUp() override
    {
        registerProcedures();
        qctest::DbTest::SetUp();
        ExePath = qctest::tempDir() + "/smokehome/";
        RunState_SetFolders();
        raw = qctest::installDataModule(std::move(db));
        // The data-source list names the test database, so that the window's start-up logs in to it.
        QString error;
        ASSERT_TRUE(Ckg_Save(Db_Path_FileName(), {"경로", qctest::lastConnectionString(backend())}, &error) &&
                    Ckg_Save(Db_Nm_FileName(), {"데이타명", "SMOKE"}, &error))
            << error.toStdString();
        beforeWindow();
        win = std::make_unique<TERPMAIN>(QStringList{"KMR4918"});
        win->resize(1000, 700);
        win->show();
        ASSERT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
        ASSERT_FALSE(BuMunCode.isEmpty());
    }
    // Runs after the data module and the data-source list are ready, before the window starts (files a site keeps
    // beside the program, such as INI/DBALIAS.ini, are laid here).
    virtual void beforeWindow() {}
    void TearDown() override
    {
        win.reset();
        MessageBox::clear();
    }

    qcdb::QcDatabase* raw = nullptr;
    std::unique_ptr<TERPMAIN> win;
    qctest::DialogAnswers answers;
};
