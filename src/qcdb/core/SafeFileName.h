#pragma once

#include <QString>

namespace qcdb {

// File names that come from outside the program (a record, an INI file, a file server's listing, a shipment or batch
// file, a controller's table) name a file of one folder only. A name is taken when it is a plain name: not empty, no
// folder part ("/" or "\"), not dots alone ("." or ".."), no drive or stream (":"), no control character, at most 255
// bytes. Anything else is refused, so that nothing is read, written or deleted outside the folder meant for it.

// The name without its surrounding blanks when it is plain; empty and a Korean message in *error otherwise.
QString safeFileName(const QString& name, QString* error = nullptr);

// The path of a plain name inside the folder (Windows separators of the folder accepted); empty and the message of
// safeFileName in *error when the name is not plain.
QString fileInFolder(const QString& folder, const QString& name, QString* error = nullptr);

} // namespace qcdb
