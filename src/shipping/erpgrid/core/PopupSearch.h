#pragma once

#include "qcdb/core/ErpDialect.h"
#include "qcdb/core/RowSet.h"
#include "shipping/erpgrid/core/ErpRows.h"
#include "shipping/erpgrid/core/LookupCatalogue.h"

#include <QHash>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace qcdb {
class QcDatabase;
}

namespace erpgrid {

// The data source's tag (kSilentAcceptTag, ErpRows.h) is 900 while the Enter key looks up a cell that already holds a
// value: one match is taken without the list. The engine leaves 0 when it took a row and -1 when nothing was found.
// The selection moves over the columns whose title has the key colour (kKeyColor, $E3C8FF).
// The one message of a search that found nothing in a database grid.
inline const QString kNothingFoundMessage = QStringLiteral("검색한 자료가 없습니다!");

// A statement with named parameters (":부문코드") and the values given to them so far, by name.
struct NamedSql
{
    QString sql;
    QHash<QString, QVariant> values; // keys upper case
    void set(const QString& name, const QVariant& value) { values.insert(name.toUpper(), value); }
    QVariant value(const QString& name) const { return values.value(name.toUpper()); }
};

// The names of the parameters a statement holds, in order of first appearance, each once (not inside quotes, and
// not the PostgreSQL cast "::").
QStringList sqlParameterNames(const QString& sql);
// The statement with '?' for every named parameter and the values in that order. QtSql takes ASCII names only, so
// ":부문코드" is bound by position on every driver. A parameter that was given no value, or an empty text, is bound as
// NULL (the ERP's server took '' for a number too; PostgreSQL would refuse it, and SQLite and PostgreSQL then agree).
qcdb::BoundSql sqlBindByName(const NamedSql& statement);

// " and " or " WHERE " followed by the condition, by whether the statement already has a WHERE.
QString Sql_WhereJoin(const QString& sql, const QString& condition);
// Narrows a material statement to the full codes (classification + material code) that begin with the code: the
// condition goes before the statement's ORDER BY; the code is bound (parameter POPupcodelike, code + "%"). The
// statement's concatenation is recognised written either way ("+" or "||"), the condition's is the dialect's.
void Sql_AddCodeLike(NamedSql& statement, const QString& code, const qcdb::ErpDialect& dialect);

// Whether the title takes the department condition (every search but those of the plain registers).
bool popupDepartmentRule(const QString& title);
// Whether the typed text is matched exactly ("=") rather than as a prefix.
bool popupExactMatch(const QString& title, LookupControlKind control, int typedFieldSize, const QString& typedText);
// The ORDER BY the popup field asks for ("" when none); SUBSTRING through the dialect.
QString popupOrderBy(const QString& popupField, const QString& itemSql, const qcdb::ErpDialect& dialect);

// One component of the owner form that may give a parameter its value, in the form's order.
struct ParameterSource
{
    enum class Kind { Edit, BoundGrid, SearchGrid };
    Kind kind = Kind::Edit;
    QString hint;                      // Edit (plain or data-aware): its hint
    QString text;                      // Edit: its text
    QHash<QString, QString> fields;    // BoundGrid (bound to the caller's data source): the record's values
    QList<ConditionRow> conditionRows; // SearchGrid: rows 1 to the last
};

// What the engine is asked: the search item and what it reads of the control and its form, as plain values.
struct PopupSearchRequest
{
    QString sql;        // the item's statement (no ORDER BY)
    QString title;      // the list's caption; chooses the department and exact-match rules
    QString popupField; // the column the typed text is matched against
    LookupControlKind control = LookupControlKind::Edit;
    bool interactive = true;
    bool hasDataSource = false;
    int tag = 0;             // the data source's tag
    bool dataSetOpen = true; // DbEdit, DbGrid
    QString typedText;       // the edit's text, the selected field's value or the current cell
    int typedFieldSize = 0;  // DbEdit: its field's size; DbGrid: the selected field's size (0: not a sized text)
    QString selectedField;   // DbGrid: the selected field; DbEdit: its field
    QString caption;         // the owner form's caption
    QString department;      // the current department code
    qcdb::ErpDialect dialect{qcdb::ErpDialect::Kind::SQLite};
    QList<ParameterSource> sources;
    // Values the search item brings for some of its parameters, bound as they are (LookupItem::binds).
    QHash<QString, QVariant> binds;
};

// The statement of a search with every value bound, and what the engine keeps of how it was built.
struct PopupStatement
{
    NamedSql statement;
    bool departmentRule = false;
    bool typed = false; // a non-blank typed text
    bool exact = false;
};

// The statement of a search: the department condition, the typed-text condition (values bound, also the four name
// patterns of customers, issuers and carriers), the ORDER BY, the department, the item's own values and the
// parameters filled from the form.
PopupStatement popupSearchStatement(const PopupSearchRequest& request);
// The value of one parameter from the form's components (before the LIKE "%"); false when no component gives one.
bool popupParameterValue(const PopupSearchRequest& request, const QString& name, QString* value);
// The statement of the customer fallback (every customer that is not a sales customer), department bound.
NamedSql popupCustomerFallback(const QString& popupField, const QString& department, const qcdb::ErpDialect& dialect);

// The list the engine shows: the rows of the final statement, its caption and the value of the first column to stand
// on (empty: the first row).
struct PopupList
{
    qcdb::RowSet rows;
    QString title;
    QString locate;
};

// What the engine asks of the widgets around it.
struct PopupSearchHooks
{
    // Writes the row (index into rows; -1: the result has no row, the targets are cleared) back into the control.
    std::function<void(const qcdb::RowSet& rows, int row)> writeBack;
    // Shows the list modally; the chosen row, or -1 when cancelled.
    std::function<int(const PopupList& list)> showList;
    std::function<void(const QString& text)> message;
};

struct PopupSearchResult
{
    bool done = true;      // false: nothing found, or the list was cancelled
    int tag = 0;           // the data source's tag afterwards
    bool searched = false; // a statement ran
    int rows = 0;          // rows of the final statement
    bool listShown = false;
};

// DBGrid_PopupSearch without its widgets: builds and runs the statement on the ERP database and decides between the
// direct write, the list and the cleared targets. Database errors are thrown (qcdb::DbError); nothing is written then.
PopupSearchResult popupSearchRun(qcdb::QcDatabase& erp, const PopupSearchRequest& request,
                                 const PopupSearchHooks& hooks);

// Whether a result column is hidden (its label carries "FALSE"), and the target it writes (the label after the five
// characters of "FALSE"). PostgreSQL hands labels back in lower case, so "false" counts too.
bool popupColumnHidden(const QString& label);
QString popupColumnTarget(const QString& label);
// The text of a value as the list and the write-backs see it ("" for NULL).
QString popupValueText(const QVariant& value);
// "#,##0.###", the list's format of floating-point columns.
QString popupFloatText(double value);

// TDBPOPUP2's size and place: width the columns + 50 (at least 160), height the button panel + (row height + 5) x
// (records + 3, at most 53) + 40 (at least 110), below the anchor; a list that would pass the screen's bottom is at
// most the screen's height - 100 and at least 200 high and opens above the anchor (not above the screen's top); a
// right edge beyond the screen moves it left.
QRect popupListGeometry(const QRect& screen, const QPoint& anchor, int columnsWidth, int panelHeight, int rowHeight,
                        int records);
// The place of a new list before it sizes itself: its left edge kept within the screen's width less 30.
QPoint popupListPlace(const QRect& screen, const QPoint& anchor);
// TLISTPOPUP's place: below the anchor; a right edge beyond the screen moves it left to end at the edge, a bottom edge
// beyond it moves it up to end 20 pixels above the screen's bottom.
QPoint popupChooserPlace(const QRect& screen, const QPoint& anchor, const QSize& size);

// The catalogue's two functions, replaceable where a test brings a catalogue of its own.
struct LookupCatalogueFns
{
    std::function<std::optional<QString>(const QString&, const LookupContext&)> derive = lookupKeyDerive;
    std::function<CatalogueHit(const QString&, const LookupContext&)> find = lookupCatalogueFind;
};

// What DBGrid_ColumnLookup does with a base name: nothing (the name needs no look-up, an empty key, or a catalogue
// row that decided to do nothing: the look-up reports success), a search of the catalogue's item, or the fixed-list
// chooser captioned with the key.
struct ColumnLookupStep
{
    enum class Kind { Done, Search, Chooser };
    Kind kind = Kind::Done;
    QString key;
    LookupItem item;
};
ColumnLookupStep columnLookupStep(const QString& baseName, const LookupContext& context,
                                  const LookupCatalogueFns& catalogue = {});

} // namespace erpgrid
