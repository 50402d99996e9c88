#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class QcGridModel;

namespace mixdesign {

// Conversion of a design of the site's older mix-design program into the grids of a specified design. The older
// database is any QtSql connection holding the older tables (an InterBase/Firebird file by default), opened
// read-only by the caller; every query binds its values. The form registers the design, then fills and saves its
// tabs one after the other with these routines between its own load and save.

// The picks that receive the older cements and waters ("C1 처리" ... "W2 처리").
struct OlderSlots
{
    QString c1 = QStringLiteral("C1");
    QString c2 = QStringLiteral("C2");
    QString c3 = QStringLiteral("B1");
    QString w1 = QStringLiteral("W1");
    QString w2 = QStringLiteral("W3");
    static QStringList cementChoices() { return {"C1", "C2", "C3", "B1", "B2", "B3"}; }
    static QStringList waterChoices() { return {"W1", "W2", "W3"}; }
};

// One older design of the list (MPa designs, by key).
struct OlderDesign
{
    QString serkeCode, serkeNo, kejurGubun, serkeDay, startDay, endDay, serkeJa, beahapKesan, kkangdo, c2Sayung,
        ad1Sayung, beahapGukan, danyeeGubun, serkeDanyeeGubun;
};
// The list of the dialog; *error holds the database's text when it cannot be read.
QList<OlderDesign> Older_Designs(const QSqlDatabase& db, QString* error = nullptr);

// Mix rows whose older mix number repeats within the design (the conversion stops and shows them).
struct OlderRepeat
{
    QString sunbun, beahapNo, beahapbi;
};
QList<OlderRepeat> Older_RepeatedRows(const QSqlDatabase& db, const QString& serkeNo);

// Header mapping: strength method and relation from the older calculation kind; the mix code in millimetres.
QString Older_StrengthMethod(const QString& beahapKesan);
QString Older_Relation(const QString& beahapKesan);
QString Older_MixCode(const QString& olderCode);
// "YYYY-MM-DD" of an older date (a date value or its text).
QString Older_Date(const QVariant& value);

// The header cells of in_a_gr.
void Older_FillHeader(const OlderDesign& d, QcGridModel& header);
// The six base-data grids from the older base tables.
void Older_FillBaseData(const QSqlDatabase& db, const QString& serkeCode, QcGridModel& ilban, QcGridModel& saw,
                        QcGridModel& slump, QcGridModel& chisu, QcGridModel& kejur, QcGridModel& kangdo);
// The material standards; the two rows written after the older records (the first water slot and 굵은골재4) get
// only their symbol, decimals and price.
void Older_FillMaterials(const QSqlDatabase& db, const QString& serkeCode, const OlderSlots& picks, QcGridModel& items);
// The mix rows appended to the mix table (marked changed); returns how many.
int Older_FillMixTable(const QSqlDatabase& db, const OlderDesign& d, const OlderSlots& picks, QcGridModel& table);
// The decimals and the two calculation options.
void Older_FillOptions(const QSqlDatabase& db, const QString& serkeCode, QcGridModel& sosu, QcGridModel& kibon);

} // namespace mixdesign
