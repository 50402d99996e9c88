// Everything the engine hands back, pinned character for character against texts recorded from it: the numbers of
// every list, the symbols, the result texts, the grading-3 share texts, the unit masses and sludge, and every
// worksheet row with its items. The worksheets are printed and the numbers are stored, so a faster routine that
// changes one digit of either is a fault. The number routines are pinned the same way on edge values (halves at
// every decimal, negative zero, tiny and huge values, non-finite input) in every rounding mode.
//
// With QC_FIELDMIX_GOLDEN_WRITE=1 the tests write the recorded texts instead of comparing (only to record a change
// that is meant, after reading its difference).

#include "FieldMixChains.h"
#include "FieldMixTestSupport.h"

#include <QCryptographicHash>
#include <QFile>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <string>

namespace {
// Named, so that the helpers do not meet those of the other suites compiled with this one.
namespace golden {

// The to_chars overload without a precision writes the shortest text that reads back as the same
// double, so two results that differ in their last bit get different texts, and negative zero
// keeps its sign. It writes no terminating zero, which is why the string is built from the
// returned end pointer.
std::string num(double x)
{
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, x);
    return std::string(buf, r.ptr);
}

// The worksheet heights are long double. Hexadecimal output shows all their bits, which a fixed
// number of decimal digits might not, but it also ties the text to the long double format of the
// platform.
std::string num(long double x)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%La", x);
    return buf;
}

// The brackets make an empty text and leading or trailing blanks visible, which matters because
// worksheet lines are aligned with blanks.
std::string str(const QString& s)
{
    return "[" + s.toStdString() + "]";
}

// The whole visible state of an engine after Calc, one fact a line.
std::string dump(const TFieldCOMBIN& e)
{
    // Each line starts with the name of what it prints or, for a worksheet row, with its kind, so
    // the line sameText stops at tells where to look. Names, order and separators are part of the
    // recorded texts: printing one more field here changes the digest of every case.
    std::string out;
    auto line = [&](const std::string& s) { out += s + "\n"; };
    const std::pair<const char*, const TCOMBIN_MIX*> mixes[] = {
        {"InputCopy", &e.InputCopy},       {"Input", &e.Input},
        {"SpecMix", &e.SpecMix},           {"GradedMix", &e.GradedMix},
        {"CorrectedMix", &e.CorrectedMix}, {"ResultMix", &e.ResultMix}};
    for (const auto& [name, m] : mixes) {
        std::string s = name;
        for (double q : m->Qty)
            s += " " + num(q);
        // Each of the four positions is written as one group, SMAP/GMAP/SRATE/GRATE, so that a
        // position mapped to another slot shows next to its rate.
        for (int i = 0; i < 4; ++i)
            s += " " + std::to_string(m->SMAP[i]) + "/" + std::to_string(m->GMAP[i]) + "/" + num(m->SRATE[i]) + "/" +
                 num(m->GRATE[i]);
        // A braced list in a range-for must have a single element type, so CNT_C is converted to
        // double to stand beside the others.
        for (double v : {m->SUM_C, m->SUM_W, m->SUM_B, m->SUM_S, m->SUM_G, m->SUM_AD, double(m->CNT_C), m->CNT_W,
                         m->CNT_B, m->CNT_S, m->CNT_G, m->CNT_AD})
            s += " " + num(v);
        line(s);
    }
    const std::pair<const char*, const TLBL_COMBIN*> labels[] = {{"LblSpec", &e.LblSpec},
                                                                 {"LblGraded", &e.LblGraded},
                                                                 {"LblSurface", &e.LblSurface},
                                                                 {"SlotCode", &e.SlotCode},
                                                                 {"ResultText", &e.ResultText}};
    for (const auto& [name, l] : labels) {
        std::string s = name;
        for (const QString& t : l->Slot)
            s += " " + str(t);
        // These four are plain arrays of four symbols, so the list holds pointers to their first
        // elements and the inner loop supplies the length.
        for (const QString* p : {l->A_PRINT, l->B_PRINT, l->C_PRINT, l->D_PRINT})
            for (int k = 0; k < 4; ++k)
                s += " " + str(p[k]);
        line(s);
    }
    {
        const TCOMBIN_ABCD& a = e.Abcd;
        std::string s = "Abcd";
        for (const double* v : {a.A, a.B, a.C, a.D})
            for (int k = 0; k < 4; ++k)
                s += " " + num(v[k]);
        // The two cross tables are printed pairwise with the same row and column, which keeps the
        // sixteen entries of both on the one Abcd line.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                s += " " + num(a.G_IN_S[r][c]) + "/" + num(a.S_IN_G[r][c]);
        for (double v : {a.A_SUM, a.B_SUM, a.C_SUM, a.D_SUM})
            s += " " + num(v);
        for (const QString* p : {a.IPDO3_A, a.IPDO3_B, a.A_DECIMAL, a.B_DECIMAL, a.C_DECIMAL, a.D_DECIMAL})
            for (int k = 0; k < 4; ++k)
                s += " " + str(p[k]);
        line(s);
    }
    // BJ1 and the sludge values are read after Calc like all the rest, so this line shows what
    // Calc left in them and not only what a case put in.
    line("Options " + str(e.BJ1) + " " + num(e.M3_QTY) + " " + str(e.SSP) + " " + num(e.SludgeConc) + " " +
         num(e.SludgeSolids) + " " + num(e.UnitMassSpec) + " " + num(e.UnitMassField));
    const std::tuple<const char*, const FieldMixSheet*, long double> sheets[] = {
        {"Grading", &e.PicGrading, e.PicGradingHeight},
        {"Surface", &e.PicSurface, e.PicSurfaceHeight},
        {"Water", &e.PicWater, e.PicWaterHeight}};
    for (const auto& [name, sheet, height] : sheets) {
        // The row count and the height come before the rows, so a change of layout alone is
        // reported here even when every row still has the same text.
        line(std::string(name) + " rows " + std::to_string(sheet->rowCount()) + " height " + num(height));
        for (const FieldMixSheetRow& r : sheet->rows) {
            // F marks a row drawn with fractions and L a plain line. The line text is written for
            // both, followed by the items the row holds.
            std::string s = std::string(r.fractionRow ? "F " : "L ") + str(r.line);
            // The kind is written as its integer value, so reordering that enumeration changes the
            // recorded texts even if nothing drawn has changed.
            for (const FieldMixSheetItem& it : r.items)
                s += " {" + std::to_string(int(it.kind)) + " " + str(it.text) + " " + str(it.below) + " " +
                     std::to_string(it.gap) + " " + std::to_string(it.column) + "}";
            line(s);
        }
    }
    return out;
}

// Keeps the first 16 hexadecimal digits, that is 64 bits, of the SHA-1 value. This is enough to
// notice a change but says nothing about what changed, so the tests that use it also keep the full
// text to print on a difference.
std::string digest(const std::string& text)
{
    return QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Sha1)
        .toHex()
        .left(16)
        .toStdString();
}

// An unset variable or one that is not a number reads as 0, so a normal run compares and only a
// value of 1 records.
bool writing()
{
    return qEnvironmentVariableIntValue("QC_FIELDMIX_GOLDEN_WRITE") == 1;
}

QString goldenPath(const char* name)
{
    return QC_TEST_DATA + u"/"_qs + QString::fromUtf8(name);
}

// ASSERT_TRUE can stand only in a function returning void, and when the file can't be opened it
// leaves this function alone, with the failure recorded for the running test. The file is opened
// without the Text flag, so line ends stay a single newline on every platform and match what
// readGolden returns.
void writeGolden(const char* name, const std::string& text)
{
    QFile f(goldenPath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray::fromStdString(text));
}

std::string readGolden(const char* name)
{
    QFile f(goldenPath(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().toStdString();
}

// Compares line by line and names the first line that differs, with both texts.
::testing::AssertionResult sameText(const std::string& recorded, const std::string& now)
{
    if (recorded == now)
        return ::testing::AssertionSuccess();
    // Both are the offset of the start of the current line, kept apart because the texts may have
    // lines of different length.
    size_t a = 0, b = 0;
    for (int n = 1;; ++n) {
        const size_t ea = recorded.find('\n', a), eb = now.find('\n', b);
        // Without a further newline the rest of the text is the line. An offset equal to the
        // length is still valid for substr and gives an empty line, which happens after a final
        // newline.
        const std::string la = recorded.substr(a, ea == std::string::npos ? std::string::npos : ea - a);
        const std::string lb = now.substr(b, eb == std::string::npos ? std::string::npos : eb - b);
        if (la != lb)
            return ::testing::AssertionFailure() << "line " << n << "\nrecorded: " << la << "\nnow:      " << lb;
        if (ea == std::string::npos || eb == std::string::npos)
            return ::testing::AssertionFailure() << "lengths differ after line " << n;
        a = ea + 1;
        b = eb + 1;
    }
}

// ----------------------------------------------------------------------------------------------------------------
// Inputs

// The three chains the engine's throughput is measured on (light, mid-weight, heaviest), as the bench fills them.
using fieldmixchains::heavy;
using fieldmixchains::light;
using fieldmixchains::mid;

// An ordinary site mix with odd fractions, so that the rounding modes have digits to act on.
void ordinary(TFieldCOMBIN& e)
{
    e.Input.C(1) = 318.6;
    e.Input.C(2) = 41.25;
    e.Input.B(1) = 38.5;
    e.Input.W(1) = 121.35;
    e.Input.W(2) = 40.45;
    e.Input.W(3) = 10.05;
    // All four fine and all four coarse slots are used, with totals of 801.025 and 999.85, so that
    // every position of the engine has something to compute and no share comes out round.
    const double s[4] = {301.45, 249.5, 150.125, 99.95};
    const double g[4] = {400.5, 299.75, 201.25, 98.35};
    for (int k = 0; k < 4; ++k) {
        // The slots of a mix are counted from 1 and the arrays of AbcdInput from 0, hence k + 1
        // here and k below.
        e.Input.S(k + 1) = s[k];
        e.Input.G(k + 1) = g[k];
        // a runs 2.05, 3.15, 4.25, 5.35 and b runs 3.15, 4.05, 4.95, 5.85. Even all eight together
        // come to 32.8, so a denominator of 100 less some of them stays well above zero.
        e.AbcdInput.A[k] = 2.05 + 1.1 * k;
        e.AbcdInput.B[k] = 3.15 + 0.9 * k;
        e.AbcdInput.C[k] = 3.45 + 0.25 * k;
        e.AbcdInput.D[k] = 0.85 + 0.15 * k;
        for (int j = 0; j < 4; ++j) {
            // Row and column weigh differently, so swapping the two indices shows in the results:
            // G_IN_S[0][1] is 2.0 but G_IN_S[1][0] is 1.75, and in the other table the same places
            // hold 2.75 and 3.0.
            e.AbcdInput.G_IN_S[k][j] = 1.5 + 0.5 * j + 0.25 * k;
            e.AbcdInput.S_IN_G[k][j] = 2.5 + 0.25 * j + 0.5 * k;
        }
    }
    e.MixPer.W_BI[0] = 70;
    e.MixPer.W_BI[1] = 20;
    e.MixPer.W_BI[2] = 10;
    e.AD_WATER = 4.5;
    e.SOLID_C = 2.25;
    e.SG_MILDO = 2.6;
    e.BG_MILDO = 2.65;
    e.SG_FM = 2.9;
    e.ST_FM = 2.8;
    e.SludgeConc = 3.5;
    e.W_AD = u8("AD희석량감량");
    e.Input.AD(1) = 2.55;
    e.Input.AD(2) = 0.125;
    e.SetAdDilution(1, 0.5);
    e.M3_QTY = 2.5;
}

// The tables below are indexed with remainders of their lengths, so adding, removing or moving a
// name changes which options meet in a case and not only the number of cases. The record then has
// to be written again. The last name here says "no such correction" and pins what an unknown name
// does.
const char* const kGradingNames[] = {"입도보정1",   "입도보정2",   "입도보정3",   "입도보정4",    "입도보정5",
                                     "입도보정5-2", "입도보정6",   "입도보정7-1", "입도보정7-2",  "입도보정8-1",
                                     "입도보정8-2", "입도보정8-3", "입도보정9-1", "입도보정9-2",  "입도보정9-3",
                                     "입도보정9-4", "입도보정9-5", "입도보정9-6", "입도보정9-7",  "입도보정10",
                                     "입도보정11",  "입도보정12",  "학회권장식",  "입도보정안함", "없는보정"};
// The empty name at the end pins the option left blank, as it does in the sludge and mode tables.
const char* const kSurfaceNames[] = {
    "표면수단식1", "표면수단식2", "표면수단식3", "표면수복식1", "표면수복식2", "표면수복식3", ""};
const char* const kWaterNames[] = {"입도보정재료 x 표면수", "표면수보정재료 - 시방배합재료",
                                   "표면수보정재료 - 입도보정재료", "표면수보정재료 x 표면수", "단위수량보정안함"};
const char* const kSludgeNames[] = {"보정함 일반식",
                                    "보정함 일반식 G",
                                    "보정함 일반식 NEW",
                                    "보정함 비율농도",
                                    "보정함 비율농도 G",
                                    "보정함 측정농도",
                                    ""};
// Every name of a rounding mode, and names outside the table (which leave a value unchanged).
const char* const kModeNames[] = {"0",         "1",         "2",         "3",        "4",     "정수",  "올림",
                                  "버림",      "1자리",     "2자리",     "3자리",    "4자리", "5자리", "1자리버림",
                                  "2자리버림", "3자리버림", "소수점0.5", "처리안함", "",      "9"};

// The calculations pinned: the three measured chains with and without worksheets, then every grading correction on
// the ordinary mix under every surface, water and sludge name and under every rounding mode in every option, then
// the mid-weight and heaviest chains under every rounding mode.
std::vector<std::pair<std::string, std::function<void(TFieldCOMBIN&)>>> cases()
{
    // The name of a case is both the start of its recorded line and its key in the map of texts,
    // so names must be unique and must not contain a tab or a newline.
    std::vector<std::pair<std::string, std::function<void(TFieldCOMBIN&)>>> out;
    out.push_back({"light", light});
    out.push_back({"mid", mid});
    out.push_back({"heaviest", heavy});
    for (const char* bj1 : kGradingNames)
        for (int s = 0; s < int(std::size(kSurfaceNames)); ++s)
            for (int w = 0; w < int(std::size(kWaterNames)); ++w) {
                // Sludge names are dealt out along the grid, which keeps it at 25 x 7 x 5 = 875
                // cases instead of seven times as many. Surface 5 with water 3 takes 8 % 7 = 1. As
                // the surface runs through its seven names, every water name still meets every
                // sludge name.
                const int sludge = (s + w) % int(std::size(kSludgeNames));
                // The functions run after the loops have ended, so they capture by value. The
                // captured bj1 is a pointer to a string literal, which lives as long as the
                // program.
                out.push_back({std::string(bj1) + " / " + kSurfaceNames[s] + " / " + kWaterNames[w] + " / " +
                                   kSludgeNames[sludge],
                               [=](TFieldCOMBIN& e) {
                                   // The masses come first and the options after them, so an
                                   // option set here wins over whatever the filling function sets.
                                   // The other cases keep the same order.
                                   ordinary(e);
                                   e.BJ1_DECIMAL2 = u8("1");
                                   e.RATE_DECIMAL = u8("3");
                                   e.TN_DECIMALSIZE = u8("2");
                                   e.BJ2_DECIMAL1 = u8("1");
                                   e.BJ1 = u8(bj1);
                                   e.BJ2 = u8(kSurfaceNames[s]);
                                   e.BJ3 = u8(kWaterNames[w]);
                                   e.DWBJ_YN = u8(kSludgeNames[sludge]);
                               }});
            }
    // There are 20 modes and 20 options, and the step 3 shares no factor with 20. So (m + 3k) % 20
    // gives each option of one case a different mode, and as m runs from 0 to 19 each option meets
    // all of them. With m = 0, option 7 takes 21 % 20 = 1. Changing the number of modes to a
    // multiple of 3 would break this.
    const int nModes = int(std::size(kModeNames));
    for (int g = 0; g < int(std::size(kGradingNames)); ++g)
        for (int m = 0; m < nModes; ++m) {
            // Each option takes a different mode, so that every mode is met in every option over the table.
            auto mode = [=](int k) { return u8(kModeNames[(m + 3 * k) % nModes]); };
            out.push_back({std::string(kGradingNames[g]) + " modes " + std::to_string(m), [=](TFieldCOMBIN& e) {
                               ordinary(e);
                               e.BJ1 = u8(kGradingNames[g]);
                               e.BJ2 = u8(kSurfaceNames[(g + m) % std::size(kSurfaceNames)]);
                               // The remainder of 4 leaves out the fifth water name, which is
                               // covered by the grid above.
                               e.BJ3 = u8(kWaterNames[(g + m) % 4]);
                               e.DWBJ_YN = u8(kSludgeNames[m % std::size(kSludgeNames)]);
                               e.BJ1_DECIMAL1 = mode(0);
                               e.BJ1_DECIMAL2 = mode(1);
                               e.TN_DECIMALSIZE = mode(2);
                               e.RATE_DECIMAL = mode(3);
                               e.WRATE_DECIMAL = mode(4);
                               e.BJ2_DECIMAL1 = mode(5);
                               e.BJ2_DECIMAL2 = mode(6);
                               e.BJ3_DECIMAL1 = mode(7);
                               e.M3_DECIMAL1 = mode(8);
                               e.SSP_DECIMAL = mode(9);
                               for (int k = 0; k < 4; ++k) {
                                   e.AbcdInput.A_DECIMAL[k] = mode(10 + k);
                                   e.AbcdInput.B_DECIMAL[k] = mode(14 + k);
                               }
                               e.MixPer.S_RATE = mode(18);
                               e.MixPer.G_RATE = mode(19);
                               // These four shares add up to 100, with fractions that the rounding
                               // modes can act on.
                               e.MixPer.SG_BI[0] = 35.5;
                               e.MixPer.SG_BI[1] = 30.25;
                               e.MixPer.SG_BI[2] = 20.125;
                               e.MixPer.SG_BI[3] = 14.125;
                           }});
        }
    // Symbols long enough that a worksheet line runs to hundreds of characters.
    out.push_back({"heaviest long symbols", [](TFieldCOMBIN& e) {
                       // The chain is filled first, so that its own symbols can't replace the long
                       // ones.
                       heavy(e);
                       for (int i = 0; i < fieldmix::kSlotCount; ++i)
                           e.LblInput.Slot[i] =
                               u8("잔골재혼합입도보정재료명칭") + fieldmix::slotName(i) + QString(30, u'x');
                       for (int k = 0; k < 4; ++k) {
                           e.LblInput.A_PRINT[k] = u8("조립률보정계수가") + QString::number(k) + QString(20, u'a');
                           e.LblInput.B_PRINT[k] = u8("세립률보정계수나") + QString::number(k) + QString(20, u'b');
                       }
                   }});
    for (int m = 0; m < nModes; ++m)
        for (const auto& [name, fill] : {std::pair<const char*, void (*)(TFieldCOMBIN&)>{"mid", mid},
                                         std::pair<const char*, void (*)(TFieldCOMBIN&)>{"heaviest", heavy}})
            out.push_back({std::string(name) + " modes " + std::to_string(m), [=](TFieldCOMBIN& e) {
                               // The eight options take eight neighbouring modes, wrapping at the
                               // end of the table: with m = 18, BJ1_DECIMAL2 takes mode 19 and
                               // TN_DECIMALSIZE takes mode 0.
                               fill(e);
                               e.BJ1_DECIMAL1 = u8(kModeNames[m]);
                               e.BJ1_DECIMAL2 = u8(kModeNames[(m + 1) % nModes]);
                               e.TN_DECIMALSIZE = u8(kModeNames[(m + 2) % nModes]);
                               e.RATE_DECIMAL = u8(kModeNames[(m + 3) % nModes]);
                               e.BJ2_DECIMAL1 = u8(kModeNames[(m + 4) % nModes]);
                               e.BJ2_DECIMAL2 = u8(kModeNames[(m + 5) % nModes]);
                               e.BJ3_DECIMAL1 = u8(kModeNames[(m + 6) % nModes]);
                               e.M3_DECIMAL1 = u8(kModeNames[(m + 7) % nModes]);
                           }});
    return out;
}

std::string run(const std::function<void(TFieldCOMBIN&)>& fill, bool worksheets)
{
    // Every run gets a new engine, so a case can't depend on what an earlier one left behind, and
    // the order of the cases does not matter to their results.
    auto e = newEngine();
    e->worksheets = worksheets;
    fill(*e);
    e->Calc();
    return dump(*e);
}

// The three measured chains in full, readable, with and without worksheets.
TEST(FieldMixGolden, MeasuredChainsGiveTheRecordedResultsAndWorksheets)
{
    std::string now;
    for (const auto& [name, fill] : cases()) {
        if (name != "light" && name != "mid" && name != "heaviest")
            continue;
        for (bool sheets : {true, false})
            now += "== " + name + (sheets ? " with worksheets\n" : " without worksheets\n") + run(fill, sheets);
    }
    if (writing()) {
        // A recording run is marked as skipped, not passed, so it can't be mistaken for a
        // comparison. The text is written in the same form it is later compared in.
        writeGolden("fieldmix_engine_chains.txt", now);
        GTEST_SKIP() << "recorded";
    }
    const std::string recorded = readGolden("fieldmix_engine_chains.txt");
    ASSERT_FALSE(recorded.empty());
    EXPECT_TRUE(sameText(recorded, now));
}

// Every case of the table by the digest of its whole result; a case that differs is shown in full.
TEST(FieldMixGolden, EveryCorrectionAndRoundingModeGivesTheRecordedResults)
{
    std::string now;
    // Only the dump with worksheets is kept, as it holds the most to read when a digest differs.
    std::map<std::string, std::string> texts;
    for (const auto& [name, fill] : cases()) {
        // Each recorded line holds the name, the digest with worksheets and the digest without,
        // separated by tabs. If only the third field changes, the difference lies in the path that
        // runs without worksheets.
        const std::string text = run(fill, true);
        now += name + "\t" + digest(text) + "\t" + digest(run(fill, false)) + "\n";
        texts[name] = text;
    }
    if (writing()) {
        writeGolden("fieldmix_engine_digests.txt", now);
        GTEST_SKIP() << "recorded";
    }
    const std::string recorded = readGolden("fieldmix_engine_digests.txt");
    ASSERT_FALSE(recorded.empty());
    const ::testing::AssertionResult same = sameText(recorded, now);
    if (!same) {
        // Show what the first case that differs gives now, to compare with the recorded build's.
        size_t a = 0, b = 0;
        while (a < recorded.size() && b < now.size()) {
            // sameText gives its result as a message and not as a position, so the texts are
            // walked once more to find the line and, from it, the name of the case.
            const size_t ea = recorded.find('\n', a), eb = now.find('\n', b);
            if (recorded.compare(a, ea - a, now, b, eb - b) != 0)
                break;
            a = ea + 1;
            b = eb + 1;
        }
        // The name runs up to the first tab. It is empty when the new text ran out before a
        // differing line was found, and then no text is shown.
        const std::string name = b < now.size() ? now.substr(b, now.find('\t', b) - b) : std::string();
        ADD_FAILURE() << same.message() << "\n" << name << " now gives:\n" << texts[name];
    }
}

// ----------------------------------------------------------------------------------------------------------------
// Number routines

const std::vector<double>& edgeValues()
{
    // The list is built once, at the first call, and shared by reference afterwards.
    static const std::vector<double> v = [] {
        const double inf = std::numeric_limits<double>::infinity();
        // Decimal halves that binary can't hold stand beside exact ones: 0.125 is a true half at
        // two decimals, while 1.005 and 2.675 are stored slightly below theirs. 4503599627370495.5
        // is the largest double that still has a fraction. 9.2e18 fits a signed 64-bit integer and
        // 1e20 does not. 5e-324 is the smallest positive double.
        std::vector<double> out = {0.0,
                                   -0.0,
                                   0.5,
                                   1.5,
                                   2.5,
                                   0.05,
                                   0.15,
                                   0.25,
                                   0.35,
                                   0.45,
                                   1.005,
                                   1.015,
                                   1.025,
                                   2.675,
                                   0.125,
                                   0.0125,
                                   0.00125,
                                   0.000125,
                                   0.00005,
                                   0.000049999,
                                   0.49999,
                                   0.499995,
                                   2.499995,
                                   0.4999999999999999,
                                   829.0155,
                                   0.5885,
                                   1.234565,
                                   0.1 + 0.2,
                                   1.0 / 3,
                                   2.0 / 3,
                                   9.995,
                                   9.9995,
                                   99.99995,
                                   999.5,
                                   0.95,
                                   0.995,
                                   0.3,
                                   0.8,
                                   0.29999999999999999,
                                   0.79999999999999999,
                                   1e-7,
                                   1e-12,
                                   5e-324,
                                   2.2250738585072014e-308,
                                   123456789.5,
                                   999999999.5,
                                   999999999.49,
                                   1e9 + 0.5,
                                   4503599627370495.5,
                                   1e15,
                                   1.5e17,
                                   9.2e18,
                                   1e20,
                                   1e22 + 0.5,
                                   1e300,
                                   std::numeric_limits<double>::max(),
                                   std::nan(""),
                                   inf};
        // The length is taken before the loop because the loop makes the vector longer. Only the
        // listed values are negated, which adds the negative halves and negative infinity.
        const size_t n = out.size();
        for (size_t i = 0; i < n; ++i)
            out.push_back(-out[i]);
        return out;
    }();
    return v;
}

// Values spread over magnitudes and over the halves of every decimal place, from a fixed sequence.
std::vector<double> spreadValues()
{
    std::vector<double> out;
    // The recorded digests depend on this start value and on the number and order of the draws
    // below, so any of them may change only together with the record.
    quint64 s = 0x9E3779B97F4A7C15ull;
    auto next = [&] {
        // Unsigned arithmetic wraps modulo 2^64 by definition, and the generator relies on that.
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        // Dropping 11 of the 64 bits leaves the 53 better mixed high ones, as many as a double
        // holds exactly.
        return s >> 11;
    };
    for (int i = 0; i < 20000; ++i) {
        const quint64 r = next();
        const int decimals = int(r % 7);
        // Whole units from -10000000 to 9999999 are divided by a power of ten: 12345 units with 2
        // decimals give 123.45.
        const double units = double(next() % 20000000) - 10000000;
        double x = units / std::pow(10.0, decimals);
        switch (i % 4) {
        case 0:
            break; // a value of that many decimals
        case 1:
            // The half is added away from zero, so negative values lie on a half just as positive
            // ones do: 123.45 becomes 123.455 and -123.45 becomes -123.455.
            x += (x < 0 ? -0.5 : 0.5) / std::pow(10.0, decimals); // a half of the next place
            break;
        case 2:
            x = double(next() % 1000000) / 997.0 * std::pow(10.0, int(next() % 13) - 6); // a long fraction
            break;
        default:
            // 9007199254740992 is 2^53, so the integer converts without loss, and the exponent
            // from -90 to 29 spreads it from tiny fractions to values far above 64 bits.
            x = std::ldexp(double(next() % 9007199254740992ull), int(next() % 120) - 90); // any binary value
            break;
        }
        out.push_back(x);
    }
    return out;
}

// Every routine of the rounding modes on one value, as text.
std::string numberRoutines(double x)
{
    std::string s = num(x) + " |";
    // The digit counts run from one below zero to ten, so the behaviour at both ends is pinned as
    // well as the usual range.
    for (int n = -1; n <= 10; ++n)
        s += " " + num(fieldmix::roundDigits(n, x));
    s += " |";
    // Each pair holds the two digit limits in the order formatDecimals takes them, larger first.
    // Equal pairs such as 2 and 2 stand beside pairs with a zero, so the treatment of trailing
    // zeros is pinned too.
    const std::pair<int, int> patterns[] = {{0, 0}, {1, 0}, {1, 1}, {2, 0}, {2, 2}, {3, 0},  {3, 3},  {4, 0},
                                            {4, 4}, {5, 2}, {6, 0}, {9, 0}, {9, 9}, {12, 0}, {20, 0}, {25, 3}};
    for (const auto& [mx, mn] : patterns)
        s += " " + fieldmix::formatDecimals(x, mx, mn).toStdString();
    s += " |";
    for (const auto& [shown, kept] : {std::pair{3, 1}, std::pair{2, 0}, std::pair{4, 2}})
        s += " " + num(fieldmix::shownThenCut(x, shown, kept));
    s += " " + num(fieldmix::roundToWhole(x)) + " |";
    for (int k = 0; k <= 3; ++k)
        s += " " + num(fieldmix::cutDecimals(x, k));
    s += " |";
    // The rounded number and its two texts, with an empty and a "#" second argument, stand side by
    // side, so a mode whose text drifts away from its value shows in one place.
    for (const char* m : kModeNames) {
        const QString mode = u8(m);
        s += " " + num(TFieldCOMBIN::RoundByMode(mode, x)) + " " +
             TFieldCOMBIN::FormatByMode(mode, QString(), x).toStdString() + " " +
             TFieldCOMBIN::FormatByMode(mode, u8("#"), x).toStdString();
    }
    return s;
}

TEST(FieldMixGolden, NumberRoutinesGiveTheRecordedTextsAndValues)
{
    // Edge values are recorded in full, one line each, so a difference there can be read directly
    // from the message of sameText.
    std::string edges;
    for (double x : edgeValues())
        edges += numberRoutines(x) + "\n";
    // The spread by digests of blocks of 500 values; a block that differs shows its first values as they are now.
    std::string now = edges;
    std::vector<std::string> blocks;
    const std::vector<double> spread = spreadValues();
    for (size_t i = 0; i < spread.size(); i += 500) {
        std::string block;
        for (size_t k = i; k < std::min(spread.size(), i + 500); ++k)
            block += numberRoutines(spread[k]) + "\n";
        now += "spread " + std::to_string(i) + " " + digest(block) + "\n";
        // The blocks are kept so that one can be printed later, since the record holds only its
        // digest.
        blocks.push_back(block);
    }
    if (writing()) {
        writeGolden("fieldmix_numbers.txt", now);
        GTEST_SKIP() << "recorded";
    }
    const std::string recorded = readGolden("fieldmix_numbers.txt");
    ASSERT_FALSE(recorded.empty());
    const ::testing::AssertionResult same = sameText(recorded, now);
    // EXPECT and not ASSERT, so that the differing blocks are still listed below. A block counts
    // as unchanged when its digest stands anywhere in the record, so if only edge lines differ no
    // block is printed.
    EXPECT_TRUE(same);
    if (!same)
        for (size_t i = 0; i < blocks.size(); ++i)
            if (recorded.find(" " + digest(blocks[i]) + "\n") == std::string::npos)
                ADD_FAILURE() << "spread block " << i * 500 << " now begins:\n" << blocks[i].substr(0, 4000);
}

} // namespace golden
} // namespace
