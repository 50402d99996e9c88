#pragma once

#include "framework/records/core/RecordLayout.h"

// The grids of the material and product standards, declared: which cells of a node's grades (or products) are typed
// and how. Their columns are made as the standards are read (a tick and a range per sieve, a column per quality
// item), so the fields name columns by how their names begin.
namespace standardGrids {

// 자재별 입도기준 a_gr: per sieve a tick ("CUYN_…") and a range typed in the form's own two edits ("C_…", opened by
// Enter as by F2); the grade's name and user name are the fixed columns; captions centred, the current cell aqua.
GridLayout materialSieves_Layout();

// 자재규격 및 품질기준 a_gr: every shown cell of a grade row (from firstGradeRow up to the row before the last) that
// the standards left open is typed; the grade's name is fixed; captions centred; no colours.
GridLayout materialStandards_Layout(int firstGradeRow);

// 제품 입도기준 a_gr: on a product's row (one with its code), the tick of each sieve and its limits, typed in the
// form's own two edits (Enter opens them); no colours.
GridLayout productSieves_Layout();

// 제품 품질기준, one grid per test group: on a product's row (one with its code) its in-use tick and every quality
// item the product has; the product's name is shown only; the first grid marks the current cell aqua.
GridLayout productStandards_Layout(const QString& grid, bool markCurrent);

} // namespace standardGrids
