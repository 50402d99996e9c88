#pragma once

#include "framework/records/RecordForm.h"
#include "mixdesign/core/KesanSettings.h"
#include "mixdesign/design/core/MixDesignSave.h"
#include "mixdesign/design/core/MixPrints.h"
#include "mixdesign/design/core/MixSaveDocs.h"
#include "mixdesign/design/core/MixTargetStamps.h"
#include "mixdesign/design/core/MixTransfers.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QHBoxLayout;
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
class SihumTab;
class TwoPartEditor;

// "시방배합설계": the mix-design form of the specified and the trial mode (by the menu title). A design list on the
// left; tabs for the header with the specified-mix calculation, the base data, the material standards, the
// options, the mix table, the trial records (their work comes with the trial records) and other work. Every tab
// saves through its own procedure. It stands on the record-form base with a list of its own: the base decides
// which tabs hold unsaved edits, marks the open design's list row, and its one unsaved-changes question saves every
// such tab.
class TFQCG_0001_01 : public RecordForm
{
    Q_OBJECT
public:
    explicit TFQCG_0001_01(QWidget* parent = nullptr);
    ~TFQCG_0001_01() override;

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
    // Openers of the transfers, imports and reference windows.
    QToolButton* SpeedButton21 = nullptr;   // "기본자료전송"
    QToolButton* SpeedButton35 = nullptr;   // "기본자료가져오기"
    QToolButton* SpeedButton27 = nullptr;   // "참고자료"
    QToolButton* Btn_DbConvert = nullptr;   // "이전db컨버트"
    QToolButton* SpeedButton19 = nullptr;   // "엑셀자료불러오기"
    QPushButton* Tbl_JunSong_Btn = nullptr; // "배합표전송"
    QPushButton* Button3 = nullptr;         // "기본+자재기준전송+설계옵션"
    QComboBox* Tbl_JunSong_Cbo = nullptr;   // the 시방배합 designs a trial design sends to
    QPushButton* JunSong_Rebtn = nullptr;   // "시방배합읽기"
    // The trial records of the open design (the page of Chamgo_AdvTabSheet, made when the mode is known).
    SihumTab* Sihum = nullptr;
    // The older mix-design database the conversion reads; by default the data module's read-only connection.
    std::function<QSqlDatabase(QString* error)> olderDatabase;
    QLabel* MessageLabel1 = nullptr;
    QLabel* MessageLabel2 = nullptr;

    // Lifecycle of the form (a design per list row, one tab saved at a time by its button).
    void FormShow();
    void Grids_Layout(const QString& kind);
    void Serke_ListLoad(const QString& first, const QString& last, const QString& search);
    void Data_Detail_Load(int row, const QString& mode);
    void ActivePage_Load(int row, int page, const QString& mode);
    // Saves the tab's page through the record-form base (status "성공", "에러", or empty when there is nothing to
    // save); "출력" confirms a stored option page.
    void ActivePage_Save(int page, const QString& messageMode, QString& status);
    bool in_b_grRowChanging(int oldRow, int newRow);
    bool Menu_AdvPageControlCanChange(int from, int to);
    void QM_QCG_OOO1_Qadd(const QString& serkeNo, const QString& serkeNo2, QString& status);
    void deleteClick();
    void Btn_in_b_gr_LoadClick();
    void YearRange_Save();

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

    // Moves between designs, imports and the reference windows.
    void JunSong_RebtnClick();   // the 시방배합 designs into Tbl_JunSong_Cbo
    void Tbl_JunSong_BtnClick(); // "배합표전송"
    void Button3Click();         // "기본+자재기준전송+설계옵션" to the design of Tbl_JunSong_Cbo
    void SpeedButton21Click();   // "기본자료전송"
    void SpeedButton35Click();   // "기본자료가져오기"
    void SpeedButton19Click();   // "엑셀자료불러오기"
    void Btn_DbConvertClick();   // "이전db컨버트"
    void SpeedButton27Click();   // "참고자료"
    void SpeedButton41Click();   // "재료량보기"
    void SpeedButton42Click();   // "출력" of the trial tab: the trial report
    void SpeedButton30Click();   // "참고자료" of the trial tab: the help document of the mode
    // How the help document is opened (a test replaces it).
    static std::function<bool(const QString& path)> OpenHelp;
    void SpeedButton6Click();           // "배합비설정"
    void Kita_CalcClick(bool saveBase); // "자동계산" / "기본자료저장"
    // Copy and paste of a whole design (the design list's popup): "복사하기" remembers the current design, "붙여넣기"
    // copies it into the design open now, all or nothing.
    QAction* CopyMenuItem = nullptr;
    QAction* PasteMenuItem = nullptr;
    void CopyMenuItemClick();
    void PasteMenuItemClick();
    // The trial records of the design into the trial tab.
    void SihumList_Load(const QString& inCd);

    // Prints of the tabs: the mix table of a serial-number range, the base data, the material standards, the options,
    // and the blank form of the active tab.
    void SpeedButton34Click();
    void SpeedButton10Click();
    void SpeedButton11Click();
    void SpeedButton12Click();
    void printBlankForms();
    // The mix-table rows served to the report engine from the grid its description names.
    std::shared_ptr<mixdesign::MixTableDataSet> frxUserDataSet1_QCG_0001;
    // Tools of the mix table: "엑셀저장" (the table as comma-separated text), "일련No찾기", "동일배합비찾기" (the
    // stored rows of a repeated mix code) and "범위지정" (ticks a serial-number range for deletion).
    void SpeedButton13Click();
    void Button1Click();
    void Button2Click();
    void Button4Click();
    // The file the comma-separated save writes; empty when the user gave up.
    std::function<QString()> SaveDialog1;

    // The open design holds unsaved edits (in any tab).
    bool designChanged() const { return isModified(); }
    QString currentKey() const;
    int currentListRow() const;

    // Hook points of the trial records and the imports: a sheet's tool bar, where their buttons go.
    QHBoxLayout* sheetToolBar(QWidget* sheet) const;

protected:
    bool closeQuery() override;
    // The record-form base's hooks. The saved pages are the tabs with a save of their own (savedSheets()), registered
    // with the base by registerPages().
    void formSetup() override;
    void recordClear() override;
    void recordShow(const qcdb::RowSet& record) override;
    qcdb::RowSet recordFetch(const QString& inCd) override;
    // Every table of the design, as its pages and its delete write them.
    recordStamp::Stored recordStored(const QString& inCd);
    void commitEdits() override;
    QString recordValue(const QString& field) const override;
    void setRecordValue(const QString& field, const QString& value) override;
    QStringList pastedFields() const override { return {}; }
    // The tabs saved by a procedure of their own, in the base's page order (registerPages() gives the base each one's
    // grids, save and what follows it); a tab added later joins both.
    QList<QWidget*> savedSheets() const;
    // The tab's cells now show what is stored.
    void sheetSettled(QWidget* sheet);

private:
    void buildUi();
    void registerPages();
    // The design's own tab: its number is asked for, then the header with the calculation table is written; once
    // stored, its list row follows.
    SaveResult saveDesignPage();
    void designPageStored();
    void wirePrints();
    // Loads a print's template into the form's report; false after naming the missing file.
    bool printTemplate(const QString& file);
    // The print settings of the layout, the W/B wording when asked, and the preview.
    void printShow(const QString& title, bool wbLabels);
    // A tab's print: its template, the header block from the tab's summary grid, the tab's own memos, the layout.
    void tabPrint(const QString& file, QcGrid* summary, const std::function<void()>& fill, const QString& title,
                  bool wbLabels);
    // The option memos of the three option grids (only the labels for the blank form).
    void optionsFill(bool labelsOnly);
    void installTrialTab();
    // The trial tab's calculation: one action on its grids with the design's base data, options and report.
    void trialCalc(SihumTab& tab, const QString& action);
    // The same with the trial report of a print (its memos and graph picture) in place of the tab's report.
    void trialRun(SihumTab& tab, const QString& action, Report* printed);
    void kijunTransfer(bool fetch);
    SaveResult kijunSend(const mixdesign::MixSaveContext& target, bool baseData, bool materials, bool options);
    // A write over another design (the tables given), compared first with what was read of that design when its
    // list was read (stamps): its result when it ran; none when another user's change of the design stopped it,
    // asked once (Yes reads the list again through reread; both answers take the design as it is now, so the next
    // transfer goes over the change).
    std::optional<SaveResult> writeOver(mixdesign::MixTargetStamps& stamps, const mixdesign::DesignChoice& target,
                                        const QStringList& tables, const std::function<SaveResult()>& write,
                                        const std::function<void()>& reread);
    // The ticked parts sent over another design through writeOver: false when it was stopped.
    bool sendOver(mixdesign::MixTargetStamps& stamps, const mixdesign::DesignChoice& target,
                  const mixdesign::KijunParts& parts, SaveResult* sent, const std::function<void()>& reread);
    mixdesign::MixKey openKey() const;
    bool pasteDesign(const QString& source, int sourceRow, const QString& target, QString& log, QString& failure);
    void showDesign(int row, const QString& mode);
    int detailRow() const;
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
    // The grids of the saved pages.
    mixdesign::PageGrids pageGrids() const;
    QString pageName(int page) const;
    int pageOf(QWidget* sheet) const;
    QcGridModel& m(QcGrid* g) const;
    void fillSummary(QcGrid* summary);
    void recomputeTotal(int row);
    void chooseMaterial(int row);
    QList<QcGrid*> allGrids() const;

    bool m_loading = false;
    // The pages hold another design's rows on their way to be stored over the open one (a fetch, a paste): they do
    // not show what the open design stores, so loading them settles nothing (what the write compares with stays what
    // was read of the open design).
    bool m_foreignPages = false;
    QList<int> m_pageLoaded; // loaded mark per tab
    QSet<int> m_fresh;       // tabs read by the load in progress
    // The design's mix rows by serial number, read once by the load in progress for both the calculation range and
    // the mix table (the same rows of one design); empty outside a load.
    QString m_mixRowsKey;
    std::optional<qcdb::RowSet> m_mixRows;
    const qcdb::RowSet* loadMixRows(const QString& inCd);
    int m_detailRow = -1; // the list row Data_Detail_Load opens
    QString m_detailMode = QStringLiteral("전체");
    QString m_firstYear, m_lastYear;
    TwoPartEditor* m_noEditor = nullptr;
    TwoPartEditor* m_rangeEditor = nullptr;
    QToolButton* m_autoKesan = nullptr;
    QLabel* m_noEditLabel = nullptr;
    QWidget* m_junsongPanel = nullptr;
    QHash<QWidget*, QHBoxLayout*> m_toolBars;
    QList<mixdesign::DesignChoice> m_junsongTargets;
    // What the designs of the bar's list and of the transfer chooser held when those lists were read.
    mixdesign::MixTargetStamps m_junsongStamps, m_otherStamps;
    int m_lastPage = 0;
    bool m_switching = false;
    mixdesign::KesanSettings m_set;
    QcGridModel* m_prnDataGrid = nullptr; // the rows of the mix-table print while it runs ("MyPrnDataGrid")
};
