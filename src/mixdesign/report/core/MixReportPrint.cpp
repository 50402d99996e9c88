/*
 * Gathers what one issued report prints from the database and writes it into a loaded template.
 * MixReport_PrintFill runs the whole path: MixReport_PrintData reads the rows into a
 * MixReportPrintData, Report_Fill copies that into the template's memos, and the print settings
 * are applied last. Reading and writing share only that struct, so Report_Fill itself needs no
 * database. Report_FillBlank takes just the plant texts. Each fill first checks that the template
 * has loaded and otherwise leaves it untouched.
 */
#include "mixdesign/report/core/MixReportPrint.h"

#include "mixdesign/design/core/MixLoaders.h"
#include "mixdesign/report/core/MixReportStore.h"
#include "qcdb/core/QcDatabase.h"
#include "report/core/PrintSettings.h"
#include "report/core/Report.h"
#include "report/core/ReportMemos.h"

using namespace Qt::StringLiterals;

namespace mixdesign {

namespace {

// Maps each column name, in capitals, to the row's text, so that cell() finds it whatever case the
// database returns. A row number outside the set gives an empty map, so callers may ask for row 0
// of an empty result.
ReportCells cellsOf(const qcdb::RowSet& rows, int r)
{
    ReportCells out;
    if (r < 0 || r >= rows.size())
        return out;
    for (int c = 0; c < rows.columns.size(); ++c)
        out.insert(rows.columns[c].toUpper(), rows.text(r, c));
    return out;
}

// Header columns are stored in capitals except the department; the texts are looked up by their capital names.
QString cell(const ReportCells& cells, const QString& column)
{
    return cells.value(column.toUpper());
}

void setText(Report& report, const QString& name, const QString& text)
{
    ReportMemo_SetText(report, name, text);
}

// A tagged text: the first memo carrying the tag gets the text; a template without one says so.
void setTagged(Report& report, const QString& tag, const QString& text, QStringList* notices)
{
    if (ReportMemo* m = Report_FindByTag(report, tag)) {
        m->text = text;
        return;
    }
    if (notices)
        notices->append(tag + u" 항목이 리포트에 없습니다."_s);
}

// A template that could not be loaded is named once; the tagged texts of an empty report are not listed one by one.
bool templateMissing(const Report& report, QStringList* notices)
{
    // A report without pages counts as missing only when it also names a missing file; an empty
    // report with no such name goes on to be filled.
    if (report.pageCount() > 0 || report.missingFile().isEmpty())
        return false;
    if (notices)
        notices->append(u"출력양식 파일이 없습니다.\n"_s + report.missingFile());
    return true;
}

void fillPlant(Report& report, const MixReportPlant& plant, QStringList* notices)
{
    setTagged(report, u"사업장명"_s, plant.name, notices);
    setTagged(report, u"사업장주소"_s, plant.address, notices);
    setTagged(report, u"전화번호"_s, plant.phone, notices);
}

} // namespace

MixReportPlant MixReport_Plant(qcdb::QcDatabase& db, const QString& dept, const QString& site)
{
    const qcdb::RowSet rows =
        db.select(u"SELECT SUBSITE_NM, ADDR, TEL FROM BSSUBSITE WHERE 부문코드 = ? AND SUBSITE_CD = ?"_s, {dept, site});
    if (rows.isEmpty())
        return {};
    return {rows.text(0, u"SUBSITE_NM"_s), rows.text(0, u"ADDR"_s), rows.text(0, u"TEL"_s)};
}

// The order of the reads matters: the report's own row supplies SERKE_IN_CD and ITEMCFG_CD, the
// keys for the design's and the option set's reads that follow.
MixReportPrintData MixReport_PrintData(qcdb::QcDatabase& db, const QString& dept, const QString& site,
                                       const QString& product, const QString& inCd)
{
    MixReportPrintData d;
    d.plant = MixReport_Plant(db, dept, site);
    d.itemRows = Report_ItemRows();
    d.shown = Jaeryo_Columns(d.itemRows);
    const MixKey key{dept, site, product, inCd};
    const qcdb::RowSet head = MixReport_Read(db, key);
    if (head.isEmpty())
        return d;
    d.found = true;
    d.header = cellsOf(head, 0);

    const qcdb::RowSet materials = MixReport_Materials(db, key);
    // Rows with another GUBUN_CD, such as the design quantities in "3", are passed over; if a key
    // came twice, the later row would win.
    for (int r = 0; r < materials.size(); ++r) {
        const QString gubun = materials.text(r, u"GUBUN_CD"_s).trimmed();
        if (gubun == u"2")
            d.print = cellsOf(materials, r);
        else if (gubun == u"4")
            d.report = cellsOf(materials, r);
    }

    // The design's material standards decide the shown slots and the symbols, as a report load takes them.
    const MixKey design{dept, site, product, cell(d.header, u"SERKE_IN_CD"_s)};
    Report_TakeItemRows(d.itemRows,
                        Mix_ListProc(db, u"QM_QCG_0001_ITEM_KIJUN_LST01_SP"_s, {dept, site, product, design.inCd}));
    // Must stay between the two Report_TakeItemRows calls: the slots follow the design's rows, not
    // the option set's.
    d.shown = Jaeryo_Columns(d.itemRows);
    const qcdb::RowSet options = CfgKijun_Read(db, design, u"기본자료옵션설정"_s);
    for (int r = 0; r < options.size(); ++r)
        if (options.text(r, u"CFG_NM"_s).trimmed() == u"WBWC표시")
            d.wbwcPyosi = options.text(r, u"CFG_VALUE"_s);
    // The display the report was sent with wins over the design's, as a report load does.
    if (!cell(d.header, u"WBWC_PYOSI"_s).trimmed().isEmpty())
        d.wbwcPyosi = cell(d.header, u"WBWC_PYOSI"_s);

    // The option set's materials are printed over the design's; its rows carry no symbols, so the shown slots stay.
    const MixKey set{dept, site, product, cell(d.header, u"ITEMCFG_CD"_s)};
    // Without a set code the design's materials stand and optionSet stays empty, so W_GB, W_PH and
    // W3_YUL are written as empty texts.
    if (!set.inCd.isEmpty()) {
        Report_TakeItemRows(d.itemRows,
                            Mix_ListProc(db, u"QM_QCG_0009_ITEMKIJUN_LST01_SP"_s, {dept, site, product, set.inCd}));
        d.optionSet = cellsOf(OptionSet_Read(db, set), 0);
    }
    return d;
}

ReportComponent* Report_Find(const Report& report, const QString& name)
{
    return report.findObject(name);
}

ReportMemo* Report_FindByTag(const Report& report, const QString& tag)
{
    return Report_MemoByTag(report, tag);
}

void Report_Hide(const Report& report, const QString& name)
{
    // The report is const here, yet the component it hands out can be changed, so this does alter
    // the loaded template.
    if (ReportComponent* c = Report_Find(report, name))
        c->visible = false;
}

void Report_FillBlank(Report& report, const MixReportPlant& plant, QStringList* notices)
{
    if (templateMissing(report, notices))
        return;
    fillPlant(report, plant, notices);
    Report_Hide(report, u"KulJea_Box"_s);
}

void Report_Fill(Report& report, const MixReportPrintData& data, QStringList* notices)
{
    if (templateMissing(report, notices))
        return;
    const ReportCells& h = data.header;
    fillPlant(report, data.plant, notices);
    setTagged(report, u"수신"_s, cell(h, u"SUSIN_NM"_s), notices);
    setTagged(report, u"발송일자"_s, cell(h, u"PRN_DT"_s), notices);
    Report_Hide(report, u"KulJea_Box"_s);

    setText(report, u"GONGSA_NM"_s, cell(h, u"FILD_NM"_s));
    // Each name here is both an object in the template and a column of the report's row, so one
    // loop copies them unchanged. A text whose object and column differ, such as GONGSA_NM from
    // FILD_NM, is set on its own.
    static const QStringList plain = {
        u"JUSO"_s,         u"YEJUNG_TIME"_s, u"SERKEJA_NM"_s,   u"KIKAN"_s,     u"BUYEE"_s,        u"CON_GB"_s,
        u"CHISU"_s,        u"KANGDO"_s,      u"SLUMP"_s,        u"TOTAL_KJ"_s,  u"ONDO_GB"_s,      u"ONDO_KJ"_s,
        u"SLUMP_KJ"_s,     u"AIR_KJ"_s,      u"KANGDODAY_KJ"_s, u"WC_MAX_KJ"_s, u"C_MAX_MIN_KJ"_s, u"WB_MAX_KJ"_s,
        u"B_MAX_MIN_KJ"_s, u"WB"_s,          u"WC"_s,           u"SA"_s,        u"YUMHWAMUL"_s,    u"REMARK"_s};
    for (const QString& name : plain)
        setText(report, name, cell(h, name));
    // The captions are derived, not copied. Those for B_MAX_MIN_GB, WB_MAX_GB and WB_LABEL depend
    // on wbwcPyosi and so change together; C_MAX_MIN_GB does not.
    setText(report, u"C_MAX_MIN_GB"_s, Report_CMaxMinLabel(cell(h, u"C_MAX_MIN_GB"_s)));
    setText(report, u"B_MAX_MIN_GB"_s, Report_BMaxMinLabel(cell(h, u"B_MAX_MIN_GB"_s), data.wbwcPyosi));
    const RatioLabels labels = Report_RatioLabels(data.wbwcPyosi);
    setText(report, u"WB_MAX_GB"_s, labels.wbMax);
    setText(report, u"WB_LABEL"_s, labels.wb);

    for (const auto& [name, text] : Report_MaterialObjects(data.itemRows))
        setText(report, name, text);
    setText(report, u"W_GB"_s, cell(data.optionSet, u"W_GB"_s));
    setText(report, u"W_PH"_s, cell(data.optionSet, u"W_PH"_s));
    setText(report, u"W3_YUL"_s, cell(data.optionSet, u"W3_YUL"_s));
    setText(report, u"W3_UYN"_s, Report_W3UynText(cell(data.optionSet, u"W3_UYN"_s)));

    const QList<MixTableCell> table = Beahap_Table_Fill(data.shown, data.print, data.report);
    // Cell k belongs to the objects numbered k + 1: table[0] fills J1_Title and J1_Data. A cell
    // that is not visible is hidden and also emptied, so no template text stays in it.
    for (int k = 0; k < table.size(); ++k) {
        const QString j = u"J"_s + QString::number(k + 1);
        ReportObject_SetVisible(report, j + u"_Title"_s, table[k].visible);
        ReportObject_SetVisible(report, j + u"_Data"_s, table[k].visible);
        setText(report, j + u"_Title"_s, table[k].visible ? table[k].title : QString());
        setText(report, j + u"_Data"_s, table[k].visible ? table[k].data : QString());
    }
}

void MixReport_PrintFill(Report& report, qcdb::QcDatabase& db, const QString& prIniFile, const QString& dept,
                         const QString& site, const QString& product, const QString& inCd, const QString& scope,
                         QStringList* notices)
{
    // Checked before any query, so a missing template costs no database reads. Returning here also
    // keeps Report_Fill from adding the same notice again.
    if (templateMissing(report, notices))
        return;
    Report_Fill(report, MixReport_PrintData(db, dept, site, product, inCd), notices);
    Report_ApplyPrintSettings(report, db, prIniFile, dept, site, MixReportPrint_Layout(), scope);
}

} // namespace mixdesign
