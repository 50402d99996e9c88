// The field settings on a database grid and the chooser dialog: stored widths and hidden fields reach the grid, the
// chooser offers the shown fields sorted and ticked, its ticks hide and show columns, and "초기화" brings the dialog
// back with every field ticked.
#include "common/FormFixture.h"
#include "framework/MessageBox.h"
#include "framework/core/RunState.h"
#include "qcdb/core/IniFile.h"
#include "shipping/erpgrid/ErpGrid.h"
#include "shipping/erpgrid/FieldSettings.h"
#include "shipping/erpgrid/Tchecklistpopup.h"
#include "shipping/erpgrid/core/ErpRows.h"
#include "shipping/erpgrid/core/FieldSettings.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>

namespace shipping_field_chooser_test {

using namespace erpgrid;

namespace {

class FieldChooserTest : public ::testing::Test
{
protected:
    FieldChooserTest()
    {
        TempIniPath = qctest::tempDir() + "/TEMP_INI/";
        QDir(TempIniPath).removeRecursively();
        QList<ErpField> fields;
        for (const char* n : {"순번", "WC", "혼화제명", "고형분율"}) {
            ErpField f;
            f.name = QString::fromUtf8(n);
            fields << f;
        }
        fields[1].label = "W/C";
        rows.openWith(fields, {{"1", "0.45", "AE", "0.8"}});
        grid.setRows(&rows);
    }
    IniFile ini() const { return IniFile(fieldSettingsFile("배차/일일")); }
    QStringList items(const Tchecklistpopup* d) const
    {
        QStringList out;
        for (int i = 0; i < d->CheckListBox1->count(); ++i)
            out << d->CheckListBox1->item(i)->text() +
                       (d->CheckListBox1->item(i)->checkState() == Qt::Checked ? "+" : "-");
        return out;
    }
    qctest::DialogAnswers answers;
    ErpRows rows;
    ErpGrid grid{"DBGrid1"};
};

TEST_F(FieldChooserTest, StoredSettingsReachTheGrid)
{
    ini().writeString("그리드필드", "W/C", "TRUE,85");
    ini().writeString("그리드필드", "순번", "FALSE");
    DBGrid_LoadFieldSettings("배차/일일", &grid, false, "아스콘", true, true);
    EXPECT_EQ(grid.model()->colWidth(grid.modelColumn(1)), 85);
    EXPECT_EQ(grid.model()->colWidth(grid.modelColumn(0)), 0);
    EXPECT_EQ(grid.model()->colWidth(grid.modelColumn(2)), 0); // 혼화제명 for another product kind
    EXPECT_EQ(ini().readString("그리드필드", "W/C"), "TRUE");

    // A width dragged on screen is stored by the saving call.
    grid.setColumnWidth(1, 99);
    DBGrid_LoadFieldSettings("배차/일일", &grid, true, "아스콘", true, true);
    EXPECT_EQ(ini().readString("그리드필드사이즈", "W/C"), "99");
    EXPECT_EQ(ini().readString("그리드필드", "순번"), "FALSE");
}

TEST_F(FieldChooserTest, TheChooserHidesUntickedFieldsAndItsResetTicksEveryField)
{
    int shown = 0;
    answers.dialogs([&](QDialog* d) {
        auto* c = static_cast<Tchecklistpopup*>(d);
        ++shown;
        EXPECT_EQ(c->windowTitle(), "출력항목선택설정");
        EXPECT_EQ(c->INIFILENAME->text(), "배차/일일");
        EXPECT_EQ(c->keyHint(), "배차일일");
        if (shown == 1) {
            EXPECT_EQ(items(c), (QStringList{"W/C+", "고형분율+", "순번+", "혼화제명+"}));
            c->CheckListBox1->item(0)->setCheckState(Qt::Unchecked);
            c->CheckListBox1->item(2)->setCheckState(Qt::Unchecked);
            return int(QDialog::Rejected); // "돌아가기"
        }
        if (shown == 2) {
            EXPECT_EQ(items(c), (QStringList{"W/C-", "고형분율+", "순번-", "혼화제명+"}));
            c->N1->trigger(); // "초기화"
            return c->result();
        }
        EXPECT_EQ(items(c), (QStringList{"W/C+", "고형분율+", "순번+", "혼화제명+"}));
        return int(QDialog::Rejected);
    });
    PrintFields_Choose("배차/일일", &grid, true, "레미콘");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(grid.model()->colWidth(grid.modelColumn(1)), 0);
    EXPECT_EQ(grid.model()->colWidth(grid.modelColumn(0)), 0);
    EXPECT_GT(grid.model()->colWidth(grid.modelColumn(3)), 0);

    PrintFields_Choose("배차/일일", &grid, true, "레미콘");
    EXPECT_EQ(shown, 3);
    for (int i = 0; i < grid.columnCount(); ++i)
        EXPECT_GT(grid.model()->colWidth(grid.modelColumn(i)), 0) << i;
}

// Ticks that cannot be written (a file stands where the settings folder should be) are said once and the chooser comes
// back with them; once the folder can be written the same ticks are kept.
TEST_F(FieldChooserTest, TicksThatCannotBeWrittenBringTheChooserBackWithThem)
{
    DBGrid_LoadFieldSettings("배차/일일", &grid, true, "레미콘", true, true); // the fields recorded once
    const QString folder = QDir::cleanPath(TempIniPath);
    int shown = 0;
    answers.dialogs([&](QDialog* d) {
        auto* c = static_cast<Tchecklistpopup*>(d);
        ++shown;
        if (shown == 1) {
            c->CheckListBox1->item(0)->setCheckState(Qt::Unchecked);
            QDir().rename(folder, folder + ".aside");
            QFile(folder).open(QIODevice::WriteOnly);
        } else {
            EXPECT_EQ(items(c), (QStringList{"W/C-", "고형분율+", "순번+", "혼화제명+"}));
            QFile::remove(folder);
            QDir().rename(folder + ".aside", folder);
        }
        return int(QDialog::Rejected);
    });
    MessageBox::clear();
    PrintFields_Choose("배차/일일", &grid, true, "레미콘");
    EXPECT_EQ(shown, 2);
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_TRUE(MessageBox::shown().first().text.contains("파일을 저장할 수 없습니다"));
    EXPECT_EQ(ini().readString("그리드필드", "W/C"), "FALSE");
    EXPECT_EQ(grid.model()->colWidth(grid.modelColumn(1)), 0);
}

} // namespace

} // namespace shipping_field_chooser_test
