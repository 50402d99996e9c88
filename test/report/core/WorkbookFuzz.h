#pragma once

// One input of the workbook reader's fuzz target (fuzz/WorkbookFuzzTarget.cpp), shared with the test that replays the
// committed corpus (WorkbookReaderTest.cpp): the bytes are read as an .xlsx file, and what the reader answers must
// hold whatever the bytes are.

#include "report/core/WorkbookReader.h"

#include <QString>

#include <cstddef>
#include <cstdint>

// What the reader's answer breaks; empty when it holds: a refusal comes with a Korean message and keeps no cell, a
// sheet read stays within its limits and holds only cells of its used range.
inline QString workbookFuzz_Check(const std::uint8_t* data, std::size_t size)
{
    WorkbookSheet sheet;
    QString error;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!Workbook_ReadXlsx(bytes, QStringLiteral("fuzz.xlsx"), sheet, &error)) {
        if (!error.startsWith(QStringLiteral("엑셀")))
            return QStringLiteral("refused without its message: ") + error;
        if (sheet.rowCount() != 0 || sheet.columnCount() != 0)
            return QStringLiteral("refused, yet cells were kept");
        return {};
    }
    if (sheet.rowCount() > WorkbookSheet::maxRows || sheet.columnCount() > WorkbookSheet::maxColumns)
        return QStringLiteral("a used range of %1 x %2").arg(sheet.rowCount()).arg(sheet.columnCount());
    QString broken;
    sheet.forEachCell([&](int row, int col, const QString& text) {
        if (row < 0 || col < 0 || row >= sheet.rowCount() || col >= sheet.columnCount() || text.isEmpty() ||
            sheet.cell(row, col) != text)
            broken = QStringLiteral("cell (%1, %2) outside the used range or not found at its place").arg(row).arg(col);
    });
    return broken;
}
