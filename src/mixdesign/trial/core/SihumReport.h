#pragma once

#include "mixdesign/trial/core/KwankeSikGraph.h"

#include <QString>
#include <QStringList>

class Report;

namespace mixdesign {

struct SihumGrids;

// The trial report: its template and the print layout it is printed with.
inline QString SihumReport_File()
{
    return QStringLiteral("레미콘시험배합설계.fr3");
}
inline QString SihumReport_Layout()
{
    return QStringLiteral("레미콘시험배합설계");
}
// The picture the relation graph is drawn into.
inline QString SihumReport_GraphName()
{
    return QStringLiteral("KwanKesikGraph_GraphImage");
}

// Draws the relation graph into the report's picture, on a canvas of the picture's size in whole report units; no
// input empties the picture. False (with the reason in *message) when the graph cannot be scaled: the picture is then
// empty.
bool SihumReport_Graph(Report& report, const KwankeSikGraphInput* in, QString* message = nullptr);

// What the print adds to a report the calculation has filled.
struct SihumPrintTexts
{
    bool sibang = false;      // "설계참고": a specified mix documented, not tested
    QString beahapbi;         // the trial's mix code (Chamgo_in_gr BEAHAPBI)
    QStringList variantCodes; // mix codes of the slump variants (Chamgo_Slump_gr BEAHAPBI1 ..), trial mode
    QStringList stageRemarks; // REMARK of the three W/C stages (the expected strengths in "설계참고")
    QString copySource;       // the source design and record of a pasted trial; empty for a record of its own
};

// The print's own texts: the mix code's size, strength and slump (Chisu, Kangdo, Slump), the slump or slump-flow
// wording of every caption that names it, the slumps of the variants of the same strength (Slumps), and the mode: in
// "설계참고" every page header says "설계참고자료 (시험결과 아님)" and the stage table prints REMARK as "예상강도"; in
// trial mode neither shows. A pasted record prints its source in COPY_SOURCE.
void SihumReport_PrintFill(Report& report, const SihumPrintTexts& texts);

// Pages built at run time carry their form number, site name and form size as "FORM_NO<n>", "SITE_NM<n>" and
// "FORM_SIZE<n>"; they take the texts the print settings gave the first page.
void SihumReport_PageWords(Report& report);

// The report from what the tab's grids hold, for a print without the calculation: the batch results, the stage
// strengths and the decided relation values. Texts only; nothing is computed.
void SihumReport_FillFromGrids(Report& report, const SihumGrids& g, int batches, const QString& unit);

} // namespace mixdesign
