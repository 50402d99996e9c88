// Two labs on one database with the field-mix design form, which reads its record its own way: a save over the other
// lab's stored change of the same record stops with the one question and keeps the edit.
#include "common/TestDb.h"
#include "common/TwoClients.h"
#include "fieldmix/daily/PAS_QCC_0006_01.h"
#include "fieldmix/daily/core/FieldMixRecords.h"
#include "fieldmix/options/core/ProcessOptionSets.h"
#include "framework/core/GridAccess.h"
#include "qcdb/core/QcDatabase.h"
#include "widgets/QcGrid.h"

namespace fieldmix_two_clients_test {

namespace {

class FieldMixTwoClients : public qctest::TwoClientsFixture
{
protected:
    bool demoSeed() const override { return true; }
    void registerProcedures() override
    {
        registerProcessOptionProcedures();
        registerFieldMixRecordProcedures();
    }
    // The record the form opens with (the demo site's first), as both labs open it.
    qctest::TwoClientsCase design()
    {
        qctest::TwoClientsCase c;
        c.name = "field mix design";
        c.make = [] {
            auto* f = new TFQCC_0006_01;
            f->resize(1400, 900);
            return f;
        };
        c.programId = "QCC_0006_01";
        c.title = "현장배합설계";
        c.buMunCode = "000000000";
        c.subsiteCd = "00001";
        c.pick = [this](RecordForm& f) {
            if (m_code.isEmpty())
                m_code = f.openCode();
            ASSERT_FALSE(m_code.isEmpty());
            ASSERT_EQ(f.openCode(), m_code);
        };
        c.type = [](RecordForm& f, const QString& v) {
            QcGrid* g = static_cast<TFQCC_0006_01&>(f).a_gr;
            TCellColRow at;
            Grid_NamedCell(*g->model(), "LOTNO", at);
            g->model()->setCurrentCell(at.Col, at.Row);
            g->model()->setCellText(at.Col, at.Row, v);
            emit g->cellChanged(at.Col, at.Row);
        };
        c.shown = [](RecordForm& f) { return Grid_GetNamed(*static_cast<TFQCC_0006_01&>(f).a_gr->model(), "LOTNO"); };
        c.stored = [this](qcdb::QcDatabase& db) {
            const qcdb::RowSet rs = db.select("SELECT COALESCE(LOTNO, '') FROM QM_QCC_0006 WHERE IN_CD = ?", {m_code});
            return rs.isEmpty() ? QStringLiteral("(none)") : rs.text(0, 0);
        };
        return c;
    }
    QString m_code;
};

TEST_P(FieldMixTwoClients, SaveOverAnotherClientsChangeStops)
{
    saveOverAnotherClientsChange(design());
}

QC_INSTANTIATE_DB_SUITE(FieldMixTwoClients);

} // namespace

} // namespace fieldmix_two_clients_test
