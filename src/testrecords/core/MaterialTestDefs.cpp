#include "testrecords/core/MaterialTestDefs.h"

#include "testrecords/core/MaterialTestRecords.h"
#include "testrecords/core/TestRecordDef.h"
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
TestItemRow typedResult(int k, const QString& name, const QString& caption, const QString& unit,
                        const QString& userCd, const QString& field)
{
    TestItemRow r = ItemRow_Result(k, name, caption, QString(), unit, QString(), userCd, field);
    r.reading = true;
    return r;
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
              ItemRow_Result(1, "경량편", "경량 골재편의 백분율(잔골재)", "", "%", "W1/W2 X 100", item,
                             "RESULT1_%n")};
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
    d.rows = {ItemRow_Reading("W", "모르터 400㎖의 질량(w)", "", "g", "W%n"),
              ItemRow_Reading("P", "사용하는 시멘트기준 혼합수의", "", "%", "P%n"),
              ItemRow_Result(1, "A", "모르터의공기함유량", "", "%", "A =100- w((182.7+p)/(2000+4p)", item,
                             "RESULT1_%n")};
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

} // namespace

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
