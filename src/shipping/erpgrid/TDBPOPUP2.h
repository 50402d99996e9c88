#pragma once

#include "framework/TFmProgram.h"
#include "shipping/erpgrid/core/PopupSearch.h"

#include <QPoint>
#include <QSet>

class QcGrid;
class QMenu;
class QAction;
class QPushButton;
class QWidget;

// The search engine's result list: the rows of the search under their column labels (a label carrying "FALSE" is a
// hidden target), floats as "#,##0.###", standing on the remembered row. Enter or Space on the list, or "확인",
// closes it with the current row chosen; "취소" cancels.
class TDBPOPUP2 : public TFmProgram
{
    Q_OBJECT
public:
    explicit TDBPOPUP2(QWidget* parent = nullptr);

    // Fills the list: caption, labels in row 0, one row per result row from row 1, hidden FALSE columns, the row whose
    // first column equals the remembered value (letter case ignored) current.
    void showList(const erpgrid::PopupList& list);
    // Where the list opens (below the cell or edit); FormShow, run just before it is shown, sizes it and keeps it on
    // the screen.
    void setAnchor(const QPoint& screenPos) { m_anchor = screenPos; }
    // The current result row (counted from 0); -1 when the list is empty.
    int chosenRow() const;
    int records() const { return m_records; }

    void FormShow();
    // Enter or Space closes the list with OK.
    void DBGrid1KeyDown(int& key);

    QcGrid* DBGrid1 = nullptr;
    QWidget* Panel1 = nullptr;
    QPushButton* BitBtn2 = nullptr; // 확인
    QPushButton* BitBtn1 = nullptr; // 취소
    QMenu* PopupMenu1 = nullptr;
    QAction* N1 = nullptr; // 항목선택 (F3): no action of its own

private:
    QPoint m_anchor;
    QSet<int> m_floatColumns; // drawn right-aligned
    int m_records = 0;
};
