/*
 * Gathers the test results linked to an aggregate acceptance lot into one work grid, then carries
 * that grid and the lot header into the combined certificate template. CombinedGrid_Init lays out
 * the named rows, CombinedGrid_Fill finds each test record through the link code in the item grid
 * and writes headings, readings and means, and CombinedCertificate_Fill copies the cells into the
 * bound memos. They must run in that order, because cells are found by the names Init sets. The
 * sample state that CombinedGrid_Fill returns has to be handed on, since it decides which
 * unit-mass bands are shown.
 */
#include "acceptance/core/CombinedCertificate.h"

#include "acceptance/core/AcceptanceDef.h"
#include "acceptance/core/AcceptanceRecord.h"
#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "framework/core/SiteConfig.h"
#include "qcdb/core/QcDatabase.h"
#include "report/core/Report.h"
#include "testrecords/core/DensityCalc.h"
#include "testrecords/core/TestReport.h"
#include "widgets/core/QcGridModel.h"

using namespace Qt::StringLiterals;

namespace {

// These captions are also the column names by which cells are addressed, both here and in the
// template bindings, so rewording one means changing its lookups too. CombinedGrid_Init uses
// positions 1, 3 and 4 directly, so the order matters as well.
const QStringList kColumns = {QString(), "구분", "시험일자", "측정내용", "단위", "1회", "2회", "평균"};

// The name is the lookup key of the row; the other three are fixed labels and stay empty when left
// out. The strings are UTF-8 literals and need QString::fromUtf8 when they are written to the
// grid.
struct RowDef
{
    const char* name;
    const char* group = "";
    const char* content = "";
    const char* unit = "";
};

// Rows of the work grid, top to bottom, with their fixed labels.
QList<RowDef> rowsOf(AggregateKind kind)
{
    // Fine and coarse aggregate share most rows but not all, so a template binding for one kind
    // can name a row that the other lacks. CombinedCertificate_Fill then reports that name as
    // missing.
    const bool fine = kind == AggregateKind::Fine;
    QList<RowDef> rows;
    if (fine) {
        // The formulas in the labels are printed text only; nothing here evaluates them, as the
        // densities and the absorption are read from the record's result fields. With ③ 500, ④
        // 700, ⑤ 1010 and ② 1, the first formula gives 500 / 190, about 2.63.
        rows << RowDef{"0002_시험일자"} << RowDef{"0002_시험온도", "밀도 및 흡수율", "① 시험온도", "℃"}
             << RowDef{"0002_물의밀도", "", "② 물의밀도", "g/㎤"}
             << RowDef{"0002_표면건조포화상태의질량", "", "③ 표면건조 포화상태의 질량", "g"}
             << RowDef{"0002_물을채운플라스크의질량", "", "④ 물을채운 플라스크의 질량", "g"}
             << RowDef{"0002_시료+물+플라스크의질량", "", "⑤ 시료+물+플라스크의 질량", "g"}
             << RowDef{"0002_대기중시료의로건조질량", "", "⑥ 대기중시료의 로건조질량", "g"}
             << RowDef{"0002_표건밀도", "", "* 표건밀도 = ③/(④+③-⑤)x②", "g/㎤"}
             << RowDef{"0002_절건밀도", "", "* 절건밀도 = ⑥/(④+③-⑤)x②", "g/㎤"}
             << RowDef{"0002_흡수율", "", "* 흡수율 = (③-⑥)/⑥x100", "%"};
    } else {
        // The coarse test weighs the sample in water instead of using a flask, so it has one
        // reading fewer and the circled numbers shift: the oven-dry mass is ⑤ here and ⑥ in the
        // fine rows.
        rows << RowDef{"0003_시험일자"} << RowDef{"0003_시험온도", "밀도 및 흡수율", "① 시험온도"}
             << RowDef{"0003_물의밀도", "", "② 물의밀도"}
             << RowDef{"0003_표면건조포화상태의질량", "", "③ 표면건조 포화상태의 질량"}
             << RowDef{"0003_물속에서의시료의질량", "", "④ 물속에서의 시료의 질량"}
             << RowDef{"0003_대기중시료의로건조질량", "", "⑤ 대기중시료의 로건조질량"}
             << RowDef{"0003_표건밀도", "", "* 표건밀도 = ③/(③-④)x②"}
             << RowDef{"0003_절건밀도", "", "* 절건밀도 = ⑤/(③-④)x②"}
             << RowDef{"0003_흡수율", "", "* 흡수율 = (③-⑤)/⑤x100"};
    }
    rows << RowDef{"0007_시험일자"}
         << RowDef{"0007_씻기전시료의건조질량", "0.08mm체 통과량", "① 씻기전 시료의 건조질량", "g"}
         << RowDef{"0007_씻기후시료의건조질량", "", "② 씻기후 시료의 건조질량", "g"}
         << RowDef{"0007_통과량백분율", "", "* 0.08mm체 통과 잔입자 백분율", "%"} << RowDef{"0012_시험일자"}
         << RowDef{"0012_시험기관", "안정성", "* 시험기관 :"} << RowDef{"0012_안정성", "", "* 안정성(Na2SO4)", "%"}
         << RowDef{"0010_시험일자"}
         << RowDef{"0010_시험전시료의건조질량", "점토덩어리", "① 시험전 시료의 건조질량", "g"}
         << RowDef{"0010_시험후시료의건조질량", "", "② 시험후 시료의 건조질량", "g"}
         << RowDef{"0010_점토덩어리", "", "* 점토덩어리 (①-②)/① x 100", "%"} << RowDef{"0006_시험일자"};
    // Both kinds get rows for 0006, 0009 and 0013, but CombinedGrid_Fill writes 0006 for fine
    // aggregate only and 0009 and 0013 for coarse only. The rows of the other kind stay without
    // labels and values, yet a binding to them still resolves.
    if (fine)
        rows << RowDef{"0006_등급", "유기불순물", "* 등급 :"} << RowDef{"0006_시험용액색도"} << RowDef{"0005_시험일자"}
             << RowDef{"0005_잔골재염분측정방법", "염분", "측정방법:", "%"} << RowDef{"0009_시험일자"}
             << RowDef{"0009_연석질량백분율"} << RowDef{"0013_시험일자"} << RowDef{"0013_시험전의시료의질량"}
             << RowDef{"0013_시험후1.7망체"} << RowDef{"0013_마모감량"};
    else
        rows << RowDef{"0006_등급"} << RowDef{"0006_시험용액색도"} << RowDef{"0009_시험일자"}
             << RowDef{"0009_연석질량백분율", "연한석편"} << RowDef{"0013_시험일자"}
             << RowDef{"0013_시험전의시료의질량", "마모감량", "① 시험 전의 시료의 질량", "g"}
             << RowDef{"0013_시험후1.7망체", "", "② 시험 후 1.7mm의 망체에 남은 시료의 질량", "g"}
             << RowDef{"0013_마모감량", "", "마모감량 (①-②)/① x 100", "%"} << RowDef{"알카리골재반응_시험일자"};
    // The 0004 test has two blocks of rows, one for each sample state (절건 and 기건).
    // CombinedGrid_Fill fills at most one of them, chosen by the state in the linked record.
    rows << RowDef{"알카리골재반응시험기관"} << RowDef{"알카리골재반응시험결과"} << RowDef{"0008_시험일자"}
         << RowDef{"0008_용기의용적", "입자모양판정실적률", "① 용기의용적", "L"}
         << RowDef{"0008_용기안의시료의질량", "", "② 용기안의 시료의 질량", "㎏"}
         << RowDef{"0008_단위용적질량", "", "③ 단위용적질량 ②/① x 1000", "㎏/㎥"}
         << RowDef{"0008_절건밀도", "", "④ 절건밀도", "g/㎤"}
         << RowDef{"0008_입자모양판정실적률", "", "⑤ 입자모양판정실적률 = ③/(④ x 1000) x 100 ", "%"}
         << RowDef{"0004_시험일자"} << RowDef{"0004절건_용기의용적", fine ? "단위용적질량" : "", "① 용기의용적", "L"}
         << RowDef{"0004절건_용기안의시료의질량", "", "② 용기안의 시료의 질량", "㎏"}
         << RowDef{"0004절건_단위용적질량", "", "* 단위용적질량", "㎏/L"}
         << RowDef{"0004절건_절건밀도", "", "* 골재의 절건밀도", "㎏/L"}
         << RowDef{"0004절건_실적률", "", "* 실적률", "%"}
         << RowDef{"0004기건_용기의용적", fine ? "단위용적질량" : "", "① 용기의용적", "L"}
         << RowDef{"0004기건_용기안의시료의질량", "", "② 용기안의 시료의 질량", "㎏"}
         << RowDef{"0004기건_건조전시료의질량", "", "③ 건조 전 시료의 질량", "㎏"}
         << RowDef{"0004기건_건조후시료의질량", "", "④ 건조 후 시료의 질량", "㎏"}
         << RowDef{"0004기건_단위용적질량", "", "* 단위용적질량", "㎏/L"}
         << RowDef{"0004기건_표건밀도", "", "* 골재의 표건밀도", "㎏/L"}
         << RowDef{"0004기건_흡수율", "", "* 골재의 흡수율", "%"} << RowDef{"0004기건_실적률", "", "* 실적률", "%"}
         << RowDef{"0011_시험일자"} << RowDef{"0011_뜬골재의건조질량", "경량편", "① 뜬골재의 건조질량", "g"}
         << RowDef{"0011_남은시료의건조질량", "", "② 0.3mm체에 남은 시료의 건조 질량", "g"}
         << RowDef{"0011_경량편", "", "* 경량 골재편의 백분율 = ①/② x 100", "%"};
    return rows;
}

// Ties a linked test table to the row that shows its date and to the caption printed there. The
// carriage returns in the text are line breaks of the grid and become line feeds when the
// certificate is filled.
struct Heading
{
    const char* table;
    const char* row;
    const char* text;
};

// A table must be listed here for its test date to be shown, because the date is added only to a
// heading found by table name. The alkali reaction test has no linked table and writes its own
// heading.
QList<Heading> headingsOf(AggregateKind kind)
{
    if (kind == AggregateKind::Fine)
        return {{"QM_QCA_0002", "0002_시험일자", "밀도 및 흡수율\r(KS F 2504)"},
                {"QM_QCA_0007", "0007_시험일자", "0.08mm체 통과량\r(KS F 2511)"},
                {"QM_QCA_0012", "0012_시험일자", "안정성\r(KS F 2507)"},
                {"QM_QCA_0010", "0010_시험일자", "점토덩어리\r(KS F 2512)"},
                {"QM_QCA_0006", "0006_시험일자", "유기불순물\r(KS F 2510)"},
                {"QM_QCA_0005", "0005_시험일자", "염분(KS F 2515)"},
                {"QM_QCA_0011", "0011_시험일자", "경량편\r(KS F 2513)"},
                {"QM_QCA_0004", "0004_시험일자", "단위용적질량\r(KS F 2505)"},
                {"QM_QCA_0008", "0008_시험일자", "입자모양판정\r실적률\rKS F 2527 6.7"}};
    return {{"QM_QCA_0003", "0003_시험일자", "밀도 및 흡수율\r(KS F 2503)"},
            {"QM_QCA_0007", "0007_시험일자", "0.08mm체 통과량\r(KS F 2511)"},
            {"QM_QCA_0012", "0012_시험일자", "안정성\r(KS F 2507)"},
            {"QM_QCA_0010", "0010_시험일자", "점토덩어리\r(KS F 2512)"},
            {"QM_QCA_0011", "0011_시험일자", "경량편\r(KS F 2513)"},
            {"QM_QCA_0004", "0004_시험일자", "단위용적질량\r(KS F 2505)"},
            {"QM_QCA_0008", "0008_시험일자", "입자모양판정\r실적률\rKS F 2527 6.7"},
            {"QM_QCA_0009", "0009_시험일자", "연한석편\rKS F 2516"},
            {"QM_QCA_0013", "0013_시험일자", "마모감량\rKS F 2508"}};
}

// A test measured in up to two trials: copied readings, the readings whose sum says the trial was measured, and the
// results written with the test's decimals and averaged over the measured trials. Field patterns hold %1 for the
// trial number.
struct TrialTest
{
    // Copied as recorded for both trials, even for one that does not count later.
    QList<QPair<QString, QString>> copies; // row, field
    // These are read back from the grid, not from the record, so each row must have been filled by
    // the copies or by an earlier run.
    QStringList checks;                    // rows
    QList<QPair<QString, QString>> results;
};

// Reads and writes the work grid by column and row name. It keeps only a reference, so the grid
// must outlive it.
class WorkGrid
{
public:
    WorkGrid(QcGridModel& g) : g(g) {}
    void set(const QString& col, const QString& row, const QString& text) { Grid_SetCellByNames(g, col, row, text); }
    QString get(const QString& col, const QString& row) const
    {
        // An unknown column or row gives an empty text, which number() then reads as 0.
        const int c = Grid_ColByName(g, col);
        const int r = Grid_RowByName(g, row);
        return c >= 0 && r >= 0 ? g.cellText(c, r) : QString();
    }
    // An empty cell or "-" reads 0, so does a text that is not a number.
    double number(const QString& col, const QString& row) const
    {
        const QString t = get(col, row).trimmed();
        return t == u"-" ? 0.0 : StrToFloatSafe(t);
    }

    // Runs the trials of a test on its record; returns the number of trials that counted.
    int trials(const qcdb::RowSet& rec, const TrialTest& t, int decimals, bool averages = true)
    {
        // The same decimals drive both the rounding and the output pattern, so the printed text
        // shows exactly the rounded value.
        const QString pattern = DigitRule_Format(QString::number(decimals));
        int counted = 0;
        for (int n = 1; n <= 2; ++n) {
            const QString col = n == 1 ? QStringLiteral("1회") : QStringLiteral("2회");
            for (const auto& [row, field] : t.copies)
                set(col, row, rec.text(0, field.arg(n)));
            double sum = 0;
            // The check rows are summed only after the copies are in the grid; summing first would
            // see the cells as they were before this record.
            for (const QString& row : t.checks)
                sum += number(col, row);
            // A trial whose check readings are all empty, "-" or 0 was not measured. Its result
            // cells are left untouched, so a result of 0 is not printed for it and it does not
            // lower the mean.
            if (sum == 0)
                continue;
            ++counted;
            for (const auto& [row, field] : t.results)
                set(col, row, FormatNumber(pattern, RoundDigits(decimals, StrToFloatSafe(rec.text(0, field.arg(n))))));
        }
        // The test on counted also protects average() from dividing by zero.
        if (counted > 0 && averages)
            for (const auto& r : t.results)
                average(r.first, counted, decimals);
        return counted;
    }
    void average(const QString& row, int counted, int decimals)
    {
        // Averages the rounded results already in the grid, so the mean agrees with the printed
        // figures. With 2.58 and 2.60 and two counted trials it gives 2.59; with only the first
        // counted, the empty second cell reads 0 and 2.58 / 1 stays 2.58.
        const double mean = (number("1회", row) + number("2회", row)) / counted;
        set("평균", row, FormatNumber(DigitRule_Format(QString::number(decimals)), RoundDigits(decimals, mean)));
    }

    QcGridModel& g;
};

// The first item row that names the table, or -1.
int itemRowOf(QcGridModel& d_gr, const AcceptanceDef& def, const QString& table)
{
    // Item rows start at row 2, as in the other scans of this grid. When several items name the
    // same table, the first one supplies the link code and the remark.
    for (int r = 2; r < d_gr.rowCount(); ++r)
        if (Grid_GetCellByCol(d_gr, def.items.table, r) == table)
            return r;
    return -1;
}

QString organicColourText(const QString& grade)
{
    static const QHash<QString, QString> words = {
        {"A", "무색,담황색"}, {"B", "농황색"}, {"C", "적황색"}, {"D", "담적황색"}, {"E", "암적갈색"}};
    // An unknown or empty grade adds no word and leaves the bare label; grade "B" gives "*
    // 시험용액색도:농황색".
    return QStringLiteral("* 시험용액색도:") + words.value(grade.trimmed());
}

} // namespace

QString CombinedCertificate_NoTemplateMessage()
{
    return QStringLiteral("종합 성적서 양식이 없는 자재종류입니다.");
}

void CombinedGrid_Init(QcGridModel& f_gr, const AcceptanceDef& def)
{
    // The kind in the definition fixes the row set, so CombinedGrid_Fill must later be called with
    // the same definition.
    const QList<RowDef> rows = rowsOf(def.kind);
    f_gr.beginUpdate();
    // Removes what an earlier record left. CombinedGrid_Fill clears nothing itself, so without a
    // fresh Init old readings would remain wherever the new record has no linked test.
    f_gr.clear();
    f_gr.setColCount(kColumns.size());
    // One row more than the definitions, because row 0 holds the captions; definition i therefore
    // lands in grid row i + 1.
    f_gr.setRowCount(rows.size() + 1);
    f_gr.setFixedRows(1);
    f_gr.setFixedCols(0);
    f_gr.setColumnHeaders(kColumns);
    // Starts with an empty name for the caption row, so that the names line up with the grid rows.
    QStringList names{QString()};
    for (int i = 0; i < rows.size(); ++i) {
        names << QString::fromUtf8(rows[i].name);
        f_gr.setCellText(1, i + 1, QString::fromUtf8(rows[i].group));
        f_gr.setCellText(3, i + 1, QString::fromUtf8(rows[i].content));
        f_gr.setCellText(4, i + 1, QString::fromUtf8(rows[i].unit));
    }
    for (int c = 1; c < kColumns.size(); ++c)
        f_gr.setCellText(c, 0, kColumns[c]);
    f_gr.setRowHeaders(names);
    f_gr.endUpdate();
}

qcdb::RowSet LinkedTest_Open(qcdb::QcDatabase& db, const AcceptanceDef& def, const AcceptanceKey& key,
                             const QString& itemCd, QcGridModel& d_gr, const QString& table)
{
    // The path goes from the table to its item row, from there to the link code, and from the code
    // to the test record. A missing row or a blank code gives an empty row set, which the callers
    // take as "not tested".
    const int row = itemRowOf(d_gr, def, table);
    const QString code = row < 0 ? QString() : Grid_GetCellByCol(d_gr, def.items.linkCode, row).trimmed();
    // The table name reaches SQL only when the catalogue knows it.
    if (code.isEmpty() || !db.hasTable(table))
        return {};
    // A table name cannot be bound as a parameter, so it is joined into the text, while the five
    // key values are bound. All five are needed to pick the record of this lot's item.
    return db.select("SELECT * FROM " + table +
                         " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND ITEM_CD = ? AND IN_CD = ?",
                     {key.buMunCode, key.subsiteCd, key.productCd, itemCd, code});
}

QString CombinedGrid_Fill(qcdb::QcDatabase& db, const AcceptanceDef& def, const AcceptanceKey& key,
                          const QString& itemCd, QcGridModel& d_gr, QcGridModel& f_gr)
{
    WorkGrid w(f_gr);
    const bool fine = def.kind == AggregateKind::Fine;
    // Every heading is written first without a date, so a section still has its caption when no
    // test is linked.
    for (const Heading& h : headingsOf(def.kind))
        w.set("시험일자", h.row, QString::fromUtf8(h.text));
    // Opens the linked record and, when there is one, rewrites the heading with the test date as
    // its last line, for example "경량편\r(KS F 2513)\r" and the date. The record may be empty, so
    // each caller checks it before reading row 0.
    auto linked = [&](const char* table) {
        const qcdb::RowSet rec = LinkedTest_Open(db, def, key, itemCd, d_gr, QString::fromLatin1(table));
        if (!rec.isEmpty()) {
            for (const Heading& h : headingsOf(def.kind))
                if (QLatin1String(h.table) == QLatin1String(table))
                    w.set("시험일자", h.row, QString::fromUtf8(h.text) + "\r" + rec.text(0, "INSPT_DT"));
        }
        return rec;
    };
    // Set only by the unitMass step, so it is returned empty when no unit-mass test is linked.
    QString sampleState;

    auto density = [&] {
        const QString table = fine ? "QM_QCA_0002" : "QM_QCA_0003";
        const QString p = fine ? "0002_" : "0003_";
        const qcdb::RowSet rec = linked(fine ? "QM_QCA_0002" : "QM_QCA_0003");
        if (rec.isEmpty())
            return;
        const QString option =
            SiteConfig_GetOn(db, key.buMunCode, key.subsiteCd, QStringLiteral("0000000007"), QString(), itemCd);
        // A blank setting means two decimals. A text that is not a whole number converts to 0 and
        // so prints no decimals.
        const int decimals = option.trimmed().isEmpty() ? 2 : option.trimmed().toInt();
        TrialTest t;
        if (fine) {
            // The field letters differ between the two tables: B is the filled flask here but the
            // surface-dry mass in the coarse record.
            t.copies = {{p + "표면건조포화상태의질량", "M%1"},
                        {p + "물을채운플라스크의질량", "B%1"},
                        {p + "시료+물+플라스크의질량", "C%1"},
                        {p + "대기중시료의로건조질량", "A%1"}};
        } else {
            t.copies = {{p + "표면건조포화상태의질량", "B%1"},
                        {p + "물속에서의시료의질량", "C%1"},
                        {p + "대기중시료의로건조질량", "A%1"}};
        }
        // The checks are taken before the temperature is put in front of the copies. Otherwise a
        // trial with only a temperature entered would count as measured and print results of 0.
        for (const auto& c : t.copies)
            t.checks << c.first;
        t.copies.prepend({p + "시험온도", "TEST_TEMPERA%1"});
        t.results = {{p + "표건밀도", "RESULT%1_1"}, {p + "절건밀도", "RESULT%1_2"}, {p + "흡수율", "RESULT%1_4"}};
        // The water density is derived from the recorded temperature and is not a field of its
        // own. It is written for both trials, whether or not they count.
        for (int n = 1; n <= 2; ++n)
            w.set(n == 1 ? "1회" : "2회", p + "물의밀도",
                  WaterDensity_Text(StrToFloatSafe(rec.text(0, QStringLiteral("TEST_TEMPERA%1").arg(n)))));
        w.trials(rec, t, decimals);
    };
    // Common path for tests with two readings and one result, where either reading alone is enough
    // for the trial to count. The place of %1 varies by table: "RESULT%1_1" gives RESULT1_1 and
    // RESULT2_1, while "RESULT1_%1" gives RESULT1_1 and RESULT1_2, so the patterns cannot be
    // swapped between tests.
    auto simple = [&](const char* table, const QString& p, const QString& before, const QString& after,
                      const QString& fBefore, const QString& fAfter, const QString& result, const QString& fResult,
                      int decimals) {
        const qcdb::RowSet rec = linked(table);
        if (rec.isEmpty())
            return;
        TrialTest t;
        t.copies = {{p + before, fBefore}, {p + after, fAfter}};
        t.checks = {p + before, p + after};
        t.results = {{p + result, fResult}};
        w.trials(rec, t, decimals);
    };
    auto fines = [&] {
        simple("QM_QCA_0007", "0007_", "씻기전시료의건조질량", "씻기후시료의건조질량", "B%1", "C%1", "통과량백분율",
               "RESULT%1_1", 1);
    };
    auto soundness = [&] {
        // The testing agency comes from the remark of the item row and is shown even without a
        // linked record. The record supplies only the single result, so there is no second trial
        // and no mean.
        const int row = itemRowOf(d_gr, def, "QM_QCA_0012");
        if (row >= 0)
            w.set("측정내용", "0012_시험기관",
                  "* 시험기관:" + Grid_GetCellByCol(d_gr, def.items.remark, row).trimmed());
        const qcdb::RowSet rec = linked("QM_QCA_0012");
        if (!rec.isEmpty())
            w.set("1회", "0012_안정성", FormatNumber("#0.0", RoundDigits(1, StrToFloatSafe(rec.text(0, "RESULT1")))));
    };
    auto clay = [&] {
        simple("QM_QCA_0010", "0010_", "시험전시료의건조질량", "시험후시료의건조질량", "MD1_%1", "MD2_%1", "점토덩어리",
               "RESULT1_%1", 1);
    };
    auto organic = [&] {
        const qcdb::RowSet rec = linked("QM_QCA_0006");
        // The colour entry comes from the item row and is written before the check on the record,
        // because it does not depend on one. The grade and its colour word need the record.
        const int row = itemRowOf(d_gr, def, "QM_QCA_0006");
        if (row >= 0)
            w.set("1회", "0006_시험용액색도", Grid_GetCellByCol(d_gr, def.items.trial1, row).trimmed());
        if (rec.isEmpty())
            return;
        w.set("측정내용", "0006_등급", "* 등급 :" + rec.text(0, "GRADE"));
        w.set("측정내용", "0006_시험용액색도", organicColourText(rec.text(0, "GRADE")));
    };
    auto shape = [&] {
        const qcdb::RowSet rec = linked("QM_QCA_0008");
        if (rec.isEmpty())
            return;
        for (int n = 1; n <= 2; ++n) {
            const double v = StrToFloatSafe(rec.text(0, QStringLiteral("V%1").arg(n)));
            const double m = StrToFloatSafe(rec.text(0, QStringLiteral("M1_%1").arg(n)));
            // The unit mass is calculated here from kilograms and litres: 15.2 in a 10 L container
            // gives 1520 ㎏/㎥. A volume of 0 gives 0, and the cell is then left as it is instead of
            // dividing by zero.
            const double unitMass = v != 0 ? RoundDigits(0, m / v * 1000) : 0;
            if (unitMass != 0)
                w.set(n == 1 ? "1회" : "2회", "0008_단위용적질량", FormatNumber("#0", unitMass));
        }
        TrialTest t;
        t.copies = {{"0008_용기의용적", "V%1"}, {"0008_용기안의시료의질량", "M1_%1"}, {"0008_절건밀도", "DD%1"}};
        // The calculated unit mass is neither a check nor a result of this test, so it does not
        // affect the trial count and gets no mean.
        t.checks = {"0008_용기의용적", "0008_용기안의시료의질량", "0008_절건밀도"};
        t.results = {{"0008_입자모양판정실적률", "RESULT1_%1"}};
        w.trials(rec, t, 1);
    };
    auto lightweight = [&] {
        simple("QM_QCA_0011", "0011_", "뜬골재의건조질량", "남은시료의건조질량", "W1_%1", "W23_%1", "경량편",
               "RESULT1_%1", 2);
    };
    auto chloride = [&] {
        const qcdb::RowSet rec = linked("QM_QCA_0005");
        if (rec.isEmpty())
            return;
        w.set("측정내용", "0005_잔골재염분측정방법", "측정방법:" + rec.text(0, "RTEST_SELECT"));
        // Does not go through trials(): whether a trial is printed depends on the result text
        // itself. A blank stays blank, while a recorded 0 is printed as 0.0000.
        const QString r1 = rec.text(0, "RESULT1_1").trimmed();
        const QString r2 = rec.text(0, "RESULT1_2").trimmed();
        if (!r1.isEmpty())
            w.set("1회", "0005_잔골재염분측정방법", FormatNumber("#0.0000", RoundDigits(4, StrToFloatSafe(r1))));
        if (!r2.isEmpty())
            w.set("2회", "0005_잔골재염분측정방법", FormatNumber("#0.0000", RoundDigits(4, StrToFloatSafe(r2))));
        const double a = StrToFloatSafe(r1);
        const double b = StrToFloatSafe(r2);
        // When one value is 0 or blank, the sum is simply the other value: 0.0020 and 0.0030 give
        // 0.0025, but 0.0020 and a blank give 0.0020, not 0.0010.
        const double mean = a != 0 && b != 0 ? (a + b) / 2 : a + b;
        w.set("평균", "0005_잔골재염분측정방법", FormatNumber("#0.0000", RoundDigits(4, mean)));
    };
    auto unitMass = [&] {
        const qcdb::RowSet rec = linked("QM_QCA_0004");
        if (rec.isEmpty())
            return;
        // Stored before the state is examined, so the caller also receives a state that matches
        // neither block.
        sampleState = rec.text(0, "SAMPLE_STATE");
        TrialTest first, second;
        // A state naming both words is handled as 기건. CombinedCertificate_Fill tests in the same
        // order, which keeps the filled rows and the visible bands together.
        if (sampleState.contains(u"기건")) {
            // The digit before %1 belongs to the field name: "M1%1" reads M11 and M12, and "M2%1"
            // reads M21 and M22.
            first.copies = {{"0004기건_용기의용적", "V%1"},
                            {"0004기건_용기안의시료의질량", "M1%1"},
                            {"0004기건_건조전시료의질량", "M2%1"},
                            {"0004기건_건조후시료의질량", "MD%1"}};
            for (const auto& c : first.copies)
                first.checks << c.first;
            first.results = {{"0004기건_단위용적질량", "RESULT%1_1"}};
            second.copies = {{"0004기건_표건밀도", "DS%1"}, {"0004기건_흡수율", "Q%1"}};
            second.checks = {"0004기건_단위용적질량", "0004기건_표건밀도", "0004기건_흡수율"};
            second.results = {{"0004기건_실적률", "RESULT%1_2"}};
        } else if (sampleState.contains(u"절건")) {
            first.copies = {{"0004절건_용기의용적", "V%1"}, {"0004절건_용기안의시료의질량", "M1%1"}};
            first.checks = {"0004절건_용기의용적", "0004절건_용기안의시료의질량"};
            first.results = {{"0004절건_단위용적질량", "RESULT%1_1"}};
            second.copies = {{"0004절건_절건밀도", "DD%1"}};
            second.checks = {"0004절건_단위용적질량", "0004절건_절건밀도"};
            second.results = {{"0004절건_실적률", "RESULT%1_2"}};
        } else {
            return;
        }
        // The first run must come before the second, whose checks include the unit mass that the
        // first one writes. Two runs are needed also because the unit mass has three decimals and
        // the solid-volume percentage one.
        w.trials(rec, first, 3);
        w.trials(rec, second, 1);
    };
    auto soft = [&] {
        const qcdb::RowSet rec = linked("QM_QCA_0009");
        if (rec.isEmpty())
            return;
        const QString section = rec.text(0, "TEST_SECTION");
        QString text = QStringLiteral("* 골재의 연석질량 백분율");
        // For 전체 or an unrecognised section the label carries no method; otherwise it names the
        // test by mass or by count.
        if (section != u"전체") {
            if (section.contains(u"질량"))
                text += QStringLiteral("(질량법)");
            else if (section.contains(u"개수"))
                text += QStringLiteral("(개수법)");
        }
        w.set("측정내용", "0009_연석질량백분율", text);
        w.set("1회", "0009_연석질량백분율", rec.text(0, "RESULT"));
    };
    auto abrasion = [&] {
        const qcdb::RowSet rec = linked("QM_QCA_0013");
        if (rec.isEmpty())
            return;
        // The grading letter selects which sieve fractions made up the sample. Their sum is the
        // mass before the test: for grading A, four fractions of 1250 give 5000. An unknown
        // grading leaves that cell unwritten, while the other two values are still copied.
        static const QHash<QString, QStringList> fractions = {{"A", {"ASIEVE1", "ASIEVE2", "ASIEVE3", "ASIEVE4"}},
                                                              {"B", {"BSIEVE1", "BSIEVE2"}},
                                                              {"C", {"CSIEVE1", "CSIEVE2"}},
                                                              {"D", {"DSIEVE1"}},
                                                              {"E", {"ESIEVE1", "ESIEVE2", "ESIEVE3"}},
                                                              {"F", {"FSIEVE1", "FSIEVE2"}},
                                                              {"G", {"GSIEVE1", "GSIEVE2"}},
                                                              {"H", {"HSIEVE1"}}};
        const QString grading = rec.text(0, "IPDO_SECTION").trimmed();
        if (fractions.contains(grading)) {
            double sum = 0;
            for (const QString& f : fractions.value(grading))
                sum += StrToFloatSafe(rec.text(0, f));
            w.set("1회", "0013_시험전의시료의질량", FormatNumber("#0.####", sum));
        }
        w.set("1회", "0013_시험후1.7망체", rec.text(0, "M2"));
        w.set("1회", "0013_마모감량", rec.text(0, "RESULT"));
    };
    auto alkali = [&] {
        // This test has no linked record, so date, agency and result all come from the first item
        // row whose user code contains the test's name.
        for (int r = 2; r < d_gr.rowCount(); ++r) {
            if (!Grid_GetCellByCol(d_gr, def.items.userCd, r).trimmed().contains(u"알카리골재반응"))
                continue;
            w.set("시험일자", "알카리골재반응_시험일자",
                  "알카리골재반응\r(KS F 2545)\r" + Grid_GetCellByCol(d_gr, def.items.testDate, r));
            w.set("1회", "알카리골재반응시험기관", "* 시험기관:" + Grid_GetCellByCol(d_gr, def.items.remark, r));
            w.set("1회", "알카리골재반응시험결과", Grid_GetCellByCol(d_gr, def.items.trial1, r));
            break;
        }
    };

    // Each step writes only the rows of its own test, so the order among them does not change the
    // grid. A new test needs its rows in rowsOf and its call in the right branch here.
    if (fine) {
        density();
        fines();
        soundness();
        clay();
        organic();
        shape();
        lightweight();
        chloride();
        unitMass();
    } else {
        density();
        fines();
        soundness();
        clay();
        shape();
        unitMass();
        lightweight();
        soft();
        abrasion();
        alkali();
    }
    return sampleState;
}

QStringList CombinedCertificate_Fill(Report& report, const AcceptanceDef& def, QcGridModel& a_gr, QcGridModel& d_gr,
                                     QcGridModel& f_gr, const QString& sampleState, const QString& remarks)
{
    const struct
    {
        QString cell;
        const char* word;
        const char* memo;
        const char* text;
    } labels[] = {{def.header.lotNo, "시료번호", "PLBL_LOTNO", "시료번호:"},
                  {def.header.lotSize, "입 고 량", "PLBL_LOTSIZE", "입 고 량:"},
                  {def.header.remark, "입고일자", "PLBL_REMARK", "입고일자:"}};
    // A template caption is replaced only when the lot header has the named cell and the cell at
    // offset -1 from it holds the expected word. Other header layouts keep the caption of the
    // template.
    for (const auto& l : labels) {
        TCellColRow cell;
        Grid_NamedCell(a_gr, l.cell, cell);
        if (cell.Col < 0 || Grid_GetNamedOffset(a_gr, l.cell, -1) != QString::fromUtf8(l.word))
            continue;
        if (ReportMemo* m = report.findMemo(QString::fromLatin1(l.memo)))
            m->text = QString::fromUtf8(l.text);
    }
    if (ReportMemo* m = report.findMemo(QStringLiteral("ITEMG_LBL")))
        m->text = QStringLiteral("자 재 명:");
    if (ReportMemo* m = report.findMemo(QStringLiteral("ITEM_LBL")))
        m->text = QStringLiteral("종    류:");

    // Unit-mass sections by the sample state of the linked record.
    auto band = [&](const char* name) { return report.findBand(QString::fromLatin1(name)); };
    // All four sections are hidden first, so none shows when the sample state is empty or names
    // neither condition.
    for (const char* name : {"Child_Band_0004_1", "Child_Band_0004_2", "Child_Band_0004_3", "Child_Band_0004_4"})
        if (ReportBand* b = band(name))
            b->visible = false;
    // With a second section, the frame of the given memo is reduced to its right line, because the
    // assignment replaces all of its sides. Without one, the memo keeps the frame from the
    // template.
    auto show = [&](const char* first, const char* second, const char* frameMemo) {
        if (ReportBand* b = band(first))
            b->visible = true;
        if (!second)
            return;
        if (ReportBand* b = band(second))
            b->visible = true;
        if (ReportMemo* m = report.findMemo(QString::fromLatin1(frameMemo)))
            m->frame.sides = FrameRight;
    };
    // The solid-volume section appears only when the state text itself contains 실적, even if the
    // work grid holds a value for it.
    const bool solid = sampleState.contains(u"실적");
    if (sampleState.contains(u"기건"))
        show("Child_Band_0004_1", solid ? "Child_Band_0004_2" : nullptr, "Child_Band_0004_1_MF1");
    else if (sampleState.contains(u"절건"))
        show("Child_Band_0004_3", solid ? "Child_Band_0004_4" : nullptr, "Child_Band_0004_3_MF1");

    // Sections that no item's standard asks for.
    for (ReportComponent* c : report.allComponents()) {
        // Bands are matched to the sections of the definition by their description; a band without
        // one is never hidden here.
        if (c->kind() != ComponentKind::Band || c->description.isEmpty())
            continue;
        for (const CertificateSection& s : def.sections) {
            if (s.band != c->description)
                continue;
            // The standards of the matching items are joined, so one non-blank standard keeps the
            // band. With firstOnly, the first matching item alone decides. No matching item leaves
            // the text empty and hides the band.
            QString standards;
            for (int r = 2; r < d_gr.rowCount(); ++r) {
                if (!s.userCodes.contains(Grid_GetCellByCol(d_gr, def.items.userCd, r)))
                    continue;
                standards += Grid_GetCellByCol(d_gr, def.items.standard, r);
                if (s.firstOnly)
                    break;
            }
            if (standards.trimmed().isEmpty())
                c->visible = false;
        }
    }

    // The closing line under the last section shown, when the site name spans the page.
    const ReportMemo* site = report.findMemo(QStringLiteral("SITE_NM"));
    const ReportBand* child2 = report.findBand(QStringLiteral("Child2"));
    // This has to follow the visibility changes above, since the line goes under the last band
    // still visible. Width is divided by fr1cm to compare in centimetres.
    if (site && child2 && site->width / fr1cm > 17.0 && !child2->childName.isEmpty()) {
        ReportBand* first = report.findBand(child2->childName);
        // If no band of the chain is visible, the line goes into the first one.
        ReportBand* target = first;
        int guard = 0; // a chain that returns to an earlier band ends there
        for (ReportBand* b = first; b && guard++ < 500;) {
            if (b->visible)
                target = b;
            if (b->childName.isEmpty())
                break;
            b = report.findBand(b->childName);
        }
        if (target) {
            auto line = std::make_unique<ReportMemo>();
            line->name = report.uniqueName(QStringLiteral("CloseLine"));
            line->left = 0;
            line->width = 17.7 * fr1cm;
            line->height = 0.1;
            // Places the line memo at the lower edge of the band, where its bottom frame draws the
            // line.
            line->top = target->height - 0.1;
            line->frame.sides = FrameBottom;
            line->frame.width = 1;
            // The band takes ownership of the memo; line must not be used after this.
            target->addChild(std::move(line));
        }
    }

    // Blank remarks leave the template's own text in place.
    if (!remarks.trimmed().isEmpty())
        if (ReportMemo* m = report.findMemo(QStringLiteral("SP_MEMO")))
            m->text = remarks;

    QStringList missing;
    // Runs last, so text set earlier in a memo with tag 1 is replaced by its bound value.
    for (ReportMemo* memo : report.allMemos()) {
        if (memo->tag != 1)
            continue;
        // A binding that cannot be parsed, or that names another grid, leaves the value empty, and
        // the memo is then cleared rather than keeping its template text.
        QString column, row, grid, value;
        if (TestReport_ParseBinding(memo->tagStr, &column, &row, &grid)) {
            if (grid == u"A_GR") {
                value = Grid_GetNamed(a_gr, column);
            } else if (grid == u"F_GR") {
                const int c = Grid_ColByName(f_gr, column);
                const int r = Grid_RowByName(f_gr, row);
                // Column and row are checked separately, so a binding wrong in both reports two
                // names, and a name used by several memos is listed each time.
                if (c < 0)
                    missing << column;
                if (r < 0)
                    missing << row;
                if (c >= 0 && r >= 0)
                    value = f_gr.cellText(c, r);
            }
        }
        // The old lines must go first, as addLine only appends. The pair "\r\n" is replaced before
        // the single "\r"; the other way round, each pair would turn into two line breaks.
        memo->clearLines();
        // The work grid breaks its headings with carriage returns; the report breaks lines at line feeds.
        memo->addLine(QString(value).replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n'));
    }
    return missing;
}
