#pragma once

#include "shipping/erpgrid/core/ErpRowsApply.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace qcdb {
class QcDatabase;
struct RowSet;
} // namespace qcdb

namespace erpgrid {

// Colours (Windows colour values, blue in the high byte) that a database grid's column titles carry: what the Enter
// key does in the column.
inline constexpr int kLookupColor = 14729408; // a look-up column (also a look-up edit): Enter or Space looks up
inline constexpr int kEntryColor = 12639424;  // a column typed into: Enter moves on
inline constexpr int kKeyColor = 14928127;    // a key column: nothing typed, passed over when Enter moves on
// The tag of the rows while the Enter key looks up a filled cell, and what the look-up leaves there.
inline constexpr int kSilentAcceptTag = 900;

enum class FieldType { Text, Integer, Float, Boolean, Date, DateTime };

// One field of the rows: what it holds and how it is shown.
struct ErpField
{
    QString name; // as the table declares it
    FieldType type = FieldType::Text;
    int size = 0;          // a text's declared length; 0 when unknown
    QString label;         // the display label; empty: the name
    QString displayFormat; // numbers: "0.0##", "#,###.###", "#,##0.###" (empty: as they are)
    bool visible = true;
    bool readOnly = false;
    int displayWidth = 0; // in characters; 0: from the size

    QString displayLabel() const { return label.isEmpty() ? name : label; }
    bool isNumeric() const { return type == FieldType::Integer || type == FieldType::Float; }
    // The width in characters a grid gives the field.
    int widthChars() const;
};

// A number through a display format as the forms write them: '0' a digit always shown, '#' one shown when it counts,
// ',' in the whole part groups thousands, '.' the decimal point, anything else printed as it stands; up to three
// sections ("positive;negative;zero"). "#,###.###" shows 0.5 as ".5" and 0 as nothing, "#,##0.###" 0.5 as "0.5".
QString formatFloat(const QString& format, double value);

// A query on an outside database: its statement, the values bound in it, and the tables whose declared columns give
// the fields' types and sizes (the first table declaring a name wins; a field none declares takes the type of its
// values).
struct ErpQuery
{
    QString sql;
    QVariantList binds;
    QStringList tables;
};

// The rows of a query as a form edits them before it saves: the fields, the rows as read (the snapshot) and the edits
// made since (changed, new and deleted rows), the current row and field, the state of the row being edited and the
// integer tag the look-ups read. No widget: grids and edits show it and write into it.
class ErpRows : public QObject
{
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    enum class RowStatus { Unchanged, Modified, Inserted };

    explicit ErpRows(QObject* parent = nullptr);
    ~ErpRows() override;

    // Runs the query and holds its rows; a field of a name held before keeps its label, format, visibility, width and
    // read-only mark. A failure throws qcdb::DbError and leaves the rows closed.
    void open(qcdb::QcDatabase& db, const ErpQuery& query);
    // Runs the last query again (the edits are dropped).
    void reopen(qcdb::QcDatabase& db);
    // Rows built in memory (a form's own rows, a test): the fields and a value list per row.
    void openWith(const QList<ErpField>& fields, const QList<QVariantList>& rows);
    // The same with rows the caller gives up: their values are kept in place, converted only where a value is not of
    // its field's type (a list of thousands of rows is not copied value by value).
    void openWith(const QList<ErpField>& fields, QList<QVariantList>&& rows);
    // The fields of a query's result as open() types them: by the first of the tables declaring the column's name,
    // else by the first value that is not NULL.
    static QList<ErpField> declaredFields(qcdb::QcDatabase& db, const qcdb::RowSet& rs, const QStringList& tables);
    void close();
    bool isOpen() const { return m_state != State::Inactive; }
    const ErpQuery& query() const { return m_query; }

    // Fields. Names are found without case. The setters take effect on every view at once.
    int fieldCount() const { return m_fields.size(); }
    const ErpField& field(int i) const { return m_fields[i]; }
    const QList<ErpField>& fields() const { return m_fields; }
    int fieldIndex(const QString& name) const;
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    void setField(int i, const ErpField& f);
    void setFieldLabel(const QString& name, const QString& label);
    void setDisplayFormat(const QStringList& names, const QString& format);
    void setFieldVisible(const QString& name, bool visible);
    void setFieldReadOnly(const QString& name, bool readOnly);
    void setDisplayWidth(const QString& name, int chars);
    // A field of the form's own added to open rows (a value worked out in memory, not read): NULL in every row.
    // Answers its index.
    int addField(const ErpField& f);
    // Field declarations kept while the rows are closed (design time): the next open keeps their settings.
    void setFields(const QList<ErpField>& fields);

    // Rows (a deleted row is no longer among them).
    int rowCount() const { return m_rows.size(); }
    QVariant value(int row, int field) const;
    QVariant value(int row, const QString& field) const;
    // The value as text for editing ("" for NULL): numbers as they are, dates as yyyy-MM-dd.
    QString text(int row, int field) const;
    QString text(int row, const QString& field) const;
    // The value as shown: numbers through the field's display format.
    QString displayText(int row, int field) const;
    // The value the row was read with (NULL for a new row).
    QVariant oldValue(int row, int field) const;
    RowStatus rowStatus(int row) const;
    // Sets a value, converted to the field's type; the row goes into editing. An unchanged value changes nothing.
    void setValue(int row, int field, const QVariant& value);
    void setValue(int row, const QString& field, const QVariant& value);
    // A value placed as if it had been read (a value worked out in memory after the read): it is part of the
    // snapshot, no edit and no change to write.
    void setLoadedValue(int row, int field, const QVariant& value);
    // A typed text into a field: empty is NULL, a number field takes only a number. False (and nothing set) when the
    // text does not fit the field.
    bool setText(int row, int field, const QString& text);
    // A new empty row at the place (appended at rowCount()); it becomes the current row, being inserted.
    int insertRow(int at);
    int appendRow() { return insertRow(rowCount()); }
    // Deletes the row (a new one is simply dropped; a read one is deleted by the next apply).
    void deleteRow(int row);

    // The current row and field (-1 when none).
    int currentRow() const { return m_currentRow; }
    int currentField() const { return m_currentField; }
    // Moving to another row posts the row being edited first.
    void setCurrentRow(int row);
    void setCurrentField(int field);
    void first() { setCurrentRow(rowCount() > 0 ? 0 : -1); }
    // The next row; false (and the row stays) at the last one.
    bool next();
    QVariant currentValue(const QString& field) const { return value(m_currentRow, field); }
    // The first row whose field reads as the text (-1 when none).
    int locate(const QString& field, const QString& text, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;

    // The state of the current row: Edit once a value of it changed, Insert for a new row, until post or cancel.
    State state() const { return m_state; }
    // Asks every view to write what it holds typed (updateRecord), then leaves editing.
    void post();
    // Puts the current row back as it was before its editing began (a new row goes away).
    void cancel();
    // Marks the current row as being edited (a typed key in a cell does this before the text is written).
    void edit();

    // The integer tag (the look-ups' silent-accept mode).
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // Edits not yet written.
    bool hasPendingChanges() const;
    // The pending changes in the order the apply writes them: deleted rows, then changed and new rows in row order.
    // Each row is named by the values of nameFields ("순번 3"; empty: no name).
    QList<RowChange> pendingChanges(const QStringList& nameFields = {}) const;
    // The pending changes as lines of text, empty when there are none: what a record form compares to tell whether
    // the rows hold unsaved edits (its recordState of the page).
    QStringList pendingState() const;
    // Drops every edit: the rows are the snapshot again.
    void cancelChanges();
    // Writes the pending changes with the statements in one transaction (applyRowChanges) and makes the written rows
    // the new snapshot; rows skipped by the hook, and changed rows whose old key found nothing, stay pending.
    // A failure is thrown as qcdb::DbError and leaves every edit pending.
    ApplyOutcome applyChanges(qcdb::QcDatabase& db, const RowStatements& statements, const RowErrorHook& onError = {},
                              const QStringList& nameFields = {});

signals:
    void reset();                          // opened, closed or reloaded: every view reads everything again
    void fieldsChanged();                  // labels, formats, visibility, widths, read-only marks
    void valueChanged(int row, int field); // one value
    void rowInserted(int row);
    void rowRemoved(int row);
    void currentChanged(int row, int field);
    void stateChanged();
    // post() asks views to write what they hold typed (an open cell editor, an edit box) before the row is left.
    void updateRecord();

private:
    struct Row
    {
        QVariantList values;
        QVariantList old; // as read; empty for a new row
        RowStatus status = RowStatus::Unchanged;
    };
    void load(const QList<ErpField>& fields, const QList<QVariantList>& rows);
    void loadInPlace(const QList<ErpField>& fields, QList<QVariantList>&& rows);
    void keepFieldSettings(const QList<ErpField>& fields);
    void loaded();
    void setState(State s);
    QVariant converted(int field, const QVariant& v) const;
    RowChange changeOf(const Row& r, RowChange::Kind kind, int row, const QStringList& nameFields) const;

    ErpQuery m_query;
    QList<ErpField> m_fields;
    QVector<Row> m_rows;
    QVector<Row> m_deleted; // read rows deleted since
    State m_state = State::Inactive;
    Row m_editBackup; // the current row before its editing began
    int m_currentRow = -1;
    int m_currentField = -1;
    int m_tag = 0;
};

} // namespace erpgrid
