/*
 * Turns in-memory days, batches and mixes into one controller file, in either of two formats, from
 * a single description of the columns. The slot names give both the mass and set columns of a day
 * table and the tail of the Formula table; dayValue then finds the value for a column by its name.
 * Both writers walk dayColumns for the table definition and again for each row, and the rows carry
 * no column names, so the order of these lists is what keeps values under the right heading.
 */
#pragma once

// The 무한4000 controller's file as the tests and the import bench write it: the closed days in DayClose, one table of
// batches a day (Batch<YYYYMMDD>) and the mixes in Formula, as SQLite (QSQLITE) or Access (the tests' Jet 4 writer).
#include "common/JetWriter.h"

#include <QAtomicInt>
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace ctrlday {

// The weighed slots of the controller: three aggregates of each kind, six cements, three waters, nine admixtures.
inline const QList<QPair<QString, int>>& slotRuns()
{
    // 24 slots in all. A prefix or count changed here changes the day tables and the Formula table
    // of both formats together.
    static const QList<QPair<QString, int>> runs = {{"G", 3}, {"S", 3}, {"C", 6}, {"W", 3}, {"AD", 9}};
    return runs;
}
inline QStringList slotNames()
{
    QStringList out;
    for (const auto& [kind, n] : slotRuns())
        for (int i = 1; i <= n; ++i)
            out << kind + QString::number(i);
    return out;
}

struct Batch
{
    int serial = 1;
    int batchNo = 1;
    QString time = "08:00:00";
    QString truck = "1234";
    QString item = "M1";
    double qty = 2.0;
    QString invoice;
    QString planNo;
    QString place;               // customer "/" site
    QByteArray placeCp949;       // when set, the place as code-page-949 bytes (an older controller's text)
    QHash<QString, double> mass; // weighed, by slot name ("G1", …); missing slots 0
    QHash<QString, double> set;  // set values by slot name
    double moistS1 = 0;
};

struct Formula
{
    QString code;
    QString name;
    QHash<QString, double> mass; // per m³ by slot name
};

struct Day
{
    QString date; // "YYYYMMDD"
    // An open day still gets its batch table; it only has no row in DayClose.
    bool closed = true;
    QList<Batch> batches;
};

inline QString dashed(const QString& date)
{
    return date.left(4) + "-" + date.mid(4, 2) + "-" + date.mid(6, 2);
}

// The day table's columns in their order (name, is a number).
inline QList<QPair<QString, bool>> dayColumns()
{
    // 71 columns in all: these 7, 12 of moisture, passing and remainder, 24 masses, 24 set values
    // and the last 4. Any text column added here needs its own branch in dayValue, or it falls
    // through to the mass lookup.
    QList<QPair<QString, bool>> cols = {{"B_SERNO", true}, {"B_BATCH", true}, {"B_DATE", false}, {"B_MAKEDATE", false},
                                        {"B_TIME", false}, {"B_ITEM", false}, {"B_TRUCK", false}};
    for (const char* k : {"B_MOISTG", "B_MOISTS", "B_PASSG", "B_REMAINS"})
        for (int i = 1; i <= 3; ++i)
            cols.append({QString(k) + QString::number(i), true});
    for (const QString& s : slotNames())
        cols.append({"B_" + s, true});
    for (const QString& s : slotNames())
        cols.append({"B_SET" + s, true});
    cols.append({"B_QTY", true});
    cols.append({"B_INVOICENO", false});
    cols.append({"B_DPORDERNO", false});
    cols.append({"B_PLACE", false});
    return cols;
}

// The order of the tests matters: exact names come before prefixes, so that B_MOISTS1 gives the
// batch's moisture before the B_MOIST prefix answers 0 for the other moisture columns.
inline QVariant dayValue(const Day& day, const Batch& b, const QString& column)
{
    if (column == "B_SERNO")
        return b.serial;
    if (column == "B_BATCH")
        return b.batchNo;
    if (column == "B_DATE" || column == "B_MAKEDATE")
        return dashed(day.date);
    if (column == "B_TIME")
        return b.time;
    if (column == "B_ITEM")
        return b.item;
    if (column == "B_TRUCK")
        return b.truck;
    if (column == "B_MOISTS1")
        return b.moistS1;
    if (column == "B_QTY")
        return b.qty;
    if (column == "B_INVOICENO")
        return b.invoice;
    if (column == "B_DPORDERNO")
        return b.planNo;
    if (column == "B_PLACE")
        return b.place;
    // B_SETG1 without its first five characters is G1, the key in set; a slot that was not filled
    // in gives 0.
    if (column.startsWith("B_SET"))
        return b.set.value(column.mid(5));
    if (column.startsWith("B_MOIST") || column.startsWith("B_PASS") || column.startsWith("B_REMAIN"))
        return 0.0;
    // What remains is taken as a mass column: B_AD9 looks up AD9. A misspelt column name therefore
    // gives 0, not an error.
    return b.mass.value(column.mid(2));
}

inline QStringList formulaColumns()
{
    return QStringList{"CODE", "NAME"} + slotNames();
}

// Writes the file anew; an empty string or what went wrong.
inline QString writeSqlite(const QString& path, const QList<Day>& days, const QList<Formula>& formulas)
{
    // Gives each call its own connection name, since addDatabase replaces a connection that
    // already has the name.
    static QAtomicInt serial;
    QFile::remove(path);
    const QString name = QString("ctrlday_%1").arg(serial.fetchAndAddRelaxed(1));
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(path);
        if (!db.open())
            return db.lastError().text();
        QSqlQuery q(db);
        // Once a statement has failed the later ones are skipped, so the returned text names the
        // first failure and its SQL.
        auto run = [&](const QString& sql, const QVariantList& binds = {}) {
            if (!error.isEmpty())
                return;
            if (!q.prepare(sql)) {
                error = q.lastError().text() + ": " + sql;
                return;
            }
            for (const QVariant& v : binds)
                q.addBindValue(v);
            if (!q.exec())
                error = q.lastError().text() + ": " + sql;
        };
        // One transaction for the whole file spares SQLite a sync to disk for each inserted row.
        db.transaction();
        run("CREATE TABLE DayClose (D_DATE TEXT)");
        QStringList fdefs;
        for (const QString& c : formulaColumns())
            fdefs << c + (c == "CODE" || c == "NAME" ? " TEXT" : " REAL");
        run("CREATE TABLE Formula (" + fdefs.join(", ") + ")");
        for (const Formula& f : formulas) {
            QVariantList v{f.code, f.name};
            for (const QString& s : slotNames())
                v << f.mass.value(s);
            // One mark for each value: code, name and 24 slots make 26, in the order of
            // formulaColumns.
            run("INSERT INTO Formula VALUES (" + QStringList(v.size(), "?").join(", ") + ")", v);
        }
        const auto cols = dayColumns();
        for (const Day& d : days) {
            if (d.closed)
                run("INSERT INTO DayClose VALUES (?)", {dashed(d.date)});
            QStringList defs;
            for (const auto& [c, number] : cols)
                defs << c + (number ? (c == "B_SERNO" || c == "B_BATCH" ? " INTEGER" : " REAL") : " TEXT");
            // The date becomes part of the table name, so a date given twice fails here. A day
            // without batches leaves an empty table.
            run("CREATE TABLE Batch" + d.date + " (" + defs.join(", ") + ")");
            for (const Batch& b : d.batches) {
                QVariantList v;
                QStringList marks;
                for (const auto& [c, number] : cols) {
                    // Qt binds a byte array as a BLOB, which a TEXT column would keep as a BLOB.
                    // The cast makes it text without converting the bytes, so a reader meets the
                    // code-page-949 bytes as they are.
                    if (c == "B_PLACE" && !b.placeCp949.isEmpty()) {
                        v << b.placeCp949;
                        marks << "CAST(? AS TEXT)";
                    } else {
                        v << dayValue(d, b, c);
                        marks << "?";
                    }
                }
                run("INSERT INTO Batch" + d.date + " VALUES (" + marks.join(", ") + ")", v);
            }
        }
        // After an error nothing is committed, and closing the connection drops the tables and
        // rows written so far.
        if (error.isEmpty())
            db.commit();
        db.close();
    }
    // Must come after the block above: db and q have to be gone, or Qt warns that the connection
    // is still in use.
    QSqlDatabase::removeDatabase(name);
    return error;
}

// Builds all tables in memory and hands them to the Jet writer in one call, whose error text is
// returned. The place always comes from place here; placeCp949 is used by the SQLite writer alone.
inline QString writeAccess(const QString& path, const QList<Day>& days, const QList<Formula>& formulas)
{
    using qctest::JetColumn;
    using qctest::JetTable;
    using qctest::JetType;
    QList<JetTable> tables;
    // Ten characters hold a dashed date exactly, as in 2026-03-10.
    JetTable close{"DayClose", {{"D_Date", JetType::Text, 10}}, {}};
    for (const Day& d : days)
        if (d.closed)
            close.rows.append({dashed(d.date)});
    tables << close;
    JetTable formula{"Formula", {{"CODE", JetType::Text, 20}, {"NAME", JetType::Text, 40}}, {}};
    for (const QString& s : slotNames())
        formula.columns.append({s, JetType::Double});
    for (const Formula& f : formulas) {
        QVariantList v{f.code, f.name};
        for (const QString& s : slotNames())
            v << f.mass.value(s);
        formula.rows << v;
    }
    tables << formula;
    for (const Day& d : days) {
        JetTable t{"Batch" + d.date, {}, {}};
        for (const auto& [c, number] : dayColumns()) {
            if (!number)
                t.columns.append({c, JetType::Text, 60});
            else if (c == "B_SERNO" || c == "B_BATCH")
                t.columns.append({c, JetType::Long});
            else
                t.columns.append({c, JetType::Double});
        }
        for (const Batch& b : d.batches) {
            QVariantList v;
            // The same list as for the columns above, so each value lands in its own column.
            for (const auto& [c, number] : dayColumns())
                v << dayValue(d, b, c);
            t.rows << v;
        }
        tables << t;
    }
    return qctest::writeJetFile(path, tables);
}

} // namespace ctrlday
