#pragma once

#include <QByteArray>
#include <QString>

namespace qcdb {

// The program's code page (949, a superset of EUC-KR): save documents, INI files and fixed-width texts.
QByteArray toCp949(const QString& text);
QString fromCp949(const QByteArray& bytes);

} // namespace qcdb
