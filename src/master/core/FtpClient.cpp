#include "master/core/FtpClient.h"

#include "qcdb/core/IniFile.h"

#include <QLibrary>
#include <QUrl>
#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace {

// libcurl, loaded when the file server is first browsed rather than when the program starts: with the libraries it
// brings (TLS, Kerberos, LDAP, SSH and more, some 25) it cost every start a quarter of its time, for a window most
// starts never open.
struct Curl
{
    CURLcode (*global_init)(long) = nullptr;
    CURL* (*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easy_perform)(CURL*) = nullptr;
    void (*easy_cleanup)(CURL*) = nullptr;
    const char* (*easy_strerror)(CURLcode) = nullptr;
    curl_slist* (*slist_append)(curl_slist*, const char*) = nullptr;
    void (*slist_free_all)(curl_slist*) = nullptr;
    QString missing; // why it could not be loaded; empty when loaded
};

const Curl& curlLibrary()
{
    static const Curl loaded = [] {
        Curl c;
        QLibrary lib(QStringLiteral("curl"), 4);
        if (!lib.load()) {
            c.missing = lib.errorString();
            return c;
        }
        auto resolve = [&lib, &c](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(lib.resolve(name));
            if (!fn && c.missing.isEmpty())
                c.missing = lib.errorString();
        };
        resolve(c.global_init, "curl_global_init");
        resolve(c.easy_init, "curl_easy_init");
        resolve(c.easy_setopt, "curl_easy_setopt");
        resolve(c.easy_perform, "curl_easy_perform");
        resolve(c.easy_cleanup, "curl_easy_cleanup");
        resolve(c.easy_strerror, "curl_easy_strerror");
        resolve(c.slist_append, "curl_slist_append");
        resolve(c.slist_free_all, "curl_slist_free_all");
        if (c.missing.isEmpty() && c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            c.missing = QStringLiteral("curl_global_init");
        return c; // the library stays loaded for the rest of the run
    }();
    return loaded;
}

// What a transfer receives, up to its limit: a server that sends without end fails the transfer instead of filling the
// memory of the program.
struct Incoming
{
    QByteArray* bytes = nullptr;
    qsizetype limit = 0;
};

size_t collect(char* data, size_t size, size_t n, void* in)
{
    auto* to = static_cast<Incoming*>(in);
    if (to->bytes->size() + qsizetype(size * n) > to->limit)
        return 0; // libcurl ends the transfer with a write error
    to->bytes->append(data, static_cast<qsizetype>(size * n));
    return size * n;
}

// What the user reads first: what failed, in Korean; then the server and libcurl's own text.
QString failureHeadline(CURLcode rc)
{
    switch (rc) {
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("파일 서버가 응답하지 않습니다.");
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("파일 서버에 접속할 수 없습니다.");
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("파일 서버가 로그인을 거부했습니다. 사용자와 비밀번호를 확인하십시오.");
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FTP_COULDNT_RETR_FILE:
        return QStringLiteral("파일 서버에 파일이나 폴더가 없습니다.");
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_UPLOAD_FAILED:
    case CURLE_QUOTE_ERROR:
        return QStringLiteral("파일 서버가 요청을 거부했습니다.");
    case CURLE_WRITE_ERROR:
        return QStringLiteral("파일 서버가 보낸 자료가 너무 큽니다.");
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
        return QStringLiteral("파일 서버와의 연결이 끊어졌거나 응답이 올바르지 않습니다.");
    default:
        return QStringLiteral("파일 서버와 통신할 수 없습니다.");
    }
}

// What an upload still has to send.
struct Outgoing
{
    const QByteArray* bytes = nullptr;
    qsizetype sent = 0;
};

size_t feed(char* buffer, size_t size, size_t n, void* in)
{
    auto* out = static_cast<Outgoing*>(in);
    const qsizetype take = std::min<qsizetype>(qsizetype(size * n), out->bytes->size() - out->sent);
    memcpy(buffer, out->bytes->constData() + out->sent, size_t(take));
    out->sent += take;
    return size_t(take);
}

// The most a listing and a fetched file may hold.
constexpr qsizetype kListingLimit = 16 << 20;
constexpr qsizetype kFileLimit = 512 << 20;

QString joinPath(const QString& dir, const QString& name)
{
    return dir.endsWith('/') ? dir + name : dir + "/" + name;
}

} // namespace

QString ftpLoginFile(const QString& iniFolder)
{
    return iniFolder + QStringLiteral("QCFILESERVER.ini");
}

FtpLogin ftpStoredLogin(const QString& iniFolder)
{
    const IniFile ini(ftpLoginFile(iniFolder));
    return {ini.readString(QStringLiteral("Login"), QStringLiteral("User ID")).trimmed(),
            ini.readString(QStringLiteral("Login"), QStringLiteral("Password"))};
}

bool FtpClient::useStoredLogin(const QString& iniFolder, QString* error)
{
    const FtpLogin login = ftpStoredLogin(iniFolder);
    if (login.isEmpty()) {
        if (error)
            *error = QStringLiteral("파일 서버의 로그인이 설정되어 있지 않습니다.\n") + ftpLoginFile(iniFolder) +
                     QStringLiteral("\n관리자에게 문의하십시오.");
        return false;
    }
    user = login.user;
    password = login.password;
    return true;
}

QString FtpClient::pathIn(const QString& folder, const QString& name)
{
    QString dir = folder.trimmed();
    dir.replace('\\', '/');
    if (!dir.startsWith('/'))
        dir.prepend('/');
    return joinPath(dir, name);
}

QString FtpClient::absolute(const QString& file) const
{
    return file.startsWith('/') ? file : joinPath(m_dir, file);
}

bool FtpClient::get(const QString& file, QByteArray* bytes, QString* error) const
{
    QByteArray body;
    if (!transfer(Op::Get, absolute(file), &body, error))
        return false;
    if (bytes)
        *bytes = body;
    return true;
}

bool FtpClient::put(const QString& file, const QByteArray& bytes, QString* error) const
{
    QByteArray body = bytes;
    return transfer(Op::Put, absolute(file), &body, error);
}

bool FtpClient::remove(const QString& file, QString* error) const
{
    return transfer(Op::Delete, absolute(file), nullptr, error);
}

bool FtpClient::fetch(const QString& dir, QByteArray& body, QString* error) const
{
    return transfer(Op::List, dir, &body, error);
}

bool FtpClient::transfer(Op op, const QString& target, QByteArray* body, QString* error) const
{
    const Curl& lib = curlLibrary();
    CURL* curl = lib.missing.isEmpty() ? lib.easy_init() : nullptr;
    if (!curl) {
        if (error)
            *error = QStringLiteral("FTP 연결을 만들 수 없습니다.") +
                     (lib.missing.isEmpty() ? QString() : QStringLiteral("\n") + lib.missing);
        return false;
    }
    // A listing and a delete address the folder (a delete sends DELE for the name there); a file transfer the file.
    const QString dir = op == Op::List ? target : target.left(target.lastIndexOf('/') + 1);
    QString path = op == Op::Get || op == Op::Put ? target : (dir.endsWith('/') ? dir : dir + "/");
    QUrl url;
    url.setScheme(QStringLiteral("ftp"));
    url.setHost(host);
    url.setPort(port);
    url.setPath(path);
    const QByteArray u = url.toEncoded();
    const QByteArray name = user.toUtf8(), pass = password.toUtf8();
    char err[CURL_ERROR_SIZE] = {0};
    lib.easy_setopt(curl, CURLOPT_URL, u.constData());
    lib.easy_setopt(curl, CURLOPT_USERNAME, name.constData());
    lib.easy_setopt(curl, CURLOPT_PASSWORD, pass.constData());
    // A server that accepts the connection and then says nothing is given up within the time limit at every step: the
    // connection with its greeting, each answer to a command, and a transfer that stops moving. A transfer that
    // moves may take longer (a large photo over a slow line).
    const long limit = qBound(1, timeoutSeconds, 9);
    lib.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, limit);
    lib.easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, limit);
    lib.easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    lib.easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, limit);
    // Listings are text; files go as they are (TYPE I): a text transfer would turn the line ends inside a photo.
    lib.easy_setopt(curl, CURLOPT_TRANSFERTEXT, op == Op::List ? 1L : 0L);
    lib.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib.easy_setopt(curl, CURLOPT_ERRORBUFFER, err);
    QByteArray ignored;
    Incoming incoming{op == Op::Put || !body ? &ignored : body, op == Op::List  ? kListingLimit
                                                                : op == Op::Get ? kFileLimit
                                                                                : qsizetype(1 << 20)};
    lib.easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    lib.easy_setopt(curl, CURLOPT_WRITEDATA, &incoming);
    Outgoing outgoing{body, 0};
    curl_slist* commands = nullptr;
    if (op == Op::Put) {
        lib.easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        lib.easy_setopt(curl, CURLOPT_READFUNCTION, feed);
        lib.easy_setopt(curl, CURLOPT_READDATA, &outgoing);
        lib.easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(body->size()));
    } else if (op == Op::Delete) {
        const QByteArray dele = "DELE " + target.toUtf8(); // the path from the root, wherever the session stands
        commands = lib.slist_append(nullptr, dele.constData());
        lib.easy_setopt(curl, CURLOPT_QUOTE, commands);
        lib.easy_setopt(curl, CURLOPT_NOBODY, 1L);
    }
    if (op == Op::Get)
        body->clear();
    const CURLcode rc = lib.easy_perform(curl);
    lib.easy_cleanup(curl);
    if (commands)
        lib.slist_free_all(commands);
    if (rc != CURLE_OK) {
        if (op == Op::Get)
            body->clear();
        if (error)
            *error = failureHeadline(rc) + QStringLiteral("\n(%1:%2) ").arg(host).arg(port) +
                     QString::fromUtf8(err[0] ? err : lib.easy_strerror(rc)).trimmed();
        return false;
    }
    return true;
}

bool FtpClient::connectToHost(QString* error)
{
    QByteArray body;
    m_connected = fetch(QStringLiteral("/"), body, error);
    m_dir = QStringLiteral("/");
    return m_connected;
}

void FtpClient::disconnect()
{
    m_connected = false;
    m_dir = QStringLiteral("/");
}

bool FtpClient::changeDir(const QString& folder, QString* error)
{
    QString target;
    const QString f = folder.trimmed();
    if (f == QStringLiteral("\\") || f == QStringLiteral("/") || f.isEmpty())
        target = QStringLiteral("/");
    else if (f == QStringLiteral("..")) {
        target = m_dir;
        while (target.size() > 1 && target.endsWith('/'))
            target.chop(1);
        target = target.left(target.lastIndexOf('/') + 1);
        if (target.isEmpty())
            target = QStringLiteral("/");
    } else if (f.startsWith('/'))
        target = f;
    else
        target = joinPath(m_dir, f);
    QByteArray body;
    if (!fetch(target, body, error))
        return false;
    if (target.size() > 1 && target.endsWith('/'))
        target.chop(1);
    m_dir = target;
    return true;
}

QList<FtpEntry> FtpClient::list(QString* error) const
{
    QByteArray body;
    if (!fetch(m_dir, body, error))
        return {};
    return parseListing(body);
}
