// Two labs on one database with the product inspection's option sets: a save or a delete over the other lab's stored
// change of the same set stops with the one question and keeps the edit.
#include "common/TestDb.h"
#include "common/TwoClients.h"
#include "framework/core/GridAccess.h"
#include "master/core/MasterProcedures.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/Sequence.h"
#include "shipping/productoptions/PAS_QCD_0005_01.h"
#include "shipping/productoptions/core/ProductOptionSets.h"
#include "widgets/QcGrid.h"

namespace shipping_product_option_two_clients_test {

namespace {

// The fixture describes the option-set form as one TwoClientsCase, a bundle of callbacks, and both
// tests pass that same case to an inherited scenario, one for saving and one for deleting. The
// callbacks get the form as a RecordForm and cast it back unchecked to the type that make creates,
// so those two must change together. What is typed, shown and read from the table is the same
// REMARK of the set kSet, which makes the three comparable.
const QString kSet = "QCD520260301000000002";

class ProductOptionTwoClients : public qctest::TwoClientsFixture
{
protected:
    bool demoSeed() const override { return true; }
    void registerProcedures() override
    {
        qcdb::registerCoreProcedures();
        registerMasterProcedures();
        registerProductOptionProcedures();
    }
    static qctest::TwoClientsCase optionSet()
    {
        qctest::TwoClientsCase c;
        c.name = "product option set";
        c.make = [] {
            auto* f = new TFQCD_0005_01;
            f->resize(1300, 800);
            return f;
        };
        c.programId = "QCD_0005_01";
        c.title = "제품검사 옵션등록";
        c.buMunCode = "000000000";
        c.subsiteCd = "00001";
        // A failed ASSERT leaves only this lambda, not the test that called it.
        c.pick = [](RecordForm& f) {
            f.Record_Load(kSet);
            ASSERT_EQ(f.openCode(), kSet);
        };
        // The text goes straight into the grid's model, so cellChanged is emitted by hand for the
        // form's listeners. Row 1 is also the row that shown reads.
        c.type = [](RecordForm& f, const QString& v) {
            QcGrid* g = static_cast<TFQCD_0005_01&>(f).in_a_gr;
            const int col = Grid_ColByName(*g->model(), "REMARK");
            g->model()->setCurrentCell(col, 1);
            g->model()->setCellText(col, 1, v);
            emit g->cellChanged(col, 1);
        };
        c.shown = [](RecordForm& f) {
            return Grid_GetCellByCol(*static_cast<TFQCD_0005_01&>(f).in_a_gr->model(), "REMARK", 1);
        };
        // Read by SQL, past the form. COALESCE makes a NULL remark an empty text, so "(none)" can
        // only mean that the row is gone or that this very text was stored.
        c.stored = [](qcdb::QcDatabase& db) {
            const qcdb::RowSet rs = db.select("SELECT COALESCE(REMARK, '') FROM QM_QCD_0005 WHERE IN_CD = ?", {kSet});
            return rs.isEmpty() ? QStringLiteral("(none)") : rs.text(0, 0);
        };
        c.save = [](RecordForm& f) {
            auto& set = static_cast<TFQCD_0005_01&>(f);
            set.Data_Save(set.currentListRow());
        };
        c.remove = [](RecordForm& f) { static_cast<TFQCD_0005_01&>(f).SpeedButton22Click(); };
        return c;
    }
};

TEST_P(ProductOptionTwoClients, SaveOverAnotherClientsChangeStops)
{
    saveOverAnotherClientsChange(optionSet());
}

TEST_P(ProductOptionTwoClients, DeleteOverAnotherClientsChangeStops)
{
    deleteOverAnotherClientsChange(optionSet());
}

QC_INSTANTIATE_DB_SUITE(ProductOptionTwoClients);

} // namespace

} // namespace shipping_product_option_two_clients_test
