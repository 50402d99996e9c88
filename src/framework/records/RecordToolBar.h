#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

// The tool bar of a record form (Shader1): 신규등록, 저장, the report buttons 내부 and 외부, 환경설정, 닫기 and the
// hidden 참고자료, then the buttons a form adds of its own, and on the right the caption that names where the open
// record's pasted readings came from (hidden unless the open record has a copy source). The form hears its buttons.
class RecordToolBar : public QWidget
{
    Q_OBJECT
public:
    explicit RecordToolBar(QWidget* parent);

    // The buttons, under the names the system gives them.
    QToolButton* add = nullptr;       // Btn_Add
    QToolButton* save = nullptr;      // Btn_Save
    QToolButton* print1 = nullptr;    // Btn_Print1 (its Tag 0: a caller that takes the filled report sets 100)
    QToolButton* print2 = nullptr;    // Btn_Print2
    QToolButton* cfg = nullptr;       // Btn_cfg
    QToolButton* close = nullptr;     // Btn_Close
    QToolButton* reference = nullptr; // SpeedButton1
    QLabel* copySource = nullptr;

    // A button of the form's own, placed after the report buttons (and the form's buttons added before).
    QToolButton* addOwnButton(const QString& name, const QString& caption);

private:
    int m_ownButtons = 0;
};
