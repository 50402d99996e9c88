/*
 * Decides whether a start may go on. The lock comes before the argument checks, so a second
 * instance ends without a message even if its arguments are wrong.
 */
#include "shell/core/Startup.h"

#include "shell/core/InstanceLock.h"

#include <QDir>

QString Startup_LockName(const QStringList& programArgs, const QString& dataFolder)
{
    const QString source = programArgs.size() == 2 ? programArgs[1] : DefaultLockName;
    if (dataFolder.isEmpty())
        return source;
    // Cleaning makes different spellings of a folder share one lock: "/a/b/../c" and "/a/c" both
    // give "/a/c|NAVQC" for the default source.
    return QDir::cleanPath(QDir(dataFolder).absolutePath()) + u'|' + source;
}

StartupDecision Startup_Decide(const QStringList& programArgs, InstanceLock& lock, const QString& dataFolder)
{
    if (!lock.tryLock(Startup_LockName(programArgs, dataFolder)))
        return StartupDecision::EndSilently;
    if (programArgs.isEmpty())
        return StartupDecision::NoArgument;
    if (programArgs[0] != LaunchToken)
        return StartupDecision::WrongToken;
    return StartupDecision::Run;
}

QString Startup_Message(StartupDecision decision)
{
    switch (decision) {
    case StartupDecision::NoArgument:
        return QStringLiteral("프로그램이 정상적으로 실행되지 않았습니다.(CNO.0)");
    case StartupDecision::WrongToken:
        return QStringLiteral("프로그램이 정상적으로 실행되지 않았습니다.(CNO.1)");
    default:
        return {};
    }
}
