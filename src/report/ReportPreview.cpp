/*
 * Shows a report's prepared pages one at a time in a dialog, with a toolbar that works on the same
 * report. The view state is m_page and m_zoom: the navigator and zoom actions change one of them
 * and call refresh(), which clamps the page, hands it to ReportPageView and brings the toolbar's
 * boxes into step. The page view keeps a bare pointer into the report's prepared pages, so
 * refresh() has to follow any step that may rebuild or resize them. Failure messages and file
 * names go through two replaceable functions, with Qt's own dialogs as the fallback.
 */
#include "report/ReportPreview.h"

#include "report/ReportPrinting.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "report/core/ReportRender.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// Paints one prepared page at the preview's zoom.
class ReportPageView : public QWidget
{
public:
    // paintEvent fills the whole widget itself, so a background fill by Qt would only be painted
    // over.
    explicit ReportPageView(QWidget* parent) : QWidget(parent) { setAutoFillBackground(false); }

    // Keeps the pointer, not a copy: the page must stay alive until the next call. Null is allowed
    // and leaves an empty grey area.
    void setPage(const PreparedPage* page, double zoom)
    {
        m_page = page;
        m_zoom = zoom;
        if (page) {
            // Pixels per millimetre at 96 dpi times the zoom. A 210 mm wide page at zoom 1 gives
            // 793 whole pixels, and 817 with the border on both sides.
            const double px = 96.0 / 25.4 * zoom;
            setFixedSize(int(page->paperWidth * px) + 2 * kMargin, int(page->paperHeight * px) + 2 * kMargin);
        } else {
            setFixedSize(400, 300);
        }
        // Two pages of the same paper give the same fixed size, which alone causes no repaint, so
        // the new page is asked for explicitly.
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(128, 128, 128));
        if (!m_page)
            return;
        const double px = 96.0 / 25.4 * m_zoom;
        const QRectF paper(kMargin, kMargin, m_page->paperWidth * px, m_page->paperHeight * px);
        // The shadow goes first and lies 3 pixels to the right and down; the white paper then
        // covers all of it but those two edges.
        p.fillRect(paper.translated(3, 3), QColor(60, 60, 60));
        p.fillRect(paper, Qt::white);
        // Moves the origin to the paper's corner, because the page is drawn from 0,0.
        p.translate(kMargin, kMargin);
        // One report unit is one widget pixel at 100 %.
        renderPreparedPage(p, *m_page, 96.0 * m_zoom);
    }

private:
    // The grey border in pixels. setPage adds it on both sides and paintEvent starts the paper at
    // it, so the two must go on using the same value.
    static constexpr int kMargin = 12;
    // Borrowed from the report's prepared pages, never deleted here.
    const PreparedPage* m_page = nullptr;
    double m_zoom = 1.0;
};

// The dialog holds the report by reference, so the report must outlive it. The order matters at
// the end: refresh() uses m_view without a check and fills the boxes that buildToolBar creates.
ReportPreview::ReportPreview(Report& report, QWidget* parent) : QDialog(parent), m_report(report)
{
    setWindowTitle(QStringLiteral("미리보기"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    resize(900, 1000);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QToolBar(this);
    layout->addWidget(bar);
    // A text that does not fit its cell even at the smallest size is printed past the cell: the preview says which,
    // so that the user can shorten it or choose a wider layout before signing the sheet.
    if (const QStringList& notices = m_report.layoutNotices(); !notices.isEmpty()) {
        auto* notice = new QLabel(this);
        notice->setObjectName(QStringLiteral("LayoutNotice"));
        notice->setWordWrap(true);
        notice->setStyleSheet(QStringLiteral("color: #b00000; padding: 4px;"));
        // Lists five texts at most and counts the rest: eight notices show five and " 외 3건".
        notice->setText(QStringLiteral("다음 글자는 7pt로도 칸에 다 들어가지 않아 칸 밖으로 인쇄됩니다: ") +
                        notices.mid(0, 5).join(QStringLiteral(", ")) +
                        (notices.size() > 5 ? QStringLiteral(" 외 %1건").arg(notices.size() - 5) : QString()));
        layout->addWidget(notice);
    }
    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new ReportPageView(m_scroll);
    m_scroll->setWidget(m_view);
    // The stretch of 1 gives the scroll area all the height that the toolbar and the notice leave
    // over.
    layout->addWidget(m_scroll, 1);
    buildToolBar(bar);
    refresh();
}

void ReportPreview::showReport(Report& report, QWidget* parent)
{
    if (report.preparedPages().empty())
        report.prepare();
    // exec() returns only when the window closes, so a dialog on the stack and its reference to
    // the report last long enough.
    ReportPreview preview(report, parent);
    preview.exec();
}

int ReportPreview::pageCount() const
{
    return int(m_report.preparedPages().size());
}

// Reads the button bits once, at construction; changing them later does not alter an open window.
// Boxes whose bit is not set are never created and their pointers stay null, which is why
// refresh() tests them.
void ReportPreview::buildToolBar(QToolBar* bar)
{
    const unsigned b = m_report.previewButtons;
    if (b & PreviewPrint)
        connect(bar->addAction(QStringLiteral("인쇄")), &QAction::triggered, this, &ReportPreview::printClicked);
    if (b & PreviewLoad)
        connect(bar->addAction(QStringLiteral("열기")), &QAction::triggered, this, &ReportPreview::loadClicked);
    if (b & PreviewSave)
        connect(bar->addAction(QStringLiteral("저장")), &QAction::triggered, this, &ReportPreview::saveClicked);
    if (b & PreviewExport) {
        auto* button = new QToolButton(bar);
        button->setText(QStringLiteral("내보내기"));
        // The button has no action of its own, so a click opens the menu at once.
        button->setPopupMode(QToolButton::InstantPopup);
        auto* menu = new QMenu(button);
        const std::pair<const char*, const char*> formats[] = {
            {"PDF", "PDF 파일"}, {"JPEG", "JPEG 그림"},  {"BMP", "BMP 그림"},
            {"PNG", "PNG 그림"}, {"TXT", "텍스트 파일"}, {"XLSX", "엑셀 파일"},
        };
        for (const auto& [format, caption] : formats) {
            // Captured by value in the action below, since the loop's variables are gone by the
            // time the user clicks.
            const QString f = QString::fromLatin1(format);
            connect(menu->addAction(QString::fromUtf8(caption)), &QAction::triggered, this,
                    [this, f] { askExport(f); });
        }
        button->setMenu(menu);
        bar->addWidget(button);
    }
    if (b & PreviewQuickExport)
        connect(bar->addAction(QStringLiteral("PDF")), &QAction::triggered, this, [this] { askExport("PDF"); });
    if (b & PreviewZoom) {
        bar->addSeparator();
        // Zooming out divides by the factor that zooming in multiplies with, so 100 % goes to 80 %
        // and back to 100 %, unless setZoom's limits cut a step.
        connect(bar->addAction(QStringLiteral("축소")), &QAction::triggered, this, [this] { setZoom(m_zoom / 1.25); });
        m_zoomBox = new QComboBox(bar);
        m_zoomBox->setEditable(true);
        // Keeps the list to the entries below; text entered in the box would otherwise join it as
        // an item with no zoom factor behind it.
        m_zoomBox->setInsertPolicy(QComboBox::NoInsert);
        for (int pct : {25, 50, 75, 100, 150, 200, 300})
            m_zoomBox->addItem(QString("%1%").arg(pct), pct / 100.0);
        // Negative data cannot be a real zoom, so it marks the two fitting modes. Both values are
        // exact in a double, so the handler can compare them with ==.
        m_zoomBox->addItem(QStringLiteral("폭맞춤"), -1.0);
        m_zoomBox->addItem(QStringLiteral("전체페이지"), -2.0);
        connect(m_zoomBox, &QComboBox::activated, this, [this](int i) {
            const double z = m_zoomBox->itemData(i).toDouble();
            if (z == -1.0)
                fitWidth();
            else if (z == -2.0)
                fitPage();
            else
                setZoom(z);
        });
        bar->addWidget(m_zoomBox);
        connect(bar->addAction(QStringLiteral("확대")), &QAction::triggered, this, [this] { setZoom(m_zoom * 1.25); });
    }
    if (b & PreviewPageSetup)
        connect(bar->addAction(QStringLiteral("페이지설정")), &QAction::triggered, this,
                &ReportPreview::pageSetupClicked);
    if (b & PreviewNavigator) {
        bar->addSeparator();
        connect(bar->addAction(QStringLiteral("처음")), &QAction::triggered, this, [this] { goToPage(0); });
        // The step may ask for page -1 on the first page; refresh() clamps it back to 0.
        connect(bar->addAction(QStringLiteral("이전")), &QAction::triggered, this, [this] { goToPage(m_page - 1); });
        m_pageSpin = new QSpinBox(bar);
        m_pageSpin->setMinimum(1);
        // The box counts from 1, goToPage from 0. editingFinished is not sent by setValue, so
        // refresh() can update the box without coming back here.
        connect(m_pageSpin, &QSpinBox::editingFinished, this, [this] { goToPage(m_pageSpin->value() - 1); });
        bar->addWidget(m_pageSpin);
        m_pageLabel = new QLabel(bar);
        bar->addWidget(m_pageLabel);
        connect(bar->addAction(QStringLiteral("다음")), &QAction::triggered, this, [this] { goToPage(m_page + 1); });
        connect(bar->addAction(QStringLiteral("마지막")), &QAction::triggered, this,
                [this] { goToPage(pageCount() - 1); });
    }
    if (b & PreviewClose) {
        bar->addSeparator();
        connect(bar->addAction(QStringLiteral("닫기")), &QAction::triggered, this, &QDialog::accept);
    }
}

void ReportPreview::refresh()
{
    const int count = pageCount();
    // With no pages the clamp would get an upper bound of -1 below its lower bound, which
    // std::clamp does not allow, so that case is taken first. Index 7 of 3 pages becomes 2.
    m_page = count == 0 ? 0 : std::clamp(m_page, 0, count - 1);
    m_view->setPage(count == 0 ? nullptr : &m_report.preparedPages()[m_page], m_zoom);
    if (m_pageSpin) {
        // The maximum goes before the value, because the spin box cuts a value above its current
        // maximum. With no pages the range stays 1 to 1.
        m_pageSpin->setMaximum(std::max(1, count));
        m_pageSpin->setValue(m_page + 1);
    }
    if (m_pageLabel)
        m_pageLabel->setText(QStringLiteral(" / %1 ").arg(count));
    // Only the shown text changes; activated is not sent, so this does not set the zoom again.
    if (m_zoomBox)
        m_zoomBox->setEditText(QStringLiteral("%1%").arg(qRound(m_zoom * 100)));
}

// Takes any index; refresh() brings it into range.
void ReportPreview::goToPage(int index)
{
    m_page = index;
    refresh();
}

// Keeps the zoom between 10 % and 500 %, whichever button or fitting mode asked for it.
void ReportPreview::setZoom(double zoom)
{
    m_zoom = std::clamp(zoom, 0.1, 5.0);
    refresh();
}

void ReportPreview::fitWidth()
{
    if (pageCount() == 0)
        return;
    // The page's width in pixels at 100 %. The 30 taken off the viewport covers the view's two
    // borders of 12 and leaves 6 spare: a viewport of 427 and a 210 mm page give 397 / 793.7,
    // about 50 %.
    const double px = 96.0 / 25.4 * m_report.preparedPages()[m_page].paperWidth;
    setZoom((m_scroll->viewport()->width() - 30) / px);
}

void ReportPreview::fitPage()
{
    if (pageCount() == 0)
        return;
    const auto& p = m_report.preparedPages()[m_page];
    const double w = (m_scroll->viewport()->width() - 30) / (96.0 / 25.4 * p.paperWidth);
    const double h = (m_scroll->viewport()->height() - 30) / (96.0 / 25.4 * p.paperHeight);
    // The smaller factor wins, so that both sides of the page fit.
    setZoom(std::min(w, h));
}

// The format's case does not matter. An unknown one gives false and a message that quotes it as
// the caller wrote it.
bool ReportPreview::exportTo(const QString& format, const QString& fileName, QString* error)
{
    const QString f = format.toUpper();
    if (f == "PDF")
        return exportReportPdf(m_report, fileName, error);
    if (f == "JPEG" || f == "JPG" || f == "BMP" || f == "PNG") {
        // The named byte array keeps the characters alive while the export uses the bare pointer.
        // An empty result from the image export counts as failure.
        const QByteArray fmt = (f == "JPG" ? QString("JPEG") : f).toLatin1();
        return !exportReportImages(m_report, fileName, fmt.constData(), 150, error).isEmpty();
    }
    if (f == "TXT")
        return exportReportText(m_report, fileName, error);
    if (f == "XLSX")
        return exportReportXlsx(m_report, fileName, error);
    if (error)
        *error = QStringLiteral("지원하지 않는 형식입니다: %1").arg(format);
    return false;
}

// One function for all previews of the process, made on first use; the caller sets it by assigning
// to the returned reference.
std::function<void(QWidget*, const QString&)>& ReportPreview::failureNotice()
{
    static std::function<void(QWidget*, const QString&)> notice;
    return notice;
}

std::function<QString(QWidget*, bool, const QString&, const QString&, const QString&)>& ReportPreview::fileNameAsk()
{
    static std::function<QString(QWidget*, bool, const QString&, const QString&, const QString&)> ask;
    return ask;
}

void ReportPreview::sayFailure(const QString& text)
{
    if (failureNotice())
        failureNotice()(this, text);
    else
        QMessageBox::warning(this, QStringLiteral("알림"), text);
}

QString ReportPreview::askFileName(bool save, const QString& caption, const QString& name, const QString& filter)
{
    if (fileNameAsk())
        return fileNameAsk()(this, save, caption, name, filter);
    return save ? QFileDialog::getSaveFileName(this, caption, name, filter)
                : QFileDialog::getOpenFileName(this, caption, name, filter);
}

void ReportPreview::askExport(const QString& format)
{
    static const QHash<QString, QString> filters{
        {"PDF", "PDF (*.pdf)"}, {"JPEG", "JPEG (*.jpg)"}, {"BMP", "BMP (*.bmp)"},
        {"PNG", "PNG (*.png)"}, {"TXT", "Text (*.txt)"},  {"XLSX", "Excel (*.xlsx)"},
    };
    static const QHash<QString, QString> suffixes{{"PDF", "pdf"}, {"JPEG", "jpg"}, {"BMP", "bmp"},
                                                  {"PNG", "png"}, {"TXT", "txt"},  {"XLSX", "xlsx"}};
    // completeBaseName drops only the last suffix: "a.b.fr3" is offered as "a.b.pdf".
    const QString base = QFileInfo(m_report.fileName()).completeBaseName();
    QString name =
        askFileName(true, QStringLiteral("내보내기"), base + "." + suffixes.value(format), filters.value(format));
    if (name.isEmpty())
        return;
    QString error;
    if (!exportTo(format, name, &error))
        sayFailure(error);
}

void ReportPreview::printClicked()
{
    QString error;
    // False with an empty message means that the user cancelled the print dialog, which needs no
    // notice.
    if (!printReport(m_report, this, true, &error) && !error.isEmpty())
        sayFailure(error);
}

void ReportPreview::loadClicked()
{
    const QString name =
        askFileName(false, QStringLiteral("열기"), QString(), QStringLiteral("출력양식 (*.fr3 *.xml);;모든 파일 (*)"));
    if (name.isEmpty())
        return;
    if (!m_report.loadFromFile(name))
        sayFailure(m_report.lastError());
    m_report.prepare();
    // Starts again at the first page. refresh() must come after prepare(), since the view's
    // pointer belongs to the pages as they were before.
    m_page = 0;
    refresh();
}

void ReportPreview::saveClicked()
{
    const QString name =
        askFileName(true, QStringLiteral("저장"), m_report.fileName(), QStringLiteral("출력양식 (*.fr3 *.xml)"));
    if (name.isEmpty())
        return;
    if (!m_report.saveToFile(name))
        sayFailure(QStringLiteral("파일을 저장할 수 없습니다!\n%1").arg(name));
}

void ReportPreview::pageSetupClicked()
{
    // Page setup changes the prepared pages' paper in place, so the view has to take its size from
    // them again.
    if (pageSetupReport(m_report, this))
        refresh();
}
