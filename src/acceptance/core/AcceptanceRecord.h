#pragma once

#include "framework/quality/core/SieveAnalysis.h"
#include "framework/records/core/RecordLayout.h"

#include <QString>

class QcGridModel;
struct AcceptanceDef;
struct ItemGridNames;
struct ItemJudgeRules;

namespace qcdb {
class QcDatabase;
struct RowSet;
} // namespace qcdb

// One acceptance record on the three grids of its form (header a_gr, sieves c_gr, items d_gr), read through the
// member's procedures. The forms, the batch print and the benchmark open records through these routines.

struct AcceptanceKey
{
    QString buMunCode;
    QString subsiteCd;
    QString productCd;
};

// The header grid of a member: the definition's (AcceptanceDef::headerGrid) named a_gr; no cell carries the save mark
// (the member's procedures take the header from a document the form puts together). Each cell has its rules: the
// material picked on the tree, the maker (with its plant) and the inspector looked up, the inspection date typed as a
// date, the names put together from codes grey and never typed, the lot verdict chosen from "", "합격" and "불합격".
GridLayout AcceptanceHeader_Grid(const AcceptanceDef& def);
// The record as layout data the form takes: its header (the sieve and item grids are the body's own) and, for an
// aggregate lot, its writer (AggregateAcceptance_Writer).
RecordLayout AcceptanceRecord_Layout(const AcceptanceDef& def);
// An aggregate lot's state and save: the header, sieve and item documents put together from a_gr, c_gr and d_gr
// (AcceptanceSave_Documents), compared to tell unsaved edits and sent through the member's update procedure in one
// call (AcceptanceRecord_Save); the remarks are the record's value of SPMEMO (the form's memo). A failure comes back
// as the procedure's message, else its status.
RecordWriter AggregateAcceptance_Writer(const AcceptanceDef& def);
// Whether the maker lookup narrows its list to a maker name typed in the cell (a fine-aggregate lot), rather than
// always positioning it on the plant the lot holds; a lookup given up then shows the maker and plant held again.
bool AcceptanceMaker_SearchesName(const AcceptanceDef& def);
// Lays the header grid out: 4 rows, the member's named cells with their labels, hidden code cells.
void AcceptanceHeader_Layout(QcGridModel& a_gr, const AcceptanceDef& def);
// Empties every named header cell but the related standard, the modulus included (a record without masses must not
// keep the modulus of the record shown before); the coarse member's key cells get the context's codes.
void AcceptanceHeader_Clear(QcGridModel& a_gr, const AcceptanceDef& def, const AcceptanceKey& key);
// Fills the header from the record's row (one-record procedure) and derives the display cells and the related
// standard; returns the remarks (SPMEMO).
QString AcceptanceHeader_Fill(QcGridModel& a_gr, const AcceptanceDef& def, const qcdb::RowSet& record);

// Hands a sieve calculation to the header and the item grid: the modulus into JORIP_VALUE (emptied when the masses
// are), into the modulus item's first trial, which is judged again.
SieveCalcResult Acceptance_SieveRecalc(const AcceptanceDef& def, QcGridModel& a_gr, QcGridModel& c_gr,
                                       QcGridModel& d_gr, const QString& decimalsOption);

// The item rows of a record for its material (the item table's _INSPT_LST01_SP): the record's own when it has them,
// else the material's items with empty trials.
qcdb::RowSet AcceptanceItems_Rows(qcdb::QcDatabase& db, const AcceptanceDef& def, const AcceptanceKey& key,
                                  const QString& code, const QString& itemCd);
// Rebuilds the item grid from the item list of the record and material, with each item's decimals and allowance
// method from the item master.
void AcceptanceItems_Load(qcdb::QcDatabase& db, const AcceptanceDef& def, const AcceptanceKey& key, const QString& code,
                          const QString& itemCd, QcGridModel& a_gr, QcGridModel& d_gr);
// Rebuilds the sieve grid from the sieve procedure; mode "COPY" only copies the masses of the record given.
void AcceptanceSieves_Load(qcdb::QcDatabase& db, const AcceptanceDef& def, const AcceptanceKey& key,
                           const QString& code, const QString& itemCd, const QString& mode, QcGridModel& a_gr,
                           QcGridModel& c_gr);

// Opens a record as the form shows it: header, items, sieves with their calculation, every item judged. Returns the
// remarks. The decimals of the percentages come from the site option "0000000002" of the material.
QString AcceptanceRecord_Open(qcdb::QcDatabase& db, const AcceptanceDef& def, const AcceptanceKey& key,
                              const QString& code, QcGridModel& a_gr, QcGridModel& c_gr, QcGridModel& d_gr);

// "입도시험 복사: <date> <lot>" of the record whose masses were pasted; empty when the code names no record.
QString AcceptanceCopy_Reference(qcdb::QcDatabase& db, const AcceptanceDef& def, const QString& code);

// Applies the form's options to the header: the lot and remark captions by the member's label options. Mode
// "화면초기화" applies the captions only; an empty mode also returns how many other options ask the sieve
// calculation and the chart to run again (every option but the captions and "입도시험남은량소수점처리").
int AcceptanceOptions_Apply(qcdb::QcDatabase& db, const AcceptanceDef& def, const AcceptanceKey& key, QcGridModel& a_gr,
                            const QString& mode);

// Why a text typed into a trial of an aggregate lot's item grid is refused, or empty when it may stand: the row
// routine reads a trial as a number (an exponent allowed), so it takes one or stays empty; only the first trial of a
// row that holds a word by its nature (the grading, the colour of organic impurities, the appearance, alkali-aggregate
// reaction where the member keeps its text, a row judged by hand) takes a word. A number longer than any reading
// (cellValue::kNumberLength) is refused too. The message names the item and the trial.
QString AggregateTrial_Refusal(const QcGridModel& d_gr, const ItemGridNames& names, const ItemJudgeRules& rules,
                               int col, int row, const QString& text);
