#pragma once

#include "report/core/ReportDataSet.h"
#include "report/core/ReportObjects.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// One page of a prepared report: the objects as printed, positions relative to the printable area.
struct PreparedPage
{
    int paperId = 0;
    double paperWidth = 210; // millimetres, as the page stands
    double paperHeight = 297;
    bool landscape = false;
    double leftMargin = 0;
    double rightMargin = 0;
    double topMargin = 0;
    double bottomMargin = 0;
    std::vector<std::unique_ptr<ReportComponent>> items;
};

// Buttons of the preview window.
enum PreviewButton : unsigned {
    PreviewPrint = 1,
    PreviewLoad = 2,
    PreviewSave = 4,
    PreviewExport = 8,
    PreviewZoom = 16,
    PreviewPageSetup = 32,
    PreviewTools = 64,
    PreviewNavigator = 128,
    PreviewQuickExport = 256,
    PreviewClose = 512,
    PreviewAllButtons = 1023,
};

// A report: the template definition (pages, bands, objects, script lines, data sets) and the pages prepared
// from it. A form loads a template by file name, finds objects by name (without regard to case), fills them and
// prepares or previews the report. Objects of a page other than the first carry the page's name in front of
// their own name (the page prefix).
class Report
{
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // Definition ------------------------------------------------------------------------------------------------
    // Empties the definition (pages, script, printer) and the prepared pages. Data sets stay.
    void clear();
    // Loads a template file. A missing or unreadable file leaves the report empty and returns false; then
    // missingFile() names the file and lastError() holds the message for the user.
    bool loadFromFile(const QString& fileName);
    bool saveToFile(const QString& fileName) const;
    // Replaces the definition; pages prepared before are kept (see prepare(true)).
    bool loadFromXml(const QByteArray& xml);
    QByteArray saveToXml() const;
    const QString& lastError() const { return m_lastError; }
    const QString& missingFile() const { return m_missingFile; }
    const QString& fileName() const { return m_fileName; }

    int pageCount() const { return int(m_pages.size()); }
    ReportPage* page(int index) const { return m_pages.at(index).get(); }
    ReportPage* addPage(std::unique_ptr<ReportPage> page = nullptr);
    void removePage(int index);
    int pageIndex(const ReportPage* page) const;
    // The page's name for every page after the first and for a page copy; "" for the first page of a template.
    QString pagePrefix(int pageIndex) const;

    // The first component of that name, pages, bands and objects alike; names compared without case.
    ReportComponent* findObject(const QString& name) const;
    ReportMemo* findMemo(const QString& name) const;
    ReportBand* findBand(const QString& name) const;
    ReportPicture* findPicture(const QString& name) const;
    // Every component of every page, in page order, parents before children.
    std::vector<ReportComponent*> allComponents() const;
    std::vector<ReportMemo*> allMemos() const;
    // A name not used yet: base followed by the first free number from 1.
    QString uniqueName(const QString& base) const;

    QStringList script;  // script lines, kept with the template
    QString printerName; // empty: the default printer
    unsigned previewButtons = PreviewAllButtons;
    QStringList exportFilters; // "PDF", "RTF", "JPEG", "BMP", "GIF", ...

    // Data sets -------------------------------------------------------------------------------------------------
    void addDataSet(std::shared_ptr<ReportDataSet> dataSet);
    ReportDataSet* dataSet(const QString& userName) const;
    const std::vector<std::shared_ptr<ReportDataSet>>& dataSets() const { return m_dataSets; }
    void clearDataSets() { m_dataSets.clear(); }

    // Preparation -----------------------------------------------------------------------------------------------
    // Lays the template out into pages. With append the pages prepared before are kept and the new ones follow.
    // False when the report has no page to prepare.
    bool prepare(bool append = false);
    void clearPrepared()
    {
        m_prepared.clear();
        m_layoutNotices.clear();
    }
    const std::vector<PreparedPage>& preparedPages() const { return m_prepared; }
    std::vector<PreparedPage>& preparedPages() { return m_prepared; }
    // What the preparation could not lay out as it should, for the preview to tell the user: a text that does not fit
    // its cell even at the smallest size, one line per cell ("<object>: <text>").
    const QStringList& layoutNotices() const { return m_layoutNotices; }
    void addLayoutNotice(const QString& notice) { m_layoutNotices << notice; }

private:
    std::vector<std::unique_ptr<ReportPage>> m_pages;
    std::vector<std::shared_ptr<ReportDataSet>> m_dataSets;
    std::vector<PreparedPage> m_prepared;
    QStringList m_layoutNotices;
    QString m_lastError;
    QString m_missingFile;
    QString m_fileName;
};
