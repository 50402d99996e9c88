#include "qcdb/core/Cp949.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace qcdb {

QByteArray toCp949(const QString& text)
{
    QStringEncoder enc("windows-949");
    return enc.encode(text);
}

QString fromCp949(const QByteArray& bytes)
{
    QStringDecoder dec("windows-949");
    return dec.decode(bytes);
}

} // namespace qcdb
