#pragma once

#include "framework/records/core/RecordLayout.h"

#include <QString>

#include "testrecords/core/AggregateTestsCalc.h"
#include "testrecords/core/CementTestsCalc.h"

class QcGridModel;
namespace qcdb {
struct RowSet;
}

// The test grids of the material tests that lay out size fractions, grading classes or ignitions instead of trials,
// and their calculations on those grids. Rows and columns carry the names the reports and save documents use; input
// cells carry the save mark (tag 100) with their table column in the hint.

// Soft particles: e_gr (by mass) and c_gr (by count), 9 rows: three caption rows, 체1 … 체5, 합계.
void SoftParticleGrid_Setup(QcGridModel& grid, bool byCount);
// Both grids, the result (RESULT by TEST_SECTION) and the decision (against the standard shown, INSPTITEM_ST1).
void SoftParticle_GridCalc(QcGridModel& a_gr, QcGridModel& e_gr, QcGridModel& c_gr, const QString& standard);

// Soundness: 12 rows: four caption rows, 체1 … 체7, 합계.
void SoundnessGrid_Setup(QcGridModel& c_gr);
// Layout by class, shares, losses, the neighbour rule, weighted losses and totals; RESULT1 and the decision (against
// the header's INSPTITEM_ST1).
void Soundness_GridCalc(QcGridModel& a_gr, QcGridModel& c_gr, AggregateClass cls);

// Abrasion loss: 22 rows: three caption rows, the 17 fraction rows (hidden until a class shows them), 합계, 마모감량.
void AbrasionGrid_Setup(QcGridModel& c_gr);
// Shows the class of IPDO_SECTION (rewritten as its letter), sums m1, computes R and decides against the header's
// INSPTITEM_ST1.
void Abrasion_GridCalc(QcGridModel& a_gr, QcGridModel& c_gr);

// Before the save document is built: the standard shown in d_gr becomes the record's (INSPTITEM_ST1) and the record is
// judged against it, so that a first save stores the verdict the reloaded record shows. A record without any input
// (no mass of its class and no m2) still gets no verdict.
void Abrasion_PrepareSave(QcGridModel& a_gr, QcGridModel& c_gr, const QString& shownStandard);

// Loss on ignition, constant-mass worksheet d_gr: rows M1, M2, 강열후질량차, 구분, 시료의질량, 항량, C1, D, C.
void IgnitionSheetGrid_Setup(QcGridModel& d_gr);
// Its cells: what the grid leaves open is a number, what it keeps read-only is grey; the 구분 row is fixed.
GridLayout IgnitionSheetGrid_Layout();
// The related standard, the formula rows and the worksheet; the decision unless m1 is 0.
void IgnitionSheet_GridCalc(QcGridModel& a_gr, QcGridModel& d_gr, const IgnitionMaterial& material);

// The input cells of a grid laid out here: every editable cell with the save mark, by its field (the hint).
QStringList Grid_InputFields(const QcGridModel& grid);
// Writes the record's fields into the cells whose save hint names them (inputs only when inputsOnly, as a paste
// copies readings); cells whose field the record lacks are emptied.
void Grid_ShowFields(QcGridModel& grid, const qcdb::RowSet& record, bool inputsOnly);
