/*
 * Builds the widgets of a form on TFmProgram and keeps two values handed to it: the transfer type
 * and the design number. The constructor names the form and runs buildUi, which creates the
 * widgets the accessors rely on. The transfer type is held in the text of JusongTypeLabel, while
 * the design number goes into a plain member. Closing is passed on to the base class.
 */
#include "mixdesign/PAS_QCG_0002_01_JUNSONG.h"

#include "widgets/QcGrid.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

namespace mixdesign {
// The controller's table shown on the second page.
class ControllerPage
{
};
} // namespace mixdesign

TFQCG_0002_01_JUNSONG::TFQCG_0002_01_JUNSONG(QWidget* parent) : TFmProgram(parent)
{
    setObjectName(QStringLiteral("TFQCG_0002_01_JUNSONG"));
    buildUi();
}

// The widgets made in buildUi have parents, so Qt deletes them with the form and nothing is
// released by hand.
TFQCG_0002_01_JUNSONG::~TFQCG_0002_01_JUNSONG() = default;

void TFQCG_0002_01_JUNSONG::buildUi()
{
    // Passing the form to the layout's constructor installs it as the form's layout at once.
    auto* lay = new QVBoxLayout(this);
    SpeedButton21 = new QPushButton(QStringLiteral("배합전송"), this);
    SpeedButton1 = new QPushButton(QStringLiteral("경로설정"), this);
    CloseButton = new QPushButton(QStringLiteral("닫기"), this);
    Nubel_Panel = new QWidget(this);
    // The combos and captions are children of Nubel_Panel, so hiding or disabling that panel takes
    // them along.
    BpNoCombo = new QComboBox(Nubel_Panel);
    BpGubunCombo = new QComboBox(Nubel_Panel);
    Plant_CodeCombo = new QComboBox(Nubel_Panel);
    Label_Gubun = new QLabel(QStringLiteral("구분"), Nubel_Panel);
    Label_PlantCode = new QLabel(QStringLiteral("회사코드"), Nubel_Panel);
    JusongPathLabel = new QLabel(this);
    JusongPathLabel2 = new QLabel(this);
    DbAliasLabel = new QLabel(this);
    DbFileNameLabel = new QLabel(this);
    JusongTypeLabel = new QLabel(this);
    ChulhaDataTypeLabel = new QLabel(this);
    item_kijun_gr = new QcGrid(QStringLiteral("item_kijun_gr"), this);
    MsgPanel = new QWidget(this);
    MsgLabel = new QLabel(MsgPanel);
    AdvTabSet1 = new QTabBar(this);
    Tbl_JunSong_Chk = new QCheckBox(QStringLiteral("전체선택"), this);
    Edit1 = new QLineEdit(this);
    KangdoKijunCombo = new QComboBox(this);
    SlumpKijunCombo = new QComboBox(this);
    PageControl1 = new QStackedWidget(this);
    sb_table_in_gr = new QcGrid(QStringLiteral("sb_table_in_gr"), PageControl1);
    DBGrid2 = new QTableView(PageControl1);
    lay->addWidget(PageControl1);
}

void TFQCG_0002_01_JUNSONG::setTransferType(const QString& type)
{
    // The label is the sole store of the type: other code that changes its text changes what
    // transferType returns.
    JusongTypeLabel->setText(type);
}

QString TFQCG_0002_01_JUNSONG::transferType() const
{
    return JusongTypeLabel->text();
}

void TFQCG_0002_01_JUNSONG::setDesignNumber(const QString& serkeNo)
{
    // Storing the number triggers no load and changes no widget.
    m_serkeNo = serkeNo;
}

void TFQCG_0002_01_JUNSONG::Format_Layout() {}
void TFQCG_0002_01_JUNSONG::Transfer_Layout() {}
void TFQCG_0002_01_JUNSONG::Transfer_Load() {}
void TFQCG_0002_01_JUNSONG::Format_Load() {}
void TFQCG_0002_01_JUNSONG::Format_Save() {}
bool TFQCG_0002_01_JUNSONG::JunSong_Setting(const QString&)
{
    return true;
}
void TFQCG_0002_01_JUNSONG::Controller_Open() {}
void TFQCG_0002_01_JUNSONG::SpeedButton21Click() {}
void TFQCG_0002_01_JUNSONG::SpeedButton1Click() {}
void TFQCG_0002_01_JUNSONG::Tbl_JunSong_ChkClick() {}
void TFQCG_0002_01_JUNSONG::Edit1KeyDown() {}
void TFQCG_0002_01_JUNSONG::AdvTabSet1Change(int) {}
void TFQCG_0002_01_JUNSONG::BpNoComboChange() {}
void TFQCG_0002_01_JUNSONG::BpGubunComboChange() {}
void TFQCG_0002_01_JUNSONG::firstShown() {}
void TFQCG_0002_01_JUNSONG::closeEvent(QCloseEvent* event)
{
    // The base handler must still run, as it decides what closing does to the event and the form.
    TFmProgram::closeEvent(event);
}
