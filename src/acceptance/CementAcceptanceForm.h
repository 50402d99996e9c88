#pragma once

#include "acceptance/AcceptanceForm.h"

// The cement body of the acceptance template (cement, slag powder, fly ash, silica fume, admixtures, mixing water): no
// sieve analysis, an item grid of typed trials recomputed row by row, header and items saved from one document, and
// the certificate told by the member's CementMember data. Its lots are not copied: their trials are typed for the lot.
class CementAcceptanceForm : public AcceptanceForm
{
    Q_OBJECT
public:
    explicit CementAcceptanceForm(const AcceptanceDef& def, QWidget* parent = nullptr);

protected:
    QList<QcGrid*> recordGrids() const override;
    void gridsSetup() override;
    void reloadGrids() override;

    void formActivated() override;
    void recordCalc() override;
    void recordCollect();
    QList<QPair<QString, QString>> newRecordFields();
    bool recordCanSave() override;
    QString readingRefusal(int col, int row, const QString& text) const override;
    QStringList recordState(int page) const override;
    SaveResult recordWrite() override;
    void reportPrepare(Report& report) override;
    void reportFill(Report& report) override;

private:
    // The item grid's hooks, item load (keeping typed entries when asked), row recomputation (false after the stop
    // message was shown) and the rules run when a header value is committed.
    void wireCementItems();
    void cementLoadItems(bool keepTyped);
    bool cementCalc(int row);
    void cementHeaderCommitted(int col, int row);
};
