#include "testrecords/core/MaterialTestDefs.h"
#include "testrecords/core/MaterialTestCalc.h"

#include "framework/core/GridAccess.h"
#include "report/core/Report.h"
#include "report/core/ReportObjects.h"

#include "testrecords/core/MaterialTestGrids.h"
#include "testrecords/core/MaterialTestRecords.h"
#include "testrecords/core/TestRecordDef.h"
#include "testrecords/core/TestRecordLayout.h"
#include "testrecords/core/TestRecordMember.h"

namespace {

// What every one of these tests shares: its program and table by number, the lot options under the test's name,
// and results rounded by the decimals each record keeps (not by the site's decimals option).
TestRecordDef base(const QString& number, const QString& optionTest, const QString& relatedItem)
{
    TestRecordDef d;
    d.programId = "QCA_" + number + "_01";
    d.table = "QM_QCA_" + number;
    d.testTabCaption = QStringLiteral("시 험");
    d.relatedStdUserCd = relatedItem;
    d.lotOptionName = "로트명변경(" + optionTest + ")";
    d.decisionOptionName = "로트판정변경(" + optionTest + ")";
    d.blankMenuName = QStringLiteral("BinPrint");
    d.externalMenuName = QStringLiteral("Send_Print");
    d.usesDecimalsOption = false;
    return d;
}

// The decimals of a new record fixed by the test, whatever the item master says.
QList<NewRecordDecimal> fixedDecimals(const QStringList& values)
{
    QList<NewRecordDecimal> out;
    for (int k = 0; k < values.size(); ++k)
        out.append({"DECIMAL" + QString::number(k + 1), QString(), values[k]});
    return out;
}

// A typed reading that is itself a judged result (setting times, strengths).
TestItemRow typedResult(int k, const QString& name, const QString& caption, const QString& unit, const QString& userCd,
                        const QString& field)
{
    TestItemRow r = ItemRow_Result(k, name, caption, QString(), unit, QString(), userCd, field);
    r.reading = true;
    return r;
}

// The tests whose grids lay out size fractions or grading classes (their forms lay the grids out): the hidden header
// cells they keep with the record and the decimals of a new record from the item master.
TestRecordDef fractionTest(const QString& number, const QString& optionTest, const QString& item,
                           const QStringList& headerFields)
{
    TestRecordDef d = base(number, optionTest, item);
    d.testTabCaption = QStringLiteral("시험");
    // Down the last three rows of the template's first hidden column, then on at the top of the column after next.
    d.header.fields += recordLayout::headerFields(headerFields, 15, 1, 4);
    d.newDecimals = {{"DECIMAL1", item, "1"}};
    return d;
}

TestRecordDef makeSoftParticle()
{
    TestRecordDef d = fractionTest("0009", "골재연석량시험", QStringLiteral("연한석편(골재)"),
                                   {"TEST_SECTION", "INSPTITEM_ST1", "DECIMAL1", "RESULT", "RESULT_UNIT1"});
    d.reportFile = QStringLiteral("연석량시험.fr3");
    d.printLayoutName = QStringLiteral("레미콘굵은골재연석량시험");
    d.choiceCell = QStringLiteral("TEST_SECTION");
    d.choiceTitle = QStringLiteral("시험구분선택");
    d.choices = {"전체", "질량백분율", "개수백분율"};
    d.choiceCaptions = {"전체 ", "질량백분율 ", "개수백분율 "};
    d.copiedHeaderFields = {"TEST_SECTION"};
    // The masses e_gr beside the counts c_gr.
    d.testGrids << QStringLiteral("e_gr");
    d.ownGridLayouts = {[](QcGridModel& g) { SoftParticleGrid_Setup(g, false); },
                        [](QcGridModel& g) { SoftParticleGrid_Setup(g, true); }};
    // The bands of the method not run stay out of the report.
    d.prepareReport = [](Report& report, QcGridModel& a) {
        const QString section = Grid_GetNamed(a, QStringLiteral("TEST_SECTION"));
        QStringList hidden{"Child4"};
        if (section.contains(QStringLiteral("질량백분율")))
            hidden << "Child3";
        else if (section.contains(QStringLiteral("개수백분율")))
            hidden << "Child2";
        else
            hidden.clear();
        for (const QString& name : hidden)
            if (ReportComponent* band = report.findObject(name))
                band->visible = false;
    };
    return d;
}

TestRecordDef makeSoundness()
{
    TestRecordDef d = fractionTest("0012", "골재안정성시험", QStringLiteral("안정성(골재)"),
                                   {"INSPTITEM_ST1", "DECIMAL1", "RESULT1", "RESULT_UNIT1"});
    d.reportFile = QStringLiteral("안정성시험.fr3");
    d.printLayoutName = QStringLiteral("레미콘안정성시험");
    d.ownGridLayouts = {SoundnessGrid_Setup};
    return d;
}

TestRecordDef makeAbrasion()
{
    TestRecordDef d = fractionTest("0013", "골재마모율시험", QStringLiteral("마모율(굵은골재)"),
                                   {"IPDO_SECTION", "INSPTITEM_ST1", "RESULT_UNIT1", "DECIMAL1"});
    d.reportFile = QStringLiteral("마모감량시험.fr3");
    d.printLayoutName = QStringLiteral("레미콘굵은골재마모시험");
    d.choiceCell = QStringLiteral("IPDO_SECTION");
    d.choiceTitle = QStringLiteral("입도구분");
    d.choices = {"A", "B", "C", "D", "E", "F", "G", "H"};
    for (const QString& c : d.choices)
        d.choiceCaptions << c + "  ";
    d.copiedHeaderFields = {"IPDO_SECTION"};
    d.ownGridLayouts = {AbrasionGrid_Setup};
    // The band of the class chosen, that of class A when none is.
    d.prepareReport = [letters = d.choices](Report& report, QcGridModel& a) {
        QString cls = Grid_GetNamed(a, QStringLiteral("IPDO_SECTION"));
        if (cls.isEmpty())
            cls = QStringLiteral("A");
        for (const QString& letter : letters)
            if (ReportComponent* band = report.findObject(letter + "_Child"))
                band->visible = letter == cls;
    };
    return d;
}

TestRecordDef makeClayLump()
{
    const QString item = QStringLiteral("점토덩어리(골재)");
    TestRecordDef d = base("0010", "골재점토덩어리시험", item);
    d.testTabCaption = QStringLiteral("시험");
    d.reportFile = QStringLiteral("점토덩어리시험.fr3");
    d.printLayoutName = QStringLiteral("레미콘점토덩어리시험");
    d.rows = {ItemRow_Reading("MD1", "시험 전 시료의 건조질량", "mp1", "g", "MD1_%n"),
              ItemRow_Reading("MD2", "시험 후 시료의 건조질량", "mp2", "g", "MD2_%n"),
              ItemRow_Result(1, "C", "점토덩어리량", "C", "%", "(mp1-mp2)/mp1 x 100", item, "RESULT1_%n")};
    d.newDecimals = {{"DECIMAL1", item, "1"}};
    d.testColumnWidths = {{"계산식", 140}, {"품질기준", 80}, {"허용차", 80}, {"비고", 80}};
    d.calc = [](QcGridModel& a, QcGridModel& c, int) { ClayLump_GridCalc(a, c); };
    return d;
}

TestRecordDef makeLightweightPiece()
{
    const QString item = QStringLiteral("석탄및갈탄(골재)");
    TestRecordDef d = base("0011", "골재경량편시험", item);
    d.testTabCaption = QStringLiteral("시험");
    d.reportFile = QStringLiteral("경량편시험.fr3");
    d.printLayoutName = QStringLiteral("레미콘경량편시험");
    d.rows = {ItemRow_Reading("W1", "뜬골재의 건조질량", "W1", "g", "W1_%n"),
              ItemRow_Reading("W23", "0.3mm체에 남은 시료의 건조 질량", "W2", "g", "W23_%n"),
              ItemRow_Result(1, "경량편", "경량 골재편의 백분율(잔골재)", "", "%", "W1/W2 X 100", item, "RESULT1_%n")};
    d.newDecimals = {{"DECIMAL1", item, "2"}};
    d.testColumnWidths = {{"계산식", 140}, {"품질기준", 80}, {"허용차", 80}, {"비고", 80}};
    return d;
}

TestRecordDef makeCementDensity()
{
    const QString item = QStringLiteral("밀도(시멘트)");
    TestRecordDef d = base("0023", "시멘트밀도시험", item);
    d.reportFile = QStringLiteral("시멘트밀도시험.fr3");
    d.printLayoutName = QStringLiteral("레미콘시멘트밀도시험");
    d.trials = 3;
    d.itemColumns = {"시험항목", "기호", "계산식", "단위", "품질기준"};
    d.rows = {ItemRow_Reading("A", "시료의 질량(A)", "A", "g", "A%n"),
              ItemRow_Reading("B", "비중병의 읽음 차(B)", "B", "mL", "B%n"),
              ItemRow_Result(1, "밀도", "밀도", "p", "g/㎤", "p = A/B", item, "RESULT1_%n")};
    d.newDecimals = fixedDecimals({"2"});
    d.testColumnWidths = {{"시험항목", 210}};
    d.calc = [](QcGridModel& a, QcGridModel& c, int) { CementDensity_GridCalc(a, c); };
    return d;
}

// Loss on ignition by runs (sheet 2). Its calculation needs the material's class, which the form knows.
TestRecordDef makeIgnitionLoss()
{
    const QString item = QStringLiteral("강열감량(시멘트)");
    TestRecordDef d = base("0024", "시멘트강열감량시험", item);
    d.testTabCaption = QStringLiteral("시험2");
    // The worksheet of constant-mass ignitions d_gr is kept with the record beside the test grid.
    d.testGrids << QStringLiteral("d_gr");
    d.reportFile = QStringLiteral("시멘트강열감량시험.fr3");
    d.printLayoutName = QStringLiteral("레미콘시멘트강열감량");
    d.trials = 3;
    d.itemColumns = {"시험항목", "기호", "단위", "품질기준"};
    d.rows = {ItemRow_Reading("M1", "시료의 질량", "m1", "g", "M1%n"),
              ItemRow_Reading("M2", "항량이 되었을때 감량", "m2", "g", "M2%n"),
              ItemRow_Computed("C1", "겉보기 강열 감량", "c1", "%", QString(), "RESULT1_%n"),
              ItemRow_Reading("D", "보정값", "d", "%", "D%n"),
              ItemRow_Result(1, "C", "강열 감량", "C", "%", QString(), item, "RESULT2_%n")};
    d.newDecimals = fixedDecimals({"2"});
    // The correction d is added for slag cement only; the other materials take no correction.
    d.unusedReadings = [](QcGridModel& a) {
        return Text_HasAll(Grid_GetNamed(a, QStringLiteral("MITEMG_NM")), QStringLiteral("고로슬래그시멘트"))
                   ? QStringList()
                   : QStringList{"D"};
    };
    return d;
}

// Gillmore and Vicat: initial and final set, typed as elapsed times and averaged; nothing is printed.
TestRecordDef makeSettingTime(const QString& number, const QString& optionTest, const QString& method,
                              const QString& prefix, const SettingTimeTest& test)
{
    const QString initial = "응결시간초결-" + method + "(시멘트)", final = "응결시간종결-" + method + "(시멘트)";
    TestRecordDef d = base(number, optionTest, initial);
    d.trials = 3;
    d.prints = false;
    d.itemColumns = {"시험항목", "단위", "품질기준"};
    const QString f = prefix + "_F", l = prefix + "_L";
    d.rows = {typedResult(1, f, "초 결", "분", initial, f + "%n"), typedResult(2, l, "종 결", "시간", final, l + "%n")};
    d.newDecimals = fixedDecimals({"0", "2"});
    const QString programId = d.programId;
    d.calc = [&test, f, l, programId](QcGridModel& a, QcGridModel& c, int) {
        // Minutes and hours stand until the item master gives the rows a unit of their own.
        Units_Default(*TestRecordDef_Find(programId), c);
        SettingTime_GridCalc(a, c, test, f, l);
    };
    return d;
}

TestRecordDef makeMortarAir()
{
    const QString item = QStringLiteral("모르타르공기함유량(시멘트-고로슬래그)");
    // The air-content form reads the lot options of the Gillmore test.
    TestRecordDef d = base("0026", "시멘트응결시간길모어시험", item);
    d.trials = 3;
    d.prints = false;
    d.itemColumns = {"시험항목", "계산식", "단위", "품질기준"};
    d.rows = {
        ItemRow_Reading("W", "모르터 400㎖의 질량(w)", "", "g", "W%n"),
        ItemRow_Reading("P", "사용하는 시멘트기준 혼합수의", "", "%", "P%n"),
        ItemRow_Result(1, "A", "모르터의공기함유량", "", "%", "A =100- w((182.7+p)/(2000+4p)", item, "RESULT1_%n")};
    d.newDecimals = fixedDecimals({"2"});
    d.testColumnWidths = {{"시험항목", 200}, {"계산식", 230}, {"비고", 80}};
    d.calc = [](QcGridModel& a, QcGridModel& c, int) { MortarAir_GridCalc(a, c); };
    return d;
}

TestRecordDef makeMortarStrength()
{
    TestRecordDef d = base("0027", "시멘트압축강도시험", "압축강도1일(시멘트)");
    d.trials = 3;
    d.prints = false;
    d.itemColumns = {"시험항목", "단위", "품질기준"};
    int k = 0;
    for (const char* age : {"1", "3", "7", "28"}) {
        const QString day = QString::fromLatin1(age) + "일";
        d.rows << typedResult(++k, day, "압축강도 " + day, "MPa", "압축강도" + day + "(시멘트)",
                              "CPDAY" + QString::fromLatin1(age) + "_%n");
    }
    d.newDecimals = fixedDecimals({"1", "1", "1", "1"});
    d.calc = [](QcGridModel& a, QcGridModel& c, int) { MortarStrength_GridCalc(a, c); };
    return d;
}

// Blaine fineness: two runs of bed volume and flow time; the single values (densities, porosities, factor, the
// reference's specific surface) are typed once. The standard sits in the header, not in the test grid.
TestRecordDef makeBlaine()
{
    // The fineness form reads the lot options of the loss-on-ignition test: one site setting drives both.
    TestRecordDef d = base("0055", "시멘트강열감량시험", QString());
    d.reportFile = QStringLiteral("레미콘분말도시험.fr3");
    d.printLayoutName = QStringLiteral("레미콘분말도시험");
    d.itemColumns = {"시험항목", "기호", "계산식", "단위"};
    // The template's first twelve cells with the standard in place of the remark, the temperatures before and after
    // the test in the fourth visible pair of columns, the record's codes in hidden columns one by one; eight columns
    // shown.
    QList<FieldLayout> header = HeaderGrid_Fields().mid(0, 12);
    header[7] = recordLayout::headerField("INSPTITEM_ST", 3, 3, "품질기준");
    header += recordLayout::headerFields({"BF_ONDO", "AF_ONDO"}, 7, 0, 4, 2, {"시험전온도", "시험후온도"});
    header += recordLayout::headerFields({"IN_CD", "MITEMG_CD", "ITEM_CD", "ITEM_NM", "ITEMG_CD", "ITEMG_NM", "CUST_CD",
                                          "FILD_CD", "MAKER", "MAKEFA", "V_DIV", "부문코드", "SUBSITE_CD", "PRODUCT_CD",
                                          "SPMEMO", "INSPTER", "MER_CD"},
                                         9, 0, 4, 1);
    d.header = HeaderGrid_Layout(header, 8);
    const QString bed = QStringLiteral("배\r드\r의\r부\r피"), fine = QStringLiteral("분\r말\r도\r비\r표\r면\r적");
    auto in = [&](const char* n, const char* caption, const char* sym, const char* unit, const char* field) {
        TestItemRow r = ItemRow_Reading(n, caption, sym, unit, field);
        r.group = bed;
        return r;
    };
    auto calc = [&](const char* n, const char* caption, const char* sym, const char* unit, const char* formula,
                    const QString& group, const char* field = "") {
        TestItemRow r = ItemRow_Computed(n, caption, sym, unit, formula, field);
        r.group = group;
        return r;
    };
    auto single = [&](const char* n, const char* caption, const char* sym, const char* unit, const char* field,
                      const QString& group, bool spanned = true) {
        TestItemRow r = ItemRow_Single(n, caption, sym, unit, field, spanned);
        r.group = group;
        return r;
    };
    TestItemRow w = single("W", "시료의질량", "W", "g", "", bed);
    w.formula = QStringLiteral("ρV(1-ε)");
    d.rows = {in("A", "셀과 수은의 질량", "a", "g", "A%n"),
              in("B", "셀의 질량", "b", "g", "B%n"),
              calc("WA", "셀안을 전부 채운 수은의 질량", "WA", "g", "a-b", bed),
              in("C", "(셀+시료+수은)의 질량", "c", "g", "C%n"),
              in("D", "(셀+시료)의 질량", "d", "g", "D%n"),
              calc("WB", "셀안에 시료베드를 만들고 남은 공간을 채운 수은의 무게", "WB", "g", "c-d", bed),
              single("BD", "수은의 밀도", "D", "g/㎤", "SU_D1", bed, false),
              calc("V", "베드의 부피", "V", "㎤", "(Wa-Wb)/D", bed),
              single("P", "시료의 밀도", "ρ", "g/㎤", "P1", bed),
              single("E", "기공율", "ε", "", "E1", bed),
              w,
              single("SB", "계수(포틀랜드시멘트에 대하여 0.9를 사용)", "b", "", "B", fine),
              in("TS", "표준시료: 2눈금과 3눈금 사이의 낙하시간", "Ts", "초", "TS%n"),
              single("ES", "표준시료: 표준시료로 만든 베드의 기공율", "εs", "", "ES1", fine),
              single("PS", "표준시료: 밀도", "ρs", "g/㎤", "PS1", fine),
              single("SS", "표준시료: 비표면적", "Ss", "㎠/g", "SS1", fine),
              in("T", "시험시료: 2눈금과 3눈금 사이의 낙하시간", "T", "초", "T%n"),
              calc("S", "시험시료: 비표면적", "S", "㎠/g", "", fine, "RESULT1_%n")};
    d.rows[12].group = d.rows[16].group = fine;
    d.rows.last().decimalField = QStringLiteral("DECIMAL1"); // kept with the record though S is judged by the header
    d.newDecimals = fixedDecimals({"2"});
    d.testColumnWidths = {{"시험항목1", 40}, {"시험항목2", 320}, {"기호", 30}, {"계산식", 200}, {"단위", 40},
                          {"1회", 60},       {"2회", 60},        {"평균", 60}, {"비고", 0}};
    // The tester types the bed-volume runs, then the single values, then the flow times run by run.
    // The bed-volume runs, the standard sample's flow times and the test sample's flow times are run apart: a trial
    // column may hold a flow time without a bed-volume run.
    d.runs = {{"A", "B", "C", "D"}, {"TS"}, {"T"}};
    d.enterAdvance = {{"1회", "BD", "2회", "A"},  {"", "SB", "1회", "TS"},  {"1회", "TS", "2회", "TS"},
                      {"2회", "TS", "1회", "ES"}, {"1회", "T", "2회", "T"}, {"2회", "T", "1회", "A"}};
    d.headerEnterCell = QStringLiteral("AF_ONDO");
    d.calc = [](QcGridModel& a, QcGridModel& c, int) { Blaine_GridCalc(a, c); };
    return d;
}

} // namespace

const TestRecordDef& BlaineDef()
{
    static const TestRecordDef def = makeBlaine();
    return def;
}

const TestRecordDef& ClayLumpDef()
{
    static const TestRecordDef def = makeClayLump();
    return def;
}

const TestRecordDef& LightweightPieceDef()
{
    static const TestRecordDef def = makeLightweightPiece();
    return def;
}

const TestRecordDef& CementDensityDef()
{
    static const TestRecordDef def = makeCementDensity();
    return def;
}

const TestRecordDef& IgnitionLossDef()
{
    static const TestRecordDef def = makeIgnitionLoss();
    return def;
}

const TestRecordDef& GillmoreSetDef()
{
    static const TestRecordDef def =
        makeSettingTime("0025", "시멘트응결시간길모어시험", "길모어시험", "GST", GillmoreTest());
    return def;
}

const TestRecordDef& VicatSetDef()
{
    static const TestRecordDef def = makeSettingTime("0028", "시멘트응결시간비카시험", "비카시험", "BST", VicatTest());
    return def;
}

const TestRecordDef& MortarAirDef()
{
    static const TestRecordDef def = makeMortarAir();
    return def;
}

const TestRecordDef& MortarStrengthDef()
{
    static const TestRecordDef def = makeMortarStrength();
    return def;
}

const TestRecordDef& SoftParticleDef()
{
    static const TestRecordDef def = makeSoftParticle();
    return def;
}

const TestRecordDef& SoundnessDef()
{
    static const TestRecordDef def = makeSoundness();
    return def;
}

const TestRecordDef& AbrasionDef()
{
    static const TestRecordDef def = makeAbrasion();
    return def;
}
