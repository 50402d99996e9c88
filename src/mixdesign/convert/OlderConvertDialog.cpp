/*
 * Lists the designs of an older database in a grid and converts the selected one into the
 * mix-design form. The constructor reads the designs once into m_designs, and Btn_AddClick finds
 * its design there from the grid's current row. The conversion writes no tables itself: it works
 * through the callbacks and grids of m_form, registering the design first and then filling and
 * saving one page after another. A refused registration or save ends the run at once, and the
 * stages saved before it are not undone here. picks() supplies the material slots, and step()
 * shows the progress.
 */
#include "mixdesign/convert/OlderConvertDialog.h"

#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "mixdesign/MixTableDialogs.h"
#include "widgets/QcGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace mixdesign;

namespace {

QComboBox* slotCombo(const QString& name, const QStringList& items, const QString& first, QWidget* parent)
{
    // setCurrentText on a list that is not editable selects only a matching item. If the preset
    // were missing from items, the first item would stay selected.
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(items);
    c->setCurrentText(first);
    return c;
}

} // namespace

TFQCG_0001_01_CONVERT::TFQCG_0001_01_CONVERT(const QSqlDatabase& older, OlderConvertForm form, QWidget* parent)
    : TFmProgram(parent), m_older(older), m_form(std::move(form))
{
    setObjectName(QStringLiteral("TFQCG_0001_01_CONVERT"));
    setWindowTitle(QStringLiteral("이전 품질관리 데이타 컨버트"));
    auto* lay = new QVBoxLayout(this);
    DBGrid3 = new QcGrid(QStringLiteral("DBGrid3"), this);
    QcGridModel& g = *DBGrid3->model();
    // Grid column c takes its header from names[c], its caption from captions[c] and its value
    // from v[c] below. The three lists must keep the same length and order, as the caption loop
    // runs to names.size() and indexes captions with it.
    const QStringList names = {"",
                               "SERKENO",
                               "KEJURGUBUN",
                               "SERKEDAY",
                               "STARTDAY",
                               "ENDAY",
                               "SERKEJA",
                               "BEAHAPKESAN",
                               "KKANGDO",
                               "C2_SAYUNGYANG",
                               "AD1_SAYUNGYANG",
                               "BEAHAPGUKAN",
                               "DANYEEGUBUN",
                               "SERKEDANYEEGUBUN"};
    const QStringList captions = {"",           "설계번호", "배합구분",    "설계일자", "적용시작일",
                                  "적용마감일", "설계자",   "배합W/C구분", "K강도",    "C2사용량",
                                  "AD1(%)",     "비고",     "단위구분",    "설계구분"};
    g.setColCount(int(names.size()));
    g.setColumnHeaders(names);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setRowCount(2);
    for (int c = 0; c < names.size(); ++c) {
        g.setCellText(c, 0, captions[c]);
        g.setColWidth(c, c == 0 ? 12 : 80);
    }
    g.options().editing = false; // the older designs are only shown
    lay->addWidget(DBGrid3, 1);

    auto* picksBox = new QGridLayout;
    // The presets are not simply the slot names: the third cement slot starts on B1 and the second
    // water slot on W3, which agrees with the recovered-water hint below the boxes.
    Cbo_C1 = slotCombo(QStringLiteral("Cbo_C1"), OlderSlots::cementChoices(), "C1", this);
    Cbo_C2 = slotCombo(QStringLiteral("Cbo_C2"), OlderSlots::cementChoices(), "C2", this);
    Cbo_C3 = slotCombo(QStringLiteral("Cbo_C3"), OlderSlots::cementChoices(), "B1", this);
    Cbo_W1 = slotCombo(QStringLiteral("Cbo_W1"), OlderSlots::waterChoices(), "W1", this);
    Cbo_W2 = slotCombo(QStringLiteral("Cbo_W2"), OlderSlots::waterChoices(), "W3", this);
    const QList<QPair<QString, QComboBox*>> combos = {
        {"C1 처리", Cbo_C1}, {"C2 처리", Cbo_C2}, {"C3 처리", Cbo_C3}, {"W1 처리", Cbo_W1}, {"W2 처리", Cbo_W2}};
    for (int i = 0; i < combos.size(); ++i) {
        picksBox->addWidget(new QLabel(combos[i].first, this), 0, i);
        picksBox->addWidget(combos[i].second, 1, i);
    }
    lay->addLayout(picksBox);
    lay->addWidget(new QLabel(QStringLiteral("*회수수는 W3 설정!"), this));
    lay->addWidget(
        new QLabel(QStringLiteral("* 휨배합은 수동으로 휨을 추가하세요!  예)25-4.5-80 -> 25-휨4.5-80"), this));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("컨버트메세지:"), this));
    Convert_Label = new QLabel(QStringLiteral("준비중"), this);
    Convert_Label->setObjectName(QStringLiteral("Convert_Label"));
    bottom->addWidget(Convert_Label, 1);
    Btn_Add = new QPushButton(QStringLiteral("컨버트등록"), this);
    Btn_Add->setObjectName(QStringLiteral("Btn_Add"));
    auto* close = new QPushButton(QStringLiteral("닫기"), this);
    bottom->addWidget(Btn_Add);
    bottom->addWidget(close);
    lay->addLayout(bottom);
    connect(Btn_Add, &QPushButton::clicked, this, [this] { Btn_AddClick(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    QString error;
    // A read error is reported but does not stop the dialog from opening; the grid then shows
    // whatever designs were returned.
    m_designs = Older_Designs(m_older, &error);
    if (!error.isEmpty())
        MessageBox::info(this, error);
    // Row 0 holds the captions, so design i stands in row i + 1, and three designs need four rows.
    // The minimum of 2 keeps a body row for setCurrentCell(1, 1) when the list is empty.
    g.setRowCount(std::max(2, int(m_designs.size()) + 1));
    for (int i = 0; i < m_designs.size(); ++i) {
        const OlderDesign& d = m_designs[i];
        const QStringList v = {QString(),   d.serkeNo,     d.kejurGubun,  d.serkeDay,        d.startDay,
                               d.endDay,    d.serkeJa,     d.beahapKesan, d.kkangdo,         d.c2Sayung,
                               d.ad1Sayung, d.beahapGukan, d.danyeeGubun, d.serkeDanyeeGubun};
        for (int c = 0; c < v.size(); ++c)
            g.setCellText(c, i + 1, v[c]);
    }
    g.setCurrentCell(1, 1);
    resize(1000, 500);
}

OlderSlots TFQCG_0001_01_CONVERT::picks() const
{
    OlderSlots s;
    s.c1 = Cbo_C1->currentText();
    s.c2 = Cbo_C2->currentText();
    s.c3 = Cbo_C3->currentText();
    s.w1 = Cbo_W1->currentText();
    s.w2 = Cbo_W2->currentText();
    return s;
}

void TFQCG_0001_01_CONVERT::step(const QString& text)
{
    // The conversion runs inside the click handler, so a normal paint event would wait until it
    // returns. repaint() draws the new text at once.
    Convert_Label->setText(text);
    Convert_Label->repaint();
}

bool TFQCG_0001_01_CONVERT::Btn_AddClick()
{
    const int row = DBGrid3->model()->currentRow();
    // The title row and the blank body row of an empty list have no design behind them: with no
    // designs, row 1 is already greater than the list size.
    if (row < 1 || row > m_designs.size())
        return false;
    const OlderDesign d = m_designs[row - 1];
    if (MessageBox::show(this, QStringLiteral("설계번호") + d.serkeNo + QStringLiteral("를 컨버트 하시겠습니까?"),
                         QStringLiteral("자료컨버트"), MessageBox::Buttons::OkCancel) == MessageBox::Cancel)
        return false;
    // Repeated mix numbers are looked for before registerDesign, so a design that has them ends
    // here with the list on screen and nothing registered.
    const QList<OlderRepeat> repeats = Older_RepeatedRows(m_older, d.serkeNo);
    if (!repeats.isEmpty()) {
        TFQCG_0001_01_BEAHAP_LIST list(this);
        list.setWindowTitle(QStringLiteral("동일배합번호 현황"));
        for (const OlderRepeat& r : repeats)
            list.addRow(r.sunbun, r.beahapNo, r.beahapbi);
        TFmProgram::ExecDialog(&list);
        step(QStringLiteral("동일 배합번호로 컨버트 종료"));
        return false;
    }
    const OlderConvertForm& f = m_form;
    const QString first = QStringLiteral("시방배합등록 및 계산");
    f.loadPage(first);
    step(QStringLiteral("컨버트 시작"));
    // The fills below are meant for the new design, so nothing may be filled when its registration
    // fails. The header grid needs no further page load, because a successful registration leaves
    // the design loaded.
    if (!f.registerDesign(d))
        return false;
    step(QStringLiteral("설계등록자료 복사중.."));
    Older_FillHeader(d, *f.header);
    if (!f.savePage(first))
        return false;
    step(QStringLiteral("기본자료기준 복사중.."));
    // This stage and the ones after it keep the order load, fill, save. The load brings the page
    // up for the new design, the fill puts the older values over it, and the save must succeed
    // before the next page is touched.
    f.loadPage(QStringLiteral("기본자료기준"));
    Older_FillBaseData(m_older, d.serkeCode, *f.ilban, *f.saw, *f.slump, *f.chisu, *f.kejur, *f.kangdo);
    if (!f.savePage(QStringLiteral("기본자료기준")))
        return false;
    step(QStringLiteral("사용자재조건 복사중.."));
    f.loadPage(QStringLiteral("사용자재기준"));
    Older_FillMaterials(m_older, d.serkeCode, picks(), *f.items);
    if (!f.savePage(QStringLiteral("사용자재기준")))
        return false;
    step(QStringLiteral("시방배합표 복사중.."));
    f.loadPage(QStringLiteral("설계배합표(시방)"));
    // The mix table gets the same slot choices as the materials page, so a cement converted as B1
    // there is also meant as B1 here.
    Older_FillMixTable(m_older, d, picks(), *f.mixTable);
    if (!f.savePage(QStringLiteral("설계배합표(시방)")))
        return false;
    step(QStringLiteral("옵션사용 복사중.."));
    f.loadPage(QStringLiteral("설계옵션"));
    Older_FillOptions(m_older, d.serkeCode, *f.sosu, *f.kibon);
    if (!f.savePage(QStringLiteral("설계옵션")))
        return false;
    // The form goes back to the page the conversion began with, and only then is the end reported.
    // After an early return it stays on the page that failed.
    f.loadPage(first);
    step(QStringLiteral("컨버트 완료"));
    return true;
}
