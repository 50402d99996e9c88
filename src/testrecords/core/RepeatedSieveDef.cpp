/*
 * Describes the repeated sieve analysis as one shared constant: its table, report, menu and option
 * names and the map of its header cells. It adds neither item rows nor a calculation of its own,
 * so code that walks the item rows finds nothing to do here.
 */
#include "testrecords/core/RepeatedSieveDef.h"

#include "testrecords/core/TestRecordDef.h"

const TestRecordDef& RepeatedSieveDef()
{
    // The lambda runs once, on the first call; later calls return the same object, so pointers to
    // it can be kept and compared.
    static const TestRecordDef def = [] {
        TestRecordDef d;
        d.programId = QStringLiteral("QCA_0059_01");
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
        // With 0 trials the loops that count from 1 to trials, as in readingFields, end before
        // their first pass.
        d.trials = 0;
        d.headerLayout = {
            "[1,0]=MITEMG_NM", "[1,1]=규격명",   "[1,2]=제조자명",  "[1,3]=생산공장",   "[3,0]=LOTNO",
            "[3,1]=LOTSIZE",   "[3,2]=COLT_DT",  "[3,3]=REMARK",    "[5,0]=INSPT_DT",   "[5,1]=검사자",
            "[5,2]=관련규격",  "[5,3]=DECISION", "[6,0]=IN_CD",     "[6,1]=ITEM_CD",    "[6,2]=ITEM_NM",
            "[6,3]=ITEMG_CD",  "[7,0]=ITEMG_NM", "[7,1]=MITEMG_CD", "[7,2]=CUST_CD",    "[7,3]=MAKER",
            "[8,0]=FILD_CD",   "[8,1]=MAKEFA",   "[8,2]=부문코드",  "[8,3]=SUBSITE_CD", "[9,0]=PRODUCT_CD",
            "[9,1]=SPMEMO",    "[9,2]=MER_CD",   "[9,3]=MER_NM",    "[10,0]=JORIP1",    "[10,1]=JORIP2",
            "[10,2]=JORIP3",   "[10,3]=JORIP4",  "[11,0]=JORIP5",   "[11,1]=JORIP6",    "[11,2]=JORIP7",
            "[11,3]=JORIP8",   "[12,0]=JORIP9",  "[12,1]=JORIP10",  "[12,2]=V_DIV",     "[12,3]=CUR_TIME"};
        // Columns count from 0, so 0 to 5 show, and the entries above that start with 6 to 12 lie
        // beyond them.
        d.headerVisibleCols = 6;
        // Enter on the lot decision goes on to the first mass.
        d.headerEnterCell = QStringLiteral("DECISION");
        return d;
    }();
    return def;
}
