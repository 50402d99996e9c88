#pragma once

#include "framework/MessageBox.h"

#include <QList>
#include <QString>
#include <string>

// The two answers to the one question of another user's change, each run with values of its own for B (who stores
// first) and A (stopped), so that what one run stored is never taken for the other's.
struct TwoClientAnswer
{
    int answer;        // MessageBox::Yes (the stored record read again) or MessageBox::No (A's screen kept)
    std::string trace; // said after the case's name
    QString bValue, aValue;
};

// Yes with bPrefix + "1" and aPrefix + "1", No with bPrefix + "2" and aPrefix + "2".
inline QList<TwoClientAnswer> twoClientAnswers(const QString& bPrefix, const QString& aPrefix)
{
    return {{MessageBox::Yes, " reload", bPrefix + u'1', aPrefix + u'1'},
            {MessageBox::No, " keep mine", bPrefix + u'2', aPrefix + u'2'}};
}
