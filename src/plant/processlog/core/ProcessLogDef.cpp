#include "plant/checks/core/PlantCheckDef.h"

#include "plant/processlog/core/ProcessDayTests.h"
#include "plant/processlog/core/ProcessLogLayout.h"
#include "plant/processlog/core/ProcessLogPrint.h"
#include "plant/processlog/core/ProcessLogRecords.h"

using namespace Qt::StringLiterals;

const PlantCheckDef& processLogDef()
{
    static const PlantCheckDef def = plantCheck::withLayout([] {
        PlantCheckDef d;
        d.programId = processLog::kProgram;
        d.formName = u"TFQCC_0014_01"_s;
        d.table = processLog::kTable;
        d.listColumns = processLog::listColumns();
        d.listFields = processLog::listFields();
        d.header = processLog::headerLayout();
        d.itemPageCaption = u"일지내용"_s;
        d.itemGrids = {processLog::itemLayout()};
        // The items' captions and fixed texts stay when a record is emptied; the weighing summary is the day's,
        // refilled by every show.
        d.memberClearedGrids = {u"c_gr"_s, u"k_gr"_s};
        // A typed item is stored as typed: nothing of the log is computed from it.
        d.calcOnEdit = false;
        d.leadPageCaption = u"입도및표면수,고형분율시험 및 동하중검사"_s;
        d.leadGrids = {{processLog::dayTestLayout(), 3, processLog::layOutDayTests},
                       {processLog::weighSumLayout(), 4, {}}};
        // The settings decide the transport rows and the certification body; the day's chain does not depend on them.
        d.settingsRecalc = false;
        d.newRecordEditor = u"INSPT_DT"_s;
        // Pasting one day's checks into another log would move readings between days: the log has no copy and paste.
        d.copyPaste = false;
        d.reportFile = processLog::kLogTemplate;
        d.printLayoutName = processLog::kLogPrintName;
        d.procedures = processLog::registerProcessLogProcedures;
        return d;
    }());
    return def;
}
