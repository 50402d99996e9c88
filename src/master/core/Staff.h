#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace qcdb {
class QcDatabase;
}

// The staff register QM_MER: list reads, numbering, signatures and the procedures that write it.

// The list columns in list order (also the save document's elements, followed by 부문코드 and SUBSITE_CD).
const QStringList& Staff_Columns();
const QStringList& Staff_Captions();

// The members of the department and site ordered by ORDNO, then name (members not in use included); each row holds
// the list columns.
QList<QStringList> Staff_List(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd);
// One member's list columns; empty when the row does not exist.
QStringList Staff_Row(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd, const QString& merCd);

// The largest code of the whole table (every department and site) plus one, as text; "1" for an empty table.
QString Staff_NextCode(qcdb::QcDatabase& db);

// The stored signature (JPEG data); empty when none.
QByteArray Staff_LoadSign(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                          const QString& merCd);
// Stores the signature, or NULL when jpeg is empty.
void Staff_SaveSign(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd, const QString& merCd,
                    const QByteArray& jpeg);
// The JPEG data of a picture file: a file whose name in capitals contains ".JPG" as it is, another picture
// converted. Empty when the file cannot be read as a picture.
QByteArray Staff_SignFromFile(const QString& fileName);

// Registers QM_MER_INS_01_SP, QM_MER_UDT_01_SP and QM_MER_DEL_01_SP.
void registerStaffProcedures();
