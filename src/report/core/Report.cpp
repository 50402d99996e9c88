/*
 * Keeps a report's template pages and finds objects in them, and moves the template between memory
 * and files. Loading empties the report first, then hands the file's bytes to loadFromXml, and a
 * failure at any step ends with the message and file name stored for the caller. Lookups walk the
 * page trees in page order and hand out plain pointers, while the pages stay owned by the report.
 * Such a pointer is therefore valid only until its page is removed or the report is cleared.
 */
#include "report/core/Report.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

Report::Report() = default;
Report::~Report() = default;

void Report::clear()
{
    m_pages.clear();
    m_prepared.clear();
    m_layoutNotices.clear();
    script.clear();
    printerName.clear();
    previewButtons = PreviewAllButtons;
    exportFilters.clear();
    m_lastError.clear();
    m_missingFile.clear();
    m_fileName.clear();
}

bool Report::loadFromFile(const QString& fileName)
{
    clear();
    // Set after clear(), which empties the file name too; it stays set when loading fails.
    m_fileName = fileName;
    QFile f(fileName);
    if (!f.exists()) {
        m_missingFile = fileName;
        m_lastError = QStringLiteral("출력양식 파일이 없습니다!\n%1").arg(QFileInfo(fileName).fileName());
        return false;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        m_missingFile = fileName;
        m_lastError = QStringLiteral("출력양식 파일을 읽을 수 없습니다!\n%1").arg(QFileInfo(fileName).fileName());
        return false;
    }
    const QByteArray data = f.readAll();
    if (!loadFromXml(data)) {
        // Copied first, because the clear() below wipes m_lastError along with whatever a failed
        // parse left behind.
        const QString why = m_lastError;
        clear();
        m_fileName = fileName;
        m_missingFile = fileName;
        m_lastError =
            QStringLiteral("출력양식 파일이 올바르지 않습니다!\n%1\n%2").arg(QFileInfo(fileName).fileName(), why);
        return false;
    }
    return true;
}

bool Report::saveToFile(const QString& fileName) const
{
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // save leaves the old template intact. An earlier write error also makes commit() return
    // false, which is why the result of write() is not checked here.
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(saveToXml());
    return f.commit();
}

ReportPage* Report::addPage(std::unique_ptr<ReportPage> page)
{
    // Without a page given, an empty one is made and named while it is still outside m_pages. A
    // page passed in keeps its name, even if that name is already taken.
    if (!page) {
        page = std::make_unique<ReportPage>();
        page->name = uniqueName(QStringLiteral("Page"));
    }
    m_pages.push_back(std::move(page));
    return m_pages.back().get();
}

void Report::removePage(int index)
{
    if (index >= 0 && index < pageCount())
        m_pages.erase(m_pages.begin() + index);
}

int Report::pageIndex(const ReportPage* page) const
{
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i].get() == page)
            return int(i);
    return -1;
}

QString Report::pagePrefix(int index) const
{
    if (index < 0 || index >= pageCount())
        return QString();
    // With pages "Page1" and "Page2", index 0 gives "" and index 1 gives "Page2"; prefixedNames on
    // the first page makes index 0 give "Page1".
    if (index == 0 && !m_pages[0]->prefixedNames)
        return QString();
    return m_pages[index]->name;
}

namespace {

// The first component of that name below c, c itself first, parents before children; the walk ends at the find.
// Names of another length never match without regard to case (each character folds to one): most objects of a
// large template are passed over without a comparison.
ReportComponent* findBelow(ReportComponent* c, const QString& name)
{
    if (c->name.size() == name.size() && c->name.compare(name, Qt::CaseInsensitive) == 0)
        return c;
    for (const auto& child : c->children())
        if (ReportComponent* found = findBelow(child.get(), name))
            return found;
    return nullptr;
}

} // namespace

ReportComponent* Report::findObject(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    for (const auto& p : m_pages)
        if (ReportComponent* found = findBelow(p.get(), name))
            return found;
    return nullptr;
}

ReportMemo* Report::findMemo(const QString& name) const
{
    // Only the first object of that name is looked at: if it is of another kind, the result is
    // null even when a memo of the same name follows. The kind check is what makes the static_cast
    // valid.
    ReportComponent* c = findObject(name);
    return c && c->kind() == ComponentKind::Memo ? static_cast<ReportMemo*>(c) : nullptr;
}

ReportBand* Report::findBand(const QString& name) const
{
    ReportComponent* c = findObject(name);
    return c && c->kind() == ComponentKind::Band ? static_cast<ReportBand*>(c) : nullptr;
}

ReportPicture* Report::findPicture(const QString& name) const
{
    ReportComponent* c = findObject(name);
    return c && c->kind() == ComponentKind::Picture ? static_cast<ReportPicture*>(c) : nullptr;
}

std::vector<ReportComponent*> Report::allComponents() const
{
    std::vector<ReportComponent*> out;
    for (const auto& p : m_pages)
        p->forEach([&](ReportComponent* c) { out.push_back(c); });
    return out;
}

std::vector<ReportMemo*> Report::allMemos() const
{
    std::vector<ReportMemo*> out;
    for (const auto& p : m_pages)
        p->forEach([&](ReportComponent* c) {
            if (c->kind() == ComponentKind::Memo)
                out.push_back(static_cast<ReportMemo*>(c));
        });
    return out;
}

QString Report::uniqueName(const QString& base) const
{
    // Names are gathered in capitals because lookups ignore case. With "memo1" and "Memo3"
    // present, base "Memo" gives "Memo2".
    QSet<QString> used;
    for (const auto& p : m_pages)
        p->forEach([&](ReportComponent* c) { used.insert(c->name.toUpper()); });
    for (int n = 1;; ++n) {
        const QString candidate = base + QString::number(n);
        if (!used.contains(candidate.toUpper()))
            return candidate;
    }
}

void Report::addDataSet(std::shared_ptr<ReportDataSet> ds)
{
    // A data set of the same name is replaced in its place, so names stay unique and the order is
    // kept. The name is read through ds, which must not be null.
    for (auto& existing : m_dataSets) {
        if (existing->userName.compare(ds->userName, Qt::CaseInsensitive) == 0) {
            existing = std::move(ds);
            return;
        }
    }
    m_dataSets.push_back(std::move(ds));
}

ReportDataSet* Report::dataSet(const QString& userName) const
{
    for (const auto& ds : m_dataSets)
        if (ds->userName.compare(userName, Qt::CaseInsensitive) == 0)
            return ds.get();
    return nullptr;
}
