#pragma once

#include "framework/TFmProgram.h"

class QPlainTextEdit;
class QToolButton;
class QWidget;

// The reference note a site keeps for one program, shown over the calling form. The caller's program id arrives
// as MyCallProgramId and is the note's TB_NM.
class TFQM_REFMEMO : public TFmProgram
{
    Q_OBJECT
public:
    explicit TFQM_REFMEMO(QWidget* parent = nullptr);

    QWidget* Shader1 = nullptr;
    QToolButton* SpeedButton3 = nullptr; // "저장", hidden as designed
    QToolButton* SpeedButton5 = nullptr; // "닫기"
    QPlainTextEdit* Memo1 = nullptr;

    void FormShow();
    void SpeedButton3Click();
    void SpeedButton5Click();
    // The file's size in bytes; 0 when it cannot be opened.
    static qint64 File_Size(const QString& path);

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool m_shown = false;
};

// The "참고자료" button of a record form: the note dialog over the caller, modal, freed when it closes.
void RefMemo_Open(TFmProgram* caller);
