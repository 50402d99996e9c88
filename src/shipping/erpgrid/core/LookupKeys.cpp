#include "shipping/erpgrid/core/LookupCatalogue.h"

#include <algorithm>
#include <utility>

// The key rules: a base name refined by qualifiers that the form's caption (and, for the twin-priced materials and
// suppliers, the bound record) chooses. The caption lists are the ERP family's vocabulary of form captions; most of
// them belong to forms of the ERP itself and never occur here, but the dispatcher is shared, so they stay as one table.

namespace erpgrid {

namespace {

const QString kTwin = QStringLiteral("이원화적용");

// Captions that pick a qualifier: equal to one of `is`, or containing one of `has` (and, when `unless` is given, not
// containing it).
struct Captions
{
    Captions(QStringList is = {}, QStringList has = {}, QString unless = {})
        : is(std::move(is)), has(std::move(has)), unless(std::move(unless))
    {}

    QStringList is;
    QStringList has;
    QString unless;

    bool match(const QString& caption) const
    {
        if (!unless.isEmpty() && caption.contains(unless))
            return false;
        return is.contains(caption) ||
               std::any_of(has.begin(), has.end(), [&](const QString& w) { return caption.contains(w); });
    }
};

struct Qualifier
{
    Captions captions;
    QString suffix;
    // Decided by the bound record or the form rather than the caption: the suffix, or a null string when it does not
    // apply.
    QString (*decide)(const LookupContext&) = nullptr;

    QString suffixFor(const LookupContext& c) const
    {
        if (decide)
            return decide(c);
        return captions.match(c.caption) ? suffix : QString();
    }
};

// What a rule's names are compared with: the base name, or the key built so far (a rule for a key that the rules
// before it have not qualified).
enum class Compare { BaseName, KeySoFar };
// Which qualifiers that apply are appended: the first, or every one in order.
enum class Append { First, Every };

struct KeyRule
{
    QStringList names;
    Compare compare = Compare::BaseName;
    Append append = Append::First;
    QList<Qualifier> qualifiers;
};

bool twinRecord(const LookupContext& c)
{
    return c.hasDataSource && c.hasField(kTwin);
}

// A supplier on a record with twin prices: the second price source when the record says so.
QString twinSupplier(const LookupContext& c)
{
    if (!twinRecord(c))
        return {};
    return c.value(kTwin) == u"Y" ? QStringLiteral("(이원화)") : QStringLiteral("(매입)");
}

QString twinMaterial(const LookupContext& c)
{
    return twinRecord(c) ? QStringLiteral("(이원화)") : QString();
}

// The customer register's report serves both sides: the form's hint says which.
QString customerReport(const LookupContext& c)
{
    if (c.caption != u"거래처등록현황")
        return {};
    const bool purchase = c.formHint.contains(c.hasDataSource ? QStringLiteral("자재") : QStringLiteral("매입"));
    return purchase ? QStringLiteral("(매입)") : QStringLiteral("(매출)");
}

const QStringList& noLookupNames()
{
    static const QStringList names = {"특기사항", "권", "호", "최소금액기준", "기사명", "예정번호"};
    return names;
}

// The caption vocabulary of the rules.
const QStringList kMaterialSideProductForms = {
    "월생산계획등록",   "월자재소요량계산",       "월생산계획등록현황",     "원자재생산일보",    "원자재생산월보",
    "B/P재료계량현황",  "제품입고입력",           "제품입고현황",           "제품입고집계표",    "제품수불부",
    "제품수불부(기타)", "제품입출고집계표",       "제품입출고집계표(기타)", "제품재고조정입력",  "제품재고조정현황",
    "제품재고현황",     "거래처별원자재원가분석", "기간별원자재원가분석",   "월별제품입고분석",  "일별제품입고분석",
    "월별제품출고분석", "일별제품출고분석",       "월별제품입출고분석",     "일별제품입출고분석"};
const QStringList kPurchaseForms = {"거래처별자재단가등록",
                                    "기타자재출고입력",
                                    "자재 등록관리 일괄전송",
                                    "거래처별자재단가현황",
                                    "원자재운반현황",
                                    "기타자재운반현황",
                                    "기타자재입고집계표",
                                    "기타자재출고집계표",
                                    "원자재입고집계표",
                                    "원자재입고현황",
                                    "원자재입고현황(발주)",
                                    "기타자재입고현황",
                                    "기타자재입고현황(발주)",
                                    "원자재운반집계표",
                                    "거래처원장",
                                    "매입부가세입력",
                                    "거래처(매입)년초기미수금등록",
                                    "대금지급현황",
                                    "월별원자재운반분석",
                                    "일별원자재운반분석",
                                    "월별자재입고분석",
                                    "일별자재입고분석",
                                    "월별자재입출고분석",
                                    "일별자재입출고분석",
                                    "월별기타자재차량별분석",
                                    "일별기타자재차량별분석",
                                    "지급/미지급집계표",
                                    "매입부가세입력현황",
                                    "매입부가세집계표",
                                    "구매품의일괄등록",
                                    "자료전송-매입부가세및대금지급"};
const QStringList kSalesForms = {"계약검토현황",
                                 "규격별판매현황",
                                 "미수금현황",
                                 "영업일보",
                                 "변경차액출하(레미콘)",
                                 "부가세등록발행",
                                 "차량운반현황",
                                 "거래처별자재원가분석",
                                 "월별판매현황분석",
                                 "일별판매현황분석",
                                 "월별수금현황분석",
                                 "일별수금현황분석",
                                 "월별출하현황분석",
                                 "일별출하현황분석",
                                 "월별자재출고분석",
                                 "일별자재출고분석",
                                 "월별제품출고분석",
                                 "일별제품출고분석",
                                 "월별미수금현황분석",
                                 "체하기간별미수금분석",
                                 "만기별받을어음현황",
                                 "년판매계획보기",
                                 "원자재출고현황",
                                 "B/P자재사용현황",
                                 "B/P재료계량현황",
                                 "원자재출고집계표",
                                 "기간별원자재원가분석",
                                 "주문량집계표",
                                 "출하집계표",
                                 "판매원장",
                                 "출하기준원장",
                                 "발행자료기준원장",
                                 "매입매출비교",
                                 "판매집계표",
                                 "매입매출현황",
                                 "매출어음현황",
                                 "회차처리현황",
                                 "만기별어음현황",
                                 "제품운반현황",
                                 "제품운반집계표",
                                 "수금집계표",
                                 "판매총원장",
                                 "시간별출하현황분석",
                                 "해당월일별실적분석",
                                 "부가세발행집계표",
                                 "출하원장",
                                 "수금현황",
                                 "부가세등록발행현황",
                                 "부가세미발행현황",
                                 "납품처등록현황",
                                 "판매현황",
                                 "파레트원장",
                                 "파레트입고현황",
                                 "파레트관리현황",
                                 "출하현황",
                                 "고객주문자료현황",
                                 "물량종합원장",
                                 "부가세발행현황",
                                 "출하금지조치"};
const QStringList kSalesFormParts = {"주문서등록현황", "주문서수정현황", "주문서 운반조건 변경관리",
                                     "출하예정표(",    "출하예정표현황", "발행한부가세수정",
                                     "부가세발행",     "견적서등록현황", "수금현황",
                                     "운반현황분석",   "원자재출고입력"};
const QStringList kMixSideProductForms = {"년판매계획보기",   "주문량집계표", "제품등록현황",      "수금현황",
                                          "운반단가기준등록", "계약검토현황", "원자재계산기준설정"};
const QStringList kMaterialVehicleFormParts = {"입고입력",           "입고예정",         "기타자재입고집계표",
                                               "기타자재출고입력",   "기타자재출고현황", "기타자재출고집계표",
                                               "기타자재차량별분석", "구매관련일괄수정", "자재입고일괄수정"};

const QList<KeyRule>& keyRules()
{
    static const QList<KeyRule> rules = {
        // Product kind on the material side.
        {{"제품구분코드", "제품구분명"},
         Compare::BaseName,
         Append::First,
         {{{kMaterialSideProductForms, {"원자재출고입력", "설계번호등록"}}, "(자재)"}}},
        // Customer side: the first qualifier that applies.
        {{"거래처코드", "거래처명", "정리거래처코드", "정리거래처명"},
         Compare::BaseName,
         Append::First,
         {{{}, {}, twinSupplier},
          {{kPurchaseForms, {"입고등록", "입고예정"}}, "(매입)"},
          {{{"계약검토"}}, "(매출)"},
          {{kSalesForms, kSalesFormParts}, "(매출)"},
          {{{"납품처등록", "주문예정일괄등록"},
            {"수금입력", "수금계획입력", "주문서등록(", "주문서변경관리", "주문서수정("}},
           "(매출)-전체"},
          {{{}, {"견적서등록"}, "등록현황"}, "(매출)-전체"},
          {{}, {}, customerReport}}},
        // Materials: every qualifier that applies.
        {{"자재코드", "자재명"},
         Compare::BaseName,
         Append::Every,
         {{{}, {}, twinMaterial},
          {{{"거래처별자재단가등록"}}, "(이원화)"},
          {{{"원자재계산기준설정"}}, "(원자재)"},
          {{{"자재입고예정표"}}, "(원자재)"}}},
        // Staff on the payroll forms.
        {{"성명"}, Compare::BaseName, Append::First, {{{{"급여근무자료입력", "급여계산"}}, "(사원등록)"}}},
        // Payment method.
        {{"결재코드", "결재명"},
         Compare::BaseName,
         Append::First,
         {{{{"수금입력", "수금계획입력"}}, "(수금)"}, {{{"대금지급입력"}}, "(자재)"}}},
        // Product kind on the mix and sales side (not qualified by the material side above).
        {{"제품구분코드", "제품구분명"},
         Compare::KeySoFar,
         Append::First,
         {{{kMixSideProductForms, {"시방배합표"}}, "배합"},
          {{{"발행한부가세수정(지시번호별)", "발행한부가세수정(거래처별)"}}, "(매출)"},
          {{{"기타자재출고입력"}}, "(거래처)"}}},
        // Products on the contract form.
        {{"제품코드", "제품명"}, Compare::BaseName, Append::First, {{{{"계약검토"}}, "배합"}}},
        // The kind registers.
        {{"자재구분명", "제품구분명"}, Compare::KeySoFar, Append::First, {{{{"자재분류등록"}}, "(구분)"}}},
        // Vehicles.
        {{"차량코드", "차량번호"},
         Compare::BaseName,
         Append::First,
         {{{{"파레트입고입력"}}, "(2차제품)"}, {{{"자재 등록관리 일괄전송"}, kMaterialVehicleFormParts}, "(자재)"}}},
        // Classifications.
        {{"분류코드", "자재분류코드"},
         Compare::BaseName,
         Append::First,
         {{{{}, {"원자재"}}, "(원자재)"}, {{{}, {"기타자재"}}, "(기타자재)"}}},
    };
    return rules;
}

} // namespace

std::optional<QString> lookupKeyDerive(const QString& baseName, const LookupContext& context)
{
    if (noLookupNames().contains(baseName))
        return std::nullopt;
    QString key = baseName;
    for (const KeyRule& rule : keyRules()) {
        if (!rule.names.contains(rule.compare == Compare::KeySoFar ? key : baseName))
            continue;
        for (const Qualifier& q : rule.qualifiers) {
            const QString suffix = q.suffixFor(context);
            if (suffix.isNull())
                continue;
            key += suffix;
            if (rule.append == Append::First)
                break;
        }
    }
    return key;
}

} // namespace erpgrid
