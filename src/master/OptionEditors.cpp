/*
 * Provides two combo boxes for option values and the links that let a grid cell be edited through
 * them. MultiColumnCombo takes its value from the first column of the chosen row, while
 * CheckListEdit keeps its value in the ticks of its items and mirrors it in a read-only line.
 * OptionEditor_Link wraps an editor in a pair of functions, one putting the cell text in and one
 * reading the value back.
 */
#include "master/OptionEditors.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTreeView>

MultiColumnCombo::MultiColumnCombo(QWidget* parent) : QComboBox(parent)
{
    m_model = new QStandardItemModel(this);
    m_view = new QTreeView(this);
    m_view->setHeaderHidden(true);
    m_view->setRootIsDecorated(false);
    m_view->setItemsExpandable(false);
    m_view->setAllColumnsShowFocus(true);
    setModel(m_model);
    setView(m_view);
    setModelColumn(0);
}

// The column count is the larger of widths.size() and the longest row. With widths {80, 120} and
// text in a third column, that column gets 100, the total is 300 and the list is at least 320
// wide.
void MultiColumnCombo::setChoices(const QList<QStringList>& rows, const QList<int>& widths)
{
    m_model->clear();
    int cols = widths.size();
    for (const QStringList& r : rows)
        cols = qMax(cols, int(r.size()));
    m_model->setColumnCount(cols);
    for (const QStringList& r : rows) {
        QList<QStandardItem*> items;
        // Short rows are padded with empty items, so item(row, column) is never null for a listed
        // row.
        for (int c = 0; c < cols; ++c)
            items << new QStandardItem(c < r.size() ? r[c] : QString());
        m_model->appendRow(items);
    }
    int total = 0;
    for (int c = 0; c < cols; ++c) {
        bool blank = true;
        for (const QStringList& r : rows)
            if (c < r.size() && !r[c].trimmed().isEmpty())
                blank = false;
        const int w = blank ? 0 : (c < widths.size() ? widths[c] : 100);
        // Called for shown columns too, so one hidden by an earlier list comes back.
        m_view->setColumnHidden(c, w == 0);
        if (w > 0)
            m_view->setColumnWidth(c, w);
        total += w;
    }
    m_view->setMinimumWidth(qMin(total + 20, 700));
}

void MultiColumnCombo::setValue(const QString& text)
{
    m_loose.clear();
    for (int i = 0; i < m_model->rowCount(); ++i)
        if (m_model->item(i, 0)->text() == text) {
            setCurrentIndex(i);
            return;
        }
    // A value that is not among the choices is kept as it is unless a choice is taken.
    m_loose = text;
    // With no current index, value() falls back to m_loose.
    setCurrentIndex(-1);
}

QString MultiColumnCombo::value() const
{
    return currentIndex() >= 0 ? m_model->item(currentIndex(), 0)->text() : m_loose;
}

CheckListEdit::CheckListEdit(QWidget* parent) : QComboBox(parent)
{
    m_model = new QStandardItemModel(this);
    setModel(m_model);
    // A combo box has a line edit only while it is editable; read-only then keeps the user from
    // typing into it.
    setEditable(true);
    lineEdit()->setReadOnly(true);
    connect(m_model, &QStandardItemModel::itemChanged, this, [this] { refreshText(); });
    // Picking an entry toggles its tick. The combo box puts that entry's own text in the line, so
    // the joined value is written back.
    connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
        if (QStandardItem* it = m_model->item(i))
            it->setCheckState(it->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        refreshText();
    });
}

void CheckListEdit::setChoices(const QStringList& items)
{
    m_model->clear();
    for (const QString& s : items) {
        auto* it = new QStandardItem(s);
        it->setCheckable(true);
        it->setCheckState(Qt::Unchecked);
        m_model->appendRow(it);
    }
    // An empty list still asks for one visible row.
    setMaxVisibleItems(qMax(1, int(items.size())));
    refreshText();
}

// Names that are not among the choices are dropped, and value() answers in the order of the
// choices: with choices a and b, "b, a" comes back as "a,b".
void CheckListEdit::setValue(const QString& text)
{
    QStringList named;
    for (const QString& s : text.split(delimiter))
        named << s.trimmed();
    for (int i = 0; i < m_model->rowCount(); ++i)
        m_model->item(i)->setCheckState(named.contains(m_model->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
    refreshText();
}

QString CheckListEdit::value() const
{
    QStringList ticked;
    for (int i = 0; i < m_model->rowCount(); ++i)
        if (m_model->item(i)->checkState() == Qt::Checked)
            ticked << m_model->item(i)->text();
    return ticked.join(delimiter).trimmed();
}

void CheckListEdit::refreshText()
{
    lineEdit()->setText(value());
}

QcGrid::EditLink OptionEditor_Link(CheckListEdit* editor)
{
    QcGrid::EditLink link;
    link.widget = editor;
    link.setText = [editor](const QString& t) { editor->setValue(t); };
    link.text = [editor] { return editor->value(); };
    return link;
}

QcGrid::EditLink OptionEditor_Link(QSpinBox* editor)
{
    QcGrid::EditLink link;
    link.widget = editor;
    // Text that is not a whole number becomes 0, which the spin box then fits into its range.
    link.setText = [editor](const QString& t) { editor->setValue(t.trimmed().toInt()); };
    link.text = [editor] { return QString::number(editor->value()); };
    return link;
}

// Example: maximum "10", a blank minimum and step "0" give the range -999999999 to 10 with step 1.
void OptionEditor_SetBounds(QSpinBox* editor, const QString& maxVal, const QString& minVal, const QString& step)
{
    bool okMax = false, okMin = false, okStep = false;
    const int mx = maxVal.trimmed().toInt(&okMax);
    const int mn = minVal.trimmed().toInt(&okMin);
    const int st = step.trimmed().toInt(&okStep);
    editor->setRange(okMin ? mn : -999999999, okMax ? mx : 999999999);
    editor->setSingleStep(okStep && st > 0 ? st : 1);
}
