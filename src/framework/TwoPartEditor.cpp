/*
 * Edits several named cells of a grid through one row of line edits joined by dashes. The
 * constructor builds the edits and chains Enter from one to the next; link() hands the grid the
 * callbacks by which open() loads the named cells and close() stores them again and returns the
 * joined text. m_parts, m_edits and m_labels are kept by position, so edit i always belongs to
 * part i, and the label at i - 1 stands before it. The grid pointer is used unchecked and must
 * stay valid as long as the editor does.
 */
#include "framework/TwoPartEditor.h"

#include "framework/core/GridAccess.h"
#include "widgets/core/CellColours.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

TwoPartEditor::TwoPartEditor(QcGrid* grid, Part first, Part second, QWidget* parent)
    : TwoPartEditor(grid, QList<Part>{std::move(first), std::move(second)}, QString(), parent)
{}

TwoPartEditor::TwoPartEditor(QcGrid* grid, const QList<Part>& parts, const QString& panelName, QWidget* parent)
    : QWidget(parent), m_grid(grid), m_parts(parts)
{
    setObjectName(panelName.isEmpty() ? QStringLiteral("No_Panel") : panelName);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, cellColours::kAqua);
    pal.setColor(QPalette::Base, cellColours::kAqua);
    setPalette(pal);
    for (int i = 0; i < m_parts.size(); ++i) {
        auto* e = new QLineEdit(this);
        e->setObjectName(m_parts[i].editName.isEmpty() ? QStringLiteral("NO%1_Edit").arg(i + 1) : m_parts[i].editName);
        e->setFrame(false);
        e->setPalette(pal);
        e->setMaxLength(m_parts[i].maxLength);
        m_edits << e;
        if (i > 0) {
            auto* l = new QLabel(QStringLiteral("-"), this);
            l->setObjectName(i == 1 ? QStringLiteral("No_Label") : QStringLiteral("No_Label%1").arg(i));
            m_labels << l;
        }
    }
    if (!m_edits.isEmpty())
        setFocusProxy(m_edits.first());
    for (int i = 0; i + 1 < m_edits.size(); ++i) {
        QLineEdit* next = m_edits[i + 1];
        connect(m_edits[i], &QLineEdit::returnPressed, this, [next] { next->setFocus(); });
    }
    if (!m_edits.isEmpty()) {
        connect(m_edits.last(), &QLineEdit::returnPressed, this, [this] {
            // The position is taken before the commit, so the step down starts from the edited
            // cell even if committing moves the cursor. A refused commit leaves the focus in the
            // edit, and on the last row the cursor stays.
            const int col = m_grid->model()->currentCol();
            const int row = m_grid->model()->currentRow();
            if (m_grid->commitEdit()) {
                m_grid->setFocus();
                if (row + 1 < m_grid->model()->rowCount())
                    m_grid->model()->setCurrentCell(col, row + 1);
            }
        });
    }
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
    const int h = fm.height() + 4;
    int x = 0;
    for (int i = 0; i < m_edits.size(); ++i) {
        if (i > 0) {
            QLabel* l = m_labels[i - 1];
            l->adjustSize();
            l->move(x + 1, 0);
            x = l->x() + l->width() + 1;
        }
        // Room for maxLength digits plus 7 pixels. With digits 8 wide, 4 characters give 4 * 8 + 7
        // = 39; a dash 5 wide then sits at 40 and the next edit starts at 46.
        const int w = m_parts[i].maxLength * fm.horizontalAdvance(QLatin1Char('1')) + 7;
        m_edits[i]->setGeometry(x, 0, w, h);
        x += w;
    }
}

void TwoPartEditor::open()
{
    QcGridModel& g = *m_grid->model();
    for (int i = 0; i < m_edits.size(); ++i)
        m_edits[i]->setText(Grid_GetNamed(g, m_parts[i].name).trimmed());
    layoutEdits();
    if (!m_edits.isEmpty())
        m_edits.first()->setFocus();
}

// Changes the grid as well as returning text. Empty parts keep their place in the result: "A1" and
// an empty second part give "A1 - ".
QString TwoPartEditor::close()
{
    QcGridModel& g = *m_grid->model();
    QStringList texts;
    for (int i = 0; i < m_edits.size(); ++i) {
        texts << m_edits[i]->text().trimmed();
        Grid_SetNamed(g, m_parts[i].name, texts.last());
    }
    return texts.join(QStringLiteral(" - "));
}

QcGrid::EditLink TwoPartEditor::link()
{
    QcGrid::EditLink l;
    l.widget = this;
    // The text the grid passes is ignored, because the named cells hold the parts. Both callbacks
    // capture this, so the link must not be used after the editor is gone.
    l.setText = [this](const QString&) { open(); };
    // The view asks for the text once, when the edit ends: the parts go into their named cells then.
    l.text = [this] { return close(); };
    l.takesEnter = true;
    return l;
}
