#pragma once

#include <QString>
#include <QStringList>

namespace mixdesign {

// The 27 material slot columns in table order: W1-W3, C1-C3, B1-B3, S1-S4, G1-G4, AD1-AD10.
const QStringList& Mix_SlotColumns();
// The caption of a slot column (coarse aggregate by size: G1 "25G", G2 "40G", G3 "20G", G4 "13G").
QString Mix_SlotCaption(const QString& column);

// Which hidden slots a printed table adds as empty columns until 13 are shown.
enum class SlotFillRule {
    // A printed mix or mix table: W1, W2, C1, C2, B1, B2, S1, S2, G1, G2, G3, AD1, AD2.
    MixTable,
    // The mix report to a customer: a fine aggregate while fewer than three are shown, any coarse aggregate, C1, C2,
    // W1, W2 while fewer than two waters are shown, B1, B2, AD1, AD2.
    Report,
};
// The material columns a printed table shows: from the slot columns given in their order with those shown already,
// the hidden ones the rule names are shown in column order as empty columns until 13 are shown (each one counts
// toward the limits of its class). Returns the shown flags.
QList<bool> SlotColumns_FillTo13(const QStringList& columns, QList<bool> shown,
                                 SlotFillRule rule = SlotFillRule::MixTable);

// A column of the calculation table or the mix table: name, caption, hidden.
struct MixColumn
{
    QString name;
    QString caption;
    bool hidden = false;
};
// The calculation table sb_kesan_tbl_gr (after its unnamed fixed column).
QList<MixColumn> KesanTable_Columns();
// The mix table sb_table_in_gr and its deleted-row companion; the trial mode has "전송" instead of "시험설계번호".
QList<MixColumn> MixTable_Columns(bool specified);

} // namespace mixdesign
