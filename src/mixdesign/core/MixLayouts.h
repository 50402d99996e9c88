#pragma once

#include <QString>
#include <QStringList>

class QcGridModel;

namespace mixdesign {

// The grids of the mix-design form laid out as models: column and row names, captions, named cells, widths, fixed
// parts, read-only flags and save marks (cell tag 100). Widths that follow the contents are estimated from the
// texts; a view may fit them to its font.

void DesignList_Layout(QcGridModel& g);
void Header_Layout(QcGridModel& g);
void SummaryGrid_Layout(QcGridModel& g);
void KesanPanel_Layout(QcGridModel& g);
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

// Choice lists.
QStringList HeaderCombo_List(const QString& cellName);
QStringList ItemKiho_List(const QString& column, const QString& rowName);
QStringList KibonCfg_List(const QString& option, bool specified);
QStringList ChamgoCfg_List(const QString& option);
QStringList SosuCfg_List(const QString& option);

// The estimated width of a column's texts (rows from `fromRow`) less `less` pixels.
void Grid_FitColumn(QcGridModel& g, int col, int less, int fromRow = 0);

} // namespace mixdesign
