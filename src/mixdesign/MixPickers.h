#pragma once

#include <QString>
#include <optional>

class QcGrid;
class TFmProgram;

// The pickers of the programs built over the mix designs (the strength relation, the standard deviation): a design
// of the site, and a mix among the design's reference rows. Each opens the lookup popup under the cell with the form's
// context, and answers what was chosen; the form writes it into its own cells.
namespace mixPickers {

struct DesignChoice
{
    QString inCd, no, no2;
    QString shown() const { return no + QStringLiteral(" - ") + no2; } // as the record list shows a design number
};
// The designs ("설계번호2"), positioned on the current one.
std::optional<DesignChoice> chooseDesign(TFmProgram& form, QcGrid* grid, int col, int row, const QString& currentInCd);

struct MixChoice
{
    QString beahapbi, serkeCd, sInCd; // sInCd: the row's key in the list it was chosen from
    QString shown() const { return beahapbi + QStringLiteral("/") + serkeCd; }
};
// What a typed start of a mix code that no mix has comes to: said and refused, or every mix of the design offered.
enum class UnmatchedMix { Refuse, OfferAll };
inline const QString kNoMix = QStringLiteral("참고자료에 등록되지 않았습니다. 등록후에 선택입력하세요!");
struct MixPick
{
    std::optional<MixChoice> chosen;
    QString message; // kNoMix when there was nothing to choose from
};
// Which rows of the design a mix is chosen among: its reference rows ("참고자료", keyed by S_IN_CD) or its whole mix
// table ("전체배합표", keyed by T_IN_CD).
enum class MixList { Reference, Table };
// The design's rows of that list: "mix/code" in the cell locates the design code; a typed start narrows the mix codes
// and a single one left is taken at once; otherwise the list is shown. A design without rows is said (kNoMix).
MixPick chooseMix(TFmProgram& form, QcGrid* grid, int col, int row, const QString& designInCd, const QString& typed,
                  UnmatchedMix unmatched, MixList list = MixList::Reference);

} // namespace mixPickers
