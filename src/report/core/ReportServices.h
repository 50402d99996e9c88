#pragma once

#include "report/core/Report.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

// Small services around reports that the record forms share.

// Replaces the target's definition by the source's (through its saved form, data sets included) and prepares
// the target without discarding the pages it has already prepared. Returns whether preparing succeeded. Forms use
// it to collect several documents in one preview.
bool Report_CopyFrom(Report& target, const Report& source);

// Appends count copies of the template page (of this report or another) to the report. Each copy gets a new page
// name, "Page" and the first free number; every object and band of the copy is named the page's name followed by
// its own name; a band whose description is not empty takes as its child the band of the same copy named the page's
// name followed by that description. Returns the new pages.
QList<ReportPage*> Report_ClonePage(Report& report, const ReportPage& templatePage, int count);

// A new, empty, visible page at the end of the report with the paper, orientation, margins and tag of the template
// page, named name (or name followed by the first free number when the name is taken). Bands are added to it by
// Report_BandCopy.
ReportPage* Report_NewPageLike(Report& report, const ReportPage& templatePage, const QString& name);

// Copies a band onto a page built at run time (the pages of a report that grows with its data). The copy takes the
// band's settings and its memo, shape and line objects (pictures stay behind). Every copy is named prefix + the
// template's name, the template page's own name dropped from the front of it (so "Page11Prn_Title" becomes prefix +
// "Prn_Title", where the print settings look), made unique in the report; a memo whose name without digits is
// "FORM_NO", "SITE_NM" or "FORM_SIZE" is named that word followed by the page number instead. The copy's child is
// the copy (prefix + name) of the template's child. Returns the new band.
ReportBand* Report_BandCopy(Report& report, const ReportBand& templateBand, ReportPage& page, const QString& prefix,
                            int pageNumber);

// Clears the list and fills it with the paper names of the current printer in the driver's order (each name at
// most 64 characters); the matching paper codes are kept for Printer_PaperCodes().
void Printer_PaperNames(QStringList& names);
// The paper codes (QPageSize::PageSizeId) that the last Printer_PaperNames call found, in the same order.
const QList<int>& Printer_PaperCodes();
// Where Printer_PaperNames asks for the papers. The printing layer installs the system printer's list; without
// one, the standard sizes A4, A3, A5, B4, B5, Letter and Legal are offered.
using PaperListProvider = std::function<QList<QPair<QString, int>>()>;
void setPaperListProvider(PaperListProvider provider);

// For the mode "W/B" only: in every text of every page replaces the water-cement labels by water-binder labels.
void Report_WBLabels(Report& report, const QString& mixMode);

// A NULL field empties the picture; otherwise the field's bytes are loaded as a JPEG image into the picture.
void Report_PictureFromBlob(const QVariant& field, ReportPicture* picture);
