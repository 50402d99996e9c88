#pragma once

#include "charts/ChartForm.h"
#include "shipping/productoptions/core/ProductOptionSets.h"

class TwoPartEditor;

// "제품품질분석": the inspection lots of the product checks of a period as subgroups of one quality item, charted
// with limits, capability and histogram. QCD_0006_01 analyses the product checks ("제품내부"), QCE_0006_01 the
// confirmation checks ("확인내부"). It saves nothing.
class TFQCD_0006_01 : public ChartForm
{
    Q_OBJECT
public:
    explicit TFQCD_0006_01(QWidget* parent = nullptr);
    ~TFQCD_0006_01() override;

    TwoPartEditor* BEAHAPBI_Panel = nullptr; // the mix-code editor of 배합비

    // The declaration of the form's grids.
    static ChartFormDef definition();

    QString kind() const { return m_kind; }
    int rowCap() const { return m_rowCap; }
    const shipping::ProductOptionSet& options() const { return m_options; }

    void Option_Load();
    void Option_Apply();
    QString Option_Value(const QString& kind, const QString& name) const;
    void Column_ShowByOption(const QString& column, bool show);
    void MyFormCurrenDataLoad() override;

    // The prints' file names and titles.
    static const QStringList& printFiles();
    static const QStringList& printTitles();

protected:
    charts::ChartSettings settings() override;
    bool Data_Load() override;
    CalendarMarkSource markSource() override;
    void cellButton(const QString& name, int col, int row) override;
    void conditionChosen(const QString& name) override;
    void conditionEdited() override;
    void shownFirst() override;
    void printChart() override;
    void printList() override;
    void printBlank() override;
    void printHistogram() override;
    void printCapability() override;

private:
    shipping::ProductOptionSite site() const;
    // The header objects of a print (0 출력, 1 관리도, 2 히스토그램, 3 공정능력지수).
    void fillHeader(Report& report, int print);
    bool enoughRows();

    QString m_kind;
    int m_rowCap = 9999;
    shipping::ProductOptionSet m_options;
};
