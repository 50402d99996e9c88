#pragma once

#include "fieldmix/engine/core/FieldMixSheet.h"

#include <QImage>
#include <QPicture>
#include <QSize>

class QPainter;

// Draws an engine worksheet in its fixed-pitch font ("굴림체" 8 pt; its coding stand-in where it is missing): every
// text is placed by character cells, as the worksheets are laid out, so that padded columns line up whatever the
// font's own widths. Plain rows are one line apart; a row of fractions takes two lines with its texts on the middle.
// For a grid cell (paint into the cell's rectangle) or a report picture (the image).
struct FieldMixSheetMetrics
{
    int cellWidth = 0;  // pixels of one character cell
    int lineHeight = 0; // pixels of a plain row
    int textHeight = 0; // pixels of the text "S"
};
FieldMixSheetMetrics FieldMixSheet_Metrics();

// The size the sheet takes when drawn.
QSize FieldMixSheet_Size(const FieldMixSheet& sheet);
// Draws the sheet with its top-left corner at the painter's origin, black text and grey fraction bars.
void FieldMixSheet_Draw(QPainter& painter, const FieldMixSheet& sheet);
QPicture FieldMixSheet_Picture(const FieldMixSheet& sheet);
// A white image of at least minSize holding the drawn sheet.
QImage FieldMixSheet_Image(const FieldMixSheet& sheet, QSize minSize = QSize());
