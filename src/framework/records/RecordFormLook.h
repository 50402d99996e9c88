#pragma once

#include "widgets/core/CellColours.h"

#include <QPalette>
#include <QToolButton>
#include <QWidget>

// The look the record form and its parts share: tool buttons of the tool bars and the panels' colour.
namespace recordFormLook {

inline QToolButton* toolButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setAutoRaise(true);
    b->setFixedSize(60, 40);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    return b;
}

inline void paint(QWidget* w)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, cellColours::kPanel);
    w->setPalette(p);
}

} // namespace recordFormLook
