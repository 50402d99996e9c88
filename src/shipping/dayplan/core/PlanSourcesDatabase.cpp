/*
 * Describes the shipping databases an import can query and reads them. planAdaptersDatabase builds
 * one adapter per vendor, with its settings, statement, bound values and column mapping; most
 * start from ebisAdapter, whose column names are the aliases their statements return. The three
 * readers at the end differ only in how they open the connection; each then passes statementOf's
 * result to erpdb::readStatement. Where a vendor's mix or design number needs more than field
 * cleaning, a row hook rewrites the mapped row before it is merged. A statement's aliases, its
 * binds, the fields and the hook's column names depend on each other and have to change together.
 */
#include "erpdb/core/DatabaseSource.h"
#include "framework/core/DigitRules.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "qcdb/core/DbAlias.h"
#include "qcdb/core/IniFile.h"
#include "qcdb/core/QcDatabase.h"
#include "shipping/dayplan/core/PlanAdapters.h"

#include <QHash>
#include <cmath>

// The adapters of the vendors' shipping databases: reached through an alias of DBALIAS.ini (the site's own ODBC
// source or any other provider the file names), a SQL Server by host and catalog, or the Firebird file of the data
// module's Okyung_Database. Their statements bind the day and the codes; the codes and logins come from the site's
// settings file, never from the code.
namespace shipping {

namespace {

// These keys are also the names inside the bind patterns: "{CompanyCode}" is filled from kPlantKey
// and "{MainCompanyCode}" from kCompanyKey, so renaming a key means changing the patterns too.
const QString kAliasKey = QStringLiteral("DbAlias");
const QString kUserKey = QStringLiteral("DbUserName");
const QString kPassKey = QStringLiteral("DbPass");
const QString kHostKey = QStringLiteral("DbPath");
const QString kCatalogKey = QStringLiteral("DbName");
const QString kDriverKey = QStringLiteral("DbDriver");
const QString kPathKey = QStringLiteral("경로");
const QString kPlantKey = QStringLiteral("CompanyCode");
const QString kCompanyKey = QStringLiteral("MainCompanyCode");

// The tables and columns each adapter's statement relies on, named when the vendor's database lacks one.
const QHash<QString, QList<erpdb::SourceNeed>>& sourceNeeds()
{
    // Keyed by the adapter's handler name, so the spelling here must match the one set in
    // planAdaptersDatabase; a handler without an entry gets an empty list. A column added to a
    // statement belongs here too, as Prfct1 does for the SQL Server variant. The last entry names
    // just the two columns its "Select *" statement filters and sorts by.
    static const QHash<QString, QList<erpdb::SourceNeed>> needs{
        {QStringLiteral("TobenSanup_BtnClick"),
         {{"Vw_SmtPLMst",
           {"SMTPLNO", "CSTMNM", "CSTMSPNM", "BOMNO", "GSSYZ", "SMTPLQTT", "SMTQTT", "addmixnm", "CPNCD", "PLtCd",
            "SmtPLDyt"}}}},
        {QStringLiteral("TobenSanupSql_BtnClick"),
         {{"Vw_SmtPLMst",
           {"SMTPLNO", "CSTMNM", "CSTMSPNM", "BOMNO", "GSSYZ", "SMTPLQTT", "SMTQTT", "addmixnm", "CPNCD", "PLtCd",
            "SmtPLDyt", "Prfct1"}}}},
        {QStringLiteral("BedanSanup_BtnClick"),
         {{"Vw_SmtPL", {"CSTMNM", "CSTMSPNM", "BOMNO", "GSSYZ", "SMTPLQTT", "PLtCd", "SmtPLDyt", "SMTPLNO"}},
          {"Tb_Smt", {"SMTQTT", "PLtCd", "SmtPLDyt", "SMTPLNO", "DELFLG"}}}},
        {QStringLiteral("Buramix_BtnClick"),
         {{"r_chul_plan",
           {"vendor_name", "hyun_name", "chul_cd", "item_cd", "chul_plan_qty", "chul_qty", "chul_plan_date"}}}},
        {QStringLiteral("Mukaremi_BtnClick"),
         {{"sale_a5v", {"spec_code", "jumun_qty", "jumun_qty1", "frev_key", "comp_code", "jumun_key", "frev_date"}},
          {"CHUL_A2V", {"frev_key", "chulha_qty"}},
          {"sale_a3v", {"comp_code", "comp_name"}},
          {"sale_a4v", {"jumun_key", "jumun_name"}}}},
        {QStringLiteral("DehanSystem_BtnClick"),
         {{"RC_ISSU1",
           {"ISSU1_SEQNO", "ISSU1_CUSTNAME", "ISSU1_SPOTNAME", "ISSU1_MIXNO", "ISSU1_RMIXNO", "ISSU1_PRODID",
            "ISSU1_ISUQTY", "ISSU1_RELQTY", "ISSU1_RELDATE"}}}},
        {QStringLiteral("Okyung_BtnClick"), {{"r_suju", {"ilja", "seq"}}}},
    };
    return needs;
}

// Puts together what the three readers have in common. The source text is the reader's own name
// for where it reads: the alias, host and catalog, or the file path.
erpdb::SourceStatement statementOf(PlanImport& import, const QString& source)
{
    return {source, import.adapter.statement, import.bindValues(), sourceNeeds().value(import.adapter.handler)};
}

// A number in its shortest decimal form ("24", "2.5", "0").
QString shortest(double v)
{
    // Format 'g' drops trailing zeros and 15 digits hide binary rounding, so 240 / 10 gives "24"
    // and 245 / 10 gives "24.5".
    return QString::number(v, 'g', 15);
}

// 무카레미콘's size, strength and slump packed in one text ("2524015": 25, 240 tenths of a unit, 15 tenths of a cm).
QString mukaremiMixCode(const QString& markname)
{
    // "2524015" is cut into "25", "240" and "015" from position 4 on, of which only positions 5
    // and 6 are taken: "25", 240 / 10 = 24 and 15 * 10 = 150 give "25-24-150". That text has to
    // equal BEAHAPBI exactly for the design lookup to find it.
    return markname.mid(0, 2) + "-" + shortest(StrToFloatSafe(markname.mid(2, 3)) / 10) + "-" +
           shortest(StrToFloatSafe(markname.mid(5, 2)) * 10);
}

// The design code of a mix code among the QC mix designs of the reference design number; empty when none has it.
QString qcDesignCodeOfMix(PlanImport& import, const QString& mixCode)
{
    // Department, site and reference design number narrow the search, since the same mix text may
    // occur under others. When several rows match, the first one returned is used.
    const qcdb::RowSet rs =
        import.qc.select(" Select A.SERKE_NO, B.SERKE_CD, A.CON_GB, B.BEAHAPBI, B.WC As WC1, B.Sa As Sa "
                         " FROM QM_QCG_0001_TABLE B join QM_QCG_0001 A on A.IN_CD = B.IN_CD"
                         " WHERE (B.부문코드 = ?) AND (B.SUBSITE_CD = ?) AND (B.SERKE_NO = ?) AND (B.BEAHAPBI = ?)",
                         {import.ctx.buMunCode, import.ctx.siteCode, import.ctx.referenceDesignNo, mixCode});
    return rs.isEmpty() ? QString() : rs.text(0, "SERKE_CD");
}

// Replaces both the design code and the mix code of the mapped row. Returning false without a
// message skips just this row, as for water; returning false with a message ends the import.
bool mukaremiRow(PlanImport& import, const erpdb::SourceTable& table, int row, DayPlanImportRow& out, QString* message)
{
    const QString markname = table.value(row, table.column("Markname"));
    const QString upper = markname.toUpper();
    QString mix;
    // Any "M", in either case, marks mortar, and the last character becomes its ratio: a name
    // ending in "3" gives "몰탈 1:3". Mortar therefore never reaches the fixed-position cutting
    // below.
    if (upper.contains('M'))
        mix = QStringLiteral("몰탈 1:") + markname.right(1);
    else if (upper.contains(QStringLiteral("WATER")))
        return false; // water alone is no concrete delivery
    else
        mix = mukaremiMixCode(markname.trimmed());
    // A mix with no QC design is not an error: the row goes on with an empty design code and keeps
    // its mix text.
    const QString design = qcDesignCodeOfMix(import, mix);
    // The plan's design picker starts from the last mix an import met.
    IniFile ini(IniPath + QStringLiteral("출하예정표(레미콘).ini"));
    // Each accepted row overwrites the same two keys, so after the import they hold the last row's
    // design and mix. An empty design is written as well, which clears the one left by the row
    // before.
    const QString section = QStringLiteral("예정가져오기");
    if (!ini.writeString(section, QStringLiteral("규격"), design) ||
        !ini.writeString(section, QStringLiteral("규격명"), mix)) {
        *message = ini.fileName() + QStringLiteral(" 파일에 쓸수 없습니다.");
        return false;
    }
    out.designCode = design;
    out.mixCode = mix;
    return true;
}

// 대한시스템's mix name: size, strength and slump in two characters each ("252415" is 25-24-150).
QString dehanMixCode(const QString& markName)
{
    // The first two parts are copied as text, so a leading zero stays; only the last is
    // calculated, 15 * 10 = 150, and rounded to a whole number.
    return markName.mid(0, 2) + "-" + markName.mid(2, 2) + "-" +
           QString::number(std::llround(StrToFloatSafe(markName.mid(4, 2)) * 10));
}

// The second mix number wins when it is not zero: "12" and "0" give "12", while "12" and "34.0"
// give "34". The column names are the aliases of this adapter's statement.
bool dehanRow(PlanImport&, const erpdb::SourceTable& table, int row, DayPlanImportRow& out, QString*)
{
    QString design = table.value(row, table.column("markNum")).trimmed();
    const QString second = table.value(row, table.column("Marknum2"));
    if (StrToFloatSafe(second) != 0)
        design = second.trimmed();
    out.designCode = planDesignCode(design);
    out.mixCode = dehanMixCode(table.value(row, table.column("MarkName")));
    return true;
}

// A plant that numbers its mixes twice keeps the second number where it has one.
bool okyungRow(PlanImport&, const erpdb::SourceTable& table, int row, DayPlanImportRow& out, QString*)
{
    // The statement selects whatever columns the table has, so this one may be absent; the index
    // is then negative and the mapped remi_code stays.
    const int second = table.column("remi_code1");
    if (second >= 0) {
        const QString code = planDesignCode(table.value(row, second));
        // planDesignCode turns an empty or non-numeric text into "0", so "0" here means no second
        // number and must not overwrite the first.
        if (code != "0")
            out.designCode = code;
    }
    return true;
}

// PlanField::steps is a bit mask, so steps are combined with |. With kDesign, " 12.0 " is trimmed
// and then written as "12".
const unsigned kTrim = PlanStep::Trim;
const unsigned kDesign = PlanStep::Trim | PlanStep::DesignCode;

// The common starting point: customer, site, design number and both quantities under the shared
// aliases. Callers override the fields where their statement differs; quantities pass on
// uncleaned.
PlanAdapter ebisAdapter(const QString& optionValue, const QString& handler, PlanSourceKind kind)
{
    PlanAdapter a;
    a.optionValue = optionValue;
    a.handler = handler;
    a.kind = kind;
    a.customer = {"Panmeacher", kTrim};
    a.site = {"Nappumcher", kTrim};
    a.designCode = {"markNum", kDesign};
    a.planned = {"FUTUREYANG", 0};
    a.shipped = {"ChulhaYang", 0};
    return a;
}

} // namespace

QList<PlanAdapter> planAdaptersDatabase()
{
    QList<PlanAdapter> out;
    // Kept apart from its ORDER BY so that the SQL Server variant can add a condition between the
    // two.
    const QString tobenSelect =
        " select SMTPLNO AS ORD_NO, CSTMNM as Panmeacher, CSTMSPNM as Nappumcher, BOMNO as markNum, GSSYZ as "
        "MarkName, SMTPLQTT as FUTUREYANG , SMTQTT as ChulhaYang, addmixnm from Vw_SmtPLMst"
        " where CPNCD = ? and PLtCd = ? and SmtPLDyt = ?";
    const QString tobenOrder = " order by SMTPLNO, CSTMNM, CSTMSPNM, BOMNO";
    {
        PlanAdapter a = ebisAdapter(QStringLiteral("토벤산업"), "TobenSanup_BtnClick", PlanSourceKind::AliasDatabase);
        a.settings = {{kAliasKey, "EBIS"}, {kUserKey, ""}, {kPassKey, ""}, {kPlantKey, ""}, {kCompanyKey, ""}};
        a.requiredKeys = {kPlantKey, kCompanyKey};
        a.statement = tobenSelect + tobenOrder;
        // Binds fill the placeholders by position: CPNCD takes the main company, PLtCd the plant
        // and SmtPLDyt the day. Swapping the two codes would still run but select other rows.
        a.binds = {"{MainCompanyCode}", "{CompanyCode}", "{YYYYMMDD}"};
        a.planNo = {"ORD_NO", kTrim};
        a.binder1 = {"addmixnm", 0};
        out << a;
    }
    {
        PlanAdapter a =
            ebisAdapter(QStringLiteral("토벤산업(MSSQL)"), "TobenSanupSql_BtnClick", PlanSourceKind::SqlServer);
        // The driver alone is marked as a read default, so a settings file that lacks DbDriver
        // still yields one; the other keys then read as empty, and the required ones stop the
        // import.
        a.settings = {{kHostKey, ""},
                      {kCatalogKey, ""},
                      {kUserKey, ""},
                      {kPassKey, ""},
                      {kPlantKey, ""},
                      {kCompanyKey, ""},
                      {kDriverKey, erpdb::kDefaultSqlServerDriver, true}};
        a.requiredKeys = {kHostKey, kCatalogKey, kPlantKey, kCompanyKey};
        a.statement = tobenSelect + " and Prfct1 = ?" + tobenOrder;
        // "01" holds no {…} pattern, so it is bound as it stands to the added Prfct1 condition.
        a.binds = {"{MainCompanyCode}", "{CompanyCode}", "{YYYYMMDD}", "01"};
        a.planNo = {"ORD_NO", kTrim};
        a.binder1 = {"addmixnm", 0};
        out << a;
    }
    {
        PlanAdapter a = ebisAdapter(QStringLiteral("베단"), "BedanSanup_BtnClick", PlanSourceKind::AliasDatabase);
        a.settings = {{kAliasKey, "EBIS"}, {kUserKey, ""}, {kPassKey, ""}, {kPlantKey, ""}};
        a.requiredKeys = {kPlantKey};
        // Shipments are summed per plan line: two of 6 against a planned 30 give one row with 30
        // and 12. Each selected column that is not summed has to appear in GROUP BY as well.
        a.statement = " select v.CSTMNM as Panmeacher, v.CSTMSPNM as Nappumcher, v.BOMNO as markNum, v.GSSYZ as "
                      "MarkName, v.SMTPLQTT as FUTUREYANG, "
                      "  sum(t.SMTQTT) as ChulhaYang "
                      "  from Vw_SmtPL v join Tb_Smt t on "
                      " v.PLtCd = t.PLtCd and  v.SmtPLDyt = t.SmtPLDyt and v.SMTPLNO = t.SMTPLNO and  t.DELFLG = ? "
                      " where v.PLtCd = ? and  v.SmtPLDyt = ?"
                      " group by v.CSTMNM, v.CSTMSPNM, v.BOMNO, v.GSSYZ, v.SMTPLQTT"
                      " order by v.CSTMNM, v.CSTMSPNM, v.BOMNO";
        // "N" comes first because the DELFLG placeholder sits in the join, ahead of those in
        // WHERE.
        a.binds = {"N", "{CompanyCode}", "{YYYYMMDD}"};
        out << a;
    }
    {
        PlanAdapter a = ebisAdapter(QStringLiteral("부란하이믹스"), "Buramix_BtnClick", PlanSourceKind::AliasDatabase);
        a.settings = {{kAliasKey, ""}, {kUserKey, ""}, {kPassKey, ""}};
        // The alias has no default here, so the site has to name one before the import can run.
        a.requiredKeys = {kAliasKey};
        a.statement = " select vendor_name as Panmeacher, hyun_name as Nappumcher,  chul_cd as MarkNum, item_cd as "
                      "Markname, chul_plan_qty as FUTUREYANG, chul_qty as Chulhayang  from r_chul_plan "
                      " where chul_plan_date = ?";
        a.binds = {"{YYYYMMDD}"};
        // This statement spells its aliases MarkNum and Chulhayang, and the two overridden fields
        // follow that spelling.
        a.designCode = {"MarkNum", PlanStep::DesignCode};
        a.shipped = {"Chulhayang", 0};
        out << a;
    }
    {
        // The left joins keep an order of the day even when it has no shipment, customer or site
        // row. COALESCE lets one missing quantity count as 0, so 5 and NULL give 5 instead of
        // NULL.
        PlanAdapter a = ebisAdapter(QStringLiteral("무카레미콘"), "Mukaremi_BtnClick", PlanSourceKind::AliasDatabase);
        a.settings = {{kAliasKey, "erpjob"}, {kUserKey, ""}, {kPassKey, ""}};
        // COALESCE: ISNULL's meaning on every server the alias may name.
        a.statement = " select g.comp_name as Panmeacher, j.jumun_name as Nappumcher,  y.spec_code as Markname, "
                      "COALESCE(y.jumun_qty,0.0)+COALESCE(y.jumun_qty1,0.0) as FUTUREYANG, c.chulha_qty as "
                      "Chulhayang  from sale_a5v y  left join  CHUL_A2V c on y.frev_key = c.frev_key  left join "
                      "sale_a3v g on y.comp_code = g.comp_code  left join sale_a4v j on y.jumun_key = j.jumun_key  "
                      "where y.frev_date = ?";
        a.binds = {"{YYYYMMDD}"};
        // Clears the inherited markNum field, a column this statement does not return; mukaremiRow
        // finds the design code through the mix text.
        a.designCode = {};
        a.shipped = {"Chulhayang", 0};
        a.rowHook = mukaremiRow;
        out << a;
    }
    {
        PlanAdapter a = ebisAdapter(QStringLiteral("대한시스템"), "DehanSystem_BtnClick", PlanSourceKind::SqlServer);
        a.settings = {{kHostKey, ""},
                      {kCatalogKey, ""},
                      {kUserKey, ""},
                      {kPassKey, ""},
                      {kDriverKey, erpdb::kDefaultSqlServerDriver, true}};
        a.requiredKeys = {kHostKey, kCatalogKey};
        a.statement = " select ISSU1_SEQNO AS ORD_NO, ISSU1_CUSTNAME as Panmeacher, ISSU1_SPOTNAME as Nappumcher, "
                      "ISSU1_MIXNO as markNum, ISSU1_RMIXNO as Marknum2, ISSU1_PRODID as MarkName, ISSU1_ISUQTY as "
                      "FUTUREYANG , ISSU1_RELQTY as ChulhaYang from RC_ISSU1"
                      " where ISSU1_RELDATE = ?"
                      " order by ISSU1_SEQNO, ISSU1_CUSTNAME, ISSU1_SPOTNAME, ISSU1_MIXNO";
        a.binds = {"{YYYYMMDD}"};
        // Left empty because dehanRow chooses between markNum and Marknum2 itself.
        a.designCode = {};
        a.planNo = {"ORD_NO", kTrim};
        a.rowHook = dehanRow;
        out << a;
    }
    {
        // Built without ebisAdapter, because "Select *" returns the table's own column names
        // instead of the shared aliases.
        PlanAdapter a;
        a.optionValue = QStringLiteral("오경정보(파이어버드)");
        a.handler = "Okyung_BtnClick";
        a.kind = PlanSourceKind::Firebird;
        a.settings = {{kPathKey, ""}};
        a.requiredKeys = {kPathKey};
        a.statement = "Select * From r_suju Where ilja = ? ORDER BY seq";
        // The day is bound with dashes here, unlike the eight-digit form the other statements use.
        a.binds = {"{YYYY-MM-DD}"};
        a.customer = {"v_inout", kTrim};
        a.site = {"v_station", kTrim};
        a.designCode = {"remi_code", PlanStep::DesignCode};
        a.planned = {"order_m3", 0};
        a.shipped = {"v_outorder", 0};
        a.planNo = {"SEQ", 0};
        a.rowHook = okyungRow;
        out << a;
    }
    return out;
}

erpdb::SourceRead planReadAliasDatabase(PlanImport& import)
{
    const QString alias = import.settings.value(kAliasKey);
    const qcdb::DbAliasFile file(TERPSetData::aliasFilePath());
    QString error;
    // The login comes from the site's settings and is handed over along with the alias; if the
    // source does not open, the error goes back with an empty table and nothing is queried.
    auto db =
        erpdb::openAliasSource(file, alias, import.settings.value(kUserKey), import.settings.value(kPassKey), &error);
    if (!db)
        return {{}, error};
    return erpdb::readStatement(*db, statementOf(import, alias));
}

erpdb::SourceRead planReadSqlServer(PlanImport& import)
{
    // The values are matched to the struct's members by position, so their order must stay driver,
    // host, catalog, user, password.
    const erpdb::SqlServerSource server{import.settings.value(kDriverKey), import.settings.value(kHostKey),
                                        import.settings.value(kCatalogKey), import.settings.value(kUserKey),
                                        import.settings.value(kPassKey)};
    QString error;
    auto db = erpdb::openSqlServer(server, &error);
    if (!db)
        return {{}, error};
    // The source is named by host and catalog only, which keeps the login out of that name.
    return erpdb::readStatement(*db, statementOf(import, server.host.trimmed() + "/" + server.catalog.trimmed()));
}

erpdb::SourceRead planReadFirebird(PlanImport& import)
{
    // The import's own data module comes first and the application's instance is the fallback;
    // with neither there is no Firebird connection to use.
    TERPSetData* dm = import.dm ? import.dm : TERPSetData::instance();
    if (!dm)
        return {{}, QStringLiteral("데이타 모듈이 없어 %1 자료를 가져올수 없습니다.").arg(import.adapter.handler)};
    QString message;
    const QString path = import.settings.value(kPathKey);
    // The path has to be set before db() is read, since Okyung_Database belongs to the data module
    // and is not opened freshly for this import.
    if (!dm->SetInterBaseAliasPath(dm->Okyung_Database, QStringLiteral("tarvo_Okyung"), path, &message))
        return {{}, message};
    return erpdb::readStatement(dm->Okyung_Database.db(), statementOf(import, path));
}

} // namespace shipping
