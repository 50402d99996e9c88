#include "plant/core/ProductionMix.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace plant {

const WeighingTables& productionMixTables()
{
    static const WeighingTables t = [] {
        WeighingTables x;
        x.table = kProductionMixTable;
        x.detailTable = kProductionMixRowTable;
        x.rowSequence = u"QCC_0024_02"_s;
        // SUB_IN_CD holds 21 characters: a prefix of five, the day's eight, a number of eight.
        x.rowSequencePrefix = u"QC24S"_s;
        x.clearableColumns = {u"OPTION_CD"_s, u"MER_CD"_s, u"MER_NM"_s,          u"LOT_DECISION"_s,
                              u"SPMEMO"_s,    u"V_DIV"_s,  u"OPTION_SERKE_NO"_s};
        x.extraRowColumns = {u"BP_DIV"_s,  u"ORD_DT"_s,  u"ORD_DT_CYCLE"_s, u"CUST_NM"_s,
                             u"CUST_CD"_s, u"FILD_NM"_s, u"FILD_CD"_s};
        return x;
    }();
    return t;
}

QString InspectionCycle(const QString& orderDate, const QString& workDate, const QString& current, bool* valid)
{
    if (valid)
        *valid = true;
    if (orderDate == workDate)
        return kCycleAuditDay;
    const QDate work = QDate::fromString(workDate.trimmed(), u"yyyy-MM-dd"_s);
    if (!work.isValid()) {
        if (valid)
            *valid = false;
        return current;
    }
    // QDate::addMonths keeps the day where the month has it and takes the month's last day where it has not.
    const QString limit = work.addMonths(-3).toString(u"yyyy-MM-dd"_s);
    return orderDate < limit ? kCycleThreeMonths : current;
}

} // namespace plant

void registerProductionMixProcedures()
{
    plant::registerWeighingCheckProcedures(plant::productionMixTables());
}
