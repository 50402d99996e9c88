/*
 * Runs a lot whose trials are typed straight into the item grid, with the calculation, date rule
 * and certificate done by free functions on the grid models. Item rows are loaded by
 * cementLoadItems and computed by cementCalc, and the other methods combine these two steps. A
 * changed header value can rewrite or reload the rows, in which case the typed entries are carried
 * over and everything is computed again. Remarks live in a text box outside the grids, so they are
 * added separately to the compared state, the save and the print.
 */
#include "acceptance/CementAcceptanceForm.h"

#include "acceptance/core/AcceptanceDef.h"
#include "acceptance/core/CementAcceptance.h"
#include "acceptance/core/CementCertificate.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/quality/core/Judgement.h"
#include "framework/records/core/SaveXml.h"
#include "qcdb/core/QcDatabase.h"
#include "widgets/QcGrid.h"
#include "widgets/core/CellColours.h"
#include "widgets/core/CellValue.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {} // namespace

CementAcceptanceForm::CementAcceptanceForm(const AcceptanceDef& def, QWidget* parent) : AcceptanceForm(def, parent)
{
    Q_ASSERT(def.body == AcceptanceBody::Cement);
    // Neither method is declared as an override; they are reached through these hooks.
    hooks.collect = [this] { recordCollect(); };
    hooks.newRecordFields = [this] { return newRecordFields(); };
    // The pages keep the names of the cement layout.
    AdvTabSheet2->setObjectName(QStringLiteral("AdvTabSheet5"));
    // From here on the object names and the member names disagree: the page held in AdvTabSheet3
    // answers to "AdvTabSheet1". Code that finds a page by object name must use the new names.
    AdvTabSheet3->setObjectName(QStringLiteral("AdvTabSheet1"));
    SpeedButton1->setVisible(true); // "참고자료"
    // Cement lots are not copied: their trials are typed for the lot.
    MenuItem1->setVisible(false);
    PasteItem->setVisible(false);
    wireCementItems();
}

QList<QcGrid*> CementAcceptanceForm::recordGrids() const
{
    return {a_gr, d_gr};
}

void CementAcceptanceForm::wireCementItems()
{
    const CementMember& m = m_def.cement;
    // These small helpers are captured by value in the callbacks below, which run long after this
    // function has returned; capturing them by reference would leave dangling references.
    auto column = [this](int col) { return d_gr->model()->columnHeaders().value(col); };
    auto text = [this](const char* col, int row) {
        return Grid_GetCellByCol(*d_gr->model(), QString::fromUtf8(col), row);
    };
    // A title row heads a group of items and holds no readings: it is fixed, cannot be edited and
    // is centred.
    auto titleRow = [text](int row) { return text("INSPT_DIV", row) == u"T"; };
    // In a member with other items, this row's INSPT_ITEM_ST cell takes typed text, while in other
    // rows it is a grey standard.
    auto headRow = [this, text](int row) {
        return m_def.cement.otherItems && text("INSPT_ITEM_CD", row).trimmed() == u"1010";
    };
    d_gr->isFixedCell.add([this, titleRow](int col, int row) {
        return d_gr->model()->colWidth(col) <= 0 || (row >= 2 && titleRow(row));
    });
    d_gr->canEditCell.add([this, column, text, titleRow, headRow](int col, int row) {
        if (row < 2 || titleRow(row))
            return false;
        const QString c = column(col);
        if (c == u"TEST_VAL1" || c == u"TEST_VAL2" || c == u"TEST_VAL3" || c == u"REMARK")
            return true;
        // The verdict can be chosen by hand only where the row's judgement type is "수동"; elsewhere
        // it is shown grey.
        if (c == u"DECISION")
            return text("판정유형", row) == u"수동";
        return c == u"INSPT_ITEM_ST" && headRow(row);
    });
    // A trial is a number cell, read and refused by the grid's one rule; only the setting times of a member that
    // averages times also take "3:25", and are checked by the form.
    // A trial cell under the merged kind of the other-items block holds that word, not a reading.
    auto numberTrial = [this, column, titleRow](int col, int row) {
        const QcGridModel& d = *d_gr->model();
        // A cell counts if it is the top left of its own merged area, which an unmerged cell is
        // too. With cells merged from row 8 to 10 in one column, rows 9 and 10 fail the test.
        return row >= 2 && !titleRow(row) && column(col).startsWith(u"TEST_VAL") &&
               d.mergedRect(col, row).topLeft() == QPoint(col, row) && !CementTrial_TakesTime(d, m_def.cement, row);
    };
    d_gr->getEditorType.add([numberTrial](int col, int row, GridEditor& kind, QStringList&) {
        if (numberTrial(col, row))
            kind = GridEditor::Float;
    });
    // A typed cell of an item is named by the item and its column ("산화마그네슘(MgO) 1회", "… 비고").
    d_gr->cellCaption.add([this, column, text](int col, int row) {
        const QString c = column(col);
        if (row < 2 || !(c.startsWith(u"TEST_VAL") || c == u"REMARK" || c == u"DECISION" || c == u"INSPT_ITEM_ST"))
            return QString();
        return text("INSPT_ITEM_NM", row).simplified() + u' ' + d_gr->model()->cellText(col, 1).simplified();
    });
    d_gr->cellValidate.add([column](int col, int, QString& value) {
        QString shown;
        // A readable number is replaced by its shown form; other text stays as typed, and
        // readingRefusal decides on it.
        if (column(col).startsWith(u"TEST_VAL") && cellValue::readNumber(value, nullptr, &shown))
            value = shown;
        return true;
    });
    d_gr->getCellColor.add([this, column, text, headRow](int col, int row, QcGrid::CellStyle& s) {
        if (d_gr->cellFixed(col, row))
            return;
        const QString c = column(col);
        if ((c == u"DECISION" && text("판정유형", row) != u"수동") || c == u"평균" ||
            (c == u"INSPT_ITEM_ST" && !headRow(row)))
            s.background = cellColours::kGrey;
        QcGridModel& d = *d_gr->model();
        // Comes after the grey so that the cursor's colour wins, but only on a cell that can be
        // edited.
        if (d_gr->gridHasFocus() && col == d.currentCol() && row == d.currentRow() && d_gr->cellEditable(col, row))
            s.background = cellColours::kAqua;
    });
    d_gr->getAlignment.add([column, titleRow, headRow](int col, int row) -> int {
        const QString c = column(col);
        if (row < 2 || titleRow(row) || c == u"UNIT")
            return Qt::AlignCenter;
        if (c == u"INSPT_ITEM_ST")
            return headRow(row) ? 0 : int(Qt::AlignRight | Qt::AlignVCenter);
        for (const char16_t* right : {u"TEST_VAL1", u"TEST_VAL2", u"TEST_VAL3", u"평균", u"DECISION", u"REMARK"})
            if (c == QString::fromUtf16(right))
                return Qt::AlignRight | Qt::AlignVCenter;
        return 0;
    });
    auto recomputes = [column](int col) {
        const QString c = column(col);
        return c == u"INSPT_ITEM_NM" || c == u"TEST_VAL1" || c == u"TEST_VAL2" || c == u"TEST_VAL3";
    };
    // Exactly one of the two triggers is installed, chosen by the member's definition, so a trial
    // is not computed once on commit and again on leaving the cell.
    if (m.commitRecalc) {
        // A committed trial recomputes its row at once; leaving a cell recomputes nothing.
        connect(d_gr, &QcGrid::cellChanged, this, [this, recomputes](int col, int row) {
            if (row >= 2 && recomputes(col))
                guarded([this, row] { cementCalc(row); });
        });
    } else {
        d_gr->model()->cellChanging.add([this, recomputes](int oldCol, int oldRow, int, int) {
            if (oldRow >= 2 && recomputes(oldCol))
                guarded([this, oldRow] { cementCalc(oldRow); });
            // The cursor moves on even if the calculation showed a message; cementCalc's result is
            // not used here.
            return true;
        });
    }
    // A committed header value: the date rule of the members with built-in standards, and the slag member's reload
    // when its 803 row has no standard.
    connect(a_gr, &QcGrid::cellChanged, this, [this](int col, int row) {
        // Header cells filled while a record is being loaded are not the user's edits and must not
        // set off the date rule or a reload.
        if (isLoading())
            return;
        guarded([this, col, row] { cementHeaderCommitted(col, row); });
    });
}

// Computes one row, or the whole grid when row is 0, which is a heading row and so cannot mean an
// item. Returns false after showing the calculation's message; recordCanSave uses that to stop the
// save.
bool CementAcceptanceForm::cementCalc(int row)
{
    const QString message = CementAcc_CalcRows(*d_gr->model(), row, m_def.cement);
    d_gr->viewport()->update();
    if (message.isEmpty())
        return true;
    MessageBox::info(this, message);
    return false;
}

// Rebuilds the item rows from the lot and material in the header. With keepTyped the entries are
// read out before the fill overwrites them and put back afterwards. Nothing is computed here, so
// restored trials need the cementCalc(0) that cementHeaderCommitted runs next.
void CementAcceptanceForm::cementLoadItems(bool keepTyped)
{
    QcGridModel& a = *a_gr->model();
    const QString code = Grid_GetNamed(a, QStringLiteral("IN_CD")).trimmed();
    const QString itemCd = Grid_GetNamed(a, QStringLiteral("ITEM_CD")).trimmed();
    const CementTypedEntries typed = keepTyped ? CementItems_Typed(*d_gr->model()) : CementTypedEntries{};
    qcdb::RowSet rows;
    // Without a lot code or a material nothing is queried, and the grid is filled from an empty
    // row set.
    if (!code.isEmpty() && !itemCd.isEmpty())
        rows = AcceptanceItems_Rows(db(), m_def, acceptanceKey(), code, itemCd);
    CementLoadContext context;
    context.inspectionDate = Grid_GetNamed(a, QStringLiteral("INSPT_DT"));
    context.kindCode = Grid_GetNamed(a, QStringLiteral("ITEMG_CD"));
    context.buMunCode = MyBuMunCode;
    context.subsiteCd = MySubsiteCd;
    context.productCd = MyProductCd;
    context.recordCode = code;
    // Holds its own copy of the material code, so the rule does not depend on the header cell when
    // it is called.
    context.decimalRule = [this, itemCd](const QString& user) {
        return InsptItem_DecimalRuleOn(db(), MyBuMunCode, MySubsiteCd, itemCd, user);
    };
    CementItems_Fill(*d_gr->model(), rows, m_def.cement, context);
    if (keepTyped)
        CementItems_Restore(*d_gr->model(), typed);
}

void CementAcceptanceForm::cementHeaderCommitted(int col, int row)
{
    QcGridModel& a = *a_gr->model();
    const CementMember& m = m_def.cement;
    const QString name = CellTag_NameAt(a, col, row);
    // A date takes this branch alone; the check for the 803 row is made for the other header
    // cells.
    if (name == u"INSPT_DT") {
        QcGridModel& b = *b_gr->model();
        // The list's current row still shows the date as listed, which the rule compares with the
        // one just committed. Row 0 is the list's heading, so below 1 there is no stored date.
        const QString stored =
            b.currentRow() >= 1 ? Grid_GetCellByCol(b, QStringLiteral("INSPT_DT"), b.currentRow()) : QString();
        // Rewritten means the rows stay and need computing only; Reload fetches them again first,
        // keeping what was typed.
        switch (CementDate_Rule(*d_gr->model(), m, stored, a.cellText(col, row), Grid_GetNamed(a, "ITEMG_CD"))) {
        case CementDateAction::Rewritten:
            cementCalc(0);
            break;
        case CementDateAction::Reload:
            cementLoadItems(true);
            cementCalc(0);
            break;
        case CementDateAction::Nothing:
            break;
        }
    } else if (m.reloadOnHeaderEdit && CementItems_Need803Reload(*d_gr->model())) {
        cementLoadItems(true);
        cementCalc(0);
    }
    d_gr->viewport()->update();
}

void CementAcceptanceForm::gridsSetup()
{
    // The hints name the tables by whose columns recordWrite reads the two grids, so they must be
    // set before a save.
    a_gr->model()->setHint(m_def.table);
    QcGridModel& d = *d_gr->model();
    d.setHint(m_def.itemTable());
    CementItemGrid_Layout(d, m_def.cement);
}

void CementAcceptanceForm::formActivated()
{
    FamilyRecordForm::formActivated();
    if (!openCode().isEmpty()) {
        cementLoadItems(false);
        cementCalc(0);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Record

void CementAcceptanceForm::reloadGrids()
{
    // Typed entries are dropped on purpose: they belong to the lot or material shown before.
    cementLoadItems(false);
}

void CementAcceptanceForm::recordCalc()
{
    cementCalc(0);
}

QStringList CementAcceptanceForm::recordState(int) const
{
    // The text box is read directly, so an edit to the remarks counts as unsaved before
    // recordCollect has copied it to the header.
    return CementRecord_State(m_def, *a_gr->model(), *d_gr->model(), Memo1->toPlainText());
}

void CementAcceptanceForm::recordCollect()
{
    // The save reads grids only; without this copy into the header the remarks would not be
    // written.
    Grid_SetNamed(*a_gr->model(), QStringLiteral("SPMEMO"), Memo1->toPlainText());
}

QList<QPair<QString, QString>> CementAcceptanceForm::newRecordFields()
{
    // An empty list leaves the new record's date to the base.
    if (!m_def.cement.dateFromSource)
        return {};
    // The new lot is dated as the one it is made from, unless that one predates the built-in standards.
    QcGridModel& b = *b_gr->model();
    // A source lot needs a selected list row that also carries a code.
    const QString source = b.currentRow() >= 1 && !listCode(b.currentRow()).isEmpty()
                               ? Grid_GetCellByCol(b, QStringLiteral("INSPT_DT"), b.currentRow())
                               : QString();
    return {{QStringLiteral("INSPT_DT"), CementNewRecord_Date(source)}};
}

QString CementAcceptanceForm::readingRefusal(int col, int row, const QString& text) const
{
    return CementTrial_Refusal(*d_gr->model(), m_def.cement, col, row, text);
}

bool CementAcceptanceForm::recordCanSave()
{
    // Checks run from cheap to costly, and the first failure ends them, so the user gets one
    // message at a time.
    if (!AcceptanceForm::recordCanSave())
        return false;
    if (named(QStringLiteral("V_DIV")).trimmed().isEmpty()) {
        MessageBox::info(this, QStringLiteral("산술버전오류"));
        return false;
    }
    // The trial typed last is saved with its own mean and judgement, never beside the old ones.
    return cementCalc(0);
}

SaveResult CementAcceptanceForm::recordWrite()
{
    // Header and item rows in one document, each grid read by the columns of the table its hint names.
    return runSave({QStringLiteral("a_gr"), QStringLiteral("d_gr")}, false, true);
}

// ---------------------------------------------------------------------------------------------------------------
// Printing

void CementAcceptanceForm::reportPrepare(Report& report)
{
    // The blank form is filled without remarks; reportFill passes the text of the remarks box.
    if (BinPrintItem->isChecked())
        CementCertificate_Fill(report, m_def, *a_gr->model(), *d_gr->model(), CementPrint{true, QString()});
}

void CementAcceptanceForm::reportFill(Report& report)
{
    CementCertificate_Fill(report, m_def, *a_gr->model(), *d_gr->model(), CementPrint{false, Memo1->toPlainText()});
}
