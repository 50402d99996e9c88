#pragma once

#include <QApplication>
#include <functional>

// The program's application object: an exception that a handler lets through (a database error on a path no form
// guards: a timer, a paint, a signal of a widget) is shown to the user and the program goes on, instead of ending it
// with every open tab.
class GuardedApplication : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};

namespace shell {
// Runs one delivery of an event; an exception it throws is shown in one box (a database error with its own text,
// anything else with a Korean headline before its detail) and the answer is false. While such a box is up, a further
// escaped exception goes to standard error only, so that a handler failing on every repaint cannot pile boxes up.
bool deliverGuarded(const std::function<bool()>& deliver);
} // namespace shell
