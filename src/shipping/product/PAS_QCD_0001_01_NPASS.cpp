/*
 * Edits five values in a two-column grid, with labels in the fixed column and entries beside them.
 * The position of a name in fields() is its grid row, and this ties the labels, the editors set in
 * the constructor and the value methods together. A caller fills the entries with setValues before
 * showing the dialog and reads them with values() afterwards.
 */
#include "shipping/product/PAS_QCD_0001_01_NPASS.h"

#include "framework/FormParts.h"
#include "widgets/QcGrid.h"
#include "widgets/core/CellColours.h"

#include <QDate>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFQCD_0001_01_NPASS::TFQCD_0001_01_NPASS(QWidget* parent) : TFmProgram(parent)
{
    setObjectName(u"TFQCD_0001_01_NPASS"_s);
    setWindowTitle(u"불합격처리입력"_s);
    resize(284, 273);
    auto* l = new QVBoxLayout(this);
    in_a_gr = new QcGrid(u"in_a_gr"_s, this);
    l->addWidget(in_a_gr, 1);
    QcGridModel& g = *in_a_gr->model();
    g.setColCount(2);
    g.setRowCount(5);
    g.setFixedRows(0);
    g.setFixedCols(1);
    g.options().editing = true;
    g.setColWidth(0, 80);
    g.setColWidth(1, 284 - 80 - 5);
    const QStringList labels{u"발생원인"_s, u"원인제공"_s, u"조치내용"_s, u"처리일자"_s, u"비    고"_s};
    const QList<QStringList> items{
        {u"슬럼프"_s, u"골재"_s, u"공기량"_s, u"작업성"_s, u"온도불량"_s, u"계량불량"_s, u"시간초과"_s, u"주문오류"_s,
         u"출하오류"_s, u"고객회차"_s, u"운반사고"_s, u"기타"_s, QString()},
        {u"생산"_s, u"품질"_s, u"출하"_s, u"영업"_s, u"운반"_s, u"고객"_s, u"기타"_s, QString()},
        {u"변상"_s, u"반품"_s, u"기타1"_s, u"기타2"_s, QString()}};
    for (int r = 0; r < 5; ++r) {
        g.setCellText(0, r, labels[r]);
        g.setCellTag(1, r, 0);
        // The hint spells out column, row and field: row 3 reads "[1,3]=NPASS_DT".
        g.setCellHint(1, r, u"["_s + u"1,"_s + QString::number(r) + u"]="_s + fields()[r]);
        // Rows 0 to 2 take their pick list from items by row number, row 3 takes a date, and row 4
        // gets no special editor or colour.
        if (r < 3) {
            g.setEditor(1, r, GridEditor::ComboList, items[r]);
            g.setCellColor(1, r, cellColours::kYellow);
        } else if (r == 3) {
            g.setEditor(1, r, GridEditor::Date);
            g.setCellColor(1, r, cellColours::kYellow);
        }
    }
    QPushButton *ok = nullptr, *cancel = nullptr;
    l->addWidget(formParts::okCancelPanel(this, &ok, &cancel));
}

// A change of order here must be made in the labels, the items and the row tests of the
// constructor as well.
const QStringList& TFQCD_0001_01_NPASS::fields()
{
    static const QStringList f{u"NPASS_SAYOU"_s, u"NPASS_MER"_s, u"NPASS_CHURI"_s, u"NPASS_DT"_s, u"NPASS_REMARK"_s};
    return f;
}

QString TFQCD_0001_01_NPASS::value(const QString& name) const
{
    // The name must be one of fields(); any other gives row -1.
    return in_a_gr->model()->cellText(1, int(fields().indexOf(name)));
}

void TFQCD_0001_01_NPASS::setValue(const QString& name, const QString& text)
{
    in_a_gr->model()->setCellText(1, int(fields().indexOf(name)), text);
}

void TFQCD_0001_01_NPASS::setValues(const QMap<QString, QString>& values)
{
    // A field missing from the map is set to an empty text, so nothing of an earlier delivery
    // remains.
    for (const QString& f : fields())
        setValue(f, values.value(f));
}

QList<QPair<QString, QString>> TFQCD_0001_01_NPASS::values() const
{
    QList<QPair<QString, QString>> out;
    for (const QString& f : fields())
        out.append({f, value(f)});
    return out;
}

void TFQCD_0001_01_NPASS::showEvent(QShowEvent* event)
{
    TFmProgram::showEvent(event);
    // Only a blank date is filled with today's, so a stored date set before showing is kept.
    if (value(u"NPASS_DT"_s).isEmpty())
        setValue(u"NPASS_DT"_s, QDate::currentDate().toString(u"yyyy-MM-dd"_s));
    in_a_gr->setFocus();
}
