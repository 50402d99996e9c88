#pragma once

#include "framework/TFmProgram.h"

#include <QStringList>

class QListWidget;
class QPushButton;
class QWidget;

// The fixed-list chooser of a look-up key that names no search: captioned with the key, it offers an empty item and
// "N" for 사용유무 and nothing for any other key.
class TLISTPOPUP : public TFmProgram
{
    Q_OBJECT
public:
    explicit TLISTPOPUP(QWidget* parent = nullptr);

    // Fills the list by the caption (its caller runs it just before showing the chooser).
    void FormShow();
    // The items offered, and the one chosen ("" when none is).
    QStringList items() const;
    QString chosenItem() const;
    bool hasChoice() const;

    QWidget* Panel2 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QWidget* Panel1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // 확인
    QPushButton* BitBtn2 = nullptr; // 취소
};
