#include "erpdb/core/BatchImport.h"

#include "erpdb/core/BatchDaySums.h"

#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/WriteTransaction.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace erpdb {

BatchNaming batchNaming(const QString& optionValue)
{
    if (optionValue.contains(QStringLiteral("예정번호")))
        return BatchNaming::PlanNumber;
    if (optionValue.contains(QStringLiteral("시간")))
        return BatchNaming::DepartureTime;
    return BatchNaming::Controller;
}

namespace {

const QString kTable = QStringLiteral("배차BP자료");

BatchImportResult failure(const QString& message, const QString& caption)
{
    BatchImportResult r;
    r.message = message;
    r.caption = caption;
    return r;
}

struct Names
{
    QString customer;
    QString site;
};

// The ERP's names of the day, by plan number or by departure time ("HH:MM"), keys upper-cased.
bool erpNames(const BatchImportContext& context, const BatchKeys& keys, QHash<QString, Names>* out, QString* error)
{
    if (context.naming == BatchNaming::Controller)
        return true;
    if (!context.erp) {
        *error = QStringLiteral("ERP 데이타베이스에 접속되어 있지 않습니다.");
        return false;
    }
    const bool byPlan = context.naming == BatchNaming::PlanNumber;
    const QString sql = byPlan ? QStringLiteral("SELECT 예정번호, 거래처명, 납품처명 FROM 출하예정표뷰 "
                                                "WHERE 제품구분코드 = ? AND 출하예정일 = ? ORDER BY 예정번호")
                               : QStringLiteral("SELECT 출발시, 거래처명, 납품처명 FROM 배차송장뷰 "
                                                "WHERE 제품구분코드 = ? AND 등록일 = ? ORDER BY 출발시");
    try {
        const qcdb::RowSet rs = context.erp->select(sql, {QStringLiteral("3"), keys.dashedDate});
        for (int r = 0; r < rs.size(); ++r) {
            const QString key = rs.text(r, 0).trimmed().toUpper();
            if (!out->contains(key)) // the first row of a plan number or a time, as a search finds it
                out->insert(key, {rs.text(r, 1), rs.text(r, 2)});
        }
    } catch (const qcdb::DbError& e) {
        *error = (byPlan ? QStringLiteral("출하예정표뷰") : QStringLiteral("배차송장뷰")) +
                 QStringLiteral("를 읽지 못했습니다.") + u'\n' + e.text();
        return false;
    }
    return true;
}

bool isNumberColumn(const qcdb::ColumnDef& c)
{
    return !c.isText();
}

// A name as PostgreSQL keeps an unquoted identifier: A-Z folded, every other character as written.
QString serverIdentifier(const QString& name)
{
    QString folded = name;
    for (QChar& c : folded)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return folded;
}

void appendJsonText(QByteArray& out, const QString& text)
{
    out += '"';
    const QByteArray utf8 = text.toUtf8();
    for (const char c : utf8) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(static_cast<unsigned char>(c)));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

// A value the drivers bind as NULL: an empty variant or a null text.
bool isSqlNull(const QVariant& v)
{
    return v.isNull() || (v.typeId() == QMetaType::QString && static_cast<const QString*>(v.constData())->isNull());
}

// The day's batches as one JSON array of objects keyed by the columns' names as the server keeps them. A number is
// written as the shortest text that reads back as the same double (a value out of JSON's range as PostgreSQL's own
// word for it), a NULL as null: each value reaches the column through the column's own input, as a literal would.
QByteArray batchesAsJson(const QStringList& columns, const QList<QVariantList>& rows)
{
    QList<QByteArray> keys;
    for (const QString& c : columns) {
        QByteArray key;
        appendJsonText(key, serverIdentifier(c));
        keys << key + ':';
    }
    QByteArray out;
    out.reserve(rows.size() * columns.size() * 16);
    out += '[';
    for (int r = 0; r < rows.size(); ++r) {
        out += r == 0 ? "{" : ",{";
        const QVariantList& values = rows.at(r);
        for (int c = 0; c < values.size(); ++c) {
            if (c > 0)
                out += ',';
            out += keys.at(c);
            const QVariant& v = values.at(c);
            if (isSqlNull(v)) {
                out += "null";
            } else if (v.typeId() == QMetaType::Double) {
                const double x = v.toDouble();
                if (std::isnan(x))
                    out += "\"NaN\"";
                else if (std::isinf(x))
                    out += x > 0 ? "\"Infinity\"" : "\"-Infinity\"";
                else
                    out += QByteArray::number(x, 'g', QLocale::FloatingPointShortest);
            } else {
                appendJsonText(out, v.toString());
            }
        }
        out += '}';
    }
    out += ']';
    return out;
}

} // namespace

BatchImportResult storeBatches(qcdb::QcDatabase& weigh, const SourceTable& batches, const BatchKeys& keys,
                               const BatchImportContext& context)
{
    BatchImportResult result;
    if (batches.rows.isEmpty()) {
        result.ok = true; // the controller's day holds no batches: the stored day stays as it was
        return result;
    }
    QString error;
    QHash<QString, Names> names;
    if (!erpNames(context, keys, &names, &error))
        return failure(error, QStringLiteral("에라"));

    // The stored table's columns: those the read gives, and the key and name columns the import sets.
    QList<qcdb::ColumnDef> tableColumns = weigh.columns(kTable);
    if (weigh.backend() != qcdb::Backend::SQLite && weigh.backend() != qcdb::Backend::PostgreSQL) {
        QStringList server;
        try {
            server = weigh.serverColumns(kTable);
        } catch (const qcdb::DbError& e) {
            return failure(e.text(), QStringLiteral("에라"));
        }
        tableColumns.erase(
            std::remove_if(tableColumns.begin(), tableColumns.end(),
                           [&](const qcdb::ColumnDef& c) { return !server.contains(c.name, Qt::CaseInsensitive); }),
            tableColumns.end());
    }
    enum Fixed { None, BuMun, Subsite, Product, Code, Date, Plant, Customer, Site, Place };
    const QHash<QString, Fixed> fixed = {
        {QStringLiteral("부문코드"), BuMun},       {QStringLiteral("SUBSITE_CD"), Subsite},
        {QStringLiteral("제품구분코드"), Product}, {QStringLiteral("P_CODE"), Code},
        {QStringLiteral("P_DATE"), Date},          {QStringLiteral("P_PLANT"), Plant},
        {QStringLiteral("P_PANNAME"), Customer},   {QStringLiteral("P_NAPNAME"), Site},
        {QStringLiteral("P_PANNAP"), Place}};
    struct Target
    {
        QString name;
        Fixed fixed;
        int source; // column of the read, -1 for none
        bool number;
    };
    QList<Target> targets;
    for (const qcdb::ColumnDef& c : tableColumns) {
        const Fixed f = fixed.value(c.name.toUpper(), None);
        const int source = f == None ? batches.column(c.name) : -1;
        if (f == None && source < 0)
            continue;
        targets.append({c.name, f, source, isNumberColumn(c)});
    }
    const int placeCol = batches.column(QStringLiteral("P_PANNAP"));
    const int planCol = batches.column(QStringLiteral("P_YNO"));
    const int batchCol = batches.column(QStringLiteral("P_BNO"));
    const int timeCol = batches.column(QStringLiteral("P_TIME"));

    // Every value is checked before anything is written: a value the table cannot hold stops the import with the
    // stored day untouched.
    QList<QVariantList> rows;
    rows.reserve(batches.rows.size());
    Names remembered;
    for (int r = 0; r < batches.rows.size(); ++r) {
        Names n;
        const QString place = batches.value(r, placeCol);
        const qsizetype slash = place.indexOf(u'/');
        n.customer = slash < 0 ? place : place.left(slash);
        n.site = slash < 0 ? QString() : place.mid(slash + 1);
        if (context.naming == BatchNaming::PlanNumber) {
            n = names.value(batches.value(r, planCol).trimmed().toUpper());
        } else if (context.naming == BatchNaming::DepartureTime) {
            bool ok = false;
            const double bno = batches.value(r, batchCol).trimmed().toDouble(&ok);
            if (ok && bno == 1)
                remembered = names.value(batches.value(r, timeCol).left(5).toUpper());
            n = remembered;
        }
        QVariantList values;
        values.reserve(targets.size());
        for (const Target& t : targets) {
            switch (t.fixed) {
            case BuMun:
                values << context.buMunCode;
                break;
            case Subsite:
                values << context.subsiteCd;
                break;
            case Product:
                values << QStringLiteral("3");
                break;
            case Code:
                values << QStringLiteral("0017_02");
                break;
            case Date:
                values << keys.date;
                break;
            case Plant:
                values << keys.plant;
                break;
            case Customer:
                values << n.customer;
                break;
            case Site:
                values << n.site;
                break;
            case Place:
                values << QString();
                break;
            case None: {
                const QString text = batches.value(r, t.source);
                if (!t.number) {
                    if (text.contains(QChar(0)))
                        return failure(
                            QStringLiteral("%1 %2번째 배치의 %3 값에 저장할 수 없는 문자(NUL)가 들어 있습니다.")
                                .arg(keys.dashedDate)
                                .arg(r + 1)
                                .arg(t.name),
                            QStringLiteral("에라"));
                    values << text;
                    break;
                }
                const QString trimmed = text.trimmed();
                if (trimmed.isEmpty()) {
                    values << QVariant(QMetaType::fromType<double>());
                    break;
                }
                bool ok = false;
                const double x = QString(trimmed).remove(u',').toDouble(&ok);
                if (!ok)
                    return failure(
                        QStringLiteral("%1 %2번째 배치(%3)의 %4 값 \"%5\"이(가) 숫자가 아닙니다. 저장된 자료는 "
                                       "그대로입니다.")
                            .arg(keys.dashedDate)
                            .arg(r + 1)
                            .arg(batches.value(r, batches.column(QStringLiteral("P_NO"))), t.name, text),
                        QStringLiteral("에라"));
                values << x;
                break;
            }
            }
        }
        rows << values;
    }

    QStringList names2;
    for (const Target& t : targets)
        names2 << t.name;
    const QString head = QStringLiteral("INSERT INTO ") + kTable + QStringLiteral(" (") +
                         names2.join(QStringLiteral(", ")) + QStringLiteral(") ");
    // One statement prepared for a whole group of batches and run again for the next (the last group, when shorter,
    // has its own). Declared before the transaction so that a statement that failed in it is freed after the
    // rollback, as the server wants.
    QSqlQuery full(weigh.sql());
    QSqlQuery partial(weigh.sql());
    // How the day's rows are stored, in the transaction that first deletes the day.
    std::function<void()> storeRows;
    if (weigh.backend() == qcdb::Backend::PostgreSQL) {
        // On PostgreSQL the whole day is one statement of one value: the batches as JSON, spread over the table's own
        // row type. The server spent about a millisecond a batch taking the same values as the literals of multi-row
        // INSERTs (a busy day's import was over a second); read from one JSON text they take a few milliseconds.
        const QString sql = head + QStringLiteral("SELECT ") + names2.join(QStringLiteral(", ")) +
                            QStringLiteral(" FROM json_populate_recordset(NULL::") + kTable +
                            QStringLiteral(", ?::json)");
        storeRows = [&, sql] {
            const QString json = QString::fromUtf8(batchesAsJson(names2, rows));
            if (context.progress)
                context.progress(rows.size(), rows.size());
            weigh.exec(sql, {json});
        };
    } else {
        const QString one = u'(' + QStringList(targets.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + u')';
        // Several batches a statement on a server (fewer round trips; a SQL Server takes at most 2100 values in one).
        // SQLite gains nothing from it: its driver looks each value's place up by a scan of the statement's values.
        int perStatement = 50;
        if (weigh.backend() == qcdb::Backend::Odbc)
            perStatement = std::max<int>(1, 2000 / std::max<qsizetype>(1, targets.size()));
        else if (weigh.backend() == qcdb::Backend::SQLite)
            perStatement = 1;
        auto statement = [head, one](int count) {
            QStringList groups;
            for (int i = 0; i < count; ++i)
                groups << one;
            return head + QStringLiteral("VALUES ") + groups.join(QStringLiteral(", "));
        };
        storeRows = [&, perStatement, statement] {
            if (!full.prepare(statement(std::min<int>(perStatement, rows.size()))))
                throw qcdb::DbError(full.lastError().text());
            for (int from = 0; from < rows.size(); from += perStatement) {
                const int to = std::min<int>(rows.size(), from + perStatement);
                if (context.progress)
                    context.progress(to, rows.size());
                QSqlQuery* q = &full;
                if (to - from != std::min<int>(perStatement, rows.size())) {
                    if (!partial.prepare(statement(to - from)))
                        throw qcdb::DbError(partial.lastError().text());
                    q = &partial;
                }
                int at = 0;
                for (int r = from; r < to; ++r)
                    for (const QVariant& v : rows.at(r))
                        q->bindValue(at++, v);
                if (!q->exec()) {
                    const QSqlError e = q->lastError();
                    throw qcdb::DbError((e.databaseText().isEmpty() ? e.text() : e.databaseText()).trimmed());
                }
            }
        };
    }
    try {
        qcdb::WriteTransaction tx(weigh);
        weigh.exec(QStringLiteral("DELETE FROM ") + kTable +
                       QStringLiteral(" WHERE P_DATE = ? AND 부문코드 = ? AND 제품구분코드 = ? AND P_PLANT = ?"),
                   {keys.date, context.buMunCode, QStringLiteral("3"), keys.plant});
        storeRows();
        // The day sums follow the day in the same transaction: they never tell of batches that are not stored.
        batchDaySums_Refresh(weigh, keys.plant, keys.date, keys.date);
        tx.commit();
    } catch (const qcdb::DbError& e) {
        return failure(keys.dashedDate +
                           QStringLiteral(" 판넬자료를 저장하지 못했습니다. 저장된 자료는 그대로입니다.") + u'\n' +
                           e.text(),
                       QStringLiteral("에라"));
    }
    result.ok = true;
    result.stored = rows.size();
    return result;
}

BatchImportResult importControllerDay(qcdb::QcDatabase& weigh, const ControllerFile& file, const BatchKeys& keys,
                                      const BatchImportContext& context)
{
    const QString statement = controllerStatement(keys.date, ControllerRead::Stored);
    if (!context.tempIniFolder.isEmpty() && !statement.isEmpty()) {
        QDir().mkpath(context.tempIniFolder);
        QSaveFile f(QDir(context.tempIniFolder).filePath(QStringLiteral("Temp_Bpdata.sql")));
        if (f.open(QIODevice::WriteOnly)) {
            f.write(statement.toUtf8());
            f.commit();
        }
    }
    QString caption;
    const SourceRead read = readControllerBatches(file, keys, ControllerRead::Stored, &caption);
    if (!read.ok())
        return failure(read.message, caption);
    return storeBatches(weigh, read.table, keys, context);
}

} // namespace erpdb
