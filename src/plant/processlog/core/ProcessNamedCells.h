#pragma once

#include "framework/core/GridAccess.h"
#include "widgets/core/QcGridModel.h"

#include <QHash>
#include <QPoint>
#include <QString>

// The named cells of a grid (its "[c,r]=NAME" column tags) found through one pass over the tags. A print or a refill
// of the log reads or writes dozens of them, and a lookup by Grid_GetNamed parses every tag again each time. The
// answers are Grid_GetNamed's and Grid_SetNamed's (the first tag of a name wins; names without regard to case) while
// the grid keeps the tags it had when the index was made.
namespace processLog {

class NamedCells
{
public:
    explicit NamedCells(const QcGridModel& grid)
    {
        for (const QString& entry : grid.columnHeaders()) {
            TCellColRow parsed;
            CellTag_Parse(entry, parsed);
            if (!parsed.Name.isEmpty() && !m_at.contains(parsed.Name))
                m_at.insert(parsed.Name, QPoint(parsed.Col, parsed.Row));
        }
    }
    // The cell of a name; (-1, -1) when the grid has none.
    QPoint at(const QString& name) const
    {
        const QPoint p = m_at.value(UpperAscii(name), QPoint(-1, -1));
        return p.x() < 0 || p.y() < 0 ? QPoint(-1, -1) : p;
    }
    QString get(const QcGridModel& grid, const QString& name) const
    {
        const QPoint p = at(name);
        return p.x() < 0 ? QString() : grid.cellText(p.x(), p.y());
    }
    void set(QcGridModel& grid, const QString& name, const QString& text) const
    {
        const QPoint p = at(name);
        if (p.x() >= 0)
            grid.setCellText(p.x(), p.y(), text);
    }

private:
    QHash<QString, QPoint> m_at;
};

} // namespace processLog
