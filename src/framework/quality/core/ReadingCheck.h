#pragma once

#include <QList>
#include <QString>

#include <optional>

// What a verdict may stand on. A reading that is empty, a lone "-" (the lab's "not measured") or a text that is not a
// number is no reading: a verdict that needs it is withheld rather than worked out with the reading taken as 0, and
// a record that would keep "합격" on it is not saved. Every form that judges readings asks here, so that each treats a
// missing reading the same way.
namespace readingCheck {

enum class Reading {
    Number,     // a number as a number cell takes it
    Missing,    // empty or "-"
    NotANumber, // any other text ("5x0", "62O", "2,400")
};

Reading readingOf(const QString& text);
// The value of a reading that is a number; none otherwise.
std::optional<double> numberOf(const QString& text);

// A reading a verdict needs, with the name the save gives it ("V 1회", "슬럼프 2").
struct Needed
{
    QString name;
    QString text;
};

// The name of the first needed reading that is not a number; empty when every one is.
QString firstMissing(const QList<Needed>& needed);

// Whether a verdict word is a pass in any of the words the forms use.
bool isPass(const QString& verdict);

// The save's message for a pass that stands on a reading that is not there.
QString missingMessage(const QString& name);
// The save's word on a record kept as typed but without the results a reading that is not there withholds.
QString withheldMessage(const QString& name);

} // namespace readingCheck
