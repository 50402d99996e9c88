/*
 * Routes Qt's event delivery through one try block: notify passes the base class call as a
 * callable, and its result comes back unchanged unless an exception is turned into a text, logged
 * and answered with false.
 */
#include "shell/GuardedApplication.h"

#include "framework/MessageBox.h"
#include "framework/TFmProgram.h"
#include "qcdb/core/DbError.h"

#include <QDebug>
#include <exception>

namespace shell {

bool deliverGuarded(const std::function<bool()>& deliver)
{
    // Static, so that a nested call, made for an event delivered while the box is open, sees the
    // flag.
    static bool showing = false;
    QString text;
    try {
        return deliver();
    } catch (const qcdb::DbError& e) {
        text = e.text().trimmed();
        // A text of blanks only is empty after trimming and gets the general message too.
        if (text.isEmpty())
            text = TFmProgram::unexpectedErrorMessage(QString());
    } catch (const std::exception& e) {
        text = TFmProgram::unexpectedErrorMessage(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        text = TFmProgram::unexpectedErrorMessage(QString());
    }
    qWarning().noquote() << "처리되지 않은 오류:" << text;
    if (!showing) {
        showing = true;
        MessageBox::info(nullptr, text);
        showing = false;
    }
    return false;
}

} // namespace shell

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    return shell::deliverGuarded([&] { return QApplication::notify(receiver, event); });
}
