/*
 * Turns the results of a field-mix calculation into a printable certificate with a page for each
 * issued report. Data starts as a FieldMixCertificateReport, made from the calculation alone or,
 * for the plan form, overlaid with the cells of a grading row. FieldMixCertificate_PrintRow
 * flattens it into texts keyed by caption, asking the water, pair, material and ratio functions
 * for their parts, and FieldMixCertificate_FillPage puts those texts into a page loaded from a
 * template. FieldMixCertificate_Build runs this per report and collects the pages. The steps share
 * the material count and the last pair number, which must come from the same print row that is
 * filled in.
 */
#include "fieldmix/daily/core/FieldMixCertificate.h"

#include "fieldmix/engine/core/FieldMixSheet.h"
#include "fieldmix/engine/core/FieldMixSheetDraw.h"
#include "framework/core/DigitRules.h"
#include "framework/core/SiteConfig.h"
#include "qcdb/core/QcDatabase.h"
#include "report/core/PrintSettings.h"
#include "report/core/Report.h"
#include "report/core/ReportServices.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace {

// The order is the index order of FieldMixCertificateReport::materials, and the names are also
// what fieldmix::slotIndex is asked for, so an entry can't be moved or renamed on its own.
const char* const kColumns[fieldmix::kCertificateMaterials] = {
    "C1", "C2", "C3", "B1",  "B2",  "B3",  "W1",  "W2",  "W3",  "S1",  "S2",  "S3",  "S4",  "G1",
    "G2", "G3", "G4", "AD1", "AD2", "AD3", "AD4", "AD5", "AD6", "AD7", "AD8", "AD9", "AD10"};
// Zero-based positions of W1, S1 and G1 in kColumns; they must follow any change of the table. S1,
// for example, stands after six C and B entries and three W entries, hence 9.
constexpr int kW1 = 6;
constexpr int kS1 = 9;
constexpr int kG1 = 13;

bool isBlankText(const QString& s)
{
    return s.trimmed().isEmpty();
}

// A number of a grid cell: empty and "-" count as 0 (the cells hold the engine's and the design's numbers).
double certificateNumber(const QString& s)
{
    return StrToFloatSafe(s.trimmed());
}

// The symbol a material column prints under on the aggregate rows: its print symbol, else its caption when its
// specified quantity is not 0, else none.
QString pairSymbol(const FieldMixCertificateReport& r, int index)
{
    const FieldMixCertificateMaterial& m = r.materials[index];
    // A symbol made of spaces counts as none, but a real one is returned untrimmed, with any
    // spaces around it.
    if (!isBlankText(m.symbol))
        return m.symbol;
    if (certificateNumber(m.specified) != 0)
        return fieldmix::certificateColumnCaption(index);
    return QString();
}

// A column counts by its symbol or a non-zero specified quantity; a field quantity alone does not
// bring it in. For the waters the quantity tested is the one in materials, not the one in
// specifiedWater.
bool inUse(const FieldMixCertificateReport& r, int index)
{
    return !isBlankText(r.materials[index].symbol) || certificateNumber(r.materials[index].specified) != 0;
}

// The cross contents of one aggregate over the columns of the other kind in use: "25G:3.1,13G: ".
QString crossText(const FieldMixCertificateReport& r, int firstOther, const QString (&cells)[4], bool blanksAreEmpty)
{
    // Example: with only the first and last of the other columns in use, no symbols of their own
    // and cells "3.1" and "", the result is " 25G:3.1,13G: ". With no column in use it is a single
    // space.
    QString out;
    for (int k = 0; k < 4; ++k) {
        const int col = firstOther + k;
        if (!inUse(r, col))
            continue;
        if (!isBlankText(out))
            out += QLatin1Char(',');
        const QString sym =
            isBlankText(r.materials[col].symbol) ? fieldmix::certificateColumnCaption(col) : r.materials[col].symbol;
        // The flag decides about a cell that holds nothing but spaces: when set, it prints like an
        // empty one, as the symbol and ": "; when not set, its spaces are printed after the colon
        // as they are.
        const bool empty = blanksAreEmpty ? isBlankText(cells[k]) : cells[k].isEmpty();
        out += empty ? sym + QStringLiteral(": ") : sym + QLatin1Char(':') + cells[k];
    }
    return QLatin1Char(' ') + out;
}

// Converts centimetres into the length unit of the report objects, so that the layout numbers
// below can be written in centimetres.
double cm(double v)
{
    return v * fr1cm;
}

} // namespace

namespace fieldmix {
// An index outside the table gives a null string instead of reading past its end;
// certificateColumnCaption relies on this for its own out-of-range input.
QString certificateColumnName(int index)
{
    return index >= 0 && index < kCertificateMaterials ? QString::fromLatin1(kColumns[index]) : QString();
}

QString certificateColumnCaption(int index)
{
    // The captions do not run in order of size, so they have to be looked up by position: index 13
    // is "25G" and index 16 is "13G". Columns outside this group fall through to their plain name.
    static const char* const coarse[4] = {"25G", "40G", "20G", "13G"};
    if (index >= kG1 && index < kG1 + 4)
        return QString::fromLatin1(coarse[index - kG1]);
    return certificateColumnName(index);
}

// The comparison ignores case but not spaces, and it knows the column names alone: "g1" gives 13,
// while the caption "25G" gives -1.
int certificateColumnIndex(const QString& name)
{
    for (int i = 0; i < kCertificateMaterials; ++i)
        if (name.compare(QLatin1String(kColumns[i]), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
} // namespace fieldmix

FieldMixCertificateSheet FieldMixCertificate_Sheet(const FieldMixSheet& sheet, double height)
{
    FieldMixCertificateSheet out;
    out.picture = FieldMixSheet_Picture(sheet);
    out.size = QSizeF(FieldMixSheet_Size(sheet));
    // Fifteen significant digits keep the value while hiding binary rounding noise, so a sum such
    // as 0.1 + 0.2 is stored as "0.3". FieldMixCertificate_FillPage turns the text back into a
    // number for the band height.
    out.height = QString::number(height, 'g', 15);
    return out;
}

FieldMixCertificateReport FieldMixCertificate_FromResult(const FieldMixInput& input, const FieldMixResult& result)
{
    FieldMixCertificateReport r;
    for (int i = 0; i < fieldmix::kCertificateMaterials; ++i) {
        // The input and result arrays have an order of their own, so the slot is found by column
        // name; the certificate's index i must not be used on them directly.
        const int slot = fieldmix::slotIndex(fieldmix::certificateColumnName(i));
        FieldMixCertificateMaterial& m = r.materials[i];
        m.symbol = input.labels[slot];
        m.specified = input.specified[slot];
        m.field = result.field[slot];
        // The waters carry two specified values. The input's goes to specifiedWater, which the
        // material list prints, and the result's replaces the one just copied into materials,
        // which decides whether the column is in use.
        if (i >= kW1 && i < kW1 + 3) {
            r.specifiedWater[i - kW1] = input.specified[slot];
            m.specified = result.specifiedWater[i - kW1];
        }
    }
    // Fine and coarse rows are crossed here: a and c come from fine aggregate k, b and d from
    // coarse aggregate k, and d is the coarse row's C value.
    for (int k = 0; k < 4; ++k) {
        r.a[k] = input.fine[k].A;
        r.b[k] = input.coarse[k].B;
        r.c[k] = input.fine[k].C;
        r.d[k] = input.coarse[k].C;
        r.ipdo3A[k] = result.IPDO3_A[k];
        r.ipdo3B[k] = result.IPDO3_B[k];
    }
    r.total1 = result.TOTAL_SPEC;
    r.total2 = result.TOTAL_FIELD;
    for (int k = 0; k < 3; ++k)
        r.sheets[k] = FieldMixCertificate_Sheet(result.sheets[k], result.sheetHeights[k]);
    r.bj1 = input.options.value(QStringLiteral("BJ1"));
    r.totalPrint = input.options.value(QStringLiteral("TOTAL_PRINT"));
    return r;
}

const QStringList& FieldMixCertificate_PrintCaptions()
{
    // Built once, on the first call, and shared afterwards. The parts add up to 10 + 24 + 16 + 2 +
    // 16 + 3 + 16 + 4 = 91 captions. FieldMixCertificate_FillPage prints a bound field only if it
    // is in this list, so a new key of the print row must be added here too.
    static const QStringList captions = [] {
        QStringList c{"수신",     "현장명",   "발송일자",     "사업장명", "사업장주소",
                      "전화번호", "출하일자", "배합설정시간", "배합명",   "WC표기"};
        for (const char* base : {"잔골재기호", "남은율", "잔골재표면수", "굵은골재기호", "통과율", "굵은골재표면수"})
            for (int n = 1; n <= 4; ++n)
                c << QString::fromUtf8(base) + QString::number(n);
        for (int n = 1; n <= 16; ++n)
            c << QStringLiteral("재료명%1").arg(n);
        c << "시방WC"
          << "시방SA";
        for (int n = 1; n <= 16; ++n)
            c << QStringLiteral("시방재료량%1").arg(n);
        c << "시방총중량"
          << "현장WC"
          << "현장SA";
        for (int n = 1; n <= 16; ++n)
            c << QStringLiteral("현장재료량%1").arg(n);
        c << "현장총중량"
          << "공기량"
          << "골재비율"
          << "물비율";
        return c;
    }();
    return captions;
}

QString FieldMixCertificate_WaterText(const FieldMixCertificateRecord& record)
{
    QString text;
    // Names and values are collected side by side, and waters without a ratio are left out of
    // both, which keeps the two lists in step. Ratios "60" and "40" for W1 and W2 give "W비율(%)
    // W1:W2 = 60:40"; with no ratio at all the text stays empty.
    if (record.wgrateYn.contains(QStringLiteral("W사용비율"))) {
        QString names, values;
        for (int k = 0; k < 3; ++k) {
            if (isBlankText(record.fine[k].wBi))
                continue;
            const QString name = record.waterSymbol[k].isEmpty() ? record.waterCaption[k] : record.waterSymbol[k];
            names += (names.isEmpty() ? QStringLiteral("W비율(%) ") : QStringLiteral(":")) + name;
            values += (values.isEmpty() ? QStringLiteral(" = ") : QStringLiteral(":")) + record.fine[k].wBi;
        }
        text = names + values;
    }
    const QString& dw = record.dwbjYn;
    if (!dw.contains(QStringLiteral("보정함")))
        return text;
    const QString& ad = record.adWater;
    const QString& sc = record.solidC;
    // Puts three spaces between the ratio text and the part that follows, but no gap in front when
    // there is no ratio text.
    auto join = [&](const QString& part) {
        if (!text.isEmpty())
            text += QStringLiteral("   ");
        text += part;
    };
    // The specific settings are compared as whole strings, since "보정함 비율농도" is also the beginning
    // of the "G" variant and a test by contains would catch both. Any other text containing 보정함
    // ends in the last branch, which prints the sludge value alone.
    if (dw == QStringLiteral("보정함 비율농도")) {
        if (!isBlankText(sc))
            join(QStringLiteral(" 관리고형분율(PSSP)(%):") + sc);
    } else if (dw == QStringLiteral("보정함 비율농도 G")) {
        if (!isBlankText(ad))
            join(QStringLiteral(" 관리슬러지농도(PSC)(%):") + ad);
    } else if (dw == QStringLiteral("보정함 측정농도")) {
        // With neither value given, the ratio text built above is returned as it is. Otherwise a
        // sludge value starts the text anew, and the solids value is added behind whatever text
        // there is.
        if (isBlankText(ad) && isBlankText(sc))
            return text;
        if (!isBlankText(ad))
            text = QStringLiteral("관리슬러지농도(%):") + ad;
        if (!text.isEmpty())
            text += QStringLiteral("   ");
        if (!isBlankText(sc))
            text += QStringLiteral("관리고형분율(%):") + sc;
    } else if (!isBlankText(ad)) {
        join(QStringLiteral(" 슬러지 농도(SC)(%):") + ad);
    }
    return text;
}

FieldMixCertificatePairs FieldMixCertificate_Pairs(const FieldMixCertificateRecord& record,
                                                   const FieldMixCertificateReport& report)
{
    FieldMixCertificatePairs out;
    // Mode 7 is found by contains, as in FieldMixCertificate_FillPage. The two tests must agree,
    // because this one chooses the wording and the other the set of bands that shows it.
    const bool mode7 = report.bj1.contains(QStringLiteral("입도보정7"));
    for (int n = 1; n <= 4; ++n) {
        const int i = n - 1;
        const QString num = QString::number(n);
        QString fine = pairSymbol(report, kS1 + i);
        QString coarse = pairSymbol(report, kG1 + i);
        QString fineSym, retained, fineWater, coarseSym, passing, coarseWater;
        // A pair is printed as soon as one of its halves has a symbol; the other half then takes
        // its column caption. If S2 is in use and G2 is not, the coarse side of pair 2 reads
        // "40G".
        if (!fine.isEmpty() || !coarse.isEmpty()) {
            if (fine.isEmpty())
                fine = fieldmix::certificateColumnCaption(kS1 + i);
            if (coarse.isEmpty())
                coarse = fieldmix::certificateColumnCaption(kG1 + i);
            // This is the highest pair in use, not a count: with pairs 1 and 3 in use it ends as
            // 3, and pair 2 keeps its band on the page with empty texts.
            out.lastPair = n;
            const FieldMixCertificateAggregate& s = record.fine[i];
            const FieldMixCertificateAggregate& g = record.coarse[i];
            if (!mode7) {
                fineSym = QLatin1Char(' ') + fine;
                coarseSym = QLatin1Char(' ') + coarse;
                // Grading correction 3 prints the IPDO3 texts where the other settings print the
                // plain a and b values, and pads the label to 2 instead of 10.
                if (report.bj1 == QStringLiteral("입도보정3")) {
                    retained = sheetPadRightAligned(s.aPrint, 2) + QStringLiteral(" = ") + report.ipdo3A[i];
                    passing = sheetPadRightAligned(g.bPrint, 2) + QStringLiteral(" = ") + report.ipdo3B[i];
                } else {
                    retained = sheetPadRightAligned(s.aPrint, 10) + QStringLiteral(" = ") + report.a[i];
                    passing = sheetPadRightAligned(g.bPrint, 10) + QStringLiteral(" = ") + report.b[i];
                }
                fineWater = sheetPadRightAligned(QLatin1Char(' ') + s.cPrint, 5) + QStringLiteral(" = ") + report.c[i];
                coarseWater =
                    sheetPadRightAligned(QLatin1Char(' ') + g.cPrint, 5) + QStringLiteral(" = ") + report.d[i];
            } else {
                fineSym = fine;
                coarseSym = QLatin1Char(' ') + coarse;
                // In mode 7 the two value columns hold cross contents instead of a and b: the fine
                // row lists the G columns, the coarse row the S columns.
                if (!isBlankText(fine))
                    retained = crossText(report, kG1, s.sg, false);
                if (!isBlankText(coarse))
                    passing = crossText(report, kS1, g.sg, true);
                fineWater = sheetPadLeftAligned(s.cPrint, 2) + QStringLiteral(" = ") + report.c[i];
                coarseWater = sheetPadLeftAligned(g.cPrint, 2) + QStringLiteral(" = ") + report.d[i];
            }
        }
        // All six keys are written for each of the four pairs, with empty strings for a pair not
        // in use, so the print row has an entry for every pair caption.
        out.texts.insert(QStringLiteral("잔골재기호") + num, fineSym);
        out.texts.insert(QStringLiteral("남은율") + num, retained);
        out.texts.insert(QStringLiteral("잔골재표면수") + num, fineWater);
        out.texts.insert(QStringLiteral("굵은골재기호") + num, coarseSym);
        out.texts.insert(QStringLiteral("통과율") + num, passing);
        out.texts.insert(QStringLiteral("굵은골재표면수") + num, coarseWater);
    }
    return out;
}

QList<FieldMixCertificateMaterialRow> FieldMixCertificate_Materials(const FieldMixCertificateReport& report,
                                                                    const QString& printRule, int maxMaterials)
{
    // An unset rule and the value "1" both mean 배합기준. A rule text that is none of the three known
    // ones lists each column in use without looking at its quantities.
    const QString rule =
        printRule.isEmpty() || printRule == QStringLiteral("1") ? QStringLiteral("배합기준") : printRule;
    const bool userSymbols = rule == QStringLiteral("사용자기호+배합기준");
    const bool withSymbols = userSymbols || rule == QStringLiteral("기호+배합기준");
    QList<FieldMixCertificateMaterialRow> out;
    // Columns are taken in table order and the loop stops at the limit, so materials beyond it are
    // left off the page. With a limit of 14, a fifteenth listed material does not appear.
    for (int i = 0; i < fieldmix::kCertificateMaterials && out.size() < maxMaterials; ++i) {
        if (!inUse(report, i))
            continue;
        const FieldMixCertificateMaterial& m = report.materials[i];
        const QString caption = fieldmix::certificateColumnCaption(i);
        // Waters print the quantity kept in specifiedWater, not the split one in materials that
        // inUse has just tested.
        const QString specified = (i >= kW1 && i < kW1 + 3 ? report.specifiedWater[i - kW1] : m.specified).trimmed();
        const QString field = m.field.trimmed();
        QString sym = m.symbol.trimmed();
        // Under the user-symbol rule a symbol equal to the caption is not the user's own. Clearing
        // it leaves the printed name the same, but the symbol no longer gets a column without
        // quantities listed.
        if (userSymbols && sym == caption)
            sym.clear();
        bool listed = true;
        // The quantities are tested as text, not as numbers: a column with a symbol and a
        // specified "0" is listed, while one with a symbol and two blank quantities is not. The
        // symbol rules list the latter as well, by its symbol.
        if (rule == QStringLiteral("배합기준"))
            listed = !specified.isEmpty() || !field.isEmpty();
        else if (withSymbols)
            listed = !specified.isEmpty() || !field.isEmpty() || !sym.isEmpty();
        if (listed)
            out.append({sym.isEmpty() ? caption.trimmed() : sym, specified, field});
    }
    return out;
}

QString FieldMixCertificate_AggregateRatio(const FieldMixCertificateRecord& record,
                                           const QHash<QString, QString>& pairTexts)
{
    if (!record.bj1.contains(QStringLiteral("입도보정4")))
        return QString();
    QString text;
    // Fine entries are joined by "," and coarse ones by ", ", which also separates the two groups.
    // Fine ratios 60 and 40 with a coarse ratio of 100 give "S1:60,S2:40, 25G:100" when the pairs
    // print under their captions.
    for (int n = 1; n <= 4; ++n) {
        const QString& ratio = record.fine[n - 1].sgBi;
        if (isBlankText(ratio))
            continue;
        if (!text.isEmpty())
            text += QLatin1Char(',');
        // The name is the symbol text already made for the pair, trimmed of its leading space. The
        // pair texts must therefore exist first; without one, the entry would begin with the
        // colon.
        text += pairTexts.value(QStringLiteral("잔골재기호%1").arg(n)).trimmed() + QLatin1Char(':') + ratio.trimmed();
    }
    for (int n = 1; n <= 4; ++n) {
        const QString& ratio = record.coarse[n - 1].sgBi;
        if (isBlankText(ratio))
            continue;
        if (!text.isEmpty())
            text += QStringLiteral(", ");
        text += pairTexts.value(QStringLiteral("굵은골재기호%1").arg(n)).trimmed() + QLatin1Char(':') + ratio.trimmed();
    }
    return text;
}

QHash<QString, QString> FieldMixCertificate_PrintRow(const FieldMixCertificateRecord& record,
                                                     const FieldMixCertificateReport& report, const QString& printRule,
                                                     const QStringList& siteTexts, int* materialCount, int* lastPair,
                                                     int maxMaterials)
{
    QHash<QString, QString> row;
    row.insert("수신", report.rpNm);
    row.insert("현장명", report.custNm + QStringLiteral(" / ") + report.fildNm);
    row.insert("발송일자", report.isuDt);
    // Reading with value() gives an empty string past the end of the list, so the empty list
    // passed for an unknown site prints blanks.
    row.insert("사업장명", siteTexts.value(0));
    row.insert("사업장주소", siteTexts.value(1));
    row.insert("전화번호", siteTexts.value(2));
    row.insert("출하일자", report.inDt);
    row.insert("시방WC", report.wc1);
    row.insert("현장WC", report.wc2);
    // There is one S/a value in the report, and it stands on both the specified and the field
    // line.
    row.insert("시방SA", report.sa);
    row.insert("현장SA", report.sa);
    row.insert("시방총중량", report.total1);
    row.insert("현장총중량", report.total2);
    row.insert("배합설정시간", record.insptTime);
    row.insert("배합명", report.mixCode);
    row.insert("WC표기", report.wcKind.trimmed() == QStringLiteral("WC") ? QStringLiteral("W/C") : report.wcKind);
    row.insert("공기량", report.airGm);
    row.insert("물비율", FieldMixCertificate_WaterText(record));
    const FieldMixCertificatePairs pairs = FieldMixCertificate_Pairs(record, report);
    row.insert(pairs.texts);
    const QList<FieldMixCertificateMaterialRow> materials =
        FieldMixCertificate_Materials(report, printRule, maxMaterials);
    // All 16 places are written, those after the last material with empty texts, whatever the
    // limit is. The count handed back below is the number of materials listed, and the page's
    // column widths depend on it.
    for (int k = 1; k <= 16; ++k) {
        const FieldMixCertificateMaterialRow m =
            k <= materials.size() ? materials[k - 1] : FieldMixCertificateMaterialRow{};
        row.insert(QStringLiteral("재료명%1").arg(k), m.name);
        row.insert(QStringLiteral("시방재료량%1").arg(k), m.specified);
        row.insert(QStringLiteral("현장재료량%1").arg(k), m.field);
    }
    // Has to follow FieldMixCertificate_Pairs, whose symbol texts it uses as names.
    row.insert("골재비율", FieldMixCertificate_AggregateRatio(record, pairs.texts));
    if (materialCount)
        *materialCount = int(materials.size());
    if (lastPair)
        *lastPair = pairs.lastPair;
    return row;
}

FieldMixCertificateRules FieldMixCertificate_PlanRules()
{
    FieldMixCertificateRules rules;
    // The limit applies twice: it ends the material list, and it sets how many columns
    // FieldMixCertificate_MissingObjects asks for, so SL15 or 재료명15 is not demanded of this
    // template.
    rules.maxMaterials = 14;
    rules.ruledTemplateOnly = true;
    rules.approvalFromLayout = false;
    rules.requireObjects = true;
    return rules;
}

QString FieldMixCertificate_TemplateFile(const QString& reportDir, const QString& totalPrint, bool ruledOnly)
{
    const QDir dir(reportDir);
    // The probe looks for the ruled template without totals, and its presence settles the choice
    // for the totals variant as well.
    const bool ruled =
        ruledOnly || QFileInfo::exists(dir.filePath(QStringLiteral("레미콘현장배합외부성적서_선들어간것.fr3")));
    const bool totals = totalPrint == QStringLiteral("인쇄함");
    // The suffixes have a fixed order, totals before ruling: with both, the name is
    // 레미콘현장배합외부성적서_총중량_선들어간것.fr3. Whether that file exists is found out when it is loaded.
    QString name = QStringLiteral("레미콘현장배합외부성적서");
    if (totals)
        name += QStringLiteral("_총중량");
    if (ruled)
        name += QStringLiteral("_선들어간것");
    return dir.filePath(name + QStringLiteral(".fr3"));
}

QStringList FieldMixCertificate_MissingObjects(const Report& page, int maxMaterials)
{
    // For 14 materials this makes 56 column objects and 20 others, 76 names in all, to which the
    // 14 bound material names are added further down. An object newly needed by
    // FieldMixCertificate_FillPage belongs in this list.
    QStringList names;
    for (int n = 1; n <= maxMaterials; ++n)
        for (const char* base : {"SL", "S", "HL", "H"})
            names << QString::fromLatin1(base) + QString::number(n);
    names << QStringLiteral("AggBandtitle") << QStringLiteral("AggBandtitle_7");
    for (int n = 1; n <= 4; ++n)
        names << QStringLiteral("AggBand%1").arg(n) << QStringLiteral("AggBand%1_7").arg(n);
    for (int n = 1; n <= 3; ++n)
        names << QStringLiteral("Picture%1").arg(n) << QStringLiteral("calc_band%1").arg(n);
    names << QStringLiteral("SP_MEMO") << QStringLiteral("Her") << QStringLiteral("KulJea_Box")
          << QStringLiteral("SITE_NM");
    QStringList missing;
    for (const QString& name : names)
        if (!page.findObject(name))
            missing << name;
    // The material names are found by their bound field, not by their name.
    QSet<QString> bound;
    for (const ReportMemo* m : page.allMemos())
        if (m->tag == 1)
            bound.insert(m->tagStr);
    for (int k = 1; k <= maxMaterials; ++k)
        if (!bound.contains(QStringLiteral("재료명%1").arg(k)))
            missing << QStringLiteral("재료명%1").arg(k);
    return missing;
}

void FieldMixCertificate_FillPage(Report& page, const FieldMixCertificateReport& report,
                                  const QHash<QString, QString>& printRow, int materialCount, int lastPair,
                                  const QString& confirmerText)
{
    // A name the template lacks is passed over silently, because templates are checked for their
    // objects only when the rules ask for it.
    auto setVisible = [&](const QString& name, bool on) {
        if (ReportComponent* c = page.findObject(name))
            c->visible = on;
    };
    // Aggregate bands: the layout not in use goes, and so do the rows after the last pair printed.
    const bool mode7 = report.bj1.contains(QStringLiteral("입도보정7"));
    const QString used = mode7 ? QStringLiteral("_7") : QString();
    const QString other = mode7 ? QString() : QStringLiteral("_7");
    // Bands are only ever hidden here, never shown again, so a page is to be filled once after
    // loading. FieldMixCertificate_Build loads a fresh page for each report for that reason.
    setVisible(QStringLiteral("AggBandtitle") + other, false);
    for (int n = 1; n <= 4; ++n) {
        setVisible(QStringLiteral("AggBand%1").arg(n) + other, false);
        if (n > lastPair)
            setVisible(QStringLiteral("AggBand%1").arg(n) + used, false);
    }

    // Material columns: equal widths over the table, the last one ending exactly at its right edge. Columns that
    // print no material are not shown, so that no ruling of an unused column crosses the ones in use.
    const bool totals = report.totalPrint == QStringLiteral("인쇄함");
    // The guard also prevents a division by zero. With no materials the columns stay as the
    // template has them.
    if (materialCount >= 1) {
        // The table starts at 3.2 cm, and start plus width gives the right edge: 3.2 + 13.3 = 16.5
        // with totals, 3.2 + 14.0 = 17.2 without. Ten materials without totals get 1.4 cm each,
        // the tenth starting at 15.8 cm.
        const double w = cm(totals ? 13.3 : 14.0) / materialCount;
        const double end = cm(totals ? 16.5 : 17.2);
        for (int n = 1; n <= 16; ++n)
            for (const char* base : {"SL", "S", "HL", "H"}) {
                ReportComponent* c = page.findObject(QString::fromLatin1(base) + QString::number(n));
                if (!c)
                    continue;
                c->visible = n <= materialCount;
                if (n > materialCount)
                    continue;
                // The first column keeps the template's left position; the others are counted from
                // 3.2 cm. The last width is the remainder up to the right edge, so rounding in w
                // cannot leave a gap there.
                if (n >= 2)
                    c->left = cm(3.2) + (n - 1) * w;
                c->width = n == materialCount ? end - cm(3.2) - (n - 1) * w : w;
            }
    }

    // Texts: every bound memo is emptied, then takes its content; material names stand on their column.
    static const QRegularExpression materialName(QStringLiteral("재료명(\\d+)"));
    const QStringList& captions = FieldMixCertificate_PrintCaptions();
    // Runs after the columns have been placed, because the material names copy position and width
    // from the SL objects. Memos with another tag keep their template text.
    for (ReportMemo* m : page.allMemos()) {
        if (m->tag != 1)
            continue;
        m->clearLines();
        const QRegularExpressionMatch match = materialName.match(m->tagStr);
        if (match.hasMatch()) {
            const int n = match.captured(1).toInt();
            // A name beyond the last material was emptied above; taking away its width and frame
            // as well keeps its lines from being drawn over the columns in use.
            if (n > materialCount) {
                m->width = 0;
                m->frame.sides = FrameNone;
                continue;
            }
            m->visible = true;
            if (captions.contains(m->tagStr))
                m->text = printRow.value(m->tagStr);
            if (const ReportComponent* sl = page.findObject(QStringLiteral("SL%1").arg(n))) {
                m->width = sl->width;
                if (n >= 2)
                    m->left = sl->left;
            }
            continue;
        }
        if (captions.contains(m->tagStr))
            m->text = printRow.value(m->tagStr);
    }

    // Worksheet pictures at their own size, as wide as the page allows; each band as tall as its picture.
    const ReportComponent* siteName = page.findObject(QStringLiteral("SITE_NM"));
    // The width of the site name memo tells a wide template from a narrow one: above 17 cm the
    // base is 17.5 cm, otherwise, or without that memo, 16.5 cm.
    const double base = cm(siteName && siteName->width > cm(17) ? 17.5 : 16.5);
    for (int k = 1; k <= 3; ++k) {
        ReportPicture* pic = page.findPicture(QStringLiteral("Picture%1").arg(k));
        if (!pic)
            continue;
        const FieldMixCertificateSheet& sheet = report.sheets[k - 1];
        pic->clearImage();
        if (!sheet.picture.isNull()) {
            QSizeF size = sheet.size;
            // Without a stored size, the extent is measured from the origin, not from the first
            // drawn point. QRect::right() is left + width - 1, so a drawing that starts at x = 10
            // and is 100 wide gives 109 + 1 = 110.
            if (!size.isValid() || size.isEmpty()) {
                const QRect br = sheet.picture.boundingRect();
                size = QSizeF(br.right() + 1, br.bottom() + 1);
            }
            pic->setDrawing(sheet.picture, size);
            pic->width = size.width();
            pic->height = size.height();
        }
        // The final width is the same for all three pictures, with or without a drawing: 17.2 cm
        // on a wide template and 16.2 cm on a narrow one.
        pic->width = base - cm(0.3);
        // The height comes from the report's own text, with half of the top margin added below:
        // top 10 and height 200 give 215. A blank height counts as 0 and leaves one and a half
        // times the top margin.
        if (ReportBand* band = page.findBand(QStringLiteral("calc_band%1").arg(k)))
            band->height = pic->top + certificateNumber(sheet.height) + pic->top / 2;
    }

    // A blank remark leaves the text that the template has in this memo.
    if (!isBlankText(report.spMemo))
        if (ReportMemo* sp = page.findMemo(QStringLiteral("SP_MEMO")))
            sp->text = report.spMemo;
    if (ReportMemo* her = page.findMemo(QStringLiteral("Her"))) {
        her->visible = true;
        her->text = confirmerText;
    }
    // Hidden on each page as it is filled; FieldMixCertificate_Build sets the final state once all
    // pages are collected.
    setVisible(QStringLiteral("KulJea_Box"), false);
}

FieldMixCertificateOutcome FieldMixCertificate_Build(Report& collect, qcdb::QcDatabase& db,
                                                     const FieldMixCertificateJob& job)
{
    FieldMixCertificateOutcome out;
    // Set before the first return, so the caller gets the current row's remarks back even when
    // nothing is printed or a template fails.
    out.editorRemarks = job.currentRowRemarks;
    collect.clear();
    collect.clearPrepared();
    if (job.reports.isEmpty())
        return out;
    // Gives the collecting report a template page to start from, chosen by the run's own totals
    // option. It is never filled and is removed at the end.
    if (!collect.loadFromFile(
            FieldMixCertificate_TemplateFile(job.reportDir, job.record.totalPrint, job.rules.ruledTemplateOnly))) {
        out.error = collect.lastError();
        return out;
    }
    const qcdb::RowSet site =
        db.select("SELECT SUBSITE_NM, ADDR, TEL FROM bsSUBSITE WHERE 부문코드 = ? AND SUBSITE_CD = ?",
                  {job.buMunCode, job.subsiteCd});
    const QStringList siteTexts =
        site.isEmpty() ? QStringList{}
                       : QStringList{site.text(0, "SUBSITE_NM"), site.text(0, "ADDR"), site.text(0, "TEL")};
    const QString printRule = SiteConfig_GetOn(db, job.buMunCode, job.subsiteCd, "0000000257", QString(), QString());
    const QString confirmer = externalPrintTexts(job.printOptions, 1).confirmer;
    const FieldMixCertificateRules& rules = job.rules;

    QHash<QString, QString> checked; // template file → its missing objects, checked once a run
    // The template is chosen again for each report, since reports in one run may differ in their
    // totals option. Results of the object check are kept by file name, so a long run checks a
    // template once.
    for (const FieldMixCertificateReport& report : job.reports) {
        Report page;
        const QString file =
            FieldMixCertificate_TemplateFile(job.reportDir, report.totalPrint, rules.ruledTemplateOnly);
        if (!page.loadFromFile(file)) {
            out.error = page.lastError();
            // One failing template ends the whole run, and the pages collected so far are
            // discarded. Callers should look at the error before the printed count, which may
            // already include earlier pages.
            collect.clear();
            return out;
        }
        if (rules.requireObjects) {
            if (!checked.contains(file))
                checked.insert(file, FieldMixCertificate_MissingObjects(page, rules.maxMaterials).join(", "));
            if (!checked.value(file).isEmpty()) {
                out.error = QStringLiteral("출력양식에 없는 항목이 있습니다!\n%1: %2")
                                .arg(QFileInfo(file).fileName(), checked.value(file));
                collect.clear();
                return out;
            }
        }
        int materials = 0, lastPair = 0;
        // A report with grading data of its own, as the plan form makes them, is printed from
        // that; the others share the run's record.
        const FieldMixCertificateRecord& record = report.record ? *report.record : job.record;
        const QHash<QString, QString> row = FieldMixCertificate_PrintRow(record, report, printRule, siteTexts,
                                                                         &materials, &lastPair, rules.maxMaterials);
        FieldMixCertificate_FillPage(page, report, row, materials, lastPair, confirmer);
        // The page report lives for this one pass of the loop, so its filled page is cloned into
        // the collecting report before the next one is loaded.
        Report_ClonePage(collect, *page.page(0), 1);
        ++out.printed;
    }
    // The approval box is the stored layout's: a layout with boxes (담당, 승인 …) gets them on every page; one without
    // keeps the box hidden, which leaves the place to the site's seal where the layout asks for it.
    const QString layoutName = QStringLiteral("레미콘현장배합표외부");
    // When the rules rule out the approval box, the first operand is false and the stored layout
    // is not read for it.
    const bool approval =
        rules.approvalFromLayout &&
        approvalBoxCount(readPrintLayout(db, job.buMunCode, job.subsiteCd, layoutName).text(0, "DECIDE_COUNT")) > 0;
    // The same object occurs on every collected page, so each one is addressed through its page's
    // prefix; the bare name would not tell the pages apart.
    for (int i = 0; i < collect.pageCount(); ++i)
        if (ReportComponent* box = collect.findObject(collect.pagePrefix(i) + QStringLiteral("KulJea_Box")))
            box->visible = approval;
    Report_ApplyPrintSettings(collect, db, job.prIniFile, job.buMunCode, job.subsiteCd, layoutName,
                              QStringLiteral("All"));
    // Takes away the unfilled template page from the start of the run, leaving the report pages.
    // Preparing comes last, once the set of pages and the print settings are final.
    collect.removePage(0);
    collect.prepare();
    return out;
}

FieldMixCertificateReport FieldMixCertificate_PlanPage(const FieldMixPlanDelivery& delivery, const QString& inDt,
                                                       const QHash<QString, QString>& gradingRow,
                                                       const FieldMixCertificateReport& computed,
                                                       const QHash<QString, QString>& options)
{
    // The grading row's cells by column name, whatever case the grid's columns are written in.
    QHash<QString, QString> cells;
    // Keys are folded to upper case here and again in the lookup, so "Wc1" and "WC1" reach the
    // same cell. A column that is absent reads as an empty string.
    for (auto it = gradingRow.cbegin(); it != gradingRow.cend(); ++it)
        cells.insert(it.key().toUpper(), it.value());
    auto cell = [&cells](const QString& name) { return cells.value(name.toUpper()); };

    // Starting from the computed report keeps its material grid, a to d values and pictures. The
    // header texts, W/C, S/a, totals and IPDO3 texts are then replaced, also by blanks where the
    // row has no such cell.
    FieldMixCertificateReport r = computed;
    r.rpNm = delivery.rpNm;
    r.custNm = delivery.custNm;
    r.fildNm = delivery.fildNm;
    r.mixCode = delivery.mixCode;
    r.wcKind = delivery.wcKind;
    r.airGm = delivery.airGm;
    r.spMemo = delivery.remarks;
    r.inDt = inDt;
    r.isuDt = cell("ISU_DT");
    r.wc1 = cell("WC1");
    r.wc2 = cell("WC2");
    r.sa = cell("SA");
    r.total1 = cell("TOTAL1");
    r.total2 = cell("TOTAL2");
    for (int n = 1; n <= 4; ++n) {
        r.ipdo3A[n - 1] = cell(QStringLiteral("IPDO3_A%1").arg(n));
        r.ipdo3B[n - 1] = cell(QStringLiteral("IPDO3_B%1").arg(n));
    }
    // The pictures are the computation's; their heights are what the row keeps, once the computation wrote them.
    for (int n = 1; n <= 3; ++n)
        if (cells.contains(QStringLiteral("BJH%1").arg(n)))
            r.sheets[n - 1].height = cell(QStringLiteral("BJH%1").arg(n));
    r.bj1 = options.value(QStringLiteral("BJ1"));
    r.totalPrint = options.value(QStringLiteral("TOTAL_PRINT"));

    FieldMixCertificateRecord rec;
    rec.bj1 = r.bj1;
    rec.totalPrint = r.totalPrint;
    rec.wgrateYn = options.value(QStringLiteral("WGRATE_YN"));
    rec.dwbjYn = options.value(QStringLiteral("DWBJ_YN"));
    rec.insptTime = cell("INSPT_TIME");
    rec.adWater = cell("AD_WATER");
    rec.solidC = cell("SOLID_C");
    // The label columns are numbered from 0 and the ratio and cross columns from 1: for m = 1 the
    // fine row reads LBL_A1 and LBL_C1, but SG2_BI. The coarse row's moisture label comes from
    // LBL_D.
    for (int m = 0; m < 4; ++m) {
        FieldMixCertificateAggregate& fine = rec.fine[m];
        FieldMixCertificateAggregate& coarse = rec.coarse[m];
        fine.aPrint = cell(QStringLiteral("LBL_A%1").arg(m));
        fine.cPrint = cell(QStringLiteral("LBL_C%1").arg(m));
        coarse.bPrint = cell(QStringLiteral("LBL_B%1").arg(m));
        coarse.cPrint = cell(QStringLiteral("LBL_D%1").arg(m));
        fine.sgBi = cell(QStringLiteral("SG%1_BI").arg(m + 1));
        coarse.sgBi = cell(QStringLiteral("BG%1_BI").arg(m + 1));
        for (int k = 0; k < 4; ++k) {
            // The inner index is the other kind of aggregate, in the order crossText walks its
            // columns: for m = 1 and k = 0 the fine row takes G1_IN_S2 and the coarse row
            // S1_IN_G2.
            fine.sg[k] = cell(QStringLiteral("G%1_IN_S%2").arg(k + 1).arg(m + 1));
            coarse.sg[k] = cell(QStringLiteral("S%1_IN_G%2").arg(k + 1).arg(m + 1));
        }
    }
    for (int k = 0; k < 3; ++k) {
        // The water ratios are kept in the first three fine rows, where
        // FieldMixCertificate_WaterText reads them beside the symbol and caption with the same
        // index.
        rec.fine[k].wBi = cell(QStringLiteral("W%1_BI").arg(k + 1));
        rec.waterSymbol[k] = cell(QStringLiteral("LBL_WATER%1").arg(k + 1));
        rec.waterCaption[k] = QStringLiteral("W%1").arg(k + 1);
    }
    // Once this is set, FieldMixCertificate_Build uses the page's own data in place of the record
    // shared by the run.
    r.record = rec;
    return r;
}
