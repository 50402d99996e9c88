#pragma once

#include "plant/aggregate/core/AggregatePrintGrids.h"

#include <QString>
#include <QStringList>
#include <functional>

class QcGridModel;
class Report;
struct ExternalPrintOptions;
namespace qcdb {
class QcDatabase;
}

// The prints of the process aggregate test on its templates: paired grading sheets ("공정골재입도시험.fr3", four
// aggregates to a page), single sheets with their grading curve ("공정골재입도시험낱장.fr3") and the moisture page of
// the lot (by the fine-aggregate method), as the record's report, the blank form and the external lines. The form
// hands over the record's header, remark and print grids; these routines load the further templates and write the
// pages' memos, bands and pictures.

namespace aggregatePrint {

// The kinds of print the form offers.
inline const QString kKindBoth = QStringLiteral("입도및표면수");
inline const QString kKindGrading = QStringLiteral("입도시험");
inline const QString kKindSingle = QStringLiteral("낱장입도시험");
inline const QString kKindMoisture = QStringLiteral("표면수");
inline const QString kKindAll = QStringLiteral("전체");

// A record as the prints read it.
struct AggregateTestPrint
{
    QString kind;      // one of the kinds above; any other prints nothing
    QString reportDir; // the templates' folder, with its trailing separator
    QString sMethod; // the header's fine-aggregate method ("질량법", "용적법", "신속측정법", "함수율측정법")
    QString gMethod; // the header's coarse-aggregate method: empty (KS) or "함수율측정법"
    // The header cell of a name (A_GR's named cells); empty for a name the header lacks.
    std::function<QString(const QString& name)> header;
    QString remarks; // the special remark, printed on every page with "SP_MEMO" unless blank
};

// The record of the header grid (its named cells, the methods among them) for a kind of print, the templates' folder
// and the special remark. The header is read when the print reads it, so the grid must outlive the record.
AggregateTestPrint recordOf(QcGridModel& header, const QString& kind, const QString& reportDir, const QString& remarks);

// The site's print options: the kind the form offers first, and whether the blank form shows its approval box.
QString siteKind(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd);
bool siteApprovalBox(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd);

// The first template of a kind (empty for an unknown kind).
QString reportFile(const QString& kind, const QString& sMethod);

// The print grids of the record inCd, filled and sorted, from its aggregate rows (the form's row grid, title row 0)
// and the site's sieve list (a column per sieve, rows named SIEVE_CD, SIEVE_NM, ORDNO, LOGNO, GUP, GDOWN, JORIP).
// option answers a material's site option; each is asked once per print. Database errors are thrown.
void fillGrids(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd, const QString& inCd,
               const AggregateTestPrint& record, const QcGridModel& rows, const QcGridModel& sieveList,
               const std::function<QString(const QString& cfgCd, const QString& itemCd)>& option,
               AggregatePrintGrids& out);

// The blank form: the print grids emptied, the pages of the kind, the approval box ("KulJea_Box") by the site's
// option and, on a single sheet, the frame of the curve of the sieve grid. Returns the templates that were not found
// (full paths).
QStringList blankFill(Report& report, const AggregateTestPrint& record, AggregatePrintGrids& grids, bool approvalBox,
                      const QcGridModel& sieveGrid);

// The record's report from its print grids (filled and sorted): the grading sheets, the moisture page, the single
// sheets with their curves and remarks, and the special remark. rows is the lot's row grid (title row 0). Returns
// the templates that were not found (full paths).
QStringList recordFill(Report& report, const AggregateTestPrint& record, const AggregatePrintGrids& grids,
                       const QcGridModel& rows);

// The external print's lines on every page ("susin", "bday", "Her" shown with their texts); the approval box hidden.
void externalFill(Report& report, const QString& recipient, const QString& sendDate, const QString& confirmer);
// The same lines from the options asked for the external print.
void externalFill(Report& report, const ExternalPrintOptions& options);

} // namespace aggregatePrint
