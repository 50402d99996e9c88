#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// Writes Paradox tables (.db, no primary index) as the shipping programs of other vendors leave them, for tests:
// field names and texts in code page 949.
namespace qctest {

enum class ParadoxType { Alpha, Short, Long, Number, Currency, Date, Time, Timestamp, Logical, AutoInc, Bcd };

struct ParadoxField
{
    QString name;
    ParadoxType type = ParadoxType::Alpha;
    int size =
        0; // bytes of an alpha field (1 to 255), decimal places of a BCD field; the other types have their own size
};

// A new table of those fields and rows (one value per field: a null QVariant is NULL; alpha takes a text, the number
// types a number, Date a QDate, Time a QTime, Timestamp a QDateTime, Logical a bool; AutoInc takes a number, and a BCD
// field is written blank). An existing file is replaced. False and a message in *error when a value does not fit its
// field or the file cannot be written.
bool writeParadoxTable(const QString& path, const QList<ParadoxField>& fields, const QList<QVariantList>& rows,
                       QString* error = nullptr);

} // namespace qctest
