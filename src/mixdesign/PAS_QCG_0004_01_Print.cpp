/*
 * Implements the form's report fill as a step that leaves the report untouched.
 */
#include "mixdesign/PAS_QCG_0004_01.h"

#include "report/core/Report.h"

void TFQCG_0004_01::reportFill(Report& report)
{
    Q_UNUSED(report);
}
