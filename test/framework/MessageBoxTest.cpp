#include "framework/MessageBox.h"
#include "framework/QuietNotices.h"
#include "report/ReportPreview.h"

#include <gtest/gtest.h>

class MessageBoxTest : public ::testing::Test
{
protected:
    void SetUp() override { MessageBox::clear(); }
    void TearDown() override { MessageBox::clear(); }
};

TEST_F(MessageBoxTest, PresetAnswersAreTakenInOrderThenDefaultsApply)
{
    MessageBox::presetAnswers({MessageBox::Yes, MessageBox::Cancel});
    EXPECT_EQ(MessageBox::askYesNo(nullptr, "자료를 삭제하시겠습니까?", "자료삭제"), MessageBox::Yes);
    EXPECT_EQ(MessageBox::askYesNoCancel(nullptr, "변경된 자료가 있습니다\n\r저장하시겠습니까", "자료저장"),
              MessageBox::Cancel);
    // Queue empty on the offscreen platform: the default answer, without blocking.
    EXPECT_EQ(MessageBox::askYesNo(nullptr, "자료를 삭제하시겠습니까?", "자료삭제"), MessageBox::No);
    MessageBox::info(nullptr, "부문 미등록!");

    const auto shown = MessageBox::shown();
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown[1].caption, "자료저장");
    EXPECT_EQ(shown[1].buttons, MessageBox::Buttons::YesNoCancel);
    EXPECT_EQ(shown[2].answer, MessageBox::No);
    EXPECT_EQ(shown[3].caption, "알림");
    EXPECT_EQ(MessageBox::shownTexts().last(), "부문 미등록!");
}

TEST_F(MessageBoxTest, MsgBoxTopKeepsOnTopOnlyWhenOptionSaysTop)
{
    MsgBox_Top("a", "알림", MessageBox::Buttons::Ok, "top");
    MsgBox_Top("b", "알림", MessageBox::Buttons::Ok, "");
    MsgBox_Top("c", "알림", MessageBox::Buttons::YesNo, "xTOPx");
    const auto shown = MessageBox::shown();
    ASSERT_EQ(shown.size(), 3);
    EXPECT_TRUE(shown[0].onTop);
    EXPECT_FALSE(shown[1].onTop);
    EXPECT_TRUE(shown[2].onTop);
    EXPECT_EQ(shown[2].answer, MessageBox::Yes); // first button is the default
}

// A report preview's failure reaches the one message box, so a test reads it like any other box.
TEST_F(MessageBoxTest, PreviewFailuresAreToldInTheOneBox)
{
    ASSERT_TRUE(ReportPreview::failureNotice());
    ReportPreview::failureNotice()(nullptr, QStringLiteral("파일을 저장할 수 없습니다!\n/x.fr3"));
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(MessageBox::shown()[0].text, QStringLiteral("파일을 저장할 수 없습니다!\n/x.fr3"));
    EXPECT_EQ(MessageBox::shown()[0].caption, QStringLiteral("알림"));
}

// While notices are held quiet a notice is neither shown nor takes a preset answer; a question is still asked and
// answered; once the last hold ends, notices are shown again.
TEST_F(MessageBoxTest, QuietNoticesHoldOnlyNoticesAndOnlyWhileTheyLive)
{
    MessageBox::presetAnswers({MessageBox::Yes});
    {
        const MessageBox::QuietNotices outer;
        {
            const MessageBox::QuietNotices inner;
            MessageBox::info(nullptr, "숫자가 아닌 시험값이 있습니다: A 1회");
        }
        MessageBox::show(nullptr, "계산할 수 없습니다");
        EXPECT_EQ(MessageBox::askYesNo(nullptr, "자료를 삭제하시겠습니까?", "자료삭제"), MessageBox::Yes);
    }
    MessageBox::info(nullptr, "부문 미등록!");
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"자료를 삭제하시겠습니까?", "부문 미등록!"}));
}
