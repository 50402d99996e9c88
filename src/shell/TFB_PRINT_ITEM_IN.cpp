#include "shell/TFB_PRINT_ITEM_IN.h"

#include "framework/core/TERPSetData.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/QcDatabase.h"
#include "shell/core/MenuTree.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TFB_PRINT_ITEM_IN::TFB_PRINT_ITEM_IN(QWidget* parent) : TFmProgram(parent)
{
    setObjectName(QStringLiteral("FB_PRINT_ITEM_IN"));
    Btn_Save = new QPushButton(QStringLiteral("저장"), this);
    Btn_Save->setObjectName(QStringLiteral("Btn_Save"));
    Btn_Change = new QPushButton(QStringLiteral("일괄변경"), this);
    Btn_Change->setObjectName(QStringLiteral("Btn_Change"));
    Btn_Close = new QPushButton(QStringLiteral("닫기"), this);
    Btn_Close->setObjectName(QStringLiteral("Btn_Close"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Combo_Prog = new QComboBox(this);
    Combo_Prog->setObjectName(QStringLiteral("Combo_Prog"));
    Combo_Prog->setMinimumWidth(240);
    a_gr = new QTableWidget(23, 6, this);
    a_gr->setObjectName(QStringLiteral("a_gr"));

    auto* strip = new QHBoxLayout;
    strip->addWidget(Btn_Save);
    strip->addWidget(Btn_Change);
    strip->addWidget(new QLabel(QStringLiteral("변 경 항 목"), this));
    strip->addWidget(Edit1);
    strip->addWidget(Combo_Prog);
    strip->addStretch();
    strip->addWidget(Btn_Close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(strip);
    layout->addWidget(a_gr);

    // The form stores nothing of its own: its two actions stay visible as the layout has them, but cannot be
    // pressed, so that no click seems to have saved or changed something.
    Btn_Save->setEnabled(false);
    Btn_Change->setEnabled(false);
    connect(Btn_Close, &QPushButton::clicked, this, &QWidget::close);
}

void TFB_PRINT_ITEM_IN::showEvent(QShowEvent* event)
{
    TFmProgram::showEvent(event);
    if (Combo_Prog->count() == 0)
        Combo_Prog->addItems(programChoices());
}

QStringList TFB_PRINT_ITEM_IN::programChoices()
{
    TERPSetData* dm = TERPSetData::instance();
    if (!dm || !dm->ADOConnection1)
        return {};
    try {
        return shell::menuPrograms(*dm->ADOConnection1);
    } catch (const qcdb::DbError&) {
        // No list rather than no form: the form keeps no data of its own.
    }
    return {};
}
