#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class GridTable;

// Save documents: the grid rows a record form hands to its stored procedure as @MYXML. Code page 949 text, lines
// ending in CR LF, declaration naming EUC-KR, values in CDATA sections (or escaped under mode "NOTCDATA").

// The flat document: root > record > one element per non-empty saved cell. elementNames may be null; field k of the
// saved columns is named elementNames[k] when present, else "FIELD" + k.
QByteArray SaveXml_Flat(const GridTable& grid, const QString& rootName, const QString& recordName,
                        const QStringList* elementNames, const QString& mode);
// The grouped document: <QMXML>, a group element per run of rows with the same group name in column 0, a record per
// row whose fields are named by the hints of their cells.
QByteArray SaveXml_Grouped(const GridTable& grid, const QString& recordName, const QString& mode);

// Writes the documents to fileName, replacing an existing file. False and "Cannot Create file <name>" (or the
// write error) in *error when the file cannot be written; nothing is left half written.
bool Grid_SaveXml(const GridTable& grid, const QString& fileName, const QString& rootName, const QString& recordName,
                  const QStringList* elementNames, const QString& mode, QString* error = nullptr);
bool Grid_SaveQmXml(const GridTable& grid, const QString& fileName, const QString& recordName, const QString& mode,
                    QString* error = nullptr);

// The user message of a procedure's error code.
QString ErrorCode_Message(int code);

// Writes bytes to a file atomically (a reader sees the old document or the new one), without waiting for the disk;
// false and a message in *error on failure. The first write into a folder removes the temporaries that saves killed
// halfway left there.
bool SaveXml_WriteFile(const QString& fileName, const QByteArray& bytes, QString* error);
// Removes "<name>.xml.XXXXXX" temporaries older than ten minutes from the folder.
void SaveXml_RemoveStaleTemporaries(const QString& folder);
