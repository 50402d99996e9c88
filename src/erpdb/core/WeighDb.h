#pragma once

#include <QString>

namespace qcdb {
class QcDatabase;
}

// Where the weighing-data database (the stored batches, 배차BP자료) is: the server of site option "0000000254"
// (레미콘계량데이타db서버) and the database of "0000000255" (레미콘계량데이타db명), reached like the QC database with
// the ERP alias's login; beside an SQLite QC file it is the SQLite file "<database name>.db" in the same folder.
namespace erpdb {

inline constexpr const char* kWeighServerOption = "0000000254";
inline constexpr const char* kWeighCatalogOption = "0000000255";

struct WeighDbPlace
{
    QString server;
    QString catalog;
};
// The two options of the login's department and site; a site without its own row takes the first other site's, and
// then the option's default.
WeighDbPlace weighDbPlace(qcdb::QcDatabase& qc, const QString& buMunCode, const QString& subsiteCd);

// The connection string: empty when the server is not set (no weighing-data database) or, beside an SQLite QC file,
// the database name is not set. erpConnection is the ERP alias's connection string, whose User ID and Password are
// the login (kept from the QC connection when it has none).
QString weighDbConnection(const QString& qcConnection, const WeighDbPlace& place, const QString& erpConnection);

} // namespace erpdb
