// Lays a template out into prepared pages: page header and footer on every page, data bands once per record of
// their data set (or row count), child bands after their parents, and the built-in behaviours of the template.
#include "report/core/Report.h"
#include "report/core/ReportRender.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int kMaxRecords = 1000000; // a data set that never ends must not hang the program

const QLatin1String kTotalPages("[TOTALPAGES#]");

// A printed memo that names the number of sheets, known only when the whole report is laid out: its text and font as
// they were before it was fitted to its cell, so that it is fitted again with the number in place.
struct PageCountMemo
{
    ReportMemo* memo = nullptr;
    QString text;
    ReportFont font;
    bool wordWrap = true;
    double pitchSize = 0;
};

class Engine
{
public:
    Engine(Report& report, std::vector<PreparedPage>& out, size_t firstPage, std::vector<PageCountMemo>& pageCounts)
        : m_report(report), m_out(out), m_firstPage(firstPage), m_pageCounts(pageCounts)
    {}

    void run(ReportPage& page)
    {
        m_page = &page;
        m_bands = page.bands();
        m_pageFooter = bandOf(BandKind::PageFooter);
        m_pageHeader = bandOf(BandKind::PageHeader);
        newPage();
        if (ReportBand* title = bandOf(BandKind::ReportTitle))
            printChain(title);
        for (int i = 0; i < m_bands.size(); ++i) {
            ReportBand* b = m_bands[i];
            if (b->bandKind == BandKind::MasterData)
                runDataBand(i);
        }
        if (ReportBand* summary = bandOf(BandKind::ReportSummary))
            printChain(summary);
        endPage();
    }

private:
    ReportBand* bandOf(BandKind kind) const
    {
        for (ReportBand* b : m_bands)
            if (b->bandKind == kind)
                return b;
        return nullptr;
    }
    ReportBand* bandNamed(const QString& name) const
    {
        if (name.isEmpty())
            return nullptr;
        for (ReportBand* b : m_bands)
            if (b->name.compare(name, Qt::CaseInsensitive) == 0)
                return b;
        return nullptr;
    }
    double footerHeight() const { return m_pageFooter && m_pageFooter->visible ? m_footerHeight : 0.0; }

    // The page footer's height on this sheet, its free text wrapped as it will print: a long site name grows the
    // footer upwards, and the sheet's body ends that much higher.
    double measureFooter()
    {
        if (!m_pageFooter || !m_pageFooter->visible)
            return 0.0;
        std::vector<std::unique_ptr<ReportComponent>> laid;
        layBand(m_pageFooter, laid, m_footerGrows);
        const double h = bandHeight(*m_pageFooter) + growBand(laid);
        m_overflow.clear();
        m_pendingCounts.clear();
        return h;
    }
    double freeSpace() const { return m_page->printableHeight() - footerHeight() - m_curY; }

    void newPage()
    {
        PreparedPage pp;
        pp.paperId = m_page->paperId;
        pp.paperWidth = m_page->paperWidth;
        pp.paperHeight = m_page->paperHeight;
        pp.landscape = m_page->landscape;
        pp.leftMargin = m_page->leftMargin;
        pp.rightMargin = m_page->rightMargin;
        pp.topMargin = m_page->topMargin;
        pp.bottomMargin = m_page->bottomMargin;
        m_out.push_back(std::move(pp));
        m_pageNo = int(m_out.size() - m_firstPage);
        m_curY = 0;
        m_headerBottom = 0;
        m_inPage = true;
        m_footerGrows = true;
        m_footerHeight = measureFooter();
        // Objects placed on the page itself, outside every band (a stamp waiting for its place).
        for (const auto& c : m_page->children())
            if (c->isObject())
                emitObject(*c, 0, c->left);
        m_noBreak = true;
        if (m_pageHeader)
            printChain(m_pageHeader);
        for (ReportBand* h : m_reprintHeaders)
            printChain(h);
        m_noBreak = false;
        m_headerBottom = m_curY;
        // A page header that leaves no room for the grown footer keeps the footer at its designed height: its text
        // is then printed on one line and named in the preview, never over the header's last rows.
        if (m_pageFooter && m_pageFooter->visible && m_footerHeight > m_pageFooter->height &&
            m_curY > m_page->printableHeight() - m_footerHeight) {
            m_footerGrows = false;
            m_footerHeight = measureFooter();
        }
    }

    void endPage()
    {
        if (!m_inPage)
            return;
        if (m_pageFooter) {
            runBehaviour(*m_pageFooter);
            if (m_pageFooter->visible)
                printBand(m_pageFooter, true);
        }
        m_inPage = false;
    }

    void pageBreak()
    {
        endPage();
        newPage();
    }

    // A band and the chain of children it names. The chain is the order of the template's sections: a band a print
    // hides (the section of a test not run) leaves out itself only, and the sections after it still print.
    void printChain(ReportBand* band)
    {
        int guard = 0;
        while (band && guard++ < 1000) {
            runBehaviour(*band);
            if (band->visible)
                printBand(band, false);
            band = bandNamed(band->childName);
        }
    }

    double bandHeight(const ReportBand& band) const
    {
        double h = band.height;
        if (band.stretch)
            for (const auto& c : band.children())
                if (c->visible && c->isObject())
                    h = std::max(h, c->bottom());
        return h;
    }

    void printBand(ReportBand* band, bool isFooter)
    {
        // The band laid out first on its own: free text that wraps in a taller cell makes the band taller, and the
        // taller band is what must fit on the rest of the sheet.
        std::vector<std::unique_ptr<ReportComponent>> laid;
        layBand(band, laid, !isFooter || m_footerGrows);
        const double grown = growBand(laid);
        double h = bandHeight(*band) + grown;
        if (isFooter) {
            // The footer stands on the sheet's foot, grown upwards by its wrapped lines.
            m_curY = m_page->printableHeight() - h;
        } else {
            if (!m_noBreak && h > freeSpace() && m_curY > m_headerBottom) {
                pageBreak();
                laid.clear();
                layBand(band, laid, true);
                h = bandHeight(*band) + growBand(laid);
            }
            // A band whose wrapped text would make it taller than a sheet holds cannot continue anywhere: it keeps
            // its designed height, and what does not fit is printed on one line at the smallest size and named in
            // the preview, rather than over the page footer.
            if (h > bandHeight(*band) && h > freeSpace()) {
                laid.clear();
                layBand(band, laid, false);
                m_grown.clear();
                h = bandHeight(*band);
            }
        }
        for (auto& item : laid) {
            item->top += m_curY;
            if (item->kind() == ComponentKind::Memo && m_overflow.contains(item.get()))
                m_report.addLayoutNotice(item->name + QStringLiteral(": ") +
                                         static_cast<const ReportMemo&>(*item).text.simplified());
            keepPageCount(item.get());
            m_out.back().items.push_back(std::move(item));
        }
        m_overflow.clear();
        m_pendingCounts.clear();
        m_curY += h;
    }

    // The band's objects at the band's own top (0), fitted to their cells.
    void layBand(ReportBand* band, std::vector<std::unique_ptr<ReportComponent>>& out, bool mayGrow)
    {
        m_overflow.clear();
        m_pendingCounts.clear();
        // Flowing objects of a row stand right after the visible one before them. A data band's views print the
        // field they are bound to, of the record the band prints.
        ReportDataSet* records = band->dataSet.isEmpty() ? nullptr : m_report.dataSet(band->dataSet);
        QHash<qint64, double> rowRight;
        for (const auto& c : band->children()) {
            if (!c->isObject())
                continue;
            double left = c->left;
            if (c->flowLeft && c->visible) {
                const qint64 row = qRound64(c->top * 100);
                const auto it = rowRight.constFind(row);
                if (it != rowRight.constEnd())
                    left = *it;
                rowRight[row] = left + c->width;
            }
            if (auto copy = makeObject(*c, m_curY, left, records, mayGrow))
                out.push_back(std::move(copy));
        }
    }

    // Free text grown taller by its wrapped lines: the cells of its row grow with it and whatever stands below it in
    // the band moves down, so that rows keep their frames and nothing prints over the next row. Returns what the band
    // grew by.
    double growBand(std::vector<std::unique_ptr<ReportComponent>>& items)
    {
        const QHash<const ReportComponent*, double> grown = std::exchange(m_grown, {});
        if (grown.isEmpty())
            return 0;
        // The rows that grew, by their designed bottom (top to bottom), each by its tallest memo.
        QMap<qint64, double> rows;
        for (const auto& item : items)
            if (grown.contains(item.get())) {
                const qint64 bottom = qRound64((item->top + grown.value(item.get())) * 10);
                rows[bottom] = std::max(rows.value(bottom), item->height - grown.value(item.get()));
            }
        constexpr double eps = 0.5;
        double total = 0;
        for (auto row = rows.cbegin(); row != rows.cend(); ++row) {
            const double bottom = row.key() / 10.0 + total, by = row.value();
            for (auto& item : items) {
                const bool own = grown.contains(item.get());
                const double itemBottom = item->top + (own ? grown.value(item.get()) : item->height);
                if (item->top >= bottom - eps)
                    item->top += by; // below the row
                else if (itemBottom >= bottom - eps)
                    item->height = itemBottom + by - item->top; // a cell or rule of the row reaches its new bottom
            }
            total += by;
        }
        return total;
    }

    std::unique_ptr<ReportComponent> makeObject(const ReportComponent& design, double y, double left,
                                                ReportDataSet* records, bool mayGrow)
    {
        auto copy = design.clone();
        copy->left = left;
        runBehaviour(*copy, y);
        if (!copy->visible)
            return nullptr;
        if (copy->kind() == ComponentKind::Memo) {
            auto& m = static_cast<ReportMemo&>(*copy);
            if (records && !m.dataField.isEmpty())
                m.text = records->value(m.dataField).toString();
            else if (m.allowExpressions && m.text.contains('['))
                m.text = expand(m.text);
            if (m.allowExpressions && m.text.contains(kTotalPages)) {
                // Laid out with a number of three figures in its place, fitted again once the count is known.
                m_pendingCounts.insert(copy.get(), PageCountMemo{&m, m.text, m.font, m.wordWrap, m.pitchSize});
                m.text.replace(kTotalPages, QStringLiteral("999"));
            }
            if (m.autoWidth) {
                // Its width follows its text: it never wraps (a width measured here may be a hair short on a printer).
                m.wordWrap = false;
                fitMemoText(m);
                m.width = memoTextWidth(m);
            } else {
                const double designed = m.height;
                switch (fitMemoText(m, mayGrow)) {
                case MemoFit::Grown:
                    m_grown.insert(copy.get(), designed);
                    break;
                case MemoFit::Overflow:
                    m_overflow.insert(copy.get());
                    break;
                default:
                    break;
                }
            }
        }
        return copy;
    }

    void emitObject(const ReportComponent& design, double y, double left, ReportDataSet* records = nullptr)
    {
        auto copy = makeObject(design, y, left, records, false);
        if (!copy)
            return;
        copy->top += y;
        if (copy->kind() == ComponentKind::Memo && m_overflow.contains(copy.get()))
            m_report.addLayoutNotice(copy->name + QStringLiteral(": ") +
                                     static_cast<const ReportMemo&>(*copy).text.simplified());
        m_overflow.clear();
        keepPageCount(copy.get());
        m_pendingCounts.remove(copy.get());
        m_out.back().items.push_back(std::move(copy));
    }

    QString expand(const QString& text) const
    {
        static const QRegularExpression field(QStringLiteral(R"re(\[\s*([^\[\]"]+?)\s*\.\s*"([^"]*)"\s*\])re"));
        QString out = text;
        out.replace(QLatin1String("[PAGE#]"), QString::number(m_pageNo));
        out.replace(QLatin1String("[DATE]"), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        if (!out.contains('"'))
            return out;
        QString result;
        qsizetype last = 0;
        auto it = field.globalMatch(out);
        while (it.hasNext()) {
            const auto m = it.next();
            result += out.mid(last, m.capturedStart() - last);
            ReportDataSet* ds = m_report.dataSet(m.captured(1));
            result += ds ? ds->value(m.captured(2)).toString() : m.captured(0);
            last = m.capturedEnd();
        }
        result += out.mid(last);
        return result;
    }

    // A memo naming the number of sheets, printed: kept until the number is known.
    void keepPageCount(const ReportComponent* item)
    {
        if (const auto it = m_pendingCounts.constFind(item); it != m_pendingCounts.constEnd())
            m_pageCounts.push_back(*it);
    }

    // The built-in behaviours a template may name in onBeforePrint.
    void runBehaviour(ReportComponent& c, double y = 0)
    {
        const QString& b = c.onBeforePrint;
        if (b.isEmpty())
            return;
        if (b.compare(QLatin1String("StampOnBeforePrint"), Qt::CaseInsensitive) == 0) {
            bool ok = false;
            const double cm =
                c.kind() == ComponentKind::Picture ? static_cast<ReportPicture&>(c).url.trimmed().toDouble(&ok) : 0.0;
            if (ok)
                c.top = cm * fr1cm - y;
        } else if (b.compare(QLatin1String("ShowWithChildIfRoom"), Qt::CaseInsensitive) == 0) {
            if (c.kind() != ComponentKind::Band)
                return;
            auto& band = static_cast<ReportBand&>(c);
            ReportBand* child = bandNamed(band.childName);
            const double need = band.height + (child ? child->height : 0.0);
            if (freeSpace() >= need && band.tag != -1) {
                band.visible = true;
                if (child)
                    child->visible = true;
            }
        } else if (b.compare(QLatin1String("FillToPageBottom"), Qt::CaseInsensitive) == 0) {
            c.height = std::max(0.0, m_page->printableHeight() - y - 0.5 * fr1cm);
        } else if (b.compare(QLatin1String("FirstPageOnly"), Qt::CaseInsensitive) == 0) {
            c.visible = m_pageNo == 1;
        }
    }

    // Data band at position i of the page, with its header (the header band right before it), its footer (right
    // after it) and the detail bands that follow it up to the next master band.
    void runDataBand(int i)
    {
        ReportBand* master = m_bands[i];
        ReportBand* header = headerBefore(i);
        ReportBand* footer = footerAfter(i);
        QList<int> details;
        for (int j = i + 1; j < m_bands.size() && m_bands[j]->bandKind != BandKind::MasterData; ++j)
            if (m_bands[j]->bandKind == BandKind::DetailData)
                details.append(j);

        int records = 0;
        forEachRecord(master, [&](int n) {
            if (n == 0 && header) {
                printChain(header);
                if (header->reprintOnNewPage)
                    m_reprintHeaders.append(header);
            }
            if (n > 0 && master->startNewPage)
                pageBreak();
            printChain(master);
            for (int d : details)
                runDetail(d);
            ++records;
        });
        if (header)
            m_reprintHeaders.removeAll(header);
        if (records > 0 && footer)
            printChain(footer);
    }

    void runDetail(int i)
    {
        ReportBand* detail = m_bands[i];
        ReportBand* header = headerBefore(i);
        ReportBand* footer = footerAfter(i);
        int records = 0;
        forEachRecord(detail, [&](int n) {
            if (n == 0 && header)
                printChain(header);
            printChain(detail);
            ++records;
        });
        if (records > 0 && footer)
            printChain(footer);
    }

    template <typename F> void forEachRecord(ReportBand* band, F&& fn)
    {
        if (!band->dataSet.isEmpty()) {
            ReportDataSet* ds = m_report.dataSet(band->dataSet);
            if (!ds)
                return;
            ds->first();
            for (int n = 0; n < kMaxRecords && !ds->eof(); ++n) {
                fn(n);
                ds->next();
            }
            return;
        }
        for (int n = 0; n < band->rowCount && n < kMaxRecords; ++n)
            fn(n);
    }

    ReportBand* headerBefore(int i) const
    {
        return i > 0 && m_bands[i - 1]->bandKind == BandKind::Header ? m_bands[i - 1] : nullptr;
    }
    ReportBand* footerAfter(int i) const
    {
        for (int j = i + 1; j < m_bands.size(); ++j) {
            const BandKind k = m_bands[j]->bandKind;
            if (k == BandKind::Footer)
                return m_bands[j];
            if (k != BandKind::DetailData && k != BandKind::Child)
                return nullptr;
        }
        return nullptr;
    }

    Report& m_report;
    std::vector<PreparedPage>& m_out;
    ReportPage* m_page = nullptr;
    QList<ReportBand*> m_bands;
    QList<ReportBand*> m_reprintHeaders;
    ReportBand* m_pageFooter = nullptr;
    ReportBand* m_pageHeader = nullptr;
    double m_curY = 0;
    double m_headerBottom = 0;
    double m_footerHeight = 0;
    bool m_footerGrows = true; // the page footer's free text may wrap and grow the footer on this sheet
    int m_pageNo = 0;
    bool m_inPage = false;
    bool m_noBreak = false;
    size_t m_firstPage = 0;
    QHash<const ReportComponent*, double> m_grown; // memos laid out taller than designed, with their designed height
    QSet<const ReportComponent*> m_overflow;       // memos whose text does not fit at the smallest size
    QHash<const ReportComponent*, PageCountMemo> m_pendingCounts; // laid-out memos naming the number of sheets
    std::vector<PageCountMemo>& m_pageCounts;                     // printed ones, filled in when it is known
};

} // namespace

bool Report::prepare(bool append)
{
    if (!append) {
        m_prepared.clear();
        m_layoutNotices.clear();
    }
    const size_t firstNew = m_prepared.size();
    bool any = false;
    std::vector<PageCountMemo> pageCounts;
    for (const auto& p : m_pages) {
        if (!p->visible)
            continue;
        Engine engine(*this, m_prepared, firstNew, pageCounts);
        engine.run(*p);
        any = true;
    }
    // The number of sheets, known only now, set into the text as designed and fitted to its cell.
    const QString total = QString::number(m_prepared.size());
    for (PageCountMemo& c : pageCounts) {
        ReportMemo& m = *c.memo;
        m.text = c.text.replace(kTotalPages, total);
        m.font = c.font;
        m.wordWrap = c.wordWrap;
        m.pitchSize = c.pitchSize;
        if (fitMemoText(m, false) == MemoFit::Overflow)
            addLayoutNotice(m.name + QStringLiteral(": ") + m.text.simplified());
    }
    return any;
}
