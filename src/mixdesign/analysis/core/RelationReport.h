#pragma once

// The relation record's report "레미콘배합설계관계식산출.fr3": page one with the design, the stage batches and
// strengths, the least-squares terms and the relation; page two with the graph and its captions. Filled from values:
// the form hands over the texts of its grids and the calculation's result.

#include "mixdesign/analysis/core/StrengthRelation.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class Report;
class QcGridModel;

namespace mixdesign {

inline QString RelationReport_File()
{
    return QStringLiteral("레미콘배합설계관계식산출.fr3");
}
// The print settings' name.
inline QString RelationReport_Layout()
{
    return QStringLiteral("레미콘배합설계관계식산출");
}

// One material column of the stage material grid: its name (W1 .. AD10), header text, whether the grid shows it
// (a hidden column has width 0), and its values of the three stages.
struct RelationReportMaterial
{
    QString name;
    QString caption;
    bool shown = false;
    std::array<QString, 3> values;
};
// The material columns W1 .. AD10 of a stage material grid in column order (row 0 holds the header texts, rows 1..3
// the stages).
QList<RelationReportMaterial> RelationReport_Materials(const QcGridModel& stageMaterials);

// The record's texts the report prints.
struct RelationReportData
{
    // Page header: the design's "설계번호" and BEAHAP_GB, the header's SERKE_CD, BEAHAPBI, SIHUMJA_NM, SIHUM_DT.
    QString serkeNo, beahapGb, serkeCd, beahapbi, sihumjaNm, sihumDt;
    // The stage material grid: the header text of GUBUN, the stages' GUBUN, WC and SA, the material columns.
    QString gubunCaption;
    std::array<QString, 3> materialGubun, materialWc, materialSa;
    QList<RelationReportMaterial> materials;
    // The stage grid: GUBUN, the specimens KANGDO1.. of each stage, KANGDO_AVG and KANGDOBI texts.
    std::array<QString, 3> stageGubun;
    std::array<QStringList, 3> specimens;
    std::array<QString, 3> kangdoAvg, kangdobi;
    QString wbwc; // WBWC표시 of the design
};

// Fills the loaded report: the header, the tables and the stage x values always; the term lines once the relation
// was fitted; formulas, captions, titles, unit and the graph (drawn at the picture object's size) when it was
// decided. Objects the template lacks are skipped. Returns why the graph was not drawn (empty when it was, or when
// there was nothing to draw).
QString RelationReport_Fill(Report& report, const RelationReportData& data, const RelationResult& result,
                            const RelationDigits& digits);

struct RelationGrids;
// The record's texts as its grids show them.
RelationReportData relationReportData(const RelationGrids& g);
// The print of the shown record: the relation worked out again from its grids and filled into the loaded report with
// the record's texts. Returns what to say (the calculation's message, else why the graph was not drawn).
QString fillRelationReport(Report& report, const RelationGrids& g, const RelationInput& input);

// After the print settings: page two's footer (SITE_NM2, FORM_NO2, FORM_SIZE2) copies page one's.
void RelationReport_FooterCopies(Report& report);

} // namespace mixdesign
