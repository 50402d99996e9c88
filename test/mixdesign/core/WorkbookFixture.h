/*
 * Writes rows of strings to an .xlsx file for tests; offsets are zero-based, so firstRow 2 and
 * firstCol 1 start the table at B3.
 */
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <xlsxwriter.h>

// A workbook whose active sheet is the second one; a cell starting with "#" is written as a number.
inline QString writeWorkbook(const QString& path, const QList<QStringList>& rows, int firstRow = 0, int firstCol = 0)
{
    lxw_workbook* wb = workbook_new(path.toUtf8().constData());
    // Left empty, so reading the first sheet instead of the active one finds no data.
    workbook_add_worksheet(wb, "표지");
    lxw_worksheet* ws = workbook_add_worksheet(wb, "배합표");
    worksheet_activate(ws);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) {
            const QString v = rows[r][c];
            // The cell stays unwritten, but later values keep their columns.
            if (v.isEmpty())
                continue;
            if (v.startsWith(u'#'))
                worksheet_write_number(ws, lxw_row_t(firstRow + r), lxw_col_t(firstCol + c), v.mid(1).toDouble(),
                                       nullptr);
            else
                worksheet_write_string(ws, lxw_row_t(firstRow + r), lxw_col_t(firstCol + c), v.toUtf8().constData(),
                                       nullptr);
        }
    // Closing writes the file and frees wb; a failure is recorded, yet the path is still returned.
    EXPECT_EQ(workbook_close(wb), LXW_NO_ERROR);
    return path;
}
