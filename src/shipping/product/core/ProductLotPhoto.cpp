/*
 * Moves one picture per lot between a chosen file, the store (an FTP server when both host and
 * port are set, otherwise a file-system folder) and a local working folder. productPhotoStore
 * reads the site's options once into a ProductPhotoStore, and fetch, save, delete and the
 * certificate loader then branch on its onServer(). Names pass through qcdb::safeFileName before a
 * file is opened or removed under them. Failures return as text in a PhotoOutcome or the loader's
 * error string. Save writes the file before the lot's IMAGEPATH, while delete clears IMAGEPATH
 * before it touches the file.
 */
#include "shipping/product/core/ProductLotPhoto.h"

#include "framework/core/SiteConfig.h"
#include "master/core/FtpClient.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/SafeFileName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace shipping {

namespace {

// An option holding "미설정" comes back empty, so a host or port left at that value makes onServer()
// false and the store falls back to the folder.
QString photoOption(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& code)
{
    const QString v = SiteConfig_GetOn(db, dept, site, code, QString(), QString()).trimmed();
    return v == u"미설정" ? QString() : v;
}

// The folder option as a path of this computer (the settings may write Windows separators); the name is plain.
QString photoFolderPath(const QString& folder, const QString& name)
{
    return qcdb::fileInFolder(folder, name);
}

// A client with host, port and the stored login; false and the message that ends the step otherwise.
bool photoServer(const ProductPhotoStore& store, FtpClient& ftp, QString* error)
{
    // toInt rejects an empty text or one such as "21a", so the step ends here with a message
    // before a connection is tried.
    bool okPort = false;
    const int port = store.port.toInt(&okPort);
    if (!okPort) {
        *error = u"'"_s + store.port + u"' 은(는) 올바른 포트 번호가 아닙니다."_s;
        return false;
    }
    ftp.host = store.host;
    ftp.port = port;
    return ftp.useStoredLogin(store.iniFolder, error) && ftp.connectToHost(error);
}

// Creates the parent folder when needed and replaces an existing file. True only when write() took
// as many bytes as were given; an empty array therefore counts as written.
bool photoWrite(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// When the file cannot be opened, bytes stays untouched. An empty file is a success with an empty
// array.
bool photoRead(const QString& path, QByteArray* bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    *bytes = f.readAll();
    return true;
}

// Touches the one lot only: a pasted lot that names the same picture keeps its own IMAGEPATH. An
// empty name clears the column.
void photoSetImagePath(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& lotInCd,
                       const QString& name)
{
    db.exec(u"UPDATE QM_QCD_0001_LOT SET IMAGEPATH = ? WHERE 부문코드 = ? AND SUBSITE_CD = ? AND LOT_IN_CD = ?"_s,
            {name, dept, site, lotInCd});
}

} // namespace

ProductPhotoStore productPhotoStore(qcdb::QcDatabase& db, const QString& dept, const QString& site,
                                    const QString& programDir, const QString& iniFolder)
{
    ProductPhotoStore s;
    s.host = photoOption(db, dept, site, u"0000000243"_s);
    s.port = photoOption(db, dept, site, u"0000000244"_s);
    s.folder = photoOption(db, dept, site, u"0000000245"_s);
    s.iniFolder = iniFolder;
    // Joined as plain text, so programDir has to end with a separator.
    s.workDir = programDir + u"TEMPDATA/"_s;
    // Only a file-system folder is resolved; a server folder stays as the option gives it. For
    // example "photos\lots" becomes "photos/lots" under programDir. An absolute folder keeps its
    // original separators here, which is why productPhotoLoader converts them again.
    if (!s.onServer() && s.hasFolder()) {
        const QString f = QString(s.folder).replace(u'\\', u'/');
        if (QDir::isRelativePath(f))
            s.folder = QDir(programDir).filePath(f);
    }
    return s;
}

bool productPhotoFolderSet(qcdb::QcDatabase& db, const QString& dept, const QString& site)
{
    return !photoOption(db, dept, site, u"0000000245"_s).isEmpty();
}

QString productPhotoName(const QString& lotInCd, const QString& chosenFile)
{
    // suffix() is what follows the last dot, and its case is kept: lot 2603100031 with
    // "site.01.JPG" gives "2603100031.JPG". With no usable character left, the name is the lot
    // code alone, without a dot.
    QString ext;
    for (const QChar c : QFileInfo(chosenFile).suffix())
        if (c.unicode() < 128 && c.isLetterOrNumber())
            ext += c;
    return lotInCd.trimmed() + (ext.isEmpty() ? QString() : u"."_s + ext);
}

QString productPhotoNoFolder()
{
    return u"파일저장 폴더가 지정되지 않았습니다!\n\r관리자에게 문의하십시오."_s;
}

QString productPhotoNotStored()
{
    return u"등록된파일자료가 파일경로에 문제가 있거나 파일이 지워진것 같습니다!"_s;
}

QString productPhotoFileMissing()
{
    return u"파일이 존재하지 않습니다!"_s;
}

PhotoOutcome productPhotoFetch(const ProductPhotoStore& store, const QString& name)
{
    PhotoOutcome out;
    if (name.trimmed().isEmpty())
        return out;
    // The stored name comes from the shared database: it names a file of the photo folder and of the working folder,
    // nothing else. Another name is refused before any file is touched.
    const QString n = qcdb::safeFileName(name, &out.message);
    if (n.isEmpty())
        return out;
    // The old working copy goes first. QFile::copy below does not overwrite an existing file, and
    // a failed transfer should not leave an earlier picture under this name.
    const QString local = qcdb::fileInFolder(store.workDir, n);
    if (QFile::exists(local))
        QFile::remove(local);
    if (store.onServer()) {
        FtpClient ftp;
        QString error;
        // Any failure but a missing file is silent: the dialog opens without a picture.
        if (!photoServer(store, ftp, &error) || !ftp.changeDir(FtpClient::pathIn(store.folder, QString())))
            return out;
        // The folder is listed before the download so that a missing picture gets its own message,
        // while a failed transfer stays silent. A directory of the same name does not count.
        bool listed = false;
        for (const FtpEntry& e : ftp.list())
            listed = listed || (!e.isDir && e.name == n);
        if (!listed) {
            out.message = productPhotoNotStored();
            return out;
        }
        QByteArray bytes;
        if (!ftp.get(FtpClient::pathIn(store.folder, n), &bytes) || !photoWrite(local, bytes))
            return out;
    } else {
        const QString source = photoFolderPath(store.folder, n);
        if (!QFileInfo::exists(source)) {
            out.message = productPhotoFileMissing();
            return out;
        }
        QDir().mkpath(store.workDir);
        if (!QFile::copy(source, local))
            return out;
    }
    out.ok = true;
    out.localFile = local;
    return out;
}

PhotoOutcome productPhotoSave(qcdb::QcDatabase& db, const ProductPhotoStore& store, const QString& dept,
                              const QString& site, const QString& lotInCd, const QString& chosenFile)
{
    PhotoOutcome out;
    // The name depends on the lot code and extension only, so a new picture with the same
    // extension replaces the lot's stored file.
    out.name = qcdb::safeFileName(productPhotoName(lotInCd, chosenFile), &out.message);
    if (out.name.isEmpty())
        return out; // a lot code that is no plain file name stores nothing
    // The whole picture is read before the store is touched, so an unreadable choice changes
    // nothing there.
    QByteArray bytes;
    if (!QFileInfo(chosenFile).isFile() || !photoRead(chosenFile, &bytes)) {
        out.message = productPhotoFileMissing();
        return out;
    }
    if (store.onServer()) {
        FtpClient ftp;
        QString error;
        if (!photoServer(store, ftp, &error)) {
            out.message = error; // the login's own text
            return out;
        }
        if (!ftp.put(FtpClient::pathIn(store.folder, out.name), bytes)) {
            out.message = certPhotoFailure();
            return out;
        }
    } else {
        const QString target = photoFolderPath(store.folder, out.name);
        // When the user picks the stored file itself, source and target are the same path and
        // nothing needs writing; only IMAGEPATH is recorded.
        if (QFileInfo(target).absoluteFilePath() != QFileInfo(chosenFile).absoluteFilePath() &&
            !photoWrite(target, bytes)) {
            out.message = certPhotoFailure();
            return out;
        }
    }
    // Reached only after the picture is in the store, so IMAGEPATH does not come to name a file
    // whose transfer failed.
    photoSetImagePath(db, dept, site, lotInCd, out.name);
    out.ok = true;
    return out;
}

PhotoOutcome productPhotoDelete(qcdb::QcDatabase& db, const ProductPhotoStore& store, const QString& dept,
                                const QString& site, const QString& lotInCd, const QString& name)
{
    PhotoOutcome out;
    // Has to run before the count below: this lot no longer names the file by then, so a count of
    // 1 already means another lot needs it.
    photoSetImagePath(db, dept, site, lotInCd, QString());
    QString refused;
    const QString n = name.trimmed().isEmpty() ? QString() : qcdb::safeFileName(name, &refused);
    if (!refused.isEmpty()) {
        out.message = refused; // the lot's name is cleared; no file outside the photo folder is touched
        return out;
    }
    const int others = n.isEmpty() ? 0
                                   : db.scalar(u"SELECT COUNT(*) FROM QM_QCD_0001_LOT WHERE 부문코드 = ? AND "
                                               u"SUBSITE_CD = ? AND IMAGEPATH = ?"_s,
                                               {dept, site, n})
                                         .toInt();
    // With no name there is no file to remove, and a file still named by another lot stays. Both
    // are a success, since this lot's reference is gone.
    if (n.isEmpty() || others > 0) {
        out.ok = true;
        return out;
    }
    if (store.onServer()) {
        FtpClient ftp;
        QString error;
        if (!photoServer(store, ftp, &error)) {
            out.message = error;
            return out;
        }
        bool listed = false;
        if (ftp.changeDir(FtpClient::pathIn(store.folder, QString())))
            for (const FtpEntry& e : ftp.list())
                listed = listed || (!e.isDir && e.name == n);
        // Removal is tried only for a listed file, so one that is already gone ends as a success.
        if (listed && !ftp.remove(FtpClient::pathIn(store.folder, n))) {
            out.message = certPhotoFailure();
            return out;
        }
    } else {
        const QString file = photoFolderPath(store.folder, n);
        if (QFileInfo::exists(file) && !QFile::remove(file)) {
            out.message = certPhotoFailure();
            return out;
        }
    }
    out.ok = true;
    return out;
}

CertPhotoLoader productPhotoLoader(const ProductPhotoStore& store)
{
    if (!store.onServer())
        return certFolderPhotos(QString(store.folder).replace(u'\\', u'/'), store.workDir);
    // The store is captured by value, so the loader may outlive the caller's copy. Each call makes
    // its own connection and also leaves a working copy; if that copy cannot be written, the
    // picture counts as failed and bytes is emptied again.
    return [store](const QString& stored, QByteArray* bytes, QString* error) {
        bytes->clear();
        const QString name = qcdb::safeFileName(stored, error);
        if (name.isEmpty())
            return false;
        FtpClient ftp;
        QString why;
        if (!photoServer(store, ftp, &why)) {
            *error = why;
            return false;
        }
        const QString local = qcdb::fileInFolder(store.workDir, name);
        if (!ftp.get(FtpClient::pathIn(store.folder, name), bytes) || !photoWrite(local, *bytes)) {
            bytes->clear();
            *error = certPhotoFailure();
            return false;
        }
        return true;
    };
}

} // namespace shipping
