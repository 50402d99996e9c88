#pragma once

#include <QString>

// One-line fields keep one line: a line break pasted or set into any line edit of the program (a fax number, a name,
// a cell being edited) becomes a blank, a trailing one goes, so that no such value is stored to break the line of a
// report that prints it. Installed once on the application; every line edit is taken as it is first polished.
namespace oneLineFields {

void install();

// The text as a one-line field keeps it: each run of line breaks inside it one blank, those at its end none.
QString text(const QString& text);

} // namespace oneLineFields
