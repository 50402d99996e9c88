#pragma once

#include "framework/TFmProgram.h"

class QPlainTextEdit;
class QPushButton;

// "특기사항 입력": the special remarks of one shipment row, which the certificates print. The form puts the row's
// REMARK_SP into the memo and takes it back on 확인.
class TFQCD_0001_01_MEMO : public TFmProgram
{
    Q_OBJECT
public:
    explicit TFQCD_0001_01_MEMO(QWidget* parent = nullptr);
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // 확인
    QPushButton* BitBtn2 = nullptr; // 취소
};
