#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPageSize>
#include <QPicture>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// Report units: 96 per inch, as the templates and the layout rows measure them.
inline constexpr double fr1in = 96.0;
inline constexpr double fr1cm = 37.7953;
inline constexpr double fr1mm = 3.77953;

// Parses a length of a template: a plain number is in report units; the suffixes "mm", "cm", "in" and "pt"
// convert. *ok is false when the text is not a length.
double parseReportLength(const QString& text, bool* ok = nullptr);

enum class ComponentKind { Page, Band, Memo, Picture, Line, Shape };

enum class BandKind {
    ReportTitle,
    PageHeader,
    Header,
    MasterData,
    DetailData,
    Footer,
    ReportSummary,
    PageFooter,
    Child,
};

enum class HAlign { Left, Center, Right, Justify };
enum class VAlign { Top, Center, Bottom };
enum class ShapeKind { Rectangle, RoundRectangle, Ellipse, Triangle, Diagonal1, Diagonal2 };
enum class LineStyle { Solid, Dash, Dot, DashDot, DashDotDot, Double };

// Frame sides of a text or a shape.
enum FrameSide : unsigned {
    FrameNone = 0,
    FrameLeft = 1,
    FrameTop = 2,
    FrameRight = 4,
    FrameBottom = 8,
    FrameAll = 15
};

struct ReportFrame
{
    unsigned sides = FrameNone;
    double width = 1.0; // report units
    QColor color = Qt::black;
    LineStyle style = LineStyle::Solid;
};

struct ReportFont
{
    QString name = QStringLiteral("굴림");
    double size = 9.0; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;
};

class ReportBand;
class ReportPage;

// Everything a template holds: pages, bands and the objects on them. Positions are in report units, relative
// to the parent (a band's objects to the band; a page's bands and objects to the printable area of the page).
class ReportComponent
{
public:
    explicit ReportComponent(ComponentKind kind) : m_kind(kind) {}
    virtual ~ReportComponent() = default;
    ReportComponent(const ReportComponent&) = delete;
    ReportComponent& operator=(const ReportComponent&) = delete;

    ComponentKind kind() const { return m_kind; }
    bool isObject() const { return m_kind != ComponentKind::Page && m_kind != ComponentKind::Band; }

    QString name;
    int tag = 0;
    QString tagStr;
    QString description;
    bool visible = true;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    // Name of a built-in behaviour run just before the component is printed (see reports/README.md).
    QString onBeforePrint;
    // Stands right after the visible object before it that also flows, in the same band and row (same top): a row
    // of columns whose widths a form sets stays side by side, the hidden ones taking no room.
    bool flowLeft = false;

    double right() const { return left + width; }
    double bottom() const { return top + height; }

    ReportComponent* parent() const { return m_parent; }
    const std::vector<std::unique_ptr<ReportComponent>>& children() const { return m_children; }
    ReportComponent* addChild(std::unique_ptr<ReportComponent> child);
    ReportComponent* insertChild(int index, std::unique_ptr<ReportComponent> child);
    std::unique_ptr<ReportComponent> takeChild(ReportComponent* child);
    int indexOf(const ReportComponent* child) const;
    // Moves the component under another parent at the given position (-1: last).
    void moveTo(ReportComponent* newParent, int index = -1);

    // A deep copy, children included.
    std::unique_ptr<ReportComponent> clone() const;
    // Walks this component and everything below it, parents before children.
    template <typename F> void forEach(F&& fn)
    {
        fn(this);
        for (auto& c : m_children)
            c->forEach(fn);
    }
    // The page that holds the component (itself for a page).
    ReportPage* page();

protected:
    virtual std::unique_ptr<ReportComponent> cloneSelf() const = 0;
    void copyBase(const ReportComponent& other);

private:
    ComponentKind m_kind;
    ReportComponent* m_parent = nullptr;
    std::vector<std::unique_ptr<ReportComponent>> m_children;
};

class ReportPage : public ReportComponent
{
public:
    ReportPage() : ReportComponent(ComponentKind::Page) {}
    // Paper: its code (a QPageSize::PageSizeId, -1 for a custom size) and its size in millimetres as the page
    // stands (width and height already swapped for landscape).
    int paperId = QPageSize::A4;
    double paperWidth = 210;
    double paperHeight = 297;
    bool landscape = false;
    double leftMargin = 10;
    double rightMargin = 10;
    double topMargin = 10;
    double bottomMargin = 10;
    // A copy of a page (Report_ClonePage): every name on it begins with the page's name, the first page's too.
    bool prefixedNames = false;

    double printableWidth() const { return (paperWidth - leftMargin - rightMargin) * fr1mm; }
    double printableHeight() const { return (paperHeight - topMargin - bottomMargin) * fr1mm; }
    QList<ReportBand*> bands() const;

protected:
    std::unique_ptr<ReportComponent> cloneSelf() const override;
};

class ReportBand : public ReportComponent
{
public:
    ReportBand() : ReportComponent(ComponentKind::Band) {}
    BandKind bandKind = BandKind::MasterData;
    QString childName;                  // the band printed right after this one
    bool printChildIfInvisible = false; // kept with the template; a hidden band never stops its chain
    QString dataSet;                    // user name of the data set of a data band
    int rowCount = 1;                   // records of a data band without a data set
    bool startNewPage = false;          // every record after the first begins a new page
    bool reprintOnNewPage = false;      // a header band printed again on every page
    bool stretch = false;               // the band grows to hold its objects

protected:
    std::unique_ptr<ReportComponent> cloneSelf() const override;
};

class ReportMemo : public ReportComponent
{
public:
    ReportMemo() : ReportComponent(ComponentKind::Memo) {}
    QString text;
    ReportFont font;
    ReportFrame frame;
    QColor fill; // invalid: transparent
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wordWrap = true;
    bool autoWidth = false; // the width follows the text
    bool allowExpressions = true;
    double gapX = 2;
    double gapY = 1;
    // Extra distance between lines in report units (0: the font's own line distance; may be negative).
    double lineSpacing = 0;
    // The data field a view prints (kept with the template).
    QString dataField;
    // Set on a printed memo whose letters were set smaller than designed: its lines keep the line pitch and the
    // baselines of this (designed) size, so that they stay level with the cells beside them. 0: the memo's own size.
    double pitchSize = 0;

    QStringList lines() const { return text.split('\n'); }
    // False for a memo without lines; a memo holding one empty line has lines though its text is empty.
    bool hasLines() const { return !text.isEmpty() || emptyLineHeld; }
    void clearLines()
    {
        text.clear();
        emptyLineHeld = false;
    }
    // Adds a line as a memo's line list would (the first line of an empty memo is the text itself). An empty first
    // line stays a line, so that the next line added is the second: table columns written line by line keep their
    // rows aligned.
    void addLine(const QString& line);
    // The memo's one line is empty (its text alone cannot tell that from no line at all).
    bool emptyLineHeld = false;

protected:
    std::unique_ptr<ReportComponent> cloneSelf() const override;
};

class ReportPicture : public ReportComponent
{
public:
    ReportPicture() : ReportComponent(ComponentKind::Picture) {}
    QImage image;
    QByteArray imageData; // the encoded picture as loaded (kept for saving without re-encoding)
    bool stretched = true;
    bool keepAspect = true;
    bool center = false;
    // A text kept with the picture; the built-in behaviour StampOnBeforePrint reads it as a top in centimetres.
    QString url;
    ReportFrame frame;

    // A vector drawing shown in place of the image: it is replayed on the page, so lines and texts stay sharp in a
    // PDF and on paper. Its coordinates run over drawingSize, which is scaled onto the picture's frame as an image's
    // pixels would be.
    QPicture drawing;
    QSizeF drawingSize;

    void setImageData(const QByteArray& data);
    // Sets the drawing (and drops an image); an empty size takes the drawing's bounding rectangle.
    void setDrawing(const QPicture& picture, const QSizeF& size = QSizeF());
    bool hasDrawing() const { return !drawing.isNull() && drawingSize.isValid() && !drawingSize.isEmpty(); }
    // Empties the picture: image and drawing.
    void clearImage();

protected:
    std::unique_ptr<ReportComponent> cloneSelf() const override;
};

// A line from (left, top) to (left + width, top + height); a diagonal line only when diagonal is set, otherwise
// horizontal (height 0) or vertical (width 0).
class ReportLine : public ReportComponent
{
public:
    ReportLine() : ReportComponent(ComponentKind::Line) {}
    ReportFrame frame{FrameAll, 1.0, Qt::black, LineStyle::Solid};
    bool diagonal = false;

protected:
    std::unique_ptr<ReportComponent> cloneSelf() const override;
};

class ReportShape : public ReportComponent
{
public:
    ReportShape() : ReportComponent(ComponentKind::Shape) {}
    ShapeKind shape = ShapeKind::Rectangle;
    ReportFrame frame{FrameAll, 1.0, Qt::black, LineStyle::Solid};
    QColor fill;

protected:
    std::unique_ptr<ReportComponent> cloneSelf() const override;
};

const char* bandKindName(BandKind kind);
bool bandKindFromName(const QString& name, BandKind* kind);
