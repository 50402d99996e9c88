#pragma once

#include "framework/TFmProgram.h"

class QDateEdit;
class QPushButton;

// The period of batches to delete: two shipping dates, "재료량삭제" confirms (the default), "취소" cancels.
class TFQCC_0017_01_DEL : public TFmProgram
{
    Q_OBJECT
public:
    explicit TFQCC_0017_01_DEL(QWidget* parent = nullptr);

    QDateEdit* DTP_ChulHaDate1 = nullptr;
    QDateEdit* DTP_ChulHaDate2 = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
};
