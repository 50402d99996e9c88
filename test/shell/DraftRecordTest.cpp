// A record 신규등록 made and the program ended before its first save (a crash, a kill): on every record form a program
// id opens that makes its record at 신규등록, the next opening neither lists the record nor keeps it in its table; a
// record saved once stays, and so does one that changed since it was made. A program really killed (SIGKILL) after
// 신규등록 on every such form leaves nothing that the next opening lists.
#include "ShellFixture.h"
#include "common/KillChild.h"
#include "framework/MessageBox.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "framework/records/RecordForm.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/QcDatabase.h"
#include "shell/ProgramForms.h"
#include "shell/core/ProgramTable.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <optional>
#include <gtest/gtest.h>

namespace shell_draft_record_test {

namespace {

// The record forms a program id opens from the menu, as the user's menu opens them.
RecordForm* openFromMenu(TERPMAIN& win, const QString& id)
{
    const TNodeMenu node = menuNode(id, "SMK");
    if (!win.OpenProgram(node, id))
        return nullptr;
    return qobject_cast<RecordForm*>(TFmProgram::findOpen(id, node.MODULE_CD));
}

// Whether the table holds the record; nullopt for a table without IN_CD (a record kept otherwise).
std::optional<bool> storedIn(qcdb::QcDatabase& db, const QString& table, const QString& code)
{
    try {
        return db.scalar("SELECT COUNT(*) FROM " + table + " WHERE IN_CD = ?", {code}).toInt() > 0;
    } catch (const qcdb::DbError&) {
        return std::nullopt;
    }
}

class DraftRecordTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        m_tempIni = TempIniPath;
        static int serial = 0;
        TempIniPath = qctest::tempDir() + QStringLiteral("/drafts-%1/").arg(++serial);
        QDir().mkpath(TempIniPath);
    }
    void TearDown() override
    {
        TempIniPath = m_tempIni;
        ShellFixture::TearDown();
    }

    RecordForm* openRecordForm(const QString& id) { return openFromMenu(*win, id); }
    // The database the window logged in to.
    static qcdb::QcDatabase& qc() { return *TERPSetData::instance()->ADOConnection1; }
    std::optional<bool> stored(const QString& table, const QString& code) { return storedIn(qc(), table, code); }
    static bool listed(RecordForm& f, const QString& code)
    {
        for (int r = 1; r <= f.dataRowCount(); ++r)
            if (f.listCode(r) == code)
                return true;
        return false;
    }

private:
    QString m_tempIni;
};

TEST_P(DraftRecordTest, ARecordNeverSavedIsGoneAfterTheRestart)
{
    answers.dialogs(QDialog::Rejected);
    QStringList driven;
    for (const QString& id : Program_Ids()) {
        if (!ProgramForms_IsBuilt(Program_FormClass(id)))
            continue;
        SCOPED_TRACE(id.toStdString());
        MessageBox::clear();
        RecordForm* form = openRecordForm(id);
        if (!form)
            continue; // not a record form
        const QString table = form->recordDef().table;
        const QString before = form->openCode();
        form->Btn_AddClick();
        const QString code = form->openCode();
        if (code.isEmpty() || code == before || stored(table, code) != std::optional<bool>(true)) {
            delete form; // nothing made before the first save
            continue;
        }
        // The program ends here: no close, no question, no save.
        delete form;
        form = openRecordForm(id);
        ASSERT_NE(form, nullptr);
        EXPECT_FALSE(listed(*form, code));
        EXPECT_EQ(stored(table, code), std::optional<bool>(false));
        delete form;
        driven << id;
    }
    // The mix report (the fault as first met) and a family of test records are among them.
    EXPECT_TRUE(driven.contains("QCG_0005_01")) << driven.join(' ').toStdString();
    EXPECT_TRUE(driven.contains("QCA_0002_01")) << driven.join(' ').toStdString();
}

// The record saved once, and a record saved by another client after it was made, outlive the restart.
TEST_P(DraftRecordTest, ARecordSavedOnceOrChangedSinceStays)
{
    const QString id = QStringLiteral("QCA_0002_01");
    RecordForm* form = openRecordForm(id);
    ASSERT_NE(form, nullptr);
    const QString table = form->recordDef().table;
    form->Btn_AddClick();
    const QString saved = form->openCode();
    ASSERT_EQ(stored(table, saved), std::optional<bool>(true));
    QString status;
    form->Record_Save(status);
    ASSERT_EQ(status, QStringLiteral("성공")) << MessageBox::shownTexts().join('|').toStdString();
    form->Btn_AddClick();
    const QString changed = form->openCode();
    ASSERT_NE(changed, saved);
    delete form;
    qc().exec("UPDATE " + table + " SET INSPT_DT = '2026-01-05' WHERE IN_CD = ?", {changed});

    form = openRecordForm(id);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(stored(table, saved), std::optional<bool>(true));
    EXPECT_EQ(stored(table, changed), std::optional<bool>(true));
    delete form;
}

// The child of the kill test: the program logged in to the test's database (QC_KILL_DB), with the test's folder of
// drafts (QC_KILL_DRAFTS); every record form opened and 신규등록 clicked, each record made written to QC_KILL_MADE
// ("program id, table, code" a line) as soon as it is made; then it waits to be killed.
TEST(DraftRecordKillChild, AddsARecordOnEveryFormAndWaits)
{
    if (!qctest::isKillChild())
        GTEST_SKIP() << "run by DraftRecordTest.AKilledProgram*";
    registerProcedures();
    const QString connection = qEnvironmentVariable("QC_KILL_DB");
    QString error;
    std::unique_ptr<qcdb::QcDatabase> db = qcdb::QcDatabase::open(connection, &error);
    ASSERT_TRUE(db) << error.toStdString();
    ExePath = qctest::tempDir() + "/killhome/";
    RunState_SetFolders();
    qctest::installDataModule(std::move(db));
    ASSERT_TRUE(Ckg_Save(Db_Path_FileName(), {"경로", connection}, &error) &&
                Ckg_Save(Db_Nm_FileName(), {"데이타명", "SMOKE"}, &error))
        << error.toStdString();
    qctest::DialogAnswers answers;
    answers.dialogs(QDialog::Rejected);
    TERPMAIN win(QStringList{"KMR4918"});
    win.show();
    TempIniPath = qEnvironmentVariable("QC_KILL_DRAFTS");
    QFile made(qEnvironmentVariable("QC_KILL_MADE"));
    ASSERT_TRUE(made.open(QIODevice::WriteOnly | QIODevice::Append));
    for (const QString& id : Program_Ids()) {
        if (!ProgramForms_IsBuilt(Program_FormClass(id)))
            continue;
        MessageBox::clear();
        RecordForm* form = openFromMenu(win, id);
        if (!form)
            continue;
        const QString before = form->openCode();
        form->RecordForm::Btn_AddClick(); // the base's 신규등록: it makes a record in the form's table
        const QString code = form->openCode();
        const QString table = form->recordDef().table;
        if (code.isEmpty() || code == before || storedIn(*TERPSetData::instance()->ADOConnection1, table, code) !=
                                                    std::optional<bool>(true))
            continue;
        made.write((id + u'\t' + table + u'\t' + code + u'\n').toUtf8());
        made.flush();
    }
    made.close();
    qctest::killChildStarted();
    for (;;)
        QThread::sleep(1); // killed here, with every form open on its unsaved new record
}

// The program killed (SIGKILL) with a record of 신규등록 open on every form that makes its record before the first save:
// each form opened again lists none of them, and none is left in its table.
TEST_P(DraftRecordTest, AKilledProgramLeavesNoHalfMadeRecord)
{
    const QString made = qctest::tempDir() + "/killed-made.txt";
    QFile::remove(made);
    QProcessEnvironment env;
    env.insert("QC_KILL_DB", qctest::lastConnectionString(GetParam()));
    env.insert("QC_KILL_DRAFTS", TempIniPath);
    env.insert("QC_KILL_MADE", made);
    ASSERT_EQ(qctest::killChildMidway("DraftRecordKillChild.AddsARecordOnEveryFormAndWaits", env, 0),
              qctest::KillOutcome::Killed);
    QFile list(made);
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(list.readAll()).split(u'\n', Qt::SkipEmptyParts);
    QStringList ids;
    answers.dialogs(QDialog::Rejected);
    for (const QString& line : lines) {
        const QStringList p = line.split(u'\t');
        ASSERT_EQ(p.size(), 3) << line.toStdString();
        SCOPED_TRACE(line.toStdString());
        ids << p[0];
        EXPECT_EQ(stored(p[1], p[2]), std::optional<bool>(true)) << "made by the killed program";
        MessageBox::clear();
        RecordForm* form = openRecordForm(p[0]);
        ASSERT_NE(form, nullptr);
        EXPECT_FALSE(listed(*form, p[2]));
        EXPECT_EQ(stored(p[1], p[2]), std::optional<bool>(false));
        delete form;
    }
    EXPECT_TRUE(ids.contains("QCG_0005_01")) << ids.join(' ').toStdString();
    EXPECT_TRUE(ids.contains("QCA_0002_01")) << ids.join(' ').toStdString();
}

QC_INSTANTIATE_DB_SUITE(DraftRecordTest);

} // namespace

} // namespace shell_draft_record_test
