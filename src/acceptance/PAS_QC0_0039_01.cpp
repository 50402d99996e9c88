/*
 * Runs the shared cement form on the fly-ash powder definition, under its own object name.
 */
#include "acceptance/PAS_QC0_0039_01.h"

#include "acceptance/core/AcceptanceDef.h"

TFQC0_0039_01::TFQC0_0039_01(QWidget* parent) : CementAcceptanceForm(AcceptanceDef_FlyAshPowder(), parent)
{
    setObjectName(QStringLiteral("TFQC0_0039_01"));
}
