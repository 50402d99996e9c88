#pragma once

#include <QString>

class QWidget;

namespace shipping {

// Switches the shipping program's connection (ZEMOGDB) to the file of the year and says why when there is none
// ("<year>년 데이타가 없습니다.") or it cannot be opened; false then, and the connection is closed.
bool switchYearFile(QWidget* parent, const QString& year);

} // namespace shipping
