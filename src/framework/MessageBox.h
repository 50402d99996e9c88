#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;
struct SaveResult;

// The one helper for the standard message boxes ("알림", "자료저장", "자료삭제").
// Tests preset the next answers and read back what was shown, so no modal box ever blocks them: when no answer
// is queued and the program runs on the offscreen platform, the box is not shown and its default button is the
// answer.
namespace MessageBox {
// Answers, numbered as the familiar dialog results.
enum Answer : int {
    Ok = 1,
    Cancel = 2,
    Yes = 6,
    No = 7,
};

enum class Buttons {
    Ok,
    OkCancel,
    YesNo,
    YesNoCancel,
};

enum class Icon {
    None,
    Information,
    Question,
    Warning,
    Critical,
};

// One box as it was asked for.
struct Shown
{
    QString text;
    QString caption;
    Buttons buttons = Buttons::Ok;
    int defaultAnswer = Ok;
    bool onTop = false;
    int answer = Ok;
};

// Shows a box and returns the answer. defaultAnswer 0 means the first button.
int show(QWidget* parent, const QString& text, const QString& caption = QStringLiteral("알림"),
         Buttons buttons = Buttons::Ok, int defaultAnswer = 0, Icon icon = Icon::None, bool onTop = false);

// "text" with caption "알림" and an OK button.
void info(QWidget* parent, const QString& text, const QString& caption = QStringLiteral("알림"));
// A Yes/No question; No is the default unless told otherwise.
int askYesNo(QWidget* parent, const QString& text, const QString& caption, int defaultAnswer = No);
// A Yes/No/Cancel question; Yes is the default unless told otherwise.
int askYesNoCancel(QWidget* parent, const QString& text, const QString& caption, int defaultAnswer = Yes);

// A save that failed: its one message (saveResult::text, caption "알림"). True when it failed and was shown; a save
// that succeeded shows nothing. Every caller that shows a save's result goes through here, so it is said once.
bool saveFailure(QWidget* parent, const SaveResult& result);

// Test seam.
void presetAnswers(const QList<int>& answers); // appended to the queue of next answers
QList<Shown> shown();                          // every box asked for since the last clear
QStringList shownTexts();
void clear(); // empties both the queue and the record
} // namespace MessageBox

// A box with the given buttons; when the option text, upper-cased, contains "TOP" it stays above all windows.
int MsgBox_Top(const QString& text, const QString& caption, MessageBox::Buttons flags, const QString& option);
