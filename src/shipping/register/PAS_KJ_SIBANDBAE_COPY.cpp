/*
 * Copies design data between two design numbers of the register, or only sends one number on to
 * the emergency database. Opening fills both number lists from the register, and the mode then
 * decides which controls stay visible. The button handler runs one copy function against the ERP,
 * notes whether anything was written, passes the target to the emergency send and closes.
 * register_OpenCopy runs the dialog and returns those notes, so a caller learns about written rows
 * however the dialog was left.
 */
#include "shipping/register/PAS_KJ_SIBANDBAE_COPY.h"

#include "framework/MessageBox.h"
#include "framework/core/TERPSetData.h"
#include "qcdb/core/QcDatabase.h"
#include "shipping/register/RegisterDialogs.h"
#include "shipping/register/core/EmergencyCopy.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace shipping;

namespace {

// Indexed by the mode, so the order has to follow the mode numbers 0, 1 and 2.
const char* const kCaptions[] = {"시방배합표복사", "혼화재료복사", "응급용전송"};
const QString kNoEmergencyDb = QStringLiteral(
    "응급용DB정보가 설정되어 있지 않아 전송하지 않았습니다.\n(ERP 공통옵션 \"응급용DB정보\": 서버;포트;DB명)");

// Keeps a value of the call as text in an invisible label owned by the parent; FormShow reads the
// current design number back from one of these.
QLabel* hiddenLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setVisible(false);
    return l;
}

} // namespace

TKJ_SIBANDBAE_COPY::TKJ_SIBANDBAE_COPY(QWidget* parent, const CopyPlace& at, const QString& currentDesignNo, int mode)
    : TFmProgram(parent), m_at(at), m_mode(mode)
{
    setObjectName(QStringLiteral("TKJ_SIBANDBAE_COPY"));
    // The clamp protects the array index only; m_mode keeps the number it was given.
    setWindowTitle(QString::fromUtf8(kCaptions[qBound(0, mode, 2)]));
    setModal(true);
    auto* lay = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    Label2 = new QLabel(QStringLiteral("복사대상설계번호"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    DE_COMBO = new QComboBox(this);
    DE_COMBO->setObjectName(QStringLiteral("DE_COMBO"));
    DE_COMBO->setEditable(true); // a number can also be typed
    DE_COMBO->setMaxVisibleItems(20);
    Label3 = new QLabel(QStringLiteral("↑"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label1 = new QLabel(QStringLiteral("복사원본설계번호"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    SOURCE_COMBO = new QComboBox(this);
    SOURCE_COMBO->setObjectName(QStringLiteral("SOURCE_COMBO"));
    SOURCE_COMBO->setMaxVisibleItems(20);
    grid->addWidget(Label2, 0, 0);
    grid->addWidget(DE_COMBO, 0, 1);
    grid->addWidget(Label3, 1, 1);
    grid->addWidget(Label1, 2, 0);
    grid->addWidget(SOURCE_COMBO, 2, 1);
    lay->addLayout(grid);
    Update_check = new QRadioButton(QStringLiteral("같은 제품코드,설계코드 존재시 덮어씀"), this);
    Update_check->setObjectName(QStringLiteral("Update_check"));
    Not_update_check = new QRadioButton(QStringLiteral("같은 제품코드,설계코드 존재시 덮어쓰지 않음"), this);
    Not_update_check->setObjectName(QStringLiteral("Not_update_check"));
    // Both radio buttons share the dialog as parent, so Qt makes them exclusive; presetting this
    // one means overwriting takes a deliberate choice.
    Not_update_check->setChecked(true);
    lay->addWidget(Update_check);
    lay->addWidget(Not_update_check);
    EmergencyCon_Check = new QCheckBox(QStringLiteral("응급용DB연결"), this);
    EmergencyCon_Check->setObjectName(QStringLiteral("EmergencyCon_Check"));
    EmergencyCon_Check->setVisible(false);
    auto* buttons = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("복사"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("돌아가기"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    lay->addLayout(buttons);
    Emergency_StatusBar = new QLabel(this);
    Emergency_StatusBar->setObjectName(QStringLiteral("Emergency_StatusBar"));
    lay->addWidget(Emergency_StatusBar);
    JEAPUMGUBUN_CODE = hiddenLabel("JEAPUMGUBUN_CODE", QString::number(at.productKind), this);
    JEAPUMGUBUN_NAME = hiddenLabel("JEAPUMGUBUN_NAME", at.productKindName, this);
    Cur_Serkecode = hiddenLabel("Cur_Serkecode", currentDesignNo, this);
    SubSite_cd_Lbl = hiddenLabel("SubSite_cd_Lbl", at.site, this);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { close(); });
}

qcdb::QcDatabase& TKJ_SIBANDBAE_COPY::erp()
{
    return TERPSetData::erp();
}

void TKJ_SIBANDBAE_COPY::firstShown()
{
    FormShow();
}

void TKJ_SIBANDBAE_COPY::FormShow()
{
    // One read fills both lists, so they offer the same numbers; clearing first keeps a repeated
    // call from doubling the entries.
    guarded([this] {
        const QStringList numbers = copyDesignNumbers(erp(), m_at);
        DE_COMBO->clear();
        DE_COMBO->addItems(numbers);
        SOURCE_COMBO->clear();
        SOURCE_COMBO->addItems(numbers);
    });
    // The box is editable, so the current number appears here even when the list does not contain
    // it.
    DE_COMBO->setCurrentText(Cur_Serkecode->text());
    // An empty register leaves the source without a first entry: nothing can be copied then.
    SOURCE_COMBO->setCurrentIndex(SOURCE_COMBO->count() > 0 ? 0 : -1);
    // The overwrite choice is handed to copyDesignDetails only, so it has no meaning outside mode
    // 0.
    Update_check->setVisible(m_mode == 0);
    Not_update_check->setVisible(m_mode == 0);
    if (m_mode == 2) {
        Label1->setVisible(false);
        SOURCE_COMBO->setVisible(false);
        Label3->setVisible(false);
        Label2->setText(QStringLiteral("설 계 번 호"));
    }
}

// Sends the requested parts in order, design before admixtures, and shows only the first failure.
bool TKJ_SIBANDBAE_COPY::sendToEmergency(const QString& designNo, bool design, bool admixtures)
{
    bool ok = true;
    guarded([&] {
        const EmergencySite site{m_at.department, m_at.site, m_at.productKind};
        // While a part reports progress the return button is disabled; it is enabled again once
        // the parts have finished.
        const auto progress = [this](const QString& s) {
            Emergency_StatusBar->setText(s);
            BitBtn2->setEnabled(false);
        };
        QList<EmergencyResult> results;
        if (design)
            results << Emergency_CopyDesign(erp(), site, designNo, progress);
        // A failed design send holds the admixtures back. Testing design first matters: last() is
        // then reached only when the design's result is already in the list.
        if (admixtures && !(design && results.last().failed()))
            results << Emergency_CopyAdmixtures(erp(), site, designNo, progress);
        BitBtn2->setEnabled(true);
        // The first result decides: if it did not run, the option counts as blank. With no part
        // requested the list is empty and the flag is cleared.
        m_emergencyOff = !results.isEmpty() && !results.first().ran();
        Emergency_StatusBar->setText(results.isEmpty() ? QString() : results.last().status);
        for (const EmergencyResult& r : results)
            if (r.failed()) {
                // Captured by reference, so the value outlives the lambda; the return below leaves
                // only the lambda.
                ok = false;
                MessageBox::show(this, r.message, emergencyCaption(), MessageBox::Buttons::Ok, MessageBox::Ok);
                return;
            }
    });
    return ok;
}

void TKJ_SIBANDBAE_COPY::BitBtn1Click()
{
    const QString target = DE_COMBO->currentText().trimmed();
    // A pure send leaves the dialog open and touches neither m_wrote nor m_copiedTo.
    if (m_mode == 2) {
        sendToEmergency(target, true, true);
        // Asked for by name, the send says when there is nowhere to send to (elsewhere a blank option stays quiet).
        if (m_emergencyOff) {
            Emergency_StatusBar->setText(kNoEmergencyDb);
            MessageBox::info(this, kNoEmergencyDb);
        }
        return;
    }
    // The index is -1 when the register offered no numbers.
    if (SOURCE_COMBO->currentIndex() < 0)
        return;
    const QString source = SOURCE_COMBO->currentText().trimmed();
    CopyOutcome out;
    try {
        out = m_mode == 0 ? copyDesignDetails(erp(), m_at, source, target, Update_check->isChecked())
                          : copyBlendRanges(erp(), m_at, source, target);
    } catch (const qcdb::DbError& e) {
        // Nothing was written; what was chosen stays for another try.
        MessageBox::show(this, QStringLiteral("저장실패!\n") + e.text(), QStringLiteral("자료저장"),
                         MessageBox::Buttons::Ok, MessageBox::Ok);
        return;
    }
    // Any outcome other than Done is explained and leaves the dialog open, with no emergency send.
    if (out.kind != CopyOutcome::Kind::Done) {
        MessageBox::info(this, out.message());
        return;
    }
    // Once true it stays true. With 0 added and 3 overwritten it becomes true; with 0 and 0 it
    // still does if the copy registered the design, otherwise it keeps its earlier value.
    m_wrote = m_wrote || out.added + out.overwritten > 0 || out.registered;
    if (m_wrote)
        m_copiedTo = target;
    // Mode 0 sends the design alone, mode 1 the admixtures alone. The result is not needed here:
    // the ERP copy already stands, and the send has shown its own failure.
    sendToEmergency(target, m_mode == 0, m_mode != 0);
    // Both copies say what they did: a copy that only skipped rows is told apart from one that wrote them.
    MessageBox::show(this, out.summary(target), QStringLiteral("자료저장"), MessageBox::Buttons::Ok, MessageBox::Ok);
    accept();
}

bool register_OpenCopy(TFmProgram* parent, const RegisterKey& key, int mode, bool emergencyOn, QString* copiedTo)
{
    TKJ_SIBANDBAE_COPY dialog(parent, CopyPlace{key.department, key.site, key.productKind, key.productKindName},
                              key.designNo, mode);
    // The context is handed over before the dialog runs, so it is in place when FormShow reads the
    // register.
    if (parent)
        parent->copyContextTo(&dialog);
    dialog.EmergencyCon_Check->setChecked(mode == 2 && emergencyOn);
    TFmProgram::ExecDialog(&dialog);
    // The pointer is optional; when nothing was written it receives an empty string, replacing
    // whatever it held.
    if (copiedTo)
        *copiedTo = dialog.copiedTo();
    return dialog.wroteRows();
}
