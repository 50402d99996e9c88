#pragma once

#include "framework/TFmProgram.h"

#include <functional>
#include <memory>

class DateCalendar;
class FieldBehaviour;
class QAction;
class QMenu;
class QPushButton;
class QTabWidget;
class QcGrid;
class Report;
class ReportDataSet;

// The register of mix reports issued to customers: the reports of a period of issue dates, optionally of one customer
// and one delivery site, newest first, and their print as the register "레미콘배합보고서발행현황". It reads only.
class TFQCG_0006_01 : public TFmProgram
{
    Q_OBJECT
public:
    explicit TFQCG_0006_01(QWidget* parent = nullptr);
    ~TFQCG_0006_01() override;

    // The report preview; tests replace it.
    static std::function<void(Report&, QWidget*)> ShowPreview;

    QPushButton* SpeedButton2 = nullptr;  // "자료불러오기"
    QPushButton* SpeedButton42 = nullptr; // "출력"
    QPushButton* SpeedButton24 = nullptr; // "닫기"
    QcGrid* in_t_gr = nullptr;
    QTabWidget* PageControl1 = nullptr; // the section tab "배합보고서 발행현황"
    QcGrid* in_b_gr = nullptr;
    DateCalendar* PCalendar1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* BinPrint = nullptr; // "빈양식" (F5)
    FieldBehaviour* searchFields = nullptr;
    std::unique_ptr<Report> frxReport1;
    std::shared_ptr<ReportDataSet> frxUserDataSet1;

    void Data_Search();
    void Calendar_MarkMonth(const QString& date);
    void SpeedButton2Click();
    void SpeedButton42Click();
    void BinPrintClick();
    void SpeedButton24Click();

    void MyFormCurrenDataLoad() override;

    static QString templateFile() { return QStringLiteral("레미콘배합보고서발행현황.fr3"); }
    static QString printLayout() { return QStringLiteral("레미콘배합보고서발행현황"); }

protected:
    void firstShown() override;
    bool closeQuery() override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void FormShow();
    void searchGrid_Init();
    void list_Init();
    void print(bool blank);
    QString search(const QString& name) const;
};
