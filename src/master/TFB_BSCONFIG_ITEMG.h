/*
 * Shows and edits one option's value for a whole list of materials, with a tree, two grids and a
 * spin box as its working parts. The base form reaches unsaved work through two overrides: one
 * hands it b_gr, the other runs QSave.
 */
#pragma once

#include "master/MasterForm.h"
#include "master/core/GridStamps.h"

class QLabel;
class QSpinBox;
class QToolButton;
class QTreeWidget;
class QcGrid;
class CheckListEdit;

// 자재별 옵션설정: the values of one per-material option for every material of the department, site and product.
class TFB_BSCONFIG_ITEMG : public MasterForm
{
    Q_OBJECT
public:
    explicit TFB_BSCONFIG_ITEMG(QWidget* parent = nullptr);
    ~TFB_BSCONFIG_ITEMG() override;

    QString CallProgCd;
    QString CallCfgCd;
    int CallItemCd = 0;

    QTreeWidget* aTree = nullptr;
    QcGrid* a_gr = nullptr;
    QcGrid* b_gr = nullptr;
    QLabel* Lbl_Optionname = nullptr;
    QLabel* Lbl_Remark = nullptr;
    QToolButton* Btn_Save = nullptr;
    QToolButton* SpeedButton7 = nullptr;
    CheckListEdit* CheckListEdit1 = nullptr;
    QSpinBox* SpinEdit = nullptr;

    void FormShow() override;
    void b_gr_Load();
    QString QSave();
    void aTreeDblClick();

protected:
    QcGrid* changesGrid() const override { return b_gr; }
    // QSave reports by text, and exactly this word counts as success; changing it in QSave alone
    // would turn a good save into a failed one.
    bool saveChanges() override { return QSave() == QStringLiteral("성공"); }

private:
    void buildUi();
    void setupGrid();
    QString editKind() const;

    QStringList m_comboItems;
    GridStamps m_stamps; // by ITEM_CD
};
