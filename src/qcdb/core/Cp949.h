#pragma once

#include <QByteArray>
#include <QString>

namespace qcdb {

// The program's code page (949, a superset of EUC-KR): save documents, INI files and fixed-width texts.
QByteArray toCp949(const QString& text);
QString fromCp949(const QByteArray& bytes);

// True when code page 949 holds the character, so that it survives toCp949 and fromCp949 unchanged.
bool isCp949Char(char32_t ch);

} // namespace qcdb
