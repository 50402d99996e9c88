#pragma once

#include "framework/records/RecordForm.h"
#include "plant/batch/core/WeighLog.h"

#include <QHash>
#include <QString>

class QAction;
class QButtonGroup;
class QDateEdit;
class QLabel;
class QPushButton;
class QcGrid;
class QcGridModel;

// "일일재료계량공정관리일지": the daily material-weighing log. One day at a time: the header grid a_gr (date, writer,
// process-option set, the B/P new rows take) and the entry grid c_gr (one row per batch-plant line: volume shipped and
// the 27 material slots), and below it the list of every row of a period with subtotals per B/P and a total, from
// which the log prints. It stands on the record-form base with the day as its record: the base tells unsaved edits,
// asks the one question before another day, a print or closing, and shows a failed save once.
class TFQCC_0021_01 : public RecordForm
{
    Q_OBJECT
public:
    explicit TFQCC_0021_01(QWidget* parent = nullptr);
    ~TFQCC_0021_01() override;

    static RecordFormDef& formDef();

    // Components (object names as declared). The tool row Shader1 is the form's own (신규등록, 저장, 삭제, 내부, 외부,
    // 환경설정, 닫기), its buttons under the base's members of their names.
    QcGrid* a_gr = nullptr;
    QcGrid* c_gr = nullptr;
    QcGrid* e_gr = nullptr;
    QcGrid* F_GR = nullptr;
    QButtonGroup* RadioG_BP_DIV = nullptr;
    QButtonGroup* RadioGDaykind = nullptr;
    QDateEdit* PlannerDatePicker1 = nullptr;
    QDateEdit* PlannerDatePicker2 = nullptr;
    QPushButton* Button1 = nullptr; // "검  색"
    QLabel* SDate_lbl = nullptr;
    QLabel* EDate_lbl = nullptr;
    QLabel* bp_div_lbl = nullptr;
    QAction* BinPrint = nullptr;   // "빈양식" (F5)
    QAction* SEND_PRINT = nullptr; // "외부출력"

    // Operations.
    void Data_Load(const QString& date);
    // "성공", "에러" (the failure shown once) or "NULL" (nothing to save: no call, no message).
    QString Data_Save();
    QString Data_Delete();
    void Option_Load();
    void BitBtn1Click(); // the period search
    void RadioGDaykindClick();
    void e_grDblClickCell(int row);
    void addClick();
    void saveClick();
    void deleteClick();
    void Btn_cfgClick();
    void printBlankForms();
    // Shows the day with its date in the header.
    void loadDay(const QString& day);

    // The shown day ("yyyy-MM-dd") and the options read.
    QString shownDay() const;
    const weighlog::LogOptions& options() const { return m_options; }
    // The B/P new rows take: the header's radio choice.
    QString defaultBp() const;
    // The settings file of the B/P choice.
    static QString iniFileName();

protected:
    void formSetup() override;
    void recordClear() override;
    void recordShow(const qcdb::RowSet& record) override;
    qcdb::RowSet recordFetch(const QString& day) override;
    recordStamp::Stored recordStored(const QString& day);
    void commitEdits() override;
    QStringList savedGridNames() const override;
    QStringList recordState(int page) const override;
    SaveResult recordWrite() override;
    QString recordValue(const QString& field) const override;
    void setRecordValue(const QString& field, const QString& value) override;

private:
    void buildUi();
    RecordLayout dayLayout();
    void layOutGrids();
    void writeTitles();
    void applySlotWidths(QcGridModel& grid) const;
    void showRows(const QList<weighlog::LogRow>& rows);
    QList<weighlog::LogRow> shownRows() const;
    weighlog::LogHeader shownHeader() const;
    QStringList shownColumns() const;
    void dayChosen(const QString& day);
    void refreshAfterWrite();
    void print(bool blank);
    // The external print: its options asked, then the log printed with the external flag ticked.
    void printExternal();
    weighlog::LogKey logKey() const;

    weighlog::LogOptions m_options;
    QString m_optionCd;
    QHash<QString, QString> m_titles;
    weighlog::LogDay m_pending;
    weighlog::PeriodList m_list;
    QcGrid* m_dayList = nullptr;
    QString m_lastBp, m_lastStart, m_lastEnd;
    bool m_external = false;
    bool m_noRowLeft = false; // a delete took the day's last row
};
