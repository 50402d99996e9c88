#pragma once

#include "framework/core/FormConveniences.h"
#include "framework/records/core/SaveResult.h"
#include "widgets/core/QcGridModel.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace qcdb {
class QcDatabase;
struct RowSet;
} // namespace qcdb

// A record form's grids as data: which cells a grid has, what each one is (typed, chosen, looked up, computed,
// kept out of sight), where Enter goes from it and what a lookup on it writes. The record-form base lays the grids
// out, gives every cell its behaviour, clears, shows, compares and saves the record from this description, so a form
// keeps only what it really computes and prints.
//
// Two kinds of grid: a header of tagged cells (a label cell left of each shown value, and the record's other columns
// in hidden cells, "[col,row]=NAME" in the column-header list as everywhere else), and a grid of rows whose columns
// are named by the column-header list (the rules of a field then hold for its column, or for one named row).

enum class GridKind { Header, Rows };

// How a field's value is typed.
enum class FieldEditor {
    Default,    // the grid's line editor
    Number,     // digits, sign and decimal point
    Date,       // "####-##-##"
    Time,       // "##:##"
    Choice,     // one of the field's items, chosen only
    Lookup,     // typed or looked up: the "..." button (F4, Space) runs the field's lookup
    LookupOnly, // looked up only
    Check,      // a tick box
    Custom,     // typed in a control of the form's own (the grid's editLink: a range in two edits, a spin box)
    None,       // never typed
};

// What the record does with a field.
enum class FieldStore {
    Saved,    // a column of the record: shown, compared and saved
    Shown,    // on screen only: a lookup's display text, a name put together from saved fields
    Computed, // worked out by the form: grey, never typed, never saved
};

// How a field's cell is coloured: by what it is (lookups and choices yellow, computed and read-only grey), or as
// the form says.
enum class FieldColour { Auto, Plain, Lookup, Computed };

// How a lookup's list finds the calling cell's text when it opens.
enum class LookupFind {
    None,    // the list opens on its first (or last) row
    Locate,  // the row whose column `locate` holds the text becomes current (nothing found: the first row)
    Search,  // the list narrows to the rows whose column `locate` begins with the text (all stay when none does)
    Prepare, // a cell keeping "name/code": the code after "/" located in column `locate`, else the text searched in
             // column `nameColumn`
};

// A condition a lookup's list is narrowed to: its column equals the value of a field when the lookup opens.
// from names the field: "FIELD" (a column of the asking row in a grid of rows, a tagged cell of a header),
// "grid:FIELD" (a field of another grid of the form: its tagged cell, or its column in that grid's current row) or
// "context:부문코드" / "context:SUBSITE_CD" / "context:PRODUCT_CD" (the form's department, site, product).
struct LookupFilter
{
    QString column;
    QString from;
    bool emptyDrops = false; // an empty value drops the condition (else the list is narrowed to an empty value)
    QString onlyWith;        // a field (as from) that must hold a value too, or the condition is dropped
};

// The lookup that fills a field. Its kind names an entry of the lookup registry ("staff", "pop", …) or one the form
// registered for itself; what it answers is written into the fields named in writes (target field, answer name),
// then the follow-up named (registered with fieldFollowUps::add) works out more fields from the answer and the row.
struct FieldLookup
{
    QString kind;
    QString source;                        // "pop": the list's name ("B/P구분")
    QString locate;                        // "pop": the list's column the current value is looked for in
    QList<QPair<QString, QString>> writes; // {"MER_CD", "code"}; an empty answer name writes the whole answer
    QString next;                          // the field the cursor goes to afterwards (empty: stays)
    LookupFind find = LookupFind::Locate;  // how the text is found (Locate needs locate; without it: None)
    QString nameColumn;                    // Prepare: the list's column of names searched when no code is found
    // Locate and Prepare: the code looked for is the one after "/" in this field's text (named as a filter's from
    // names it), not the calling cell's: a list whose rows two codes name (a maker's plants) is positioned on the
    // row the record holds. Prepare still searches the calling cell's text when that holds no "/".
    QString locateFrom;
    QList<LookupFilter> filters; // "pop": what the list is narrowed to
    QString entry;               // "pop": the text a fixed list takes (the entry it is asked for)
    QString entryFrom;           // "pop": the entry read from a field when the list opens (as a filter's
                                 // from names it: "a_gr:INSPT_DT", a day's plan), instead of entry
    QString followUp;            // run after a pick: a name registered with fieldFollowUps::add
    // The edit in progress is given up when the list opens instead of taken (a cell only picked, whose half-typed
    // text must never be written); the list then looks for what the cell held.
    bool dropsEdit = false;
    // A pick that leaves every field it writes as it was counts as none: nothing written, no follow-up, no change
    // reported (a chosen number that would empty what depends on it only when it really is another one).
    bool changesOnly = false;
    // The cursor goes on to next with its editor open, after a pick and after a give-up alike (a path of inputs).
    bool nextOpens = false;
};

struct FieldLayout
{
    QString name;           // the tag (header) or column name (rows); rows: a name ending in "*" stands for every
                            // column whose name begins with the rest (columns made as a list is read: "C_*"), where
                            // no field of the column's own name does
    QString label;          // header: the label cell's text; rows: unused (the grid lays its captions out)
    int col = -1, row = -1; // header: where the value stands
    FieldEditor editor = FieldEditor::Default;
    QStringList items; // the choices of a Choice field
    QString mask;      // the edit mask of a field typed beside its button ("####-##-##": a date typed or picked
                       // on a calendar, editor Lookup); Date and Time fields have theirs
    FieldStore store = FieldStore::Saved;
    bool readOnly = false; // shown grey, never typed: filled by a lookup, a calculation or another grid
    bool hidden = false;   // a record column kept in a hidden cell
    FieldLookup lookup;    // kind empty: none
    QString enterNext;     // where Enter goes next: "FIELD" of this grid or "grid:FIELD" (its editor opened there,
                           // also in this grid named so); empty: the grid's way
    QString enterNextRow;  // rows: the named row (row header) enterNext's cell is in; empty: the next row of this
                           // grid, the first data row of another
    QString onlyRow;       // rows: the rule holds in the row of this name only
    bool fixed = false;    // drawn and kept as the grid's fixed cells are: a column of row numbers or labels (rows),
                           // a named cell that is a label itself (header)
    int align = 0;         // Qt::Alignment; 0: the cell's own
    QString text;          // header: what the cell holds once laid out (the caption of a named label, a first choice)
    int labelCol = -1;     // header: where the label stands when not just left of the value (-1: there)
    int labelRow = -1;
    int labelAlign = 0; // header: how the label stands (Qt::Alignment; 0: the cell's own)
    int width = -1;     // rows: the column's width when the layout lays the grid out (0: a hidden column)
    FieldColour colour = FieldColour::Auto;
    // The text of the field's cells (not of its caption): drawn in this colour, and bold, where it must stand out (a
    // record's number over a page); invalid and false: the grid's own.
    QColor textColour;
    bool bold = false;
    // Whether the field may be typed in this cell (beside readOnly), e.g. only while another column (rows) or the
    // caption beside it (header) says so.
    std::function<bool(const QcGridModel& grid, int col, int row)> editableWhen;
    // Where this says so, the field is chosen from its items only (as a Choice field, colour unchanged); elsewhere
    // it is typed as its editor says: a lot verdict picked while its caption makes it one, a date typed otherwise.
    std::function<bool(const QcGridModel& grid, int col, int row)> choiceWhen;
    // Where this says so, the field is a number cell (as editor Number) whatever its editor: a column of rows of
    // which only some hold quantities (a row of print symbols above a row of amounts).
    std::function<bool(const QcGridModel& grid, int col, int row)> numberWhen;
    // Whether the cell is drawn grey, where that depends on what it holds (beside its colour).
    std::function<bool(const QcGridModel& grid, int col, int row)> greyWhen;
    // Drawn grey, whatever its own colour (a yellow choice or lookup), in a cell where it is not typed (editableWhen
    // says no or the cell is read-only): a grid whose rows are entered in one program and only read in another.
    bool greyWhenLocked = false;
    // rows: where Enter goes when that depends on what the record holds: a field of this grid in the same row; empty
    // (or no function): as enterNext says.
    std::function<QString(const QcGridModel& grid, int row)> enterWhen;
    // Enter on the cell (no edit open) opens its editor instead of moving on; where the cell is not typed it does
    // nothing (a range typed in a panel of its own, opened by Enter as by F2).
    bool enterEdits = false;
    // rows: once a record's rows are shown, the column's data rows take, row for row, the text of another grid's
    // column ("GRID:FIELD"): rows that go with another grid's rows and are named as those are.
    QString shownFrom;
    // The table's column the field's cell is saved to where that is not its name (a value column of named rows whose
    // every row is a column of its own): its length is the one the cell is held to.
    QString savedColumn;
    // The table the field's cell is saved to where the grid names none (a form that puts that table's document
    // together itself, copying the cell into it, whatever the field's store): its column's length is the one the
    // cell is held to.
    QString savedTable;

    bool typed() const { return store != FieldStore::Computed && !readOnly && !hidden && editor != FieldEditor::None; }
    bool looksUp() const { return !lookup.kind.isEmpty(); }
};

// Which rows of a grid of rows a save writes.
enum class RowsSave {
    All,     // every data row, each at its place, by every save (the record changed or not)
    Changed, // the rows whose saved fields differ from what was read (a row read from nowhere once it holds anything)
};

// A grid of rows that is a part of the record (a day's deliveries, a lot's rows): how its rows are read and shown,
// which of them a save writes and how ticked rows are deleted. The base reads, shows, clears, marks and saves the
// rows from it; its saved fields are the columns the rows are compared by.
struct RowsPart
{
    // The procedure listing the record's rows and, per input, the key it takes: a context field ("부문코드",
    // "SUBSITE_CD", "PRODUCT_CD"), "IN_CD" (the open record's key) or a header field of the record ("ORD_DT": the day).
    // Empty: the grid shows the record's own row (a grid of one row whose columns are the record's).
    QString readProc;
    QList<QPair<QString, QString>> readKeys;
    QStringList order; // the columns the rows are shown in order of (as text); empty: as the procedure gives them
    // How the rows read are shown (check boxes and what a row derives from its columns); empty: each column from the
    // result's column of its name.
    std::function<void(QcGridModel& grid, const qcdb::RowSet& rows)> show;
    // The save: one document with the record's header grids (each under its table) and the rows under this grid's
    // table, one procedure with the inputs given beside it. Empty: the rows go with the form's own save.
    RowsSave save = RowsSave::All;
    QString saveProc;
    QList<QPair<QString, QString>> saveInputs;
    // A column saved with another's text: {"CHK", "CHK_STR"}, with a header grid's field, the same in every row
    // ({"JITEM_UNIT", "a_gr:TITEM_UNIT"}; the column itself need not be in the grid), or with the row's place among
    // the data rows ({"ORDNO", "#place"}: a save of the changed rows then also sends each stored row whose place
    // moved).
    QList<QPair<QString, QString>> sentFrom;
    // Columns of the table the grid holds that the save leaves out (results another write stores), and columns of
    // the grid sent with each row besides the table's (a mark the save procedure reads).
    QStringList leftOut;
    QStringList sentBeside;
    // Ticked rows deleted: the tick column, the column holding a stored row's key (a row without one was never
    // stored and leaves without a call), the procedure and the header fields naming the record in its document.
    QString tick;
    QString rowKey;
    QString deleteProc;
    QStringList deleteRecordKey;
    QString noneTicked; // what is said when no row is ticked
    QString deleted;    // what is said once the ticked rows are deleted; empty: nothing
    // The grid keeps one data row: the last one a delete leaves is emptied instead, and made a new row again by this
    // (its tick box unticked, the cells a new row starts with). Empty: its cells and check boxes cleared.
    std::function<void(QcGridModel& grid, int row)> emptyRow;
    // Rows in fixed places (a record's material rows "2", "3", "4"): every data row holds its key in this column from
    // the grid's layout on; a row read goes to the row of its key (one of a key no row holds is left out), and a
    // cleared record keeps its rows and their keys with every other cell emptied. Empty: the rows one after another,
    // as many as were read.
    QString placedBy;
    // The form lays the grid out itself (captions over several rows, a column of row names): the base does not lay it
    // out again, it only reads, shows, clears and marks its rows.
    bool laidOutByForm = false;
    // A cleared record keeps as many rows as the grid holds, every cell emptied (a grid the record's settings shape,
    // such as a number of sets); otherwise it keeps one.
    bool keepRowsOnClear = false;
    // The form keeps each row's changed mark itself (a row marked by what is typed for it into other grids, and kept
    // marked until the record is read again): the base sets no row's mark from its comparison with what was read.
    bool marksByForm = false;
    // Rows under the captions that belong to the record rather than to a row (a line of print symbols typed above
    // the rows): the rows are read, shown, compared, saved and ticked from below them, and a clear leaves them be.
    int headRows = 0;
    // The grid holds the record's own columns in cells laid out as a sheet (its rows are items, not records): each
    // field naming a savedColumn is that column's cell, in the row its onlyRow names (else the first data row). The
    // record's value of the column is read and written there, shown there from the record, and a clear empties it with
    // the computed fields' cells (a computed field naming no row: its whole column); the grid keeps its shape and every
    // other cell. The cells are saved by their save marks, as a header's are.
    bool namedCells = false;
    // The record's state (what tells unsaved edits) holds every data row as its rowKey and its Saved fields: a grid
    // the form lays out without save marks on its captions, whose rows are still the record's (a row added, removed
    // or with a saved field changed is an edit).
    bool rowsInState = false;
};

struct GridLayout
{
    QString grid; // object name
    GridKind kind = GridKind::Header;
    QString table; // the table whose columns the grid's saved fields are (the save document's hint); a grid
                   // without one saves nothing itself
    QList<FieldLayout> fields;
    // Header shape: the columns' widths (a 0 hides a column; label columns are the ones left of a value).
    QList<int> colWidths;
    int rows = 0;
    GridEnterMove enterMoves = GridEnterMove::Down;
    bool spaceOpensLookup = true; // Space on a lookup field opens its lookup instead of typing a blank
    bool markCurrent = true;      // the current typed cell shown aqua while the grid has the focus
    bool editing = true;          // false: a grid that only shows (nothing in it is ever typed)
    bool saveMarks = true;        // false: the form puts its record's documents together itself; no cell is marked
    FieldColour otherCells = FieldColour::Plain; // the colour of the cells no field names
    int captionAlign = 0;          // rows: how the caption rows' texts stand (Qt::Alignment; 0: the cell's own)
    bool currentOverGrey = false;  // the current cell shown aqua even where it is grey (a grid one looks through)
    bool currentOverLookup = true; // false: a looked-up field's cell keeps its yellow while it is the current one
    bool richText = false;         // a cell whose text is markup ("<b>…</b>", a formula's sub- and superscripts) is
                                   // drawn as rich text, never as its tags
    // rows: the fields every row of the grid's save document starts with, before the table's columns (the
    // "<grid>CALC_FIELD" list of the save protocol: a row's ORDNO first). Set on a saved grid, the record is written
    // as one calculated update of its saved grids.
    QStringList leadingFields;
    // Every Number field refuses a text that is not a number when its edit is completed (the grid's rule: the user
    // is told which cell and the cell keeps its value), so no calculation ever reads half a figure. Layouts that
    // asked for it before it was the rule still say so.
    bool numbersChecked = true;
    // header: the fields a cleared record keeps (the day about to be shown, a value of the site's). rows: the columns
    // whose cells a cleared record keeps (a stage's label beside its key); the grid then keeps its rows, as rows in
    // fixed places do, with every other cell emptied.
    QStringList keepOnClear;
    // header: the label cell of every field (left of it, or at labelCol/labelRow) is fixed even in a column that
    // holds values in other rows (a caption beside each named cell, wherever it stands).
    bool labelsFixed = false;
    // false: a message names a cell as the grid does (its row's name and its column's caption) rather than by its
    // field (a grid of named rows whose fields hold for whole columns: "M1 1회", not "1회").
    bool namesCells = true;
    // rows: the field whose text names its row in a message (a vehicle's number, a material), though it is typed;
    // empty: the first label field holding something, else the caption in the fixed columns.
    QString rowNamedBy;
    // rows: the name of a row in a message where its place says more than any of its cells (a batch of a weighing
    // by its order and time); empty function or empty name: as rowNamedBy says.
    std::function<QString(const QcGridModel& grid, int row)> rowName;
    // rows: set when the rows are a part of the record the base reads and saves.
    std::optional<RowsPart> rowsPart;
    // Where Enter goes when the grid's order is a rule of its core (a sheet walked specimen by specimen, then through
    // the inputs after it), asked before the fields' own moves; nullopt: as the fields say, else the grid's way.
    std::function<std::optional<QPoint>(const GridLayout& layout, const QcGridModel& grid, int col, int row)> enterBy;

    const FieldLayout* field(const QString& name) const;
};

// A whole record: its grids, how it is read, which of its fields its list row shows, and the documents beside the
// saved grids (rows kept in a shape of the form's own, put together for each comparison and save).
struct RecordDocument
{
    QString name;        // the save document's grid name
    QString table;       // its hint: the table its rows go to
    QStringList sources; // the grids it is put together from (their edits are the record's)
    std::function<void(QcGridModel& document)> fill;
};

// A column of a record list put together from others of the same row: "설계번호" from SERKE_NO " - " SERKE_NO2.
struct ListComposite
{
    QString name;
    QStringList parts;
    QString separator;
};

// A record list read by period rather than page by page: <table>_LST01_SP(department, site, product, start, end) over
// the period grid in_t_gr (START_DT, END_DT) the base lays out above the form's views, its dates chosen on the
// calendar PCalendar1, which marks the days that hold records by dateField.
struct PeriodList
{
    QList<ListColumn> columns; // the list's columns, the first a fixed one (a width of 0 hides a column)
    QList<ListComposite> composites;
    QString dateField; // the record table's date the calendar marks ("SIHUM_DT")
    // The rows of the period that are listed, by index, in order (a filter of the form's beside the period); empty:
    // every row.
    std::function<QList<int>(const qcdb::RowSet& rows)> rowsShown;
};

// What a record's own save routine is given: the value of a key ("부문코드", "IN_CD", a header field) and its grids by
// object name.
struct RecordSource
{
    std::function<QString(const QString& key)> keyOf;
    std::function<QcGridModel*(const QString& name)> gridOf;
};

// A record written by a routine of its core rather than by the generic save (documents of a shape of their own, sent
// in one call): what it would send, compared to tell unsaved edits, and the write, which shows nothing.
struct RecordWriter
{
    std::function<QStringList(const RecordSource& record)> state;
    std::function<SaveResult(qcdb::QcDatabase& db, const RecordSource& record, const QString& xmlDir)> write;
};

struct RecordLayout
{
    QList<GridLayout> grids;
    QString readProc;       // the procedure reading one record by its whole key; empty: the table's _LST02_SP
    QStringList listFields; // the list columns a saved record writes back; empty: the base's own list
    QList<RecordDocument> documents;
    // The fields the base writes into a cleared record from the form's context.
    bool contextFields = true;
    // Set: the record list is read by period (no paging, no batch print).
    std::optional<PeriodList> periodList;
    // Set: the record's state and save are this routine's (the grids are still laid out, read, cleared and shown).
    std::optional<RecordWriter> writer;
    // Grids the form lays out and gives their cell rules itself (a test grid laid out from a definition's item rows, a
    // header of its own), whose save-marked cells (tag 100, named by their hint or tag) are the record's columns: saved
    // grids of the record, compared and saved after the layout's own. The base neither lays them out nor clears or
    // shows them.
    QStringList markedGrids;

    const GridLayout* grid(const QString& name) const;
    // The grids with a table whose saved fields make the record's save document, in order, then the marked grids.
    QStringList savedGrids() const;
    // The grid of rows whose part names the record's save procedure (null when the form writes its record otherwise).
    const GridLayout* rowsWrite() const;
};

namespace recordLayout {

// The colours of a cell by its field: lookups yellow, computed and read-only grey, the current cell aqua.
QColor lookupColour();
QColor computedColour();
QColor currentColour();
// The colour a field's cells are drawn in (Plain for the grid's own).
FieldColour colourOf(const FieldLayout& field);
// The colour of a cell: its field's, grey where the field is not to be typed there or the cell is read-only, the
// grid's colour of other cells where no field names it.
FieldColour cellColour(const GridLayout& layout, const QcGridModel& grid, int col, int row);

// A header field at its place with the label left of it, and a column field of a grid of rows (by default shown
// only: its cells go into the header or a document), for building layouts.
FieldLayout headerField(const QString& name, int col, int row, const QString& label = QString(),
                        FieldStore store = FieldStore::Saved);
FieldLayout columnField(const QString& name, FieldStore store = FieldStore::Shown, int align = 0);
// The tick box of a grid of rows that marks rows for its delete ("삭제"): ticked by a click or Space in any data row
// that holds one, never saved.
FieldLayout tickField(const QString& name);

// A grid that keeps the grid's own behaviour, without the extras the record-form base gives its layouts: Space types
// (or ticks) instead of opening a lookup, no aqua current cell, no number check on completed edits, no save marks.
// The starting layout of a form that puts its rows together itself (a list, a tick-box grid, a sheet of its own).
GridLayout plainGrid(const QString& grid, GridKind kind = GridKind::Rows);
// The grid's saved fields go into the table its form's own writer puts together (their savedTable, where they name
// none): each is held to the length of its column there.
GridLayout savedTo(GridLayout grid, const QString& table);

// Header fields of a definition table, run down a header of `rows` rows: the first at (col, row), each next one below
// it, from the last row on at the top of the step-th column over; labels[i] (where there is one) left of names[i].
QList<FieldLayout> headerFields(const QStringList& names, int col, int row, int rows, int step = 2,
                                const QStringList& labels = QStringList());
// The tags of a header's fields, in field order.
QStringList tagsOf(const GridLayout& grid);

// Lays a grid of rows out: one caption row, the fixed columns of colWidths, then one column per field (named after
// it, its label the caption, its width), the save mark on the caption of every saved field of a grid with a table.
void layOutRows(const GridLayout& layout, QcGridModel& grid);
// Lays a header grid out: its size, the tags, the labels (with their alignment), the widths, each field's first text
// and alignment, read-only on the read-only fields and tag 100 on the saved cells (unless the layout keeps no save
// marks).
void layOutHeader(const GridLayout& layout, QcGridModel& grid);
// Where a header field's label stands: left of the value unless the field says elsewhere.
QPoint labelCell(const FieldLayout& field);
// The field of a cell; null when the cell has none.
const FieldLayout* fieldAt(const GridLayout& layout, const QcGridModel& grid, int col, int row);
// Whether a cell is a label or hidden (never focused, never typed): in a header, a column without fields, a hidden
// column or a field that is a label itself.
bool isFixed(const GridLayout& layout, const QcGridModel& grid, int col, int row);
bool isTyped(const GridLayout& layout, const QcGridModel& grid, int col, int row);

// A header's fields emptied (saved and shown alike, but those named in keep); the context fields get the form's key.
void clearHeader(const GridLayout& layout, QcGridModel& grid, const QString& buMunCode, const QString& subsiteCd,
                 const QString& productCd, const QStringList& keep = QStringList());
// The saved fields of a header from a record's first row (fields the record lacks keep what they hold). A shown field
// that a lookup fills with its "shown" answer from the "name" and "code" it writes beside (a person looked up) shows
// "name/code" again, empty when both are.
void showHeader(const GridLayout& layout, QcGridModel& grid, const qcdb::RowSet& record);

// What the record would save: its saved grids' cells and its documents, for telling unsaved edits.
QStringList recordState(const RecordLayout& layout, const std::function<QcGridModel*(const QString&)>& gridOf);

// A list row's composite columns, put together from the row's other cells (empty when all their parts are).
void composeListRow(const PeriodList& list, QcGridModel& grid, int row);
// What a shown record holds in one grid from another, after all its grids are shown: the list's composites put
// together from the record's row into the header fields of their names and the columns of their names in the grids
// showing the record's own row, and the columns of rows shown from another grid's (FieldLayout::shownFrom).
void showAcrossGrids(const RecordLayout& layout, const std::function<QcGridModel*(const QString&)>& gridOf,
                     const qcdb::RowSet& record);

} // namespace recordLayout
