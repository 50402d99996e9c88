#pragma once

#include "framework/TFmProgram.h"
#include "plant/batch/core/BatchRecordMix.h"

#include <functional>

class DateCalendar;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;
class QWidget;
class QcGrid;

// The batch record of the batching plant ("B/P 재료량현황"): the day's batches of one plant straight from the linked
// source, without a copy of its own, reloaded every 30 s while 실시간처리 is "Y", and each batch's weighing error
// against the field mix recomputed from the chosen design and the condition row's process-option set.
class TFQCC_0017_01 : public TFmProgram
{
    Q_OBJECT
public:
    explicit TFQCC_0017_01(QWidget* parent = nullptr);
    ~TFQCC_0017_01() override;

    // The CSV file the export writes; tests replace it (empty: cancelled).
    static std::function<QString(QWidget* parent)> SaveDialog1;

    QComboBox* Tbl_JunSong_Cbo = nullptr;
    QPushButton* JunSong_Rebtn = nullptr;
    QPushButton* SpeedButton2 = nullptr;  // 오차분석
    QPushButton* SpeedButton13 = nullptr; // 엑셀저장
    QPushButton* SpeedButton9 = nullptr;  // 삭제
    QPushButton* SpeedButton24 = nullptr; // 닫기
    QLabel* ChulhaData_Label = nullptr;
    QLabel* JusongTypeLabel = nullptr;
    QcGrid* in_t_gr = nullptr;
    QCheckBox* W_SumCheckBox = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QcGrid* in_b_gr = nullptr;
    QWidget* Ocha_Panel = nullptr;
    QTabWidget* Ocha_AdvPageControl = nullptr;
    QcGrid* in_c_gr = nullptr;
    QcGrid* Ocha_gr = nullptr;
    DateCalendar* PCalendar1 = nullptr;
    // What the last load found when it found no batches or could not read them (empty after a load that read); the
    // clock's reloads say it here rather than in a box over whatever tab the user works in.
    QLabel* loadStateLabel = nullptr;
    // The real-time reload; its tick is Timer1Timer (tests call it in place of the clock).
    QTimer* Timer1 = nullptr;

    QString condition(const QString& name) const;
    void setCondition(const QString& name, const QString& value); // as a choice in the row would
    void Data_Load();
    void Timer1Timer();
    void SpeedButton2Click();
    void SpeedButton13Click();
    void SpeedButton9Click();
    void JunSong_RebtnClick();
    void Option_Load(const QString& optionCd);
    void DataDays_Mark(const QString& month); // "yyyymm"
    // Red for an error beyond the option set's tolerance (tests read it).
    bool errorCellRed(int col, int row) const;

protected:
    void firstShown() override;
    void MyFormCurrenDataLoad() override;

private:
    void FormShow();
    void TopGrid_Init();
    void RecordGrid_Init(QcGrid* grid, bool analysis);
    void applyColumnVisibility();
    void loadBatches();
    // A load that found no batches or failed: said on the state line, and in a box only when the user asked for
    // the load and the day has batches that cannot be read.
    void loadFailed(const QString& message, const QString& caption, bool noBatches = false);
    void in_t_grComboChange(int col, int row, const QString& text);
    batchrecord::RowCells rowCells(int row) const;

    // A load the clock, the opening or the tab started: what it could not read is said on the state line, never in a
    // box (a controller without its settings file stays empty with the line saying why).
    void quietLoad();
    bool m_userLoad = true;
    QHash<int, QSet<QString>> m_unmatched;
};
