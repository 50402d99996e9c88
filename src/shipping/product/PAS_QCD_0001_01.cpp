#include "shipping/product/PAS_QCD_0001_01.h"

#include "framework/DateCalendar.h"
#include "framework/FormParts.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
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

// The product-inspection form: the day's grids are declared (shipping/product/core/ProductCheckLayout) and the day
// itself is kept by shipping::ProductDaySession over their models (read, selection, judgement, what a save writes);
// the form asks and tells the user, opens the dialogs and prints the certificates built by
// shipping::productCertificateBuild.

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
        x.toolBar = false;
        return x;
    }();
    return d;
}

FieldBehaviour* behaviourOf(const QcGrid* grid)
{
    return grid->findChild<FieldBehaviour*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace productform

using namespace productform;

TFQCD_0001_01::TFQCD_0001_01(QWidget* parent) : RecordForm(def(), parent)
{
    setObjectName(u"TFQCD_0001_01"_s);
    // 출력 prints the internal certificate (its blank form while BinPrint is ticked).
    hooks.print = [this](QObject*) { certificatePrint(int(CertFormat::Internal)); };
    hooks.add = [this] { addClick(); };
    hooks.remove = [this] { deleteClick(); };
    hooks.stored = [this](const QString& day) { return QList<qcdb::RowSet>{m_s->stored(day)}; };
    hooks.loadDay = [this](const QString& day) { loadDay(day); };
    hooks.collect = [this] { recordCollect(); };
    hooks.printBlank = [this] { printBlankForms(); };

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
    for (const QString& t : productStrengthTabCaptions())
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

    BinPrint = new QAction(u"빈양식"_s, this);
    BinPrint->setObjectName(u"BinPrint"_s);
    BinPrint->setShortcut(Qt::Key_F5);
    addAction(BinPrint);

    PCalendar1 = new DateCalendar(u"PCalendar1"_s, this);
    PCalendar1->setDayGuard([this](const QString&) { return changeDay([] {}); });
    connect(PCalendar1, &DateCalendar::dayChosen, this, [this](const QString& d) { guarded([&] { loadDay(d); }); });

    registerFieldLookups();
    buildGrids();
    setUpPrinting();

    using Click = void (TFQCD_0001_01::*)();
    const QList<QPair<QAbstractButton*, Click>> clicks{{Btn_Save, &TFQCD_0001_01::Btn_SaveClick},
                                                       {Btn_Save2, &TFQCD_0001_01::Btn_SaveClick},
                                                       {Btn_Delete, &TFQCD_0001_01::deleteClick},
                                                       {Btn_Delete2, &TFQCD_0001_01::deleteClick},
                                                       {Btn_OrdLoad, &TFQCD_0001_01::Btn_OrdLoadClick},
                                                       {Btn_Add, &TFQCD_0001_01::addClick},
                                                       {Lot_Add_Btn, &TFQCD_0001_01::Lot_Add_BtnClick},
                                                       {Lot_Delete_Btn, &TFQCD_0001_01::Lot_Delete_BtnClick},
                                                       {NpassButton, &TFQCD_0001_01::NpassButtonClick},
                                                       {DayList_Btn, &TFQCD_0001_01::DayList_BtnClick},
                                                       {Btn_OuntPrint1, &TFQCD_0001_01::Btn_OuntPrint1Click},
                                                       {Btn_OuntPrint2, &TFQCD_0001_01::Btn_OuntPrint2Click},
                                                       {Btn_OuntPrint3, &TFQCD_0001_01::Btn_OuntPrint3Click},
                                                       {SpeedButton1, &TFQCD_0001_01::Btn_RemarkspClick},
                                                       {Btn_Remarksp, &TFQCD_0001_01::Btn_RemarkspClick},
                                                       {IMAGEPATH_Btn, &TFQCD_0001_01::IMAGEPATH_BtnClick}};
    for (const auto& [button, click] : clicks)
        connect(button, &QPushButton::clicked, this, [this, click] { (this->*click)(); });
    connect(Btn_Print1, &QPushButton::clicked, this, [this] { Btn_Print1Click(Btn_Print1); });
    for (QAbstractButton* close : std::initializer_list<QAbstractButton*>{Btn_Close, Btn_Close2})
        connect(close, &QPushButton::clicked, this, [this] { RecordForm::Btn_CloseClick(); });
    connect(Kangdo_AdvTabSet, &QTabBar::currentChanged, this, [this](int tab) { Kangdo_AdvTabSetChange(tab); });
    connect(in_b_gr->model(), &QcGridModel::currentCellChanged, this, [this](int, int row) {
        if (!m_s->showing() && row >= 1 && row - 1 != m_s->selected())
            guarded([&] { deliveryChanged(row - 1); });
    });
    connect(in_a_gr->model(), &QcGridModel::currentCellChanged, this,
            [this](int, int row) { m_s->lotRowChanged(row); });

    setPages({RecordPage{{u"in_t_gr"_s, u"in_b_gr"_s, u"in_a_gr"_s},
                         [this] { return m_s->save(); },
                         [this] {
                             m_s->saved();
                             PCalendar1->markMonth(orderDay().left(7));
                         }}});
    editSetup();
}

TFQCD_0001_01::~TFQCD_0001_01() = default;

bool TFQCD_0001_01::isInternal() const
{
    return productKindIsInternal(m_kind);
}

QString TFQCD_0001_01::orderDay() const
{
    return m_s->orderDay();
}

const ProductDay& TFQCD_0001_01::day()
{
    m_s->collect();
    return m_s->day();
}

const ProductOptionSet& TFQCD_0001_01::optionSet() const
{
    return m_s->options();
}

const InspectionRules& TFQCD_0001_01::rules() const
{
    return m_s->rules();
}

int TFQCD_0001_01::selectedDelivery() const
{
    return m_s->selected();
}

void TFQCD_0001_01::buildGrids()
{
    // One layout for the form's life: every grid's behaviour holds it.
    const auto layout = std::make_shared<const RecordLayout>(productCheckLayout([this] { return isInternal(); }));
    QList<QcGrid*> grids{in_t_gr, in_b_gr, in_a_gr, in_a_del_gr};
    grids << kangdoGrids;
    ProductDayGrids models{in_t_gr->model(), in_b_gr->model(), in_a_gr->model(), in_a_del_gr->model(), {}};
    for (QcGrid* grid : grids) {
        const GridLayout* g = layout->grid(grid->objectName());
        productLayOutGrid(*g, *grid->model());
        if (kangdoGrids.contains(grid))
            models.strengths << grid->model();
        if (grid == in_a_del_gr)
            continue;
        FieldBehaviour* fields = FieldBehaviour::install(grid, *g, this, layout);
        connect(fields, &FieldBehaviour::fieldChanged, this,
                [this, grid](const QString& field, int, int row) { fieldEdited(grid, field, row); });
    }
    // The controls around the grids follow what the day shows.
    ProductDayView view;
    view.deliveriesShown = [this](bool any) { in_b_gr->setEnabled(any); };
    view.lotsShown = [this](bool any, const QString& otherAgeTab) {
        Kangdo_AdvTabSet->setTabText(5, otherAgeTab);
        in_a_gr->setEnabled(any);
        for (QcGrid* g : kangdoGrids)
            g->setEnabled(any);
        Kangdo_AdvTabSetChange(Kangdo_AdvTabSet->currentIndex());
    };
    view.optionsApplied = [this](bool rejectsLots) { NpassButton->setVisible(isInternal() && rejectsLots); };
    m_s = std::make_unique<ProductDaySession>(
        models, [this]() -> qcdb::QcDatabase& { return db(); }, view);

    behaviourOf(in_t_gr)->addLookup(kProductDayCalendar, [this](const LookupRequest& r) -> LookupAnswer {
        PCalendar1->openAt(r.grid, r.col, r.row);
        return std::nullopt;
    });
    // A day typed into the date cell is moved to as one picked on the calendar: after the question about the open
    // day's edits; until then, and when the move is given up, the cell shows the day open.
    behaviourOf(in_t_gr)->onTyped(u"ORD_DT"_s, [this](int col, int row) {
        QcGridModel& t = *in_t_gr->model();
        const QString typed = t.cellText(col, row).trimmed();
        const QString open = m_s->day().ordDt;
        t.setCellText(col, row, open);
        if (!typed.isEmpty() && typed != open)
            changeDay([this, typed] { loadDay(typed); });
    });
    for (QcGrid* grid : {in_t_gr, in_b_gr})
        behaviourOf(grid)->addLookup(kProductSendDate, [this](const LookupRequest& r) -> LookupAnswer {
            PCalendar2->openWithin(r.grid, r.col, r.row);
            return std::nullopt;
        });
    behaviourOf(in_b_gr)->addLookup(kProductPlanPick, [this](const LookupRequest& r) -> LookupAnswer {
        in_b_grEllipsClick(r.col, r.row);
        return std::nullopt;
    });
}

void TFQCD_0001_01::formSetup()
{
    guarded([this] {
        m_kind = productInspectionKind(MyProgramId);
        if (m_kind.isEmpty())
            m_kind = u"제품내부"_s;
        m_s->setContext(MyBuMunCode, MySubsiteCd, MyProductCd, m_kind);
        const bool internal = isInternal();
        setSaveOnLeave(internal);
        in_Shader->setVisible(internal);
        Out_Shader->setVisible(!internal);
        Lot_Add_Btn->setVisible(internal);
        Lot_Delete_Btn->setVisible(internal);
        DayList_Btn->setText(internal ? u"일일시험자료현황"_s : u"출하일발행현황"_s);
        IMAGEPATH_Btn->setVisible(internal && productPhotoFolderSet(db(), MyBuMunCode, MySubsiteCd));
        m_s->showKindColumns();
        PCalendar1->setMarkSource([this]() -> qcdb::QcDatabase& { return db(); },
                                  productMarkedDays(MyBuMunCode, MySubsiteCd, m_kind));
        PCalendar1->hide();
        Kangdo_AdvPageControl->setCurrentIndex(0);
        editKindSetup();
        loadDay(RecordForm::Today().toString(u"yyyy-MM-dd"_s));
    });
}

void TFQCD_0001_01::loadDay(const QString& day)
{
    m_s->setHeader(u"ORD_DT"_s, day);
    m_s->setHeader(u"PRN_DT"_s, RecordForm::Today().toString(u"yyyy-MM-dd"_s));
    m_dayList->model()->setCellText(0, 1, day);
    PCalendar1->markMonth(day.left(7));
    Record_Load(day);
}

void TFQCD_0001_01::Data_Search(int row)
{
    m_s->select(row - 1);
    Record_Load(orderDay());
}

qcdb::RowSet TFQCD_0001_01::recordFetch(const QString& day)
{
    return m_s->fetch(day);
}

void TFQCD_0001_01::recordClear()
{
    for (QcGrid* g : {in_b_gr, in_a_gr})
        if (g->isEditing())
            g->cancelEdit();
}

void TFQCD_0001_01::recordShow(const qcdb::RowSet&)
{
    m_s->showFetched();
}

void TFQCD_0001_01::Option_Load(const QString& code)
{
    m_s->optionLoad(code);
}

void TFQCD_0001_01::recordCollect()
{
    m_s->collect();
}

QStringList TFQCD_0001_01::recordState(int) const
{
    return m_s->state();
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
        m_s->collect();
        work();
    });
}

bool TFQCD_0001_01::withDelivery(const QString& missing)
{
    if (!m_s->selectedHasPlan())
        MessageBox::info(this, missing);
    return m_s->selectedHasPlan();
}

void TFQCD_0001_01::deliveryChanged(int newRow)
{
    m_s->collect();
    if (newRow >= m_s->day().deliveries.size())
        return;
    if (isInternal() && m_s->deliveryChanged(m_s->selected()) && isModified()) {
        // The row being left is saved while it is still the selected one: the lot grid shows its lots, and the save
        // collects them under it. Moving the selection first would file them under the row clicked.
        if (askSaveChanges(unsavedChangesQuestion()) == MessageBox::Cancel) {
            m_s->keepDeliveryRow();
            return;
        }
        newRow = std::min(newRow, int(m_s->day().deliveries.size()) - 1);
    }
    m_s->selectDelivery(newRow);
}

void TFQCD_0001_01::fieldEdited(QcGrid* grid, const QString& field, int row)
{
    m_s->fieldEdited(grid->model(), field, row);
    if (grid == in_t_gr && field == u"OPTION_NO")
        in_t_gr->update();
}

void TFQCD_0001_01::Kangdo_AdvTabSetChange(int tab)
{
    if (tab < 0)
        return;
    Kangdo_AdvPageControl->setCurrentIndex(tab);
    Kangdo_nCount_Lbl->setText(QString::number(m_s->showSpecimenRows(tab)));
}

void TFQCD_0001_01::deleteClick()
{
    guarded([this] {
        commitEdits();
        if (MessageBox::askYesNo(this, u"자료를 삭제하시겠습니까?"_s, u"자료삭제"_s) != MessageBox::Yes)
            return;
        const bool clean = !isModified();
        // Compared first, as a save is: deliveries another user changed since the day was read are not deleted unseen.
        const std::optional<SaveResult> r = checkedWrite(true, [this] { return m_s->deleteTickedDeliveries(); });
        if (!r)
            return; // stopped by another user's change of the day: said, and answered
        if (!r->ok()) {
            MessageBox::info(this, saveResult::text(*r));
            return;
        }
        storedSettled(); // the deliveries this user removed are no other user's change
        // The day is as stored without the deleted deliveries only where it held no other unsaved edit: an edit of a
        // delivery kept (an external recipient typed, a header changed) stays the user's input for the next save.
        if (clean || m_s->state() == productDayState(m_s->loaded()))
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
        m_s->showFromFirst();
    });
}

void TFQCD_0001_01::QC_BTNClick()
{
    // A delivery that holds lots or an issued certificate is changed only when the user says so, by its name.
    const auto confirm = [this](const PlanDeliveryNews& news) {
        return MessageBox::askYesNo(this, productPlanQuestion(news), u"자료저장"_s) == MessageBox::Yes;
    };
    if (const QString message = m_s->importPlan(confirm); !message.isEmpty())
        MessageBox::info(this, message);
}

void TFQCD_0001_01::addClick()
{
    withDayTaken([this] {
        m_s->addDelivery();
        in_b_gr->setFocus();
    });
}

void TFQCD_0001_01::Lot_Add_BtnClick()
{
    withDayTaken([this] {
        if (withDelivery(u"먼저 출하예정자료가져오기 하시고 추가하세요!"_s) && m_s->addLots())
            in_a_gr->setFocus();
    });
}

void TFQCD_0001_01::Lot_Delete_BtnClick()
{
    withDayTaken([this] {
        const QList<int> ticked = m_s->tickedLots();
        if (ticked.isEmpty()) {
            MessageBox::info(this, u"삭제체크후 삭제하세요!"_s);
            return;
        }
        // A lot that an issued certificate was made from stays while the certificate stands.
        if (const QString refused = m_s->lotsDeleteRefusal(ticked); !refused.isEmpty()) {
            MessageBox::info(this, refused);
            return;
        }
        if (MessageBox::askYesNo(this, u"로트자료를 삭제하시겠습니까?"_s, u"자료삭제"_s) == MessageBox::Yes)
            m_s->removeLots(ticked);
    });
}

void TFQCD_0001_01::NpassButtonClick()
{
    withDayTaken([this] {
        if (!withDelivery(u"먼저 출하자료를 가져오기 하시고 작업하세요!"_s))
            return;
        TFQCD_0001_01_NPASS dialog(this);
        copyContextTo(&dialog);
        dialog.setValues(m_s->selectedDelivery()->cells.values);
        // The entry is the delivery's: it is an unsaved edit like any other (leaving the day saves or asks).
        if (ExecDialog(&dialog) == QDialog::Accepted)
            m_s->setDeliveryCells(dialog.values());
    });
}

void TFQCD_0001_01::in_b_grEllipsClick(int col, int row)
{
    if (!m_s->planPickable(col, row))
        return;
    guarded([&] {
        TFQCD_0001_01_ORD_POP pop(this);
        copyContextTo(&pop);
        pop.Pop_SetDay(orderDay());
        pop.Pop_Locate(u"IN_CD"_s, Grid_GetCellByCol(*in_b_gr->model(), u"ORD_IN_CD"_s, row));
        QcGridModel& p = *pop.pop_gr->model();
        for (const QString& hidden : m_s->hiddenShipColumns())
            p.setColWidth(Grid_ColByName(p, hidden), 0);
        if (ExecDialog(&pop) == QDialog::Accepted)
            m_s->planItemTaken(row - 1, productCellsOfRow(p, TFQCD_0001_01_ORD_POP::columns(), p.currentRow()));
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

void TFQCD_0001_01::in_a_grEllipsClick(QcGrid* grid, int col, int row)
{
    // The declared lookup of the cell: the staff of a lot, the truck of a strength row (the lot's own truck is typed).
    if (row < 1 || !m_s->hasDeliveries() || !grid->cellEditable(col, row))
        return;
    if (FieldBehaviour* fields = behaviourOf(grid))
        fields->runLookup(col, row);
}

QString TFQCD_0001_01::lotSourceText(const QString& lotCode) const
{
    return m_s->lotSourceText(lotCode);
}

void TFQCD_0001_01::Lot_Copy_menuItemClick()
{
    withDayTaken([this] {
        keptCopySource() = m_s->lotCopySource();
        Lot_Past_menuItem->setEnabled(!keptCopySource().lotInCd.isEmpty());
        if (keptCopySource().lotInCd.isEmpty())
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

void TFQCD_0001_01::pasteDone(std::optional<PasteOutcome> outcome)
{
    if (!outcome)
        return;
    if (!pasteMessage(*outcome).isEmpty())
        MessageBox::info(this, pasteMessage(*outcome));
    if (*outcome != PasteOutcome::Pasted)
        return;
    // The paste is stored at once, as the readings were measured: nothing is left to type over them unseen.
    QString status;
    Record_Save(status);
}

void TFQCD_0001_01::Lot_PasteData(const ProductCopySource& source)
{
    pasteDone(m_s->pasteLot(source));
}

void TFQCD_0001_01::Gure_Copy_MenuItemClick()
{
    withDayTaken([this] {
        if (!m_s->hasDeliveries())
            return;
        keptCopySource() = m_s->deliveryCopySource();
        Gure_Past_MenuItem->setEnabled(!keptCopySource().inCd.isEmpty());
    });
}

void TFQCD_0001_01::Gure_Past_MenuItemClick()
{
    guarded([this] {
        const ProductCopySource source = keptCopySource();
        if (source.inCd.isEmpty())
            return;
        commitEdits();
        pasteDone(m_s->pasteDelivery(source));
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
        const CertFormat format = CertFormat(formatValue);
        const bool external = format != CertFormat::Internal;
        const bool blank = BinPrint->isChecked() && (format == CertFormat::Internal || format == CertFormat::External);
        // An external certificate goes to the customer and its row is recorded as issued: a ticked delivery without a
        // judged lot has nothing to certify. Its tick is cleared before the save, so that it is neither printed as a
        // page of "-" nor stored as issued; the user is told which were left out.
        QStringList leftOut;
        if (!blank && external) {
            commitEdits();
            leftOut = m_s->clearUnjudgedTicks();
        }
        if (!saveBeforePrint())
            return;
        QString confirmer;
        if (!blank && external) {
            // The confirmer line of the external-report dialog; Cancel prints nothing.
            TFB_PRINT_OUT options(this);
            copyContextTo(&options);
            options.Tag = 1;
            if (ExecDialog(&options) != QDialog::Accepted)
                return;
            confirmer = externalPrintTexts(options.options(), 1).confirmer;
        }
        CertRequest job = m_s->certificateRequest(format);
        job.blank = blank;
        job.confirmer = confirmer;
        job.reportDir = ReportPath;
        job.iniDir = IniPath;
        job.programDir = ExePath;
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

void TFQCD_0001_01::printBlankForms()
{
    // The tick turns the first print of the kind into its blank forms, for this call only.
    BinPrint->setChecked(true);
    if (isInternal())
        Btn_Print1Click(Btn_Print1);
    else
        Btn_OuntPrint1Click();
    BinPrint->setChecked(false);
}

void TFQCD_0001_01::Prn_ChkClick()
{
    m_s->setAllPrintBoxes(Prn_Chk->isChecked());
    Prn_Chk->setText(Prn_Chk->isChecked() ? u"전체취소"_s : u"전체선택"_s);
}

void TFQCD_0001_01::in_b_grCheckBoxClick(int col, int row, bool checked)
{
    m_s->printBoxClicked(col, row, checked);
}

void TFQCD_0001_01::Btn_RemarkspClick()
{
    withDayTaken([this] {
        if (!m_s->hasDeliveries())
            return;
        TFQCD_0001_01_MEMO editor(this);
        copyContextTo(&editor);
        editor.Memo1->setPlainText(m_s->remark());
        if (ExecDialog(&editor) == QDialog::Accepted &&
            editor.Memo1->toPlainText().trimmed() != m_s->remark().trimmed())
            m_s->setRemark(editor.Memo1->toPlainText());
    });
}

void TFQCD_0001_01::IMAGEPATH_BtnClick()
{
    guarded([this] {
        if (!saveBeforePrint())
            return;
        m_s->collect();
        if (const QString refused = m_s->photoRefusal(); !refused.isEmpty()) {
            MessageBox::info(this, refused);
            return;
        }
        const ProductLot* lot = m_s->selectedLot();
        const QString lotCode = lot->cells.value(u"LOT_IN_CD"_s).trimmed();
        const int lotIndex = m_s->selectedLotIndex();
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
    const bool clean = !isModified(); // edits kept after a failed save stay unsaved
    m_s->photoNamed(lot, name);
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
