#include "testrecords/core/AggregateReports.h"

#include "framework/core/GridAccess.h"
#include "report/core/Report.h"
#include "testrecords/core/FinesCalc.h"
#include "testrecords/core/OrganicImpurityCalc.h"
#include "testrecords/core/TestRecordDef.h"
#include "widgets/core/QcGridModel.h"

#include <QHash>

namespace {

void showBand(Report& report, const char* name, bool show)
{
    if (ReportBand* b = report.findBand(QString::fromLatin1(name)))
        b->visible = show;
}

QString binding(const QString& col, const QString& row, const char* grid)
{
    return "COL" + col + "_ROW" + row + "_GRID" + QString::fromLatin1(grid);
}

// Writes the value of every bound view whose binding is a key of values.
void fillBound(Report& report, const QHash<QString, QString>& values)
{
    for (ReportMemo* memo : report.allMemos()) {
        if (memo->tag != 1)
            continue;
        const auto it = values.constFind(memo->tagStr);
        if (it == values.constEnd())
            continue;
        memo->clearLines();
        memo->addLine(*it);
    }
}

} // namespace

QString UnitMass_ReportFile(const QString& sampleState)
{
    return sampleState.contains(QStringLiteral("기건")) ? QStringLiteral("단위용적질량기건시험.fr3")
                                                        : QStringLiteral("단위용적질량절건시험.fr3");
}

void UnitMass_PrepareReport(Report& report, const QString& sampleState)
{
    const bool solid = sampleState.isEmpty() || sampleState.contains(QStringLiteral("실적률"));
    showBand(report, "Child3", solid);
    showBand(report, "Child4", solid);
}

void Fines_PrepareReport(Report& report, const QString& testCheck)
{
    showBand(report, "Child3", testCheck.contains(QStringLiteral("실시함")));
}

void Fines_FillAverages(Report& report, const QcGridModel& c_gr)
{
    QHash<QString, QString> blanks;
    for (const TestItemRow& r : FinesDef().rows) {
        const int row = Grid_RowByName(c_gr, r.name);
        const QString t1 = c_gr.cellText(Grid_ColByName(c_gr, QStringLiteral("1회")), row).trimmed();
        const QString t2 = c_gr.cellText(Grid_ColByName(c_gr, QStringLiteral("2회")), row).trimmed();
        if (t1.isEmpty() || t2.isEmpty())
            blanks.insert(binding(QStringLiteral("평균"), r.name, "C_GR"), QString());
    }
    fillBound(report, blanks);
}

void OrganicImpurity_FillGrade(Report& report, const QString& grade)
{
    fillBound(report, {{binding("GRADE", "GRADE", "A_GR"), OrganicGrade_PrintText(grade)}});
}

void Chloride_PrepareReport(Report& report, const QString& testSelect)
{
    const QString select = testSelect.trimmed();
    if (select.contains(QStringLiteral("염소이온"))) {
        showBand(report, "Child6", false);
        showBand(report, "Child2", false);
    } else if (select.contains(QStringLiteral("질산은"))) {
        if (ReportBand* b = report.findBand(QStringLiteral("Child5")))
            b->childName = QStringLiteral("Child6");
        showBand(report, "Child3", false);
    }
}

void Chloride_FillElectrode(Report& report, const QcGridModel& e_gr)
{
    QHash<QString, QString> values;
    for (int c = 0; c < e_gr.colCount(); ++c) {
        const QString col = e_gr.columnHeaders().value(c);
        for (int r = e_gr.fixedRows(); r < e_gr.rowCount(); ++r) {
            const QString row = e_gr.rowHeaders().value(r);
            if (!col.isEmpty() && !row.isEmpty())
                values.insert(binding(col, row, "E_GR"), e_gr.cellText(c, r));
        }
    }
    fillBound(report, values);
}
