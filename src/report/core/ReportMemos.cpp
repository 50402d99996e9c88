/*
 * Lets calling code find and change a report's memos, pictures and other objects by name or tag.
 * The changes go straight into the report's own objects, which the layout clones into pages, so
 * they must be made before prepare() to be printed. A name that is not found is passed over
 * silently, or answered with a null, zero or empty result.
 */
#include "report/core/ReportMemos.h"

#include "report/core/Report.h"
#include "report/core/ReportRender.h"

#include <QPicture>
#include <algorithm>

namespace {

ReportMemo* memo(const Report& report, const QString& name)
{
    return report.findMemo(name);
}

void setLines(ReportMemo& m, const QStringList& lines)
{
    m.clearLines();
    for (const QString& line : lines)
        m.addLine(line);
}

} // namespace

ReportComponent* Report_FindObject(const Report& report, const QString& name)
{
    return report.findObject(name);
}

ReportMemo* Report_MemoByTag(const Report& report, const QString& tag)
{
    for (ReportMemo* m : report.allMemos())
        if (m->tagStr == tag)
            return m;
    return nullptr;
}

// Searches depth first and tests the root before its children, so an outer memo wins over a nested
// one with the same tag.
ReportMemo* Report_MemoByTag(ReportComponent& root, const QString& tag)
{
    if (root.kind() == ComponentKind::Memo && root.tagStr == tag)
        return static_cast<ReportMemo*>(&root);
    for (const auto& child : root.children())
        if (ReportMemo* m = Report_MemoByTag(*child, tag))
            return m;
    return nullptr;
}

void ReportMemo_Clear(Report& report, const QString& name)
{
    if (ReportMemo* m = memo(report, name))
        m->clearLines();
}

void ReportMemo_SetText(Report& report, const QString& name, const QString& text)
{
    if (ReportMemo* m = memo(report, name)) {
        m->clearLines();
        m->text = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }
}

void ReportMemo_AddLine(Report& report, const QString& name, const QString& line)
{
    if (ReportMemo* m = memo(report, name))
        m->addLine(line);
}

// The index is clamped: in a memo of three lines, 10 appends and -1 inserts at the top. It plays
// no part when the memo has no lines yet.
void ReportMemo_InsertLine(Report& report, const QString& name, const QString& line, int index)
{
    ReportMemo* m = memo(report, name);
    if (!m)
        return;
    if (!m->hasLines()) {
        m->addLine(line);
        return;
    }
    QStringList lines = m->lines();
    lines.insert(std::clamp(index, 0, int(lines.size())), line);
    setLines(*m, lines);
}

void ReportMemo_DeleteLastLine(Report& report, const QString& name)
{
    ReportMemo* m = memo(report, name);
    if (!m || !m->hasLines())
        return;
    QStringList lines = m->lines();
    lines.removeLast();
    setLines(*m, lines);
}

void ReportMemo_SpreadLines(Report& report, const QString& name)
{
    ReportMemo* m = memo(report, name);
    if (!m || m->text.isEmpty())
        return;
    const int n = int(m->lines().size());
    if (n <= 1)
        return;
    // The old spacing is cleared first so that the measured height is that of the lines alone.
    // What is left is shared by the gaps between lines: height 100 with four lines measuring 70
    // gives (100 - 70) / 3 = 10. Text taller than the memo gives a negative spacing.
    m->lineSpacing = 0;
    m->lineSpacing = (m->height - memoTextHeight(*m)) / (n - 1);
}

void ReportMemo_RowLines(Report& report, const QString& name, double rowHeight)
{
    ReportMemo* m = memo(report, name);
    if (!m || m->text.isEmpty())
        return;
    const int n = int(m->lines().size());
    m->lineSpacing = 0;
    m->gapY = 0;
    const double line = memoTextHeight(*m) / n;
    const double row = std::min(rowHeight, m->height / n);
    m->gapY = std::max(0.0, (row - line) / 2);
    m->lineSpacing = row - line;
}

void ReportObject_SetVisible(Report& report, const QString& name, bool visible)
{
    if (ReportComponent* c = report.findObject(name))
        c->visible = visible;
}

void ReportObject_SetWidth(Report& report, const QString& name, double width)
{
    if (ReportComponent* c = report.findObject(name))
        c->width = width;
}

double ReportObject_Width(const Report& report, const QString& name)
{
    const ReportComponent* c = report.findObject(name);
    return c ? c->width : 0;
}

// The field is printed only in a band whose data set the report finds; there its value replaces
// the memo's own text.
void ReportView_SetDataField(Report& report, const QString& name, const QString& field)
{
    if (ReportMemo* m = memo(report, name))
        m->dataField = field;
}

QSize ReportPicture_CanvasSize(const Report& report, const QString& name)
{
    const ReportPicture* p = report.findPicture(name);
    // Fractions are cut off, not rounded, and a missing picture gives an invalid QSize.
    return p ? QSize(int(p->width), int(p->height)) : QSize();
}

void ReportPicture_SetDrawing(Report& report, const QString& name, const QPicture& drawing, const QSizeF& size)
{
    if (ReportPicture* p = report.findPicture(name))
        p->setDrawing(drawing, size);
}

void ReportPicture_Clear(Report& report, const QString& name)
{
    if (ReportPicture* p = report.findPicture(name))
        p->clearImage();
}
