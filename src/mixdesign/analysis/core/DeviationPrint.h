#pragma once

#include <QHash>
#include <QList>
#include <QString>

class Report;

// The prints of the strength standard deviation on "레미콘표준편차.fr3": the internal and external report of a record
// and the blank form. The form hands over what its grids and labels show; this unit writes the template's memos.

namespace deviation {

// A record as the print reads it.
struct DeviationPrint
{
    QString designNo, designKind; // the design's 설계번호 and BEAHAP_GB
    // The header cells by name: SERKE_CD, BEAHAPBI, SIHUM_DT, SIHUMJA_NM, BUMYEE, KANGDOSU, AVG_SOSU, KESAN_PCHA,
    // KESAN_AVG.
    QHash<QString, QString> header;
    QString pchaCigma, nCount2; // the labels beside the formula: σ and the number of values
    QString remarks;
    // The strength grid's data rows, each cell's text by column name (N_CD, GUBUN, KANGDO1..9, KANGDO3_AVG,
    // KANGDO6_AVG, KANGDO9_AVG, KANGDO_AVG); a row without N_CD is not printed.
    QList<QHash<QString, QString>> sets;
};

// The blank form: the specimen headings of nine specimens on the record's basis ("Kangdo_Title").
void deviationBlankFill(Report& report, const QString& basis);

// The record's report: the design, mix and test lines, the formula's figures, the remarks, and one line per set in
// "N_Cd", "Gubun", "Kangdo_data" and "Avg", spread over the table's height at one spacing so that a set's cells stand
// on one line. A few specimens are spread over the column rather than crowded at its left edge.
void deviationPrintFill(Report& report, const DeviationPrint& record);

} // namespace deviation
