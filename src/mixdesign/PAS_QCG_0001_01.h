#pragma once

#include "framework/TFmProgram.h"
#include "mixdesign/core/KesanSettings.h"
#include "mixdesign/core/MixSaveDocs.h"

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QcGrid;
class QcGridModel;
class Report;
class TwoPartEditor;

// "시방배합설계": the mix-design form of the specified and the trial mode (by the menu title). A design list on the
// left; tabs for the header with the specified-mix calculation, the base data, the material standards, the
// options, the mix table, the trial records (their work comes with the trial records) and other work. Every tab
// saves through its own procedure; one changed mark, on the design list's current row, stands for the open design.
class TFQCG_0001_01 : public TFmProgram
{
    Q_OBJECT
public:
    explicit TFQCG_0001_01(QWidget* parent = nullptr);
    ~TFQCG_0001_01() override;

    // Shows a prepared report; tests replace it.
    static std::function<void(Report&, QWidget*)> ShowPreview;

    // Mode and programs.
    QString Kind;      // "시방배합" or "시험배합"
    QString RegProgCd; // the program id new designs are registered under
    bool specified() const;

    // Components.
    QTabWidget* Menu_AdvPageControl = nullptr;
    QWidget* in_AdvTabSheet = nullptr;
    QWidget* st_kijun_AdvTabSheet = nullptr;
    QWidget* item_kijun_AdvTabSheet = nullptr;
    QWidget* cfg_AdvTabSheet = nullptr;
    QWidget* sb_table_AdvTabSheet = nullptr;
    QWidget* Chamgo_AdvTabSheet = nullptr;
    QWidget* kita_AdvTabSheet = nullptr;
    QcGrid* in_b_gr = nullptr;
    QcGrid* in_a_gr = nullptr;
    QcGrid* sb_kesan_in_gr = nullptr;
    QcGrid* sb_kesan_tbl_gr = nullptr;
    QcGrid* st_kijun_a_gr = nullptr;
    QcGrid* item_kijun_a_gr = nullptr;
    QcGrid* cfg_a_gr = nullptr;
    QcGrid* sb_table_a_gr = nullptr;
    QcGrid* Chamgo_a_gr = nullptr;
    QcGrid* kita_a_gr = nullptr;
    QcGrid* st_kijun_ilban_gr = nullptr;
    QcGrid* st_kijun_sa_w_b_gr = nullptr;
    QcGrid* st_kijun_slump_gr = nullptr;
    QcGrid* st_kijun_chisu_gr = nullptr;
    QcGrid* st_kijun_Kejur_gr = nullptr;
    QcGrid* st_kijun_kangdo_gr = nullptr;
    QcGrid* item_kijun_gr = nullptr;
    QcGrid* cfg_kibon_cfg_gr = nullptr;
    QcGrid* cfg_Chamgo_cfg_gr = nullptr;
    QcGrid* CFG_Sosu_cfg_gr = nullptr;
    QcGrid* sb_table_in_gr = nullptr;
    QcGrid* sb_table_del_gr = nullptr;
    QcGrid* kita_bojung_gr = nullptr;
    QcGrid* kita_in_gr = nullptr;
    QPlainTextEdit* KesanMemo = nullptr;
    QSpinBox* Start_SpinEdit = nullptr;
    QSpinBox* End_SpinEdit = nullptr;
    QLineEdit* SerkeNo_Edit = nullptr;
    QComboBox* SortComboBox = nullptr;
    QLineEdit* Serch_Edt = nullptr;
    QWidget* MessagePanel = nullptr;
    QLabel* MessageLabel1 = nullptr;
    QLabel* MessageLabel2 = nullptr;

    // Lifecycle of the form (a design per list row, one tab saved at a time).
    void FormShow();
    void Grids_Layout(const QString& kind);
    void Serke_ListLoad(const QString& first, const QString& last, const QString& search);
    void Data_Detail_Load(int row, const QString& mode);
    void ActivePage_Load(int row, int page, const QString& mode);
    void ActivePage_Save(int page, const QString& messageMode, QString& status);
    bool in_b_grRowChanging(int oldRow, int newRow);
    bool Menu_AdvPageControlCanChange(int from, int to);
    void QM_QCG_OOO1_Qadd(const QString& serkeNo, const QString& serkeNo2, QString& status);
    void Btn_DeleteClick();
    void Btn_in_b_gr_LoadClick();
    void YearRange_Save();
    bool MyFormCanClose() override;
    void MyFormCurrenDataLoad() override;

    // Saves (status "성공", "에러", "설계번호 미입력" or empty).
    void Serke_Save(const QString& inCd, const QString& messageMode, QString& status);
    void CfgKijun_Save(const QString& inCd, const QString& messageMode, QString& status);
    void KibonKijun_Save(const QString& inCd, const QString& messageMode, QString& status);
    void ItemKijun_Save(const QString& inCd, const QString& messageMode, QString& status);
    void Table_Save(const QString& inCd, const QString& messageMode, QString& status);
    void Kita_Save(const QString& inCd, const QString& messageMode, QString& status);

    // Loaders of the tabs.
    void KibonKijun_Load(const QString& inCd);
    void ItemKijun_Load(const QString& inCd);
    void CfgKijun_Load(const QString& inCd);
    void Table_Load(const QString& inCd);
    void KesanRange_Load(const QString& inCd);
    void KesanTable_Load(const QString& inCd, int first, int last);
    void Kita_Load(const QString& inCd);

    // The specified-mix calculation: "자동계산" or "자동출력".
    void SB_AutoKesan(const QString& mode);
    // Shows the two lines in the message panel of the active tab for a moment; never waits.
    void Message_Flash(const QString& first, const QString& second);

    // Mix table.
    void Btn_BeahapAddClick();
    void SpeedButton9Click();  // delete or clear the ticked rows
    void SpeedButton8Click();  // automatic registration
    void SpeedButton14Click(); // design-code renumbering
    void SortComboBoxChange();

    // The changed mark of the open design.
    bool designChanged() const;
    void markDesignChanged();
    QString currentKey() const;
    int currentListRow() const;

protected:
    bool closeQuery() override;
    void showEvent(QShowEvent* e) override;

private:
    void buildUi();
    QWidget* buildDesignTab();
    QWidget* buildBaseTab();
    QWidget* buildItemTab();
    QWidget* buildCfgTab();
    QWidget* buildTableTab();
    QWidget* buildTrialTab();
    QWidget* buildKitaTab();
    void wireEditing();
    void applyModeCaptions();
    void applyOptionStates();
    void applyMaterialColumns();
    mixdesign::MixSaveContext saveContext(const QString& inCd) const;
    bool reportSave(const mixdesign::MixSaveResult& r, bool useRsMsg, QString& status);
    QString pageName(int page) const;
    int pageOf(QWidget* sheet) const;
    QcGridModel& m(QcGrid* g) const;
    void fillSummary(QcGrid* summary);
    void recomputeTotal(int row);
    void chooseMaterial(int row);
    void lookupHeader(int col, int row);
    QList<QcGrid*> allGrids() const;

    bool m_shown = false;
    bool m_loading = false;
    QList<int> m_loaded; // loaded mark per page
    QString m_firstYear, m_lastYear;
    TwoPartEditor* m_noEditor = nullptr;
    TwoPartEditor* m_rangeEditor = nullptr;
    QToolButton* m_autoKesan = nullptr;
    QToolButton* m_dbConvert = nullptr;
    QLabel* m_noEditLabel = nullptr;
    QWidget* m_junsongPanel = nullptr;
    int m_lastPage = 0;
    bool m_switching = false;
    mixdesign::KesanSettings m_set;
};
