/*
 * An event filter on the application hooks each line edit at its Polish event. From then on
 * textChanged runs the cleaning that text() defines. Without an application object install() does
 * nothing.
 */
#include "widgets/OneLineFields.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>

namespace {

void keepOneLine(QLineEdit* edit)
{
    const QString text = edit->text();
    if (!text.contains(u'\n') && !text.contains(u'\r'))
        return;
    const int cursor = edit->cursorPosition();
    const QString one = oneLineFields::text(text);
    // Emits textChanged and re-enters this function, which returns early as no break is left.
    edit->setText(one);
    // With "a\r\nb" and the cursor at 4, the text shrinks by one and the cursor lands at 3.
    edit->setCursorPosition(std::min<int>(cursor - int(text.size() - one.size()), int(one.size())));
}

class OneLineFilter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Polish)
            return false;
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (!edit || edit->property("qcOneLine").toBool())
            return false;
        edit->setProperty("qcOneLine", true);
        keepOneLine(edit);
        QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] { keepOneLine(edit); });
        return false;
    }
};

} // namespace

namespace oneLineFields {

QString text(const QString& text)
{
    static const QRegularExpression trailing(QStringLiteral("[\\r\\n]+$"));
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n]+"));
    QString one = text;
    // Goes first, or a final break would become a blank.
    one.remove(trailing);
    one.replace(breaks, QStringLiteral(" "));
    return one;
}

void install()
{
    // Becomes null when the application deletes the filter, so install() can work again.
    static QPointer<QObject> installed;
    if (!qApp || installed)
        return;
    installed = new OneLineFilter(qApp);
    qApp->installEventFilter(installed);
}

} // namespace oneLineFields
