#pragma once

#include "framework/TFmProgram.h"

#include <QString>

class QcGrid;
class QPushButton;
namespace shipping {
struct PickList;
}

// The small choice dialog of the ERP plan's pickers: a list with one caption row, an unnamed hidden first column and
// the columns the caller names; OK (or a double click on an entry) closes it with the current entry chosen. The caller
// fills it completely (showList), may preselect an entry (Pop_Locate) and shows it modally.
class TFPOPUP_ERP : public TFmProgram
{
    Q_OBJECT
public:
    explicit TFPOPUP_ERP(QWidget* parent = nullptr);

    // Caption, header names, captions in row 0, one data row per entry from row 1, automatic column widths with the
    // first column at width 0; the first entry is current.
    void showList(const shipping::PickList& list);
    // The first entry whose cell in the column equals the value exactly becomes current; without a match the current
    // entry stays the first.
    void Pop_Locate(const QString& column, const QString& value);
    // The current entry, counted from 0 as the list's rows; -1 when the list is empty.
    int chosenRow() const;

    QcGrid* pop_gr = nullptr;
    QPushButton* Btn_Ok = nullptr;
    QPushButton* Btn_Cancel = nullptr;

    void pop_grDblClick(int col, int row);

private:
    int m_entries = 0;
};
