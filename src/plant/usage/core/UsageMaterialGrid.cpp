/*
 * Builds the material list's grid layout once and registers, in the same step, the follow-up that
 * runs when a kind is picked. The follow-up reduces the chosen text to its kind word and decides
 * whether the tolerance is replaced.
 */
#include "plant/usage/core/UsageMaterialGrid.h"

#include "framework/records/core/LookupFollowUps.h"
#include "plant/usage/core/UsageCalc.h"

using namespace Qt::StringLiterals;

namespace usage {

const QString kKindPicked = u"usageKindPicked"_s;

const GridLayout& materialListLayout()
{
    // A static local runs its initializer once, so repeated calls share one layout and register
    // the follow-up a single time.
    static const GridLayout layout = [] {
        fieldFollowUps::add(kKindPicked, [](const FollowUpRequest& r) -> FieldWrites {
            const QString word = kindWord(r.answer.value(u"자재종류"_s));
            FieldWrites writes;
            // Picking "물: -2% ~ +1%" on a row already holding "물" rewrites only the word.
            if (word != r.value(u"자재종류"_s))
                writes.append({u"계량오차"_s, r.answer.value(u"계량오차"_s)});
            writes.append({u"자재종류"_s, word});
            return writes;
        });
        GridLayout g = recordLayout::plainGrid(u"c_gr"_s);
        FieldLayout kind = recordLayout::columnField(u"자재종류"_s, FieldStore::Saved);
        kind.editor = FieldEditor::Lookup;
        kind.lookup.kind = u"pop"_s;
        kind.lookup.source = u"자재사용량검사_자재종류"_s;
        kind.lookup.find = LookupFind::None;
        kind.lookup.followUp = kKindPicked;
        FieldLayout tolerance = recordLayout::columnField(u"계량오차"_s, FieldStore::Saved);
        tolerance.editor = FieldEditor::Custom;
        g.fields = {recordLayout::columnField(u"자재명"_s, FieldStore::Saved), kind, tolerance};
        return g;
    }();
    return layout;
}

} // namespace usage
