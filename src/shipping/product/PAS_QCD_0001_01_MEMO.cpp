/*
 * Builds a small fixed-size dialog around one plain text editor. It neither loads nor stores the
 * remark; the text lives in Memo1 alone, from the moment the caller fills it until the caller
 * reads it back.
 */
#include "shipping/product/PAS_QCD_0001_01_MEMO.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFQCD_0001_01_MEMO::TFQCD_0001_01_MEMO(QWidget* parent) : TFmProgram(parent)
{
    setObjectName(u"TFQCD_0001_01_MEMO"_s);
    setWindowTitle(u"특기사항 입력"_s);
    setFixedSize(360, 170);
    auto* l = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(u"Memo1"_s);
    l->addWidget(Memo1, 1);
    auto* bar = new QWidget(this);
    auto* bl = new QHBoxLayout(bar);
    bl->setContentsMargins(0, 0, 0, 0);
    // What fits the certificates' remark box; nothing enforces it.
    bl->addWidget(new QLabel(u"* 한글15자 2줄 출력가능"_s, bar));
    bl->addStretch(1);
    BitBtn1 = new QPushButton(u"확인"_s, bar);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    BitBtn2 = new QPushButton(u"취소"_s, bar);
    BitBtn2->setObjectName(u"BitBtn2"_s);
    bl->addWidget(BitBtn1);
    bl->addWidget(BitBtn2);
    l->addWidget(bar);
    // Both buttons only end the dialog with a result. Memo1 keeps its text either way, so the
    // caller must check the result before taking it.
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}
