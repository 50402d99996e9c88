#pragma once

#include "framework/records/core/SaveResult.h"
#include "mixdesign/table/core/MixSend.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace qcdb {
class QcDatabase;
struct RowSet;
} // namespace qcdb

// The send format of the mix transfer: for every column of the transfer grid the controller-side symbol ("BP기호")
// and the field width in bytes of the text file ("길이"). It starts from defaults that depend on the transfer type and
// the shipment-data link, and the format the site stored (QM_QCG_0002_JUNSONG, one per department, site and product)
// lies over them.
namespace mixdesign {

// The columns are those of sendColumns() (MixSend.h), the slot columns those of sendSlotColumns(); the six others,
// SERKE_CD … SA and TOTAL, are the key columns.
bool sendIsSlotColumn(const QString& column);
// The caption of a column in the send-format and transfer grids (G1-G4 by size: "25G", "40G", "20G", "13G").
QString sendColumnCaption(const QString& column);

// The two rows of the grid are SendFormat's maps: symbol (row "BP기호") and width (row "길이").
inline const QString kSendSymbolRow = QStringLiteral("BP기호");
inline const QString kSendWidthRow = QStringLiteral("길이");

// The defaults of a transfer type and shipment-data link (Format_Layout): keys "배합No" 6, "배합비" 10, "배합강도" 8,
// "W/C" 5, "S/a" 5, every slot its own name with 5, "Total" 5; a "Tarvo표준" type leaves W3, B1-B3, S4 and AD5-AD10
// unsent (a "Tarvo표준_토벤" type only AD9 and AD10), rotates the coarse aggregates (G1 "G2", G2 "G3", G3 "G1", G4
// unsent) unless the link is "SQL" or "INTERBASE", and gives the mix code 9 bytes for "_유칸" and "_토벤".
SendFormat Format_Defaults(const QString& type, const QString& link);

// The choices of a slot column's symbol: an empty first item, then the controller's slots of that class.
QStringList Format_SymbolChoices(const QString& type, const QString& column);

// The stored rows of the site's format (SERKE_NO "0", ordered by GUBUN).
qcdb::RowSet Format_Read(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& product);
// Lays the stored rows over the rows (Format_Load): a stored row replaces every column of the row with its GUBUN, an
// empty or NULL cell included; rows of another GUBUN are ignored.
void Format_Apply(SendFormat& rows, const qcdb::RowSet& stored);

// The save document "QM_QCG_0002_JUNSONG": one record "ROW" per row, 부문코드, SUBSITE_CD, PRODUCT_CD, SERKE_NO "0",
// GUBUN and the columns in grid order, empty cells left out.
QByteArray Format_Document(const QString& dept, const QString& site, const QString& product, const SendFormat& rows);
// Stores the rows through QM_QCG_0002_JUNSONG_UDT01_SP (the document written into xmlDir as
// "QCG_0002_01_JUNSONG.xml" first when given).
SaveResult Format_Store(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& product,
                        const SendFormat& rows, const QString& xmlDir = QString());

} // namespace mixdesign

// QM_QCG_0002_JUNSONG_UDT01_SP: Return_Value, @MYXML, @RS_ERROR, @RS_MSG. Each record replaces the stored row of its
// department, site, product, SERKE_NO and GUBUN whole: a column the record leaves out (a cell the user emptied) is
// stored empty, so that it stays empty when the format is read again. Called by registerMixDesignProcedures.
void registerMixSendFormatProcedures();
