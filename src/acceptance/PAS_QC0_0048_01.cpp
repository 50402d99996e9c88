/*
 * Runs the shared cement form on the admixture definition, under its own object name.
 */
#include "acceptance/PAS_QC0_0048_01.h"

#include "acceptance/core/AcceptanceDef.h"

TFQC0_0048_01::TFQC0_0048_01(QWidget* parent) : CementAcceptanceForm(AcceptanceDef_Admixture(), parent)
{
    setObjectName(QStringLiteral("TFQC0_0048_01"));
}
