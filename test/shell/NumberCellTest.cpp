// Every number cell of every program, as the program opens on the demo database: a text that is not a number is
// refused where it is typed and the cell keeps what it held; a number is kept without its blanks, whatever the cell
// held before (a form that put its old reading back would throw the typed one away). No form strips
// letters ("1a5" never becomes 15), none keeps a text a calculation cannot read and none a number longer than a
// reading. One test per program and backend, each on a window of its own: what one program leaves behind (a form that
// may not be left, a record typed into) decides nothing about another.
#include "ShellFixture.h"
#include "framework/MessageBox.h"
#include "framework/TFmProgram.h"
#include "framework/core/GridAccess.h"
#include "shell/ProgramForms.h"
#include "widgets/QcGrid.h"
#include "widgets/core/CellValue.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace shell_number_cell_test {

namespace {

// "<program>@<backend>": each program of the program list that has a form, on each backend.
std::vector<std::string> programParams()
{
    std::vector<std::string> out;
    for (const std::string& backend : qctest::testBackends())
        for (const QString& id : Program_Ids())
            if (ProgramForms_IsBuilt(Program_FormClass(id)))
                out.push_back(id.toStdString() + '@' + backend);
    return out;
}

class NumberCellTest : public ShellFixture
{
protected:
    std::string backend() const override { return GetParam().substr(GetParam().find('@') + 1); }
    QString programId() const { return QString::fromStdString(GetParam().substr(0, GetParam().find('@'))); }
};

struct Typed
{
    const char* text;
    double readAs; // NaN: refused
};

// The last is a key held down: longer than any reading, refused by its length.
const Typed kTyped[] = {{"1a5", NAN}, {"5x0", NAN}, {"2,400", NAN}, {" 12 ", 12},
                        {"-0", 0},    {"1e3", NAN}, {"7.5", 7.5},   {"123456789012345678901234567890", NAN}};

// Whether a refusal names the cell as the user sees it: after the message's words (before them, in a refusal by the
// length: "… 항목은 20자까지 …") a name, neither empty nor a bare unit ("%", "L") nor a column's whole paragraph of a
// caption.
bool namesACell(const QString& said)
{
    const qsizetype colon = said.indexOf(u':'), length = said.indexOf(QStringLiteral(" 항목은 "));
    if (colon < 0 && length < 0)
        return false;
    const QString name = length >= 0 ? said.left(length).trimmed() : said.mid(colon + 1).trimmed();
    static const QStringList units{"%", "L", "mm", "kg", "㎏", "㎥", "g"};
    return !name.isEmpty() && name.size() <= 60 && !units.contains(name);
}

// Whether a refusal by the length gives a reading's length at most: a number cell takes no longer number than any
// other, whatever its column holds.
bool saysReadingLength(const QString& said)
{
    static const QRegularExpression length(QStringLiteral(" 항목은 (\\d+)자까지 입력할 수 있습니다"));
    const QRegularExpressionMatch m = length.match(said);
    return m.hasMatch() && m.captured(1).toInt() <= cellValue::kNumberLength;
}

// Cells where a rule of the program limits the number itself: a number outside it is refused or replaced with the
// rule's own words, and the cell holds what the rule leaves there; a number inside it is kept like any other.
struct Ruled
{
    const char* program;
    const char* grid;
    const char* column;  // the column's name in the grid (its header)
    const char* inside;  // a number the rule takes, typed with blanks: kept as that number
    const char* message; // the rule's words for a number outside it
    const char* leaves;  // what the cell then holds; nullptr: what it held
    // Whether the rule holds in this row; nullptr: in every row.
    bool (*inRow)(const TFmProgram& form, const QcGridModel& g, int row);
};

const Ruled kRuled[] = {
    // 결재칸수 is a whole number of approval boxes from 0 to 5: a print has no sixth box.
    {"QB_PRINT_IN", "a_gr", "결재칸수", " 4 ", "결재칸수는 0에서 5까지의 숫자로 입력하세요!", nullptr, nullptr},
    // The slump the base data are set for has no S/a correction: its row's 보정값 is 0, whatever is typed.
    {"QCG_0001_01", "st_kijun_slump_gr", "SA_VALUE", " 0 ", "기준Slump값과 동일하므로 보정값은 0 으로 처리합니다.", "0",
     [](const TFmProgram& form, const QcGridModel& g, int row) {
         const auto* base = form.findChild<QcGrid*>(QStringLiteral("st_kijun_ilban_gr"));
         const QString slump = base ? Grid_GetCellByCol(*base->model(), QStringLiteral("기준SLUMP"), 1) : QString();
         return !slump.isEmpty() && Grid_GetCellByCol(g, QStringLiteral("SLUMP"), row) == slump;
     }},
};

const Ruled* ruleOf(const TFmProgram& form, const QString& program, const QcGrid& grid, int col, int row)
{
    // The trial mix design is the same form as the specified one.
    const QString id = program == u"QCG_0003_01" ? QStringLiteral("QCG_0001_01") : program;
    for (const Ruled& r : kRuled)
        if (id == QLatin1String(r.program) && grid.objectName() == QLatin1String(r.grid) &&
            grid.model()->columnHeaders().value(col) == QString::fromUtf8(r.column) &&
            (!r.inRow || r.inRow(form, *grid.model(), row)))
            return &r;
    return nullptr;
}

// Types each text into a number cell and says what went wrong, if anything.
QString tryCell(QcGrid* grid, int col, int row, const Ruled* rule)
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
            else if (const QString said = MessageBox::shownTexts().constLast();
                     !namesACell(said) || (typed.size() > cellValue::kNumberLength && !saysReadingLength(said)))
                faults << QStringLiteral("\"%1\" refused as \"%2\"").arg(typed, said);
            continue;
        }
        // A number is kept: the cell holds it (in the cell's own digits), never what it held before nor the text as
        // typed with its blanks.
        double v = 0;
        const qsizetype point = now.indexOf(u'.');
        const int decimals = point < 0 ? 0 : int(now.size() - point - 1);
        const bool kept = cellValue::readNumber(now, &v) &&
                          std::abs(v - t.readAs) <= 0.5 * std::pow(10.0, -decimals) + 1e-9 && now == now.trimmed();
        const bool ruledOut = rule && MessageBox::shownTexts().contains(QString::fromUtf8(rule->message)) &&
                              now == (rule->leaves ? QString::fromUtf8(rule->leaves) : before);
        if (!kept && !ruledOut)
            faults << QStringLiteral("\"%1\" -> \"%2\"").arg(typed, now);
    }
    if (rule) {
        // The number the rule takes is kept, without its blanks.
        const QString typed = QString::fromUtf8(rule->inside);
        g.setCellText(col, row, before);
        g.setCurrentCell(col, row);
        MessageBox::clear();
        grid->showEditor(&typed);
        grid->commitEdit();
        if (grid->isEditing())
            grid->cancelEdit();
        double v = 0;
        if (const QString now = g.cellText(col, row);
            !cellValue::readNumber(now, &v) || v != typed.trimmed().toDouble() || now != now.trimmed())
            faults << QStringLiteral("\"%1\" -> \"%2\"").arg(typed, now);
    }
    g.setCellText(col, row, before);
    return faults.join(QStringLiteral(", "));
}

TEST_P(NumberCellTest, EveryNumberCellOfEveryProgramRefusesWhatIsNotANumber)
{
    const QString id = programId();
    const TNodeMenu node = menuNode(id, "NUM");
    ASSERT_TRUE(win->OpenProgram(node, id)) << MessageBox::shownTexts().join(u'|').toStdString();
    TFmProgram* form = TFmProgram::findOpen(id, node.MODULE_CD);
    ASSERT_NE(form, nullptr);
    for (QcGrid* grid : form->findChildren<QcGrid*>()) {
        const QcGridModel& g = *grid->model();
        // The rows of a grid of rows share their columns' rules: the first few show them.
        const int lastRow = std::min(g.rowCount(), g.fixedRows() + 3);
        for (int r = g.fixedRows(); r < lastRow; ++r) {
            for (int c = g.fixedCols(); c < g.colCount(); ++c) {
                if (grid->cellFixed(c, r) || !grid->cellEditable(c, r) || grid->editorKind(c, r) != GridEditor::Float)
                    continue;
                const QString fault = tryCell(grid, c, r, ruleOf(*form, id, *grid, c, r));
                EXPECT_TRUE(fault.isEmpty())
                    << id.toStdString() << " " << grid->objectName().toStdString() << " [" << c << "," << r << "] "
                    << grid->captionOf(c, r).toStdString() << ": " << fault.toStdString();
            }
        }
    }
    MessageBox::clear();
}

INSTANTIATE_TEST_SUITE_P(Program, NumberCellTest, ::testing::ValuesIn(programParams()),
                         [](const ::testing::TestParamInfo<std::string>& i) {
                             std::string name = i.param;
                             std::replace(name.begin(), name.end(), '@', '_');
                             return name;
                         });

} // namespace

} // namespace shell_number_cell_test
