/*
 * Passes the dynamic-load definition to the shared form and adds nothing else.
 */
#include "plant/weighing/PAS_QCC_0010_01.h"

#include "plant/weighing/core/DynamicLoadCheckDef.h"

TFQCC_0010_01::TFQCC_0010_01(QWidget* parent) : WeighingInspectionForm(weighingCheck::dynamicLoadDef(), parent) {}
