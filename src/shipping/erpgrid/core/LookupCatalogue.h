#pragma once

#include "qcdb/core/ErpDialect.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace erpgrid {

// The kind of control a look-up starts from; the catalogue and the engine both choose by it.
enum class LookupControlKind { Edit, DbEdit, DbGrid, SearchGrid };

// One row of a search-condition grid: its item cell ("거래처코드/거래처명") and its two condition values.
struct ConditionRow
{
    QString item;
    QString value1;
    QString value2;
};

// What a look-up may read of the control and its form, copied out as plain values so that the catalogue and the key
// rules stay free of widgets.
struct LookupContext
{
    LookupControlKind control = LookupControlKind::Edit;
    QString caption;     // the owner form's caption
    QString formName;    // the owner form's object name (compared in upper case)
    QString formHint;    // the owner form's hint
    QString controlHint; // the control's own hint (for a grid: the grid's, not the column's)
    bool hasDataSource = false;
    bool dataSetOpen = false;
    QStringList dataSetFields;             // the fields of the bound record
    QHash<QString, QString> dataSetValues; // their values in the current record
    QList<ConditionRow> conditionRows;     // search-condition grid: rows 1 to the last
    qcdb::ErpDialect dialect{qcdb::ErpDialect::Kind::SQLite};

    bool hasField(const QString& name) const { return dataSetFields.contains(name); }
    QString value(const QString& name) const { return dataSetValues.value(name); }
};

// A search item: the statement the engine narrows and runs, the list's title and the column the typed text is
// matched against.
struct LookupItem
{
    QString sql;
    QString title;
    QString popupField;
    // Values of named parameters of `sql` that the item brings along (taken from the control's record or from the
    // search-condition grid), keyed by the name without its colon. The engine binds these as they are; every other
    // parameter it fills from the form.
    QHash<QString, QVariant> binds;
};

// What the catalogue answers for a key.
struct CatalogueHit
{
    enum class Outcome {
        Search,   // run `item` through the search engine
        NoLookup, // a row matched and decided to do nothing: the look-up reports success
        NoRow     // no row names the key: the fixed-list chooser
    };
    Outcome outcome = Outcome::NoRow;
    LookupItem item;
    // The catalogue row that answered (1 to 119), 0 when none did.
    int row = 0;
};

// The key rules: the base name (a grid's field name or a control's hint) refined by the caption's qualifiers;
// nullopt for the names that need no look-up at all.
std::optional<QString> lookupKeyDerive(const QString& baseName, const LookupContext& context);

// The catalogue in dispatch order: the first row naming the key (rows marked by hint compare the control's own hint).
CatalogueHit lookupCatalogueFind(const QString& key, const LookupContext& context);

} // namespace erpgrid
