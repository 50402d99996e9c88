/*
 * Runs the shared cement form on the other-water definition, under its own object name.
 */
#include "acceptance/PAS_QC0_0055_01.h"

#include "acceptance/core/AcceptanceDef.h"

TFQC0_0055_01::TFQC0_0055_01(QWidget* parent) : CementAcceptanceForm(AcceptanceDef_OtherWater(), parent)
{
    setObjectName(QStringLiteral("TFQC0_0055_01"));
}
