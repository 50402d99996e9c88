/*
 * Writes a report's prepared pages to paged devices, PDF, image files, plain text and Excel
 * workbooks. PDF and printing share one painting loop, while text and workbooks share a step that
 * turns the positions of a page's memos back into lines, so pictures do not reach them. The pages
 * are only read here and must be laid out beforehand. Without pages, painting and images fail with
 * a message, but the text export writes an empty file.
 */
#include "report/core/ReportExport.h"

#include "report/core/ReportRender.h"

#include <QFileInfo>
#include <QHash>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
#include <xlsxwriter.h>

namespace {

// The orientation comes from the paper's dimensions, not from the page's landscape flag.
// QPageLayout turns the size itself for landscape, so it is given the portrait size: paper 297
// wide and 210 high becomes 210 x 297 with Landscape. Passing 297 x 210 with Landscape would turn
// it back upright.
QPageLayout layoutOf(const PreparedPage& page)
{
    const bool landscape = page.paperWidth > page.paperHeight;
    const QSizeF portrait =
        landscape ? QSizeF(page.paperHeight, page.paperWidth) : QSizeF(page.paperWidth, page.paperHeight);
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

// Page 3 of 5 for "out/report.v2.png" gives "out/report.v2_3.png", since only the part after the
// last dot counts as the extension. A bare "a.png" comes back as "./a_1.png".
QString pageFileName(const QString& fileName, int page, int count)
{
    if (count <= 1)
        return fileName;
    const QFileInfo fi(fileName);
    const QString suffix = fi.suffix().isEmpty() ? QString() : "." + fi.suffix();
    return fi.path() + "/" + fi.completeBaseName() + "_" + QString::number(page) + suffix;
}

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

} // namespace

// A negative or too large "to" means the last page and a negative "from" the first; if nothing
// remains between them, the device is left untouched.
bool paintReportPages(const Report& report, QPagedPaintDevice& device, int from, int to, QString* error)
{
    const auto& pages = report.preparedPages();
    if (to < 0 || to >= int(pages.size()))
        to = int(pages.size()) - 1;
    from = std::max(0, from);
    if (pages.empty() || from > to) {
        setError(error, QStringLiteral("출력할 페이지가 없습니다!"));
        return false;
    }
    // The layout has to be in place before the painter begins, because beginning opens the first
    // page; for later pages it is likewise set before newPage().
    device.setPageLayout(layoutOf(pages[from]));
    QPainter painter;
    if (!painter.begin(&device)) {
        setError(error, QStringLiteral("출력장치를 열 수 없습니다!"));
        return false;
    }
    const double dpi = device.logicalDpiX();
    for (int i = from; i <= to; ++i) {
        if (i > from) {
            device.setPageLayout(layoutOf(pages[i]));
            if (!device.newPage()) {
                painter.end();
                setError(error, QStringLiteral("출력장치에 페이지를 추가할 수 없습니다!"));
                return false;
            }
        }
        renderPreparedPage(painter, pages[i], dpi);
    }
    return painter.end();
}

bool exportReportPdf(const Report& report, const QString& fileName, QString* error)
{
    QPdfWriter writer(fileName);
    writer.setResolution(600);
    writer.setCreator(QStringLiteral("QC"));
    writer.setTitle(QFileInfo(fileName).completeBaseName());
    if (!paintReportPages(report, writer, 0, -1, error)) {
        if (error && error->isEmpty())
            *error = QStringLiteral("파일을 저장할 수 없습니다!\n%1").arg(fileName);
        return false;
    }
    return true;
}

QStringList exportReportImages(const Report& report, const QString& fileName, const char* format, double dpi,
                               QString* error)
{
    QStringList written;
    const auto& pages = report.preparedPages();
    const int count = int(pages.size());
    for (int i = 0; i < count; ++i) {
        const QString name = pageFileName(fileName, i + 1, count);
        const QImage img = renderPageImage(pages[i], dpi);
        // One failed page makes the whole call return an empty list, although files already saved
        // for earlier pages stay on disk.
        if (!img.save(name, format, 90)) {
            setError(error, QStringLiteral("파일을 저장할 수 없습니다!\n%1").arg(name));
            return {};
        }
        written.append(name);
    }
    if (written.isEmpty())
        setError(error, QStringLiteral("출력할 페이지가 없습니다!"));
    return written;
}

QList<QStringList> preparedPageTextRows(const PreparedPage& page)
{
    struct Text
    {
        double top, left;
        QString text;
    };
    std::vector<Text> texts;
    for (const auto& item : page.items) {
        // Blank memos are dropped, so a text's place in its row counts only the texts kept before
        // it: with an empty second memo, the third one lands in the second column of the
        // worksheet.
        if (item->kind() != ComponentKind::Memo)
            continue;
        const auto& m = static_cast<const ReportMemo&>(*item);
        if (!m.text.trimmed().isEmpty())
            texts.push_back({m.top, m.left, m.text});
    }
    std::stable_sort(texts.begin(), texts.end(), [](const Text& a, const Text& b) {
        if (std::abs(a.top - b.top) > 0.5 * fr1mm)
            return a.top < b.top;
        return a.left < b.left;
    });
    QList<QStringList> rows;
    double rowTop = -1e9;
    for (const Text& t : texts) {
        // Tops are compared with the first text of the line, not with the previous text, so small
        // steps cannot add up within one line.
        if (rows.isEmpty() || std::abs(t.top - rowTop) > 0.5 * fr1mm) {
            rows.append(QStringList());
            rowTop = t.top;
        }
        rows.last().append(t.text);
    }
    return rows;
}

bool exportReportText(const Report& report, const QString& fileName, QString* error)
{
    QString out;
    const auto& pages = report.preparedPages();
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0)
            out += QChar('\f');
        for (const QStringList& row : preparedPageTextRows(pages[i])) {
            QStringList flat;
            for (const QString& t : row)
                flat.append(QString(t).replace('\n', ' '));
            out += flat.join(QStringLiteral("  ")) + '\n';
        }
    }
    // QSaveFile replaces the target only on commit(), so a failed export leaves an existing file
    // as it was.
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(out.toUtf8()) < 0 || !f.commit()) {
        setError(error, QStringLiteral("파일을 저장할 수 없습니다!\n%1").arg(fileName));
        return false;
    }
    return true;
}

// "1,234.50" gives 1234.5 with the format "#,##0.00". "1,23" stays text because a group after a
// comma needs three digits, and "0.50" passes the leading zero test because its whole part is a
// single digit.
std::optional<XlsxNumber> xlsxNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^([-+]?)(\\d{1,3}(?:,\\d{3})+|\\d+)(?:\\.(\\d+))?$"));
    const QString t = text.trimmed();
    const QRegularExpressionMatch m = number.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    const QString whole = m.captured(2);
    const QString decimals = m.captured(3);
    if (whole.size() > 1 && whole.startsWith(u'0'))
        return std::nullopt; // a code, not a quantity
    if (QString(whole).remove(u',').size() + decimals.size() > 15)
        return std::nullopt; // beyond what a spreadsheet number keeps exactly
    bool ok = false;
    const double value = QString(t).remove(u',').toDouble(&ok);
    if (!ok)
        return std::nullopt;
    QString format = whole.contains(u',') ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (!decimals.isEmpty())
        format += u'.' + QString(decimals.size(), u'0');
    return XlsxNumber{value, format};
}

bool exportReportXlsx(const Report& report, const QString& fileName, QString* error)
{
    const QByteArray path = QFile::encodeName(fileName);
    lxw_workbook* wb = workbook_new(path.constData());
    if (!wb) {
        setError(error, QStringLiteral("파일을 저장할 수 없습니다!\n%1").arg(fileName));
        return false;
    }
    // One format per number pattern, so that a cell shows the decimals the report printed ("2.60", not "2.6").
    QHash<QString, lxw_format*> formats;
    auto formatOf = [&](const QString& pattern) {
        // A new key starts as a null pointer, which marks a format still to be created. The
        // workbook owns the formats.
        lxw_format*& f = formats[pattern];
        if (!f) {
            f = workbook_add_format(wb);
            format_set_num_format(f, pattern.toUtf8().constData());
        }
        return f;
    };
    const auto& pages = report.preparedPages();
    for (size_t i = 0; i < pages.size(); ++i) {
        const QByteArray sheetName = QString::number(i + 1).toUtf8();
        lxw_worksheet* ws = workbook_add_worksheet(wb, sheetName.constData());
        const auto rows = preparedPageTextRows(pages[i]);
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c) {
                if (const auto n = xlsxNumber(rows[r][c])) {
                    worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), n->value, formatOf(n->format));
                    continue;
                }
                const QByteArray text = rows[r][c].toUtf8();
                worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), text.constData(), nullptr);
            }
    }
    // A workbook needs at least one sheet, so a report without pages still gives a file that
    // opens.
    if (pages.empty())
        workbook_add_worksheet(wb, nullptr);
    // The file is written at this point, and closing frees the workbook and its formats even on
    // failure, so wb must not be used afterwards.
    if (workbook_close(wb) != LXW_NO_ERROR) {
        setError(error, QStringLiteral("파일을 저장할 수 없습니다!\n%1").arg(fileName));
        return false;
    }
    return true;
}
