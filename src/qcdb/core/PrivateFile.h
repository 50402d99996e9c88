#pragma once

#include <QByteArray>
#include <QString>

namespace qcdb {

// Writes a file that holds a password (the outside databases' aliases, the file server's login): atomically (a
// temporary file renamed over it, so a failed write leaves the old file), readable and writable by its owner only,
// from the first byte on. False and the system's reason in *why when it cannot be written.
bool writeOwnerOnlyFile(const QString& path, const QByteArray& bytes, QString* why = nullptr);

// Whether a settings key or a document's element holds a login's or an approval's password ("DbPass",
// "DbPassword", "USERPASS", "FtpPwd"): a file that carries one is for its owner's eyes only.
bool isSecretName(const QString& name);

// Narrows a folder the program makes for files with passwords (the backups) to its owner, whatever the umask.
bool makeOwnerOnlyFolder(const QString& path);

} // namespace qcdb
