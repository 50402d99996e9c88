#pragma once

// The photo of an inspection lot ("사진대지"): one picture file per lot, kept on the quality file server (FTP) or in a
// shared folder, its file name recorded in the lot's IMAGEPATH. The lot-photo dialog shows, stores and deletes it;
// the external certificate prints it. Nothing here shows anything: what the user is told comes back as text.

#include "shipping/product/core/ProductCertificate.h"

#include <QString>

namespace qcdb {
class QcDatabase;
}

namespace shipping {

// Where the photos of a site are kept: the site options "0000000243" (file-server host), "0000000244" (its port) and
// "0000000245" (the folder). With host and port the folder is one of the file server, else a file-system folder.
struct ProductPhotoStore
{
    QString host, port, folder;
    QString iniFolder; // where the file server's stored login is read
    QString workDir;   // the local working copies ("TEMPDATA")
    bool onServer() const { return !host.isEmpty() && !port.isEmpty(); }
    bool hasFolder() const { return !folder.isEmpty(); }
};

// The site's store; the value "미설정" of an option reads as empty. The working copies go to programDir + "TEMPDATA/";
// a relative folder of the file system lies in the program folder (as a relative path of the settings always has).
ProductPhotoStore productPhotoStore(qcdb::QcDatabase& db, const QString& dept, const QString& site,
                                    const QString& programDir, const QString& iniFolder);

// Whether the site names a folder for the photos (the option "0000000245", "미설정" reading as none).
bool productPhotoFolderSet(qcdb::QcDatabase& db, const QString& dept, const QString& site);

// The stored file name of a lot's photo: its LOT_IN_CD and the chosen file's extension, kept to ASCII letters and
// digits (a name the file server and every folder accept, and no path).
QString productPhotoName(const QString& lotInCd, const QString& chosenFile);

// The messages of the photo dialog and the print.
QString productPhotoNoFolder();    // no folder option
QString productPhotoNotStored();   // the stored photo is not on the file server
QString productPhotoFileMissing(); // "파일이 존재하지 않습니다!"
// A transfer that failed after the login: certPhotoFailure().

struct PhotoOutcome
{
    bool ok = false;
    QString message;   // what to show; empty when nothing is to be said (a silent failure)
    QString localFile; // fetch: the working copy
    QString name;      // save: the stored name
};

// The stored photo of the name copied to the working folder (an older copy replaced). Not on the server: the message
// productPhotoNotStored(); missing in the folder: productPhotoFileMissing(); another server failure: no message.
PhotoOutcome productPhotoFetch(const ProductPhotoStore& store, const QString& name);

// Stores the chosen picture file as the lot's photo, then records its name in the lot's IMAGEPATH. A failure (the
// file missing, no login, the server refusing) leaves IMAGEPATH as it was.
PhotoOutcome productPhotoSave(qcdb::QcDatabase& db, const ProductPhotoStore& store, const QString& dept,
                              const QString& site, const QString& lotInCd, const QString& chosenFile);

// Clears the lot's IMAGEPATH, then removes the file of the name unless another lot of the site still names it (a
// pasted lot shares its source's photo). A file already gone is no failure.
PhotoOutcome productPhotoDelete(qcdb::QcDatabase& db, const ProductPhotoStore& store, const QString& dept,
                                const QString& site, const QString& lotInCd, const QString& name);

// The external certificate's photos from the store: by FTP (a failed login ends the print with its own text, a failed
// download with the path message) or from the folder.
CertPhotoLoader productPhotoLoader(const ProductPhotoStore& store);

} // namespace shipping
