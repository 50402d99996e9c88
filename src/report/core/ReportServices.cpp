#include "report/core/ReportServices.h"

#include <QBuffer>
#include <QImageReader>
#include <QPageSize>

bool Report_CopyFrom(Report& target, const Report& source)
{
    if (&target == &source)
        return target.prepare(true);
    if (!target.loadFromXml(source.saveToXml()))
        return false;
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
        std::unique_ptr<ReportPage> page(static_cast<ReportPage*>(copy.release()));
        QString pageName;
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
