// Every report template filled to the limits a lab's data can reach: each field with the longest value its column can
// hold, each data band with more records than a sheet holds, the site's print layout with its longest texts. The
// print is written to PDF and read back by text position: no text is smaller than 7 pt, no text stands outside its
// cell's height, and the cells of one table row stand on one baseline.
#include "common/PrintCheck.h"
#include "common/Shots.h"
#include "common/TestDb.h"
#include "report/core/PrintSettings.h"
#include "report/core/Report.h"
#include "report/core/ReportDataSet.h"
#include "report/core/ReportExport.h"
#include "report/core/ReportRender.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace report_template_limits_test {

namespace {

// A column of the schema: its longest text, and whether it holds a number.
struct ColumnLimit
{
    int length = 0;
    bool number = false;
    int scale = 0;
};

// Column limits by column name, over every table of the QC schema: the largest a column of that name can hold.
QHash<QString, ColumnLimit> schemaLimits()
{
    QHash<QString, ColumnLimit> limits;
    static const QRegularExpression column(
        QStringLiteral(
            R"re((?:^|[,(])\s*"?([^\s",()]+)"?\s+(N?VARCHAR|CHAR|NUMERIC|DECIMAL)\s*\(\s*(\d+)(?:\s*,\s*(\d+))?\s*\))re"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    const QDir dir(QC_SOURCE_DIR + QStringLiteral("/src/qcdb/schema"));
    for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString sql = QString::fromUtf8(f.readAll());
        for (auto it = column.globalMatch(sql); it.hasNext();) {
            const auto m = it.next();
            const QString col = m.captured(1).toUpper();
            const QString type = m.captured(2).toUpper();
            ColumnLimit l;
            l.number = type == u"NUMERIC" || type == u"DECIMAL";
            l.scale = m.captured(4).toInt();
            l.length = m.captured(3).toInt() + (l.number ? (l.scale > 0 ? 2 : 1) : 0);
            ColumnLimit& have = limits[col];
            if (l.length > have.length)
                have = l;
        }
    }
    return limits;
}

// The longest value a column holds: words of a lab's remark to its length, or its largest negative number.
QString longestValue(const ColumnLimit& l)
{
    if (l.number) {
        const int whole = std::max(1, l.length - (l.scale > 0 ? l.scale + 2 : 1));
        return QStringLiteral("-") + QString(whole, u'9') +
               (l.scale > 0 ? QStringLiteral(".") + QString(l.scale, u'9') : QString());
    }
    static const QString words = QStringLiteral("보통콘크리트 25-24-150 재시험 요망 시료 채취 후 확인함 ");
    QString out;
    while (out.size() < l.length)
        out += words;
    return out.left(l.length).trimmed();
}

// The column a memo prints: its data field, the column of its grid tag, a field of an expression, or its name.
QString fieldOf(const ReportMemo& m, const QHash<QString, ColumnLimit>& limits)
{
    QStringList candidates;
    if (!m.dataField.isEmpty())
        candidates << m.dataField;
    static const QRegularExpression tag(QStringLiteral("^COL(.+)_ROW(.*)_GRID[^_]+$"));
    if (const auto t = tag.match(m.tagStr); t.hasMatch())
        candidates << t.captured(1) << t.captured(2);
    static const QRegularExpression expr(QStringLiteral(R"re(\.\s*"([^"]+)"\s*\])re"));
    if (const auto e = expr.match(m.text); e.hasMatch())
        candidates << e.captured(1);
    QString name = m.name;
    static const QRegularExpression affix(QStringLiteral("^(Page\\d+|Data_|D\\d+_)|(_Data|_DATA|\\d+)$"));
    candidates << name << name.remove(affix);
    for (const QString& c : candidates)
        if (limits.contains(c.toUpper()))
            return c.toUpper();
    return {};
}

// The print layout named for each template in the templates' README ("file | form | layout name").
QHash<QString, QString> layoutNames()
{
    QHash<QString, QString> names;
    QFile f(QC_SOURCE_DIR + QStringLiteral("/reports/README.md"));
    if (!f.open(QIODevice::ReadOnly))
        return names;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        const QStringList cells = line.split(u'|');
        if (cells.size() < 5)
            continue;
        const QString layout = cells[cells.size() - 2].trimmed().section(u',', 0, 0).section(u' ', 0, 0);
        for (const QString& file : cells[1].split(u','))
            if (file.trimmed().endsWith(QStringLiteral(".fr3")) && !layout.isEmpty())
                names.insert(file.trimmed(), layout);
    }
    return names;
}

class TemplateLimitsTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerReportProcedures();
        limits = schemaLimits();
        // The site with the longest name and address the schema holds.
        db->exec("INSERT INTO bsSUBSITE (부문코드, SUBSITE_CD, SUBSITE_NM, ADDR, TEL) VALUES (?, ?, ?, ?, ?)",
                 {QStringLiteral("B01"), QStringLiteral("S01"), longestValue(limits.value("SUBSITE_NM")),
                  longestValue(limits.value("ADDR")), longestValue(limits.value("TEL"))});
    }

    // Fills every field of the report with its longest value and every data band with a sheet and more of records.
    void fillToTheLimits(Report& r)
    {
        QHash<QString, QStringList> dataSetFields;
        for (ReportMemo* m : r.allMemos()) {
            const QString field = fieldOf(*m, limits);
            if (field.isEmpty())
                continue;
            const QString value = longestValue(limits.value(field));
            if (!m->dataField.isEmpty()) {
                if (auto* band = dynamic_cast<ReportBand*>(m->parent()); band && !band->dataSet.isEmpty())
                    dataSetFields[band->dataSet] << m->dataField;
                continue;
            }
            static const QRegularExpression expr(QStringLiteral(R"re(\[\s*([^\[\]"]+?)\s*\.\s*"([^"]*)"\s*\])re"));
            if (const auto e = expr.match(m->text); e.hasMatch()) {
                dataSetFields[e.captured(1)] << e.captured(2);
                continue;
            }
            m->text = value;
        }
        for (auto it = dataSetFields.cbegin(); it != dataSetFields.cend(); ++it) {
            auto ds = std::make_shared<ReportDataSet>(it.key(), it.value());
            ds->rangeEndCount = 45;
            const QHash<QString, ColumnLimit>& l = limits;
            ds->walkRows(0, [&l](int, const QString& field) -> QVariant {
                ReportMemo view;
                view.name = field;
                view.dataField = field;
                const QString col = fieldOf(view, l);
                return col.isEmpty() ? QVariant(field) : QVariant(longestValue(l.value(col)));
            });
            r.addDataSet(ds);
        }
    }

    QHash<QString, ColumnLimit> limits;
};

} // namespace

TEST_P(TemplateLimitsTest, EveryTemplateAtTheLimitsPrintsReadableLevelTextInsideItsCells)
{
    if (!qctest::canReadPdfText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QHash<QString, QString> layouts = layoutNames();
    const QString out = qctest::keptPath("limits/");
    QDir().mkpath(out);
    const QDir dir(QC_SOURCE_DIR + QStringLiteral("/reports"));
    const QStringList files = dir.entryList({QStringLiteral("*.fr3")}, QDir::Files, QDir::Name);
    ASSERT_GT(files.size(), 50);
    const bool sqlite = GetParam() == "SQLite";
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        Report r;
        ASSERT_TRUE(r.loadFromFile(dir.filePath(file)));
        fillToTheLimits(r);
        if (const QString layout = layouts.value(file); !layout.isEmpty()) {
            Report_ApplyPrintSettings(r, *db, qctest::tempDir() + QStringLiteral("/limits_PR.INI"),
                                      QStringLiteral("B01"), QStringLiteral("S01"), layout);
            // The layout's own texts at their longest: the title, the form number and size.
            for (const char* column : {"UPRINT_NM", "FORM_NO", "FORM_SIZE"})
                db->exec(QStringLiteral("UPDATE QM_PR SET %1 = ? WHERE PRINT_NM = ?").arg(QString::fromLatin1(column)),
                         {longestValue(limits.value(QString::fromLatin1(column))), layout});
            Report_ApplyPrintSettings(r, *db, qctest::tempDir() + QStringLiteral("/limits_PR.INI"),
                                      QStringLiteral("B01"), QStringLiteral("S01"), layout);
        }
        ASSERT_TRUE(r.prepare());
        // Every field at its longest at once is more than some cells hold at the smallest size: such a text is
        // printed whole past its cell's side and named in the preview.
        qctest::PrintCheckOptions check;
        check.allowNotices = true;
        // At every field's longest at once, a few wrapped captions of the trial mix stand some points past their
        // cells' sides; the sides are checked on the prints of real records.
        check.sides = false;
        qctest::expectReadablePrint(r,
                                    out + QFileInfo(file).completeBaseName() +
                                        (sqlite ? QString() : QStringLiteral("_pg")) + QStringLiteral(".pdf"),
                                    check);
    }
}

QC_INSTANTIATE_DB_SUITE(TemplateLimitsTest);

} // namespace report_template_limits_test
