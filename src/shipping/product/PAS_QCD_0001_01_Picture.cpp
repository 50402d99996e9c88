/*
 * Shows the photo of one lot and lets the user choose, store or delete it. The labels carry the
 * state: firstShown loads the stored photo from what the opening form put there, and the button
 * handlers read and rewrite them. Choosing a file changes just the picture and FileNm_Label;
 * saving hands that path to the photo store and puts the resulting name into IMAGEPATH_Label,
 * which a delete then passes on. Loading, saving and deleting each build their ProductPhotoStore
 * anew from the department and site labels.
 */
#include "shipping/product/PAS_QCD_0001_01_Picture.h"

#include "framework/MessageBox.h"
#include "framework/core/RunState.h"
#include "shipping/product/core/ProductLotPhoto.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace shipping;

// getOpenFileName returns a null string when the user cancels, and Lot_Add_BtnClick takes an empty
// result as no change; a replacement has to keep to that.
std::function<QString(QWidget*)> TFQCD_0001_01_Picture::ChooseFile = [](QWidget* parent) {
    return QFileDialog::getOpenFileName(parent);
};

TFQCD_0001_01_Picture::TFQCD_0001_01_Picture(QWidget* parent) : TFmProgram(parent)
{
    setObjectName(u"TFQCD_0001_01_Picture"_s);
    setWindowTitle(u"사진대지등록"_s);
    resize(640, 520);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    auto* bar = new QWidget(this);
    auto* bl = new QHBoxLayout(bar);
    bl->setContentsMargins(0, 0, 0, 0);
    // Only creates and names the label. Placing is left to the caller, because the state labels
    // belong to no layout.
    auto label = [this](const char* name, QWidget* owner) {
        auto* w = new QLabel(owner);
        w->setObjectName(QString::fromUtf8(name));
        return w;
    };
    BUMUNCODE_Label = label("BUMUNCODE_Label", bar);
    SITE_CD_Label = label("SITE_CD_Label", bar);
    bl->addWidget(BUMUNCODE_Label);
    bl->addWidget(SITE_CD_Label);
    bl->addStretch(1);
    // Unlike label, this also adds the button to the bar, so the order of the calls below is the
    // order on screen.
    auto button = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text, bar);
        b->setObjectName(QString::fromUtf8(name));
        bl->addWidget(b);
        return b;
    };
    Lot_Add_Btn = button("Lot_Add_Btn", u"사진파일열기"_s);
    Btn_Delete = button("Btn_Delete", u"삭제"_s);
    Btn_Save2 = button("Btn_Save2", u"저장"_s);
    Btn_Close = button("Btn_Close", u"닫기"_s);
    l->addWidget(bar);

    // The dialog's state lives in labels of a hidden panel.
    auto* state = new QWidget(this);
    // The state labels are children of this panel, so hiding it hides them together while their
    // texts can still be read and set.
    state->setVisible(false);
    Lot_Label = label("Lot_Label", state);
    IMAGEPATH_Label = label("IMAGEPATH_Label", state);
    FileNm_Label = label("FileNm_Label", state);
    Ftp_server = label("Ftp_server", state);
    Ftp_Port = label("Ftp_Port", state);
    Ftp_dir = label("Ftp_dir", state);

    Image1 = label("Image1", this);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setMinimumSize(200, 150);
    // The pixmap is stretched to the label's size, whatever its own proportions.
    Image1->setScaledContents(true);
    Image1->setStyleSheet(u"background: white"_s);
    l->addWidget(Image1, 1);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(u"ProgressBar1"_s);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    l->addWidget(ProgressBar1);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(u"StatusBar1"_s);
    StatusBar1->setSizeGripEnabled(false);
    l->addWidget(StatusBar1);

    connect(Lot_Add_Btn, &QPushButton::clicked, this, [this] { Lot_Add_BtnClick(); });
    connect(Btn_Save2, &QPushButton::clicked, this, [this] { Btn_Save2Click(); });
    connect(Btn_Delete, &QPushButton::clicked, this, [this] { Btn_DeleteClick(); });
    connect(Btn_Close, &QPushButton::clicked, this, [this] { Btn_CloseClick(); });
}

void TFQCD_0001_01_Picture::firstShown()
{
    // Loading waits for the first show because the labels that name the lot are set after
    // construction.
    guarded([this] { FormShow(); });
}

bool TFQCD_0001_01_Picture::hasPicture() const
{
    // False before a picture is shown, after a file that could not be decoded and after a
    // successful delete.
    return !Image1->pixmap().isNull();
}

void TFQCD_0001_01_Picture::showPicture(const QString& file)
{
    // A file QPixmap cannot decode gives a null pixmap: the previous picture goes and FileNm_Label
    // is emptied, so no path stays behind for a picture that is not on screen.
    QPixmap p(file);
    Image1->setPixmap(p);
    FileNm_Label->setText(p.isNull() ? QString() : file);
}

void TFQCD_0001_01_Picture::FormShow()
{
    const ProductPhotoStore store =
        productPhotoStore(db(), BUMUNCODE_Label->text(), SITE_CD_Label->text(), ExePath, IniPath);
    // Copies of the store's address; saving and deleting do not read them back.
    Ftp_server->setText(store.host);
    Ftp_Port->setText(store.port);
    Ftp_dir->setText(store.folder);
    const QString name = IMAGEPATH_Label->text().trimmed();
    if (name.isEmpty())
        return;
    if (!store.onServer())
        StatusBar1->showMessage(u"파일 로딩중 입니다..."_s);
    const PhotoOutcome shown = productPhotoFetch(store, name);
    StatusBar1->clearMessage();
    // Message and success are tested separately, so an outcome that carries a message can still
    // show its picture.
    if (!shown.message.isEmpty())
        MessageBox::show(this, shown.message, u"알림"_s);
    if (shown.ok)
        showPicture(shown.localFile);
}

void TFQCD_0001_01_Picture::Lot_Add_BtnClick()
{
    const QString file = ChooseFile(this);
    if (!file.isEmpty())
        showPicture(file);
}

void TFQCD_0001_01_Picture::Btn_Save2Click()
{
    guarded([this] {
        const ProductPhotoStore store =
            productPhotoStore(db(), BUMUNCODE_Label->text(), SITE_CD_Label->text(), ExePath, IniPath);
        const bool folder = !store.onServer();
        if (folder)
            StatusBar1->showMessage(u"파일복사중입니다..."_s);
        // FileNm_Label holds either the file just chosen or the local file FormShow fetched, and
        // is empty when no picture is shown.
        const PhotoOutcome saved = productPhotoSave(db(), store, BUMUNCODE_Label->text(), SITE_CD_Label->text(),
                                                    Lot_Label->text().trimmed(), FileNm_Label->text());
        if (!saved.ok) {
            StatusBar1->clearMessage();
            MessageBox::show(this, saved.message, u"알림"_s);
            return;
        }
        // The stored name is what a later delete removes: the file just stored, not the one the lot named before.
        IMAGEPATH_Label->setText(saved.name);
        if (folder)
            StatusBar1->showMessage(u"파일복사완료"_s);
    });
}

void TFQCD_0001_01_Picture::Btn_DeleteClick()
{
    guarded([this] {
        const ProductPhotoStore store =
            productPhotoStore(db(), BUMUNCODE_Label->text(), SITE_CD_Label->text(), ExePath, IniPath);
        const PhotoOutcome deleted = productPhotoDelete(db(), store, BUMUNCODE_Label->text(), SITE_CD_Label->text(),
                                                        Lot_Label->text().trimmed(), IMAGEPATH_Label->text());
        IMAGEPATH_Label->clear(); // cleared in the lot before the file is touched
        // On failure the picture and FileNm_Label stay, so the photo is still on screen and can be
        // saved again, although the stored name is already cleared.
        if (!deleted.ok) {
            MessageBox::show(this, deleted.message, u"알림"_s);
            return;
        }
        Image1->clear();
        FileNm_Label->clear();
    });
}

void TFQCD_0001_01_Picture::Btn_CloseClick()
{
    close();
}
