// The save documents a record sends beside its saved grids: when the save is a calculated update, the leading-field
// lists of the saved grids of rows, the layout's own documents filled, and the one-row document a new record starts as.
#include "framework/records/core/RecordSave.h"
#include "framework/records/core/RecordLayout.h"
#include "widgets/core/QcGridModel.h"

#include <QObject>
#include <gtest/gtest.h>

namespace framework_record_save_test {

namespace {

GridLayout grid(const QString& name, const QStringList& leading = {})
{
    GridLayout g;
    g.grid = name;
    g.leadingFields = leading;
    return g;
}

RecordDocument document(const QString& name)
{
    return {name, "QM_" + name, {"src_gr"}, [name](QcGridModel& d) {
                d.setColCount(1);
                d.setRowCount(1);
                d.setCellText(0, 0, "filled " + name);
            }};
}

TEST(RecordSave, CalculatedWhenTheLayoutHasDocumentsOrLeadingFields)
{
    const struct
    {
        const char* what;
        QList<GridLayout> grids;
        QList<RecordDocument> documents;
        bool calculated;
    } cases[] = {
        {"saved grids only", {grid("a_gr"), grid("c_gr")}, {}, false},
        {"a document", {grid("a_gr")}, {document("DOC")}, true},
        // A grid with leading fields makes the update a calculated one even while it is not saved itself.
        {"leading fields", {grid("a_gr"), grid("c_gr", {"ORDNO"})}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordLayout layout;
        layout.grids = c.grids;
        layout.documents = c.documents;
        EXPECT_EQ(recordSave::calculated(layout), c.calculated);
    }
}

TEST(RecordSave, DocumentsAreOwnedByTheFormAndFilled)
{
    RecordLayout layout;
    layout.grids = {grid("a_gr"), grid("c_gr", {"ORDNO", "SEQ"}), grid("d_gr", {"ORDNO"})};
    layout.documents = {document("DOC1"), document("DOC2")};
    QObject form;
    {
        // d_gr is not saved: its leading fields go nowhere.
        const auto docs = recordSave::documents(layout, {"a_gr", "c_gr"}, &form);
        ASSERT_EQ(docs.size(), 3u);
        EXPECT_EQ(docs[0]->objectName(), "c_grCALC_FIELD");
        EXPECT_EQ(docs[0]->rowCount(), 2);
        EXPECT_EQ(docs[0]->cellText(0, 1), "SEQ");
        EXPECT_EQ(docs[2]->objectName(), "DOC2");
        EXPECT_EQ(docs[2]->hint(), "QM_DOC2");
        EXPECT_EQ(docs[2]->cellText(0, 0), "filled DOC2");
        // The save finds them among the form's children by name.
        EXPECT_EQ(form.findChild<QcGridModel*>("DOC1"), docs[1].get());
    }
    // Gone with the save: no document of an earlier save is found by the next one.
    EXPECT_EQ(form.findChild<QcGridModel*>("DOC1"), nullptr);
}

TEST(RecordSave, InsertDocumentIsOneSavedRow)
{
    QcGridModel xml;
    recordSave::fillInsertDocument(xml, {{"PROG_CD", "QCA_0002_01"}, {"IN_CD", ""}, {"V_DIV", "1"}});
    EXPECT_EQ(xml.columnHeaders(), QStringList({"PROG_CD", "IN_CD", "V_DIV"}));
    ASSERT_EQ(xml.rowCount(), 1);
    EXPECT_EQ(xml.fixedRows(), 0);
    EXPECT_EQ(xml.cellText(0, 0), "QCA_0002_01");
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(xml.cellTag(c, 0), 100) << c;
}

} // namespace

} // namespace framework_record_save_test
