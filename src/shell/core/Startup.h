#pragma once

#include <QString>
#include <QStringList>

class InstanceLock;

// The program's start checks. The loader starts it with the launch token and, optionally, a data-source name.

inline const QString LaunchToken = QStringLiteral("KMR4918");
inline const QString DefaultLockName = QStringLiteral("NAVQC");

// The lock is named after the data source only when exactly two arguments are given, else "NAVQC". A data folder,
// when given, is part of the name: the same source name in two data folders is two data sources, each with its own
// list, and both may run.
QString Startup_LockName(const QStringList& programArgs, const QString& dataFolder = QString());

enum class StartupDecision {
    Run,
    EndSilently, // another instance holds the lock
    NoArgument,  // "(CNO.0)"
    WrongToken,  // "(CNO.1)"
};

// Takes the lock first, then checks the arguments (arguments without the program name).
StartupDecision Startup_Decide(const QStringList& programArgs, InstanceLock& lock,
                               const QString& dataFolder = QString());
// The message of a failed check; empty for Run and EndSilently.
QString Startup_Message(StartupDecision decision);
