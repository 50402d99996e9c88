#pragma once

#include <QString>

class QcGridModel;
struct TestRecordDef;

// Organic impurities of fine aggregate: the colour of the test solution as a grade A to E.

const TestRecordDef& OrganicImpurityDef();

// Lot verdict of the grade in the header cell GRADE: A to C "합격", D and E "불합격", anything else empty. Leaves
// DECISION alone when its caption reads the receipt date.
void OrganicImpurity_RecordCalc(QcGridModel& a_gr, QcGridModel& c_gr, int unused);

// The grade as printed: the letter followed by its comparison with the standard colour; any other text unchanged.
QString OrganicGrade_PrintText(const QString& grade);

// The grade scale shown on the test page: grade, colour of the test solution, use and quality standard.
void OrganicGradeScale_SetupModel(QcGridModel& c_gr);
