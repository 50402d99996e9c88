/*
 * Runs the shared cement form on the Portland definition, under its own object name.
 */
#include "acceptance/PAS_QC0_0029_01.h"

#include "acceptance/core/AcceptanceDef.h"

TFQC0_0029_01::TFQC0_0029_01(QWidget* parent) : CementAcceptanceForm(AcceptanceDef_Portland(), parent)
{
    setObjectName(QStringLiteral("TFQC0_0029_01"));
}
