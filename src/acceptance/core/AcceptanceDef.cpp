/*
 * Builds the constant definitions that tell the shared acceptance forms which table, header cells,
 * labels, report files and certificate rules a member works with. The aggregate members are filled
 * directly, while the cement members start from makeCement, and the materials and waters refine
 * that through makeMaterial and makeWater. A later layer assigns over what an earlier one set, so
 * the order of assignments decides the final value. A public accessor builds its definition on the
 * first call and then hands out the same const object, and the lookups at the end search those
 * objects by program or table name.
 */
#include "acceptance/core/AcceptanceDef.h"
#include "acceptance/core/CementCertificate.h"

namespace {

// A function rather than a list of the file: a definition may be built while other files are still initialised.
QStringList carryOverItems()
{
    // Both aggregate members take this list. The alkali item keeps the spelling 알카리 used for item
    // names in sections() and the site orders, while the section key is spelled 알칼리.
    return {QStringLiteral("겉모양(골재)"), QStringLiteral("알카리골재반응(골재-부순골재)"),
            QStringLiteral("유기불순물(골재)")};
}

// Labels of the header's first twenty cells, alike in both members.
const char* const kLabels[] = {"자 재 명",     "종    류",   "제조자명", "생산공장",     "로트번호",
                               "로트크기",     "시료채취",   "비    고", "검사일자",     "검 사 자",
                               "관련규격",     "로트판정",   "시험코드", "자재종류코드", "규격코드",
                               "자재그룹코드", "자재그룹명", "입도판정", "거래처코드",   "납품처코드"};

// Labels pair with header names by position, so an entry moved in kLabels must move in the
// members' name lists as well.
QStringList headerLabels()
{
    QStringList out;
    for (const char* l : kLabels)
        out << QString::fromUtf8(l);
    return out;
}

// The header runs down four rows of every other column; labels left of the first cells.
QList<FieldLayout> headerOf(const QStringList& names, int labelled = int(std::size(kLabels)))
{
    // Name i lands in column 1 + 2 * (i / 4), row i % 4: the sixth name, i = 5, goes to column 3,
    // row 1. The even columns between are left for the labels. Names past the labelled count get a
    // cell but no label.
    return recordLayout::headerFields(names, 1, 0, 4, 2, headerLabels().mid(0, labelled));
}

// The header's columns: the first six shown (labels 80 wide, values 150; an aggregate's grade, which names its group as
// well, 170), the code cells' columns hidden.
QList<int> headerWidths(int columns, bool aggregate)
{
    QList<int> widths;
    // The hidden columns are tested first, then the wide grade column, then label against value.
    // An aggregate header of 14 columns gives 80, 170, 80, 150, 80, 150 and eight zeros.
    for (int col = 0; col < columns; ++col)
        widths << (col >= 6 ? 0 : col == 1 && aggregate ? 170 : col % 2 == 0 ? 80 : 150);
    return widths;
}

// Lists the certificate sections with the item names that feed them. Only the density and
// absorption items carry the size in their name, as in 흡수율(잔골재) against 흡수율(굵은골재); the other names
// are the same for both kinds where both use them.
QList<CertificateSection> sections(AggregateKind kind)
{
    const bool fine = kind == AggregateKind::Fine;
    const QString size = fine ? QStringLiteral("(잔골재)") : QStringLiteral("(굵은골재)");
    QList<CertificateSection> s = {
        {"밀도및흡수율", {"절대건조밀도" + size, "표건상태밀도" + size, "진밀도" + size, "흡수율" + size}},
        {"단위용적질량", {"단위용적질량KG/L(골재)"}, fine},
        {"0.08mm", {"0.08mm체통과량(골재)"}},
        {"입자모양판정실적률", {"입형실적률(부순골재)"}},
        {"안정성", {"안정성(골재)"}},
        {"알칼리골재반응", {"알카리골재반응(골재-부순골재)"}},
        {"경량편", {"석탄및갈탄(골재)"}},
        {"연한석편", {"연한석편(골재)"}},
        {"점토덩어리", {"점토덩어리(골재)"}},
    };
    // The sections that belong to one kind go at the end, giving eleven for fine aggregate and ten
    // for coarse.
    if (fine) {
        s << CertificateSection{"염분", {"염화물량(골재)"}} << CertificateSection{"유기불순물", {"유기불순물(골재)"}};
    } else {
        s << CertificateSection{"마모감량", {"마모율(굵은골재)"}};
    }
    return s;
}

// The header names of the members whose cells are named after the table's fields.
HeaderNames fieldNamedHeader()
{
    // Coarse aggregate and the cement members start from these names. The lot decision is not set
    // here because its cell is called LOT_DECISION in one header and DECISION in the other;
    // makeCement fills it in.
    HeaderNames h;
    h.materialKind = QStringLiteral("MITEMG_NM");
    h.itemCd = QStringLiteral("ITEM_CD");
    h.lotNo = QStringLiteral("LOTNO");
    h.lotSize = QStringLiteral("LOTSIZE");
    h.remark = QStringLiteral("REMARK");
    h.inspectionDate = QStringLiteral("INSPT_DT");
    h.grading = QStringLiteral("IPDO_DECISION");
    h.recordCode = QStringLiteral("IN_CD");
    return h;
}

// Fine aggregate names most of its header cells in Korean, so it needs the cell-to-field pairs and
// its own header names, where the coarse member can use the field names directly.
AcceptanceDef makeFine()
{
    AcceptanceDef d;
    d.programId = QStringLiteral("QC0_0001_01");
    d.table = QStringLiteral("QM_QC0_0001");
    d.title = QStringLiteral("잔골재인수검사");
    d.kind = AggregateKind::Fine;
    d.optionSuffix = QStringLiteral("(잔골재인수검사)");
    // The first two cells answer to their label texts as well.
    d.headerGrid.fields =
        headerOf({"자재종류", "규격명",       "제조자명",   "생산공장", "로트번호",    "로트크기",   "시료채취",
                  "비고",     "검사일자",     "검사자",     "관련규격", "로트판정",    "시험코드",   "자재종류코드",
                  "규격코드", "자재그룹코드", "자재그룹명", "입도판정", "거래처코드",  "납품처코드", "MAKER",
                  "MAKEFA",   "ITEM_NM",      "MER_CD",     "INSPTER",  "JORIP_VALUE", "COPY_IN_CD"});
    // Column 1, rows 0 and 1 are the places headerOf already gave to 자재종류 and 규격명, so these two
    // entries add second names and no new cells.
    d.headerGrid.fields << recordLayout::headerField(QStringLiteral("자 재 명"), 1, 0)
                        << recordLayout::headerField(QStringLiteral("종    류"), 1, 1);
    // The 27 names fill seven value columns, the last being column 13, hence 14 columns with their
    // labels. A 29th name would need two more columns.
    d.headerGrid.colWidths = headerWidths(14, true);
    // Only cells whose name differs from the table field are paired. Others, such as 제조자명 or
    // MAKER, pass through fieldOfCell and cellOfField unchanged.
    d.cellFields = {{"자재종류", "MITEMG_NM"},     {"로트번호", "LOTNO"},        {"로트크기", "LOTSIZE"},
                    {"시료채취", "COLT_DT"},       {"비고", "REMARK"},           {"검사일자", "INSPT_DT"},
                    {"로트판정", "LOT_DECISION"},  {"시험코드", "IN_CD"},        {"자재종류코드", "MITEMG_CD"},
                    {"규격코드", "ITEM_CD"},       {"자재그룹코드", "ITEMG_CD"}, {"자재그룹명", "ITEMG_NM"},
                    {"입도판정", "IPDO_DECISION"}, {"거래처코드", "CUST_CD"},    {"납품처코드", "FILD_CD"}};
    // These must be the cell names given in the header list above, not the table fields.
    d.header.materialKind = QStringLiteral("자재종류");
    d.header.itemCd = QStringLiteral("규격코드");
    d.header.lotNo = QStringLiteral("로트번호");
    d.header.lotSize = QStringLiteral("로트크기");
    d.header.remark = QStringLiteral("비고");
    d.header.inspectionDate = QStringLiteral("검사일자");
    d.header.grading = QStringLiteral("입도판정");
    d.header.recordCode = QStringLiteral("시험코드");
    // The two judging switches are set the opposite way round in the coarse member.
    d.judge.organicColour = true;
    d.judge.alkaliAsText = false;
    // Handed to RelatedStandard together with the default standard; the coarse member passes 6
    // instead of 7.
    d.standardRows = 7;
    d.defaultStandard = QStringLiteral("KS F 2526");
    d.carryOver = carryOverItems();
    d.reportFile = QStringLiteral("잔골재인수검사시험.fr3");
    d.printLayoutName = QStringLiteral("레미콘잔골재인수검사");
    d.certificateCrushed = QStringLiteral("레미콘종합출력부순모래.fr3");
    d.certificateNatural = QStringLiteral("레미콘종합출력천연모래.fr3");
    d.certificateLayout = QStringLiteral("레미콘잔골재인수검사종합출력");
    d.sections = sections(d.kind);
    // The four density items open the order for every material kind below, so they are written
    // once and joined in front.
    const QStringList density = {"절대건조밀도(잔골재)", "표건상태밀도(잔골재)", "진밀도(잔골재)", "흡수율(잔골재)"};
    // Keyed by material kind. Recycled aggregate (순환골재) has an order here, though
    // certificateTemplate returns no template for that kind.
    d.siteOrder = {
        {"콘크리트용 부순골재", density + QStringList{"조립률(골재)", "0.08mm체통과량(골재)", "입형실적률(부순골재)",
                                                      "안정성(골재)", "알카리골재반응(골재-부순골재)"}},
        {"콘크리트용 골재", density + QStringList{"조립률(골재)", "점토덩어리(골재)", "0.08mm체통과량(골재)",
                                                  "유기불순물(골재)", "염화물량(골재)", "안정성(골재)"}},
        {"콘크리트용 순환골재",
         density + QStringList{"실적률(골재)", "0.08mm체통과량(골재)", "점토덩어리(골재)",
                               "이물질함유량유기이물질순환골재", "이물질함유량무기이물질순환골재",
                               "알카리골재반응(골재-부순골재)", "안정성(골재)"}},
    };
    return d;
}

// Coarse aggregate names its cells after the table fields, so cellFields is not filled and both
// name lookups return what they are given. The sieve and item grids are switched to field names
// too.
AcceptanceDef makeCoarse()
{
    AcceptanceDef d;
    d.programId = QStringLiteral("QC0_0014_01");
    d.table = QStringLiteral("QM_QC0_0014");
    d.title = QStringLiteral("굵은골재인수검사");
    d.kind = AggregateKind::Coarse;
    d.optionSuffix = QStringLiteral("(굵은골재인수검사)");
    d.headerGrid.fields = headerOf(
        {"MITEMG_NM",  "규격명",        "제조자명", "생산공장",     "LOTNO",   "LOTSIZE",     "COLT_DT",   "REMARK",
         "INSPT_DT",   "검사자",        "관련규격", "LOT_DECISION", "IN_CD",   "MITEMG_CD",   "ITEM_CD",   "ITEMG_CD",
         "ITEMG_NM",   "IPDO_DECISION", "CUST_CD",  "FILD_CD",      "MAKER",   "MAKEFA",      "ITEM_NM",   "부문코드",
         "SUBSITE_CD", "PRODUCT_CD",    "SPMEMO",   "MER_CD",       "INSPTER", "JORIP_VALUE", "COPY_IN_CD"});
    // With 31 names the last value column is column 15, so the grid takes 16 columns against the
    // fine member's 14.
    d.headerGrid.colWidths = headerWidths(16, true);
    d.header = fieldNamedHeader();
    d.sieve = SieveGridNames::fieldNames();
    d.items = ItemGridNames::fieldNames();
    d.judge.organicColour = false;
    d.judge.alkaliAsText = true;
    d.standardRows = 6;
    d.defaultStandard = QStringLiteral("KS F 2527");
    d.carryOver = carryOverItems();
    d.reportFile = QStringLiteral("굵은골재인수검사시험.fr3");
    d.printLayoutName = QStringLiteral("레미콘굵은골재인수검사");
    // Replaces the mixed-case Send_Print set by the constructor.
    d.externalMenuName = QStringLiteral("SEND_PRINT");
    d.certificateCrushed = QStringLiteral("레미콘종합출력굵은골재부순골재.fr3");
    d.certificateNatural = QStringLiteral("레미콘종합출력굵은골재천연골재.fr3");
    d.certificateLayout = QStringLiteral("레미콘굵은골재인수검사종합출력");
    d.sections = sections(d.kind);
    const QStringList density = {"절대건조밀도(굵은골재)", "표건상태밀도(굵은골재)", "진밀도(굵은골재)",
                                 "흡수율(굵은골재)"};
    // Two kinds only: unlike the fine member, there is no order for recycled aggregate.
    d.siteOrder = {
        {"콘크리트용 부순골재",
         density + QStringList{"조립률(골재)", "0.08mm체통과량(골재)", "입형실적률(부순골재)", "안정성(골재)",
                               "마모율(굵은골재)", "알카리골재반응(골재-부순골재)"}},
        {"콘크리트용 골재", density + QStringList{"조립률(골재)", "점토덩어리(골재)", "0.08mm체통과량(골재)",
                                                  "석탄및갈탄(골재)", "안정성(골재)", "마모율(굵은골재)"}},
    };
    return d;
}

// Portland, slag and fly-ash cement: one header layout, three typed trials per item, names and member data.
AcceptanceDef makeCement(const QString& number, const QString& title, const QString& material, const QString& printName,
                         BuiltinTable builtin)
{
    // The number makes both identifiers: "0029" gives program QC0_0029_01 and table QM_QC0_0029.
    // It must therefore keep its leading zeros.
    AcceptanceDef d;
    d.body = AcceptanceBody::Cement;
    d.programId = "QC0_" + number + "_01";
    d.table = "QM_QC0_" + number;
    d.title = title;
    d.optionSuffix = "(" + material + ")";
    // Only the shown cells are labelled.
    d.headerGrid.fields =
        headerOf({"MITEMG_NM",  "규격명",     "제조자명", "생산공장", "LOTNO", "LOTSIZE",   "COLT_DT", "REMARK",
                  "INSPT_DT",   "검사자",     "관련규격", "DECISION", "IN_CD", "MITEMG_CD", "ITEM_CD", "ITEM_NM",
                  "ITEMG_CD",   "ITEMG_NM",   "CUST_CD",  "FILD_CD",  "MAKER", "MAKEFA",    "V_DIV",   "부문코드",
                  "SUBSITE_CD", "PRODUCT_CD", "SPMEMO",   "INSPTER",  "MER_CD"},
                 12);
    // The 29 names also end in column 15. The aggregate flag is off, so the grade column stays at
    // 150.
    d.headerGrid.colWidths = headerWidths(16, false);
    d.header = fieldNamedHeader();
    // This header has no IPDO_DECISION cell, so the grading name taken from the shared set is
    // removed, and the decision is pointed at the DECISION cell.
    d.header.grading.clear();
    d.header.lotDecision = QStringLiteral("DECISION");
    d.items = ItemGridNames::fieldNames();
    d.reportFile = QStringLiteral("시멘트인수검사시험토탈.fr3");
    d.printLayoutName = printName;
    // A reference, so the settings below go into the definition being returned.
    CementMember& m = d.cement;
    m.builtin = builtin;
    m.printName = printName;
    // Only Portland and slag cement pass a built-in table and get these three switches. The other
    // callers pass None and keep the defaults of CementMember.
    if (builtin != BuiltinTable::None) {
        m.timeTrials = true;
        m.commitRecalc = true;
        m.dateFromSource = true;
    }
    return d;
}

// Portland is the one member with other items, and they are switched on twice: once for the item
// grid's data and once for the certificate.
AcceptanceDef makePortland()
{
    AcceptanceDef d = makeCement("0029", "시멘트포틀랜드인수검사", "시멘트포틀랜드인수검사",
                                 "레미콘포틀랜드시멘트인수검사", BuiltinTable::Portland);
    d.defaultStandard = QStringLiteral("KS L 5201");
    d.cement.otherItems = true;
    d.cement.nameWidth = 240;
    d.cement.unitWidth = 60;
    d.cement.certificate.titleRowsApart = true;
    d.cement.certificate.otherItems = true;
    return d;
}

// Differs from Portland in its table and standard, and is the only member that reloads on a header
// edit.
AcceptanceDef makeSlag()
{
    AcceptanceDef d = makeCement("0030", "시멘트고로슬래그인수검사", "시멘트고로슬래그인수검사",
                                 "레미콘고로슬래그시멘트인수검사", BuiltinTable::Slag);
    d.defaultStandard = QStringLiteral("KS L 5210");
    d.cement.reloadOnHeaderEdit = true;
    return d;
}

// Passes no built-in table, so the time trial, recalculation and source date switches stay at
// their defaults. No default standard is set either.
AcceptanceDef makeFlyAsh()
{
    AcceptanceDef d = makeCement("0031", "시멘트플라이애시인수검사", "시멘트플라이애시인수검사",
                                 "레미콘플라이애시시멘트인수검사", BuiltinTable::None);
    // makePozzolan sets these same four rules, the soundness one through makeMaterial; a change
    // meant for both cements has to be made in both places.
    CertificateRules& c = d.cement.certificate;
    c.areaFromTemplate = false;
    c.colonAlways = true;
    c.soundnessGroup = false;
    c.settingOneLine = true;
    return d;
}

// Pozzolan cement, slag powder, fly ash, silica fume, chemical admixtures and the three mixing waters: the cement
// lot's frame with typed trials, no built-in standards and a certificate of their own widths and groups.
AcceptanceDef makeMaterial(const QString& number, const QString& title, const QString& optionMaterial,
                           const QString& printName, const QString& report, int trials, const QString& standard)
{
    // makeCement runs first because it sets the cement report file, which the material's own
    // report then replaces.
    AcceptanceDef d = makeCement(number, title, optionMaterial, printName, BuiltinTable::None);
    d.reportFile = report;
    d.defaultStandard = standard;
    d.cement.trials = trials;
    CertificateRules& c = d.cement.certificate;
    c.soundnessGroup = false;
    // The third figure is the number of trials and has to agree with the trials argument. Any
    // count other than 3 gets the two-trial widths, so a member with four trials would need a set
    // of its own.
    c.values = trials == 3 ? CertValueWidths{4.0, 1.5, 3, 1.5, 1.2} : CertValueWidths{4.0, 1.7, 2, 1.7, 1.6};
    return d;
}

// Rows that print an age for each row of the group.
CertGroup ageGroup(const QString& key, const QString& title)
{
    // The age labels come from CertAgeLabels(), so members using this group differ only in the key
    // and title they pass. The %1 in a title is a QString::arg style placeholder and has to stay
    // in the text.
    return CertGroup{key, CertGroupKind::Labelled, title, 2.0, CertAgeLabels(), CertUnitCell::None};
}

// The first text of each label pair is the key and the second is what gets printed; here they are
// the same. The unit argument decides how the unit cell is handled.
CertGroup settingGroup(const QString& title, CertUnitCell unit)
{
    return CertGroup{
        QStringLiteral("응결시간"),
        CertGroupKind::Labelled,
        title,
        2.0,
        {{QStringLiteral("초결"), QStringLiteral("초결")}, {QStringLiteral("종결"), QStringLiteral("종결")}},
        unit};
}

// The activity index by age; prefix and suffixes of the age labels differ between members.
CertGroup activityGroup(const QString& agePrefix, const QString& suffix, const QString& threeDays)
{
    // The group starts without labels, and the ages are appended from the youngest to the oldest.
    CertGroup g{QStringLiteral("활성도"), CertGroupKind::Labelled, QStringLiteral("활 성 도\n지    수\n   %1"), 3.0, {},
                CertUnitCell::None};
    // The three-day label is passed in whole because members pad it differently: "재령  3일" for slag
    // powder, "3일  " for fly ash.
    g.labels.append({QStringLiteral("3일"), threeDays});
    // The space in " 7일" lines it up with the two-digit ages when a prefix comes before it.
    for (const char16_t* a : {u" 7일", u"14일", u"28일", u"91일"}) {
        const QString age = QString::fromUtf16(a);
        // The key is trimmed, while the printed label keeps the padding only behind a prefix. With
        // prefix "재령 " and no suffix, " 7일" gives key "7일" and label "재령  7일"; without a prefix
        // and with three spaces as suffix the label is "7일   ".
        g.labels.append({age.trimmed(), agePrefix.isEmpty() ? age.trimmed() + suffix : agePrefix + age + suffix});
    }
    return g;
}

// Literals rather than QString globals: a member may be asked for while other units are still being initialised.
constexpr const char* kPozzolanOptions = "시멘트포틀랜드포조란인수검사";
// Fly-ash powder and silica fume both print with this file, so changing the name moves both.
constexpr const char* kFlyAshReport = "플라이애시인수검사성적서.fr3";
// Shared by the three mixing waters through makeWater.
constexpr const char* kWaterReport = "사용수인수검사.fr3";

// Pozzolan is a cement that goes through makeMaterial, so it passes the cement report file again
// to keep it.
AcceptanceDef makePozzolan()
{
    AcceptanceDef d = makeMaterial("0032", "시멘트포틀랜드포조란인수검사", kPozzolanOptions,
                                   "레미콘포틀랜드포조란시멘트인수검사", "시멘트인수검사시험토탈.fr3", 3, QString());
    CertificateRules& c = d.cement.certificate;
    c.areaFromTemplate = false;
    c.colonAlways = true;
    c.settingOneLine = true;
    // Puts back the default widths over the three-trial ones makeMaterial has just assigned, so it
    // must come after that call.
    c.values = CertValueWidths{};
    return d;
}

// Three trials, with activity labels that carry the 재령 prefix and no trailing spaces.
AcceptanceDef makeSlagPowder()
{
    AcceptanceDef d = makeMaterial("0038", "혼화재료고로슬래그미분말인수검사", "혼화재료고로슬래그미분말인수검사",
                                   "레미콘고로슬래그미분말인수검사", "고로슬래그미분말인수검사.fr3", 3, "KS F 2563");
    CertificateRules& c = d.cement.certificate;
    // One chained assignment keeps the default area width and the threshold equal; the members
    // below that set them do the same.
    c.areaDefault = c.wideAbove = 5.5;
    // Assigning the list replaces any groups already there, so a group that should stay must be
    // named again.
    c.groups = {activityGroup(QStringLiteral("재령 "), QString(), QStringLiteral("재령  3일"))};
    return d;
}

// Two trials, so makeMaterial chooses the narrower set of value columns.
AcceptanceDef makeFlyAshPowder()
{
    AcceptanceDef d = makeMaterial("0039", "혼화재료플라이애시인수검사", "혼화재료플라이애시인수검사",
                                   "레미콘플라이애시인수검사", kFlyAshReport, 2, "KS L 5405");
    CertificateRules& c = d.cement.certificate;
    c.areaDefault = c.wideAbove = 6.0;
    c.groups = {activityGroup(QStringLiteral("재령 "), QStringLiteral("   "), QStringLiteral("3일  "))};
    // A rename is keyed by the pair of names, 분말도 with 비표면적, and supplies one text for the two.
    c.renames = {
        {{QStringLiteral("분말도"), QStringLiteral("비표면적")}, QStringLiteral("분말도 비표면적(브레인 방법)")}};
    return d;
}

// Takes the report file, print name and trial count of fly-ash powder, but the certificate flags
// of the fly-ash and pozzolan cements.
AcceptanceDef makeSilicaFume()
{
    AcceptanceDef d = makeMaterial("0040", "혼화재료실리카퓸인수검사", kPozzolanOptions, "레미콘플라이애시인수검사",
                                   kFlyAshReport, 2, QString());
    CertificateRules& c = d.cement.certificate;
    c.areaFromTemplate = false;
    c.colonAlways = true;
    // The empty prefix makes activityGroup print the bare age, such as "14일   ".
    c.groups = {activityGroup(QString(), QStringLiteral("   "), QStringLiteral("3일  "))};
    return d;
}

// Three trials, but with value columns slightly wider than the three-trial set from makeMaterial.
AcceptanceDef makeAdmixture()
{
    AcceptanceDef d = makeMaterial("0048", "혼화제인수검사", kPozzolanOptions, "레미콘혼화제인수검사",
                                   "혼화제인수검사시험.fr3", 3, "KS F 2560");
    CertificateRules& c = d.cement.certificate;
    c.areaDefault = c.wideAbove = 4.5;
    // Overrides the widths from makeMaterial; the count in third place stays 3 to match the trials
    // passed above.
    c.values = CertValueWidths{4.0, 1.75, 3, 1.75, 1.2};
    // The middle line of the title is 13 spaces, which keeps a blank line of fixed width between
    // the text and the placeholder.
    c.groups = {ageGroup(QStringLiteral("압축강도"), "압축강도의 비\n" + QString(13, ' ') + "\n    %1"),
                settingGroup(QStringLiteral("응결시간의차\n\n   %1"), CertUnitCell::None)};
    c.tallKey = QStringLiteral("저항성");
    c.tallLine = QStringLiteral("(상대 동탄성 계수 %)");
    return d;
}

// Common base of the three waters: two trials, one report and one default standard. The callers
// change only certificate rules afterwards.
AcceptanceDef makeWater(const QString& number, const QString& title, const QString& printName)
{
    AcceptanceDef d = makeMaterial(number, title, kPozzolanOptions, printName, kWaterReport, 2, "KS F 4009");
    CertificateRules& c = d.cement.certificate;
    c.areaDefault = c.wideAbove = 6.0;
    c.blankKeepsHeader = true;
    // The order matters to callers: strength is group 0 and setting time group 1, and
    // makeOtherWater reaches the second by its index.
    c.groups = {ageGroup(QStringLiteral("압축강도"), QStringLiteral("압축강도 의 비 (%1)")),
                settingGroup(QStringLiteral("응결시간의차 (%1)"), CertUnitCell::None)};
    return d;
}

AcceptanceDef makeOtherWater()
{
    AcceptanceDef d = makeWater("0055", "사용수상수돗물이외인수검사", "레미콘상수돗물이외의인수검사");
    // Index 1 is the setting time group from makeWater. Adding a group before it, or removing one,
    // would put the unit on the wrong group or run past the list.
    d.cement.certificate.groups[1].unit = CertUnitCell::Appended;
    return d;
}

// Keeps both groups from makeWater and changes only two flags, which recovered water sets as well.
AcceptanceDef makeTapWater()
{
    AcceptanceDef d = makeWater("0056", "사용수상수돗물인수검사", "레미콘상수돗물인수검사");
    d.cement.certificate.captionLabels = false;
    d.cement.certificate.meanOnlyWhenBoth = true;
    return d;
}

AcceptanceDef makeRecoveredWater()
{
    AcceptanceDef d = makeWater("0057", "사용수회수수인수검사", "레미콘회수수인수검사");
    CertificateRules& c = d.cement.certificate;
    c.captionLabels = false;
    c.meanOnlyWhenBoth = true;
    // Replaces both groups to change their titles; the keys stay the same as in makeWater.
    c.groups = {ageGroup(QStringLiteral("압축강도"), QStringLiteral("모르타르의 압축 강도비 \n        (%1)")),
                settingGroup(QStringLiteral("시멘트 응결시간의차\n         (%1)"), CertUnitCell::None)};
    return d;
}

} // namespace

// Defaults given to every definition before its make function runs, so a member states only what
// differs.
AcceptanceDef::AcceptanceDef()
{
    blankMenuName = QStringLiteral("BinPrint");
    externalMenuName = QStringLiteral("Send_Print");
    copyPaste = true;
    // Must agree with the four rows that headerOf fills before it moves to the next value column.
    headerGrid.rows = 4;
}

// An empty part names the main document, which is the program id itself; otherwise a part "X" of
// QC0_0029_01 becomes QC0_0029_01_X.
QString AcceptanceDef::saveDocument(const QString& part) const
{
    return part.isEmpty() ? programId : programId + "_" + part;
}

// Finds the table field behind a header cell by walking the pairs; the first match wins. A name
// without a pair is returned as it is, so an unknown cell gives no error. For fine aggregate 로트번호
// gives LOTNO, while MAKER stays MAKER.
QString AcceptanceDef::fieldOfCell(const QString& cell) const
{
    for (const auto& [c, f] : cellFields)
        if (c == cell)
            return f;
    return cell;
}

// The reverse of fieldOfCell: LOTNO gives 로트번호 for fine aggregate and stays LOTNO for coarse. The
// two agree in both directions as long as no field appears in two pairs.
QString AcceptanceDef::cellOfField(const QString& field) const
{
    for (const auto& [c, f] : cellFields)
        if (f == field)
            return c;
    return field;
}

// Chooses by text contained in the material kind, so extra words around it do no harm. 콘크리트용 부순골재
// does not contain 콘크리트용 골재, because 부순 stands between the words. A kind matching neither, such as
// 콘크리트용 순환골재, gives a null string, which callers must be ready for.
QString AcceptanceDef::certificateTemplate(const QString& materialKind) const
{
    if (materialKind.contains(u"콘크리트용 부순골재"))
        return certificateCrushed;
    if (materialKind.contains(u"콘크리트용 골재"))
        return certificateNatural;
    return QString();
}

// Supplies this member's row count and fallback standard; the choice by material kind is made in
// RelatedStandard.
QString AcceptanceDef::relatedStandard(const QString& materialKind) const
{
    return RelatedStandard(materialKind, standardRows, defaultStandard);
}

// The local static is built on the first call, which C++ makes safe across threads, and lives
// until the program ends. References and pointers to it can therefore be kept, and this also
// avoids trouble with initialisation order between files.
const AcceptanceDef& AcceptanceDef_Fine()
{
    static const AcceptanceDef def = makeFine();
    return def;
}

const AcceptanceDef& AcceptanceDef_Coarse()
{
    static const AcceptanceDef def = makeCoarse();
    return def;
}

const AcceptanceDef& AcceptanceDef_Portland()
{
    static const AcceptanceDef def = makePortland();
    return def;
}

const AcceptanceDef& AcceptanceDef_Slag()
{
    static const AcceptanceDef def = makeSlag();
    return def;
}

const AcceptanceDef& AcceptanceDef_FlyAsh()
{
    static const AcceptanceDef def = makeFlyAsh();
    return def;
}

// Lists the two aggregate members only; code that needs all of them must use AllAcceptanceDefs.
QList<const AcceptanceDef*> AcceptanceDefs()
{
    return {&AcceptanceDef_Fine(), &AcceptanceDef_Coarse()};
}

// The three members made directly by makeCement. Pozzolan cement is listed with the materials
// instead.
QList<const AcceptanceDef*> CementAcceptanceDefs()
{
    return {&AcceptanceDef_Portland(), &AcceptanceDef_Slag(), &AcceptanceDef_FlyAsh()};
}

// Writes the same build-once accessor as those above for the members below; it is undefined again
// after its last use.
#define MEMBER(fn, make)                                                                                               \
    const AcceptanceDef& fn()                                                                                          \
    {                                                                                                                  \
        static const AcceptanceDef def = make();                                                                       \
        return def;                                                                                                    \
    }
MEMBER(AcceptanceDef_Pozzolan, makePozzolan)
MEMBER(AcceptanceDef_SlagPowder, makeSlagPowder)
MEMBER(AcceptanceDef_FlyAshPowder, makeFlyAshPowder)
MEMBER(AcceptanceDef_SilicaFume, makeSilicaFume)
MEMBER(AcceptanceDef_Admixture, makeAdmixture)
MEMBER(AcceptanceDef_OtherWater, makeOtherWater)
MEMBER(AcceptanceDef_TapWater, makeTapWater)
MEMBER(AcceptanceDef_RecoveredWater, makeRecoveredWater)
#undef MEMBER

QList<const AcceptanceDef*> MaterialAcceptanceDefs()
{
    return {&AcceptanceDef_Pozzolan(),   &AcceptanceDef_SlagPowder(),    &AcceptanceDef_FlyAshPowder(),
            &AcceptanceDef_SilicaFume(), &AcceptanceDef_Admixture(),     &AcceptanceDef_OtherWater(),
            &AcceptanceDef_TapWater(),   &AcceptanceDef_RecoveredWater()};
}

// Joins the lists into thirteen definitions: two aggregates, three cements, eight materials. A new
// member must be added to one of the three lists, or the lookups below will not find it. Calling
// this builds any definition not yet built.
QList<const AcceptanceDef*> AllAcceptanceDefs()
{
    return AcceptanceDefs() + CementAcceptanceDefs() + MaterialAcceptanceDefs();
}

// Compares whole program ids without regard to case, so qc0_0001_01 finds fine aggregate, while a
// partial id finds nothing. The list is temporary, but the result points to a static definition
// and stays valid; the caller must not delete it.
const AcceptanceDef* AcceptanceDef_ByProgram(const QString& progCd)
{
    for (const AcceptanceDef* d : AllAcceptanceDefs())
        if (d->programId.compare(progCd, Qt::CaseInsensitive) == 0)
            return d;
    // No member has this program id; callers have to test for null before using the result.
    return nullptr;
}

// The same search by table name, for example QM_QC0_0014 for coarse aggregate. Table names differ
// between members, so at most one can match, and an unknown table gives null.
const AcceptanceDef* AcceptanceDef_ByTable(const QString& table)
{
    for (const AcceptanceDef* d : AllAcceptanceDefs())
        if (d->table.compare(table, Qt::CaseInsensitive) == 0)
            return d;
    return nullptr;
}
