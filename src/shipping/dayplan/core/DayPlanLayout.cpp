#include "shipping/dayplan/core/DayPlanLayout.h"

#include "framework/records/core/LookupFollowUps.h"
#include "framework/records/core/RecordRows.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/RowsFamily.h"
#include "shipping/dayplan/core/DayPlanDay.h"
#include "shipping/dayplan/core/DayPlanProcedures.h"
#include "shipping/dayplan/core/DayPlanRules.h"

namespace shipping {

namespace {

GridLayout headerLayout()
{
    using recordLayout::headerField;
    GridLayout g;
    g.grid = QStringLiteral("a_gr");
    g.table = QStringLiteral("QM_QCC_0001");
    g.rows = 1;
    g.colWidths = {0, 80, 100, 80, 100, 0, 0, 80, 160, 0, 0, 0, 0, 0};
    g.markCurrent = false;
    g.spaceOpensLookup = false; // the note takes blanks
    FieldLayout day = headerField(QStringLiteral("ORD_DT"), 2, 0, QStringLiteral("일자"));
    // Typed (a date that exists, or refused with a message) or picked on the calendar.
    day.editor = FieldEditor::Lookup;
    day.mask = QStringLiteral("####-##-##");
    day.lookup.kind = kDayPlanCalendar;
    FieldLayout author = headerField(QStringLiteral("작성자2"), 4, 0, QStringLiteral("작성자"), FieldStore::Shown);
    author.editor = FieldEditor::Lookup;
    author.lookup.kind = QStringLiteral("staff");
    author.lookup.writes = {{QStringLiteral("작성자2"), QStringLiteral("shown")},
                            {QStringLiteral("ORDER_CD"), QStringLiteral("code")},
                            {QStringLiteral("ORDER_NM"), QStringLiteral("name")}};
    FieldLayout reference =
        headerField(QStringLiteral("SERKE_NO"), 6, 0, QStringLiteral("참고설계번호"), FieldStore::Shown);
    reference.fixed = true;
    FieldLayout remark = headerField(QStringLiteral("REMARK"), 8, 0, QStringLiteral("비  고"));
    g.fields = {day, author, reference, remark};
    int col = 9;
    for (const char* name : {"ORDER_CD", "ORDER_NM", "부문코드", "SUBSITE_CD", "PRODUCT_CD"}) {
        FieldLayout f = headerField(QString::fromUtf8(name), col++, 0);
        f.hidden = true;
        g.fields << f;
    }
    // Enter on a header cell opens its editor instead of moving on.
    for (FieldLayout& f : g.fields)
        f.enterEdits = true;
    // The day about to be shown and the site's reference number stay when the day is cleared.
    g.keepOnClear = {QStringLiteral("ORD_DT"), QStringLiteral("SERKE_NO")};
    return g;
}

void registerFollowUps()
{
    static const bool once = [] {
        fieldFollowUps::add(kDayPlanDesignNoPicked, [](const FollowUpRequest& r) -> FieldWrites {
            if (!r.db)
                throw qcdb::DbError(QStringLiteral("데이타베이스에 접속되어 있지 않습니다."));
            return dayPlanDesignNoWrites(*r.db, DayPlanSite{r.buMunCode, r.subsiteCd, r.productCd}, r.values,
                                         r.answer.value(QStringLiteral("SERKE_NO")));
        });
        fieldFollowUps::add(kDayPlanMixPicked, [](const FollowUpRequest& r) -> FieldWrites {
            return dayPlanStandards(r.answer.value(QStringLiteral("BEAHAPBI")));
        });
        return true;
    }();
    Q_UNUSED(once);
}

// The pickers of the plan's yellow columns: a customer (with its first site) and a site by code (the row's
// customer's sites) or by name (searched), a design number, and a design of the number (narrowed by the row's mix
// code only together with the number).
FieldLookup planLookup(const QString& column)
{
    auto pop = [](const char* source, const QString& column, LookupFind find, const QStringList& writes) {
        FieldLookup l;
        l.kind = QStringLiteral("pop");
        l.source = QString::fromUtf8(source);
        l.locate = column;
        l.find = find;
        for (const QString& w : writes)
            l.writes << qMakePair(w, w);
        l.next = QStringLiteral("SERKE_NO");
        return l;
    };
    const QStringList customer{"CUST_CD", "CUST_NM", "FILD_CD", "FILD_NM"}, site{"FILD_CD", "FILD_NM"};
    if (column == u"CUST_CD")
        return pop("거래처명(영업)", column, LookupFind::Locate, customer);
    if (column == u"CUST_NM")
        return pop("거래처명(영업)", column, LookupFind::Search, customer);
    if (column == u"FILD_CD") {
        FieldLookup l = pop("납품처코드", column, LookupFind::Locate, site);
        l.filters = {{QStringLiteral("CUST_CD"), QStringLiteral("CUST_CD")}};
        return l;
    }
    if (column == u"FILD_NM")
        return pop("납품처코드", column, LookupFind::Search, site);
    if (column == u"SERKE_NO") {
        FieldLookup l = pop("설계번호", column, LookupFind::Locate, {});
        l.followUp = kDayPlanDesignNoPicked;
        l.next = QStringLiteral("SERKE_CD");
        return l;
    }
    if (column == u"SERKE_CD") {
        FieldLookup l = pop("시방배합표", column, LookupFind::Locate, {"SERKE_CD", "BEAHAPBI"});
        l.filters = {{QStringLiteral("SERKE_NO"), QStringLiteral("SERKE_NO"), true, {}},
                     {QStringLiteral("BEAHAPBI"), QStringLiteral("BEAHAPBI"), true, QStringLiteral("SERKE_NO")}};
        l.followUp = kDayPlanMixPicked;
        l.next = QStringLiteral("ORD_QT");
        return l;
    }
    return {};
}

struct PlanColumn
{
    const char* name;
    const char* caption;
    int width;
    FieldEditor editor;
};

GridLayout planLayout()
{
    constexpr FieldEditor plain = FieldEditor::Default, check = FieldEditor::Check, pick = FieldEditor::LookupOnly,
                          typedPick = FieldEditor::Lookup, number = FieldEditor::Number;
    // In grid order (dayPlanColumns()): the pickers yellow (codes chosen only, names typed or chosen), the quantities
    // numbers, the mix code worked out from the design.
    const PlanColumn columns[] = {
        {"삭제", "삭제", 32, check},
        {"CHK", "체크", 32, check},
        {"ORD_NO", "예정NO", 50, plain},
        {"CUST_NM", "거래처명", 180, typedPick},
        {"CUST_CD", "거래코드", 60, pick},
        {"FILD_NM", "납품처명", 180, typedPick},
        {"FILD_CD", "납품코드", 60, pick},
        {"SERKE_NO", "설계번호", 110, pick},
        {"SERKE_CD", "설계코드", 60, typedPick},
        {"JAEPUM_CD", "제품코드", 60, plain},
        {"BEAHAPBI", "배합비", 80, plain},
        {"ORD_QT", "예정량", 60, number},
        {"ORDOUT_QT", "출하량", 60, number},
        {"CON_GB", "콘크리트구분", 80, plain},
        {"AIR_GM", "공기량기준", 80, plain},
        {"SLUMP_ST", "슬럼프기준", 80, plain},
        {"YUMHWAMUL_ST", "염화물량기준", 90, plain},
        {"B1", "결합재1", 160, plain},
        {"B2", "결합재2", 160, plain},
        {"B3", "결합재3", 160, plain},
        {"AD1", "혼화제1", 160, plain},
        {"AD2", "혼화제2", 160, plain},
        {"AD3", "혼화제3", 160, plain},
        {"REMARK", "비고", 100, plain},
        {"INFILD_TEL", "현장전화", 100, plain},
        {"INFILD_NM", "현장명", 180, plain},
        {"IN_CD", "", 0, plain},
        {"SNO", "", 0, plain},
        {"CHK_STR", "", 0, plain},
    };
    GridLayout g;
    g.grid = QStringLiteral("b_gr");
    g.kind = GridKind::Rows;
    g.table = QStringLiteral("QM_QCC_0001_ITEMS");
    g.colWidths = {20}; // the row indicator
    g.captionAlign = Qt::AlignCenter;
    g.markCurrent = false;
    g.spaceOpensLookup = false; // Space ticks the check columns; the pickers open by Space on their own cells
    g.rowNamedBy = QStringLiteral("ORD_NO"); // a quantity is that of the plan number ("예정NO 3 예정량")
    for (const PlanColumn& c : columns) {
        const QString name = QString::fromUtf8(c.name);
        FieldLayout f = recordLayout::columnField(
            name, dayPlanSavedColumns().contains(name) ? FieldStore::Saved : FieldStore::Shown,
            c.editor == number ? int(Qt::AlignRight | Qt::AlignVCenter) : 0);
        f.label = QString::fromUtf8(c.caption);
        f.width = c.width;
        f.editor = c.editor;
        f.readOnly = name == u"BEAHAPBI";
        f.lookup = planLookup(name);
        g.fields << f;
    }
    // Read, saved with the day and deleted through the day's rows family.
    RowsPart rows = recordRows::familyPart(dayPlanRowsFamily());
    rows.show = dayPlanShowRows;
    rows.save = RowsSave::Changed;
    rows.saveInputs = {{QStringLiteral("@AS_PROG_CD"), QStringLiteral("QCC_0001_03")}};
    rows.sentFrom = {{QStringLiteral("CHK"), QStringLiteral("CHK_STR")}};
    rows.tick = QStringLiteral("삭제");
    rows.noneTicked = QStringLiteral("삭제할 자료가 없습니다!");
    g.rowsPart = rows;
    return g;
}

} // namespace

const QStringList& dayPlanSavedColumns()
{
    static const QStringList cols = [] {
        QStringList c = dayPlanColumns();
        c.removeAll(QStringLiteral("삭제"));
        c.removeAll(QStringLiteral("CHK"));
        c.removeAll(QStringLiteral("SNO"));
        return c;
    }();
    return cols;
}

RecordLayout dayPlanLayout()
{
    registerFollowUps();
    RecordLayout layout;
    layout.grids = {headerLayout(), planLayout()};
    return layout;
}

} // namespace shipping
