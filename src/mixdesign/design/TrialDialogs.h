#pragma once

#include "framework/TFmProgram.h"
#include "mixdesign/design/core/MixTransfers.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QcGrid;
class QcGridModel;

// The chooser of the design that base data, material standards and options are sent to or fetched from: every
// other design of the site, of both modes (never the open one). The opener copies the ticked parts after result 1.
class TFQCG_0001_01_JUNSONG : public TFmProgram
{
    Q_OBJECT
public:
    explicit TFQCG_0001_01_JUNSONG(QWidget* parent = nullptr);

    // Lists the designs (the open design's key left out) and shows the open design's number.
    void setDesigns(const QList<mixdesign::DesignChoice>& designs, const QString& openNumber);
    // The chosen design; an empty key when none is chosen.
    mixdesign::DesignChoice chosen() const;
    // "전송" (send) or "가져오기" (fetch): captions and labels as the opener sets them.
    void setFetch(bool fetch, const QString& mode, const QString& otherMode);

    QLabel* Target_Label;
    QLabel* Source_Label;
    QLineEdit* Sorce_SerkenoEdit;
    QComboBox* KibonData_JunSong_Cbo;
    QPushButton* JunSong_Rebtn;
    QCheckBox* CheckBox1; // 기본자료기준
    QCheckBox* CheckBox2; // 사용자재기준
    QCheckBox* CheckBox3; // 설계옵션
    QPushButton* Button1;

    // Refills the list when the refresh button is pressed, keeping the chosen design.
    std::function<QList<mixdesign::DesignChoice>()> reload;

private:
    QList<mixdesign::DesignChoice> m_designs;
};

// The material amounts of a trial record per batch, stage, decided mix and slump variant (read only).
class TFQCG_0001_01_BEACHI_LIST : public TFmProgram
{
    Q_OBJECT
public:
    explicit TFQCG_0001_01_BEACHI_LIST(QWidget* parent = nullptr);
    // Copies the trial tab's eight material grids (contents and layout) and the record's labels.
    void setFrom(const QList<QcGridModel*>& grids, double batchLitres, const QString& designCode,
                 const QString& mixCode);

    QList<QcGrid*> grids; // B1Grid .. SlumpGrid
    QLabel* BeachiYangLabel;
    QLabel* BeahapNoLabel;
    QLabel* BeahapBiLabel;
    QTabWidget* pages;
};

// The fixed text with the formulas of the required strength and the water-cement ratio.
class TFQCG_0001_01_CHAMGO_01 : public TFmProgram
{
    Q_OBJECT
public:
    explicit TFQCG_0001_01_CHAMGO_01(QWidget* parent = nullptr);
    QLabel* text;
};
