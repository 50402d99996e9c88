/*
 * Describes and drives the day lists of field-mix reports. Two IssueDayKind descriptions, one for
 * the design form and one for shipment plans, carry the columns and switches in which the lists
 * differ, and the shared functions work from them. IssueDay_LayoutList must run first, because
 * filling, optional columns and the memo and W/C actions find their cells by the column names it
 * sets. IssueDay_Fill then loads the day's rows. Whether a report counts as issued is decided in
 * isIssuedReport, which guards deletion.
 */
#include "fieldmix/daily/core/IssueDay.h"

#include "fieldmix/daily/core/FieldMixCertificate.h"
#include "fieldmix/daily/core/FieldMixHeaders.h"
#include "fieldmix/engine/core/FieldMixInput.h"
#include "framework/core/DigitRules.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/quality/core/TBeahapbi.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/IssuedRefusal.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "widgets/core/QcGridModel.h"

#include <QHash>

namespace fieldmix {

namespace {

// IssueDay_Fill builds the same "CB1_" names to store each design's specified mix, so the prefix
// must change in both places.
QList<IssueListColumn> cb1Columns()
{
    QList<IssueListColumn> out;
    for (int i = 0; i < kCertificateMaterials; ++i)
        out.append({"CB1_" + certificateColumnName(i), QString(), 0});
    return out;
}

// Width 0 hides a column but keeps it in the model, so its cells can still be read and written by
// name. With no caption, the layout puts the name in the title row.
QList<IssueListColumn> hidden(const QStringList& names)
{
    QList<IssueListColumn> out;
    for (const QString& n : names)
        out.append({n, QString(), 0});
    return out;
}

// The columns both lists show in the same order: the order's addressee, customer, site and mix, and further on its
// materials and the site's contacts; and the day's row fields both keep hidden.
QList<IssueListColumn> orderColumns()
{
    return {{"RP_NM", "수신처", 100},     {"ORD_NO", "예정NO", 60},     {"CUST_NM", "거래처명", 100},
            {"FILD_NM", "납품처명", 100}, {"SERKE_NO", "설계번호", 80}, {"SERKE_CD", "설계코드", 60},
            {"배합비", "배합비", 80},     {"ORD_QT", "예정량", 60}};
}

// The widths of the binder, admixture, concrete-kind and site-contact columns hold only until
// IssueDay_ApplyOptionalColumns runs, which sets them anew; CON_GB, for example, goes from 80 here
// to 0 or 90.
QList<IssueListColumn> materialColumns()
{
    return {{"AIR_GM", "공기량", 80},   {"CON_GB", "콘크리트구분", 80},  {"B1", "결합재1", 160},
            {"B2", "결합재2", 160},     {"B3", "결합재3", 160},          {"AD1", "혼화제1", 160},
            {"AD2", "혼화제2", 160},    {"AD3", "혼화제3", 160},         {"OPTION_CD", "공정옵션NO", 0},
            {"ISU_DT", "발행일자", 70}, {"INFILD_TEL", "현장전화", 100}, {"INFILD_NM", "현장명", 180}};
}

// OLD_ISU_DIV receives the same text as ISU_DIV on loading, so the loaded state remains known
// after the visible cell is edited.
QStringList dayColumns()
{
    return {"ISU_SQ",     "IN_DT", "CUST_CD", "FILD_CD", "ORD_DT", "SPMEMO",     "CHK",
            "IN_CD_0001", "WC1",   "WC2",     "SA",      "SNO",    "OLD_ISU_DIV"};
}

QList<IssueListColumn> designFormColumns()
{
    QList<IssueListColumn> c = {{"", "", 20},
                                {"삭제", "삭제", 34},
                                {"출력", "출력", 34},
                                {"ISU_DIV", "발행", 60},
                                {"ISU_RP", "발송방법", 0},
                                {"SPMEMO_DIV", "특복", 0}};
    c += orderColumns();
    c += QList<IssueListColumn>{{"BP_DIV", "B/P", 50}, {"WC", "W/C종류", 60}};
    c += materialColumns();
    c.append({"REMARK", "비고", 200});
    c += hidden(dayColumns() + QStringList{"거래처명", "납품처명", "PR_DIV"});
    QStringList labels;
    // series("LBL_SG", 4) adds LBL_SG1 to LBL_SG4; the six calls together give 27 hidden columns.
    auto series = [&](const QString& prefix, int n) {
        for (int i = 1; i <= n; ++i)
            labels << prefix + QString::number(i);
    };
    series("LBL_CEMENT", 3);
    series("LBL_WATER", 3);
    series("LBL_FLYASH", 3);
    series("LBL_SG", 4);
    series("LBL_BG", 4);
    series("LBL_AD", 10);
    c += hidden(labels);
    c += cb1Columns();
    c += hidden({"IN_CD_DCD"});
    return c;
}

// 출력 and ISU_DIV are present with width 0 rather than left out, so the code shared with the design
// form finds them here too.
QList<IssueListColumn> planColumns()
{
    QList<IssueListColumn> c = {
        {"", "", 20}, {"삭제", "삭제", 34}, {"출력", "", 0}, {"ISU_DIV", "발행", 0}, {"ISU_RP", "발송방법", 0}};
    c += orderColumns();
    c += materialColumns();
    c += QList<IssueListColumn>{{"WC", "W/C", 60}, {"REMARK", "비고", 200}};
    c += hidden(dayColumns());
    c.append({"거래처명", "거래처명", 0});
    c.append({"납품처명", "납품처명", 0});
    c += hidden({"PR_DIV", "PR_DIV2"});
    c += cb1Columns();
    return c;
}

// Columns hidden before the site's option is applied. A name added here also needs a word in
// IssueDay_ApplyOptionalColumns, or it stays hidden for good.
const char* const kOptionalCols[] = {"CON_GB", "B1", "B2", "B3", "AD1", "AD2", "AD3", "INFILD_TEL", "INFILD_NM", "WC"};

// Texts copied unchanged from the day's rows (those a list does not have are passed over).
const char* const kLoadedSame[] = {"ISU_RP",     "SPMEMO_DIV", "BP_DIV",  "RP_NM",      "ORD_NO",   "CUST_NM",
                                   "CUST_CD",    "FILD_NM",    "FILD_CD", "SERKE_NO",   "SERKE_CD", "ORD_QT",
                                   "B1",         "B2",         "B3",      "AD1",        "AD2",      "AD3",
                                   "INFILD_TEL", "INFILD_NM",  "REMARK",  "ISU_SQ",     "IN_DT",    "ISU_DT",
                                   "ORD_DT",     "SPMEMO",     "CHK",     "IN_CD_0001", "PR_DIV",   "PR_DIV2"};

// The slash stays when one part is missing, so a lone name gives "name/" and a lone code "/code",
// and the two remain distinguishable. Only when both are blank is the result empty.
QString joinedNameCode(const QString& name, const QString& code)
{
    return (name + code).trimmed().isEmpty() ? QString() : name + "/" + code;
}

QString oneDecimal(const QString& text)
{
    return FormatNumber(QStringLiteral("#0.0"), StrToFloatSafe(text));
}

} // namespace

// Built on the first call and kept for the whole run, so callers may hold the reference. The
// pasteAll pair makes IssueNotes_PasteAll set SPMEMO_DIV to "1" in every row that receives the
// memo.
const IssueDayKind& designFormDay()
{
    static const IssueDayKind k = [] {
        IssueDayKind d;
        d.columns = designFormColumns();
        d.planMatch = PlanNumberMatch::WholeCell;
        d.importRefreshesIssueDate = false;
        d.pasteAllColumn = QStringLiteral("SPMEMO_DIV");
        d.pasteAllValue = QStringLiteral("1");
        d.header = &dayHeader();
        return d;
    }();
    return k;
}

// A report counts as issued when it has a number and either an issue kind or a print mark. ISU_SQ
// "3" with both marks blank is not issued; with PR_DIV alone filled it is. The accessor lets the
// same rule serve any source that can give a text by column name.
bool isIssuedReport(const std::function<QString(const QString& column)>& value)
{
    return !value(QStringLiteral("ISU_SQ")).trimmed().isEmpty() &&
           (!value(QStringLiteral("ISU_DIV")).trimmed().isEmpty() ||
            !value(QStringLiteral("PR_DIV")).trimmed().isEmpty());
}

// Call this after the ISU_DIV cell has been emptied. The print mark alone would still make the
// report count as issued and block its deletion, so it is cleared too. True means that PR_DIV was
// changed; a title row, a row out of range, a filled ISU_DIV or an already empty PR_DIV gives
// false.
bool IssueDay_IssueTakenBack(QcGridModel& list, int row)
{
    if (row < list.fixedRows() || row >= list.rowCount() ||
        !Grid_GetCellByCol(list, QStringLiteral("ISU_DIV"), row).trimmed().isEmpty() ||
        Grid_GetCellByCol(list, QStringLiteral("PR_DIV"), row).isEmpty())
        return false;
    Grid_SetCellByCol(list, QStringLiteral("PR_DIV"), row, QString());
    return true;
}

// The check reads the stored rows, not the list, so an issue cancelled on screen but not yet saved
// still refuses the deletion. `day` must hold department, site, product and date in that order. No
// value is returned when none of the numbers belongs to an issued report.
std::optional<qcdb::RowsRefusal> issuedReportsDeleteRefusal(qcdb::QcDatabase& db, const QVariantList& day,
                                                            const QStringList& isuSqs)
{
    QList<qcdb::IssuedRecord> issued;
    for (const QString& isuSq : isuSqs) {
        const qcdb::RowSet rs =
            db.select("SELECT ISU_SQ, ORD_NO, RP_NM, CUST_NM, ORD_QT, ISU_DIV, ISU_DT, ISU_RP, PR_DIV FROM "
                      "QM_QCC_0008_DETAIL WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND IN_DT = ? AND "
                      "ISU_SQ = ?",
                      {day.value(0), day.value(1), day.value(2), day.value(3), isuSq});
        if (rs.isEmpty() || !isIssuedReport([&rs](const QString& c) { return rs.text(0, c); }))
            continue;
        const auto text = [&rs](const char* c) { return rs.text(0, QString::fromUtf8(c)).trimmed(); };
        QString name = QStringLiteral("예정NO ") + text("ORD_NO");
        // The addressee is preferred and the customer stands in when it is blank. Order 12 for
        // customer A with quantity 30 and no addressee reads "예정NO 12 A 30 m³".
        if (const QString to = text("RP_NM").isEmpty() ? text("CUST_NM") : text("RP_NM"); !to.isEmpty())
            name += u' ' + to;
        if (!text("ORD_QT").isEmpty())
            name += u' ' + text("ORD_QT") + QStringLiteral(" m³");
        // The issue kind can be blank here because a print mark is enough to count as issued; the
        // plain word is used then, and 출력함 is added at the end.
        QStringList how{text("ISU_DIV").isEmpty() ? QStringLiteral("발행") : text("ISU_DIV")};
        if (!text("ISU_DT").isEmpty())
            how << QStringLiteral("발행일자 ") + text("ISU_DT");
        if (!text("ISU_RP").isEmpty())
            how << QStringLiteral("발송 ") + text("ISU_RP");
        if (!text("PR_DIV").isEmpty())
            how << QStringLiteral("출력함");
        issued.append({name, {how.join(QStringLiteral(", "))}});
    }
    if (issued.isEmpty())
        return std::nullopt;
    return qcdb::issuedDeleteRefusal(QStringLiteral("발행된 현장배합표는 삭제하지 않았습니다."), issued,
                                     QStringLiteral("발행을 취소(발행 칸을 비움)하고 저장한 뒤 삭제하세요."));
}

// The empty first entry is what lets a user take an issue back, since a blank ISU_DIV no longer
// counts as an issue kind.
const QStringList& issueKindChoices()
{
    static const QStringList items{QString(), QStringLiteral("발행"), QStringLiteral("재발행")};
    return items;
}

const QStringList& issueSendChoices()
{
    static const QStringList items{QString(),
                                   QStringLiteral("방문"),
                                   QStringLiteral("FAX"),
                                   QStringLiteral("우송"),
                                   QStringLiteral("E-MAIL"),
                                   QStringLiteral("전산"),
                                   QStringLiteral("기타")};
    return items;
}

// marksWdiv restricts the calendar marks to detail rows with WDIV 2. No paste-all column is set,
// and the plan list has no SPMEMO_DIV column to receive one.
const IssueDayKind& planDay()
{
    static const IssueDayKind k = [] {
        IssueDayKind d;
        d.marksWdiv = QStringLiteral("2");
        d.columns = planColumns();
        d.planMatch = PlanNumberMatch::Integer;
        d.importRefreshesIssueDate = true;
        d.header = &planDayHeader();
        return d;
    }();
    return k;
}

// Column names and captions are kept apart: the names become the headers used for lookups, while
// the captions are only text in row 0. The list starts with one empty data row, the same minimum
// IssueDay_Fill keeps.
void IssueDay_LayoutList(QcGridModel& b, const IssueDayKind& kind)
{
    QStringList names;
    for (const IssueListColumn& c : kind.columns)
        names << c.name;
    b.beginUpdate();
    Grid_StdLook(b);
    b.setColCount(names.size());
    b.setRowCount(2);
    b.setFixedRows(1);
    b.setFixedCols(1);
    b.setColumnHeaders(names);
    for (int c = 0; c < names.size(); ++c) {
        const IssueListColumn& col = kind.columns[c];
        b.setCellText(c, 0, col.caption.isEmpty() ? col.name : col.caption);
        b.setColWidth(c, col.width);
        b.setAlignment(c, 0, Qt::AlignCenter);
    }
    b.setCellText(0, 0, QString());
    b.endUpdate();
}

// All optional columns are hidden first and then shown by word, so the result depends on the
// option alone and the call can be repeated. "결합재1, W/C" leaves only B1 at 160 and WC at 60
// visible among them; an empty option hides them all, and unknown words have no effect.
void IssueDay_ApplyOptionalColumns(QcGridModel& b, const QString& option138)
{
    for (const char* n : kOptionalCols)
        b.setColWidth(Grid_ColByName(b, QString::fromUtf8(n)), 0);
    auto show = [&](const char* name, int width) { b.setColWidth(Grid_ColByName(b, QString::fromUtf8(name)), width); };
    for (const QString& raw : option138.split(u',')) {
        const QString word = raw.trimmed();
        if (word == "결합재1")
            show("B1", 160);
        else if (word == "결합재2")
            show("B2", 160);
        else if (word == "결합재3")
            show("B3", 160);
        else if (word == "혼화제1")
            show("AD1", 160);
        else if (word == "혼화제2")
            show("AD2", 160);
        else if (word == "혼화제3")
            show("AD3", 160);
        else if (word == "콘크리트구분")
            show("CON_GB", 90);
        else if (word == "현장명") {
            // One word controls two columns: the site's telephone and its name.
            show("INFILD_TEL", 100);
            show("INFILD_NM", 180);
        } else if (word == "W/C")
            show("WC", 60);
    }
}

// A site without a row gives an empty text, which IssueDay_ApplyOptionalColumns takes as no
// optional columns.
QString IssueDay_OptionalColumnsOption(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd)
{
    const qcdb::RowSet rs =
        db.select("SELECT A.CFG_VAL FROM BSCONFIG_SITE A LEFT OUTER JOIN BSCONFIG B ON A.CFG_CD = B.CFG_CD "
                  "WHERE A.부문코드 = ? AND A.SUBSITE_CD = ? AND A.CFG_CD = ? LIMIT 1",
                  {buMunCode, subsiteCd, QStringLiteral("0000000138")});
    return rs.isEmpty() ? QString() : rs.text(0, "CFG_VAL");
}

// Both kinds keep their records in the same table, so a kind that sets marksWdiv needs the extra
// filter to leave out the other rows.
CalendarMarkSource IssueDay_MarkSource(const IssueDayKind& kind, const QString& buMunCode, const QString& subsiteCd)
{
    CalendarMarkSource s{QStringLiteral("QM_QCC_0008_DETAIL"),
                         QStringLiteral("IN_DT"),
                         {{QStringLiteral("부문코드"), buMunCode}, {QStringLiteral("SUBSITE_CD"), subsiteCd}}};
    if (!kind.marksWdiv.isEmpty())
        s.filters.append({QStringLiteral("WDIV"), kind.marksWdiv});
    return s;
}

IssueDayHeader IssueDay_ReadHeader(qcdb::QcDatabase& db, const IssueDayKey& key)
{
    IssueDayHeader h;
    const qcdb::RowSet rs =
        db.select("SELECT MER_CD, MER_NM, OPTION_CD FROM QM_QCC_0008 WHERE 부문코드 = ? AND SUBSITE_CD = ? "
                  "AND PRODUCT_CD = ? AND IN_DT = ?",
                  {key.buMunCode, key.subsiteCd, key.productCd, key.day});
    if (!rs.isEmpty()) {
        h.merCd = rs.text(0, "MER_CD");
        h.merNm = rs.text(0, "MER_NM");
        h.optionCd = rs.text(0, "OPTION_CD");
    }
    // This also covers a day that has no header row yet. The fallback is the site's first active
    // option by IN_CD; without an active one the code stays empty.
    if (h.optionCd.trimmed().isEmpty()) {
        const qcdb::RowSet active = db.select("SELECT OPTION_CD FROM QM_QCC_0007 WHERE 부문코드 = ? AND SUBSITE_CD = ? "
                                              "AND COALESCE(AYN, '') = 'Y' ORDER BY IN_CD",
                                              {key.buMunCode, key.subsiteCd});
        h.optionCd = active.isEmpty() ? QString() : active.text(0, "OPTION_CD");
    }
    return h;
}

// The list must already be laid out. The return value counts the records, not the list's rows: an
// empty day returns 0 although one blank row remains.
int IssueDay_Fill(qcdb::QcDatabase& db, const IssueDayKey& key, const qcdb::RowSet& rs, QcGridModel& b)
{
    // Rows are made afresh (a cleared row would keep its check boxes).
    b.beginUpdate();
    // Cutting the list to its title row first drops the old rows together with their check boxes.
    // Five records then give six rows.
    b.setRowCount(1);
    b.setRowCount(qMax(2, int(rs.size()) + 1));
    b.clearChangedMarks();
    const int cDel = Grid_ColByName(b, QStringLiteral("삭제"));
    const int cPrint = Grid_ColByName(b, QStringLiteral("출력"));
    // Columns by name once for the whole day (a day holds hundreds of rows of seventy columns).
    QHash<QString, int> colOf;
    const QStringList names = b.columnHeaders();
    // Running backwards lets the leftmost column win if a name occurs twice, because a later
    // insert overwrites an earlier one.
    for (int c = names.size() - 1; c >= 0; --c)
        colOf.insert(names[c], c);
    auto setCell = [&](const QString& col, int r, const QString& text) {
        const int c = colOf.value(col, -1);
        if (c >= 0)
            b.setCellText(c, r, text);
    };
    QHash<QString, FieldMixDesignMix> designs; // one read per design of the day
    for (int i = 0; i < rs.size(); ++i) {
        const int r = i + 1;
        auto text = [&](const char* c) { return rs.text(i, QString::fromUtf8(c)); };
        if (cDel >= 0)
            b.addCheckBox(cDel, r, false);
        if (cPrint >= 0)
            b.addCheckBox(cPrint, r, false);
        setCell("ISU_DIV", r, text("ISU_DIV"));
        setCell("OLD_ISU_DIV", r, text("ISU_DIV"));
        for (const char* c : kLoadedSame)
            setCell(QString::fromUtf8(c), r, text(c));
        const QString wc = text("WC").trimmed();
        // A blank value and the bare text "WC" both become "W/C"; other values are kept, trimmed.
        setCell("WC", r, wc.isEmpty() || wc == "WC" ? QStringLiteral("W/C") : wc);
        setCell("거래처명", r, joinedNameCode(text("CUST_NM"), text("CUST_CD")));
        setCell("납품처명", r, joinedNameCode(text("FILD_NM"), text("FILD_CD")));
        setCell("OPTION_CD", r, key.optionCd);
        setCell("배합비", r, text("BEAHAPBI"));
        setCell("WC1", r, oneDecimal(text("WC1")));
        setCell("SA", r, oneDecimal(text("SA")));
        // The mix code supplies the concrete kind and air standard only where the row's own text
        // is blank; a stored value wins.
        const TBeahapbi kind = Beahapbi_Parse(text("BEAHAPBI"));
        setCell("CON_GB", r, text("CON_GB").trimmed().isEmpty() ? kind.ConcreteKind : text("CON_GB"));
        setCell("AIR_GM", r, text("AIR_GM").trimmed().isEmpty() ? kind.AirStd : text("AIR_GM"));
        // The line break keeps number and code apart; without it "1" with "23" and "12" with "3"
        // would share a key. Designs that were not found are remembered as well, so they are not
        // read again for each row.
        const QString designKey = text("SERKE_NO") + u'\n' + text("SERKE_CD");
        auto it = designs.constFind(designKey);
        if (it == designs.constEnd())
            it = designs.insert(designKey, FieldMix_ReadDesign(db, {key.buMunCode, key.subsiteCd, key.productCd,
                                                                    text("SERKE_NO"), text("SERKE_CD")}));
        // A row whose design was not found keeps empty CB1 cells. The slot name links the
        // certificate's order to the position in the specified mix, which need not be the same.
        if (it->found) {
            for (int k = 0; k < kCertificateMaterials; ++k) {
                const QString slot = certificateColumnName(k);
                setCell("CB1_" + slot, r, it->specified[slotIndex(slot)]);
            }
        }
    }
    // Cleared again after the writing, so that the loaded values do not count as the user's
    // changes.
    b.clearChangedMarks();
    b.endUpdate();
    return int(rs.size());
}

// Lays out the save definition as a table: a row naming the procedure, followed by its parameters
// with the return value first. PARAM holds type and direction in one text, such as
// "ftString,pdInput". Only the update takes @AS_PROG_CD. The eleven entries and the title row make
// twelve rows, and earlier contents are dropped before they are written.
void IssueDay_SaveDefinition(QcGridModel& g, const QString& updateProc, const QString& deleteProc)
{
    const QList<QStringList> rows = {
        {"UPDATE_SP", updateProc, "", "", ""},
        {"UPDATE_PARAM", "Return_Value", "ftInteger,pdReturnValue", "0", "Null"},
        {"UPDATE_PARAM", "@MYXML", "ftMemo,pdInput", "", ""},
        {"UPDATE_PARAM", "@AS_PROG_CD", "ftString,pdInput", "20", "QCC_0008_01"},
        {"UPDATE_PARAM", "@RS_ERROR", "ftString,pdoutPut", "4", ""},
        {"UPDATE_PARAM", "@RS_MSG", "ftString,pdoutPut", "1000", ""},
        {"DELETE_SP", deleteProc, "", "", ""},
        {"DELETE_PARAM", "Return_Value", "ftInteger,pdReturnValue", "0", "Null"},
        {"DELETE_PARAM", "@MYXML", "ftMemo,pdInput", "", ""},
        {"DELETE_PARAM", "@RS_ERROR", "ftString,pdoutPut", "4", ""},
        {"DELETE_PARAM", "@RS_MSG", "ftString,pdoutPut", "1000", ""},
    };
    g.beginUpdate();
    g.setColCount(5);
    g.setFixedCols(0);
    g.setFixedRows(1);
    g.setRowCount(1);
    g.setRowCount(rows.size() + 1);
    const QStringList names{"WORK", "NAME", "PARAM", "SIZE", "VALUE"};
    g.setColumnHeaders(names);
    for (int c = 0; c < 5; ++c)
        g.setCellText(c, 0, names[c]);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 5; ++c)
            g.setCellText(c, r + 1, rows[r][c]);
    g.endUpdate();
}

// When there is nothing to copy, the clipboard text keeps its previous content and the result is
// false. Blankness is tested on the trimmed text, but the memo is copied with its spaces and line
// breaks.
bool IssueNotes_Copy(const QcGridModel& list, int row, QString& clipboard)
{
    if (row < list.fixedRows() || row >= list.rowCount())
        return false;
    const QString text = Grid_GetCellByCol(list, QStringLiteral("SPMEMO"), row);
    if (text.trimmed().isEmpty())
        return false;
    clipboard = text; // untrimmed
    return true;
}

// Replaces the row's memo and returns the row written, or an empty list when nothing was done. A
// blank clipboard never erases a memo. Unlike the paste into all rows, this leaves the kind's
// pasteAllColumn alone.
QList<int> IssueNotes_Paste(QcGridModel& list, int row, const QString& clipboard)
{
    if (clipboard.trimmed().isEmpty() || row < list.fixedRows() || row >= list.rowCount())
        return {};
    Grid_SetCellByCol(list, QStringLiteral("SPMEMO"), row, clipboard);
    return {row};
}

QList<int> IssueNotes_PasteAll(QcGridModel& list, const QString& clipboard, const IssueDayKind& kind)
{
    if (clipboard.trimmed().isEmpty())
        return {};
    QList<int> rows;
    for (int r = list.fixedRows(); r < list.rowCount(); ++r) {
        Grid_SetCellByCol(list, QStringLiteral("SPMEMO"), r, clipboard);
        // Only a kind that names a companion column gets it set along with the memo.
        if (!kind.pasteAllColumn.isEmpty())
            Grid_SetCellByCol(list, kind.pasteAllColumn, r, kind.pasteAllValue);
        rows << r;
    }
    return rows;
}

QList<int> IssueWc_CopyToAll(QcGridModel& list, int row, int currentCol)
{
    // The test for a negative column matters when the list has no WC column: a failed lookup and
    // no current column could otherwise compare equal.
    if (currentCol != Grid_ColByName(list, QStringLiteral("WC")) || currentCol < 0 || row < list.fixedRows() ||
        row >= list.rowCount())
        return {};
    // The value is read once before the loop, which also rewrites the source row and returns it
    // among the changed ones. A blank W/C is copied like any other value.
    const QString wc = Grid_GetCellByCol(list, QStringLiteral("WC"), row);
    QList<int> rows;
    for (int r = list.fixedRows(); r < list.rowCount(); ++r) {
        Grid_SetCellByCol(list, QStringLiteral("WC"), r, wc);
        rows << r;
    }
    return rows;
}

} // namespace fieldmix
