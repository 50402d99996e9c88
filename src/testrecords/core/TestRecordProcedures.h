#pragma once

// Registers the procedures of the test-record tables (the generic record family of each member's table) and
// QM_REF_MEMO_UDT01_SP of the reference notes. Called by start-up and tests.
void registerTestRecordProcedures();
