#pragma once

#include <QString>
#include <QStringList>

namespace qcdb {
class QcDatabase;
}

// Copying within the ERP register of specified mixes: the detail rows (시방배합표디테일) or the blend-material ranges
// (혼화재료등록) of a source design number into a target design number, at one site. Each copy is one transaction.
namespace shipping {

struct CopyPlace
{
    QString department;
    QString site;
    int productKind = 3;
    QString productKindName = QStringLiteral("레미콘"); // the running numbers are kept under name + design number
};

// The design numbers of the register at the place, by number.
QStringList copyDesignNumbers(qcdb::QcDatabase& erp, const CopyPlace& at);

struct CopyOutcome
{
    enum class Kind { Done, SameNumbers, NoSource };
    Kind kind = Kind::Done;
    int added = 0;
    int overwritten = 0;
    int skipped = 0;
    // The target had no row in the register (시방배합표) and got one, made after the source's, so that what was copied
    // can be found, edited and deleted from the register like any other design number.
    bool registered = false;
    // "복사대상과 복사원본이 같을수는 없습니다!" or "등록된 자료가 없습니다!" when nothing was copied for that reason.
    QString message() const;
    // What a finished copy did, for the user: "복사가 완료되었습니다." and the counts under the target's number.
    QString summary(const QString& target) const;
};

// The detail rows: a product and design code the target lacks is added with a running number of its own; one it has
// is overwritten (W/C, S/a, the twenty amounts and, where the ERP keeps it, 계산기준코드; its running number stays) or,
// without overwrite, left alone. A target the register does not hold yet gets its register row in the same
// transaction. A failure writes nothing (thrown as qcdb::DbError).
CopyOutcome copyDesignDetails(qcdb::QcDatabase& erp, const CopyPlace& at, const QString& source, const QString& target,
                              bool overwrite);
// The ranges: a start code the target lacks is added with the source's end code, materials and cement types; one it
// has is never overwritten. A target the register does not hold yet gets its register row, as above.
CopyOutcome copyBlendRanges(qcdb::QcDatabase& erp, const CopyPlace& at, const QString& source, const QString& target);

} // namespace shipping
