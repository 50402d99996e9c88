#pragma once

#include "shipping/erpplan/core/PlanRow.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qcdb {
class QcDatabase;
}

// The pickers behind the buttons of the ERP plan grid's cells: which list each column offers, and what the plan row
// gets from the chosen entry. The dialogs only show the lists (TFPOPUP_ERP for the ERP's registers, TFB_POP for the
// fixed choices).

namespace shipping {

enum class PlanPicker {
    None,          // no picker: the value is typed (염화물량, and every read-only column)
    BlendMaterial, // 혼화재료1/2: the blend-material ranges of the row's design number
    CementType,    // 시멘트종류1/2: the cement types
    DesignNo,      // 설계번호: the design numbers of the register
    DesignCode,    // 설계코드: the register's design codes of the row's product
    Admixture,     // 혼화제명: the admixture classes
    Pop,           // a fixed list of the lookup popup
};

// The picker of a plan column; for a Pop picker also its popup kind, the kind's first filter and the code column whose
// value the cell takes.
struct PlanPickerEntry
{
    PlanPicker picker = PlanPicker::None;
    QString popKind;
    QString popFilter;
    QString popColumn;
};
PlanPickerEntry planPickerOf(const QString& column);

// What a TFPOPUP_ERP list shows.
struct PickList
{
    QString caption;
    QStringList columns;  // the list's columns by name (the dialog puts an unnamed, hidden column in front)
    QStringList captions; // their captions in the header row
    QList<QStringList> rows;
    // The entry selected when the list opens: the first whose cell of the column equals the value; no column, none.
    QString locateColumn;
    QString locateValue;
    // Shown (caption "알림") instead of the list when the source has no rows.
    QString emptyMessage;

    // The cell of an entry by column name; empty for a column the list does not have.
    QString cell(int row, const QString& column) const;
};

// The list of a TFPOPUP_ERP picker for the row's cell of the column, read from the ERP (values bound).
PickList planPickList(qcdb::QcDatabase& erp, const PlanContext& ctx, const QString& column, const PlanRow& row,
                      const QString& cellValue);

// The entry chosen on OK: the row takes the columns the picker writes and, after a design number or a design code,
// the derived design code and blend materials. Returns the clicked cell's new value.
QString planPickChosen(qcdb::QcDatabase& erp, const PlanContext& ctx, const QString& column, PlanRow& row,
                       const PickList& list, int chosenRow);

} // namespace shipping
