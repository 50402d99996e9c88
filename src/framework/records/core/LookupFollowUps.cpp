/*
 * Keeps named follow-ups in one process-wide table, and works out which conditions a lookup
 * applies and whether it can run at all. The check consults the table that add fills, so a
 * follow-up has to be registered before a lookup naming it is checked.
 */
#include "framework/records/core/LookupFollowUps.h"

#include "framework/core/GridAccess.h"

namespace {

QHash<QString, FollowUpRun>& registry()
{
    // Built on first use, so registrations made during static initialisation do not depend on the
    // order of source files.
    static QHash<QString, FollowUpRun> r;
    return r;
}

} // namespace

QString FollowUpRequest::value(const QString& field) const
{
    return values.value(UpperAscii(field));
}

namespace fieldFollowUps {

void add(const QString& name, FollowUpRun run)
{
    // A second registration under the same name replaces the first.
    registry().insert(name, std::move(run));
}

FollowUpRun find(const QString& name)
{
    return registry().value(name);
}

} // namespace fieldFollowUps

namespace fieldLookupRules {

QList<QPair<QString, QString>> conditions(const FieldLookup& lookup,
                                          const std::function<QString(const QString& from)>& valueOf)
{
    QList<QPair<QString, QString>> out;
    for (const LookupFilter& f : lookup.filters) {
        const QString value = valueOf(f.from);
        // Blanks count as empty for this test, but a value that is kept goes out untrimmed.
        if (f.emptyDrops && value.trimmed().isEmpty())
            continue;
        if (!f.onlyWith.isEmpty() && valueOf(f.onlyWith).trimmed().isEmpty())
            continue;
        out.append({f.column, value});
    }
    return out;
}

QString unknownKindMessage(const QString& kind)
{
    return QStringLiteral("'%1' 조회가 등록되어 있지 않습니다. 관리자에게 문의 바랍니다.").arg(kind);
}

QString unknownFollowUpMessage(const QString& name)
{
    return QStringLiteral("'%1' 후속처리가 등록되어 있지 않습니다. 관리자에게 문의 바랍니다.").arg(name);
}

QString problem(const FieldLookup& lookup, bool known)
{
    if (!known)
        return unknownKindMessage(lookup.kind);
    if (!lookup.followUp.isEmpty() && !fieldFollowUps::find(lookup.followUp))
        return unknownFollowUpMessage(lookup.followUp);
    return QString();
}

} // namespace fieldLookupRules
