#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

// Where the rows of a popup kind come from.
enum class PopSource {
    Qc,     // a query on the QC database
    QcProc, // a list procedure of the QC database
    Erp,    // a query on the ERP database
    Fixed,  // a fixed list of entries
};

// How the popup's width follows the kind.
enum class PopWidth {
    Design, // the design width stays
    Fixed,  // PopKind::formWidth
    Plus30, // the sum of the column widths plus 30
    Plus60, // the sum of the column widths plus 60
};

// Which entries the maintenance panel adds and deletes.
enum class PopPanel {
    None,
    Supplier, // material suppliers and their plants (trade kind "자재", class "원자재")
    Sales,    // sales customers and their delivery sites (trade kind "영업")
    Staff,
    Vehicle,
};

struct PopColumn
{
    QString name;    // the field that fills the column; callers address the column by it
    QString caption; // shown in the header row; empty shows the name
    int width = -1;  // pixels; 0 hides the column; -1 leaves the grid's default (or the automatic size)
};

// One popup kind: caption, columns, the source of its rows and how the popup is laid out for it.
struct PopKind
{
    QString name;
    QString caption;
    QList<PopColumn> columns;
    PopSource source = PopSource::Qc;

    // Database kinds: the statement up to its ordering. It starts its '?' parameters with the department and the site
    // (unless withoutSite), followed by extraBinds; caller conditions are added with "AND" before the ordering.
    QString sql;
    QString orderBy;
    bool withoutSite = false;
    QVariantList extraBinds;
    // Columns a caller may restrict (equal, from, to), with the qualified column the condition applies to.
    QStringList filterColumns;
    QString filterQualifier; // e.g. "F." for a joined table

    // QcProc kinds: the procedure; it takes the department, the site and the caller's text.
    QString procName;

    // Fixed kinds: the entries, each the cells of one row; entryFromFilter appends the caller's text as a last entry.
    QList<QStringList> entries;
    bool entryFromFilter = false;

    bool autoSize = false;       // columns sized to their contents after the load
    bool hideAfterFirst = false; // after sizing, every column after the first is hidden
    PopWidth widthMode = PopWidth::Design;
    int formWidth = 0;
    PopPanel panel = PopPanel::None;
    int startRows = 2;           // rows of the grid before the load, header included
    int firstDataRow = 1;        // the row the first record goes to
    bool lastRowCurrent = false; // after the load the last row is current instead of the first data row

    int columnIndex(const QString& name) const;
    // The header caption of a column (its name when it has no caption).
    QString captionOf(const QString& column) const;
};

// The kind of that name; nullptr for a name that is not a kind.
const PopKind* popKind(const QString& name);
// Every kind name, in the order of the table.
QStringList popKindNames();
