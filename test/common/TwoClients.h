#pragma once

#include "common/FormFixture.h"
#include "common/SecondClient.h"
#include "framework/MessageBox.h"
#include "framework/records/RecordForm.h"

#include <functional>
#include <memory>

namespace qctest {

// One form as two labs use it on one record: how it is made and opened, how the record is brought on screen, one
// value typed and read back, what is stored of that value, and the form's save (and delete, where the form has one of
// its own).
struct TwoClientsCase
{
    std::string name;
    std::function<RecordForm*()> make;
    QString programId, title, buMunCode, subsiteCd;
    std::function<void(RecordForm&)> pick = [](RecordForm&) {};
    std::function<void(RecordForm&, const QString&)> type;
    std::function<QString(RecordForm&)> shown;
    std::function<QString(qcdb::QcDatabase&)> stored;
    std::function<void(RecordForm&)> save = [](RecordForm& f) { f.Btn_SaveClick(); };
    std::function<void(RecordForm&)> remove; // unset: the form's delete is the base's, tested elsewhere
    // The values typed: B's and A's of the round answered Yes, of the round answered No, and B's before a delete.
    QStringList values{"B1", "A1", "B2", "A2", "B9"};
};

// Two labs, each its own connection and its own form, on the same record of the test's database.
class TwoClientsFixture : public FormFixture
{
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        b = std::make_unique<SecondClient>(GetParam());
    }
    void TearDown() override
    {
        b.reset(); // its form and connection before the database goes
        FormFixture::TearDown();
    }
    RecordForm* openA(const TwoClientsCase& c)
    {
        RecordForm* f = showForm(c.make(), c.programId, c.title, c.buMunCode, c.subsiteCd);
        c.pick(*f);
        return f;
    }
    RecordForm* openB(const TwoClientsCase& c)
    {
        RecordForm* f = b->open(c.make(), c.programId, c.title, c.buMunCode, c.subsiteCd);
        b->run([&] { c.pick(*f); });
        return f;
    }
    static QString boxes() { return MessageBox::shownTexts().join("|"); }
    // The one question of another user's change: in the caption given, Yes or No.
    static void expectChangedBox(const QString& caption)
    {
        const QList<MessageBox::Shown> shown = MessageBox::shown();
        ASSERT_EQ(shown.size(), 1) << boxes().toStdString();
        EXPECT_EQ(shown[0].caption, caption);
        EXPECT_EQ(shown[0].buttons, MessageBox::Buttons::YesNo);
        EXPECT_TRUE(shown[0].text.contains(u"다른 사용자가 이 자료를 먼저 저장했습니다"))
            << shown[0].text.toStdString();
    }
    // B stores a change of the record A has on screen: A's save stops with one question, stores nothing and keeps
    // A's edit. Yes shows B's record (a save from there writes A's change over it, as A now chose); No keeps A's
    // screen, and the next save writes it.
    void saveOverAnotherClientsChange(const TwoClientsCase& c)
    {
        for (const int answer : {MessageBox::Yes, MessageBox::No}) {
            SCOPED_TRACE(answer == MessageBox::Yes ? "reload" : "keep mine");
            const int round = answer == MessageBox::Yes ? 0 : 2;
            const QString bValue = c.values.value(round), aValue = c.values.value(round + 1);
            RecordForm* a = openA(c);
            RecordForm* fb = openB(c);
            b->run([&] {
                c.type(*fb, bValue);
                MessageBox::clear();
                c.save(*fb);
                EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << boxes().toStdString();
            });
            ASSERT_EQ(c.stored(*raw), bValue);

            c.type(*a, aValue);
            MessageBox::clear();
            answers.boxes({answer});
            c.save(*a);
            expectChangedBox(QStringLiteral("자료저장"));
            EXPECT_EQ(c.stored(*raw), bValue); // B's work stands
            if (answer == MessageBox::Yes) {
                EXPECT_EQ(c.shown(*a), bValue);
                EXPECT_FALSE(a->isModified());
                c.type(*a, aValue);
            } else {
                EXPECT_EQ(c.shown(*a), aValue);
                EXPECT_TRUE(a->isModified());
            }
            MessageBox::clear();
            c.save(*a);
            EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << boxes().toStdString();
            EXPECT_EQ(c.stored(*raw), aValue);
            EXPECT_FALSE(a->isModified());
        }
    }
    // B stores a change; A's delete of the record (asked and answered Yes) stops with one question and deletes
    // nothing; answered No, A's second delete goes through.
    void deleteOverAnotherClientsChange(const TwoClientsCase& c)
    {
        RecordForm* a = openA(c);
        RecordForm* fb = openB(c);
        b->run([&] {
            c.type(*fb, c.values.value(4));
            MessageBox::clear();
            c.save(*fb);
            EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << boxes().toStdString();
        });
        MessageBox::clear();
        answers.boxes({MessageBox::Yes, MessageBox::No});
        c.remove(*a);
        ASSERT_EQ(MessageBox::shown().size(), 2) << boxes().toStdString();
        EXPECT_EQ(MessageBox::shown()[1].caption, "자료삭제");
        EXPECT_TRUE(MessageBox::shown()[1].text.contains(u"삭제하지 않았습니다")) << boxes().toStdString();
        EXPECT_EQ(c.stored(*raw), c.values.value(4));
        MessageBox::clear();
        answers.boxes({MessageBox::Yes});
        c.remove(*a);
        EXPECT_EQ(MessageBox::shown().size(), 1) << boxes().toStdString();
        EXPECT_EQ(c.stored(*raw), "(none)");
    }

    std::unique_ptr<SecondClient> b;
};

} // namespace qctest
