#pragma once

#include "fieldmix/engine/core/FieldMixInput.h"
#include "lookups/core/PrintLayouts.h"

#include <QHash>
#include <QList>
#include <QPicture>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

class Report;
class FieldMixSheet;
namespace qcdb {
class QcDatabase;
}

// The external field-mix certificate: one page per issued report of a day, collected into one report. The form
// computes each ticked report (its material grid and calculation record) and hands the results over as data; this
// unit chooses the template, fills one page per report and collects the pages. It reads the site's name, address,
// telephone and material print rule from the QC database and shows nothing.

namespace fieldmix {
// The 27 material columns of the certificate's material grid, in its column order: C1-C3, B1-B3, W1-W3, S1-S4,
// G1-G4, AD1-AD10.
constexpr int kCertificateMaterials = 27;
QString certificateColumnName(int index);
// The column's caption: its name, "25G", "40G", "20G", "13G" for G1-G4.
QString certificateColumnCaption(int index);
// Index of a column name in that order; -1 when it is none of them.
int certificateColumnIndex(const QString& name);
} // namespace fieldmix

// One material column of an issued report: its print symbol, specified and field quantity.
struct FieldMixCertificateMaterial
{
    QString symbol;
    QString specified;
    QString field;
};

// A worksheet picture of the calculation with its height (as the calculation record keeps it: a number or blank).
struct FieldMixCertificateSheet
{
    QPicture picture;
    QSizeF size; // empty: the picture's own extent from its origin
    QString height;
};
// The worksheet as a certificate picture: drawn by the worksheet drawer, its height as text.
FieldMixCertificateSheet FieldMixCertificate_Sheet(const FieldMixSheet& sheet, double height);

// A row of the record's grading grid: print labels of a, b and c, water and aggregate usage ratios, cross contents.
struct FieldMixCertificateAggregate
{
    QString aPrint, bPrint, cPrint, wBi, sgBi;
    QString sg[4];
};

// What every report of a run shares: the options, header values, grading rows and water symbols of the field-mix
// record open on the internal page.
struct FieldMixCertificateRecord
{
    QString bj1, totalPrint, wgrateYn, dwbjYn;
    QString insptTime, adWater, solidC;
    FieldMixCertificateAggregate fine[4], coarse[4];
    QString waterSymbol[3], waterCaption[3];
};

// One issued report after its recalculation.
struct FieldMixCertificateReport
{
    // The issue list's row.
    QString rpNm, custNm, fildNm, isuDt, inDt, mixCode, wcKind, airGm, spMemo;
    // The material grid: the 27 material columns, the designed water of the three water kinds, and the 5-mm values
    // and surface moistures of aggregates 1-4.
    FieldMixCertificateMaterial materials[fieldmix::kCertificateMaterials];
    QString specifiedWater[3];
    QString a[4], b[4], c[4], d[4];
    // The report's calculation record.
    QString wc1, wc2, sa, total1, total2;
    QString ipdo3A[4], ipdo3B[4];
    FieldMixCertificateSheet sheets[3];
    // The options the report was computed with (grading correction, totals printed or not).
    QString bj1, totalPrint;
    // The page's own grading data, when each page is computed from a grading row of its own (the plan form prints
    // one page per grading row); without it the page takes the run's record.
    std::optional<FieldMixCertificateRecord> record;
};

// The computed part of an issued report from the input of its calculation and the calculation's results: the
// material grid's symbol, specified and field rows (the waters' specified row split by the usage ratios, the
// designed waters beside them), the 5-mm values and moistures, the unit masses, the grading-correction-3 texts, the
// worksheets with their heights and the options (BJ1, TOTAL_PRINT) of the set it was computed with. The issue
// list's texts and W/C, S/a are the caller's.
FieldMixCertificateReport FieldMixCertificate_FromResult(const FieldMixInput& input, const FieldMixResult& result);

// The captions of the print content, in order (91).
const QStringList& FieldMixCertificate_PrintCaptions();

// The pieces of one page, each as the certificate prints it.
QString FieldMixCertificate_WaterText(const FieldMixCertificateRecord& record);
struct FieldMixCertificatePairs
{
    QHash<QString, QString> texts; // "잔골재기호1" … "굵은골재표면수4"
    int lastPair = 0;              // the last pair printed; 0 when none
};
FieldMixCertificatePairs FieldMixCertificate_Pairs(const FieldMixCertificateRecord& record,
                                                   const FieldMixCertificateReport& report);
// The listed materials (at most 16) under the site's material print rule (option 0000000257).
struct FieldMixCertificateMaterialRow
{
    QString name, specified, field;
};
QList<FieldMixCertificateMaterialRow> FieldMixCertificate_Materials(const FieldMixCertificateReport& report,
                                                                    const QString& printRule, int maxMaterials = 16);
QString FieldMixCertificate_AggregateRatio(const FieldMixCertificateRecord& record,
                                           const QHash<QString, QString>& pairTexts);
// The whole print content of a report, by caption. The site texts are the plant's name, address and telephone.
QHash<QString, QString> FieldMixCertificate_PrintRow(const FieldMixCertificateRecord& record,
                                                     const FieldMixCertificateReport& report, const QString& printRule,
                                                     const QStringList& siteTexts, int* materialCount = nullptr,
                                                     int* lastPair = nullptr, int maxMaterials = 16);

// What sets one form's certificate apart from another's; the day page of the field-mix design form takes the
// defaults, the plan form FieldMixCertificate_PlanRules().
struct FieldMixCertificateRules
{
    int maxMaterials = 16;          // material columns of the template (SL1 …, S1 …, HL1 …, H1 …)
    bool ruledTemplateOnly = false; // the ruled templates alone; otherwise the plain ones while the ruled is absent
    bool approvalFromLayout = true; // the stored print layout's approval box; otherwise never shown
    bool requireObjects = false;    // a template lacking one of the named objects is refused, the object named
};
// The plan form's certificate: 14 material columns, the ruled templates, no approval box, every object required.
FieldMixCertificateRules FieldMixCertificate_PlanRules();

// The template of a run: the ruled variant whenever its file is in the report folder (always, with ruledOnly), the
// totals variant when the totals are printed ("인쇄함").
QString FieldMixCertificate_TemplateFile(const QString& reportDir, const QString& totalPrint, bool ruledOnly = false);

// The named objects of a page template that the fill needs and the template lacks ("SL14", "AggBand3_7",
// "재료명5" for a missing Tag-1 memo bound to that field, …); empty when it has them all.
QStringList FieldMixCertificate_MissingObjects(const Report& page, int maxMaterials);

// Fills a page report loaded from a template with one report's content: aggregate bands, material columns, texts,
// worksheet pictures, remarks and the confirmer line.
void FieldMixCertificate_FillPage(Report& page, const FieldMixCertificateReport& report,
                                  const QHash<QString, QString>& printRow, int materialCount, int lastPair,
                                  const QString& confirmerText);

// A print run.
struct FieldMixCertificateJob
{
    QString buMunCode, subsiteCd;
    QString reportDir;
    QString prIniFile; // PR.INI of the print settings
    ExternalPrintOptions printOptions;
    FieldMixCertificateRules rules;
    FieldMixCertificateRecord record;
    QList<FieldMixCertificateReport> reports; // the ticked reports in list order, each recomputed
    // SPMEMO of the issue list's current row, read after the recalculations (which leave the last printed report's
    // remarks in the remarks editor).
    QString currentRowRemarks;
};
struct FieldMixCertificateOutcome
{
    int printed = 0;
    QString error; // a template that cannot be loaded, or lacks an object, named; empty otherwise
    // What the remarks editor shows after the run: the current row's own remarks. Leaving the editor writes its text
    // into the current row, so showing the last printed report's remarks there would copy them into another row.
    QString editorRemarks;
};
// Builds the collected report: one page per report, the site's print settings of "레미콘현장배합표외부" on every
// page, prepared. With no report nothing is built (the caller says "출력할 자료가 없습니다 출력에 체크하세요!").
// Database errors are thrown (qcdb::DbError).
FieldMixCertificateOutcome FieldMixCertificate_Build(Report& collect, qcdb::QcDatabase& db,
                                                     const FieldMixCertificateJob& job);

// --- the plan form: one page per grading row of a delivery -----------------------------------------------------------

// The texts of the current delivery row that every page of its print shows.
struct FieldMixPlanDelivery
{
    QString rpNm, custNm, fildNm, mixCode, wcKind, airGm;
    QString remarks; // the delivery's special remarks (SP_MEMO keeps the template's text when blank)
};

// One page of a delivery: the grading row's cells by column name after its field mix was computed (ISU_DT,
// INSPT_TIME, WC1, WC2, SA, TOTAL1, TOTAL2, IPDO3_A{n}, IPDO3_B{n}, BJH{n}, W{n}_BI, LBL_WATER{n}, SOLID_C,
// AD_WATER, SG{n}_BI, BG{n}_BI, LBL_A{m} … LBL_D{m}, G{s}_IN_S{n}, S{s}_IN_G{n}), the computation's material grid,
// 5-mm values, moistures and worksheets (FieldMixCertificate_FromResult), the day's shipping date and the options
// row (BJ1, TOTAL_PRINT, WGRATE_YN, DWBJ_YN). The page carries the grading row's data as its own record.
FieldMixCertificateReport FieldMixCertificate_PlanPage(const FieldMixPlanDelivery& delivery, const QString& inDt,
                                                       const QHash<QString, QString>& gradingRow,
                                                       const FieldMixCertificateReport& computed,
                                                       const QHash<QString, QString>& options);
