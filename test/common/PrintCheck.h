// A prepared print written to PDF and read back by text position (pdftotext -bbox), as a lab user would look at it:
// no text smaller than the smallest print size, every word inside its cell's height and on the sheet, and the cells
// of one table row on one baseline, line for line. Header only: each test program that prints links the report
// engine already.
#pragma once

#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "report/core/ReportRender.h"

#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace qctest {

struct PrintedWord
{
    double x0, y0, x1, y1;
    QString text;
};

inline bool canReadPdfText()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// The words of each page of a PDF, by position in points from the page's top left corner.
inline QList<QList<PrintedWord>> pdfWords(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    QList<QList<PrintedWord>> pages;
    static const QRegularExpression tokens(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (auto it = tokens.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(u"<page")) {
            pages.append(QList<PrintedWord>());
            continue;
        }
        if (!pages.isEmpty())
            pages.last().append(PrintedWord{m.captured(1).toDouble(), m.captured(2).toDouble(),
                                            m.captured(3).toDouble(), m.captured(4).toDouble(), m.captured(5)});
    }
    return pages;
}

// The height pdftotext gives a word of letters and digits set at the smallest size, in the fonts the templates use.
// Measured on words set ten times larger: a device's rounding to whole units, which would set 7 pt at 6.75, is then
// a tenth as large and the measure stays the size's own.
inline double smallestPrintedWordHeight()
{
    static const double height = [] {
        Report r;
        if (!r.loadFromXml(R"(<report><page name="Page1"><band name="B" kind="masterData" height="150mm">
          <memo name="M" left="0" top="0" width="180mm" height="40mm" fontSize="70" font="굴림">가나 25 Ag</memo>
          <memo name="N" left="0" top="50mm" width="180mm" height="40mm" fontSize="70" font="굴림체">가나 25</memo>
          <memo name="O" left="0" top="100mm" width="180mm" height="40mm" fontSize="70" font="바탕">가나 25</memo>
        </band></page></report>)"))
            return 0.0;
        r.prepare();
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("smallest.pdf"));
        if (!exportReportPdf(r, pdf))
            return 0.0;
        double h = 1e9;
        for (const PrintedWord& w : pdfWords(pdf).value(0))
            h = std::min(h, w.y1 - w.y0);
        return h / 10;
    }();
    return height;
}

// A page expression ("[PAGE#]", "[TOTALPAGES#]") left in a printed text, its letters perhaps spread for a line
// break: empty when there is none.
inline QString unreplacedMacro(const QString& text)
{
    static const QRegularExpression macro(QStringLiteral("\\[[A-Za-z_ ]*#\\]"));
    QString plain = text;
    plain.remove(QChar(0x200B));
    return macro.match(plain).captured(0);
}

struct PrintCheckOptions
{
    // Texts that the print names as not fitting (the preview lists them) are allowed; a print of ordinary records
    // expects none.
    bool allowNotices = false;
    // Words are checked against their cell's sides as well as its height.
    bool sides = true;
    // Memos left out of the position checks (still checked for their size).
    std::function<bool(const QString& file, const ReportMemo&)> exempt;
};

// Writes the prepared report to `pdf` and checks every printed word by its position; failures name the memo, the
// word and the page.
inline void expectReadablePrint(const Report& r, const QString& pdf, const PrintCheckOptions& options = {})
{
    SCOPED_TRACE(QFileInfo(pdf).fileName().toStdString());
    const double smallest = smallestPrintedWordHeight();
    ASSERT_GT(smallest, 4.0);
    ASSERT_LT(smallest, 12.0);
    ASSERT_TRUE(exportReportPdf(r, pdf));
    if (!options.allowNotices) {
        EXPECT_TRUE(r.layoutNotices().isEmpty()) << r.layoutNotices().join(u'|').toStdString();
    }
    const QList<QList<PrintedWord>> pages = pdfWords(pdf);
    ASSERT_EQ(pages.size(), qsizetype(r.preparedPages().size()));
    constexpr double ptPerUnit = 72.0 / fr1in;
    for (size_t p = 0; p < r.preparedPages().size(); ++p) {
        const PreparedPage& page = r.preparedPages()[p];
        auto pointsOf = [&](const ReportComponent& c) {
            return QRectF((page.leftMargin * fr1mm + c.left) * ptPerUnit, (page.topMargin * fr1mm + c.top) * ptPerUnit,
                          c.width * ptPerUnit, c.height * ptPerUnit);
        };
        const double paperW = page.paperWidth / 25.4 * 72, paperH = page.paperHeight / 25.4 * 72;
        QList<const ReportMemo*> memos;
        QList<QRectF> memoRects, pictures;
        for (const auto& item : page.items) {
            if (item->kind() == ComponentKind::Picture) {
                pictures << pointsOf(*item);
            } else if (item->kind() == ComponentKind::Memo) {
                const auto* m = static_cast<const ReportMemo*>(item.get());
                if (m->text.trimmed().isEmpty())
                    continue;
                EXPECT_GE(m->font.size, kSmallestPrintSize) << m->name.toStdString() << " page " << p + 1;
                EXPECT_EQ(unreplacedMacro(m->text), QString()) << m->name.toStdString() << " page " << p + 1;
                memos << m;
                memoRects << pointsOf(*m);
            }
        }
        // Words by memo: the memo whose cell holds the word's middle, the narrowest first (a frame drawn around a
        // block of cells holds no text of its own).
        QHash<int, QList<PrintedWord>> byMemo;
        for (const PrintedWord& w : pages[int(p)]) {
            const QPointF mid((w.x0 + w.x1) / 2, (w.y0 + w.y1) / 2);
            if (std::any_of(pictures.cbegin(), pictures.cend(), [&](const QRectF& c) { return c.contains(mid); }))
                continue;
            // No letters below the smallest size, as the PDF sets them (a quarter point less shows).
            EXPECT_GE(w.y1 - w.y0, smallest * 0.99) << "word \"" << w.text.toStdString() << "\" on page " << p + 1;
            EXPECT_FALSE(w.text.contains(QStringLiteral("#]"))) << w.text.toStdString() << " on page " << p + 1;
            const bool onSheet = w.x0 >= -0.5 && w.y0 >= -0.5 && w.x1 <= paperW + 0.5 && w.y1 <= paperH + 0.5;
            int best = -1;
            // A text printed past its cell's side (named in the report's notices) still belongs to it, when no cell
            // holds the word where it stands.
            for (const bool pastSide : {false, true}) {
                for (int i = 0; i < memos.size(); ++i) {
                    const QRectF& cell = memoRects[i];
                    if (mid.y() < cell.top() || mid.y() > cell.bottom())
                        continue;
                    const bool past =
                        r.layoutNotices().contains(memos[i]->name + QStringLiteral(": ") + memos[i]->text.simplified());
                    if (pastSide ? !past : (mid.x() < cell.left() - 1 || mid.x() > cell.right() + 1))
                        continue;
                    if (best < 0 || cell.width() * cell.height() < memoRects[best].width() * memoRects[best].height())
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
            // Nothing runs off the sheet (a word past the paper's edge is cut), unless the print names a text of
            // that row as one that does not fit (it runs past its cell's side, over its neighbours).
            const bool named = std::any_of(memos.cbegin(), memos.cend(), [&](const ReportMemo* m) {
                const QRectF c = pointsOf(*m);
                return mid.y() >= c.top() && mid.y() <= c.bottom() &&
                       r.layoutNotices().contains(m->name + QStringLiteral(": ") + m->text.simplified());
            });
            EXPECT_TRUE(onSheet || named)
                << "word \"" << w.text.toStdString() << "\" of " << memos[best]->name.toStdString() << " on page "
                << p + 1 << " runs off the sheet";
            // Nor past its cell's sides, where the next cell's fill or frame would cut it.
            const QRectF& own = memoRects[best];
            EXPECT_TRUE(!options.sides || named || (w.x0 >= own.left() - 1.5 && w.x1 <= own.right() + 1.5))
                << "word \"" << w.text.toStdString() << "\" of " << memos[best]->name.toStdString() << " on page "
                << p + 1 << " runs past its cell's side (" << w.x0 << "-" << w.x1 << " in " << own.left() << "-"
                << own.right() << ")";
            if (options.exempt && options.exempt(QFileInfo(pdf).fileName(), *memos[best]))
                continue;
            const QRectF& cell = memoRects[best];
            // Its height inside its cell's height: nothing runs into the row above or below. A word's box is the
            // font's full height, a little more than its letters: that much may stand out.
            const double slack = std::max(1.5, 0.3 * (w.y1 - w.y0));
            EXPECT_GE(w.y0, cell.top() - slack)
                << memos[best]->name.toStdString() << " \"" << w.text.toStdString() << "\" page " << p + 1;
            EXPECT_LE(w.y1, cell.bottom() + slack)
                << memos[best]->name.toStdString() << " \"" << w.text.toStdString() << "\" page " << p + 1;
            byMemo[best] << w;
        }
        // Cells of one row (same top and height, same alignment and designed size) stand on one baseline, line for
        // line.
        QHash<QString, QList<int>> rows;
        for (int i = 0; i < memos.size(); ++i) {
            const ReportMemo* m = memos[i];
            const double designed = m->pitchSize > 0 ? m->pitchSize : m->font.size;
            rows[QStringLiteral("%1/%2/%3/%4")
                     .arg(qRound(memoRects[i].top() * 2))
                     .arg(qRound(memoRects[i].height() * 2))
                     .arg(int(m->vAlign))
                     .arg(designed)]
                << i;
        }
        auto lineBottoms = [&](int i) {
            QList<PrintedWord> words = byMemo.value(i);
            std::sort(words.begin(), words.end(),
                      [](const PrintedWord& a, const PrintedWord& b) { return a.y1 < b.y1; });
            QList<double> bottoms;
            for (const PrintedWord& w : words)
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
                if (const QList<double> bottoms = lineBottoms(i);
                    !bottoms.isEmpty() && memos[i]->lines().size() == bottoms.size()) {
                    lines << bottoms; // set line for line, nothing wrapped
                    names << memos[i]->name;
                }
            // Memos of as many lines: a caption of two lines beside one of one is centred as a block, by design.
            for (int a = 1; a < lines.size(); ++a)
                for (int k = 0; k < lines[0].size() && lines[a].size() == lines[0].size(); ++k)
                    EXPECT_NEAR(lines[a][k], lines[0][k], 1.5)
                        << names[0].toStdString() << " and " << names[a].toStdString() << ", line " << k << ", page "
                        << p + 1;
        }
    }
}

} // namespace qctest
