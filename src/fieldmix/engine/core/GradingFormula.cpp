/*
 * Keeps the correction formulas as display text in one table keyed by name, and turns a name into
 * positioned texts and fraction rules that are then painted or recorded as a picture. A lookup
 * yields lines, Placer measures them into a FormulaLayout, and drawLayout paints that layout.
 * Because the layout needs no painter, its bottom and line height can also feed the band height
 * calculation. The font used for measuring must be the one used for drawing, so each drawing
 * function repeats the bold or plain choice of its layout function.
 */
#include "fieldmix/engine/core/GradingFormula.h"

#include "framework/core/Utilities.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>

namespace {

// The literals hold Hangul and are decoded as UTF-8, so their bytes must be UTF-8 too. The empty
// term list is what marks the line as plain.
FormulaLine plain(const char* text)
{
    return FormulaLine{QString::fromUtf8(text), {}};
}

// With the defaults left in place the term is a lead alone, which Placer puts on the middle line
// without a rule.
FormulaTerm term(const char* lead, const char* numerator = "", const char* denominator = "")
{
    return FormulaTerm{QString::fromUtf8(lead), QString::fromUtf8(numerator), QString::fromUtf8(denominator)};
}

FormulaLine terms(QList<FormulaTerm> t)
{
    return FormulaLine{QString(), std::move(t)};
}

// The formulas by name, as the process-option form shows them.
const QHash<QString, QList<FormulaLine>>& formulas()
{
    // Built once, on the first call, and only read afterwards, so handing out a reference is
    // enough.
    static const QHash<QString, QList<FormulaLine>> table = [] {
        QHash<QString, QList<FormulaLine>> t;
        // insert replaces an existing entry, so a name added twice silently keeps only its later
        // lines.
        auto add = [&](const char* name, QList<FormulaLine> lines) { t.insert(QString::fromUtf8(name), lines); };
        // The two lines together keep the total. With Si 40, Gi 60, ai 5 and bi 10, Sig is (4000 -
        // 1000) / 85 = 35.29 and Gig is (6000 - 500) / 85 = 64.71, again 100 in all.
        add("입도보정1",
            {plain("Sig = {100xSi- bi(Si+Gi)}/ {100-(ai+bi)}"), plain("Gig = {100xGi- ai(Si+Gi)}/ {100-(ai+bi)}")});
        // This pair keeps the total as well: the same numbers give (4200 - 600) / 100 = 36 and
        // (6600 - 200) / 100 = 64.
        add("입도보정2", {plain("Sig = {Six(100+ai)- (Gixbi)}/100"), plain("Gig = {Gix(100+bi)- (Sixai)}/100")});
        // Blanks inside numerators and denominators are part of the layout. Both start at the same
        // x and the rule is as wide as the numerator, so the padding is what centres the shorter
        // text.
        add("입도보정3", {terms({term("Sig = ", "100xSi-b비율x(Si+G1)", "  100-(ai'+b비율)  "),
                                 term(" + ", "ai''xSi - b1비율xG2", " 100-(ai''+b1비율) "),
                                 term(" + ", "ai'''xSi - b2비율xG3", " 100-(ai'''+b2비율) ")}),
                          terms({term("Gig = ", "100xGi-a비율x(Gi+S1)", "  100-(a비율+bi')  "),
                                 term(" + ", "bi''xGi - a1비율xS2", " 100-(bi''+a1비율) "),
                                 term(" + ", "bi'''xGi - a2비율xS3", " 100-(bi'''+a2비율) ")})});
        add("입도보정4", {plain("Sgt = {100xS합 - b(S합 + G합)} / {100-(a+b)}   Sig = Sgt x Si사용% / 100 "),
                          plain("Ggt = {100xG합 - a(S합 + G합)} / {100-(a+b)}   Gig = Ggt x Gi사용% / 100")});
        // A chain to be read in order: Sig1 goes into Sig2 and Sig2 into Sig, and the Gi side runs
        // the same way. The lines must keep their sequence.
        add("입도보정5",
            {plain("Sig1 = {100xSi - b(Si+G1)} / {100 - (ai+b)}  Sig2 = {100xSig1 - b1(Sig1+G2)} / {100 - (ai+b1)}"),
             plain(" Sig = {100xSig2 - b2(Sig2+G3)} / {100 - (ai+b2)}"),
             plain("Gig1 = {100xGi - a(Gi+S1)} / {100 - (bi+a)}  Gig2 = {100xGig1 - a1(Gig1+S2)} / {100 - (bi+a1)}"),
             plain("Gig =  {100xGig2 - a2(Gig2+S3)} / {100 - (bi+a2)}")});
        // Each line uses results of the ones above it: Sg and Gg first, then the two correction
        // values, then the totals that are split over the single aggregates.
        add("입도보정6",
            {plain("Sg = {100xS합- b(S합+G합)} / {100-(a+b)}  Gg = {100xG합- a(S합+G합)} / {100-(a+b)}"),
             plain("Sg  FM 보정값 = (잔골재 FM - 기준 FM) x 5     Sg  s/a 보정값 = (SV / SV+GV) x 100 +  SgFM보정값 "),
             plain("Sgt = (SgV+GgV ) x Sgs/a 보정값 x  S비중  Sig= Sgt x Si / S합"),
             plain("Ggt = (SgV+ GgV) x (100 - Sgs/a 보정값) x  G비중  Gig= Ggt x Gi/ G합")});
        // One list serves both names below, so a change to its text shows under both. Sig takes
        // off the three separate losses: Si 40 with Si1 39, Si2 38.5 and Si3 40 gives 40 - 1 - 1.5
        // - 0 = 37.5.
        const QList<FormulaLine> seven = {
            plain("Si1 = {100xSi- g1si(Si+G1)} / (100-g1si-sig1) Si2 = {100xSi- g2si(Si+G2)} / (100-g2si-sig2)"),
            plain("Si3 = {100xSi- g3si(Si+G3)} / (100-g3si-sig3) Sig = Si - (Si-Si1) - (Si-Si2) - (Si-Si3) "),
            plain("Gi1 = {100xGi- s1gi(Gi+S1)} / (100-s1gi-gis1) Gi2 = {100xGi- s2gi(Gi+S2)} / (100-s2gi-gis2)"),
            plain("Gi3 = {100xGi- s3gi(Gi+S3)} / (100-s3gi-gis3) Gig = Gi - (Gi-Gi1) - (Gi-Gi2) - (Gi-Gi3)")};
        add("입도보정7-1", seven);
        add("입도보정7-2", seven);
        // The total is corrected first and then shared out in the old proportions: with Si 20 of
        // S합 50, Sig is two fifths of Sgt.
        add("입도보정8-1", {plain("Sgt = {100xS합 - b(S합+G합)} / {100 - (a+b)}  Sig = Sgt x Si / S합"),
                            plain("Ggt = {100xG합 - a(S합+G합)} / {100 - (a+b)}  Gig = Ggt x Gi / G합")});
        add("입도보정8-2", {plain("Sgt = {100xS합 -∑(Gi비율x bi) x (S+G)} / (100-∑Si비율x남은율 - ∑Gi비율x통과율)"),
                            plain("Sig = Sgt x Si / S합"),
                            plain("Ggt = {100xG합- ∑(Si비율xai) x (S+G)} / (100-∑Si비율x남은율 - ∑Gi비율x통과율)"),
                            plain("Gig = Ggt x Gi/ G합")});
        add("입도보정8-3", {plain("Sgt = {100x S합- ∑(bi(S합+G합))} / (100-∑ai-∑bi)   Sig = Sgt x Si / S합"),
                            plain("Ggt = {100x G합- ∑(ai(S합+G합))} / (100-∑ai-∑bi)   Gig = Ggt x Gi / G합 ")});
        add("입도보정9-1", {plain("Sig = {Si(100+ai)- (G1xbxSi비율)- (G2xb1xSi비율)- (G3xb2xSi비율)} /100"),
                            plain("G1g = {Gi(100+bi)- (S1xa)- (S2xa1)- (S3xa2)} / 100")});
        add("입도보정9-2", {plain("Sig = {100xSi- bi(Si + G1xSi비율 + G2xSi비율 + G3xSi비율)} / (100-ai-bi)"),
                            plain("Gig = {100xGi- ai(Gi + S1xGi비율 + S2xGi비율 + S3xGi비율)} / (100-ai-bi) ")});
        add("입도보정9-3",
            {plain("Sig = {100xSi - b(Si+G1xG비율) -  b1(Si+G2xG2비율)- b2(Si+G3xG3비율) / (100 -ai-b-b1-b2)"),
             plain("Gig = {100xGi - a(Gi+S1xS1비율) -  a1(Gi+S2xS2비율)- a2(Gi+S3xS3비율)} / (100- bi-a-a1-a2)")});
        add("입도보정9-4", {terms({term("Sig = ", "{100xSi - b(Si+G1xG1비율) - b1(Si+G2xG2비율)- b2(Si+G3xG3비율)}",
                                        "             (100- ai-bxG1비율-b1xG2비율-b2x G3비율)           ")}),
                            terms({term("Gig = ", "{100xGi- b(Gi+S1xS1비율)- b1(Gi+S2xS2비율)- b2(Gi+S3xS3비율)}",
                                        "             (100- bi-axS1비율-a1xS2비율-a2x S3비율)        ")})});
        add("입도보정9-5", {terms({term("Sig = ", "{100x Si- b(G1+SixG1비율)-b1(G2+SixG2비율)-b2(G3+Six G3비율)}",
                                        "      (100- ai-bxG1비율-b1xG2비율-b2x G3비율)  ")}),
                            terms({term("Gig = ", "{100xGi- a(S1+GixS1비율)-a1(S2+GixS2비율)-a2(S3+GixS3비율)}",
                                        "         (100- bi-axS1비율-a1xS2비율-a2x S3비율)         ")})});
        // Formula_WorksheetLayout compares this name, "입도보정10" and "입도보정12" literally to choose
        // the lower fractions, so renaming one of them here means renaming it there.
        add("입도보정9-6", {terms({term("Sig = ", "{100xSi- (G1+bxSi비율)-(G2+b1xSi비율)-(G3+b2xSi비율)}",
                                        "  (100 - aixSi비율-bxG1비율-b1xG2비율-b2xG3비율)")}),
                            terms({term("Gig = ", "{100xGi- (S1+axGi비율)-(S2+a1xGi비율)-(S3+a2xGi비율)}",
                                        "  (100 - bixGi비율-axS1비율-a1xS2비율-a2xS3비율)")})});
        add("입도보정9-7", {plain("Sig = {Si(100+ai)- (G1xbxSi비율)- (G2xb1xSi비율)- (G3xb2xSi비율)} /100"),
                            plain("G1g = {Gi(100+bi)- (S1xaxGi비율)- (S2xa1xGi비율)- (S3xa2xGi비율)} / 100")});
        add("입도보정10", {plain("S1g = (100xS1-b(S1+25GxS1비율)) / (100-(b+a)) "),
                           plain("S2g = (100xS2-b(S2+25GxS2비율)) / (100-(b+a1)) "),
                           terms({term("25G = ", "(100x25G - a(S1+25GxS1비율) - a1(S2+25GxS2비율)",
                                       "        100-(b+(axS1비율)+(a1xS2비율))")})});
        // Two equations share one row: the lead "  Gg = " begins the second. With S 40, a 5, G 60
        // and b 10 they read 42 - 6 = 36 and 66 - 2 = 64.
        add("입도보정11", {terms({term("Sg = ", "Sx(100+a)", "   100   "), term(" - ", " Gxb ", " 100 "),
                                  term("  Gg = ", "Gx(100+b)", "   100   "), term(" - ", " Sxa ", " 100 ")})});
        // Plain lines and a row of terms may be mixed in one formula, since Placer decides line by
        // line.
        add("입도보정12", {plain("S1g = (100xS1-b(S1+25GxS1비율)) / (100-(b+a)) "),
                           plain("S2g = (100xS2-b(S2+25GxS2비율)) / (100-(b+a1)) "),
                           terms({term("25G = ", "{100x(25GxS1비율) - a(S1+25GxS1비율)}", "          {100-(b+a)}"),
                                  term(" + ", "{100x(25GxS2비율) - a1(S2+25GxS2비율)}", "          {100-(b+a1)}")})});
        // "입도보정10" of a record with one fine and one coarse aggregate.
        add("입도보정10/1", {terms({term("Sg = ", "100xS- bx(S+G)", " 100- (a+b) ")}),
                             terms({term("Gg = ", "100xG- ax(S+G)", "100- (a+b)")})});
        // Surface-water corrections (BJ2).
        add("표면수단식1", {plain("Sip =  Sig x (100 + ci) / 100"), plain("Gip =  Gig x (100 + di) / 100")});
        add("표면수단식2", {plain("Spt =  Sg합 x (100 + c) / 100  Sip =  Spt x Si / S합"),
                            plain("Gpt =  Gg합 x (100 + d) / 100  Gip =  Gpt x Gi / G합")});
        // The S line is that of "표면수단식2" and the G line that of "표면수단식1", so a change of wording
        // there has to be repeated here.
        add("표면수단식3",
            {plain("Spt =  Sg합 x (100 + c) / 100  Sip =  Spt x Si / S합"), plain("Gip =  Gig x (100 + di) / 100")});
        // Divides where "표면수단식1" multiplies, and the results differ slightly: Sig 50 with ci 4
        // gives 5000 / 96 = 52.08 here, against 50 x 104 / 100 = 52 there.
        add("표면수복식1", {plain("Sip =   100 x Sig / (100 - ci )"), plain("Gip =   100 x Gig / (100 - di )")});
        add("표면수복식2", {plain("Spt= 100 x Sg합 / (100- c) Sip =  Spt x Si / S합"),
                            plain("Gpt= 100 x Gg합 / (100- d) Gip =  Gpt x Gi / G합")});
        add("표면수복식3",
            {plain("Spt= 100 x Sg합 /(100-c)  Sip =  Spt x Si / S합"), plain("Gip = 100 x Gig / (100 - di)")});
        // The brackets that enclose the fractions are spread over the leads, and the last term is
        // a lead alone that closes them.
        add("학회권장식",
            {terms({term("Sig = (Si+", "Si x ai", "  100  "),
                    term(") + ((", " G1xb + G2xb1 + .....+Gnxb(n-1) ", "                100             "),
                    term(") + (", " Si ", "ΣS "), term("))")}),
             terms({term("Gig = (Gi+", "Gi x bi", "  100  "),
                    term(") + ((", " S1xa + S2xa1 + .....+Snxa(n-1) ", "                100             "),
                    term(") + (", " Gi ", "ΣG "), term("))")})});
        return t;
    }();
    return table;
}

// "굴림체" 9 pt (12 pixels at 96 dpi, the same on a screen, a picture and a printer page); bold on the option form,
// plain on the record's worksheet.
QFont formulaFont(bool bold = true)
{
    QFont f;
    f.setFamilies({QStringLiteral("굴림체"), QStringLiteral("NanumGothicCoding")});
    f.setPixelSize(12);
    f.setBold(bold);
    return f;
}

// Places texts and rules, keeping the right edge reached.
struct Placer
{
    // Both references are borrowed from the calling layout function, so its metrics and layout
    // must outlive the Placer.
    const QFontMetrics& fm;
    FormulaLayout& out;
    int right = 0;
    void text(const QString& t, int x, int y)
    {
        out.texts.append({t, QPoint(x, y)});
        right = std::max(right, x + fm.horizontalAdvance(t));
    }
    // The lines from x0 at y; returns the y below them. A row of terms puts each lead half a line down, the
    // numerator on top, a rule h + 2 below its top and the denominator under it (h + 4, or h + 5 when `low`); the
    // next row starts 2h + 9 lower (2h + 10 when `low`).
    int lines(const QList<FormulaLine>& lines, int x0, int y, bool low)
    {
        // With h 15 and a row of terms at y 20, leads stand at 27, numerators at 20, the rule at
        // 37 and denominators at 39, and the next row starts at 59. When `low`, the last two
        // become 40 and 60. A plain line moves y on by 20.
        const int h = fm.height();
        for (const FormulaLine& line : lines) {
            if (!line.isTerms()) {
                text(line.text, x0, y);
                y += h + 5;
                continue;
            }
            int x = x0;
            for (const FormulaTerm& t : line.terms) {
                text(t.lead, x, y + h / 2);
                x += fm.horizontalAdvance(t.lead);
                if (t.numerator.isEmpty() && t.denominator.isEmpty())
                    continue;
                // The numerator alone sets the rule's width and the step to the next term, so a
                // wider denominator would reach under the following lead.
                const int w = fm.horizontalAdvance(t.numerator);
                text(t.numerator, x, y);
                out.rules.append(QRect(x, y + h + 2, w, 1));
                text(t.denominator, x, y + h + (low ? 5 : 4));
                x += w;
            }
            y += 2 * h + (low ? 10 : 9);
        }
        return y;
    }
};

void drawLayout(QPainter& painter, const FormulaLayout& layout, const QFont& font, const QColor& ink)
{
    painter.save();
    painter.setFont(font);
    painter.setPen(QColor(109, 109, 109));
    // QRect::right() is left + width - 1, so a rule of width 40 at x 10 is drawn from 10 to 49,
    // exactly 40 pixels.
    for (const QRect& r : layout.rules)
        painter.drawLine(r.left(), r.top(), r.right(), r.top());
    painter.setPen(ink);
    // Layout positions are top-left corners while drawText expects a baseline, hence the added
    // ascent.
    const QFontMetrics fm(painter.font());
    for (const FormulaPlacedText& t : layout.texts)
        painter.drawText(t.topLeft + QPoint(0, fm.ascent()), t.text);
    painter.restore();
}

} // namespace

namespace {

// The grading and the surface-water formulas share the one table; a grading name never reaches the surface lines or
// the other way round.
bool isSurfaceName(const QString& name)
{
    // The prefix alone decides which lookup serves a name, so a new surface-water entry must start
    // with it to be found.
    return name.startsWith(QStringLiteral("표면수"));
}

} // namespace

QList<FormulaLine> Formula_Lines(const QString& name, bool singleSand)
{
    // The slash keeps the internal key "입도보정10/1" from being asked for by name; the singleSand
    // flag is the way to it.
    if (isSurfaceName(name) || name.contains('/'))
        return {};
    if (singleSand && name == QStringLiteral("입도보정10"))
        return formulas().value(QStringLiteral("입도보정10/1"));
    // An unknown or empty name gives an empty list, which the layout functions accept.
    return formulas().value(name);
}

QList<FormulaLine> SurfaceFormula_Lines(const QString& name)
{
    return isSurfaceName(name) ? formulas().value(name) : QList<FormulaLine>();
}

FormulaLayout Formula_Layout(const QString& name)
{
    const QFontMetrics fm(formulaFont());
    const int h = fm.height(); // the line height of "S", as the layout rules measure it
    FormulaLayout out;
    Placer p{fm, out};
    p.text(kFormulaHeading, 0, 5);
    // The formula is indented by the width of two Hangul characters. With h 15 the heading covers
    // 5 to 20 and the first line starts at 25.
    const int y = p.lines(Formula_Lines(name), fm.horizontalAdvance(QStringLiteral("골재")), h + 10, false);
    out.size = QSize(p.right + 2, y);
    out.lineHeight = h;
    out.bottom = y;
    return out;
}

void Formula_Draw(QPainter& painter, const QString& name)
{
    drawLayout(painter, Formula_Layout(name), formulaFont(), QColor(0, 0, 255));
}

QPicture Formula_Picture(const QString& name)
{
    QPicture pic;
    QPainter p(&pic);
    Formula_Draw(p, name);
    p.end();
    return pic;
}

FormulaLayout Formula_WorksheetLayout(const QString& bj1, const QString& bj2, bool singleSand)
{
    const QFont font = formulaFont(false);
    const QFontMetrics fm(font);
    const int h = fm.height();
    const int w = fm.horizontalAdvance(QStringLiteral("골재"));
    FormulaLayout out;
    Placer p{fm, out};
    // Without the heading its space is still left free, because y starts at h + 5 either way.
    // "입도보정안함" has no lines, so the surface heading then follows directly at h + 5.
    if (bj1 != QStringLiteral("입도보정안함"))
        p.text(kWorksheetGradingHeading, 0, 0);
    int y = h + 5;
    const bool low = bj1 == QStringLiteral("입도보정9-6") || bj1 == QStringLiteral("입도보정10") ||
                     bj1 == QStringLiteral("입도보정12");
    y = p.lines(Formula_Lines(bj1, singleSand), w, y, low);
    p.text(kWorksheetSurfaceHeading, 0, y);
    y += h + 5;
    const QList<FormulaLine> surface = SurfaceFormula_Lines(bj2);
    // With no surface formula one blank line is reserved, as if a single plain line stood there:
    // with h 15 and y at 80 after the heading, the bottom is 100.
    y = surface.isEmpty() ? y + h + 5 : p.lines(surface, w, y, false);
    // The picture keeps its page size; a longer formula runs past it and the band grows with the line count.
    out.size = QSize(CmToPixel(17.4), CmToPixel(3.5));
    out.lineHeight = h;
    out.bottom = y;
    return out;
}

QPicture Formula_WorksheetPicture(const QString& bj1, const QString& bj2, bool singleSand)
{
    const FormulaLayout layout = Formula_WorksheetLayout(bj1, bj2, singleSand);
    QPicture pic;
    QPainter p(&pic);
    drawLayout(p, layout, formulaFont(false), Qt::black);
    p.end();
    // Makes the picture report the fixed page size instead of the bounds of what was drawn, so its
    // scale does not depend on the formula chosen.
    pic.setBoundingRect(QRect(QPoint(0, 0), layout.size));
    return pic;
}

bool Formula_SingleSand(const QString& s1, const QString& s2, const QString& s3)
{
    // Each non-empty title counts as 1, so one filled cell gives true, and none, two or three give
    // false. A title of blanks counts as text, since nothing is trimmed.
    return int(!s1.isEmpty()) + int(!s2.isEmpty()) + int(!s3.isEmpty()) == 1;
}

double Formula_WorksheetBandHeight(double pictureHeight, const FormulaLayout& layout)
{
    // A layout that was never measured has line height 0, which would divide by zero below, so its
    // line share is left out.
    if (layout.lineHeight <= 0)
        return 2 * pictureHeight + 0.4;
    // Whole lines only, by integer division: bottom 100 with h 15 counts 6. For a picture height
    // of 100 the band is then 200 + 1428.48 x 6 / 150 + 0.4, about 257.54.
    const int lines = layout.bottom / layout.lineHeight;
    const double unitsPerCm = 37.7953;
    return 2 * pictureHeight + unitsPerCm * unitsPerCm * lines / (10.0 * layout.lineHeight) + 0.4;
}
