/*
 * Helpers for reports that are filled or assembled at run time: they copy whole definitions, add
 * pages and bands, list papers, relabel texts and load pictures. A page that grows with its data
 * starts with Report_NewPageLike and is then filled by Report_BandCopy, one band at a time with
 * the same prefix, so that the child links between the copies match. The paper functions share two
 * function-local statics, the provider and the codes found last, so a provider takes effect from
 * the next Printer_PaperNames call and the codes are read after that call.
 */
#include "report/core/ReportServices.h"

#include <QBuffer>
#include <QImageReader>
#include <QPageSize>
#include <QRegularExpression>

bool Report_CopyFrom(Report& target, const Report& source)
{
    // A report copied onto itself already has the right definition, so only another prepared run
    // is added.
    if (&target == &source)
        return target.prepare(true);
    if (!target.loadFromXml(source.saveToXml()))
        return false;
    // saveToXml writes neither the preview buttons, the export filters nor the data sets, so they
    // are carried over by hand, before prepare needs the data.
    target.previewButtons = source.previewButtons;
    target.exportFilters = source.exportFilters;
    for (const auto& ds : source.dataSets())
        target.addDataSet(ds);
    return target.prepare(true);
}

QList<ReportPage*> Report_ClonePage(Report& report, const ReportPage& templatePage, int count)
{
    QList<ReportPage*> out;
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<ReportComponent> copy = templatePage.clone();
        // clone returns the base type; release hands the sole ownership to a pointer of the page
        // type, which addPage takes over below.
        std::unique_ptr<ReportPage> page(static_cast<ReportPage*>(copy.release()));
        QString pageName;
        // The search starts after the current page count: with two pages it tries Page3, then
        // Page4 if some object already has that name. Each copy is added before the next round, so
        // the next search sees it.
        for (int n = report.pageCount() + 1;; ++n) {
            pageName = QStringLiteral("Page") + QString::number(n);
            if (!report.findObject(pageName))
                break;
        }
        page->name = pageName;
        page->prefixedNames = true;
        for (const auto& child : page->children()) {
            child->forEach([&](ReportComponent* c) {
                c->name = pageName + c->name;
                if (c->kind() != ComponentKind::Band)
                    return;
                auto* band = static_cast<ReportBand*>(c);
                // The description wins over an existing child name and stays unprefixed itself: on
                // Page3 the description "Detail2" gives the child "Page3Detail2".
                if (!band->description.isEmpty())
                    band->childName = pageName + band->description;
                else if (!band->childName.isEmpty())
                    band->childName = pageName + band->childName; // keeps the chain inside the copy
            });
        }
        out.append(report.addPage(std::move(page)));
    }
    return out;
}

ReportPage* Report_NewPageLike(Report& report, const ReportPage& templatePage, const QString& name)
{
    auto page = std::make_unique<ReportPage>();
    // The measurements are copied along with the id, so paper without a known id keeps its size.
    page->paperId = templatePage.paperId;
    page->paperWidth = templatePage.paperWidth;
    page->paperHeight = templatePage.paperHeight;
    page->landscape = templatePage.landscape;
    page->leftMargin = templatePage.leftMargin;
    page->rightMargin = templatePage.rightMargin;
    page->topMargin = templatePage.topMargin;
    page->bottomMargin = templatePage.bottomMargin;
    page->tag = templatePage.tag;
    page->prefixedNames = true;
    page->visible = true;
    page->name = report.findObject(name) ? report.uniqueName(name) : name;
    return report.addPage(std::move(page));
}

ReportBand* Report_BandCopy(Report& report, const ReportBand& templateBand, ReportPage& page, const QString& prefix,
                            int pageNumber)
{
    ReportPage* from = const_cast<ReportBand&>(templateBand).page();
    const QString fromPrefix = from ? from->name : QString();
    const auto ownName = [&](const QString& name) {
        // The prefix is dropped only when something remains after it, so an object named exactly
        // like its page keeps its name.
        return !fromPrefix.isEmpty() && name.startsWith(fromPrefix, Qt::CaseInsensitive) &&
                       name.size() > fromPrefix.size()
                   ? name.mid(fromPrefix.size())
                   : name;
    };
    const auto copyName = [&](const QString& name) { return prefix + ownName(name); };
    const auto unique = [&](const QString& name) { return report.findObject(name) ? report.uniqueName(name) : name; };

    // The band's own settings; its objects are copied one by one below.
    std::unique_ptr<ReportComponent> band = templateBand.clone();
    // clone brings the children along; each one taken out is destroyed at once because the
    // returned owner is dropped.
    while (!band->children().empty())
        band->takeChild(band->children().front().get());
    auto* settings = static_cast<ReportBand*>(band.get());
    settings->name = unique(copyName(templateBand.name));
    // The link is only a name, so the child band can be copied before or after this one, as long
    // as it gets the same prefix.
    if (!templateBand.childName.isEmpty())
        settings->childName = copyName(templateBand.childName);
    // A description left here would replace childName if the built page were later passed to
    // Report_ClonePage.
    settings->description.clear();
    // The band joins the page before its objects do, so unique can also see the names given
    // earlier in the loop below, provided the page already belongs to the report.
    ReportBand* placed = static_cast<ReportBand*>(page.addChild(std::move(band)));

    static const QStringList pageWords = {QStringLiteral("FORM_NO"), QStringLiteral("SITE_NM"),
                                          QStringLiteral("FORM_SIZE")};
    for (const auto& child : templateBand.children()) {
        const ComponentKind k = child->kind();
        if (k != ComponentKind::Memo && k != ComponentKind::Shape && k != ComponentKind::Line)
            continue;
        std::unique_ptr<ReportComponent> copy = child->clone();
        QString bare = ownName(child->name);
        // Digits are removed to recognise numbered page words: "FORM_NO1" becomes "FORM_NO", and
        // on page 3 the copy is named "FORM_NO3".
        bare.remove(QRegularExpression(QStringLiteral("[0-9]")));
        const int word = k == ComponentKind::Memo ? int(pageWords.indexOf(bare.toUpper())) : -1;
        copy->name = unique(word >= 0 ? pageWords[word] + QString::number(pageNumber) : copyName(child->name));
        placed->addChild(std::move(copy));
    }
    return placed;
}

namespace {

PaperListProvider& paperProvider()
{
    static PaperListProvider provider;
    return provider;
}

QList<int>& paperCodes()
{
    static QList<int> codes;
    return codes;
}

QList<QPair<QString, int>> standardPapers()
{
    QList<QPair<QString, int>> out;
    for (QPageSize::PageSizeId id : {QPageSize::A4, QPageSize::A3, QPageSize::A5, QPageSize::B4, QPageSize::B5,
                                     QPageSize::Letter, QPageSize::Legal})
        out.append({QPageSize(id).name(), int(id)});
    return out;
}

} // namespace

// Names and codes are filled in step, so the index of a chosen name is also the index of its code.
void Printer_PaperNames(QStringList& names)
{
    names.clear();
    paperCodes().clear();
    const auto papers = paperProvider() ? paperProvider()() : standardPapers();
    for (const auto& p : papers) {
        names.append(p.first.left(64));
        paperCodes().append(p.second);
    }
}

const QList<int>& Printer_PaperCodes()
{
    // This is the live list, not a snapshot: the next Printer_PaperNames call changes what the
    // reference shows.
    return paperCodes();
}

void setPaperListProvider(PaperListProvider provider)
{
    paperProvider() = std::move(provider);
}

void Report_WBLabels(Report& report, const QString& mixMode)
{
    if (mixMode != QLatin1String("W/B"))
        return;
    // The pairs are applied in order, as literal, case-sensitive text, so the dot in a label
    // matches only a dot.
    static const std::pair<QString, QString> replacements[] = {
        {QStringLiteral("W/C"), QStringLiteral("W/B")},
        {QStringLiteral("물.시멘트"), QStringLiteral("물.결합재")},
        {QStringLiteral("물 시멘트"), QStringLiteral("물 결합재")},
        {QStringLiteral("C/W"), QStringLiteral("B/W")},
        {QStringLiteral("시멘트 물"), QStringLiteral("결합재 물")},
        {QStringLiteral("water cement"), QStringLiteral("water binder")},
        {QStringLiteral("cement water"), QStringLiteral("bider water")},
    };
    for (ReportMemo* m : report.allMemos())
        for (const auto& [from, to] : replacements)
            m->text.replace(from, to);
}

void Report_PictureFromBlob(const QVariant& field, ReportPicture* picture)
{
    if (!picture)
        return;
    if (field.isNull() || !field.isValid()) {
        picture->clearImage();
        return;
    }
    picture->setImageData(field.toByteArray());
}
