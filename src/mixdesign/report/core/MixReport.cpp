/*
 * Turns design materials and mix rows into the texts a mix report shows and prints, and fills the
 * option sets behind them. Report_TakeItemRows lays the design's rows over the starting rows,
 * Beahap_Fill derives number formats from them, and Beahap_Load uses those formats, so a mix is
 * loaded last. Its design and report rows then feed Jijung_Kesan and, for printing,
 * Beahap_Table_Fill. The steps meet through names: row names such as "시멘트1" and slots such as
 * "C1", whose order also indexes the flag lists. The option-set functions work on a passed value
 * with a fixed row order.
 */
#include "mixdesign/report/core/MixReport.h"

#include "framework/core/DigitRules.h"
#include "framework/core/Utilities.h"
#include "framework/quality/core/TBeahapbi.h"
#include "mixdesign/core/MixColumns.h"

using namespace Qt::StringLiterals;

namespace mixdesign {
namespace {

double number(const QString& text)
{
    return StrToFloatSafe(text.trimmed());
}

// Whole-number format for the summed masses, and the fallback when a symbol leads to no slot
// format.
const QString kFormat0 = u"%4.0f"_s;

// A class of material slots: the letters of its symbols, the word of its material-standard rows, its slot count and
// the prefix of its number format.
struct SlotClass
{
    QString letters, word;
    int count;
    // The part of the format before the digit count; Beahap_Fill has the digits and a closing "f"
    // added to it.
    QString prefix;
};

const QList<SlotClass>& slotClasses()
{
    // The order here is the row order of Report_ItemRows and the object order of
    // Report_MaterialObjects. Each word must equal the stem of the row names, since "혼화재료2" is
    // found by joining word and number; the printed class name "혼화재" is a separate text.
    static const QList<SlotClass> classes = {
        {u"C"_s, u"시멘트"_s, 3, u"%4."_s},   {u"B"_s, u"혼화재료"_s, 3, u"%4."_s}, {u"S"_s, u"잔골재"_s, 4, u"%4."_s},
        {u"G"_s, u"굵은골재"_s, 4, u"%4."_s}, {u"AD"_s, u"혼화제"_s, 3, u"%5."_s},  {u"W"_s, u"사용수"_s, 3, u"%4."_s},
    };
    return classes;
}

const SlotClass* classOfLetters(const QString& letters)
{
    // Letters are compared exactly. A coarse aggregate symbol such as "25G" also ends up here as
    // "G" once its digits are removed.
    for (const SlotClass& c : slotClasses())
        if (c.letters == letters)
            return &c;
    return nullptr;
}

// The number of a row name ("굵은골재3" -> 3), 0 when it has none.
int rowNumber(const QString& name)
{
    QString digits;
    for (const QChar ch : name)
        if (ch.isDigit())
            digits += ch;
    return digits.toInt();
}

// Lets a numbered name be compared by its stem: "사용수3" becomes "사용수".
QString digitsAndPointsRemoved(const QString& text)
{
    QString out;
    for (const QChar ch : text)
        if (!ch.isDigit() && ch != u'.')
            out += ch;
    return out.trimmed();
}

// Blank entries are dropped, so the size of the result counts real slots: "C1, B1,," gives C1 and
// B1.
QStringList cDisEntries(const QString& cDisGb)
{
    QStringList out;
    for (const QString& e : cDisGb.split(u','))
        if (!e.trimmed().isEmpty())
            out << e.trimmed();
    return out;
}

} // namespace

const QStringList& Report_SlotColumns()
{
    // Built on the first call and then shared. Jaeryo_Columns and Beahap_Table_Fill pair their
    // flags with these names by index, so a changed order or count has to suit both.
    static const QStringList cols = [] {
        QStringList c;
        for (const auto& [letters, n] : {std::pair{"C", 3}, {"W", 3}, {"S", 4}, {"G", 4}, {"B", 3}, {"AD", 10}})
            for (int i = 1; i <= n; ++i)
                c << QString::fromLatin1(letters) + QString::number(i);
        return c;
    }();
    return cols;
}

QString Report_SlotSymbol(const QString& slot)
{
    return Mix_SlotCaption(slot);
}

QString Report_SlotClassName(const QString& slot)
{
    // The class follows from the letters alone, except that W3 is told apart from W1 and W2. A
    // slot with other letters gets an empty name.
    const QString letters = NonNumericPart(slot);
    if (letters == u"C")
        return u"시멘트"_s;
    if (letters == u"W")
        return slot == u"W3" ? u"회수수"_s : u"물"_s;
    if (letters == u"S")
        return u"잔골재"_s;
    if (letters == u"G")
        return u"굵은골재"_s;
    if (letters == u"B")
        return u"혼화재"_s;
    if (letters == u"AD")
        return u"혼화제"_s;
    return QString();
}

QString Report_FormatNumber(const QString& format, double value)
{
    // The test is on the unrounded value, so only an exact zero is left blank.
    if (value == 0)
        return QString();
    // A negative digit count is taken as no decimals. Two decimals give the pattern "0.00", none
    // gives "0"; the width in the format plays no part.
    const int decimals = qMax(0, DigitRuleFromText(format));
    const QString pattern = decimals == 0 ? u"0"_s : u"0."_s + QString(decimals, u'0');
    return FormatNumber(pattern, value).trimmed();
}

// ---- specified items

JijungState Jijung_Kesan(JijungState s, const QString& item, const QString& value)
{
    // The state came in by value, so these writes reach the caller only through the returned copy.
    ReportCells& it = s.items;
    // 1. Cement and binder columns of the report start from the design row.
    for (const QString& slot : {u"C1"_s, u"C2"_s, u"C3"_s, u"B1"_s, u"B2"_s, u"B3"_s})
        s.report[slot] = s.design.value(slot);

    // 2. Binders reported together with one cement are added into that cement.
    const QStringList entries = cDisEntries(it.value(u"C_DIS_GB"_s));
    // The first cement in the list takes the sum, wherever it stands. With "B1,C2" and design
    // quantities 50 and 300, C2 is reported as "350" and B1 is left empty.
    QString target;
    for (const QString& e : entries)
        if (NonNumericPart(e) == u"C") {
            target = e;
            break;
        }
    // A single entry, or a list without a cement, leaves the quantities as step 1 copied them.
    if (entries.size() >= 2 && !target.isEmpty()) {
        double sum = 0;
        for (const QString& e : entries) {
            // Summed from the design row, not the report row, so recalculating again does not add
            // a binder twice.
            sum += number(s.design.value(e));
            s.report[e] = QString();
        }
        // Written after the loop because the loop empties the target along with the other entries.
        s.report[target] = Report_FormatNumber(kFormat0, sum);
    }

    // 3. A kind just set blank empties its value.
    const bool blank = value.trimmed().isEmpty();
    // When no choice caused the call, `value` is blank too, but the empty `item` matches no name
    // and nothing is cleared here.
    if (item == u"ONDO_GB" && blank)
        it[u"ONDO_KJ"_s] = QString();
    if (item == u"TOTAL_GB" && blank)
        it[u"TOTAL_KJ"_s] = QString();

    // 4. Unit volume mass from the design row, with or without the chemical admixtures.
    const QString totalGb = it.value(u"TOTAL_GB"_s);
    // With any other kind the mass is not calculated, and a typed value stays.
    if (totalGb == u"혼화제포함함" || totalGb == u"혼화제포함안함") {
        const bool withAdmixtures = totalGb == u"혼화제포함함";
        double sum = 0;
        // Runs over the whole slot list. With C1 300, W1 170, S1 800, G1 950 and AD1 2.4 the mass
        // is "2222" including admixtures (2222.4 rounded) and "2220" without them.
        for (const QString& slot : Report_SlotColumns())
            if (withAdmixtures || !slot.startsWith(u"AD"))
                sum += number(s.design.value(slot));
        it[u"TOTAL_KJ"_s] = Report_FormatNumber(kFormat0, sum);
    }

    // 5. Cement and binder content of the report row.
    double c = 0, b = 0;
    // Read from the report row after step 2, so a merged binder is counted once, inside its
    // cement.
    for (const QString& slot : {u"C1"_s, u"C2"_s, u"C3"_s})
        c += number(s.report.value(slot));
    for (const QString& slot : {u"B1"_s, u"B2"_s, u"B3"_s})
        b += number(s.report.value(slot));

    // 6.-8. Ratios emptied; limits whose kind is set are worked out again, a kind just set blank empties its value.
    it[u"WC"_s] = QString();
    // WB gets its value back in step 9, while WC stays empty in the returned items.
    it[u"WB"_s] = QString();
    const QStringList limits = {u"C_MAX_MIN"_s, u"B_MAX_MIN"_s, u"WC_MAX"_s, u"WB_MAX"_s};
    for (const QString& x : limits)
        if (item == x + u"_GB"_s && blank)
            it[x + u"_KJ"_s] = QString();
    // Emptying comes before the steps below because the binder content is only filled into a blank
    // cell; without it an old figure would survive a change of mix.
    for (const QString& x : limits)
        if (!it.value(x + u"_GB"_s).trimmed().isEmpty())
            it[x + u"_KJ"_s] = QString();

    // 9.-11. The water ratio of the design; the binder content and the water-ratio limit from the mix.
    it[u"WB"_s] = s.design.value(u"WC"_s);
    // With no kind set, a typed content is kept and a blank one is filled: cement 300 and binder
    // 50 give "350".
    if (it.value(u"B_MAX_MIN_KJ"_s).trimmed().isEmpty())
        it[u"B_MAX_MIN_KJ"_s] = Report_FormatNumber(kFormat0, c + b);
    // Takes the ratio written by step 9 just above, so it has to follow it.
    if (!it.value(u"WB_MAX_GB"_s).trimmed().isEmpty())
        it[u"WB_MAX_KJ"_s] = it.value(u"WB"_s);
    return s;
}

Hoching Hoching_Fill(const QString& beahapbi, const QString& airKj)
{
    const TBeahapbi p = Beahapbi_Parse(beahapbi);
    Hoching h{p.SizeText, p.StrengthText, p.SlumpText, airKj};
    // Text already typed for the air content wins over the code's standard; spaces alone count as
    // blank.
    if (airKj.trimmed().isEmpty())
        h.air = p.AirStd;
    return h;
}

// ---- material standards and formats

QList<ReportItemRow> Report_ItemRows()
{
    QList<ReportItemRow> rows;
    // Indexed by the slot number less one, so it needs as many sizes as the "G" class has slots.
    // G1 carries "25G" and G2 "40G", so the sizes are not in ascending order.
    const QStringList coarse = {u"25G"_s, u"40G"_s, u"20G"_s, u"13G"_s};
    for (const SlotClass& c : slotClasses())
        for (int n = 1; n <= c.count; ++n)
            rows.append({c.word + QString::number(n),
                         c.letters == u"G" ? coarse[n - 1] : c.letters + QString::number(n),
                         QString(),
                         {}});
    return rows;
}

void Report_TakeItemRows(QList<ReportItemRow>& rows, const qcdb::RowSet& design)
{
    // The same property names as in Report_MaterialObjects; one missing here would print as an
    // empty text there.
    static const QStringList props = {u"CITY_NM"_s,   u"JORIP_SILJUK_YUL"_s, u"JMILDO"_s,    u"PMILDO"_s,
                                      u"YUMHWAMUL"_s, u"HANGMOK1"_s,         u"HANGMOK2"_s,  u"MITEMG_NM"_s,
                                      u"ITEMG_NM"_s,  u"ITEM_NM"_s,          u"JEJOCOM_NM"_s};
    for (int r = 0; r < design.size(); ++r) {
        const QString name = design.text(r, u"ITEM_KIJUN_NM"_s).trimmed();
        // Every row of that name is written, and if the result names a row twice the later one
        // stands.
        for (ReportItemRow& row : rows) {
            if (row.name.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            // A column the result lacks leaves the held value alone. Rows without KIHO and SOSU
            // can therefore be taken over a design's rows and change only the material properties.
            if (design.indexOf(u"KIHO"_s) >= 0)
                row.kiho = design.text(r, u"KIHO"_s);
            if (design.indexOf(u"SOSU"_s) >= 0)
                row.sosu = design.text(r, u"SOSU"_s);
            for (const QString& p : props)
                if (design.indexOf(p) >= 0)
                    row.props[p] = design.text(r, p);
        }
    }
}

void Beahap_Fill(ReportFormats& f, const QList<ReportItemRow>& rows)
{
    // Cleared first so that no format of an earlier design remains; the W/C and S/A formats are
    // outside this map.
    f.bySlot.clear();
    for (const SlotClass& c : slotClasses())
        for (int n = 1; n <= c.count; ++n) {
            QString sosu;
            for (const ReportItemRow& row : rows)
                if (row.name == c.word + QString::number(n)) {
                    sosu = row.sosu;
                    break;
                }
            // Keyed by class letters and number, so the first coarse aggregate is "G1" here and
            // not "25G". A rule of two digits gives "%4.2f" for a cement and "%5.2f" for a
            // chemical admixture.
            f.bySlot[c.letters + QString::number(n)] = DigitRuleCode(sosu.trimmed(), c.prefix, u"f"_s);
        }
}

void Report_RatioFormats(ReportFormats& f, const qcdb::RowSet& digitOptions)
{
    for (int r = 0; r < digitOptions.size(); ++r) {
        const QString name = digitOptions.text(r, u"CFG_NM"_s).trimmed();
        // Worked out for each option row, but only the two ratio names below take it. Those names
        // must match exactly after trimming.
        const QString format = DigitRuleCode(digitOptions.text(r, u"CFG_VALUE"_s).trimmed(), u"%4."_s, u"f"_s);
        if (name == u"W/C")
            f.wc = format;
        else if (name == u"S/A")
            f.sa = format;
    }
}

QString Sosu_Format(const ReportFormats& f, const QList<ReportItemRow>& rows, const QString& symbol)
{
    for (const ReportItemRow& row : rows) {
        if (row.kiho != symbol)
            continue;
        // The number comes from the row's name and the class from the symbol. "25G" on row "굵은골재1"
        // gives 1 and "G", hence the format of "G1"; the 25 is not used.
        const int n = rowNumber(row.name);
        const SlotClass* c = classOfLetters(NonNumericPart(symbol));
        // The first row with the symbol decides: if it leads to no class slot the default is
        // returned and no later row is tried.
        if (c == nullptr || n < 1 || n > c->count)
            return kFormat0;
        return f.bySlot.value(c->letters + QString::number(n), kFormat0);
    }
    return kFormat0;
}

QList<bool> Jaeryo_Columns(const QList<ReportItemRow>& rows)
{
    QList<bool> shown;
    for (const QString& slot : Report_SlotColumns()) {
        bool found = false;
        const QString symbol = Report_SlotSymbol(slot);
        // The material rows stop at the third chemical admixture, so AD4 and above are never
        // shown, whatever symbol a row holds.
        const bool beyondRows = slot.startsWith(u"AD") && StrToIntSafe(NumericPart(slot)) > 3;
        // A row without a symbol is passed over, so a blank can never count as a match.
        for (const ReportItemRow& row : rows)
            found = found || (!row.kiho.isEmpty() && row.kiho == symbol);
        shown << (found && !beyondRows);
    }
    return shown;
}

RatioLabels Report_RatioLabels(const QString& wbwcPyosi)
{
    if (wbwcPyosi.trimmed() == u"W/B")
        return {u"물.결합재비"_s, u"물.결합재비의 상한값"_s, u"단위결합재량"_s};
    return {u"물.시멘트비"_s, u"물.시멘트비의 상한값"_s, u"단위시멘트량"_s};
}

BeahapRows Beahap_Load(const qcdb::RowSet& mixRow, const ReportFormats& f, const QList<ReportItemRow>& rows,
                       const ReportCells& print)
{
    BeahapRows out;
    // Starts from the caller's symbols, so a slot with a zero quantity keeps the one it had.
    out.print = print;
    if (mixRow.isEmpty())
        return out;
    for (const QString& slot : Report_SlotColumns()) {
        // A slot the mix row has no column for gets no entry in the design and report rows, which
        // reads as empty.
        if (mixRow.indexOf(slot) < 0)
            continue;
        const double q = number(mixRow.text(0, slot));
        if (q != 0)
            out.print[slot] = Report_SlotSymbol(slot);
        // The format is looked up by symbol, so the rows must already hold the design's symbols;
        // otherwise the quantity is written without decimals.
        const QString text = Report_FormatNumber(Sosu_Format(f, rows, Report_SlotSymbol(slot)), q);
        out.design[slot] = text;
        // Both rows start equal; Jijung_Kesan later rewrites the cement and binder cells of the
        // report row from the design row.
        out.report[slot] = text;
    }
    const QString wc = Report_FormatNumber(f.wc, number(mixRow.text(0, u"WC"_s)));
    const QString sa = Report_FormatNumber(f.sa, number(mixRow.text(0, u"SA"_s)));
    out.design[u"WC"_s] = out.report[u"WC"_s] = wc;
    out.design[u"SA"_s] = out.report[u"SA"_s] = sa;
    out.sa = mixRow.text(0, u"SA"_s);
    return out;
}

// ---- printing

QList<MixTableCell> Beahap_Table_Fill(const QList<bool>& shown, const ReportCells& print, const ReportCells& report)
{
    const QStringList& slotNames = Report_SlotColumns();
    const QList<bool> filled = SlotColumns_FillTo13(slotNames, shown, SlotFillRule::Report);
    // Twenty places that start invisible; those the loop does not reach stay hidden and empty.
    QList<MixTableCell> table(20);
    int k = 0;
    for (int i = 0; i < slotNames.size() && k < 20; ++i) {
        if (!filled[i])
            continue;
        const QString& slot = slotNames[i];
        QString className = Report_SlotClassName(slot);
        if (className == u"굵은골재")
            className = u"굵은\r\n골재"_s;
        // A typed print symbol takes precedence over the slot's own.
        const QString symbol =
            print.value(slot).trimmed().isEmpty() ? Report_SlotSymbol(slot) : print.value(slot).trimmed();
        // Title lines are parted by CR LF: cement slot C1 gives "시멘트", then "C1". Coarse aggregate
        // has three lines because its class name is itself broken in two.
        table[k] = {true, className + u"\r\n"_s + symbol, report.value(slot)};
        ++k;
    }
    return table;
}

QList<QPair<QString, QString>> Report_MaterialObjects(const QList<ReportItemRow>& rows)
{
    static const QStringList columns = {u"CITY_NM"_s,   u"JORIP_SILJUK_YUL"_s, u"JMILDO"_s,    u"PMILDO"_s,
                                        u"YUMHWAMUL"_s, u"HANGMOK1"_s,         u"HANGMOK2"_s,  u"MITEMG_NM"_s,
                                        u"ITEMG_NM"_s,  u"ITEM_NM"_s,          u"JEJOCOM_NM"_s};
    QList<QPair<QString, QString>> out;
    // The property is the outer loop, so CITY_NM of every slot comes before any other property. 17
    // slots times 11 properties make 187 entries.
    for (const QString& column : columns)
        for (const SlotClass& c : slotClasses()) {
            if (c.letters == u"W")
                continue;
            for (int n = 1; n <= c.count; ++n) {
                QString text;
                for (const ReportItemRow& row : rows)
                    if (row.name == c.word + QString::number(n))
                        text = row.props.value(column);
                // Appended even when no row or property was found, with an empty text, so the list
                // has the same names in the same order for every report.
                out.append({c.letters + QString::number(n) + u"_"_s + column, text});
            }
        }
    return out;
}

QString Report_CMaxMinLabel(const QString& kind)
{
    // The kind is joined to the caption by "의": "상한값" prints as "단위시멘트량의 상한값".
    return kind.trimmed().isEmpty() ? u"단위시멘트량"_s : u"단위시멘트량의 "_s + kind;
}

QString Report_BMaxMinLabel(const QString& kind, const QString& wbwcPyosi)
{
    const QString word = wbwcPyosi.trimmed() == u"W/B" ? u"단위결합재량"_s : u"단위시멘트량"_s;
    return kind.trimmed().isEmpty() ? word : word + u"의 "_s + kind;
}

QString Report_W3UynText(const QString& w3Uyn)
{
    // Only the exact text "불사용" marks it unused; anything else, blank included, prints as used.
    return w3Uyn == u"불사용" ? u"사용( ) 불사용(O)"_s : u"사용(O) 불사용( )"_s;
}

// ---- material option sets

const QList<OptionRowDef>& OptionSet_Rows()
{
    // A row's position here is its index in OptionSet::materials, which OptionSet_RowOf hands out.
    // Key and caption differ only by the spaces in the caption.
    static const QList<OptionRowDef> rows = [] {
        QList<OptionRowDef> out;
        const struct
        {
            QString word, caption;
            int count;
        } groups[] = {{u"시멘트"_s, u"시멘트 "_s, 3},
                      {u"잔골재"_s, u"잔골재 "_s, 4},
                      {u"굵은골재"_s, u"굵은골재"_s, 4},
                      {u"혼화재료"_s, u"혼화재료"_s, 3},
                      {u"혼화제"_s, u"혼화제 "_s, 3}};
        for (const auto& g : groups)
            for (int n = 1; n <= g.count; ++n)
                out.append({g.word + QString::number(n), g.caption + QString::number(n), g.word});
        return out;
    }();
    return rows;
}

int OptionSet_RowOf(const QString& key)
{
    const QList<OptionRowDef>& rows = OptionSet_Rows();
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].key.compare(key.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const QStringList& OptionSet_MaterialColumns()
{
    // The combined maker text 생산공장명 is not listed: it is derived from JEJOCOM_NM and JEJOCOM_CD
    // when rows are taken.
    static const QStringList cols = {u"MITEMG_NM"_s,  u"ITEM_NM"_s,   u"CITY_NM"_s,   u"JORIP_SILJUK_YUL"_s,
                                     u"JMILDO"_s,     u"PMILDO"_s,    u"YUMHWAMUL"_s, u"HANGMOK1"_s,
                                     u"MITEMG_CD"_s,  u"ITEMG_CD"_s,  u"ITEMG_NM"_s,  u"ITEM_CD"_s,
                                     u"JEJOCOM_CD"_s, u"JEJOCOM_NM"_s};
    return cols;
}

const QStringList& OptionSet_HeaderColumns()
{
    static const QStringList cols = {
        u"UYN"_s,         u"IN_NM"_s,  u"IN_DT"_s,       u"START_DT"_s, u"END_DT"_s,    u"설계번호"_s,
        u"관리자"_s,      u"REMARK"_s, u"SERKE_IN_CD"_s, u"SERKE_NO"_s, u"SERKE_NO2"_s, u"KWANRIJA_NM"_s,
        u"KWANRIJA_CD"_s, u"W_GB"_s,   u"W_PH"_s,        u"W3_UYN"_s,   u"W3_YUL"_s};
    return cols;
}

OptionSet OptionSet_Empty()
{
    OptionSet set;
    for (const OptionRowDef& d : OptionSet_Rows())
        set.materials.append({{u"ITEM_KIJUN_NM"_s, d.key}});
    return set;
}

void OptionSet_TakeRows(OptionSet& set, const qcdb::RowSet& rows)
{
    // All rows are reset first, so a material missing from the result ends up blank and does not
    // keep the former set's data.
    set.materials = OptionSet_Empty().materials;
    for (int r = 0; r < rows.size(); ++r) {
        const int i = OptionSet_RowOf(rows.text(r, u"ITEM_KIJUN_NM"_s));
        if (i < 0)
            continue;
        ReportCells& m = set.materials[i];
        for (const QString& c : OptionSet_MaterialColumns())
            if (rows.indexOf(c) >= 0)
                m[c] = rows.text(r, c);
        // A lone code still shows with its slash, as in "/12".
        const QString maker = (m.value(u"JEJOCOM_NM"_s) + u"/"_s + m.value(u"JEJOCOM_CD"_s)).trimmed();
        m[u"생산공장명"_s] = maker == u"/" ? QString() : maker;
    }
}

void ItemKijun_Import(OptionSet& set, const qcdb::RowSet& designRows)
{
    // Row indexes are used unchecked below, so a list of any other length is replaced by the empty
    // rows first.
    if (set.materials.size() != OptionSet_Rows().size())
        set.materials = OptionSet_Empty().materials;
    static const QStringList same = {u"ITEM_CD"_s,   u"ITEM_NM"_s,   u"ITEMG_CD"_s, u"ITEMG_NM"_s,
                                     u"MITEMG_CD"_s, u"MITEMG_NM"_s, u"PMILDO"_s};
    for (int r = 0; r < designRows.size(); ++r) {
        const QString key = designRows.text(r, u"ITEM_KIJUN_NM"_s);
        // Water is recognised by the name without its number, because an option set has no
        // material row for it.
        if (digitsAndPointsRemoved(key) == u"사용수")
            continue;
        const int i = OptionSet_RowOf(key);
        if (i < 0)
            continue;
        ReportCells& m = set.materials[i];
        for (const QString& c : same)
            m[c] = designRows.text(r, c);
        // The one column whose name differs between the two sides: the design's JORIPYUL goes into
        // JORIP_SILJUK_YUL.
        m[u"JORIP_SILJUK_YUL"_s] = designRows.text(r, u"JORIPYUL"_s);
    }
}

void Design_Apply(OptionSet& set, const qcdb::RowSet& design, const qcdb::RowSet& designRows)
{
    // Without a design row the header keeps its values, but the materials are still imported.
    if (!design.isEmpty()) {
        ReportCells& h = set.header;
        h[u"SERKE_NO"_s] = design.text(0, u"SERKE_NO"_s);
        h[u"SERKE_NO2"_s] = design.text(0, u"SERKE_NO2"_s);
        h[u"KWANRIJA_NM"_s] = design.text(0, u"SERKEJA_NM"_s);
        h[u"KWANRIJA_CD"_s] = design.text(0, u"SERKEJA_CD"_s);
        // Built from the two cells written just above, so it has to come after them.
        h[u"관리자"_s] = h.value(u"KWANRIJA_NM"_s) + u"/"_s + h.value(u"KWANRIJA_CD"_s);
    }
    ItemKijun_Import(set, designRows);
}

OptionSet OptionSet_Paste(const OptionSet& source, const QString& targetInNm)
{
    // Everything comes from the source, so the target keeps nothing but its IN_NM.
    OptionSet out = source;
    out.header[u"IN_NM"_s] = targetInNm;
    for (const QString& c : {u"IN_DT"_s, u"START_DT"_s, u"END_DT"_s})
        out.header[c] = QString();
    return out;
}

} // namespace mixdesign
