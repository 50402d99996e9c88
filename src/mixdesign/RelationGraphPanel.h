#pragma once

#include "mixdesign/trial/core/KwankeSikGraph.h"

#include <QPicture>
#include <QWidget>

class QLabel;

// The relation graph of the trial tab: the image KwanKesikGraph_GraphImage (345 × 284) with the strength unit above
// its left edge, the caption "압  축  강  도" beside it, the axis caption (KwanKesikGraph_GraphLabel4) below it, the
// unit of the X axis (KwanKesikGraph_GraphLabel5) at its lower right corner and the mix code, relation and optimum
// (KwanKesikGraph_GraphLabel1 .. 3) in a column to its right.
class RelationGraphPanel : public QWidget
{
    Q_OBJECT
public:
    explicit RelationGraphPanel(QWidget* parent = nullptr);

    static constexpr int ImageWidth = 345;
    static constexpr int ImageHeight = 284;

    // Draws the graph (no input empties the image). Returns why nothing was drawn, or an empty text.
    QString draw(const mixdesign::KwankeSikGraphInput* in);
    // A label of the panel by its object name (KwanKesikGraph_GraphLabel1 .. 5, KwanKesikGraph_KKangdoDanyeeLabel).
    void setLabel(const QString& name, const QString& text);
    QString label(const QString& name) const;
    // Every run starts by emptying the image and the labels of the mix code, relation and optimum.
    void clearForRun();

    const QPicture& picture() const { return m_picture; }
    QLabel* image() const { return m_image; }

private:
    QLabel* m_image = nullptr;
    QPicture m_picture;
};
