/*
 * Carries the aggregates of one stored test into the grids of a combined-grading record.
 * ProcessPull_Read does the choosing: it turns the test's rows into a short list and touches no
 * grid. ProcessPull_Apply does the writing: it empties what the previous pull left and lays the
 * list over it, without a database. The two meet in the list's order, since the first entry
 * becomes slot 1, the second slot 2, in every grid and column that carries a slot number.
 */
#include "plant/aggregate/core/ProcessPull.h"

#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "framework/core/SiteConfig.h"
#include "plant/aggregate/core/CombinedGrading.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "widgets/core/QcGridModel.h"

using namespace Qt::StringLiterals;

QString ProcessPull_Refusal(const QString& workDiv, const QString& productName)
{
    // The work kind is tested first, so when both conditions fail only its message is given.
    if (!workDiv.contains(u"공정"))
        return u"작업구분이 공정관리용을 설정되어 있어야 합니다!"_s;
    if (productName.isEmpty())
        return u"품명을 먼저 선택하세요!"_s;
    return QString();
}

bool ProcessPull_SymbolOrder(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd)
{
    // Only an exact "Y" after trimming switches the order on; an empty value or "y" leaves it off.
    return SiteConfig_GetOn(db, buMunCode, subsiteCd, kPullSymbolOrderOption, QString(), QString()).trimmed() == u"Y";
}

QList<PulledAggregate> ProcessPull_Read(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                        const QString& inCd, bool fine, const QString& firstSieveCd, bool symbolOrder)
{
    // The symbol's first letter is compared exactly, so that both databases split fine and coarse alike (LIKE
    // ignores case in SQLite only); an aggregate without a modulus comes last on both.
    const qcdb::RowSet aggregates =
        db.select(u"SELECT SUB_IN_CD, AGG_MARK, ITEM_NM, FM FROM QM_QCC_0005_SIEVE_WATER "
                  "WHERE 부문코드 = ? AND SUBSITE_CD = ? AND IN_CD = ? AND "_s +
                      (fine ? u"SUBSTR(AGG_MARK, 1, 1) = 'S'"_s : u"SUBSTR(AGG_MARK, 1, 1) <> 'S'"_s) +
                      (symbolOrder ? u" ORDER BY AGG_MARK, SUB_IN_CD"_s
                                   : u" ORDER BY COALESCE(FM, -1) DESC, AGG_MARK, SUB_IN_CD"_s),
                  {buMunCode, subsiteCd, inCd});
    QList<PulledAggregate> out;
    // The limit counts the aggregates accepted, not the rows read: if the second of five is
    // skipped, the first, third, fourth and fifth fill the four slots.
    for (int i = 0; i < aggregates.size() && out.size() < kBlendSlots; ++i) {
        const QString sub = aggregates.text(i, "SUB_IN_CD");
        const qcdb::RowSet sieves =
            db.select("SELECT SIEVE_CD, SIEVE_AMT FROM QM_QCC_0005_SIEVE "
                      "WHERE 부문코드 = ? AND SUBSITE_CD = ? AND IN_CD = ? AND SUB_IN_CD = ? ORDER BY SIEVE_CD",
                      {buMunCode, subsiteCd, inCd, sub});
        if (sieves.isEmpty())
            continue;
        // The sieves come ordered by SIEVE_CD, so row 0 holds the lowest code. Fine aggregates are
        // not held to it.
        if (!fine && sieves.text(0, "SIEVE_CD") != firstSieveCd)
            continue;
        PulledAggregate a;
        double total = 0;
        for (int s = 0; s < sieves.size(); ++s) {
            const QString amount = sieves.text(s, "SIEVE_AMT");
            // The number serves the total alone; the mass itself stays the stored text, so the
            // grid shows it unrounded.
            total += StrToFloatSafe(amount);
            a.masses.append({sieves.text(s, "SIEVE_CD"), amount});
        }
        if (total == 0)
            continue;
        a.subInCd = sub;
        a.label = aggregates.text(i, "AGG_MARK") + u" "_s + aggregates.text(i, "ITEM_NM");
        out << a;
    }
    return out;
}

void ProcessPull_Apply(QcGridModel& a_gr, QcGridModel& d_gr, QcGridModel& Sub_d_gr, QcGridModel& c_gr,
                       const QString& inCd, const QList<PulledAggregate>& aggregates, int current)
{
    // The columns without a number belong to the aggregate on display, the numbered ones below to
    // the slots.
    QStringList cleared = {u"SIEVE_AMT"_s, u"통과량"_s,  u"남은량누계"_s, u"남은율"_s,
                           u"통과율"_s,    u"조립률1"_s, u"조립률2"_s};
    for (int k = 1; k <= kBlendSlots; ++k) {
        const QString d = QString::number(k);
        cleared << u"SIEVE_AMT"_s + d << u"통과율"_s + d + u"회"_s << u"통과량"_s + d << u"남은량누계"_s + d
                << u"남은율"_s + d << u"보정1통과율"_s + d + u"회"_s << u"보정2통과율"_s + d + u"회"_s;
    }
    // Rows 0 and 1 are left as they are; the sieves start at row 2.
    for (int r = 2; r < c_gr.rowCount(); ++r)
        for (const QString& col : cleared)
            Grid_SetCellByCol(c_gr, col, r, QString());
    for (int k = 1; k <= kBlendSlots; ++k) {
        const QString slot = u"자재%1"_s.arg(k);
        Grid_SetNamed(a_gr, u"USE_ITEM_NM%1"_s.arg(k), QString());
        Grid_SetNamed(a_gr, u"REMARK%1"_s.arg(k), QString());
        // The slots a new pull leaves empty must not keep the sub-record of an earlier one.
        Grid_SetNamed(a_gr, u"LOAD_0005_SUB%1"_s.arg(k), QString());
        for (QcGridModel* g : {&d_gr, &Sub_d_gr}) {
            Grid_SetCellByNames(*g, slot, u"사용자재"_s, QString());
            Grid_SetCellByNames(*g, slot, u"비고"_s, QString());
        }
    }
    Grid_SetNamed(a_gr, u"LOAD_0005"_s, inCd);

    // Without a SIEVE_CD column the names and sub-records are still written, but no masses. A mass
    // whose sieve has no row in the grid is passed over.
    const int codeCol = Grid_ColByName(c_gr, u"SIEVE_CD"_s);
    for (int i = 0; i < aggregates.size() && i < kBlendSlots; ++i) {
        const PulledAggregate& a = aggregates[i];
        const int k = i + 1;
        Grid_SetNamed(a_gr, u"USE_ITEM_NM%1"_s.arg(k), a.label);
        Grid_SetCellByNames(d_gr, u"자재%1"_s.arg(k), u"사용자재"_s, a.label);
        Grid_SetCellByNames(Sub_d_gr, u"자재%1"_s.arg(k), u"사용자재"_s, a.label);
        Grid_SetNamed(a_gr, u"LOAD_0005_SUB%1"_s.arg(k), a.subInCd);
        for (const auto& [sieve, amount] : a.masses) {
            for (int r = 2; codeCol >= 0 && r < c_gr.rowCount(); ++r) {
                if (c_gr.cellText(codeCol, r) == sieve) {
                    Grid_SetCellByCol(c_gr, u"SIEVE_AMT%1"_s.arg(k), r, amount);
                    break;
                }
            }
        }
    }
    // Comes last because the display of the current aggregate draws on the slot masses written
    // just above.
    CGrid_ShowAggregate(c_gr, current);
}
