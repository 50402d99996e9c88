/*
 * Builds the layouts of the batch record's condition row and batch lists as plain data, with no
 * database access.
 */
#include "plant/batch/core/BatchRecordGrids.h"

namespace batchrecord {

GridLayout conditionRow_Layout(const QStringList& options)
{
    GridLayout l;
    l.grid = QStringLiteral("in_t_gr");
    l.rows = 1;
    l.saveMarks = false;
    l.numbersChecked = false;
    const auto field = [](const QString& name, int col, const QString& caption, FieldEditor editor,
                          const QStringList& items) {
        FieldLayout f = recordLayout::headerField(name, col, 0, caption, FieldStore::Shown);
        f.editor = editor;
        f.items = items;
        return f;
    };
    // The fields take columns 1, 3, 5 and 7, which leaves the even columns between them for the
    // captions. Only the option set's choices come from the caller; the others are fixed.
    l.fields << field(QStringLiteral("출하일자"), 1, QStringLiteral("출하일자"), FieldEditor::LookupOnly, {})
             << field(QStringLiteral("BP"), 3, QStringLiteral("B/P구분"), FieldEditor::Choice,
                      {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
             << field(QStringLiteral("실시간처리"), 5, QStringLiteral("실시간처리"), FieldEditor::Choice,
                      {QStringLiteral("Y"), QStringLiteral("N")})
             << field(QStringLiteral("OPTION_CD"), 7, QStringLiteral("공정옵션NO"), FieldEditor::Choice, options);
    return l;
}

// Both lists share one layout and differ only in the grid name and in whether the current cell is
// marked.
GridLayout batchList_Layout(const QString& grid, bool markCurrent)
{
    GridLayout l = recordLayout::plainGrid(grid);
    l.editing = false;
    l.markCurrent = markCurrent;
    return l;
}

} // namespace batchrecord
