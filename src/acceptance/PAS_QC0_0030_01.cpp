/*
 * Runs the shared cement form on the slag cement definition, under its own object name.
 */
#include "acceptance/PAS_QC0_0030_01.h"

#include "acceptance/core/AcceptanceDef.h"

TFQC0_0030_01::TFQC0_0030_01(QWidget* parent) : CementAcceptanceForm(AcceptanceDef_Slag(), parent)
{
    setObjectName(QStringLiteral("TFQC0_0030_01"));
}
