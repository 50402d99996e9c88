#pragma once

#include "lookups/core/PopQuery.h"

#include <QString>
#include <QStringList>

struct PopKind;
namespace qcdb {
class QcDatabase;
}

// What the user typed into the entry row of the maintenance panel.
struct PopEntry
{
    QString code;     // CUST_CD, MER_CD or CAR_CD; empty or not a number draws a new code
    QString name;     // CUST_NM, MER or CAR_NM
    QString fildCode; // FILD_CD (customers only)
    QString fildName; // FILD_NM (customers only)
};

// The outcome of an add: the messages to show, in order, and whether the list is to be reloaded with the row to
// make current (locateColumn = locateValue).
struct PopEditResult
{
    bool reload = false;
    QStringList messages;
    QString locateColumn;
    QString locateValue;
};

// Each add runs in one write transaction: its checks, its numbering and its inserts see no other client's add in
// between, so two users adding at once never get the same code. today is "yyyy-MM-dd".
PopEditResult popAddCustomer(qcdb::QcDatabase& db, const PopKind& kind, const PopContext& ctx, const PopEntry& entry,
                             const QString& today);
PopEditResult popAddStaff(qcdb::QcDatabase& db, const PopContext& ctx, const PopEntry& entry);
PopEditResult popAddVehicle(qcdb::QcDatabase& db, const PopContext& ctx, const PopEntry& entry, const QString& today);

// Deletes; the result holds the provider's message of every statement that failed (the others still ran).
QStringList popDeleteCustomerSite(qcdb::QcDatabase& db, const PopContext& ctx, const QString& custCd,
                                  const QString& fildCd);
QStringList popDeleteStaff(qcdb::QcDatabase& db, const PopContext& ctx, const QString& merCd);
QStringList popDeleteVehicle(qcdb::QcDatabase& db, const PopContext& ctx, const QString& carCd);

// Registers the procedures the popup lists from (the day plan of shipments).
void registerLookupProcedures();
