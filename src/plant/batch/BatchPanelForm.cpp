/*
 * Shows the stored weighing batches of one plant and day, analyses their deviations, and keeps the
 * approvals and error limits that go with them. The day and plant cells of in_t_gr steer it:
 * StoredBatches_Load fills the batch and grading grids from them, SpeedButton2Click the analysis
 * grid, and the limits in Ocha_gr decide which deviations turn red. Batches come from the weighing
 * database, which can be absent, while approvals and limits come from db(). Before the plant
 * changes or the form closes, ApprovalsCriteria_Save must succeed, because unsaved entries live in
 * the widgets alone. Complete approvals lock loading and deleting for the day.
 */
#include "plant/batch/BatchPanelForm.h"

#include "erpdb/core/BatchDaySums.h"
#include "erpdb/core/BatchImport.h"
#include "framework/DateCalendar.h"
#include "framework/FormParts.h"
#include "framework/MessageBox.h"
#include "framework/TFPW.h"
#include "framework/core/DigitRules.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/SiteConfig.h"
#include "framework/core/TERPSetData.h"
#include "framework/records/FieldBehaviour.h"
#include "lookups/FieldLookupKinds.h"
#include "lookups/GridPrint.h"
#include "master/TFB_BSCONFIG.h"
#include "plant/batch/BatchDeleteDialog.h"
#include "plant/batch/core/BatchPanelGrids.h"
#include "plant/batch/core/BatchPanelQueries.h"
#include "qcdb/core/ColumnSet.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "report/core/Report.h"
#include "report/core/ReportDataSet.h"
#include "widgets/QcGrid.h"
#include "widgets/core/CellColours.h"
#include "widgets/core/GridCsv.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextCharFormat>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace batchrecord;
using namespace batchpanel;

namespace {

const QColor kAqua(0, 255, 255);
const QColor kRowYellow(255, 255, 0);

// A month box whose list is rebuilt around its year each time it opens.
class MonthBox : public QComboBox
{
public:
    MonthBox(QWidget* parent, std::function<void(QComboBox*)> dropDown)
        : QComboBox(parent), m_dropDown(std::move(dropDown))
    {
        // Editable, so that the form can set a month while the list is still empty and the user
        // can type one the list does not offer.
        setEditable(true);
    }
    void showPopup() override
    {
        // The list is rebuilt before the base class opens it; the other way round the popup would
        // show the old months.
        m_dropDown(this);
        QComboBox::showPopup();
    }

private:
    std::function<void(QComboBox*)> m_dropDown;
};

// Builds a captioned box of radio buttons whose ids are their positions. The button group is made
// a child of the box, which is how groupOf finds it again, and the first item is checked so that
// there is a choice from the start. The list must not be empty.
QGroupBox* radioGroup(QWidget* parent, const QString& name, const QString& caption, const QStringList& items)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    auto* l = new QHBoxLayout(box);
    l->setContentsMargins(4, 0, 4, 0);
    auto* group = new QButtonGroup(box);
    group->setObjectName(name + u"_group"_s);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], box);
        group->addButton(b, i);
        l->addWidget(b);
    }
    group->button(0)->setChecked(true);
    return box;
}

QButtonGroup* groupOf(const QGroupBox* box)
{
    return box->findChild<QButtonGroup*>();
}

// The answer is the caption, not the position. panelSortOf and analysisViewOf take it from there,
// so a caption changed in the constructor has to be changed for them too.
QString chosenItem(const QGroupBox* box)
{
    const QAbstractButton* b = groupOf(box)->checkedButton();
    return b ? b->text() : QString();
}

// Clicks the button instead of merely checking it, because the form listens to idClicked, which
// setChecked does not emit. A caption that no button carries changes nothing.
void chooseItem(QGroupBox* box, const QString& item)
{
    for (QAbstractButton* b : groupOf(box)->buttons())
        if (b->text() == item)
            b->click();
}

// The names double as column headers, by which cells are looked up and filled. P_PLANT has to
// follow the material and grading columns, since hideZeroColumns takes it as the end of its range.
// The analysis grid, with panel false, has neither the grading columns nor the mark column "색".
QStringList panelColumns(bool panel)
{
    QStringList c{QString(),    u"GUBUN"_s,     u"P_DATE"_s,    u"P_YNO"_s, u"P_PANNAP"_s,
                  u"P_NOBNO"_s, u"P_TIMECNO"_s, u"P_SNOTYPE"_s, u"P_M3"_s};
    c << materialColumns();
    if (panel)
        c << gradingColumns();
    c << u"P_PLANT"_s;
    if (panel)
        c << u"색"_s;
    return c;
}

// Derives the caption from the column name where the table has none. P_MOS1 gives "S1표" and P_MOG2
// "G2표", P_IPS1 gives "S1잔", P_IPG1 "G1통", and any other name just loses its "P_", so P_S1 becomes
// "S1".
QString captionOf(const QString& col)
{
    static const QHash<QString, QString> fixed{{u"GUBUN"_s, u"구분"_s},
                                               {u"P_DATE"_s, u"일자"_s},
                                               {u"P_YNO"_s, u"예No"_s},
                                               {u"P_PANNAP"_s, u"거래처/납품처"_s},
                                               {u"P_NOBNO"_s, u"NO-배치"_s},
                                               {u"P_TIMECNO"_s, u"시간/차번"_s},
                                               {u"P_SNOTYPE"_s, u"코드/규격명"_s},
                                               {u"P_PLANT"_s, u"B/P"_s},
                                               {u"P_TIME"_s, u"시간"_s},
                                               {u"색"_s, u"색"_s}};
    if (fixed.contains(col))
        return fixed.value(col);
    if (col.startsWith(u"P_MOS"_s) || col.startsWith(u"P_MOG"_s))
        return col.mid(4, 1) + col.mid(5) + u"표"_s;
    if (col.startsWith(u"P_IPS"_s))
        return u"S"_s + col.mid(5) + u"잔"_s;
    if (col.startsWith(u"P_IPG"_s))
        return u"G"_s + col.mid(5) + u"통"_s;
    return col.mid(2);
}

// Resets a grid to the caption row and one empty data row, which addRows later reuses. It also
// gives every named column a width again, so a caller that wants a column hidden must do so after
// this call.
void layColumns(QcGridModel& g, const QStringList& names)
{
    g.beginUpdate();
    // The last load's rows dropped before the rest is emptied: a day of 9,000 rows is not cleared cell by cell.
    g.setRowCount(2);
    Grid_StdLook(g);
    g.setColCount(int(names.size()));
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setColumnHeaders(names);
    // Column 0 is the narrow fixed column; its name is empty and it gets no caption.
    for (int c = 1; c < names.size(); ++c) {
        g.setCellText(c, 0, captionOf(names[c]));
        g.setAlignment(c, 0, Qt::AlignCenter);
        g.setColWidth(c, 64); // a column hidden by the last load shows again until this one is sized
    }
    g.endUpdate();
}

// Puts the suffix before the extension: "day.csv" with "_분석자료" becomes "day_분석자료.csv". The extra 1
// cut off is the dot. A name without an extension gets the suffix at its end.
QString withSuffix(const QString& file, const QString& suffix)
{
    const QFileInfo fi(file);
    const QString ext = fi.suffix();
    if (ext.isEmpty())
        return file + suffix;
    return file.left(file.size() - ext.size() - 1) + suffix + u"."_s + ext;
}

} // namespace

// Held in an assignable function, so another way of asking for the name can be put in its place.
// An empty answer means the user cancelled.
std::function<QString(QWidget*)> TFQCC_0017_02::SaveDialog1 = [](QWidget* parent) {
    return QFileDialog::getSaveFileName(parent, QString(), QString(), u"csv (*.csv)"_s);
};
// The clock of the approval stamps. The dates the form opens with do not come from here but from
// QDate::currentDate().
std::function<QDateTime()> TFQCC_0017_02::Now = [] { return QDateTime::currentDateTime(); };

TFQCC_0017_02::TFQCC_0017_02(QWidget* parent) : TFmProgram(parent), frxReport1(std::make_unique<Report>())
{
    setObjectName(u"TFQCC_0017_02"_s);
    registerFieldLookups(); // the approvers' list
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(2, 2, 2, 2);
    root->setSpacing(2);

    auto* bar = new QHBoxLayout;
    // Shared by the buttons of the top bar; their order on screen is the order of these calls,
    // which is why the approval boxes are built between "닫기" and "결재취소".
    auto button = [this](const QString& name, const QString& text, QLayout* into) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        into->addWidget(b);
        return b;
    };
    ExSave_Btn = button(u"ExSave_Btn"_s, u"엑셀저장"_s, bar);
    Del_Btn = button(u"Del_Btn"_s, u"삭제"_s, bar);
    Prn_Btn = button(u"Prn_Btn"_s, u"출력"_s, bar);
    Option_Btn = button(u"Option_Btn"_s, u"환경설정"_s, bar);
    CLose_Btn = button(u"CLose_Btn"_s, u"닫기"_s, bar);
    for (int n = 0; n < kApprovers; ++n) {
        auto* box = new QGroupBox(u"결재%1"_s.arg(n + 1), this);
        auto* l = new QHBoxLayout(box);
        l->setContentsMargins(2, 0, 2, 0);
        KuljaeEdit[n] = new QLineEdit(box);
        KuljaeEdit[n]->setObjectName(u"KuljaeEdit%1"_s.arg(n + 1));
        KuljaeEdit[n]->setStyleSheet(u"background: rgb(255, 255, 221);"_s);
        KuljaeEdit[n]->setMinimumWidth(80);
        l->addWidget(KuljaeEdit[n]);
        KuljaeBtn[n] = new QPushButton(u"결재"_s, box);
        KuljaeBtn[n]->setObjectName(u"KuljaeBtn%1"_s.arg(n + 1));
        l->addWidget(KuljaeBtn[n]);
        bar->addWidget(box);
        // Copied into the handlers by value, as the loop variable is gone when they run. Boxes are
        // counted from 1 here and in the handlers, while the arrays are indexed from 0.
        const int boxNo = n + 1;
        connect(KuljaeBtn[n], &QPushButton::clicked, this, [this, boxNo] { KuljaeBtn1Click(boxNo); });
        // Focus notes the box for a later "결재취소"; Space, Return and Enter open the list of
        // approvers instead of reaching the field. Other events go on to the field.
        formParts::onEvent(KuljaeEdit[n], [this, boxNo](QEvent* e) {
            if (e->type() == QEvent::FocusIn) {
                KuljaeEditEnter(boxNo);
            } else if (e->type() == QEvent::KeyPress) {
                const int k = static_cast<QKeyEvent*>(e)->key();
                if (k == Qt::Key_Space || k == Qt::Key_Return || k == Qt::Key_Enter) {
                    KuljaeEditKeyPress(boxNo);
                    return true; // the key is swallowed
                }
            }
            return false;
        });
    }
    CancelButton = button(u"CancelButton"_s, u"결재취소"_s, bar);
    // Two hidden labels serve as storage for site settings that FormShow reads: this one decides
    // in Del_BtnClick whether deleting is supported, JusongTypeLabel decides in Load_BtnClick
    // whether a file is imported.
    ChulhaData_Label = new QLabel(this);
    ChulhaData_Label->setObjectName(u"ChulhaData_Label"_s);
    ChulhaData_Label->hide();
    JusongTypeLabel = new QLabel(this);
    JusongTypeLabel->setObjectName(u"JusongTypeLabel"_s);
    JusongTypeLabel->hide();
    bar->addStretch(1);
    root->addLayout(bar);

    in_t_gr = new QcGrid(u"in_t_gr"_s, this);
    in_t_gr->setFixedHeight(25);
    root->addWidget(in_t_gr);
    Panel_Message = new QLabel(this);
    Panel_Message->setObjectName(u"Panel_Message"_s);
    Panel_Message->setStyleSheet(u"color: red; font-weight: bold;"_s);
    Panel_Message->hide();
    root->addWidget(Panel_Message);

    Ocha_AdvPageControl = new QTabWidget(this);
    Ocha_AdvPageControl->setObjectName(u"Ocha_AdvPageControl"_s);
    root->addWidget(Ocha_AdvPageControl, 1);

    // "판넬재료량"
    auto* panelPage = new QWidget;
    auto* pl = new QVBoxLayout(panelPage);
    pl->setContentsMargins(0, 0, 0, 0);
    auto* pbar = new QHBoxLayout;
    PyoDataView_Check = new QCheckBox(u"시방배합표시"_s, panelPage);
    PyoDataView_Check->setObjectName(u"PyoDataView_Check"_s);
    // Set before the toggled signal is connected further down, so it starts no load while the form
    // is still being built.
    PyoDataView_Check->setChecked(true);
    pbar->addWidget(PyoDataView_Check);
    SortRadio =
        radioGroup(panelPage, u"SortRadio"_s, u"정렬기준"_s, {u"시간"_s, u"예정NO"_s, u"차량"_s, u"설계코드"_s});
    pbar->addWidget(SortRadio);
    pbar->addWidget(new QLabel(u"예정NO"_s, panelPage));
    YnoCombo1 = new QComboBox(panelPage);
    YnoCombo1->setObjectName(u"YnoCombo1"_s);
    YnoCombo1->setMinimumWidth(70);
    pbar->addWidget(YnoCombo1);
    Load_Btn = new QPushButton(u"판넬자료가져오기"_s, panelPage);
    Load_Btn->setObjectName(u"Load_Btn"_s);
    pbar->addWidget(Load_Btn);
    pbar->addStretch(1);
    pl->addLayout(pbar);
    in_b_gr = new QcGrid(u"in_b_gr"_s, panelPage);
    pl->addWidget(in_b_gr, 1);
    Ocha_AdvPageControl->addTab(panelPage, u"판넬재료량"_s);

    // "입도/표면수"
    in_d_gr = new QcGrid(u"in_d_gr"_s, this);
    Ocha_AdvPageControl->addTab(in_d_gr, u"입도/표면수"_s);

    // "오차분석자료"
    auto* anaPage = new QWidget;
    auto* al = new QVBoxLayout(anaPage);
    al->setContentsMargins(0, 0, 0, 0);
    auto* abar = new QHBoxLayout;
    W_SumCheckBox = new QCheckBox(u"W  합산오차분석"_s, anaPage);
    W_SumCheckBox->setObjectName(u"W_SumCheckBox"_s);
    abar->addWidget(W_SumCheckBox);
    Bp_SumCheckBox = new QCheckBox(u"BP 합산오차분석"_s, anaPage);
    Bp_SumCheckBox->setObjectName(u"Bp_SumCheckBox"_s);
    abar->addWidget(Bp_SumCheckBox);
    OchaRadio = radioGroup(anaPage, u"OchaRadio"_s, u"오차분석방법"_s,
                           {u"배치별"_s, u"차량별"_s, u"예정NO"_s, u"일별BP"_s, u"월별BP"_s});
    abar->addWidget(OchaRadio);
    // This panel and the two period groups after it sit side by side in the bar; OchaRadioClick
    // shows the one the chosen view needs.
    YnoPanel = new QWidget(anaPage);
    YnoPanel->setObjectName(u"YnoPanel"_s);
    auto* yl = new QHBoxLayout(YnoPanel);
    yl->setContentsMargins(0, 0, 0, 0);
    yl->addWidget(new QLabel(u"예정NO"_s, YnoPanel));
    YnoCombo = new QComboBox(YnoPanel);
    YnoCombo->setObjectName(u"YnoCombo"_s);
    YnoCombo->setMinimumWidth(70);
    yl->addWidget(YnoCombo);
    abar->addWidget(YnoPanel);
    KikanGroup = new QGroupBox(u"기간"_s, anaPage);
    KikanGroup->setObjectName(u"KikanGroup"_s);
    auto* kl = new QHBoxLayout(KikanGroup);
    kl->setContentsMargins(4, 0, 4, 0);
    StartDt = new QDateEdit(KikanGroup);
    StartDt->setObjectName(u"StartDt"_s);
    StartDt->setDisplayFormat(u"yyyy-MM-dd"_s);
    StartDt->setCalendarPopup(true);
    EndDt = new QDateEdit(KikanGroup);
    EndDt->setObjectName(u"EndDt"_s);
    EndDt->setDisplayFormat(u"yyyy-MM-dd"_s);
    EndDt->setCalendarPopup(true);
    kl->addWidget(StartDt);
    kl->addWidget(new QLabel(u"~"_s, KikanGroup));
    kl->addWidget(EndDt);
    abar->addWidget(KikanGroup);
    MonthGroup = new QGroupBox(u"기간"_s, anaPage);
    MonthGroup->setObjectName(u"MonthGroup"_s);
    auto* ml = new QHBoxLayout(MonthGroup);
    ml->setContentsMargins(4, 0, 4, 0);
    // Both month boxes use the same handler, which gets the box being opened as its argument.
    StartMon = new MonthBox(MonthGroup, [this](QComboBox* b) { StartMonDropDown(b); });
    StartMon->setObjectName(u"StartMon"_s);
    EndMon = new MonthBox(MonthGroup, [this](QComboBox* b) { StartMonDropDown(b); });
    EndMon->setObjectName(u"EndMon"_s);
    ml->addWidget(StartMon);
    ml->addWidget(new QLabel(u"~"_s, MonthGroup));
    ml->addWidget(EndMon);
    abar->addWidget(MonthGroup);
    SpeedButton2 = new QPushButton(u"오차분석"_s, anaPage);
    SpeedButton2->setObjectName(u"SpeedButton2"_s);
    abar->addWidget(SpeedButton2);
    abar->addStretch(1);
    al->addLayout(abar);
    in_c_gr = new QcGrid(u"in_c_gr"_s, anaPage);
    al->addWidget(in_c_gr, 1);
    Ocha_AdvPageControl->addTab(anaPage, u"오차분석자료"_s);

    // "적용오차기준설정"
    Ocha_gr = new QcGrid(u"Ocha_gr"_s, this);
    Ocha_AdvPageControl->addTab(Ocha_gr, u"적용오차기준설정"_s);

    PCalendar1 = new DateCalendar(u"PCalendar1"_s, this);
    PCalendar1->hide();

    frxUserDataSet1_QCC_0017_02 = std::make_shared<ReportDataSet>(u"frxUserDataSet1_QCC_0017_02"_s);

    connect(CLose_Btn, &QPushButton::clicked, this, &QWidget::close);
    connect(Load_Btn, &QPushButton::clicked, this, &TFQCC_0017_02::Load_BtnClick);
    connect(SpeedButton2, &QPushButton::clicked, this, &TFQCC_0017_02::SpeedButton2Click);
    connect(CancelButton, &QPushButton::clicked, this, &TFQCC_0017_02::CancelButtonClick);
    connect(Prn_Btn, &QPushButton::clicked, this, &TFQCC_0017_02::Prn_BtnClick);
    connect(ExSave_Btn, &QPushButton::clicked, this, &TFQCC_0017_02::ExSave_BtnClick);
    connect(Del_Btn, &QPushButton::clicked, this, &TFQCC_0017_02::Del_BtnClick);
    connect(Option_Btn, &QPushButton::clicked, this, &TFQCC_0017_02::Option_BtnClick);
    // A new sort order reads the day again, as the sorting is done by the query and not in the
    // grid.
    connect(groupOf(SortRadio), &QButtonGroup::idClicked, this,
            [this] { guarded([this] { StoredBatches_Load(true); }); });
    connect(PyoDataView_Check, &QCheckBox::toggled, this, [this] { guarded([this] { StoredBatches_Load(true); }); });
    // The signal activated comes from the user's choice only, so refilling the box in code does
    // not start a load. The list is not refreshed here, since the choice was just made from it.
    connect(YnoCombo1, &QComboBox::activated, this, [this] { guarded([this] { StoredBatches_Load(false); }); });
    connect(groupOf(OchaRadio), &QButtonGroup::idClicked, this, &TFQCC_0017_02::OchaRadioClick);
    // The grids behave as their layouts say; the day is chosen on the calendar, a plant chosen goes through the
    // save of the plant shown so far.
    m_dayStrip = std::make_shared<const GridLayout>(dayStripLayout());
    FieldBehaviour* strip = FieldBehaviour::install(in_t_gr, *m_dayStrip, this, m_dayStrip);
    // The calendar is only opened at this point, so there is no answer to return yet; the chosen
    // day arrives later through dayChosen.
    strip->addLookup(kDayLookup, [this](const LookupRequest& q) -> LookupAnswer {
        PCalendar1->openAt(in_t_gr, q.col, q.row);
        return std::nullopt;
    });
    // By now the cell already holds the new plant, while m_plantShown still holds the old one; the
    // handler needs both.
    strip->onChange(u"BP"_s, [this](int c, int r) { in_t_grComboChange(c, r, in_t_gr->model()->cellText(c, r)); });
    for (QcGrid* g : {in_b_gr, in_c_gr, in_d_gr}) {
        auto layout = std::make_shared<const GridLayout>(batchGridLayout(g->objectName()));
        FieldBehaviour::install(g, *layout, this, layout);
    }
    auto criteria = std::make_shared<const GridLayout>(criteriaLayout());
    FieldBehaviour::install(Ocha_gr, *criteria, this, criteria);
    for (QcGrid* g : {in_b_gr, in_c_gr}) {
        // The look is worked out from the present contents of the limits grid whenever a cell's
        // style is asked for, so it is not stored with the rows and a changed limit needs no new
        // analysis.
        g->getCellColor.add([this, g](int c, int r, QcGrid::CellStyle& st) {
            const CellLook look = recordCellLook(g, c, r);
            if (look.background.isValid())
                st.background = look.background;
            if (look.red) {
                st.foreground = QColor(Qt::red);
                st.bold = true;
            }
        });
    }
    // The guard's answer is the success of the save, so what was entered for the day shown so far
    // is stored before another is loaded.
    PCalendar1->setDayGuard([this](const QString&) { return ApprovalsCriteria_Save(); });
    // The limits are not read again, because they are kept by plant and not by day.
    connect(PCalendar1, &DateCalendar::dayChosen, this, [this](const QString&) {
        guarded([this] {
            StoredBatches_Load(true);
            Approvals_Load();
        });
    });
    // The month is padded to the six digits that the search for stored days takes: year 2024 and
    // month 3 give "202403".
    connect(PCalendar1, &QCalendarWidget::currentPageChanged, this, [this](int y, int m) {
        guarded([&] { DataDays_Mark(u"%1%2"_s.arg(y, 4, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0'))); });
    });
}

// Defined here and not in the class, because the unique_ptr to Report needs the complete type to
// delete it.
TFQCC_0017_02::~TFQCC_0017_02() = default;

// ---- context and helpers

PanelKey TFQCC_0017_02::key() const
{
    return {MyBuMunCode, MySubsiteCd, MyProductCd};
}

// The day as the strip shows it, such as "2024-05-03". The approvals are looked up by this form;
// the batch queries need it without the hyphens.
QString TFQCC_0017_02::shownDay() const
{
    return Grid_GetNamed(*in_t_gr->model(), u"출하일자"_s).trimmed();
}

// An empty plant cell counts as plant "A", so queries and saves get a plant in any case.
QString TFQCC_0017_02::shownPlant() const
{
    const QString p = Grid_GetNamed(*in_t_gr->model(), u"BP"_s).trimmed();
    return p.isEmpty() ? u"A"_s : p;
}

// Fetched anew at each use and null while there is no data module or no connection; callers have
// to test it before they use it.
qcdb::QcDatabase* TFQCC_0017_02::weighDb() const
{
    TERPSetData* dm = TERPSetData::instance();
    return dm ? dm->Bp_ADOConnection : nullptr;
}

void TFQCC_0017_02::progress(const QString& text)
{
    Panel_Message->setText(text);
    Panel_Message->show();
    // Painted at once, because the loads that follow keep the event loop busy and the text would
    // otherwise appear only when they are over.
    Panel_Message->repaint();
}

void TFQCC_0017_02::progressDone()
{
    Panel_Message->clear();
    Panel_Message->hide();
}

// ---- showing the form

void TFQCC_0017_02::firstShown()
{
    FormShow();
}

void TFQCC_0017_02::FormShow()
{
    const QDate today = QDate::currentDate();
    StartDt->setDate(today);
    EndDt->setDate(today);
    StartMon->setEditText(today.toString(u"yyyy-MM"_s));
    EndMon->setEditText(today.toString(u"yyyy-MM"_s));
    // Unreachable, the form opens empty; the message comes with the first command that needs the batches.
    TERPSetData* dm = TERPSetData::instance();
    QString why;
    if (dm)
        dm->SetWeighDb(&why);
    // Guarded apart from the loads below, so that a failure to read these two settings does not
    // keep the grids from being set up.
    guarded([this] {
        ChulhaData_Label->setText(siteValueByName(db(), MyBuMunCode, MySubsiteCd, u"출하데이타연동"_s));
        JusongTypeLabel->setText(siteValueByName(db(), MyBuMunCode, MySubsiteCd, u"배합비전송처리"_s));
    });
    // The strip comes first: shownDay and shownPlant read its cells, and the loads further down
    // depend on both.
    TopGrid_Init();
    RecordGrid_Init(in_b_gr, true);
    RecordGrid_Init(in_c_gr, false);
    GradingGrid_Init();
    CriteriaGrid_Init();
    // Called by hand because the first radio button was checked without a click, so nothing has
    // yet matched the visible fields to it.
    OchaRadioClick();
    PCalendar1->hide();
    guarded([this] {
        StoredBatches_Load(true);
        Approvals_Load();
        Criteria_Load();
    });
    Ocha_AdvPageControl->setCurrentIndex(0);
}

bool TFQCC_0017_02::closeQuery()
{
    // Brings a cell still being edited into the model; without it the save below would miss the
    // last entry.
    in_t_gr->commitEdit();
    Ocha_gr->commitEdit();
    // A failed save keeps the form open with what it holds.
    if (!ApprovalsCriteria_Save()) {
        Hint = u"종료못함"_s;
        return false;
    }
    return true;
}

void TFQCC_0017_02::TopGrid_Init()
{
    QcGridModel& t = *in_t_gr->model();
    t.beginUpdate();
    Grid_StdLook(t);
    t.options().fixedColor = recordLayout::computedColour(); // the labels grey, as the criteria's captions
    recordLayout::layOutHeader(*m_dayStrip, t);
    Grid_SetNamed(t, u"출하일자"_s, QDate::currentDate().toString(u"yyyy-MM-dd"_s));
    t.endUpdate();
    // Remembered so that in_t_grComboChange can tell a real change from the same plant chosen
    // again, and can go back to it when the save fails.
    m_plantShown = shownPlant();
    DataDays_Mark(QDate::currentDate().toString(u"yyyyMM"_s));
}

void TFQCC_0017_02::RecordGrid_Init(QcGrid* grid, bool panel)
{
    QcGridModel& g = *grid->model();
    layColumns(g, panelColumns(panel));
    g.setColWidth(0, 20);
    // "색" holds a mark for recordCellLook and nothing for the reader. It is hidden only now
    // because layColumns has just given it a width.
    if (panel)
        g.setColWidth(Grid_ColByName(g, u"색"_s), 0);
}

// This grid has no GUBUN column, which is why addRows also looks at the date and time cells to see
// whether row 1 is still free.
void TFQCC_0017_02::GradingGrid_Init()
{
    QStringList c{QString(), u"P_DATE"_s, u"P_TIME"_s};
    c << gradingColumns() << u"P_PLANT"_s;
    QcGridModel& g = *in_d_gr->model();
    layColumns(g, c);
    g.setColWidth(0, 20);
}

void TFQCC_0017_02::CriteriaGrid_Init()
{
    QcGridModel& g = *Ocha_gr->model();
    QStringList names{QString(), u"GUBUN"_s};
    names << materialColumns();
    g.beginUpdate();
    Grid_StdLook(g);
    g.setColCount(int(names.size()));
    // Row 0 holds the captions, row 1 the upper and row 2 the lower limits. limitsOf,
    // criteriaToGrid and criteriaFromGrid rely on these positions.
    g.setRowCount(3);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setColumnHeaders(names);
    g.setColWidth(0, 20);
    g.setCellText(1, 0, u"구분"_s);
    g.setCellText(1, 1, u"상한"_s);
    g.setCellText(1, 2, u"하한"_s);
    for (int c = 2; c < names.size(); ++c) {
        // Cuts the "P_" off, so P_S1 is captioned "S1".
        g.setCellText(c, 0, names[c].mid(2));
        g.setColWidth(c, 60);
        g.setAlignment(c, 0, Qt::AlignCenter);
    }
    g.endUpdate();
}

void TFQCC_0017_02::criteriaToGrid(const Criteria& c)
{
    QcGridModel& g = *Ocha_gr->model();
    const QStringList& cols = materialColumns();
    // The limits are stored by position in materialColumns(), so its order ties each value to its
    // column here and in criteriaFromGrid.
    for (int i = 0; i < cols.size(); ++i) {
        Grid_SetCellByCol(g, cols[i], 1, c.upper.value(i));
        Grid_SetCellByCol(g, cols[i], 2, c.lower.value(i));
    }
    // Keeps setChecked from starting the load connected to toggled; the one reload needed is made
    // at the end, after all three boxes are set.
    const QSignalBlocker block(PyoDataView_Check);
    // Has to be worked out before the box is set below, or the two values would always be equal.
    const bool reload = PyoDataView_Check->isChecked() != c.pvisi;
    W_SumCheckBox->setChecked(c.whap);
    PyoDataView_Check->setChecked(c.pvisi);
    Bp_SumCheckBox->setChecked(c.bphap);
    // "시방배합표시" changed by the plant's criteria shows the batches the other way.
    if (reload)
        StoredBatches_Load(true);
}

// The counterpart of criteriaToGrid: the three check boxes belong to the plant's criteria just as
// the limits do, so they are saved and restored together with them.
Criteria TFQCC_0017_02::criteriaFromGrid() const
{
    Criteria c;
    const QcGridModel& g = *Ocha_gr->model();
    const QStringList& cols = materialColumns();
    for (int i = 0; i < cols.size(); ++i) {
        c.upper[i] = Grid_GetCellByCol(g, cols[i], 1).trimmed();
        c.lower[i] = Grid_GetCellByCol(g, cols[i], 2).trimmed();
    }
    c.whap = W_SumCheckBox->isChecked();
    c.pvisi = PyoDataView_Check->isChecked();
    c.bphap = Bp_SumCheckBox->isChecked();
    return c;
}

// The upper limit comes first, then the lower; both are read from the grid as it stands, saved or
// not.
Limits TFQCC_0017_02::limitsOf(const QString& column) const
{
    const QcGridModel& g = *Ocha_gr->model();
    return {StrToFloatSafe(Grid_GetCellByCol(g, column, 1)), StrToFloatSafe(Grid_GetCellByCol(g, column, 2))};
}

// Decides background and text colour separately. Deviation rows and rows marked "*" are yellow,
// and the current cell of a focused grid turns aqua over either. Red depends only on the limits,
// so a red value stays red under the cursor. Captions and the fixed column keep their own look.
TFQCC_0017_02::CellLook TFQCC_0017_02::recordCellLook(const QcGrid* grid, int c, int r) const
{
    CellLook look;
    const QcGridModel& m = *grid->model();
    if (r < 1 || c < 1)
        return look;
    const QString gubun = Grid_GetCellByCol(m, u"GUBUN"_s, r);
    const QString col = m.columnHeaders().value(c);
    if (gubun == u"오차%"_s) {
        look.background = kRowYellow;
        if (materialColumns().contains(col)) {
            // Unmatched materials are recorded by the analysis alone and under its row numbers, so
            // they must not be looked up for the batch grid, whose rows mean something else.
            const bool unmatched = grid == in_c_gr && m_unmatched.value(r).contains(col);
            look.red = Criteria_Outside(m.cellText(c, r), unmatched, limitsOf(col));
        }
    } else if (Grid_GetCellByCol(m, u"색"_s, r) == u"*"_s) {
        look.background = kRowYellow;
    }
    if (c == m.currentCol() && r == m.currentRow() && grid->gridHasFocus())
        look.background = kAqua;
    return look;
}

// Fitting also widens columns that were set to 0, so hiding has to come after this call.
void TFQCC_0017_02::sizeColumns(QcGrid* grid)
{
    QcGridModel& g = *grid->model();
    // Every column as wide as its contents: narrower would cut the captions ("NO-배치", "AD10").
    for (int c = 1; c < g.colCount(); ++c)
        grid->fitColumnToText(c);
    g.setColWidth(0, 20);
}

// The range starts at the first name and stops before the second. If either column is not found
// the loop does not run and nothing is hidden. Row 0 is left out of the sum because it holds
// captions.
void TFQCC_0017_02::hideZeroColumns(QcGrid* grid, const QString& from, const QString& beforeColumn)
{
    QcGridModel& g = *grid->model();
    const int first = Grid_ColByName(g, from), last = Grid_ColByName(g, beforeColumn);
    for (int c = first; c >= 0 && c < last; ++c) {
        double sum = 0;
        for (int r = 1; r < g.rowCount(); ++r)
            sum += StrToFloatSafe(g.cellText(c, r));
        if (sum == 0)
            g.setColWidth(c, 0);
    }
}

// Appends rows given as column name and value, matched by the grid's headers. Names the grid does
// not have are skipped, so a record may carry more fields than are shown.
void TFQCC_0017_02::addRows(QcGridModel& g, const QList<RowCells>& rows)
{
    const QStringList& headers = g.columnHeaders();
    for (const RowCells& cells : rows) {
        // Data row 1 is reused while it is still empty.
        int row = g.rowCount() - 1;
        // A freshly laid grid has one empty data row; writing the first record into it avoids a
        // blank line at the top. GUBUN, the first column and P_TIME must all be empty for the row
        // to count as free.
        if (!(row == 1 && Grid_GetCellByCol(g, u"GUBUN"_s, 1).isEmpty() && g.cellText(1, 1).isEmpty() &&
              Grid_GetCellByCol(g, u"P_TIME"_s, 1).isEmpty())) {
            g.setRowCount(g.rowCount() + 1);
            row = g.rowCount() - 1;
        }
        for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
            const int c = int(headers.indexOf(it.key()));
            // Leaves out unknown names, for which indexOf gives -1, and the fixed column 0.
            if (c > 0)
                g.setCellText(c, row, it.value());
        }
    }
}

// ---- stored batches

void TFQCC_0017_02::DataDays_Mark(const QString& month)
{
    qcdb::QcDatabase* w = weighDb();
    if (!w)
        return;
    QTextCharFormat green;
    green.setBackground(QColor(50, 205, 50));
    for (const QString& d : storedDays(*w, month)) {
        const QDate day = QDate::fromString(d, u"yyyyMMdd"_s);
        if (day.isValid() && !m_approvedMarks.contains(day))
            PCalendar1->setDateTextFormat(day, green);
    }
}

// Reads the batches of the shown day and plant into the batch grid, and their gradings into the
// grading grid. With refreshLists the plan numbers in both combo boxes are read again too; the
// filter box passes false, as its own list is in use at that moment.
void TFQCC_0017_02::StoredBatches_Load(bool refreshLists)
{
    progress(u"저장된 데이타를 불러오는 중입니다."_s);
    // Both grids are emptied before the database is tested, so without a connection they stay
    // empty and do not go on showing another day's batches.
    RecordGrid_Init(in_b_gr, true);
    GradingGrid_Init();
    qcdb::QcDatabase* w = weighDb();
    if (!w) {
        progressDone();
        return;
    }
    // The weighing data is asked for by the day without hyphens: "2024-05-03" becomes "20240503".
    const QString day = QString(shownDay()).remove(u'-');
    const QString plant = shownPlant();
    const Query q = storedBatchesQuery(day, plant, YnoCombo1->currentText(), panelSortOf(chosenItem(SortRadio)));
    const QList<BatchFields> batches = batchRows(qcdb::selectColumns(*w, q.sql, q.binds));
    if (refreshLists) {
        const QStringList plans = planNumbers(*w, day, plant);
        for (QComboBox* box : {YnoCombo, YnoCombo1}) {
            const int index = box->currentIndex();
            const QSignalBlocker block(box);
            box->clear();
            box->addItem(u"전체"_s);
            box->addItems(plans);
            // On the first fill the box had no entry and its index was -1, so "전체" at index 0 is
            // chosen.
            box->setCurrentIndex(index >= 0 && index < box->count() ? index : 0);
        }
    }
    QcGridModel& b = *in_b_gr->model();
    QcGridModel& d = *in_d_gr->model();
    b.beginUpdate();
    d.beginUpdate();
    const QStringList bCols = b.columnHeaders();
    // The columns from P_MOS1 up to, but not including, P_PLANT. Date and time are left out on
    // purpose: they would differ from batch to batch and give each one a row in the grading grid.
    const QStringList gradingCompared = [&] {
        QStringList c = d.columnHeaders();
        return c.mid(c.indexOf(u"P_MOS1"_s), c.indexOf(u"P_PLANT"_s) - c.indexOf(u"P_MOS1"_s));
    }();
    const bool specified = PyoDataView_Check->isChecked();
    const PanelLayout layout = panelLayout(bCols);
    RowCells lastGrading;
    const int m = int(batches.size());
    // The writer is told the full number of rows in advance. It depends on the check box, since a
    // batch takes a different number of rows with the specified mix shown.
    BatchRowWriter bRows(b, qsizetype(m) * panelRowCount(specified));
    QList<GridRow> rows;
    for (int n = 0; n < m; ++n) {
        // Repainting for every batch would slow a large day down. The count shows 1, 101, 201 and
        // so on.
        if (n % 100 == 0) {
            Panel_Message->setText(u"%1 / %2  데이타를 불러오는 중입니다."_s.arg(n + 1).arg(m));
            Panel_Message->repaint();
        }
        const BatchFields& rec = batches[n];
        PanelBatch_GridRows(rec, layout, specified, &rows);
        bRows.append(rows);
        // The batch is compared with the last grading written, so a run of batches with equal
        // values gives one row, that of the first of them.
        if (Grading_Changed(rec, lastGrading, gradingCompared)) {
            RowCells g;
            for (const QString& c : d.columnHeaders())
                if (!c.isEmpty() && rec.contains(c))
                    g.insert(c, rec.value(c));
            addRows(d, {g});
            lastGrading = g;
        }
    }
    // Finished while updates are still held back, so the grid is refreshed once, with all its rows
    // in place.
    bRows.finish();
    b.endUpdate();
    d.endUpdate();
    b.setCurrentCell(1, b.rowCount() - 1);
    // The order matters: fit the columns, store the widths, and only then hide. Stored after the
    // hiding, the widths of the date, the mark and the all-zero columns would be 0.
    sizeColumns(in_b_gr);
    Grid_SetColWidthByName(b, u"P_PANNAP"_s, 140, 0);
    Grid_SaveColWidths(b);
    Grid_SetColWidthByName(b, u"P_DATE"_s, 0, 0);
    Grid_SetColWidthByName(b, u"색"_s, 0, 0);
    hideZeroColumns(in_b_gr, u"P_S1"_s, u"P_PLANT"_s);
    sizeColumns(in_d_gr);
    Grid_SaveColWidths(d);
    Grid_SetColWidthByName(d, u"P_DATE"_s, 0, 0);
    hideZeroColumns(in_d_gr, u"P_MOS1"_s, u"P_PLANT"_s);
    progressDone();
}

void TFQCC_0017_02::Load_BtnClick()
{
    progress(u"데이타를 불러오고 있습니다. 잠시만 기다려주세요...."_s);
    guarded([this] {
        // Only the controller file is stored; the other sources' rows would give way to the stored day at once.
        qcdb::QcDatabase* w = weighDb();
        if (!w) {
            MessageBox::info(this, u"계량데이타 데이타베이스 연결오류"_s, u"알림"_s);
            return;
        }
        // Only this one setting imports a file. With another the stored day is simply read again
        // below.
        if (JusongTypeLabel->text() == u"무한4000"_s) {
            const erpdb::BatchKeys keys = erpdb::batchKeys(shownDay(), Grid_GetNamed(*in_t_gr->model(), u"BP"_s));
            erpdb::ControllerFile file;
            if (!erpdb::controllerFileSettings(IniPath, keys.plantCell, &file)) {
                progressDone();
                MessageBox::show(this, u"판넬데이타경로를 먼저 설정하세요! 관리자에게 문의 하세요!"_s, u"오류"_s,
                                 MessageBox::Buttons::Ok, 0, MessageBox::Icon::Warning);
                return;
            }
            erpdb::BatchImportContext ctx;
            ctx.buMunCode = MyBuMunCode;
            ctx.subsiteCd = MySubsiteCd;
            ctx.naming = erpdb::batchNaming(SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, QString(),
                                                             u"레미콘판넬자료관리불러오기옵션"_s, QString()));
            // The ERP connection is opened only when the naming option calls for something other
            // than the controller's own names; otherwise ctx.erp is not set here.
            if (ctx.naming != erpdb::BatchNaming::Controller) {
                TERPSetData* dm = TERPSetData::instance();
                dm->SetErp_Database(MyBuMunCode, MySubsiteCd);
                ctx.erp = dm->Erp_DataBase;
            }
            ctx.tempIniFolder = TempIniPath;
            ctx.progress = [this](int n, int count) {
                // Reports the batches 1, 101, 201 and so on, and also the last one, so that the
                // count ends at the full number.
                if (n % 100 == 1 || n == count) {
                    Panel_Message->setText(u"%1 / %2"_s.arg(n).arg(count));
                    Panel_Message->repaint();
                }
            };
            const erpdb::BatchImportResult r = erpdb::importControllerDay(*w, file, keys, ctx);
            if (!r.ok) {
                // The progress line is taken away before the message box opens, or it would still
                // claim to be loading behind it.
                progressDone();
                MessageBox::show(this, r.message, r.caption, MessageBox::Buttons::Ok, 0, MessageBox::Icon::Warning);
            }
        }
    });
    // Repeated here because the guarded block can also end early, by a return or an error, with
    // the line still showing.
    progressDone();
    // Runs after a failed import as well, so the grids show what is stored in any case. The first
    // six digits of the day, such as "202405", name the month to mark.
    guarded([this] {
        DataDays_Mark(QString(shownDay()).remove(u'-').left(6));
        StoredBatches_Load(true);
    });
}

// ---- header strip

void TFQCC_0017_02::PCalendar1DaySelect(const QDate& day)
{
    // The calendar is opened at the day cell, column 1 of row 0, so that a day set from code takes
    // the same way through the guard and dayChosen as one that is clicked.
    PCalendar1->openAt(in_t_gr, 1, 0);
    PCalendar1->chooseDay(day);
}

void TFQCC_0017_02::choosePlant(const QString& plant)
{
    // Column 3 of row 0 is the plant cell. The cell itself is written by the handler, once the
    // save has succeeded.
    in_t_grComboChange(3, 0, plant);
}

void TFQCC_0017_02::in_t_grComboChange(int col, int row, const QString& text)
{
    QcGridModel& t = *in_t_gr->model();
    if (text == m_plantShown)
        return;
    // The plant shown so far keeps its approvals and criteria; a failed save keeps it shown.
    t.setCellText(col, row, m_plantShown);
    if (!ApprovalsCriteria_Save()) {
        // Signals are held while the edit is dropped, so that the withdrawal is not taken for
        // another change of plant.
        const QSignalBlocker block(in_t_gr);
        in_t_gr->cancelEdit();
        return;
    }
    t.setCellText(col, row, text);
    // Set before the loads, so the new plant counts as shown even if one of them fails.
    m_plantShown = text;
    guarded([this] {
        StoredBatches_Load(true);
        Criteria_Load();
        Approvals_Load();
    });
}

void TFQCC_0017_02::setSortItem(const QString& item)
{
    chooseItem(SortRadio, item);
}

void TFQCC_0017_02::setAnalysisView(const QString& item)
{
    chooseItem(OchaRadio, item);
}

QString TFQCC_0017_02::analysisViewItem() const
{
    return chosenItem(OchaRadio);
}

// ---- analysis

void TFQCC_0017_02::OchaRadioClick()
{
    // The per-batch view can be narrowed by plan number, the daily view takes two dates and the
    // monthly one two months. The remaining views use just the shown day, so none of the three
    // fields is visible. Adding up the plants is offered for the period views only.
    const AnalysisView v = analysisViewOf(chosenItem(OchaRadio));
    YnoPanel->setVisible(v == AnalysisView::PerBatch);
    KikanGroup->setVisible(v == AnalysisView::PerDay);
    MonthGroup->setVisible(v == AnalysisView::PerMonth);
    Bp_SumCheckBox->setVisible(isPeriodView(v));
}

void TFQCC_0017_02::StartMonDropDown(QComboBox* box)
{
    if (box->currentText().trimmed().isEmpty())
        box->setEditText(QDate::currentDate().toString(u"yyyy-MM"_s));
    // Saved before clear() empties the list. A month that is not among the new items gives index
    // -1, and setEditText then still puts the typed text back.
    const QString text = box->currentText();
    const QSignalBlocker block(box);
    box->clear();
    box->addItems(monthItems(text));
    box->setCurrentIndex(box->findText(text));
    box->setEditText(text);
}

void TFQCC_0017_02::SpeedButton2Click()
{
    progress(u"오차를 분석중입니다."_s);
    RecordGrid_Init(in_c_gr, false);
    // The entries are keyed by row number, so they are worthless once the rows are gone and would
    // turn cells of the next analysis red.
    m_unmatched.clear();
    guarded([this] {
        qcdb::QcDatabase* w = weighDb();
        // Thrown inside guarded, so it is handled like any other database error and progressDone
        // below still runs.
        if (!w)
            throw qcdb::DbError(u"계량데이타 데이타베이스 연결오류"_s);
        AnalysisRequest r;
        r.view = analysisViewOf(chosenItem(OchaRadio));
        r.day = QString(shownDay()).remove(u'-');
        r.plant = shownPlant();
        r.planNo = YnoCombo->currentText();
        if (r.view == AnalysisView::PerDay) {
            r.from = StartDt->date().toString(u"yyyyMMdd"_s);
            r.to = EndDt->date().toString(u"yyyyMMdd"_s);
        } else if (r.view == AnalysisView::PerMonth) {
            r.from = monthStart(StartMon->currentText());
            r.to = monthEnd(EndMon->currentText());
        }
        r.allPlants = Bp_SumCheckBox->isChecked();
        // Whether day sums are kept is asked only for the period views; for the others the
        // condition ends before the database is reached.
        r.daySums = isPeriodView(r.view) && erpdb::batchDaySumsKept(*w);
        const Query q = analysisQuery(r);
        QList<BatchFields> records = batchRows(qcdb::selectColumns(*w, q.sql, q.binds));
        // Where the view has a total, it is added as the last record and goes through the same
        // loop, so its deviations are worked out like those of the others.
        if (const std::optional<Query> total = totalQuery(r)) {
            const QList<BatchFields> t = batchRows(w->select(total->sql, total->binds));
            if (!t.isEmpty())
                records << t.first();
        }
        QcGridModel& c = *in_c_gr->model();
        const QStringList cols = c.columnHeaders();
        const bool waterSum = W_SumCheckBox->isChecked();
        c.beginUpdate();
        const int m = int(records.size());
        // Each record takes three rows: 40 records need 120.
        BatchRowWriter cRows(c, qsizetype(m) * 3);
        QList<GridRow> rows;
        QSet<QString> unmatched;
        for (int n = 0; n < m; ++n) {
            if (n % 100 == 0) {
                Panel_Message->setText(u"%1 / %2  오차분석 중입니다."_s.arg(n + 1).arg(m));
                Panel_Message->repaint();
            }
            Batch_AnalyseGrid(records[n], cols, waterSum, &rows, &unmatched);
            cRows.append(rows);
            // Stored under the last row just written, the one whose deviations recordCellLook
            // checks against the set. Rows without an entry have nothing unmatched.
            if (!unmatched.isEmpty())
                m_unmatched.insert(cRows.lastRow(), unmatched);
        }
        cRows.finish();
        c.endUpdate();
        sizeColumns(in_c_gr);
        Grid_SaveColWidths(c);
        // Outside the period views all rows belong to the shown day, so the date would only repeat
        // itself.
        if (!isPeriodView(r.view))
            Grid_SetColWidthByName(c, u"P_DATE"_s, 0, 0);
        hideZeroColumns(in_c_gr, u"P_S1"_s, u"P_PLANT"_s);
    });
    progressDone();
}

// ---- approvals and criteria

void TFQCC_0017_02::Approvals_Load()
{
    for (QPushButton* b : KuljaeBtn)
        b->setEnabled(true);
    // The qualified name is needed: inside the class the plain one means this method, which takes
    // no arguments. The same goes for Criteria_Load and ApprovalsCriteria_Save.
    m_approvals = batchpanel::Approvals_Load(db(), key(), shownDay(), shownPlant());
    for (int n = 0; n < kApprovers; ++n) {
        KuljaeEdit[n]->setText(m_approvals.text[n]);
        KuljaeEdit[n]->setToolTip(m_approvals.stamp[n]);
    }
    Approvals_Refresh();
}

void TFQCC_0017_02::Criteria_Load()
{
    // The loaded limits go through criteriaToGrid, which may read the batches again when the
    // plant's setting for the specified mix differs from the check box.
    if (const std::optional<Criteria> c = batchpanel::Criteria_Load(db(), key(), shownPlant()))
        criteriaToGrid(*c);
}

// Brings the buttons in line with the stamps, and must be called after every change to
// m_approvals.stamp. A stamped box cannot be approved twice, and with enough stamps the day is
// locked against loading and deleting. Withdrawing a stamp unlocks it again by the same way.
void TFQCC_0017_02::Approvals_Refresh()
{
    for (int n = 0; n < kApprovers; ++n) {
        m_approvals.text[n] = KuljaeEdit[n]->text();
        KuljaeBtn[n]->setEnabled(m_approvals.stamp[n].isEmpty());
        KuljaeEdit[n]->setToolTip(m_approvals.stamp[n]);
    }
    // If the count cannot be read, the one from the last successful read stays in force.
    guarded([this] { m_decideCount = decideCount(db(), MyBuMunCode, MySubsiteCd); });
    const bool locked = approvalsComplete(m_approvals.stamped(), m_decideCount);
    Load_Btn->setEnabled(!locked);
    Del_Btn->setEnabled(!locked);
    if (locked)
        markApprovedDay();
}

void TFQCC_0017_02::markApprovedDay()
{
    const QDate day = QDate::fromString(shownDay(), u"yyyy-MM-dd"_s);
    // A day without a background has no mark for stored batches and is not turned yellow either.
    if (!day.isValid() || PCalendar1->dateTextFormat(day).background().style() == Qt::NoBrush)
        return;
    QTextCharFormat yellow;
    yellow.setBackground(QColor(Qt::yellow));
    PCalendar1->setDateTextFormat(day, yellow);
    // Kept so that DataDays_Mark leaves the day yellow when the calendar returns to its month.
    if (!m_approvedMarks.contains(day))
        m_approvedMarks << day;
}

// Stores the approvals and limits under the day and plant the strip shows at this moment, so
// callers must run it before they change either. It returns false on failure, and the callers then
// stay where they are.
bool TFQCC_0017_02::ApprovalsCriteria_Save()
{
    for (int n = 0; n < kApprovers; ++n)
        m_approvals.text[n] = KuljaeEdit[n]->text();
    Ocha_gr->commitEdit();
    SaveResult r;
    // There are two ways to fail: an error thrown on the way makes guarded return false, while a
    // save that was carried out but refused is reported through its result below.
    if (!guarded([&] {
            r = batchpanel::ApprovalsCriteria_Save(db(), XmlPath, key(), shownDay(), shownPlant(), m_approvals,
                                                   criteriaFromGrid());
        }))
        return false;
    return !MessageBox::saveFailure(this, r);
}

void TFQCC_0017_02::KuljaeEditEnter(int box)
{
    // Not reset when the focus leaves the field, since pressing "결재취소" takes the focus away and
    // still needs to know the box.
    m_cancelBox = box;
}

void TFQCC_0017_02::KuljaeEditKeyPress(int box)
{
    QLineEdit* edit = KuljaeEdit[box - 1];
    // The field gets both values joined by a slash. Prn_BtnClick looks for that slash to tell
    // whether an approver was chosen, so the form of the text matters. Without an answer the field
    // stays as it was.
    if (const LookupAnswer a = fieldLookups::askFromEdit(this, edit, approverLookup()))
        edit->setText(a->value(u"MER"_s) + u'/' + a->value(u"MER_CD"_s));
}

// True only when the staff member entered in the box confirms with the password. A database error,
// an unknown code and a cancelled dialog all give false, and the callers then change nothing.
bool TFQCC_0017_02::askPassword(int box)
{
    const QString code = m_approvals.staffCode(box - 1);
    std::optional<QString> password;
    if (!guarded([&] { password = staffPassword(db(), MyBuMunCode, MySubsiteCd, code); }))
        return false;
    // A staff code the register does not know is refused, rather than asking for an empty password.
    if (!password) {
        MsgBox_Top(u"결재자를 등록된 직원에서 선택하세요"_s, u"확인"_s, MessageBox::Buttons::Ok, u"TOP"_s);
        return false;
    }
    TFPW pw(this);
    pw.Hint = *password;
    return ExecDialog(&pw) == QDialog::Accepted;
}

void TFQCC_0017_02::KuljaeBtn1Click(int box)
{
    // Taken from the field first, because the staff code is read from m_approvals and the user may
    // have changed the name since the last refresh.
    m_approvals.text[box - 1] = KuljaeEdit[box - 1]->text();
    if (m_approvals.staffCode(box - 1).isEmpty())
        return;
    if (!askPassword(box))
        return;
    // The stamp is set before the refresh, which disables the button and locks the day if this was
    // the last approval needed; the save then stores it.
    m_approvals.stamp[box - 1] = Now().toString(u"yyyy-MM-dd HH:mm:ss"_s);
    Approvals_Refresh();
    if (!ApprovalsCriteria_Save())
        return; // said once; the stamp stays in its box and goes with the next save
    MsgBox_Top(u"결재가 되었습니다."_s, u"확인"_s, MessageBox::Buttons::Ok, u"TOP"_s);
}

void TFQCC_0017_02::CancelButtonClick()
{
    // Boxes are counted from 1, so a lower value means that no approval field has had the focus
    // yet.
    if (m_cancelBox < 1) {
        MsgBox_Top(u"결재란을 선택후에 취소하세요"_s, u"확인"_s, MessageBox::Buttons::Ok, u"TOP"_s);
        return;
    }
    const int n = m_cancelBox - 1;
    if (m_approvals.stamp[n].isEmpty())
        return;
    m_approvals.text[n] = KuljaeEdit[n]->text();
    // Only the approver takes an approval back.
    if (!askPassword(m_cancelBox))
        return;
    const QString before = m_approvals.stamp[n];
    // Clearing the stamp and refreshing enables the box's button again and unlocks loading and
    // deleting if too few approvals remain. The save afterwards stores the withdrawal.
    m_approvals.stamp[n].clear();
    Approvals_Refresh();
    ApprovalsCriteria_Save();
    Q_UNUSED(before);
}

// ---- print, export, delete, settings

void TFQCC_0017_02::Prn_BtnClick()
{
    QcGrid* grid = nullptr;
    QString title;
    // The numbers follow the order in which the constructor adds the tabs; a tab put in between
    // would print the wrong grid.
    switch (Ocha_AdvPageControl->currentIndex()) {
    case 0:
        grid = in_b_gr;
        title = u"구    분:판넬재료량"_s;
        break;
    case 1:
        grid = in_d_gr;
        title = u"구    분:입도/표면수"_s;
        break;
    case 2:
        grid = in_c_gr;
        title = u"구    분:오차분석자료("_s + chosenItem(OchaRadio) + u")"_s;
        break;
    default:
        break;
    }
    // The criteria tab has no rows to print.
    if (!grid || Grid_GetCellByCol(*grid->model(), u"P_DATE"_s, 1).isEmpty()) {
        MessageBox::info(this, u"출력할 자료가 업습니다!"_s);
        return;
    }
    QcGridModel& g = *grid->model();
    frxUserDataSet1_QCC_0017_02->rangeEndCount = g.rowCount();
    // Starts at row 1, past the captions. The cells are read from the grid by field name while the
    // report runs, so nothing is copied beforehand.
    frxUserDataSet1_QCC_0017_02->walkRows(
        1, [grid](int row, const QString& field) -> QVariant { return Grid_GetCellByCol(*grid->model(), field, row); });
    // Only texts with a slash, the form the approver list writes, are printed; a name typed
    // without one is left out.
    QStringList approvers;
    for (int n = 0; n < 4; ++n)
        if (KuljaeEdit[n]->text().contains(u'/'))
            approvers << KuljaeEdit[n]->text();
    // One empty entry keeps the list passed to the print from being empty.
    if (approvers.isEmpty())
        approvers << QString();
    const QStringList header{title, u"출하일자:"_s + shownDay() + u"  B/P : "_s + shownPlant()};
    Grid_PrintReport(MyBuMunCode, MySubsiteCd, kPrintName, header, g, *frxReport1, frxUserDataSet1_QCC_0017_02, 0, 0, 0,
                     0, approvers);
}

void TFQCC_0017_02::ExSave_BtnClick()
{
    const QString file = SaveDialog1(this);
    if (file.isEmpty())
        return;
    // The extension is added before the suffixes: "day" gives "day.csv", "day_분석자료.csv" and
    // "day_입도표면수.csv".
    const QString name = QFileInfo(file).suffix().isEmpty() ? file + u".csv"_s : file;
    QString error;
    const QList<QPair<QcGrid*, QString>> files{
        {in_b_gr, name}, {in_c_gr, withSuffix(name, u"_분석자료"_s)}, {in_d_gr, withSuffix(name, u"_입도표면수"_s)}};
    // Stops at the first file that cannot be written and shows its error; files written before it
    // stay.
    for (const auto& [grid, path] : files)
        if (!Grid_SaveToCsv(*grid->model(), path, {}, &error)) {
            MessageBox::info(this, error);
            return;
        }
}

void TFQCC_0017_02::Del_BtnClick()
{
    const QString link = ChulhaData_Label->text();
    if (link != u"SQL"_s && link != u"INTERBASE"_s) {
        MessageBox::info(this, u"Tarvo ERP, 영업출하 시스템만 지원됩니다. 관리자에게 문의 바랍니다."_s);
        return;
    }
    qcdb::QcDatabase* w = weighDb();
    if (!w)
        return;
    if (MessageBox::askYesNo(this, u"B/P 재료량을 영구 삭제하시겠습니까?"_s, u"경고"_s) != MessageBox::Yes)
        return;
    TFQCC_0017_01_DEL dlg(this);
    // Both dates start at the shown day, so confirming without a change concerns that day alone.
    const QDate day = QDate::fromString(shownDay(), u"yyyy-MM-dd"_s);
    dlg.DTP_ChulHaDate1->setDate(day.isValid() ? day : QDate::currentDate());
    dlg.DTP_ChulHaDate2->setDate(day.isValid() ? day : QDate::currentDate());
    if (ExecDialog(&dlg) != QDialog::Accepted)
        return;
    const QDate from = dlg.DTP_ChulHaDate1->date(), to = dlg.DTP_ChulHaDate2->date();
    guarded([&] {
        // A day whose approvals are complete keeps its batches; only this plant's batches of the department go.
        const QStringList locked =
            completeDays(db(), key(), shownPlant(), from.toString(u"yyyy-MM-dd"_s), to.toString(u"yyyy-MM-dd"_s),
                         decideCount(db(), MyBuMunCode, MySubsiteCd));
        // One completed day refuses the whole period, and the dates found are named; nothing is
        // deleted in part.
        if (!locked.isEmpty()) {
            MessageBox::info(this, u"결재가 완료된 일자가 있어 삭제할 수 없습니다: "_s + locked.join(u", "_s));
            return;
        }
        // The same two dates are used in two forms: with hyphens for the approvals above, without
        // them for the batches here. The reload then shows what is left.
        StoredBatches_Delete(*w, MyBuMunCode, shownPlant(), from.toString(u"yyyyMMdd"_s), to.toString(u"yyyyMMdd"_s));
        StoredBatches_Load(true);
    });
}

void TFQCC_0017_02::Option_BtnClick()
{
    TFB_BSCONFIG::OpenFor(this, 0);
}
