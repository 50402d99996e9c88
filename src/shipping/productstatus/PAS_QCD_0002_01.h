#pragma once

#include "framework/TFmProgram.h"
#include "shipping/productstatus/core/ProductStatusList.h"

#include <functional>
#include <memory>

class DateCalendar;
class FieldBehaviour;
class QAction;
class QMenu;
class QPushButton;
class QcGrid;
class Report;
class ReportDataSet;

// The status list of product inspection: the inspected lots of a shipping period of one kind (the menu id chooses
// it), or for the issue list the issued deliveries and the planned ones without a record; its print, and deleting
// ticked lots (or issued records).
class TFQCD_0002_01 : public TFmProgram
{
    Q_OBJECT
public:
    explicit TFQCD_0002_01(QWidget* parent = nullptr);
    ~TFQCD_0002_01() override;

    // The report preview; tests replace it.
    static std::function<void(Report&, QWidget*)> ShowPreview;

    QPushButton* SpeedButton2 = nullptr;  // "자료불러오기"
    QPushButton* SpeedButton42 = nullptr; // "출력"
    QPushButton* Btn_Delete = nullptr;    // "삭제"
    QPushButton* SpeedButton24 = nullptr; // "닫기"
    QcGrid* in_t_gr = nullptr;
    QcGrid* in_b_gr = nullptr;
    DateCalendar* PCalendar1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* BinPrint = nullptr; // "빈양식" (F5)
    FieldBehaviour* searchFields = nullptr;
    std::unique_ptr<Report> frxReport1;
    std::shared_ptr<ReportDataSet> frxUserDataSet1_QCD_0002_01;

    void Data_Search();
    void IssueData_Search();
    void Lot_Delete();
    void Calendar_MarkDays(const QString& date);
    void SpeedButton2Click();
    void SpeedButton42Click();
    void BinPrintClick();
    void Btn_DeleteClick();
    void SpeedButton24Click();

    const shipping::StatusListVariant& variant() const { return m_variant; }
    static QString printLayout() { return QStringLiteral("레미콘제품검사현황"); }

protected:
    void firstShown() override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void FormShow();
    void searchGrid_Init();
    void list_Init();
    void list_Clear();
    void list_Fill(const shipping::StatusRows& rows);
    void print(bool blank);
    shipping::StatusListQuery query() const;
    QString search(const QString& name) const;

    shipping::StatusListVariant m_variant;
};
