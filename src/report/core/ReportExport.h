#pragma once

#include <optional>

#include "report/core/Report.h"

#include <QString>
#include <QStringList>

class QPagedPaintDevice;

// Output of prepared pages. Each function works on the pages the report has prepared (prepare() first) and
// returns false with a message in *error when the file cannot be written.

// Paints pages from..to (0-based, to −1 for the last) on a paged device: a PDF writer or a printer set to full
// page. The device's page layout follows each report page's paper and orientation.
bool paintReportPages(const Report& report, QPagedPaintDevice& device, int from = 0, int to = -1,
                      QString* error = nullptr);

bool exportReportPdf(const Report& report, const QString& fileName, QString* error = nullptr);
// One image file per page: the file name as given for a one-page report, else the name with "_<page>" before
// the extension. format: "PNG", "JPEG" or "BMP". Returns the files written (empty on failure).
QStringList exportReportImages(const Report& report, const QString& fileName, const char* format, double dpi = 150,
                               QString* error = nullptr);
// The texts of every page, line by line in reading order, pages separated by a form feed (UTF-8).
bool exportReportText(const Report& report, const QString& fileName, QString* error = nullptr);
// A cell text that is a number, as a spreadsheet should hold it: the value and a number format with the decimals
// (and the thousands separators) the text was written with.
struct XlsxNumber
{
    double value = 0;
    QString format;
};
// Nothing for texts that are not plain numbers, and for codes with leading zeros ("0012") that must stay text.
std::optional<XlsxNumber> xlsxNumber(const QString& text);
// One worksheet per page; the texts of a page in rows and columns by their position, numbers written as numbers.
bool exportReportXlsx(const Report& report, const QString& fileName, QString* error = nullptr);

// The texts of a prepared page grouped into lines (items whose tops lie within half a millimetre), each line's
// texts left to right.
QList<QStringList> preparedPageTextRows(const PreparedPage& page);
