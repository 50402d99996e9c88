// Every number cell of every program, as the program opens on the demo database: a text that is not a number is
// refused where it is typed and the cell keeps what it held; a number is kept without its blanks, whatever the cell
// held before (a form that put its old reading back would throw the typed one away). No form strips
// letters ("1a5" never becomes 15) and none keeps a text a calculation cannot read.
#include "ShellFixture.h"
#include "framework/MessageBox.h"
#include "framework/TFmProgram.h"
#include "shell/ProgramForms.h"
#include "widgets/QcGrid.h"
#include "widgets/core/CellValue.h"

#include <gtest/gtest.h>

#include <cmath>

namespace shell_number_cell_test {

namespace {

class NumberCellTest : public ShellFixture
{
};

struct Typed
{
    const char* text;
    double readAs; // NaN: refused
};

const Typed kTyped[] = {{"1a5", NAN}, {"5x0", NAN}, {"2,400", NAN}, {" 12 ", 12}, {"-0", 0}, {"1e3", NAN}, {"7.5", 7.5}};

// Whether a refusal names the cell as the user sees it: after the message's words a name, neither empty nor a bare
// unit ("%", "L") nor a column's whole paragraph of a caption.
bool namesACell(const QString& said)
{
    const qsizetype colon = said.indexOf(u':');
    if (colon < 0)
        return false;
    const QString name = said.mid(colon + 1).trimmed();
    static const QStringList units{"%", "L", "mm", "kg", "㎏", "㎥", "g"};
    return !name.isEmpty() && name.size() <= 60 && !units.contains(name);
}

// Types each text into a number cell and says what went wrong, if anything.
QString tryCell(QcGrid* grid, int col, int row)
{
    QcGridModel& g = *grid->model();
    const QString before = g.cellText(col, row);
    QStringList faults;
    for (const Typed& t : kTyped) {
        const QString typed = QString::fromUtf8(t.text);
        g.setCellText(col, row, before);
        if (!g.setCurrentCell(col, row))
            return QString();
        MessageBox::clear();
        grid->showEditor(&typed);
        if (!grid->isEditing())
            return QString();
        grid->commitEdit();
        if (grid->isEditing())
            grid->cancelEdit(); // a form's own check kept the editor open: nothing was written
        const QString now = g.cellText(col, row);
        if (std::isnan(t.readAs)) {
            if (now != before)
                faults << QStringLiteral("\"%1\" -> \"%2\"").arg(typed, now);
            else if (MessageBox::shownTexts().isEmpty())
                faults << QStringLiteral("\"%1\" refused without a word").arg(typed);
            else if (const QString said = MessageBox::shownTexts().constLast(); !namesACell(said))
                faults << QStringLiteral("\"%1\" refused as \"%2\"").arg(typed, said);
            continue;
        }
        // A number is kept: the cell holds it (in the cell's own digits), never what it held before nor the text as
        // typed with its blanks.
        double v = 0;
        const qsizetype point = now.indexOf(u'.');
        const int decimals = point < 0 ? 0 : int(now.size() - point - 1);
        if (!cellValue::readNumber(now, &v) || std::abs(v - t.readAs) > 0.5 * std::pow(10.0, -decimals) + 1e-9 ||
            now != now.trimmed())
            faults << QStringLiteral("\"%1\" -> \"%2\"").arg(typed, now);
    }
    g.setCellText(col, row, before);
    return faults.join(QStringLiteral(", "));
}

TEST_P(NumberCellTest, EveryNumberCellOfEveryProgramRefusesWhatIsNotANumber)
{
    int tried = 0;
    for (const QString& id : Program_Ids()) {
        if (!ProgramForms_IsBuilt(Program_FormClass(id)))
            continue;
        TNodeMenu node;
        node.PROG_CD = id;
        node.MODULE_CD = "NUM";
        node.PRODUCT_NM = QStringLiteral("레미콘");
        node.PRODUCT_CD = "1-52P";
        node.level = 2;
        if (!win->OpenProgram(node, id))
            continue;
        TFmProgram* form = TFmProgram::findOpen(id, node.MODULE_CD);
        if (!form)
            continue;
        for (QcGrid* grid : form->findChildren<QcGrid*>()) {
            const QcGridModel& g = *grid->model();
            // The rows of a grid of rows share their columns' rules: the first few show them.
            const int lastRow = std::min(g.rowCount(), g.fixedRows() + 3);
            for (int r = g.fixedRows(); r < lastRow; ++r) {
                for (int c = g.fixedCols(); c < g.colCount(); ++c) {
                    if (grid->cellFixed(c, r) || !grid->cellEditable(c, r) ||
                        grid->editorKind(c, r) != GridEditor::Float)
                        continue;
                    ++tried;
                    const QString fault = tryCell(grid, c, r);
                    EXPECT_TRUE(fault.isEmpty()) << id.toStdString() << " " << grid->objectName().toStdString()
                                                 << " [" << c << "," << r << "] " << grid->captionOf(c, r).toStdString()
                                                 << ": " << fault.toStdString();
                }
            }
        }
        MessageBox::clear();
    }
    EXPECT_GT(tried, 0);
}

QC_INSTANTIATE_DB_SUITE(NumberCellTest);

} // namespace

} // namespace shell_number_cell_test
