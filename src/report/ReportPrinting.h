#pragma once

#include <QString>

class QWidget;
class Report;

// Makes Printer_PaperNames list the papers of the system's default printer (start-up calls it once).
void installPrinterPaperList();

// Prints the report's prepared pages (prepared first when it has none) on its printer, or on the default
// printer when it names none or one that is not installed. With ask the print dialog comes first; false when
// the user cancels or printing fails (*error then holds the message).
bool printReport(Report& report, QWidget* parent, bool ask = true, QString* error = nullptr);

// The page setup dialog, opened on the report's first page: paper, orientation and margins go to every page of
// the definition and to every prepared page. False when cancelled.
bool pageSetupReport(Report& report, QWidget* parent);
