#pragma once

#include "erpdb/core/SourceTable.h"
#include "shipping/dayplan/core/DayPlanMerge.h"
#include "shipping/dayplan/core/DayPlanReaders.h"
#include "shipping/dayplan/core/PlanSettings.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

namespace qcdb {
class QcDatabase;
}
class QcGridModel;
class TERPSetData;

// The site adapters: how a plant whose deliveries are planned in another vendor's shipping program fills its QC day
// plan. An adapter is data (PlanAdapter): which kind of source it reads, where (a file name pattern or a statement),
// the columns it takes for each of the merge step's arguments and how each is cleaned. One reader per source kind
// turns the source into an erpdb::SourceTable; one import routine maps the table's rows onto DayPlanImportRow and
// merges them. Code is written only where an adapter differs from the rest (its row hook or read hook).
//
// The source is read whole before anything is merged: a source that cannot be read (a missing table or column, a bad
// line, an unreadable file, an unreachable server) ends the import with one message naming the source and the line
// or column, and the plan is left as it was. Nothing is stored: the merged rows wait for the day's save.
namespace shipping {

enum class PlanSourceKind {
    FixedWidth,    // a text file of code page 949 lines; fields at byte positions (PlanAdapter::layout)
    CutFields,     // a text file of ";"-ended fields, cut off one after another (Text_CutField)
    Delimited,     // a text file whose delimiter is chosen from its first two lines; columns by position or title
    Workbook,      // the active sheet of a workbook the user picks; columns by the titles of its first row
    AliasDatabase, // a statement on an alias of INI/DBALIAS.ini (DbAlias; ODBC through QODBC, …)
    SqlServer,     // a statement on SQL Server by host (DbPath) and catalog (DbName)
    Firebird,      // a statement on a Firebird file through the data module's Okyung_Database (경로)
    ParadoxAlias,  // a Paradox table in the folder of a DBALIAS.ini alias (DbAlias)
    ParadoxFolder, // a Paradox table per day in a folder (경로)
    Access,        // a table of an Access file (one file per month)
};

// How a field's text is cleaned, applied in this order.
enum PlanStep : unsigned {
    Trim = 1u << 0,        // surrounding blanks removed
    BeforeBlank = 1u << 1, // when it holds a blank, only the text before the first blank
    AfterBlank = 1u << 2,  // when it holds a blank, only the text after the first blank
    Fit = 1u << 3,         // PadText of its own byte length, "L", then trimmed (a split double-byte character mended)
    First24 = 1u << 4,     // its first 24 bytes of code page 949, trimmed
    Last4 = 1u << 5,       // its last 4 characters, trimmed
    DesignCode = 1u << 6,  // a number written as an integer ("12.0" -> "12", "" or not a number -> "0")
};

// Where one of the merge step's arguments comes from: a column of the source table (positional sources number
// their columns "1", "2", …) and its cleaning. An empty column passes the argument empty.
struct PlanField
{
    QString column;
    unsigned steps = 0;
};

// One field of a fixed-width line: first byte (counted from 1) and width in bytes.
struct PlanFixedField
{
    int from = 0;
    int width = 0;
};

struct PlanAdapter;
class PlanImport;

// What the form supplies to an import: the questions it asks the user and the plan's delete operation. A hook left
// empty answers as the user who cancels would (Cancel, no password, no workbook) or, for deleteDay, fails.
struct PlanHooks
{
    // A Yes/No/Cancel question: 6 Yes, 7 No, 2 Cancel.
    std::function<int(const QString& text, const QString& caption)> askYesNoCancel;
    // The password prompt TFPW without an expected text: the typed text, or nothing when it was cancelled.
    std::function<std::optional<QString>()> askPassword;
    // The form's file dialog with that default extension ("*.XLS"): the chosen path, empty when cancelled.
    std::function<QString(const QString& defaultExtension)> chooseWorkbook;
    // Ticks 삭제 in every row of the plan and runs the plan's delete; false when it did not delete (it has shown why).
    std::function<bool()> deleteDay;
};

// Code of an adapter that differs from the rest, run with the import in hand (its settings, the QC database, the
// plan, the hooks, the data module).
// - A read hook runs once the source is read whole and before any row is merged; false ends the import (with the
//   message it sets, or silently when it sets none).
// - A row hook runs for every row after the mapping; it may change the row, return false to skip it, or set a
//   message and return false to end the import there (the whole import is then undone: dayPlanMergeAll). It may throw
//   qcdb::DbError.
using PlanReadHook = bool (*)(PlanImport& import, const erpdb::SourceTable& table, QString* message);
using PlanRowHook = bool (*)(PlanImport& import, const erpdb::SourceTable& table, int row, DayPlanImportRow& out,
                             QString* message);
// The reader of a source kind: the whole source of the import's adapter and day, or the message why not.
using PlanKindReader = erpdb::SourceRead (*)(PlanImport& import);

struct PlanAdapter
{
    QString optionValue; // the value of "출하데이타연동" that chooses it
    QString handler;     // its handler's name (TobenSanup_BtnClick, …)
    PlanSourceKind kind = PlanSourceKind::FixedWidth;

    // Keys of 출하예정경로.ini: the defaults of a new file (in order), and the keys that must hold a value (a missing
    // or empty one ends the import with a message naming the key).
    QList<PlanSettingDefault> settings;
    QStringList requiredKeys;

    // Patterns expanded with the day and the settings (planExpand): {YYYY}, {MM}, {DD}, {YYYYMM}, {YYYYMMDD},
    // {YYYY-MM-DD}, {YYYY_MM_DD} and {<key>} for any key of the settings ({경로}, {DbAlias}, …).
    QString folder;        // the folder checked before anything is read; empty: none
    QString folderMissing; // message when it is missing ({folder} is the folder as written); empty: end silently
    QString file;          // the file (or table) read
    QString fileMissing;   // message when the file is missing ({file}); empty: end silently (text kinds)
    QString statement;     // database kinds: the statement, values as "?" placeholders
    QStringList binds;     // the statement's values in order, as patterns ("{YYYYMMDD}", "{CompanyCode}", …)

    QList<PlanFixedField> layout; // FixedWidth: the fields, columns "1", "2", … in this order
    bool titled = false;          // Delimited: the first line holds the column titles
    bool skipBlankFirst = false;  // a data row counts only when its first column is not blank
    bool columnsOptional = false; // a column the source lacks passes its argument empty (else it ends the import)

    PlanField customer, site, designCode, mixCode, planned, shipped, planNo, binder1;
    bool match = true;

    QString emptyMessage; // shown when the source gives no row; empty: nothing is said

    PlanReadHook readHook = nullptr;
    PlanRowHook rowHook = nullptr;
};

// One import in progress: what the readers and hooks work with.
class PlanImport
{
public:
    const PlanAdapter& adapter;
    PlanSettings& settings;
    qcdb::QcDatabase& qc;
    QcGridModel& plan;
    const DayPlanContext& ctx;
    const QString day; // "yyyy-MM-dd"
    DayPlanImportMode mode;
    const PlanHooks& hooks;
    TERPSetData* dm = nullptr; // the data module (its aliases and Okyung_Database); may be null in core tests

    QString folder; // the adapter's folder, expanded as written (messages) …
    QString file;   // … and its file; the workbook the user chose
    // The same on this machine (PlanSettings::localPath).
    QString localFolder() const;
    QString localFile() const;

    // A pattern expanded with the day and the settings.
    QString expand(const QString& pattern) const;
    // The statement's bound values, expanded.
    QList<QVariant> bindValues() const;
};

// The eighteen adapters, in the order of the import dispatch.
const QList<PlanAdapter>& planAdapters();
// The adapter of an option value (compared exactly; a value containing "부란하이믹스" is that one's); null for none.
const PlanAdapter* planAdapter(const QString& optionValue);
// The adapter of a handler name; null for none.
const PlanAdapter* planAdapterByHandler(const QString& handler);

// The reader of a source kind.
PlanKindReader planKindReader(PlanSourceKind kind);

// Runs an adapter over a day: settings, folder and file checks, the whole read, the read hook, then every row mapped,
// passed through the row hook and merged. The outcome's messages are to be shown in order.
DayPlanImportOutcome planAdapterImport(const PlanAdapter& adapter, qcdb::QcDatabase& qc, QcGridModel& plan,
                                       const DayPlanContext& ctx, const QString& day, DayPlanImportMode mode,
                                       const PlanHooks& hooks, const QString& settingsFile = QString());

// A pattern expanded with a day ("yyyy-MM-dd") and the settings.
QString planExpand(const QString& pattern, const QString& day, const PlanSettings& settings);
// A field's text cleaned by the steps.
QString planClean(const QString& text, unsigned steps);
// A design code as an integer text: "12.0" -> "12", "" -> "0".
QString planDesignCode(const QString& text);
// The merge step's arguments of one row of the source table (before the row hook). A column the table lacks gives
// an empty argument; planMissingColumns names those the adapter cannot do without.
DayPlanImportRow planMapRow(const PlanAdapter& adapter, const erpdb::SourceTable& table, int row,
                            DayPlanImportMode mode);
QStringList planMissingColumns(const PlanAdapter& adapter, const erpdb::SourceTable& table);
// The message of a required settings key that is missing or empty.
QString planMissingKeyMessage(const QString& fileName, const QString& key);

// The adapters of each group of sources, joined by planAdapters(): files and workbook; databases reached by alias,
// host or Firebird; Paradox tables; Access files.
QList<PlanAdapter> planAdaptersText();
QList<PlanAdapter> planAdaptersDatabase();
QList<PlanAdapter> planAdaptersParadox();
QList<PlanAdapter> planAdaptersAccess();

// The readers of the source kinds (planKindReader hands them out).
erpdb::SourceRead planReadFixedWidth(PlanImport& import);
erpdb::SourceRead planReadCutFields(PlanImport& import);
erpdb::SourceRead planReadDelimited(PlanImport& import);
erpdb::SourceRead planReadWorkbook(PlanImport& import);
erpdb::SourceRead planReadAliasDatabase(PlanImport& import);
erpdb::SourceRead planReadSqlServer(PlanImport& import);
erpdb::SourceRead planReadFirebird(PlanImport& import);
erpdb::SourceRead planReadParadoxAlias(PlanImport& import);
erpdb::SourceRead planReadParadoxFolder(PlanImport& import);
erpdb::SourceRead planReadAccess(PlanImport& import);

} // namespace shipping
