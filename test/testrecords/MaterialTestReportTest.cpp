/*
 * Loads report templates from the source tree, fills their bound memos with sample values,
 * prepares pages and exports them as PDF, then checks the text and number of the prepared pages.
 * The first two tests run over one table of templates, while the last picks out the reports whose
 * bands depend on the record. Text is read from the pages held in the Report, not from the written
 * PDF. Memo texts, visibility flags and prepared pages stay in a Report between prints, so the
 * order of fill, visibility change and print matters.
 */
#include "common/Shots.h"
#include "common/TestDb.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "report/core/ReportObjects.h"
#include "testrecords/BlaineFormula.h"

#include <QDir>
#include <QMap>
#include <gtest/gtest.h>

namespace testrecords_material_test_report_test {

namespace {

struct Template
{
    const char* file;
    QStringList bands; // bands the print shows or hides by the record
    // Checked both ways: REF_MEMO_BAND1 must exist where this is true and must be absent where it
    // is false.
    bool referenceBands;
};

const Template kTemplates[] = {
    {"연석량시험.fr3", {"Child2", "Child3", "Child4"}, true},
    {"점토덩어리시험.fr3", {}, true},
    {"경량편시험.fr3", {}, true},
    {"안정성시험.fr3", {"Child3", "Child4"}, true},
    {"마모감량시험.fr3",
     {"A_Child", "B_Child", "C_Child", "D_Child", "E_Child", "F_Child", "G_Child", "H_Child", "SUM_Child"},
     true},
    {"시멘트밀도시험.fr3", {}, false},
    {"레미콘강열감량시험2.fr3", {"CHILD2", "CHILD3"}, false},
    {"시멘트강열감량시험.fr3", {"CHILD2", "CHILD3"}, false},
    {"레미콘분말도시험.fr3", {}, false},
};

// Clears the report first, so a reused object carries nothing over; callers assert the result
// before they touch bands or memos.
bool load(Report& report, const QString& file)
{
    report.clear();
    return report.loadFromFile(QString(QC_SOURCE_DIR) + "/reports/" + file);
}

// Fills the bound memos as the print does: every "COL<c>_ROW<r>_GRID<g>" memo gets the value of the cell, here
// from a table of values by "<r>/<c>" (grid A_GR by column name).
void fill(Report& report, const QMap<QString, QString>& values)
{
    for (ReportMemo* m : report.allMemos()) {
        // Memos with another tag keep the text they have in the template.
        if (m->tag != 1)
            continue;
        const QString t = m->tagStr;
        const int rowAt = t.indexOf("_ROW"), gridAt = t.indexOf("_GRID", rowAt);
        // For "COLM1_ROWE체3_GRIDC_GR", rowAt is 5 and gridAt is 12, which gives col "M1", row
        // "E체3" and grid "C_GR", so the value is looked up under "E체3/M1".
        const QString col = t.mid(3, rowAt - 3), row = t.mid(rowAt + 4, gridAt - rowAt - 4), grid = t.mid(gridAt + 5);
        // A key missing from the table yields an empty string, so filling again with fewer values
        // blanks the cells left from the previous record.
        m->text = grid == u"A_GR" ? values.value(col) : values.value(row + "/" + col);
    }
}

// Returns one line per text row, with its cells joined by "|"; a searched text must therefore lie
// within one cell. With append set, the pages already prepared stay, and both the PDF and the
// returned text cover them too.
QString printed(Report& report, const QString& name, bool append = false)
{
    if (!append)
        report.clearPrepared();
    // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
    EXPECT_TRUE(report.prepare(append));
    const QString dir = qctest::keptPath("material_reports/");
    QDir().mkpath(dir);
    QString error;
    EXPECT_TRUE(exportReportPdf(report, dir + name + ".pdf", &error)) << error.toStdString();
    QStringList out;
    for (const PreparedPage& p : report.preparedPages())
        for (const QStringList& row : preparedPageTextRows(p))
            out << row.join("|");
    return out.join("\n");
}

// Keys are bare column names, so they reach only A_GR memos; the other grids look up keys
// containing "/", which never match here.
const QMap<QString, QString> kHeader = {{"MITEMG_NM", "굵은골재"},  {"ITEM_NM", "부순자갈 25mm(세종석산)"},
                                        {"MAKER", "세종석산(주)"},  {"MAKEFA", "세종공장"},
                                        {"INSPT_DT", "2026-03-02"}, {"INSPTER", "김민준"},
                                        {"관련규격", "KS F 2516"},  {"DECISION", "합격"},
                                        {"LOTNO", "G-2603-01"},     {"LOTSIZE", "500"},
                                        {"COLT_DT", "2026-03-02"},  {"REMARK", ""},
                                        {"RESULT", "1.5"},          {"INSPTITEM_ST1", "5.0 이하"},
                                        {"IPDO_SECTION", "E"}};

// Every template holds the objects the print relies on and the bands it shows by the record.
TEST(MaterialTestReports, TemplatesHoldTheirObjects)
{
    for (const Template& t : kTemplates) {
        Report report;
        ASSERT_TRUE(load(report, t.file)) << t.file;
        for (const char* name : {"ITEMG_LBL", "ITEM_LBL", "PLBL_LOTNO", "PLBL_LOTSIZE", "PLBL_DECISION", "SP_MEMO",
                                 "KulJea_Box", "susin", "bday", "Her"})
            EXPECT_NE(report.findObject(name), nullptr) << t.file << " " << name;
        for (const QString& band : t.bands)
            EXPECT_NE(report.findBand(band), nullptr) << t.file << " " << band.toStdString();
        EXPECT_EQ(report.findBand("REF_MEMO_BAND1") != nullptr, t.referenceBands) << t.file;
        int bound = 0;
        for (ReportMemo* m : report.allMemos())
            bound += m->tag == 1 ? 1 : 0;
        // At least 13 bound memos must be found, so a template whose bindings were lost fails here
        // rather than printing empty cells.
        EXPECT_GT(bound, 12) << t.file;
    }
    Report blaine;
    ASSERT_TRUE(load(blaine, "레미콘분말도시험.fr3"));
    EXPECT_NE(blaine.findPicture("Picture1"), nullptr);
}

// Internal, external, blank and batch prints of each template, written as PDF (kept for a look when asked).
TEST(MaterialTestReports, PrintsInternalExternalBlankAndBatch)
{
    for (const Template& t : kTemplates) {
        SCOPED_TRACE(t.file);
        const QString stem = QString(t.file).chopped(4);
        Report report;
        ASSERT_TRUE(load(report, t.file));
        QMap<QString, QString> values = kHeader;
        for (ReportMemo* m : report.allMemos()) {
            const QString s = m->tagStr;
            // The | operators bind tighter than &&, so the tag test applies to all three grid
            // names.
            if (m->tag == 1 && s.contains("_GRIDC_GR") | s.contains("_GRIDE_GR") | s.contains("_GRIDD_GR")) {
                const int rowAt = s.indexOf("_ROW"), gridAt = s.indexOf("_GRID", rowAt);
                // Cuts the tag at the same positions as fill and builds the same "row/column" key,
                // so each of these cells prints 12.3.
                values[s.mid(rowAt + 4, gridAt - rowAt - 4) + "/" + s.mid(3, rowAt - 3)] = "12.3";
            }
        }
        fill(report, values);
        // Templates without this picture skip the block. Only the first formula goes into the
        // print; the second is just kept as an image.
        if (ReportPicture* p = report.findPicture("Picture1")) {
            p->image = BlaineFormula_Picture("고로슬래그시멘트");
            qctest::keepShot(p->image, "blaine_general");
            qctest::keepShot(BlaineFormula_Picture("포틀랜드시멘트"), "blaine_portland");
        }
        const QString internal = printed(report, stem + "_internal");
        EXPECT_TRUE(internal.contains("부순자갈 25mm(세종석산)"));
        EXPECT_TRUE(internal.contains("12.3"));

        // These changes stay in the report, so the internal print has to come first. The new print
        // drops the internal pages, so the recipient is searched for in the external pages alone.
        report.findMemo("susin")->visible = true;
        report.findMemo("susin")->text = "수    신 : 세종건설(주)";
        report.findMemo("KulJea_Box")->visible = false;
        EXPECT_TRUE(printed(report, stem + "_external").contains("세종건설(주)"));

        // A freshly loaded report that is never filled, so no 12.3 from the filled one can reach
        // it.
        Report blank;
        ASSERT_TRUE(load(blank, t.file));
        EXPECT_FALSE(printed(blank, stem + "_blank").contains("12.3"));

        // The batch appends one record's pages after another's.
        Report batch;
        ASSERT_TRUE(load(batch, t.file));
        fill(batch, values);
        printed(batch, stem + "_batch");
        const size_t one = batch.preparedPages().size();
        fill(batch, kHeader);
        printed(batch, stem + "_batch", true);
        // Both records must take the same number of pages, although the second has header values
        // only: if the first gives 1 page, the total must be 2.
        EXPECT_EQ(batch.preparedPages().size(), 2 * one);
    }
}

// The abrasion report prints the band of its class; the loss-on-ignition report the band of its correction.
TEST(MaterialTestReports, RecordDependentBands)
{
    for (const char* cls : {"E", "B"}) {
        Report report;
        ASSERT_TRUE(load(report, "마모감량시험.fr3"));
        // SUM_Child is left out of the hiding because its total must print for either class.
        for (const char* b : {"A_Child", "B_Child", "C_Child", "D_Child", "E_Child", "F_Child", "G_Child", "H_Child"})
            report.findBand(b)->visible = false;
        report.findBand(QString(cls) + "_Child")->visible = true;
        QMap<QString, QString> values = kHeader;
        // Values for both classes are filled in on both passes, so band visibility alone decides
        // what prints: 2498 belongs to a row of class B and must be missing from the class E
        // print.
        values["E체3/M1"] = "2500.0";
        values["B체2/M1"] = "2498";
        values["마모감량/M2"] = "25.0";
        fill(report, values);
        const QString text = printed(report, QString("마모감량시험_class_") + cls);
        // "65 - 80" is not among the filled values, so it has to come from the template's own
        // class E band.
        EXPECT_EQ(text.contains("65 - 80"), QString(cls) == u"E") << cls;
        EXPECT_EQ(text.contains("2498"), QString(cls) == u"B") << cls;
        EXPECT_TRUE(text.contains("25.0")) << cls; // SUM_Child prints after the hidden bands
    }
    for (const char* file : {"레미콘강열감량시험2.fr3", "시멘트강열감량시험.fr3"}) {
        for (bool corrected : {false, true}) {
            Report report;
            ASSERT_TRUE(load(report, file));
            // Hides the band that does not apply: a corrected record loses CHILD2 and must show
            // "보정값", an uncorrected one loses CHILD3 and must not. Loading anew on each pass
            // restores the template's visibility.
            report.findBand(corrected ? "CHILD2" : "CHILD3")->visible = false;
            fill(report, kHeader);
            const QString text = printed(report, QString(file).chopped(4) + (corrected ? "_slag" : "_portland"));
            EXPECT_EQ(text.contains("보정값"), corrected) << file;
        }
    }
}

} // namespace

} // namespace testrecords_material_test_report_test
