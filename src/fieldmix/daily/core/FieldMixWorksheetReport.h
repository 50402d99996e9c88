#pragma once

#include "fieldmix/daily/core/FieldMixPrint.h"

#include <QHash>
#include <QString>
#include <QStringList>

class Report;
namespace qcdb {
class QcDatabase;
}

// The internal field-mix worksheet of a record ("레미콘현장배합내부성적서.fr3"): one table row pair (specified, field)
// per mix in up to 18 print columns, the header values, the grading and ratio texts, the dilution or recovered-water
// range and the picture of the record's correction formulas. The form hands the record over as data; this unit
// loads the template, fills it and applies the print settings of "레미콘현장배합표내부". It shows nothing: the form
// previews the report, or appends it to the batch report of "일괄내부".

// The record as the worksheet reads it.
struct FieldMixWorksheetRecord
{
    FieldMixPrintSource source;           // the mix grid: titles, labels and one entry per mix
    FieldMixAggregate fine[4], coarse[4]; // the grading grid's rows S1 … S4, G1 … G4
    QString bj1, bj2, dwbjYn, wgrateYn;   // the record's option set
    QStringList dilution;                 // the ten admixture dilution ratios (AD1 … AD10)
    QStringList gaugeBj4, gaugeSolid;     // GAUGE_BJ4_VALUE and GAUGE_SOLID_VALUE of each mix
    QHash<QString, QString> header;       // the header's named cells (INSPT_DT, LOTNO, AD_WATER, …)
    QString remarks;                      // the "특기사항" memo
};

struct FieldMixWorksheetJob
{
    QString buMunCode, subsiteCd;
    QString reportDir;
    QString prIniFile;  // PR.INI of the print settings
    bool blank = false; // "빈양식": the layout with the record's columns and options but none of its values
    FieldMixWorksheetRecord record;
};

// The name of the worksheet's data set and its fields.
inline const QString kFieldMixWorksheetDataSet = QStringLiteral("현장배합표내부");
QStringList FieldMixWorksheet_Fields();

// The text of a bound view of the worksheet (its tagStr): the grading texts, "희석비", "비율" and the cells
// "COL<name>_ROW<row>_GRIDPRC_GR" (a print column's title) and "COL<name>_ROW<row>_GRIDA_GR" (a header cell).
// appendLine: the text is added as a line to the view's own text rather than replacing it. Unknown keys give an
// empty text.
struct FieldMixWorksheetText
{
    QString text;
    bool appendLine = false;
};
struct FieldMixWorksheetTexts
{
    FieldMixPrintLayout layout;
    FieldMixPrintGrading grading; // empty on the blank form
    QString ratio, dilution, range;
    bool blank = false;
    const FieldMixWorksheetRecord* record = nullptr;
    FieldMixWorksheetText text(const QString& tagStr) const;
};
FieldMixWorksheetTexts FieldMixWorksheet_Texts(const FieldMixWorksheetRecord& record, bool blank);

// Fills the report: loads the template, binds the data set, sets columns, bands, texts, remarks, picture and
// approval box, applies the print settings. Returns false with the message naming the template when it cannot be
// loaded. Database errors are thrown (qcdb::DbError).
bool FieldMixWorksheet_Build(Report& report, qcdb::QcDatabase& db, const FieldMixWorksheetJob& job,
                             QString* error = nullptr);
