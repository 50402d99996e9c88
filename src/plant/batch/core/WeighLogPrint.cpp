/*
 * Turns a list of weighing-log lines into print staging and then builds a loaded report template
 * from that staging. printStaging picks the slots, columns and records without touching the
 * report, and printReport_Fill makes data sets and memos from them. Both halves are tied by the
 * position k: the slot in mixSlot[k] is printed through the field mixField(k), in the records, the
 * memo expressions and the tag texts alike. A width that is no number ends the staging early with
 * a message in its error field.
 */
#include "plant/batch/core/WeighLogPrint.h"

#include "framework/core/DigitRules.h"
#include "report/core/Report.h"
#include "report/core/ReportObjects.h"
#include "report/core/TaggedMemoFill.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace weighlog {

namespace {

// k counts from 0 and the field names from 1: k = 0 gives 배합1, k = 17 gives 배합18.
QString mixField(int k)
{
    return u"배합"_s + QString::number(k + 1);
}

// A print width in cm: empty is 0; false for a text that is no number.
bool widthOf(const QString& text, double& out)
{
    out = 0;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return true;
    bool ok = false;
    out = t.toDouble(&ok);
    return ok;
}

QString widthError(const QString& column, const QString& text)
{
    return u"출력너비(cm)에는 숫자만 입력할 수 있습니다: "_s + column + u" \""_s + text.trimmed() + u"\""_s;
}

} // namespace

const QStringList& printFields()
{
    // Built once, on the first call. The three fixed fields must stay in front, because tagText
    // takes 배합k+1 to stand at index 3 + k.
    static const QStringList fields = [] {
        QStringList f{u"일자"_s, u"BP_DIV"_s, u"출하량"_s};
        for (int k = 0; k < kMixColumns; ++k)
            f << mixField(k);
        return f;
    }();
    return fields;
}

QString PrintStaging::tagText(const QString& column) const
{
    // For 배합1 the index is 3, so mixTitle[0] is used; an unused position has an empty title and
    // gives just the two blanks, as an unknown column does.
    const int k = int(printFields().indexOf(column));
    if (k < 0)
        return u"  "_s;
    if (k >= 3)
        return mixTitle.value(k - 3) + u"  "_s;
    return column + u"  "_s;
}

QString printPeriodCaption(const QString& start, const QString& end, const QString& bp, const QString& merNm)
{
    QString text = start == end ? u"  검색일:"_s + start : u"  검색기간:"_s + start + u" ~ "_s + end;
    if (!bp.isEmpty())
        text += u"  B/P 구분 :"_s + bp;
    if (!merNm.trimmed().isEmpty())
        text += u"  관리자:"_s + merNm;
    return text;
}

PrintStaging printStaging(const PeriodList& list, const LogOptions& options, const QHash<QString, QString>& slotTexts,
                          bool blank)
{
    PrintStaging st;
    st.blank = blank;
    // The slots printed: those in use, and those switched off whose listed amounts do not add up to 0, in the order
    // C, B, W, S, G, AD, at most 18.
    for (const QString& slot : printSlotOrder()) {
        if (st.mixSlot.size() == kMixColumns)
            break;
        // A slot in use gets its column even when its amounts add up to 0; only a switched-off
        // slot has to earn its column through the sum below.
        if (options.inUse(slot)) {
            const QString text = slotTexts.value(slot);
            st.mixSlot << slot;
            st.mixTitle << (text.trimmed().isEmpty() ? slot : text);
            continue;
        }
        double sum = 0;
        for (const ListLine& l : list.lines)
            if (l.kind != ListLine::Gap)
                sum += StrToFloatSafe(l.amount.value(slot));
        if (sum != 0) {
            st.mixSlot << slot;
            st.mixTitle << slot;
        }
    }
    // Padding to 18 entries lets the loops below index mixSlot[k] for each k; an empty slot code
    // marks a position without a column.
    while (st.mixSlot.size() < kMixColumns) {
        st.mixSlot << QString();
        st.mixTitle << QString();
    }

    // The columns, left to right.
    st.columns.append({u"일  자"_s, u"일자"_s, 1.8, false, true, 0.1});
    double w = 0;
    // On a bad width the staging returned already holds the slots and the date column, so a
    // failure shows in st.error and not in an empty column list.
    if (!widthOf(options.width.value(u"BP_DIV"_s), w)) {
        st.error = widthError(u"B/P구분"_s, options.width.value(u"BP_DIV"_s));
        return st;
    }
    // An empty width reads as 0, and 0 leaves the B/P column out of the print.
    if (w != 0)
        st.columns.append({u"B/P구분"_s, u"BP_DIV"_s, w, false, false, 0.1});
    if (!widthOf(options.width.value(u"MIX_OUTGRAM"_s), w)) {
        st.error = widthError(u"출하량"_s, options.width.value(u"MIX_OUTGRAM"_s));
        return st;
    }
    st.columns.append({u"출하량(㎥)"_s, u"출하량"_s, w, true, false, 0.1});
    // Counts the columns made, not the slot positions, so that skipped slots do not disturb the
    // alternation: widths 1.2, 0 and 1.2 give two columns, with their sums at 0.6 and 0.1 cm.
    int created = 0;
    for (int k = 0; k < kMixColumns; ++k) {
        const QString& slot = st.mixSlot[k];
        if (slot.isEmpty())
            continue;
        if (!widthOf(options.width.value(slot), w)) {
            st.error = widthError(slot, options.width.value(slot));
            return st;
        }
        if (w == 0)
            continue;
        // Sums of neighbouring columns sit on two heights, so that long figures do not run into each other.
        st.columns.append({st.mixTitle[k] + u"  "_s, mixField(k), w, true, false, created % 2 == 0 ? 0.6 : 0.1});
        ++created;
    }

    if (blank)
        return st;
    // Sum rows are recorded without a B/P text. Positions without a slot get no entry, and looking
    // such a field up later yields an empty text.
    auto record = [&](const ListLine& l, bool withBp) {
        QHash<QString, QString> r;
        r.insert(u"일자"_s, l.date);
        r.insert(u"BP_DIV"_s, withBp ? l.bpDiv : QString());
        r.insert(u"출하량"_s, l.amount.value(u"MIX_OUTGRAM"_s));
        for (int k = 0; k < kMixColumns; ++k)
            if (!st.mixSlot[k].isEmpty())
                r.insert(mixField(k), l.amount.value(st.mixSlot[k]));
        return r;
    };
    // Only dated log rows become detail records; the subtotals and the total come from list.sums
    // and print in their own band.
    for (const ListLine& l : list.lines)
        if (l.kind == ListLine::Log && !l.date.isEmpty())
            st.lines << record(l, true);
    for (const ListLine& l : list.sums)
        st.sums << record(l, false);
    return st;
}

namespace {

// Positions and sizes are in report units, so callers multiply centimetres by fr1cm. The band
// takes ownership of the memo; the pointer returned is only for setting it up further.
ReportMemo* addMemo(ReportBand* band, const QString& name, const QString& text, double left, double top, double width,
                    double height, HAlign align)
{
    auto m = std::make_unique<ReportMemo>();
    m->name = name;
    m->text = text;
    m->left = left;
    m->top = top;
    m->width = width;
    m->height = height;
    m->hAlign = align;
    m->vAlign = VAlign::Center;
    m->font.name = u"굴림체"_s;
    m->font.size = 8;
    m->wordWrap = false;
    return static_cast<ReportMemo*>(band->addChild(std::move(m)));
}

std::shared_ptr<ReportDataSet> dataSetOver(const QString& name, const QList<QHash<QString, QString>>& records,
                                           bool blank)
{
    auto ds = std::make_shared<ReportDataSet>(name, printFields());
    // Record 0 is the title row of the work grid; the records follow from 1. The blank form prints one empty line.
    ds->rangeEndCount = blank ? 2 : int(records.size()) + 1;
    // The accessor keeps its own copy of the records, so the data set does not depend on the
    // staging staying alive. Record 1 reads records[0]; an index past the end yields an empty
    // text, which is how the blank form gets its empty line from an empty list.
    ds->walkRows(
        1, [records](int record, const QString& field) -> QVariant { return records.value(record - 1).value(field); });
    return ds;
}

} // namespace

void printReport_Fill(Report& report, const PrintStaging& st, const QString& periodCaption,
                      const QString& approvalOption)
{
    report.clearDataSets();
    report.addDataSet(dataSetOver(kLineDataSet, st.lines, st.blank));
    report.addDataSet(dataSetOver(kSumDataSet, st.sums, st.blank));
    ReportBand* titles = report.findBand(kTitleBand);
    ReportBand* lines = report.findBand(kLineBand);
    ReportBand* sums = report.findBand(kSumBand);
    if (lines)
        lines->dataSet = kLineDataSet;
    if (sums)
        sums->dataSet = kSumDataSet;
    // The left edge is shared by the three bands, which keeps title, line and sum of a column
    // under each other. It moves on even when a band is absent.
    double x = 0;
    for (const PrintColumn& c : st.columns) {
        const double w = c.widthCm * fr1cm;
        const HAlign align = c.rightAligned ? HAlign::Right : HAlign::Left;
        if (titles) {
            ReportMemo* m = addMemo(titles, report.uniqueName(u"Title_"_s), c.title, x, 0, w, 0.7 * fr1cm,
                                    c.titleCentred ? HAlign::Center : align);
            m->frame.sides = FrameAll;
            m->frame.width = 0.5;
            // Titles can come from the slot texts, so brackets in them must print as they stand
            // and not be evaluated, unlike the field expressions of the line and sum memos.
            m->allowExpressions = false;
        }
        if (lines) {
            ReportMemo* m = addMemo(lines, report.uniqueName(u"Line_"_s),
                                    u"["_s + kLineDataSet + u".\""_s + c.field + u"\"]"_s, x, 0, w, 0.5 * fr1cm, align);
            m->frame.sides = FrameAll;
            m->frame.width = 0.5;
        }
        if (sums)
            addMemo(sums, report.uniqueName(u"Sum_"_s), u"["_s + kSumDataSet + u".\""_s + c.field + u"\"]"_s, x,
                    c.sumTopCm * fr1cm, w, 0.5 * fr1cm, align);
        x += w;
    }
    TaggedMemoFill fill;
    fill.grid(u"PRC_GR"_s, [&](const QString& column, const QString&) -> std::optional<QString> {
        if (column == u"검색월")
            return periodCaption;
        return st.tagText(column);
    });
    fill.fill(report, TaggedMemoFill::Unresolved::Keep);
    if (st.blank)
        if (ReportComponent* box = report.findObject(u"KulJea_Box"_s))
            box->visible = approvalOption == u"Y";
}

} // namespace weighlog
