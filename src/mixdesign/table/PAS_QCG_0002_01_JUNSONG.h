#pragma once

#include "framework/TFmProgram.h"
#include "mixdesign/table/core/MixSend.h"

#include <QString>
#include <memory>

class QcGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTableView;
class QWidget;

namespace mixdesign {
class ControllerPage;
}

// "배합비전송": the modal dialog the specified-mix table opens for the design it shows. It lists the design's mix-table
// rows, lets the user tick and edit them, and sends the ticked rows to the batching-plant controller that the site's
// transfer type names, in that controller's own format; its second page shows the controller's current mix table.
//
// The opener creates it, copies its context into it (copyContextTo: department, module, site, site short name,
// product), sets the transfer type and the design number, runs it through ExecDialog and frees it:
//
//     TFQCG_0002_01_JUNSONG dialog(this);
//     copyContextTo(&dialog);
//     dialog.setTransferType(Btn_BeahapJunsong->toolTip()); // the site's "배합비전송처리"
//     dialog.setDesignNumber(Grid_GetCellByCol(*Serke_Data_gr->model(), "SERKE_NO", 1));
//     ExecDialog(&dialog);
//
// Closing it (sent or not) stores the send format in the QC database and the settings in INI/배합비전송기준.ini.
class TFQCG_0002_01_JUNSONG : public TFmProgram
{
    Q_OBJECT
public:
    explicit TFQCG_0002_01_JUNSONG(QWidget* parent = nullptr);
    ~TFQCG_0002_01_JUNSONG() override;

    // The transfer type (the site option's value as the opener read it), kept in JusongTypeLabel.
    void setTransferType(const QString& type);
    QString transferType() const;
    // The design number whose mix-table rows are listed (the opener's header cell SERKE_NO).
    void setDesignNumber(const QString& serkeNo);
    QString designNumber() const { return m_serkeNo; }

    // Tool bar and the controller panel.
    QPushButton* SpeedButton21; // "배합전송"
    QPushButton* SpeedButton1;  // "경로설정"
    QPushButton* CloseButton;   // "닫기"
    QWidget* Nubel_Panel;
    QComboBox* BpNoCombo;       // "A", "B", "C"
    QComboBox* BpGubunCombo;    // "0" … "6"
    QComboBox* Plant_CodeCombo; // company codes, editable
    QLabel* Label_Gubun;
    QLabel* Label_PlantCode;
    // Path line and the hidden labels of the settings.
    QLabel* JusongPathLabel;
    QLabel* JusongPathLabel2;
    QLabel* DbAliasLabel;
    QLabel* DbFileNameLabel;
    QLabel* JusongTypeLabel;
    QLabel* ChulhaDataTypeLabel;
    // The send format ("전송포맷").
    QcGrid* item_kijun_gr;
    // Progress of a long send.
    QWidget* MsgPanel;
    QLabel* MsgLabel;
    // Line above the pages.
    QTabBar* AdvTabSet1; // "배 합 표" / "판넬배합표"
    QCheckBox* Tbl_JunSong_Chk;
    QLineEdit* Edit1; // "설계코드찾기"
    QComboBox* KangdoKijunCombo;
    QComboBox* SlumpKijunCombo;
    // Pages: the transfer grid and the controller's table.
    QStackedWidget* PageControl1;
    QcGrid* sb_table_in_gr;
    QTableView* DBGrid2;

    // Steps of FormShow, public for the tests.
    void Format_Layout();
    void Transfer_Layout();
    void Transfer_Load();
    void Format_Load();
    // Stores the send format as the grid holds it; why it was not stored, empty when it was.
    QString Format_Save();
    // Writes the settings as the controls hold them; why they were not written, empty when they were.
    QString settingsSave();
    // Mode "불러오기" loads the settings into the controls, any other mode saves them; false only when loading finds
    // the controller's database alias missing.
    bool JunSong_Setting(const QString& mode);
    void Controller_Open();

    // Handlers.
    void SpeedButton21Click();
    void SpeedButton1Click();
    void Tbl_JunSong_ChkClick();
    void Edit1KeyDown(); // Enter in "설계코드찾기"
    void AdvTabSet1Change(int index);
    void BpNoComboChange();
    void BpGubunComboChange();

    // What a send takes: the send format as the grid holds it, every transfer row in grid order with its check
    // state, and the settings as the controls hold them.
    mixdesign::SendFormat sendFormat() const;
    QList<mixdesign::SendRow> sendRows() const;
    mixdesign::SendSettings sendSettings() const;

    // Every closing (sent or not, by "닫기", Escape or the window) stores the send format and the settings once; a
    // store that fails keeps the dialog open unless the user closes without it.
    void done(int result) override;

protected:
    void firstShown() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildUi();
    bool storeOnClose(); // true when the dialog may close
    void settingsToControls(const QString& bpNo);
    QString programFolder() const;
    QString m_serkeNo;
    bool m_stored = false; // the send format and settings were stored by this closing
    bool m_loading = true; // until the settings are loaded, and while they are: the change handlers do nothing
    std::unique_ptr<mixdesign::ControllerPage> m_controller;
};
