#pragma once

#include "qcdb/core/RowSet.h"

#include <QList>
#include <QString>
#include <QStringList>

class QcGridModel;
namespace qcdb {
class QcDatabase;
}

namespace mixdesign {

// What a mix-table tool did: the numbers it skipped because they would repeat, and the rows it wrote.
struct MixToolReport
{
    QStringList serialRepeats; // entries "number right-aligned to 10 (mix code)"
    QStringList codeRepeats;
    QList<int> rows;
};
// The messages that report the skipped numbers (none when nothing was skipped).
QStringList MixTool_RepeatMessages(const MixToolReport& r);

// The choices of the automatic registration: sizes, strengths and slumps of the base data with a non-zero number.
QStringList AutoIns_Sizes(const QcGridModel& chisu);
QStringList AutoIns_Strengths(const QcGridModel& kangdo);
QStringList AutoIns_Slumps(const QcGridModel& slump);
// Adds one mix-table row per strength and slump (in list order) of one size, numbered from the start serial number
// and design code (0 counts as 1); a combination whose serial number or design code the table already holds is
// skipped, its numbers used up all the same. Added rows carry the changed mark.
MixToolReport MixTable_AutoRegister(QcGridModel& table, const QString& size, const QStringList& strengths,
                                    const QStringList& slumps, int startSerial, int startCode);

// The six-digit form of a number text (right-aligned, zeros on the left, the last six characters of a longer text)
// with the digits of the six positions put in (a blank position keeps its digit).
QString SixDigits_Put(const QString& text, const QStringList& digits);
// Rewrites digit positions of the serial numbers and design codes of the calculation table. A new number that
// another row of the design (the mix table, with the calculation table's pending numbers) already has, compared as
// numbers, is skipped and reported; the rows rewritten get the changed mark.
MixToolReport KesanTable_Renumber(QcGridModel& kesan, const QcGridModel& table, const QStringList& serialDigits,
                                  const QStringList& codeDigits);

// A row of the copy check of a pasted design.
struct CopyRow
{
    QString iNo, code, beahapbi;
    QString iNoX = {}, codeX = {}; // "X" where the number repeats
};
// Marks the repeats among the copy rows and against the stored rows of the target (I_NO, SERKE_CD); rows with an
// empty or zero number are not checked. True when any "X" was set.
bool SerkeNoCopy_Check(QList<CopyRow>& rows, const qcdb::RowSet& stored);
// The stored serial numbers and design codes of the designs with that number (values bound).
qcdb::RowSet SerkeNoCopy_Stored(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& product,
                                const QString& serkeNo);

// The stored rows (I_NO, SERKE_CD, BEAHAPBI) of a design whose mix code occurs more than once in it, ordered by mix
// code, serial number and design code.
qcdb::RowSet MixTable_Duplicates(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& product,
                                 const QString& inCd);

} // namespace mixdesign
