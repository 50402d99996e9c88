/*
 * Shows the message for a write stopped by another user's change and turns the reply into an
 * Answer. It neither reads nor writes the record: reloading, or writing again, is left to the
 * caller.
 */
#include "framework/records/StoredChange.h"

#include "framework/MessageBox.h"

namespace storedChange {

Answer ask(QWidget* parent, recordStamp::Fate fate, bool deleting, const QString& name)
{
    const QString caption = deleting ? QStringLiteral("자료삭제") : QStringLiteral("자료저장");
    if (fate == recordStamp::Fate::Gone) {
        MessageBox::info(
            parent,
            QStringLiteral("다른 사용자가 이 자료를 삭제했습니다.\n%1\n\n화면의 내용은 저장하지 않았습니다.").arg(name),
            caption);
        return Answer::Said;
    }
    const QString text =
        deleting
            ? QStringLiteral("다른 사용자가 이 자료를 먼저 저장했습니다.\n%1\n\n삭제하지 않았습니다. 저장된 자료를 "
                             "다시 불러오시겠습니까?\n(아니오: 화면을 그대로 두고, 다시 삭제하면 삭제합니다)")
            : QStringLiteral("다른 사용자가 이 자료를 먼저 저장했습니다.\n%1\n\n화면의 내용은 저장하지 않았습니다. "
                             "저장된 자료를 다시 불러오시겠습니까?\n(아니오: 화면의 내용을 그대로 두고, 다시 "
                             "저장하면 화면의 내용으로 저장합니다)");
    // Any result other than Yes counts as KeepMine, so the user's edits are given up only on an
    // explicit Yes.
    return MessageBox::askYesNo(parent, text.arg(name), caption) == MessageBox::Yes ? Answer::Reload : Answer::KeepMine;
}

} // namespace storedChange
