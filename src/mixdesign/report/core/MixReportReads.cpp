/*
 * Reads the parts of a mix design that a report takes over, and keeps the ticked C and B slots
 * within their rule. The design reads take a MixKey and give empty results when nothing matches.
 * For the ticks, CementDisplay_Items fixes the item order that the tick lists follow by index,
 * CementDisplay_Ticks restores ticks from a stored text, and CementDisplay_Tick and
 * CementDisplay_Leave correct them and build the text again.
 */
#include "mixdesign/report/core/MixReportReads.h"

#include "qcdb/core/QcDatabase.h"

using namespace Qt::StringLiterals;

namespace mixdesign {

namespace {

const QString kOneCement = u"C를 1개 선택하세요!"_s;

// Drops digits and signs and raises the rest to capitals, so "C1" and "c2" both give "C", while a
// name with two letters never equals "C" or "B".
QString letters(const QString& symbol)
{
    QString out;
    for (const QChar c : symbol)
        if (c.isLetter())
            out += c.toUpper();
    return out;
}

QString joined(const QStringList& items, const QList<bool>& ticks)
{
    QStringList out;
    for (int i = 0; i < items.size(); ++i)
        if (ticks.value(i))
            out << items[i];
    return out.join(u',');
}

} // namespace

ReportDesignHeader MixReport_DesignHeader(qcdb::QcDatabase& db, const MixKey& design)
{
    ReportDesignHeader h;
    if (design.inCd.trimmed().isEmpty())
        return h;
    const qcdb::RowSet rs = Mix_HeaderRow(db, design);
    if (rs.isEmpty())
        return h;
    h.found = true;
    h.serkeNo = rs.text(0, u"SERKE_NO"_s);
    h.serkeNo2 = rs.text(0, u"SERKE_NO2"_s);
    h.serkejaCd = rs.text(0, u"SERKEJA_CD"_s);
    h.serkejaNm = rs.text(0, u"SERKEJA_NM"_s);
    h.conGb = rs.text(0, u"CON_GB"_s);
    return h;
}

// The first row named exactly 공기량기준 wins; a blank design key or no such row gives an empty text.
QString MixReport_AirStandard(qcdb::QcDatabase& db, const MixKey& design)
{
    if (design.inCd.trimmed().isEmpty())
        return QString();
    const qcdb::RowSet rs = Mix_ListProc(db, u"QM_QCG_0001_ST_KIJUN_LST01_SP"_s,
                                         {design.dept, design.site, design.product, design.inCd, u"일반기준"_s});
    for (int i = 0; i < rs.size(); ++i)
        if (rs.text(i, u"KIJUN_NM"_s) == u"공기량기준")
            return rs.text(i, u"KIJUN_VALUE"_s);
    return QString();
}

// Updates the design passed in instead of starting afresh. The ratio display goes back to "W/C"
// before the options are read, so an earlier design's choice cannot linger, whereas binderCalc
// keeps its held value when the option is absent. Beahap_Fill comes last because it takes both the
// formats and the rows read above.
ReportDesign MixReport_ItemKijunLoad(qcdb::QcDatabase& db, const MixKey& design, ReportDesign held)
{
    ReportDesign d = std::move(held);
    Report_TakeItemRows(d.rows, Mix_ListProc(db, u"QM_QCG_0001_ITEM_KIJUN_LST01_SP"_s,
                                             {design.dept, design.site, design.product, design.inCd}));
    Report_RatioFormats(d.formats, CfgKijun_Read(db, design, u"배합설계소수점설정"_s));
    d.wbwcPyosi = u"W/C"_s;
    const qcdb::RowSet base = CfgKijun_Read(db, design, u"기본자료옵션설정"_s);
    for (int i = 0; i < base.size(); ++i) {
        const QString name = base.text(i, u"CFG_NM"_s);
        if (name == u"결합재계산")
            d.binderCalc = base.text(i, u"CFG_VALUE"_s);
        else if (name == u"WBWC표시")
            d.wbwcPyosi = base.text(i, u"CFG_VALUE"_s);
    }
    Beahap_Fill(d.formats, d.rows);
    return d;
}

// Several rows may match; only the one with the lowest I_NO is kept, so callers get a set of one
// row or none.
qcdb::RowSet MixReport_MixRow(qcdb::QcDatabase& db, const MixKey& design, const QString& serkeCd)
{
    qcdb::RowSet rs = db.select(u"SELECT * FROM QM_QCG_0001_TABLE WHERE 부문코드 = ? AND SUBSITE_CD = ? AND "
                                "PRODUCT_CD = ? AND IN_CD = ? AND SERKE_CD = ? ORDER BY I_NO"_s,
                                {design.dept, design.site, design.product, design.inCd, serkeCd});
    if (rs.rows.size() > 1)
        rs.rows.resize(1);
    return rs;
}

QString MixReport_OptionSetModule(qcdb::QcDatabase& db, const QString& fallback)
{
    const qcdb::RowSet rs =
        db.select(u"SELECT MODULE_CD FROM bsMenu WHERE PROG_CD = ? ORDER BY MENU_CD"_s, {u"QCG_0009_01"_s});
    const QString module = rs.isEmpty() ? QString() : rs.text(0, u"MODULE_CD"_s).trimmed();
    return module.isEmpty() ? fallback : module;
}

// All C slots come before the B slots, each group in slot order: shown slots B1, C1, C2 would give
// C1, C2, B1.
QStringList CementDisplay_Items(const QList<bool>& shown)
{
    QStringList out;
    const QStringList& slotNames = Report_SlotColumns();
    for (const QString& prefix : {u"C"_s, u"B"_s})
        for (int i = 0; i < slotNames.size(); ++i)
            if (shown.value(i) && letters(slotNames[i]) == prefix)
                out << slotNames[i];
    return out;
}

// Whole names are compared without regard to case but not trimmed, so "c1,B1" ticks C1 and B1,
// while a space after the comma would leave B1 unticked.
QList<bool> CementDisplay_Ticks(const QStringList& items, const QString& text)
{
    const QStringList parts = text.split(u',', Qt::SkipEmptyParts);
    QList<bool> out;
    for (const QString& item : items)
        out << parts.contains(item, Qt::CaseInsensitive);
    return out;
}

// Allows one C at most, and the first in item order stays, not the last one ticked. With C1, C2
// and B1 all ticked, C2 is cleared, the text becomes "C1,B1" and the message is set. B items are
// not limited.
CementDisplay CementDisplay_Tick(const QStringList& items, QList<bool> ticks)
{
    CementDisplay out;
    bool cement = false;
    for (int i = 0; i < items.size(); ++i) {
        if (!ticks.value(i) || letters(items[i]) != u"C")
            continue;
        if (cement) {
            ticks[i] = false;
            out.message = kOneCement;
        }
        cement = true;
    }
    out.ticks = ticks;
    out.text = joined(items, ticks);
    return out;
}

// Adds the lower limit to the rule of CementDisplay_Tick: B1 alone is refused, with the message
// set and all ticks and the text cleared. No ticks at all is accepted without a message.
CementDisplay CementDisplay_Leave(const QStringList& items, const QList<bool>& ticks)
{
    CementDisplay out = CementDisplay_Tick(items, ticks);
    bool cement = false;
    for (int i = 0; i < items.size(); ++i)
        cement = cement || (out.ticks.value(i) && letters(items[i]) == u"C");
    if (!out.text.isEmpty() && !cement) {
        out.message = kOneCement;
        out.text.clear();
        out.ticks = QList<bool>(items.size(), false);
    }
    return out;
}

} // namespace mixdesign
