#pragma once

#include "plant/usage/core/StockLedger.h"

namespace qcdb {
class QcDatabase;
}

// The stock ledger's reads of the ERP: the stock procedure, the members of a combined material, the product kinds,
// the adjustments, the production usage and the material register; every value bound. A procedure registered in
// this program (the ERP stand-in) runs as registered; otherwise it is the ERP's own, run by "EXEC" through the
// connection (ODBC in a plant).

namespace stockLedger {

struct LedgerQuery
{
    QString dept;
    QString from, to; // S and E, "yyyy-mm-dd"
    QString filter;   // empty, a class code + "%", or one material code
    bool combined = false;
};

// The rows the ledger is built from.
LedgerInput Ledger_Read(qcdb::QcDatabase& erp, const LedgerQuery& query);
// Read, build and order for showing.
QList<LedgerRow> Ledger_Search(qcdb::QcDatabase& erp, const LedgerQuery& query, bool excludeInactive);

// The number of parameters of the ERP's usage procedure, as the server declares it (12 or more take an empty second
// argument).
int usageParameterCount(qcdb::QcDatabase& erp);

// The stand-ins of the ERP's two procedures over the stand-in tables.
void registerStockLedgerStandIns();

} // namespace stockLedger
