// Reading and writing the template format described in reports/README.md.
#include "report/core/Report.h"

#include <QBuffer>
#include <QPageSize>
#include <QPicture>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// One entry of the table used in both directions: Reader looks a paper up by name, Writer by id.
struct PaperName
{
    const char* name;
    QPageSize::PageSizeId id;
};
// A paper missing here is written as "custom" and comes back with the id -1 and the measurements
// stored beside it.
const PaperName kPapers[] = {
    {"A3", QPageSize::A3},       {"A4", QPageSize::A4},
    {"A5", QPageSize::A5},       {"B4", QPageSize::B4},
    {"B5", QPageSize::B5},       {"Letter", QPageSize::Letter},
    {"Legal", QPageSize::Legal}, {"Executive", QPageSize::Executive},
};

QString num(double v)
{
    return QString::number(v, 'g', 12);
}

// Opaque colours are written as #rrggbb, translucent ones as #aarrggbb, so alpha survives a round
// trip. An invalid colour gives an empty text, which colorFrom turns into its default.
QString colorText(const QColor& c)
{
    return c.isValid() ? c.name(c.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb) : QString();
}

QColor colorFrom(const QString& s, const QColor& dflt)
{
    if (s.isEmpty())
        return dflt;
    QColor c = QColor::fromString(s);
    // Unreadable colour text falls back to the default without an error, unlike unreadable
    // numbers.
    return c.isValid() ? c : dflt;
}

// The position of a name in these four tables is the value of its enum: Reader casts the index to
// the enum and Writer indexes with the enum. Entries must keep the order of the enums, and a new
// enum value needs its name here before it can be written.
const char* const kHAlign[] = {"left", "center", "right", "justify"};
const char* const kVAlign[] = {"top", "center", "bottom"};
const char* const kShape[] = {"rectangle", "roundRectangle", "ellipse", "triangle", "diagonal1", "diagonal2"};
const char* const kStyle[] = {"solid", "dash", "dot", "dashDot", "dashDotDot", "double"};

// Returns the position of the name, ignoring case. A missing attribute arrives as an empty string,
// matches nothing and so yields dflt, as does an unknown word.
template <size_t N> int indexIn(const char* const (&names)[N], const QString& s, int dflt)
{
    for (size_t i = 0; i < N; ++i)
        if (s.compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0)
            return int(i);
    return dflt;
}

// One letter per side in fixed order: left and bottom give "lb". No sides give an empty text,
// which framesFrom reads back as FrameNone.
QString framesText(unsigned sides)
{
    QString s;
    if (sides & FrameLeft)
        s += 'l';
    if (sides & FrameTop)
        s += 't';
    if (sides & FrameRight)
        s += 'r';
    if (sides & FrameBottom)
        s += 'b';
    return s;
}

unsigned framesFrom(const QString& s)
{
    // The word has to be tested before the letters: read letter by letter, "all" would set only
    // the left side.
    if (s.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0)
        return FrameAll;
    unsigned sides = FrameNone;
    // Order, case and repeats do not matter, and other characters are skipped, so "BL" and "l,b"
    // mean the same.
    for (QChar ch : s.toLower()) {
        if (ch == 'l')
            sides |= FrameLeft;
        else if (ch == 't')
            sides |= FrameTop;
        else if (ch == 'r')
            sides |= FrameRight;
        else if (ch == 'b')
            sides |= FrameBottom;
    }
    return sides;
}

// Builds report objects from a pull parser. Each element method starts with the parser on its
// start tag and leaves it on the matching end tag, which is what the readNextStartElement loops of
// the callers rely on. Attributes are reachable only while the parser stands on the start tag, so
// they must be read before text or children. A bad value does not stop the parse: it is noted in
// error, a later one replacing an earlier one, and loadFromXml refuses the whole template at the
// end.
class Reader
{
public:
    explicit Reader(QXmlStreamReader& xml) : x(xml) {}
    QXmlStreamReader& x;
    QString error;

    QString attr(const char* name) const { return x.attributes().value(QLatin1String(name)).toString(); }
    bool has(const char* name) const { return x.attributes().hasAttribute(QLatin1String(name)); }
    bool flag(const char* name, bool dflt) const
    {
        // dflt stands only for a missing attribute; one that is present with any text other than
        // 1, true or yes counts as false.
        if (!has(name))
            return dflt;
        const QString v = attr(name).trimmed().toLower();
        return v == "1" || v == "true" || v == "yes";
    }
    // For positions and sizes, whose notation parseReportLength decides; number below takes a
    // plain decimal only. On failure the value is still returned, as the noted error makes
    // loadFromXml drop the result anyway.
    double length(const char* name, double dflt)
    {
        if (!has(name))
            return dflt;
        bool ok = false;
        const double v = parseReportLength(attr(name), &ok);
        if (!ok)
            error = QStringLiteral("%1: %2=\"%3\"").arg(x.name().toString(), QLatin1String(name), attr(name));
        return v;
    }
    double number(const char* name, double dflt)
    {
        if (!has(name))
            return dflt;
        bool ok = false;
        const double v = attr(name).trimmed().toDouble(&ok);
        if (!ok)
            error = QStringLiteral("%1: %2=\"%3\"").arg(x.name().toString(), QLatin1String(name), attr(name));
        return v;
    }
    // Goes through number, so a fraction is accepted and cut towards zero: "2.7" gives 2.
    int integer(const char* name, int dflt) { return int(number(name, dflt)); }

    // Reads what all components share. It must run before anything moves the parser on; page, band
    // and object call it first.
    void base(ReportComponent& c)
    {
        c.name = attr("name");
        c.tag = integer("tag", 0);
        c.tagStr = attr("tagStr");
        c.description = attr("description");
        c.visible = flag("visible", true);
        c.left = length("left", 0);
        c.top = length("top", 0);
        c.width = length("width", 0);
        c.height = length("height", 0);
        c.onBeforePrint = attr("onBeforePrint");
        c.flowLeft = attr("flow").compare(QLatin1String("left"), Qt::CaseInsensitive) == 0;
    }
    void frame(ReportFrame& f, unsigned dfltSides)
    {
        // An attribute that is present but empty means no sides, while a missing one takes the
        // caller's default: none for memos and pictures, all for lines and shapes. Width, colour
        // and style fall back to what the new frame already holds.
        f.sides = has("frame") ? framesFrom(attr("frame")) : dfltSides;
        f.width = number("frameWidth", f.width);
        f.color = colorFrom(attr("frameColor"), f.color);
        f.style = LineStyle(indexIn(kStyle, attr("frameStyle"), int(f.style)));
    }

    // Reads one printable object, on a band or directly on a page. Bands are not known here, so a
    // band nested in a band ends as an unknown element.
    std::unique_ptr<ReportComponent> object()
    {
        const auto tagName = x.name().toString();
        if (tagName == "memo") {
            auto m = std::make_unique<ReportMemo>();
            base(*m);
            m->font.name = has("font") ? attr("font") : m->font.name;
            m->font.size = number("fontSize", m->font.size);
            m->font.bold = flag("bold", false);
            m->font.italic = flag("italic", false);
            m->font.underline = flag("underline", false);
            m->font.color = colorFrom(attr("color"), Qt::black);
            frame(m->frame, FrameNone);
            // An invalid colour stands for no fill; Writer leaves the attribute out in that case.
            m->fill = colorFrom(attr("fill"), QColor());
            m->hAlign = HAlign(indexIn(kHAlign, attr("halign"), 0));
            m->vAlign = VAlign(indexIn(kVAlign, attr("valign"), 0));
            m->wordWrap = flag("wordWrap", true);
            m->autoWidth = flag("autoWidth", false);
            m->allowExpressions = flag("expressions", true);
            // The defaults 2, 1 and 0 are repeated as conditions in Writer, which omits values
            // equal to them. Changed on one side only, a memo saved with gapX 2 would come back
            // with another gap.
            m->gapX = number("gapX", 2);
            m->gapY = number("gapY", 1);
            m->lineSpacing = number("lineSpacing", 0);
            m->dataField = attr("dataField");
            // Has to come last, as it moves the parser to the end tag and the attributes are gone.
            // Text inside nested elements is included, and lines are left separated by a single
            // \n.
            m->text = x.readElementText(QXmlStreamReader::IncludeChildElements).replace("\r\n", "\n");
            return m;
        }
        if (tagName == "picture") {
            auto p = std::make_unique<ReportPicture>();
            base(*p);
            p->stretched = flag("stretched", true);
            p->keepAspect = flag("keepAspect", true);
            p->center = flag("center", false);
            p->url = attr("url");
            frame(p->frame, FrameNone);
            // Fetched before readElementText for the same reason: afterwards the start tag's
            // attributes are no longer there.
            const QString drawing = attr("drawing");
            // The base64 decoding skips characters outside its alphabet, so line breaks and
            // indentation within the data do no harm.
            const QByteArray data = QByteArray::fromBase64(x.readElementText().toLatin1());
            if (!drawing.isEmpty()) {
                // A vector drawing: its size "width,height", then the recorded drawing.
                const QStringList wh = drawing.split(',');
                QPicture pic;
                // The size has to be exactly two numbers, such as "120,45.5". With another count,
                // without data or with a null recording, the picture stays without a drawing and
                // no error is noted.
                if (wh.size() == 2 && !data.isEmpty()) {
                    pic.setData(data.constData(), uint(data.size()));
                    if (!pic.isNull())
                        p->setDrawing(pic, QSizeF(wh[0].toDouble(), wh[1].toDouble()));
                }
            } else if (!data.isEmpty()) {
                p->setImageData(data);
            }
            return p;
        }
        if (tagName == "line") {
            auto l = std::make_unique<ReportLine>();
            base(*l);
            frame(l->frame, FrameAll);
            l->diagonal = flag("diagonal", false);
            // A line has no content to read, but the parser must still reach its end tag before
            // the caller looks for the next sibling.
            x.skipCurrentElement();
            return l;
        }
        if (tagName == "shape") {
            auto s = std::make_unique<ReportShape>();
            base(*s);
            s->shape = ShapeKind(indexIn(kShape, attr("shape"), 0));
            frame(s->frame, FrameAll);
            s->fill = colorFrom(attr("fill"), QColor());
            x.skipCurrentElement();
            return s;
        }
        // An unknown object makes the whole template fail, whereas loadFromXml passes over unknown
        // elements directly below the root. The element is still skipped, so the parse goes on in
        // step.
        error = QStringLiteral("알 수 없는 요소 <%1>").arg(tagName);
        x.skipCurrentElement();
        return nullptr;
    }

    std::unique_ptr<ReportBand> band()
    {
        auto b = std::make_unique<ReportBand>();
        base(*b);
        // An unknown or missing kind is an error, not a default.
        if (!bandKindFromName(attr("kind"), &b->bandKind))
            error = QStringLiteral("band %1: kind=\"%2\"").arg(b->name, attr("kind"));
        b->childName = attr("child");
        b->printChildIfInvisible = flag("printChildIfInvisible", false);
        b->dataSet = attr("dataSet");
        b->rowCount = integer("rowCount", 1);
        b->startNewPage = flag("startNewPage", false);
        b->reprintOnNewPage = flag("reprintOnNewPage", false);
        b->stretch = flag("stretch", false);
        // readNextStartElement returns false at the band's own end tag, and also on malformed XML,
        // which loadFromXml checks for once the loops have ended.
        while (x.readNextStartElement()) {
            // A null object is an unknown element, already noted in error.
            if (auto o = object())
                b->addChild(std::move(o));
        }
        return b;
    }

    std::unique_ptr<ReportPage> page()
    {
        auto p = std::make_unique<ReportPage>();
        base(*p);
        // The orientation must be known before the paper is looked up, because it decides which
        // side becomes the width.
        p->landscape = attr("orientation").compare(QLatin1String("landscape"), Qt::CaseInsensitive) == 0;
        const QString paper = has("paper") ? attr("paper") : QStringLiteral("A4");
        // Stays -1 when no name matches, as for "custom"; the size then comes from the attributes
        // below or the page's initial values.
        p->paperId = -1;
        for (const auto& pn : kPapers) {
            if (paper.compare(QLatin1String(pn.name), Qt::CaseInsensitive) == 0) {
                p->paperId = pn.id;
                // The table size is upright: A4 gives 210 by 297, and in landscape 297 by 210.
                const QSizeF mm = QPageSize(pn.id).size(QPageSize::Millimeter);
                p->paperWidth = p->landscape ? mm.height() : mm.width();
                p->paperHeight = p->landscape ? mm.width() : mm.height();
            }
        }
        // Explicit measurements replace those of the named paper and are not turned again, so a
        // landscape file has to carry its width as it lies. Writer stores them that way.
        p->paperWidth = number("paperWidth", p->paperWidth);
        p->paperHeight = number("paperHeight", p->paperHeight);
        p->leftMargin = number("leftMargin", 10);
        p->rightMargin = number("rightMargin", 10);
        p->topMargin = number("topMargin", 10);
        p->bottomMargin = number("bottomMargin", 10);
        p->prefixedNames = flag("prefixedNames", false);
        // Where a band without its own top is placed: directly below the band before it in the
        // file. A first band 30 high puts the next at 30; a band with top 100 and height 20 puts
        // the one after it at 120.
        double nextTop = 0;
        while (x.readNextStartElement()) {
            if (x.name() == QLatin1String("band")) {
                // Has to be asked before band(), which moves the parser past the start tag. base
                // gives a missing top the value 0, so it could not be told from a written 0
                // afterwards.
                const bool hasTop = has("top");
                auto b = band();
                if (!hasTop)
                    b->top = nextTop;
                // Computed while b still owns the band; the next line moves it away. Objects
                // placed directly on the page do not change nextTop.
                nextTop = b->top + b->height;
                p->addChild(std::move(b));
            } else if (auto o = object()) {
                p->addChild(std::move(o));
            }
        }
        return p;
    }
};

// The counterpart of Reader. Many attributes are left out when they equal the value Reader assumes
// for a missing one, so a default must be changed in both classes together. Within an element the
// attributes come before children and text, because the stream writer accepts them only right
// after the start tag.
class Writer
{
public:
    explicit Writer(QXmlStreamWriter& xml) : x(xml) {}
    QXmlStreamWriter& x;

    void base(const ReportComponent& c)
    {
        x.writeAttribute("name", c.name);
        if (c.tag != 0)
            x.writeAttribute("tag", QString::number(c.tag));
        if (!c.tagStr.isEmpty())
            x.writeAttribute("tagStr", c.tagStr);
        if (!c.description.isEmpty())
            x.writeAttribute("description", c.description);
        if (!c.visible)
            x.writeAttribute("visible", "0");
        // A page is described by paper and margins, so its position and size as a component are
        // not written.
        if (c.kind() != ComponentKind::Page) {
            x.writeAttribute("left", num(c.left));
            x.writeAttribute("top", num(c.top));
            x.writeAttribute("width", num(c.width));
            x.writeAttribute("height", num(c.height));
        }
        if (!c.onBeforePrint.isEmpty())
            x.writeAttribute("onBeforePrint", c.onBeforePrint);
        if (c.flowLeft)
            x.writeAttribute("flow", "left");
    }
    void frame(const ReportFrame& f)
    {
        // Written even when empty: without the attribute, a line or shape that has no sides would
        // be read back with all four.
        x.writeAttribute("frame", framesText(f.sides));
        x.writeAttribute("frameWidth", num(f.width));
        if (f.color != Qt::black)
            x.writeAttribute("frameColor", colorText(f.color));
        if (f.style != LineStyle::Solid)
            x.writeAttribute("frameStyle", kStyle[int(f.style)]);
    }
    // Writes a component with all it contains, calling itself for the children of pages and bands
    // in their stored order. The other kinds have no children written. A new kind needs a case
    // here and a branch in Reader.
    void component(const ReportComponent& c)
    {
        switch (c.kind()) {
        case ComponentKind::Page: {
            const auto& p = static_cast<const ReportPage&>(c);
            x.writeStartElement("page");
            base(p);
            // Remains "custom" unless the id is in kPapers. Reader does not know that word, so it
            // keeps the id at -1 and relies on the width and height written below.
            QString paper = "custom";
            for (const auto& pn : kPapers)
                if (pn.id == p.paperId)
                    paper = pn.name;
            x.writeAttribute("paper", paper);
            x.writeAttribute("orientation", p.landscape ? "landscape" : "portrait");
            x.writeAttribute("paperWidth", num(p.paperWidth));
            x.writeAttribute("paperHeight", num(p.paperHeight));
            x.writeAttribute("leftMargin", num(p.leftMargin));
            x.writeAttribute("rightMargin", num(p.rightMargin));
            x.writeAttribute("topMargin", num(p.topMargin));
            x.writeAttribute("bottomMargin", num(p.bottomMargin));
            if (p.prefixedNames)
                x.writeAttribute("prefixedNames", "1");
            for (const auto& ch : c.children())
                component(*ch);
            x.writeEndElement();
            break;
        }
        case ComponentKind::Band: {
            const auto& b = static_cast<const ReportBand&>(c);
            x.writeStartElement("band");
            base(b);
            x.writeAttribute("kind", bandKindName(b.bandKind));
            if (!b.childName.isEmpty())
                x.writeAttribute("child", b.childName);
            if (b.printChildIfInvisible)
                x.writeAttribute("printChildIfInvisible", "1");
            if (!b.dataSet.isEmpty())
                x.writeAttribute("dataSet", b.dataSet);
            // 1 is what Reader assumes, so 0 and other counts are written out.
            if (b.rowCount != 1)
                x.writeAttribute("rowCount", QString::number(b.rowCount));
            if (b.startNewPage)
                x.writeAttribute("startNewPage", "1");
            if (b.reprintOnNewPage)
                x.writeAttribute("reprintOnNewPage", "1");
            if (b.stretch)
                x.writeAttribute("stretch", "1");
            for (const auto& ch : c.children())
                component(*ch);
            x.writeEndElement();
            break;
        }
        case ComponentKind::Memo: {
            const auto& m = static_cast<const ReportMemo&>(c);
            x.writeStartElement("memo");
            base(m);
            x.writeAttribute("font", m.font.name);
            x.writeAttribute("fontSize", num(m.font.size));
            if (m.font.bold)
                x.writeAttribute("bold", "1");
            if (m.font.italic)
                x.writeAttribute("italic", "1");
            if (m.font.underline)
                x.writeAttribute("underline", "1");
            if (m.font.color != Qt::black)
                x.writeAttribute("color", colorText(m.font.color));
            frame(m.frame);
            if (m.fill.isValid())
                x.writeAttribute("fill", colorText(m.fill));
            x.writeAttribute("halign", kHAlign[int(m.hAlign)]);
            x.writeAttribute("valign", kVAlign[int(m.vAlign)]);
            if (!m.wordWrap)
                x.writeAttribute("wordWrap", "0");
            if (m.autoWidth)
                x.writeAttribute("autoWidth", "1");
            if (!m.allowExpressions)
                x.writeAttribute("expressions", "0");
            if (m.gapX != 2)
                x.writeAttribute("gapX", num(m.gapX));
            if (m.gapY != 1)
                x.writeAttribute("gapY", num(m.gapY));
            if (m.lineSpacing != 0)
                x.writeAttribute("lineSpacing", num(m.lineSpacing));
            if (!m.dataField.isEmpty())
                x.writeAttribute("dataField", m.dataField);
            x.writeCharacters(m.text);
            x.writeEndElement();
            break;
        }
        case ComponentKind::Picture: {
            const auto& p = static_cast<const ReportPicture&>(c);
            x.writeStartElement("picture");
            base(p);
            // Both flags are written in either state, so the file does not depend on Reader's
            // default of true.
            x.writeAttribute("stretched", p.stretched ? "1" : "0");
            x.writeAttribute("keepAspect", p.keepAspect ? "1" : "0");
            if (p.center)
                x.writeAttribute("center", "1");
            if (!p.url.isEmpty())
                x.writeAttribute("url", p.url);
            // A picture without sides writes no frame attributes at all, matching the FrameNone
            // that Reader assumes for pictures.
            if (p.frame.sides)
                frame(p.frame);
            // The content is chosen in order: a recorded drawing, then the stored image bytes as
            // they are, and only without those the decoded image. Using the stored bytes avoids
            // encoding the picture again on each save.
            QByteArray data = p.imageData;
            if (p.hasDrawing()) {
                // The attribute's presence tells Reader that the data is a recording and not an
                // image. num writes a decimal point, so the comma can only be the separator.
                x.writeAttribute("drawing", num(p.drawingSize.width()) + "," + num(p.drawingSize.height()));
                data = QByteArray(p.drawing.data(), p.drawing.size());
            } else if (data.isEmpty() && !p.image.isNull()) {
                // The buffer writes straight into data, so the PNG is there for the base64 step
                // below.
                QBuffer buf(&data);
                buf.open(QIODevice::WriteOnly);
                p.image.save(&buf, "PNG");
            }
            x.writeCharacters(QString::fromLatin1(data.toBase64()));
            x.writeEndElement();
            break;
        }
        case ComponentKind::Line: {
            const auto& l = static_cast<const ReportLine&>(c);
            x.writeStartElement("line");
            base(l);
            frame(l.frame);
            if (l.diagonal)
                x.writeAttribute("diagonal", "1");
            x.writeEndElement();
            break;
        }
        case ComponentKind::Shape: {
            const auto& s = static_cast<const ReportShape&>(c);
            x.writeStartElement("shape");
            base(s);
            x.writeAttribute("shape", kShape[int(s.shape)]);
            frame(s.frame);
            if (s.fill.isValid())
                x.writeAttribute("fill", colorText(s.fill));
            x.writeEndElement();
            break;
        }
        }
    }
};

} // namespace

bool Report::loadFromXml(const QByteArray& data)
{
    // The definition only: pages prepared before stay, so that a caller can append further pages to them.
    m_pages.clear();
    // The old definition goes before anything is parsed, so after a failed load the report has no
    // pages or script to fall back on.
    script.clear();
    printerName.clear();
    m_lastError.clear();
    QXmlStreamReader x(data);
    Reader r(x);
    if (!x.readNextStartElement() || x.name() != QLatin1String("report")) {
        m_lastError = QStringLiteral("<report> 요소가 없습니다");
        return false;
    }
    // Read while the parser still stands on the root's start tag.
    printerName = r.attr("printer");
    while (x.readNextStartElement()) {
        if (x.name() == QLatin1String("script")) {
            // Each child element is one script line, whatever its tag name; Writer's side uses
            // "line". Several script elements add up in file order.
            while (x.readNextStartElement())
                script.append(x.readElementText());
        } else if (x.name() == QLatin1String("page")) {
            m_pages.push_back(r.page());
        } else {
            x.skipCurrentElement();
        }
    }
    // Malformed or truncated XML only makes the loops end early, so it has to be asked for here.
    // It replaces any noted value error, and the line number tells where parsing stopped.
    if (x.hasError())
        r.error = x.errorString() + QStringLiteral(" (%1행)").arg(x.lineNumber());
    // All or nothing: one bad value anywhere drops every page and the script, so a half-read
    // template is never printed.
    if (!r.error.isEmpty()) {
        m_pages.clear();
        script.clear();
        m_lastError = r.error;
        return false;
    }
    return true;
}

// Writes the definition only; prepared pages, data sets, preview buttons and export filters are
// not part of it. Report_CopyFrom feeds the result straight to loadFromXml, so a property added to
// a component must be handled by both Writer and Reader or the copy loses it.
QByteArray Report::saveToXml() const
{
    QByteArray out;
    QXmlStreamWriter x(&out);
    // The indentation adds white space between elements, which readNextStartElement passes over
    // when loading.
    x.setAutoFormatting(true);
    x.setAutoFormattingIndent(2);
    x.writeStartDocument();
    x.writeStartElement("report");
    if (!printerName.isEmpty())
        x.writeAttribute("printer", printerName);
    if (!script.isEmpty()) {
        x.writeStartElement("script");
        for (const QString& line : script)
            x.writeTextElement("line", line);
        x.writeEndElement();
    }
    Writer w(x);
    for (const auto& p : m_pages)
        w.component(*p);
    x.writeEndElement();
    x.writeEndDocument();
    return out;
}
