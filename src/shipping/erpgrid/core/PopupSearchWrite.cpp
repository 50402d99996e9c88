/*
 * Writes one row of a lookup result back to where the lookup was started: a bound record, a
 * database grid with its selection, or a search-condition grid. Result columns are matched to
 * their targets by name through popupColumnTarget, and a row below 0 stands for "nothing found"
 * and yields empty texts. The two record writers share holds() and asKind(), so a field that
 * already has the value is neither assigned nor posted. The search-grid functions find their
 * columns by header text in row 0 and their rows by the item text, so both texts are part of the
 * contract.
 */
#include "shipping/erpgrid/core/PopupSearchWrite.h"

#include "shipping/erpgrid/core/PopupSearch.h"
#include "widgets/core/QcGridModel.h"

#include <algorithm>

namespace erpgrid {

namespace {

// A row below 0 gives an empty text without touching the result; any other row must exist in it.
QString valueAt(const qcdb::RowSet& rows, int row, int col)
{
    return row < 0 ? QString() : popupValueText(rows.rows[row].value(col));
}

// The kind comes from the variant's own type. A null of an unlisted type, such as a null date,
// counts as Text so that it can still empty its target, while a filled date is Other and
// popupWriteRecord leaves that field alone.
PopupFieldKind resultKind(const qcdb::RowSet& rows, int row, int col)
{
    if (row < 0)
        return PopupFieldKind::Text; // nothing found: the targets are emptied
    const QVariant& v = rows.rows[row].value(col);
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return PopupFieldKind::Float;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return PopupFieldKind::Integer;
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::UnknownType:
        return PopupFieldKind::Text;
    default:
        return v.isNull() ? PopupFieldKind::Text : PopupFieldKind::Other;
    }
}

// A number field compares as a number ("12.5" holds what "12.50000" brings).
bool holds(const PopupRecord& record, const QString& field, const QString& value)
{
    const QString current = record.fieldText(field);
    if (current == value)
        return true;
    const PopupFieldKind kind = record.fieldKind(field);
    if (kind == PopupFieldKind::Float || kind == PopupFieldKind::Integer) {
        // Both texts must parse. An empty field therefore does not hold "0", and a 0 brought by
        // the result is still assigned.
        bool a = false, b = false;
        const double x = current.toDouble(&a), y = value.toDouble(&b);
        return a && b && x == y;
    }
    return false;
}

// Text that does not parse, the empty text included, becomes 0 for the number kinds. A size of 0
// leaves a text uncut; with size 3, "ABCDE" becomes "ABC". Other gives an invalid variant, so
// callers sort that kind out beforehand.
QVariant asKind(PopupFieldKind kind, const QString& value, int size)
{
    switch (kind) {
    case PopupFieldKind::Float:
        return value.toDouble();
    case PopupFieldKind::Integer:
        return value.toLongLong();
    case PopupFieldKind::Text:
        return size > 0 ? value.left(size) : value;
    case PopupFieldKind::Other:
        break;
    }
    return {};
}

int firstHeaderContaining(const QcGridModel& grid, const QString& text, int none)
{
    for (int c = 0; c < grid.colCount(); ++c)
        if (grid.cellText(c, 0).contains(text))
            return c;
    return none;
}

// The popup field's column of the result: by its name, else by the name after its table prefix.
int popupFieldColumn(const qcdb::RowSet& rows, const QString& popupField)
{
    int col = rows.indexOf(popupField);
    if (col < 0) {
        // Without a dot lastIndexOf gives -1, so mid(0) keeps the whole name. "MAX(A.CODE)" is cut
        // to "CODE)" and, with the brackets removed, looked up as "CODE".
        QString name = popupField.mid(popupField.lastIndexOf(u'.') + 1);
        name.remove(u'(');
        name.remove(u')');
        col = rows.indexOf(name);
    }
    return col;
}

void clearConditions(QcGridModel& grid, int condition, std::initializer_list<const char*> items)
{
    const int itemCol = searchGridColumns(grid).item;
    for (int r = 1; r < grid.rowCount(); ++r) {
        const QString item = grid.cellText(itemCol, r);
        // One matching fragment is enough, and both cells of the condition pair are emptied
        // together, so no half of a range stays behind.
        if (std::any_of(items.begin(), items.end(),
                        [&](const char* s) { return item.contains(QString::fromUtf8(s)); })) {
            grid.setCellText(condition, r, QString());
            grid.setCellText(condition + 1, r, QString());
        }
    }
}

} // namespace

void popupWriteRecord(PopupRecord& record, const qcdb::RowSet& rows, int row)
{
    for (int i = 0; i < rows.columns.size(); ++i) {
        if (rows.columns[i].compare(QStringLiteral("비고"), Qt::CaseInsensitive) == 0)
            continue;
        const QString target = popupColumnTarget(rows.columns[i]);
        const QString value = valueAt(rows, row, i);
        // Skipping a field that already holds the value keeps the record from being put into edit
        // mode and posted for nothing.
        if (!record.hasField(target) || holds(record, target, value))
            continue;
        const PopupFieldKind kind = resultKind(rows, row, i);
        if (kind == PopupFieldKind::Other)
            continue;
        // Size 0 means the text is not cut here, unlike in popupWriteGrid. The post follows at
        // once, so every field is stored by a step of its own.
        record.setFieldValue(target, asKind(kind, value, 0));
        record.post();
    }
}

bool popupNextLookupColumn(PopupGridColumns& grid)
{
    // The search starts one past the selection, so a caller that first selects -1 has column 0
    // examined too.
    for (int c = grid.selectedColumn() + 1; c < grid.columnCount(); ++c)
        if (grid.columnVisible(c) && grid.titleColour(c) != kKeyColor) {
            grid.setSelectedColumn(c);
            return true;
        }
    return false;
}

void popupWriteGrid(PopupRecord& record, PopupGridColumns& grid, const qcdb::RowSet& rows, int row,
                    const QString& caption)
{
    // Read before the loop, because the loop moves the selection and the decision below depends on
    // the column the search was started from.
    const QString selectedField = grid.fieldOfColumn(grid.selectedColumn());
    // The purchase VAT form keeps a material typed by hand when the search found nothing.
    const bool keepTyped = caption == QStringLiteral("매입부가세입력") && row < 0 &&
                           (selectedField == QStringLiteral("자재코드") || selectedField == QStringLiteral("자재명"));
    for (int i = 0; i < rows.columns.size(); ++i) {
        const QString target = popupColumnTarget(rows.columns[i]);
        const bool visible = !popupColumnHidden(rows.columns[i]);
        const int gc = grid.columnOfField(target);
        if (!record.hasField(target))
            continue;
        const QString value = valueAt(rows, row, i);
        if (holds(record, target, value)) {
            // The value is already there, so the selection just steps one column on, and not past
            // the last. A field no column shows has gc -1 and is treated as column 0, so it moves
            // the selection only while that is at 0 or below.
            if (visible && std::max(gc, 0) >= grid.selectedColumn())
                grid.setSelectedColumn(std::min(grid.selectedColumn() + 1, grid.columnCount() - 1));
            continue;
        }
        if (!keepTyped) {
            // The kind is the target field's, not the result column's: a text "12" brought for an
            // Integer field is assigned as the number 12.
            const PopupFieldKind kind = record.fieldKind(target);
            if (kind != PopupFieldKind::Other) {
                record.setFieldValue(target, asKind(kind, value, record.fieldSize(target)));
                record.post();
            }
        }
        // This runs even when keepTyped held back the assignment, so the selection moves on in
        // both cases. A filled last column leaves the selection where it was.
        if (visible && gc >= 0 && gc + 1 < grid.columnCount())
            grid.setSelectedColumn(gc + 1);
    }
    // The loop may have stopped on a hidden column. A visible one is kept whatever its title
    // colour; the colour counts only in the search for another column.
    if (grid.columnCount() == 0 || grid.columnVisible(grid.selectedColumn()))
        return;
    if (popupNextLookupColumn(grid))
        return;
    // Past the last column: the first column one may type into, on the next record.
    grid.setSelectedColumn(-1);
    // With -1 selected the search covers the whole grid from the left. If no column qualifies,
    // column 0 is taken so that the selection does not stay at -1.
    if (!popupNextLookupColumn(grid))
        grid.setSelectedColumn(0);
    grid.nextRecord();
}

SearchGridColumns searchGridColumns(const QcGridModel& grid)
{
    SearchGridColumns c;
    c.item = firstHeaderContaining(grid, QStringLiteral("검색항목"), 0);
    c.condition = firstHeaderContaining(grid, QStringLiteral("검색조건"), -1);
    c.popupField = firstHeaderContaining(grid, QStringLiteral("팝업필드"), 0);
    return c;
}

// A row is returned even when the grid has no condition column, with empty values, so entry i of
// the list is always grid row i + 1.
QList<ConditionRow> searchGridConditionRows(const QcGridModel& grid)
{
    const SearchGridColumns c = searchGridColumns(grid);
    QList<ConditionRow> rows;
    for (int r = 1; r < grid.rowCount(); ++r) {
        ConditionRow row;
        row.item = grid.cellText(c.item, r);
        if (c.condition >= 0) {
            row.value1 = grid.cellText(c.condition, r);
            row.value2 = grid.cellText(c.condition + 1, r);
        }
        rows << row;
    }
    return rows;
}

void popupWriteSearchGrid(QcGridModel& grid, const qcdb::RowSet& rows, int row, const QString& popupField)
{
    const SearchGridColumns sc = searchGridColumns(grid);
    const int k = std::max(sc.condition, 0);
    const int pfCol = popupFieldColumn(rows, popupField);
    // Taken once, as the same value goes into the popup-field cell of every row written below. It
    // is empty when the result lacks that column or nothing was found.
    const QString pfValue = pfCol < 0 ? QString() : valueAt(rows, row, pfCol);
    const bool hasClassification = rows.indexOf(QStringLiteral("분류코드")) >= 0;
    int c = 0;
    grid.beginUpdate();
    for (int i = 0; i < rows.columns.size(); ++i) {
        const QString name = popupColumnTarget(rows.columns[i]);
        int target = -1;
        // The first row whose item contains the name wins; a result column that no row names is
        // dropped.
        for (int r = 1; r < grid.rowCount() && target < 0; ++r)
            if (grid.cellText(sc.item, r).contains(name, Qt::CaseInsensitive))
                target = r;
        if (target < 0)
            continue;
        const QString item = grid.cellText(sc.item, target);
        // When the result also brings 분류코드, the combined code/name row does not take the name.
        if (name == QStringLiteral("제품구분명") && item.contains(QStringLiteral("제품구분코드/제품구분명")) &&
            hasClassification)
            continue;
        // An item such as "거래처코드/거래처명" has two cells. 거래처코드 starts the item and goes to offset 0,
        // 거래처명 does not and goes to offset 1.
        c = item.contains(u'/') && !item.startsWith(name, Qt::CaseInsensitive) ? 1 : 0;
        const QString v = valueAt(rows, row, i);
        // The first result column goes into the cell column the cursor stands in when that is not
        // the first condition column, so a search started from the second value is answered there.
        if (i == 0 && grid.currentCol() != k) {
            grid.setCellText(grid.currentCol(), target, v);
        } else {
            grid.setCellText(k + c, target, v);
            ++c;
            if (k + c == grid.currentCol())
                ++c;
        }
        grid.setCellText(sc.popupField, target, pfValue);
        if (target != grid.currentRow())
            c = 0;
        // Moving the cursor along with the writes makes the step after the loop start from the row
        // written last.
        grid.setCurrentCell(grid.currentCol(), target);
    }
    const int nextRow = grid.currentRow() < grid.rowCount() - 1 ? grid.currentRow() + 1 : grid.currentRow();
    grid.setCurrentCell(std::min(sc.item + 1, grid.colCount() - 1), nextRow);

    const QString pf = popupField.mid(popupField.lastIndexOf(u'.') + 1);
    // This has to follow the writes: a value the result itself put into a dependent row is emptied
    // as well. A customer resets site and order, a site resets the order, and a classification
    // resets material code and size.
    if (pf == QStringLiteral("거래처코드") || pf == QStringLiteral("거래처명"))
        clearConditions(grid, k, {"납품처코드", "지시번호"});
    else if (pf == QStringLiteral("납품처코드") || pf == QStringLiteral("납품처명"))
        clearConditions(grid, k, {"지시번호"});
    else if (pf == QStringLiteral("분류코드") || pf == QStringLiteral("자재구분명"))
        clearConditions(grid, k, {"자재코드", "호칭"});
    grid.endUpdate();
}

void listPopupWriteSearchGrid(QcGridModel& grid, const QString& item)
{
    const int col = grid.currentCol();
    const int row = grid.currentRow();
    grid.setCellText(col, row, item);
    const int itemCol = searchGridColumns(grid).item;
    if (!grid.cellText(itemCol, row).contains(QStringLiteral("관민")))
        return;
    // Changing the public/private condition resets the customer, site and order conditions.
    for (int r = 1; r < grid.rowCount(); ++r) {
        const QString name = grid.cellText(itemCol, r);
        if (!name.contains(QStringLiteral("거래처코드")) && !name.contains(QStringLiteral("납품처코드")) &&
            !name.contains(QStringLiteral("지시번호")))
            continue;
        grid.setCellText(col, r, QString());
        // The cursor may stand in either cell of the pair, so the partner is looked for on both
        // sides and recognised by its header. The bounds test covers a cursor in the first or last
        // column.
        for (int side : {col - 1, col + 1})
            if (side >= 0 && side < grid.colCount() && grid.cellText(side, 0).contains(QStringLiteral("검색조건값")))
                grid.setCellText(side, r, QString());
    }
}

} // namespace erpgrid
