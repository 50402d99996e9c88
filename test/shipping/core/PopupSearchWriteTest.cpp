// What a chosen row writes back: into a database grid's record (hidden targets, sizes, where the selection goes), a
// database edit's record and a search-condition grid (the row naming each column, the conditions that depend on it).
#include "shipping/erpgrid/core/PopupSearchWrite.h"
#include "shipping/erpgrid/core/PopupSearch.h"
#include "widgets/core/QcGridModel.h"

#include <QDate>
#include <gtest/gtest.h>

namespace shipping_popup_search_write_test {

using namespace erpgrid;

namespace {

// A record and grid of named fields: every field shown in a column of its own, in order.
struct FakeGrid : PopupRecord, PopupGridColumns
{
    struct Field
    {
        Field() : Field("") {}
        Field(const char* n, PopupFieldKind k = PopupFieldKind::Text, int s = 0, bool v = true, int c = 0,
              const char* t = "")
            : name(QString::fromUtf8(n)), kind(k), size(s), visible(v), colour(c), text(QString::fromUtf8(t))
        {}
        QString name;
        PopupFieldKind kind;
        int size;
        bool visible;
        int colour;
        QString text;
    };
    QList<Field> fields;
    int selected = 0;
    int posts = 0;
    int nextRecords = 0;
    QStringList assigned;

    int index(const QString& name) const
    {
        for (int i = 0; i < fields.size(); ++i)
            if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    bool hasField(const QString& name) const override { return index(name) >= 0; }
    QString fieldText(const QString& name) const override { return fields[index(name)].text; }
    PopupFieldKind fieldKind(const QString& name) const override { return fields[index(name)].kind; }
    int fieldSize(const QString& name) const override { return fields[index(name)].size; }
    void setFieldValue(const QString& name, const QVariant& value) override
    {
        fields[index(name)].text = value.toString();
        assigned << name;
    }
    void post() override { ++posts; }
    int columnCount() const override { return fields.size(); }
    int columnOfField(const QString& field) const override { return index(field); }
    QString fieldOfColumn(int col) const override { return fields.value(col).name; }
    bool columnVisible(int col) const override { return fields[col].visible; }
    int titleColour(int col) const override { return fields[col].colour; }
    int selectedColumn() const override { return selected; }
    void setSelectedColumn(int col) override { selected = col; }
    void nextRecord() override { ++nextRecords; }
    QString text(const QString& name) const { return fields[index(name)].text; }
};

qcdb::RowSet vehicleRow()
{
    qcdb::RowSet rows;
    rows.columns = {"차량코드", "차량번호", "운송사코드", "false운송회사", "운송사명", "FALSE운송회사명"};
    rows.rows = {{"V01", "서울12가3456", "3001", "3001", "대한운송주식회사", "대한운송주식회사"}};
    return rows;
}

TEST(PopupSearchWriteTest, ADatabaseGridTakesTheRowHiddenTargetsUnseenAndMovesOn)
{
    FakeGrid g;
    g.fields = {{"차량코드"},
                {"차량번호"},
                {"운송사명", PopupFieldKind::Text, 4},
                {"운송회사", PopupFieldKind::Text, 10, false},
                {"운송회사명", PopupFieldKind::Text, 50, false},
                {"수량", PopupFieldKind::Float}};
    g.selected = 0;
    popupWriteGrid(g, g, vehicleRow(), 0, "");
    EXPECT_EQ(g.text("차량코드"), "V01");
    EXPECT_EQ(g.text("운송회사"), "3001"); // "FALSE운송회사" fills 운송회사 (PostgreSQL spells it in lower case)
    EXPECT_EQ(g.text("운송회사명"), "대한운송주식회사");
    EXPECT_EQ(g.text("운송사명"), "대한운송"); // cut to the field's size
    EXPECT_EQ(g.posts, 5);
    // Each visible target moves the selection right of its column, the hidden ones do not; from the hidden column
    // it lands on it goes on to the next one shown.
    EXPECT_EQ(g.selected, 5);
    EXPECT_EQ(g.nextRecords, 0);

    // The same row again: only the name cut to its size differs; the selection steps over what holds the value.
    g.assigned.clear();
    g.selected = 0;
    popupWriteGrid(g, g, vehicleRow(), 0, "");
    EXPECT_EQ(g.assigned, QStringList{"운송사명"});
    EXPECT_EQ(g.selected, 5);
}

TEST(PopupSearchWriteTest, TheSelectionLeavesAHiddenColumnForTheNextOneToTypeIn)
{
    qcdb::RowSet rows;
    rows.columns = {"제품구분코드", "FALSE제품구분명"};
    rows.rows = {{"3", "레미콘"}};
    FakeGrid g;
    g.fields = {{"제품구분코드"},
                {"제품구분명", PopupFieldKind::Text, 0, false},
                {"자동", PopupFieldKind::Text, 0, true, kKeyColor},
                {"수량", PopupFieldKind::Float}};
    popupWriteGrid(g, g, rows, 0, "");
    EXPECT_EQ(g.selected, 3); // past the hidden name and the column of the skip colour
    EXPECT_EQ(g.nextRecords, 0);

    // Nothing to type in right of it: the first such column, on the next record.
    g.fields[3].visible = false;
    g.fields[1].text.clear();
    g.fields[0].text.clear();
    g.selected = 0;
    popupWriteGrid(g, g, rows, 0, "");
    EXPECT_EQ(g.selected, 0);
    EXPECT_EQ(g.nextRecords, 1);

    // A miss empties the targets and zeroes a number; the purchase VAT form keeps a material typed by hand.
    qcdb::RowSet material;
    material.columns = {"자재코드", "자재명", "단가"};
    FakeGrid m;
    m.fields = {{"자재코드", PopupFieldKind::Text, 0, true, 0, "0105"},
                {"자재명", PopupFieldKind::Text, 0, true, 0, "모래"},
                {"단가", PopupFieldKind::Float, 0, true, 0, "12.5"}};
    m.selected = 1;
    popupWriteGrid(m, m, material, -1, "매입부가세입력");
    EXPECT_EQ(m.text("자재명"), "모래");
    popupWriteGrid(m, m, material, -1, "");
    EXPECT_EQ(m.text("자재코드"), "");
    EXPECT_EQ(m.text("단가"), "0");
}

TEST(PopupSearchWriteTest, ADatabaseEditAssignsByTheResultsTypesButNotItsRemark)
{
    qcdb::RowSet rows;
    rows.columns = {"설계자코드", "설계자성명", "비고", "단가", "등록일"};
    rows.rows = {{"D01", "김설계", "메모", 12.5, QDate(2026, 3, 10)}};
    FakeGrid e;
    e.fields = {{"설계자코드"},
                {"설계자성명", PopupFieldKind::Text, 0, true, 0, "김설계"},
                {"비고"},
                {"단가", PopupFieldKind::Float, 0, true, 0, "12.50000"},
                {"등록일"}};
    popupWriteRecord(e, rows, 0);
    EXPECT_EQ(e.assigned, QStringList{"설계자코드"}); // the others hold the value, a remark and a date are not taken
    EXPECT_EQ(e.posts, 1);
    popupWriteRecord(e, rows, -1);
    EXPECT_EQ(e.text("설계자코드"), "");
    EXPECT_EQ(e.text("단가"), "");
}

TEST(PopupSearchWriteTest, ASearchGridTakesCodeAndNameAndForgetsTheSitesOfTheOldCustomer)
{
    // A search-condition grid: headers in row 0, items in column 1.
    QcGridModel g;
    g.setColCount(5);
    g.setRowCount(6);
    const QStringList headers = {"", "검색항목", "검색조건값1", "검색조건값2", "팝업필드"};
    const QStringList items = {"", "관민", "거래처코드/거래처명", "납품처코드/납품처명", "지시번호", "분류코드"};
    for (int c = 0; c < headers.size(); ++c)
        g.setCellText(c, 0, headers[c]);
    for (int r = 1; r < items.size(); ++r)
        g.setCellText(1, r, items[r]);
    g.setCellText(2, 3, "S1");
    g.setCellText(3, 3, "아파트");
    g.setCellText(2, 4, "O1");
    g.setCellText(2, 5, "01");
    g.setCurrentCell(2, 2);

    qcdb::RowSet rows;
    rows.columns = {"거래처코드", "거래처명", "관민"};
    rows.rows = {{"1001", "(주)가나", "민수"}};
    popupWriteSearchGrid(g, rows, 0, "거래처코드");
    EXPECT_EQ(g.cellText(2, 2), "1001");
    EXPECT_EQ(g.cellText(3, 2), "(주)가나");
    EXPECT_EQ(g.cellText(4, 2), "1001"); // the popup field's value
    EXPECT_EQ(g.cellText(2, 1), "민수");
    EXPECT_EQ(g.cellText(2, 3), "");
    EXPECT_EQ(g.cellText(3, 3), "");
    EXPECT_EQ(g.cellText(2, 4), "");
    EXPECT_EQ(g.cellText(2, 5), "01"); // not a condition of the customer
    EXPECT_EQ(g.currentCol(), 2);      // right of the item column, one row below the last row written
    EXPECT_EQ(g.currentRow(), 2);

    const QList<ConditionRow> conditions = searchGridConditionRows(g);
    ASSERT_EQ(conditions.size(), 5);
    EXPECT_EQ(conditions[1].item, "거래처코드/거래처명");
    EXPECT_EQ(conditions[1].value2, "(주)가나");

    // The public/private choice of the fixed list resets customer, site and order again.
    g.setCellText(2, 3, "S1");
    g.setCurrentCell(2, 1);
    listPopupWriteSearchGrid(g, "관급");
    EXPECT_EQ(g.cellText(2, 1), "관급");
    EXPECT_EQ(g.cellText(2, 2), "");
    EXPECT_EQ(g.cellText(3, 2), "");
    EXPECT_EQ(g.cellText(2, 3), "");
    EXPECT_EQ(g.cellText(4, 2), "1001"); // the popup field column is no condition
    g.setCellText(2, 2, "1001");
    g.setCurrentCell(2, 5);
    listPopupWriteSearchGrid(g, "02");
    EXPECT_EQ(g.cellText(2, 2), "1001");
}

} // namespace

} // namespace shipping_popup_search_write_test
