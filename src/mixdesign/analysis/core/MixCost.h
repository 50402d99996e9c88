#pragma once

#include "framework/records/core/RecordLayout.h"
#include "framework/records/core/SaveResult.h"
#include "qcdb/core/RowSet.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>

class QcGridModel;
class Report;
class ReportDataSet;
namespace qcdb {
class QcDatabase;
}

// The material cost of the mixes of a specified-mix design (QM_QCG_0008): unit prices of the slots the design uses,
// the cost per cubic metre of every mix of its table, the record's save and its procedures, and the cost print's
// columns and page. Every value is bound; nothing is shown.
namespace mixcost {

// The form's context and the record's code.
struct CostKey
{
    QString dept, site, product, inCd;
};

// ---- grids

// in_a_gr: one caption row of the 27 slot captions and one row of prices, columns named by the slots.
void priceGrid_Setup(QcGridModel& grid);
// BunSuk_gr: a fixed first column, "출력", I_NO, SERKE_CD, BEAHAPBI, the 27 cost columns, TOTAL, then the hidden
// quantity columns "<slot>_W"; one empty data row.
void costGrid_Setup(QcGridModel& grid);
// item_kijun_gr (hidden): the twenty standard rows named "시멘트1" .. "사용수3", columns ITEM_KIJUN_NM, KIHO, DANGA.
void itemKijunGrid_Setup(QcGridModel& grid);
// in_b_gr (the record list, kept hidden): the listed columns, the record's hidden columns and the 27 prices.
void listGrid_Setup(QcGridModel& grid);
// The record as data: the design grid (the one the deviation record uses) and the price grid (number editors) each show
// the record's own row, and the record is written by saveCost; the cost table shows the design's mixes, only its print
// boxes ticked.
RecordLayout layout();

// ---- numbers

// "%.0n": whole won, rounded half away from zero, with thousands separators; "" for 0.
QString wonText(double value);
// The numeric value of a cell: the text without "," when it is a number, else 0.
double cellNumber(const QString& text);

// Wonga_Kesan: for every data row of the cost grid and every slot given (all 27 when empty), the cost cell := price of
// the slot × its quantity ("<slot>_W"), "%.0n", empty when 0; then every row's TOTAL := the sum of its 27 cost cells as
// shown (whole won), "%.0n", empty when 0.
void Wonga_Kesan(const QcGridModel& prices, QcGridModel& costs, const QString& slot = QString());

// ---- the design's standards and the shown columns

// What the design's material standards give: the slots it uses (those whose caption is the KIHO of a standard row)
// and the unit price per slot (coarse aggregates by size).
struct DesignPrices
{
    QStringList usedSlots; // in slot order
    QHash<QString, QString> prices;
};
// Fills item_kijun_gr from the design's standard rows (rows named none of the twenty are passed over) and reads it.
DesignPrices ItemKijun_Fill(QcGridModel& itemKijun, const qcdb::RowSet& standards);
// Writes the price row: the used slots keep a price the row holds already when keepShown, and take the design's
// where it holds none (a stored price is what the lab set for this cost; the design's is only a start); every slot
// the design does not use is emptied.
void Prices_Apply(QcGridModel& prices, const DesignPrices& design, bool keepShown);
// Jaeryo_Columns: each slot column (of the price or the cost grid) shown when used, hidden (width 0) otherwise.
void Jaeryo_Columns(QcGridModel& grid, const QStringList& usedSlots);
// The used slots as the price grid shows them (the columns not hidden), in slot order.
QStringList shownSlots(const QcGridModel& grid);

// Beahap_Load: the cost grid emptied to one data row, header box unticked, then one ticked row per mix-table row
// (I_NO, SERKE_CD, BEAHAPBI and the quantities into "<slot>_W").
void Beahap_Fill(QcGridModel& costs, const qcdb::RowSet& mixTable);

// ---- database

// The design header (QM_QCG_0001) by its record code: SERKE_NO, SERKE_NO2 and the design columns; empty when none.
QList<QPair<QString, QString>> Serke_Read(qcdb::QcDatabase& db, const CostKey& design);
// The design's material standards (QM_QCG_0001_ITEM_KIJUN_LST01_SP).
qcdb::RowSet ItemKijun_Read(qcdb::QcDatabase& db, const CostKey& design);
// The design's mix table, by serial number.
qcdb::RowSet Beahap_Read(qcdb::QcDatabase& db, const CostKey& design);
// The records of the department, site and product (QM_QCG_0008_LST01_SP) and one record by its key.
qcdb::RowSet recordList(qcdb::QcDatabase& db, const CostKey& site);
qcdb::RowSet recordRead(qcdb::QcDatabase& db, const CostKey& key);

// The design columns the record keeps, in column order after "설계번호".
QStringList designColumns();
// What a save sends: the key, the design columns and the prices of the used slots, in that order.
using Fields = QList<QPair<QString, QString>>;
Fields saveFields(const CostKey& key, const QcGridModel& design, const QcGridModel& prices);
// The document "QM_QCG_0008" with one ROW of the fields.
QByteArray saveDocument(const Fields& fields);
// QM_QCG_0008_UDT01_SP with the document in one write; a copy goes into xmlFolder as "QCG_0008_01.xml" when given.
SaveResult saveCost(qcdb::QcDatabase& db, const Fields& fields, const QString& xmlFolder = QString());

// Registers QM_QCG_0008_INS01_SP, _UDT01_SP, _LST01_SP and _LST02_SP:
//   _INS01_SP  Return_Value, @MYXML (PROG_CD, 부문코드, SUBSITE_CD, PRODUCT_CD), @RS_ERROR, @RS_MSG, @RS_IN_CD
//   _UDT01_SP  Return_Value, @MYXML, @RS_ERROR, @RS_MSG: the record's columns as the document gives them (a column it
//              leaves out is emptied)
//   _LST01_SP  department, site, product: the records by code
//   _LST02_SP  IN_CD, BuMunCode, SUBSITE_CD, PRODUCT_CD: one record
void registerProcedures();

// ---- print

// The shown material columns of the cost grid in slot order: (slot, caption).
QList<QPair<QString, QString>> printColumns(const QcGridModel& costs);
// The page turns to portrait with up to eleven material columns.
bool printPortrait(int materialCount);
// The material objects J1..J20: the first n visible with the captions and the slots as data fields, the rest hidden
// with empty data fields; objects the template lacks are passed over.
void printMaterials(Report& report, const QList<QPair<QString, QString>>& columns);
// The portrait layout: Line1, Line2 and SITE_NM as wide as Line80, FORM_SIZE at FORM_SIZE80's left, KulJea_Box's right
// edge at Line80's width, Memo58 and Serke_Dt hidden, the page turned to portrait.
void printPortraitLayout(Report& report);
// The footer's paper size (FORM_SIZE, from the print settings, written for the template's landscape page as
// "A4(297×210)") follows the page as printed: a page turned to portrait says "A4(210×297)".
void printPaperSize(Report& report);
// The design objects of the heading; the names of those the template lacks.
QStringList printDesign(Report& report, const QString& serkeNo, const QString& beahapGb, const QString& bkangdoGb,
                        const QString& wcGb, const QString& serkeDt);
// The row source "frxUserDataSet1" over the cost grid: the rows whose "출력" box is ticked, fields I_NO, SERKE_CD,
// BEAHAPBI, the slots and TOTAL as the cells show them. Its end (rangeEndCount) is set by the print; 0 prints no row.
std::shared_ptr<ReportDataSet> costDataSet(const QcGridModel& costs);

} // namespace mixcost
