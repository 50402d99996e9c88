/*
 * Shapes the grids of the mix design and trial screens: columns by name, captions, widths,
 * read-only cells, save marks (tag 100) and starting texts. A layout function takes a grid by
 * reference, puts the standard look on it, sets its size, then its texts, and finally its widths,
 * because fitting measures texts that are already there. List-shaped grids go through setColumns,
 * while label-value forms are described as a GridLayout and handed to layOutFields. The *_List
 * functions supply the choices for named cells, and the option grids also take their starting
 * values from them. Columns that carry data without being seen are given width 0, so they stay
 * reachable by name.
 */
#include "mixdesign/design/core/MixLayouts.h"

#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/records/core/RecordLayout.h"
#include "mixdesign/core/MixColumns.h"
#include "mixdesign/core/NameCodeLookup.h"
#include "widgets/core/QcGridModel.h"

#include <QHash>

namespace mixdesign {

namespace {

constexpr int kCenter = Qt::AlignCenter;

// Estimates a pixel width without font metrics: 7 per UTF-16 unit below 0x1100, where the Hangul
// Jamo block starts, 13 for the rest, plus 8 of padding. "W/C" gives 3*7+8 = 29 and "배합비" gives
// 3*13+8 = 47. A line break counts as one more narrow character, so a two-line caption is measured
// as if it stood on one line.
int textWidth(const QString& s)
{
    int w = 0;
    for (QChar c : s)
        w += c.unicode() < 0x1100 ? 7 : 13;
    return w + 8;
}

// Columns by name and caption (row 0), the header list starting with the names.
void setColumns(QcGridModel& g, const QStringList& names, const QStringList& captions)
{
    // The column count follows the names, not the captions. A caption list that is shorter, or
    // empty as in KangdoKijun_Layout, leaves the remaining cells of row 0 untouched, which is how
    // hidden columns go without a caption. Callers set the row count beforehand so that row 0 is
    // there to take the captions.
    g.setColCount(int(names.size()));
    g.setColumnHeaders(names);
    for (int c = 0; c < names.size() && c < captions.size(); ++c)
        g.setCellText(c, 0, captions[c]);
}

using recordLayout::headerField;

// A header of label-value pairs: laid out from its fields on the standard look.
void layOutFields(QcGridModel& g, const GridLayout& layout)
{
    Grid_StdLook(g);
    recordLayout::layOutHeader(layout, g);
}

// Widths are given per grid column and alternate label, value, label, value, which is why visible
// fields sit in columns 1, 3 and 5. A width of 0 hides a column while its fields still belong to
// the layout.
GridLayout pairs(QList<FieldLayout> fields, const QList<int>& widths, int rows)
{
    GridLayout l;
    l.fields = std::move(fields);
    l.colWidths = widths;
    l.rows = rows;
    return l;
}

// Takes the field by value and returns the changed copy, so calls can be nested, as in
// plain(readOnly(shown(...))). It is meant for texts that are composed or only displayed and are
// not to be stored under their own name.
FieldLayout shown(FieldLayout f)
{
    f.store = FieldStore::Shown;
    return f;
}

FieldLayout readOnly(FieldLayout f)
{
    f.readOnly = true;
    return f;
}

// Covers just the cells that exist at the time of the call, so the row and column counts must be
// final before it runs.
void centerAll(QcGridModel& g, int fromRow = 0)
{
    for (int r = fromRow; r < g.rowCount(); ++r)
        for (int c = 0; c < g.colCount(); ++c)
            g.setAlignment(c, r, kCenter);
}

// Puts the save mark on one row. Columns without a header name are skipped, since there is no name
// to store their value under; setColumns must therefore have run first. Grids with a fixed set of
// rows mark each value row this way, while list-shaped grids carry the marks on the caption row.
void markRow(QcGridModel& g, int row)
{
    for (int c = 0; c < g.colCount(); ++c)
        if (!g.columnHeaders().value(c).isEmpty())
            g.setCellTag(c, row, 100);
}

// Gives every column a width again, hidden ones included, so widths of 0 and other fixed widths
// have to be set after this call.
void fitAll(QcGridModel& g, int less)
{
    for (int c = 0; c < g.colCount(); ++c)
        Grid_FitColumn(g, c, less);
}

// The literals are UTF-8 bytes, so they are decoded explicitly; the Korean names must come out
// exact because cells and columns are looked up by them.
QStringList list(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* i : items)
        out << QString::fromUtf8(i);
    return out;
}

// Every option starts on its first choice, or on the typed default where it has no choices.
QList<FieldLayout> withDefaults(QList<FieldLayout> fields, const std::function<QStringList(const QString&)>& choices,
                                const QHash<QString, QString>& typed = {})
{
    // The lookup goes by the field's name, not its caption. "강도시료수" starts on "9", the first entry
    // ChamgoCfg_List gives for it, while "시험배치량" has no list there and takes its typed value "30".
    // A field with neither starts with no text. Reordering a choice list therefore changes the
    // starting value of its option.
    for (FieldLayout& f : fields) {
        const QStringList items = choices(f.name);
        f.text = items.isEmpty() ? typed.value(f.name) : items.first();
    }
    return fields;
}

// Mix table and calculation table share their column look.
void layoutMixColumns(QcGridModel& g, const QList<MixColumn>& cols, const QStringList& unmarked)
{
    // Names and captions begin with an extra entry for the fixed leading column, so grid column c
    // belongs to cols[c - 1]. Columns listed in unmarked get neither the save mark nor a centred
    // caption.
    Grid_StdLook(g);
    QStringList names{QString()}, captions{QString()};
    for (const MixColumn& c : cols) {
        names << c.name;
        captions << c.caption;
    }
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setRowCount(2);
    setColumns(g, names, captions);
    for (int c = 1; c < names.size(); ++c) {
        if (!unmarked.contains(names[c])) {
            g.setAlignment(c, 0, kCenter);
            g.setCellTag(c, 0, 100);
        }
        // Short captions (two Korean characters at most) take 48 pixels; the others fit their caption.
        Grid_FitColumn(g, c, names[c] == u"BEAHAPBI" ? 0 : 10);
        // The order matters: fit, raise to 48, then hide. Three Korean characters fit to 39+8-10 =
        // 37 and are raised to 48; four fit to 52+8-10 = 50 and stay. Hiding comes last because
        // the minimum would otherwise bring a hidden column back to 48.
        g.setColWidth(c, std::max(48, g.colWidth(c)));
        if (cols[c - 1].hidden)
            g.setColWidth(c, 0);
    }
}

} // namespace

// Sets the width to that of the widest cell text from fromRow down, with less taken off. The
// starting value of 20 applies before the subtraction, so an empty column with less = 10 ends at
// 10, and the result is held at 0 or more. Only cell texts count; the column's header name does
// not.
void Grid_FitColumn(QcGridModel& g, int col, int less, int fromRow)
{
    int w = 20;
    for (int r = fromRow; r < g.rowCount(); ++r)
        w = std::max(w, textWidth(g.cellText(col, r)));
    g.setColWidth(col, std::max(0, w - less));
}

void DesignList_Layout(QcGridModel& g)
{
    // The seven columns of the first list are visible; those of the second carry the rest of the
    // design record at width 0, to be read by name. To show another column, move its name to the
    // first list and add its caption at the same position.
    Grid_StdLook(g);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setRowCount(2);
    const QStringList shown = list({"", "설계번호", "SERKE_DT", "BEAHAP_GB", "BKANGDO_GB", "WC_GB", "REMARK"});
    const QStringList hidden =
        list({"UYN", "CON_GB", "UNIT", "KKANGDO", "AD_ITEM_NM", "B_ITEM_NM", "SA_GB", "설계자", "START_DT", "END_DT",
              "IN_CD", "SERKE_NO", "SERKE_NO2", "SERKEJA_CD", "SERKEJA_NM", "START_I_NO", "END_I_NO"});
    setColumns(g, shown + hidden, list({"", "설계번호", "설계일자", "배합구분", "배합강도계산", "W/C관계식", "비고"}));
    fitAll(g, 10);
    g.setColWidth(0, 20);
    // Runs after fitAll, which has just given these columns a width.
    for (int c = int(shown.size()); c < g.colCount(); ++c)
        g.setColWidth(c, 0);
    g.options().editing = false;
}

GridLayout Header_GridLayout()
{
    // The unit and the S/a label are constant texts in column 9, whose width is 0: they are part
    // of the header's values but are neither seen nor typed.
    FieldLayout unit = readOnly(headerField("UNIT", 9, 0));
    unit.text = QStringLiteral("MPa");
    FieldLayout saGb = readOnly(headerField("SA_GB", 9, 1));
    saGb.text = QStringLiteral("S/a율");
    // Composed texts are not stored: the number is typed in its two parts (SERKE_NO, SERKE_NO2), the designer looked
    // up as "name/code" with both kept beside.
    FieldLayout number = shown(headerField("설계번호", 1, 0, "설 계  번 호"));
    number.textColour = QColor(Qt::red);
    number.bold = true;
    FieldLayout concrete = headerField("CON_GB", 1, 1, "콘크리트구분");
    concrete.editor = FieldEditor::LookupOnly;
    concrete.lookup.kind = QStringLiteral("pop");
    concrete.lookup.source = QStringLiteral("콘크리트구분");
    concrete.lookup.locate = QStringLiteral("CON_GB");
    // Each pair names the header field to fill and then the lookup column it is filled from. Here
    // both are CON_GB, so the picked value goes back into the field itself.
    concrete.lookup.writes = {{QStringLiteral("CON_GB"), QStringLiteral("CON_GB")}};
    FieldLayout designer = shown(headerField("설계자", 5, 1, "설  계  자"));
    designer.editor = FieldEditor::LookupOnly;
    // A pick also fills SERKEJA_CD and SERKEJA_NM, which sit in the zero-width column 7. The
    // visible "설계자" text is marked as shown, so these two fields are what keeps the designer;
    // renaming either one means changing it here and in the field list below.
    designer.lookup = nameCodeLookup(QStringLiteral("설계자"), QStringLiteral("설계자"), QStringLiteral("MER"),
                                     QStringLiteral("MER_CD"),
                                     {{QStringLiteral("SERKEJA_CD"), QStringLiteral("MER_CD")},
                                      {QStringLiteral("SERKEJA_NM"), QStringLiteral("MER")}});
    FieldLayout strength = headerField("KKANGDO", 1, 3, "시멘트 K강도");
    strength.editor = FieldEditor::Number;
    // The items are found by the field's own name, so a field wrapped in this needs an entry in
    // HeaderCombo_List; without one its list would be empty.
    auto choice = [](FieldLayout f) {
        f.editor = FieldEditor::Choice;
        f.items = HeaderCombo_List(f.name);
        return f;
    };
    auto date = [](FieldLayout f) {
        f.editor = FieldEditor::Date;
        return f;
    };
    // Columns 1, 3 and 5 hold the visible values with their labels in front. Columns 6 to 9 have
    // width 0 and carry the parts behind the composed texts: the two halves of the number, the
    // designer's name and code, the unit and the S/a text.
    GridLayout l = pairs(
        {number, concrete, choice(headerField("BEAHAP_GB", 1, 2, "배 합  구 분")), strength,
         choice(headerField("BKANGDO_GB", 3, 0, "배합강도계산")), choice(headerField("WC_GB", 3, 1, "W/C관계식")),
         headerField("B_ITEM_NM", 3, 2, "혼화재료종류"), headerField("REMARK", 3, 3, "비        고"),
         date(headerField("SERKE_DT", 5, 0, "설계  일자")), designer, date(headerField("START_DT", 5, 2, "적용시작일")),
         date(headerField("END_DT", 5, 3, "적용마감일")), headerField("SERKE_NO", 7, 0), headerField("SERKE_NO2", 7, 1),
         headerField("SERKEJA_NM", 7, 2), headerField("SERKEJA_CD", 7, 3), unit, saGb},
        {100, 180, 100, 180, 100, 180, 0, 0, 0, 0}, 4);
    l.grid = QStringLiteral("in_a_gr");
    l.markCurrent = false;
    return l;
}

void Header_Layout(QcGridModel& g)
{
    layOutFields(g, Header_GridLayout());
    // The number's two parts are typed in the form's own editor (its edit link).
    g.setEditor(1, 0, GridEditor::Custom);
}

// The summary's cells only; it is no rows part of the design: it shows the header grid as it stands when its tab is
// shown (a header its page has just saved included), where a record's own row shows the record as it was read.
GridLayout SummaryGrid_GridLayout()
{
    // Only the number is described as a field, to give it the same red bold look as in the header.
    // The other columns are set up by name in SummaryGrid_Layout, where "설계번호" must keep its place
    // in the column list.
    GridLayout l;
    l.grid = QStringLiteral("st_kijun_a_gr");
    l.kind = GridKind::Rows;
    l.editing = false;
    l.markCurrent = false;
    l.spaceOpensLookup = false;
    FieldLayout number = recordLayout::columnField(QStringLiteral("설계번호"));
    number.textColour = QColor(Qt::red);
    number.bold = true;
    l.fields = {number};
    return l;
}

void SummaryGrid_Layout(QcGridModel& g)
{
    // The spaces around the captions are there for width, since fitting counts each as 7 pixels: "
    // 콘크리트구분 " gives 2*7 + 6*13 + 8 - 10 = 90. The number column is then set to 150 regardless of
    // its caption. The colour number splits into red 210, green 211 and blue 216, its lowest byte
    // being red.
    Grid_StdLook(g);
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setRowCount(2);
    setColumns(
        g,
        list({"설계번호", "CON_GB", "BEAHAP_GB", "BKANGDO_GB", "WC_GB", "B_ITEM_NM", "REMARK", "KKANGDO", "SERKE_DT"}),
        list({"  설계번호  ", " 콘크리트구분 ", "   배합구분  ", " 배합강도계산", "  W/C관계식  ", " 혼화재료종류 ",
              " 비        고 ", "시멘트K강도(MPa)", " 설계일자 "}));
    centerAll(g);
    fitAll(g, 10);
    g.setColWidth(0, 150);
    // Colour number 14210002, in blue-green-red order.
    g.options().color = QColor(14210002 & 0xFF, (14210002 >> 8) & 0xFF, (14210002 >> 16) & 0xFF);
    g.options().editing = false;
}

GridLayout KesanPanel_GridLayout()
{
    // The calculation's options are shown here only; the range of rows it runs over is kept with the design.
    auto plain = [](FieldLayout f) {
        f.colour = FieldColour::Plain;
        return f;
    };
    // The visible range text is only shown; its two ends, START_I_NO and END_I_NO, stand in the
    // zero-width column 7 without the shown() wrapper and are what the design keeps. The other
    // five options are read-only here; four of them carry names that KibonCfg_Layout also uses.
    GridLayout l = pairs({plain(shown(headerField("일련NO범위", 1, 0, "일련NO범위"))),
                          plain(readOnly(shown(headerField("배합비", 1, 1, "배합비")))),
                          plain(readOnly(shown(headerField("혼화제재료계산", 3, 0, "혼화제재료계산")))),
                          plain(readOnly(shown(headerField("결합재계산", 3, 1, "결합재계산")))),
                          plain(readOnly(shown(headerField("W/C합산", 5, 0, "최종W/C산출")))),
                          plain(readOnly(shown(headerField("재료량합계", 5, 1, "단위중량계산")))),
                          readOnly(headerField("START_I_NO", 7, 0)), readOnly(headerField("END_I_NO", 7, 1))},
                         {100, 180, 100, 180, 100, 180, 0, 0}, 2);
    l.grid = QStringLiteral("sb_kesan_in_gr");
    l.markCurrent = false;
    l.spaceOpensLookup = false;
    return l;
}

void KesanPanel_Layout(QcGridModel& g)
{
    layOutFields(g, KesanPanel_GridLayout());
    // The range is typed in the form's own editor of its two ends (its edit link).
    g.setEditor(1, 0, GridEditor::Custom);
}

void KesanTable_Layout(QcGridModel& g)
{
    // The "출력" column is left without a save mark, so its state is not part of the stored row. The
    // widths are saved only after layoutMixColumns has finished changing them.
    layoutMixColumns(g, KesanTable_Columns(), {QStringLiteral("출력")});
    Grid_SaveColWidths(g);
    g.setHint(QStringLiteral("QM_QCG_0001_TABLE"));
}

void MixTable_Layout(QcGridModel& g, bool specified)
{
    layoutMixColumns(g, MixTable_Columns(specified), {QStringLiteral("전송"), QStringLiteral("삭제")});
    g.setColWidth(0, 18);
    // The check box goes into the caption cell of the column. Both columns are then fitted again,
    // which drops the 48-pixel minimum that layoutMixColumns gave them. A column that is not in
    // the current set is skipped, so the loop works for either value of specified.
    for (const char* box : {"삭제", "전송"}) {
        const int c = Grid_ColByName(g, QString::fromUtf8(box));
        if (c >= 0) {
            g.addCheckBox(c, 0, false);
            Grid_FitColumn(g, c, 10);
        }
    }
    // Has to follow the last width change above, or the narrowed box columns would be saved at
    // their earlier width.
    Grid_SaveColWidths(g);
    g.setHint(QStringLiteral("QM_QCG_0001_TABLE"));
}

void IlbanKijun_Layout(QcGridModel& g)
{
    Grid_StdLook(g);
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setRowCount(2);
    setColumns(g,
               list({"기준W/C", "기준S/A", "기준W", "기준SLUMP", "기준조립률", "SLUMP보정값", "기준공기량",
                     "설계공기량", "용적공기량", "계수", "휨계수", "내구성W/C", "수밀성W/C", "공기량기준"}),
               list({"기준W/C", "기준S/a", "기준W", "기준Slump", "기준조립률", "Slump보정값", "기준공기량",
                     "설계공기량", "용적공기량(AI)", "계수(K)", "휨계수(HK)", "내구성W/C", "수밀성W/C", "공기량기준"}));
    centerAll(g);
    // The grid has a single value row below its captions, and all its columns are named, so each
    // value in the row is marked for saving.
    markRow(g, 1);
    fitAll(g, 12);
    g.setHint(QStringLiteral("QM_QCG_0001_ST_KIJUN"));
}

void SaWKijun_Layout(QcGridModel& g)
{
    Grid_StdLook(g);
    g.setFixedRows(1);
    g.setFixedCols(2);
    // These are the row keys, and the list after them gives the visible captions. Both have ten
    // entries, the first for the caption row, and are matched by position, so a new correction has
    // to be added to both at the same place.
    const QStringList rows = list({"", "조립률증감시", "슬럼프증감시", "W/C증감시", "S/A증감시", "공기량증감시",
                                   "워커빌리티및포장용", "자갈사용시", "부순돌사용시", "부순모래사용시"});
    const QStringList shown =
        list({"", "조립률0.1증감시", "슬럼프10mm증감시", "W/C 0.05증감시", "S/a 1%증감시", "공기량 1%증감시",
              "워커빌리티 및 포장용", "자갈사용시", "부순돌사용시", "부순모래사용시"});
    g.setRowCount(int(rows.size()));
    setColumns(g, list({"", "BOJUNG_NM", "SA_VALUE", "W_VALUE"}), list({"", "보정항목", "S/a보정", "단위수량보정"}));
    g.setRowHeaders(rows);
    for (int r = 1; r < rows.size(); ++r) {
        g.setCellText(1, r, shown[r]);
        // Columns 1 to 3 are the correction's name, its S/a value and its water value; the name is
        // marked too, so it is stored with the values.
        for (int c = 1; c < 4; ++c)
            g.setCellTag(c, r, 100);
        g.setAlignment(2, r, kCenter);
        g.setAlignment(3, r, kCenter);
    }
    g.setCellText(3, 1, QStringLiteral("-"));
    // Coordinates are column first, then row: column 2, row 2 is the S/a correction for slump,
    // which is text pointing to another item instead of a number. The cell is locked so that the
    // reference is not typed over.
    g.setCellText(2, 2, QStringLiteral("3)항에 따름"));
    g.setReadOnly(2, 2, true);
    g.setCellText(3, 3, QStringLiteral("-"));
    g.setReadOnly(3, 3, true);
    g.setCellText(2, 4, QStringLiteral("-"));
    g.setReadOnly(2, 4, true);
    fitAll(g, 1);
    // Column 0 has no name or caption but was just given a width by fitAll, so it is closed
    // afterwards.
    g.setColWidth(0, 0);
    g.setHint(QStringLiteral("QM_QCG_0001_SA_W_KIJUN"));
}

void SlumpKijun_Layout(QcGridModel& g)
{
    Grid_StdLook(g);
    g.setFixedRows(1);
    g.setFixedCols(0);
    // One caption row and eleven value rows. The marking loop below repeats the 12, so the two
    // must change together.
    g.setRowCount(12);
    setColumns(g, list({"SLUMP", "SA_VALUE"}), list({"슬럼프", "보정값%"}));
    centerAll(g);
    for (int r = 1; r < 12; ++r)
        markRow(g, r);
    fitAll(g, 10);
    g.setHint(QStringLiteral("QM_QCG_0001_SLUMP_KIJUN"));
}

namespace {

// Shared by tables whose rows are a fixed list of names. Each name is set both as the row header,
// for finding the row, and as the text of column 1, for reading it. Row r holds rows[r - 1],
// because row 0 is the caption row and gets a blank header. The setColumns call must stay ahead of
// markRow, which looks at the header names.
void layoutNamedRows(QcGridModel& g, const QStringList& names, const QStringList& captions, const QStringList& rows,
                     int less)
{
    Grid_StdLook(g);
    g.setFixedRows(1);
    g.setFixedCols(2);
    g.setRowCount(int(rows.size()) + 1);
    setColumns(g, names, captions);
    g.setRowHeaders(QStringList{QString()} + rows);
    for (int r = 1; r <= rows.size(); ++r) {
        g.setCellText(1, r, rows[r - 1]);
        markRow(g, r);
    }
    centerAll(g);
    fitAll(g, less);
    g.setColWidth(0, 0);
}

} // namespace

void ChisuKijun_Layout(QcGridModel& g)
{
    // The aggregate sizes are not in ascending order: 25 is row 1 and 40 is row 3. Look a row up
    // by its header rather than work out its position from the size.
    layoutNamedRows(g, list({"", "CHISU", "W_VALUE", "SA_VALUE"}),
                    list({"", "골재치수mm", "단위수량보정(Kg)", "S/a보정(%)"}), list({"25", "20", "40", "13"}), 10);
    g.setHint(QStringLiteral("QM_QCG_0001_CHISU_KIJUN"));
}

void KejurKijun_Layout(QcGridModel& g)
{
    // The seasons stand here as standard, summer, winter, while HeaderCombo_List offers standard,
    // winter, summer. A choice's index in that list is therefore not a row number here; match by
    // text.
    layoutNamedRows(g, list({"", "KEJUR_NM", "ONDO_VALUE", "BKANGDO_VALUE", "W_VALUE"}),
                    list({"", "계절구분", "온도범위(℃)", "배합강도보정(MPa)", "단위수량보정(Kg)"}),
                    list({"표준배합", "하절기배합", "동절기배합"}), 5);
    g.setHint(QStringLiteral("QM_QCG_0001_KEJUR_KIJUN"));
}

void KangdoKijun_Layout(QcGridModel& g)
{
    Grid_StdLook(g);
    g.setFixedRows(2);
    g.setFixedCols(0);
    g.setRowCount(15);
    const QStringList names = list({"KANGDO", "SA_VALUE", "W_VALUE", "PCHA_VALUE", "AVG_VALUE", "BKESU_VALUE",
                                    "HKESU_VALUE", "CW_A_VALUE", "CW_B_VALUE", "WC_A_VALUE", "WC_B_VALUE", "AD1_VALUE",
                                    "AD2_VALUE", "AD3_VALUE", "B1_VALUE", "B2_VALUE", "B3_VALUE"});
    // No captions are passed because this grid has two heading rows: the column captions go to row
    // 1 below, and row 0 is kept for the group captions.
    setColumns(g, names, {});
    const QStringList row1 = list({" MPa ", "S/a", " W ", "표준편차", "평균값", "변동계수", "할증계수", " A값 ",
                                   " B값 ", " A값 ", " B값 ", " AD1 ", " AD2 ", " AD3 ", "  B1 ", "  B2 ", "  B3 "});
    for (int c = 0; c < names.size(); ++c)
        g.setCellText(c, 1, row1[c]);
    // Each entry is first column, number of columns and caption. The spans 1+2+4+2+2+3+3 add up to
    // the 17 columns without gaps, so adding a column means widening its group and moving the
    // start of every group after it.
    const std::tuple<int, int, const char*> groups[] = {
        {0, 1, "호칭강도"}, {1, 2, "S/a 및 W"},   {3, 4, "배합강도 결정자료"}, {7, 2, "C/W식"},
        {9, 2, "W/C식"},    {11, 3, "혼화제(%)"}, {14, 3, "결합재(%)"}};
    for (const auto& [col, span, caption] : groups) {
        g.setCellText(col, 0, QString::fromUtf8(caption));
        if (span > 1)
            g.mergeCells(col, 0, span, 1);
    }
    centerAll(g);
    // Rows 2 to 14 are the 13 value rows below the two heading rows.
    for (int r = 2; r < 15; ++r)
        markRow(g, r);
    fitAll(g, 5);
    g.setHint(QStringLiteral("QM_QCG_0001_KANGDO_KIJUN"));
}

void ItemKijun_Layout(QcGridModel& g)
{
    Grid_StdLook(g);
    g.setFixedRows(2);
    g.setFixedCols(2);
    g.setRowCount(22);
    const QStringList names =
        list({"", "ITEM_KIJUN_NM", "MITEMG_NM", "ITEM_NM", "KIHO", "YUL", "HEESUK", "PMILDO", "JORIPYUL", "SOSU",
              "DANGA", "REMARK", "MITEMG_CD", "ITEMG_CD", "ITEMG_NM", "ITEM_CD", "JUN_KIHO"});
    setColumns(g, names,
               list({"", "자재명", "자재종류", "규격명", " 기호 ", "사용량\n(%)", "혼화제\n희석비", "밀도", "조립률",
                     " 소수점 ", "단가\n(Kg)", "비    고"}));
    // Captions are set in row 0 only; each of the 12 captioned columns joins rows 0 and 1 into one
    // tall cell, which leaves room for the two-line captions. The five columns after them have no
    // caption and are hidden at the end.
    for (int c = 0; c < 12; ++c)
        g.mergeCells(c, 0, 1, 2);
    // Starts with two blanks for the heading rows, so that the size of the list is always the next
    // grid row: "시멘트1" lands in row 2 and "사용수3" in row 21. The group counts 3+3+4+4+3+3 make 20
    // rows, which with the headings gives the 22 set above.
    QStringList rows{QString(), QString()};
    const std::pair<const char*, int> groups[] = {{"시멘트", 3},   {"혼화재료", 3}, {"잔골재", 4},
                                                  {"굵은골재", 4}, {"혼화제", 3},   {"사용수", 3}};
    for (const auto& [word, n] : groups) {
        const QString w = QString::fromUtf8(word);
        for (int i = 1; i <= n; ++i) {
            const int r = int(rows.size());
            rows << w + QString::number(i);
            // The space is only for the eye: the cell shows "시멘트 1" while the row header stays
            // "시멘트1". ItemKiho_List strips trailing digits and compares the remaining word, so a
            // space in the key would leave "시멘트 " and match no group.
            const bool spaced = w == u"시멘트" || w == u"잔골재" || w == u"혼화제" || w == u"사용수";
            g.setCellText(1, r, spaced ? w + " " + QString::number(i) : w + QString::number(i));
            g.setReadOnly(1, r, true);
            // Marks a value as not applying to this row: a dash that cannot be edited. The column
            // name must be one of names, because indexOf would otherwise give -1 as the column.
            auto dash = [&](const char* col) {
                const int c = int(names.indexOf(QString::fromUtf8(col)));
                g.setCellText(c, r, QStringLiteral("-"));
                g.setReadOnly(c, r, true);
            };
            // Dilution applies to admixtures only, density to all but admixtures and water, and
            // fineness modulus to the two aggregates only. A cement row thus has dashes for
            // dilution and fineness, a water row for all three.
            if (w != u"혼화제")
                dash("HEESUK");
            if (w == u"혼화제" || w == u"사용수")
                dash("PMILDO");
            if (w != u"잔골재" && w != u"굵은골재")
                dash("JORIPYUL");
            for (int c = 1; c < names.size(); ++c)
                g.setCellTag(c, r, 100);
            for (const char* col : {"YUL", "HEESUK", "PMILDO", "JORIPYUL", "SOSU"})
                g.setAlignment(int(names.indexOf(QString::fromUtf8(col))), r, kCenter);
        }
    }
    g.setRowHeaders(rows);
    g.setColWidth(0, 18);
    for (int c = 1; c < names.size(); ++c)
        Grid_FitColumn(g, c, 5);
    // Name, specification and remark columns hold longer texts than their captions suggest, so
    // these fixed widths replace the fitted ones.
    g.setColWidth(2, 150);
    g.setColWidth(3, 150);
    g.setColWidth(11, 200);
    for (int c = 12; c < names.size(); ++c)
        g.setColWidth(c, 0);
    g.setHint(QStringLiteral("QM_QCG_0001_ITEM_KIJUN"));
}

QStringList HeaderCombo_List(const QString& cellName)
{
    // The name is upper-cased before the comparison, so a lower-case cell name finds its list as
    // well. A name that is not known gives an empty list, which means the cell has no choices.
    const QString n = UpperAscii(cellName);
    if (n == u"CON_GB")
        return list({"보통콘크리트", "고강도콘크리트", "포장콘크리트", "기타콘크리트"});
    if (n == u"BEAHAP_GB")
        return list({"표준배합", "동절기배합", "하절기배합"});
    if (n == u"BKANGDO_GB")
        return list({"KSF4009규격", "표준편차", "ACI", "ACI고강도", "건축학회", "할증계수", "표준편차모름"});
    if (n == u"WC_GB")
        return list({"W/C관계식", "C/W관계식"});
    if (n == u"UYN")
        return list({" ", "Y", "N"});
    return {};
}

QStringList ItemKiho_List(const QString& column, const QString& rowName)
{
    // The result begins with an empty entry, so a symbol or decimal setting can be cleared again.
    // For columns other than SOSU, KIHO and ITEM_KIHO that entry is all there is.
    const QString col = UpperAscii(column);
    QStringList out{QString()};
    if (col == u"SOSU")
        return out + list({"정수", "1자리", "2자리", "3자리"});
    if (col != u"KIHO" && col != u"ITEM_KIHO")
        return out;
    // Trailing digits are taken off to get from the row to its material group: "잔골재2" becomes
    // "잔골재" and is offered S1 to S4. All rows of a group share one list, and a word that matches
    // no group gets the empty entry only.
    QString group = rowName;
    while (!group.isEmpty() && group.back().isDigit())
        group.chop(1);
    if (group == u"시멘트")
        out << list({"C1", "C2", "C3"});
    else if (group == u"혼화재료")
        out << list({"B1", "B2", "B3"});
    else if (group == u"잔골재")
        out << list({"S1", "S2", "S3", "S4"});
    else if (group == u"굵은골재")
        out << list({"25G", "40G", "20G", "13G"});
    else if (group == u"혼화제")
        for (int i = 1; i <= 10; ++i)
            out << "AD" + QString::number(i);
    else if (group == u"사용수")
        out << list({"W1", "W2", "W3"});
    return out;
}

QStringList KibonCfg_List(const QString& option, bool specified)
{
    // Options are matched by their exact name, without the upper-casing HeaderCombo_List does. The
    // first entry of a list is also the starting value in KibonCfg_Layout, so its order carries
    // meaning. Only "최종배합강도산출" depends on specified.
    const QString o = option;
    if (o == u"참고자료조건설정" || o == u"배합설계소수점")
        return list({"사용자설정", "기본설정으로계산"});
    if (o == u"AD사용량계산" || o == u"결합재사용량계산")
        return list({"사용자재기준으로계산", "기본자료기준으로계산"});
    if (o == u"혼화제재료계산")
        return list({"C", "C+B", "C1", "C+B1", "C+B1+B2", "C+B2+B3"});
    if (o == u"결합재계산")
        return list({"치환법", "", "혼합법", "비율법"});
    if (o == u"재료량합계")
        return list({"AD포함안함", "AD포함함"});
    if (o == u"초기W/C합산" || o == u"W/C합산")
        return list({"계산식값만적용", "산출W/C중 최소값", "산출W/C의 평균값"});
    if (o == u"최종배합강도산출")
        return specified ? list({"", "배합강도와 편차동일, A,B 다름", "배합강도와 편차다름, A,B 동일",
                                 "배합강도만 동일, A,B 다름"})
                         : list({"", "초기배합강도적용", "최종배합강도재계산"});
    if (o == u"WBWC표시")
        return list({"W/B", "W/C"});
    if (o == u"조립률적용기준")
        return list({"잔골재1조립률적용", "평균조립률적용"});
    if (o == u"증점제계산")
        return list({"단위수량비율로계산", "혼화제와동일계산"});
    return {};
}

QStringList ChamgoCfg_List(const QString& o)
{
    // "시험배치량" and "단계별W/C" are left out on purpose of these choices: they hold typed numbers, and
    // ChamgoCfg_Layout supplies their starting values when this returns an empty list.
    if (o == u"배합강도및W/C계산")
        return list({"등록과동일함", "사용자설정"});
    if (o == u"단계별S/A,W보정" || o == u"결정S/A,W보정")
        return list({"S/a와W보정", "S/a보정,W동일", "S/a와W동일"});
    if (o == u"초기W의S/A보정" || o == u"배치공기량보정")
        return list({"보정함", "보정안함"});
    if (o == u"강도시료수")
        return list({"9", "6", "3", "1"});
    if (o == u"관계식XI,YI소수점")
        return list({"4자리", "3자리", "2자리"});
    if (o == u"시험배치수")
        return list({"", "3", "5"});
    if (o == u"기본자료연동유무")
        return list({"자료연동안함", "자료연동함"});
    if (o == u"공기량계산")
        return list({"설계공기량(앞)", "설계공기량(뒤)"});
    if (o == u"슬럼프평균소수점")
        return list({"", "1자리", "정수5"});
    return {};
}

QStringList SosuCfg_List(const QString& o)
{
    // The three lists hold the same four choices, turned so that the usual one comes first and
    // becomes the default: one decimal here, three for "할증계수", two for the rest. An index
    // therefore does not say how many decimals are meant; "정수" is at 3, 1 and 2 in turn. Compare
    // the text instead.
    if (o == u"W/C" || o == u"S/A" || o == u"배합강도")
        return list({"1자리", "2자리", "3자리", "정수"});
    if (o == u"할증계수")
        return list({"3자리", "정수", "1자리", "2자리"});
    if (o == u"골재용적" || o == u"표준편차" || o == u"평균값" || o == u"변동계수" || o == u"C/W A값" ||
        o == u"C/W B값" || o == u"W/C A값" || o == u"W/C B값")
        return list({"2자리", "3자리", "정수", "1자리"});
    return {};
}

void KibonCfg_Layout(QcGridModel& g, bool specified)
{
    // The field names are keys into KibonCfg_List and stay the same in both modes; only captions
    // change with specified. Put a new wording in the caption and leave the name alone, or the
    // option loses its choices and starting value.
    QList<FieldLayout> cells = {
        headerField("참고자료조건설정", 1, 0, specified ? "설계참고설정기준" : "시험배합계산설정기준"),
        headerField("배합설계소수점", 1, 1, "배합설계 소수점"),
        headerField("AD사용량계산", 1, 2, "혼화제 사용량"),
        headerField("결합재사용량계산", 1, 3, "결합재 사용량"),
        headerField("혼화제재료계산", 1, 4, "혼화제재료 계산"),
        headerField("결합재계산", 3, 0, "결합재 계산"),
        headerField("재료량합계", 3, 1, "단위중량 계산"),
        headerField("초기W/C합산", 3, 2, "초기W/C 적용"),
        headerField("W/C합산", 3, 3, "최종W/C 적용"),
        headerField("최종배합강도산출", 3, 4, specified ? "배합강도와 A,B값" : "배합강도적용"),
        headerField("WBWC표시", 5, 0, "W/B, W/C표시"),
        headerField("조립률적용기준", 5, 1, "조립률적용기준"),
    };
    if (!specified)
        cells << headerField("증점제계산", 5, 2, "증점제량계산");
    // withDefaults calls its lookup with the option name alone, so the lambda carries specified
    // along. Without it the list for "최종배합강도산출" could not tell the two modes apart.
    layOutFields(g, pairs(withDefaults(cells, [specified](const QString& o) { return KibonCfg_List(o, specified); }),
                          {120, 160, 120, 200, 120, 150}, 5));
    g.setHint(QStringLiteral("QM_QCG_0001_CFG_KIJUN"));
}

void ChamgoCfg_Layout(QcGridModel& g, bool specified)
{
    // A specified mix takes no base data: the link stays off.
    FieldLayout link = headerField("기본자료연동유무", 5, 1, "기본자료연동 유무");
    // When locked, the field keeps the starting value withDefaults gives it, the first choice
    // "자료연동안함".
    link.readOnly = specified;
    QList<FieldLayout> cells = {
        headerField("배합강도및W/C계산", 1, 0, "초기배합강도,W/C계산"),
        headerField("단계별S/A,W보정", 1, 1, "단계별S/a,W보정"),
        headerField("결정S/A,W보정", 1, 2, "결정S/a,W보정"),
        headerField("강도시료수", 3, 0, "강도시료수"),
        headerField("시험배치량", 3, 1, "시험배치량"),
        headerField("단계별W/C", 3, 2, "단계별W/C(%)"),
        headerField("관계식XI,YI소수점", 3, 3, "관계식Xi,Yi소수점"),
        headerField("시험배치수", 3, 4, "시험배치수"),
        headerField("배치공기량보정", 5, 0, "배치공기량보정"),
        link,
        headerField("공기량계산", 5, 2, "공기량 계산"),
        headerField("슬럼프평균소수점", 5, 3, "슬럼프평균소수점"),
    };
    // This option exists only for a mix that is not specified and fills column 1, row 3. The merge
    // further down closes the gap it leaves in the other mode.
    if (!specified)
        cells << headerField("초기W의S/A보정", 1, 3, "초기W의S/a보정");
    // The typed values apply only to fields for which ChamgoCfg_List returns nothing; for a field
    // that has choices an entry here would be ignored.
    layOutFields(g, pairs(withDefaults(cells, ChamgoCfg_List,
                                       {{QStringLiteral("시험배치량"), QStringLiteral("30")},
                                        {QStringLiteral("단계별W/C"), QStringLiteral("5")}}),
                          {140, 150, 140, 150, 140, 150}, 5));
    if (specified) {
        // Label and value of "결정S/A,W보정" in row 2 are stretched over row 3, which is empty in this
        // mode. Moving that field or the optional one below it means moving these coordinates too.
        g.mergeCells(0, 2, 1, 2);
        g.mergeCells(1, 2, 1, 2);
    }
    g.setHint(QStringLiteral("QM_QCG_0001_CFG_KIJUN"));
}

void SosuCfg_Layout(QcGridModel& g, bool specified)
{
    const QList<FieldLayout> cells = {
        headerField("W/C", 1, 0, "W/C"),           headerField("S/A", 1, 1, "S/a"),
        headerField("배합강도", 1, 2, "배합강도"), headerField("골재용적", 1, 3, "골재용적"),
        headerField("표준편차", 3, 0, "표준편차"), headerField("평균값", 3, 1, specified ? "설계참고평균값" : "평균값"),
        headerField("변동계수", 3, 2, "변동계수"), headerField("할증계수", 3, 3, "할증계수"),
        headerField("C/W A값", 5, 0, "C/W A값"),   headerField("C/W B값", 5, 1, "C/W B값"),
        headerField("W/C A값", 5, 2, "W/C A값"),   headerField("W/C B값", 5, 3, "W/C B값"),
    };
    // No typed defaults are needed, because each of the twelve names has a list in SosuCfg_List.
    layOutFields(g, pairs(withDefaults(cells, SosuCfg_List), {140, 150, 140, 150, 140, 150}, 4));
    g.setHint(QStringLiteral("QM_QCG_0001_CFG_KIJUN"));
}

void KitaBojung_Layout(QcGridModel& g)
{
    Grid_StdLook(g);
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setRowCount(2);
    setColumns(g,
               list({"골재치수", "슬럼프", "S/A보정값", "단계별W/C", "혼화제재료계산", "강도시료수", "W/C합산",
                     "결합재계산", "결합재사용량계산"}),
               list({"골재치수", " 슬럼프 ", "S/a보정값(워커빌리티)", "단계별W/C(%)", "혼화제재료계산", "강도시료수",
                     "최종W/C산출", "결합재계산", "   결합재사용량   "}));
    // Only the first three values, aggregate size, slump and S/a correction, can be typed. The
    // columns from 3 on bear the names of options in the two configuration grids and are locked
    // here.
    for (int c = 3; c < g.colCount(); ++c)
        g.setReadOnly(c, 1, true);
    centerAll(g);
    fitAll(g, 0);
}

void KitaIn_Layout(QcGridModel& g)
{
    Grid_StdLook(g);
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setRowCount(12);
    setColumns(g,
               list({"BEAHAPBI", "WC_VALUE", "SA_VALUE", "W_VALUE", "A_VALUE", "B_VALUE", "BKANGDO_VALUE", "C_VALUE",
                     "PCHA_VALUE", "BKESU_VALUE", "HKESU_VALUE", "HA_AVG_VALUE", "AVG_VALUE", "SANG_AVG_VALUE",
                     "KI_SA_VALUE", "KI_W_VALUE", "J_SA_VALUE", "J_W_VALUE"}),
               list({"  배합비  ", " W/C ", " S/a ", "  W  ", " A값 ", " B값 ", "배합강도", "  C  ", "표준편차",
                     "변동계수", "할증계수", "-%평균", "%평균", "+%평균", "기준S/a", "기준W", "적용S/a", "적용W"}));
    // Marks and locks are set on the caption row, one per column, not on the eleven rows below.
    // Columns 1 to 5, the W/C, S/a, W, A and B values, stay open; the mix name in column 0 and
    // everything from the mix strength on are locked.
    for (int c = 0; c < g.colCount(); ++c) {
        g.setAlignment(c, 0, kCenter);
        g.setCellTag(c, 0, 100);
        g.setReadOnly(c, 0, !(c >= 1 && c <= 5));
    }
    fitAll(g, 10);
    g.setHint(QStringLiteral("QM_QCG_0001_KITA"));
}

} // namespace mixdesign

// ---- Trial tab ------------------------------------------------------------------------------------------------

namespace mixdesign {

namespace {

// A one-row strip of four label-value pairs, shown only: the labels centred, the values worked out.
void layoutStrip(QcGridModel& g, const QStringList& names, const QStringList& labels, const QList<int>& labelWidths)
{
    // Pair i puts its value in column 2*i + 1, so the four values stand in columns 1, 3, 5 and 7,
    // each 45 wide after its label. The names and labels passed in must have at least four
    // entries, as they are indexed directly; a missing label width comes out as 0.
    GridLayout l;
    l.editing = false;
    for (int i = 0; i < 4; ++i) {
        FieldLayout f = readOnly(headerField(names[i], 2 * i + 1, 0, labels[i]));
        f.labelAlign = kCenter;
        l.fields << f;
        l.colWidths << labelWidths.value(i) << 45;
    }
    layOutFields(g, l);
    g.setFixedCols(1);
}

// A list-shaped grid of one caption row: unnamed first column of width 0, the rest by name with save marks.
void layoutCaptioned(QcGridModel& g, const QStringList& names, const QStringList& captions, int rows, int fixedCols)
{
    // Marks and centring start at column 1, which leaves the unnamed column unmarked. A caller
    // that does not want a column stored clears its mark afterwards, as Beachi_Layout does for the
    // batch name. The row count passed in includes the caption row.
    Grid_StdLook(g);
    g.setFixedRows(1);
    g.setFixedCols(fixedCols);
    g.setRowCount(rows);
    setColumns(g, names, captions);
    for (int c = 1; c < names.size(); ++c) {
        g.setCellTag(c, 0, 100);
        g.setAlignment(c, 0, kCenter);
    }
    g.setColWidth(0, 0);
}

} // namespace

const QStringList& Jaeryo_GridNames()
{
    // Built once on first use and handed out by reference, so callers can keep the reference.
    // Jaeryo_RowKeys recognises these names; a new grid needs a branch there as well, or it gets
    // no rows.
    static const QStringList names = {"B1Grid", "B2Grid",    "B3Grid",     "B4Grid",
                                      "B5Grid", "DankeGrid", "SibangGrid", "SlumpGrid"};
    return names;
}

QStringList Jaeryo_RowKeys(const QString& gridName)
{
    // Gives the keys of a grid's rows in display order, two per batch, stage or slump entry.
    // "B2Grid" gives B2_1 and B2_2; "DankeGrid" gives six, from DANKE_11 to DANKE_32; "SlumpGrid"
    // gives eighteen, from SLUMP_11 to SLUMP_92. In the last two the first digit is the entry and
    // the second the row within it. An unknown name gives an empty list.
    QStringList keys;
    if (gridName.startsWith(u'B') && gridName.endsWith(QStringLiteral("Grid")) && gridName.size() == 6) {
        const QString b = gridName.left(2);
        keys << b + QStringLiteral("_1") << b + QStringLiteral("_2");
    } else if (gridName == u"DankeGrid") {
        for (int s = 1; s <= 3; ++s)
            keys << QStringLiteral("DANKE_%1%2").arg(s).arg(1) << QStringLiteral("DANKE_%1%2").arg(s).arg(2);
    } else if (gridName == u"SibangGrid") {
        keys << QStringLiteral("SIBANG_1") << QStringLiteral("SIBANG_2");
    } else if (gridName == u"SlumpGrid") {
        for (int v = 1; v <= 9; ++v)
            keys << QStringLiteral("SLUMP_%1%2").arg(v).arg(1) << QStringLiteral("SLUMP_%1%2").arg(v).arg(2);
    }
    return keys;
}

void SihumList_Layout(QcGridModel& g)
{
    Grid_StdLook(g);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setRowCount(2);
    // COPY_SOURCE: where a pasted record was copied from (the source design and record), as the list shows it.
    const QStringList shown = list({"", "BEAHAPBI", "SERKE_CD", "SIHUM_DT", "COPY_SOURCE"});
    // The rest of the trial record travels in these columns at width 0. Many of the names are also
    // field names in SihumIn_Layout, Choki_Layout, Last_Layout and KulJung_Layout, so a renamed
    // field has to be renamed in both places.
    QStringList hidden =
        list({"S_IN_CD",         "SIHUMJA_CD",   "SIHUMJA_NM",   "BUMYEE",        "BKANGDO_GB",    "WC_GB",
              "CHOKI_PCHA",      "CHOKI_AVG",    "CHOKI_BKESU",  "CHOKI_HKESU",   "CHOKI_BKANGDO", "CHOKI_WC",
              "CHOKI_SA",        "CHOKI_W",      "LAST_BKANGDO", "LAST_WC",       "LAST_SA",       "LAST_W",
              "KULJUNG_BKANGDO", "KULJUNG_WC",   "KULJUNG_SA",   "KULJUNG_W",     "KULJUNG_C",     "KULJUNG_A_VALUE",
              "KULJUNG_B_VALUE", "KULJUNG_PCHA", "KULJUNG_AVG",  "KULJUNG_BKESU", "KULJUNG_HKESU", "배합비/설계코드",
              "시험자"});
    // Nine numbered pairs are kept here, although SihumSlump_Layout places only the first six.
    for (int n = 1; n <= 9; ++n)
        hidden << QStringLiteral("SERKE_CD%1").arg(n);
    for (int n = 1; n <= 9; ++n)
        hidden << QStringLiteral("BEAHAPBI%1").arg(n);
    hidden << QStringLiteral("CHOKI_A") << QStringLiteral("CHOKI_B") << QStringLiteral("SERKE_NO")
           << QStringLiteral("SERKE_NO2") << QStringLiteral("COPY_IN_CD") << QStringLiteral("COPY_S_IN_CD");
    setColumns(g, shown + hidden, list({"", "배합비", "설계코드", "시험일자", "복사원본"}));
    g.setColWidth(0, 20);
    g.setColWidth(1, 75);
    g.setColWidth(2, 60);
    g.setColWidth(3, 70);
    g.setColWidth(4, 330); // the whole reference, reached by scrolling the narrow list
    // Columns from index 5 on are closed; the five before them got their widths one by one above,
    // so this list needs no fitting.
    for (int c = int(shown.size()); c < g.colCount(); ++c)
        g.setColWidth(c, 0);
    g.options().editing = false;
}

void SihumIn_Layout(QcGridModel& g, bool sibang)
{
    // The initial deviation and variation are shown in the sibang mode only; in the save they keep their place
    // after the test date in both modes, and their labels stay where the sibang mode shows them.
    FieldLayout pcha = readOnly(headerField("CHOKI_PCHA", 3, 2, "초기표준편차"));
    FieldLayout bkesu = readOnly(headerField("CHOKI_BKESU", 5, 2, "초기변동계수"));
    if (!sibang) {
        // The label position is pinned from the old column and row before the values move. For the
        // deviation that is column 2, row 2, next to its former place at column 3. Done the other
        // way round, the labels would follow the values into the hidden column.
        for (FieldLayout* f : {&pcha, &bkesu}) {
            f->labelCol = f->col - 1;
            f->labelRow = f->row;
        }
        // Column 9 has width 0, and its rows 0 to 4 are taken by the fields placed there below, so
        // the two values go to the next free rows, 5 and 6.
        pcha.col = bkesu.col = 9;
        pcha.row = 5;
        bkesu.row = 6;
    }
    QList<int> widths = {120, 150, 120, 100, 120, 100, 120, 100, 0, 0};
    // Also hides the label and value columns of the initial A and B values and the initial
    // increase factor, which stay in the layout with their values.
    if (!sibang)
        widths[6] = widths[7] = 0;
    GridLayout l =
        pairs({shown(headerField("배합비/설계코드", 1, 0, "배합비/설계코드")),
               headerField("BKANGDO_GB", 1, 1, "초기배합강도계산"), headerField("WC_GB", 1, 2, "초기W/C관계식"),
               headerField("SIHUM_DT", 3, 0, "시험일자"), pcha, bkesu, shown(headerField("시험자", 3, 1, "시험자")),
               readOnly(shown(headerField("PCHA_SOSU", 5, 0, "편차소수점"))),
               readOnly(shown(headerField("AVG_SOSU", 5, 1, "평균소수점"))),
               readOnly(headerField("CHOKI_A", 7, 0, "초기 A 값")), readOnly(headerField("CHOKI_B", 7, 1, "초기 B 값")),
               readOnly(headerField("CHOKI_HKESU", 7, 2, "초기할증계수")), headerField("SIHUMJA_CD", 9, 0),
               headerField("BEAHAPBI", 9, 1), headerField("SERKE_CD", 9, 2), headerField("SIHUMJA_NM", 9, 3),
               readOnly(headerField("CHOKI_AVG", 9, 4)),
               headerField("COPY_IN_CD", 8, 5), // a pasted record's source design and record, kept by every save
               headerField("COPY_S_IN_CD", 8, 6)},
              widths, 7);
    // Switches editing off for the grid as a whole, so the readOnly marks above are not what keeps
    // the cells from being typed in here.
    l.editing = false;
    layOutFields(g, l);
    g.setFixedCols(1);
    // The cells named below the three shown rows keep their values for the save in rows of height 0.
    for (int r = 3; r < 7; ++r)
        g.setRowHeight(r, 0);
    g.setHint(QStringLiteral("QM_QCG_0001_SIHUM"));
}

void SihumSlump_Layout(QcGridModel& g)
{
    GridLayout l;
    l.editing = false;
    l.colWidths = {130, 150, 130, 150, 0, 0, 0, 0};
    // Six entries in two blocks of three rows: 1 to 3 use column 1 and 4 to 6 use column 3, with
    // the row from (k - 1) % 3. Entry 5 lands in column 3, row 1.
    for (int k = 1; k <= 6; ++k) {
        const QString shownName = QStringLiteral("배합비/설계코드%1").arg(k);
        FieldLayout f = shown(headerField(shownName, k <= 3 ? 1 : 3, (k - 1) % 3, shownName));
        f.labelAlign = kCenter;
        l.fields << f;
    }
    // The visible text joins mix name and design code and is not stored itself, so both parts are
    // kept separately in the zero-width columns 4 to 7, on the same row as their entry. For entry
    // 5 that is BEAHAPBI5 in column 5 and SERKE_CD5 in column 7, both in row 1.
    for (int k = 1; k <= 6; ++k) {
        const int row = (k - 1) % 3;
        l.fields << headerField(QStringLiteral("BEAHAPBI%1").arg(k), k <= 3 ? 4 : 5, row)
                 << headerField(QStringLiteral("SERKE_CD%1").arg(k), k <= 3 ? 6 : 7, row);
    }
    layOutFields(g, l);
    g.setHint(QStringLiteral("QM_QCG_0001_SIHUM"));
}

void Choki_Layout(QcGridModel& g)
{
    layoutStrip(g, list({"CHOKI_BKANGDO", "CHOKI_WC", "CHOKI_SA", "CHOKI_W"}),
                list({"초기강도", "초기W/C", "초기S/a", "초기W"}), {90, 60, 60, 90});
    g.setHint(QStringLiteral("QM_QCG_0001_SIHUM"));
}

void Last_Layout(QcGridModel& g)
{
    layoutStrip(g, list({"LAST_BKANGDO", "LAST_WC", "LAST_SA", "LAST_W"}),
                list({"결정강도", "결정W/C", "결정S/a", "결정W"}), {90, 60, 60, 90});
    g.setHint(QStringLiteral("QM_QCG_0001_SIHUM"));
}

QStringList Worker_List(const QString& cellName)
{
    // The empty entry lets the judgement be cleared. The two texts are the same ones Beachi_Layout
    // fills in beforehand, so they have to be changed together.
    QStringList items{QString()};
    if (cellName == u"WORKER")
        items << QStringLiteral("양호함") << QStringLiteral("불량함");
    return items;
}

void Beachi_Layout(QcGridModel& g, int batches)
{
    // Needs at least one batch: the steps for the last batch write to row number batches, and row
    // 0 is the caption row.
    const QStringList names = list({"", "BEACHI_NM", "SLUMP1", "SLUMP2", "SLUMP_AVG", "AIR", "WORKER", "SA_JOJUNG",
                                    "KITA", "BIGO", "BOJUNG_SA", "BOJUNG_W", "BEACHI_CD"});
    layoutCaptioned(g, names,
                    list({"", "시험배치", "슬럼프1", "슬럼프2", "슬럼프평균", "공기량(%)", "워커빌리티", "S/a조정값(%)",
                          "기타W보정", "비    고", "보정후S/a(%)", "보정후단위수량(Kg)", ""}),
                    batches + 1, 2);
    g.setCellTag(1, 0, 0); // the batch name is not stored
    auto col = [&](const char* n) { return int(names.indexOf(QString::fromUtf8(n))); };
    for (int r = 1; r <= batches; ++r) {
        g.setCellText(col("BEACHI_CD"), r, QString::number(r));
        g.setCellText(col("BEACHI_NM"), r, QStringLiteral("제%1배치").arg(r));
        // The trial is laid out as adjusting until the mix works, so the last batch starts as good
        // and those before it as poor. With three batches, rows 1 and 2 say "불량함" and row 3 says
        // "양호함".
        g.setCellText(col("WORKER"), r, r == batches ? QStringLiteral("양호함") : QStringLiteral("불량함"));
        for (const char* ro : {"SLUMP_AVG", "BOJUNG_SA", "BOJUNG_W"})
            g.setReadOnly(col(ro), r, true);
    }
    // No batch follows the last one, so there is nothing to adjust for: its adjustment and
    // corrected values are dashes and locked. With three batches this is row 3 only; SA_JOJUNG and
    // KITA stay open in rows 1 and 2.
    for (const char* n : {"SA_JOJUNG", "BOJUNG_SA", "BOJUNG_W", "KITA"}) {
        g.setReadOnly(col(n), batches, true);
        g.setCellText(col(n), batches, QStringLiteral("-"));
    }
    centerAll(g);
    for (int c = 1; c < g.colCount(); ++c)
        Grid_FitColumn(g, c, 1);
    g.setColWidth(0, 0);
    // The batch number is needed in the stored row but not on screen, and the fitting loop above
    // has just given its column a width.
    g.setColWidth(col("BEACHI_CD"), 0);
    g.setHint(QStringLiteral("QM_QCG_0001_SIHUM_BEACHI"));
}

void Danke_Layout(QcGridModel& g)
{
    QStringList names = list({"", "GUBUN", "WC", "SA", "W"});
    QStringList captions = list({"", "구분", "단계별W/C", " S/a ", " W "});
    // Nine strength columns, KANGDO1 to KANGDO9, enough for the largest sample count that
    // ChamgoCfg_List offers. Names and captions are built as two parallel lists of 23 entries, so
    // an addition to one needs its partner in the other at the same position.
    for (int n = 1; n <= 9; ++n) {
        names << QStringLiteral("KANGDO%1").arg(n);
        captions << QStringLiteral(" %1 ").arg(n);
    }
    names << list({"KANGDO_AVG", "REMARK", "BIGO", "BUMYEE1", "BUMYEE2", "SOSU", "KANGDOBI", "DANKE_CD", "BKANGDO"});
    // REMARK holds the strength the relation expects at the stage, never a result.
    captions << list({"평균", "예상강도"}) << QStringLiteral("특기사항") + QString(22, u' ')
             << list({"범위1", "범위2", "소수점", "", "", "배합강도"});
    // Four rows are the captions and three stages. The five fixed columns are the unnamed one,
    // stage, W/C, S/a and W, so the strengths are what scrolls.
    layoutCaptioned(g, names, captions, 4, 5);
    auto col = [&](const char* n) { return int(names.indexOf(QString::fromUtf8(n))); };
    const char* gubun[] = {"-5", "S", "+5"};
    // Each stage gets its label and its number 1 to 3 as DANKE_CD. The columns locked below are
    // given or worked out; the single strengths and the note stay open for typing.
    for (int r = 1; r <= 3; ++r) {
        g.setCellText(col("GUBUN"), r, QString::fromUtf8(gubun[r - 1]));
        g.setCellText(col("DANKE_CD"), r, QString::number(r));
        for (const char* ro : {"GUBUN", "WC", "SA", "W", "KANGDO_AVG", "REMARK", "BKANGDO"})
            g.setReadOnly(col(ro), r, true);
    }
    centerAll(g);
    for (int c = 1; c < g.colCount(); ++c)
        Grid_FitColumn(g, c, 1);
    g.setColWidth(0, 0);
    // Must follow the fitting loop, which would open these columns again. They hold working values
    // of the stage that are read by name.
    for (const char* hidden : {"BUMYEE1", "BUMYEE2", "SOSU", "KANGDOBI", "DANKE_CD", "BKANGDO"})
        g.setColWidth(col(hidden), 0);
    g.setHint(QStringLiteral("QM_QCG_0001_SIHUM_DANKE"));
}

void KulJung_Layout(QcGridModel& g)
{
    const QStringList names =
        list({"KULJUNG_BKANGDO", "KULJUNG_WC", "KULJUNG_SA", "KULJUNG_W", "KULJUNG_C", "KULJUNG_A_VALUE",
              "KULJUNG_B_VALUE", "KULJUNG_PCHA", "KULJUNG_AVG", "KULJUNG_BKESU", "KULJUNG_KKANGDO"});
    Grid_StdLook(g);
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setRowCount(2);
    setColumns(g, names,
               list({"적용배합강도", "W/C(%)", "S/a(%)", "W(Kg)", "C(Kg)", "관계식A값", "관계식B값", "표준편차", "평균",
                     "변동계수", "시멘트K강도"}));
    // The result row is locked in full. The save mark goes on the caption row and the lock on row
    // 1, so the two calls use different rows deliberately.
    for (int c = 0; c < g.colCount(); ++c) {
        g.setCellTag(c, 0, 100);
        g.setReadOnly(c, 1, true);
    }
    centerAll(g);
    fitAll(g, 1);
    g.setHint(QStringLiteral("QM_QCG_0001_SIHUM"));
}

void Jaeryo_Layout(QcGridModel& g, const QString& gridName)
{
    const QStringList keys = Jaeryo_RowKeys(gridName);
    // The columns are three leading values, one for each material slot from Mix_SlotColumns, then
    // the total and the row key. The slot count is not fixed here, so later steps count from the
    // end instead of using column numbers.
    QStringList names = list({"WC", "SA", "BKANGDO"});
    QStringList captions = list({"W/C", "S/a", "강도"});
    for (const QString& slot : Mix_SlotColumns()) {
        names << slot;
        captions << Mix_SlotCaption(slot);
    }
    names << QStringLiteral("TOTAL") << QStringLiteral("DANKE_CD");
    captions << QStringLiteral("합계") << QString();
    Grid_StdLook(g);
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setRowCount(int(keys.size()) + 1);
    setColumns(g, names, captions);
    // The last two columns, total and key, are hidden; the others get the same narrow width so
    // that the slots line up between the grids.
    for (int c = 0; c < g.colCount(); ++c)
        g.setColWidth(c, c >= g.colCount() - 2 ? 0 : 43);
    const int keyCol = int(names.size()) - 1;
    // Row r + 1 carries key r, since row 0 holds the captions. The key is what ties a row to its
    // batch or stage, so its order must follow Jaeryo_RowKeys. For an unknown grid name there are
    // no keys and only the caption row remains.
    for (int r = 0; r < keys.size(); ++r)
        g.setCellText(keyCol, r + 1, keys[r]);
    g.setHint(QStringLiteral("QM_QCG_0001_SIHUM_JAERYO"));
}

} // namespace mixdesign
