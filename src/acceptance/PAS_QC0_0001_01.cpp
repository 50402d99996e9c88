/*
 * Runs the shared aggregate form on the fine-aggregate definition, under its own object name.
 */
#include "acceptance/PAS_QC0_0001_01.h"

#include "acceptance/core/AcceptanceDef.h"

TFQC0_0001_01::TFQC0_0001_01(QWidget* parent) : AggregateAcceptanceForm(AcceptanceDef_Fine(), parent)
{
    setObjectName(QStringLiteral("TFQC0_0001_01"));
}
