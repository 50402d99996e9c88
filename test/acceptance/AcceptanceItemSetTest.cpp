#include "AcceptanceFormFixture.h"
#include "acceptance/PAS_QC0_0029_01.h"
#include "acceptance/PAS_QC0_0030_01.h"
#include "acceptance/PAS_QC0_0031_01.h"
#include "acceptance/PAS_QC0_0038_01.h"
#include "acceptance/PAS_QC0_0048_01.h"
#include "acceptance/PAS_QC0_0055_01.h"
#include "acceptance/PAS_QC0_0056_01.h"
#include "acceptance/PAS_QC0_0057_01.h"
#include "qcdb/core/QcDatabase.h"

#include <QPlainTextEdit>
#include <QSet>
#include <QToolButton>

namespace acceptance_acceptance_item_set_test {

// A new acceptance record lists the acceptance items of its material once each, and its certificate keeps to one
// page: the item master holds, beside them, the material-test forms' standards of the same qualities.

namespace {

const QString kDept = QStringLiteral("000000000");
const QString kSite = QStringLiteral("00001");

class AcceptanceItemSetTest : public qctest::AcceptanceFormFixture<CementAcceptanceForm>
{
protected:
    void open(const AcceptanceDef& d)
    {
        static const QHash<QString, std::function<CementAcceptanceForm*()>> make = {
            {"QC0_0029_01", [] { return new TFQC0_0029_01; }}, {"QC0_0030_01", [] { return new TFQC0_0030_01; }},
            {"QC0_0031_01", [] { return new TFQC0_0031_01; }}, {"QC0_0038_01", [] { return new TFQC0_0038_01; }},
            {"QC0_0048_01", [] { return new TFQC0_0048_01; }}, {"QC0_0055_01", [] { return new TFQC0_0055_01; }},
            {"QC0_0056_01", [] { return new TFQC0_0056_01; }}, {"QC0_0057_01", [] { return new TFQC0_0057_01; }}};
        def = &d;
        form = showForm(make.value(d.programId)(), d.programId, d.title, kDept, kSite);
    }
    // The item rows of the grid (a title row of the Portland form's other items has no item code).
    QStringList itemColumn(const char* col)
    {
        QStringList out;
        for (int r = 2; r < d().rowCount(); ++r)
            if (!Grid_GetCellByCol(d(), "INSPT_ITEM_CD", r).trimmed().isEmpty())
                out << Grid_GetCellByCol(d(), col, r);
        return out;
    }
};

} // namespace

TEST_P(AcceptanceItemSetTest, NewRecordListsTheAcceptanceSetOnceAndPrintsOnOnePage)
{
    const struct
    {
        const AcceptanceDef* def;
        const char* material; // the demo record's, which the new record takes
        int items;            // was: every standard of the material
    } cases[] = {
        {&AcceptanceDef_Slag(), "9821", 14},          // 25
        {&AcceptanceDef_Admixture(), "5001", 12},     // 15
        {&AcceptanceDef_RecoveredWater(), "6002", 6}, // 11
        {&AcceptanceDef_SlagPowder(), "4002", 6},     // 10
        {&AcceptanceDef_OtherWater(), "6001", 7},     // 13
        {&AcceptanceDef_Portland(), "9811", 19},      // 29
        {&AcceptanceDef_FlyAsh(), "11112", 12},       // right already
        {&AcceptanceDef_TapWater(), "11201", 5},      // right already
    };
    answers.dialogs(QDialog::Accepted);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.def->programId.toStdString());
        open(*c.def);
        const QString stored = form->openCode();
        ASSERT_FALSE(stored.isEmpty());
        ASSERT_EQ(Grid_GetNamed(a(), "ITEM_CD"), c.material);
        const QStringList storedCodes = itemColumn("INSPT_ITEM_CD");

        form->Btn_AddClick();
        const QString fresh = form->openCode();
        ASSERT_NE(fresh, stored);
        const QStringList names = itemColumn("INSPT_ITEM_NM");
        EXPECT_EQ(names.size(), c.items) << names.join(", ").toStdString();
        EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size())
            << "no item twice: " << names.join(", ").toStdString();

        // Saved with three lines of remarks, the certificate prints on one page, remarks and all.
        Grid_SetNamed(a(), "LOTNO", "SET-" + c.def->programId);
        form->Memo1->setPlainText(QStringLiteral("시료 양호\n포장 상태 양호\n운반 중 이상 없음"));
        form->Btn_SaveClick();
        ASSERT_FALSE(form->isModified());
        EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM " + def->itemTable() + " WHERE IN_CD = ?", {fresh}).toInt(),
                  c.items);
        previews = 0;
        printName = "itemset_" + c.def->programId;
        form->Btn_Print1->click();
        ASSERT_EQ(previews, 1);
        EXPECT_EQ(shown->preparedPages().size(), 1u);
        EXPECT_EQ(memo("SP_MEMO"), form->Memo1->toPlainText());

        // The stored record is shown as it was saved.
        selectListRow(stored);
        ASSERT_EQ(form->openCode(), stored);
        EXPECT_EQ(itemColumn("INSPT_ITEM_CD"), storedCodes);
    }
}

QC_INSTANTIATE_DB_SUITE(AcceptanceItemSetTest);

} // namespace acceptance_acceptance_item_set_test
