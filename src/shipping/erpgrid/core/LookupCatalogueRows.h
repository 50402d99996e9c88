#pragma once

// The look-up catalogue as data: each row names its keys and builds its statement, title and popup field from
// fragments, each fragment chosen by tests of the look-up's situation (the key, the form's caption, the control, the
// bound record). Only what a test cannot say is code: a few named checks and the values a row binds itself.
//
// Fragments are written in the ERP's own SQL with a few marks that the server's dialect renders:
//   {dbo}          the owner prefix "dbo." (SQL Server only; the stand-in databases have no owners)
//   {key}          the look-up key as it is (titles, popup fields)
//   {alias}        the look-up key as a result column's name
//   {cat:a|b}      text concatenation of a and b
//   {text:x}       x as text (the ERP writes STR(x,1,0) or CAST(x AS CHAR))
//   {nvl:a|b}      a, or b when a is NULL
//   {sub:x|s|n}    n characters of x from position s
//   {inuse:col}    the in-use condition " AND (ISNULL(col,'') <> 'N') "

#include "shipping/erpgrid/core/LookupCatalogue.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>

namespace erpgrid::catalogue {

// One test of the look-up's situation.
struct Test
{
    enum class Kind {
        KeyIs,       // the key is one of the words
        KeyHas,      // the key contains one of the words
        CaptionIs,   // the caption is one of the words
        CaptionHas,  // the caption contains one of the words
        Control,     // the control is of this kind
        FormNameIs,  // the owner form's name (upper case) is one of the words
        FormHintHas, // the owner form's hint contains one of the words
        HasField,    // the bound record has the field
        FieldIs,     // the bound record's field words[0] holds words[1]
        Check        // a named check in code
    };
    Kind kind = Kind::KeyIs;
    QStringList words;
    LookupControlKind control = LookupControlKind::Edit;
    bool (*check)(const LookupContext&) = nullptr;
    bool negate = false;
};

// Every test holds (none: always).
using When = QList<Test>;

struct Alt
{
    When when;
    QString text;
};

// A fragment: the first alternative whose tests hold gives the text; when none holds the fragment is empty.
using Part = QList<Alt>;

enum class KeyMatch {
    Equal,   // the key is one of the row's keys
    Hint,    // the control's own hint is one of the row's keys
    Contains // the key contains one of the row's keys and none of `unlessKeyHas`
};

struct Row
{
    Row(int number = 0, KeyMatch match = KeyMatch::Equal, QStringList keys = {}, QStringList unlessKeyHas = {},
        QList<Part> sql = {}, Part title = {}, Part popupField = {})
        : number(number), match(match), keys(std::move(keys)), unlessKeyHas(std::move(unlessKeyHas)),
          sql(std::move(sql)), title(std::move(title)), popupField(std::move(popupField))
    {}

    int number = 0;
    KeyMatch match = KeyMatch::Equal;
    QStringList keys;
    QStringList unlessKeyHas;
    QList<Part> sql;
    Part title;
    Part popupField;
    // The row searches only where this holds; elsewhere it answers that nothing is to be done.
    bool (*applies)(const LookupContext&) = nullptr;
    // Values the row binds itself (named parameters its fragments use).
    QHash<QString, QVariant> (*binds)(const LookupContext&) = nullptr;
};

// The rows by the group they belong to; the catalogue runs them in the order of their numbers.
QList<Row> organisationRows(); // sites, departments, registers, units, staff, accounts, payment: 1-11, 14-46
QList<Row> partnerRows();      // customers, suppliers, carriers, issuers, sites, orders: 12-13, 60-63, 72-97
QList<Row> materialRows();     // vehicles, materials, products, specified mixes: 47-59, 64-71, 98-119

// Whether the tests hold for the key in the context.
bool holds(const When& when, const QString& key, const LookupContext& context);
// Renders a fragment text's marks through the context's dialect.
QString render(const QString& text, const QString& key, const LookupContext& context);

// The search-condition grid's classification value: the first condition of the row whose item contains 분류코드 (a
// search-condition grid only; empty elsewhere).
QString gridClassValue(const LookupContext& context);
// Whether the search-condition grid has a row whose item is exactly `item`.
bool gridHasItem(const LookupContext& context, const QString& item);

// Building the tables.
inline Test wordTest(Test::Kind kind, const QStringList& words)
{
    Test t;
    t.kind = kind;
    t.words = words;
    return t;
}
inline Test keyIs(const QStringList& words)
{
    return wordTest(Test::Kind::KeyIs, words);
}
inline Test keyHas(const QStringList& words)
{
    return wordTest(Test::Kind::KeyHas, words);
}
inline Test captionIs(const QStringList& words)
{
    return wordTest(Test::Kind::CaptionIs, words);
}
inline Test captionHas(const QStringList& words)
{
    return wordTest(Test::Kind::CaptionHas, words);
}
inline Test control(LookupControlKind kind)
{
    Test t;
    t.kind = Test::Kind::Control;
    t.control = kind;
    return t;
}
inline Test formNameIs(const QStringList& words)
{
    return wordTest(Test::Kind::FormNameIs, words);
}
inline Test formHintHas(const QStringList& words)
{
    return wordTest(Test::Kind::FormHintHas, words);
}
inline Test hasField(const QString& field)
{
    return wordTest(Test::Kind::HasField, {field});
}
inline Test fieldIs(const QString& field, const QString& value)
{
    return wordTest(Test::Kind::FieldIs, {field, value});
}
inline Test check(bool (*fn)(const LookupContext&))
{
    Test t;
    t.kind = Test::Kind::Check;
    t.check = fn;
    return t;
}
inline Test no(Test t)
{
    t.negate = !t.negate;
    return t;
}
inline Alt when(const When& w, const QString& text)
{
    return {w, text};
}
inline Alt otherwise(const QString& text)
{
    return {{}, text};
}
inline Part always(const QString& text)
{
    return {otherwise(text)};
}
inline Part onlyWhen(const When& w, const QString& text)
{
    return {when(w, text)};
}

} // namespace erpgrid::catalogue
