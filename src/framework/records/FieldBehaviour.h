#pragma once

#include "framework/records/core/LookupFollowUps.h"
#include "framework/records/core/RecordLayout.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class QcGrid;
class QLineEdit;
class QWidget;
class TFmProgram;

// What a lookup answers: values by answer name ("code", "name", "shown", or a list's column names); nothing when the
// user gave it up.
using LookupAnswer = std::optional<QHash<QString, QString>>;

// Where a lookup runs: the form, the grid and cell it was asked from, the field, the cell's text and the conditions
// {list column, value} the field's filters come to in that cell.
struct LookupRequest
{
    TFmProgram* form = nullptr;
    QcGrid* grid = nullptr;
    int col = -1;
    int row = -1;
    const FieldLayout* field = nullptr;
    QString current;
    QList<QPair<QString, QString>> filters;
    QString entry; // the entry text of a fixed list: the lookup's entry, or what its entryFrom field holds
    // Asked from an edit box that no grid holds (grid null): the list opens under it.
    QWidget* under = nullptr;
    // The code the list is positioned on where the lookup's locateFrom names a field: the part after "/" of its text.
    QString located;
};
using LookupRun = std::function<LookupAnswer(const LookupRequest&)>;

// The lookups any record form can name by kind (src/lookups registers the standard ones when the program starts).
namespace fieldLookups {
void add(const QString& kind, LookupRun run);
// The registered lookup of a kind; empty when none.
LookupRun find(const QString& kind);
// The registered lookup of lookup.kind asked from a cell of a grid no record layout describes, its answer written as
// a laid-out field's is: each of lookup.writes into the header cell tagged with that field (kind Header) or into the
// field's column of the cell's row (kind Rows). False when the kind is unknown or the user gave the lookup up.
// The registered lookup of lookup.kind asked from a cell of a grid no record layout describes, run as a laid-out
// field's is: its filters read from the cell's row (kind Rows) or the header's tagged cells (kind Header), other
// grids of the form or the form's context; its answer written into each of lookup.writes; then its follow-up run and
// what that works out written the same way. False when the user gave the lookup up, or when its kind or follow-up
// is not registered (said once, in a box; nothing opens, nothing is written). A database error is shown the same way.
bool runAt(TFmProgram* form, QcGrid* grid, int col, int row, GridKind kind, const FieldLookup& lookup);
// The same lookup's answer alone, for a caller that writes it itself: refused, filtered and shown as runAt does, but
// nothing written and no follow-up run; nothing when given up or refused.
LookupAnswer ask(TFmProgram* form, QcGrid* grid, int col, int row, GridKind kind, const FieldLookup& lookup);
// The same answer asked from an edit box outside any grid (an approver's box beside its button): the list opens under
// the box and looks for its text; filters read the form's context ("context:…") and its grids ("grid:FIELD"), a plain
// field name reads nothing. Refused and shown as ask is; nothing written.
LookupAnswer askFromEdit(TFmProgram* form, QLineEdit* edit, const FieldLookup& lookup);
// The answer of a lookup opened from a button rather than a cell (a record chosen to be pulled in): refused as ask
// does, its filters and entry read from other grids of the form ("grid:FIELD") or its context; nothing is located
// and nothing written; nothing when given up or refused.
LookupAnswer askFromButton(TFmProgram* form, const FieldLookup& lookup);
// The list a field of a form's own lookup kind declares (its source, locate, find and filters), asked from the
// request's cell through the registered kind listKind as ask() does: the row chosen, or nothing when the list was given
// up or refused. Nothing is written and no follow-up runs: the form does with the answer what only it knows (an
// option set that rewrites every row, a design read into the row).
LookupAnswer askList(const LookupRequest& request, GridKind kind, const QString& listKind = QStringLiteral("pop"));
// The fields of a row of a grid of rows (kind Rows: every named column) or of a header (its tagged cells), keyed as
// FollowUpRequest::values.
QHash<QString, QString> fieldValues(const QcGridModel& grid, GridKind kind, int row);
} // namespace fieldLookups

namespace fieldText {
// Whether a cell's text reads as a number (blank counts: an empty cell holds no figure yet).
bool isNumber(const QString& text);
} // namespace fieldText

// The behaviour of every cell of one grid, read from its layout: which cells are fixed and typed, their editors,
// masks, choices and colours, Space and Enter, and the lookups with the fields they write. One handler per grid hook
// serves every field, so a form declares cells instead of wiring them.
class FieldBehaviour : public QObject
{
    Q_OBJECT
public:
    // The behaviour of grid by layout, kept by reference; keepAlive holds what owns the layout for as long as the
    // grid lives. form hosts the lookups.
    static FieldBehaviour* install(QcGrid* grid, const GridLayout& layout, TFmProgram* form,
                                   std::shared_ptr<const void> keepAlive = {});

    const GridLayout& layout() const { return m_layout; }
    QcGrid* grid() const { return m_grid; }

    // A lookup of the form's own (a tree of its own, a dialog only it has), for fields naming this kind.
    void addLookup(const QString& kind, LookupRun run);
    // Runs after a field's value was typed, chosen or looked up.
    void onChange(const QString& field, std::function<void(int col, int row)> run);
    // Runs after a field's value was typed or chosen only (a lookup's pick brings what it brings itself).
    void onTyped(const QString& field, std::function<void(int col, int row)> run);
    // Runs when Enter completes a field's edit, whether or not its value changed (a code read again on Enter).
    void onEnter(const QString& field, std::function<void(int col, int row)> run);
    // Runs once the field's lookup has closed, something picked or not (after the pick is written and followed up):
    // where the cursor goes next is this run's (the lookup's next is not followed), for a form whose next input depends
    // on what the record holds.
    void afterLookup(const QString& field, std::function<void(int col, int row, bool picked)> run);
    // Runs the lookup of the field in a cell as the "..." button does.
    void runLookup(int col, int row);
    // For a grid whose other cells take Space (ticks, blanks in a text), so that its layout leaves spaceOpensLookup
    // off: Space on a field with a lookup opens it, and a blank is never typed into one.
    void openLookupsBySpace();

signals:
    // A field's value was written by a typed edit, a choice or a lookup.
    void fieldChanged(const QString& field, int col, int row);

private:
    FieldBehaviour(QcGrid* grid, const GridLayout& layout, TFmProgram* form);
    void wire();
    const FieldLayout* fieldAt(int col, int row) const;
    void changed(const FieldLayout* f, int col, int row, bool typed = true);
    void goTo(const QString& target, int fromRow);
    // How a message names a cell: a header field's label, a column's caption (and a named row's caption).
    QString cellName(const FieldLayout& f, int col, int row) const;
    // How many characters a saved field's column takes (its declared length in the schema); 0: any.
    int lengthLimit(const FieldLayout& f) const;

    QcGrid* m_grid;
    const GridLayout& m_layout;
    QPointer<TFmProgram> m_form;
    std::shared_ptr<const void> m_keep;
    QHash<QString, LookupRun> m_lookups;
    QHash<QString, std::function<void(int col, int row)>> m_changes;
    QHash<QString, std::function<void(int col, int row)>> m_typed;
    QHash<QString, std::function<void(int col, int row)>> m_entered;
    QHash<QString, std::function<void(int col, int row, bool picked)>> m_after;
    // per table: column (upper case) -> declared length, read once
    mutable QHash<QString, QHash<QString, int>> m_limits;
};
