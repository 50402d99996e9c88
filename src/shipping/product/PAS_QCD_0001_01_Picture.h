#pragma once

#include "framework/TFmProgram.h"

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;

// "사진대지등록": the photo of one inspection lot, kept on the quality file server or in the site's photo folder
// (shipping::ProductLotPhoto). The form sets the department, site, lot code and stored name before showing it. The
// photo's name reaches the lot row at once; the form takes the name the dialog leaves in IMAGEPATH_Label.
class TFQCD_0001_01_Picture : public TFmProgram
{
    Q_OBJECT
public:
    explicit TFQCD_0001_01_Picture(QWidget* parent = nullptr);

    // The picture file chooser ("사진파일열기"); tests answer it.
    static std::function<QString(QWidget*)> ChooseFile;

    QLabel* BUMUNCODE_Label = nullptr;
    QLabel* SITE_CD_Label = nullptr;
    QLabel* Lot_Label = nullptr;       // the lot's LOT_IN_CD
    QLabel* IMAGEPATH_Label = nullptr; // the stored file name; empty: no photo
    QLabel* FileNm_Label = nullptr;    // the picture file shown now
    QLabel* Ftp_server = nullptr;
    QLabel* Ftp_Port = nullptr;
    QLabel* Ftp_dir = nullptr;
    QPushButton* Lot_Add_Btn = nullptr;
    QPushButton* Btn_Delete = nullptr;
    QPushButton* Btn_Save2 = nullptr;
    QPushButton* Btn_Close = nullptr;
    QLabel* Image1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    void FormShow();
    void Lot_Add_BtnClick();
    void Btn_Save2Click();
    void Btn_DeleteClick();
    void Btn_CloseClick();
    bool hasPicture() const;

protected:
    void firstShown() override;

private:
    void showPicture(const QString& file);
};
