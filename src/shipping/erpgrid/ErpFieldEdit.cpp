/*
 * Keeps a line edit and one field of the rows' current record in step. Typing marks the edit dirty
 * and puts the rows into editing; commit() writes the text later, on Enter, on loss of focus or
 * when the rows emit updateRecord. In the other direction, signals from the rows run refresh(),
 * which reloads the text and drops the dirty mark. The free functions hold the hint and colour
 * that other grid code reads from a control.
 */
#include "shipping/erpgrid/ErpFieldEdit.h"

#include <QKeyEvent>
#include <QPalette>

namespace erpgrid {

QString controlHint(const QWidget* control)
{
    if (!control)
        return QString();
    if (const auto* grid = qobject_cast<const QcGrid*>(control))
        return grid->model()->hint();
    return control->property("Hint").toString();
}

void setControlHint(QWidget* control, const QString& hint)
{
    if (auto* grid = qobject_cast<QcGrid*>(control))
        grid->model()->setHint(hint);
    else if (control)
        control->setProperty("Hint", hint);
}

int controlColor(const QWidget* control)
{
    if (!control)
        return kWhiteColor;
    // A stored colour wins over the palette, so kWindowColor reads back as that value and not as
    // the colour it is painted in.
    const QVariant c = control->property("Color");
    if (c.isValid())
        return c.toInt();
    return winFromColor(control->palette().color(QPalette::Base));
}

void setControlColor(QWidget* control, int winColor)
{
    if (!control)
        return;
    control->setProperty("Color", winColor);
    QPalette p = control->palette();
    p.setColor(QPalette::Base, winColor == kWindowColor ? QPalette().color(QPalette::Base) : colorFromWin(winColor));
    control->setPalette(p);
}

ErpFieldEdit::ErpFieldEdit(const QString& name, QWidget* parent) : QLineEdit(parent)
{
    setObjectName(name);
    setColor(kWhiteColor);
    // textEdited comes from the user's edits, not from setText, so the reload in refresh() cannot
    // mark the edit dirty.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!m_rows || !m_rows->isOpen() || m_rows->currentRow() < 0)
            return;
        m_dirty = true;
        m_rows->edit();
    });
    connect(this, &QLineEdit::returnPressed, this, [this] { commit(); });
}

void ErpFieldEdit::setRows(ErpRows* rows)
{
    // Links to the former rows go first; otherwise their signals would go on refreshing an edit
    // that now shows other rows.
    for (const auto& c : m_links)
        disconnect(c);
    m_links.clear();
    m_rows = rows;
    if (rows) {
        m_links << connect(rows, &ErpRows::reset, this, &ErpFieldEdit::refresh);
        m_links << connect(rows, &ErpRows::fieldsChanged, this, &ErpFieldEdit::refresh);
        m_links << connect(rows, &ErpRows::currentChanged, this, [this](int, int) { refresh(); });
        m_links << connect(rows, &ErpRows::rowRemoved, this, [this](int) { refresh(); });
        m_links << connect(rows, &ErpRows::valueChanged, this, [this](int row, int field) {
            // m_writing is set while commit() writes, so the edit's own write does not reload the
            // text under the user.
            if (!m_writing && row == m_rows->currentRow() && field == m_rows->fieldIndex(m_field))
                refresh();
        });
        m_links << connect(rows, &ErpRows::updateRecord, this, [this] { commit(); });
    }
    refresh();
}

void ErpFieldEdit::setField(const QString& fieldName)
{
    m_field = fieldName;
    refresh();
}

void ErpFieldEdit::refresh()
{
    m_dirty = false;
    const int f = m_rows ? m_rows->fieldIndex(m_field) : -1;
    const bool bound = m_rows && m_rows->isOpen() && f >= 0;
    setText(bound ? m_rows->text(m_rows->currentRow(), f) : QString());
    setReadOnly(!bound || m_rows->field(f).readOnly || m_rows->currentRow() < 0);
    if (bound && m_rows->field(f).type == FieldType::Text && m_rows->field(f).size > 0)
        setMaxLength(m_rows->field(f).size);
}

bool ErpFieldEdit::commit()
{
    // Nothing typed, closed rows, an unknown field or no current row count as success; false is
    // left for a write the field refused, which keeps m_dirty set for another try.
    if (!m_dirty || !m_rows || !m_rows->isOpen())
        return true;
    const int f = m_rows->fieldIndex(m_field);
    if (f < 0 || m_rows->currentRow() < 0)
        return true;
    m_writing = true;
    const bool ok = m_rows->setText(m_rows->currentRow(), f, text());
    m_writing = false;
    if (ok)
        m_dirty = false;
    return ok;
}

void ErpFieldEdit::keyPressEvent(QKeyEvent* e)
{
    if (keyPressed && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QChar ch;
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
            ch = QLatin1Char('\r');
        else if (e->key() == Qt::Key_Backspace)
            ch = QChar(8);
        else if (!e->text().isEmpty() && e->text()[0].isPrint())
            ch = e->text()[0];
        if (!ch.isNull()) {
            keyPressed(ch);
            // Only a key set to 0 is swallowed. If the handler puts another character in, the
            // original key event still goes on to QLineEdit.
            if (ch.isNull()) {
                e->accept();
                return;
            }
        }
    }
    QLineEdit::keyPressEvent(e);
}

void ErpFieldEdit::focusOutEvent(QFocusEvent* e)
{
    commit();
    QLineEdit::focusOutEvent(e);
}

} // namespace erpgrid
