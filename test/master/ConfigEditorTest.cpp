#include "MasterTestSupport.h"
#include "common/CellRules.h"

#include "common/Shots.h"
#include "framework/TFPW.h"
#include "framework/core/GridAccess.h"
#include "framework/core/SiteConfig.h"
#include "framework/quality/core/Judgement.h"
#include "master/OptionEditors.h"
#include "master/TFB_BSCONFIG.h"
#include "master/TFB_BSCONFIG_ITEMG.h"
#include "master/core/ConfigOptions.h"
#include "qcdb/core/DbAlias.h"
#include "qcdb/core/SaveDocument.h"
#include "widgets/QcGrid.h"

#include <QFile>
#include <QTreeView>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <memory>

namespace master_config_editor_test {

namespace {

class ConfigEditorTest : public MasterDbTest
{
protected:
    std::unique_ptr<TFB_BSCONFIG> open(const QString& callProg = {}, int item = 0)
    {
        auto f = std::make_unique<TFB_BSCONFIG>();
        context(f.get());
        f->CallProgCd = callProg;
        f->CallItemCd = item;
        f->show();
        return f;
    }
    QcGridModel& grid(TFB_BSCONFIG& f) { return *f.a_gr->model(); }
    QStringList codes(TFB_BSCONFIG& f)
    {
        QStringList out;
        for (int r = 1; r < grid(f).rowCount(); ++r)
            out << Grid_GetCellByCol(grid(f), "CFG_CD", r);
        return out;
    }
    void type(TFB_BSCONFIG& f, const QString& cfgCd, const QString& value)
    {
        const int row = f.rowOfCode(cfgCd);
        ASSERT_GT(row, 0) << cfgCd.toStdString();
        Grid_SetCellByCol(grid(f), "CFG_VAL", row, value);
        emit f.a_gr->cellChanged(Grid_ColByName(grid(f), "CFG_VAL"), row);
    }
    void addOption(const QString& cfg, const QString& kind, const QVariant& umodify, const QString& module = "QMB",
                   const QString& prog = {})
    {
        raw->exec("INSERT INTO BSCONFIG (CFG_CD, CFG_NM, DIS_CFG_NM, CFG_VAL, CFG_KIND, EDIT_KIND, UMODIFY, ORD) "
                  "VALUES (?, ?, ?, 'D', ?, 'EDIT', ?, 1)",
                  {cfg, "opt" + cfg, "옵션 " + cfg, kind, umodify});
        raw->exec("INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD, CFG_VAL) VALUES (?, ?, ?, NULL)",
                  {D, S, cfg});
        raw->exec("INSERT INTO BSCONFIG_MODULE (MODULE_CD, CFG_CD) VALUES (?, ?)", {module, cfg});
        if (!prog.isEmpty())
            raw->exec("INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES (?, ?)", {prog, cfg});
    }
    // Answers the password prompt that the next modal loop shows.
    void answerPassword(const QString& text)
    {
        QTimer::singleShot(0, [text] {
            auto* pw = qobject_cast<TFPW*>(QApplication::activeModalWidget());
            ASSERT_NE(pw, nullptr);
            pw->Password->setText(text);
            pw->OKBtn->click();
        });
    }
};

TEST_P(ConfigEditorTest, EditedValuesReadBackThroughSiteConfig)
{
    auto f = open();
    ASSERT_GT(f->rowOfCode("0000000193"), 0);
    EXPECT_EQ(Grid_GetCellByCol(grid(*f), "CFG_VAL", f->rowOfCode("0000000007")), "자재별설정");
    EXPECT_TRUE(f->Btn_Sub->isVisibleTo(f.get()));

    type(*f, "0000000193", "사용안함");
    type(*f, "0000000243", "192.168.0.10");
    type(*f, "0000000245", ""); // emptied: readers fall back to the default
    EXPECT_EQ(f->QSave(), "성공");
    EXPECT_TRUE(MessageBox::shownTexts().contains("저장되었습니다!"));
    EXPECT_TRUE(grid(*f).changedRows().isEmpty());

    EXPECT_EQ(SiteConfig_Get(D, S, "0000000193", "", ""), "사용안함");
    EXPECT_EQ(SiteConfig_Get(D, S, "", "순환골재사용", ""), "사용안함");
    EXPECT_EQ(SiteConfig_Get(D, S, "0000000243", "", ""), "192.168.0.10");
    EXPECT_EQ(SiteConfig_Get(D, S, "0000000245", "", ""), "/");
    // "미설정" reads as empty by code, as itself by name.
    type(*f, "0000000244", "미설정");
    EXPECT_EQ(f->QSave(), "성공");
    EXPECT_EQ(SiteConfig_Get(D, S, "0000000244", "", ""), "");
    EXPECT_EQ(SiteConfig_Get(D, S, "", "품질관리파일관리포트", ""), "미설정");
    // A NULL site value shows empty in the editor, not the default.
    f = open();
    EXPECT_EQ(Grid_GetCellByCol(grid(*f), "CFG_VAL", f->rowOfCode("0000000245")), "");
}

TEST_P(ConfigEditorTest, PerMaterialModeWritesTheMaterialsValue)
{
    auto f = open("QCA_0002_01", 1001);
    EXPECT_EQ(f->Lbl_ItemName->text(), "규격명:세척사(서해 태안)");
    EXPECT_EQ(f->SpeedButton7->text(), "돌아가기");
    EXPECT_EQ(Grid_GetCellByCol(grid(*f), "CFG_VAL", f->rowOfCode("0000000007")), "2");
    type(*f, "0000000007", "3");
    type(*f, "0000000501", "시료번호,입고량");
    EXPECT_EQ(f->QSave(), "성공");
    EXPECT_EQ(SiteConfig_Get(D, S, "0000000007", "", "1001"), "3");
    EXPECT_EQ(SiteConfig_Get(D, S, "0000000007", "", "1002"), "2");
    EXPECT_EQ(SiteConfig_Get(D, S, "", "로트명변경(잔골재밀도및흡수율시험)", ""), "시료번호,입고량");
    // The digit rule of the density items follows the material's value.
    EXPECT_EQ(InsptItem_DecimalRule(D, S, "1001", "흡수율(잔골재)"), "3");

    // A material without a row shows empty and gets one when a value is saved.
    raw->exec("INSERT INTO QMITEM (부문코드, SUBSITE_CD, PRODUCT_CD, ITEM_CD, ITEM_NM, ITEMG_CD, ITEMG_NM, MITEMG_CD, "
              "UYN) VALUES (?, ?, '1-52P', 1003, '강모래', 1010, '세척사', 1000, 'Y')",
              {D, S});
    f = open("QCA_0002_01", 1003);
    EXPECT_EQ(Grid_GetCellByCol(grid(*f), "CFG_VAL", f->rowOfCode("0000000007")), "");
    type(*f, "0000000007", "1");
    EXPECT_EQ(f->QSave(), "성공");
    EXPECT_EQ(SiteConfig_Get(D, S, "0000000007", "", "1003"), "1");
}

TEST_P(ConfigEditorTest, ListingFollowsModuleProgramAndAdministratorRules)
{
    addOption("0000009001", "프로그램", QVariant());
    addOption("0000009002", "프로그램", "A", "QMB", "QCA_0002_01");
    addOption("0000009003", "프로그램", "Y");
    addOption("0000009004", "프로그램", QVariant(), "QMB", "QCA_0002_01");
    raw->exec("DELETE FROM BSCONFIG_SITE WHERE CFG_CD = '0000009004'"); // no site row: never listed
    addOption("0000009005", "프로그램", QVariant(), "QMX");             // another module

    auto menu = open();
    EXPECT_TRUE(codes(*menu).contains("0000009001"));
    for (const char* absent : {"0000009002", "0000009003", "0000009004", "0000009005", "0000000254"})
        EXPECT_FALSE(codes(*menu).contains(absent)) << absent;

    auto prog = open("QCA_0002_01");
    EXPECT_TRUE(codes(*prog).contains("0000009002"));
    EXPECT_FALSE(codes(*prog).contains("0000009001"));
    EXPECT_FALSE(codes(*prog).contains("0000009004"));

    // Administrator mode: a wrong password changes nothing; the right one lists the 'Y' options only.
    answerPassword("QOLBINXAZ");
    menu->Edit_MenuItemClick();
    EXPECT_TRUE(MessageBox::shownTexts().contains("암호가 일치하지 않습니다."));
    EXPECT_FALSE(menu->adminMode());
    EXPECT_FALSE(menu->Edit_MenuItem->isChecked());
    answerPassword("qolbinxaz");
    menu->Edit_MenuItemClick();
    EXPECT_TRUE(menu->adminMode());
    EXPECT_TRUE(menu->Edit_MenuItem->isChecked());
    const QStringList admin = codes(*menu);
    EXPECT_TRUE(admin.contains("0000009003"));
    EXPECT_TRUE(admin.contains("0000000254"));
    EXPECT_FALSE(admin.contains("0000009001"));
}

TEST_P(ConfigEditorTest, EditingRulesAndTrendRows)
{
    for (int i = 1; i <= 7; ++i)
        addOption(QString("000000026%1").arg(i), "프로그램", QVariant());
    raw->exec("UPDATE BSCONFIG_SITE SET CFG_VAL = '추세선적용안함' WHERE CFG_CD = '0000000260'");
    auto f = open();
    for (const char* cfg : {"0000000261", "0000000262", "0000000264", "0000000265", "0000000266", "0000000267"})
        EXPECT_EQ(grid(*f).rowHeight(f->rowOfCode(cfg)), 0) << cfg;
    EXPECT_GT(grid(*f).rowHeight(f->rowOfCode("0000000263")), 0);
    const int val = Grid_ColByName(grid(*f), "CFG_VAL");
    // A validated "추세선적용" shows the dependent rows again.
    QString v = "추세선적용";
    ASSERT_TRUE(f->a_gr->cellValidate(val, f->rowOfCode("0000000260"), v));
    EXPECT_GT(grid(*f).rowHeight(f->rowOfCode("0000000261")), 0);

    // Per-material options are not editable outside per-material mode; their button says so for program options.
    EXPECT_FALSE(f->a_gr->canEditCell(val, f->rowOfCode("0000000007")));
    EXPECT_TRUE(f->a_gr->canEditCell(val, f->rowOfCode("0000000193")));
    EXPECT_FALSE(f->a_gr->canEditCell(Grid_ColByName(grid(*f), "DIS_CFG_NM"), f->rowOfCode("0000000193")));
    grid(*f).setCurrentCell(val, f->rowOfCode("0000000193"));
    f->Btn_SubClick();
    EXPECT_TRUE(MessageBox::shownTexts().contains("자재그룹만 수정가능 합니다."));

    // The ERP data-source choices are rebuilt from the names each time, upper case, only while the link is SQL.
    const auto saved = TFB_BSCONFIG::dataSourceNames;
    TFB_BSCONFIG::dataSourceNames = [] { return QStringList{"LOCAL", "TarvoErpPro_1", "x", "tarvoerppro2"}; };
    const int odbc = f->rowOf("출하데이타연동ODBC명");
    // The demo site links to the ERP; another source first.
    type(*f, "0000000520", "사용안함");
    raw->exec(
        "INSERT INTO BSCONFIG_CB (CFG_CD, CFG_NM, CB_NO, CB_F1, ORDNO) VALUES ('0000000521', 'x', 9, 'OLD', '9')");
    f->a_gr->editLink(val, odbc);
    EXPECT_TRUE(ConfigOptions_Choices(*raw, "0000000521").isEmpty());
    type(*f, "0000000520", "SQL");
    f->a_gr->editLink(val, odbc);
    const qcdb::RowSet cb = ConfigOptions_Choices(*raw, "0000000521");
    ASSERT_EQ(cb.size(), 2);
    EXPECT_EQ(cb.text(0, "CB_F1"), "TARVOERPPRO_1");
    EXPECT_EQ(cb.text(1, "ORDNO"), "3");
    TFB_BSCONFIG::dataSourceNames = saved;

    // By default the names are the aliases of INI/DBALIAS.ini, sorted: the ERP's among them become the choices.
    QFile aliases(qcdb::dbAliasPath(IniPath));
    ASSERT_TRUE(aliases.open(QIODevice::WriteOnly | QIODevice::Truncate));
    aliases.write(QStringLiteral("[ZEMOGDB]\nConnection=Provider=Firebird;Data Source=/z/Z2026.GDB\n"
                                 "[TarvoErpPro_레미콘]\nConnection=Provider=SQLite;Data Source=b.db\n"
                                 "[TARVOERPPRO]\nConnection=Provider=SQLite;Data Source=a.db\n")
                      .toUtf8());
    aliases.close();
    f->a_gr->editLink(val, odbc);
    const qcdb::RowSet fromFile = ConfigOptions_Choices(*raw, "0000000521");
    ASSERT_EQ(fromFile.size(), 2);
    EXPECT_EQ(fromFile.text(0, "CB_F1"), "TARVOERPPRO");
    EXPECT_EQ(fromFile.text(1, "CB_F1"), QStringLiteral("TARVOERPPRO_레미콘"));
    QFile::remove(qcdb::dbAliasPath(IniPath));
}

// How the option list looks: only a value that may be typed is white; names, kinds and a value set per material are
// grey; the whole current row is aqua; the caption row and hidden rows are fixed.
TEST_P(ConfigEditorTest, OptionCellsAreGreyButTheValuesOneMayType)
{
    auto f = open();
    QcGridModel& g = grid(*f);
    const int val = Grid_ColByName(g, "CFG_VAL"), name = Grid_ColByName(g, "DIS_CFG_NM");
    const int typed = f->rowOfCode("0000000193");
    type(*f, "0000000193", "사용안함");
    auto background = [&](int col, int row) {
        const QString rule = qctest::cellRule(f->a_gr, col, row);
        const int at = rule.indexOf(" bg=");
        return at < 0 ? QString() : rule.mid(at + 4).section(u' ', 0, 0);
    };
    int perMaterialRow = -1;
    for (int r = 1; r < g.rowCount(); ++r)
        if (g.cellText(val, r) == QStringLiteral("자재별설정") && g.rowHeight(r) > 0)
            perMaterialRow = r;
    g.setCurrentCell(name, typed == 1 ? 2 : 1);
    const int current = g.currentRow();
    ASSERT_NE(current, typed);
    qctest::grab(f.get(), "TFB_BSCONFIG");
    EXPECT_EQ(background(val, typed), "");
    EXPECT_EQ(background(name, typed), "grey");
    EXPECT_EQ(background(val, current), "aqua");
    EXPECT_EQ(background(name, current), "aqua");
    if (perMaterialRow >= 0 && perMaterialRow != current) {
        EXPECT_EQ(background(val, perMaterialRow), "grey");
    }
    EXPECT_TRUE(f->a_gr->cellFixed(val, 0));
    EXPECT_TRUE(qctest::cellRule(f->a_gr, val, typed).startsWith(u"typed "));
}

TEST_P(ConfigEditorTest, FailedSaveKeepsMarksAndRefusesTheClose)
{
    auto f = open();
    type(*f, "0000000193", "사용안함");
    // An option that the procedure does not know makes it fail with its message.
    Grid_SetCellByCol(grid(*f), "CFG_CD", f->rowOfCode("0000000193"), "0000099999");
    MessageBox::presetAnswers({MessageBox::Yes});
    EXPECT_FALSE(f->close());
    EXPECT_EQ(f->Hint, "종료못함");
    const QList<MessageBox::Shown> shown = MessageBox::shown();
    ASSERT_GE(shown.size(), 2);
    EXPECT_EQ(shown[0].text, "환경설정 변경된 자료가 있습니다\n\r저장하시겠습니까");
    EXPECT_EQ(shown[0].caption, "자료저장");
    EXPECT_EQ(shown[1].text, "등록되지 않은 옵션입니다: 0000099999");
    EXPECT_FALSE(grid(*f).changedRows().isEmpty());
    EXPECT_EQ(SiteConfig_Get(D, S, "0000000193", "", ""), "사용함");
    // No leaves without saving.
    MessageBox::presetAnswers({MessageBox::No});
    EXPECT_TRUE(f->close());
}

TEST_P(ConfigEditorTest, PerMaterialDialogCreatesRowsOnceAndSaves)
{
    raw->exec("INSERT INTO BSCONFIG (CFG_CD, CFG_NM, DIS_CFG_NM, CFG_DOC, CFG_VAL, CFG_KIND, EDIT_KIND) "
              "VALUES ('0000009100', '시험', '시험 옵션', '설명글', 'X', '자재그룹', 'EDIT')");
    for (auto [g, v, uyn] : {std::tuple{1010, "A", "Y"}, {2010, "B", "Y"}, {3010, "C", "N"}})
        raw->exec("INSERT INTO BSCONFIG_ITEMG (CFG_CD, ITEMG_CD, CFG_VAL, UYN) VALUES ('0000009100', ?, ?, ?)",
                  {g, QString(v), QString(uyn)});
    // Values are bound, never pasted into the statement: a quote in a code matches nothing.
    EXPECT_EQ(ConfigOptions_CreateItemRows(*raw, D, S, "1-52P' OR '1'='1", "0000009100"), 0);
    EXPECT_EQ(ConfigOptions_CreateItemRows(*raw, D, S, "1-52P", "0000009100"), 2);
    EXPECT_EQ(ConfigOptions_CreateItemRows(*raw, D, S, "1-52P", "0000009100"), 0);
    EXPECT_EQ(SiteConfig_Get(D, S, "0000009100", "", "2001"), "");
    raw->exec("INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD) VALUES (?, ?, '0000009100')", {D, S});
    EXPECT_EQ(SiteConfig_Get(D, S, "0000009100", "", "2001"), "B");
    EXPECT_EQ(SiteConfig_Get(D, S, "0000009100", "", "3001"), ""); // group not offered

    TFB_BSCONFIG_ITEMG dlg;
    context(&dlg);
    dlg.CallCfgCd = "0000009100";
    dlg.CallItemCd = 2001;
    dlg.show();
    EXPECT_EQ(dlg.Lbl_Optionname->text(), "옵션명:시험 옵션");
    QcGridModel& b = *dlg.b_gr->model();
    ASSERT_EQ(b.rowCount(), 3);
    EXPECT_EQ(b.cellText(1, 2), "부순자갈 25mm(세종석산)");
    // Only the value is typed (a line, as the option's kind says); the code and the name are grey, the captions
    // plain, and the space bar types a blank.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            SCOPED_TRACE(QStringLiteral("%1,%2").arg(c).arg(r).toStdString());
            EXPECT_EQ(dlg.b_gr->cellEditable(c, r), r >= 1 && c == 2);
            if (r == b.currentRow() || b.colWidth(c) == 0)
                continue; // the current cell is aqua while focused; a hidden column is never drawn
            QcGrid::CellStyle style;
            dlg.b_gr->getCellColor(c, r, style);
            EXPECT_EQ(style.background, r >= 1 && c < 2 ? QColor(210, 211, 216) : QColor());
        }
    EXPECT_EQ(dlg.b_gr->editorKind(2, 1), GridEditor::Text);
    int key = Qt::Key_Space;
    dlg.b_gr->keyDown(key, Qt::NoModifier);
    EXPECT_EQ(key, Qt::Key_Space);
    EXPECT_EQ(b.currentRow(), 2);
    b.setCellText(2, 2, "Z");
    emit dlg.b_gr->cellChanged(2, 2);
    EXPECT_EQ(dlg.QSave(), "성공");
    EXPECT_EQ(SiteConfig_Get(D, S, "0000009100", "", "2001"), "Z");
    EXPECT_EQ(SiteConfig_Get(D, S, "0000009100", "", "1001"), "A");
}

TEST_P(ConfigEditorTest, DocumentsAndChoiceEditor)
{
    auto f = open("QCA_0002_01", 1001);
    // Nothing marked: both procedures still run, each with a single empty record, and the save is reported.
    EXPECT_EQ(f->QSave(), "성공");
    EXPECT_TRUE(MessageBox::shownTexts().contains("저장되었습니다!"));
    auto read = [](const QString& name) {
        QFile file(XmlPath + name);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return qcdb::SaveDocument::parse(file.readAll());
    };
    qcdb::SaveDocument doc = read("QM_BSCONFIG_ITEMG_SITE.xml");
    EXPECT_EQ(doc.root, "QM_BSCONFIG_ITEMG_SITE");
    ASSERT_EQ(doc.allRows().size(), 1);
    EXPECT_TRUE(doc.allRows()[0].fields.isEmpty());

    type(*f, "0000000007", "1");
    EXPECT_EQ(f->QSave(), "성공");
    doc = read("QM_BSCONFIG_ITEMG_SITE.xml");
    ASSERT_EQ(doc.allRows().size(), 1);
    QStringList names;
    for (const qcdb::SaveField& fld : doc.allRows()[0].fields)
        names << fld.name + "=" + fld.value;
    EXPECT_EQ(names.join(";"), "부문코드=000000000;SUBSITE_CD=00001;CFG_CD=0000000007;CFG_VAL=1;ITEM_CD=1001");
    EXPECT_TRUE(read("QM_BSCONFIG_SITE.xml").allRows()[0].fields.isEmpty()); // per-material rows go to their own

    // The drop-down: the value column and the descriptions; a column blank in every choice is not shown.
    const int val = Grid_ColByName(grid(*f), "CFG_VAL");
    const QcGrid::EditLink link = f->a_gr->editLink(val, f->rowOfCode("0000000007"));
    ASSERT_EQ(link.widget, f->CCombo2);
    link.setText("2");
    EXPECT_EQ(f->CCombo2->currentIndex(), 1);
    EXPECT_EQ(link.text(), "2");
    EXPECT_FALSE(f->CCombo2->treeView()->isColumnHidden(1));
    EXPECT_TRUE(f->CCombo2->treeView()->isColumnHidden(2));
    // A value that is not among the choices is kept when nothing is taken.
    link.setText("7");
    EXPECT_EQ(link.text(), "7");

    // Through the grid: a click opens the drop-down, taking a choice writes its value and marks the row.
    const int row = f->rowOfCode("0000000007");
    f->a_gr->editCell(val, row);
    ASSERT_TRUE(f->a_gr->isEditing());
    f->CCombo2->setCurrentIndex(2);
    emit f->CCombo2->activated(2);
    EXPECT_FALSE(f->a_gr->isEditing());
    EXPECT_EQ(Grid_GetCellByCol(grid(*f), "CFG_VAL", row), "3");
    EXPECT_TRUE(grid(*f).changedMark(row));
}

QC_INSTANTIATE_DB_SUITE(ConfigEditorTest);

} // namespace

} // namespace master_config_editor_test
