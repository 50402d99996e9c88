/*
 * Turns a grid into comma-separated text and saves it. Grid_SaveToCsv puts the byte-order mark and
 * then the text of Grid_CsvText into a QSaveFile; each cell's text passes through csvField.
 */
#include "widgets/core/GridCsv.h"

#include "widgets/core/QcGridModel.h"

#include <QSaveFile>

namespace {

QString csvField(const QString& text)
{
    // A plain text goes out unquoted; 3" pipe becomes "3"" pipe".
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    // Doubled before the enclosing quotes are added, or those would be doubled too.
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace

QString Grid_CsvText(const QcGridModel& grid, const QList<int>& leaveOut)
{
    // Chosen once, so that every line has the same number of fields.
    QList<int> cols;
    for (int c = 0; c < grid.colCount(); ++c)
        if (!grid.isColHidden(c) && !leaveOut.contains(c))
            cols.append(c);
    QString out;
    for (int r = 0; r < grid.rowCount(); ++r) {
        if (grid.isRowHidden(r))
            continue;
        for (int i = 0; i < cols.size(); ++i) {
            if (i > 0)
                out += u',';
            out += csvField(grid.cellText(cols[i], r));
        }
        out += QStringLiteral("\r\n");
    }
    return out;
}

bool Grid_SaveToCsv(const QcGridModel& grid, const QString& fileName, const QList<int>& leaveOut, QString* error)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    file.write("\xEF\xBB\xBF");
    file.write(Grid_CsvText(grid, leaveOut).toUtf8());
    // commit also fails when an earlier write did, so the writes above need no check.
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
