// Two labs on one database with the registers that show many rows in a grid and save the changed ones together
// (product standards and grading limits, material standards and sieves, the site's and a material's options): a save
// of a row the other lab changed (or removed) since the grid was read stops with the one question and writes nothing;
// rows nobody else touched save as before, so two labs changing different rows both store theirs.
#include "MasterTestSupport.h"
#include "TwoClientAnswers.h"

#include "common/SecondClient.h"
#include "framework/core/GridAccess.h"
#include "master/MaterialPages.h"
#include "master/TFB_BSCONFIG.h"
#include "master/TFB_BSCONFIG_ITEMG.h"
#include "master/TFB_QMITEM.h"
#include "master/TFB_QMPROD.h"
#include "master/TFB_QMPROD_SIEVE.h"
#include "master/TFB_QMSIEVE.h"
#include "master/core/ConfigOptions.h"
#include "master/core/Customers.h"
#include "widgets/QcGrid.h"

#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <memory>

namespace master_grid_register_two_clients_test {

namespace {

const QString D = QStringLiteral("000000000");
const QString S = QStringLiteral("00001");

// One grid register as the test drives it: the form made ready to show, a value typed on one of two rows (0, 1) and
// read back from the grid, the save, and what the database stores of that row's value. remove takes what is stored
// of row 0 away, as another user's delete would.
struct GridCase
{
    std::string name;
    std::function<TFmProgram*()> make;
    std::function<void(TFmProgram&)> pick = [](TFmProgram&) {};
    std::function<void(TFmProgram&, int, const QString&)> type;
    std::function<QString(TFmProgram&, int)> shown;
    std::function<void(TFmProgram&)> save;
    std::function<QString(qcdb::QcDatabase&, int)> stored;
    std::function<void(qcdb::QcDatabase&)> remove;
};

QcGridModel& gridOf(TFmProgram& f, const char* name)
{
    return *f.findChild<QcGrid*>(QString::fromLatin1(name))->model();
}
void typeCell(TFmProgram& f, const char* grid, int col, int row, const QString& value)
{
    QcGrid* g = f.findChild<QcGrid*>(QString::fromLatin1(grid));
    ASSERT_GE(col, 0);
    ASSERT_GE(row, 1) << value.toStdString();
    g->model()->setCellText(col, row, value);
    emit g->cellChanged(col, row);
}
QString text(qcdb::QcDatabase& db, const QString& sql, const QVariantList& binds)
{
    const qcdb::RowSet rs = db.select(sql, binds);
    return rs.isEmpty() ? QStringLiteral("(none)") : rs.text(0, 0);
}
// The save, by the form's own save button.
template <typename Form, typename R> std::function<void(TFmProgram&)> saving(R (Form::*save)())
{
    return [save](TFmProgram& f) { (static_cast<Form&>(f).*save)(); };
}
// What the database stores of row which: the query's one value, bound to the department, the site and that row's key.
std::function<QString(qcdb::QcDatabase&, int)> storedBy(const QString& sql, const QVariantList& keys)
{
    return [=](qcdb::QcDatabase& db, int which) { return text(db, sql, {D, S, keys[which]}); };
}
void chooseMaterialNode(TFmProgram& f, int itemCd)
{
    auto& form = static_cast<MaterialTreeForm&>(f);
    QTreeWidget* tree = form.pages->trees[0];
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (NodeData_Of(*it).ITEM_CD == itemCd) {
            tree->setCurrentItem(*it);
            return;
        }
    FAIL() << "no node " << itemCd;
}

QList<GridCase> cases()
{
    const QList<int> products{3, 4};
    const QVariantList productKeys{3, 4};
    GridCase standards;
    standards.name = "product standards";
    standards.make = [] { return new TFB_QMPROD; };
    standards.type = [=](TFmProgram& f, int which, const QString& v) {
        QcGridModel& g = gridOf(f, "a_gr");
        typeCell(f, "a_gr", Grid_ColByName(g, "SLUMP"), Grid_RowByName(g, QString::number(products[which])), v);
    };
    standards.shown = [=](TFmProgram& f, int which) {
        QcGridModel& g = gridOf(f, "a_gr");
        return Grid_GetCellByCol(g, "SLUMP", Grid_RowByName(g, QString::number(products[which])));
    };
    standards.save = saving(&TFB_QMPROD::SpeedButton3Click);
    standards.stored =
        storedBy("SELECT TESTITEM_ST FROM QMPROD_TESTITEM WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PROD_CD = ? "
                 "AND TESTITEM_CD = 'SLUMP'",
                 productKeys);
    standards.remove = [](qcdb::QcDatabase& db) {
        db.exec("DELETE FROM QMPROD_TESTITEM WHERE PROD_CD = 3");
        db.exec("DELETE FROM QMPROD WHERE PROD_CD = 3");
    };

    GridCase limits;
    limits.name = "product grading limits";
    limits.make = [] { return new TFB_QMPROD_SIEVE; };
    // The first sieve column, ticked: its limits are written.
    const auto limitCol = [](QcGridModel& g) {
        for (int c = 0; c < g.colCount(); ++c)
            if (g.columnHeaders().value(c).startsWith(u"CUYN_"))
                return c;
        return -1;
    };
    limits.type = [=](TFmProgram& f, int which, const QString& v) {
        QcGridModel& g = gridOf(f, "a_gr");
        const int row = Grid_RowByName(g, QString::number(products[which])), tick = limitCol(g);
        ASSERT_GE(tick, 0);
        g.setChecked(tick, row, true);
        typeCell(f, "a_gr", tick + 1, row, v);
    };
    limits.shown = [=](TFmProgram& f, int which) {
        QcGridModel& g = gridOf(f, "a_gr");
        return g.cellText(limitCol(g) + 1, Grid_RowByName(g, QString::number(products[which])));
    };
    limits.save = saving(&TFB_QMPROD_SIEVE::SpeedButton3Click);
    limits.stored =
        storedBy("SELECT MIN_SIEVE FROM QMPROD_SIEVE WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PROD_CD = ? AND "
                 "SIEVE_CD = (SELECT MIN(SIEVE_CD) FROM QMSSIEVESIZE WHERE ORDNO = (SELECT MIN(ORDNO) FROM "
                 "QMSSIEVESIZE))",
                 productKeys);
    limits.remove = [](qcdb::QcDatabase& db) { db.exec("DELETE FROM QMPROD_SIEVE WHERE PROD_CD = 3"); };

    const QList<int> grades{1001, 1002};
    const QVariantList gradeKeys{1001, 1002};
    GridCase items;
    items.name = "material standards";
    items.make = [] { return new TFB_QMITEM; };
    items.pick = [](TFmProgram& f) { chooseMaterialNode(f, 1000); };
    items.type = [=](TFmProgram& f, int which, const QString& v) {
        QcGridModel& g = gridOf(f, "a_gr");
        typeCell(f, "a_gr", Grid_ColByName(g, "C_A104"),
                 Grid_FindRow(g, "규격코드", QString::number(grades[which]), "일치"), v);
    };
    items.shown = [=](TFmProgram& f, int which) {
        QcGridModel& g = gridOf(f, "a_gr");
        return Grid_GetCellByCol(g, "C_A104", Grid_FindRow(g, "규격코드", QString::number(grades[which]), "일치"));
    };
    items.save = saving(&TFB_QMITEM::SpeedButton3Click);
    items.stored =
        storedBy("SELECT INSPTITEM_ST FROM QMITEM_INSPT WHERE 부문코드 = ? AND SUBSITE_CD = ? AND ITEM_CD = ? "
                 "AND INSPTITEM_CD = 'A104'",
                 gradeKeys);
    items.remove = [](qcdb::QcDatabase& db) {
        db.exec("DELETE FROM QMITEM_INSPT WHERE ITEM_CD = 1001");
        db.exec("DELETE FROM QMITEM_SIEVE WHERE ITEM_CD = 1001");
        db.exec("DELETE FROM QMITEM WHERE ITEM_CD = 1001");
    };

    GridCase sieves;
    sieves.name = "material sieves";
    sieves.make = [] { return new TFB_QMSIEVE; };
    sieves.pick = items.pick;
    sieves.type = [=](TFmProgram& f, int which, const QString& v) {
        QcGridModel& g = gridOf(f, "a_gr");
        const int row = Grid_FindRow(g, "규격코드", QString::number(grades[which]), "일치");
        g.setChecked(Grid_ColByName(g, "CUYN_0130"), row, true);
        typeCell(f, "a_gr", Grid_ColByName(g, "C_0130"), row, v);
    };
    sieves.shown = [=](TFmProgram& f, int which) {
        QcGridModel& g = gridOf(f, "a_gr");
        return Grid_GetCellByCol(g, "C_0130", Grid_FindRow(g, "규격코드", QString::number(grades[which]), "일치"));
    };
    sieves.save = saving(&TFB_QMSIEVE::SpeedButton3Click);
    sieves.stored =
        storedBy("SELECT MIN_SIEVE FROM QMITEM_SIEVE WHERE 부문코드 = ? AND SUBSITE_CD = ? AND ITEM_CD = ? AND "
                 "SIEVE_CD = '0130'",
                 gradeKeys);
    sieves.remove = [](qcdb::QcDatabase& db) { db.exec("DELETE FROM QMITEM_SIEVE WHERE ITEM_CD = 1001"); };

    const QStringList options{"0000009201", "0000009202"};
    const QVariantList optionKeys{options[0], options[1]};
    GridCase site;
    site.name = "site options";
    site.make = [] { return new TFB_BSCONFIG; };
    site.type = [=](TFmProgram& f, int which, const QString& v) {
        auto& form = static_cast<TFB_BSCONFIG&>(f);
        typeCell(f, "a_gr", Grid_ColByName(gridOf(f, "a_gr"), "CFG_VAL"), form.rowOfCode(options[which]), v);
    };
    site.shown = [=](TFmProgram& f, int which) {
        return Grid_GetCellByCol(gridOf(f, "a_gr"), "CFG_VAL", static_cast<TFB_BSCONFIG&>(f).rowOfCode(options[which]));
    };
    site.save = saving(&TFB_BSCONFIG::QSave);
    site.stored =
        storedBy("SELECT CFG_VAL FROM BSCONFIG_SITE WHERE 부문코드 = ? AND SUBSITE_CD = ? AND CFG_CD = ?", optionKeys);
    site.remove = [=](qcdb::QcDatabase& db) { db.exec("DELETE FROM BSCONFIG_SITE WHERE CFG_CD = ?", {options[0]}); };

    const QList<int> materials{1001, 2001};
    const QVariantList materialKeys{QStringLiteral("1001"), QStringLiteral("2001")};
    GridCase material;
    material.name = "a material's options";
    material.make = [] {
        auto* f = new TFB_BSCONFIG_ITEMG;
        f->CallCfgCd = QStringLiteral("0000009100");
        return f;
    };
    material.type = [=](TFmProgram& f, int which, const QString& v) {
        typeCell(f, "b_gr", 2, Grid_FindRow(gridOf(f, "b_gr"), "ITEM_CD", QString::number(materials[which]), "일치"),
                 v);
    };
    material.shown = [=](TFmProgram& f, int which) {
        QcGridModel& g = gridOf(f, "b_gr");
        return g.cellText(2, Grid_FindRow(g, "ITEM_CD", QString::number(materials[which]), "일치"));
    };
    material.save = saving(&TFB_BSCONFIG_ITEMG::QSave);
    material.stored =
        storedBy("SELECT CFG_VAL FROM BSCONFIG_ITEMG_SITE WHERE 부문코드 = ? AND SUBSITE_CD = ? AND CFG_CD = "
                 "'0000009100' AND ITEM_CD = ?",
                 materialKeys);
    material.remove = [](qcdb::QcDatabase& db) {
        db.exec("DELETE FROM BSCONFIG_ITEMG_SITE WHERE CFG_CD = '0000009100' AND ITEM_CD = '1001'");
    };
    return {standards, limits, items, sieves, site, material};
}

class GridRegisterTwoClients : public MasterDbTest
{
protected:
    void registerProcedures() override
    {
        MasterDbTest::registerProcedures();
        registerMasterDataIIProcedures();
    }
    void SetUp() override
    {
        MasterDbTest::SetUp();
        // Two options of the site's own, and one set per material with a row for each material of two groups.
        for (const char* cfg : {"0000009201", "0000009202"}) {
            raw->exec("INSERT INTO BSCONFIG (CFG_CD, CFG_NM, DIS_CFG_NM, CFG_VAL, CFG_KIND, EDIT_KIND, ORD) "
                      "VALUES (?, ?, ?, 'D', '프로그램', 'EDIT', 1)",
                      {QString(cfg), QString("opt") + cfg, QString("옵션 ") + cfg});
            raw->exec("INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD, CFG_VAL) VALUES (?, ?, ?, 'S')",
                      {D, S, QString(cfg)});
            raw->exec("INSERT INTO BSCONFIG_MODULE (MODULE_CD, CFG_CD) VALUES ('QMB', ?)", {QString(cfg)});
        }
        raw->exec("INSERT INTO BSCONFIG (CFG_CD, CFG_NM, DIS_CFG_NM, CFG_DOC, CFG_VAL, CFG_KIND, EDIT_KIND) "
                  "VALUES ('0000009100', '시험', '시험 옵션', '설명글', 'X', '자재그룹', 'EDIT')");
        for (const int g : {1010, 2010})
            raw->exec("INSERT INTO BSCONFIG_ITEMG (CFG_CD, ITEMG_CD, CFG_VAL, UYN) VALUES ('0000009100', ?, 'M', 'Y')",
                      {g});
        ASSERT_EQ(ConfigOptions_CreateItemRows(*raw, D, S, "1-52P", "0000009100"), 2);
        b = std::make_unique<qctest::SecondClient>(GetParam());
    }
    void TearDown() override
    {
        a.reset();
        if (b)
            b->run([this] { fb.reset(); });
        b.reset();
        MasterDbTest::TearDown();
    }
    TFmProgram& openA(const GridCase& c)
    {
        a.reset(c.make());
        context(a.get());
        a->show();
        c.pick(*a);
        return *a;
    }
    // The second lab's form: of the same module, on its own connection.
    TFmProgram& openB(const GridCase& c)
    {
        b->run([&] {
            fb.reset(c.make());
            context(fb.get());
            fb->show();
            c.pick(*fb);
        });
        return *fb;
    }
    void bTypesAndSaves(const GridCase& c, int which, const QString& value)
    {
        b->run([&] {
            c.type(*fb, which, value);
            MessageBox::clear();
            c.save(*fb);
            EXPECT_EQ(questions(), QStringList()) << MessageBox::shownTexts().join("|").toStdString();
        });
        ASSERT_EQ(c.stored(*raw, which), value);
    }
    // The boxes that speak of another user's change or removal, by caption.
    static QStringList questions()
    {
        QStringList out;
        for (const MessageBox::Shown& s : MessageBox::shown())
            if (s.text.contains(u"다른 사용자가"))
                out << s.caption + (s.buttons == MessageBox::Buttons::YesNo ? "?" : "");
        return out;
    }

    std::unique_ptr<qctest::SecondClient> b;
    std::unique_ptr<TFmProgram> a, fb;
};

// B stores a change of a row A has on screen: A's save stops with one question, stores nothing and keeps A's typing.
// Yes shows B's value (a save from there writes A's, as A now chose); No keeps A's screen, and the next save writes it.
TEST_P(GridRegisterTwoClients, SaveOverAnotherClientsChangeOfTheRowStops)
{
    for (const GridCase& c : cases()) {
        for (const auto& [answer, trace, bValue, aValue] : twoClientAnswers("7", "8")) {
            SCOPED_TRACE(c.name + trace);
            TFmProgram& fa = openA(c);
            openB(c);
            bTypesAndSaves(c, 0, bValue);

            c.type(fa, 0, aValue);
            MessageBox::clear();
            MessageBox::presetAnswers({answer});
            c.save(fa);
            EXPECT_EQ(questions(), QStringList{"자료저장?"}) << MessageBox::shownTexts().join("|").toStdString();
            EXPECT_EQ(c.stored(*raw, 0), bValue); // B's work stands
            if (answer == MessageBox::Yes) {
                EXPECT_EQ(c.shown(fa, 0), bValue);
                c.type(fa, 0, aValue);
            } else {
                EXPECT_EQ(c.shown(fa, 0), aValue);
            }
            MessageBox::clear();
            c.save(fa);
            EXPECT_EQ(questions(), QStringList()) << MessageBox::shownTexts().join("|").toStdString();
            EXPECT_EQ(c.stored(*raw, 0), aValue);
        }
    }
}

// A and B change different rows of the same grid: both are stored, nobody is asked, and the row A did not type on
// keeps B's value.
TEST_P(GridRegisterTwoClients, DifferentRowsAreBothStored)
{
    for (const GridCase& c : cases()) {
        SCOPED_TRACE(c.name);
        TFmProgram& fa = openA(c);
        openB(c);
        bTypesAndSaves(c, 1, "73");
        c.type(fa, 0, "83");
        MessageBox::clear();
        c.save(fa);
        EXPECT_EQ(questions(), QStringList()) << MessageBox::shownTexts().join("|").toStdString();
        EXPECT_EQ(c.stored(*raw, 0), "83");
        EXPECT_EQ(c.stored(*raw, 1), "73");
        // A's own save is what A's next save compares with.
        c.type(fa, 0, "84");
        MessageBox::clear();
        c.save(fa);
        EXPECT_EQ(questions(), QStringList()) << MessageBox::shownTexts().join("|").toStdString();
        EXPECT_EQ(c.stored(*raw, 0), "84");
    }
}

// Another user removed what a row A typed on wrote: A's save says so once, asks nothing and writes nothing, not even
// A's other changed row; A's typing stays on screen.
TEST_P(GridRegisterTwoClients, SaveOfARowAnotherClientRemovedIsSaid)
{
    // Last case first: a material or a product removed is gone for the cases that show it too.
    QList<GridCase> all = cases();
    std::reverse(all.begin(), all.end());
    for (const GridCase& c : std::as_const(all)) {
        SCOPED_TRACE(c.name);
        TFmProgram& fa = openA(c);
        c.type(fa, 0, "85");
        c.type(fa, 1, "86");
        const QString before = c.stored(*raw, 1);
        c.remove(*raw);
        MessageBox::clear();
        c.save(fa);
        EXPECT_EQ(questions(), QStringList{"자료저장"}) << MessageBox::shownTexts().join("|").toStdString();
        EXPECT_TRUE(MessageBox::shownTexts().value(0).contains(u"삭제했습니다"));
        EXPECT_EQ(c.stored(*raw, 1), before);
        EXPECT_EQ(c.shown(fa, 0), "85");
        EXPECT_EQ(c.shown(fa, 1), "86");
    }
}

// A product's row of the standards is written whole (every standard of its test group, and its in-use tick from the
// first grid with either grid's row): B's change of another column of that product, or of its tick, stops A's save
// too, and A's save leaves B's value.
TEST_P(GridRegisterTwoClients, ProductStandardsStopAtAnotherColumnOfTheSameProduct)
{
    struct Part
    {
        std::string name;
        std::function<void(TFB_QMPROD&)> bTypes;
        QString bStoredSql, bValue;
        const char* aGrid;
        QString aColumn;
    };
    const QList<Part> parts{
        {"another standard of the group",
         [](TFB_QMPROD& f) {
             QcGridModel& g = *f.a_gr->model();
             typeCell(f, "a_gr", Grid_ColByName(g, "AIR"), Grid_RowByName(g, "4"), "5.0±1.5");
         },
         "SELECT TESTITEM_ST FROM QMPROD_TESTITEM WHERE PROD_CD = 4 AND TESTITEM_CD = 'AIR'", "5.0±1.5", "a_gr",
         "SLUMP"},
        {"the in-use tick, with a row of the second group",
         [](TFB_QMPROD& f) {
             QcGridModel& g = *f.a_gr->model();
             const int row = Grid_RowByName(g, "4"), uyn = Grid_ColByName(g, "UYN");
             g.setChecked(uyn, row, false);
             emit f.a_gr->checkBoxClicked(uyn, row, false);
             typeCell(f, "a_gr", Grid_ColByName(g, "SLUMP"), row, "140±25");
         },
         "SELECT UYN FROM QMPROD WHERE PROD_CD = 4", "N", "b_gr", "WC"},
    };
    const GridCase c = cases().first();
    for (const Part& part : parts) {
        SCOPED_TRACE(part.name);
        auto& fa = static_cast<TFB_QMPROD&>(openA(c));
        openB(c);
        b->run([&] {
            part.bTypes(static_cast<TFB_QMPROD&>(*fb));
            MessageBox::clear();
            static_cast<TFB_QMPROD&>(*fb).SpeedButton3Click();
            EXPECT_EQ(questions(), QStringList());
        });
        ASSERT_EQ(raw->scalar(part.bStoredSql).toString(), part.bValue);
        QcGridModel& g = gridOf(fa, part.aGrid);
        typeCell(fa, part.aGrid, Grid_ColByName(g, part.aColumn), Grid_RowByName(g, "4"), "61");
        MessageBox::clear();
        MessageBox::presetAnswers({MessageBox::No});
        fa.SpeedButton3Click();
        EXPECT_EQ(questions(), QStringList{"자료저장?"}) << MessageBox::shownTexts().join("|").toStdString();
        EXPECT_EQ(raw->scalar(part.bStoredSql).toString(), part.bValue);
    }
}

QC_INSTANTIATE_DB_SUITE(GridRegisterTwoClients);

} // namespace

} // namespace master_grid_register_two_clients_test
