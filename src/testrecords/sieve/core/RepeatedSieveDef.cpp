#include "testrecords/sieve/core/RepeatedSieveDef.h"

#include "testrecords/core/TestRecordDef.h"
#include "testrecords/core/TestRecordLayout.h"

const TestRecordDef& RepeatedSieveDef()
{
    static const TestRecordDef def = [] {
        TestRecordDef d;
        d.programId = QStringLiteral("QCA_0059_01");
        // A report of six or more trials runs to a second page, which carries the approval box too.
        d.printScope = QStringLiteral("ALL");
        d.table = QStringLiteral("QM_QCA_0059");
        d.reportFile = QStringLiteral("레미콘골재다회입도시험.fr3");
        // The graph tab prints its own report, which a batch print of the test reports does not take.
        d.batchOnlyRecordReport = true;
        d.printLayoutName = QStringLiteral("레미콘골재입도시험다회");
        d.blankMenuName = QStringLiteral("BinPrint");
        d.externalMenuName = QStringLiteral("SEND_PRINT");
        d.testTabCaption = QStringLiteral("시 험");
        d.decisionOptionName = QStringLiteral("로트판정변경(골재입도다회)");
        d.decisionChosen = true;
        d.inspectorNameField = QStringLiteral("MER_NM");
        d.usesDecimalsOption = false;
        d.trials = 0;
        // The template's first twelve cells, then the record's codes and the ten moduli in hidden columns one by one.
        d.header.fields = HeaderGrid_Fields().mid(0, 12) +
                          recordLayout::headerFields(
                              {"IN_CD",  "ITEM_CD", "ITEM_NM", "ITEMG_CD", "ITEMG_NM",   "MITEMG_CD",  "CUST_CD",
                               "MAKER",  "FILD_CD", "MAKEFA",  "부문코드", "SUBSITE_CD", "PRODUCT_CD", "SPMEMO",
                               "MER_CD", "MER_NM",  "JORIP1",  "JORIP2",   "JORIP3",     "JORIP4",     "JORIP5",
                               "JORIP6", "JORIP7",  "JORIP8",  "JORIP9",   "JORIP10",    "V_DIV",      "CUR_TIME"},
                              6, 0, 4, 1);
        // Enter on the lot decision goes on to the first mass.
        d.headerEnterCell = QStringLiteral("DECISION");
        return d;
    }();
    return def;
}
