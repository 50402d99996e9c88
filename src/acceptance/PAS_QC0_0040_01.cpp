/*
 * Runs the shared cement form on the silica fume definition, under its own object name.
 */
#include "acceptance/PAS_QC0_0040_01.h"

#include "acceptance/core/AcceptanceDef.h"

TFQC0_0040_01::TFQC0_0040_01(QWidget* parent) : CementAcceptanceForm(AcceptanceDef_SilicaFume(), parent)
{
    setObjectName(QStringLiteral("TFQC0_0040_01"));
}
