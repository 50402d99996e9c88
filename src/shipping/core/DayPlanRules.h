#pragma once

#include <QList>
#include <QPair>
#include <QString>

class QcGridModel;

namespace shipping {
// Fills the blank CON_GB, AIR_GM ("%" dropped), SLUMP_ST and YUMHWAMUL_ST of the plan row from the mix code.
void PlanRow_FillStandards(const QString& mixCode, QcGridModel& plan, int row);
// The bulk copy's digit rule: the code right-aligned in four characters, filled with "0", the place (1 단단위 … 4
// 천단위) taking the digit, read as an integer.
QString dayPlanBulkDigit(const QString& code, int place, const QString& digit);
// The optional columns option "0000000138" shows, with their widths.
QList<QPair<QString, int>> dayPlanColumnOption(const QString& cfgVal);
} // namespace shipping
