#include "mixdesign/report/PAS_QCG_0009_01.h"

#include "framework/DateCalendar.h"
#include "framework/FormParts.h"
#include "framework/GridHooks.h"
#include "framework/MessageBox.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/records/FieldBehaviour.h"
#include "lookups/FieldLookupKinds.h"
#include "mixdesign/MixPickers.h"
#include "mixdesign/core/NameCodeLookup.h"
#include "mixdesign/design/core/MixMaterialTree.h"
#include "mixdesign/report/core/MixReportStore.h"
#include "mixdesign/report/core/OptionSetGrids.h"
#include "qcdb/core/RowSet.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace mixdesign;

namespace {

constexpr int kSetFormFirstMaterialRow = 2;

QString setListCell(const QcGridModel& g, const QString& column, int row)
{
    return Grid_GetCellByCol(g, column, row);
}

} // namespace

RecordFormDef& TFQCG_0009_01::formDef()
{
    static RecordFormDef def = [] {
        RecordFormDef d;
        d.programId = u"QCG_0009_01"_s;
        d.table = u"QM_QCG_0009"_s;
        d.insertProc = u"QM_QCG_0009_INS01_SP"_s;
        d.blankMenuName = u"BinPrint"_s;
        d.externalMenuName = u"SendPrintItem"_s;
        d.ownListGrid = u"in_b_gr"_s;
        d.toolBar = false;
        return d;
    }();
    return def;
}

TFQCG_0009_01::TFQCG_0009_01(QWidget* parent) : OptionSetForm(formDef(), parent)
{
    hooks.stored = [this](const QString& inCd) { return recordStored(inCd); };
    setObjectName(u"TFQCG_0009_01"_s);
    setWindowTitle(u"레미콘 레디믹스트 콘크리트 배합표 자재옵션"_s);
    registerFieldLookups();
    buildUi();
    OptionSetHeader_Setup(m(in_a_gr));
    OptionSetMaterials_Setup(m(in_c_gr));
    OptionSetList_Setup(m(in_b_gr));
    setLayout(OptionSet_FormLayout());
    in_a_gr->fitHeightToRows();
    in_d_gr->fitHeightToRows();
    wireEditing();
    // The header, the water and the 17 rows; the import of a design's materials goes with them.
    setSetGrids({in_a_gr, in_d_gr, in_c_gr}, {Button1});
}

TFQCG_0009_01::~TFQCG_0009_01() = default;

QcGridModel& TFQCG_0009_01::m(QcGrid* g) const
{
    return *g->model();
}

// ---------------------------------------------------------------------------------------------------------------
// Layout

void TFQCG_0009_01::buildUi()
{
    buildToolBar(u"SpeedButton5"_s, u"SpeedButton17"_s);
    SpeedButton5 = saveButton();
    SpeedButton17 = closeButton();

    auto* left = new QVBoxLayout;
    left->addWidget(formParts::sectionTab(u"AdvTabSet1"_s, u"자재 옵션 등록"_s, Panel1), 0, Qt::AlignLeft);
    in_a_gr = new QcGrid(u"in_a_gr"_s, Panel1);
    left->addWidget(in_a_gr);
    auto* materialsBar = new QHBoxLayout;
    materialsBar->addWidget(formParts::sectionTab(u"chamgo_danke_AdvTabSet"_s, u"사용 자재 설정"_s, Panel1));
    Button1 = new QPushButton(u"배합설계 사용재료 가져오기"_s, Panel1);
    Button1->setObjectName(u"Button1"_s);
    materialsBar->addWidget(Button1);
    materialsBar->addStretch(1);
    left->addLayout(materialsBar);
    in_d_gr = new QcGrid(u"in_d_gr"_s, Panel1);
    left->addWidget(in_d_gr);
    in_c_gr = new QcGrid(u"in_c_gr"_s, Panel1);
    left->addWidget(in_c_gr, 1);
    // The set list on the right, "검색현황".
    buildSetRow(left, u"SetListPanel"_s, false);

    CopyMenuItem = new QAction(u"복사하기"_s, in_b_gr);
    CopyMenuItem->setObjectName(u"CopyMenuItem"_s);
    PasteMenuItem = new QAction(u"붙여넣기"_s, in_b_gr);
    PasteMenuItem->setObjectName(u"PasteMenuItem"_s);
    PasteMenuItem->setEnabled(false);
    in_b_gr->addAction(CopyMenuItem);
    in_b_gr->addAction(PasteMenuItem);
    in_b_gr->setContextMenuPolicy(Qt::ActionsContextMenu);

    PCalendar1 = new DateCalendar(u"PCalendar1"_s, this);
    PCalendar1->hide();

    useGridFont({in_a_gr, in_d_gr, in_c_gr, in_b_gr});

    connect(Button1, &QPushButton::clicked, this, [this] { guarded([this] { ItemKijun_Import(); }); });
    connect(CopyMenuItem, &QAction::triggered, this, &TFQCG_0009_01::CopyMenuItemClick);
    connect(PasteMenuItem, &QAction::triggered, this, [this] { guarded([this] { PasteMenuItemClick(); }); });
}

void TFQCG_0009_01::wireEditing()
{
    fields(u"in_a_gr"_s)->addLookup(u"serkeNo"_s, std::bind_front(&TFQCG_0009_01::designLookup, this));
    fields(u"in_a_gr"_s)->addLookup(u"calendar"_s, [this](const LookupRequest& r) -> LookupAnswer {
        PCalendar1->openAt(r.grid, r.col, r.row);
        return std::nullopt;
    });
    fields(u"in_c_gr"_s)->addLookup(u"material"_s, [this](const LookupRequest& r) -> LookupAnswer {
        chooseMaterial(r.row);
        return std::nullopt;
    });
    fields(u"in_c_gr"_s)->addLookup(u"maker"_s, std::bind_front(&TFQCG_0009_01::makerLookup, this));
    // A maker emptied by typing is no maker: its code and name go with it, so the next save stores none.
    fields(u"in_c_gr"_s)->onChange(u"생산공장명"_s, [this](int, int row) {
        QcGridModel& c = m(in_c_gr);
        if (!setListCell(c, u"생산공장명"_s, row).trimmed().isEmpty())
            return;
        Grid_SetCellByCol(c, u"JEJOCOM_CD"_s, row, QString());
        Grid_SetCellByCol(c, u"JEJOCOM_NM"_s, row, QString());
    });
    gridHooks::neverTyped(*in_b_gr);
}

// ---------------------------------------------------------------------------------------------------------------
// Opening

void TFQCG_0009_01::formSetup()
{
    listSets();
    markListed();
    if (Tag == 100) {
        MyFormCurrenDataLoad();
        return;
    }
    Record_LoadRow(currentListRow());
}

void TFQCG_0009_01::openSet(const QString& inCd)
{
    Tag = 100;
    Hint = inCd;
    MyFormCurrenDataLoad();
}

void TFQCG_0009_01::MyFormCurrenDataLoad()
{
    // The form lists and opens its sets when it is first shown; a set handed over before that waits for it.
    if (!isListed())
        return;
    if (Tag == 100) {
        const QString wanted = Hint.trimmed();
        Tag = 0;
        Hint.clear();
        const int row = wanted.isEmpty() ? -1 : listRowOf(wanted);
        if (row >= 1 && wanted != openCode()) {
            guarded([&] {
                // Another set is asked for: the edits of the one shown are asked about first (Cancel keeps them).
                commitEdits();
                if (!leaveRecord())
                    return;
                setListRowQuiet(row);
                Record_LoadRow(row);
            });
            return;
        }
    }
    // The base reads the shown set again only when it holds no unsaved edits.
    RecordForm::MyFormCurrenDataLoad();
    enableSetViews();
}

// ---------------------------------------------------------------------------------------------------------------
// List and record

MixKey TFQCG_0009_01::keyOf(const QString& inCd) const
{
    return {MyBuMunCode, MySubsiteCd, MyProductCd, inCd};
}

void TFQCG_0009_01::listSets()
{
    // The sets in the procedure's order, the first one current.
    showSetList(OptionSet_List(db(), MyBuMunCode, MySubsiteCd, MyProductCd), 1);
}

void TFQCG_0009_01::fillListRow(QcGridModel& list, int row, const qcdb::RowSet& rows, int index)
{
    OptionSetList_FillRow(list, row, rows, index);
}

qcdb::RowSet TFQCG_0009_01::recordFetch(const QString& inCd)
{
    return OptionSet_Read(db(), keyOf(inCd));
}

recordStamp::Stored TFQCG_0009_01::recordStored(const QString& inCd)
{
    return recordStamp::rowsOf(db(), {u"QM_QCG_0009"_s, u"QM_QCG_0009_ITEMKIJUN"_s},
                               recordStamp::recordKey(MyBuMunCode, MySubsiteCd, MyProductCd, inCd));
}

void TFQCG_0009_01::showSet(const OptionSet& set)
{
    OptionSet_ToGrids(set, m(in_a_gr), m(in_d_gr), m(in_c_gr));
}

OptionSet TFQCG_0009_01::shownSet() const
{
    return OptionSet_FromGrids(m(in_a_gr), m(in_d_gr), m(in_c_gr));
}

QString TFQCG_0009_01::recordValue(const QString& field) const
{
    if (field == u"IN_CD")
        return openCode();
    return shownSet().header.value(field);
}

void TFQCG_0009_01::setRecordValue(const QString& field, const QString& value)
{
    if (OptionSetHeader_Columns().contains(field))
        Grid_SetCellByCol(m(in_a_gr), field, 1, value);
    else if (OptionSetWater_Columns().contains(field))
        Grid_SetNamed(m(in_d_gr), field, value);
}

// ---------------------------------------------------------------------------------------------------------------
// Saving, new set, delete

SaveResult TFQCG_0009_01::saveSet()
{
    // The layout's writer: the header with the water and the 17 rows, in one call.
    return RecordForm::recordWrite();
}

void TFQCG_0009_01::takeStoredHeader(QcGridModel& list, int row)
{
    // The header and the water as stored.
    OptionSetList_TakeHeader(list, row, shownSet().header);
}

OptionSetForm::NewSet TFQCG_0009_01::createSet(const QString& progCd)
{
    // A second set numbered "0" is refused by the store, with its message.
    const CreateResult created = createOptionSet(db(), progCd, MyBuMunCode, MySubsiteCd, MyProductCd, XmlPath);
    return {created.result, created.inCd};
}

SaveResult TFQCG_0009_01::deleteSet(const QString& inCd)
{
    return deleteOptionSet(db(), keyOf(inCd));
}

// ---------------------------------------------------------------------------------------------------------------
// Copy and paste

void TFQCG_0009_01::CopyMenuItemClick()
{
    const QString inCd = setListCell(m(in_b_gr), u"IN_CD"_s, currentListRow()).trimmed();
    if (inCd.isEmpty())
        return;
    m_copySource = inCd;
    PasteMenuItem->setEnabled(true);
}

void TFQCG_0009_01::PasteMenuItemClick()
{
    const QString target = openCode();
    if (target.isEmpty())
        return;
    const int sourceRow = m_copySource.isEmpty() ? -1 : listRowOf(m_copySource);
    if (sourceRow < 0) {
        MessageBox::show(this, u"복사할 원본자료가 없습니다."_s);
        return;
    }
    commitEdits();
    // The source as stored, under the target's number, without the registration date and the validity period.
    const OptionSet source = OptionSet_Load(db(), keyOf(m_copySource), OptionSetList_Header(m(in_b_gr), sourceRow));
    const OptionSet pasted = OptionSet_Paste(source, shownSet().header.value(u"IN_NM"_s));
    // Written over the open set only as it was read (another user's change of it since stops it, said and answered).
    const std::optional<SaveResult> written =
        checkedWrite(false, [&] { return saveOptionSet(db(), keyOf(target), pasted, XmlPath); });
    if (!written || MessageBox::saveFailure(this, *written))
        return; // nothing was stored: the target shows what it held, with its edits
    const int row = listRowOf(target);
    if (row >= 1)
        changeListQuietly([&](QcGridModel& list) { OptionSetList_TakeHeader(list, row, pasted.header); });
    Record_Load(target);
    enableSetViews();
    MessageBox::show(this, u"복사가 완료되었습니다."_s);
}

// ---------------------------------------------------------------------------------------------------------------
// Reference design and its materials

void TFQCG_0009_01::ItemKijun_Import()
{
    commitEdits();
    OptionSet set = shownSet();
    const QString design = set.header.value(u"SERKE_IN_CD"_s).trimmed();
    if (design.isEmpty())
        return; // a set without a reference design imports nothing
    mixdesign::ItemKijun_Import(set, OptionSet_DesignMaterials(db(), keyOf(design)));
    showSet(set);
}

void TFQCG_0009_01::Design_Apply()
{
    commitEdits();
    OptionSet set = shownSet();
    const QString design = set.header.value(u"SERKE_IN_CD"_s).trimmed();
    if (design.isEmpty())
        return;
    mixdesign::Design_Apply(set, OptionSet_DesignHeader(db(), keyOf(design)),
                            OptionSet_DesignMaterials(db(), keyOf(design)));
    showSet(set);
}

// The reference design among the designs of the site; its number, designer and materials follow.
LookupAnswer TFQCG_0009_01::designLookup(const LookupRequest& request)
{
    const QString current = setListCell(m(in_a_gr), u"SERKE_IN_CD"_s, 1);
    if (const auto chosen = mixPickers::chooseDesign(*this, request.grid, request.col, request.row, current)) {
        Grid_SetCellByCol(m(in_a_gr), u"설계번호"_s, 1, chosen->no + u"-"_s + chosen->no2);
        Grid_SetCellByCol(m(in_a_gr), u"SERKE_IN_CD"_s, 1, chosen->inCd);
        Design_Apply();
    }
    m(in_a_gr).setCurrentCell(std::min(request.col + 1, m(in_a_gr).colCount() - 1), 1);
    in_a_gr->setFocus();
    return std::nullopt;
}

// The maker among the raw-material suppliers: "name/code" locates the code, a typed start narrows the names.
LookupAnswer TFQCG_0009_01::makerLookup(const LookupRequest& request)
{
    static const FieldLookup maker = mixdesign::nameCodeLookup(
        u"생산공장명2"_s, u"생산공장명"_s, u"CUST_NM"_s, u"CUST_CD"_s,
        {{u"CITY_NM"_s, u"FILD_NM"_s}, {u"JEJOCOM_CD"_s, u"CUST_CD"_s}, {u"JEJOCOM_NM"_s, u"CUST_NM"_s}});
    QcGridModel& c = m(in_c_gr);
    fieldLookups::runAt(this, request.grid, request.col, request.row, GridKind::Rows, maker);
    c.setCurrentCell(std::min(request.col + 1, c.colCount() - 1), request.row);
    in_c_gr->setFocus();
    return std::nullopt;
}

void TFQCG_0009_01::chooseMaterial(int row)
{
    const int index = row - kSetFormFirstMaterialRow;
    if (index < 0 || index >= OptionSet_Rows().size())
        return;
    QcGridModel& g = m(in_c_gr);
    const QString group = OptionSet_Rows()[index].group;
    const QList<ItemTreeNode> nodes = MaterialTree_Load(db(), MyBuMunCode, MySubsiteCd, MyProductCd, group);
    QDialog pick(this);
    pick.setWindowTitle(group);
    auto* lay = new QVBoxLayout(&pick);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* tree = new QTreeWidget(&pick);
    tree->setObjectName(u"TV1"_s);
    tree->setHeaderHidden(true);
    lay->addWidget(tree);
    QList<QTreeWidgetItem*> items;
    for (int i = 0; i < nodes.size(); ++i) {
        auto* it = nodes[i].parent < 0 ? new QTreeWidgetItem(tree) : new QTreeWidgetItem(items[nodes[i].parent]);
        it->setText(0, nodes[i].text);
        it->setData(0, Qt::UserRole, i);
        items << it;
    }
    // Leaves, the nodes one can choose, bold and blue.
    for (QTreeWidgetItem* it : std::as_const(items))
        if (it->childCount() == 0 && it != items.value(0)) {
            QFont f = it->font(0);
            f.setBold(true);
            it->setFont(0, f);
            it->setForeground(0, QColor(Qt::blue));
        }
    tree->expandAll();
    // On the row's item when the tree has it, else on the first node.
    const QString current = setListCell(g, u"ITEM_CD"_s, row).trimmed();
    QTreeWidgetItem* at = items.value(0);
    if (!setListCell(g, u"MITEMG_NM"_s, row).trimmed().isEmpty())
        for (int i = 0; i < nodes.size(); ++i)
            if (QString::number(nodes[i].data.ITEMG_CD) == current) {
                at = items[i];
                break;
            }
    if (at)
        tree->setCurrentItem(at);
    const auto leaf = [](QTreeWidgetItem* it) { return it && it->childCount() == 0; };
    connect(tree, &QTreeWidget::itemDoubleClicked, &pick, [&pick, leaf](QTreeWidgetItem* it) {
        if (leaf(it))
            pick.accept();
    });
    connect(tree, &QTreeWidget::itemActivated, &pick, [&pick, leaf](QTreeWidgetItem* it) {
        if (leaf(it))
            pick.accept();
    });
    // Over the material grid: from below the first caption row, as wide as the first columns.
    const int width = g.colWidth(1) + g.colWidth(2) + g.colWidth(3);
    pick.resize(std::max(width, 300), 500);
    pick.move(in_c_gr->mapToGlobal(QPoint(g.colWidth(0), g.rowHeight(0))));
    if (ExecDialog(&pick) != QDialog::Accepted || !leaf(tree->currentItem()))
        return;
    const MaterialChoice c = MaterialTree_Choice(nodes, tree->currentItem()->data(0, Qt::UserRole).toInt());
    // The item the row holds already: nothing changes.
    if (!c.cancel && c.itemCd == current) {
        in_c_gr->setFocus();
        return;
    }
    const std::pair<const char*, QString> cells[] = {{"MITEMG_CD", c.mitemgCd}, {"MITEMG_NM", c.mitemgNm},
                                                     {"ITEM_CD", c.itemCd},     {"ITEM_NM", c.itemNm},
                                                     {"ITEMG_CD", c.itemgCd},   {"ITEMG_NM", c.itemgNm}};
    for (const auto& [col, v] : cells)
        Grid_SetCellByCol(g, QString::fromLatin1(col), row, c.cancel ? QString() : v);
    g.setCurrentCell(Grid_ColByName(g, u"생산공장명"_s), row);
    in_c_gr->setFocus();
}
