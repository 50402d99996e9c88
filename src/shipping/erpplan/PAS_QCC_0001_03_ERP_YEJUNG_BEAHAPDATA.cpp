/*
 * Shows the planned mixes of a shipping day in a read-only grid and, for the selected row, looks
 * up the mix reports sent during the past year. Query_MasterActive does each load: it reads the
 * plan with the slot list in m_slots, fills Query_Master, which the grid displays, and shows the
 * code basis that came with the plan. The ERP database and the slot list must therefore be ready
 * first, which firstShown and MyFormCurrenDataLoad see to. A new date or sort order repeats just
 * the load.
 */
#include "shipping/erpplan/PAS_QCC_0001_03_ERP_YEJUNG_BEAHAPDATA.h"

#include "framework/FormParts.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/TERPSetData.h"
#include "framework/core/Utilities.h"
#include "lookups/ShownList.h"
#include "qcdb/core/QcDatabase.h"
#include "shipping/erpgrid/ErpGrid.h"
#include "shipping/erpgrid/PlanMixGrid.h"
#include "shipping/erpgrid/core/ErpRows.h"
#include "shipping/erpplan/core/PlannedMix.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace shipping;
using erpgrid::ErpColumn;
using erpgrid::ErpField;
using erpgrid::ErpRows;

namespace {

const QString kPlannedMixCaption = QStringLiteral("예정배합표");
const QString kFloatFormat = QStringLiteral("#,###.###");

// The grid's columns in order, with their captions where they differ from the field.
erpgrid::ErpColumns plannedMixGridColumns()
{
    // Each entry holds field name, caption and width as text. An empty caption means that the
    // field name is the title: S1 is headed "S1", while G1 is headed "25G".
    static const char* const columns[][3] = {
        {"예정번호", "예정No", "50"},
        {"거래처명", "", "150"},
        {"납품처명", "", "150"},
        {"규격명", "", "90"},
        {"WB", "W/B", "50"},
        {"WC", "W/C", "50"},
        {"SA", "S/a", "50"},
        {"설계번호", "", "90"},
        {"제품코드2", "제품코드", "60"},
        {"설계코드", "", "60"},
        {"C1", "시멘트1", "60"},
        {"C2", "시멘트2", "60"},
        {"C3", "시멘트3", "60"},
        {"W1", "물", "50"},
        {"W2", "회수수", "50"},
        {"S1", "", "50"},
        {"S2", "", "50"},
        {"S3", "", "50"},
        {"G1", "25G", "50"},
        {"G2", "40G", "50"},
        {"G3", "20G", "50"},
        {"G4", "13G", "50"},
        {"B1", "혼화재1", "60"},
        {"B2", "혼화재2", "60"},
        {"B3", "혼화재3", "60"},
        {"AD1", "", "50"},
        {"AD2", "", "50"},
        {"AD3", "", "50"},
        {"AD4", "", "50"},
        {"AD5", "", "50"},
        {"AD6", "", "50"},
        {"시멘트종류1", "", "100"},
        {"시멘트종류2", "", "100"},
        {"혼화재료1", "", "100"},
        {"혼화재료2", "", "100"},
        {"혼화제명", "", "90"},
        {"콘크리트구분", "", "100"},
        {"공기량기준", "", "80"},
    };
    erpgrid::ErpColumns out;
    for (const auto& c : columns) {
        ErpColumn col;
        col.fieldName = QString::fromUtf8(c[0]);
        col.title = QString::fromUtf8(c[1]).isEmpty() ? col.fieldName : QString::fromUtf8(c[1]);
        col.width = QString::fromLatin1(c[2]).toInt();
        col.readOnly = true;
        out << col;
    }
    return out;
}

// The rows' fields: the mix columns and the quantities are numbers, the view's other columns texts.
QList<ErpField> plannedMixFields(const qcdb::RowSet& rs)
{
    static const QStringList numbers = [] {
        QStringList n = plannedMixValueColumns();
        // The product code is among the mix's value columns but is taken out here, so that it
        // stays text and gets no number format.
        n.removeAll(QStringLiteral("제품코드2"));
        n << QStringLiteral("예정량") << QStringLiteral("출하량");
        return n;
    }();
    QList<ErpField> fields;
    // The fields are built in the order of the result's columns, because the rows are handed to
    // openWith as they came and have to line up with them.
    for (const QString& name : rs.columns) {
        ErpField f;
        f.name = name;
        // Case is ignored, so a column delivered as "wb" still counts as the number WB.
        if (numbers.contains(name, Qt::CaseInsensitive)) {
            f.type = erpgrid::FieldType::Float;
            f.displayFormat = kFloatFormat;
        }
        f.readOnly = true;
        fields << f;
    }
    return fields;
}

} // namespace

TFQCC_0001_03_ERP_YEJUNG_BEAHAPDATA::TFQCC_0001_03_ERP_YEJUNG_BEAHAPDATA(QWidget* parent) : TFmProgram(parent)
{
    setObjectName(QStringLiteral("TFQCC_0001_03_ERP_YEJUNG_BEAHAPDATA"));
    setWindowTitle(kPlannedMixCaption);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    formParts::ToolRow tools(this);
    tools.label(QStringLiteral("출하일자"));
    DTP_ChulHaDate = tools.add(planMixDatePicker(this));
    tools.label(QStringLiteral("정렬기준"));
    SortCbo = tools.add(new QComboBox);
    SortCbo->setObjectName(QStringLiteral("SortCbo"));
    SortCbo->addItems(plannedMixSortChoices());
    SortCbo->setCurrentIndex(0);
    tools.label(QStringLiteral("코드기준"));
    // A label and not a choice: the basis comes with the loaded plan, and Query_MasterActive
    // writes it here.
    CodeKijunLabel = tools.add(new QLabel);
    CodeKijunLabel->setObjectName(QStringLiteral("CodeKijunLabel"));
    CodeKijunLabel->setMinimumWidth(70);
    Btn_OrdLoad = tools.button("Btn_OrdLoad", QStringLiteral("배합보고서발송현황"));
    SpeedButton1 = tools.button("SpeedButton1", QStringLiteral("닫기"));
    tools.stretch();
    layout->addWidget(tools.widget());

    Query_Master = new ErpRows(this);
    Query_Master->setObjectName(QStringLiteral("Query_Master"));
    DBGrid1 = new erpgrid::ErpGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setColumns(plannedMixGridColumns());
    DBGrid1->setRows(Query_Master);
    DBGrid1->setReadOnly(true);
    layout->addWidget(DBGrid1, 1);
    N1 = planMixFieldChooserAction(DBGrid1);

    connect(N1, &QAction::triggered, this, [this] { N1Click(); });
    // Date and sort changes are ignored while the form is hidden. The first load belongs to
    // firstShown, which fetches the slot list beforehand.
    connect(DTP_ChulHaDate, &QDateEdit::dateChanged, this, [this] {
        if (isVisible())
            guarded([this] { Query_MasterActive(); });
    });
    connect(SortCbo, &QComboBox::currentIndexChanged, this, [this] {
        if (isVisible())
            guarded([this] { Query_MasterActive(); });
    });
    connect(Btn_OrdLoad, &QPushButton::clicked, this, [this] { Btn_OrdLoadClick(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { close(); });
}

TFQCC_0001_03_ERP_YEJUNG_BEAHAPDATA::~TFQCC_0001_03_ERP_YEJUNG_BEAHAPDATA()
{
    // Both objects are children of the form and are deleted after this body, so the grid lets go
    // of the rows while they still exist.
    DBGrid1->setRows(nullptr);
}

qcdb::QcDatabase& TFQCC_0001_03_ERP_YEJUNG_BEAHAPDATA::erp()
{
    return TERPSetData::erp();
}

void TFQCC_0001_03_ERP_YEJUNG_BEAHAPDATA::slotListLoad()
{
    // The plant rules of the default list follow the site's options and short name.
    m_slots = Bom_SymbolList(erp(), QStringLiteral("레미콘"), QString(), MySubsiteCd,
                             mixSlotOptions(db(), MyBuMunCode, MySubsiteCd, MySubsiteNm));
}

void TFQCC_0001_03_ERP_YEJUNG_BEAHAPDATA::firstShown()
{
    guarded([this] {
        if (TERPSetData* dm = TERPSetData::instance())
            dm->SetErp_Database(MyBuMunCode, MySubsiteCd);
        // The order matters: the load below passes m_slots on, so the list has to be filled by
        // then. The stored grid settings are applied last, once the rows are in.
        slotListLoad();
        m_productClass = QStringLiteral("3");
        Query_MasterActive();
        planMixFieldSettings(kPlannedMixCaption, DBGrid1, false);
    });
}

// Repeats the loading part of firstShown for the present department and site. Product class and
// grid settings are left alone, so columns the user has arranged stay as they are.
void TFQCC_0001_03_ERP_YEJUNG_BEAHAPDATA::MyFormCurrenDataLoad()
{
    guarded([this] {
        if (TERPSetData* dm = TERPSetData::instance())
            dm->SetErp_Database(MyBuMunCode, MySubsiteCd);
        slotListLoad();
        Query_MasterActive();
    });
}

void TFQCC_0001_03_ERP_YEJUNG_BEAHAPDATA::Query_MasterActive()
{
    // An empty product class falls back to the value firstShown sets, so a load that comes before
    // it reads the same plan.
    const PlannedMixContext ctx{MyBuMunCode, MySubsiteCd,
                                m_productClass.isEmpty() ? QStringLiteral("3") : m_productClass};
    const PlannedMixTable t = PlannedMix_Load(erp(), ctx, DTP_ChulHaDate->date().toString(QStringLiteral("yyyy-MM-dd")),
                                              SortCbo->currentText(), m_slots);
    // The rows already fetched are put in as they are, together with field descriptions made from
    // the same result.
    Query_Master->openWith(plannedMixFields(t.rows), t.rows.rows);
    // plannedMixFields builds the fields anew for each load and gives them no label, so these are
    // set again every time. They match the captions in the column table.
    const struct
    {
        const char* field;
        const char* label;
    } labels[] = {{"WC", "W/C"}, {"WB", "W/B"}, {"SA", "S/a"}, {"G1", "25G"},
                  {"G2", "40G"}, {"G3", "20G"}, {"G4", "13G"}};
    for (const auto& l : labels)
        Query_Master->setFieldLabel(QString::fromUtf8(l.field), QString::fromUtf8(l.label));
    Query_Master->first();
    // A plan that names no basis is shown as going by "설계코드".
    CodeKijunLabel->setText(t.codeBasis.isEmpty() ? QStringLiteral("설계코드") : t.codeBasis);
}

void TFQCC_0001_03_ERP_YEJUNG_BEAHAPDATA::Btn_OrdLoadClick()
{
    guarded([this] {
        // Without a selected row there is no customer, site or standard to search for.
        const int row = Query_Master->currentRow();
        if (!Query_Master->isOpen() || row < 0)
            return;
        const QString customer = Query_Master->text(row, QStringLiteral("거래처명"));
        const QString site = Query_Master->text(row, QStringLiteral("납품처명"));
        const QString standard = Query_Master->text(row, QStringLiteral("규격명"));
        const QString to = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        QString from = to;
        // Goes back 365 single days, not one calendar year. From 2023-03-10 this gives 2022-03-10,
        // but from 2024-03-10 it gives 2023-03-11, because 29 February lies between.
        for (int i = 0; i < 365; ++i)
            from = Date_StepDay(-1, from);

        // The names as the ERP's plan gives them, bound.
        const PopFilter sent = PopFilter()
                                   .equal(QStringLiteral("CUST_NM"), customer)
                                   .equal(QStringLiteral("FILD_NM"), site)
                                   .equal(QStringLiteral("BEAHAPBI"), standard)
                                   .from(QStringLiteral("PRN_DT"), from)
                                   .to(QStringLiteral("PRN_DT"), to);
        // True means that the list was shown and nothing is left to do. Otherwise the message
        // below repeats the conditions, so the user sees which customer, site, standard and period
        // had no reports.
        if (fieldLookups::showList(this, QStringLiteral("배합보고서발송현황"), sent, 750))
            return;
        MessageBox::show(this,
                         QStringList{QStringLiteral("거래처명:") + customer, QStringLiteral("납품처명:") + site,
                                     QStringLiteral("규 격 명:") + standard,
                                     QStringLiteral("기    간:") + from + QStringLiteral(" ~ ") + to,
                                     QStringLiteral("         으로 배합보고서발송현황이 없습니다.")}
                             .join(QLatin1Char('\n')),
                         QStringLiteral("확인"));
    });
}

void TFQCC_0001_03_ERP_YEJUNG_BEAHAPDATA::N1Click()
{
    guarded([this] { planMixChooseFields(kPlannedMixCaption, DBGrid1); });
}

bool TFQCC_0001_03_ERP_YEJUNG_BEAHAPDATA::closeQuery()
{
    // The grid's shown fields and widths are kept for the next showing.
    guarded([this] { planMixFieldSettings(kPlannedMixCaption, DBGrid1, true); });
    // Closing is not refused here: the grid is read-only, so no edits can be waiting.
    return true;
}
