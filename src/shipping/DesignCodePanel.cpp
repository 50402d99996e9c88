/*
 * Builds the small panel for choosing a design code digit and its rule, and returns pointers to
 * the panel and its two controls. The Qt parent owns the widgets; the returned struct only points
 * at them, and storing or reading the choice is left to the caller.
 */
#include "shipping/DesignCodePanel.h"

#include "shipping/erpplan/core/DesignCodeOptions.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace shipping {

DesignCodePanel designCodePanel(QWidget* parent)
{
    DesignCodePanel p;
    p.panel = new QWidget(parent);
    p.panel->setObjectName(QStringLiteral("SerkeCodePanel"));
    auto* layout = new QHBoxLayout(p.panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("설계코드적용기준"), p.panel));
    p.digit = new QLineEdit(p.panel);
    p.digit->setObjectName(QStringLiteral("SerkeCodeNoEdit"));
    p.digit->setMaxLength(1);
    // The mask takes a digit or nothing, so the field may also be blank.
    p.digit->setInputMask(QStringLiteral("9"));
    p.digit->setFixedWidth(24);
    p.rule = new QComboBox(p.panel);
    p.rule->setObjectName(QStringLiteral("SerkeCodeNoCombo"));
    p.rule->addItems(designCodeRuleItems());
    p.rule->setCurrentIndex(-1); // nothing chosen until the stored option is read
    layout->addWidget(p.digit);
    layout->addWidget(p.rule);
    return p;
}

} // namespace shipping
