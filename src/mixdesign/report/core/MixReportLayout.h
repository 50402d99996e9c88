#pragma once

// The grids of the mix report form (TFQCG_0005_01) as data: the header with its lookups, the nominal designation,
// the specified items, the material rows and the ratios, and the record list of the issued reports by period.

#include "framework/records/core/RecordLayout.h"
#include "mixdesign/report/core/MixReportStore.h"

#include <QPoint>
#include <QString>
#include <QStringList>

namespace mixdesign {

RecordLayout mixReportLayout();

// The header grids (in_a_gr, in_c_gr, in_d_gr, in_f_gr) and the material grid (in_e_gr).
GridLayout mixReportHeaderLayout();
GridLayout mixReportNominalLayout();
GridLayout mixReportItemsLayout();
GridLayout mixReportMaterialLayout();
GridLayout mixReportRatioLayout();
const QStringList& mixReportHeaderGrids();

// The customer filter of the search beside the period ("거래처명" of in_t_gr): the customers' list, "name/code" found
// as typed, the pick shown as "name/code" by the follow-up named.
FieldLookup mixReportSearchCustomerLookup();

// The label cells the ratio display rewrites: the water ratio's (in_f_gr), the water-ratio limit's and the content
// limit's (in_d_gr).
QPoint mixReportWbLabelCell();
QPoint mixReportWbMaxLabelCell();
QPoint mixReportBMaxMinLabelCell();

// The material grid's columns after its row captions: the 27 slots, GUBUN_CD, WC, SA.
QStringList mixReportMaterialColumns();
// Lays the material grid out: row captions in a fixed first column, the slots' class names and symbols in two fixed
// rows, then the rows "2", "3", "4" (GUBUN_CD holds each one's key); the slots shown, GUBUN_CD, WC and SA hidden.
void mixReportMaterialGrid_Setup(QcGridModel& e);
// The rows of the material grid: class names, symbols, print symbols ("2"), design ("3") and report ("4") quantities.
inline constexpr int kMaterialPrintRow = 2;
inline constexpr int kMaterialDesignRow = 3;
inline constexpr int kMaterialReportRow = 4;

// The report as its grids hold it (what a save writes and what is compared for unsaved edits): every cell of the
// header grids but their captions, by name; the material rows "2", "3", "4"; the slots the material grid shows.
MixReportRecord mixReportRecord(const RecordSource& record);
// The record's key as the form holds it.
MixKey mixReportKey(const RecordSource& record);

} // namespace mixdesign
