#pragma once

#include <QList>
#include <QString>

class QcGridModel;

// A grid as comma-separated text: one line per shown row (the fixed rows included), the shown columns from left to
// right except those left out. A field that holds a comma, a double quote or a line break is enclosed in double
// quotes, its quotes doubled, so that it reads back as one field; lines end in CR LF.
QString Grid_CsvText(const QcGridModel& grid, const QList<int>& leaveOut = {});

// Writes Grid_CsvText into a new file, replacing one of that name only when the whole text was written. UTF-8 with a
// byte-order mark, by which spreadsheet programs recognise Korean text. False with the reason when it failed.
bool Grid_SaveToCsv(const QcGridModel& grid, const QString& fileName, const QList<int>& leaveOut, QString* error);
