/*
 * Lays out the graph image with its captions and redraws it from a relation input. The labels are
 * reached by object name, so the names given in the constructor are the keys setLabel and label()
 * search for. The picture is kept in m_picture and handed to the image label on every draw.
 */
#include "mixdesign/RelationGraphPanel.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

RelationGraphPanel::RelationGraphPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("KwanKesikGraph"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    // A misspelt name here shows up as an ignored setLabel, not as an error.
    const auto label = [this](const char* name, const QString& text = QString()) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    QLabel* unit = label("KwanKesikGraph_KKangdoDanyeeLabel");
    QLabel* caption = label("KwanKesikGraph_Caption", QStringLiteral("압\n\n축\n\n강\n\n도"));
    caption->setAlignment(Qt::AlignCenter);
    m_image = label("KwanKesikGraph_GraphImage");
    m_image->setFixedSize(ImageWidth, ImageHeight);
    m_image->setStyleSheet(QStringLiteral("background: white; border: 1px solid #808080;"));
    QLabel* axis = label("KwanKesikGraph_GraphLabel4");
    axis->setAlignment(Qt::AlignHCenter);
    QLabel* xUnit = label("KwanKesikGraph_GraphLabel5");
    xUnit->setAlignment(Qt::AlignRight);
    auto* side = new QVBoxLayout;
    for (const char* n : {"KwanKesikGraph_GraphLabel1", "KwanKesikGraph_GraphLabel2", "KwanKesikGraph_GraphLabel3"}) {
        QLabel* l = label(n);
        l->setMinimumWidth(260);
        side->addWidget(l);
    }
    side->addStretch();
    grid->addWidget(unit, 0, 1, Qt::AlignLeft);
    grid->addWidget(caption, 1, 0);
    grid->addWidget(m_image, 1, 1);
    grid->addLayout(side, 1, 2);
    grid->addWidget(axis, 2, 1);
    // Shares cell (2, 1) with the axis caption: one is centred, the other right-aligned.
    grid->addWidget(xUnit, 2, 1, Qt::AlignRight);
    // Column 3 is empty and takes the spare width, so the other columns stay together at the left.
    grid->setColumnStretch(3, 1);
}

QString RelationGraphPanel::draw(const mixdesign::KwankeSikGraphInput* in)
{
    // Starting from a fresh picture keeps the previous curve from staying when there is no input.
    m_picture = QPicture();
    QString message;
    if (in) {
        const mixdesign::KwankeSikGraphResult r = mixdesign::KwankeSik_Graph(*in, ImageWidth, ImageHeight, m_picture);
        message = r.message;
    }
    m_image->setPicture(m_picture);
    m_image->update();
    return message;
}

void RelationGraphPanel::setLabel(const QString& name, const QString& text)
{
    if (auto* l = findChild<QLabel*>(name))
        l->setText(text);
}

QString RelationGraphPanel::label(const QString& name) const
{
    auto* l = findChild<QLabel*>(name);
    // An unknown name and an empty label both give an empty text.
    return l ? l->text() : QString();
}

void RelationGraphPanel::clearForRun()
{
    // The axis caption, the X unit and the strength unit keep their texts.
    draw(nullptr);
    for (const char* n : {"KwanKesikGraph_GraphLabel1", "KwanKesikGraph_GraphLabel2", "KwanKesikGraph_GraphLabel3"})
        setLabel(QString::fromLatin1(n), QString());
}
