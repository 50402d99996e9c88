// A plant's PostgreSQL server restarted while an option is being edited (the report that started it: 5 saved as 6,
// the server stopped, 7 typed and saved, the server started, and every later save an empty box). The save while the
// server is down says so in Korean and keeps the 7 on screen; once the server is back the same save stores it.
#include "MasterTestSupport.h"
#include "common/LocalPgServer.h"
#include "common/TestDb.h"

#include "framework/core/GridAccess.h"
#include "framework/core/SiteConfig.h"
#include "master/TFB_BSCONFIG.h"
#include "widgets/QcGrid.h"

#include <gtest/gtest.h>
#include <memory>

namespace master_server_restart_test {

namespace {

const QString D = QStringLiteral("000000000"), S = QStringLiteral("00001");
const QString kOption = QStringLiteral("0000000243"); // a free-text option of the site

void type(TFB_BSCONFIG& f, const QString& value)
{
    QcGridModel& g = *f.a_gr->model();
    const int row = f.rowOfCode(kOption);
    ASSERT_GT(row, 0);
    Grid_SetCellByCol(g, "CFG_VAL", row, value);
    emit f.a_gr->cellChanged(Grid_ColByName(g, "CFG_VAL"), row);
}

TEST(ServerRestartTest, AnOptionEditedAcrossAServerRestartIsSavedOnceTheServerIsBack)
{
    qctest::LocalPgServer server;
    if (!server.available())
        GTEST_SKIP() << "the PostgreSQL server binaries are not installed";
    QString error;
    ASSERT_TRUE(server.start(&error)) << error.toStdString();
    {
        auto db = qcdb::QcDatabase::open(server.connectionString(), &error);
        ASSERT_TRUE(db) << error.toStdString();
        db->applySchema(qcdb::SchemaSet::Qc, qcdb::SeedRows::Demo);
        registerMasterProcedures();
        registerItemTreeProcedures();
        qctest::installDataModule(std::move(db));
    }
    qctest::DialogAnswers answers;
    auto f = std::make_unique<TFB_BSCONFIG>();
    f->MyModuleCd = "QMB";
    f->MyProductCd = "1-52P";
    f->MyBuMunCode = D;
    f->MySubsiteCd = S;
    f->MyTitle = QStringLiteral("환경설정");
    f->show();
    QcGridModel& g = *f->a_gr->model();

    type(*f, "5");
    ASSERT_EQ(f->QSave(), QStringLiteral("성공"));
    type(*f, "6");
    ASSERT_EQ(f->QSave(), QStringLiteral("성공"));

    ASSERT_TRUE(server.stop(&error)) << error.toStdString();
    type(*f, "7");
    MessageBox::clear();
    EXPECT_NE(f->QSave(), QStringLiteral("성공"));
    QStringList shown = MessageBox::shownTexts();
    ASSERT_EQ(shown.size(), 1) << shown.join('|').toStdString();
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("데이타베이스 서버"))) << shown[0].toStdString();
    EXPECT_EQ(Grid_GetCellByCol(g, "CFG_VAL", f->rowOfCode(kOption)), "7");
    EXPECT_FALSE(g.changedRows().isEmpty());

    ASSERT_TRUE(server.start(&error)) << error.toStdString();
    MessageBox::clear();
    EXPECT_EQ(f->QSave(), QStringLiteral("성공")) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{QStringLiteral("저장되었습니다!")});
    EXPECT_TRUE(g.changedRows().isEmpty());
    EXPECT_EQ(SiteConfig_Get(D, S, kOption, "", ""), "7");

    f.reset();
    MessageBox::clear();
    TERPSetData::destroy(); // the connection goes before its server
}

} // namespace

} // namespace master_server_restart_test
