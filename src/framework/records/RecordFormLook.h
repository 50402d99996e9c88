#pragma once

#include "widgets/core/CellColours.h"

#include <QHBoxLayout>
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

// A panel's row of tool buttons: the panel painted, the buttons side by side from the left with no margins nor
// spacing, and the room after them left free (the row is returned for what goes there).
inline QHBoxLayout* toolRow(QWidget* panel, std::initializer_list<QToolButton*> buttons)
{
    paint(panel);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (QToolButton* b : buttons)
        row->addWidget(b);
    row->addStretch(1);
    return row;
}

} // namespace recordFormLook
