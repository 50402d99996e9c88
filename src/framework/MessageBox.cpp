/*
 * Puts message boxes on screen and keeps a record of what was asked. The helpers for notices,
 * questions and failed saves all end in show(), which takes its answer from the preset queue
 * first, then from the default on a platform without a screen, and otherwise from a modal
 * QMessageBox. The queue, the record and the quiet depth are function-local statics shared by the
 * whole program. Two initialisers at start-up also route the grid's refusals and the preview's
 * failures here.
 */
#include "framework/MessageBox.h"
#include "framework/QuietNotices.h"

#include "framework/records/core/SaveResult.h"
#include "report/ReportPreview.h"
#include "widgets/QcGrid.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

// A grid's refused text (letters in a number cell, an impossible date) is told in the program's one message box.
const bool gridRefusalsShown = [] {
    // Runs while the program's static objects are initialised; the bool exists just to give the
    // lambda a moment to run.
    QcGrid::refusalNotice() = [](QWidget* parent, const QString& text) { MessageBox::info(parent, text); };
    return true;
}();

// A preview's failed print, load, save or export is told the same way, so tests answer and read it like any other.
const bool previewFailuresShown = [] {
    ReportPreview::failureNotice() = [](QWidget* parent, const QString& text) {
        MessageBox::show(parent, text, QStringLiteral("알림"), MessageBox::Buttons::Ok, 0, MessageBox::Icon::Warning);
    };
    return true;
}();
// Built on first use, so it is ready even when another static initialiser calls in early.
QList<int>& queue()
{
    static QList<int> q;
    return q;
}

QList<MessageBox::Shown>& record()
{
    static QList<MessageBox::Shown> r;
    return r;
}

// The order matters: show() falls back to the first entry when the default asked for is not among
// them.
QList<int> answersOf(MessageBox::Buttons b)
{
    using namespace MessageBox;
    switch (b) {
    case Buttons::Ok:
        return {Ok};
    case Buttons::OkCancel:
        return {Ok, Cancel};
    case Buttons::YesNo:
        return {Yes, No};
    case Buttons::YesNoCancel:
        return {Yes, No, Cancel};
    }
    return {Ok};
}

QMessageBox::StandardButton standardOf(int answer)
{
    switch (answer) {
    case MessageBox::Cancel:
        return QMessageBox::Cancel;
    case MessageBox::Yes:
        return QMessageBox::Yes;
    case MessageBox::No:
        return QMessageBox::No;
    default:
        return QMessageBox::Ok;
    }
}

int answerOf(int standard)
{
    switch (standard) {
    case QMessageBox::Cancel:
        return MessageBox::Cancel;
    case QMessageBox::Yes:
        return MessageBox::Yes;
    case QMessageBox::No:
        return MessageBox::No;
    default:
        return MessageBox::Ok;
    }
}

// A depth rather than a flag, so nested QuietNotices end correctly: with two alive, destroying one
// leaves 1 and notices stay quiet.
int& quietDepth()
{
    static int depth = 0;
    return depth;
}

bool headless()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen") ||
           QGuiApplication::platformName() == QLatin1String("minimal");
}
} // namespace

namespace MessageBox {
int show(QWidget* parent, const QString& text, const QString& caption, Buttons buttons, int defaultAnswer, Icon icon,
         bool onTop)
{
    // A quiet notice leaves no trace: it neither uses up a preset answer nor enters the record.
    if (buttons == Buttons::Ok && quietDepth() > 0)
        return Ok;
    const QList<int> allowed = answersOf(buttons);
    // Covers both 0 and an answer the box has no button for: Buttons::YesNo with Cancel (2)
    // becomes Yes (6).
    if (!allowed.contains(defaultAnswer))
        defaultAnswer = allowed.first();

    Shown s{text, caption, buttons, defaultAnswer, onTop, defaultAnswer};
    int answer = defaultAnswer;
    // A preset answer wins on a real screen too, and is returned as given without a check against
    // the buttons.
    if (!queue().isEmpty()) {
        answer = queue().takeFirst();
    } else if (!headless()) {
        QMessageBox box(parent);
        box.setWindowTitle(caption);
        box.setText(text);
        switch (icon) {
        case Icon::None:
            box.setIcon(buttons == Buttons::Ok ? QMessageBox::Information : QMessageBox::Question);
            break;
        case Icon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case Icon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case Icon::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case Icon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
        }
        QMessageBox::StandardButtons sb;
        for (int a : allowed)
            sb |= standardOf(a);
        box.setStandardButtons(sb);
        box.setDefaultButton(standardOf(defaultAnswer));
        // Escape or closing the window must count as the harmless answer: Cancel where there is
        // one, otherwise No.
        if (allowed.contains(Cancel))
            box.setEscapeButton(QMessageBox::Cancel);
        else if (allowed.contains(No))
            box.setEscapeButton(QMessageBox::No);
        if (onTop)
            box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
        answer = answerOf(box.exec());
    }
    // Appended after the box has closed, so a box that is still open is not yet in the record.
    s.answer = answer;
    record().append(s);
    return answer;
}

void info(QWidget* parent, const QString& text, const QString& caption)
{
    show(parent, text, caption, Buttons::Ok, Ok, Icon::Information);
}

bool saveFailure(QWidget* parent, const SaveResult& result)
{
    if (result.ok())
        return false;
    info(parent, saveResult::text(result));
    return true;
}

int askYesNo(QWidget* parent, const QString& text, const QString& caption, int defaultAnswer)
{
    return show(parent, text, caption, Buttons::YesNo, defaultAnswer, Icon::Question);
}

int askYesNoCancel(QWidget* parent, const QString& text, const QString& caption, int defaultAnswer)
{
    return show(parent, text, caption, Buttons::YesNoCancel, defaultAnswer, Icon::Question);
}

QuietNotices::QuietNotices()
{
    ++quietDepth();
}

QuietNotices::~QuietNotices()
{
    --quietDepth();
}

void presetAnswers(const QList<int>& answers)
{
    queue().append(answers);
}

QList<Shown> shown()
{
    return record();
}

QStringList shownTexts()
{
    QStringList out;
    for (const Shown& s : record())
        out << s.text;
    return out;
}

void clear()
{
    queue().clear();
    record().clear();
}
} // namespace MessageBox

int MsgBox_Top(const QString& text, const QString& caption, MessageBox::Buttons flags, const QString& option)
{
    const bool onTop = option.toUpper().contains(QLatin1String("TOP"));
    return MessageBox::show(QApplication::activeWindow(), text, caption, flags, 0, MessageBox::Icon::None, onTop);
}
