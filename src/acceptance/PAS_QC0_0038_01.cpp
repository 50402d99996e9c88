/*
 * Runs the shared cement form on the slag powder definition, under its own object name.
 */
#include "acceptance/PAS_QC0_0038_01.h"

#include "acceptance/core/AcceptanceDef.h"

TFQC0_0038_01::TFQC0_0038_01(QWidget* parent) : CementAcceptanceForm(AcceptanceDef_SlagPowder(), parent)
{
    setObjectName(QStringLiteral("TFQC0_0038_01"));
}
