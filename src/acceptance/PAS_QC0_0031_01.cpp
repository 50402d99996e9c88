/*
 * Runs the shared cement form on the fly-ash cement definition, under its own object name.
 */
#include "acceptance/PAS_QC0_0031_01.h"

#include "acceptance/core/AcceptanceDef.h"

TFQC0_0031_01::TFQC0_0031_01(QWidget* parent) : CementAcceptanceForm(AcceptanceDef_FlyAsh(), parent)
{
    setObjectName(QStringLiteral("TFQC0_0031_01"));
}
