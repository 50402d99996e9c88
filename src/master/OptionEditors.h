#pragma once

#include "widgets/QcGrid.h"

#include <QComboBox>
#include <QStringList>

class QSpinBox;
class QStandardItemModel;
class QTreeView;

// A drop-down of several columns: the first column is the value taken, the others are shown beside it.
class MultiColumnCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit MultiColumnCombo(QWidget* parent = nullptr);
    // Rows of (value, further columns ...). Columns whose texts are all blank get width 0.
    void setChoices(const QList<QStringList>& rows, const QList<int>& widths);
    // Selects the first choice whose value equals the text; with none the text stays as it is.
    void setValue(const QString& text);
    QString value() const;
    QTreeView* treeView() const { return m_view; }

private:
    QStandardItemModel* m_model = nullptr;
    QTreeView* m_view = nullptr;
    QString m_loose; // a value that is not among the choices
};

// A drop-down of check boxes; the value is the ticked choices joined by the delimiter.
class CheckListEdit : public QComboBox
{
    Q_OBJECT
public:
    explicit CheckListEdit(QWidget* parent = nullptr);
    QString delimiter = QStringLiteral(",");
    void setChoices(const QStringList& items);
    // Ticks the choices named in the text.
    void setValue(const QString& text);
    QString value() const;
    int dropDownRowHeight = 15;

private:
    QStandardItemModel* m_model = nullptr;
    void refreshText();
};

// The grid edit links of the option editors: the cell text goes into the editor and its value comes back.
QcGrid::EditLink OptionEditor_Link(CheckListEdit* editor);
QcGrid::EditLink OptionEditor_Link(QSpinBox* editor);
// The range and step of a spin editor from the option's texts; a bound that is not a whole number is left unset
// rather than taken as 0, and a step that is not a positive whole number is 1.
void OptionEditor_SetBounds(QSpinBox* editor, const QString& maxVal, const QString& minVal, const QString& step);
