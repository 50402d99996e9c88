#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Reads the sheet a workbook opens on (its active sheet) as text: the used range, row by row, the first row being
// the sheet's first used row. .xlsx is read directly (a zip of XML parts), .xls (the binary format of Excel 97-2003)
// through FreeXL; other formats are refused with a message.
struct WorkbookSheet
{
    QString name;
    QList<QStringList> rows; // every row has the used range's width
    int columnCount() const { return rows.isEmpty() ? 0 : int(rows.first().size()); }
    QString cell(int row, int col) const { return rows.value(row).value(col); }
};

// False with a message in *error when the file cannot be read as a workbook.
bool Workbook_ReadActiveSheet(const QString& path, WorkbookSheet& sheet, QString* error);
