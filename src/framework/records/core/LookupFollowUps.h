#pragma once

#include "framework/records/core/RecordLayout.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

namespace qcdb {
class QcDatabase;
}

// The fields a follow-up writes, in order: {field, text}.
using FieldWrites = QList<QPair<QString, QString>>;

// What a follow-up works from: the lookup's answer, the asking row's fields (a grid of rows) or the header's fields,
// as they stand after the lookup's own writes (keyed by field name, ASCII upper-cased as grid names compare), the
// database and the form's department, site and product.
struct FollowUpRequest
{
    QHash<QString, QString> answer;
    QHash<QString, QString> values;
    qcdb::QcDatabase* db = nullptr; // nullptr: no connection
    QString buMunCode, subsiteCd, productCd;

    QString value(const QString& field) const;
};
using FollowUpRun = std::function<FieldWrites(const FollowUpRequest&)>;

// The work a lookup names to be done after a pick (FieldLookup::followUp): registered by name, widget-free, so that
// a form only names it and a test runs it without a window.
namespace fieldFollowUps {
void add(const QString& name, FollowUpRun run);
// The registered follow-up of a name; empty when none.
FollowUpRun find(const QString& name);
} // namespace fieldFollowUps

namespace fieldLookupRules {
// The conditions {list column, value} of a lookup's filters, each value read by valueOf from the filter's from (and
// onlyWith): an empty value drops a filter that says so, and a filter whose onlyWith field is empty is dropped.
QList<QPair<QString, QString>> conditions(const FieldLookup& lookup,
                                          const std::function<QString(const QString& from)>& valueOf);
// What the user reads when a field names a lookup or a follow-up nobody registered (nothing is opened or written).
QString unknownKindMessage(const QString& kind);
QString unknownFollowUpMessage(const QString& name);
// The message of a lookup that cannot run as declared, checked before anything opens: its kind (known says whether
// it is registered) and its follow-up. Empty when it can run.
QString problem(const FieldLookup& lookup, bool known);
} // namespace fieldLookupRules
