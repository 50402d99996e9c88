#pragma once

#include <QString>
#include <QStringList>

#include "testrecords/core/AggregateTestsCalc.h"
#include "testrecords/core/CementTestsCalc.h"
#include "testrecords/core/TestRecordCalc.h"

class QcGridModel;

// The calculations of the trial-shaped material tests on their grids: the header a_gr (DECISION by name) and the
// test grid c_gr, whose rows are found by their row names and trials by their captions "1회", "2회", "3회". Each
// clears the cells it computes, fills them from its calculation core and writes the lot decision unless the decision
// caption reads the receipt date.

// Clay lumps (rows MD1, MD2, C) and lightweight pieces (rows W1, W23, 경량편; class texts by the aggregate class).
void ClayLump_GridCalc(QcGridModel& a_gr, QcGridModel& c_gr);
void LightweightPiece_GridCalc(QcGridModel& a_gr, QcGridModel& c_gr, AggregateClass cls);
// Cement density (rows A, B, 밀도): no run leaves the decision as it is.
void CementDensity_GridCalc(QcGridModel& a_gr, QcGridModel& c_gr);
// Loss on ignition by runs (rows M1, M2, C1, D, C); the related standard goes into 관련규격.
void IgnitionRuns_GridCalc(QcGridModel& a_gr, QcGridModel& c_gr, const IgnitionMaterial& material);
// Setting time (rows initialRow and finalRow, 3 readings each).
void SettingTime_GridCalc(QcGridModel& a_gr, QcGridModel& c_gr, const SettingTimeTest& test, const QString& initialRow,
                          const QString& finalRow);
// Mortar strength at four ages (rows 1일, 3일, 7일, 28일).
void MortarStrength_GridCalc(QcGridModel& a_gr, QcGridModel& c_gr);
// Mortar air content (rows W, P, A): no trial leaves the decision as it is.
void MortarAir_GridCalc(QcGridModel& a_gr, QcGridModel& c_gr);
// Blaine fineness (rows A … S, two runs; single values in 1회); judged against the header's INSPTITEM_ST. Returns why
// a run has no specific surface, empty when every run has one.
QString Blaine_GridCalc(QcGridModel& a_gr, QcGridModel& c_gr);
