#pragma once

#include "widgets/QcGrid.h"

#include <QWidget>

class QLabel;
class QLineEdit;

// The two-part number editor of a grid cell (a design number "SERKE_NO - SERKE_NO2", a serial range "first - last"):
// two edits joined by "-", each standing for a named cell of the same grid. It opens with the trimmed texts of the
// two named cells; Enter in the first edit goes to the second, Enter in the second ends the edit and moves the cursor
// one row down. When the edit ends the named cells take the trimmed parts and the cell shows "first - second".
// Handed to the grid through its edit-link hook; the grid's other cells keep their editors.
class TwoPartEditor : public QWidget
{
public:
    struct Part
    {
        QString name;  // the named cell the part is kept in
        int maxLength; // characters
    };
    TwoPartEditor(QcGrid* grid, Part first, Part second, QWidget* parent = nullptr);

    // The edit link for the grid's hook.
    QcGrid::EditLink link();
    QLineEdit* firstEdit() const { return m_first; }
    QLineEdit* secondEdit() const { return m_second; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void open();
    QString close();
    void layoutEdits();

    QcGrid* m_grid;
    Part m_a, m_b;
    QLineEdit* m_first;
    QLineEdit* m_second;
    QLabel* m_label;
};
