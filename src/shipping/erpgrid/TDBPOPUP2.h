#pragma once

#include "framework/TFmProgram.h"
#include "shipping/erpgrid/core/PopupSearch.h"

#include <QPoint>

class QMenu;
class QAction;
class QPushButton;
class QWidget;

namespace erpgrid {
class ErpGrid;
class ErpRows;
} // namespace erpgrid

// The search engine's result list: the rows of the search in a database grid under their column labels (a label
// carrying "FALSE" is a hidden target), floats as "#,##0.###", standing on the remembered row, with the field settings
// kept under "팝업" and its caption. Enter or Space on the list, or "확인", closes it with the current row chosen;
// "취소" cancels.
class TDBPOPUP2 : public TFmProgram
{
    Q_OBJECT
public:
    explicit TDBPOPUP2(QWidget* parent = nullptr);

    // Fills the list: caption, one column per result column, one row per result row, hidden FALSE columns, the row
    // whose first column equals the remembered value (letter case ignored) current.
    void showList(const erpgrid::PopupList& list);
    // Where the list opens (below the cell or edit); FormShow, run just before it is shown, sizes it and keeps it on
    // the screen.
    void setAnchor(const QPoint& screenPos) { m_anchor = screenPos; }
    // The current result row (counted from 0); -1 when the list is empty.
    int chosenRow() const;
    int records() const;
    // The key of the list's field settings: "팝업" and the caption without "/".
    QString settingsKey() const;

    // Applies the field settings of the caption, sizes and places the list.
    void FormShow();
    // Enter or Space closes the list with OK.
    void DBGrid1KeyDown(QChar& key);

    erpgrid::ErpGrid* DBGrid1 = nullptr;
    erpgrid::ErpRows* Query1 = nullptr;
    QWidget* Panel1 = nullptr;
    QPushButton* BitBtn2 = nullptr; // 확인
    QPushButton* BitBtn1 = nullptr; // 취소
    QMenu* PopupMenu1 = nullptr;
    QAction* N1 = nullptr; // 항목선택 (F3): no action of its own

private:
    QPoint m_anchor;
};
