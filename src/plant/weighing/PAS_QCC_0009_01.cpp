/*
 * Passes the material-weighing definition to the shared form and adds nothing else.
 */
#include "plant/weighing/PAS_QCC_0009_01.h"

TFQCC_0009_01::TFQCC_0009_01(QWidget* parent) : WeighingInspectionForm(weighingCheck::materialWeighingDef(), parent) {}
