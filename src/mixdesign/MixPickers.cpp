/*
 * Both functions follow one path: a TFB_POP on the stack takes the form's context, loads its list,
 * is positioned from what the cell holds, and after acceptance the chosen columns are read before
 * it goes out of scope. chooseMix can also end without showing the popup, with a message or a
 * single match.
 */
#include "mixdesign/MixPickers.h"

#include "framework/TFmProgram.h"
#include "lookups/TFB_POP.h"
#include "lookups/core/PopQuery.h"

#include <QDialog>

namespace mixPickers {

std::optional<DesignChoice> chooseDesign(TFmProgram& form, QcGrid* grid, int col, int row, const QString& currentInCd)
{
    TFB_POP pop(&form);
    form.copyContextTo(&pop);
    pop.Pop_DataLoad(QStringLiteral("설계번호2"));
    pop.Pop_Locate(QStringLiteral("SERKE_IN_CD"), currentInCd);
    pop.placeUnderCell(grid, col, row);
    if (TFmProgram::ExecDialog(&pop) != QDialog::Accepted)
        return std::nullopt;
    return DesignChoice{pop.chosen(QStringLiteral("SERKE_IN_CD")), pop.chosen(QStringLiteral("SERKE_NO")),
                        pop.chosen(QStringLiteral("SERKE_NO2"))};
}

MixPick chooseMix(TFmProgram& form, QcGrid* grid, int col, int row, const QString& designInCd, const QString& typed,
                  UnmatchedMix unmatched, MixList list)
{
    MixPick out;
    TFB_POP pop(&form);
    form.copyContextTo(&pop);
    const bool table = list == MixList::Table;
    const QString key = table ? QStringLiteral("T_IN_CD") : QStringLiteral("S_IN_CD");
    pop.Pop_DataLoad(table ? QStringLiteral("전체배합표") : QStringLiteral("참고자료"),
                     PopFilter().equal(QStringLiteral("IN_CD"), designInCd));
    const QString text = typed.trimmed();
    bool show = true;
    if (pop.chosen(key).isEmpty()) {
        out.message = kNoMix; // the design has no reference rows
        return out;
    }
    if (text.contains(u'/')) {
        // Everything after the first slash is the design code: "A/3" locates "3". This path leaves
        // show true, so the list opens even on an exact code.
        pop.Pop_Locate(QStringLiteral("SERKE_CD"), text.section(u'/', 1).trimmed());
    } else {
        // A start no mix has leaves every row listed.
        const int n = pop.Pop_Serch(QStringLiteral("BEAHAPBI"), text);
        const bool matched = pop.chosen(QStringLiteral("BEAHAPBI")).startsWith(text);
        if (!matched && unmatched == UnmatchedMix::Refuse) {
            out.message = kNoMix;
            return out;
        }
        show = !(matched && n == 1);
    }
    if (show) {
        pop.placeUnderCell(grid, col, row);
        // Cancelling leaves both chosen and message empty, which tells the caller this was not the
        // kNoMix case.
        if (TFmProgram::ExecDialog(&pop) != QDialog::Accepted)
            return out;
    }
    // sInCd holds T_IN_CD or S_IN_CD depending on the list, so the caller must remember which list
    // it asked for.
    out.chosen =
        MixChoice{pop.chosen(QStringLiteral("BEAHAPBI")), pop.chosen(QStringLiteral("SERKE_CD")), pop.chosen(key)};
    return out;
}

} // namespace mixPickers
