#pragma once

#include <QByteArray>
#include <QString>

namespace qcdb {

// Writes a file that holds a password (the outside databases' aliases, the file server's login): atomically (a
// temporary file renamed over it, so a failed write leaves the old file), readable and writable by its owner only,
// from the first byte on. False and the system's reason in *why when it cannot be written.
bool writeOwnerOnlyFile(const QString& path, const QByteArray& bytes, QString* why = nullptr);

} // namespace qcdb
