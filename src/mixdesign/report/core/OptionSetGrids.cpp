#include "mixdesign/report/core/OptionSetGrids.h"

#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/GridShape.h"
#include "mixdesign/report/core/MixReportStore.h"
#include "qcdb/core/RowSet.h"
#include "widgets/core/QcGridModel.h"

using namespace Qt::StringLiterals;

namespace mixdesign {

namespace {

using SetColumn = gridshape::Column;

// The shown list columns (the row-number column first), then the set's other columns, hidden.
const QList<SetColumn>& setListShape()
{
    static const QList<SetColumn> shape = [] {
        QList<SetColumn> c{{QString(), QString(), 20},
                           {u"UYN"_s, u"설정"_s, 40},
                           {u"IN_NM"_s, u"자재옵션NO"_s, 80},
                           {u"START_DT"_s, u"적용시작일"_s, 80},
                           {u"설계번호"_s, u"참고설계번호"_s, 100},
                           {u"REMARK"_s, u"비고"_s, 70}};
        for (const char* hidden : {"IN_CD", "IN_DT", "END_DT", "관리자", "SERKE_IN_CD", "SERKE_NO", "SERKE_NO2",
                                   "KWANRIJA_NM", "KWANRIJA_CD", "W_GB", "W_PH", "W3_UYN", "W3_YUL"})
            c.append({QString::fromUtf8(hidden), QString(), 0});
        return c;
    }();
    return shape;
}

// The header grid: shown columns with their captions and widths, then the hidden ones.
const QList<SetColumn>& setHeaderShape()
{
    static const QList<SetColumn> shape{{u"UYN"_s, u"설정"_s, 50},          {u"IN_NM"_s, u"자재옵션NO"_s, 100},
                                        {u"IN_DT"_s, u"등록일자"_s, 90},    {u"START_DT"_s, u"적용시작일"_s, 90},
                                        {u"END_DT"_s, u"적용마감일"_s, 90}, {u"설계번호"_s, u"참고설계번호"_s, 130},
                                        {u"관리자"_s, u"관리자"_s, 110},    {u"REMARK"_s, u"비고"_s, 100},
                                        {u"SERKE_IN_CD"_s, QString(), 0},   {u"SERKE_NO"_s, QString(), 0},
                                        {u"SERKE_NO2"_s, QString(), 0},     {u"KWANRIJA_NM"_s, QString(), 0},
                                        {u"KWANRIJA_CD"_s, QString(), 0}};
    return shape;
}

// The material grid: name, caption of row 0, caption of row 1 (empty: row 0's spans both), width.
struct SetMaterialColumn
{
    QString name, top, bottom;
    int width;
};
const QList<SetMaterialColumn>& setMaterialShape()
{
    static const QList<SetMaterialColumn> shape{{QString(), QString(), QString(), 18},
                                                {u"ITEM_KIJUN_NM"_s, u"재료명"_s, QString(), 70},
                                                {u"MITEMG_NM"_s, u"제품명"_s, QString(), 150},
                                                {u"ITEM_NM"_s, u"종류"_s, QString(), 150},
                                                {u"생산공장명"_s, u"산지"_s, u"생산공장명"_s, 150},
                                                {u"CITY_NM"_s, QString(), u"제조국/도시명"_s, 95},
                                                {u"JORIP_SILJUK_YUL"_s, u"조립률 또는\r실적률(%)"_s, QString(), 85},
                                                {u"JMILDO"_s, u"  밀 도 "_s, u"절건"_s, 55},
                                                {u"PMILDO"_s, QString(), u"표건"_s, 55},
                                                {u"YUMHWAMUL"_s, u"  잔골재의 \r염화물량(%)"_s, QString(), 85},
                                                {u"HANGMOK1"_s, u"혼화재의특성및 기타사항"_s, QString(), 200},
                                                {u"MITEMG_CD"_s, QString(), QString(), 0},
                                                {u"ITEMG_CD"_s, QString(), QString(), 0},
                                                {u"ITEMG_NM"_s, QString(), QString(), 0},
                                                {u"ITEM_CD"_s, QString(), QString(), 0},
                                                {u"JEJOCOM_CD"_s, QString(), QString(), 0},
                                                {u"JEJOCOM_NM"_s, QString(), QString(), 0}};
    return shape;
}

constexpr int kSetFirstMaterialRow = 2;

QString setJoined(const QString& a, const QString& sep, const QString& b)
{
    return a.isEmpty() && b.isEmpty() ? QString() : a + sep + b;
}

FieldLayout setColumn(const QString& name, FieldEditor editor = FieldEditor::Default, int align = 0)
{
    FieldLayout f = recordLayout::columnField(name, FieldStore::Saved, align);
    f.editor = editor;
    return f;
}

FieldLayout setOwnLookup(const QString& name, const QString& kind)
{
    FieldLayout f = setColumn(name, FieldEditor::Lookup, Qt::AlignCenter);
    f.lookup.kind = kind;
    return f;
}

void showHeaderCells(QcGridModel& header, const ReportCells& cells)
{
    header.beginUpdate();
    for (const QString& c : OptionSetHeader_Columns())
        Grid_SetCellByCol(header, c, 1, cells.value(c));
    header.endUpdate();
}

void showMaterialRows(QcGridModel& materials, const QList<ReportCells>& rows)
{
    materials.beginUpdate();
    for (int i = 0; i < OptionSet_Rows().size(); ++i) {
        const int r = kSetFirstMaterialRow + i;
        const ReportCells m = rows.value(i);
        for (const QString& c : OptionSet_MaterialColumns())
            Grid_SetCellByCol(materials, c, r, m.value(c));
        Grid_SetCellByCol(materials, u"생산공장명"_s, r, m.value(u"생산공장명"_s));
    }
    materials.endUpdate();
}

} // namespace

const QStringList& OptionSetList_Columns()
{
    static const QStringList names = gridshape::names(setListShape());
    return names;
}

void OptionSetList_Setup(QcGridModel& list)
{
    gridshape::setupList(list, setListShape(), false);
}

void OptionSetList_FillRow(QcGridModel& list, int row, const qcdb::RowSet& rs, int index)
{
    gridshape::fillRow(list, row, rs, index);
    Grid_SetCellByCol(list, u"설계번호"_s, row,
                      setJoined(rs.text(index, u"SERKE_NO"_s), u" - "_s, rs.text(index, u"SERKE_NO2"_s)));
    Grid_SetCellByCol(list, u"관리자"_s, row,
                      setJoined(rs.text(index, u"KWANRIJA_NM"_s), u"/"_s, rs.text(index, u"KWANRIJA_CD"_s)));
}

ReportCells OptionSetList_Header(const QcGridModel& list, int row)
{
    ReportCells h;
    for (const QString& c : OptionSet_HeaderColumns())
        h[c] = Grid_GetCellByCol(list, c, row);
    return h;
}

void OptionSetList_TakeHeader(QcGridModel& list, int row, const ReportCells& header)
{
    for (const QString& c : OptionSet_HeaderColumns())
        if (Grid_ColByName(list, c) >= 0)
            Grid_SetCellByCol(list, c, row, header.value(c));
}

const QStringList& OptionSetHeader_Columns()
{
    static const QStringList names = gridshape::names(setHeaderShape());
    return names;
}

const QStringList& OptionSetWater_Columns()
{
    static const QStringList names{u"W_GB"_s, u"W_PH"_s, u"W3_UYN"_s, u"W3_YUL"_s};
    return names;
}

bool OptionSet_OneDensity(int index)
{
    const QString group = OptionSet_Rows().value(index).group;
    return group == u"시멘트" || group == u"혼화재료" || group == u"혼화제";
}

void OptionSetHeader_Setup(QcGridModel& grid)
{
    gridshape::setupHeader(grid, setHeaderShape(), false);
}

void OptionSetMaterials_Setup(QcGridModel& grid)
{
    Grid_StdLook(grid);
    grid.beginUpdate();
    grid.options().gridLines = true;
    grid.options().editing = true;
    const QList<SetMaterialColumn>& shape = setMaterialShape();
    const QList<OptionRowDef>& rows = OptionSet_Rows();
    grid.setColCount(int(shape.size()));
    grid.setRowCount(kSetFirstMaterialRow + int(rows.size()));
    grid.setFixedRows(kSetFirstMaterialRow);
    grid.setFixedCols(2);
    QStringList names;
    for (int c = 0; c < shape.size(); ++c) {
        names << shape[c].name;
        grid.setColWidth(c, shape[c].width);
        grid.setCellText(c, 0, shape[c].top);
        grid.setCellText(c, 1, shape[c].bottom);
        grid.setAlignment(c, 0, Qt::AlignCenter);
        grid.setAlignment(c, 1, Qt::AlignCenter);
    }
    grid.setColumnHeaders(names);
    // A caption over both header rows, and "산지" and "밀 도" over their two columns.
    for (int c = 0; c < shape.size(); ++c) {
        if (shape[c].width <= 0)
            continue;
        if (!shape[c].top.isEmpty() && shape[c].bottom.isEmpty())
            grid.mergeCells(c, 0, 1, 2);
    }
    grid.mergeCells(Grid_ColByName(grid, u"생산공장명"_s), 0, 2, 1);
    grid.mergeCells(Grid_ColByName(grid, u"JMILDO"_s), 0, 2, 1);
    grid.setRowHeight(0, 34);
    const int cKey = Grid_ColByName(grid, u"ITEM_KIJUN_NM"_s), cJ = Grid_ColByName(grid, u"JMILDO"_s);
    for (int i = 0; i < rows.size(); ++i) {
        const int r = kSetFirstMaterialRow + i;
        grid.setCellText(cKey, r, rows[i].caption);
        for (const char* centred : {"JORIP_SILJUK_YUL", "JMILDO", "PMILDO", "YUMHWAMUL"})
            grid.setAlignment(Grid_ColByName(grid, QString::fromLatin1(centred)), r, Qt::AlignCenter);
        // Cements and admixtures have one density.
        if (OptionSet_OneDensity(i))
            grid.mergeCells(cJ, r, 2, 1);
    }
    grid.endUpdate();
}

void OptionSetHeader_Show(QcGridModel& grid, const qcdb::RowSet& record)
{
    // Composed as the list composes a set's row, so that the header and its list row read alike.
    QcGridModel one;
    one.setColCount(int(OptionSetList_Columns().size()));
    one.setRowCount(2);
    one.setColumnHeaders(OptionSetList_Columns());
    if (!record.isEmpty())
        OptionSetList_FillRow(one, 1, record, 0);
    showHeaderCells(grid, OptionSetList_Header(one, 1));
}

void OptionSetMaterials_Show(QcGridModel& grid, const qcdb::RowSet& rows)
{
    OptionSet set = OptionSet_Empty();
    OptionSet_TakeRows(set, rows);
    showMaterialRows(grid, set.materials);
}

GridLayout OptionSetHeader_Layout()
{
    GridLayout g;
    g.grid = u"in_a_gr"_s;
    g.kind = GridKind::Rows;
    g.saveMarks = false;
    g.captionAlign = Qt::AlignCenter;
    g.enterMoves = GridEnterMove::Right;
    FieldLayout uyn = setColumn(u"UYN"_s, FieldEditor::Choice, Qt::AlignCenter);
    uyn.items = {u"Y"_s, QString()};
    FieldLayout no = setColumn(u"IN_NM"_s, FieldEditor::Default, Qt::AlignCenter);
    FieldLayout design = setOwnLookup(u"설계번호"_s, u"serkeNo"_s);
    FieldLayout manager = setColumn(u"관리자"_s, FieldEditor::Lookup, Qt::AlignCenter);
    manager.lookup.kind = u"staff"_s;
    manager.lookup.writes = {{u"관리자"_s, u"shown"_s}, {u"KWANRIJA_CD"_s, u"code"_s}, {u"KWANRIJA_NM"_s, u"name"_s}};
    manager.lookup.next = u"REMARK"_s;
    g.fields << uyn << no;
    for (const QString& d : {u"IN_DT"_s, u"START_DT"_s, u"END_DT"_s})
        g.fields << setOwnLookup(d, u"calendar"_s);
    g.fields << design << manager << setColumn(u"REMARK"_s, FieldEditor::Default, Qt::AlignCenter);
    for (const QString& h : {u"SERKE_IN_CD"_s, u"SERKE_NO"_s, u"SERKE_NO2"_s, u"KWANRIJA_NM"_s, u"KWANRIJA_CD"_s}) {
        FieldLayout f = setColumn(h);
        f.hidden = true;
        g.fields << f;
    }
    // The set's own row: the base shows it from the set's read (the design number and the manager composed as the
    // list composes them), clears it with the set and marks it while it differs from what was read. The set is
    // saved whole with the other grids by the form's page.
    RowsPart own;
    own.laidOutByForm = true;
    own.show = OptionSetHeader_Show;
    g.rowsPart = own;
    return recordLayout::savedTo(std::move(g), u"QM_QCG_0009"_s);
}

GridLayout OptionSetWater_Layout()
{
    GridLayout g;
    g.grid = u"in_d_gr"_s;
    g.kind = GridKind::Header;
    g.saveMarks = false;
    g.rows = 1;
    g.enterMoves = GridEnterMove::Right;
    const int centre = Qt::AlignCenter;
    FieldLayout used = recordLayout::headerField(u"사용수"_s, 0, 0, QString(), FieldStore::Shown);
    used.fixed = true;
    used.text = u"사용수"_s;
    used.align = centre;
    FieldLayout kind = recordLayout::headerField(u"W_GB"_s, 2, 0, u"사용한물의 종류"_s);
    FieldLayout ph = recordLayout::headerField(u"W_PH"_s, 4, 0, u"PH"_s);
    FieldLayout recovered = recordLayout::headerField(u"W3_UYN"_s, 6, 0, u"회수수사용여부"_s);
    recovered.editor = FieldEditor::Choice;
    recovered.items = {u"사용"_s, u"불사용"_s};
    FieldLayout ratio = recordLayout::headerField(u"W3_YUL"_s, 8, 0, u"회수수사용비율"_s);
    for (FieldLayout* f : {&kind, &ph, &recovered, &ratio}) {
        f->align = centre;
        f->labelAlign = centre;
    }
    FieldLayout percent = recordLayout::headerField(u"단위"_s, 9, 0, QString(), FieldStore::Shown);
    percent.readOnly = true;
    percent.text = u"%"_s;
    g.fields = {used, kind, ph, recovered, ratio, percent};
    // A cleared set keeps the grid's fixed texts.
    g.keepOnClear = {used.name, percent.name};
    g.colWidths = {90, 110, 100, 40, 80, 100, 80, 100, 65, 15};
    return recordLayout::savedTo(std::move(g), u"QM_QCG_0009"_s);
}

// The 17 rows are stored by the kind they stand for ("시멘트1", the rows' key, no row code of their own) while the grid
// shows their captions ("시멘트 1"), and they are written with the header in the set's one save.
GridLayout OptionSetMaterials_Layout()
{
    GridLayout g;
    g.grid = u"in_c_gr"_s;
    g.kind = GridKind::Rows;
    g.saveMarks = false;
    g.captionAlign = Qt::AlignCenter;
    g.enterMoves = GridEnterMove::Right;
    const int centre = Qt::AlignCenter;
    FieldLayout key = setColumn(u"ITEM_KIJUN_NM"_s);
    key.fixed = true;
    key.readOnly = true;
    g.fields << key << setOwnLookup(u"MITEMG_NM"_s, u"material"_s) << setColumn(u"ITEM_NM"_s);
    FieldLayout maker = setOwnLookup(u"생산공장명"_s, u"maker"_s);
    maker.store = FieldStore::Shown;
    maker.align = 0;
    g.fields << maker << setColumn(u"CITY_NM"_s);
    for (const QString& n : {u"JORIP_SILJUK_YUL"_s, u"JMILDO"_s, u"PMILDO"_s, u"YUMHWAMUL"_s})
        g.fields << setColumn(n, FieldEditor::Default, centre);
    g.fields << setColumn(u"HANGMOK1"_s);
    g.fields.last().align = 0;
    for (const QString& h :
         {u"MITEMG_CD"_s, u"ITEMG_CD"_s, u"ITEMG_NM"_s, u"ITEM_CD"_s, u"JEJOCOM_CD"_s, u"JEJOCOM_NM"_s}) {
        FieldLayout f = setColumn(h);
        f.hidden = true;
        g.fields << f;
    }
    g.fields[1].align = 0;
    // The base reads the set's rows and shows each in the row of its kind (the maker as name/code); a cleared set
    // keeps the 17 rows with their captions. The rows are saved with the header by the form's page.
    RowsPart rows;
    rows.readProc = u"QM_QCG_0009_ITEMKIJUN_LST01_SP"_s;
    rows.readKeys = {
        {u"@P1"_s, u"부문코드"_s}, {u"@P2"_s, u"SUBSITE_CD"_s}, {u"@P3"_s, u"PRODUCT_CD"_s}, {u"@P4"_s, u"IN_CD"_s}};
    rows.show = OptionSetMaterials_Show;
    rows.laidOutByForm = true;
    g.rowsPart = rows;
    g.keepOnClear = {u"ITEM_KIJUN_NM"_s};
    return recordLayout::savedTo(std::move(g), u"QM_QCG_0009_ITEMKIJUN"_s);
}

RecordLayout OptionSet_FormLayout()
{
    RecordLayout l;
    l.grids = {OptionSetHeader_Layout(), OptionSetWater_Layout(), OptionSetMaterials_Layout()};
    l.contextFields = false;
    const auto keyOf = [](const RecordSource& r) {
        return MixKey{r.keyOf(u"부문코드"_s), r.keyOf(u"SUBSITE_CD"_s), r.keyOf(u"PRODUCT_CD"_s), r.keyOf(u"IN_CD"_s)};
    };
    const auto setOf = [](const RecordSource& r) {
        const QcGridModel *header = r.gridOf(u"in_a_gr"_s), *water = r.gridOf(u"in_d_gr"_s),
                          *materials = r.gridOf(u"in_c_gr"_s);
        return header && water && materials ? OptionSet_FromGrids(*header, *water, *materials) : OptionSet_Empty();
    };
    RecordWriter w;
    w.state = [=](const RecordSource& r) -> QStringList {
        const OptionSet set = setOf(r);
        return {QString::fromUtf8(OptionSet_HeaderDocument(keyOf(r), set)),
                QString::fromUtf8(OptionSet_MaterialDocument(keyOf(r), set))};
    };
    w.write = [=](qcdb::QcDatabase& db, const RecordSource& r, const QString& xmlDir) {
        return saveOptionSet(db, keyOf(r), setOf(r), xmlDir);
    };
    l.writer = w;
    return l;
}

OptionSet OptionSet_FromGrids(const QcGridModel& header, const QcGridModel& water, const QcGridModel& materials)
{
    OptionSet set = OptionSet_Empty();
    for (const QString& c : OptionSetHeader_Columns())
        set.header[c] = Grid_GetCellByCol(header, c, 1);
    auto& w = const_cast<QcGridModel&>(water);
    for (const QString& c : OptionSetWater_Columns())
        set.header[c] = Grid_GetNamed(w, c);
    for (int i = 0; i < set.materials.size(); ++i) {
        const int r = kSetFirstMaterialRow + i;
        ReportCells& m = set.materials[i];
        for (const QString& c : OptionSet_MaterialColumns())
            m[c] = Grid_GetCellByCol(materials, c, r);
        m[u"생산공장명"_s] = Grid_GetCellByCol(materials, u"생산공장명"_s, r);
    }
    return set;
}

void OptionSet_ToGrids(const OptionSet& set, QcGridModel& header, QcGridModel& water, QcGridModel& materials)
{
    showHeaderCells(header, set.header);
    water.beginUpdate();
    for (const QString& c : OptionSetWater_Columns())
        Grid_SetNamed(water, c, set.header.value(c));
    water.endUpdate();
    showMaterialRows(materials, set.materials);
}

} // namespace mixdesign
