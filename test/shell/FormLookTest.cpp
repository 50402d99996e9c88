// How program forms stand in the main window at the screen sizes a plant's PC has: a header grid shows its rows whole
// from the first paint, and nothing of a form is drawn over another part of it. A picture of each form looked at is
// kept when asked.
#include "ShellFixture.h"
#include "common/Shots.h"
#include "fieldmix/plan/PAS_QCC_0006_02.h"
#include "framework/MessageBox.h"
#include "framework/TFmProgram.h"
#include "framework/core/GridAccess.h"
#include "framework/core/TERPSetData.h"
#include "framework/records/RecordForm.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "shell/ProgramForms.h"
#include "widgets/QcGrid.h"
#include "widgets/core/CellValue.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace shell_form_look_test {

namespace {

class FormLookTest : public ShellFixture
{
protected:
    TFmProgram* open(const QString& id)
    {
        const TNodeMenu node = menuNode(id, "LOK");
        MessageBox::clear();
        EXPECT_TRUE(win->OpenProgram(node, id)) << id.toStdString();
        TFmProgram* form = TFmProgram::findOpen(id, node.MODULE_CD);
        // The first paint comes before any click: what it shows is what is looked at.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        return form;
    }
    static int rowsHeight(const QcGrid* g)
    {
        int h = 0;
        for (int r = 0; r < g->model()->rowCount(); ++r)
            h += std::max(0, g->model()->rowHeight(r));
        return h;
    }
};

// A grid given a height of its own (a record's header) holds all its rows without a scroll bar of its own in the way,
// in every form, at the first paint: a header filled or given higher rows after it was laid out grows with them.
TEST_P(FormLookTest, EveryHeaderGridShowsItsRowsWholeOnTheFirstPaint)
{
    int looked = 0;
    for (const QString& id : Program_Ids()) {
        if (!ProgramForms_IsBuilt(Program_FormClass(id)))
            continue;
        TFmProgram* form = open(id);
        ASSERT_NE(form, nullptr) << id.toStdString();
        for (QcGrid* g : form->findChildren<QcGrid*>()) {
            if (!g->isVisible() || g->minimumHeight() != g->maximumHeight() || g->model()->rowCount() == 0)
                continue;
            ++looked;
            const QString where = id + u' ' + g->objectName();
            const int bar = g->horizontalScrollBar()->isVisible() ? g->horizontalScrollBar()->height() : 0;
            EXPECT_GE(g->viewport()->height(), rowsHeight(g) - 1 /* a last grid line */) << where.toStdString();
            EXPECT_FALSE(g->verticalScrollBar()->isVisible()) << where.toStdString();
            EXPECT_GE(g->height(), rowsHeight(g) + bar) << where.toStdString();
        }
        qctest::grab(win.get(), id);
        form->close();
        QApplication::processEvents();
    }
    EXPECT_GT(looked, 20);
}

// The field mix per shipment plan on the demo day that holds deliveries and grading rows.
void planDemoDay(TFmProgram& form)
{
    static_cast<TFQCC_0006_02&>(form).LoadDay(QStringLiteral("2026-03-10"));
}

// A remark or reading longer than its column: typed, it is refused at once, named as the user sees the cell (비고, the
// item and trial, the row; never the column), and stays in its editor to be shortened; put into the cell past the
// editor (a paste, an older record, a copy), the save refuses it the same way, writes nothing and keeps it on screen.
// The limit is the column's declared length, one per field (a number typed into a number cell is no longer than a
// reading besides). A text of the full length saves; the other records of the form stay as they were.
TEST_P(FormLookTest, ATextLongerThanItsColumnIsRefusedByItsCaption)
{
    struct Case
    {
        const char* id;
        const char* grid;
        const char* field; // header tag, or column of a grid of rows
        const char* row;   // the named row of that column; null: the first row
        const char* table;
        const char* column;
        const char* caption;
        const char* item = nullptr;             // a grid of items: the row that shows this item
        bool number = false;                    // a reading: the texts are digits
        const char* order = nullptr;            // the stored rows' order where the table's key says more than its code
        int rowAt = -1;                         // the row by its place where it has no name
        void (*prepare)(TFmProgram&) = nullptr; // brings the form to a record that has the cell
    };
    const Case cases[] = {
        {"QCB_0002_01", "a_gr", "REMARK", nullptr, "QM_QCB_0002", "REMARK", "비고"},
        {"QCB_0003_01", "a_gr", "REMARK", nullptr, "QM_QCB_0003", "REMARK", "비고"},
        {"QCB_0004_01", "a_gr", "REMARK", nullptr, "QM_QCB_0004", "REMARK", "비고"},
        {"QCB_0001_01", "e_gr", "2회", "비고", "QM_QCB_0001", "ION_REMARK2", "비고 2회"},
        {"QCC_0020_01", "a_gr", "REMARK", nullptr, "QM_QCC_0020", "REMARK", "비고"},
        // A slump row is named by its truck.
        {"QCC_0018_01", "c_gr", "REMARK", nullptr, "QM_QCC_0018_DETAIL", "REMARK", "12가3456 비고/검사일자"},
        // Test records: the header and a reading, saved to the record's table.
        {"QCA_0002_01", "a_gr", "LOTNO", nullptr, "QM_QCA_0002", "LOTNO", "로트번호"},
        {"QCA_0005_01", "c_gr", "1회", "W", "QM_QCA_0005", "W1", "추출에 사용된 잔골재 절대건조질량 (W) 1회", nullptr,
         true},
        // Acceptance: an item's trial and remark, named by the item.
        {"QC0_0001_01", "d_gr", "1회", nullptr, "QM_QC0_0001_INSPT", "TEST_VAL1", "표건밀도 1회", "표건밀도", true},
        {"QC0_0001_01", "d_gr", "비고", nullptr, "QM_QC0_0001_INSPT", "REMARK", "표건밀도 비고및시험기관", "표건밀도"},
        {"QC0_0029_01", "d_gr", "TEST_VAL1", nullptr, "QM_QC0_0029_INSPT", "TEST_VAL1", "전알칼리 1회", "전알칼리",
         true},
        {"QC0_0029_01", "d_gr", "REMARK", nullptr, "QM_QC0_0029_INSPT", "REMARK", "전알칼리 비고", "전알칼리"},
        // Forms that put their documents together themselves: a cell held to the column the form copies it to.
        {"QCC_0005_01", "a_gr", "REMARK", nullptr, "QM_QCC_0005", "REMARK", "비고"},
        {"QCC_0016_01", "d_gr", "자재2", "비고", "QM_QCC_0016", "REMARK2", "비고 자재2"},
        {"QCC_0016_01", "d_gr", "자재1", "사용자재", "QM_QCC_0016", "USE_ITEM_NM1", "사용자재 자재1"},
        // Product option sets: an option's value is a row of the values table, named by its grid's row and option.
        {"QCD_0005_01", "in_f_gr", "최대로트수", nullptr, "QM_QCD_0005_CFG_KIJUN", "CFG_VALUE", "사용유무 최대로트수",
         nullptr, true, "IN_CD, CFG_KIND, CFG_NM"},
        // The process log: an item by its item and column, the cycles and solids ratios of the day's grids by what
        // they are of (kept in the header's hidden cells).
        {"QCC_0014_01", "c_gr", "UB2_DEC", nullptr, "QM_QCC_0014", "UB2_DEC", "사용결합재 및 치환율 2 판정"},
        {"QCC_0014_01", "J_GR", "통과율작업시간", "고형분율오후", "QM_QCC_0014", "SOLID_C_A", "고형분율 오후"},
        {"QCC_0014_01", "k_gr", "관리주기", nullptr, "QM_QCC_0014", "JEAROW_CYCLE", "동하중검사 관리주기"},
        // The daily field mix: a grading value copied into the header's column of its row, a print symbol into its
        // slot's label, a mix's design code named by the mix.
        {"QCC_0006_01", "e_gr", "C", "G2", "QM_QCC_0006", "D1", "G2 표면수(%)", nullptr, true},
        {"QCC_0006_01", "c_gr", "C1", "출력기호", "QM_QCC_0006", "LBL_CEMENT1", "출력기호 C1"},
        {"QCC_0006_01", "c_gr", "SERKE_CD", nullptr, "QM_QCC_0006_DETAIL", "SERKE_CD", "25-24-150 설계코드", nullptr,
         false, nullptr, 2},
        // The field mix per shipment plan on its demo day: a delivery named by its plan number, a grading row of the
        // focused delivery by its place and time.
        {"QCC_0006_02", "Tb_gr", "RP_NM", nullptr, "QM_QCC_0008_DETAIL", "RP_NM", "예정NO 1 수신처", nullptr, false,
         "ISU_SQ", -1, planDemoDay},
        {"QCC_0006_02", "e_gr_0005_List", "A1", nullptr, "QM_QCC_0006_2", "A1", "1번째 입도(07:30) a1", nullptr, true,
         "IN_CD, SNO", -1, planDemoDay},
        // The mix design's tabs, each saved by a procedure of its own: an option (every option is a row of the
        // options' table, its value in one column) named by its label, a general standard likewise, in the trial mode's
        // form; a material standard whose column is longer in the design's own table; a base-data row named by its
        // slump; a trial record's stage.
        {"QCG_0001_01", "cfg_Chamgo_cfg_gr", "시험배치량", nullptr, "QM_QCG_0001_CFG_KIJUN", "CFG_VALUE", "시험배치량",
         nullptr, true, "IN_CD, CFG_KIND, CFG_NM"},
        {"QCG_0003_01", "st_kijun_ilban_gr", "공기량기준", nullptr, "QM_QCG_0001_ST_KIJUN", "KIJUN_VALUE", "공기량기준",
         nullptr, false, "IN_CD, SUNBUN"},
        {"QCG_0001_01", "item_kijun_gr", "REMARK", "시멘트1", "QM_QCG_0001_ITEM_KIJUN", "REMARK", "시멘트 1 비고",
         nullptr, false, "IN_CD, SUNBUN"},
        {"QCG_0001_01", "st_kijun_slump_gr", "SA_VALUE", nullptr, "QM_QCG_0001_SLUMP_KIJUN", "SA_VALUE",
         "슬럼프 80 보정값%", nullptr, true, "IN_CD, SUNBUN"},
        {"QCG_0001_01", "Chamgo_Danke_gr", "BIGO", nullptr, "QM_QCG_0001_SIHUM_DANKE", "BIGO", "-5 특기사항", nullptr,
         false, "IN_CD, S_IN_CD, DANKE_CD"},
        // The other mix-design forms, whose writers put their tables' documents together: a stage of a strength
        // relation, a value of a mix report named by its item and unit, a row of the report's materials, a material
        // of an option set.
        {"QCG_0004_01", "Wc_Danke_KangdoData_Gr", "REMARK", nullptr, "QM_QCG_0004_KANGDO", "REMARK", "구분 -5 비고",
         nullptr, false, "IN_CD, DANKE_CD"},
        {"QCG_0005_01", "in_d_gr", "AIR_KJ", nullptr, "QM_QCG_0005", "AIR_KJ", "공기량 %"},
        {"QCG_0005_01", "in_e_gr", "C1", nullptr, "QM_QCG_0005_JAERYO", "C1", "출력기호 시멘트", "출력기호", false,
         "IN_CD, GUBUN_CD"},
        {"QCG_0009_01", "in_c_gr", "ITEM_NM", nullptr, "QM_QCG_0009_ITEMKIJUN", "ITEM_NM", "시멘트 1 종류", "시멘트 1",
         false, "IN_CD, ITEM_KIJUN_NM"},
    };
    for (const Case& c : cases) {
        const QString id = QString::fromLatin1(c.id);
        SCOPED_TRACE(id.toStdString());
        int limit = 0;
        for (const qcdb::ColumnDef& col : TERPSetData::qc().columns(QString::fromLatin1(c.table)))
            if (col.name == QLatin1String(c.column))
                limit = col.maxLength();
        ASSERT_GT(limit, 0);
        auto* form = dynamic_cast<RecordForm*>(open(id));
        ASSERT_NE(form, nullptr);
        if (c.prepare)
            c.prepare(*form);
        ASSERT_FALSE(form->openCode().isEmpty()) << "no demo record";
        const QString code = form->openCode();
        auto* grid = form->findChild<QcGrid*>(QString::fromLatin1(c.grid));
        ASSERT_NE(grid, nullptr);
        // A grid on a tab of its own is shown as a user opens it (the tab reads its page then).
        for (QWidget* w = grid; w && w != form; w = w->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
                if (tabs->indexOf(w) >= 0)
                    tabs->setCurrentWidget(w);
        QApplication::processEvents();
        QcGridModel& g = *grid->model();
        QPoint at;
        TCellColRow named;
        Grid_NamedCell(g, QString::fromUtf8(c.field), named);
        if (QString::fromLatin1(c.grid) == u"a_gr" || (named.Col >= 0 && !c.row && c.rowAt < 0 && !c.item)) {
            at = QPoint(named.Col, named.Row);
        } else {
            at = QPoint(Grid_ColByName(g, QString::fromUtf8(c.field)), c.rowAt >= 0 ? c.rowAt
                                                                       : c.row
                                                                           ? Grid_RowByName(g, QString::fromUtf8(c.row))
                                                                           : g.fixedRows());
            for (int r = g.rowCount() - 1; c.item && r >= g.fixedRows(); --r)
                for (int col = 0; col < g.colCount(); ++col)
                    if (g.cellText(col, r).simplified() == QString::fromUtf8(c.item))
                        at.setY(r); // the first row showing the item
        }
        ASSERT_GE(at.x(), 0) << g.columnHeaders().join(u'|').toStdString();
        ASSERT_LT(at.y(), g.rowCount());
        const QString table = QString::fromLatin1(c.table);
        const QString keyCol = c.order                      ? QString::fromLatin1(c.order)
                               : table.endsWith(u"_DETAIL") ? QStringLiteral("SUB_IN_CD")
                               : table.endsWith(u"_INSPT")  ? QStringLiteral("IN_CD, INSPT_ITEM_CD")
                                                            : QStringLiteral("IN_CD");
        const auto storedRows = [&] {
            return TERPSetData::qc().select("SELECT * FROM " + table + " WHERE 부문코드 = ? ORDER BY " + keyCol,
                                            {BuMunCode});
        };
        const qcdb::RowSet before = storedRows();
        const QString was = g.cellText(at.x(), at.y());
        const QString tooLong = QString(limit + 1, QChar(c.number ? u'1' : u'가'));
        const auto said = [&](int most) {
            return QStringLiteral("%1 항목은 %2자까지 입력할 수 있습니다. (입력한 글자 수: %3)")
                .arg(QString::fromUtf8(c.caption))
                .arg(most)
                .arg(limit + 1);
        };
        const QString expected = said(limit);
        // A number typed into a number cell is held to a reading's length besides, where its column is longer.
        const bool numberCell = grid->editorKind(at.x(), at.y()) == GridEditor::Float;
        const QString typedSaid = numberCell ? said(std::min(limit, cellValue::kNumberLength)) : expected;

        // Typed: refused at once, the editor keeps the text, the cell what it held.
        MessageBox::clear();
        g.setCurrentCell(at.x(), at.y());
        grid->showEditor(&tooLong);
        ASSERT_TRUE(grid->isEditing());
        EXPECT_FALSE(grid->commitEdit());
        EXPECT_TRUE(grid->isEditing());
        EXPECT_EQ(MessageBox::shownTexts(), QStringList{typedSaid});
        EXPECT_EQ(g.cellText(at.x(), at.y()), was);
        grid->cancelEdit();

        // Past the editor: the save says the same, writes nothing and keeps the text.
        g.setCellText(at.x(), at.y(), tooLong);
        MessageBox::clear();
        QString status;
        form->Record_Save(status);
        EXPECT_NE(status, u"성공");
        EXPECT_EQ(MessageBox::shownTexts(), QStringList{expected});
        EXPECT_EQ(g.cellText(at.x(), at.y()), tooLong);
        EXPECT_TRUE(form->isModified());
        const qcdb::RowSet after = storedRows();
        ASSERT_EQ(after.size(), before.size());
        for (int r = 0; r < before.size(); ++r)
            for (const QString& col : before.columns)
                EXPECT_EQ(after.text(r, col), before.text(r, col)) << col.toStdString();

        // The full length is the column's: it saves and reads back whole.
        const QString full = QString(limit, QChar(c.number ? u'2' : u'나'));
        g.setCellText(at.x(), at.y(), full);
        MessageBox::clear();
        form->Record_Save(status);
        EXPECT_EQ(status, u"성공") << MessageBox::shownTexts().join(u'|').toStdString();
        const qcdb::RowSet saved = storedRows();
        int holding = 0;
        for (int r = 0; r < saved.size(); ++r)
            holding += saved.text(r, QString::fromLatin1(c.column)) == full ? 1 : 0;
        EXPECT_EQ(holding, 1);
        // The open record's rows; where the record is a day of rows, the row the text was saved in and the rows
        // stored under the same code (a delivery's grading rows, saved together).
        QString savedUnder;
        for (int r = 0; r < saved.size(); ++r)
            if (saved.text(r, QString::fromLatin1(c.column)) == full)
                savedUnder = saved.text(r, "IN_CD");
        for (int r = 0; r < saved.size(); ++r) {
            if (saved.text(r, "IN_CD") == code || saved.text(r, QString::fromLatin1(c.column)) == full ||
                (!savedUnder.isEmpty() && saved.text(r, "IN_CD") == savedUnder))
                continue;
            for (const QString& col : before.columns)
                EXPECT_EQ(saved.text(r, col), before.text(r, col)) << col.toStdString();
        }
        form->close();
        QApplication::processEvents();
    }
}

// Sibling widgets of a layout that overlap: one is drawn over the other. Empty when none do.
QStringList overlaps(QWidget* root)
{
    QStringList found;
    QList<QWidget*> all = root->findChildren<QWidget*>();
    all.prepend(root);
    for (QWidget* w : all) {
        if (!w->isVisible() || !w->layout())
            continue;
        QList<QWidget*> laid;
        for (QWidget* c : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (c->isVisible() && w->layout()->indexOf(c) >= 0)
                laid << c;
        // Widgets of nested layouts stand in their own rectangles too.
        for (QWidget* c : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (c->isVisible() && !laid.contains(c) && !c->isWindow() && c->parentWidget() == w) {
                QLayoutItem* item = nullptr;
                for (QLayout* l : w->layout()->findChildren<QLayout*>())
                    if (l->indexOf(c) >= 0)
                        item = l->itemAt(l->indexOf(c));
                if (item)
                    laid << c;
            }
        for (int i = 0; i < laid.size(); ++i)
            for (int j = i + 1; j < laid.size(); ++j)
                if (laid[i]->geometry().intersects(laid[j]->geometry()))
                    found << laid[i]->objectName() + u'(' + QString::fromLatin1(laid[i]->metaObject()->className()) +
                                 u')' + QStringLiteral(" over ") + laid[j]->objectName() + u'(' +
                                 QString::fromLatin1(laid[j]->metaObject()->className()) + u')';
    }
    return found;
}

// The batch-record form and the mix-report form in the main window at the sizes a plant's PC has, with the menu out
// and with the record list pinned in an earlier run: no widget of the form is drawn over another (a window smaller
// than the form cuts it at the edge instead of squeezing it), and the mix-report form opens with its list of reports
// out, whole.
TEST_P(FormLookTest, FormsStandWholeInTheWindowAtCommonSizes)
{
    const QList<QSize> sizes = {QSize(1000, 700), QSize(1366, 768), QSize(1280, 720), QSize(1024, 768),
                                QSize(800, 600)};
    for (const QString& id : {QStringLiteral("QCC_0017_01"), QStringLiteral("QCG_0005_01")}) {
        for (const QSize& size : sizes) {
            for (int variant : {0, 1, 2}) {
                const QString name = QStringLiteral("%1_%2x%3%4")
                                         .arg(id)
                                         .arg(size.width())
                                         .arg(size.height())
                                         .arg(variant == 1   ? "_menu"
                                              : variant == 2 ? "_pinned"
                                                             : "");
                SCOPED_TRACE(name.toStdString());
                win->resize(size);
                QApplication::processEvents();
                TFmProgram* form = open(id);
                ASSERT_NE(form, nullptr);
                auto* pin = form->findChild<QToolButton*>(QStringLiteral("AdvToolPanel1Lock"));
                if (variant == 2 && pin) {
                    pin->setChecked(true); // kept for the next opening
                    form->close();
                    QApplication::processEvents();
                    form = open(id);
                    pin = form->findChild<QToolButton*>(QStringLiteral("AdvToolPanel1Lock"));
                }
                if (variant == 1)
                    win->SlideOut();
                QApplication::processEvents();
                qctest::grab(win.get(), name);
                const QStringList over = overlaps(form);
                EXPECT_TRUE(over.isEmpty()) << over.join(u'|').toStdString();
                if (auto* record = dynamic_cast<RecordForm*>(form)) {
                    EXPECT_TRUE(record->isListOut());
                    auto* list = form->findChild<QWidget*>(QStringLiteral("AdvToolPanel1"));
                    ASSERT_NE(list, nullptr);
                    EXPECT_EQ(list->width(), 400);
                    EXPECT_LE(list->geometry().right(), form->width());
                }
                if (pin)
                    pin->setChecked(false);
                win->SlideIn();
                form->close();
                QApplication::processEvents();
            }
        }
    }
}

// A long remark typed in figures is prose, not a figure: its column keeps its width, so the header does not run past
// the window.
TEST_P(FormLookTest, ARemarkOfFiguresKeepsItsColumn)
{
    for (const QString& id : {QStringLiteral("QCB_0002_01"), QStringLiteral("QCC_0020_01")}) {
        SCOPED_TRACE(id.toStdString());
        auto* form = dynamic_cast<RecordForm*>(open(id));
        ASSERT_NE(form, nullptr);
        auto* grid = form->findChild<QcGrid*>(QStringLiteral("a_gr"));
        ASSERT_NE(grid, nullptr);
        TCellColRow rec;
        Grid_NamedCell(*grid->model(), QStringLiteral("REMARK"), rec);
        ASSERT_GE(rec.Col, 0);
        const int width = grid->model()->colWidth(rec.Col);
        const QString text = QString(150, QChar(u'7'));
        grid->model()->setCurrentCell(rec.Col, rec.Row);
        grid->showEditor(&text);
        ASSERT_TRUE(grid->commitEdit());
        QApplication::processEvents();
        EXPECT_EQ(grid->model()->cellText(rec.Col, rec.Row), text);
        EXPECT_EQ(grid->model()->colWidth(rec.Col), width);
        form->Record_Load(form->openCode()); // the remark is left unsaved
        form->close();
        QApplication::processEvents();
    }
}

QC_INSTANTIATE_DB_SUITE(FormLookTest);

} // namespace

} // namespace shell_form_look_test
