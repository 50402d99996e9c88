/*
 * Builds the lookup description for a cell that shows a name and a code together, and registers
 * the step that writes that pair after a pick.
 */
#include "mixdesign/core/NameCodeLookup.h"

#include "framework/records/core/LookupFollowUps.h"

namespace mixdesign {

FieldLookup nameCodeLookup(const QString& source, const QString& shownField, const QString& nameColumn,
                           const QString& codeColumn, const QList<QPair<QString, QString>>& writes)
{
    FieldLookup l;
    l.kind = QStringLiteral("pop");
    l.source = source;
    l.find = LookupFind::Prepare;
    l.locate = codeColumn;
    l.nameColumn = nameColumn;
    l.writes = writes;
    // The three names are part of the key, so lookups with other columns get a follow-up of their
    // own, while a repeated call finds the one registered before.
    l.followUp = QStringLiteral("nameCode:%1:%2:%3").arg(shownField, nameColumn, codeColumn);
    if (!fieldFollowUps::find(l.followUp))
        fieldFollowUps::add(l.followUp, [shownField, nameColumn, codeColumn](const FollowUpRequest& r) {
            return FieldWrites{{shownField, r.answer.value(nameColumn) + u'/' + r.answer.value(codeColumn)}};
        });
    return l;
}

} // namespace mixdesign
