/*
 * Describes the header grids of the field-mix forms as data: cell names, positions, captions,
 * widths, editors, and whether a cell belongs to the record or is only shown. Small helpers build
 * lists of fields, and each grid function assembles its layout once, on the first call, then hands
 * out the same constant object. Column widths and field positions are written separately and have
 * to agree. The slot list feeds the hidden label cells of the record header, so its length also
 * decides where the cells after them stand.
 */
#include "fieldmix/daily/core/FieldMixHeaders.h"

#include "framework/records/core/LookupFollowUps.h"
#include "framework/records/core/RecordLayout.h"

#include <QHash>

namespace fieldmix {

namespace {

using recordLayout::headerField;
using recordLayout::headerFields;

// Both ends are included: prefix "SG", 1 to 4 and suffix "_BI" give SG1_BI to SG4_BI. When from is
// greater than to, the list is empty.
QStringList numbered(const QString& prefix, int from, int to, const QString& suffix = QString())
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << prefix + QString::number(i) + suffix;
    return out;
}

// Fields of one record column each in hidden cells, run down `rows` rows from (col, row).
QList<FieldLayout> hiddenRun(const QStringList& names, int col, int row, int rows)
{
    // The column step of 1 leaves no room for labels between the cells. Names go down the rows
    // first and then on to the next column, so a run can begin in the middle of a column.
    QList<FieldLayout> out = headerFields(names, col, row, rows, 1);
    for (FieldLayout& f : out)
        f.hidden = true;
    return out;
}

// Fields the form only shows.
QList<FieldLayout> shownOnly(QList<FieldLayout> fields)
{
    for (FieldLayout& f : fields)
        f.store = FieldStore::Shown;
    return fields;
}

// A named cell that is a label itself: fixed, holding its caption.
FieldLayout captionCell(const QString& name, int col, const QString& caption, int align = 0)
{
    // The field gets an empty label of its own because its text is the caption. Being a named
    // cell, it can be found and changed like a value cell, yet it is not stored.
    FieldLayout f = headerField(name, col, 0, QString(), FieldStore::Shown);
    f.text = caption;
    f.fixed = true;
    f.align = align;
    return f;
}

} // namespace

const QStringList& saveSlots()
{
    // The order matters because the record header lays out its label cells in it: 3 + 3 + 3 + 4 +
    // 4 + 10 = 27 slots.
    static const QStringList s = numbered("C", 1, 3) + numbered("W", 1, 3) + numbered("B", 1, 3) + numbered("S", 1, 4) +
                                 numbered("G", 1, 4) + numbered("AD", 1, 10);
    return s;
}

QString headerLabelOf(const QString& slot)
{
    static const QHash<QString, QString> words{{"C", "CEMENT"}, {"W", "WATER"}, {"B", "FLYASH"},
                                               {"S", "SG"},     {"G", "BG"},    {"AD", "AD"}};
    // AD has to be tested before the one-letter kinds, since left(1) would give "A", which is not
    // in the table. "AD10" splits into AD and 10 and gives LBL_AD10; "S4" splits into S and 4 and
    // gives LBL_SG4. A kind not in the table adds no word, so only its remaining characters follow
    // LBL_.
    const QString kind = slot.startsWith("AD") ? QStringLiteral("AD") : slot.left(1);
    return "LBL_" + words.value(kind) + slot.mid(kind.size());
}

const GridLayout& recordHeader()
{
    static const GridLayout g = [] {
        GridLayout l;
        l.grid = QStringLiteral("a_gr");
        l.rows = 3;
        // Ten widths cover five label and value pairs. The last pair, columns 8 and 9, has width
        // 0, so SG_MILDO, BG_MILDO and SG_FM take up no room although they are not marked hidden.
        l.colWidths = {70, 100, 70, 100, 100, 120, 120, 100, 0, 0};
        l.fields = headerFields({"INSPT_DT", "LOTNO", "LOTSIZE", "BP_DIV", "INSPT_TIME", "INSPT_CYCLE", "OPTION_CD",
                                 "관리자", "M3", "AD_WATER", "SOLID_C", "REMARK", "SG_MILDO", "BG_MILDO", "SG_FM"},
                                1, 0, 3, 2,
                                {"작업일자", "로트번호", "로트크기", "B/P구분", "실시시간", "관리주기", "공정옵션NO",
                                 "관 리 자", "기준용적(㎥)", "슬러지 농도(%)", "고형분율(%)", "비    고", "잔골재밀도",
                                 "굵은골재밀도", "잔골재조립률"});
        // The manager shows "name/code" put together from INSPTER and MER_CD.
        for (FieldLayout& f : l.fields)
            if (f.name == u"관리자")
                f.store = FieldStore::Shown;

        auto fourFour = [](const QString& fine, const QString& coarse, const QString& suffix) {
            return numbered(fine, 1, 4, suffix) + numbered(coarse, 1, 4, suffix);
        };
        // The two cross tables are filled in different orders: gInS goes through G1 to G4 within
        // each S, the other lists through S1 to S4 within each G. The names carry both numbers, so
        // a change of loop order would move cells without any name changing.
        QStringList gInS, sInG12, sInG34, labels;
        for (int s = 1; s <= 4; ++s)
            for (int gr = 1; gr <= 4; ++gr)
                gInS << QStringLiteral("G%1_IN_S%2").arg(gr).arg(s);
        // Split after G2 because the two halves start at separate places, columns 38 and 42.
        for (int gr = 1; gr <= 4; ++gr)
            for (int s = 1; s <= 4; ++s)
                (gr <= 2 ? sInG12 : sInG34) << QStringLiteral("S%1_IN_G%2").arg(s).arg(gr);
        for (const QString& slot : saveSlots())
            labels << headerLabelOf(slot);
        // Each run gives its first column and row, then its names. Eight names from (10, 0) fill
        // columns 10 and 11 and end at (12, 1), so the next run starts at (12, 2). Starts are
        // fixed numbers: a name added to a run can overlap the next one unless the later starts
        // move too. One cell stays free after the run at column 27, and four after the one at
        // column 38.
        const struct
        {
            int col, row;
            QStringList names;
        } runs[] = {
            {10, 0, {"부문코드", "SUBSITE_CD", "PRODUCT_CD", "IN_CD", "MER_CD", "INSPTER", "SPMEMO", "V_DIV"}},
            {12, 2, fourFour("SG", "BG", "_BI") + numbered("W", 1, 3, "_BI")},
            {16, 1, fourFour("S", "BG", "_ITEM_CD")},
            {19, 0, fourFour("S", "BG", "_ITEM_NM")},
            {21, 2, fourFour("S", "BG", "_ITEMG_CD")},
            {24, 1, fourFour("S", "BG", "_ITEMG_NM")},
            {27, 0, numbered("A", 0, 3) + numbered("B", 0, 3)},
            {30, 0, numbered("C", 0, 3) + numbered("D", 0, 3)},
            {32, 2, gInS},
            {38, 0, sInG12},
            {42, 0, sInG34},
            {44, 2,
             numbered("LBL_A", 0, 3) + numbered("LBL_B", 0, 3) + numbered("LBL_C", 0, 3) + numbered("LBL_D", 0, 3)},
            {50, 0, labels},
            {59, 0, {"OPTION_SERKE_NO"}},
        };
        // The 3 is the row count set in l.rows; both have to change together. The 27 labels from
        // column 50 fill nine columns, which is why OPTION_SERKE_NO stands at column 59.
        for (const auto& run : runs)
            l.fields += hiddenRun(run.names, run.col, run.row, 3);
        return l;
    }();
    return g;
}

const GridLayout& formulaGrid()
{
    static const GridLayout g = [] {
        GridLayout l;
        l.grid = QStringLiteral("i_gr");
        l.rows = 1;
        l.colWidths = {100, 150, 100, 150, 100, 200};
        // The names BJ1 to BJ3 occur in optionGrid as well, so a name identifies a cell only
        // together with its grid.
        l.fields =
            shownOnly(headerFields({"BJ1", "BJ2", "BJ3"}, 1, 0, 1, 2, {"입도  보정", "표면수 보정", "단위수량보정"}));
        return l;
    }();
    return g;
}

const GridLayout& optionGrid()
{
    static const GridLayout g = [] {
        GridLayout l;
        l.grid = QStringLiteral("f_gr");
        l.rows = 5;
        l.colWidths = {100, 150, 100, 150, 100, 150, 150};
        // Column 5 is left empty in this row. With the label moved to column 4 it lines up with
        // the labels of the values in column 5 above it.
        FieldLayout total = headerField("TOTAL_PRINT", 6, 3, "총중량표시");
        total.labelCol = 4;
        l.fields = shownOnly(
            {headerField("BJ1", 1, 0, "입도보정계산식"), headerField("BJ2", 1, 1, "표면수보정계산식"),
             headerField("BJ3", 1, 2, "단위수량보정계산식"), headerField("W_AD", 1, 3, "W에AD재료량감량"),
             headerField("W_SUM", 1, 4, "W합산계산"), headerField("M3", 3, 0, "m3계산순서"),
             headerField("TOTAL_AD", 3, 1, "단위용적질량계산시AD량"), headerField("DWBJ_YN", 3, 2, "회수수보정유무"),
             headerField("DWBJ_MIN", 3, 3, "회수수보정최소기준"), headerField("WGRATE_YN", 5, 0, "물사용비율"),
             headerField("TN_DECIMALSIZE", 5, 1, "통과율,남은율비율소수점"),
             headerField("TN_MIN", 5, 2, "남은율,통과율차최소기준"), total, headerField("WC", 3, 4, "W/C또는W/B사용")});
        return l;
    }();
    return g;
}

const GridLayout& decimalGrid()
{
    static const GridLayout g = [] {
        GridLayout l;
        l.grid = QStringLiteral("g_gr");
        l.rows = 4;
        l.colWidths = {100, 120, 100, 120, 100, 120};
        // BJ3_DECIMAL1 and SEND_M3_DECIMAL carry the same caption, so they can be told apart by
        // name only. The two W1W2W3 cells have no caption at all.
        l.fields = shownOnly(
            {headerField("BJ1_DECIMAL1", 1, 0, "입도보정계산시"), headerField("BJ1_DECIMAL2", 1, 1, "입도보정계산후"),
             headerField("BJ2_DECIMAL1", 1, 2, "표면수보정계산시"),
             headerField("BJ2_DECIMAL2", 3, 0, "표면수보정계산후"),
             headerField("BJ3_DECIMAL1", 3, 1, "단위수량보정계산후"),
             headerField("M3_DECIMAL1", 3, 2, "단위m3를m3계산시"), headerField("BJ3_DECIMAL1_W1W2W3", 3, 3),
             headerField("RATE_DECIMAL", 5, 0, "골재사용비율계산시"),
             headerField("WRATE_DECIMAL", 5, 1, "사용수사용비율계산시"),
             headerField("SEND_M3_DECIMAL", 5, 2, "단위수량보정계산후"), headerField("SEND_M3_DECIMAL_W1W2W3", 5, 3)});
        return l;
    }();
    return g;
}

const GridLayout& dayHeader()
{
    static const GridLayout g = [] {
        GridLayout l;
        l.grid = QStringLiteral("Tj_gr");
        l.table = QStringLiteral("QM_QCC_0008"); // the table the day's save reads the header against
        l.saveMarks = false;
        l.rows = 1;
        // Thirteen widths for columns 0 to 12: the unnamed label in column 0 and the hidden key
        // from column 7 on have width 0.
        l.colWidths = {0, 100, 100, 100, 100, 100, 100, 0, 0, 0, 0, 0, 0};
        FieldLayout manager = headerField("관리자", 6, 0, "관리자");
        // The date fields get no label because a named caption cell already stands to their left.
        // The manager has no such cell and brings its own label.
        l.fields = {captionCell("LBL", 0, QString()), captionCell("IN_DT_LBL", 1, "출하일자"),
                    headerField("IN_DT", 2, 0),       captionCell("PR_DT_LBL", 3, "발행일자"),
                    headerField("PR_DT", 4, 0),       manager};
        l.fields += hiddenRun({"부문코드", "SUBSITE_CD", "PRODUCT_CD", "MER_CD", "MER_NM", "PR_YN"}, 7, 0, 1);
        return l;
    }();
    return g;
}

const GridLayout& planDayHeader()
{
    static const GridLayout g = [] {
        GridLayout l;
        l.grid = QStringLiteral("Tj_gr");
        l.table = QStringLiteral("QM_QCC_0008");
        l.rows = 1;
        l.colWidths = {0, 100, 100, 100, 100, 100, 100, 100, 100, 0, 0, 0, 0, 0, 0};
        // Shared base of the four editable cells: one row, no label, lookup colour. Each lookup's
        // kind is set afterwards, as it differs per cell.
        auto edited = [](const QString& name, int col, FieldEditor editor) {
            FieldLayout f = headerField(name, col, 0);
            f.editor = editor;
            f.colour = FieldColour::Lookup;
            return f;
        };
        FieldLayout manager = edited("관리자", 8, FieldEditor::Lookup);
        manager.store = FieldStore::Shown; // its parts MER_CD and MER_NM are saved
        manager.lookup.kind = QStringLiteral("staff");
        // Each pair names the cell first and the part of the answer second. One choice fills the
        // shown text and both saved parts together, so they cannot drift apart through the lookup.
        manager.lookup.writes = {{"관리자", "shown"}, {"MER_CD", "code"}, {"MER_NM", "name"}};
        FieldLayout option = edited("OPTION_CD", 6, FieldEditor::Lookup);
        option.lookup.kind = QStringLiteral("pop");
        option.lookup.source = QStringLiteral("공정관리옵션NO");
        option.lookup.locate = QStringLiteral("OPTION_CD");
        option.lookup.writes = {{"OPTION_CD", "OPTION_CD"}};
        // The dates are picked on the form's calendar.
        FieldLayout inDt = edited("IN_DT", 2, FieldEditor::LookupOnly);
        // The two dates have different kinds, so the calendar request tells which date is being
        // picked.
        inDt.lookup.kind = QStringLiteral("planDay");
        FieldLayout prDt = edited("PR_DT", 4, FieldEditor::LookupOnly);
        prDt.lookup.kind = QStringLiteral("planIssueDay");
        l.fields = {captionCell("LBL", 0, QString()),
                    captionCell("IN_DT_LBL", 1, "출하일자"),
                    inDt,
                    captionCell("PR_DT_LBL", 3, "발행일자"),
                    prDt,
                    captionCell("OPTION_CD_LBL", 5, "공정옵션NO"),
                    option,
                    captionCell("MANAGER_LBL", 7, "관리자"),
                    manager};
        l.fields += hiddenRun({"부문코드", "SUBSITE_CD", "PRODUCT_CD", "MER_CD", "MER_NM"}, 9, 0, 1);
        // Added apart from the run before it because it is only shown, while the other hidden
        // cells keep the store that hiddenRun gives them. Column 14 follows directly on the five
        // cells in columns 9 to 13.
        FieldLayout prYn = headerField("PR_YN", 14, 0, QString(), FieldStore::Shown);
        prYn.hidden = true;
        l.fields << prYn;
        return l;
    }();
    return g;
}

const GridLayout& registerSearchHeader()
{
    static const GridLayout g = [] {
        GridLayout l;
        l.grid = QStringLiteral("a_gr");
        l.rows = 1;
        // Columns 8 to 11 have width 0. The issue kind in column 9 therefore takes no room and
        // starts out as "발행", the text given below.
        l.colWidths = {70, 100, 20, 100, 70, 260, 70, 100, 0, 0, 0, 0};
        l.spaceOpensLookup = false;
        l.markCurrent = false;
        const int center = Qt::AlignCenter;
        // A value cell: typed, chosen from its items or looked up; what it holds when laid out.
        auto value = [](const QString& name, int col, FieldEditor editor, const QStringList& items = {},
                        const QString& first = QString()) {
            FieldLayout f = headerField(name, col, 0, QString(), FieldStore::Shown);
            f.editor = editor;
            f.items = items;
            f.text = first;
            return f;
        };
        // The period's dates are typed through the date mask, or picked from the calendar under the cell's button.
        auto date = [&value](const QString& name, int col) {
            FieldLayout f = value(name, col, FieldEditor::Lookup);
            f.mask = QStringLiteral("####-##-##");
            f.colour = FieldColour::Lookup;
            return f;
        };
        l.fields = {captionCell("LBL_검색기간", 0, "검색기간", center),
                    date("검색시작일", 1),
                    captionCell("LBL_~", 2, "~", center),
                    date("검색마감일", 3),
                    captionCell("LBL_거래처", 4, "거 래 처", center),
                    value("거래처", 5, FieldEditor::Lookup),
                    captionCell("LBL_ORDER", 6, "검색순서", center),
                    value("ORDER", 7, FieldEditor::Choice, {"발행일자", "거래처명"}, "발행일자"),
                    captionCell("발행구분", 8, "발행구분"),
                    value("PR_DIV", 9, FieldEditor::Choice, {"전체", "발행"}, "발행")};
        // hiddenRun sets only the hidden flag; shownOnly then changes the store, so the customer's
        // code and name stay out of a record too.
        l.fields += shownOnly(hiddenRun({"CUST_CD", "CUST_NM"}, 10, 0, 1));
        return l;
    }();
    return g;
}

const FieldLookup& registerCustomerLookup()
{
    // The initialiser runs once, on the first call, so the follow-up is registered once. The
    // lookup holds only the follow-up's name, and registering it here means that whoever gets the
    // lookup can count on the name being known.
    static const FieldLookup l = [] {
        const QString shown = QStringLiteral("fieldmix.registerCustomerShown");
        fieldFollowUps::add(shown, [](const FollowUpRequest& r) {
            // A name "A" with code "12" is shown as "A/12". This text is built from the answer
            // itself, not from the hidden cells.
            return FieldWrites{{QStringLiteral("거래처"), r.answer.value(QStringLiteral("CUST_NM")) + u'/' +
                                                              r.answer.value(QStringLiteral("CUST_CD"))}};
        });
        FieldLookup c;
        c.kind = QStringLiteral("pop");
        c.source = QStringLiteral("거래처명(영업)");
        c.locate = QStringLiteral("CUST_NM");
        c.find = LookupFind::Search;
        // Here too the cell comes first and the answer's column second; the names just happen to
        // be equal.
        c.writes = {{QStringLiteral("CUST_CD"), QStringLiteral("CUST_CD")},
                    {QStringLiteral("CUST_NM"), QStringLiteral("CUST_NM")}};
        c.followUp = shown;
        return c;
    }();
    return l;
}

} // namespace fieldmix
