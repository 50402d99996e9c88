/*
 * Turns the form's grids into the texts and heights of the two printed reports. Cells are found by
 * name, gathered into line lists or resolved as tags, and written into the memos of a report that
 * already holds its template. The log print sets the grading memos first, then runs the tagged
 * fill, then writes the mixing lines and last the remarks. The intermediate report needs only the
 * header and item readers and the remarks. A fill overwrites memo texts and heights, which is why
 * a batch print starts each log from a fresh copy of the template.
 */
#include "plant/processlog/core/ProcessLogPrint.h"

#include "framework/core/GridAccess.h"
#include "plant/processlog/core/ProcessLogLayout.h"
#include "plant/processlog/core/ProcessNamedCells.h"
#include "report/core/Report.h"
#include "report/core/ReportObjects.h"
#include "report/core/TaggedMemoFill.h"
#include "widgets/core/QcGridModel.h"

#include <QRegularExpression>
#include <memory>

using namespace Qt::StringLiterals;

namespace processLog {

namespace {

QString dayCell(const QcGridModel& g, const QString& column, const QString& row)
{
    return g.cellText(Grid_ColByName(g, column), Grid_RowByName(g, row));
}

// A value of the summary: " " + morning, with "(afternoon)" when the afternoon holds one.
QString halfDays(const QcGridModel& g, const QString& column, int pair)
{
    const QString am = dayCell(g, column, u"골재%1오전"_s.arg(pair));
    const QString pm = dayCell(g, column, u"골재%1오후"_s.arg(pair));
    // A morning of 2.1 and an afternoon of 3 give " 2.1(3)"; a blank morning still gives " (3)",
    // so an afternoon value is not mistaken for a morning one.
    return u' ' + am + (pm.trimmed().isEmpty() ? QString() : u'(' + pm + u')');
}

void setMemo(Report& report, const QString& name, const QString& text)
{
    if (ReportMemo* m = report.findMemo(name))
        m->text = text;
}

void setHeight(Report& report, const QString& name, double cm)
{
    // An object of that name is preferred, and a band is tried only when there is none. The height
    // comes in centimetres and is stored in report units.
    if (ReportComponent* c = report.findObject(name))
        c->height = cm * fr1cm;
    else if (ReportBand* b = report.findBand(name))
        b->height = cm * fr1cm;
}

// A grid's named cells as a tagged memo reads them (each grid's names indexed once per print).
TaggedMemoFill::Resolver namedReader(const QcGridModel* grid)
{
    // The shared pointer lets copies of the reader use one name index. The grid itself is held by
    // plain pointer, so it must outlive the fill, and the row part of a tag is ignored because a
    // named cell needs only its name.
    return [grid, cells = std::make_shared<NamedCells>(*grid)](
               const QString& name, const QString&) -> std::optional<QString> { return cells->get(*grid, name); };
}

TaggedMemoFill headerAndItems(const LogGrids& g)
{
    TaggedMemoFill fill;
    if (g.a_gr)
        fill.grid(u"A_GR"_s, namedReader(g.a_gr));
    if (g.c_gr)
        fill.grid(u"C_GR"_s,
                  [c = g.c_gr, named = namedReader(g.c_gr)](const QString& name,
                                                            const QString& row) -> std::optional<QString> {
                      // The certification body stands in an untagged cell, so the name index
                      // cannot find it and it is answered here before the named cells are tried.
                      if (UpperAscii(name) == u"CERT_ST")
                          return certBody(*c);
                      return named(name, row);
                  });
    return fill;
}

} // namespace

int lineCount(const QString& text)
{
    // The pair \r\n comes first in the pattern so that it counts as one break: "a\r\nb" has two
    // lines, not three. An empty text has one.
    static const QRegularExpression breaks(u"\r\n|\r|\n"_s);
    return int(text.split(breaks).size());
}

GradingSummary gradingSummary(const QcGridModel& J_GR)
{
    GradingSummary s;
    s.cycle = dayCell(J_GR, u"관리주기"_s, u"골재1오전"_s);
    s.solidsCycle = dayCell(J_GR, u"관리주기"_s, u"고형분율오전"_s);
    s.solidsAm = dayCell(J_GR, u"통과율"_s, u"고형분율오전"_s);
    s.solidsPm = dayCell(J_GR, u"통과율"_s, u"고형분율오후"_s);
    const QStringList times = {u"남은율작업시간"_s, u"잔골재표면수작업시간"_s, u"통과율작업시간"_s,
                               u"굵은골재표면수작업시간"_s};
    int pairs = 0;
    for (int n = 1; n <= 4; ++n) {
        bool any = false;
        // One filled work time out of the eight (four tests, two half days) is enough to print the
        // pair; measured values without a time do not bring it in.
        for (const QString& half : {u"오전"_s, u"오후"_s})
            for (const QString& t : times)
                any = any || !dayCell(J_GR, t, u"골재%1"_s.arg(n) + half).trimmed().isEmpty();
        if (!any)
            continue;
        ++pairs;
        // The labels come from the morning row even when only the afternoon was tested. All six
        // lists grow together here, so line i of each memo belongs to the same pair.
        const int am = Grid_RowByName(J_GR, u"골재%1오전"_s.arg(n));
        s.coarseLabels << J_GR.cellText(Grid_ColByName(J_GR, u"굵은골재"_s), am);
        s.fineLabels << J_GR.cellText(Grid_ColByName(J_GR, u"잔골재"_s), am);
        s.fineRetained << halfDays(J_GR, u"남은율"_s, n);
        s.fineMoisture << halfDays(J_GR, u"잔골재표면수"_s, n);
        s.coarsePassing << halfDays(J_GR, u"통과율"_s, n);
        s.coarseMoisture << halfDays(J_GR, u"굵은골재표면수"_s, n);
    }
    s.lines = qMax(2, pairs);
    // A long cycle text may stretch the block only while two lines would do for the pairs. One
    // pair with a five-line cycle gives 4 lines, or 1.4 cm; three pairs stay at 3 lines whatever
    // the cycle holds.
    if (s.lines == 2 && lineCount(s.cycle) > 2)
        s.lines = qMin(4, lineCount(s.cycle));
    return s;
}

MixingLines mixingLines(QcGridModel& c_gr)
{
    MixingLines m;
    for (int n = 1; n <= 4; ++n) {
        const QString p = u"MIX%1_"_s.arg(n);
        // A row without a standard is left out of all six lists, while a blank in another column
        // still takes its line, so the columns stay level. With only MIX1_ST and MIX3_ST filled,
        // each list has two lines.
        if (Grid_GetNamed(c_gr, p + u"ST"_s).trimmed().isEmpty())
            continue;
        m.st << Grid_GetNamed(c_gr, p + u"ST"_s);
        m.time << Grid_GetNamed(c_gr, p + u"TIME"_s);
        m.sd << Grid_GetNamed(c_gr, p + u"SD"_s);
        m.m3 << Grid_GetNamed(c_gr, p + u"M3"_s);
        m.mixTime << Grid_GetNamed(c_gr, p + u"MIXTIME"_s);
        m.dec << Grid_GetNamed(c_gr, p + u"DEC"_s);
    }
    return m;
}

void copyTemplate(const Report& from, Report& to)
{
    to.clear();
    for (int i = 0; i < from.pageCount(); ++i) {
        std::unique_ptr<ReportComponent> copy = from.page(i)->clone();
        // The clone arrives typed as a component; release gives up its ownership and the page
        // pointer takes it over at once. The cast relies on a page cloning itself as a page.
        to.addPage(std::unique_ptr<ReportPage>(static_cast<ReportPage*>(copy.release())));
    }
    to.script = from.script;
    to.printerName = from.printerName;
}

void applyCarryBands(Report& report, const QString& measureOption)
{
    const bool measured = measuredMode(measureOption);
    if (ReportBand* b = report.findBand(u"carry_band1"_s))
        b->visible = !measured;
    if (ReportBand* b = report.findBand(u"carry_band2"_s))
        b->visible = measured;
}

void fillLogReport(Report& report, const LogGrids& g, const QString& remarks)
{
    if (g.J_GR) {
        const GradingSummary s = gradingSummary(*g.J_GR);
        setMemo(report, u"IPDOCYCLE"_s, s.cycle);
        setMemo(report, u"SOLID_C_CYCLE"_s, s.solidsCycle);
        setMemo(report, u"SOLID_C_1"_s, s.solidsAm);
        setMemo(report, u"SOLID_C_2"_s, s.solidsPm);
        setMemo(report, u"Glabel"_s, s.coarseLabels.join(u'\n'));
        setMemo(report, u"Slabel"_s, s.fineLabels.join(u'\n'));
        setMemo(report, u"SA"_s, s.fineRetained.join(u'\n'));
        setMemo(report, u"SC"_s, s.fineMoisture.join(u'\n'));
        setMemo(report, u"GB"_s, s.coarsePassing.join(u'\n'));
        setMemo(report, u"GD"_s, s.coarseMoisture.join(u'\n'));
        // The memos, the title and the enclosing child2 take one common height, so the block's
        // cells end level however many lines it has.
        for (const QString& name : {u"Glabel"_s, u"Slabel"_s, u"SA"_s, u"SC"_s, u"GB"_s, u"GD"_s, u"IPDOCYCLE"_s,
                                    u"IPDOTITLE"_s, u"IPDO"_s, u"child2"_s})
            setHeight(report, name, s.heightCm());
    }
    TaggedMemoFill fill = headerAndItems(g);
    if (g.k_gr)
        fill.grid(u"K_GR"_s, namedReader(g.k_gr));
    // Tags of this grid name a column and a row, unlike those of the other grids, which name a
    // single cell.
    if (g.e_gr)
        fill.grid(u"E_GR"_s, [e = g.e_gr](const QString& column, const QString& row) -> std::optional<QString> {
            return e->cellText(Grid_ColByName(*e, column), Grid_RowByName(*e, row));
        });
    fill.fill(report, TaggedMemoFill::Unresolved::Empty);
    if (g.c_gr) {
        const MixingLines m = mixingLines(*g.c_gr);
        const QList<QPair<QString, QStringList>> memos = {{u"MIXST"_s, m.st},           {u"MIXTIME"_s, m.time},
                                                          {u"MIXSD"_s, m.sd},           {u"MIXM3"_s, m.m3},
                                                          {u"MIXMIXTIME"_s, m.mixTime}, {u"MIXDEC"_s, m.dec}};
        for (const auto& [name, lines] : memos) {
            setMemo(report, name, lines.join(u'\n'));
            // Four lines' room is kept even when fewer mixing rows are filled, so the height here
            // does not follow the number of lines.
            setHeight(report, name, 4 * kLineCm);
        }
        // The side memos and the band keep four lines' room below the top of the mixing lines.
        const ReportComponent* st = report.findObject(u"MIXST"_s);
        // The top is already in report units, so only the four lines are scaled below. Without a
        // MIXST object it counts as 0.
        const double top = st ? st->top : 0;
        for (const QString& name : {u"MIXMEMO1"_s, u"MIXMEMO2"_s, u"MIXMEMO3"_s})
            if (ReportComponent* c = report.findObject(name))
                c->height = top + 4 * kLineCm * fr1cm;
        if (ReportBand* b = report.findBand(u"child7"_s))
            b->height = top + 4 * kLineCm * fr1cm;
    }
    // Runs after the tagged fill so that typed remarks replace whatever it left in the memo; blank
    // remarks leave the memo alone.
    if (!remarks.trimmed().isEmpty())
        setMemo(report, u"SP_MEMO"_s, remarks);
}

void fillMidReport(Report& report, const LogGrids& g, const QString& remarks)
{
    headerAndItems(g).fill(report, TaggedMemoFill::Unresolved::Empty);
    if (!remarks.trimmed().isEmpty())
        setMemo(report, u"SP_MEMO"_s, remarks);
}

} // namespace processLog
