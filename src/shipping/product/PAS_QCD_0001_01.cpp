#include "shipping/product/PAS_QCD_0001_01.h"

#include "framework/DateCalendar.h"
#include "framework/FormParts.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/SiteConfig.h"
#include "framework/records/FieldBehaviour.h"
#include "lookups/FieldLookupKinds.h"
#include "lookups/TFB_PRINT_OUT.h"
#include "lookups/core/PrintLayouts.h"
#include "qcdb/core/DbError.h"
#include "report/core/Report.h"
#include "shipping/product/PAS_QCD_0001_01_LIST.h"
#include "shipping/product/PAS_QCD_0001_01_MEMO.h"
#include "shipping/product/PAS_QCD_0001_01_Picture.h"
#include "shipping/product/core/ProductCertificate.h"
#include "shipping/product/core/ProductCheckDay.h"
#include "shipping/product/core/ProductCheckGrids.h"
#include "shipping/product/core/ProductCheckLayout.h"
#include "shipping/product/core/ProductLotPhoto.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

// The product-inspection form: the day's grids are declared (shipping/product/core/ProductCheckLayout), the day's
// records are value objects (ProductDay) that the core reads, judges, compares and saves; the form moves cells
// between them, and prints the certificates built by shipping::productCertificateBuild.

using namespace Qt::StringLiterals;
using namespace shipping;

// Named, so that these helpers never meet another form's in a unity batch.
namespace productform {

const RecordFormDef& def()
{
    static const RecordFormDef d = [] {
        RecordFormDef x;
        x.programId = kProductInspectionProgram;
        x.table = u"QM_QCD_0001"_s;
        x.ownListGrid = u"ProductDay_gr"_s;
        return x;
    }();
    return d;
}

const QStringList& tabCaptions()
{
    static const QStringList t{u"28일강도"_s, u"7일강도"_s, u"14일강도"_s, u"91일강도"_s, u"3일강도"_s,
                               u"기타재령일강도"_s};
    return t;
}

FieldBehaviour* behaviourOf(const QcGrid* grid)
{
    return grid->findChild<FieldBehaviour*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace productform

using namespace productform;

TFQCD_0001_01::TFQCD_0001_01(QWidget* parent) : RecordForm(def(), parent)
{
    setEditor(this);
    setObjectName(u"TFQCD_0001_01"_s);
    leaveBaseNamesToForm();

    formParts::ToolRow inner(this);
    in_Shader = inner.widget();
    in_Shader->setObjectName(u"in_Shader"_s);
    Btn_Print1 = inner.button("Btn_Print1", u"출력"_s);
    Btn_Delete = inner.button("Btn_Delete", u"삭제"_s);
    Btn_Chamgo = inner.button("Btn_Chamgo", u"참고자료"_s);
    Btn_Save = inner.button("Btn_Save", u"저장"_s);
    Btn_OrdLoad = inner.button("Btn_OrdLoad", u"출하예정자료가져오기"_s);
    NpassButton = inner.button("NpassButton", u"불합격처리"_s);
    SpeedButton1 = inner.button("SpeedButton1", u"특기사항입력"_s);
    Btn_Close = inner.button("Btn_Close", u"닫기"_s);
    inner.stretch();
    bodyLayout()->addWidget(in_Shader);

    formParts::ToolRow outer(this);
    Out_Shader = outer.widget();
    Out_Shader->setObjectName(u"Out_Shader"_s);
    Btn_Add = outer.button("Btn_Add", u"자료추가"_s);
    Btn_Remarksp = outer.button("Btn_Remarksp", u"특기사항입력"_s);
    Btn_Chamgo2 = outer.button("Btn_Chamgo2", u"참고자료"_s);
    Btn_Save2 = outer.button("Btn_Save2", u"저장"_s);
    Btn_OuntPrint1 = outer.button("Btn_OuntPrint1", u"출력"_s);
    Btn_OuntPrint2 = outer.button("Btn_OuntPrint2", u"출력2"_s);
    Btn_OuntPrint3 = outer.button("Btn_OuntPrint3", u"중간검사"_s);
    Btn_Delete2 = outer.button("Btn_Delete2", u"삭제"_s);
    Btn_Close2 = outer.button("Btn_Close2", u"닫기"_s);
    outer.stretch();
    bodyLayout()->addWidget(Out_Shader);

    // The captions over the lists: a row of their own, flush with the lists.
    const auto captionRow = [](QWidget* parent) {
        auto row = std::make_unique<formParts::ToolRow>(parent);
        row->widget()->layout()->setContentsMargins(2, 0, 2, 0);
        return row;
    };
    const auto title = captionRow(this);
    title->label(u"거래처별 출하자료"_s);
    DayList_Btn = title->button("DayList_Btn", QString());
    title->stretch();
    bodyLayout()->addWidget(title->widget());

    in_t_gr = new QcGrid(u"in_t_gr"_s, this);
    in_t_gr->setFixedHeight(25);
    bodyLayout()->addWidget(in_t_gr);
    in_b_gr = new QcGrid(u"in_b_gr"_s, this);
    bodyLayout()->addWidget(in_b_gr, 1);

    auto* lotPanel = new QWidget(this);
    lotPanel->setFixedHeight(192);
    auto* ll = new QVBoxLayout(lotPanel);
    ll->setContentsMargins(0, 0, 0, 0);
    const auto lotBar = captionRow(lotPanel);
    lotBar->label(u"검사로트 및 일반시험자료 입력"_s);
    Lot_Add_Btn = lotBar->button("Lot_Add_Btn", u"로트신규등록"_s);
    Lot_Delete_Btn = lotBar->button("Lot_Delete_Btn", u"로트삭제"_s);
    IMAGEPATH_Btn = lotBar->button("IMAGEPATH_Btn", u"사진대지등록"_s);
    lotBar->stretch();
    ll->addWidget(lotBar->widget());
    in_a_gr = new QcGrid(u"in_a_gr"_s, lotPanel);
    ll->addWidget(in_a_gr, 1);
    bodyLayout()->addWidget(lotPanel);

    auto* kangdoPanel = new QWidget(this);
    kangdoPanel->setFixedHeight(154);
    auto* kl = new QVBoxLayout(kangdoPanel);
    kl->setContentsMargins(0, 0, 0, 0);
    const auto kBar = captionRow(kangdoPanel);
    kBar->label(u"강도시험 자료 입력란"_s);
    kBar->label(u"강도시험구분"_s);
    Kangdo_AdvTabSet = kBar->add(new QTabBar);
    Kangdo_AdvTabSet->setObjectName(u"Kangdo_AdvTabSet"_s);
    for (const QString& t : tabCaptions())
        Kangdo_AdvTabSet->addTab(t);
    // Only the 28-day tab and the additional age are offered.
    for (int i = 1; i < 5; ++i)
        Kangdo_AdvTabSet->setTabVisible(i, false);
    kBar->label(u"입력시료수:"_s);
    Kangdo_nCount_Lbl = kBar->add(new QLabel);
    Kangdo_nCount_Lbl->setObjectName(u"Kangdo_nCount_Lbl"_s);
    kBar->stretch();
    kl->addWidget(kBar->widget());
    Kangdo_AdvPageControl = new QStackedWidget(kangdoPanel);
    Kangdo_AdvPageControl->setObjectName(u"Kangdo_AdvPageControl"_s);
    for (const QString& name : productStrengthGridNames()) {
        auto* g = new QcGrid(name, Kangdo_AdvPageControl);
        Kangdo_AdvPageControl->addWidget(g);
        kangdoGrids << g;
    }
    kl->addWidget(Kangdo_AdvPageControl, 1);
    bodyLayout()->addWidget(kangdoPanel);

    in_a_del_gr = new QcGrid(u"in_a_del_gr"_s, this);
    in_a_del_gr->setVisible(false);
    m_dayList = dayRecordList(u"ProductDay_gr"_s);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    BinPrint = formParts::menuItem(PopupMenu1, "BinPrint", u"빈양식"_s);
    BinPrint->setShortcut(Qt::Key_F5);
    addAction(BinPrint);

    PCalendar1 = new DateCalendar(u"PCalendar1"_s, this);
    PCalendar1->setDayGuard([this](const QString&) { return changeDay([] {}); });
    connect(PCalendar1, &DateCalendar::dayChosen, this, [this](const QString& d) { guarded([&] { loadDay(d); }); });

    registerFieldLookups();
    buildGrids();
    setUpPrinting();

    using Click = void (TFQCD_0001_01::*)();
    const QList<QPair<QPushButton*, Click>> clicks{
        {Btn_Save, &TFQCD_0001_01::Btn_SaveClick},          {Btn_Save2, &TFQCD_0001_01::Btn_SaveClick},
        {Btn_Delete, &TFQCD_0001_01::Btn_DeleteClick},      {Btn_Delete2, &TFQCD_0001_01::Btn_DeleteClick},
        {Btn_OrdLoad, &TFQCD_0001_01::Btn_OrdLoadClick},    {Btn_Add, &TFQCD_0001_01::Btn_AddClick},
        {Lot_Add_Btn, &TFQCD_0001_01::Lot_Add_BtnClick},    {Lot_Delete_Btn, &TFQCD_0001_01::Lot_Delete_BtnClick},
        {NpassButton, &TFQCD_0001_01::NpassButtonClick},    {Btn_Print1, &TFQCD_0001_01::Btn_Print1Click},
        {Btn_OuntPrint1, &TFQCD_0001_01::Btn_OuntPrint1Click}, {Btn_OuntPrint2, &TFQCD_0001_01::Btn_OuntPrint2Click},
        {Btn_OuntPrint3, &TFQCD_0001_01::Btn_OuntPrint3Click}, {SpeedButton1, &TFQCD_0001_01::Btn_RemarkspClick},
        {Btn_Remarksp, &TFQCD_0001_01::Btn_RemarkspClick},  {IMAGEPATH_Btn, &TFQCD_0001_01::IMAGEPATH_BtnClick},
        {DayList_Btn, &TFQCD_0001_01::DayList_BtnClick}};
    for (const auto& [button, click] : clicks)
        connect(button, &QPushButton::clicked, this, [this, click] { (this->*click)(); });
    for (QPushButton* close : {Btn_Close, Btn_Close2})
        connect(close, &QPushButton::clicked, this, [this] { RecordForm::Btn_CloseClick(); });
    connect(Kangdo_AdvTabSet, &QTabBar::currentChanged, this, [this](int tab) { Kangdo_AdvTabSetChange(tab); });
    connect(in_b_gr->model(), &QcGridModel::currentCellChanged, this, [this](int, int row) {
        if (m_showing == 0 && row >= 1 && row - 1 != m_sel)
            guarded([&] { deliveryChanged(row - 1); });
    });
    connect(in_a_gr->model(), &QcGridModel::currentCellChanged, this, [this](int, int row) {
        if (m_showing == 0 && row >= 1 && row - 1 != m_lotSel) {
            recordCollect();
            m_lotSel = row - 1;
            showStrengths();
        }
    });

    setPages({RecordPage{{u"in_t_gr"_s, u"in_b_gr"_s, u"in_a_gr"_s}, [this] { return pageSave(); },
                         [this] { pageSaved(); }}});
    editSetup();
}


TFQCD_0001_01::~TFQCD_0001_01() = default;

bool TFQCD_0001_01::isInternal() const
{
    return productKindIsInternal(m_kind);
}

void TFQCD_0001_01::buildGrids()
{
    // One layout for the form's life: every grid's behaviour holds it.
    const auto layout =
        std::make_shared<const RecordLayout>(productCheckLayout([this] { return isInternal(); }));
    QList<QcGrid*> grids{in_t_gr, in_b_gr, in_a_gr, in_a_del_gr};
    grids << kangdoGrids;
    for (QcGrid* grid : grids) {
        const GridLayout* g = layout->grid(grid->objectName());
        productLayOutGrid(*g, *grid->model());
        if (grid == in_a_del_gr)
            continue;
        FieldBehaviour* fields = FieldBehaviour::install(grid, *g, this, layout);
        connect(fields, &FieldBehaviour::fieldChanged, this,
                [this, grid](const QString& field, int, int row) { fieldEdited(grid, field, row); });
    }
    behaviourOf(in_t_gr)->addLookup(kProductDayCalendar, [this](const LookupRequest& r) -> LookupAnswer {
        PCalendar1->openAt(r.grid, r.col, r.row);
        return std::nullopt;
    });
    for (QcGrid* grid : {in_t_gr, in_b_gr})
        behaviourOf(grid)->addLookup(kProductSendDate, [this](const LookupRequest& r) -> LookupAnswer {
            openSendDateCalendar(r.grid, r.col, r.row);
            return std::nullopt;
        });
    behaviourOf(in_b_gr)->addLookup(kProductPlanPick, [this](const LookupRequest& r) -> LookupAnswer {
        in_b_grEllipsClick(r.col, r.row);
        return std::nullopt;
    });
}

QString TFQCD_0001_01::header(const QString& name) const
{
    return Grid_GetNamed(*in_t_gr->model(), name);
}

void TFQCD_0001_01::setHeader(const QString& name, const QString& value)
{
    if (header(name) != value)
        Grid_SetNamed(*in_t_gr->model(), name, value);
}

QString TFQCD_0001_01::orderDay() const
{
    return header(u"ORD_DT"_s);
}

void TFQCD_0001_01::formSetup()
{
    guarded([this] {
        m_kind = productInspectionKind(MyProgramId);
        if (m_kind.isEmpty())
            m_kind = u"제품내부"_s;
        const bool internal = isInternal();
        setSaveOnLeave(internal);
        in_Shader->setVisible(internal);
        Out_Shader->setVisible(!internal);
        Lot_Add_Btn->setVisible(internal);
        Lot_Delete_Btn->setVisible(internal);
        DayList_Btn->setText(internal ? u"일일시험자료현황"_s : u"출하일발행현황"_s);
        const QString photos = SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, u"0000000245"_s, QString(), QString()).trimmed();
        IMAGEPATH_Btn->setVisible(internal && !photos.isEmpty() && photos != u"미설정");
        productShowKindColumns(*in_b_gr->model(), *in_a_gr->model(), strengthModels(), internal);
        PCalendar1->setMarkSource([this]() -> qcdb::QcDatabase& { return db(); },
                                  {u"QM_QCD_0001"_s,
                                   u"ORD_DT"_s,
                                   {{u"부문코드"_s, MyBuMunCode}, {u"SUBSITE_CD"_s, MySubsiteCd}, {u"KIND"_s, m_kind}}});
        PCalendar1->hide();
        Kangdo_AdvPageControl->setCurrentIndex(0);
        editKindSetup();
        loadDay(RecordForm::Today().toString(u"yyyy-MM-dd"_s));
    });
}

void TFQCD_0001_01::loadDay(const QString& day)
{
    setHeader(u"ORD_DT"_s, day);
    setHeader(u"PRN_DT"_s, RecordForm::Today().toString(u"yyyy-MM-dd"_s));
    m_dayList->model()->setCellText(0, 1, day);
    PCalendar1->markMonth(day.left(7));
    Record_Load(day);
}

void TFQCD_0001_01::Data_Search(int row)
{
    m_sel = std::max(0, row - 1);
    Record_Load(orderDay());
}

qcdb::RowSet TFQCD_0001_01::recordFetch(const QString& day)
{
    m_pending = productDayRead(db(), MyBuMunCode, MySubsiteCd, MyProductCd, day, m_kind);
    qcdb::RowSet rs;
    rs.columns = {u"IN_CD"_s};
    rs.rows.append(QVariantList{day});
    return rs;
}

void TFQCD_0001_01::recordClear()
{
    for (QcGrid* g : {in_b_gr, in_a_gr})
        if (g->isEditing())
            g->cancelEdit();
}

void TFQCD_0001_01::recordShow(const qcdb::RowSet&)
{
    m_day = m_pending;
    m_lotsOf = -1; // the lot grid still shows the day before
    m_pending = {};
    m_loaded = m_day;
    Option_Load(m_day.optionInCd);
    m_sel = std::clamp(m_sel, 0, std::max(0, int(m_day.deliveries.size()) - 1));
    m_lotSel = 0;
    showDeliveries();
    showLots();
}

void TFQCD_0001_01::Option_Load(const QString& code)
{
    m_options = shipping::Option_Load(db(), {MyBuMunCode, MySubsiteCd, MyProductCd}, code);
    if (!m_options.isEmpty()) {
        m_day.optionInCd = m_options.inCd;
        m_day.optionNo = m_options.optionNo;
    }
    setHeader(u"OPTION_IN_CD"_s, m_day.optionInCd);
    setHeader(u"OPTION_NO"_s, m_day.optionNo);
    m_rules = inspectionRules([this](const QString& g, const QString& n) { return Option_Get(m_options, g, n); });
    Option_Apply();
}

void TFQCD_0001_01::Option_Apply()
{
    productShowOptionColumns(*in_b_gr->model(), *in_a_gr->model(), strengthModels(), m_options, m_rules);
    NpassButton->setVisible(isInternal() && Option_Get(m_options, kOptionLotTests, u"불합격로트처리"_s) == u"사용함");
}

void TFQCD_0001_01::showDeliveries()
{
    ++m_showing;
    productShowDeliveries(*in_b_gr->model(), m_day, m_sel);
    in_b_gr->setEnabled(hasDeliveries());
    --m_showing;
}

void TFQCD_0001_01::showLots()
{
    refreshLotSources();
    ++m_showing;
    const ProductDelivery* d = hasDeliveries() ? &m_day.deliveries[m_sel] : nullptr;
    const QList<ProductLot> lots = d ? d->lots : QList<ProductLot>{};
    m_lotsOf = d ? m_sel : -1;
    m_lotSel = std::clamp(m_lotSel, 0, std::max(0, int(lots.size()) - 1));
    productShowLots(*in_a_gr->model(), lots, m_lotSel);
    const QString days = d ? productOtherAgeDays(*d) : u"7"_s;
    Kangdo_AdvTabSet->setTabText(5, productOtherAgeTab(days));
    productShowStrengthCaptions(strengthModels(), d ? d->cells.value(u"BEAHAPBI"_s) : QString(), days);
    in_a_gr->setEnabled(!lots.isEmpty());
    for (QcGrid* g : kangdoGrids)
        g->setEnabled(!lots.isEmpty());
    --m_showing;
    Kangdo_AdvTabSetChange(Kangdo_AdvTabSet->currentIndex());
    showStrengths();
}

void TFQCD_0001_01::showStrengths()
{
    ++m_showing;
    productShowStrengths(strengthModels(), selectedLot());
    --m_showing;
}

QList<QcGridModel*> TFQCD_0001_01::strengthModels() const
{
    QList<QcGridModel*> models;
    for (QcGrid* g : kangdoGrids)
        models << g->model();
    return models;
}

ProductLot* TFQCD_0001_01::selectedLot()
{
    return hasDeliveries() && m_lotSel < m_day.deliveries[m_sel].lots.size() ? &m_day.deliveries[m_sel].lots[m_lotSel]
                                                                              : nullptr;
}

void TFQCD_0001_01::recordCollect()
{
    productCollectDeliveries(*in_b_gr->model(), m_day);
    // The lot grid's rows belong to the delivery whose lots it shows, whichever row is selected by now.
    if (m_lotsOf >= 0 && m_lotsOf < m_day.deliveries.size())
        productCollectLots(*in_a_gr->model(), m_day.deliveries[m_lotsOf].lots);
}

const ProductDay& TFQCD_0001_01::day()
{
    recordCollect();
    return m_day;
}

QStringList TFQCD_0001_01::recordState(int) const
{
    return productDayState(m_day);
}

SaveResult TFQCD_0001_01::pageSave()
{
    return productDaySave(db(), productSavingDay(m_day, m_loaded), false, &m_loaded);
}

void TFQCD_0001_01::pageSaved()
{
    m_day = productDayRead(db(), MyBuMunCode, MySubsiteCd, MyProductCd, orderDay(), m_kind);
    m_lotsOf = -1;
    m_loaded = m_day;
    productShowDeletedLots(*in_a_del_gr->model(), {});
    showDeliveries();
    showLots();
    PCalendar1->markMonth(orderDay().left(7));
}

void TFQCD_0001_01::commitEdits()
{
    for (QcGrid* g : {in_t_gr, in_b_gr, in_a_gr})
        if (g && g->isEditing())
            g->commitEdit();
    for (QcGrid* g : kangdoGrids)
        if (g->isEditing())
            g->commitEdit();
}

void TFQCD_0001_01::withDayTaken(const std::function<void()>& work)
{
    guarded([&] {
        commitEdits();
        recordCollect();
        work();
    });
}

void TFQCD_0001_01::deliveryChanged(int newRow)
{
    recordCollect();
    if (newRow >= m_day.deliveries.size())
        return;
    if (isInternal()) {
        const ProductDay marks = productSavingDay(m_day, m_loaded);
        if (m_sel < marks.deliveries.size() && marks.deliveries[m_sel].marked && isModified()) {
            // The row being left is saved while it is still the selected one: the lot grid shows its lots, and the
            // save collects them under it. Moving the selection first would file them under the row clicked.
            const int old = m_sel;
            const int answer = askSaveChanges(unsavedChangesQuestion());
            if (answer == MessageBox::Cancel) {
                ++m_showing;
                in_b_gr->model()->setCurrentCell(in_b_gr->model()->currentCol(), old + 1);
                --m_showing;
                return;
            }
            if (newRow >= m_day.deliveries.size())
                newRow = int(m_day.deliveries.size()) - 1;
        }
    }
    m_sel = std::max(0, newRow);
    m_lotSel = 0;
    // A save lists the day again on the row it saved; the row clicked is the one shown.
    ++m_showing;
    in_b_gr->model()->setCurrentCell(std::max(1, in_b_gr->model()->currentCol()), m_sel + 1);
    --m_showing;
    showLots();
}

void TFQCD_0001_01::judgeLot(int lot)
{
    ProductDelivery& d = m_day.deliveries[m_sel];
    productJudgeLotOf(d, lot, m_rules);
    ++m_showing;
    productShowLotRow(*in_a_gr->model(), d.lots[lot], lot);
    productShowDeliveryRow(*in_b_gr->model(), d, m_sel); // its verdict
    --m_showing;
}

void TFQCD_0001_01::fieldEdited(QcGrid* grid, const QString& field, int row)
{
    if (grid == in_t_gr) {
        if (field != u"OPTION_NO")
            return;
        // The chosen set steers the grids at once and is stored with the day's next save.
        recordCollect();
        m_day.optionInCd = header(u"OPTION_IN_CD"_s);
        m_day.optionNo = header(u"OPTION_NO"_s);
        Option_Load(m_day.optionInCd);
        showLots();
        in_t_gr->update();
    } else if (grid == in_b_gr) {
        if (field != u"KITAKANGDO_JEARUNGDAY")
            return;
        recordCollect();
        productOtherAgeChanged(m_day.deliveries[m_sel], orderDay());
        showLots();
    } else if (grid == in_a_gr) {
        if (!hasDeliveries() || row < 1 || row > m_day.deliveries[m_sel].lots.size())
            return;
        recordCollect();
        if (productReadingTyped(m_day.deliveries[m_sel].lots[row - 1], field))
            judgeLot(row - 1);
    } else {
        strengthEdited(grid, field, row);
    }
}

void TFQCD_0001_01::strengthEdited(QcGrid* grid, const QString& field, int row)
{
    if (!hasDeliveries() || m_lotSel >= m_day.deliveries[m_sel].lots.size() || row < 1 || row > 3)
        return;
    recordCollect();
    const QcGridModel& k = *grid->model();
    productStrengthTyped(m_day.deliveries[m_sel].lots[m_lotSel], Grid_GetCellByCol(k, u"INSPT_CD"_s, row),
                         productCellsOfRow(k, productStrengthColumns(), row), field);
    judgeLot(m_lotSel);
    showStrengths();
}

void TFQCD_0001_01::Kangdo_AdvTabSetChange(int tab)
{
    if (tab < 0)
        return;
    Kangdo_AdvPageControl->setCurrentIndex(tab);
    const QString age = productStrengthAges().value(tab);
    const QString mix = hasDeliveries() ? m_day.deliveries[m_sel].cells.value(u"BEAHAPBI"_s) : QString();
    const int count = specimenCount(m_rules, age, mix);
    productShowSpecimenRows(*kangdoGrids[tab]->model(), Kangdo_SampleRows(count));
    Kangdo_nCount_Lbl->setText(QString::number(count));
}

void TFQCD_0001_01::Btn_SaveClick()
{
    RecordForm::Btn_SaveClick();
}

void TFQCD_0001_01::Btn_DeleteClick()
{
    guarded([this] {
        commitEdits();
        if (MessageBox::askYesNo(this, u"자료를 삭제하시겠습니까?"_s, u"자료삭제"_s) != MessageBox::Yes)
            return;
        recordCollect();
        const QList<int> ticked = productTickedRows(*in_b_gr->model(), kProductDeleteColumn, m_day.deliveries.size());
        QStringList codes;
        for (int i : ticked)
            codes << m_day.deliveries[i].cells.value(u"IN_CD"_s);
        const SaveResult r = productDeliveriesDelete(db(), MyBuMunCode, MySubsiteCd, MyProductCd, m_kind, codes);
        if (!r.ok()) {
            MessageBox::info(this, saveResult::text(r));
            return;
        }
        m_lotsOf = -1;
        productDeliveriesRemoved(m_day, m_loaded, ticked);
        m_sel = 0;
        showDeliveries();
        showLots();
        pageSettled(0);
    });
}

void TFQCD_0001_01::Btn_OrdLoadClick()
{
    guarded([this] {
        commitEdits();
        if (isModified() && askSaveChanges(unsavedChangesQuestion()) == MessageBox::Cancel)
            return;
        QC_BTNClick();
        m_sel = 0;
        showDeliveries();
        showLots();
    });
}

void TFQCD_0001_01::QC_BTNClick()
{
    recordCollect();
    const PlanImportResult r =
        productPlanImportJudged(m_day, productPlanItems(db(), MyBuMunCode, MySubsiteCd, orderDay()), m_rules);
    if (!r.message.isEmpty())
        MessageBox::info(this, r.message);
}

void TFQCD_0001_01::Btn_AddClick()
{
    withDayTaken([this] {
        m_day.deliveries << productAddedDelivery(orderDay(), m_kind);
        m_sel = int(m_day.deliveries.size()) - 1;
        showDeliveries();
        showLots();
        QcGridModel& b = *in_b_gr->model();
        b.setCurrentCell(Grid_ColByName(b, u"ORD_NO"_s), m_sel + 1);
        in_b_gr->setFocus();
    });
}

void TFQCD_0001_01::Lot_Add_BtnClick()
{
    withDayTaken([this] {
        if (!hasDeliveries() || m_day.deliveries[m_sel].cells.value(u"ORD_NO"_s).trimmed().isEmpty()) {
            MessageBox::info(this, u"먼저 출하예정자료가져오기 하시고 추가하세요!"_s);
            return;
        }
        ProductDelivery& d = m_day.deliveries[m_sel];
        d.lots << productNewLots(d, d.lots, orderDay(), m_rules, productOtherAgeDays(d));
        m_lotSel = int(d.lots.size()) - 1;
        showLots();
        QcGridModel& a = *in_a_gr->model();
        a.setCurrentCell(Grid_ColByName(a, u"LOT_SIZE"_s), m_lotSel + 1);
        in_a_gr->setFocus();
    });
}

void TFQCD_0001_01::Lot_Delete_BtnClick()
{
    withDayTaken([this] {
        const QList<int> ticked = productTickedRows(*in_a_gr->model(), kProductDeleteColumn,
                                                    hasDeliveries() ? m_day.deliveries[m_sel].lots.size() : 0);
        if (ticked.isEmpty()) {
            MessageBox::info(this, u"삭제체크후 삭제하세요!"_s);
            return;
        }
        if (MessageBox::askYesNo(this, u"로트자료를 삭제하시겠습니까?"_s, u"자료삭제"_s) != MessageBox::Yes)
            return;
        productLotsRemoved(m_day, m_sel, ticked);
        // The deleted stored lots wait in in_a_del_gr for the next save.
        productShowDeletedLots(*in_a_del_gr->model(), m_day.deletedLots);
        m_lotSel = 0;
        showDeliveries();
        showLots();
    });
}

void TFQCD_0001_01::NpassButtonClick()
{
    withDayTaken([this] {
        if (!hasDeliveries() || m_day.deliveries[m_sel].cells.value(u"ORD_NO"_s).trimmed().isEmpty()) {
            MessageBox::info(this, u"먼저 출하자료를 가져오기 하시고 작업하세요!"_s);
            return;
        }
        TFQCD_0001_01_NPASS dialog(this);
        copyContextTo(&dialog);
        ProductDelivery& d = m_day.deliveries[m_sel];
        for (const QString& f : TFQCD_0001_01_NPASS::fields())
            dialog.setValue(f, d.cells.value(f));
        if (ExecDialog(&dialog) != QDialog::Accepted)
            return;
        // The entry is the delivery's: it is an unsaved edit like any other (leaving the day saves or asks).
        for (const QString& f : TFQCD_0001_01_NPASS::fields())
            d.cells.set(f, dialog.value(f));
        productShowDeliveryRow(*in_b_gr->model(), d, m_sel);
        recordCollect();
    });
}

void TFQCD_0001_01::in_b_grEllipsClick(int col, int row)
{
    QcGridModel& b = *in_b_gr->model();
    if (b.columnHeaders().value(col) != u"ORD_NO" || Grid_GetCellByCol(b, u"IN_GB"_s, row) != u"추가")
        return;
    guarded([&] {
        TFQCD_0001_01_ORD_POP pop(this);
        copyContextTo(&pop);
        pop.Pop_SetDay(orderDay());
        pop.Pop_Locate(u"IN_CD"_s, Grid_GetCellByCol(b, u"ORD_IN_CD"_s, row));
        QcGridModel& p = *pop.pop_gr->model();
        for (const auto& [c, name] : productOptionalShipColumns())
            if (Option_Get(m_options, kOptionShipColumns, name) != u"사용함")
                p.setColWidth(Grid_ColByName(p, c), 0);
        if (ExecDialog(&pop) != QDialog::Accepted)
            return;
        recordCollect();
        m_day.deliveries[row - 1].cells =
            productPlanItemTaken(m_day, row - 1, productCellsOfRow(p, TFQCD_0001_01_ORD_POP::columns(), p.currentRow()));
        productShowDeliveryRow(b, m_day.deliveries[row - 1], row - 1);
        recordCollect();
    });
}

// ---- entry aids and lot copies

ProductCopySource& TFQCD_0001_01::keptCopySource()
{
    static ProductCopySource kept;
    return kept;
}

void TFQCD_0001_01::editSetup()
{
    // Dispatch dates: typed, or chosen in PCalendar2.
    PCalendar2 = new DateCalendar(u"PCalendar2"_s, this);
    PCalendar2->hide();
    connect(PCalendar2, &DateCalendar::dayChosen, this, [this](const QString&) {
        recordCollect();
        in_b_gr->setFocus();
    });
    // The source of a pasted lot stands in the lot grid as its date, plan number and lot.
    in_a_gr->getDisplayText.add([this](int col, int row, QString& text) {
        if (row >= 1 && in_a_gr->model()->columnHeaders().value(col) == u"OLD_LOT_IN_CD")
            text = lotSourceText(text);
    });

    // Context menus: the lot copy (internal kinds) and the customer-lot copy (external kinds).
    Lot_PopupMenu = new QMenu(this);
    Lot_PopupMenu->setObjectName(u"Lot_PopupMenu"_s);
    Lot_Copy_menuItem = formParts::menuItem(Lot_PopupMenu, "Lot_Copy_menuItem", u"로트시험자료 복사하기"_s);
    Lot_Past_menuItem = formParts::menuItem(Lot_PopupMenu, "Lot_Past_menuItem", u"로트시험자료 붙여넣기"_s);
    Gure_PopupMenu = new QMenu(this);
    Gure_PopupMenu->setObjectName(u"Gure_PopupMenu"_s);
    Gure_Copy_MenuItem = formParts::menuItem(Gure_PopupMenu, "Gure_Copy_MenuItem", u"거래처로트자료 복사하기"_s);
    Gure_Past_MenuItem = formParts::menuItem(Gure_PopupMenu, "Gure_Past_MenuItem", u"거래처로트자료 붙여넣기"_s);
    N1 = formParts::menuItem(Gure_PopupMenu, "N1", u"빈양식"_s);
    // F5 is shown as the form's own key; it works here only while the menu is open.
    N1->setShortcut(QKeySequence(Qt::Key_F5));
    connect(N1, &QAction::triggered, this, [this] { BinPrintClick(); });
    // A paste is offered once something is kept (by this form or another one of the session).
    connect(Lot_PopupMenu, &QMenu::aboutToShow, this,
            [this] { Lot_Past_menuItem->setEnabled(!keptCopySource().lotInCd.isEmpty()); });
    connect(Gure_PopupMenu, &QMenu::aboutToShow, this,
            [this] { Gure_Past_MenuItem->setEnabled(!keptCopySource().inCd.isEmpty()); });
    Lot_Past_menuItem->setEnabled(false);
    Gure_Past_MenuItem->setEnabled(false);
    connect(Lot_Copy_menuItem, &QAction::triggered, this, [this] { Lot_Copy_menuItemClick(); });
    connect(Lot_Past_menuItem, &QAction::triggered, this, [this] { Lot_Past_menuItemClick(); });
    connect(Gure_Copy_MenuItem, &QAction::triggered, this, [this] { Gure_Copy_MenuItemClick(); });
    connect(Gure_Past_MenuItem, &QAction::triggered, this, [this] { Gure_Past_MenuItemClick(); });
}

void TFQCD_0001_01::editKindSetup()
{
    const bool internal = isInternal();
    in_a_gr->setContextMenuPolicy(internal ? Qt::CustomContextMenu : Qt::NoContextMenu);
    in_b_gr->setContextMenuPolicy(internal ? Qt::NoContextMenu : Qt::CustomContextMenu);
    disconnect(in_a_gr, &QWidget::customContextMenuRequested, this, nullptr);
    disconnect(in_b_gr, &QWidget::customContextMenuRequested, this, nullptr);
    if (internal)
        connect(in_a_gr, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& at) { Lot_PopupMenu->popup(in_a_gr->mapToGlobal(at)); });
    else
        connect(in_b_gr, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& at) { Gure_PopupMenu->popup(in_b_gr->mapToGlobal(at)); });
}

void TFQCD_0001_01::openSendDateCalendar(QcGrid* grid, int col, int row)
{
    grid->scrollToCell(col, row);
    PCalendar2->openAt(grid, col, row);
    const QRect cell = grid->cellRect(col, row);
    const QPoint top = mapFromGlobal(grid->viewport()->mapToGlobal(cell.topLeft()));
    const QSize size = PCalendar2->size();
    int y = top.y() + cell.height();
    if (y + size.height() > height())
        y = top.y() - size.height();
    const int x = std::clamp(top.x(), 0, std::max(0, width() - size.width()));
    y = std::clamp(y, 0, std::max(0, height() - size.height()));
    PCalendar2->move(x, y);
}

void TFQCD_0001_01::in_a_grEllipsClick(QcGrid* grid, int col, int row)
{
    // The declared lookup of the cell: the staff of a lot, the truck of a strength row (the lot's own truck is typed).
    if (row < 1 || !hasDeliveries() || !grid->cellEditable(col, row))
        return;
    if (FieldBehaviour* fields = behaviourOf(grid))
        fields->runLookup(col, row);
}

QString TFQCD_0001_01::lotSourceText(const QString& lotCode) const
{
    return productLotSourceText(lotCode, m_lotSources);
}

void TFQCD_0001_01::refreshLotSources()
{
    if (hasDeliveries())
        productLotSourcesAdd(db(), MyBuMunCode, MySubsiteCd, MyProductCd, m_day.deliveries[m_sel].lots, m_lotSources);
}

void TFQCD_0001_01::Lot_Copy_menuItemClick()
{
    withDayTaken([this] {
        const ProductLot* lot = selectedLot();
        const QString code = lot ? lot->cells.value(u"LOT_IN_CD"_s).trimmed() : QString();
        keptCopySource() = {code.isEmpty() ? QString() : m_day.deliveries[m_sel].cells.value(u"IN_CD"_s), code};
        Lot_Past_menuItem->setEnabled(!code.isEmpty());
        if (code.isEmpty())
            MessageBox::info(this, u"저장안된 자료는 복사할수 없습니다."_s);
    });
}

void TFQCD_0001_01::Lot_Past_menuItemClick()
{
    guarded([this] {
        if (keptCopySource().lotInCd.isEmpty())
            return;
        commitEdits();
        Lot_PasteData(keptCopySource());
    });
}

void TFQCD_0001_01::Lot_PasteData(const ProductCopySource& source)
{
    recordCollect();
    if (!hasDeliveries())
        return;
    ProductDelivery& d = m_day.deliveries[m_sel];
    const ProductStoredDelivery stored = productStoredLot(db(), MyBuMunCode, MySubsiteCd, MyProductCd, source.lotInCd);
    const PasteOutcome outcome = productLotPaste(d, m_lotSel, stored, orderDay(), m_kind, m_rules);
    if (!pasteMessage(outcome).isEmpty())
        MessageBox::info(this, pasteMessage(outcome));
    showDeliveries();
    showLots();
    if (outcome != PasteOutcome::Pasted)
        return;
    // The paste is stored at once, as the readings were measured: nothing is left to type over them unseen.
    QString status;
    Record_Save(status);
}

void TFQCD_0001_01::Gure_Copy_MenuItemClick()
{
    withDayTaken([this] {
        if (!hasDeliveries())
            return;
        const ProductCells& c = m_day.deliveries[m_sel].cells;
        const QString code = c.value(u"IN_CD"_s).trimmed().isEmpty() ? c.value(u"OLD_IN_CD"_s) : c.value(u"IN_CD"_s);
        keptCopySource() = {code.trimmed(), QString()};
        Gure_Past_MenuItem->setEnabled(!code.trimmed().isEmpty());
    });
}

void TFQCD_0001_01::Gure_Past_MenuItemClick()
{
    guarded([this] {
        const ProductCopySource source = keptCopySource();
        if (source.inCd.isEmpty())
            return;
        commitEdits();
        recordCollect();
        if (!hasDeliveries())
            return;
        ProductDelivery& d = m_day.deliveries[m_sel];
        const ProductStoredDelivery stored =
            productStoredDelivery(db(), MyBuMunCode, MySubsiteCd, MyProductCd, source.inCd);
        const PasteOutcome outcome = productDeliveryPaste(d, stored, orderDay(), m_kind, m_rules);
        if (!pasteMessage(outcome).isEmpty())
            MessageBox::info(this, pasteMessage(outcome));
        if (outcome != PasteOutcome::Pasted)
            return;
        m_lotSel = 0;
        showDeliveries();
        showLots();
        QString status;
        Record_Save(status);
    });
}

// ---- certificates, remarks, lot photos and the day's overview

void TFQCD_0001_01::setUpPrinting()
{
    m_certReport = std::make_shared<Report>();
    // "전체선택" sits above the shipment list, beside the overview button.
    Prn_Chk = new QCheckBox(u"전체선택"_s, DayList_Btn->parentWidget());
    Prn_Chk->setObjectName(u"Prn_Chk"_s);
    if (auto* bar = qobject_cast<QHBoxLayout*>(DayList_Btn->parentWidget()->layout()))
        bar->insertWidget(bar->indexOf(DayList_Btn), Prn_Chk);
    // The form's own "빈양식" (F5) replaces the record base's item of the same key.
    if (BinPrintItem) {
        BinPrintItem->setShortcut(QKeySequence());
        removeAction(BinPrintItem);
    }
    BinPrint->setCheckable(true);
    BinPrint->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(BinPrint, &QAction::triggered, this, [this] { BinPrintClick(); });
    connect(Prn_Chk, &QCheckBox::clicked, this, [this] { Prn_ChkClick(); });
    connect(in_b_gr, &QcGrid::checkBoxClicked, this,
            [this](int col, int row, bool checked) { in_b_grCheckBoxClick(col, row, checked); });
}

Report& TFQCD_0001_01::certificateReport()
{
    return *m_certReport;
}

bool TFQCD_0001_01::saveBeforePrint()
{
    commitEdits();
    recordCollect();
    if (!isModified())
        return true;
    // Saved without a question, as leaving the day saves: the certificate prints what is stored (a pasted lot's
    // source is read from the database). Only a failed save (shown once by the save) asks what to do.
    for (;;) {
        QString status;
        Record_Save(status);
        if (status == u"성공")
            return true;
        const int again =
            MessageBox::askYesNoCancel(this, u"다시 저장하시겠습니까?"_s, u"자료저장"_s, MessageBox::Cancel);
        if (again == MessageBox::Yes)
            continue;
        return again == MessageBox::No; // No prints what the grids show; Cancel stops
    }
}

void TFQCD_0001_01::certificatePrint(int formatValue)
{
    guarded([&] {
        CertRequest job{CertFormat(formatValue)};
        const bool external = job.format != CertFormat::Internal;
        job.blank = BinPrint->isChecked() && (job.format == CertFormat::Internal || job.format == CertFormat::External);
        // An external certificate goes to the customer and its row is recorded as issued: a ticked delivery without a
        // judged lot has nothing to certify. Its tick is cleared before the save, so that it is neither printed as a
        // page of "-" nor stored as issued; the user is told which were left out.
        QStringList leftOut;
        if (!job.blank && external) {
            commitEdits();
            recordCollect();
            leftOut = productUnjudgedTicksCleared(*in_b_gr->model(), m_day);
            recordCollect();
        }
        if (!saveBeforePrint())
            return;
        if (!job.blank && external) {
            // The confirmer line of the external-report dialog; Cancel prints nothing.
            TFB_PRINT_OUT options(this);
            copyContextTo(&options);
            options.Tag = 1;
            if (ExecDialog(&options) != QDialog::Accepted)
                return;
            job.confirmer = externalPrintTexts(options.options(), 1).confirmer;
        }
        const QcGridModel& b = *in_b_gr->model();
        const QList<int> ticked = productTickedRows(b, kProductPrintColumn, m_day.deliveries.size());
        for (int i = 0; i < m_day.deliveries.size(); ++i)
            job.ticked << ticked.contains(i);
        job.b2Shown = b.colWidth(Grid_ColByName(b, u"B2"_s)) > 0;
        job.rowAverages = Option_Get(m_options, u"검사로트및일반시험사용유무"_s, u"9회검사3회평균출력"_s) == u"사용함";
        job.reportDir = ReportPath;
        job.iniDir = IniPath;
        job.programDir = ExePath;
        job.buMunCode = MyBuMunCode;
        job.subsiteCd = MySubsiteCd;
        job.productCd = MyProductCd;
        job.kind = m_kind;
        job.ordDt = orderDay();
        job.day = &m_day;
        const CertOutcome out = productCertificateBuild(*m_certReport, db(), productCertificateJob(db(), job));
        for (const QString& notice : out.notices)
            MessageBox::info(this, notice);
        if (const QString skipped = certSkippedMessage(leftOut + out.skipped, external); !skipped.isEmpty())
            MessageBox::info(this, skipped);
        if (!out.message.isEmpty())
            MessageBox::info(this, out.message);
        else if (out.pages > 0)
            ShowPreview(*m_certReport, this);
    });
}

void TFQCD_0001_01::Btn_Print1Click()
{
    certificatePrint(int(CertFormat::Internal));
}

void TFQCD_0001_01::Btn_OuntPrint1Click()
{
    certificatePrint(int(CertFormat::External));
}

void TFQCD_0001_01::Btn_OuntPrint2Click()
{
    certificatePrint(int(CertFormat::External2));
}

void TFQCD_0001_01::Btn_OuntPrint3Click()
{
    certificatePrint(int(CertFormat::Intermediate));
}

void TFQCD_0001_01::BinPrintClick()
{
    // The tick turns the first print of the kind into its blank forms, for this call only.
    BinPrint->setChecked(true);
    if (isInternal())
        Btn_Print1Click();
    else
        Btn_OuntPrint1Click();
    BinPrint->setChecked(false);
}

void TFQCD_0001_01::Prn_ChkClick()
{
    productPrintBoxesSet(*in_b_gr->model(), m_day.deliveries.size(), Prn_Chk->isChecked());
    Prn_Chk->setText(Prn_Chk->isChecked() ? u"전체취소"_s : u"전체선택"_s);
    recordCollect();
}

void TFQCD_0001_01::in_b_grCheckBoxClick(int col, int row, bool checked)
{
    QcGridModel& b = *in_b_gr->model();
    if (col != Grid_ColByName(b, kProductPrintColumn) || row < 1 || row > m_day.deliveries.size())
        return;
    productPrintBoxClicked(b, m_day.deliveries[row - 1], row, checked, isInternal(), header(u"PRN_DT"_s));
    recordCollect();
}

void TFQCD_0001_01::Btn_RemarkspClick()
{
    withDayTaken([this] {
        if (!hasDeliveries())
            return;
        QcGridModel& b = *in_b_gr->model();
        const int row = m_sel + 1;
        TFQCD_0001_01_MEMO editor(this);
        copyContextTo(&editor);
        editor.Memo1->setPlainText(Grid_GetCellByCol(b, u"REMARK_SP"_s, row));
        if (ExecDialog(&editor) != QDialog::Accepted)
            return;
        const QString typed = editor.Memo1->toPlainText();
        if (typed.trimmed() == Grid_GetCellByCol(b, u"REMARK_SP"_s, row).trimmed())
            return;
        // An edit of the shipment row like any other: the record save stores it.
        Grid_SetCellByCol(b, u"REMARK_SP"_s, row, typed);
        recordCollect();
    });
}

void TFQCD_0001_01::IMAGEPATH_BtnClick()
{
    guarded([this] {
        if (!saveBeforePrint())
            return;
        recordCollect();
        const ProductLot* lot = selectedLot();
        const QString lotCode = lot ? lot->cells.value(u"LOT_IN_CD"_s).trimmed() : QString();
        if (lotCode.isEmpty()) {
            MessageBox::info(this, u"로트신규등록 버튼을 눌러 자료입력후 사용하세요!"_s);
            return;
        }
        const QString folder =
            SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, u"0000000245"_s, QString(), QString()).trimmed();
        if (folder.isEmpty() || folder == u"미설정") {
            MessageBox::info(this, productPhotoNoFolder());
            return;
        }
        const int lotIndex = m_lotSel;
        TFQCD_0001_01_Picture dialog(this);
        copyContextTo(&dialog);
        dialog.BUMUNCODE_Label->setText(MyBuMunCode);
        dialog.SITE_CD_Label->setText(MySubsiteCd);
        dialog.Lot_Label->setText(lotCode);
        dialog.IMAGEPATH_Label->setText(lot->cells.value(u"IMAGEPATH"_s).trimmed());
        ExecDialog(&dialog);
        photoNameStored(lotIndex, dialog.IMAGEPATH_Label->text());
    });
}

void TFQCD_0001_01::photoNameStored(int lot, const QString& name)
{
    // The dialog wrote the name into the lot row at once. The day takes it as read, so that a later save of the
    // lot sends the stored name and not the one the grid showed before.
    if (!hasDeliveries() || lot >= m_day.deliveries[m_sel].lots.size())
        return;
    const bool clean = !isModified(); // edits kept after a failed save stay unsaved
    productPhotoNamed(m_day, m_loaded, m_sel, lot, name);
    Grid_SetCellByCol(*in_a_gr->model(), u"IMAGEPATH"_s, lot + 1, name);
    recordCollect();
    if (clean)
        pageSettled(0);
}

void TFQCD_0001_01::DayList_BtnClick()
{
    guarded([this] {
        commitEdits();
        TFQCD_0001_01_LIST dialog(this);
        copyContextTo(&dialog);
        dialog.Kind_Gubun_Label->setText(m_kind);
        dialog.OrdDt = orderDay();
        dialog.setWindowTitle(DayList_Btn->text());
        ExecDialog(&dialog);
    });
}
