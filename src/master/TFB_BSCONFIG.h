#pragma once

#include "master/MasterForm.h"
#include "master/core/FtpClient.h"
#include "master/core/GridStamps.h"

#include <QStringList>

class QAction;
class QHeaderControl;
class QHeaderView;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QToolButton;
class QcGrid;
class MultiColumnCombo;
class CheckListEdit;

// 환경설정: the option values of one department and site. Opened from the menu (all options of the module), by a
// record form for its own program's options, or by a test-record form for the per-material values of its material.
class TFB_BSCONFIG : public MasterForm
{
    Q_OBJECT
public:
    explicit TFB_BSCONFIG(QWidget* parent = nullptr);
    ~TFB_BSCONFIG() override;

    // The settings of a program form, opened from its "환경설정" (modal): the form's context and program, and the
    // options kept per material when itemCd is not 0.
    static void OpenFor(TFmProgram* form, int itemCd);

    QString CallProgCd; // program id of the opening form; empty from the menu
    int CallItemCd = 0; // material of the per-material mode; 0 = ordinary mode

    QcGrid* a_gr = nullptr;
    QcGrid* c_gr = nullptr;
    QToolButton* Btn_Save = nullptr;
    QToolButton* Btn_Sub = nullptr;
    QToolButton* SpeedButton7 = nullptr;
    QLabel* Lbl_ItemName = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Edit_MenuItem = nullptr;
    MultiColumnCombo* CCombo2 = nullptr;
    CheckListEdit* CheckListEdit1 = nullptr;
    QSpinBox* SpinEdit = nullptr;
    QStackedWidget* PageControl1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QLineEdit* CurrentDirEdit = nullptr;
    QPushButton* Button1 = nullptr;
    QHeaderView* HeaderControl1 = nullptr;
    QListWidget* DirectoryListBox = nullptr;

    void FormShow() override;
    QString QSave();
    void Btn_SubClick();
    bool ChageDir(const QString& folder);
    void Edit_MenuItemClick();
    void Button1Click();

    bool adminMode() const { return m_admin; }
    // The value of the row whose option name (CFG_NM or DIS_CFG_NM) is the text; empty when there is none.
    QString valueOf(const QString& optionName) const;
    int rowOf(const QString& optionName) const;
    int rowOfCode(const QString& cfgCd) const;
    // The FTP client of the folder browser (the data module keeps none of its own here).
    FtpClient& ftp() { return m_ftp; }

    // The data-source names the data-access layer knows on this computer (sorted), for the ERP link choices.
    static QStringList (*dataSourceNames)();

protected:
    QcGrid* changesGrid() const override { return a_gr; }
    bool saveChanges() override { return QSave() == QStringLiteral("성공"); }
    void closeEvent(QCloseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void buildUi();
    void setupGrid();
    bool isProgramKind(int row) const;
    bool perMaterial() const { return CallItemCd > 0; }
    void setTrendRows(bool visible);
    void paintDirectoryList();
    void setDependentFromValue(const QString& value);

    bool m_admin = false;
    int m_lastRow = -1;
    QStringList m_cfgNames; // CFG_NM of each grid row
    FtpClient m_ftp;
    GridStamps m_stamps; // by CFG_CD
};
