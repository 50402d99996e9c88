#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace qcdb {
class QcDatabase;
}

// A table that the mix transfer writes into: a batching controller's mix table (`bpupdown`, `setmixer`, `formula`),
// the ERP's transfer table or the standard Paradox table. The writers see every kind the same way: the fields in table
// order, a record found by its key or a new one, values set by field name, the record posted, and everything
// committed at once at the end (or nothing, when the writer gives up). Failures throw qcdb::DbError with the text the
// user reads.
namespace erpdb {

class ControllerTable
{
public:
    virtual ~ControllerTable() = default;

    // The table's name as the messages give it.
    const QString& name() const { return m_name; }
    // The fields in table order, spelled as the table has them.
    const QStringList& fields() const { return m_fields; }
    // The table's spelling of a field (letter case ignored); empty when the table has none.
    QString field(const QString& name) const;
    bool hasField(const QString& name) const { return !field(name).isEmpty(); }
    // Throws the message naming table and field when the table lacks one of the fields.
    void requireFields(const QStringList& names) const;

    // Positions on the record whose key field equals the key (texts compared without letter case) among the records
    // the table was opened on, and loads it; starts a new record when there is none. True when a record was found.
    virtual bool edit(const QString& keyField, const QVariant& key) = 0;
    // Sets a field of the current record: a number (double or integer), a text, or a null QVariant for an empty
    // field. Throws when the table has no such field.
    void setValue(const QString& field, const QVariant& value);
    QVariant value(const QString& field) const;
    // Writes the current record (update of the found one, or insert of the new one).
    virtual void post() = 0;
    // Makes every posted record last; until then nothing the writer did is seen by others.
    virtual void commit() = 0;
    // Drops every posted record; the table stays as it was before it was opened. Never throws.
    virtual void rollback() noexcept = 0;

protected:
    explicit ControllerTable(QString name) : m_name(std::move(name)) {}
    int index(const QString& field) const;

    QString m_name;
    QStringList m_fields;
    QVariantList m_record; // the current record, one value per field
    QList<bool> m_changed; // fields set since edit()
    bool m_found = false;  // the current record was found by its key
};

// A table of a database connection (SQLite, PostgreSQL, MySQL/MariaDB, ODBC), restricted to the records whose fields
// equal the filter values (`bpupdown`: one plant, BP and kind). The writes run in one transaction of the connection,
// begun here. Throws when the table does not exist.
std::unique_ptr<ControllerTable> openSqlControllerTable(qcdb::QcDatabase& db, const QString& table,
                                                        const QList<QPair<QString, QVariant>>& filter = {});

// Field types of a Paradox table made by the writer.
enum class ParadoxFieldType { Alpha, Long, Number };
struct ParadoxFieldDef
{
    QString name;
    ParadoxFieldType type = ParadoxFieldType::Alpha;
    int size = 0; // bytes of an alpha field
};

// A Paradox table file (texts and names in code page 949) that already exists, restricted like the SQL kind. The
// writer works on a copy beside the file (PX_update_record / PX_insert_record), which replaces the file on commit;
// until then, and after a failure, the file stays as it was. Throws when the file is missing or unreadable.
std::unique_ptr<ControllerTable> openParadoxControllerTable(const QString& path,
                                                            const QList<QPair<QString, QVariant>>& filter = {});

// A Paradox table made anew (code page 949) with those fields, written beside as a new file that replaces a table of
// that name on commit (PX_create_file, PX_insert_record).
std::unique_ptr<ControllerTable> createParadoxControllerTable(const QString& path,
                                                              const QList<ParadoxFieldDef>& fields);

} // namespace erpdb
