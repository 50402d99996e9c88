#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// A mix without quantities — no cement, no water, or nothing at all — is no mix a batching plant or the ERP may take:
// a controller would batch from it and the ERP's per-load mix data would take it over. Every writer of mixes to an
// outside target looks at all the rows it is about to write before it writes the first, and refuses the whole send
// when one of them is such a mix, naming each one.
namespace mixQuantities {

// One mix as a writer is about to send it: how it is named to the user and its amounts per cubic metre.
struct MixAmounts
{
    QString designCode; // 설계코드, as the user sees it
    QString mixCode;    // 배합비 (규격)
    double cement = 0;  // the cement slots C1, C2, … together
    double water = 0;   // the water slots W1, W2, … together
    double total = 0;   // every slot together
};

// The amounts of a mix from its slots by name ("C1", "W2", "G1", "AD3", …; letter case ignored): the slots whose
// name is C and a number are cement, W and a number water, and every slot counts in the total.
MixAmounts fromSlots(const QString& designCode, const QString& mixCode, const QHash<QString, double>& amounts);

// What the mix lacks in the user's words ("시멘트 없음", "물 없음", "합계 0"); empty when it may be sent.
QStringList gaps(const MixAmounts& mix);

// The one message that refuses a send, naming every mix that lacks quantities, one line each (a mix named twice is
// listed once); empty when none lacks any. `action` is the word of the writer ("전송", "등록").
QString refusal(const QList<MixAmounts>& mixes, const QString& action);

} // namespace mixQuantities
