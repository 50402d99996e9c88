/*
 * Runs the shared cement form on the pozzolan definition, under its own object name.
 */
#include "acceptance/PAS_QC0_0032_01.h"

#include "acceptance/core/AcceptanceDef.h"

TFQC0_0032_01::TFQC0_0032_01(QWidget* parent) : CementAcceptanceForm(AcceptanceDef_Pozzolan(), parent)
{
    setObjectName(QStringLiteral("TFQC0_0032_01"));
}
