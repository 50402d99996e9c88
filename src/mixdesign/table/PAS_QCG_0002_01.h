#pragma once

#include "framework/TFmProgram.h"
#include "mixdesign/table/core/MixTableBrowse.h"

#include <QList>
#include <functional>
#include <memory>

class DateCalendar;
class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class QcGrid;
class QcGridModel;
class Report;
namespace mixdesign {
class MixTableDataSet;
}

// "시방배합표": the specified-mix designs of the site over a period of design dates, and the mix table of the design
// number picked, each column with the decimals its design prescribes. The user searches rows, prints the table or
// saves it as CSV, copies ticked rows into another design number and opens the transfer to the batching controllers.
// It edits nothing in place and holds no unsaved state: the copy is its only write.
class TFQCG_0002_01 : public TFmProgram
{
    Q_OBJECT
public:
    explicit TFQCG_0002_01(QWidget* parent = nullptr);
    ~TFQCG_0002_01() override;

    // Components (object names as declared).
    QcGrid* in_t_gr = nullptr;        // criteria: 사용유무, START_DT, END_DT
    QcGrid* in_b_gr = nullptr;        // the designs of the period, on the slide-out panel "검색현황"
    QcGrid* Serke_Data_gr = nullptr;  // the header of the design shown
    QcGrid* sb_table_in_gr = nullptr; // its mix table
    DateCalendar* PCalendar1 = nullptr;
    QWidget* AdvToolPanel1 = nullptr;
    QToolButton* AdvToolPanelTab1 = nullptr;
    QComboBox* SortComboBox = nullptr;
    QLineEdit* Serch_Edt = nullptr;
    QPushButton* Button2 = nullptr;           // "일련No찾기"
    QPushButton* Button3 = nullptr;           // "동일배합비찾기"
    QComboBox* Tbl_JunSong_Cbo = nullptr;     // "복사될설계번호"
    QToolButton* JunSong_Rebtn = nullptr;     // hint "시방배합읽기"
    QPushButton* Tbl_JunSong_Btn = nullptr;   // "배합표복사"
    QToolButton* SpeedButton42 = nullptr;     // "출력"
    QToolButton* SpeedButton13 = nullptr;     // "엑셀저장"
    QToolButton* Btn_BeahapJunsong = nullptr; // "배합비전송"
    QToolButton* Btn_Close = nullptr;         // "닫기"
    QMenu* PopupMenu1 = nullptr;
    QAction* BinPrint = nullptr; // "빈양식" (F5)
    std::unique_ptr<Report> frxReport1;
    std::shared_ptr<mixdesign::MixTableDataSet> frxUserDataSet1_QCG_0002;

    // The file "엑셀저장" writes; empty when the user gave up. Tests replace it.
    std::function<QString()> SaveDialog1;

    void FormShow();
    void Criteria_Layout();
    void List_Layout();
    void Header_Layout();
    void Table_Layout();
    void List_Load();
    void Row_Load(int listRow);
    void Table_Load();
    void Calendar_MarkDesigns(const QString& month);
    bool in_b_grRowChanging(int oldRow, int newRow);
    void SortComboBoxChange();
    void Button2Click();
    void Button3Click();
    void JunSong_RebtnClick();
    void Tbl_JunSong_BtnClick();
    // Copies the ticked rows into the chosen design: "성공", "에러", or the status unchanged when it stopped early.
    QString Table_Copy(const QString& mode, const QString& status = QString());
    void SpeedButton42Click();
    void BinPrintClick();
    void SpeedButton13Click();
    void Btn_BeahapJunsongClick();
    void MyFormCurrenDataLoad() override;
    bool MyFormCanClose() override;

    // The site's transfer type ("배합비전송처리"), the button's hint; the button shows when it is not empty.
    QString transferType() const;
    // The design choices of Tbl_JunSong_Cbo, in its order.
    const QList<mixdesign::DesignChoice>& copyTargets() const { return m_targets; }
    mixdesign::SiteKey siteKey() const;
    int currentListRow() const;

protected:
    void firstShown() override;
    bool closeQuery() override;

private:
    void buildUi();
    void commitEdits();
    void readTransferType(bool trimmed);
    void slideOut(bool out);
    QcGridModel& m(QcGrid* g) const;
    QList<mixdesign::DesignChoice> m_targets;
    bool m_quiet = false; // the form moves the list's current row itself: nothing to load for it
};
