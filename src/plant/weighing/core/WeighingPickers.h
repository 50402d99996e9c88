#pragma once

#include <QString>
#include <array>

namespace qcdb {
class QcDatabase;
}
namespace weighing {
struct PickedAggregates;
}

// The grading and surface-moisture data of the newest field mix (QM_QCC_0006) at or before a date and time, as the
// two field-mix pickers show them: TFQCC_0006_LOAD (the 5-mm values a and b with the moistures c and d) and
// TFQCC_0006_7_LOAD (the cross contents with the moistures). One query serves both; the weighing checks and the
// other weighing forms copy from its answer.

namespace plant {

enum class FieldMixPickLayout {
    FiveMm,       // TFQCC_0006_LOAD: an empty plant finds only field mixes stored without a plant
    CrossContents // TFQCC_0006_7_LOAD: an empty plant finds the newest of any plant
};

// One aggregate row of the picker: rows 0-3 are S1-S4, rows 4-7 G1-G4. Values are formatted by the item's digit rules
// ("0000000002" for a, b and the cross contents, "0000000137" for the moisture); empty where the field mix has none.
struct FieldMixPickLine
{
    QString mark;              // "S1".."S4", "25G", "40G", "20G", "13G"
    QString sizeName;          // 규격명: item name, or "item/group" when the two names differ
    QString a;                 // S rows: % retained on the 5 mm sieve (A<k>)
    QString b;                 // G rows: % passing the 5 mm sieve (B<k>)
    std::array<QString, 4> sg; // SG1..SG4: S<n> row G<m>_IN_S<n>, G<n> row S<m>_IN_G<n>
    QString c;                 // surface moisture: C<k> for S rows, D<k> for G rows
    QString itemCd, itemNm, itemgCd, itemgNm;

    // The picker grid's cell of this row by column name (규격명, A, B, SG1..SG4, C, ITEM_CD, ITEM_NM, ITEMG_CD,
    // ITEMG_NM, 기호); empty for another name.
    QString cell(const QString& column) const;
};

struct FieldMixPick
{
    bool found = false; // false: no field mix qualifies (the picker's grid is disabled, callers copy nothing)
    QString insptDt, insptTime, inCd;
    std::array<FieldMixPickLine, 8> lines;
};

// The mark of line i (0-7).
QString fieldMixPickMark(int i);

// The newest field mix of department and site with work date before `date`, or on `date` at or before `time`
// ("yyyy-mm-dd" and "HH:MM" compared as texts), of plant `bpDiv` (a text of blanks is a plant); ties go to the higher
// IN_CD. Database errors are thrown as qcdb::DbError.
FieldMixPick fieldMixPickLoad(qcdb::QcDatabase& db, FieldMixPickLayout layout, const QString& dept, const QString& site,
                              const QString& date, const QString& time, const QString& bpDiv);

// The pick as the weighing fetch copies it (weighing::applyFetch): found, and per row 규격명, A, B, C, SG1..SG4 and the
// item columns as the picker's grid shows them.
weighing::PickedAggregates pickedFromFieldMix(const FieldMixPick& pick);

} // namespace plant
