/*
 * Helpers for procedure bodies: they read a document parameter and plain inputs, then report a
 * status through two output parameters.
 */
#include "qcdb/core/ProcDocument.h"

#include "qcdb/core/ProcCall.h"

namespace qcdb {

SaveDocument procDocument(const ProcContext& ctx, const QString& param, DocumentNeed need)
{
    // A required document that is missing goes on to the parser as empty content instead of
    // returning here as one without rows.
    if (need == DocumentNeed::Optional && ctx.isNull(param))
        return {};
    const QVariant v = ctx.value(param);
    if (v.typeId() == QMetaType::QByteArray)
        return SaveDocument::parse(v.toByteArray());
    return SaveDocument::parseText(v.toString());
}

QList<SaveRow> documentRows(const SaveDocument& doc, const QString& group)
{
    QList<SaveRow> rows;
    for (const SaveGroup& g : doc.groups)
        if (g.name.compare(group, Qt::CaseInsensitive) == 0)
            rows << g.rows;
    return rows;
}

bool documentRowIsEmpty(const SaveRow& row)
{
    for (const SaveField& f : row.fields)
        if (!f.value.trimmed().isEmpty())
            return false;
    return true;
}

// A name that was passed wins even when its value is NULL; the position counts only when the name
// is absent.
QString procArg(const ProcContext& ctx, const QString& name, int pos)
{
    const QVariant v = ctx.has(name) ? ctx.value(name) : ctx.positional(pos);
    return v.isNull() ? QString() : v.toString();
}

int procFinish(ProcContext& ctx, int code, const QString& message)
{
    // Codes are not padded: 4 gives "4" and 12345 gives "1234", while the returned code stays
    // whole.
    ctx.setOutput("@RS_ERROR", code == 0 ? QStringLiteral("0000") : QString::number(code).left(4));
    ctx.setOutput("@RS_MSG", message);
    return code;
}

} // namespace qcdb
