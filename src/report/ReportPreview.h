#pragma once

#include <QDialog>

#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;
class Report;
class ReportPageView;

// The preview window of a report: its prepared pages with print, load, save, export, zoom, page setup,
// navigator and quick export (PDF), as the report's preview buttons allow. The report stays the caller's.
class ReportPreview : public QDialog
{
    Q_OBJECT
public:
    explicit ReportPreview(Report& report, QWidget* parent = nullptr);

    // Prepares the report (unless it has prepared pages already) and shows the preview modally.
    static void showReport(Report& report, QWidget* parent = nullptr);

    int currentPage() const { return m_page; }
    int pageCount() const;
    void goToPage(int index);
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    // Exports the prepared pages: format "PDF", "JPEG", "BMP", "PNG", "TXT" or "XLSX". False with a message in
    // *error when the file cannot be written.
    bool exportTo(const QString& format, const QString& fileName, QString* error = nullptr);

    // Where the preview says why a print, load, save or export failed; the framework points it at its message box
    // (a warning with caption "알림" when nothing is set).
    static std::function<void(QWidget* parent, const QString& text)>& failureNotice();
    // Where the preview asks for a file to open (save false) or write (save true); the file dialog when nothing is
    // set. An empty name gives the step up.
    static std::function<QString(QWidget* parent, bool save, const QString& caption, const QString& name,
                                 const QString& filter)>&
    fileNameAsk();

private:
    void buildToolBar(class QToolBar* bar);
    void refresh();
    void askExport(const QString& format);
    void printClicked();
    void loadClicked();
    void saveClicked();
    void pageSetupClicked();
    void sayFailure(const QString& text);
    QString askFileName(bool save, const QString& caption, const QString& name, const QString& filter);
    void fitWidth();
    void fitPage();

    Report& m_report;
    ReportPageView* m_view = nullptr;
    QScrollArea* m_scroll = nullptr;
    QSpinBox* m_pageSpin = nullptr;
    QLabel* m_pageLabel = nullptr;
    QComboBox* m_zoomBox = nullptr;
    int m_page = 0;
    double m_zoom = 1.0;
};
