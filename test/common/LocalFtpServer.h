#pragma once

// A throw-away FTP server for the tests of the quality file server: python3-pyftpdlib serving a folder, reached by
// the login a site's administrator stores (INI/QCFILESERVER.ini). The login is the fixture's own; start() writes it
// into the INI folder the test hands over, and everything that logs in reads it from there as the program does.

#include "master/core/FtpClient.h"
#include "qcdb/core/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <memory>

namespace qctest {

class LocalFtpServer
{
public:
    // Serves root (with write access) and stores the login in iniFolder; false with the reason when no server runs.
    bool start(const QString& root, const QString& iniFolder, QString* why)
    {
        QDir().mkpath(iniFolder);
        IniFile ini(ftpLoginFile(iniFolder));
        if (!ini.writeString(QStringLiteral("Login"), QStringLiteral("User ID"), QStringLiteral("qcphoto")) ||
            !ini.writeString(QStringLiteral("Login"), QStringLiteral("Password"), QStringLiteral("lab-files-7"))) {
            *why = QStringLiteral("the login file cannot be written");
            return false;
        }
        const FtpLogin login = ftpStoredLogin(iniFolder);
        const QString python = QFile::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
        for (int attempt = 0; attempt < 5; ++attempt) {
            port = 21000 + int((QCoreApplication::applicationPid() * 7 + attempt * 131) % 20000);
            proc = std::make_unique<QProcess>();
            proc->setProcessChannelMode(QProcess::MergedChannels);
            proc->start(python, {"-m", "pyftpdlib", "-i", "127.0.0.1", "-p", QString::number(port), "-w", "-u",
                                 login.user, "-P", login.password, "-d", root});
            if (!proc->waitForStarted(3000)) {
                *why = "python3 did not start";
                return false;
            }
            FtpClient probe;
            probe.host = "127.0.0.1";
            probe.port = port;
            probe.useStoredLogin(iniFolder);
            probe.timeoutSeconds = 2;
            for (int i = 0; i < 30; ++i) {
                if (probe.connectToHost())
                    return true;
                if (proc->state() != QProcess::Running)
                    break;
                QThread::msleep(100);
            }
            *why = QString::fromLocal8Bit(proc->readAll()).left(300);
            stop();
        }
        return false;
    }
    void stop()
    {
        if (proc && proc->state() != QProcess::NotRunning) {
            proc->kill();
            proc->waitForFinished(3000);
        }
        proc.reset();
    }
    ~LocalFtpServer() { stop(); }
    int port = 0;
    std::unique_ptr<QProcess> proc;
};

} // namespace qctest
