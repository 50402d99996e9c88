// The register's detail editor on the ERP stand-in (SQLite, PostgreSQL and PostgreSQL through ODBC) at a site other
// than "00001": the rows and slot columns of the form's site, a typed value and a new row saved with their running
// numbers, a repeated pair refused before saving, a failed save said once with the input kept, the design-code dialog
// and where it opens, "단위삭제" of the rows picked in the grid, the order items behind the radio buttons and the field
// chooser under the grid-settings stem.
#include "ErpFormFixture.h"
#include "common/DataModuleTest.h"
#include "common/Shots.h"
#include "framework/MessageBox.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/RunState.h"
#include "shipping/core/ErpPlanFixture.h"
#include "shipping/erpgrid/ErpGrid.h"
#include "shipping/erpgrid/Tchecklistpopup.h"
#include "shipping/erpgrid/core/ErpRows.h"
#include "shipping/register/TKJ_SIBANDBAE.h"
#include "shipping/register/core/DetailRegister.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace shipping_detail_editor_form_test {

namespace {

const QString kD = plantest::kDept, kS = QStringLiteral("00002");

class DetailEditorForm : public erpformtest::ErpFormFixture
{
protected:
    // The field chooser and the order items keep their INI files in a folder of the test's own.
    void SetUp() override
    {
        savedIniPath = IniPath;
        IniPath = qctest::tempDir() + "/INI/";
        QDir(IniPath).removeRecursively();
        QDir().mkpath(IniPath);
        ErpFormFixture::SetUp();
    }
    void TearDown() override
    {
        delete form;
        form = nullptr;
        ErpFormFixture::TearDown();
        IniPath = savedIniPath;
    }
    void seedErp(qcdb::QcDatabase& db) override
    {
        shipping::ensureDetailColumns(db);
        db.exec(
            "INSERT INTO 시방배합표 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 설계구분, 설계일자) VALUES (?, ?, 3, "
            "'25-01', '일반', '2026-03-01')",
            {kD, kS});
        for (const auto& [product, sizeName] :
             QList<QPair<QString, QString>>{{"300123", "25-24-150"}, {"300124", "25-24-80"}, {"300125", "25-21-120"}})
            db.exec(
                "INSERT INTO 제품등록 (부문코드, 제품코드, 제품명, 호칭, 규격명) VALUES (?, ?, '레미콘', '보통', ?)",
                {kD, product, sizeName});
        db.exec("INSERT INTO 시방배합표디테일 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 일련번호, 제품코드, 설계코드, "
                "WC, SA, 배합1, 배합4, 배합6) VALUES (?, ?, 3, '25-01', 0, '300123', '0001', 52.5, 47.1, 320, 175, "
                "820)",
                {kD, kS});
        db.exec("INSERT INTO 시방배합표디테일_SequenceNumbers (부문코드, SUBSITE_CD, 구분, 일련번호) VALUES (?, ?, "
                "'레미콘25-01', 0)",
                {kD, kS});
    }
    TKJ_SIBANDBAE* open()
    {
        form = new TKJ_SIBANDBAE;
        form->MyBuMunCode = kD;
        form->MySubsiteCd = kS;
        form->Edt_SubSite_cd = kS;
        form->Start_Edit->setText("25-01");
        form->resize(1400, 420);
        form->show();
        return form;
    }
    void add(const QString& product, const QVariant& code)
    {
        erpgrid::ErpRows& r = *form->QSIBANDBAE_DETAIL;
        const int row = r.appendRow();
        r.setValue(row, "등록제품코드", product);
        r.setValue(row, "제품코드", product.mid(2, 4));
        r.setValue(row, "설계코드", code);
        r.setValue(row, "WC", 48);
        r.post();
    }
    QStringList stored()
    {
        QStringList out;
        const qcdb::RowSet rs =
            erp->select("SELECT 제품코드, 설계코드, 일련번호, WC FROM 시방배합표디테일 WHERE 부문코드 = ? AND "
                        "SUBSITE_CD = ? ORDER BY 제품코드, 설계코드",
                        {kD, kS});
        for (int i = 0; i < rs.size(); ++i)
            out << rs.text(i, "제품코드") + "/" + rs.text(i, "설계코드") + "#" + rs.text(i, "일련번호") + " " +
                       QString::number(rs.value(i, "WC").toDouble());
        return out;
    }
    // The products of the rows in the grid's order.
    QStringList shownProducts() const
    {
        QStringList out;
        for (int r = 0; r < form->QSIBANDBAE_DETAIL->rowCount(); ++r)
            out << form->QSIBANDBAE_DETAIL->text(r, "제품코드");
        return out;
    }
    // A click on a row of the grid as the user makes it (Ctrl held: the row is added to the picked ones).
    void clickRow(int row, Qt::KeyboardModifiers mods)
    {
        erpgrid::ErpGrid* g = form->DBGrid1;
        const QPoint at = g->cellRect(g->modelColumn(2), row + 1).center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, at, g->viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, mods);
            QApplication::sendEvent(g->viewport(), &e);
        }
    }
    TKJ_SIBANDBAE* form = nullptr;
    QString savedIniPath;
};

TEST_P(DetailEditorForm, ShowsTheSiteRowsAndSavesWithNumbers)
{
    open();
    EXPECT_EQ(form->DBEdit1->text(), "일반");
    ASSERT_EQ(form->QSIBANDBAE_DETAIL->rowCount(), 1);
    QStringList titles;
    for (int c = 0; c < form->DBGrid1->columnCount(); ++c)
        titles << form->DBGrid1->columnTitleText(c);
    EXPECT_EQ(titles.mid(0, 7), QStringList({"제품코드", "설계코드", "호칭", "규격명", "W/C", "S/a", "C1"}));
    EXPECT_EQ(titles.mid(titles.size() - 2), QStringList({"공기량", "특기사항"}));
    EXPECT_EQ(form->QSIBANDBAE_DETAIL->displayText(0, form->QSIBANDBAE_DETAIL->fieldIndex("WC")), "52.5");

    form->QSIBANDBAE_DETAIL->setValue(0, "WC", 51);
    form->QSIBANDBAE_DETAIL->post();
    add("300124", "0002");
    add("300125", "0001");
    MessageBox::presetAnswers({MessageBox::Ok});
    EXPECT_TRUE(form->BitBtn4Click());
    qctest::grab(form, "register-detail-editor");
    EXPECT_EQ(stored(), QStringList({"300123/0001#0 51", "300124/0002#1 48", "300125/0001#2 48"}));
    EXPECT_FALSE(form->QSIBANDBAE_DETAIL->hasPendingChanges());
    EXPECT_TRUE(form->wrote());
}

TEST_P(DetailEditorForm, RepeatedPairAndFailedSaveKeepTheInput)
{
    open();
    add("310123", "0001"); // characters 3 to 6 as 300123's, the same design code
    MessageBox::presetAnswers({MessageBox::Ok});
    EXPECT_FALSE(form->BitBtn4Click());
    EXPECT_EQ(MessageBox::shownTexts().last(), "제품코드 0123에 대한 똑같은 설계코드가 존재합니다!");
    EXPECT_EQ(stored(), QStringList({"300123/0001#0 52.5"}));

    form->QSIBANDBAE_DETAIL->setValue(1, "설계코드", QVariant()); // the ERP refuses a NULL key
    form->QSIBANDBAE_DETAIL->post();
    form->QSIBANDBAE_DETAIL->setValue(0, "WC", 40);
    form->QSIBANDBAE_DETAIL->post();
    MessageBox::clear();
    MessageBox::presetAnswers({MessageBox::Ok});
    EXPECT_FALSE(form->BitBtn4Click());
    EXPECT_EQ(MessageBox::shownTexts().size(), 2); // the question and the one failure
    EXPECT_EQ(stored(), QStringList({"300123/0001#0 52.5"}));
    EXPECT_EQ(form->QSIBANDBAE_DETAIL->rowCount(), 2);
    EXPECT_EQ(form->QSIBANDBAE_DETAIL->value(0, "WC").toDouble(), 40);
}

TEST_P(DetailEditorForm, DesignCodeDialogChangesTheCurrentRow)
{
    open();
    form->QSIBANDBAE_DETAIL->setCurrentRow(0);
    TFmProgram::ExecDialog = [](QDialog* d) {
        auto* e = qobject_cast<TKJ_SIBANDBAE_CODE_Edit*>(d);
        if (!e)
            return int(QDialog::Rejected);
        e->show();
        EXPECT_EQ(e->ListBox1->count(), 1);
        EXPECT_EQ(e->JeaPum_cd_Lbl->text(), "제품코드 : 0123");
        e->S_CODE->setText("0007");
        // At the screen's left edge, no lower than the grid's top.
        EXPECT_EQ(e->x(), e->screen()->geometry().left());
        EXPECT_LE(e->y(), std::max(e->screen()->geometry().top(),
                                   e->parentWidget()->findChild<erpgrid::ErpGrid*>()->mapToGlobal(QPoint(0, 0)).y()));
        return int(QDialog::Accepted);
    };
    form->Btn_SerkeCdClick();
    TFmProgram::ExecDialog = nullptr;
    EXPECT_EQ(form->QSIBANDBAE_DETAIL->text(0, "설계코드"), "0007");
    MessageBox::presetAnswers({MessageBox::Ok});
    EXPECT_TRUE(form->BitBtn4Click());
    EXPECT_EQ(stored(), QStringList({"300123/0007#0 52.5"}));
}

// The design-code dialog opens at the screen's left edge and the grid's top, moved up so that it ends 50 pixels above
// the screen's bottom.
TEST(DetailEditorCodeDialog, OpensBesideTheGridAboveTheScreensBottom)
{
    const QRect screen(0, 0, 1920, 1080);
    struct Case
    {
        int gridTop, height;
        QPoint at;
    } cases[] = {
        {120, 300, {0, 120}}, // room below the grid
        {800, 300, {0, 730}}, // 1080 - 50 - 300
        {730, 300, {0, 730}}, // just fits
        {100, 1200, {0, 0}},  // taller than the screen: its top stays on it
    };
    for (const Case& c : cases)
        EXPECT_EQ(TKJ_SIBANDBAE_CODE_Edit::placeAt(c.gridTop, c.height, screen), c.at) << c.gridTop << " " << c.height;
    EXPECT_EQ(TKJ_SIBANDBAE_CODE_Edit::placeAt(900, 300, QRect(1920, 0, 1280, 1024)), QPoint(1920, 674));
}

// "단위삭제": two or more rows picked in the grid go together and the row after the last of them becomes current;
// fewer, the current row goes; Cancel deletes nothing. The deletions are written by "저장".
TEST_P(DetailEditorForm, UnitDeleteTakesThePickedRows)
{
    for (const char* product : {"300124", "300125", "300126", "300127"})
        erp->exec(
            "INSERT INTO 시방배합표디테일 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 일련번호, 제품코드, 설계코드) "
            "VALUES (?, ?, 3, '25-01', 1, ?, '0001')",
            {kD, kS, QString::fromLatin1(product)});
    open();
    ASSERT_EQ(shownProducts(), QStringList({"0123", "0124", "0125", "0126", "0127"}));
    struct Case
    {
        const char* name;
        int plainClick; // -1: none
        int moveTo;     // the current row moved there afterwards (-1: stays)
        QList<int> ctrlClicks;
        int answer;
        QStringList left;
        QString current;
    };
    const QList<Case> cases{
        {"two picked", -1, -1, {0, 2}, MessageBox::Ok, {"0124", "0126", "0127"}, "0126"},
        {"three picked, the last row among them", -1, -1, {1, 2, 4}, MessageBox::Ok, {"0123", "0126"}, "0126"},
        {"one picked, another current", 1, 3, {}, MessageBox::Ok, {"0123", "0124", "0125", "0127"}, "0127"},
        {"one clicked row", 3, -1, {}, MessageBox::Ok, {"0123", "0124", "0125", "0127"}, "0127"},
        {"Cancel", -1, -1, {0, 2}, MessageBox::Cancel, {"0123", "0124", "0125", "0126", "0127"}, "0125"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->QSIBANDBAE_DETAIL->cancelChanges();
        form->Detail_Open();
        if (c.plainClick >= 0)
            clickRow(c.plainClick, Qt::NoModifier);
        for (int row : c.ctrlClicks)
            clickRow(row, Qt::ControlModifier);
        if (c.moveTo >= 0)
            form->QSIBANDBAE_DETAIL->setCurrentRow(c.moveTo);
        MessageBox::clear();
        MessageBox::presetAnswers({c.answer});
        form->BitBtn5->click();
        ASSERT_EQ(MessageBox::shown().size(), 1);
        EXPECT_EQ(MessageBox::shown().first().text, "자료를 삭제하시겠습니까?");
        EXPECT_EQ(MessageBox::shown().first().caption, "자료삭제");
        EXPECT_EQ(shownProducts(), c.left);
        EXPECT_EQ(form->QSIBANDBAE_DETAIL->currentValue("제품코드").toString(), c.current);
        if (c.answer == MessageBox::Ok) {
            EXPECT_TRUE(form->DBGrid1->model()->selectedRows().isEmpty()) << "the picked rows are let go";
        }
        EXPECT_EQ(stored().size(), 5) << "nothing is written before 저장";
    }
    form->Detail_Open();
    clickRow(0, Qt::ControlModifier);
    clickRow(2, Qt::ControlModifier);
    MessageBox::presetAnswers({MessageBox::Ok, MessageBox::Ok});
    form->BitBtn5->click();
    EXPECT_TRUE(form->BitBtn4Click());
    EXPECT_EQ(stored(), QStringList({"300124/0001#1 0", "300126/0001#1 0", "300127/0001#1 0"}));
}

// The order of the rows follows the hidden order items, which the radio buttons tick: restored from the INI file,
// kept (buttons included) when the save question is cancelled, changed after No, and stored at closing.
TEST_P(DetailEditorForm, OrderItemsFollowTheButtons)
{
    erp->exec("UPDATE 시방배합표디테일 SET 설계코드 = '0003' WHERE 제품코드 = '300123'");
    for (const auto& [product, code] : QList<QPair<QString, QString>>{{"300124", "0001"}, {"300125", "0002"}})
        erp->exec(
            "INSERT INTO 시방배합표디테일 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 일련번호, 제품코드, 설계코드) "
            "VALUES (?, ?, 3, '25-01', 1, ?, ?)",
            {kD, kS, product, code});
    const QString stem = QStringLiteral("레미콘시방배합표등록");
    QString read;
    Ini_ReadWrite(stem, "시방배합표", "검색순서", "규격명", "저장", read);
    open();
    EXPECT_TRUE(form->Gyuk_Menu->isChecked());
    EXPECT_TRUE(form->Gyuk_Radio->isChecked());
    EXPECT_FALSE(form->Jepum_cd_Menu->isChecked() || form->Serke_cd_Menu->isChecked());
    for (QAction* item : {form->Jepum_cd_Menu, form->Serke_cd_Menu, form->Gyuk_Menu})
        EXPECT_FALSE(item->isVisible()) << item->text().toStdString();
    EXPECT_EQ(shownProducts(), QStringList({"0125", "0124", "0123"})) << "25-21-120, 25-24-80, 25-24-150";

    form->QSIBANDBAE_DETAIL->setValue(0, "WC", 44);
    form->QSIBANDBAE_DETAIL->post();
    MessageBox::presetAnswers({MessageBox::Cancel});
    form->Serke_cd_Radio->click();
    EXPECT_TRUE(form->Gyuk_Menu->isChecked());
    EXPECT_TRUE(form->Gyuk_Radio->isChecked()) << "the buttons show the order the list kept";
    EXPECT_FALSE(form->Serke_cd_Radio->isChecked());
    EXPECT_EQ(shownProducts(), QStringList({"0125", "0124", "0123"}));
    EXPECT_TRUE(form->QSIBANDBAE_DETAIL->hasPendingChanges());

    MessageBox::presetAnswers({MessageBox::No});
    form->Serke_cd_Radio->click();
    EXPECT_TRUE(form->Serke_cd_Menu->isChecked());
    EXPECT_FALSE(form->Gyuk_Menu->isChecked() || form->Jepum_cd_Menu->isChecked());
    EXPECT_EQ(shownProducts(), QStringList({"0124", "0125", "0123"}));
    EXPECT_FALSE(form->QSIBANDBAE_DETAIL->hasPendingChanges());

    EXPECT_TRUE(form->close());
    Ini_ReadWrite(stem, "시방배합표", "검색순서", QString(), "불러오기", read);
    EXPECT_EQ(read, "설계코드");
}

// "항목선택" (F3) runs the field chooser under the grid-settings stem (kind name and caption): a field unticked there
// leaves the grid. The print button is never shown.
TEST_P(DetailEditorForm, FieldChooserUnderTheGridSettingsStem)
{
    open();
    EXPECT_EQ(form->Print_Item_menu->shortcut(), QKeySequence(Qt::Key_F3));
    EXPECT_FALSE(form->BitBtn2->isVisibleTo(form));
    QString key;
    TFmProgram::ExecDialog = [&key](QDialog* d) {
        auto* chooser = qobject_cast<erpgrid::Tchecklistpopup*>(d);
        if (!chooser)
            return int(QDialog::Rejected);
        key = chooser->INIFILENAME->text();
        for (int i = 0; i < chooser->CheckListBox1->count(); ++i)
            if (chooser->CheckListBox1->item(i)->text() == "WC")
                chooser->CheckListBox1->item(i)->setCheckState(Qt::Unchecked);
        return int(QDialog::Rejected);
    };
    form->Print_Item_menu->trigger();
    TFmProgram::ExecDialog = nullptr;
    EXPECT_EQ(key, "레미콘시방배합표");
    int wc = -1;
    for (int c = 0; c < form->DBGrid1->columnCount(); ++c)
        if (form->DBGrid1->columns().at(c).fieldName == "WC")
            wc = c;
    ASSERT_GE(wc, 0);
    EXPECT_FALSE(form->DBGrid1->columnShown(wc));
    EXPECT_TRUE(QFile::exists(TempIniPath + "레미콘시방배합표.INI"));
}

INSTANTIATE_TEST_SUITE_P(Erp, DetailEditorForm, ::testing::ValuesIn(plantest::erpBackends()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

} // namespace

} // namespace shipping_detail_editor_form_test
