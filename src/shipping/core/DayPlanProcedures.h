#pragma once

// The procedures of the QC day plan: QM_QCC_0001_UDT01_SP (the day and its rows) and QM_QCC_0001_DEL01_SP (rows of
// the day by IN_CD).
namespace shipping {
void registerDayPlanProcedures();
} // namespace shipping
