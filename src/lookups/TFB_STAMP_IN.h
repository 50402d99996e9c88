#pragma once

#include "framework/TFmProgram.h"

#include <QByteArray>

class QCheckBox;
class QLabel;
class QPushButton;
class QcGrid;

// The external stamp settings ("외부도장설정"): the site's seal picture and printed size (every report of the site)
// and the seal position with the room made for it beside the site texts (one layout, or every layout of the site).
// Opened modally by the layout editor, which sets department, site, the layout's name and its PRINT_CD label.
class TFB_STAMP_IN : public TFmProgram
{
    Q_OBJECT
public:
    explicit TFB_STAMP_IN(QWidget* parent = nullptr);

    QPushButton* SpeedButton6 = nullptr; // 도장등록
    QPushButton* SpeedButton3 = nullptr; // 저장
    QPushButton* testbtn = nullptr;      // 도장삭제
    QPushButton* SpeedButton5 = nullptr; // 닫기
    QcGrid* a_gr = nullptr;              // site-wide: seal and size
    QcGrid* b_gr = nullptr;              // this layout: positions
    QCheckBox* CheckBox1 = nullptr;      // 전체양식에적용
    QLabel* Label1 = nullptr;            // "※ 아래설정은"
    QLabel* PrintNmLabel = nullptr;      // the layout's display name
    QLabel* Label2 = nullptr;            // "양식에서만 적용됩니다"
    QLabel* PRINT_CD = nullptr;          // hidden: the layout code
    QLabel* StampImage = nullptr;        // the seal shown in the 데이타 cell

    void FormShow();
    // "도장등록": asks for a picture file and loads it.
    void SpeedButton6Click();
    // Loads a chosen picture file into the 데이타 cell; nothing is stored until "저장". False and a message when the
    // file is not a picture.
    bool loadPicture(const QString& fileName);
    // "저장": the new seal, its size and the layout's position, in one transaction. Returns whether it was saved.
    bool SpeedButton3Click();
    // "도장삭제": asks, then removes the seal from the site at once.
    void testbtnClick();
    // Places the layout name and the second note label beside it.
    void setLayoutName(const QString& name);

    // The picture file chosen in this showing ("" when none, or after "도장삭제").
    const QString& chosenFile() const { return m_chosenFile; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showPicture(const QByteArray& data);
    void placePicture();

    QString m_chosenFile;
};
