/*
 * Adapts a report template to one test record, then fills its memos from the header grid and the
 * test grid. Preparation rewrites captions and band tags; filling resolves each binding through
 * one lookup per grid name. Objects are found by name, and one the template lacks is skipped.
 */
#include "testrecords/core/TestReport.h"

#include "framework/core/GridAccess.h"
#include "report/core/Report.h"
#include "report/core/TaggedMemoFill.h"
#include "widgets/core/QcGridModel.h"

namespace {

// Acts when the cell just before the named one holds exactly the given word. A caption "LOT:" then
// becomes "시료번호:", and one without a colon becomes the bare word.
void relabel(Report& report, QcGridModel& a_gr, const QString& cellName, const QString& word, const QString& object)
{
    if (Grid_GetNamedOffset(a_gr, cellName, -1) != word)
        return;
    if (ReportMemo* m = report.findMemo(object))
        m->text = m->text.contains(':') ? word + ":" : word;
}

} // namespace

void TestReport_Prepare(Report& report, QcGridModel& a_gr)
{
    relabel(report, a_gr, QStringLiteral("LOTNO"), QStringLiteral("시료번호"), QStringLiteral("PLBL_LOTNO"));
    relabel(report, a_gr, QStringLiteral("LOTSIZE"), QStringLiteral("입 고 량"), QStringLiteral("PLBL_LOTSIZE"));
    relabel(report, a_gr, QStringLiteral("REMARK"), QStringLiteral("입고일자"), QStringLiteral("PLBL_REMARK"));
    relabel(report, a_gr, QStringLiteral("DECISION"), QStringLiteral("입고일자"), QStringLiteral("PLBL_DECISION"));
    ReportMemo* group = report.findMemo(QStringLiteral("ITEMG_LBL"));
    ReportMemo* item = report.findMemo(QStringLiteral("ITEM_LBL"));
    // Read before the group caption is overwritten. ITEMG_LBL decides for both captions; without
    // it ITEM_LBL gets no colon.
    const bool colon = group && group->text.contains(':');
    if (group)
        group->text = colon ? QStringLiteral("자 재 명:") : QStringLiteral("자 재 명");
    if (item)
        item->text = colon ? QStringLiteral("종    류:") : QStringLiteral("종    류");
    for (const char* band : {"REF_MEMO_BAND1", "REF_MEMO_BAND2"}) {
        if (ReportComponent* b = report.findObject(QString::fromLatin1(band)))
            b->tag = -1;
    }
}

bool TestReport_ParseBinding(const QString& tagStr, QString* column, QString* row, QString* grid)
{
    return TaggedMemoFill::parseBinding(tagStr, column, row, grid);
}

void TestReport_Fill(Report& report, QcGridModel& a_gr, QcGridModel& c_gr, const QString& remarks)
{
    // The lookups capture the grids by reference, which holds because fill() runs within this same
    // statement. The header lookup ignores the row part of a binding.
    TaggedMemoFill()
        .grid(QStringLiteral("A_GR"),
              [&a_gr](const QString& column, const QString&) -> std::optional<QString> {
                  return Grid_GetNamed(a_gr, column);
              })
        .grid(QStringLiteral("C_GR"),
              [&c_gr](const QString& column, const QString& row) -> std::optional<QString> {
                  const int c = Grid_ColByName(c_gr, column);
                  const int r = Grid_RowByName(c_gr, row);
                  // A name the grid does not know must not be used as an index; nullopt reports
                  // the key as unresolved.
                  if (c < 0 || r < 0)
                      return std::nullopt;
                  return c_gr.cellText(c, r);
              })
        .fill(report, TaggedMemoFill::Unresolved::Empty);
    // Done after the fill, so the remarks replace whatever the fill put into SP_MEMO; blank
    // remarks leave that text alone.
    if (!remarks.trimmed().isEmpty()) {
        if (ReportMemo* sp = report.findMemo(QStringLiteral("SP_MEMO")))
            sp->text = remarks;
    }
}
