#pragma once

#include <QString>

class QcGridModel;
class Report;

// Filling a test-record report template from the form's grids.

// Rewrites the captions of LOTNO, LOTSIZE and REMARK when the header grid relabelled them ("시료번호", "입 고 량",
// "입고일자"), keeping a trailing ":" of the template's caption, and the captions ITEMG_LBL and ITEM_LBL; sets the
// tag of the reference-note bands to -1 so that they never print from a test record.
void TestReport_Prepare(Report& report, QcGridModel& a_gr);

// Fills every memo whose tag is 1 from the cell its tagStr names ("COL<column>_ROW<row>_GRID<grid>"): A_GR names a
// header cell by its name, C_GR a test-grid cell by column and row caption. A key that names no cell, or another
// grid, gives an empty memo. Special remarks that are not blank become the text of SP_MEMO.
void TestReport_Fill(Report& report, QcGridModel& a_gr, QcGridModel& c_gr, const QString& remarks);

// Splits a binding "COL<column>_ROW<row>_GRID<grid>"; false when it has not that form.
bool TestReport_ParseBinding(const QString& tagStr, QString* column, QString* row, QString* grid);
