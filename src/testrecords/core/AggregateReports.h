#pragma once

#include <QString>

class QcGridModel;
class Report;

// What the reports of the aggregate tests do beyond the template's filling of the COL…_ROW…_GRID… views: the file
// and bands chosen by the record's choice, and the views these tests print differently.

// Unit mass: the air-dried report for a state with "기건", else the oven-dried one (an empty state too).
QString UnitMass_ReportFile(const QString& sampleState);
// A state without "실적률" leaves out the solid-volume and void lines (bands Child3 and Child4).
void UnitMass_PrepareReport(Report& report, const QString& sampleState);

// Fines: the check band Child3 prints only with "실시함".
void Fines_PrepareReport(Report& report, const QString& testCheck);
// After filling: an average prints only when both trials of its row hold a value.
void Fines_FillAverages(Report& report, const QcGridModel& c_gr);

// Organic impurities: the grade view prints the grade with its comparison with the standard colour.
void OrganicImpurity_FillGrade(Report& report, const QString& grade);

// Chloride: by the test choice the electrode part ("염소이온…") or the titration part ("질산은…") alone, else both.
void Chloride_PrepareReport(Report& report, const QString& testSelect);
// The views of the electrode grid ("COL<column>_ROW<row>_GRIDE_GR").
void Chloride_FillElectrode(Report& report, const QcGridModel& e_gr);
