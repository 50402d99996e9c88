/*
 * Describes the mix report form as data: which cell holds which field, how it is edited and looked
 * up, and how the record is read back for saving. Four header grids and one material grid make up
 * mixReportLayout. The small helpers at the top build the fields, and mixReportRecord walks the
 * same field lists to collect the texts, so moving a field moves both its display and its saving.
 * The material grid differs: the form lays it out with mixReportMaterialGrid_Setup, and its
 * columns are found by name. Customer and site picks rely on a follow-up registered before the
 * header's fields are built.
 */
#include "mixdesign/report/core/MixReportLayout.h"

#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/records/core/LookupFollowUps.h"
#include "mixdesign/core/NameCodeLookup.h"
#include "mixdesign/report/core/MixReport.h"

using namespace Qt::StringLiterals;

namespace mixdesign {

namespace {

// An ordinary typed cell. `items` matters for choice editors, where it is the list offered.
FieldLayout field(const QString& name, int col, int row, const QString& label = QString(),
                  FieldEditor editor = FieldEditor::Default, const QStringList& items = {})
{
    FieldLayout f = recordLayout::headerField(name, col, row, label);
    f.editor = editor;
    f.items = items;
    return f;
}

// Display-only unless the caller says otherwise, so a looked-up text that belongs in the record,
// such as C_DIS_GB, has to pass FieldStore::Saved.
FieldLayout lookup(const QString& name, int col, int row, const QString& label, const QString& kind,
                   FieldStore store = FieldStore::Shown)
{
    FieldLayout f = recordLayout::headerField(name, col, row, label, store);
    f.editor = FieldEditor::Lookup;
    f.lookup.kind = kind;
    return f;
}

// Holds codes and names that the lookups write and the record needs, without showing them.
FieldLayout hidden(const QString& name, int col, int row)
{
    FieldLayout f = recordLayout::headerField(name, col, row);
    f.hidden = true;
    return f;
}

// A caption that is a cell of its own (a unit, a label the display rewrites, a "-" kind that is never chosen).
FieldLayout caption(const QString& name, int col, int row, const QString& text, const QString& label = QString())
{
    FieldLayout f = recordLayout::headerField(name, col, row, label, FieldStore::Shown);
    // The fixed mark does double duty: mixReportRecord leaves such cells out of the record, and
    // keepingCaptions keeps them when the form is cleared.
    f.fixed = true;
    f.text = text;
    return f;
}

// The user cannot type here.
FieldLayout computed(const QString& name, int col, int row, const QString& label = QString())
{
    FieldLayout f = recordLayout::headerField(name, col, row, label);
    f.readOnly = true;
    f.colour = FieldColour::Computed;
    return f;
}

// The blank first choice means no limit: Jijung_Kesan tests these kinds for blank, and the printed
// captions then omit the kind. The other texts appear in those captions as they stand.
const QStringList kLimitKinds = {u""_s, u"상한값"_s, u"하한값"_s, u"상한값,하한값"_s};
// Shared by the two water-ratio limits; for WB_MAX, any non-blank kind makes Jijung_Kesan fill the
// value from the design's ratio.
const QStringList kAuto = {u""_s, u"자동계산"_s};

} // namespace

namespace {

// A pop list of the header: its source, how the cell's text is found in it and what the chosen row writes.
FieldLayout popLookup(const QString& name, int col, int row, const QString& label, const QString& source,
                      LookupFind find, const QString& locate, const QString& nameColumn,
                      const QList<QPair<QString, QString>>& writes, const QString& followUp = QString(),
                      FieldStore store = FieldStore::Shown)
{
    FieldLayout f = lookup(name, col, row, label, u"pop"_s, store);
    f.lookup.source = source;
    f.lookup.find = find;
    f.lookup.locate = locate;
    f.lookup.nameColumn = nameColumn;
    // Pairs of target field and source column, in that order: {JUSO, ADDR} puts the chosen row's
    // ADDR into the field JUSO.
    f.lookup.writes = writes;
    f.lookup.followUp = followUp;
    return f;
}

QString nameSlashCode(const QHash<QString, QString>& answer, const QString& name, const QString& code)
{
    // A column missing from the answer reads as empty, so two missing ones leave a bare "/".
    return answer.value(name) + u'/' + answer.value(code);
}

// What a pick of a customer or a site shows: both "name/code" cells from the row chosen.
const QString kCustomerPicked = u"mixReportCustomerPicked"_s;

void registerFollowUps()
{
    // The static initialiser runs once per process, so building the layout repeatedly does not add
    // the follow-up again.
    static const bool once = [] {
        fieldFollowUps::add(kCustomerPicked, [](const FollowUpRequest& r) {
            // Both cells are rewritten whichever of the two was picked, since the chosen row names
            // a customer together with a site.
            return FieldWrites{{u"거래처명"_s, nameSlashCode(r.answer, u"CUST_NM"_s, u"CUST_CD"_s)},
                               {u"납품처명"_s, nameSlashCode(r.answer, u"FILD_NM"_s, u"FILD_CD"_s)}};
        });
        return true;
    }();
    Q_UNUSED(once);
}

} // namespace

FieldLookup mixReportSearchCustomerLookup()
{
    // The empty list means the pick writes no further fields, unlike the designer's lookup, which
    // stores code and name separately.
    return mixdesign::nameCodeLookup(u"거래처명2(영업)"_s, u"거래처명"_s, u"CUST_NM"_s, u"CUST_CD"_s, {});
}

namespace {

// The customer's and the site's list: a customer brings its first site, the address and the recipient; a site brings
// its customer; the sites offered are those of the customer chosen (all while none is).
FieldLayout customerField()
{
    // The address comes from the row's ADDR, and the recipient becomes the customer itself, so a
    // recipient typed earlier is replaced by a new pick.
    return popLookup(u"거래처명"_s, 1, 0, u"거래처명"_s, u"거래처명(영업)"_s, LookupFind::Prepare, u"CUST_CD"_s,
                     u"CUST_NM"_s,
                     {{u"CUST_CD"_s, u"CUST_CD"_s},
                      {u"CUST_NM"_s, u"CUST_NM"_s},
                      {u"FILD_CD"_s, u"FILD_CD"_s},
                      {u"FILD_NM"_s, u"FILD_NM"_s},
                      {u"JUSO"_s, u"ADDR"_s},
                      {u"SUSIN_NM"_s, u"CUST_NM"_s},
                      {u"SUSIN_CD"_s, u"CUST_CD"_s}},
                     kCustomerPicked);
}

FieldLayout siteField()
{
    // Writes customer and site only; unlike a customer pick, it leaves address and recipient as
    // they are.
    FieldLayout f = popLookup(u"납품처명"_s, 1, 1, u"납품처명"_s, u"거래처명(영업)"_s, LookupFind::Prepare,
                              u"FILD_CD"_s, u"FILD_NM"_s,
                              {{u"CUST_CD"_s, u"CUST_CD"_s},
                               {u"CUST_NM"_s, u"CUST_NM"_s},
                               {u"FILD_CD"_s, u"FILD_CD"_s},
                               {u"FILD_NM"_s, u"FILD_NM"_s}},
                              kCustomerPicked);
    f.lookup.filters = {{u"CUST_CD"_s, u"CUST_CD"_s, true, QString()}};
    return f;
}

// The designer: the staff list prepared from the "name/code" cell, the pick shown as "name/code".
FieldLayout designerField()
{
    FieldLayout f = lookup(u"설계자"_s, 3, 2, u"설계자"_s, u"pop"_s);
    // Replaces the whole lookup, including the kind given in the line above; name, position, label
    // and editor of the field remain.
    f.lookup = mixdesign::nameCodeLookup(u"설계자"_s, u"설계자"_s, u"MER"_s, u"MER_CD"_s,
                                         {{u"SERKEJA_CD"_s, u"MER_CD"_s}, {u"SERKEJA_NM"_s, u"MER"_s}});
    return f;
}

} // namespace

GridLayout mixReportHeaderLayout()
{
    // Has to precede the fields, because the customer and site lookups refer to the follow-up by
    // name only.
    registerFollowUps();
    GridLayout g;
    g.grid = u"in_a_gr"_s;
    g.saveMarks = false; // the form puts its documents together itself
    // The three zero-width columns at the end, 6 to 8, take the hidden fields placed below.
    g.colWidths = {90, 200, 100, 170, 110, 230, 0, 0, 0};
    g.fields = {
        customerField(),
        lookup(u"설계번호"_s, 3, 0, u"설계번호"_s, u"mrDesign"_s),
        field(u"YEJUNG_TIME"_s, 5, 0, u"납품예정시간"_s),
        siteField(),
        lookup(u"배합비/설계코드"_s, 3, 1, u"배합비/설계코드"_s, u"mrMix"_s),
        field(u"KIKAN"_s, 5, 1, u"본배합적용기간"_s),
        field(u"SUSIN_NM"_s, 1, 2, u"수신처"_s),
        designerField(),
        field(u"BUYEE"_s, 5, 2, u"콘크리트타설부위"_s),
        field(u"BALSONG_GB"_s, 1, 3, u"발송방법"_s, FieldEditor::Choice,
              {u""_s, u"방문"_s, u"FAX"_s, u"우송"_s, u"E-mail"_s, u"전산"_s, u"기타"_s}),
        field(u"PRN_GB"_s, 3, 3, u"발행"_s, FieldEditor::Choice, {u"발행"_s, u"재발행"_s, u"수정발행"_s, u""_s}),
        field(u"JUSO"_s, 5, 3, u"소재지"_s),
        popLookup(u"ITEMCFG_NM"_s, 1, 4, u"자재옵션NO"_s, u"배합보고서자재옵션"_s, LookupFind::Locate, u"ITEMCFG_NM"_s,
                  QString(), {{u"ITEMCFG_NM"_s, u"ITEMCFG_NM"_s}, {u"ITEMCFG_CD"_s, u"ITEMCFG_CD"_s}}, QString(),
                  FieldStore::Saved),
        [] {
            // Written out in full because none of the helpers sets the LookupOnly editor.
            FieldLayout f = recordLayout::headerField(u"PRN_DT"_s, 3, 4, u"발행일자"_s);
            f.editor = FieldEditor::LookupOnly;
            f.lookup.kind = u"mrIssueDate"_s;
            return f;
        }(),
    };
    // Each name must be spelled as the lookups write it: CUST_CD and FILD_NM are filled by the
    // customer and site picks, SERKEJA_CD by the designer's, ITEMCFG_CD by the option set's.
    const QStringList hiddenNames = {u"BEAHAPBI"_s,   u"SERKE_CD"_s,   u"SERKE_IN_CD"_s, u"SERKE_NO"_s, u"SERKE_NO2"_s,
                                     u"CUST_CD"_s,    u"CUST_NM"_s,    u"SUSIN_CD"_s,    u"FILD_CD"_s,  u"FILD_NM"_s,
                                     u"ITEMCFG_CD"_s, u"SERKEJA_CD"_s, u"SERKEJA_NM"_s};
    // Fills five rows per column from column 6: BEAHAPBI (0) lands at column 6 row 0, CUST_CD (5)
    // at column 7 row 0, SERKEJA_NM (12) at column 8 row 2. More than 15 names would need a
    // further column in colWidths.
    for (int i = 0; i < hiddenNames.size(); ++i)
        g.fields << hidden(hiddenNames[i], 6 + i / 5, i % 5);
    return recordLayout::savedTo(std::move(g), u"QM_QCG_0005"_s);
}

GridLayout mixReportNominalLayout()
{
    GridLayout g;
    g.grid = u"in_c_gr"_s;
    g.saveMarks = false;
    g.colWidths = {70, 150, 150, 100, 130, 90, 100};
    // Moves a field's label from beside it to row 0 of its own column, so the grid reads as a
    // heading row above a value row.
    auto under = [](FieldLayout f, const QString& label) {
        f.label = label;
        f.labelCol = f.col;
        f.labelRow = 0;
        f.labelAlign = Qt::AlignCenter;
        f.align = Qt::AlignCenter;
        return f;
    };
    g.fields = {
        caption(u"호칭방법"_s, 0, 1, u"호칭방법"_s),
        under(field(u"CON_GB"_s, 1, 1, QString(), FieldEditor::Choice,
                    {u"보통콘크리트"_s, u"고강도콘크리트"_s, u"포장콘크리트"_s, u"기타콘크리트"_s}),
              u"콘크리트종류에 의한구분"_s),
        under(computed(u"CHISU"_s, 2, 1), u"굵은골재의 최대치수(mm)"_s),
        under(computed(u"KANGDO"_s, 3, 1), u"호칭강도(MPa)"_s),
        under(computed(u"SLUMP"_s, 4, 1), u"슬럼프&플로우(mm)"_s),
        under(
            [] {
                FieldLayout f = computed(u"결합재계산"_s, 5, 1);
                // Overrides the store that computed() leaves at its default, making this cell
                // display-only.
                f.store = FieldStore::Shown;
                return f;
            }(),
            u"결합재계산"_s),
        under(field(u"WBWC_PYOSI"_s, 6, 1, QString(), FieldEditor::Choice, {u"W/B"_s, u"W/C"_s}), u"W/B,W/C표시"_s),
    };
    return recordLayout::savedTo(std::move(g), u"QM_QCG_0005"_s);
}

GridLayout mixReportItemsLayout()
{
    GridLayout g;
    g.grid = u"in_d_gr"_s;
    g.saveMarks = false;
    g.colWidths = {60, 220, 100, 70, 45, 180, 100, 90, 45};
    g.rows = 5;
    // Each row holds two groups of label, kind, value and unit, in columns 1 to 4 and 5 to 8. In
    // row 3 the labels are caption cells of their own, because their wording depends on whether
    // W/B or W/C is displayed.
    g.fields = {
        caption(u"지정사항"_s, 0, 0, u"지정사항"_s),
        // Two items a row: label, kind, value, unit.
        field(u"TOTAL_GB"_s, 2, 0, u"단위용적질량"_s, FieldEditor::Choice,
              {u""_s, u"혼화제포함안함"_s, u"혼화제포함함"_s}),
        field(u"TOTAL_KJ"_s, 3, 0),
        caption(u"TOTAL_UNIT"_s, 4, 0, u"Kg/m3"_s),
        caption(u"AIR_GB"_s, 6, 0, u"-"_s, u"공기량"_s),
        field(u"AIR_KJ"_s, 7, 0),
        caption(u"AIR_UNIT"_s, 8, 0, u"%"_s),
        field(u"ONDO_GB"_s, 2, 1, u"콘크리트의온도"_s, FieldEditor::Choice, {u""_s, u"최고"_s, u"최저"_s}),
        field(u"ONDO_KJ"_s, 3, 1),
        caption(u"ONDO_UNIT"_s, 4, 1, u"℃"_s),
        caption(u"KANGDODAY_GB"_s, 6, 1, u"-"_s, u"호칭강도를 보증하는 재령"_s),
        field(u"KANGDODAY_KJ"_s, 7, 1),
        caption(u"KANGDODAY_UNIT"_s, 8, 1, u"일"_s),
        field(u"WC_MAX_GB"_s, 2, 2, u"물.시멘트비의 상한값"_s, FieldEditor::Choice, kAuto),
        field(u"WC_MAX_KJ"_s, 3, 2),
        caption(u"WC_MAX_UNIT"_s, 4, 2, u"%"_s),
        field(u"C_MAX_MIN_GB"_s, 6, 2, u"단위시멘트량"_s, FieldEditor::Choice, kLimitKinds),
        field(u"C_MAX_MIN_KJ"_s, 7, 2),
        caption(u"C_MAX_MIN_UNIT"_s, 8, 2, u"Kg/m3"_s),
        caption(u"WB_MAX_LABEL"_s, 1, 3, u"물.시멘트비의 상한값"_s),
        field(u"WB_MAX_GB"_s, 2, 3, QString(), FieldEditor::Choice, kAuto),
        field(u"WB_MAX_KJ"_s, 3, 3),
        caption(u"WB_MAX_UNIT"_s, 4, 3, u"%"_s),
        caption(u"B_MAX_MIN_LABEL"_s, 5, 3, u"단위시멘트량"_s),
        field(u"B_MAX_MIN_GB"_s, 6, 3, QString(), FieldEditor::Choice, kLimitKinds),
        field(u"B_MAX_MIN_KJ"_s, 7, 3),
        caption(u"B_MAX_MIN_UNIT"_s, 8, 3, u"Kg/m3"_s),
        caption(u"SLUMP_GB"_s, 2, 4, u"-"_s, u"유동화 베이스 콘크리트의 슬럼프 증대량"_s),
        field(u"SLUMP_KJ"_s, 3, 4),
        caption(u"SLUMP_UNIT"_s, 4, 4, u"mm"_s),
        lookup(u"C_DIS_GB"_s, 6, 4, u"시멘트표시조건"_s, u"mrCementDisplay"_s, FieldStore::Saved),
    };
    return recordLayout::savedTo(std::move(g), u"QM_QCG_0005"_s);
}

QStringList mixReportMaterialColumns()
{
    // The slots must come first: the grid setup tells slot columns from the others by index alone.
    QStringList out = Report_SlotColumns();
    out << u"GUBUN_CD"_s << u"WC"_s << u"SA"_s;
    return out;
}

void mixReportMaterialGrid_Setup(QcGridModel& e)
{
    const QStringList columns = mixReportMaterialColumns();
    // Held until endUpdate at the bottom, so every path through this function has to reach it.
    e.beginUpdate();
    Grid_StdLook(e);
    // One column more than the names, for the row captions: 27 slots, 3 extra columns and the
    // caption column make 31.
    e.setColCount(int(columns.size()) + 1);
    // Two heading rows for class and symbol, then the print, design and report rows.
    e.setRowCount(5);
    e.setFixedRows(2);
    e.setFixedCols(1);
    // Gives the columns their names, with a blank one for the caption column. Cells are addressed
    // by those names from here on, as in the GUBUN_CD loop below.
    e.setColumnHeaders(QStringList{QString()} + columns);
    const QStringList rowCaptions = {u"구  분"_s, u"기  호"_s, u"출력기호"_s, u"설계배합"_s, u"보고배합"_s};
    for (int r = 0; r < rowCaptions.size(); ++r)
        e.setCellText(0, r, rowCaptions[r]);
    e.setColWidth(0, 70);
    for (int c = 0; c < columns.size(); ++c) {
        const QString& name = columns[c];
        const bool slot = c < Report_SlotColumns().size();
        // GUBUN_CD, WC and SA get no width but stay in the grid, since the row placement and the
        // saved record read them.
        e.setColWidth(c + 1, slot ? 48 : 0);
        if (slot) {
            e.setCellText(c + 1, 0, Report_SlotClassName(name));
            e.setCellText(c + 1, 1, Report_SlotSymbol(name));
            e.setAlignment(c + 1, 0, Qt::AlignCenter);
            e.setAlignment(c + 1, 1, Qt::AlignCenter);
        }
    }
    // Each material row carries its own grid row number as GUBUN_CD, which is how a stored row
    // finds its place again.
    for (int r = kMaterialPrintRow; r <= kMaterialReportRow; ++r)
        Grid_SetCellByCol(e, u"GUBUN_CD"_s, r, QString::number(r));
    e.options().editing = true;
    e.endUpdate();
}

GridLayout mixReportMaterialLayout()
{
    GridLayout g;
    g.grid = u"in_e_gr"_s;
    g.kind = GridKind::Rows;
    g.saveMarks = false;
    g.enterMoves = GridEnterMove::Right;
    // The three rows stand where the form laid them out, each holding its GUBUN_CD.
    RowsPart rows;
    rows.readProc = u"QM_QCG_0005_JAERYO_LST01_SP"_s;
    // The same four keys, in the same order, as mixReportKey puts together for saving.
    rows.readKeys = {
        {u"@P1"_s, u"부문코드"_s}, {u"@P2"_s, u"SUBSITE_CD"_s}, {u"@P3"_s, u"PRODUCT_CD"_s}, {u"@P4"_s, u"IN_CD"_s}};
    // Stored rows go to the grid row whose GUBUN_CD matches, so the order in which the procedure
    // returns them does not matter.
    rows.placedBy = u"GUBUN_CD"_s;
    rows.laidOutByForm = true;
    g.rowsPart = rows;
    for (const QString& c : mixReportMaterialColumns()) {
        FieldLayout f = recordLayout::columnField(c, FieldStore::Saved, Qt::AlignRight);
        // These are saved like the slots but take no editing rules, as the user never sees them.
        if (c == u"GUBUN_CD" || c == u"WC" || c == u"SA") {
            f.hidden = true;
        } else {
            // The print symbol and the report quantities are typed; the design's quantities only shown.
            f.editableWhen = [](const QcGridModel&, int, int row) { return row != kMaterialDesignRow; };
            // Grey marks exactly the row that the rule above closes to editing; the two conditions
            // should change together.
            f.greyWhen = [](const QcGridModel&, int, int row) { return row == kMaterialDesignRow; };
            // The report row holds the quantities the customer is given: numbers only.
            f.numberWhen = [](const QcGridModel&, int, int row) { return row == kMaterialReportRow; };
        }
        g.fields << f;
    }
    return recordLayout::savedTo(std::move(g), u"QM_QCG_0005_JAERYO"_s);
}

GridLayout mixReportRatioLayout()
{
    GridLayout g;
    g.grid = u"in_f_gr"_s;
    g.saveMarks = false;
    // Columns 3 to 5 have no width, so WC with its label and unit is present but unseen. The ratio
    // on view is WB, whose label in column 0 is rewritten to suit the display chosen.
    g.colWidths = {90, 70, 30, 0, 0, 0, 70, 70, 30, 260, 80, 70};
    g.fields = {
        caption(u"WB_LABEL"_s, 0, 0, u"물.시멘트비"_s),
        field(u"WB"_s, 1, 0, QString(), FieldEditor::Number),
        caption(u"WB_UNIT"_s, 2, 0, u"%"_s),
        field(u"WC"_s, 4, 0, u"물.시멘트비"_s, FieldEditor::Number),
        caption(u"WC_UNIT"_s, 5, 0, u"%"_s),
        field(u"SA"_s, 7, 0, u"잔골재율"_s, FieldEditor::Number),
        caption(u"SA_UNIT"_s, 8, 0, u"%"_s),
        field(u"YUMHWAMUL"_s, 10, 0, u"콘크리트에포함된 염화물 함유량(염소이온)"_s, FieldEditor::Number),
        caption(u"YUMHWAMUL_UNIT"_s, 11, 0, u"Kg/m3이하"_s),
        field(u"REMARK"_s, 1, 1, u"비       고"_s),
    };
    return recordLayout::savedTo(std::move(g), u"QM_QCG_0005"_s);
}

namespace {

// A header's captions stay when a record is cleared: they are labels, not values of the record.
GridLayout keepingCaptions(GridLayout g)
{
    // Derived from the fixed mark, so a caption added to a layout is kept without being listed
    // anywhere else.
    for (const FieldLayout& f : g.fields)
        if (f.fixed)
            g.keepOnClear << f.name;
    return g;
}

const RecordLayout& headerGrids()
{
    // Built once for reading fields back. It calls the same layout functions as mixReportLayout,
    // so the positions agree; the kept captions are left out because they only concern clearing.
    static const RecordLayout l = [] {
        RecordLayout r;
        r.grids = {mixReportHeaderLayout(), mixReportNominalLayout(), mixReportItemsLayout(), mixReportRatioLayout()};
        return r;
    }();
    return l;
}

} // namespace

const QStringList& mixReportHeaderGrids()
{
    // The names set in the four header layouts; a grid renamed there has to be renamed here too.
    static const QStringList names = {u"in_a_gr"_s, u"in_c_gr"_s, u"in_d_gr"_s, u"in_f_gr"_s};
    return names;
}

QPoint mixReportWbLabelCell()
{
    // Must stay the position of WB_LABEL in mixReportRatioLayout.
    return {0, 0};
}

QPoint mixReportWbMaxLabelCell()
{
    // Must stay the position of WB_MAX_LABEL in mixReportItemsLayout.
    return {1, 3};
}

QPoint mixReportBMaxMinLabelCell()
{
    // Must stay the position of B_MAX_MIN_LABEL in mixReportItemsLayout.
    return {5, 3};
}

RecordLayout mixReportLayout()
{
    RecordLayout l;
    // Captions are kept for the header grids only; the material grid has no fixed fields, its
    // headings being written by the form's setup.
    l.grids = {keepingCaptions(mixReportHeaderLayout()), keepingCaptions(mixReportNominalLayout()),
               keepingCaptions(mixReportItemsLayout()), mixReportMaterialLayout(),
               keepingCaptions(mixReportRatioLayout())};
    l.contextFields = false;
    // The header and the material rows go as two documents of their own shape in one call.
    l.writer = RecordWriter{[](const RecordSource& record) {
                                // Key and record come from the same two functions that the saving
                                // step below uses, so the documents listed and the data saved are
                                // drawn from the same cells.
                                const MixReportRecord r = mixReportRecord(record);
                                const MixKey k = mixReportKey(record);
                                return QStringList{QString::fromUtf8(MixReport_HeaderDocument(k, r.header)),
                                                   QString::fromUtf8(MixReport_MaterialDocument(k, r))};
                            },
                            [](qcdb::QcDatabase& db, const RecordSource& record, const QString& xmlDir) {
                                return saveMixReport(db, mixReportKey(record), mixReportRecord(record), xmlDir);
                            }};
    // The reports issued in the period, newest first; the hidden columns are those the customer filter and the
    // design number read.
    l.periodList = PeriodList{{{"", "", 12},
                               {"선택", "출력", 50},
                               {"SUSIN_NM", " 수신처 ", 120},
                               {"FILD_NM", " 납품처명 ", 150},
                               {"PRN_DT", " 발행일자 ", 76},
                               {"BEAHAPBI", " 배합비 ", 80},
                               {"SERKE_CD", "설계코드", 56},
                               {"설계번호", " 설계번호 ", 80},
                               {"SERKE_NO", "", 0},
                               {"SERKE_NO2", "", 0},
                               {"CUST_CD", "", 0},
                               {"CUST_NM", "", 0},
                               {"IN_CD", "", 0}},
                              {{u"설계번호"_s, {u"SERKE_NO"_s, u"SERKE_NO2"_s}, u" - "_s}},
                              u"PRN_DT"_s};
    return l;
}

MixKey mixReportKey(const RecordSource& record)
{
    // The order is that of the MixKey members: department, site, product, then the report's own
    // number.
    return {record.keyOf(u"부문코드"_s), record.keyOf(u"SUBSITE_CD"_s), record.keyOf(u"PRODUCT_CD"_s),
            record.keyOf(u"IN_CD"_s)};
}

MixReportRecord mixReportRecord(const RecordSource& record)
{
    MixReportRecord r;
    for (const GridLayout& g : headerGrids().grids) {
        // If the grid is absent its fields are still entered as empty texts, so the header has
        // every name in either case.
        const QcGridModel* grid = record.gridOf(g.grid);
        // Only fixed cells are skipped. Display-only texts such as 결합재계산 therefore reach the
        // header values as well.
        for (const FieldLayout& f : g.fields)
            if (!f.fixed)
                r.header[f.name] = grid ? grid->cellText(f.col, f.row) : QString();
    }
    const QcGridModel* e = record.gridOf(u"in_e_gr"_s);
    // Without the material grid the three rows and the shown flags stay empty, while the header is
    // still returned.
    if (!e)
        return r;
    // The quantities and both ratios are read; GUBUN_CD is not, because the row it names is
    // already expressed by print, design and report.
    const QStringList columns = Report_SlotColumns() + QStringList{u"WC"_s, u"SA"_s};
    for (const QString& c : columns) {
        const int col = Grid_ColByName(*e, c);
        // A column that cannot be found reads as empty, so each name has an entry in all three
        // rows.
        r.print[c] = col < 0 ? QString() : e->cellText(col, kMaterialPrintRow);
        r.design[c] = col < 0 ? QString() : e->cellText(col, kMaterialDesignRow);
        r.report[c] = col < 0 ? QString() : e->cellText(col, kMaterialReportRow);
    }
    for (const QString& c : Report_SlotColumns()) {
        const int col = Grid_ColByName(*e, c);
        // What is shown is taken from the grid itself: a slot counts when its column exists and is
        // not hidden. The flags follow Report_SlotColumns, as Beahap_Table_Fill expects them.
        r.shown << (col >= 0 && !e->isColHidden(col));
    }
    return r;
}

} // namespace mixdesign
