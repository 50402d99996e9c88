/*
 * Builds a caption followed by a row of radios whose button-group ids are their positions in the
 * caption list, so that id, index() and the radioClicked argument are the same number. A user's
 * click or click() goes through the group and comes out as radioClicked; setIndex changes only the
 * checked state and stays silent.
 */
#include "testrecords/ChoiceStrip.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

ChoiceStrip::ChoiceStrip(const QString& name, const QString& title, const QStringList& captions, QWidget* parent)
    : QWidget(parent), m_group(new QButtonGroup(this))
{
    setObjectName(name);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    auto* caption = new QLabel(title, this);
    caption->setObjectName(QStringLiteral("TITLE"));
    caption->setAutoFillBackground(true);
    QPalette p = caption->palette();
    p.setColor(QPalette::Window, QColor(236, 233, 216));
    caption->setPalette(p);
    row->addWidget(caption);
    for (int i = 0; i < captions.size(); ++i) {
        auto* radio = new QRadioButton(captions[i], this);
        m_group->addButton(radio, i);
        row->addWidget(radio);
    }
    row->addStretch(1);
    connect(m_group, &QButtonGroup::idClicked, this, &ChoiceStrip::radioClicked);
}

int ChoiceStrip::index() const
{
    return m_group->checkedId();
}

void ChoiceStrip::setIndex(int index)
{
    // An exclusive group refuses to uncheck its chosen radio, so without this pause setIndex(-1)
    // could not clear the choice.
    m_group->setExclusive(false);
    for (QAbstractButton* b : m_group->buttons())
        b->setChecked(m_group->id(b) == index);
    m_group->setExclusive(true);
}

void ChoiceStrip::click(int index)
{
    if (QAbstractButton* b = m_group->button(index))
        b->click();
}

void ChoiceStrip::focusChoice()
{
    QAbstractButton* b = m_group->checkedButton();
    if (!b && !m_group->buttons().isEmpty())
        b = m_group->button(0);
    if (b)
        b->setFocus(Qt::OtherFocusReason);
}
