#pragma once

#include "framework/TFmProgram.h"
#include "mixdesign/convert/core/OlderConvert.h"

#include <QSqlDatabase>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QcGrid;
class QcGridModel;

// What the conversion needs of the mix-design form: its own registration, page loads and page saves (everything
// converted is written through the usual procedures), and its grids.
struct OlderConvertForm
{
    std::function<bool(const mixdesign::OlderDesign&)> registerDesign; // new design "SERKENO - 0", loaded; "성공"
    std::function<void(const QString& page)> loadPage; // "시방배합등록 및 계산", "기본자료기준", ...
    std::function<bool(const QString& page)> savePage; // silently; true on "성공"
    QcGridModel *header = nullptr, *ilban = nullptr, *saw = nullptr, *slump = nullptr, *chisu = nullptr,
                *kejur = nullptr, *kangdo = nullptr, *items = nullptr, *mixTable = nullptr, *sosu = nullptr,
                *kibon = nullptr;
};

// "이전 품질관리 데이타 컨버트": one design of the older program converted into a specified design of this system.
// The older database is opened read-only by the data module (an InterBase/Firebird file by default).
class TFQCG_0001_01_CONVERT : public TFmProgram
{
    Q_OBJECT
public:
    TFQCG_0001_01_CONVERT(const QSqlDatabase& older, OlderConvertForm form, QWidget* parent = nullptr);

    // "컨버트등록" on the list's current row; returns true when the conversion ran to its end.
    bool Btn_AddClick();
    mixdesign::OlderSlots picks() const;

    QcGrid* DBGrid3;
    QComboBox *Cbo_C1, *Cbo_C2, *Cbo_C3, *Cbo_W1, *Cbo_W2;
    QLabel* Convert_Label;
    QPushButton* Btn_Add;

private:
    void step(const QString& text);

    QSqlDatabase m_older;
    OlderConvertForm m_form;
    QList<mixdesign::OlderDesign> m_designs;
};
