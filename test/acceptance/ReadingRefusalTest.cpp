#include "AcceptanceFormFixture.h"
#include "acceptance/PAS_QC0_0001_01.h"
#include "acceptance/PAS_QC0_0014_01.h"
#include "acceptance/PAS_QC0_0029_01.h"
#include "acceptance/PAS_QC0_0030_01.h"
#include "acceptance/PAS_QC0_0031_01.h"
#include "acceptance/PAS_QC0_0032_01.h"
#include "acceptance/PAS_QC0_0038_01.h"
#include "acceptance/PAS_QC0_0039_01.h"
#include "acceptance/PAS_QC0_0040_01.h"
#include "acceptance/PAS_QC0_0048_01.h"
#include "acceptance/PAS_QC0_0055_01.h"
#include "acceptance/PAS_QC0_0056_01.h"
#include "acceptance/PAS_QC0_0057_01.h"
#include "framework/quality/core/QualityItems.h"
#include "qcdb/core/QcDatabase.h"
#include "testrecords/core/TestRecordProcedures.h"

namespace acceptance_reading_refusal_test {

// A reading cell of an acceptance lot takes a number or stays empty, in every member: any other text is refused where
// it is typed, with the test records' message naming the item and the trial, and nothing of the lot changes.

namespace {

const QString kDept = QStringLiteral("000000000");
const QString kSite = QStringLiteral("00001");

// A trial of the demo lot of a member: the text refused there and the message, then a reading the member takes.
struct Case
{
    const char* progCd;
    const char* userCd; // the item's user code
    int trial;
    const char* refused;
    const char* message;
    const char* taken;
    // Refused by the form's own check (a setting time; a lone "-", which the grid's rule lets a number cell hold as
    // "not measured" but a trial of a lot does not): the text stays in its editor to be mended.
    bool ownCheck = false;
};
const Case kCases[] = {
    // Cement: the lot of the issue, a strength row (printed in tenths) and a time trial of the Portland member.
    {"QC0_0029_01", "전알칼리(시멘트인수)", 3, "0.5x", "전알칼리 3회", "0.52"},
    {"QC0_0029_01", "압축강도28일(시멘트인수)", 1, "42.1MPa", "압축강도 28일 1회", "421"},
    {"QC0_0029_01", "응결시간초결-길모어(시멘트인수)", 2, "1시간30분", "응결시간 초결(길모어) 2회", "1:30", true},
    {"QC0_0030_01", "모르타르공기량(시멘트인수)", 2, "7,5", "모르타르 공기량 2회", "7.5"},
    {"QC0_0031_01", "압축강도3일(시멘트인수)", 3, "-", "압축강도 3일 3회", "23.4", true},
    {"QC0_0032_01", "분말도(시멘트인수)", 1, "3,400", "분말도(비표면적) 1회", "3400"},
    // Binders and admixture.
    {"QC0_0038_01", "활성도지수28일(슬래그미분말)", 3, "98 %", "활성도지수 28일 3회", "98"},
    {"QC0_0039_01", "활성도지수28일(플라이애시)", 2, "1O5", "활성도지수 28일 2회", "105"},
    {"QC0_0040_01", "강열감량(실리카퓸)", 1, "2.l", "강열감량 1회", "2.3"},
    {"QC0_0048_01", "압축강도비28일(혼화제)", 3, "0.5x", "압축강도비 28일 3회", "112"},
    // Waters.
    {"QC0_0055_01", "현탁물질의량(사용수-하천지하수)", 2, "n.d.", "현탁물질의 양 2회", "12"},
    {"QC0_0056_01", "모르타르의압축강도비7일(사용수)", 1, "95이상", "모르타르의 압축강도비 7일 1회", "95"},
    {"QC0_0057_01", "슬러지고형분율(사용수-회수수)", 2, "1.2%", "슬러지 고형분율 2회", "1.2"},
    // Aggregates: a trial is refused by the form's check (the row routine reads an exponent too); the first trial takes
    // a word only in a row that holds one by its nature (see ItemTrialWords).
    {"QC0_0001_01", "흡수율(잔골재)", 2, "1.1 4", "흡수율 2회", "1.14", true},
    {"QC0_0001_01", "흡수율(잔골재)", 1, "1,2", "흡수율 1회", "1.2", true},
    {"QC0_0014_01", "흡수율(굵은골재)", 2, "O.8", "흡수율 2회", "0.81", true},
    {"QC0_0014_01", "흡수율(굵은골재)", 1, "이상없음", "흡수율 1회", "0.8", true},
};

class ReadingRefusalTest : public qctest::AcceptanceFormFixture<AcceptanceForm>
{
protected:
    void registerProcedures() override
    {
        AcceptanceFormFixture<AcceptanceForm>::registerProcedures();
        registerTestRecordProcedures();
    }

    void open(const QString& progCd)
    {
        static const QHash<QString, std::function<AcceptanceForm*()>> make = {
            {"QC0_0001_01", [] { return new TFQC0_0001_01; }}, {"QC0_0014_01", [] { return new TFQC0_0014_01; }},
            {"QC0_0029_01", [] { return new TFQC0_0029_01; }}, {"QC0_0030_01", [] { return new TFQC0_0030_01; }},
            {"QC0_0031_01", [] { return new TFQC0_0031_01; }}, {"QC0_0032_01", [] { return new TFQC0_0032_01; }},
            {"QC0_0038_01", [] { return new TFQC0_0038_01; }}, {"QC0_0039_01", [] { return new TFQC0_0039_01; }},
            {"QC0_0040_01", [] { return new TFQC0_0040_01; }}, {"QC0_0048_01", [] { return new TFQC0_0048_01; }},
            {"QC0_0055_01", [] { return new TFQC0_0055_01; }}, {"QC0_0056_01", [] { return new TFQC0_0056_01; }},
            {"QC0_0057_01", [] { return new TFQC0_0057_01; }}};
        AcceptanceForm* f = make.value(progCd)();
        form = showForm(f, progCd, f->def().title, kDept, kSite);
        def = &form->def();
    }
    bool cementBody() const { return def->body == AcceptanceBody::Cement; }
    int itemRow(const QString& userCd)
    {
        const QString col = cementBody() ? QStringLiteral("INSPT_USER_CD") : def->items.userCd;
        for (int r = 2; r < d().rowCount(); ++r)
            if (Grid_GetCellByCol(d(), col, r) == userCd)
                return r;
        return -1;
    }
    int trialCol(int trial)
    {
        return Grid_ColByName(d(), cementBody() ? QStringLiteral("TEST_VAL%1").arg(trial)
                                                : (trial == 1 ? def->items.trial1 : def->items.trial2));
    }
    // Typed into the cell's editor and committed (Enter): false when the grid refused it and kept the editor open.
    bool typeInto(int col, int row, const QString& text)
    {
        form->d_gr->setFocus();
        d().setCurrentCell(col, row);
        QString typed = text;
        form->d_gr->showEditor(&typed);
        return form->d_gr->commitEdit();
    }
    QString storedTrial(const QString& userCd, int trial)
    {
        return raw
            ->scalar(QStringLiteral("SELECT TEST_VAL%1 FROM %2 WHERE IN_CD = ? AND INSPT_USER_CD = ?")
                         .arg(trial)
                         .arg(def->itemTable()),
                     {form->openCode(), userCd})
            .toString();
    }
};

} // namespace

TEST_P(ReadingRefusalTest, ATrialThatIsNotANumberIsRefusedWhereItIsTyped)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.progCd) + " " + c.userCd);
        open(QString::fromLatin1(c.progCd));
        const QString user = QString::fromUtf8(c.userCd);
        const int row = itemRow(user), col = trialCol(c.trial);
        ASSERT_GT(row, 1);
        ASSERT_GT(col, 0);
        const QString before = d().cellText(col, row);
        ASSERT_EQ(storedTrial(user, c.trial), before);

        MessageBox::clear();
        EXPECT_FALSE(typeInto(col, row, QString::fromUtf8(c.refused)));
        EXPECT_EQ(MessageBox::shownTexts(),
                  QStringList{"숫자가 아닌 시험값이 있습니다: " + QString::fromUtf8(c.message)});
        // A number cell refuses by the grid's rule (its editor closed); the form's own check keeps the text.
        EXPECT_EQ(form->d_gr->isEditing(), c.ownCheck);
        EXPECT_EQ(d().cellText(col, row), before);
        EXPECT_FALSE(form->isModified());
        // A save asked for now keeps the lot as stored and says nothing more.
        form->Btn_SaveClick();
        EXPECT_EQ(MessageBox::shownTexts().size(), 1);
        EXPECT_EQ(storedTrial(user, c.trial), before);

        // Mended, the reading is taken and saved.
        form->d_gr->cancelEdit();
        ASSERT_TRUE(typeInto(col, row, QString::fromUtf8(c.taken)));
        EXPECT_EQ(d().cellText(col, row), QString::fromUtf8(c.taken));
        EXPECT_TRUE(form->isModified());
        form->Btn_SaveClick();
        EXPECT_FALSE(form->isModified());
        EXPECT_EQ(storedTrial(user, c.trial), QString::fromUtf8(c.taken));
        EXPECT_EQ(MessageBox::shownTexts().size(), 1);
    }
}

// A number longer than any reading (a key held down) is refused by its length where it is typed, in a number cell and
// in a trial the form reads itself (an aggregate item's, a setting time's), named by the item and the trial, never by
// the table's column; the lot keeps what it held, and a save stores nothing of it.
TEST_P(ReadingRefusalTest, ANumberLongerThanAReadingIsRefusedByItsLength)
{
    const struct
    {
        const char* progCd;
        const char* userCd;
        int trial;
        const char* name;
    } cases[] = {
        {"QC0_0001_01", "흡수율(잔골재)", 1, "흡수율 1회"},
        {"QC0_0001_01", "흡수율(잔골재)", 2, "흡수율 2회"},
        {"QC0_0014_01", "흡수율(굵은골재)", 2, "흡수율 2회"},
        {"QC0_0029_01", "전알칼리(시멘트인수)", 3, "전알칼리 3회"},
        {"QC0_0029_01", "응결시간초결-길모어(시멘트인수)", 2, "응결시간 초결(길모어) 2회"},
    };
    const QString thirty = QStringLiteral("123456789012345678901234567890");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.progCd) + " " + c.userCd + " " + std::to_string(c.trial));
        open(QString::fromLatin1(c.progCd));
        const QString user = QString::fromUtf8(c.userCd);
        const int row = itemRow(user), col = trialCol(c.trial);
        ASSERT_GT(row, 1);
        ASSERT_GT(col, 0);
        const QString before = d().cellText(col, row);

        MessageBox::clear();
        EXPECT_FALSE(typeInto(col, row, thirty));
        EXPECT_EQ(MessageBox::shownTexts(),
                  QStringList{QString::fromUtf8(c.name) + " 항목은 20자까지 입력할 수 있습니다. (입력한 글자 수: 30)"});
        EXPECT_TRUE(form->d_gr->isEditing()) << "the number stays in its editor to be shortened";
        form->d_gr->cancelEdit();
        EXPECT_EQ(d().cellText(col, row), before);
        EXPECT_FALSE(form->isModified());
        form->Btn_SaveClick();
        EXPECT_EQ(MessageBox::shownTexts().size(), 1);
        EXPECT_EQ(storedTrial(user, c.trial), before);

        // Twenty characters are a reading's length: taken and saved.
        ASSERT_TRUE(typeInto(col, row, thirty.left(20)));
        form->Btn_SaveClick();
        EXPECT_EQ(storedTrial(user, c.trial), thirty.left(20));
        EXPECT_EQ(MessageBox::shownTexts().size(), 1) << MessageBox::shownTexts().join(u'|').toStdString();
    }
}

// Emptying a trial is no refusal, and only trials are readings: a remark takes any text.
TEST_P(ReadingRefusalTest, EmptyTrialsAndOtherCellsAreTaken)
{
    open(QStringLiteral("QC0_0029_01"));
    const int row = itemRow(QStringLiteral("전알칼리(시멘트인수)"));
    ASSERT_GT(row, 1);
    const int remarkRow = itemRow(QStringLiteral("강열감량(시멘트인수)"));
    ASSERT_GT(remarkRow, 2) << "the first item row's remark is never typed";
    MessageBox::clear();
    EXPECT_TRUE(typeInto(trialCol(1), row, QString()));
    EXPECT_TRUE(typeInto(trialCol(2), row, QStringLiteral("   ")));
    EXPECT_TRUE(typeInto(Grid_ColByName(d(), QStringLiteral("REMARK")), remarkRow, QStringLiteral("재시험 0.5x")));
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
}

// Every member reads its trials by the one rule of number cells: blanks around a number go, a signed zero is 0, and
// a thousands comma or a letter is no number; an exponent is a number only in an aggregate lot's item grid, whose row
// routine reads one. What the cell keeps is what is saved, and the mean and verdict saved with it are the ones shown.
TEST_P(ReadingRefusalTest, EveryMemberReadsItsTrialsByTheOneRule)
{
    struct Typed
    {
        const char* text;
        const char* kept; // nullptr: refused, the cell keeps what it held
    };
    const Typed typed[] = {{" 12 ", "12"},   {"-0", "0"},      {"1e3", nullptr}, {"2,400", nullptr},
                           {"1a5", nullptr}, {"5x0", nullptr}, {"", ""}};
    for (const Case& c : kCases) {
        open(QString::fromLatin1(c.progCd));
        const QString user = QString::fromUtf8(c.userCd);
        const int row = itemRow(user), col = trialCol(c.trial);
        ASSERT_GT(row, 1);
        for (Typed t : typed) {
            SCOPED_TRACE(std::string(c.progCd) + " " + c.userCd + " \"" + t.text + "\"");
            if (!cementBody() && QByteArray(t.text) == "1e3")
                t.kept = "1e3";
            const QString before = d().cellText(col, row);
            MessageBox::clear();
            const bool taken = typeInto(col, row, QString::fromUtf8(t.text));
            if (!t.kept) {
                EXPECT_FALSE(taken);
                EXPECT_EQ(MessageBox::shownTexts(),
                          QStringList{"숫자가 아닌 시험값이 있습니다: " + QString::fromUtf8(c.message)});
                form->d_gr->cancelEdit();
                EXPECT_EQ(d().cellText(col, row), before);
                EXPECT_EQ(storedTrial(user, c.trial), before);
                continue;
            }
            EXPECT_TRUE(taken);
            EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
            EXPECT_EQ(d().cellText(col, row), QString::fromUtf8(t.kept));
            form->Btn_SaveClick();
            EXPECT_EQ(storedTrial(user, c.trial), QString::fromUtf8(t.kept));
            {
                const QString verdict =
                    Grid_GetCellByCol(d(), cementBody() ? QStringLiteral("DECISION") : def->items.decision, row);
                EXPECT_EQ(raw->scalar(QStringLiteral("SELECT DECISION FROM %1 WHERE IN_CD = ? AND INSPT_USER_CD = ?")
                                          .arg(def->itemTable()),
                                      {form->openCode(), user})
                              .toString()
                              .trimmed(),
                          verdict.trimmed());
            }
        }
    }
}

// The first trial of an aggregate lot's item takes a word only where the row holds one by its nature: the appearance,
// the colour of organic impurities; a row of a number refuses it, for the fine and the coarse member alike.
TEST_P(ReadingRefusalTest, ItemTrialWords)
{
    struct Word
    {
        const char* progCd;
        const char* userCd;
        const char* text;
        bool taken;
    };
    const Word words[] = {
        {"QC0_0001_01", "겉모양(골재)", "이상없음", true},      {"QC0_0001_01", "유기불순물(골재)", "연함", true},
        {"QC0_0001_01", "절대건조밀도(잔골재)", "연함", false}, {"QC0_0014_01", "겉모양(골재)", "이상없음", true},
        {"QC0_0014_01", "흡수율(굵은골재)", "1e-1", true},
    };
    for (const Word& w : words) {
        SCOPED_TRACE(std::string(w.progCd) + " " + w.userCd + " " + w.text);
        open(QString::fromLatin1(w.progCd));
        const int row = itemRow(QString::fromUtf8(w.userCd));
        ASSERT_GT(row, 1);
        MessageBox::clear();
        EXPECT_EQ(typeInto(trialCol(1), row, QString::fromUtf8(w.text)), w.taken);
        EXPECT_EQ(MessageBox::shownTexts().isEmpty(), w.taken);
        form->d_gr->cancelEdit();
    }
}

// An aggregate item's verdict follows its readings: a trial written with an exponent is judged as the number it is,
// and saved with that verdict; a row stored with a word in its first trial is judged by hand until a number replaces
// the word, and then judged again rather than keeping the verdict typed for the word.
TEST_P(ReadingRefusalTest, ItemVerdictFollowsTheReadings)
{
    open(QStringLiteral("QC0_0001_01"));
    const QString user = QStringLiteral("흡수율(잔골재)");
    const int row = itemRow(user);
    ASSERT_GT(row, 1);
    const ItemGridNames& n = def->items;
    const int verdictCol = Grid_ColByName(d(), n.decision);
    auto cell = [&](const QString& col) { return Grid_GetCellByCol(d(), col, row); };
    ASSERT_EQ(cell(n.standard), "3.0 이하");
    ASSERT_TRUE(typeInto(trialCol(2), row, QString()));
    ASSERT_TRUE(typeInto(trialCol(1), row, QStringLiteral("1.2")));
    EXPECT_EQ(cell(n.decision), "합격");
    ASSERT_TRUE(typeInto(trialCol(1), row, QStringLiteral("1e3")));
    d().setCurrentCell(verdictCol, row);
    EXPECT_NE(cell(n.mean), "1e3");
    EXPECT_EQ(ItemTrial_Number(cell(n.mean)).value_or(0), 1000);
    EXPECT_EQ(cell(n.decision), "불합격");
    EXPECT_FALSE(form->d_gr->cellEditable(verdictCol, row));
    form->Btn_SaveClick();
    EXPECT_FALSE(form->isModified());
    EXPECT_EQ(storedTrial(user, 1), "1e3");
    auto storedVerdict = [&] {
        return raw
            ->scalar("SELECT DECISION FROM " + def->itemTable() + " WHERE IN_CD = ? AND INSPT_USER_CD = ?",
                     {form->openCode(), user})
            .toString();
    };
    EXPECT_EQ(storedVerdict(), "불합격");

    // A record stored with a word and a verdict typed for it.
    raw->exec("UPDATE " + def->itemTable() +
                  " SET TEST_VAL1 = '이상없음', DECISION = '합격' "
                  "WHERE IN_CD = ? AND INSPT_USER_CD = ?",
              {form->openCode(), user});
    open(QStringLiteral("QC0_0001_01"));
    ASSERT_EQ(itemRow(user), row);
    EXPECT_EQ(cell(n.mean), "이상없음");
    EXPECT_EQ(cell(n.decision), "합격");
    EXPECT_TRUE(form->d_gr->cellEditable(verdictCol, row));
    ASSERT_TRUE(typeInto(trialCol(1), row, QStringLiteral("4.0")));
    d().setCurrentCell(verdictCol, row);
    EXPECT_EQ(cell(n.decision), "불합격");
    EXPECT_FALSE(form->d_gr->cellEditable(verdictCol, row));
    form->Btn_SaveClick();
    EXPECT_EQ(storedVerdict(), "불합격");
}

QC_INSTANTIATE_DB_SUITE(ReadingRefusalTest);

} // namespace acceptance_reading_refusal_test
