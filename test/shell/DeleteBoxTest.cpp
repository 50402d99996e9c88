// Every "삭제" box of every program's grids, as the program opens on the demo database: a row's box ticks and unticks
// from the keyboard (Space) and with the mouse, so that the grid's delete button finds the rows the user ticked.
// One test per program and backend, each on a window of its own.
#include "ShellFixture.h"
#include "framework/MessageBox.h"
#include "framework/TFmProgram.h"
#include "shell/ProgramForms.h"
#include "widgets/QcGrid.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <algorithm>

namespace shell_delete_box_test {

namespace {

std::vector<std::string> programParams()
{
    std::vector<std::string> out;
    for (const std::string& backend : qctest::testBackends())
        for (const QString& id : Program_Ids())
            if (ProgramForms_IsBuilt(Program_FormClass(id)))
                out.push_back(id.toStdString() + '@' + backend);
    return out;
}

class DeleteBoxTest : public ShellFixture
{
protected:
    std::string backend() const override { return GetParam().substr(GetParam().find('@') + 1); }
    QString programId() const { return QString::fromStdString(GetParam().substr(0, GetParam().find('@'))); }
};

// The column of a grid captioned "삭제": by its name, or by the caption its header rows show.
int deleteColumn(const QcGridModel& g)
{
    for (int c = 0; c < g.colCount(); ++c) {
        if (g.colWidth(c) <= 0)
            continue;
        if (g.columnHeaders().value(c) == u"삭제")
            return c;
        for (int r = 0; r < g.fixedRows() && r < g.rowCount(); ++r)
            if (g.cellText(c, r).simplified() == u"삭제")
                return c;
    }
    return -1;
}

void press(QcGrid* grid, int key)
{
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QString());
    QCoreApplication::sendEvent(grid, &e);
}

void click(QcGrid* grid, const QPoint& at)
{
    const QPointF global = grid->viewport()->mapToGlobal(QPointF(at));
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid->viewport(), &down);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid->viewport(), &up);
}

TEST_P(DeleteBoxTest, EveryDeleteBoxTicksByKeyAndMouse)
{
    const QString id = programId();
    const TNodeMenu node = menuNode(id, "DEL");
    ASSERT_TRUE(win->OpenProgram(node, id)) << MessageBox::shownTexts().join(u'|').toStdString();
    TFmProgram* form = TFmProgram::findOpen(id, node.MODULE_CD);
    ASSERT_NE(form, nullptr);
    for (QcGrid* grid : form->findChildren<QcGrid*>()) {
        // A grid that takes no input yet (a day without rows before 신규등록) ticks nothing either.
        if (!grid->isVisibleTo(form) || !grid->isEnabledTo(form))
            continue;
        QcGridModel& g = *grid->model();
        const int col = deleteColumn(g);
        if (col < 0)
            continue;
        const int lastRow = std::min(g.rowCount(), g.fixedRows() + 3);
        for (int r = g.fixedRows(); r < lastRow; ++r) {
            if (!g.hasCheckBox(col, r))
                continue;
            const std::string where =
                id.toStdString() + " " + grid->objectName().toStdString() + " row " + std::to_string(r);
            ASSERT_TRUE(g.setCurrentCell(col, r)) << where;
            const bool before = g.isChecked(col, r);
            press(grid, Qt::Key_Space);
            EXPECT_NE(g.isChecked(col, r), before) << where << ": Space";
            press(grid, Qt::Key_Space);
            EXPECT_EQ(g.isChecked(col, r), before) << where << ": Space again";
            grid->scrollToCell(col, r);
            const QRect cell = grid->cellRect(col, r);
            const QPoint at = g.cellText(col, r).isEmpty() ? cell.center() : QPoint(cell.left() + 9, cell.center().y());
            click(grid, at);
            EXPECT_NE(g.isChecked(col, r), before) << where << ": click";
            g.setChecked(col, r, before);
        }
    }
    MessageBox::clear();
}

INSTANTIATE_TEST_SUITE_P(Program, DeleteBoxTest, ::testing::ValuesIn(programParams()),
                         [](const ::testing::TestParamInfo<std::string>& i) {
                             std::string name = i.param;
                             std::replace(name.begin(), name.end(), '@', '_');
                             return name;
                         });

} // namespace

} // namespace shell_delete_box_test
