/*
 * Turns the grids of the mix design into flat save documents and hands these to stored procedures.
 * A MixSaveDoc is a root name, a layout of element names and records whose values match the layout
 * by position; the builders extend layout and values in the same order, and that order must stay
 * in step. Which cells go in is decided mostly by the save mark, a cell tag of 100, and by the
 * column headers, which hold either field names or bracketed cell tags. Mix_CallSave serializes
 * each document, may write it to a folder, and passes it as a parameter.
 * MixSaveResult::toSaveResult then reduces the outcome to not run, saved or refused.
 */
#include "mixdesign/design/core/MixSaveDocs.h"

#include "framework/core/GridAccess.h"
#include "framework/records/core/SaveXml.h"
#include "mixdesign/design/core/MixDesignProcedures.h"
#include "widgets/core/GridTable.h"
#include "widgets/core/QcGridModel.h"

namespace mixdesign {

namespace {

// The records of a document as the shared writer reads a grid: no fixed cells, one row per record.
class RecordTable : public GridTable
{
public:
    // The layout is held by reference and must outlive the table; the records are copied, because
    // an empty list gets one added here.
    RecordTable(const QStringList& layout, const QList<QStringList>& records) : m_layout(layout), m_records(records)
    {
        if (m_records.isEmpty())
            m_records << QStringList(); // a document without records holds one empty record
    }
    int colCount() const override { return int(m_layout.size()); }
    int rowCount() const override { return int(m_records.size()); }
    // A record shorter than the layout reads as empty text for the missing columns, which is what
    // makes the single empty record work.
    QString cellText(int col, int row) const override { return m_records[row].value(col); }
    QString cellHint(int, int) const override { return QString(); }
    int fixedRows() const override { return 0; }
    int fixedCols() const override { return 0; }
    QStringList columnCaptions() const override { return m_layout; }

private:
    const QStringList& m_layout;
    QList<QStringList> m_records;
};

// Names whose values come from lead6 in the same order. Change both together, or values end up
// under the wrong element.
const QStringList kLead6 = {"부문코드", "SUBSITE_CD", "PRODUCT_CD", "IN_CD", "SERKE_NO", "SERKE_NO2"};

QStringList lead6(const MixSaveContext& c)
{
    return {c.dept, c.site, c.product, c.inCd, c.serkeNo, c.serkeNo2};
}

QString fieldNameAt(const QcGridModel& g, int col)
{
    // A grid can have more columns than header entries; the surplus ones count as unnamed.
    return col < g.columnHeaders().size() ? g.columnHeaders().at(col) : QString();
}

QString rowName(const QcGridModel& g, int row)
{
    return row < g.rowHeaders().size() ? g.rowHeaders().at(row) : QString();
}

// Columns of a list-shaped grid whose caption cell (in markRow) carries the save mark, in column order.
QList<int> markedColumns(const QcGridModel& g, int markRow = 0)
{
    // A header starting with a bracket is the tag of a single cell, not a field name, so such
    // columns are left out even when marked.
    QList<int> cols;
    for (int c = 0; c < g.colCount(); ++c)
        if (!fieldNameAt(g, c).isEmpty() && !fieldNameAt(g, c).startsWith(u'[') && g.cellTag(c, markRow) == 100)
            cols << c;
    return cols;
}

// The named cells of a label-value grid in the order of their tags; with marked, only those with the save mark.
QList<TCellColRow> namedCells(const QcGridModel& g, bool marked)
{
    QList<TCellColRow> out;
    for (const QString& entry : g.columnHeaders()) {
        // The counterpart to markedColumns: here just the bracketed "[…]=" entries count, and
        // plain field names are passed over.
        if (!entry.startsWith(u'[') || !entry.contains(QStringLiteral("]=")))
            continue;
        TCellColRow rec;
        CellTag_Parse(entry, rec);
        // A tag pointing outside the grid is dropped before its mark or text is read.
        if (rec.Col < 0 || !g.isValid(rec.Col, rec.Row))
            continue;
        if (marked && g.cellTag(rec.Col, rec.Row) != 100)
            continue;
        // The parsed record carries name and position; the text is the cell's content at the time
        // of the call.
        rec.Text = g.cellText(rec.Col, rec.Row);
        out << rec;
    }
    return out;
}

// A list-shaped grid's document: leading values, then the named columns (those of `cols`) of each chosen row.
MixSaveDoc listDoc(const QString& root, const QStringList& lead, const QStringList& leadValues, const QcGridModel& g,
                   const QList<int>& cols, const QList<int>& rows,
                   const std::function<void(int row, QStringList& values)>& extra = {},
                   const QStringList& extraNames = {})
{
    // The value of cols[i] stands at index lead.size() + i, which callers use to overwrite it.
    // Names from extraNames follow after the columns.
    QStringList layout = lead;
    for (int c : cols)
        layout << fieldNameAt(g, c);
    layout << extraNames;
    MixSaveDoc doc(root, layout);
    for (int r : rows) {
        QStringList values = leadValues;
        for (int c : cols)
            values << g.cellText(c, r);
        // Called after the columns are filled in, so it can replace one of them or append. It has
        // to append one value for each extra name.
        if (extra)
            extra(r, values);
        doc.addRecord(values);
    }
    return doc;
}

QList<int> namedColumns(const QcGridModel& g)
{
    // Same choice as markedColumns but without asking for the save mark.
    QList<int> cols;
    for (int c = 0; c < g.colCount(); ++c)
        if (!fieldNameAt(g, c).isEmpty() && !fieldNameAt(g, c).startsWith(u'['))
            cols << c;
    return cols;
}

} // namespace

QString MixSaveDoc::value(int record, const QString& element) const
{
    // An element not in the layout, or a record past the end, gives empty text. If a name occurs
    // twice the first one answers. The record index must not be negative.
    const int k = int(m_layout.indexOf(element));
    return record < m_records.size() && k >= 0 ? m_records[record].value(k) : QString();
}

QByteArray MixSaveDoc::bytes() const
{
    // Lives just for this call, so its reference to m_layout stays valid while the writer reads
    // it.
    const RecordTable t(m_layout, m_records);
    return SaveXml_Flat(t, m_root, QStringLiteral("ROW"), &m_layout, QString());
}

bool MixSaveDoc::writeFile(const QString& path, QString* error) const
{
    return SaveXml_WriteFile(path, bytes(), error);
}

QString MixSaveDoc_FileName(const QString& root, bool headerSave)
{
    if (root == u"QM_QCG_0001")
        return QStringLiteral("QCG_0001_01.xml");
    // Cuts by length without comparing the prefix, so a root must begin with "QM_QCG_0001_".
    // "QM_QCG_0001_KITA" becomes "QCG_0001_01_KITA.xml".
    QString rest = root.mid(QStringLiteral("QM_QCG_0001_").size());
    // The table saved along with the header gets a file name of its own,
    // "QCG_0001_01_KESAN_TABLE.xml", apart from the one of a plain table save.
    if (root == u"QM_QCG_0001_TABLE" && headerSave)
        rest = QStringLiteral("KESAN_TABLE");
    return QStringLiteral("QCG_0001_01_") + rest + QStringLiteral(".xml");
}

MixSaveDoc Serke_HeaderDoc(const QcGridModel& header, const QcGridModel& panel, const MixSaveContext& c)
{
    // Layout and values grow together in this method, one name for one value, and end as a single
    // record.
    QStringList layout = {"부문코드", "SUBSITE_CD", "PRODUCT_CD", "IN_CD", "KIND"};
    QStringList values = {c.dept, c.site, c.product, c.inCd, c.kind};
    for (const TCellColRow& cell : namedCells(header, true)) {
        layout << cell.Name;
        values << cell.Text;
    }
    // The two serial limits come from the panel and are written whether or not their cells carry a
    // save mark.
    for (const char* name : {"START_I_NO", "END_I_NO"}) {
        layout << QString::fromLatin1(name);
        // The cast just satisfies the parameter type; the cell is read here, not changed.
        values << Grid_GetNamed(const_cast<QcGridModel&>(panel), QString::fromLatin1(name));
    }
    MixSaveDoc doc(QStringLiteral("QM_QCG_0001"), layout);
    doc.addRecord(values);
    return doc;
}

MixSaveDoc Serke_KesanTableDoc(const QcGridModel& t, const MixSaveContext& c)
{
    const int iNo = Grid_ColByName(t, QStringLiteral("I_NO"));
    const int code = Grid_ColByName(t, QStringLiteral("SERKE_CD"));
    const int gubun = Grid_ColByName(t, QStringLiteral("GUBUN"));
    // A row needs a serial number and a mix code, and its GUBUN must equal the context's origin.
    // Rows of another origin stay out of the document.
    QList<int> rows;
    for (int r = t.fixedRows(); r < t.rowCount(); ++r)
        if (!t.cellText(iNo, r).trimmed().isEmpty() && !t.cellText(code, r).trimmed().isEmpty() &&
            t.cellText(gubun, r) == c.origin())
            rows << r;
    // Unlike Table_Doc, this sends the rows whether changed or not, and has no DELGUBUN column to
    // tell deletes from inserts.
    return listDoc(QStringLiteral("QM_QCG_0001_TABLE"),
                   {"부문코드", "SUBSITE_CD", "PRODUCT_CD", "IN_CD", "KIND", "SERKE_NO", "SERKE_NO2"},
                   {c.dept, c.site, c.product, c.inCd, c.kind, c.serkeNo, c.serkeNo2}, t, markedColumns(t), rows);
}

MixSaveDoc CfgKijun_Doc(const QcGridModel& kibon, const QcGridModel& chamgo, const QcGridModel& sosu,
                        const MixSaveContext& c)
{
    MixSaveDoc doc(
        QStringLiteral("QM_QCG_0001_CFG_KIJUN"),
        {"부문코드", "SUBSITE_CD", "PRODUCT_CD", "IN_CD", "CFG_KIND", "CFG_NM", "CFG_VALUE", "SERKE_NO", "SERKE_NO2"});
    // Each marked cell becomes a record of its own, with its name in CFG_NM and its text in
    // CFG_VALUE. CFG_KIND tells the three grids apart, so a cell name may occur in more than one
    // of them.
    const std::pair<const QcGridModel*, const char*> sets[] = {
        {&kibon, "기본자료옵션설정"}, {&chamgo, "참고자료설정기준"}, {&sosu, "배합설계소수점설정"}};
    for (const auto& [grid, set] : sets)
        for (const TCellColRow& cell : namedCells(*grid, true))
            doc.addRecord({c.dept, c.site, c.product, c.inCd, QString::fromUtf8(set), cell.Name, cell.Text, c.serkeNo,
                           c.serkeNo2});
    return doc;
}

QList<QPair<QString, MixSaveDoc>> KibonKijun_Params(const QList<MixSaveDoc>& docs)
{
    // Paired by position: the order has to be that of KibonKijun_Docs, which is general items, S/a
    // and W, slump, aggregate size, season, strength. Reordering one list alone would send a
    // document under another one's parameter.
    static const QStringList params = {"@MYXML",
                                       "@MYXML_SA_W_KIJUN",
                                       "@MYXML_SLUMP_KIJUN",
                                       "@MYXML_CHISU_KIJUN",
                                       "@MYXML_KEJUR_KIJUN",
                                       "@MYXML_KANGDO_KIJUN"};
    QList<QPair<QString, MixSaveDoc>> pairs;
    // Stops at the shorter list, so fewer documents give fewer parameters.
    for (int i = 0; i < docs.size() && i < params.size(); ++i)
        pairs.append({params[i], docs[i]});
    return pairs;
}

QList<MixSaveDoc> KibonKijun_Docs(const QcGridModel& ilban, const QcGridModel& saw, const QcGridModel& slump,
                                  const QcGridModel& chisu, const QcGridModel& kejur, const QcGridModel& kangdo,
                                  const MixSaveContext& c)
{
    QList<MixSaveDoc> docs;
    // The general items lie side by side in row 1 of their grid. They are turned into one record
    // per named column, with the header as KIJUN_NM.
    MixSaveDoc st(QStringLiteral("QM_QCG_0001_ST_KIJUN"),
                  {"부문코드", "SUBSITE_CD", "PRODUCT_CD", "IN_CD", "KIJUN_KIND", "KIJUN_NM", "KIJUN_VALUE", "SERKE_NO",
                   "SERKE_NO2"});
    for (int col : namedColumns(ilban))
        st.addRecord({c.dept, c.site, c.product, c.inCd, QStringLiteral("일반기준"), fieldNameAt(ilban, col),
                      ilban.cellText(col, 1), c.serkeNo, c.serkeNo2});
    docs << st;

    // Collects the rows from a start row on that pass the test, in grid order; the grids below
    // differ just in start row and test.
    auto rowsFrom = [](const QcGridModel& g, int first, const std::function<bool(int)>& keep) {
        QList<int> rows;
        for (int r = first; r < g.rowCount(); ++r)
            if (keep(r))
                rows << r;
        return rows;
    };
    // The correction name is kept as the row's name, so the record takes it from there and not
    // from the cell.
    const int bojung = Grid_ColByName(saw, QStringLiteral("BOJUNG_NM"));
    docs << listDoc(QStringLiteral("QM_QCG_0001_SA_W_KIJUN"), kLead6, lead6(c), saw, namedColumns(saw),
                    rowsFrom(saw, 1, [&](int r) { return !rowName(saw, r).isEmpty(); }), [&](int r, QStringList& v) {
                        // Position in the record: six leading values, then the place among the
                        // named columns. If BOJUNG_NM is the first of these, the index is 6. This
                        // relies on the grid having that column under its name.
                        v[kLead6.size() + namedColumns(saw).indexOf(bojung)] = rowName(saw, r);
                    });
    const int slumpCol = Grid_ColByName(slump, QStringLiteral("SLUMP"));
    // Each row from 1 on is sent, empty ones included. SLUMP_N is appended as the number text of
    // the same row's SLUMP cell.
    docs << listDoc(QStringLiteral("QM_QCG_0001_SLUMP_KIJUN"), kLead6, lead6(c), slump, namedColumns(slump),
                    rowsFrom(slump, 1, [](int) { return true; }),
                    [&](int r, QStringList& v) { v << MixKijun_NumberText(slump.cellText(slumpCol, r), false); },
                    {QStringLiteral("SLUMP_N")});
    docs << listDoc(QStringLiteral("QM_QCG_0001_CHISU_KIJUN"), kLead6, lead6(c), chisu, namedColumns(chisu),
                    rowsFrom(chisu, 1, [](int) { return true; }));
    // A season row without a row name is left out.
    docs << listDoc(QStringLiteral("QM_QCG_0001_KEJUR_KIJUN"), kLead6, lead6(c), kejur, namedColumns(kejur),
                    rowsFrom(kejur, 1, [&](int r) { return !rowName(kejur, r).isEmpty(); }));
    // Strength rows start at 2 and need text in KANGDO; blanks alone do not count. KANGDO_N adds
    // the number text derived from that cell.
    const int kangdoCol = Grid_ColByName(kangdo, QStringLiteral("KANGDO"));
    docs << listDoc(QStringLiteral("QM_QCG_0001_KANGDO_KIJUN"), kLead6, lead6(c), kangdo, namedColumns(kangdo),
                    rowsFrom(kangdo, 2, [&](int r) { return !kangdo.cellText(kangdoCol, r).trimmed().isEmpty(); }),
                    [&](int r, QStringList& v) { v << MixKijun_NumberText(kangdo.cellText(kangdoCol, r), true); },
                    {QStringLiteral("KANGDO_N")});
    return docs;
}

MixSaveDoc ItemKijun_Doc(const QcGridModel& items, const MixSaveContext& c, QString* repeatedSymbol)
{
    // First material row, and also the row whose cell tags hold the save marks; markedColumns
    // would look in row 0 by default.
    const int first = 2;
    QList<int> cols;
    for (int col = 0; col < items.colCount(); ++col)
        if (!fieldNameAt(items, col).isEmpty() && items.cellTag(col, first) == 100)
            cols << col;
    // Ends at the last row with a name, so gaps in between are still covered. Without any named
    // row it stays at 1, both loops below do nothing and the document has no records.
    int last = first - 1;
    for (int r = first; r < items.rowCount(); ++r)
        if (!rowName(items, r).isEmpty())
            last = r;
    const int kiho = Grid_ColByName(items, QStringLiteral("KIHO"));
    QList<int> rows;
    for (int r = first; r <= last; ++r) {
        const QString symbol = items.cellText(kiho, r);
        if (!symbol.isEmpty()) {
            // The row counts itself, so a symbol used once gives 1 and anything above is a repeat.
            // Rows without a name take part in the check although they are not saved.
            int count = 0;
            for (int o = first; o <= last; ++o)
                count += items.cellText(kiho, o) == symbol;
            if (count > 1) {
                // An empty document alone does not tell the caller why; the symbol does. It is
                // left untouched when no symbol repeats.
                if (repeatedSymbol)
                    *repeatedSymbol = symbol;
                return {};
            }
        }
        if (!rowName(items, r).isEmpty())
            rows << r;
    }
    const int nameCol = Grid_ColByName(items, QStringLiteral("ITEM_KIJUN_NM"));
    return listDoc(QStringLiteral("QM_QCG_0001_ITEM_KIJUN"), kLead6, lead6(c), items, cols, rows,
                   [&](int r, QStringList& v) {
                       // The material's name comes from the row name, and just when its column is
                       // among the marked ones; otherwise the record has no place for it.
                       const int k = int(cols.indexOf(nameCol));
                       if (k >= 0)
                           v[kLead6.size() + k] = rowName(items, r);
                   });
}

QString repeatedSymbolMessage(const QString& symbol)
{
    // For the symbol "S1" the text starts "동일한 S1 기호가 존재합니다".
    return QStringLiteral("동일한 ") + symbol + QStringLiteral(" 기호가 존재합니다. 확인후 다시 저장하세요!");
}

MixSaveDoc Table_Doc(QcGridModel& t, const QcGridModel& deleted, const MixSaveContext& c)
{
    // The marks of the live table decide the columns for deleted rows too, since both kinds of
    // record share one layout.
    const QList<int> cols = markedColumns(t);
    QStringList layout = {"부문코드", "SUBSITE_CD", "PRODUCT_CD", "IN_CD", "KIND", "SERKE_NO", "SERKE_NO2", "DELGUBUN"};
    for (int col : cols)
        layout << fieldNameAt(t, col);
    MixSaveDoc doc(QStringLiteral("QM_QCG_0001_TABLE"), layout);
    auto record = [&](const QcGridModel& g, int r, const QString& action) {
        QStringList v = {c.dept, c.site, c.product, c.inCd, c.kind, c.serkeNo, c.serkeNo2, action};
        // Looked up by name in the grid at hand, because the deleted grid need not keep its
        // columns in the table's order.
        for (int col : cols)
            v << g.cellText(Grid_ColByName(g, fieldNameAt(t, col)), r);
        doc.addRecord(v);
    };
    // Deletions are written ahead of the inserts. A deleted row counts when it has a T_IN_CD; if
    // the grid lacks that column, no "D" records are made.
    const int delCode = Grid_ColByName(deleted, QStringLiteral("T_IN_CD"));
    for (int r = deleted.fixedRows(); r < deleted.rowCount(); ++r)
        if (delCode >= 0 && !deleted.cellText(delCode, r).trimmed().isEmpty())
            record(deleted, r, QStringLiteral("D"));
    const int code = Grid_ColByName(t, QStringLiteral("SERKE_CD"));
    const int gubun = Grid_ColByName(t, QStringLiteral("GUBUN"));
    for (int r = t.fixedRows(); r < t.rowCount(); ++r) {
        if (t.cellText(code, r).trimmed().isEmpty())
            continue;
        // Writes into the caller's grid, the reason the table is not const. A coded row without an
        // origin takes the context's own and so passes the test below; this happens to unchanged
        // rows too.
        if (t.cellText(gubun, r).trimmed().isEmpty())
            t.setCellText(gubun, r, c.origin());
        // Rows of another origin are not sent from here even when changed, and unchanged rows of
        // this origin are left out as well.
        if (t.cellText(gubun, r).trimmed() == c.origin() && t.changedMark(r))
            record(t, r, QStringLiteral("I"));
    }
    return doc;
}

MixSaveDoc Kita_Doc(const QcGridModel& kita, const MixSaveContext& c)
{
    const QList<int> cols = markedColumns(kita);
    QStringList layout = {"부문코드", "SUBSITE_CD", "PRODUCT_CD", "IN_CD", "SUNBUN", "SERKE_NO", "SERKE_NO2"};
    for (int col : cols)
        layout << fieldNameAt(kita, col);
    MixSaveDoc doc(QStringLiteral("QM_QCG_0001_KITA"), layout);
    const int code = Grid_ColByName(kita, QStringLiteral("BEAHAPBI"));
    // Numbers the records, not the grid rows. If the second of three rows has no BEAHAPBI, the
    // first and third get SUNBUN 1 and 2.
    int n = 0;
    for (int r = kita.fixedRows(); r < kita.rowCount(); ++r) {
        if (kita.cellText(code, r).trimmed().isEmpty())
            continue;
        QStringList v = {c.dept, c.site, c.product, c.inCd, QString::number(++n), c.serkeNo, c.serkeNo2};
        for (int col : cols)
            v << kita.cellText(col, r);
        doc.addRecord(v);
    }
    return doc;
}

MixSaveDoc Qadd_Doc(const QString& progCd, const MixSaveContext& c)
{
    // Carries keys and no grid values. The root is the one Serke_HeaderDoc uses, so
    // MixSaveDoc_FileName gives both the same file name.
    MixSaveDoc doc(QStringLiteral("QM_QCG_0001"),
                   {"PROG_CD", "부문코드", "SUBSITE_CD", "PRODUCT_CD", "KIND", "SERKE_NO", "SERKE_NO2"});
    doc.addRecord({progCd, c.dept, c.site, c.product, c.kind, c.serkeNo, c.serkeNo2});
    return doc;
}

MixSaveDoc Table_JunSongDoc(const QcGridModel& t, const QList<JunSongRow>& rows, const MixSaveContext& target,
                            const QString& trialInCd, const QString& trialSerkeNo, const QString& trialSerkeNo2)
{
    QStringList layout = {"부문코드",  "SUBSITE_CD", "PRODUCT_CD", "IN_CD",     "KIND",       "SERKE_NO",
                          "SERKE_NO2", "DELGUBUN",   "S_IN_CD",    "S_T_IN_CD", "S_SERKE_NO", "S_SERKE_NO2"};
    const int fixed = int(layout.size());
    QList<int> cols;
    // A marked column whose name is already in the layout is skipped: the fixed values for the
    // target and the trial win, and no element appears twice.
    for (int c : markedColumns(t))
        if (!layout.contains(fieldNameAt(t, c))) {
            cols << c;
            layout << fieldNameAt(t, c);
        }
    MixSaveDoc doc(QStringLiteral("QM_QCG_0001_TABLE"), layout);
    const int rowKeyCol = Grid_ColByName(t, QStringLiteral("T_IN_CD"));
    for (const JunSongRow& r : rows) {
        // The leading keys and the KIND "시방배합" describe the target, the S_ elements the trial the
        // row comes from. S_T_IN_CD keeps the row's own key in the source table.
        QStringList v = {
            target.dept,    target.site,     target.product,      target.inCd, QStringLiteral("시방배합"),
            target.serkeNo, target.serkeNo2, QStringLiteral("I"), trialInCd,   t.cellText(rowKeyCol, r.row).trimmed(),
            trialSerkeNo,   trialSerkeNo2};
        // T_IN_CD is the one column not copied: the new row gets the key prepared for the target.
        // That key reaches the record just when the column is marked.
        for (int c : cols)
            v << (c == rowKeyCol ? r.targetRowKey : t.cellText(c, r.row));
        // Guards the match of values and layout in builds with assertions on; a fixed name added
        // above without its value trips it.
        Q_ASSERT(v.size() == fixed + cols.size());
        doc.addRecord(v);
    }
    return doc;
}

QList<MixSaveDoc> Sihum_SaveDocs(const SihumGrids& g, const MixSaveContext& c, const QString& trialKey, int batches)
{
    const QStringList lead = {"부문코드", "SUBSITE_CD", "PRODUCT_CD", "IN_CD", "S_IN_CD", "SERKE_NO", "SERKE_NO2"};
    const QStringList leadValues = {c.dept, c.site, c.product, c.inCd, trialKey, c.serkeNo, c.serkeNo2};

    // Where a slot's label cell is empty, the code and ratio stored for it are blanked in the grid
    // itself. This must come before the slump cells are read for the header and before the
    // material rows take their SERKE_CD.
    for (int k = 1; k <= 9; ++k)
        if (Grid_GetNamed(*g.slump, QStringLiteral("배합비/설계코드%1").arg(k)).isEmpty()) {
            Grid_SetNamed(*g.slump, QStringLiteral("SERKE_CD%1").arg(k), QString());
            Grid_SetNamed(*g.slump, QStringLiteral("BEAHAPBI%1").arg(k), QString());
        }
    QStringList layout = lead;
    QStringList values = leadValues;
    // The header record is one wide row gathered from five grids: marked cells of three of them,
    // the marked columns of kuljung in row 1, then the slump cells. KIND holds the context's
    // origin.
    layout << QStringLiteral("KIND");
    values << c.origin();
    for (const QcGridModel* grid : {g.in, g.choki, g.last})
        for (const TCellColRow& cell : namedCells(*grid, true)) {
            layout << cell.Name;
            values << cell.Text;
        }
    for (int col : markedColumns(*g.kuljung)) {
        layout << fieldNameAt(*g.kuljung, col);
        values << g.kuljung->cellText(col, 1);
    }
    for (const TCellColRow& cell : namedCells(*g.slump, true)) {
        layout << cell.Name;
        values << cell.Text;
    }
    MixSaveDoc header(QStringLiteral("QM_QCG_0001_SIHUM"), layout);
    header.addRecord(values);

    // Rows 1 up to the number of batches, capped at the grid's end: 3 batches in a grid of 3 rows,
    // row 0 included, give rows 1 and 2.
    QList<int> batchRows;
    for (int r = 1; r <= batches && r < g.beachi->rowCount(); ++r)
        batchRows << r;
    QList<int> stageRows;
    for (int r = g.danke->fixedRows(); r < g.danke->rowCount(); ++r)
        stageRows << r;

    // The first material grid sets the layout for the rest, so the list must not be empty. The
    // other grids are read by column name and may order their columns differently.
    const QcGridModel& first = *g.jaeryo.first();
    QStringList matLayout = lead;
    matLayout << QStringLiteral("SERKE_CD");
    const QList<int> matCols = namedColumns(first);
    for (int col : matCols)
        matLayout << fieldNameAt(first, col);
    MixSaveDoc materials(QStringLiteral("QM_QCG_0001_SIHUM_JAERYO"), matLayout);
    for (const QcGridModel* grid : g.jaeryo) {
        // The seventh and eighth grids of the list are special, recognized by position. With a
        // shorter list value() gives null, which matches no grid.
        const bool sibang = grid == g.jaeryo.value(6);
        const bool slump = grid == g.jaeryo.value(7);
        for (int r = 1; r < grid->rowCount(); ++r) {
            QStringList v = leadValues;
            QString code;
            if (sibang && r == 1)
                code = Grid_GetNamed(*g.in, QStringLiteral("SERKE_CD"));
            else if (slump && r % 2 == 1)
                code = Grid_GetNamed(*g.slump, QStringLiteral("SERKE_CD%1").arg((r + 1) / 2));
            v << code;
            for (int col : matCols)
                v << grid->cellText(Grid_ColByName(*grid, fieldNameAt(first, col)), r);
            materials.addRecord(v);
        }
    }
    return {header,
            listDoc(QStringLiteral("QM_QCG_0001_SIHUM_BEACHI"), lead, leadValues, *g.beachi, markedColumns(*g.beachi),
                    batchRows),
            listDoc(QStringLiteral("QM_QCG_0001_SIHUM_DANKE"), lead, leadValues, *g.danke, markedColumns(*g.danke),
                    stageRows),
            materials};
}

void Sihum_CopyToList(const SihumGrids& g, int listRow)
{
    QcGridModel& list = *g.list;
    // Names the list has no column for are passed over, so the grids may hold more cells than the
    // list shows.
    auto put = [&](const QString& name, const QString& text) {
        const int col = Grid_ColByName(list, name);
        if (col >= 0 && !name.isEmpty())
            list.setCellText(col, listRow, text);
    };
    // Marked or not, each named cell is copied. When a name occurs in more than one grid the later
    // one wins, and kuljung below comes after these four.
    for (const QcGridModel* grid : {g.in, g.choki, g.last, g.slump})
        for (const TCellColRow& cell : namedCells(*grid, false))
            put(cell.Name, cell.Text);
    for (int col = 0; col < g.kuljung->colCount(); ++col)
        put(fieldNameAt(*g.kuljung, col), g.kuljung->cellText(col, 1));
    // Stands last so that a COPY_SOURCE copied by the loops above cannot bring the text back.
    if (Grid_GetNamed(*g.in, QStringLiteral("COPY_S_IN_CD")).trimmed().isEmpty())
        put(QStringLiteral("COPY_SOURCE"), QString()); // the reference was dropped with a typed reading
}

} // namespace mixdesign

#include "qcdb/core/ProcCall.h"

#include <QDir>

namespace mixdesign {

MixSaveResult Mix_CallSave(qcdb::QcDatabase& db, const QString& proc, const QList<QPair<QString, MixSaveDoc>>& docs,
                           const QString& xmlDir, bool wantsKey, bool headerSave)
{
    MixSaveResult res;
    // A trial record is registered under a key of its own, from a document of its own.
    const bool trialIns = proc == u"QM_QCG_0001_SIHUM_INS01_SP";
    // The key's output parameter has a different name for a trial record; the same name serves for
    // adding and for reading it.
    const QString keyParam = trialIns ? QStringLiteral("@RS_S_IN_CD") : QStringLiteral("@RS_IN_CD");
    qcdb::ProcCall call(db, proc);
    call.addReturnValue();
    for (const auto& [param, doc] : docs) {
        // Serialized once, so the file and the parameter hold identical bytes.
        const QByteArray bytes = doc.bytes();
        if (!xmlDir.isEmpty()) {
            QString error;
            // The trial procedure's name also ends in "_INS01_SP", so it has to be tested before
            // the general ending. In both these cases the file name follows the procedure,
            // otherwise the document's root.
            const QString name = trialIns ? QStringLiteral("QCG_0001_SIHUM.xml")
                                 : proc.endsWith(QStringLiteral("_INS01_SP"))
                                     ? QStringLiteral("QCG_0001_01_INS.xml")
                                     : MixSaveDoc_FileName(doc.root(), headerSave);
            const QString path = QDir(xmlDir).filePath(name);
            // A file that cannot be written ends the save before the procedure has run; the error
            // is handed back and ran is not set.
            if (!SaveXml_WriteFile(path, bytes, &error)) {
                res.error = error;
                return res;
            }
        }
        call.addParam(param, qcdb::ParamType::Memo, qcdb::ParamDir::Input, int(bytes.size()), bytes);
    }
    call.addOutput("@RS_ERROR", 4);
    call.addOutput("@RS_MSG", 1000);
    if (wantsKey)
        call.addOutput(keyParam, 21);
    if (!call.execute()) {
        res.error = call.error();
        return res;
    }
    // Set as soon as the call itself succeeds. A refusal by the procedure is still a run and shows
    // in returnValue, not in error.
    res.ran = true;
    res.returnValue = call.returnValue();
    res.rsError = call.text("@RS_ERROR");
    res.rsMsg = call.text("@RS_MSG");
    res.rsInCd = call.text(keyParam);
    return res;
}

} // namespace mixdesign

namespace mixdesign {

SaveResult MixSaveResult::toSaveResult(bool withRsMsg) const
{
    // Tested first, because returnValue means something just after a completed call. After that 0
    // is a success and any other number a refusal, which carries the procedure's message when the
    // caller asks for it.
    if (!ran)
        return SaveResult::notRun(error);
    if (returnValue == 0)
        return SaveResult::saved();
    return SaveResult::refused(returnValue, withRsMsg ? rsMsg : QString());
}

} // namespace mixdesign
