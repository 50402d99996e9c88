/*
 * Runs the shared aggregate form on the coarse-aggregate definition, under its own object name.
 */
#include "acceptance/PAS_QC0_0014_01.h"

#include "acceptance/core/AcceptanceDef.h"

TFQC0_0014_01::TFQC0_0014_01(QWidget* parent) : AggregateAcceptanceForm(AcceptanceDef_Coarse(), parent)
{
    setObjectName(QStringLiteral("TFQC0_0014_01"));
}
