#pragma once

// The mix report issued to a customer (TFQCG_0005_01) and the material option sets it prints (TFQCG_0009_01): the
// calculations behind the forms, on plain values. A report's cells are texts keyed by their column names, as the
// report table and its material rows hold them; the forms move them between these values and their grids.

#include "qcdb/core/RowSet.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

namespace mixdesign {

// Named texts of a record or of one of its rows (column name -> text); a missing name reads as empty.
using ReportCells = QMap<QString, QString>;

// The 27 material slots of a report in its column order: C1-C3, W1-W3, S1-S4, G1-G4, B1-B3, AD1-AD10.
const QStringList& Report_SlotColumns();
// The symbol of a slot: its column name, the size for a coarse aggregate (G1 "25G", G2 "40G", G3 "20G", G4 "13G").
QString Report_SlotSymbol(const QString& slot);
// The class name printed over a slot: "시멘트", "물" (W1, W2), "회수수" (W3), "잔골재", "굵은골재", "혼화재", "혼화제".
QString Report_SlotClassName(const QString& slot);

// A number written under a C-style format "%w.df": d decimals, halves away from zero, no padding; empty for 0 and
// for a text that is not a number.
QString Report_FormatNumber(const QString& format, double value);

// ---- specified items

// What the recalculation of the specified items reads and rewrites.
struct JijungState
{
    // TOTAL_GB, TOTAL_KJ, ONDO_GB, ONDO_KJ, WC_MAX_GB, WC_MAX_KJ, C_MAX_MIN_GB, C_MAX_MIN_KJ, WB_MAX_GB, WB_MAX_KJ,
    // B_MAX_MIN_GB, B_MAX_MIN_KJ, C_DIS_GB, WB, WC (others pass through untouched)
    ReportCells items;
    ReportCells design; // material row "3": slot -> quantity text, WC, SA
    ReportCells report; // material row "4"
};
// Recalculates the specified items after the choice `item` took `value` (both empty when no choice caused it): the
// binders named with one cement in C_DIS_GB are reported as that cement, the unit volume mass and the binder content
// worked out from the mix, the water ratio taken from the design row. The caller marks the report changed.
JijungState Jijung_Kesan(JijungState s, const QString& item, const QString& value);

// The nominal designation of a mix code: size, strength and slump texts, and the air content (kept when it already
// holds text, else the code's air standard).
struct Hoching
{
    QString chisu, kangdo, slump, air;
};
Hoching Hoching_Fill(const QString& beahapbi, const QString& airKj);

// ---- the design's material standards and number formats

// A row of the design's material standards as the report keeps it: its name ("시멘트1" … "사용수3"), symbol, digit
// rule and material properties (CITY_NM, PMILDO, … by column name).
struct ReportItemRow
{
    QString name;
    QString kiho;
    QString sosu;
    ReportCells props;
};
// The twenty rows a report starts with: "시멘트" 1-3 (C1-C3), "혼화재료" 1-3 (B1-B3), "잔골재" 1-4 (S1-S4), "굵은골재"
// 1-4 ("25G", "40G", "20G", "13G"), "혼화제" 1-3 (AD1-AD3), "사용수" 1-3 (W1-W3).
QList<ReportItemRow> Report_ItemRows();
// The design's rows (QM_QCG_0001_ITEM_KIJUN_LST01_SP) written over the rows of the same name; rows the result does
// not name keep what they held.
void Report_TakeItemRows(QList<ReportItemRow>& rows, const qcdb::RowSet& design);

// The number formats of a report: one per class slot ("C1" … "AD3", coarse aggregates as "G1" … "G4"), the W/C
// and S/A formats.
struct ReportFormats
{
    QMap<QString, QString> bySlot;
    QString wc = QStringLiteral("%4.0f");
    QString sa = QStringLiteral("%4.0f");
};
// The per-slot formats from the rows' digit rules: "%4." (or "%5." for chemical admixtures) + digits + "f". The
// ratio formats are kept.
void Beahap_Fill(ReportFormats& f, const QList<ReportItemRow>& rows);
// The W/C and S/A formats from the design's digit options ("배합설계소수점설정" rows CFG_NM, CFG_VALUE); a ratio
// the rows do not name keeps the format it had.
void Report_RatioFormats(ReportFormats& f, const qcdb::RowSet& digitOptions);
// The format of a material by its symbol ("C1", "AD2", "25G"); "%4.0f" when no row has the symbol, or the row's
// number or the symbol's letters name no class slot.
QString Sosu_Format(const ReportFormats& f, const QList<ReportItemRow>& rows, const QString& symbol);

// The slots the report shows: those whose symbol is the symbol of some material-standard row (AD4-AD10 never);
// flags in the order of Report_SlotColumns.
QList<bool> Jaeryo_Columns(const QList<ReportItemRow>& rows);
// The labels of the ratio display ("W/B" or anything else, meaning "W/C").
struct RatioLabels
{
    QString wb, wbMax, bMaxMin;
};
RatioLabels Report_RatioLabels(const QString& wbwcPyosi);

// The material rows after a mix row is taken: where the mix row has a non-zero quantity the print symbol becomes the
// slot's symbol and rows "3" and "4" its formatted quantity; a zero leaves both rows empty and the symbol as it was.
// WC and SA of the rows under the ratio formats; `sa` is the mix row's SA as stored (for the ratio grid).
struct BeahapRows
{
    ReportCells print, design, report;
    QString sa;
};
BeahapRows Beahap_Load(const qcdb::RowSet& mixRow, const ReportFormats& f, const QList<ReportItemRow>& rows,
                       const ReportCells& print);

// ---- printing

// One numbered place of the printed mix table (J1 … J20).
struct MixTableCell
{
    bool visible = false;
    QString title; // class name lines and the symbol line
    QString data;  // the report quantity
};
// The printed mix table: the shown slots, with placeholders up to 13, numbered in slot order; places past the last
// number are hidden, slots past the twentieth are not printed. `shown` follows Report_SlotColumns; `print` and
// `report` are material rows "2" and "4".
QList<MixTableCell> Beahap_Table_Fill(const QList<bool>& shown, const ReportCells& print, const ReportCells& report);
// The option set's material texts the template shows: object slot + "_" + column (C1_CITY_NM, S2_PMILDO, AD1_JMILDO …)
// for C1-C3, S1-S4, G1-G4, B1-B3 and AD1-AD3 from the rows "시멘트" 1-3, "잔골재" 1-4, "굵은골재" 1-4, "혼화재료" 1-3,
// "혼화제" 1-3 after the set's rows were taken (Report_TakeItemRows); the water rows are not printed this way.
QList<QPair<QString, QString>> Report_MaterialObjects(const QList<ReportItemRow>& rows);
// The printed captions of the limits and of recovered water.
QString Report_CMaxMinLabel(const QString& kind);
QString Report_BMaxMinLabel(const QString& kind, const QString& wbwcPyosi);
QString Report_W3UynText(const QString& w3Uyn);

// ---- material option sets

// The 17 material rows of a set in their fixed order: key ("시멘트1"), caption ("시멘트 1") and material group
// ("시멘트").
struct OptionRowDef
{
    QString key, caption, group;
};
const QList<OptionRowDef>& OptionSet_Rows();
// The index of the row with that key (compared without case), -1 for a key that is not one of the 17.
int OptionSet_RowOf(const QString& key);
// The material columns a set's row stores.
const QStringList& OptionSet_MaterialColumns();
// The header columns a set stores, and the two display texts that travel with them.
const QStringList& OptionSet_HeaderColumns();

// A set as the form holds it: header cells (with the water cells) and 17 material rows (ITEM_KIJUN_NM = the key).
struct OptionSet
{
    ReportCells header;
    QList<ReportCells> materials;
};
// An empty set: the 17 rows with their keys only.
OptionSet OptionSet_Empty();
// The stored rows (QM_QCG_0009_ITEMKIJUN_LST01_SP) shown into the set's rows, which are emptied first; rows with
// unknown keys are ignored. The maker display 생산공장명 becomes name + "/" + code, empty when that is only "/".
void OptionSet_TakeRows(OptionSet& set, const qcdb::RowSet& rows);
// The design's materials copied into the set: kind and density and fineness of every row the design names; its
// water rows and rows with unknown keys are skipped, other cells kept. Sets no changed mark.
void ItemKijun_Import(OptionSet& set, const qcdb::RowSet& designRows);
// A reference design taken: its number and designer (when `design` has a row) into the header, then the import.
void Design_Apply(OptionSet& set, const qcdb::RowSet& design, const qcdb::RowSet& designRows);
// A set pasted over a target: the source's content, under the target's number, without registration date and
// validity period.
OptionSet OptionSet_Paste(const OptionSet& source, const QString& targetInNm);

} // namespace mixdesign
