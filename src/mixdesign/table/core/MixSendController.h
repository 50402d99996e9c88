#pragma once

#include "erpdb/core/SourceTable.h"
#include "qcdb/core/RowSet.h"

#include <QString>
#include <QStringList>

namespace qcdb {
class QcDatabase;
}

// What the mix transfer dialog reads besides its format and settings: the site's options, the design's mix-table
// rows, the company list of a "누벨" controller and the controller table an Access file holds. Every value is bound.
namespace mixdesign {

// The site's value of an option named by CFG_NM ("배합비전송처리", "출하데이타연동").
QString JunSong_SiteOption(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& name);

// The mix-table rows of a design number (QM_QCG_0001_TABLE by department, site, product and SERKE_NO), by I_NO.
qcdb::RowSet Transfer_Read(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& product,
                           const QString& serkeNo);

// Whether DBALIAS.ini has the alias (letter case ignored): the databases a controller may be reached through.
bool JunSong_AliasKnown(const QString& aliasFile, const QString& alias);

// The company codes of a "누벨" controller, "Plant_no(Plant_Name)" per row of its table Plant_Code, from the database
// or the Paradox folder the alias names. False and the message in *error when the alias is missing or the table
// cannot be read.
bool Nubel_PlantCodes(const QString& aliasFile, const QString& alias, QStringList* codes, QString* error);

// The controller's file of a "무한4000" type: the transfer folder followed by the file name. A name holding "SQLITE"
// (any case) is an SQLite file, any other an Access file. A name that is not a plain file name (a folder part, "..", a
// drive, nothing) gives an empty path and the message in *error.
QString Muhan_File(const QString& folder, const QString& fileName, QString* error = nullptr);
bool Muhan_IsSqlite(const QString& fileName);
// The table formula of an Access controller file, ordered by code.
erpdb::SourceRead Muhan_ReadAccess(const QString& file);

} // namespace mixdesign
