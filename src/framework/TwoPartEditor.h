#pragma once

#include "widgets/QcGrid.h"

#include <QList>
#include <QWidget>

class QLabel;
class QLineEdit;

// The multi-part editor of a grid cell (a design number "SERKE_NO - SERKE_NO2", a serial range "first - last", a
// mix code "size - strength - slump"): edits joined by "-", each standing for a named cell of the same grid. It opens
// with the trimmed texts of the named cells; Enter in an edit goes to the next one, Enter in the last ends the edit and
// moves the cursor one row down. When the edit ends the named cells take the trimmed parts and the cell shows them
// joined by " - ". Handed to the grid through its edit-link hook; the grid's other cells keep their editors.
class TwoPartEditor : public QWidget
{
public:
    struct Part
    {
        QString name;                 // the named cell the part is kept in
        int maxLength;                // characters
        QString editName = QString(); // object name of its edit (empty: NO1_Edit, NO2_Edit, ...)
    };
    TwoPartEditor(QcGrid* grid, Part first, Part second, QWidget* parent = nullptr);
    // Any number of parts; panelName names the editor (empty: No_Panel).
    TwoPartEditor(QcGrid* grid, const QList<Part>& parts, const QString& panelName, QWidget* parent = nullptr);

    // The edit link for the grid's hook.
    QcGrid::EditLink link();
    QLineEdit* firstEdit() const { return m_edits.value(0); }
    QLineEdit* secondEdit() const { return m_edits.value(1); }
    QLineEdit* edit(int part) const { return m_edits.value(part); }
    int partCount() const { return int(m_edits.size()); }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void open();
    QString close();
    void layoutEdits();

    QcGrid* m_grid;
    QList<Part> m_parts;
    QList<QLineEdit*> m_edits;
    QList<QLabel*> m_labels;
};
