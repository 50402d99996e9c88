/*
 * Runs the shared cement form on the tap-water definition, under its own object name.
 */
#include "acceptance/PAS_QC0_0056_01.h"

#include "acceptance/core/AcceptanceDef.h"

TFQC0_0056_01::TFQC0_0056_01(QWidget* parent) : CementAcceptanceForm(AcceptanceDef_TapWater(), parent)
{
    setObjectName(QStringLiteral("TFQC0_0056_01"));
}
