#pragma once

#include "framework/records/core/SaveResult.h"

#include <QByteArray>
#include <QString>

namespace qcdb {
class QcDatabase;
}

// Reference notes of a program (table QM_REF_MEMO): one free text per department, site, product and program id.

// The save document "REFMEMO.xml": EUC-KR, lines ended by CR LF, values in CDATA sections. A note that contains
// "]]>" is carried by splitting the section there, so every text arrives unchanged.
QByteArray RefMemo_Document(const QString& buMunCode, const QString& subsiteCd, const QString& productCd,
                            const QString& programId, const QString& text);

// The stored note; empty when there is none.
QString RefMemo_Load(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd, const QString& productCd,
                     const QString& programId);

namespace testrecords {

// Stores a program's note through QM_REF_MEMO_UDT01_SP; when xmlFile is given the document is written there first
// ("Cannot Create file <name>" when it cannot be).
SaveResult saveRefMemo(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                       const QString& productCd, const QString& programId, const QString& text,
                       const QString& xmlFile = QString());

} // namespace testrecords
