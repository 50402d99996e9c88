// The plant's outside servers (the ERP, the shipping program's year files, the batching controllers) can be down
// while the lab works. Every program the dispatch table opens is driven through open, save and close with each of
// their aliases pointing at a server that refuses the connection: nothing may end the program, every message says
// something, and a form with nothing unsaved closes.
#include "ShellFixture.h"
#include "framework/MessageBox.h"
#include "framework/TFmProgram.h"
#include "framework/core/TERPSetData.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/QcDatabase.h"
#include "shell/GuardedApplication.h"
#include "shell/ProgramForms.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFile>
#include <QPointer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace shell_outside_server_down_test {

namespace {

// Nobody listens on port 1 of this machine: each connection is refused at once.
const char* const kAliasFile = "[TARVOERPPRO]\n"
                               "Connection=Provider=PostgreSQL;Data Source=127.0.0.1,1;Initial Catalog=erp;"
                               "User ID=u;Password=p\n"
                               "[TARVOERPPRO_레미콘]\n"
                               "Connection=Provider=PostgreSQL;Data Source=127.0.0.1,1;Initial Catalog=erp;"
                               "User ID=u;Password=p\n"
                               "[ZEMOGDB]\n"
                               "Connection=Provider=Firebird;Data Source=127.0.0.1/1:/data/ZEMO2026.GDB;"
                               "User ID=SYSDBA;Password=p\n"
                               "[tarvo_Okyung]\n"
                               "Connection=Provider=Firebird;Data Source=127.0.0.1/1:/data/OK2026.GDB;"
                               "User ID=SYSDBA;Password=p\n"
                               "[Mivorda]\n"
                               "Connection=Provider=Firebird;Data Source=127.0.0.1/1:/data/MIVORDA.GDB;"
                               "User ID=SYSDBA;Password=p\n"
                               "[Tarvo_Sehan_Myodbc_A]\n"
                               "Connection=Provider=MySQL;Data Source=127.0.0.1,1;Initial Catalog=bp;"
                               "User ID=root;Password=p\n"
                               "[Tarvo_Sehan_Myodbc_B]\n"
                               "Connection=Provider=MySQL;Data Source=127.0.0.1,1;Initial Catalog=bp;"
                               "User ID=root;Password=p\n"
                               "[BPDATA]\n"
                               "Connection=Provider=MySQL;Data Source=127.0.0.1,1;Initial Catalog=bp;"
                               "User ID=root;Password=p\n";

class OutsideServerDownTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        if (HasFatalFailure())
            return;
        QFile f(TERPSetData::aliasFilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(kAliasFile);
        f.close();
        // The session's ERP was chosen before the file named the plant's servers: the forms choose it again.
        TERPSetData::instance()->setErp(nullptr);
        // The site links its shipping data through the ERP, so that the programs of that link open too.
        qcdb::QcDatabase* qc = TERPSetData::instance()->ADOConnection1;
        const QString link = QStringLiteral("출하데이타연동");
        qc->exec("DELETE FROM BSCONFIG_SITE WHERE CFG_CD IN (SELECT CFG_CD FROM BSCONFIG WHERE CFG_NM = ?)", {link});
        if (qc->scalar("SELECT COUNT(*) FROM BSCONFIG WHERE CFG_NM = ?", {link}).toInt() == 0)
            qc->exec("INSERT INTO BSCONFIG (CFG_CD, CFG_NM, UYN) VALUES ('9999999901', ?, 'Y')", {link});
        qc->exec("INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD, CFG_VAL) "
                 "SELECT ?, ?, CFG_CD, 'SQL' FROM BSCONFIG WHERE CFG_NM = ?",
                 {BuMunCode, SubsiteCd, link});
        answers.dialogs(QDialog::Rejected);
    }
    void TearDown() override
    {
        ShellFixture::TearDown();
        QFile::remove(TERPSetData::aliasFilePath());
        if (TERPSetData* dm = TERPSetData::instance())
            dm->setErp(nullptr);
    }

    // Runs one step of the user's as the event loop would deliver it, failing the test when an exception gets out of
    // it (in the program it would have reached the event loop) or a message box says nothing.
    void step(const QString& id, const char* what, const std::function<void()>& work)
    {
        MessageBox::clear();
        try {
            work();
        } catch (const std::exception& e) {
            ADD_FAILURE() << id.toStdString() << " " << what << ": an exception left the handler: " << e.what();
        }
        for (const QString& text : MessageBox::shownTexts())
            EXPECT_FALSE(text.trimmed().isEmpty()) << id.toStdString() << " " << what << ": an empty message";
    }
};

TEST_P(OutsideServerDownTest, EveryProgramOpensSavesAndClosesWhileTheOutsideServersAreDown)
{
    int driven = 0;
    for (const QString& id : Program_Ids()) {
        if (!ProgramForms_IsBuilt(Program_FormClass(id)))
            continue;
        const TNodeMenu node = menuNode(id, "OUT");
        step(id, "open", [&] { win->OpenProgram(node, id); });
        QPointer<TFmProgram> form = TFmProgram::findOpen(id, node.MODULE_CD);
        if (!form)
            continue; // refused with its message (a program of the ERP link on a site without it)
        ++driven;
        if (auto* save = form->findChild<QAbstractButton*>(QStringLiteral("Btn_Save")); save && save->isEnabled())
            step(id, "save", [&] { save->click(); });
        // Nothing was typed: whatever the open and the save could not reach, the form closes.
        answers.boxes({MessageBox::No});
        step(id, "close", [&] {
            if (form)
                win->AdvTabSet1TabClose(win->AdvTabSet1->currentIndex());
        });
        MessageBox::clear();
        EXPECT_TRUE(form.isNull() || !form->isHosted()) << id.toStdString() << " stayed open";
        if (form && form->isHosted()) {
            // Freed here so that the next program opens on its own.
            form->setHosted(false);
            win->removeFormTabs(form);
            delete form;
        }
    }
    EXPECT_GT(driven, 0);
}

QC_INSTANTIATE_DB_SUITE(OutsideServerDownTest);

// The last guard at the event loop: whatever a handler lets through is shown once and the delivery answers false, so
// the program goes on; a handler that answers normally is passed through.
TEST(EventLoopGuard, ShowsWhatEscapesAHandlerAndGoesOn)
{
    struct Case
    {
        std::function<bool()> deliver;
        bool answer;
        QString shown; // empty: nothing shown; else a text the one message starts with
    };
    const Case cases[] = {
        {[] { return true; }, true, QString()},
        {[]() -> bool { throw qcdb::DbError(QStringLiteral("ERP 데이타베이스에 접속되어 있지 않습니다.")); }, false,
         QStringLiteral("ERP 데이타베이스에 접속되어 있지 않습니다.")},
        {[]() -> bool { throw qcdb::DbError(QString()); }, false, QStringLiteral("처리 중 오류가 발생했습니다.")},
        {[]() -> bool { throw std::runtime_error("bad cast"); }, false, QStringLiteral("처리 중 오류가 발생했습니다.")},
        {[]() -> bool { throw 42; }, false, QStringLiteral("처리 중 오류가 발생했습니다.")},
    };
    for (const Case& c : cases) {
        MessageBox::clear();
        EXPECT_EQ(shell::deliverGuarded(c.deliver), c.answer) << c.shown.toStdString();
        const QStringList shown = MessageBox::shownTexts();
        if (c.shown.isEmpty()) {
            EXPECT_TRUE(shown.isEmpty());
        } else {
            ASSERT_EQ(shown.size(), 1) << c.shown.toStdString();
            EXPECT_TRUE(shown[0].startsWith(c.shown)) << shown[0].toStdString();
        }
    }
    MessageBox::clear();
}

} // namespace

} // namespace shell_outside_server_down_test
