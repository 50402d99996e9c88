/*
 * Builds and copies the component tree of a report: each parent owns its children through unique
 * pointers, and each child keeps a plain pointer back to its parent. addChild and moveTo go
 * through insertChild, and takeChild undoes it, so these two keep ownership and back pointer in
 * step. A deep copy starts in clone, which asks the concrete type's cloneSelf for its own fields
 * and then attaches copies of the children. Beside the tree stand the parsing of lengths, the
 * memo's line handling, the picture's contents and the band kind names.
 */
#include "report/core/ReportObjects.h"

#include <QBuffer>
#include <QImageReader>

// Case and outer blanks do not matter. "18pt" gives 18 * 96 / 72 = 24 units and "2 cm" gives
// 75.5906. Text that is no number gives 0, so only ok tells a failure from a real zero.
double parseReportLength(const QString& text, bool* ok)
{
    QString t = text.trimmed().toLower();
    double factor = 1.0;
    struct Suffix
    {
        const char* text;
        double factor;
    };
    static const Suffix suffixes[] = {{"mm", fr1mm}, {"cm", fr1cm}, {"in", fr1in}, {"pt", fr1in / 72.0}};
    for (const auto& s : suffixes) {
        if (t.endsWith(QLatin1String(s.text))) {
            // Each suffix in the table is two characters long; one of another length would need
            // its own count here.
            t.chop(2);
            factor = s.factor;
            break;
        }
    }
    bool good = false;
    const double v = t.trimmed().toDouble(&good);
    if (ok)
        *ok = good;
    return good ? v * factor : 0.0;
}

ReportComponent* ReportComponent::addChild(std::unique_ptr<ReportComponent> child)
{
    return insertChild(-1, std::move(child));
}

// A negative index or one at or past the end appends: with three children, 2 inserts before the
// last and 3 appends. The child must not be null. The returned pointer stays owned by this
// component.
ReportComponent* ReportComponent::insertChild(int index, std::unique_ptr<ReportComponent> child)
{
    child->m_parent = this;
    ReportComponent* raw = child.get();
    if (index < 0 || index >= int(m_children.size()))
        m_children.push_back(std::move(child));
    else
        m_children.insert(m_children.begin() + index, std::move(child));
    return raw;
}

// Hands ownership to the caller, so dropping the result destroys the child with everything below
// it. Only direct children are found; for others the result is null.
std::unique_ptr<ReportComponent> ReportComponent::takeChild(ReportComponent* child)
{
    const int i = indexOf(child);
    if (i < 0)
        return nullptr;
    // Moved out first, so that erase removes an emptied slot and not the component itself.
    auto owned = std::move(m_children[i]);
    m_children.erase(m_children.begin() + i);
    owned->m_parent = nullptr;
    return owned;
}

int ReportComponent::indexOf(const ReportComponent* child) const
{
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].get() == child)
            return int(i);
    return -1;
}

// A component without a parent stays where it is, as there is no owner to take it from. The index
// counts after the removal: in A, B, C, moving A to 1 under the same parent gives B, A, C. The new
// parent must not lie below this component.
void ReportComponent::moveTo(ReportComponent* newParent, int index)
{
    if (!m_parent)
        return;
    auto owned = m_parent->takeChild(this);
    newParent->insertChild(index, std::move(owned));
}

std::unique_ptr<ReportComponent> ReportComponent::clone() const
{
    auto copy = cloneSelf();
    for (const auto& c : m_children)
        copy->addChild(c->clone());
    return copy;
}

// Null when no page stands above, as for a band taken out of its page.
ReportPage* ReportComponent::page()
{
    ReportComponent* c = this;
    while (c && c->kind() != ComponentKind::Page)
        c = c->m_parent;
    return static_cast<ReportPage*>(c);
}

// Kind, parent and children are left out: the constructor sets the first, clone the others. A
// field added to the base class must be added here, or copies lose it.
void ReportComponent::copyBase(const ReportComponent& o)
{
    name = o.name;
    tag = o.tag;
    tagStr = o.tagStr;
    description = o.description;
    visible = o.visible;
    left = o.left;
    top = o.top;
    width = o.width;
    height = o.height;
    onBeforePrint = o.onBeforePrint;
    flowLeft = o.flowLeft;
}

QList<ReportBand*> ReportPage::bands() const
{
    QList<ReportBand*> out;
    for (const auto& c : children())
        if (c->kind() == ComponentKind::Band)
            out.append(static_cast<ReportBand*>(c.get()));
    return out;
}

std::unique_ptr<ReportComponent> ReportPage::cloneSelf() const
{
    auto p = std::make_unique<ReportPage>();
    p->copyBase(*this);
    p->paperId = paperId;
    p->paperWidth = paperWidth;
    p->paperHeight = paperHeight;
    p->landscape = landscape;
    p->leftMargin = leftMargin;
    p->rightMargin = rightMargin;
    p->topMargin = topMargin;
    p->bottomMargin = bottomMargin;
    p->prefixedNames = prefixedNames;
    return p;
}

std::unique_ptr<ReportComponent> ReportBand::cloneSelf() const
{
    auto b = std::make_unique<ReportBand>();
    b->copyBase(*this);
    b->bandKind = bandKind;
    b->childName = childName;
    b->printChildIfInvisible = printChildIfInvisible;
    b->dataSet = dataSet;
    b->rowCount = rowCount;
    b->startNewPage = startNewPage;
    b->reprintOnNewPage = reprintOnNewPage;
    b->stretch = stretch;
    return b;
}

// Adding "" and then "a" to an empty memo first sets emptyLineHeld, then gives "\na", two lines.
// Without the flag, "a" would replace the empty line.
void ReportMemo::addLine(const QString& line)
{
    if (!hasLines()) {
        text = line;
        emptyLineHeld = line.isEmpty();
    } else {
        text += '\n' + line;
        emptyLineHeld = false;
    }
}

std::unique_ptr<ReportComponent> ReportMemo::cloneSelf() const
{
    auto m = std::make_unique<ReportMemo>();
    m->copyBase(*this);
    m->text = text;
    m->emptyLineHeld = emptyLineHeld;
    m->font = font;
    m->frame = frame;
    m->fill = fill;
    m->hAlign = hAlign;
    m->vAlign = vAlign;
    m->wordWrap = wordWrap;
    m->autoWidth = autoWidth;
    m->allowExpressions = allowExpressions;
    m->gapX = gapX;
    m->gapY = gapY;
    m->lineSpacing = lineSpacing;
    m->dataField = dataField;
    m->pitchSize = pitchSize;
    return m;
}

void ReportPicture::setImageData(const QByteArray& data)
{
    imageData = data;
    QBuffer buf(&imageData);
    buf.open(QIODevice::ReadOnly);
    QImageReader reader(&buf);
    image = reader.read();
    // Data that cannot be decoded leaves both image and bytes empty.
    if (image.isNull())
        imageData.clear();
}

void ReportPicture::setDrawing(const QPicture& picture, const QSizeF& size)
{
    image = QImage();
    imageData.clear();
    drawing = picture;
    // A zero or negative side counts as no size: 200 by 0 takes the bounding rectangle.
    drawingSize = size.isValid() && !size.isEmpty() ? size : QSizeF(picture.boundingRect().size());
}

void ReportPicture::clearImage()
{
    image = QImage();
    imageData.clear();
    drawing = QPicture();
    drawingSize = QSizeF();
}

std::unique_ptr<ReportComponent> ReportPicture::cloneSelf() const
{
    auto p = std::make_unique<ReportPicture>();
    p->copyBase(*this);
    p->image = image;
    p->imageData = imageData;
    p->drawing = drawing;
    p->drawingSize = drawingSize;
    p->stretched = stretched;
    p->keepAspect = keepAspect;
    p->center = center;
    p->url = url;
    p->frame = frame;
    return p;
}

std::unique_ptr<ReportComponent> ReportLine::cloneSelf() const
{
    auto l = std::make_unique<ReportLine>();
    l->copyBase(*this);
    l->frame = frame;
    l->diagonal = diagonal;
    return l;
}

std::unique_ptr<ReportComponent> ReportShape::cloneSelf() const
{
    auto s = std::make_unique<ReportShape>();
    s->copyBase(*this);
    s->shape = shape;
    s->frame = frame;
    s->fill = fill;
    return s;
}

namespace {
struct BandName
{
    BandKind kind;
    const char* name;
};
// Read in both directions, so a name written by bandKindName is found again by bandKindFromName. A
// kind without a row here would be named "child".
const BandName kBandNames[] = {
    {BandKind::ReportTitle, "reportTitle"},     {BandKind::PageHeader, "pageHeader"}, {BandKind::Header, "header"},
    {BandKind::MasterData, "masterData"},       {BandKind::DetailData, "detailData"}, {BandKind::Footer, "footer"},
    {BandKind::ReportSummary, "reportSummary"}, {BandKind::PageFooter, "pageFooter"}, {BandKind::Child, "child"},
};
} // namespace

const char* bandKindName(BandKind kind)
{
    for (const auto& b : kBandNames)
        if (b.kind == kind)
            return b.name;
    return "child";
}

// On an unknown name *kind keeps its earlier value.
bool bandKindFromName(const QString& name, BandKind* kind)
{
    for (const auto& b : kBandNames) {
        if (name.compare(QLatin1String(b.name), Qt::CaseInsensitive) == 0) {
            *kind = b.kind;
            return true;
        }
    }
    return false;
}
