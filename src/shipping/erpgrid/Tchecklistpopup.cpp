/*
 * Lets the user tick which fields of a grid are shown, and stores the ticks in the field settings.
 * The caller passes the form key and the shown labels in through hidden widgets; FormShow derives
 * the stored key from the first and builds the tick list from both. FormClose reads the ticks back
 * from the list and writes them under that same key, so it depends on FormShow having run.
 */
#include "shipping/erpgrid/Tchecklistpopup.h"

#include "framework/DialogSave.h"
#include "framework/core/Utilities.h"
#include "qcdb/core/IniFile.h"
#include "shipping/erpgrid/core/FieldSettings.h"

#include <QAction>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace erpgrid {

Tchecklistpopup::Tchecklistpopup(QWidget* parent) : TFmProgram(parent)
{
    setObjectName(QStringLiteral("checklistpopup"));
    setWindowTitle(QStringLiteral("출력항목선택설정"));

    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    // The families are tried in order, so the later ones stand in where the first is not
    // installed.
    QFont font(
        QStringList{QStringLiteral("굴림체"), QStringLiteral("NanumGothicCoding"), QStringLiteral("NanumGothic")});
    font.setBold(true);
    CheckListBox1->setFont(font);
    CheckListBox1->setStyleSheet(QStringLiteral("QListWidget { background: #D8FEFE; }")); // 16711128

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(53);
    BitBtn1 = new QPushButton(QStringLiteral("돌아가기"), Panel1);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setStyleSheet(QStringLiteral("color: red;"));
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    auto* panelLayout = new QHBoxLayout(Panel1);
    panelLayout->addStretch(1);
    panelLayout->addWidget(BitBtn1);
    panelLayout->addStretch(1);

    // This label and the two memos stay hidden: they carry text for FormShow and FormClose and are
    // not meant to be seen.
    INIFILENAME = new QLabel(this);
    INIFILENAME->setObjectName(QStringLiteral("INIFILENAME"));
    INIFILENAME->hide();
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->hide();
    Memo2 = new QPlainTextEdit(this);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->hide();

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = PopupMenu1->addAction(QStringLiteral("초기화"));
    N1->setObjectName(QStringLiteral("N1"));
    N1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    N1->setShortcutContext(Qt::WindowShortcut);
    // A shortcut on an action that sits only in a context menu does not fire; adding the action to
    // the form makes Ctrl+Delete work while the menu is closed.
    addAction(N1);
    connect(N1, &QAction::triggered, this, &Tchecklistpopup::N1Click);
    setContextMenuPolicy(Qt::CustomContextMenu);
    CheckListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The cursor's global position is used, so one handler serves both the form and the list,
    // whose local coordinates differ.
    auto popup = [this](const QPoint&) { PopupMenu1->popup(QCursor::pos()); };
    connect(this, &QWidget::customContextMenuRequested, this, popup);
    connect(CheckListBox1, &QWidget::customContextMenuRequested, this, popup);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(CheckListBox1, 1);
    layout->addWidget(Panel1);
    resize(317, 480);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QString Tchecklistpopup::keyHint() const
{
    return INIFILENAME->toolTip();
}

void Tchecklistpopup::FormShow()
{
    // This comes first because keyHint() reads the tool tip, and the reads below and FormClose go
    // through it.
    INIFILENAME->setToolTip(DeleteAll(INIFILENAME->text(), QStringLiteral("/")));
    const IniFile ini(fieldSettingsFile(keyHint()));
    Memo1->setPlainText(ini.keys(QStringLiteral("그리드필드")).join(QLatin1Char('\n')));
    // Skipping empty parts makes an empty memo an empty list, not a list with one empty label.
    const QStringList shown = Memo2->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    CheckListBox1->clear();
    const QList<ChooserItem> items = FieldChooser_Items(keyHint(), shown);
    for (const ChooserItem& item : items) {
        auto* it = new QListWidgetItem(item.label, CheckListBox1);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(item.ticked ? Qt::Checked : Qt::Unchecked);
    }
    // Each item adds 15 pixels to a base of 130, so 20 items give 430; the cap leaves 50 pixels of
    // the screen's height free.
    int height = 15 * int(items.size()) + 130;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        height = qMin(height, screen->geometry().height() - 50);
    resize(width(), height);
}

// Labels and ticks are taken from the list items themselves, in list order. A failed write returns
// a message naming the settings file.
QString Tchecklistpopup::FormClose()
{
    QList<ChooserItem> items;
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        const QListWidgetItem* it = CheckListBox1->item(i);
        items << ChooserItem{it->text(), it->checkState() == Qt::Checked};
    }
    if (FieldChooser_Write(keyHint(), items))
        return QString();
    return dialogSave::fileNotSaved(fieldSettingsFile(keyHint()));
}

void Tchecklistpopup::N1Click()
{
    // The value 5 differs from QDialog's Accepted (1) and Rejected (0), so the caller can tell it
    // apart. Nothing is reset here.
    done(ResultIgnore);
}

} // namespace erpgrid
