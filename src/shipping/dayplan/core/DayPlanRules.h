#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QcGridModel;

// Rules of the QC day plan's rows that hold without a display or a database: the standards a mix code gives, the
// design code's fixed digit of the bulk design number, and the optional columns the site's option shows.

namespace shipping {

// Fills the row's blank CON_GB, AIR_GM, SLUMP_ST and YUMHWAMUL_ST (blank after trimming) with the texts of the
// parsed mix code; a cell that holds a text keeps it. Columns are found by the plan grid's names.
void PlanRow_FillStandards(const QString& mixCode, QcGridModel& plan, int row);
// The four standards {CON_GB, AIR_GM, SLUMP_ST, YUMHWAMUL_ST} of a parsed mix code (all empty for an empty code).
QList<QPair<QString, QString>> dayPlanStandards(const QString& mixCode);

// A quantity as the plan shows it: two decimals with thousands marks ("1,234.50"); a text that is no number as it is.
QString dayPlanQuantityText(const QString& text);

// An air-content standard as the plan keeps it: every "%" removed (the ERP's 공기량기준 may carry the unit).
QString dayPlanAirText(const QString& text);

// Whether the product inspection can judge readings against an air standard: it holds "±" (v ± t), "이하" or "이상".
bool dayPlanAirJudgeable(const QString& text);

// The air standard a source's text gives a plan row. A text the product inspection can judge is taken ("%" removed).
// A bare number (the ERP's "4.5") is the centre of a standard the row already knows: the row's kept standard, else
// the one of its mix code (25-24-150: "4.5 ± 1.5"), when that standard has the same centre; a blank text keeps the
// row's judgeable standard, else takes the mix code's. Otherwise the source's text stands as it is (and cannot be
// judged; the import says so).
QString dayPlanAirStandard(const QString& source, const QString& kept, const QString& mixCode);

// The design code with the bulk copy's digit rule: place 0 (or less) or a blank digit leaves the code as it is; else
// place 1 단단위 … 4 천단위 fixes the (5 − place)-th character of the code right-justified in four characters ("0"
// on the left, a longer code keeps its last four) to the digit's first character, and the result is that text read
// as an integer without leading zeros (commas and points dropped first; no number gives "0").
// 백단위 (3) with "5": "12" → "512", "0123" → "523", "" → "500".
QString dayPlanBulkDigit(const QString& code, int place, const QString& digit);

// An optional column of the plan grid that the option shows, with the width it is shown at.
struct DayPlanColumnWidth
{
    QString column;
    int width = 0;
    bool operator==(const DayPlanColumnWidth&) const = default;
};

// The eleven optional columns of the plan grid (hidden unless the option names them), in grid order.
const QStringList& dayPlanOptionalColumns();

// The optional columns that the site's value of option "0000000138" shows, in the order the value names them: items
// split at commas and blanks (a double-quoted item may hold blanks), each matched exactly ("결합재1" → B1 160,
// "혼화제1" → AD1 160, "콘크리트구분" → CON_GB 90, "현장명" → INFILD_NM 180, "거래처코드" → CUST_CD 60, …); other
// items are ignored. An empty value shows none.
QList<DayPlanColumnWidth> dayPlanColumnOption(const QString& cfgVal);

} // namespace shipping
