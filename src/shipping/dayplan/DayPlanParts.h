#pragma once

#include "shipping/dayplan/core/PlanAdapters.h"

#include <QString>
#include <functional>

class QComboBox;
class QLineEdit;
class QWidget;
class TFmProgram;

// The QC day plan's parts beyond its grids: the shipping source's own plan editor it opens ("영업출하예정표"), the
// questions an import asks the user, and the design-code choice of its tool row kept between runs.
namespace shipping {

// The kept design-code choice shown in the two controls (no change signal), and every later change kept.
void showDesignCodeChoice(QLineEdit* digit, QComboBox* rule);
void keepDesignCodeChoice(QLineEdit* digit, QComboBox* rule);

// Opens (or brings forward on the day) the plan editor of the site's "출하데이타연동": INTERBASE the Tarvo ERP's
// (QCC_0001_01), SQL the sales shipping system's (QCC_0001_02, its ERP connected first; none reached: qcdb::DbError).
// Any other link is said once, and nothing opens.
void openSalesPlan(TFmProgram* from, const QString& link, const QString& day);

// The workbook a site adapter reads, chosen in the file dialog with its default extension ("*.XLS"); empty when
// cancelled.
QString chooseWorkbookFile(QWidget* parent, const QString& extension);

// The hooks of an import run from the form: the Yes/No/Cancel question and the password prompt over parent, the
// workbook chosen through chooseWorkbook, the day deleted through deleteDay.
PlanHooks dayPlanImportHooks(QWidget* parent, std::function<QString(const QString& extension)> chooseWorkbook,
                             std::function<bool()> deleteDay);

} // namespace shipping
