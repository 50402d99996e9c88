/*
 * Lays out the record form's fixed tool buttons with a blue caption behind them, hidden at first,
 * and lets a form insert its own buttons after print2 in the order they are added.
 */
#include "framework/records/RecordToolBar.h"

#include "framework/records/RecordFormLook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

using recordFormLook::toolButton;

RecordToolBar::RecordToolBar(QWidget* parent) : QWidget(parent)
{
    setObjectName("Shader1");
    setFixedHeight(40);
    add = toolButton(this, "Btn_Add", "신규등록");
    save = toolButton(this, "Btn_Save", "저장");
    print1 = toolButton(this, "Btn_Print1", "내부");
    print2 = toolButton(this, "Btn_Print2", "외부");
    cfg = toolButton(this, "Btn_cfg", "환경설정");
    close = toolButton(this, "Btn_Close", "닫기");
    reference = toolButton(this, "SpeedButton1", "참고자료");
    reference->setVisible(false);
    QHBoxLayout* tools = recordFormLook::toolRow(this, {add, save, print1, print2, cfg, close, reference});
    print1->setProperty("Tag", 0);
    copySource = new QLabel(this);
    copySource->setObjectName(QStringLiteral("CopySource"));
    copySource->setStyleSheet(QStringLiteral("color: blue;"));
    copySource->setVisible(false);
    tools->addWidget(copySource);
    tools->addSpacing(8);
}

QToolButton* RecordToolBar::addOwnButton(const QString& name, const QString& caption)
{
    // The cast relies on the constructor having installed a QHBoxLayout through toolRow, so the
    // bar's layout must stay of that type.
    auto* tools = static_cast<QHBoxLayout*>(layout());
    QToolButton* b = toolButton(this, name, caption);
    // A longer caption widens its button rather than being cut off.
    b->setFixedWidth(qMax(b->width(), b->fontMetrics().horizontalAdvance(caption) + 12));
    // With print2 at index 3, the first own button goes to 4 and the second to 5, pushing cfg and
    // what follows to the right.
    tools->insertWidget(tools->indexOf(print2) + 1 + m_ownButtons++, b);
    return b;
}
