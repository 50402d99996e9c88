/*
 * Reads the trial records of a mix design from the database into a set of grids and checks their
 * codes for repeats. SihumList_Load fills the list grid with one row per record; Sihum_Load then
 * takes one list row, copies the header fields from it and fetches batches, stages and material
 * amounts through stored procedures with that row's S_IN_CD. The grids are laid out before they
 * are filled, and composed or option-driven cells are set after the plain copy. Small helpers
 * supply the lookup filters and the save document that starts a new record.
 */
#include "mixdesign/trial/core/SihumRecords.h"

#include "framework/core/GridAccess.h"
#include "framework/quality/core/TBeahapbi.h"
#include "mixdesign/design/core/MixLayouts.h"
#include "qcdb/core/QcDatabase.h"
#include "widgets/core/QcGridModel.h"

#include <algorithm>
#include <cmath>

namespace mixdesign {

namespace {
// Its four placeholders take the design key in the order department, site, product, IN_CD. Queries
// append their own conditions after it, so their values must follow the key's in the bound list.
const QString kTrialWhere = QStringLiteral("부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND IN_CD = ?");
}

// A record with both design code and mix code "0" counts as a new one that has not been given its
// codes yet.
bool Sihum_PendingExists(qcdb::QcDatabase& db, const MixKey& design)
{
    return db.scalar("SELECT COUNT(*) FROM QM_QCG_0001_SIHUM WHERE " + kTrialWhere +
                         " AND SERKE_CD = ? AND BEAHAPBI = ?",
                     design.binds() + QVariantList{QStringLiteral("0"), QStringLiteral("0")})
               .toInt() > 0;
}

QString Sihum_PendingMessage()
{
    return QStringLiteral("동일한 신규설계참고에 설계코드/배합비가 0-0 이 존재합니다.");
}

// The record's own key is excluded, so saving it again under the same codes is no duplicate. The
// message is written only when a duplicate is found, and the pointer may be null.
bool SihumDuplicate_Check(qcdb::QcDatabase& db, const MixKey& design, const QString& trialKey, const QString& mixCode,
                          const QString& designCode, QString* message)
{
    const int n = db.scalar("SELECT COUNT(IN_CD) FROM QM_QCG_0001_SIHUM WHERE " + kTrialWhere +
                                " AND S_IN_CD <> ? AND SERKE_CD = ? AND BEAHAPBI = ?",
                            design.binds() + QVariantList{trialKey, designCode, mixCode})
                      .toInt();
    if (n <= 0)
        return false;
    if (message)
        *message = QStringLiteral("설계참고에 동일한 설계코드(") + designCode + QStringLiteral(")/배합비(") + mixCode +
                   QStringLiteral(")가 이 존재하여 작업할수 없습니다.");
    return true;
}

int Sihum_BatchCount(const OptionSets& options)
{
    const QString text = options.value(QStringLiteral("참고자료설정기준"), QStringLiteral("시험배치수")).trimmed();
    if (text.isEmpty())
        return 3;
    const int n = int(std::trunc(NamedTable::number(text)));
    return std::clamp(n, 1, 5);
}

void SihumList_Load(qcdb::QcDatabase& db, QcGridModel& list, const MixKey& design)
{
    // Shrinks the list to the heading and one row, and blanks that row, so values of the previous
    // design do not remain. Without stored records the blank row stays, and Sihum_Load treats its
    // empty key as a new record.
    list.setRowCount(2);
    for (int c = 0; c < list.colCount(); ++c)
        list.setCellText(c, 1, QString());
    const qcdb::RowSet rows = Mix_ListProc(db, QStringLiteral("QM_QCG_0001_SIHUM_LST01_SP"),
                                           {design.dept, design.site, design.product, design.inCd});
    for (int i = 0; i < rows.size(); ++i) {
        const int r = i + 1;
        if (r >= list.rowCount())
            list.setRowCount(r + 1);
        for (int c = 0; c < list.colCount(); ++c) {
            const QString name = list.columnHeaders().value(c);
            if (!name.isEmpty() && rows.indexOf(name) >= 0)
                list.setCellText(c, r, rows.text(i, name));
        }
        Grid_SetCellByCol(list, QStringLiteral("배합비/설계코드"), r,
                          rows.text(i, "BEAHAPBI") + QStringLiteral("/") + rows.text(i, "SERKE_CD"));
        Grid_SetCellByCol(list, QStringLiteral("시험자"), r,
                          rows.text(i, "SIHUMJA_NM") + QStringLiteral("/") + rows.text(i, "SIHUMJA_CD"));
        Grid_SetCellByCol(list, QStringLiteral("COPY_SOURCE"), r,
                          SihumCopy_Reference(db, design, rows.text(i, "COPY_IN_CD"), rows.text(i, "COPY_S_IN_CD")));
    }
}

// Builds a text of the form "복사원본 number - number2 / date / record key". The source is looked up
// under the department, site and product of the given design, and without a source record the
// result is empty. A missing date drops out together with its separator.
QString SihumCopy_Reference(qcdb::QcDatabase& db, const MixKey& design, const QString& sourceDesign,
                            const QString& sourceRecord)
{
    const QString inCd = sourceDesign.trimmed(), sInCd = sourceRecord.trimmed();
    if (sInCd.isEmpty())
        return QString();
    const QVariantList key{design.dept, design.site, design.product, inCd};
    const qcdb::RowSet d = db.select("SELECT SERKE_NO, SERKE_NO2 FROM QM_QCG_0001 WHERE " + kTrialWhere, key);
    const qcdb::RowSet t = db.select("SELECT SIHUM_DT FROM QM_QCG_0001_SIHUM WHERE " + kTrialWhere + " AND S_IN_CD = ?",
                                     key + QVariantList{sInCd});
    // A source deleted since still shows its keys.
    const QString number =
        d.isEmpty() ? inCd : d.text(0, "SERKE_NO").trimmed() + QStringLiteral(" - ") + d.text(0, "SERKE_NO2").trimmed();
    const QString date = t.isEmpty() ? QString() : t.text(0, "SIHUM_DT").trimmed();
    return QStringLiteral("복사원본 ") + number + QStringLiteral(" / ") +
           (date.isEmpty() ? QString() : date + QStringLiteral(" / ")) + sInCd;
}

void Sihum_DropCopySource(const SihumGrids& g)
{
    Grid_SetNamed(*g.in, QStringLiteral("COPY_IN_CD"), QString());
    Grid_SetNamed(*g.in, QStringLiteral("COPY_S_IN_CD"), QString());
}

// Sihum_Load passes false for withListAndHeader when it fills from a list row, because that row is
// the source for the other grids and must stay as it is. The batch count affects the beachi grid
// alone.
void Sihum_Layout(const SihumGrids& g, bool sibang, bool withListAndHeader, int batches)
{
    if (withListAndHeader) {
        SihumList_Layout(*g.list);
        SihumIn_Layout(*g.in, sibang);
    }
    SihumSlump_Layout(*g.slump);
    Choki_Layout(*g.choki);
    Beachi_Layout(*g.beachi, batches);
    Last_Layout(*g.last);
    Danke_Layout(*g.danke);
    KulJung_Layout(*g.kuljung);
    for (int i = 0; i < g.jaeryo.size(); ++i)
        Jaeryo_Layout(*g.jaeryo[i], Jaeryo_GridNames().value(i));
}

namespace {

QString listText(const QcGridModel& list, int row, const QString& name)
{
    const int col = Grid_ColByName(list, name);
    return col >= 0 ? list.cellText(col, row) : QString();
}

bool isListColumn(const QcGridModel& list, const QString& name)
{
    return !name.isEmpty() && Grid_ColByName(list, name) >= 0;
}

// Every named cell of a label-value grid that the list has a column for, from the list row.
void namedFromList(QcGridModel& grid, const QcGridModel& list, int row)
{
    for (const QString& entry : grid.columnHeaders()) {
        // An entry such as "[x]=WC_GB" has "]=" at index 2, so the name starts at index 4. Names
        // the list lacks are left untouched, which is why composed cells are set separately by the
        // caller.
        const int at = int(entry.indexOf(QStringLiteral("]=")));
        if (!entry.startsWith(u'[') || at < 0)
            continue;
        const QString name = entry.mid(at + 2);
        if (isListColumn(list, name))
            Grid_SetNamed(grid, name, listText(list, row, name));
    }
}

// Result rows into grid rows by position, every column the result has except the kept ones.
void rowsIntoGrid(QcGridModel& grid, const qcdb::RowSet& rows, int firstCol, const QStringList& keep,
                  const std::function<int(int)>& targetRow)
{
    for (int i = 0; i < rows.size(); ++i) {
        // The callback decides the grid row for each result row. Row 0 is the heading, so a stage
        // code that does not convert to a number, which toInt turns into 0, is dropped.
        const int r = targetRow(i);
        if (r < 1 || r >= grid.rowCount())
            continue; // more stored rows than the grid has: the surplus has no place
        for (int c = firstCol; c < grid.colCount(); ++c) {
            const QString name = grid.columnHeaders().value(c);
            if (name.isEmpty() || keep.contains(name) || rows.indexOf(name) < 0)
                continue;
            grid.setCellText(c, r, rows.text(i, name));
        }
    }
}

// Clears before a load, because rowsIntoGrid only touches rows the result has and old values would
// otherwise show through. lastRow is included, and kept columns are matched by heading.
void clearRows(QcGridModel& grid, int firstCol, int lastRow, const QStringList& keep)
{
    for (int r = 1; r <= lastRow && r < grid.rowCount(); ++r)
        for (int c = firstCol; c < grid.colCount(); ++c)
            if (!keep.contains(grid.columnHeaders().value(c)))
                grid.setCellText(c, r, QString());
}

} // namespace

// Returns the number of batches the grids were laid out for. A row without a key resets all grids,
// list and header included, to five batches whatever the option says.
int Sihum_Load(qcdb::QcDatabase& db, const SihumGrids& g, int listRow, const SihumDesign& d)
{
    const QcGridModel& list = *g.list;
    const QString key = listText(list, listRow, QStringLiteral("S_IN_CD"));
    const OptionSets& o = d.options;
    const QString chamgo = QStringLiteral("참고자료설정기준");
    if (key.isEmpty()) {
        Sihum_Layout(g, d.sibang, true, 5);
        return 5;
    }
    const int batches = Sihum_BatchCount(o);
    Sihum_Layout(g, d.sibang, false, batches);

    // Record header.
    namedFromList(*g.in, list, listRow);
    Grid_SetNamed(*g.in, QStringLiteral("PCHA_SOSU"),
                  o.value(QStringLiteral("배합설계소수점설정"), QStringLiteral("표준편차")));
    Grid_SetNamed(*g.in, QStringLiteral("AVG_SOSU"),
                  o.value(QStringLiteral("배합설계소수점설정"), QStringLiteral("평균값")));
    Grid_SetNamed(*g.in, QStringLiteral("배합비/설계코드"),
                  listText(list, listRow, "BEAHAPBI") + QStringLiteral("/") + listText(list, listRow, "SERKE_CD"));
    Grid_SetNamed(*g.in, QStringLiteral("시험자"),
                  listText(list, listRow, "SIHUMJA_NM") + QStringLiteral("/") + listText(list, listRow, "SIHUMJA_CD"));
    // Either option ties the two fields to the design: they are locked and take its values over
    // those just copied from the record. Otherwise the record's values stay and can be edited.
    const bool fromDesign = o.value(chamgo, QStringLiteral("배합강도및W/C계산")) == u"등록과동일함" ||
                            o.value(QStringLiteral("기본자료옵션설정"), QStringLiteral("최종배합강도산출")) ==
                                u"배합강도와 편차동일, A,B 다름";
    Grid_SetNamedReadOnly(*g.in, QStringLiteral("BKANGDO_GB"), fromDesign);
    Grid_SetNamedReadOnly(*g.in, QStringLiteral("WC_GB"), fromDesign);
    if (fromDesign) {
        Grid_SetNamed(*g.in, QStringLiteral("BKANGDO_GB"), d.bkangdoGb);
        Grid_SetNamed(*g.in, QStringLiteral("WC_GB"), d.wcGb);
    }

    // Slump variants: the stored codes, then the display cells composed from them.
    namedFromList(*g.slump, list, listRow);
    for (int n = 1; n <= 6; ++n) {
        const QString code = listText(list, listRow, QStringLiteral("BEAHAPBI%1").arg(n));
        Grid_SetNamed(*g.slump, QStringLiteral("배합비/설계코드%1").arg(n),
                      code.isEmpty()
                          ? QString()
                          : code + QStringLiteral("/") + listText(list, listRow, QStringLiteral("SERKE_CD%1").arg(n)));
    }
    namedFromList(*g.choki, list, listRow);
    namedFromList(*g.last, list, listRow);

    const QStringList args = {d.key.dept, d.key.site, d.key.product, key};
    // Test batches by result order.
    const int slumpCol = Grid_ColByName(*g.beachi, QStringLiteral("SLUMP1"));
    clearRows(*g.beachi, slumpCol, batches, {QStringLiteral("BEACHI_CD")});
    rowsIntoGrid(*g.beachi, Mix_ListProc(db, QStringLiteral("QM_QCG_0001_SIHUM_BEACHI_LST01_SP"), args), slumpCol,
                 {QStringLiteral("BEACHI_CD")}, [](int i) { return i + 1; });
    // The last batch row shows a dash in these columns, with 3 batches row 3. This has to follow
    // the load, which could overwrite the dashes.
    for (const char* n : {"SA_JOJUNG", "BOJUNG_SA", "BOJUNG_W", "KITA"})
        Grid_SetCellByCol(*g.beachi, QString::fromLatin1(n), batches, QStringLiteral("-"));

    // Stages by their own number.
    const QString width = o.value(chamgo, QStringLiteral("단계별W/C"));
    clearRows(*g.danke, 0, 3, {QStringLiteral("DANKE_CD")});
    const qcdb::RowSet stages = Mix_ListProc(db, QStringLiteral("QM_QCG_0001_SIHUM_DANKE_LST01_SP"), args);
    // The stage's own code picks the row, so a result with only stages 1 and 3 leaves row 2 blank
    // instead of moving stage 3 up.
    rowsIntoGrid(*g.danke, stages, 0, {QStringLiteral("DANKE_CD")},
                 [&](int i) { return stages.text(i, "DANKE_CD").trimmed().toInt(); });
    // With a width of "5" the three rows read "-5", "S" and "+5", replacing whatever was loaded,
    // while SOSU gets its default only where the record has none.
    const QString gubun[] = {QStringLiteral("-") + width, QStringLiteral("S"), QStringLiteral("+") + width};
    for (int r = 1; r <= 3; ++r) {
        Grid_SetCellByCol(*g.danke, QStringLiteral("GUBUN"), r, gubun[r - 1]);
        if (listText(*g.danke, r, QStringLiteral("SOSU")).isEmpty())
            Grid_SetCellByCol(*g.danke, QStringLiteral("SOSU"), r, QStringLiteral("2자리"));
    }

    // Decided mix from the list row; the cement strength is the design's.
    for (int c = 0; c < g.kuljung->colCount(); ++c) {
        const QString name = g.kuljung->columnHeaders().value(c);
        g.kuljung->setCellText(c, 1, listText(list, listRow, name));
    }
    Grid_SetCellByCol(*g.kuljung, QStringLiteral("KULJUNG_KKANGDO"), 1, d.kkangdo);

    // Material amounts by key pattern, by position.
    static const char* patterns[] = {"B1_%", "B2_%", "B3_%", "B4_%", "B5_%", "DANKE_%", "SIBANG_%", "SLUMP_%"};
    for (int i = 0; i < g.jaeryo.size() && i < 8; ++i) {
        QcGridModel& grid = *g.jaeryo[i];
        clearRows(grid, 0, grid.rowCount() - 1, {QStringLiteral("DANKE_CD")});
        rowsIntoGrid(grid,
                     Mix_ListProc(db, QStringLiteral("QM_QCG_0001_SIHUM_JAERYO_LST01_SP"),
                                  args + QStringList{QString::fromLatin1(patterns[i])}),
                     0, {QStringLiteral("DANKE_CD")}, [](int r) { return r + 1; });
    }
    return batches;
}

PopFilter Sihum_MixFilter(const QString& designKey)
{
    return PopFilter().equal(QStringLiteral("IN_CD"), designKey);
}

// Offers other mixes of the same design that share size and strength. For size 25 and strength 24
// the prefix is "25-24-"; the closing dash keeps a strength of 240 from matching.
PopFilter Sihum_SlumpVariantFilter(const QString& designKey, const QString& recordMixCode)
{
    const TBeahapbi b = Beahapbi_Parse(recordMixCode);
    return PopFilter()
        .equal(QStringLiteral("IN_CD"), designKey)
        .notEqual(QStringLiteral("BEAHAPBI"), recordMixCode)
        .prefix(QStringLiteral("BEAHAPBI"), b.SizeText + QStringLiteral("-") + b.StrengthText + QStringLiteral("-"));
}

// The values follow the column list by position, so both must change together. S_IN_CD is left
// empty because the new record has no key yet.
MixSaveDoc SihumIns_Doc(const QString& progCd, const MixSaveContext& c)
{
    MixSaveDoc doc(QStringLiteral("QM_QCG_0001_SIHUM"),
                   {"PROG_CD", "부문코드", "SUBSITE_CD", "PRODUCT_CD", "IN_CD", "S_IN_CD", "SERKE_NO", "SERKE_NO2"});
    doc.addRecord({progCd, c.dept, c.site, c.product, c.inCd, QString(), c.serkeNo, c.serkeNo2});
    return doc;
}

} // namespace mixdesign
