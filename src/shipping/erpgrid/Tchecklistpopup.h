#pragma once

#include "framework/TFmProgram.h"

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QFrame;

namespace erpgrid {

// The field chooser of a database grid ("출력항목선택설정"): one ticked item per shown field of the form key's
// settings, sorted by label. Its caller sets the form key into INIFILENAME and the grid's shown labels into Memo2, runs
// FormShow, shows it and runs FormClose however it closed (the ticks are written then; a write that fails brings it
// back with them). "초기화" (Ctrl+Delete) closes it with ResultIgnore, which the chooser loop reads as a reset.
class Tchecklistpopup : public TFmProgram
{
    Q_OBJECT
public:
    // The modal result of "초기화".
    static constexpr int ResultIgnore = 5;

    explicit Tchecklistpopup(QWidget* parent = nullptr);

    QListWidget* CheckListBox1 = nullptr;
    QFrame* Panel1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QLabel* INIFILENAME = nullptr; // its text: the form key; its tool tip (the hint): the key without "/"
    QPlainTextEdit* Memo1 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* N1 = nullptr;

    void FormShow();
    // Writes the ticks; why they were not written, empty when they were.
    QString FormClose();
    void N1Click();
    // The key without "/" that FormShow stored.
    QString keyHint() const;
};

} // namespace erpgrid
