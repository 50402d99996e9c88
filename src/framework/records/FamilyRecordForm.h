#pragma once

#include "framework/records/RecordForm.h"

#include <QString>
#include <functional>

class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

// The one form of every record family (weighing inspections, fresh-concrete tests, plant equipment checks, test
// records, acceptance inspections): a member is its RecordFormDef and nothing else. The form names itself after the
// definition, lays out the header grid a_gr first in the body, shows the list's columns, the settings button and the
// copy and paste items as the definition says, takes the definition's record layout once the family's grids exist,
// opens the definition's header cell on a new record and prints the definition's report. The family registers the
// lookups its layout names and gives the external print its job (the recipient's options), from the layers that hold
// them.
//
// What a family adds is what it calculates, the pages it shows below the header and how it fills its print: its
// constructor builds its grids and pages (the remarks through remarksPage()), then calls takeLayout() and wires its
// cells; familySetup() lays out what the layout does not.
class FamilyRecordForm : public RecordForm
{
    Q_OBJECT
public:
    FamilyRecordForm(const RecordFormDef& def, QWidget* parent = nullptr);
    ~FamilyRecordForm() override;

    // The record's header (object name "a_gr").
    QcGrid* a_gr = nullptr;
    // The remarks, bound to SPMEMO (made by remarksPage()).
    QPlainTextEdit* Memo1 = nullptr;
    // The header's material tree (made by materialTree()); nullptr in a family whose header has none.
    QTreeWidget* TV1 = nullptr;

    // A header cell by its tag, and its writing.
    QString named(const QString& name) const;
    void setNamed(const QString& name, const QString& text);

protected:
    // The family's grids exist: the base takes the definition's layout (headers laid out, cells given their rules).
    void takeLayout();
    // The remarks page: its caption of printed lines and the memo Memo1, bound to the record's SPMEMO.
    void remarksPage(QVBoxLayout* page);
    // The header in the families' look: laid out by the family's layOut, as high as its rows, typed where a click
    // lands, Enter moving down.
    void headerSetup(const std::function<void(QcGridModel&)>& layOut);
    // The header's material tree TV1, for a family whose header names its material by a pick on it (once the layout
    // is taken): hidden over the body, opened under the header by the header's lookup of kind lookupKind at the
    // material held in the header cell itemCdCell, loaded by loadMaterialTree() and again whenever the form comes to
    // the front; a material double-clicked or entered on it is handed to chosen.
    void materialTree(const QString& lookupKind, const QString& itemCdCell,
                      std::function<void(QTreeWidgetItem*)> chosen);
    void loadMaterialTree();
    void formActivated() override;
    bool eventFilter(QObject* obj, QEvent* e) override;

    // The list's columns, then the family's own setup.
    void formSetup() override;
    virtual void familySetup() {}
    // A new record opens the definition's header cell (or the header's first value).
    void newRecordShown() override;
    QString reportFile() const override { return recordDef().reportFile; }

private:
    std::function<void(QTreeWidgetItem*)> m_materialChosen;
};
