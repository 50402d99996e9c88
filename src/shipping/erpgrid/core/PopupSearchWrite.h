#pragma once

#include "qcdb/core/RowSet.h"
#include "shipping/erpgrid/core/LookupCatalogue.h"

#include <QString>
#include <QVariant>

class QcGridModel;

namespace erpgrid {

// What a record's field holds, for the assignment of a looked-up value.
enum class PopupFieldKind { Text, Float, Integer, Other };

// The current record of the data set a database edit or grid is bound to, as the write-backs see it.
class PopupRecord
{
public:
    virtual ~PopupRecord() = default;
    virtual bool hasField(const QString& name) const = 0;
    virtual QString fieldText(const QString& name) const = 0;
    virtual PopupFieldKind fieldKind(const QString& name) const = 0;
    // A text field's size in characters (0: not a sized text).
    virtual int fieldSize(const QString& name) const = 0;
    // Puts the record into edit mode and assigns the field (a number field takes an empty text as 0).
    virtual void setFieldValue(const QString& name, const QVariant& value) = 0;
    virtual void post() = 0;
};

// The columns of a database grid and its selection.
class PopupGridColumns
{
public:
    virtual ~PopupGridColumns() = default;
    virtual int columnCount() const = 0;
    virtual int columnOfField(const QString& field) const = 0; // -1 when no column shows the field
    virtual QString fieldOfColumn(int col) const = 0;
    virtual bool columnVisible(int col) const = 0;
    virtual int titleColour(int col) const = 0; // as a Delphi colour number (BGR)
    virtual int selectedColumn() const = 0;
    virtual void setSelectedColumn(int col) = 0;
    // The data set moves to the next record (to the first after the last).
    virtual void nextRecord() = 0;
};

// PopupSearch_WriteDBEdit's rule: every result column but one labelled 비고 whose target field holds another value is
// assigned by the result column's type and posted; row -1 clears the targets.
void popupWriteRecord(PopupRecord& record, const qcdb::RowSet& rows, int row);
// PopupSearch_WriteDBGrid's rule: the fields are assigned by their own type (texts cut to the field's size), the
// selection moves past what was filled, and off a hidden column.
void popupWriteGrid(PopupRecord& record, PopupGridColumns& grid, const qcdb::RowSet& rows, int row,
                    const QString& caption);
// Moves the selection to the next visible column right of the selected one whose title is not the skip colour;
// false when there is none.
bool popupNextLookupColumn(PopupGridColumns& grid);

// A search-condition grid: row 0 holds the headers.
struct SearchGridColumns
{
    int item = 0;       // first header containing "검색항목" (0 when none)
    int condition = -1; // first header containing "검색조건" (-1 when none)
    int popupField = 0; // first header containing "팝업필드" (0 when none)
};
SearchGridColumns searchGridColumns(const QcGridModel& grid);
// Rows 1 to the last: the item cell and the two condition values.
QList<ConditionRow> searchGridConditionRows(const QcGridModel& grid);
// PopupSearch_WriteSearchGrid's rule: each result column into the row naming it, the popup field's value into the
// 팝업필드 column, the cursor onto the next row, and the conditions that depend on the one chosen emptied.
void popupWriteSearchGrid(QcGridModel& grid, const qcdb::RowSet& rows, int row, const QString& popupField);
// TLISTPOPUP's write into a search-condition grid: the current cell; a choice in the 관민 row empties the customer,
// delivery-site and order conditions.
void listPopupWriteSearchGrid(QcGridModel& grid, const QString& item);

} // namespace erpgrid
