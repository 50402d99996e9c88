#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

// The sheet a workbook opens on (its active sheet) as text: its used range, rows and columns counted from the sheet's
// first used ones. Only the cells that hold a text are kept: two cells far apart cost two cells, not the range
// between them.
class WorkbookSheet
{
public:
    // The largest used range read: more than a mix table ever holds, few enough for the import's grid to show.
    static constexpr int maxRows = 10000;
    static constexpr int maxColumns = 256;

    QString name;

    int rowCount() const { return m_lastRow < 0 ? 0 : m_lastRow - m_firstRow + 1; }
    int columnCount() const { return m_lastCol < 0 ? 0 : m_lastCol - m_firstCol + 1; }
    QString cell(int row, int col) const;
    // A row across the used range's width.
    QStringList row(int r) const;
    // Every cell that holds a text, in no particular order.
    void forEachCell(const std::function<void(int row, int col, const QString& text)>& fn) const;

    // Puts a text at its place on the sheet (row and column 0-based, as the sheet counts them); an empty text is
    // no cell. False, keeping nothing of it, when the used range would grow beyond maxRows or maxColumns.
    bool place(int sheetRow, int sheetCol, const QString& text);

private:
    static quint64 key(int row, int col) { return (quint64(quint32(row)) << 32) | quint32(col); }

    QHash<quint64, QString> m_cells; // by their place on the sheet
    int m_firstRow = 0;
    int m_firstCol = 0;
    int m_lastRow = -1;
    int m_lastCol = -1;
};

// Reads the active sheet of a workbook file: .xlsx directly (a zip of XML parts), .xls (the binary format of Excel
// 97-2003) through FreeXL; other formats are refused. False with a Korean message in *error when the file cannot be
// read as a workbook, names a cell outside the format's grid, or uses a range beyond WorkbookSheet's limits.
bool Workbook_ReadActiveSheet(const QString& path, WorkbookSheet& sheet, QString* error);

// The same for the bytes of an .xlsx file; shownName stands for the file in the messages.
bool Workbook_ReadXlsx(const QByteArray& bytes, const QString& shownName, WorkbookSheet& sheet, QString* error);
