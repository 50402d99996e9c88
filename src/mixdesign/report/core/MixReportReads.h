#pragma once

// What the mix report form reads of the mix design it is based on (the design's header, its air standard, its
// material standards with their decimals and base options, the chosen mix row), and the rule of its cement display
// condition. Every value is bound; the form only moves the answers into its grids.

#include "mixdesign/design/core/MixLoaders.h"
#include "mixdesign/report/core/MixReport.h"
#include "qcdb/core/RowSet.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qcdb {
class QcDatabase;
}

namespace mixdesign {

// The design's header as a report takes it: its number, designer and concrete kind.
struct ReportDesignHeader
{
    bool found = false;
    QString serkeNo, serkeNo2, serkejaCd, serkejaNm, conGb;
};
ReportDesignHeader MixReport_DesignHeader(qcdb::QcDatabase& db, const MixKey& design);

// The design's air-content standard: KIJUN_VALUE of the first "공기량기준" row of its "일반기준" standards; empty
// when it has none.
QString MixReport_AirStandard(qcdb::QcDatabase& db, const MixKey& design);

// The design's material standards, number formats and base options as the form keeps them between reports: a
// design read after another keeps the rows and the ratio formats it does not name itself.
struct ReportDesign
{
    QList<ReportItemRow> rows = Report_ItemRows();
    ReportFormats formats;
    QString wbwcPyosi = QStringLiteral("W/C"); // "WBWC표시" of the base options, "W/C" when the design has none
    QString binderCalc;                        // "결합재계산", shown beside the nominal designation only
};
// Reads the design's standards over those held: the rows of the material standards by name, the W/C and S/A formats
// ("배합설계소수점설정"), the ratio display and the binder option ("기본자료옵션설정"), then the per-slot formats.
ReportDesign MixReport_ItemKijunLoad(qcdb::QcDatabase& db, const MixKey& design, ReportDesign held);

// The mix row of the design with that design code (the first one); empty when there is none.
qcdb::RowSet MixReport_MixRow(qcdb::QcDatabase& db, const MixKey& design, const QString& serkeCd);

// The module of the menu row that opens the material option sets (program QCG_0009_01): the sets the report form
// opens are those of that row, so that they are the sets its lookup offers. The fallback when no row names it.
QString MixReport_OptionSetModule(qcdb::QcDatabase& db, const QString& fallback);

// ---- the cement display condition (C_DIS_GB)

// The symbols offered: those of the shown slots C1-C3 and B1-B3, in slot order (shown follows Report_SlotColumns).
QStringList CementDisplay_Items(const QList<bool>& shown);
// The ticks of a condition text ("C1,B1") over the items.
QList<bool> CementDisplay_Ticks(const QStringList& items, const QString& text);
// One cement only: when more than one ticked item is a cement (letters "C"), all but the first in list order are
// unticked and the message "C를 1개 선택하세요!" is given.
struct CementDisplay
{
    QList<bool> ticks;
    QString text;    // the ticked items joined by ","
    QString message; // empty when nothing was refused
};
CementDisplay CementDisplay_Tick(const QStringList& items, QList<bool> ticks);
// Leaving the list: ticked items without a cement are refused with the message and the condition emptied.
CementDisplay CementDisplay_Leave(const QStringList& items, const QList<bool>& ticks);

} // namespace mixdesign
