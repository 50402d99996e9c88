/*
 * Shows the reference note kept for one program in a modal dialog over the form that asked for it.
 * RefMemo_Open creates the dialog, copies the caller's department, site, product and program keys
 * onto it and runs it. The first show event then loads the note through FormShow, so the keys must
 * be set before exec. Loading and saving address the note by the same four keys, and both return
 * quietly when there is no database connection.
 */
#include "lookups/TFQM_REFMEMO.h"

#include "framework/MessageBox.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "framework/records/core/SaveXml.h"
#include "lookups/core/RefMemo.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

TFQM_REFMEMO::TFQM_REFMEMO(QWidget* parent) : TFmProgram(parent)
{
    setObjectName(QStringLiteral("TFQM_REFMEMO"));
    resize(858, 602);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Shader1 = new QWidget(this);
    Shader1->setObjectName(QStringLiteral("Shader1"));
    Shader1->setFixedHeight(40);
    Shader1->setAutoFillBackground(true);
    QPalette p = Shader1->palette();
    p.setColor(QPalette::Window, QColor(236, 233, 216));
    Shader1->setPalette(p);
    auto* tools = new QHBoxLayout(Shader1);
    tools->setContentsMargins(0, 0, 0, 0);
    SpeedButton3 = new QToolButton(Shader1);
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    SpeedButton3->setText(QStringLiteral("저장"));
    SpeedButton3->setFixedSize(60, 40);
    SpeedButton3->setVisible(false);
    SpeedButton5 = new QToolButton(Shader1);
    SpeedButton5->setObjectName(QStringLiteral("SpeedButton5"));
    SpeedButton5->setText(QStringLiteral("닫기"));
    SpeedButton5->setFixedSize(60, 40);
    tools->addWidget(SpeedButton3);
    tools->addWidget(SpeedButton5);
    tools->addStretch(1);
    layout->addWidget(Shader1);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setFont(QFont(QStringLiteral("NanumGothicCoding")));
    layout->addWidget(Memo1, 1);
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
}

// Show events can come more than once in a dialog's life. The flag lets only the first one load
// the note, so a later show does not overwrite text typed in the memo.
void TFQM_REFMEMO::showEvent(QShowEvent* e)
{
    TFmProgram::showEvent(e);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TFQM_REFMEMO::FormShow()
{
    setWindowTitle(QStringLiteral("참고자료"));
    TERPSetData* dm = TERPSetData::instance();
    if (!dm || !dm->ADOConnection1)
        return;
    // A failed read is reported and leaves the dialog open with the memo as it was.
    try {
        Memo1->setPlainText(RefMemo_Load(*dm->ADOConnection1, MyBuMunCode, MySubsiteCd, MyProductCd, MyCallProgramId));
    } catch (const qcdb::DbError& e) {
        MessageBox::info(this, e.text());
    }
}

// A result of 0 can mean an empty file as well as one that could not be opened.
qint64 TFQM_REFMEMO::File_Size(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return f.size();
}

void TFQM_REFMEMO::SpeedButton3Click()
{
    TERPSetData* dm = TERPSetData::instance();
    if (!dm || !dm->ADOConnection1)
        return;
    const SaveResult r =
        testrecords::saveRefMemo(*dm->ADOConnection1, MyBuMunCode, MySubsiteCd, MyProductCd, MyCallProgramId,
                                 Memo1->toPlainText(), XmlPath + QStringLiteral("REFMEMO.xml"));
    // A true result ends the save here, so the success message appears only when no failure was
    // reported.
    if (MessageBox::saveFailure(this, r))
        return;
    MessageBox::info(this, QStringLiteral("저장되었습니다!"), QStringLiteral("저장"));
}

void TFQM_REFMEMO::SpeedButton5Click()
{
    accept();
}

void RefMemo_Open(TFmProgram* caller)
{
    auto* dialog = new TFQM_REFMEMO(caller);
    // Makes the form a window of its own although it has a parent, so the geometry set below is in
    // screen coordinates.
    dialog->setWindowFlag(Qt::Dialog);
    dialog->setWindowTitle(QStringLiteral("참고사항"));
    dialog->MyModuleCd = caller->MyModuleCd;
    dialog->MyBuMunCode = caller->MyBuMunCode;
    dialog->MySubsiteCd = caller->MySubsiteCd;
    dialog->MySubsiteNm = caller->MySubsiteNm;
    dialog->MyProductCd = caller->MyProductCd;
    dialog->MyCallProgramId = caller->MyProgramId;
    // Left edge, width and height come from the caller, the top from its parent. A caller at (200,
    // 150), 800 by 600, in a parent whose top is at 100 gives a dialog at (200, 100), 800 by 600.
    const QWidget* over = caller->parentWidget() ? caller->parentWidget() : caller;
    const QPoint topLeft = caller->mapToGlobal(QPoint(0, 0));
    dialog->setGeometry(topLeft.x(), over->mapToGlobal(QPoint(0, 0)).y(), caller->width(), caller->height());
    dialog->exec();
    // exec returns once the dialog is closed. Without this delete, each opened dialog would live
    // on as a child of the caller.
    delete dialog;
}
