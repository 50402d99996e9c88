// A line break pasted or set into a one-line field becomes a blank (none at its end), in any line edit of the program,
// a cell's editor and a combo box's included, so that no value breaks the line of a report that prints it.
#include "widgets/OneLineFields.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace widgets_one_line_fields_test {

namespace {

TEST(OneLineFields, ALineBreakInAOneLineFieldBecomesABlank)
{
    const struct
    {
        const char* in;
        const char* out;
    } texts[] = {{"044-862-1235", "044-862-1235"},
                 {"044-862-1235\r\n", "044-862-1235"},
                 {"044\r\n862-1235\n", "044 862-1235"},
                 {"세종\n\n연서면\r공단로", "세종 연서면 공단로"},
                 {"\n", ""}};
    for (const auto& t : texts)
        EXPECT_EQ(oneLineFields::text(QString::fromUtf8(t.in)), QString::fromUtf8(t.out)) << t.in;

    oneLineFields::install();
    oneLineFields::install(); // once is enough, twice is harmless
    QWidget form;
    auto* fax = new QLineEdit(&form);
    fax->setText(QStringLiteral("stored\nbefore")); // a value read before the field was first shown
    auto* combo = new QComboBox(&form);
    combo->setEditable(true);
    auto* layout = new QVBoxLayout(&form);
    layout->addWidget(fax);
    layout->addWidget(combo);
    form.show();
    EXPECT_EQ(fax->text(), "stored before");

    fax->clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("044-862\r\n-1235\r\n"));
    fax->paste();
    EXPECT_EQ(fax->text(), "044-862 -1235");
    EXPECT_EQ(fax->cursorPosition(), fax->text().size());
    fax->setText(QStringLiteral("a\nb"));
    EXPECT_EQ(fax->text(), "a b");
    combo->lineEdit()->paste();
    EXPECT_EQ(combo->currentText(), "044-862 -1235");

    // A field made after the others is taken too.
    auto* late = new QLineEdit(&form);
    layout->addWidget(late);
    late->show();
    late->setText(QStringLiteral("x\ny"));
    EXPECT_EQ(late->text(), "x y");
}

} // namespace

} // namespace widgets_one_line_fields_test
