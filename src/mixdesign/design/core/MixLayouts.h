#pragma once

#include "framework/records/core/RecordLayout.h"

#include <QString>
#include <QStringList>

class QcGridModel;

namespace mixdesign {

// The grids of the mix-design form laid out as models: column and row names, captions, named cells, widths, fixed
// parts, read-only flags, save marks (cell tag 100) and the table each grid's document goes to (its hint: the lengths
// of that table's columns hold its cells). Widths that follow the contents are estimated from the texts; a view may
// fit them to its font.

void DesignList_Layout(QcGridModel& g);
void Header_Layout(QcGridModel& g);
void SummaryGrid_Layout(QcGridModel& g);
void KesanPanel_Layout(QcGridModel& g);

// What the cells of those grids are, for their behaviour (FieldBehaviour): the design's header (choices, dates, the
// designer and the concrete kind looked up, the number red and bold, typed in its two parts), the one-row summary over
// every page (the number red and bold, nothing typed) and the calculation panel (the serial range typed in its two
// parts, the options shown only).
GridLayout Header_GridLayout();
GridLayout SummaryGrid_GridLayout();
GridLayout KesanPanel_GridLayout();
void KesanTable_Layout(QcGridModel& g);
void MixTable_Layout(QcGridModel& g, bool specified);

void IlbanKijun_Layout(QcGridModel& g);
void SaWKijun_Layout(QcGridModel& g);
void SlumpKijun_Layout(QcGridModel& g);
void ChisuKijun_Layout(QcGridModel& g);
void KejurKijun_Layout(QcGridModel& g);
void KangdoKijun_Layout(QcGridModel& g);
void ItemKijun_Layout(QcGridModel& g);

// Option grids, with the first choice (or the typed default) of every option written.
void KibonCfg_Layout(QcGridModel& g, bool specified);
void ChamgoCfg_Layout(QcGridModel& g, bool specified);
void SosuCfg_Layout(QcGridModel& g, bool specified);
void KitaBojung_Layout(QcGridModel& g);
void KitaIn_Layout(QcGridModel& g);

// The trial tab: record list, record header (the mode decides where the initial deviation and variation sit),
// slump variants, initial and decided strips, test batches (N data rows), W/C stages, decided mix and the eight
// material-amount grids (named as in Jaeryo_GridNames, rows keyed by Jaeryo_RowKeys in DANKE_CD).
void SihumList_Layout(QcGridModel& g);
void SihumIn_Layout(QcGridModel& g, bool sibang);
void SihumSlump_Layout(QcGridModel& g);
void Choki_Layout(QcGridModel& g);
void Last_Layout(QcGridModel& g);
void Beachi_Layout(QcGridModel& g, int batches);
void Danke_Layout(QcGridModel& g);
void KulJung_Layout(QcGridModel& g);
void Jaeryo_Layout(QcGridModel& g, const QString& gridName);
const QStringList& Jaeryo_GridNames();
QStringList Jaeryo_RowKeys(const QString& gridName);
QStringList Worker_List(const QString& cellName);

// Choice lists.
QStringList HeaderCombo_List(const QString& cellName);
QStringList ItemKiho_List(const QString& column, const QString& rowName);
QStringList KibonCfg_List(const QString& option, bool specified);
QStringList ChamgoCfg_List(const QString& option);
QStringList SosuCfg_List(const QString& option);

// The estimated width of a column's texts (rows from `fromRow`) less `less` pixels.
void Grid_FitColumn(QcGridModel& g, int col, int less, int fromRow = 0);

} // namespace mixdesign
