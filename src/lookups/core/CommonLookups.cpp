/*
 * Builds two common lookup declarations as plain data: a kind and the pairs of target field and
 * source column that a pick writes, without opening a list or reading a database.
 */
#include "lookups/core/CommonLookups.h"

FieldLookup staffLookup(const QString& shownField, const QString& nameField)
{
    FieldLookup l;
    l.kind = QStringLiteral("staff");
    l.writes = {{shownField, QStringLiteral("shown")},
                {QStringLiteral("MER_CD"), QStringLiteral("code")},
                {nameField, QStringLiteral("name")}};
    return l;
}

FieldLookup popLookup(const QString& source, const QString& locate, const QList<QPair<QString, QString>>& writes)
{
    FieldLookup l;
    l.kind = QStringLiteral("pop");
    l.source = source;
    l.locate = locate;
    l.writes = writes;
    return l;
}
