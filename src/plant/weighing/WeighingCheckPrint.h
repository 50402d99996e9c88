#pragma once

#include "plant/weighing/core/WeighingReport.h"

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
class Report;
class TFmProgram;
namespace qcdb {
class QcDatabase;
}

// The prints of a weighing-check record: the internal report ("내부"), the blank form ("빈양식"), the external report
// ("외부", with the recipient dialog) and the internal reports of the records ticked in the list ("일괄내부"). Each
// record is read as stored and every weighing recomputed (fills, field mix, judgement), so the form's grids are not
// touched: the form asks about unsaved changes before it calls the print and needs nothing afterwards.

namespace plant {

enum class WeighingPrintKind {
    Internal,
    Blank,
    External,
    Batch,
};

struct WeighingCheckPrint
{
    TFmProgram* form = nullptr;     // department, site and product of the run; owner of the dialog and the messages
    qcdb::QcDatabase* db = nullptr; // nullptr: the QC database of the data module
    WeighingPrintKind kind = WeighingPrintKind::Internal;
    // The records (IN_CD): the open one for Internal and External, the ticked ones in list order for Batch, none for
    // Blank.
    QStringList inCds;
    WeighingReportLayout layout; // the definition's blocks per page, templates and print layout
    QString reportDir;           // the templates' folder; empty: ReportPath
    // Shows the prepared report; empty: RecordForm::ShowPreview.
    std::function<void(Report&, QWidget*)> preview;
    QString blankBj1; // Blank: the open record's grading-correction formula (BJ1), which picks the template
};

// Runs the print and shows its pages once. Cancel in the recipient dialog prints nothing; a missing template is named
// in a message ("출력양식 파일이 없습니다.") and nothing is shown; a database error shows its text. A batch without
// any ticked record shows an empty preview. Returns the number of pages shown.
int printWeighingChecks(const WeighingCheckPrint& run);

} // namespace plant
