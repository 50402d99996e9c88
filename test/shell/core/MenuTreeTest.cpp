/*
 * Runs the menu tree functions and Site_Load against a database filled with demo data.
 * Menu_ModuleRoots gives the top entries, and passing an entry's node to Menu_Children opens the
 * next level, where an empty PROG_CD marks a folder and a filled one a form. The tests walk these
 * levels and compare order, grouping and inherited fields with fixed lists. Some first change
 * menu, module or setting rows by SQL, so their statements must stay in the order given.
 */
#include "shell/core/MenuTree.h"
#include "common/TestDb.h"
#include "framework/core/RunState.h"

#include <QHash>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace shell_menu_tree_test {

namespace {

class MenuTreeTest : public qctest::DbTest
{
protected:
    // The tests expect menu entries that they never insert, so the demo rows must be there before
    // a test body runs.
    bool demoSeed() const override { return true; }

    // Adds one row to module PVX. The product columns stay empty, so a product seen on a child
    // entry can only have come from its parent node. Leaving out prog makes the row a folder.
    void addMenu(const QString& cd, const QString& parent, const QString& name, const QString& uyn, int ordno,
                 const QString& prog = {})
    {
        // The values are bound by position: prog comes before uyn here, unlike in the parameter
        // list above.
        db->exec("INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, PRODUCT_CD, PRODUCT_NM, EXEID, PROG_CD, "
                 "UYN, ORDNO) VALUES (?, ?, ?, 'PVX', '', '', '', ?, ?, ?)",
                 {cd, parent, name, prog, uyn, ordno});
    }

    // Keeps the order of the entries, so comparing the result checks the sorting as well as the
    // contents.
    static QStringList captions(const QList<MenuEntry>& entries)
    {
        QStringList out;
        for (const MenuEntry& e : entries)
            out << e.caption;
        return out;
    }
};

TEST_P(MenuTreeTest, DemoMenuHasModuleRootsThenMenuRootsAndEveryWaveOneForm)
{
    const QList<MenuEntry> modules = Menu_ModuleRoots(*db);
    // The order is not that of the codes: QMD and QMG stand before QMC, so sorting by module code
    // would fail here. The assertion also guards the modules[0] accesses below.
    ASSERT_EQ(captions(modules), QStringList({QStringLiteral("골재시험(QMA)"), QStringLiteral("기준정보(QMB)"),
                                              QStringLiteral("인수검사(QMD)"), QStringLiteral("배합설계(QMG)"),
                                              QStringLiteral("현장배합(QMC)")}));
    // A short module code is filled up with zeros to ten characters: QMA becomes QMA0000000.
    EXPECT_EQ(modules[0].node.MENU_CD, QStringLiteral("QMA0000000"));
    EXPECT_TRUE(modules[0].expandable);
    EXPECT_EQ(modules[0].node.PRODUCT_NM, QStringLiteral("레미콘"));

    const QList<MenuEntry> roots = Menu_Roots(*db);
    // Must stop the test on failure, because last() may not be called on an empty list.
    ASSERT_FALSE(roots.isEmpty());
    EXPECT_EQ(roots.last().node.EXEID, QStringLiteral("EXIT"));

    // Every entry below a module is a form or a folder of forms.
    QStringList ids;
    // A std::function rather than auto, because the lambda calls itself by name. It goes down
    // through folders to any depth and collects the form ids in ids, which the checks after the
    // loop need complete.
    std::function<void(const MenuEntry&)> walk = [&](const MenuEntry& parent) {
        for (const MenuEntry& child : Menu_Children(*db, parent.node)) {
            EXPECT_EQ(child.node.MODULE_CD, parent.node.MODULE_CD);
            // Compared with the parent's level, not with a fixed number, so the check holds at
            // each depth of the recursion.
            EXPECT_EQ(child.node.level, parent.node.level + 1);
            if (child.node.PROG_CD.isEmpty()) {
                EXPECT_TRUE(child.expandable) << child.caption.toStdString();
                walk(child);
                continue;
            }
            ids << child.node.PROG_CD;
        }
    };
    for (const MenuEntry& m : modules)
        walk(m);
    // Only a lower bound: these forms must be found, while further forms in the demo menu do not
    // fail the test.
    for (const char* id :
         {"QCA_0002_01",     "QCA_0003_01", "QCA_0004_01",      "QCA_0005_01", "QCA_0006_01", "QCA_0007_01",
          "QCA_0008_01",     "QB_QMITEM",   "QB_QMSIEVE",       "QB_BSCONFIG", "QB_QMCUST",   "QB_QMPROD",
          "QB_QMPROD_SIEVE", "QB_PRINT_IN", "QB_PRINT_ITEM_IN", "QB_PVXHELP",  "QM_MER",      "QCG_0001_01",
          "QCG_0003_01",     "QC0_0001_01", "QC0_0014_01",      "QCC_0007_01"})
        EXPECT_TRUE(ids.contains(id)) << id;
    // The common inspection criteria are not part of this client: no entry that could only say so.
    EXPECT_FALSE(ids.contains("QB_INSPT_CONFIG"));
}

// The material tests are found by material: the aggregate tests directly under the module, the others in a folder of
// their material, each holding all of its tests and nothing else.
TEST_P(MenuTreeTest, MaterialTestsAreGroupedByMaterial)
{
    // value(0) gives a default entry when the list is empty, so the module check below fails in an
    // orderly way instead of reading past the end.
    const MenuEntry module = Menu_ModuleRoots(*db).value(0);
    ASSERT_EQ(module.node.MODULE_CD, QStringLiteral("QMA"));
    QStringList direct, folders;
    // Keyed by caption. Two folders with the same caption would be merged here, but the comparison
    // of folders below would still show the duplicate.
    QHash<QString, QStringList> inFolder;
    for (const MenuEntry& e : Menu_Children(*db, module.node)) {
        if (!e.node.PROG_CD.isEmpty()) {
            direct << e.node.PROG_CD;
            continue;
        }
        folders << e.caption;
        for (const MenuEntry& test : Menu_Children(*db, e.node)) {
            EXPECT_EQ(test.node.MODULE_CD, QStringLiteral("QMA")) << "the forms keep their module";
            inFolder[e.caption] << test.node.PROG_CD;
        }
    }
    EXPECT_EQ(folders, QStringList({"시멘트 시험", "혼화재 시험", "혼화제 시험", "배합수 시험"}));
    // Builds sorted form ids from numbers padded to four digits: 23 gives QCA_0023_01 and 2 gives
    // QCA_0002_01. The lists read from the menu are sorted the same way before comparing, so the
    // order of forms within a folder is not tested.
    auto ids = [](std::initializer_list<int> numbers) {
        QStringList out;
        for (int n : numbers)
            out << QStringLiteral("QCA_%1_01").arg(n, 4, 10, QChar('0'));
        std::sort(out.begin(), out.end());
        return out;
    };
    const QList<std::pair<QString, QStringList>> expected = {{"시멘트 시험", ids({23, 24, 25, 26, 27, 28, 55})},
                                                             {"혼화재 시험", ids({33, 34, 35, 36, 37})},
                                                             {"혼화제 시험", ids({41, 42, 43, 44, 45, 46, 47})},
                                                             {"배합수 시험", ids({49, 50, 51, 52, 53, 54, 58})}};
    for (const auto& [folder, tests] : expected) {
        // value() returns an empty list for a folder that was not found, which then fails the
        // comparison.
        QStringList got = inFolder.value(folder);
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, tests) << folder.toStdString();
    }
    std::sort(direct.begin(), direct.end());
    EXPECT_EQ(direct, ids({2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 59}));
}

// The plant-side entries are found by what they check, as the material tests are: every entry of 현장배합 and 인수검사
// in its folder (or directly under its module), each folder holding exactly its entries. A database of an older
// version, whose menu is still the flat list, gets the folders at its next start.
TEST_P(MenuTreeTest, PlantEntriesAreGroupedByWhatTheyCheck)
{
    // One expected place in the menu with its complete set of forms. The ids must be written in
    // ascending order, because they are compared directly with the sorted lists from grouped().
    struct Group
    {
        QString module;
        QString folder; // empty: directly under the module
        QStringList ids;
    };
    const QList<Group> expected = {
        {"QMC",
         "",
         {"QCC_0001_03", "QCC_0002_01", "QCC_0005_01", "QCC_0006_01", "QCC_0006_02", "QCC_0007_01", "QCC_0011_01",
          "QCC_0016_01"}},
        {"QMC",
         "계량 및 배치",
         {"MM0_0075_01", "QCC_0009_01", "QCC_0017_01", "QCC_0017_02", "QCC_0021_01", "QCC_0023_01", "QCC_0024_01"}},
        {"QMC",
         "설비 점검",
         {"QCC_0003_01", "QCC_0010_01", "QCC_0012_01", "QCC_0013_01", "QCC_0014_01", "QCC_0020_01"}},
        {"QMC", "굳지않은 콘크리트 시험", {"QCB_0001_01", "QCB_0002_01", "QCB_0003_01", "QCB_0004_01", "QCC_0018_01"}},
        {"QMC", "관리도", {"QCC_0015_01", "QCC_0019_01"}},
        {"QMD",
         "",
         {"QC0_0001_01", "QC0_0014_01", "QC0_0029_01", "QC0_0030_01", "QC0_0031_01", "QC0_0032_01", "QC0_0038_01",
          "QC0_0039_01", "QC0_0040_01", "QC0_0048_01", "QC0_0055_01", "QC0_0056_01", "QC0_0057_01"}},
        {"QMD",
         "제품검사",
         {"QCD_0001_01", "QCD_0002_01", "QCD_0003_01", "QCD_0004_01", "QCD_0005_01", "QCD_0008_01", "QCE_0001_01",
          "QCE_0002_01", "QCE_0003_01", "QCE_0004_01"}},
        {"QMD", "관리도", {"QC0_0060_01", "QCD_0006_01", "QCE_0006_01"}},
    };
    // Reads the menu afresh on each call, so it can be used before and after the database is
    // changed. The module is part of the key because the caption 관리도 occurs under both QMC and
    // QMD. Only one folder level is opened: a folder inside a folder would add an empty id and
    // fail the comparison.
    auto grouped = [&] {
        QHash<QString, QStringList> got; // "module/folder" -> ids
        for (const MenuEntry& module : Menu_ModuleRoots(*db)) {
            for (const MenuEntry& e : Menu_Children(*db, module.node)) {
                if (!e.node.PROG_CD.isEmpty()) {
                    got[module.node.MODULE_CD + "/"] << e.node.PROG_CD;
                    continue;
                }
                for (const MenuEntry& entry : Menu_Children(*db, e.node))
                    got[module.node.MODULE_CD + "/" + e.caption] << entry.node.PROG_CD;
            }
        }
        for (QStringList& ids : got)
            std::sort(ids.begin(), ids.end());
        return got;
    };
    // Looks up just the places listed in expected, so the groups of other modules, such as QMA,
    // are ignored. The text in when tells which of the two runs failed.
    auto check = [&](const char* when) {
        const QHash<QString, QStringList> got = grouped();
        for (const Group& g : expected)
            EXPECT_EQ(got.value(g.module + "/" + g.folder), g.ids)
                << when << ": " << (g.module + "/" + g.folder).toStdString();
    };
    check("new demo database");

    // The flat menu of an older version: the folders gone, every entry back under its module's root.
    db->exec("DELETE FROM bsMenu WHERE MENU_CD IN ('QMC0900001', 'QMC0900002', 'QMC0900003', 'QMC0900004', "
             "'QMD0900001', 'QMD0900002')");
    // Moves the entries of the deleted folders up to the module. The root code QMC0000000 does not
    // match QMC09%, so entries already directly under the module are left as they are.
    db->exec("UPDATE bsMenu SET PMENU_CD = 'QMC0000000' WHERE PMENU_CD LIKE 'QMC09%'");
    db->exec("UPDATE bsMenu SET PMENU_CD = 'QMD0000000' WHERE PMENU_CD LIKE 'QMD09%'");
    // This form belongs to QMD in the grouped menu but stood under QMC in the flat one, so the
    // upgrade has to change its module as well as its parent.
    db->exec("UPDATE bsMenu SET PMENU_CD = 'QMC0000000', MODULE_CD = 'QMC' WHERE PROG_CD = 'QCD_0005_01'");
    // Removes the record of the grouping script so that applySchema takes it as not yet applied.
    // The leading % allows for a path before the file name.
    db->exec("DELETE FROM QC_SCHEMA_FILES WHERE FILE_NM LIKE '%1370_menu_plant_groups.sql'");
    // Starts at 1 for QCD_0005_01, which expected lists under QMD. The QMC groups hold 8 + 7 + 6 +
    // 5 + 2 = 28 forms, so 29 must now stand directly under the module. This proves that the menu
    // really is flat before the upgrade is tested.
    qsizetype flat = 1; // the option sets of the product inspection
    for (const Group& g : expected)
        flat += g.module == "QMC" ? g.ids.size() : 0;
    ASSERT_EQ(grouped().value("QMC/").size(), flat);
    db->applySchema(qcdb::SchemaSet::Qc);
    check("older database upgraded");
}

TEST_P(MenuTreeTest, ModuleRowsAndChildrenFollowTheTreeRules)
{
    // PVX does not contain QM, so this row must not appear among the roots even though its ORDNO
    // is 0.
    db->exec("INSERT INTO KVRPSQ1 (MODULE_CD, MODULE_NM, PRODUCT_CD, PRODUCT_NM, ORDNO) VALUES "
             "('PVX', 'N', '', '', 0)");
    // The code has exactly ten characters, the shortest length that is used unpadded. ORDNO 0
    // brings it ahead of the demo modules, which is why first() finds it.
    db->exec("INSERT INTO KVRPSQ1 (MODULE_CD, MODULE_NM, PRODUCT_CD, PRODUCT_NM, ORDNO) VALUES "
             "('QMLONGCODE', 'L', '3', 'P', 0)");
    const QList<MenuEntry> modules = Menu_ModuleRoots(*db);
    // Only codes with "QM" become roots; a code of 10 or more characters is its own menu code.
    EXPECT_EQ(modules.first().caption, QStringLiteral("L(QMLONGCODE)"));
    EXPECT_EQ(modules.first().node.MENU_CD, QStringLiteral("QMLONGCODE"));
    // The test adds no menu row below this module, so there is nothing to expand.
    EXPECT_FALSE(modules.first().expandable);
    EXPECT_EQ(Menu_ModuleMenuCd("PVX"), QStringLiteral("PVX0000000"));

    // The rows cover one rule each: a folder whose only child is out of use, a weighing entry, a
    // plain form, and an unused form whose ORDNO 0 would put it first if UYN were ignored.
    addMenu("F1", "PVX0000000", "folder", "Y", 1);
    addMenu("F1A", "F1", "off", "N", 1);
    addMenu("PVX0000193", "PVX0000000", "weigh1", "Y", 2, "QCC_0017_01");
    addMenu("C2", "PVX0000000", "second", "Y", 3, "QCA_0002_01");
    addMenu("C0", "PVX0000000", "hidden", "N", 0, "QCA_0003_01");
    // The weighing-data server option starts out unset, whatever the demo data holds.
    db->exec("DELETE FROM BSCONFIG_SITE WHERE CFG_CD = '0000000254'");
    // Both tables are cleared, because a value left for a site would bring the weighing entry
    // back.
    db->exec("DELETE FROM BSCONFIG WHERE CFG_CD = '0000000254'");
    // Built by hand, since PVX is not among the roots and no entry can supply its node.
    TNodeMenu parent;
    parent.MENU_CD = "PVX0000000";
    parent.MODULE_CD = "PVX";
    parent.PRODUCT_CD = "9";
    QList<MenuEntry> children = Menu_Children(*db, parent);
    EXPECT_EQ(captions(children), QStringList({"folder", "second"})); // out of use and weighing entries left out
    EXPECT_TRUE(children[0].expandable);                              // its only child is out of use
    // The row was stored with an empty product, so the 9 was handed down from the parent node.
    EXPECT_EQ(children[1].node.PRODUCT_CD, QStringLiteral("9"));
    // Opening the folder leaves out the unused child, so an expandable entry can still turn out
    // empty.
    EXPECT_TRUE(Menu_Children(*db, children[0].node).isEmpty());

    // The general value stays empty and only the site row below carries one, so the site's setting
    // is what switches the weighing entry on.
    db->exec("INSERT INTO BSCONFIG (CFG_CD, CFG_NM, CFG_VAL) VALUES ('0000000254', ?, '')",
             {QStringLiteral("레미콘계량데이타db서버")});
    db->exec("INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD, CFG_VAL) VALUES ('X', 'Y', '0000000254', "
             "'10.0.0.5')");
    children = Menu_Children(*db, parent);
    // weigh1 takes its place by ORDNO 2, between the other two, rather than being added at the
    // end.
    EXPECT_EQ(captions(children), QStringList({"folder", "weigh1", "second"}));
}

TEST_P(MenuTreeTest, SiteComesFromTheFirstRow)
{
    Site_Load(*db);
    // The first row is the one with the lowest 부문코드, whatever order the database returns rows in.
    EXPECT_EQ(BuMunCode, db->scalar("SELECT MIN(부문코드) FROM bsSUBSITE").toString());
    EXPECT_FALSE(SubsiteCd.isEmpty());
    EXPECT_FALSE(SubsiteNm.isEmpty());
    EXPECT_FALSE(SubsiteNmNoSpace.contains(' '));
    // With no row left, the second load must clear the globals; keeping the values of the first
    // load would fail the checks below.
    db->exec("DELETE FROM bsSUBSITE");
    Site_Load(*db);
    EXPECT_TRUE(BuMunCode.isEmpty());
    EXPECT_TRUE(SubsiteNm.isEmpty());
}

// The TEST_P bodies above run only through this instantiation, which supplies their parameters.
QC_INSTANTIATE_DB_SUITE(MenuTreeTest);

} // namespace

} // namespace shell_menu_tree_test
