/*
 * Asks for the output options of an external report, keeps them in an INI file and writes the
 * resulting texts into report objects. Each show runs FormShow, which arranges the controls
 * according to Tag and loads the stored values, so Tag must be set before the dialog is shown.
 * Both buttons end in done(), which stores the values before it lets the dialog close.
 * SetSusinPrint reads the controls directly and therefore needs the dialog object to exist still.
 */
#include "lookups/TFB_PRINT_OUT.h"
#include "framework/DialogSave.h"

#include "framework/core/RunState.h"
#include "report/core/ReportObjects.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Set by the constructor and reset by the destructor; with two dialogs alive it points to the one
// created last.
TFB_PRINT_OUT* FB_PRINT_OUT = nullptr;

namespace {

QFont boldFont(int pixelHeight)
{
    QFont f(QStringLiteral("굴림체"));
    f.setPixelSize(pixelHeight);
    f.setBold(true);
    return f;
}

// Without a width the widget takes the size of its contents and is only moved; with one, the exact
// rectangle is used. Returning the original type lets the constructor assign the result straight
// to its member.
template <typename W> W* place(W* w, const char* name, int x, int y, int width = -1, int height = -1)
{
    w->setObjectName(QString::fromLatin1(name));
    if (width < 0) {
        w->adjustSize();
        w->move(x, y);
    } else {
        w->setGeometry(x, y, width, height);
    }
    return w;
}

} // namespace

TFB_PRINT_OUT::TFB_PRINT_OUT(QWidget* parent) : TFmProgram(parent)
{
    FB_PRINT_OUT = this;
    setObjectName(QStringLiteral("FB_PRINT_OUT"));
    setWindowTitle(QStringLiteral("외부성적서"));
    setFont(boldFont(13));
    setFixedSize(627, 160);

    PrnDtLabel = place(new QLabel(QStringLiteral("발송일자"), this), "PrnDtLabel", 16, 24);
    DateTimePicker1 = place(new QDateEdit(this), "DateTimePicker1", 88, 16, 145, 27);
    DateTimePicker1->setCalendarPopup(true);
    DateTimePicker1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    DateTimePicker1->setFont(boldFont(19));
    PrnTypeLabel = place(new QLabel(QStringLiteral("출력방식"), this), "PrnTypeLabel", 272, 24);
    PrnTypeCombo = place(new QComboBox(this), "PrnTypeCombo", 336, 16, 135, 27);
    PrnTypeCombo->addItems({QStringLiteral("수신출력"), QStringLiteral("메세지출력")});
    PrnTypeCombo->setFont(boldFont(19));
    SusinLabel = place(new QLabel(QStringLiteral("수    신"), this), "SusinLabel", 16, 60);
    Edit1 = place(new QLineEdit(this), "Edit1", 88, 56, 385, 21);
    HerLabel = place(new QLabel(QStringLiteral("확 인 자"), this), "HerLabel", 16, 131);
    Edit2 = place(new QLineEdit(this), "Edit2", 88, 128, 385, 21);
    BitBtn1 = place(new QPushButton(QStringLiteral("출력"), this), "BitBtn1", 488, 16, 120, 57);
    BitBtn1->setFont(boldFont(16));
    BitBtn2 = place(new QPushButton(QStringLiteral("취소"), this), "BitBtn2", 488, 88, 120, 57);

    // accept() and reject() both go through done(), so cancelling stores the values as well; only
    // the result code differs.
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(PrnTypeCombo, &QComboBox::currentIndexChanged, this, [this] { PrnTypeComboChange(); });
}

TFB_PRINT_OUT::~TFB_PRINT_OUT()
{
    // A dialog created later may have taken over the pointer; in that case it must stay as it is.
    if (FB_PRINT_OUT == this)
        FB_PRINT_OUT = nullptr;
}

QString TFB_PRINT_OUT::iniFileName() const
{
    return m_iniFile.isEmpty() ? IniPath + QString::fromUtf8(kExternalIniName) : m_iniFile;
}

void TFB_PRINT_OUT::showEvent(QShowEvent* event)
{
    TFmProgram::showEvent(event);
    FormShow();
}

void TFB_PRINT_OUT::FormShow()
{
    // Cleared on each show, so a dialog that is shown again stores its values again on closing.
    m_saved = false;
    // With Tag 1 the date and recipient are hidden, the output mode moves to the left edge, and
    // the confirmer takes the recipient's line at 60 and 56.
    if (Tag == 1) {
        setWindowTitle(QStringLiteral("외부성적서의 확인자설정"));
        PrnTypeCombo->setItemText(0, QStringLiteral("확인출력"));
        for (QWidget* w : {static_cast<QWidget*>(PrnDtLabel), static_cast<QWidget*>(DateTimePicker1),
                           static_cast<QWidget*>(SusinLabel), static_cast<QWidget*>(Edit1)})
            w->hide();
        PrnTypeLabel->move(16, PrnTypeLabel->y());
        PrnTypeCombo->move(88, PrnTypeCombo->y());
        HerLabel->move(16, 60);
        Edit2->move(88, 56);
    } else {
        HerLabel->move(16, 108);
        Edit2->move(88, 104);
    }
    IniLoad();
    // Called directly because the combo box signals only a changed index. If the stored mode
    // equals the current one, the labels would otherwise not follow Tag.
    PrnTypeComboChange();
}

void TFB_PRINT_OUT::IniLoad()
{
    const ExternalPrintOptions o = loadExternalPrintOptions(iniFileName(), QDate::currentDate());
    PrnTypeCombo->setCurrentIndex(o.mode);
    DateTimePicker1->setDate(o.sendDate);
    Edit1->setText(o.recipient);
    Edit2->setText(o.confirmer);
}

ExternalPrintOptions TFB_PRINT_OUT::options() const
{
    ExternalPrintOptions o;
    // A combo box without a selection reports -1, which becomes mode 0 here.
    o.mode = std::max(0, PrnTypeCombo->currentIndex());
    o.sendDate = DateTimePicker1->date();
    o.recipient = Edit1->text();
    o.confirmer = Edit2->text();
    return o;
}

QString TFB_PRINT_OUT::IniSave()
{
    return saveExternalPrintOptions(iniFileName(), options()) ? QString() : dialogSave::fileNotSaved(iniFileName());
}

void TFB_PRINT_OUT::done(int result)
{
    // Once the values are stored, a further done() before the next show skips the store. Returning
    // without calling the base class is what keeps the dialog open after a failed one.
    if (!m_saved) {
        if (!dialogSave::saveBeforeClose(this, [this] { return IniSave(); }))
            return;
        m_saved = true;
    }
    TFmProgram::done(result);
}

void TFB_PRINT_OUT::PrnTypeComboChange()
{
    // Index 1 is "메세지출력", where the two text fields carry message lines, so their labels change.
    // With Tag 1 only the second field is visible and its label loses the number.
    if (PrnTypeCombo->currentIndex() == 1) {
        SusinLabel->setText(QStringLiteral("메세지 1"));
        HerLabel->setText(Tag == 1 ? QStringLiteral("메세지") : QStringLiteral("메세지 2"));
    } else {
        SusinLabel->setText(QStringLiteral("수    신"));
        HerLabel->setText(Tag == 1 ? QStringLiteral("확인") : QStringLiteral("확 인 자"));
    }
    // The labels are placed by coordinates without a layout, so they must be resized by hand or a
    // longer text would be cut off.
    SusinLabel->adjustSize();
    HerLabel->adjustSize();
}

void TFB_PRINT_OUT::SetSusinPrint(ReportMemo* susin, ReportMemo* bday, ReportMemo* her)
{
    const ExternalPrintTexts t = externalPrintTexts(options(), Tag);
    // Pairs each report object with its text. An object that is given becomes visible even when
    // its text is empty.
    for (auto [memo, text] : {std::pair{susin, t.recipient}, {bday, t.sendDate}, {her, t.confirmer}}) {
        if (!memo)
            continue;
        memo->visible = true;
        memo->text = text;
    }
}
