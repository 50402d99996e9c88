/*
 * Turns one field-mix record into the filled worksheet report. FieldMixWorksheet_Build loads the
 * template first, because every later step looks up components in it, then has
 * FieldMixWorksheet_Texts compute the layout and texts once. From that result the print grid feeds
 * the data set, the layout sets the column widths, and each tagged memo asks for its text by key.
 * Bands, remarks, the formula picture and the print settings follow from the record's options and
 * the site's configuration.
 */
#include "fieldmix/daily/core/FieldMixWorksheetReport.h"

#include "fieldmix/engine/core/GradingFormula.h"
#include "framework/core/SiteConfig.h"
#include "report/core/PrintSettings.h"
#include "report/core/Report.h"
#include "report/core/TaggedMemoFill.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <memory>

namespace {

const QString kTemplate = QStringLiteral("레미콘현장배합내부성적서.fr3");

bool blankText(const QString& s)
{
    return s.trimmed().isEmpty();
}

// The print grid behind the data set: row 0 the column titles, rows 1 … the mixes (one empty row on the blank
// form), by field name.
using PrintRows = QList<QHash<QString, QString>>;

// Only the titles are stored in row 0, under the specified-column names. A blank form ends with
// two rows, so the table still prints one empty record instead of none.
PrintRows printRows(const FieldMixPrintLayout& layout, bool blankForm)
{
    PrintRows rows;
    QHash<QString, QString> titles;
    for (int n = 1; n <= kFieldMixPrintColumns; ++n)
        titles.insert(QStringLiteral("시방%1").arg(n), layout.title[n - 1]);
    rows.append(titles);
    if (blankForm) {
        rows.append(QHash<QString, QString>());
        return rows;
    }
    for (const FieldMixPrintLayout::Row& r : layout.rows) {
        QHash<QString, QString> row{{QStringLiteral("SERKE_CD"), r.SERKE_CD}, {QStringLiteral("BEAHAPBI"), r.BEAHAPBI}};
        for (int n = 1; n <= kFieldMixPrintColumns; ++n) {
            row.insert(QStringLiteral("시방%1").arg(n), r.specified[n - 1]);
            row.insert(QStringLiteral("현장%1").arg(n), r.field[n - 1]);
        }
        rows.append(row);
    }
    return rows;
}

} // namespace

// The names must match the keys printRows inserts, because the data set looks values up by name
// and a missing key reads as empty text. With 18 print columns this gives 2 + 18 + 18 = 38 fields.
QStringList FieldMixWorksheet_Fields()
{
    QStringList f{QStringLiteral("SERKE_CD"), QStringLiteral("BEAHAPBI")};
    for (int n = 1; n <= kFieldMixPrintColumns; ++n)
        f << QStringLiteral("시방%1").arg(n);
    for (int n = 1; n <= kFieldMixPrintColumns; ++n)
        f << QStringLiteral("현장%1").arg(n);
    return f;
}

// The result keeps a pointer to the record, so the record must outlive it; do not pass a
// temporary. The blank form skips the grading only: ratio, dilution and range are still worked
// out.
FieldMixWorksheetTexts FieldMixWorksheet_Texts(const FieldMixWorksheetRecord& record, bool blankForm)
{
    FieldMixWorksheetTexts t;
    t.record = &record;
    t.blank = blankForm;
    t.layout = FieldMixPrint_Layout(record.source);
    if (!blankForm)
        t.grading = FieldMixPrint_Grading(record.source, record.fine, record.coarse, record.bj1);
    t.ratio = FieldMixPrint_RatioText(record.source, record.fine, record.coarse, record.bj1, record.wgrateYn);
    t.dilution = FieldMixPrint_DilutionText(record.dilution);
    t.range = FieldMixPrint_Range(record.dwbjYn, record.gaugeBj4, record.gaugeSolid).text();
    return t;
}

FieldMixWorksheetText FieldMixWorksheetTexts::text(const QString& key) const
{
    // "남은율3" selects the 남은율 texts and index 2. The pattern admits only the six listed names and
    // the digits 1 to 4, so the index stays within 0 to 3 and the last branch below can only mean
    // 굵은골재표면수. A new kind needs both the pattern and the chain extended.
    static const QRegularExpression numbered(
        QStringLiteral("^(잔골재기호|굵은골재기호|남은율|통과율|잔골재표면수|굵은골재표면수)([1-4])$"));
    const QRegularExpressionMatch m = numbered.match(key);
    if (m.hasMatch()) {
        const int i = m.captured(2).toInt() - 1;
        const QString& kind = m.captured(1);
        const QString* set = kind == QStringLiteral("잔골재기호")     ? grading.잔골재기호
                             : kind == QStringLiteral("굵은골재기호") ? grading.굵은골재기호
                             : kind == QStringLiteral("남은율")       ? grading.남은율
                             : kind == QStringLiteral("통과율")       ? grading.통과율
                             : kind == QStringLiteral("잔골재표면수") ? grading.잔골재표면수
                                                                      : grading.굵은골재표면수;
        return {set[i], true};
    }
    const QString dwbj = record ? record->dwbjYn : QString();
    // With 측정농도 the range replaces the view's own text; otherwise the dilution is added below it
    // as a line.
    if (key == QStringLiteral("희석비"))
        return dwbj.contains(QStringLiteral("측정농도")) ? FieldMixWorksheetText{range, false}
                                                         : FieldMixWorksheetText{dilution, true};
    if (key == QStringLiteral("비율"))
        return {ratio, false};
    QString column, row, grid;
    if (!TaggedMemoFill::parseBinding(key, &column, &row, &grid))
        return {};
    if (grid == QStringLiteral("PRC_GR")) {
        // "시방12" and "현장12" both give title[11], as a specified and field pair shares its title.
        // The pattern accepts a number of any size, so the bounds test below is what protects the
        // title array.
        static const QRegularExpression printColumn(QStringLiteral("^(?:시방|현장)(\\d+)$"));
        const QRegularExpressionMatch c = printColumn.match(column);
        const int n = c.hasMatch() ? c.captured(1).toInt() : 0;
        return {n >= 1 && n <= kFieldMixPrintColumns ? layout.title[n - 1] : QString(), false};
    }
    if (grid == QStringLiteral("A_GR")) {
        const QString name = column.toUpper();
        // These two cells show the range in place of the header value. They are decided before the
        // blank test, so a blank form prints the range as well. A 'G' in the option cancels the
        // range for AD_WATER but not for SOLID_C.
        if (name == QStringLiteral("AD_WATER") && dwbj.contains(QStringLiteral("비율농도")) &&
            !dwbj.contains(QLatin1Char('G')))
            return {range, false};
        if (name == QStringLiteral("SOLID_C") && dwbj.contains(QStringLiteral("측정농도")))
            return {range, false};
        if (blank || !record)
            return {};
        // The header is walked instead of looked up because the template's column name may differ
        // in case from the key.
        for (auto it = record->header.cbegin(); it != record->header.cend(); ++it)
            if (it.key().compare(column, Qt::CaseInsensitive) == 0)
                return {it.value(), false};
        return {};
    }
    return {};
}

bool FieldMixWorksheet_Build(Report& report, qcdb::QcDatabase& db, const FieldMixWorksheetJob& job, QString* error)
{
    const FieldMixWorksheetRecord& rec = job.record;
    if (!report.loadFromFile(QDir(job.reportDir).filePath(kTemplate))) {
        if (error)
            *error = report.lastError();
        return false;
    }
    const FieldMixWorksheetTexts texts = FieldMixWorksheet_Texts(rec, job.blank);
    const FieldMixPrintLayout& layout = texts.layout;

    // The data set over the print grid: the first record is row 1, the end is the grid's row count.
    auto rows = std::make_shared<PrintRows>(printRows(layout, job.blank));
    auto ds = std::make_shared<ReportDataSet>(kFieldMixWorksheetDataSet, FieldMixWorksheet_Fields());
    // Three mixes make four grid rows, so the records run over rows 1 to 3. The reader holds its
    // own share of the grid, which therefore stays alive after this function returns, for as long
    // as the data set does.
    ds->rangeEndCount = int(rows->size());
    ds->walkRows(1, [rows](int row, const QString& field) -> QVariant {
        return row >= 0 && row < rows->size() ? rows->at(row).value(field) : QString();
    });
    report.addDataSet(ds);

    // Print columns: the width of each column in use, the last one a little narrower; the others take no room.
    for (int n = 1; n <= kFieldMixPrintColumns; ++n)
        for (const char* base : {"TL", "SL", "RL"})
            if (ReportComponent* c = report.findObject(QString::fromLatin1(base) + QString::number(n)))
                c->width = layout.columnWidthCm(n) * fr1cm;

    // A component the template does not have is passed over silently.
    auto setVisible = [&](const QString& name, bool on) {
        if (ReportComponent* c = report.findObject(name))
            c->visible = on;
    };
    setVisible(QStringLiteral("Child6"), !blankText(texts.ratio));
    // Child4 and Child5 are alternatives: exactly one of them is switched on.
    const bool ranged =
        (rec.dwbjYn.contains(QStringLiteral("비율농도")) || rec.dwbjYn.contains(QStringLiteral("측정농도"))) &&
        !rec.dwbjYn.contains(QLatin1Char('G'));
    setVisible(QStringLiteral("Child4"), !ranged);
    setVisible(QStringLiteral("Child5"), ranged);

    for (ReportMemo* m : report.allMemos()) {
        // Tag 1 marks the memos whose tagStr is a key; others keep the template's text. An unknown
        // key replaces the text with an empty one.
        if (m->tag != 1)
            continue;
        const FieldMixWorksheetText t = texts.text(m->tagStr);
        if (t.appendLine)
            m->addLine(t.text);
        else
            m->text = t.text;
    }

    // The template carries two sets of grading bands, and the unused one is hidden. With 입도보정7 the
    // plain AggBandtitle and AggBand1 to AggBand4 go; otherwise those ending in "_7" go.
    const bool mode7 = rec.bj1.contains(QStringLiteral("입도보정7"));
    const QString hidden = mode7 ? QString() : QStringLiteral("_7");
    setVisible(QStringLiteral("AggBandtitle") + hidden, false);
    for (int n = 1; n <= 4; ++n)
        setVisible(QStringLiteral("AggBand%1").arg(n) + hidden, false);

    // This runs after the memo loop, so the remarks win even if SP_MEMO is tagged. Blank remarks
    // leave its text alone.
    if (!blankText(rec.remarks))
        if (ReportMemo* sp = report.findMemo(QStringLiteral("SP_MEMO")))
            sp->text = rec.remarks;

    if (ReportPicture* pic = report.findPicture(QStringLiteral("Picture1"))) {
        // The sand titles are read as three neighbouring slots, so S1, S2 and S3 must stay
        // consecutive in the slot order.
        const int s1 = fieldmix::slotIndex(QStringLiteral("S1"));
        const bool single =
            Formula_SingleSand(rec.source.title[s1], rec.source.title[s1 + 1], rec.source.title[s1 + 2]);
        const FormulaLayout formula = Formula_WorksheetLayout(rec.bj1, rec.bj2, single);
        // The picture takes the height its formulas use, not the whole canvas, and its band just holds it: a band
        // of twice the canvas left half a page empty and pushed the remarks onto a second sheet.
        const QPicture drawing = Formula_WorksheetPicture(rec.bj1, rec.bj2, single);
        // The height comes from the layout and the width from the drawing, so both calls above
        // need the same arguments. The lower bound of 1 keeps the size valid when no formula takes
        // up room.
        const QSizeF size(drawing.boundingRect().width(), std::max(1, formula.bottom));
        pic->setDrawing(drawing, size);
        pic->width = size.width(); // sized to the picture
        pic->height = size.height();
        if (ReportBand* band = report.findBand(QStringLiteral("Child9")))
            band->height = pic->top + pic->height + 0.2 * fr1cm;
    }

    // On a filled form the box keeps the template's visibility; the option is read for blank forms
    // only.
    if (job.blank)
        setVisible(QStringLiteral("KulJea_Box"),
                   SiteConfig_GetOn(db, job.buMunCode, job.subsiteCd, QStringLiteral("0000000260"), QString(),
                                    QString()) == QStringLiteral("Y"));
    Report_ApplyPrintSettings(report, db, job.prIniFile, job.buMunCode, job.subsiteCd,
                              QStringLiteral("레미콘현장배합표내부"));
    return true;
}
