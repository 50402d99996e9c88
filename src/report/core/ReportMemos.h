#pragma once

#include <QSize>
#include <QString>

class Report;
class ReportComponent;
class ReportMemo;
class QPicture;

// Named objects of a filled report, addressed by name (without regard to case). Every routine does nothing when the
// report has no object of that name (or the object is not a memo where a memo is needed).

ReportComponent* Report_FindObject(const Report& report, const QString& name);
// The first memo whose tag string equals the tag (exact case): of every page of the report, or of one page or band
// and the objects below it. Null when there is none.
ReportMemo* Report_MemoByTag(const Report& report, const QString& tag);
ReportMemo* Report_MemoByTag(ReportComponent& root, const QString& tag);
void ReportMemo_Clear(Report& report, const QString& name);
// Replaces the whole text; line breaks (CR LF or LF) give several lines.
void ReportMemo_SetText(Report& report, const QString& name, const QString& text);
void ReportMemo_AddLine(Report& report, const QString& name, const QString& line);
// Inserts a line at the index (0 = first; beyond the last line: appended).
void ReportMemo_InsertLine(Report& report, const QString& name, const QString& line, int index);
// Deletes the last line; a memo without text stays empty.
void ReportMemo_DeleteLastLine(Report& report, const QString& name);
// Spreads the lines evenly over the memo's height: the line spacing becomes (height − the height the text needs
// without extra spacing) / (lines − 1). One line or none: nothing changes. A text taller than the memo gives a
// negative spacing.
void ReportMemo_SpreadLines(Report& report, const QString& name);
// Sets the lines as the rows of a table from the memo's top: rows of rowHeight report units (smaller, evenly, when
// they do not all fit the memo's height), each line in the middle of its row.
void ReportMemo_RowLines(Report& report, const QString& name, double rowHeight);
void ReportObject_SetVisible(Report& report, const QString& name, bool visible);
void ReportObject_SetWidth(Report& report, const QString& name, double width);
double ReportObject_Width(const Report& report, const QString& name);
void ReportView_SetDataField(Report& report, const QString& name, const QString& field);

// Pictures that take a vector drawing (a graph drawn by a form). A form draws on a canvas of the picture's size in
// whole report units and hands the drawing over; it prints sharp at any resolution.
QSize ReportPicture_CanvasSize(const Report& report, const QString& name); // invalid when there is no such picture
void ReportPicture_SetDrawing(Report& report, const QString& name, const QPicture& drawing, const QSizeF& size);
void ReportPicture_Clear(Report& report, const QString& name);
