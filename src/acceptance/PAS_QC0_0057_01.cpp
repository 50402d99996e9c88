/*
 * Runs the shared cement form on the recovered-water definition, under its own object name.
 */
#include "acceptance/PAS_QC0_0057_01.h"

#include "acceptance/core/AcceptanceDef.h"

TFQC0_0057_01::TFQC0_0057_01(QWidget* parent) : CementAcceptanceForm(AcceptanceDef_RecoveredWater(), parent)
{
    setObjectName(QStringLiteral("TFQC0_0057_01"));
}
