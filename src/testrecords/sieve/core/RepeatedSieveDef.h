#pragma once

struct TestRecordDef;

// The repeated sieve analysis as a member of the test-record template: its program, tables, header and prints. The
// test grid, its trials and their calculation are the sieve-trials core's.
const TestRecordDef& RepeatedSieveDef();
