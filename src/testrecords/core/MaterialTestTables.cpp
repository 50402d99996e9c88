/*
 * Keeps one list of record tables with their test columns and turns it into registrations.
 * registerMaterialTestProcedures walks the list, joins each table's columns with the header
 * columns they all share, and passes the result to registerRecordFamily. The list is constant
 * after its first use, so a table or column is added by editing its entry here, with no change to
 * the registration code.
 */
#include "testrecords/core/MaterialTestTables.h"

#include "qcdb/core/RecordFamily.h"

namespace {

// Header fields the user can empty.
const QStringList kClearableMaterialHeader = {
    "MITEMG_NM", "LOTNO",   "LOTSIZE", "COLT_DT", "REMARK", "DECISION", "MITEMG_CD", "ITEM_CD", "ITEM_NM",   "ITEMG_CD",
    "ITEMG_NM",  "CUST_CD", "FILD_CD", "MAKER",   "MAKEFA", "SPMEMO",   "INSPTER",   "MER_CD",  "COPY_IN_CD"};

} // namespace

// Each entry pairs a table name with the columns its test fills, stored results included. These
// names decide what an update may empty: a column left out here is not among the clearable ones,
// so emptying its cell in the grid would not clear the stored value.
const QList<MaterialTestTable>& MaterialTestTables()
{
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // until the program ends. Fields are matched by name, so each must be spelled as the column in
    // its table.
    static const QList<MaterialTestTable> tables = {
        {"QM_QCA_0009",
         {"TEST_SECTION", "INSPTITEM_ST1", "DECIMAL1",  "RESULT",    "RESULT_UNIT1", "SIEVE_MS1", "SIEVE_MS2",
          "SIEVE_MS3",    "SIEVE_MS4",     "SIEVE_MS5", "TB_MS1",    "TB_MS2",       "TB_MS3",    "TB_MS4",
          "TB_MS5",       "ST_MS1",        "ST_MS2",    "ST_MS3",    "ST_MS4",       "ST_MS5",    "SIEVE_CO1",
          "SIEVE_CO2",    "SIEVE_CO3",     "SIEVE_CO4", "SIEVE_CO5", "TB_CO1",       "TB_CO2",    "TB_CO3",
          "TB_CO4",       "TB_CO5",        "ST_CO1",    "ST_CO2",    "ST_CO3",       "ST_CO4",    "ST_CO5"}},
        {"QM_QCA_0010",
         {"MD1_1", "MD1_2", "MD2_1", "MD2_2", "RESULT1_1", "RESULT1_2", "INSPTITEM_ST1", "ALLOWABLE_ST1",
          "RESULT_UNIT1", "DECIMAL1"}},
        {"QM_QCA_0011",
         {"W1_1", "W1_2", "W23_1", "W23_2", "RESULT1_1", "RESULT1_2", "INSPTITEM_ST1", "ALLOWABLE_ST1", "RESULT_UNIT1",
          "DECIMAL1"}},
        {"QM_QCA_0012",
         {"INSPTITEM_ST1", "DECIMAL1",  "RESULT1",   "RESULT_UNIT1", "SIEVE_MS1", "SIEVE_MS2", "SIEVE_MS3",
          "SIEVE_MS4",     "SIEVE_MS5", "SIEVE_MS6", "SIEVE_MS7",    "TB_MS1",    "TB_MS2",    "TB_MS3",
          "TB_MS4",        "TB_MS5",    "TB_MS6",    "TB_MS7",       "TA_MS1",    "TA_MS2",    "TA_MS3",
          "TA_MS4",        "TA_MS5",    "TA_MS6",    "TA_MS7"}},
        {"QM_QCA_0013",
         {"IPDO_SECTION", "INSPTITEM_ST1", "RESULT_UNIT1", "DECIMAL1", "ASIEVE1", "ASIEVE2", "ASIEVE3", "ASIEVE4",
          "BSIEVE1",      "BSIEVE2",       "CSIEVE1",      "CSIEVE2",  "DSIEVE1", "ESIEVE1", "ESIEVE2", "ESIEVE3",
          "FSIEVE1",      "FSIEVE2",       "GSIEVE1",      "GSIEVE2",  "HSIEVE1", "M2",      "RESULT"}},
        {"QM_QCA_0023",
         {"A1", "A2", "A3", "B1", "B2", "B3", "RESULT1_1", "RESULT1_2", "RESULT1_3", "INSPTITEM_ST1", "RESULT_UNIT1",
          "DECIMAL1"}},
        {"QM_QCA_0024",
         {"M11",       "M12",       "M13",           "M21",          "M22",       "M23",       "D1",
          "D2",        "D3",        "RESULT1_1",     "RESULT1_2",    "RESULT1_3", "RESULT2_1", "RESULT2_2",
          "RESULT2_3", "M105",      "M205",          "M305",         "M405",      "M505",      "M605",
          "D05",       "RESULT_05", "INSPTITEM_ST1", "RESULT_UNIT1", "DECIMAL1"}},
        {"QM_QCA_0025",
         {"GST_F1", "GST_F2", "GST_F3", "GST_L1", "GST_L2", "GST_L3", "INSPTITEM_ST1", "INSPTITEM_ST2", "RESULT_UNIT1",
          "RESULT_UNIT2", "DECIMAL1", "DECIMAL2"}},
        {"QM_QCA_0026",
         {"W1", "W2", "W3", "P1", "P2", "P3", "RESULT1_1", "RESULT1_2", "RESULT1_3", "INSPTITEM_ST1", "RESULT_UNIT1",
          "DECIMAL1"}},
        {"QM_QCA_0027",
         {"CPDAY1_1",      "CPDAY1_2",      "CPDAY1_3",      "CPDAY3_1",      "CPDAY3_2",     "CPDAY3_3",
          "CPDAY7_1",      "CPDAY7_2",      "CPDAY7_3",      "CPDAY28_1",     "CPDAY28_2",    "CPDAY28_3",
          "INSPTITEM_ST1", "INSPTITEM_ST2", "INSPTITEM_ST3", "INSPTITEM_ST4", "RESULT_UNIT1", "RESULT_UNIT2",
          "RESULT_UNIT3",  "RESULT_UNIT4",  "DECIMAL1",      "DECIMAL2",      "DECIMAL3",     "DECIMAL4"}},
        {"QM_QCA_0028",
         {"BST_F1", "BST_F2", "BST_F3", "BST_L1", "BST_L2", "BST_L3", "INSPTITEM_ST1", "INSPTITEM_ST2", "RESULT_UNIT1",
          "RESULT_UNIT2", "DECIMAL1", "DECIMAL2"}},
        {"QM_QCA_0055", {"INSPTITEM_ST", "BF_ONDO", "AF_ONDO", "A1", "A2",        "B1",        "B2",      "C1",  "C2",
                         "D1",           "D2",      "SU_D1",   "P1", "E1",        "B",         "ES1",     "PS1", "SS1",
                         "TS1",          "TS2",     "T1",      "T2", "RESULT1_1", "RESULT1_2", "DECIMAL1"}},
    };
    return tables;
}

// Produces one family for each entry of the list. Because DECISION and the result columns are
// clearable too, a record whose readings are emptied does not hold on to an earlier verdict or
// result.
void registerMaterialTestProcedures()
{
    for (const MaterialTestTable& t : MaterialTestTables()) {
        // Created anew in each pass, so no column of one table carries over to the next; members
        // not set below keep their defaults.
        qcdb::RecordFamilyDef family;
        family.table = t.table;
        // The + builds a new list and leaves the shared header list as it is. QM_QCA_0010, for
        // example, gets 19 header columns and 10 test columns, 29 in all.
        family.clearableColumns = kClearableMaterialHeader + t.testFields;
        qcdb::registerRecordFamily(family);
    }
}
