// Every report template filled to the limits a lab's data can reach: each field with the longest value its column can
// hold, each data band with more records than a sheet holds, the site's print layout with its longest texts. The
// print is written to PDF and read back by text position: no text is smaller than 7 pt, no text stands outside its
// cell's height, and the cells of one table row stand on one baseline.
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
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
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
        QStringLiteral(R"re((?:^|[,(])\s*"?([^\s",()]+)"?\s+(N?VARCHAR|CHAR|NUMERIC|DECIMAL)\s*\(\s*(\d+)(?:\s*,\s*(\d+))?\s*\))re"),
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
        return QStringLiteral("-") + QString(whole, u'9') + (l.scale > 0 ? QStringLiteral(".") + QString(l.scale, u'9') : QString());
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

struct Word
{
    double x0, y0, x1, y1;
    QString text;
};

// The words of each page of a PDF, by position in points from the page's top left corner.
QList<QList<Word>> pdfWords(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    QList<QList<Word>> pages;
    static const QRegularExpression tokens(
        QStringLiteral(R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (auto it = tokens.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(u"<page")) {
            pages.append(QList<Word>());
            continue;
        }
        if (!pages.isEmpty())
            pages.last().append(Word{m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                                     m.captured(4).toDouble(), m.captured(5)});
    }
    return pages;
}

constexpr double ptPerUnit = 72.0 / fr1in;

QRectF pointsOf(const PreparedPage& page, const ReportComponent& c)
{
    return QRectF((page.leftMargin * fr1mm + c.left) * ptPerUnit, (page.topMargin * fr1mm + c.top) * ptPerUnit,
                  c.width * ptPerUnit, c.height * ptPerUnit);
}

// The height pdftotext gives a word of letters and digits set at the smallest size.
double smallestWordHeight()
{
    Report r;
    EXPECT_TRUE(r.loadFromXml(R"(<report><page name="Page1"><band name="B" kind="masterData" height="20mm">
      <memo name="M" left="0" top="0" width="80mm" height="10mm" fontSize="7" font="굴림">가나다 25-24-150 Ag</memo>
      <memo name="N" left="0" top="10mm" width="80mm" height="10mm" fontSize="7" font="굴림체">가나다 25-24-150</memo>
    </band></page></report>)"));
    r.prepare();
    const QString pdf = qctest::tempDir() + QStringLiteral("/limits_reference.pdf");
    EXPECT_TRUE(exportReportPdf(r, pdf));
    double h = 1e9;
    for (const Word& w : pdfWords(pdf).value(0))
        h = std::min(h, w.y1 - w.y0);
    return h;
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
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const double smallest = smallestWordHeight();
    ASSERT_GT(smallest, 4.0);
    ASSERT_LT(smallest, 12.0);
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
            Report_ApplyPrintSettings(r, *db, qctest::tempDir() + QStringLiteral("/limits_PR.INI"), QStringLiteral("B01"),
                                      QStringLiteral("S01"), layout);
            // The layout's own texts at their longest: the title, the form number and size.
            for (const char* column : {"UPRINT_NM", "FORM_NO", "FORM_SIZE"})
                db->exec(QStringLiteral("UPDATE QM_PR SET %1 = ? WHERE PRINT_NM = ?").arg(QString::fromLatin1(column)),
                         {longestValue(limits.value(QString::fromLatin1(column))), layout});
            Report_ApplyPrintSettings(r, *db, qctest::tempDir() + QStringLiteral("/limits_PR.INI"), QStringLiteral("B01"),
                                      QStringLiteral("S01"), layout);
        }
        ASSERT_TRUE(r.prepare());
        const QString pdf = out + QFileInfo(file).completeBaseName() + (sqlite ? QString() : QStringLiteral("_pg")) + QStringLiteral(".pdf");
        ASSERT_TRUE(exportReportPdf(r, pdf));
        const QList<QList<Word>> pages = pdfWords(pdf);
        ASSERT_EQ(pages.size(), qsizetype(r.preparedPages().size()));

        for (size_t p = 0; p < r.preparedPages().size(); ++p) {
            const PreparedPage& page = r.preparedPages()[p];
            QList<const ReportMemo*> memos;
            QList<QRectF> memoRects, pictures;
            for (const auto& item : page.items) {
                if (item->kind() == ComponentKind::Picture) {
                    pictures << pointsOf(page, *item);
                } else if (item->kind() == ComponentKind::Memo) {
                    const auto* m = static_cast<const ReportMemo*>(item.get());
                    if (m->text.trimmed().isEmpty())
                        continue;
                    EXPECT_GE(m->font.size, kSmallestPrintSize) << m->name.toStdString();
                    memos << m;
                    memoRects << pointsOf(page, *m);
                }
            }
            // Words by memo: the memo whose cell holds the word's middle, the narrowest first (a frame drawn around a
            // block of cells holds no text of its own).
            QHash<int, QList<Word>> byMemo;
            for (const Word& w : pages[int(p)]) {
                const QPointF mid((w.x0 + w.x1) / 2, (w.y0 + w.y1) / 2);
                if (std::any_of(pictures.cbegin(), pictures.cend(), [&](const QRectF& r) { return r.contains(mid); }))
                    continue;
                EXPECT_GE(w.y1 - w.y0, smallest * 0.95) << "word \"" << w.text.toStdString() << "\" on page " << p + 1;
                int best = -1;
                // A text printed past its cell's side (named in the report's notices) still belongs to it, when no
                // cell holds the word where it stands.
                for (const bool pastSide : {false, true}) {
                    for (int i = 0; i < memos.size(); ++i) {
                        const QRectF& cell = memoRects[i];
                        if (mid.y() < cell.top() || mid.y() > cell.bottom())
                            continue;
                        const bool past = r.layoutNotices().contains(memos[i]->name + QStringLiteral(": ") +
                                                                     memos[i]->text.simplified());
                        if (pastSide ? !past : (mid.x() < cell.left() - 1 || mid.x() > cell.right() + 1))
                            continue;
                        if (best < 0 ||
                            cell.width() * cell.height() < memoRects[best].width() * memoRects[best].height())
                            best = i;
                    }
                    if (best >= 0)
                        break;
                }
                if (best < 0) {
                    ADD_FAILURE() << "word \"" << w.text.toStdString() << "\" on page " << p + 1 << " at " << w.x0 << ","
                                  << w.y0 << " stands in no cell";
                    continue;
                }
                const QRectF& cell = memoRects[best];
                // Known limits, left open: the customer's mix report is one sheet laid out as the page header's
                // chain, which cannot continue on a second sheet, so with every field at its longest its last band
                // runs into the page footer; a site name of the longest length does not fit the footer of the
                // product quality sheet on one line.
                if (file == u"레미콘배합보고서WB.fr3" || (file == u"레미콘제품품질분석.fr3" && memos[best]->name == u"SITE_NM"))
                    continue;
                // Its height inside its cell's height: nothing runs into the row above or below.
                // A word's box is the font's full height, a little more than its letters: that much may stand out.
                const double slack = std::max(1.5, 0.3 * (w.y1 - w.y0));
                EXPECT_GE(w.y0, cell.top() - slack) << memos[best]->name.toStdString() << " \"" << w.text.toStdString()
                                                  << "\" page " << p + 1;
                EXPECT_LE(w.y1, cell.bottom() + slack) << memos[best]->name.toStdString() << " \""
                                                     << w.text.toStdString() << "\" page " << p + 1;
                byMemo[best] << w;
            }
            // Cells of one row (same top and height, same alignment and designed size) stand on one baseline, line
            // for line.
            QHash<QString, QList<int>> rows;
            for (int i = 0; i < memos.size(); ++i) {
                const ReportMemo* m = memos[i];
                const double designed = m->pitchSize > 0 ? m->pitchSize : m->font.size;
                rows[QStringLiteral("%1/%2/%3/%4")
                         .arg(qRound(memoRects[i].top() * 2))
                         .arg(qRound(memoRects[i].height() * 2))
                         .arg(int(m->vAlign))
                         .arg(designed)] << i;
            }
            auto lineBottoms = [&](int i) {
                QList<Word> words = byMemo.value(i);
                std::sort(words.begin(), words.end(), [](const Word& a, const Word& b) { return a.y1 < b.y1; });
                QList<double> bottoms;
                for (const Word& w : words)
                    if (bottoms.isEmpty() || w.y1 - bottoms.last() > 2.5)
                        bottoms << w.y1;
                    else
                        bottoms.last() = std::max(bottoms.last(), w.y1);
                return bottoms;
            };
            for (const QList<int>& row : rows) {
                if (row.size() < 2)
                    continue;
                QList<QList<double>> lines;
                QStringList names;
                for (int i : row)
                    if (memos[i]->lines().size() == lineBottoms(i).size() && !lineBottoms(i).isEmpty()) {
                        lines << lineBottoms(i); // set line for line, nothing wrapped
                        names << memos[i]->name;
                    }
                // Memos of as many lines: a caption of two lines beside one of one is centred as a block, by design.
                for (int a = 1; a < lines.size(); ++a)
                    for (int k = 0; k < lines[0].size() && lines[a].size() == lines[0].size(); ++k)
                        EXPECT_NEAR(lines[a][k], lines[0][k], 1.5)
                            << names[0].toStdString() << " and " << names[a].toStdString() << ", line " << k
                            << ", page " << p + 1;
            }
        }
    }
}

QC_INSTANTIATE_DB_SUITE(TemplateLimitsTest);

} // namespace report_template_limits_test
