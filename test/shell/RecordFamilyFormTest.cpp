// Every member of the record families (weighing inspections, fresh-concrete tests, plant equipment checks, test
// records, acceptance inspections), one test per member and backend, so that one member's fault hides no other's. The
// members are the family forms of the program list (src/shell/ProgramForms.cpp): a member added there is checked
// here without a line of its own. Each is reachable from the menu, opened on its demo site, typed, saved into its own
// record alone, read back, calculated without a message and printed. Every definition of a family is a listed member.
#include "FamilyMemberCheck.h"
#include "acceptance/core/AcceptanceDef.h"
#include "common/FormFixture.h"
#include "common/TestDb.h"
#include "plant/checks/PlantCheckDef.h"
#include "plant/processlog/PAS_QCC_0014_01.h"
#include "plant/weighing/DynamicLoadCheckDef.h"
#include "plant/weighing/ProductionMixDef.h"
#include "plant/weighing/WeighingCheckDef.h"
#include "shell/ProgramForms.h"
#include "shell/ShellMain.h"
#include "testrecords/core/TestRecordDef.h"
#include "testrecords/fresh/core/FreshConcreteDef.h"

#include <algorithm>

namespace shell_record_family_form_test {

using namespace Qt::StringLiterals;

namespace {

const QString kD = u"000000000"_s, kS = u"00001"_s;

// Members whose header's first text field is not the one typed.
const QHash<QString, familyMemberCheck::TypedField>& typedFields()
{
    static const QHash<QString, familyMemberCheck::TypedField> fields = {
        {u"QCC_0024_01"_s, {u"LOT_DECISION"_s, u"불합격"_s}},
        {u"QC0_0001_01"_s, {u"로트번호"_s, u"97"_s, u"LOTNO"_s}},
    };
    return fields;
}

// "<member>@<backend>": each family member of the program list on each backend.
std::vector<std::string> memberParams()
{
    std::vector<std::string> out;
    for (const std::string& backend : qctest::testBackends())
        for (const QString& id : Program_FamilyMemberIds())
            out.push_back(id.toStdString() + '@' + backend);
    return out;
}

class RecordFamilyFormTest : public qctest::FormFixture
{
protected:
    bool demoSeed() const override { return true; }
    std::string backend() const override { return GetParam().substr(GetParam().find('@') + 1); }
    QString programId() const { return QString::fromStdString(GetParam().substr(0, GetParam().find('@'))); }
    void registerProcedures() override { ::registerProcedures(); }
    void SetUp() override
    {
        FormFixture::SetUp();
        ReportPath = QString(QC_SOURCE_DIR) + u"/reports/"_s;
    }
};

TEST_P(RecordFamilyFormTest, OpensFromTheMenuTypesSavesReopensCalculatesAndPrints)
{
    const QString id = programId();
    EXPECT_TRUE(familyMemberCheck::inMenu(*raw, id)) << "no menu row opens the member: its seed file adds one";
    const QString cls = Program_FormClass(id);
    auto* f = qobject_cast<FamilyRecordForm*>(ProgramForms_Create(cls));
    ASSERT_NE(f, nullptr);
    showForm(f, id, cls, kD, kS);
    EXPECT_EQ(f->objectName(), cls);
    EXPECT_EQ(f->recordDef().programId, id);
    familyMemberCheck::expectRoundTrip(f, *raw, typedFields().value(id));
}

INSTANTIATE_TEST_SUITE_P(Member, RecordFamilyFormTest, ::testing::ValuesIn(memberParams()),
                         [](const ::testing::TestParamInfo<std::string>& i) {
                             std::string name = i.param;
                             std::replace(name.begin(), name.end(), '@', '_');
                             return name;
                         });

// A family's definition that no listed form hands over, or that no menu row opens, is a member nobody can reach.
class FamilyDefinitionsTest : public qctest::DbTest
{
protected:
    bool demoSeed() const override { return true; }
};

TEST_P(FamilyDefinitionsTest, EveryDefinitionIsAListedMemberInTheMenu)
{
    QList<const RecordFormDef*> defs;
    for (const TestRecordDef* d : TestRecordDefs())
        defs << d;
    for (const AcceptanceDef* d : AllAcceptanceDefs())
        defs << d;
    for (const PlantCheckDef* d : plantCheck::members())
        defs << d;
    for (const freshConcrete::Def* d : freshConcrete::allDefs())
        defs << d;
    defs << &weighingCheck::materialWeighingDef() << &weighingCheck::dynamicLoadDef()
         << &weighingCheck::productionMixDef() << &processLogDef();
    ASSERT_GT(defs.size(), 60);
    const QStringList members = Program_FamilyMemberIds();
    for (const RecordFormDef* d : defs) {
        EXPECT_TRUE(members.contains(d->programId)) << d->programId.toStdString() << ": no form in the program list";
        EXPECT_TRUE(familyMemberCheck::inMenu(*db, d->programId)) << d->programId.toStdString() << ": not in the menu";
    }
}

QC_INSTANTIATE_DB_SUITE(FamilyDefinitionsTest);

} // namespace

} // namespace shell_record_family_form_test
