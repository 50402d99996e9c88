#pragma once

#include "plant/weighing/core/WeighingCheckDef.h"

// The dynamic-load weighing inspection ("동화중", TFQCC_0010_01): a lot checked while the plant batches real loads,
// one row per weighed batch with its truck; the inspector sets the lot verdict. A member of the weighing family:
// what differs from the material weighing inspection is this definition.
namespace weighingCheck {

const WeighingInspectionDef& dynamicLoadDef();

} // namespace weighingCheck

// The procedures of QM_QCC_0010 and QM_QCC_0010_DETAIL (those of the family over this member's tables).
void registerDynamicLoadCheckProcedures();
