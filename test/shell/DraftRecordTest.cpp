// 신규등록 writes nothing to the database: on every record form a program id opens, the new record is shown under the
// code drawn for it while its table holds no row of it, so that no other client lists it; its first save stores it
// under that code. A program really killed (SIGKILL) after 신규등록 on every form leaves nothing that a second client
// lists. A record an earlier version wrote at 신규등록 and noted as unsaved is still removed by the next opening, and
// one saved since stays.
#include "ShellFixture.h"
#include "common/KillChild.h"
#include "framework/MessageBox.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "framework/records/RecordForm.h"
#include "framework/records/core/RecordDrafts.h"
#include "framework/records/core/RecordFormDef.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "shell/ProgramForms.h"
#include "shell/core/ProgramTable.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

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

// On every form that makes a record at 신규등록, the record is shown under its code and stored nowhere: neither this
// client nor a second one on the same database finds a row of it, and after the form is gone no opening lists it.
TEST_P(DraftRecordTest, ANewRecordIsStoredNowhereBeforeItsFirstSave)
{
    QString error;
    const std::unique_ptr<qcdb::QcDatabase> other =
        qcdb::QcDatabase::open(qctest::lastConnectionString(GetParam()), &error);
    ASSERT_TRUE(other) << error.toStdString();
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
        form->addNewRecord();
        const QString code = form->openCode();
        if (code.isEmpty() || code == before) {
            delete form; // no record made by the base's 신규등록
            continue;
        }
        EXPECT_TRUE(form->isNewRecord());
        EXPECT_NE(stored(table, code), std::optional<bool>(true));
        EXPECT_NE(storedIn(*other, table, code), std::optional<bool>(true)) << "seen by a second client";
        // The program ends here: no close, no question, no save.
        delete form;
        form = openRecordForm(id);
        ASSERT_NE(form, nullptr);
        EXPECT_FALSE(listed(*form, code));
        delete form;
        driven << id;
    }
    // The mix report (the fault as first met), a family of test records and the forms whose new record is made by an
    // insert of their own are among them.
    for (const char* id : {"QCG_0005_01", "QCA_0002_01", "QCC_0005_01", "QCC_0006_01", "QCG_0008_01"})
        EXPECT_TRUE(driven.contains(QString::fromLatin1(id))) << id << ": " << driven.join(' ').toStdString();
}

// The first save stores the new record under the code it was shown with, in the list where it stood.
TEST_P(DraftRecordTest, TheFirstSaveStoresTheRecordUnderItsCode)
{
    for (const char* id : {"QCA_0002_01", "QCC_0005_01"}) {
        SCOPED_TRACE(id);
        MessageBox::clear();
        RecordForm* form = openRecordForm(QString::fromLatin1(id));
        ASSERT_NE(form, nullptr);
        const QString table = form->recordDef().table;
        form->Btn_AddClick();
        const QString code = form->openCode();
        ASSERT_FALSE(code.isEmpty());
        EXPECT_TRUE(listed(*form, code));
        QString status;
        form->Record_Save(status);
        ASSERT_EQ(status, QStringLiteral("성공")) << MessageBox::shownTexts().join('|').toStdString();
        EXPECT_EQ(stored(table, code), std::optional<bool>(true));
        EXPECT_EQ(form->openCode(), code);
        EXPECT_FALSE(form->isNewRecord());
        EXPECT_TRUE(listed(*form, code));
        delete form;
        form = openRecordForm(QString::fromLatin1(id));
        EXPECT_TRUE(listed(*form, code));
        delete form;
    }
}

// A journal an earlier version left (it wrote the record at 신규등록 and noted it until its save): the next opening
// still removes a record as it was made, keeps one that changed since, and forgets the journal.
TEST_P(DraftRecordTest, ARecordAnEarlierVersionLeftIsRemovedAtTheNextOpening)
{
    const QString id = QStringLiteral("QCA_0002_01");
    RecordForm* form = openRecordForm(id);
    ASSERT_NE(form, nullptr);
    const QString table = form->recordDef().table;
    const QStringList site{form->MyBuMunCode, form->MySubsiteCd, form->MyProductCd};
    QStringList codes;
    for (int i = 0; i < 2; ++i) {
        form->Btn_AddClick();
        QString status;
        form->Record_Save(status);
        ASSERT_EQ(status, QStringLiteral("성공")) << MessageBox::shownTexts().join('|').toStdString();
        codes << form->openCode();
    }
    delete form;
    const QString journal = recordDrafts::journalPath(TempIniPath, qc().connectionString());
    QString lines;
    for (const QString& code : codes)
        lines += QStringList{id,
                             table,
                             site[0],
                             site[1],
                             site[2],
                             code,
                             recordDrafts::draftFingerprint(recordRead(qc(), table, site[0], site[1], site[2], code))}
                     .join(u'\t') +
                 u'\n';
    QFile file(journal);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(lines.toUtf8());
    file.close();
    qc().exec("UPDATE " + table + " SET INSPT_DT = '2026-01-05' WHERE IN_CD = ?", {codes[1]});

    form = openRecordForm(id);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(stored(table, codes[0]), std::optional<bool>(false));
    EXPECT_FALSE(listed(*form, codes[0]));
    EXPECT_EQ(stored(table, codes[1]), std::optional<bool>(true));
    EXPECT_TRUE(listed(*form, codes[1]));
    EXPECT_FALSE(QFile::exists(journal));
    delete form;
}

// The child of the kill test: the program logged in to the test's database (QC_KILL_DB), with the test's folder of
// settings (QC_KILL_DRAFTS); every record form opened and 신규등록 clicked, each new record shown written to
// QC_KILL_MADE ("program id, table, code" a line) as soon as it is shown; then it waits to be killed.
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
        form->addNewRecord(); // the base's 신규등록: it makes a record in the form's table
        const QString code = form->openCode();
        const QString table = form->recordDef().table;
        if (code.isEmpty() || code == before || !form->isNewRecord())
            continue;
        made.write((id + u'\t' + table + u'\t' + code + u'\n').toUtf8());
        made.flush();
    }
    made.close();
    qctest::killChildStarted();
    for (;;)
        QThread::sleep(1); // killed here, with every form open on its unsaved new record
}

// The program killed (SIGKILL) with a new record of 신규등록 open on every form: a second client (this one) finds none
// of them in its table, and each form opened again lists none of them.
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
        EXPECT_NE(stored(p[1], p[2]), std::optional<bool>(true)) << "stored by the killed program";
        MessageBox::clear();
        RecordForm* form = openRecordForm(p[0]);
        ASSERT_NE(form, nullptr);
        EXPECT_FALSE(listed(*form, p[2]));
        EXPECT_NE(stored(p[1], p[2]), std::optional<bool>(true));
        delete form;
    }
    EXPECT_TRUE(ids.contains("QCG_0005_01")) << ids.join(' ').toStdString();
    EXPECT_TRUE(ids.contains("QCA_0002_01")) << ids.join(' ').toStdString();
}

QC_INSTANTIATE_DB_SUITE(DraftRecordTest);

} // namespace

} // namespace shell_draft_record_test
