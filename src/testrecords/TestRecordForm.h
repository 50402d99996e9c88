#pragma once

#include "framework/TFmProgram.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QcGrid;
class QcGridModel;
class QDialog;
class Report;
class TFB_PRINT_OUT;
struct TestRecordDef;
namespace qcdb {
class QcDatabase;
}

// The test-record template: a record list sliding out on the right, a header grid of the record's material and
// sampling data, a test grid of readings and results, special remarks, a material tree and the tool bar. It owns
// everything its members share (grids, list paging, record lifecycle, the unsaved-changes question, save, delete,
// copy and paste, printing, close); a member hands it a TestRecordDef with its rows, table, options, report and
// calculation.
class TestRecordForm : public TFmProgram
{
    Q_OBJECT
public:
    explicit TestRecordForm(const TestRecordDef& def, QWidget* parent = nullptr);
    ~TestRecordForm() override;

    const TestRecordDef& def() const { return m_def; }

    // Components (object names as declared).
    QWidget* Panel1 = nullptr;
    QWidget* Shader1 = nullptr;
    QToolButton* Btn_Add = nullptr;
    QToolButton* Btn_Save = nullptr;
    QToolButton* Btn_Print1 = nullptr;
    QToolButton* Btn_Print2 = nullptr;
    QToolButton* Btn_cfg = nullptr;
    QToolButton* Btn_Close = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QcGrid* a_gr = nullptr;
    QTabWidget* AdvPageControl3 = nullptr;
    QWidget* AdvTabSheet2 = nullptr;
    QWidget* AdvTabSheet1 = nullptr;
    QcGrid* c_gr = nullptr;
    QcGrid* SP_GR = nullptr;
    QLabel* Panel3 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QTreeWidget* TV1 = nullptr;
    QToolButton* AdvToolPanelTab1 = nullptr;
    QWidget* AdvToolPanel1 = nullptr;
    QWidget* Shader2 = nullptr;
    QToolButton* Btn_Delete = nullptr;
    QToolButton* Check_Print = nullptr;
    QToolButton* PRE_LOAD = nullptr;
    QToolButton* NEXT_LOAD = nullptr;
    QcGrid* b_gr = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* N3 = nullptr;
    QAction* SendPrintItem = nullptr; // external-flag item (Send_Print / SEND_PRINT)
    QAction* BinPrintItem = nullptr;  // blank-form item (BinPrint / Binprint)
    QMenu* PopupMenu2 = nullptr;
    QAction* MenuItem1 = nullptr;
    QAction* PasteItem = nullptr; // "붙여넣기"
    // Reports: the record's report, and the pages of a batch print.
    std::unique_ptr<Report> frxReport1;
    std::unique_ptr<Report> Multi_frxReport;

    // Record operations.
    void List_Load(const QString& insptDt, const QString& inCd, const QString& work, const QString& lotNo,
                   const QString& itemCd);
    void Record_Load(const QString& inCd, const QString& mode = QString());
    void Record_Save(QString& status);
    void Record_Calc();
    void Header_Clear();
    void Results_Clear();
    void Options_Load(const QString& mode);
    void Standards_Load();
    void Edit_Enable(bool on);

    // Handlers.
    void FormShow();
    void Btn_AddClick();
    void Btn_SaveClick();
    void Btn_DeleteClick();
    void PRE_LOADClick(int direction); // the button's Tag: -1 PRE_LOAD, 1 NEXT_LOAD
    bool b_grRowChanging(int oldRow, int newRow);
    void MenuItem1Click();
    void N2Click();
    void FQC0_0002_01N3Click();
    void Btn_cfgClick();
    void Btn_CloseClick();
    // "참고자료": the site's reference note of the program (members may show their own notes instead).
    virtual void SpeedButton1Click();
    // Printing. Btn_Print1Click is also the entry of the batch, external, blank and hidden prints (by sender).
    void Btn_Print1Click(QObject* sender);
    void Btn_Print2Click();
    void BinPrintClick();
    void Check_PrintClick();
    // Shows a prepared report; tests replace it.
    static std::function<void(Report&, QWidget*)> ShowPreview;
    // Runs a modal dialog (lookup popup, external-report options) and returns its result; tests replace it.
    static std::function<int(QDialog*)> ExecDialog;

    // Header lookups: the material tree, the maker and plant, the inspector.
    void a_grEllipsClick(int col, int row);

    // Program-form hooks.
    void MyFormNotvisible() override;
    void MyFormCurrenDataLoad() override;
    bool MyFormCanClose() override;

    // List state.
    int listCount() const;           // the COUNT header
    QString listCode(int row) const; // IN_CD of a list row
    int dataRowCount() const;        // rows holding a record
    bool currentRowMarked() const;
    void setCurrentRowMarked(bool on);

    // The tool panel with the record list: slides out (400 px) and in (unless locked).
    void slideOut();
    void slideIn();
    bool isListOut() const;

protected:
    void showEvent(QShowEvent* e) override;
    bool closeQuery() override;
    bool eventFilter(QObject* obj, QEvent* e) override;

    qcdb::QcDatabase& db() const;
    // Runs a handler; a database error is shown and the handler ends where it was.
    void guarded(const std::function<void()>& fn);

private:
    void buildUi();
    void HeaderGrid_Setup();
    void TestGrid_Setup();
    void SaveDefGrid_Setup();
    void RecordList_Setup();
    void wireGridHooks();
    void loadTree();
    void openCurrentRecord();
    void setListCurrentRow(int row);
    void setListCount(int n);
    int askSaveChanges(const QString& text); // Yes/No/Cancel; Yes saves: Cancel when the save failed
    void treeShow();
    void treeChoose(QTreeWidgetItem* item);
    int decimals(bool* ok);
    bool printGuard();
    void makerLookup(const QString& cellName);
    void inspectorLookup();
    TFB_PRINT_OUT* m_printOut = nullptr; // the external-report options while an external print runs

    const TestRecordDef& m_def;
    bool m_shown = false;
    int m_quietList = 0; // >0 while the form moves the list's current row itself
    bool m_loading = false;
    bool m_locked = false;
};
