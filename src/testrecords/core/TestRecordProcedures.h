#pragma once

struct TestRecordDef;

// Registers the procedures of the test-record tables (the generic record family of each member's table in
// TestRecordDefs()) and QM_REF_MEMO_UDT01_SP of the reference notes. Called by start-up and tests.
void registerTestRecordProcedures();
// The procedures of one member's table (list, read, update, delete of the generic record family).
void registerTestRecordProcedures(const TestRecordDef& def);
