#pragma once

#include "framework/records/core/RecordLayout.h"
#include "plant/checks/core/MixerPerformance.h"

#include <QString>
#include <QStringList>

class QcGridModel;

// The test grid c_gr of the mixer mixing-performance test as the form shows it: two caption rows, the rows V, CA, VA,
// SM, MS, MGML, BM, G and the two result rows; each sample has a mass column ("질량1", "질량2") and a volume column
// ("용적1", "용적2"). The eight readings and the two quality standards carry the save mark with their field as hint.

namespace mixerperformance {

// The test grid's fields: the eight readings, Enter running through them sample by sample and then back to the
// header's day; the labels written in the grid's inline markup (a symbol's first letter larger than the rest, centred
// formulas) drawn as rich text.
GridLayout itemLayout();
void layOutTestGrid(QcGridModel& c);

// The eight readings: field, column, row.
struct ReadingCell
{
    QString field, column, row;
};
const QList<ReadingCell>& readingCells();
QStringList readingFields();
// The name a message gives a reading cell: the item and the sample it belongs to ("콘크리트의 공기량(Ca) 앞부분
// 시료"); empty for any other cell.
QString readingCaption(const QcGridModel& c, int col, int row);

// Reads both samples off the grid.
Inputs inputsOf(const QcGridModel& c, const QString& density, const QString& option239, const QString& option154);
// Writes every computed cell of both samples and the two result texts (empty texts empty the cells).
void showResult(QcGridModel& c, const Result& r);
// Empties the four sample columns of every data row (Item_Clear).
void clearSamples(QcGridModel& c);

// The quality standards of the two results as laid out.
inline const QString kStandard1 = QStringLiteral("0.8이하");
inline const QString kStandard2 = QStringLiteral("  5이하");

} // namespace mixerperformance
