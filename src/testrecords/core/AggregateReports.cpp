/*
 * Adjusts printed reports of aggregate tests to the choices and readings of the record. The
 * prepare functions switch bands on or off or relink them, while the fill functions put their own
 * text into views addressed by column, row and grid. Those fillers answer nullopt for a view they
 * do not handle, and Unresolved::Keep leaves such a view as it was. Fines_FillAverages therefore
 * has to run after the general filling, whose averages it blanks.
 */
#include "testrecords/core/AggregateReports.h"

#include "framework/core/GridAccess.h"
#include "report/core/Report.h"
#include "report/core/TaggedMemoFill.h"
#include "testrecords/core/FinesCalc.h"
#include "testrecords/core/OrganicImpurityCalc.h"
#include "testrecords/core/TestRecordDef.h"
#include "widgets/core/QcGridModel.h"

namespace {

void showBand(Report& report, const char* name, bool show)
{
    // A template without the named band is passed over.
    if (ReportBand* b = report.findBand(QString::fromLatin1(name)))
        b->visible = show;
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
    TaggedMemoFill()
        .grid(QStringLiteral("C_GR"),
              [&c_gr](const QString& column, const QString& row) -> std::optional<QString> {
                  if (column != QStringLiteral("평균"))
                      return std::nullopt;
                  for (const TestItemRow& r : FinesDef().rows) {
                      if (r.name != row)
                          continue;
                      const int at = Grid_RowByName(c_gr, r.name);
                      const QString t1 = c_gr.cellText(Grid_ColByName(c_gr, QStringLiteral("1회")), at).trimmed();
                      const QString t2 = c_gr.cellText(Grid_ColByName(c_gr, QStringLiteral("2회")), at).trimmed();
                      // An empty string, unlike nullopt, is an answer: it blanks the average
                      // already printed. With 1.2 in the first trial and nothing in the second,
                      // the row prints no average.
                      if (t1.isEmpty() || t2.isEmpty())
                          return QString();
                  }
                  return std::nullopt;
              })
        .fill(report, TaggedMemoFill::Unresolved::Keep);
}

void OrganicImpurity_FillGrade(Report& report, const QString& grade)
{
    TaggedMemoFill()
        .grid(QStringLiteral("A_GR"),
              [&grade](const QString& column, const QString& row) -> std::optional<QString> {
                  if (column != QStringLiteral("GRADE") || row != QStringLiteral("GRADE"))
                      return std::nullopt;
                  return OrganicGrade_PrintText(grade);
              })
        .fill(report, TaggedMemoFill::Unresolved::Keep);
}

void Chloride_PrepareReport(Report& report, const QString& testSelect)
{
    const QString select = testSelect.trimmed();
    // The electrode wording is tested first and wins if the text holds both; a text with neither
    // leaves the bands as the template has them.
    if (select.contains(QStringLiteral("염소이온"))) {
        showBand(report, "Child6", false);
        showBand(report, "Child2", false);
    } else if (select.contains(QStringLiteral("질산은"))) {
        // Child5 is linked straight to Child6, so the band it named before is no longer reached
        // from it.
        if (ReportBand* b = report.findBand(QStringLiteral("Child5")))
            b->childName = QStringLiteral("Child6");
        showBand(report, "Child3", false);
    }
}

void Chloride_FillElectrode(Report& report, const QcGridModel& e_gr)
{
    TaggedMemoFill()
        .grid(QStringLiteral("E_GR"),
              [&e_gr](const QString& column, const QString& row) -> std::optional<QString> {
                  // The last column and row of the caption win, as they always have.
                  if (column.isEmpty() || row.isEmpty() || e_gr.colCount() == 0 || e_gr.rowCount() == 0)
                      return std::nullopt;
                  // The search runs backwards from the last column or row. The guard on empty
                  // grids matters here: a count of 0 would give a start of -1, which Qt takes as
                  // the last item of the header list.
                  const int c = int(e_gr.columnHeaders().lastIndexOf(column, e_gr.colCount() - 1));
                  const int r = int(e_gr.rowHeaders().lastIndexOf(row, e_gr.rowCount() - 1));
                  if (c < 0 || r < e_gr.fixedRows())
                      return std::nullopt;
                  return e_gr.cellText(c, r);
              })
        .fill(report, TaggedMemoFill::Unresolved::Keep);
}
