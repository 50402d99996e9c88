// Every program the menu or the dispatch table offers opens a real form on every backend, so that a form left out of
// the dispatch table, or an id left out of the program table, fails here instead of in a user's hands.
#include "ShellFixture.h"
#include "framework/MessageBox.h"
#include "framework/TFmProgram.h"
#include "shell/ProgramForms.h"
#include "shell/core/ProgramTable.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

namespace shell_program_smoke_test {

namespace {

class ProgramSmokeTest : public ShellFixture
{
protected:
    // Opens a program and checks that a form of the id's class came up and nothing was said.
    void expectOpens(const QString& id, const std::function<void()>& open, const QString& moduleCd)
    {
        MessageBox::clear();
        open();
        EXPECT_TRUE(MessageBox::shownTexts().isEmpty())
            << id.toStdString() << ": " << MessageBox::shownTexts().join('|').toStdString();
        TFmProgram* form = TFmProgram::findOpen(id, moduleCd);
        ASSERT_NE(form, nullptr) << id.toStdString() << " opened no form";
        EXPECT_EQ(QString::fromLatin1(form->metaObject()->className()), Program_FormClass(id)) << id.toStdString();
        EXPECT_TRUE(form->isVisible()) << id.toStdString();
    }
};

void collectMenu(QTreeWidgetItem* item, QList<MenuItem*>& out)
{
    item->setExpanded(true); // the menu reads its children on expanding
    if (auto* entry = dynamic_cast<MenuItem*>(item); entry && !entry->node.PROG_CD.trimmed().isEmpty())
        out << entry;
    for (int i = 0; i < item->childCount(); ++i)
        collectMenu(item->child(i), out);
}

TEST_P(ProgramSmokeTest, EveryMenuEntryOpensItsForm)
{
    QList<MenuItem*> entries;
    for (int i = 0; i < win->MenuTree1->topLevelItemCount(); ++i)
        collectMenu(win->MenuTree1->topLevelItem(i), entries);
    ASSERT_FALSE(entries.isEmpty());
    int opened = 0;
    for (MenuItem* entry : entries) {
        const QString id = entry->node.PROG_CD.trimmed();
        expectOpens(
            id, [&] { win->MenuTree1DblClick(entry); }, entry->node.MODULE_CD);
        ++opened;
    }
    EXPECT_GT(opened, 0);
}

TEST_P(ProgramSmokeTest, EveryDispatchableIdOpensItsForm)
{
    int opened = 0;
    for (const QString& id : Program_Ids()) {
        if (!ProgramForms_IsBuilt(Program_FormClass(id)))
            continue;
        const TNodeMenu node = menuNode(id, "SMK");
        expectOpens(
            id, [&] { EXPECT_TRUE(win->OpenProgram(node, id)) << id.toStdString(); }, node.MODULE_CD);
        ++opened;
    }
    EXPECT_GT(opened, 0);
}

// The forms one module's form opens of another module (ProgramForm_Create) are made by the main window from the
// program's list, by class: the engine's test bench, the ERP's plan editors and the register of standard items.
TEST_P(ProgramSmokeTest, FormsOpenedByOtherFormsAreMadeByTheMainWindow)
{
    ASSERT_EQ(ProgramHost_Get(), win.get());
    for (const char* cls : {"TFCOMBIN_TEST", "TFQCC_0001_01", "TFQCC_0001_02", "TFQCC_0001_03_ERP_GIJUNGSAHANG"}) {
        MessageBox::clear();
        std::unique_ptr<TFmProgram> form(ProgramForm_Create(win.get(), QString::fromLatin1(cls)));
        ASSERT_TRUE(form) << cls;
        EXPECT_STREQ(form->metaObject()->className(), cls);
        EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << cls;
    }
    MessageBox::clear();
    EXPECT_FALSE(ProgramForm_Create(win.get(), QStringLiteral("TFNOPE_0001_01")));
    EXPECT_EQ(MessageBox::shownTexts().size(), 1);
}

QC_INSTANTIATE_DB_SUITE(ProgramSmokeTest);

// A form class in the dispatch table that no program id names can never be opened.
TEST(ProgramDispatch, EveryFormClassHasAProgramId)
{
    QStringList reachable;
    for (const QString& id : Program_Ids())
        reachable << Program_FormClass(id);
    for (const QString& cls : ProgramForms_Classes())
        EXPECT_TRUE(reachable.contains(cls)) << cls.toStdString();
}

TEST(ProgramDispatch, ClassesOfTheTable)
{
    const QStringList ids = Program_Ids();
    EXPECT_EQ(ids.size(), 119);
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 119);
    const QList<QPair<const char*, const char*>> cases = {
        {"QCA_0002_01", "TFQCA_0002_01"},
        {"QCC_0001_01", "TFQCC_0001_03"},
        {"QCE_0002_01", "TFQCD_0002_01"},
        {"QCD_0002_01", "TFQCD_0002_01"},
        {"QCG_0003_01", "TFQCG_0001_01"},
        {"QB_PVXHELP", "TFB_PVXHELP"},
        {"QM_MER", "TFB_MER"},
        {"MM0_0020_01", ""},
        {"NOPE_0001_01", ""},
        {" QCA_0003_01 ", "TFQCA_0003_01"},
    };
    for (const auto& [id, cls] : cases)
        EXPECT_EQ(Program_FormClass(id), QString(cls)) << id;
    EXPECT_TRUE(Program_NeedsErpLink("SP0_0015_01"));
    EXPECT_FALSE(Program_NeedsErpLink("QCA_0002_01"));
}

} // namespace

} // namespace shell_program_smoke_test
