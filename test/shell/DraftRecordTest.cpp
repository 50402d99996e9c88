// A record 신규등록 made and the program ended before its first save (a crash, a kill): on every record form a program
// id opens that makes its record at 신규등록, the next opening neither lists the record nor keeps it in its table; a
// record saved once stays, and so does one that changed since it was made.
#include "ShellFixture.h"
#include "framework/MessageBox.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "framework/records/RecordForm.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/QcDatabase.h"
#include "shell/ProgramForms.h"
#include "shell/core/ProgramTable.h"

#include <QDir>
#include <optional>
#include <gtest/gtest.h>

namespace shell_draft_record_test {

namespace {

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

    RecordForm* openRecordForm(const QString& id)
    {
        TNodeMenu node;
        node.PROG_CD = id;
        node.MODULE_CD = "SMK";
        node.PRODUCT_NM = QStringLiteral("레미콘");
        node.PRODUCT_CD = "1-52P";
        node.level = 2;
        if (!win->OpenProgram(node, id))
            return nullptr;
        return qobject_cast<RecordForm*>(TFmProgram::findOpen(id, node.MODULE_CD));
    }
    // The database the window logged in to.
    static qcdb::QcDatabase& qc() { return *TERPSetData::instance()->ADOConnection1; }
    // Whether the table holds the record; nullopt for a table without IN_CD (a record kept otherwise).
    std::optional<bool> stored(const QString& table, const QString& code)
    {
        try {
            return qc().scalar("SELECT COUNT(*) FROM " + table + " WHERE IN_CD = ?", {code}).toInt() > 0;
        } catch (const qcdb::DbError&) {
            return std::nullopt;
        }
    }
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

TEST_P(DraftRecordTest, DISABLED_ARecordNeverSavedIsGoneAfterTheRestart)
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

QC_INSTANTIATE_DB_SUITE(DraftRecordTest);

} // namespace

} // namespace shell_draft_record_test
