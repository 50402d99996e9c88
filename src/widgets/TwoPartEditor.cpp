/*
 * Lets two short texts be typed in one grid cell while each is kept in a named cell of its own.
 * The callbacks from link() drive it: setText loads both edits from the model through open(), and
 * text runs close(), which writes the parts back and returns them joined.
 */
#include "widgets/TwoPartEditor.h"

#include "framework/core/GridAccess.h"
#include "widgets/core/CellColours.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {


} // namespace

TwoPartEditor::TwoPartEditor(QcGrid* grid, Part first, Part second, QWidget* parent)
    : QWidget(parent), m_grid(grid), m_a(std::move(first)), m_b(std::move(second))
{
    setObjectName(QStringLiteral("No_Panel"));
    // Without the fill the panel would not paint its Window colour; Base is for the edits, which
    // share this palette.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, cellColours::kAqua);
    pal.setColor(QPalette::Base, cellColours::kAqua);
    setPalette(pal);
    m_first = new QLineEdit(this);
    m_first->setObjectName(QStringLiteral("NO1_Edit"));
    m_second = new QLineEdit(this);
    m_second->setObjectName(QStringLiteral("NO2_Edit"));
    m_label = new QLabel(QStringLiteral("-"), this);
    m_label->setObjectName(QStringLiteral("No_Label"));
    for (QLineEdit* e : {m_first, m_second}) {
        e->setFrame(false);
        e->setPalette(pal);
    }
    m_first->setMaxLength(m_a.maxLength);
    m_second->setMaxLength(m_b.maxLength);
    setFocusProxy(m_first);
    connect(m_first, &QLineEdit::returnPressed, this, [this] { m_second->setFocus(); });
    connect(m_second, &QLineEdit::returnPressed, this, [this] {
        // Taken before the commit, so the step down counts from the edited cell even if the commit
        // moves the cursor. After a refused commit nothing moves; on the last row just the focus
        // returns to the grid.
        const int col = m_grid->model()->currentCol();
        const int row = m_grid->model()->currentRow();
        if (m_grid->commitEdit()) {
            m_grid->setFocus();
            if (row + 1 < m_grid->model()->rowCount())
                m_grid->model()->setCurrentCell(col, row + 1);
        }
    });
    layoutEdits();
}

void TwoPartEditor::keyPressEvent(QKeyEvent* e)
{
    // An edit hands Enter on after acting on it; it must not reach the grid as a second move.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

void TwoPartEditor::layoutEdits()
{
    const QFontMetrics fm(font());
    // Room for maxLength digits plus 7 pixels: at 8 pixels a digit, a limit of 4 gives 39, and the
    // label starts at 40.
    const int w1 = m_a.maxLength * fm.horizontalAdvance(QLatin1Char('1')) + 7;
    const int w2 = m_b.maxLength * fm.horizontalAdvance(QLatin1Char('1')) + 7;
    const int h = fm.height() + 4;
    m_first->setGeometry(0, 0, w1, h);
    m_label->adjustSize();
    m_label->move(w1 + 1, 0);
    m_second->setGeometry(m_label->x() + m_label->width() + 1, 0, w2, h);
}

void TwoPartEditor::open()
{
    QcGridModel& g = *m_grid->model();
    m_first->setText(Grid_GetNamed(g, m_a.name).trimmed());
    m_second->setText(Grid_GetNamed(g, m_b.name).trimmed());
    // Measured again, as the font may have changed since the constructor ran.
    layoutEdits();
    m_first->setFocus();
}

// Not a plain read: each call writes both named cells. Two empty parts still give " - ".
QString TwoPartEditor::close()
{
    QcGridModel& g = *m_grid->model();
    const QString a = m_first->text().trimmed();
    const QString b = m_second->text().trimmed();
    Grid_SetNamed(g, m_a.name, a);
    Grid_SetNamed(g, m_b.name, b);
    return a + QStringLiteral(" - ") + b;
}

QcGrid::EditLink TwoPartEditor::link()
{
    QcGrid::EditLink l;
    l.widget = this;
    // The text passed in is ignored, because the parts are read from their own cells.
    l.setText = [this](const QString&) { open(); };
    // The view asks for the text once, when the edit ends: the parts go into their named cells then.
    l.text = [this] { return close(); };
    l.takesEnter = true;
    return l;
}
