#pragma once

#include "mixdesign/design/core/MixSaveDocs.h"
#include "mixdesign/trial/core/SihumRecords.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QcGrid;
class RelationGraphPanel;
class Report;
class QPushButton;
class QStackedWidget;
class TFmProgram;
namespace qcdb {
class QcDatabase;
}

// The trial tab of the mix-design form (Chamgo_AdvTabSheet): the trial records of the open design, their list,
// header, batches, stages, decided values, slump variants and material amounts, with registration, selection,
// save and delete. The form embeds it as the tab's page and gives it:
//  - the database and its own context (setForm: department, site, product and the program id come from it; modal
//    dialogs and lookups go through its ExecDialog seam),
//  - the open design (setDesign: key, number, mode, header cells, options, and the designer who signs new records),
//  - a call of loadDesign() in its full load of a design (SihumList_Load in Data_Detail_Load), and of writeRecord()
//    and recordStored() from its page save (the record-form base's write of this tab).
// It tells the form through loaded() and saved() that its grids show what is stored (after a save, in trial mode, the
// form reloads its mix table); its edits the form's base hears on the grids themselves.
class SihumTab : public QWidget
{
    Q_OBJECT
public:
    SihumTab(bool sibang, QWidget* parent = nullptr);
    ~SihumTab() override;

    void setForm(TFmProgram* form, qcdb::QcDatabase* db);
    // The open design: its key and number, the header cells a record copies, the options of the design.
    struct Design
    {
        mixdesign::SihumDesign sihum;
        QString serkeNo, serkeNo2;
        QString serkeDt, serkejaCd, serkejaNm; // a new record is dated and signed like its design
    };
    void setDesign(const Design& d);

    // SihumList_Load with the record of the list's first row loaded.
    void loadDesign();
    // The design was opened on this tab: the record is worked out again from what it stores, without the
    // back-calculation ("역산안함"); what that gives counts as loaded.
    void recalcLoaded();
    // Sihum_Save of the current record; "성공" or "에러" (after saying why).
    QString save(const QString& messageMode = QStringLiteral("출력"));
    // The two halves of a save inside a larger write of the form: the current record's documents written (nothing
    // shown, nothing of the tab changed), and, once that write was stored, the tab taking the record as saved.
    SaveResult writeRecord();
    void recordStored();
    // "배합비등록", "삭제" (after the question), and the current record's unsaved edits.
    void registerRecord();
    // The tab's own writes (its save, a registration, a delete), as the form runs a write over the design it has
    // open: compared first with what was read of the design; none when another user's change stopped it (said once,
    // and answered). Unset: written at once.
    std::function<std::optional<SaveResult>(bool deleting, const std::function<SaveResult()>& write)> checkedSeam;
    void deleteRecord(bool ask = true);
    bool isModified() const;

    // The calculation of the trial mix: the form runs the action ("재계산", "역산안함", "배치계산", "관계식재계산",
    // "관계식", "초기결정", "슬럼프" + row, "강도" + row; Trial_Action) on the tab's grids. Until a seam is set, the
    // calculation buttons stay disabled and nothing is computed.
    std::function<void(SihumTab&, const QString& step)> calcSeam;
    // Runs an action through the seam.
    void runCalc(const QString& action);

    // The trial report the calculation writes its working into: the template loaded from the report folder when
    // a design is loaded (and again by reloadReport); null while the template is missing.
    Report* trialReport() const { return m_report.get(); }
    bool reloadReport();
    static QString trialReportFile() { return QStringLiteral("레미콘시험배합설계.fr3"); }
    // The whole calculation run into a report for its print (SH_ReKesan with "역산안함", the report as the report of
    // every step and its picture as the graph's target). Without it the print shows what the grids hold.
    std::function<void(SihumTab&, Report&)> reportSeam;
    // The source of a record pasted from another design (its design and record), as the record list shows it
    // (COPY_SOURCE); empty for a record of its own.
    QString copySourceText() const;

    mixdesign::SihumGrids grids() const { return m_grids; }
    int batchCount() const { return m_batches; }
    int currentListRow() const;
    QcGrid* grid(const QString& name) const;

    // The relation graph with its labels (KwanKesikGraph_GraphImage and the KwanKesikGraph_ labels).
    RelationGraphPanel* KwanKesikGraph = nullptr;

    QPushButton *Btn_Chamgo_in, *SpeedButton22, *SpeedButton24, *SpeedButton25, *SpeedButton38, *SpeedButton41,
        *SpeedButton42, *SpeedButton27, *Beachi_Kesan_Btn, *KwankeSik_Kesan_Btn;

signals:
    void saved();
    void loaded(); // a record (or the empty tab) now shows what is stored
    void closeRequested();
    void showMaterials(); // "재료량보기"
    void showReference(); // "참고자료"

private:
    // A write through checkedSeam (at once when unset).
    std::optional<SaveResult> checked(bool deleting, const std::function<SaveResult()>& write);
    bool listRowChanging(int oldRow, int newRow);
    void loadRow(int row);
    void takeSnapshot();
    QString snapshot() const;
    void lookupMix(QcGrid* g, int col, int row);
    void lookupTester(int col, int row);
    void enableInputs();
    mixdesign::MixSaveContext context() const;
    QString key(int row) const;

    bool m_sibang;
    TFmProgram* m_form = nullptr;
    qcdb::QcDatabase* m_db = nullptr;
    Design m_design;
    mixdesign::SihumGrids m_grids;
    QList<QcGrid*> m_views;
    int m_batches = 5;
    QString m_loaded; // the record's cells when it was loaded or saved
    bool m_loading = false;
    std::unique_ptr<Report> m_report;
};
