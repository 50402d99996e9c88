/*
 * Finds the search that belongs to a lookup key by walking a table of rows in ascending number
 * until one names the key. lookupCatalogueFind leads the way: names picks the row, the row's
 * applies check may turn the lookup off, and build joins the text alternatives whose conditions
 * hold. render then replaces the marks in braces with the key or with SQL in the ERP's dialect.
 * The binds come last, because they are chosen by the parameter names the finished SQL contains.
 */
#include "shipping/erpgrid/core/LookupCatalogue.h"

#include "shipping/erpgrid/core/FieldSettings.h"
#include "shipping/erpgrid/core/LookupCatalogueRows.h"

#include <QRegularExpression>

#include <algorithm>

namespace erpgrid {

namespace catalogue {

namespace {

bool anyEquals(const QStringList& words, const QString& text)
{
    return words.contains(text);
}

bool anyContained(const QStringList& words, const QString& text)
{
    // An empty list matches nothing, while an empty word would match any text.
    return std::any_of(words.begin(), words.end(), [&](const QString& w) { return text.contains(w); });
}

bool holdsOne(const Test& t, const QString& key, const LookupContext& c)
{
    switch (t.kind) {
    case Test::Kind::KeyIs:
        return anyEquals(t.words, key);
    case Test::Kind::KeyHas:
        return anyContained(t.words, key);
    case Test::Kind::CaptionIs:
        return anyEquals(t.words, c.caption);
    case Test::Kind::CaptionHas:
        return anyContained(t.words, c.caption);
    case Test::Kind::Control:
        return c.control == t.control;
    case Test::Kind::FormNameIs:
        // The form name is put in upper case first, so the words of such a test must be written in
        // upper case to match.
        return anyEquals(t.words, c.formName.toUpper());
    case Test::Kind::FormHintHas:
        return anyContained(t.words, c.formHint);
    case Test::Kind::HasField:
        return c.hasDataSource && c.hasField(t.words.value(0));
    case Test::Kind::FieldIs:
        // The first word is the field, the second the value it must hold; the field's presence is
        // tested before its value is read.
        return c.hasDataSource && c.hasField(t.words.value(0)) && c.value(t.words.value(0)) == t.words.value(1);
    case Test::Kind::Check:
        // A test without a function counts as not met, and so as met when negated.
        return t.check && t.check(c);
    }
    return false;
}

// A key stands in a statement as a result column's name; a name that is not a plain word is quoted.
QString asColumnName(const QString& key)
{
    // With the Unicode option \w takes Korean letters too, so a Korean key stays unquoted. A key
    // with a blank is put in double quotes, and a quote inside it is doubled: A"B becomes "A""B".
    static const QRegularExpression plain(QStringLiteral("^[\\w]+$"), QRegularExpression::UseUnicodePropertiesOption);
    if (plain.match(key).hasMatch())
        return key;
    QString quoted = key;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// Gives the text for one mark. "{sub:NAME|1|3}" arrives as the name sub with the arguments NAME, 1
// and 3 and becomes the dialect's substring call; "{dbo}" becomes "dbo." on SQL Server and nothing
// elsewhere. An argument left out is read as an empty text, or as 0 where a number is needed.
QString renderMark(const QString& name, const QStringList& args, const QString& key, const LookupContext& c)
{
    const qcdb::ErpDialect& d = c.dialect;
    if (name == u"dbo")
        return d.kind() == qcdb::ErpDialect::Kind::SqlServer ? QStringLiteral("dbo.") : QString();
    if (name == u"key")
        return key;
    if (name == u"alias")
        return asColumnName(key);
    if (name == u"cat")
        return d.concat(args);
    if (name == u"text")
        return d.numberToText(args.value(0));
    if (name == u"nvl")
        return d.ifNull(args.value(0), args.value(1));
    if (name == u"sub")
        return d.substring(args.value(0), args.value(1).toInt(), args.value(2).toInt());
    if (name == u"inuse")
        return Sql_InUseFilter(QString(), args.value(0), d);
    // An unknown name stays visible in the text, in its braces.
    return u'{' + name + u'}';
}

const QList<Row>& rows()
{
    // Built on the first call and shared from then on. Sorting makes the number decide which row
    // wins, whichever of the three lists it comes from; equal numbers would have no fixed order,
    // since std::sort is not stable.
    static const QList<Row> all = [] {
        QList<Row> r = organisationRows();
        r += partnerRows();
        r += materialRows();
        std::sort(r.begin(), r.end(), [](const Row& a, const Row& b) { return a.number < b.number; });
        return r;
    }();
    return all;
}

bool names(const Row& row, const QString& key, const LookupContext& c)
{
    switch (row.match) {
    case KeyMatch::Equal:
        return row.keys.contains(key);
    case KeyMatch::Hint:
        // Goes by the control's hint and ignores the key.
        return row.keys.contains(c.controlHint);
    case KeyMatch::Contains:
        // One excluded word in the key is enough to rule the row out.
        return anyContained(row.keys, key) && !anyContained(row.unlessKeyHas, key);
    }
    return false;
}

QString build(const QList<Part>& parts, const QString& key, const LookupContext& c)
{
    QString text;
    // Each part adds its first alternative that holds, or nothing if none does; the break leaves
    // only the inner loop. A special case must therefore stand before a general one.
    for (const Part& part : parts)
        for (const Alt& a : part)
            if (holds(a.when, key, c)) {
                text += a.text;
                break;
            }
    return render(text, key, c);
}

// A named parameter of a statement (outside quoted texts).
bool usesParameter(const QString& sql, const QString& name)
{
    bool quoted = false;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        // A doubled apostrophe flips this twice and so leaves the state as it was.
        if (sql[i] == u'\'')
            quoted = !quoted;
        if (quoted || sql[i] != u':' || !QStringView(sql).mid(i + 1).startsWith(name))
            continue;
        // The name must end here: for CODE, ":CODE2" does not count, but ":CODE)" does.
        const qsizetype end = i + 1 + name.size();
        if (end >= sql.size() || !(sql[end].isLetterOrNumber() || sql[end] == u'_'))
            return true;
    }
    return false;
}

} // namespace

bool holds(const When& when, const QString& key, const LookupContext& context)
{
    // Comparing with negate flips a negated test. An empty list of conditions holds, so an
    // alternative without any serves as the default.
    return std::all_of(when.begin(), when.end(), [&](const Test& t) { return holdsOne(t, key, context) != t.negate; });
}

QString render(const QString& text, const QString& key, const LookupContext& context)
{
    // Arguments may not contain braces, so marks cannot be nested. Text put in for a mark is not
    // scanned again.
    static const QRegularExpression mark(QStringLiteral("\\{(\\w+)(?::([^{}]*))?\\}"));
    QString out;
    qsizetype from = 0;
    for (auto it = mark.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(from, m.capturedStart() - from);
        out += renderMark(m.captured(1), m.captured(2).split(u'|'), key, context);
        from = m.capturedEnd();
    }
    out += QStringView(text).mid(from);
    return out;
}

QString gridClassValue(const LookupContext& context)
{
    if (context.control != LookupControlKind::SearchGrid)
        return {};
    // The first matching row decides, even when its value is empty.
    for (const ConditionRow& r : context.conditionRows)
        if (r.item.contains(QStringLiteral("분류코드")))
            return r.value1;
    return {};
}

bool gridHasItem(const LookupContext& context, const QString& item)
{
    if (context.control != LookupControlKind::SearchGrid)
        return false;
    // The item must match whole here, unlike the part match in gridClassValue.
    return std::any_of(context.conditionRows.begin(), context.conditionRows.end(),
                       [&](const ConditionRow& r) { return r.item == item; });
}

} // namespace catalogue

CatalogueHit lookupCatalogueFind(const QString& key, const LookupContext& context)
{
    using namespace catalogue;
    CatalogueHit hit;
    // Settled before the table is walked, because a row matched by hint would accept an empty key.
    if (key.isEmpty()) {
        hit.outcome = CatalogueHit::Outcome::NoLookup;
        return hit;
    }
    for (const Row& row : rows()) {
        if (!names(row, key, context))
            continue;
        hit.row = row.number;
        // The first row that names the key is final: if it does not apply, later rows are not
        // tried, and hit.row still tells which one it was.
        if (row.applies && !row.applies(context)) {
            hit.outcome = CatalogueHit::Outcome::NoLookup;
            return hit;
        }
        hit.outcome = CatalogueHit::Outcome::Search;
        hit.item.sql = build(row.sql, key, context);
        // Title and popup field are single parts, wrapped in a list so that alternatives and marks
        // work in them as in the SQL.
        hit.item.title = build({row.title}, key, context);
        hit.item.popupField = build({row.popupField}, key, context);
        if (row.binds) {
            const QHash<QString, QVariant> values = row.binds(context);
            // A row may offer more values than the chosen alternatives use; those the finished SQL
            // does not name are left out.
            for (auto it = values.begin(); it != values.end(); ++it)
                if (usesParameter(hit.item.sql, it.key()))
                    hit.item.binds.insert(it.key(), it.value());
        }
        return hit;
    }
    // No row names the key: the hit goes back as it was constructed.
    return hit;
}

} // namespace erpgrid
