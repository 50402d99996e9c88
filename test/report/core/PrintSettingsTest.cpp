#include "report/core/PrintSettings.h"
#include "common/TestDb.h"
#include "qcdb/core/IniFile.h"
#include "report/core/Report.h"
#include "report/core/ReportServices.h"

#include <QBuffer>
#include <QImage>
#include <QPageSize>
#include <cmath>

namespace report_print_settings_test {

namespace {

// A header band of 2 cm followed by a band of 3 cm; the approval box's right edge at 18 cm.
const char* const kTemplate = R"(<report>
  <page name="Page1" paper="A4" leftMargin="10" rightMargin="20" topMargin="20" bottomMargin="25" tag="%1">
    <band name="PageHeader1" kind="pageHeader" top="0" height="2cm">
      <memo name="Prn_Title" left="1cm" top="0.2cm" width="10cm" height="1cm" fontSize="15" bold="1">제목</memo>
      <memo name="KulJea_Box" left="14cm" top="0.1cm" width="4cm" height="1.8cm" frame="all" visible="%2"/>
      <memo name="susin" left="0" top="1cm" width="6cm" height="0.5cm" visible="%3">수신</memo>
      <memo name="bday" left="0" top="1.5cm" width="6cm" height="0.5cm" visible="%3">발송일</memo>
      <memo name="Her" left="10cm" top="1.5cm" width="5cm" height="0.5cm" visible="%3">확인자</memo>
    </band>
    <band name="Child1" kind="child" top="2cm" height="3cm">
      <memo name="SiteName" tag="1" tagStr="사업장명" left="12cm" top="0" width="5cm" height="0.5cm"/>
      <memo name="SiteAddr" tag="1" tagStr="사업장주소" left="12cm" top="0.5cm" width="5cm" height="0.5cm"/>
    </band>
    <band name="PageFooter1" kind="pageFooter" height="1cm" visible="0">
      <memo name="SITE_NM" left="0" top="0" width="6cm" height="0.5cm"/>
      <memo name="FORM_NO" left="6cm" top="0" width="6cm" height="0.5cm"/>
      <memo name="FORM_SIZE" left="12cm" top="0" width="6cm" height="0.5cm"/>
    </band>
  </page>
</report>)";

QByteArray templateXml(bool boxVisible, bool externalLines, int pageTag = 0)
{
    return QString::fromUtf8(kTemplate)
        .arg(pageTag)
        .arg(boxVisible ? "1" : "0")
        .arg(externalLines ? "1" : "0")
        .toUtf8();
}

bool near(double a, double b)
{
    return std::abs(a - b) < 1e-6;
}

class PrintSettingsTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerReportProcedures();
        db->exec("INSERT INTO bsSUBSITE (부문코드, SUBSITE_CD, SUBSITE_NM) VALUES ('B01', 'S01', ' 본사공장 ')");
        iniFile = qctest::tempDir() + "/PR_" + QString::number(++s_counter) + ".INI";
    }

    // Creates the layout row the way a first print does, then sets the given columns.
    void setLayout(const QString& printNm, const QList<QPair<QString, QVariant>>& values)
    {
        readPrintLayout(*db, "B01", "S01", printNm);
        for (const auto& [column, value] : values)
            db->exec("UPDATE QM_PR SET " + column + " = ? WHERE PRINT_NM = ?", {value, printNm});
    }

    void apply(Report& r, const QString& printNm, const QString& scope = QString())
    {
        Report_ApplyPrintSettings(r, *db, iniFile, "B01", "S01", printNm, scope);
    }

    QString iniFile;
    static inline int s_counter = 0;
};

TEST_P(PrintSettingsTest, FirstPrintCreatesLayoutRowTitledByNameWithoutBox)
{
    Report r;
    ASSERT_TRUE(r.loadFromXml(templateXml(true, false)));
    apply(r, "레미콘시험");
    const auto rs =
        db->select("SELECT PRINT_CD, UPRINT_NM, DECIDE_COUNT, ORDNO FROM QM_PR WHERE PRINT_NM = ?", {"레미콘시험"});
    ASSERT_EQ(rs.size(), 1);
    EXPECT_EQ(rs.text(0, "UPRINT_NM"), "레미콘시험");
    EXPECT_EQ(rs.text(0, "DECIDE_COUNT"), "");
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QMS_PR WHERE PRINT_NM = ?", {"레미콘시험"}).toInt(), 1);
    EXPECT_EQ(r.findMemo("Prn_Title")->text, " 레미콘시험");
    EXPECT_FALSE(r.findObject("KulJea_Box")->visible);
    EXPECT_EQ(r.findMemo("SITE_NM")->text, "본사공장");

    // Another site gets its own row under the same layout code.
    db->exec("INSERT INTO bsSUBSITE (부문코드, SUBSITE_CD, SUBSITE_NM) VALUES ('B01', 'S02', '2공장')");
    Report r2;
    ASSERT_TRUE(r2.loadFromXml(templateXml(true, false)));
    Report_ApplyPrintSettings(r2, *db, iniFile, "B01", "S02", "레미콘시험");
    EXPECT_EQ(db->scalar("SELECT COUNT(DISTINCT PRINT_CD) FROM QM_PR").toInt(), 1);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_PR").toInt(), 2);

    // A print without a layout name is refused in words (not as the table's refusal of an empty code), and leaves
    // no row behind.
    Report r3;
    ASSERT_TRUE(r3.loadFromXml(templateXml(true, false)));
    try {
        apply(r3, QString());
        ADD_FAILURE() << "a print without a layout name went on";
    } catch (const qcdb::DbError& e) {
        EXPECT_EQ(e.text(), "출력양식 이름이 정해지지 않아 출력설정을 읽을 수 없습니다.");
    }
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_PR").toInt(), 2);
}

TEST_P(PrintSettingsTest, ApprovalBoxOfThreeKeepsRightEdge)
{
    setLayout("L", {{"UPRINT_NM", " 잔골재 밀도 시험 "},
                    {"DECIDE_COUNT", "3"},
                    {"DECIDE1", "담당"},
                    {"DECIDE2", "품질관리자"},
                    {"DECIDE3", "공장장"},
                    {"DECIDE_DATE", "결재일아래"},
                    {"FORM_NO", "QC-01"},
                    {"FORM_SIZE", "A4(210*297mm)"}});
    Report r;
    ASSERT_TRUE(r.loadFromXml(templateXml(true, false)));
    ReportMemo* box = r.findMemo("KulJea_Box");
    const double right = box->right();
    apply(r, "L");

    EXPECT_EQ(r.findMemo("Prn_Title")->text, " 잔골재 밀도 시험");
    EXPECT_EQ(r.findMemo("FORM_NO")->text, "QC-01");
    EXPECT_EQ(r.findMemo("FORM_SIZE")->text, "A4(210*297mm)");
    EXPECT_TRUE(box->visible);
    EXPECT_DOUBLE_EQ(box->frame.width, 0.5);
    EXPECT_TRUE(near(box->width, 42 * fr1mm));
    EXPECT_TRUE(near(box->height, 20 * fr1mm));
    EXPECT_TRUE(near(box->right(), right));
    const double mm[] = {6, 18, 30};
    for (int i = 1; i <= 3; ++i) {
        auto* line = r.findObject(QString("KuljaeBox_Line_S%1").arg(i));
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(near(line->left - box->left, mm[i - 1] * fr1mm)) << i;
        EXPECT_TRUE(near(line->height, 20 * fr1mm));
        auto* title = r.findMemo(QString("KuljaeBox_Title%1").arg(i));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->parent(), box->parent());
    }
    EXPECT_EQ(r.findObject("KuljaeBox_Line_S4"), nullptr);
    // "품질관리자" is ten bytes: a smaller font, 1 mm further left.
    EXPECT_DOUBLE_EQ(r.findMemo("KuljaeBox_Title1")->font.size, 9);
    EXPECT_DOUBLE_EQ(r.findMemo("KuljaeBox_Title2")->font.size, 8);
    EXPECT_TRUE(near(r.findMemo("KuljaeBox_Title2")->left - box->left, 18 * fr1mm));
    EXPECT_TRUE(near(r.findMemo("KuljaeBox_Title3")->left - box->left, 31 * fr1mm));
    EXPECT_EQ(r.findMemo("KuljaeBox_Label1")->text, "결");
    EXPECT_TRUE(near(r.findObject("KuljaeBox_Label2")->top - box->top, 5 * 20 * fr1mm / 7));
    auto* k = r.findObject("KuljaeBox_Line_K");
    EXPECT_TRUE(near(k->top - box->top, 5 * fr1mm));
    EXPECT_TRUE(near(k->left - box->left, 6 * fr1mm));
    EXPECT_TRUE(near(k->right(), right));
    EXPECT_TRUE(near(r.findObject("KuljaeBox_KuljaDayLine")->top - box->top, 15 * fr1mm));

    // Preparing again rebuilds the box instead of adding a second set of lines.
    apply(r, "L");
    int lines = 0;
    for (auto* c : r.allComponents())
        lines += c->name == "KuljaeBox_Line_S1";
    EXPECT_EQ(lines, 1);
}

TEST_P(PrintSettingsTest, BoxCountAndDateLineCases)
{
    struct Case
    {
        const char* count;
        const char* date;
        int boxes;
        double dateLineMm; // < 0: no date line
    };
    const Case cases[] = {
        {"3", "결재일아래", 3, 15}, {"2", "결재일위", 2, 10}, {"2", "결재일없음", 2, -1}, {"2", "", 2, -1},
        {" 4명", "위", 4, 10},      {"9", "결재일위", 5, 10}, {"12", "결재일위", 5, 10},  {"없음", "", 0, -1},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString name = QString("L%1").arg(++n);
        setLayout(name, {{"DECIDE_COUNT", c.count}, {"DECIDE_DATE", c.date}});
        Report r;
        ASSERT_TRUE(r.loadFromXml(templateXml(true, false)));
        apply(r, name);
        ReportMemo* box = r.findMemo("KulJea_Box");
        SCOPED_TRACE(std::string(c.count) + " / " + c.date);
        EXPECT_EQ(box->visible, c.boxes > 0);
        int lines = 0;
        for (int i = 1; i <= 6; ++i)
            lines += r.findObject(QString("KuljaeBox_Line_S%1").arg(i)) != nullptr;
        EXPECT_EQ(lines, c.boxes);
        if (c.boxes) {
            EXPECT_TRUE(near(box->width, (2 * c.boxes + 1) * 6 * fr1mm));
        }
        auto* day = r.findObject("KuljaeBox_KuljaDayLine");
        if (c.dateLineMm < 0) {
            EXPECT_EQ(day, nullptr);
        } else {
            ASSERT_NE(day, nullptr);
            EXPECT_TRUE(near(day->top - box->top, c.dateLineMm * fr1mm));
        }
    }
}

TEST_P(PrintSettingsTest, SecondPageShowsBoxOnlyWithScopeAll)
{
    setLayout("L", {{"DECIDE_COUNT", "2"}, {"DECIDE1", "담당"}, {"DECIDE2", "팀장"}});
    for (const char* scope : {"", "All"}) {
        SCOPED_TRACE(scope);
        const bool all = QString(scope) == "All";
        Report r;
        ASSERT_TRUE(r.loadFromXml(templateXml(true, false)));
        Report_ClonePage(r, *r.page(0), 1);
        apply(r, "L", scope);
        EXPECT_TRUE(r.findObject("KulJea_Box")->visible);
        EXPECT_NE(r.findObject("KuljaeBox_Line_S2"), nullptr);
        EXPECT_EQ(r.findObject("Page2KulJea_Box")->visible, all);
        EXPECT_EQ(r.findObject("Page2KuljaeBox_Line_S2") != nullptr, all);
        EXPECT_EQ(r.findMemo("Page2Prn_Title")->text, " L");
        ASSERT_TRUE(r.prepare());
        EXPECT_EQ(r.preparedPages().size(), 2u);
    }
}

QByteArray jpeg(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray data;
    QBuffer buf(&data);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG");
    return data;
}

TEST_P(PrintSettingsTest, StampOnlyOnExternalReports)
{
    setLayout("L", {{"FSTAMPYN", "Y"},
                    {"FSTAMP_TOP", 2.5},
                    {"FSTAMP_LEFT", 3},
                    {"FSITENM_LEFT", 1.5},
                    {"FJUSO_LEFT", 0},
                    {"FSIGN_LEFT", 1}});
    db->exec("UPDATE bsSUBSITE SET FSTAMP_IMG = ?, FSTAMP_W = 2, FSTAMP_H = 1.5", {jpeg(40, 30)});

    // Internal report: the box shows, no stamp, the site texts stay.
    Report internal;
    ASSERT_TRUE(internal.loadFromXml(templateXml(true, false)));
    apply(internal, "L");
    bool anyPicture = false;
    for (auto* c : internal.allComponents())
        anyPicture |= c->kind() == ComponentKind::Picture;
    EXPECT_FALSE(anyPicture);
    EXPECT_TRUE(near(internal.findObject("SiteName")->left, 12 * fr1cm));

    // External report: the stamp sits 0.5 cm into the second band (bands of 2 cm and 3 cm, top 2.5 cm).
    Report external;
    ASSERT_TRUE(external.loadFromXml(templateXml(false, true)));
    external.script = QStringList{"procedure A;", "BEGIN", "end;", "begin", "end."};
    apply(external, "L");
    // The stamp routine goes before the last line that holds "begin".
    ASSERT_EQ(external.script.size(), 9);
    EXPECT_EQ(external.script[3], "procedure StampOnBeforePrint(Sender: TfrxComponent);");
    EXPECT_EQ(external.script[7], "begin");
    ReportPicture* stamp = nullptr;
    for (auto* c : external.allComponents())
        if (c->kind() == ComponentKind::Picture)
            stamp = static_cast<ReportPicture*>(c);
    ASSERT_NE(stamp, nullptr);
    EXPECT_EQ(stamp->parent(), external.findObject("Child1"));
    EXPECT_EQ(stamp->parent()->indexOf(stamp), 0);
    EXPECT_TRUE(near(stamp->top, 0.5 * fr1cm));
    EXPECT_TRUE(near(stamp->left, 3 * fr1cm));
    EXPECT_TRUE(near(stamp->width, 2 * fr1cm));
    EXPECT_TRUE(near(stamp->height, 1.5 * fr1cm));
    EXPECT_FALSE(stamp->keepAspect);
    EXPECT_FALSE(stamp->image.isNull());
    EXPECT_TRUE(stamp->url.isEmpty());
    EXPECT_TRUE(near(external.findObject("SiteName")->left, 10.5 * fr1cm));
    EXPECT_TRUE(near(external.findObject("SiteAddr")->left, 12 * fr1cm));
    EXPECT_TRUE(near(external.findObject("Her")->left, 9 * fr1cm));

    // A hidden external line means an internal print: no stamp.
    Report half;
    ASSERT_TRUE(half.loadFromXml(templateXml(false, true)));
    half.findObject("bday")->visible = false;
    apply(half, "L");
    for (auto* c : half.allComponents())
        EXPECT_NE(c->kind(), ComponentKind::Picture);
}

TEST_P(PrintSettingsTest, StampTopZeroSitsOnHeaderBottomAtImageSize)
{
    setLayout("L", {{"FSTAMPYN", "Y"}, {"FSTAMP_TOP", 0}, {"FSTAMP_LEFT", 0}});
    db->exec("UPDATE bsSUBSITE SET FSTAMP_IMG = ?, FSTAMP_W = 0, FSTAMP_H = 0", {jpeg(40, 30)});
    Report r;
    ASSERT_TRUE(r.loadFromXml(templateXml(false, true)));
    apply(r, "L");
    ASSERT_EQ(r.script.size(), 7); // an empty script gets the routine and a main block
    EXPECT_EQ(r.script.last(), "end.");
    ReportComponent* header = r.findObject("PageHeader1");
    ASSERT_FALSE(header->children().empty());
    auto* stamp = header->children().front().get();
    ASSERT_EQ(stamp->kind(), ComponentKind::Picture);
    EXPECT_DOUBLE_EQ(stamp->width, 40);
    EXPECT_DOUBLE_EQ(stamp->height, 30);
    EXPECT_TRUE(near(stamp->top, 2 * fr1cm - 30 - 0.1));
    // Left 0: aligned to the right edge of FORM_SIZE.
    EXPECT_TRUE(near(stamp->right(), 18 * fr1cm));

    // A top below every band leaves the stamp on the page, placed when printed.
    setLayout("L2", {{"FSTAMPYN", "Y"}, {"FSTAMP_TOP", 9}});
    Report r2;
    ASSERT_TRUE(r2.loadFromXml(templateXml(false, true)));
    apply(r2, "L2");
    auto* onPage = r2.page(0)->children().front().get();
    ASSERT_EQ(onPage->kind(), ComponentKind::Picture);
    EXPECT_EQ(static_cast<ReportPicture*>(onPage)->url, "9");
    ASSERT_TRUE(r2.prepare());
    bool placed = false;
    for (const auto& item : r2.preparedPages()[0].items)
        if (item->kind() == ComponentKind::Picture)
            placed = near(item->top, 9 * fr1cm);
    EXPECT_TRUE(placed);
}

TEST_P(PrintSettingsTest, PrIniPaperAndMargins)
{
    struct Case
    {
        const char* top;
        const char* left;
        const char* paper;
        double topMm, leftMm;
        const char* expectPaper;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, 25, 25, "A4"},
        {"0", "x", "B5", 25, 25, "A4"},
        {"12.5", "30", "letter", 12.5, 30, "letter"},
        {"10", "15", "Letter", 10, 15, "Letter"},
    };
    for (const Case& c : cases) {
        const QString file = qctest::tempDir() + "/PRcase" + QString::number(++s_counter) + ".INI";
        IniFile ini(file);
        if (c.top)
            ini.writeString("여백", "위", c.top);
        if (c.left)
            ini.writeString("여백", "좌", c.left);
        if (c.paper)
            ini.writeString("용지", "용지", c.paper);
        const PrIniSettings s = readPrIni(file);
        EXPECT_DOUBLE_EQ(s.topMm, c.topMm);
        EXPECT_DOUBLE_EQ(s.leftMm, c.leftMm);
        EXPECT_EQ(s.paper, c.expectPaper);
    }

    // Margins reach every page: left 0 on a page tagged 901, right 0, bottom 20; the paper found by name.
    IniFile(iniFile).writeString("프린터설정", "프린터", "PDF");
    IniFile(iniFile).writeString("용지", "용지", "Letter");
    setPaperListProvider([] {
        return QList<QPair<QString, int>>{{"A4", int(QPageSize::A4)}, {"US Letter", int(QPageSize::Letter)}};
    });
    Report r;
    ASSERT_TRUE(r.loadFromXml(templateXml(true, false)));
    Report other;
    ASSERT_TRUE(other.loadFromXml(templateXml(true, false, 901)));
    Report_ClonePage(r, *other.page(0), 1);
    apply(r, "L");
    setPaperListProvider(nullptr);
    EXPECT_EQ(r.printerName, "PDF");
    for (int i = 0; i < 2; ++i) {
        const ReportPage* p = r.page(i);
        EXPECT_DOUBLE_EQ(p->topMargin, 25);
        EXPECT_DOUBLE_EQ(p->leftMargin, i == 0 ? 25 : 0);
        EXPECT_DOUBLE_EQ(p->rightMargin, 0);
        EXPECT_DOUBLE_EQ(p->bottomMargin, 20);
        EXPECT_EQ(p->paperId, int(QPageSize::Letter));
        EXPECT_NEAR(p->paperWidth, 215.9, 0.1);
    }
    // The weighing log keeps its own right margin.
    Report log;
    ASSERT_TRUE(log.loadFromXml(templateXml(true, false)));
    apply(log, "레미콘재료계량공정관리일지");
    EXPECT_DOUBLE_EQ(log.page(0)->rightMargin, 20);
}

// With no right margin the left margin from PR.INI alone places a page: the approval box at the template's right
// edge must still end inside the paper, a printer's strip (5 mm) from its edge, by a left margin that gives way no
// further than the template's own. A page that fits keeps the file's margin; the box keeps its right edge.
TEST_P(PrintSettingsTest, ApprovalBoxEndsInsideThePaper)
{
    struct Case
    {
        const char* left;    // PR.INI
        double boxRightCm;   // the template's box right edge (its left margin is 10 mm, A4 portrait)
        double expectLeftMm; // the page's left margin after the settings
    };
    const Case cases[] = {
        {"25", 18, 25},   // 25 + 180 = 205: inside, as before
        {"25", 18.5, 20}, // would end at 210, on the paper's edge
        {"40", 18, 25},   // a wide margin from the file gives way
        {"25", 20, 10},   // wider than the paper allows: the template's own margin, never less
        {"8", 19, 8},     // a narrower margin than the template's is kept
    };
    setLayout("L", {{"DECIDE_COUNT", "3"}, {"DECIDE1", "담당"}, {"DECIDE2", "검토"}, {"DECIDE3", "승인"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.left).arg(c.boxRightCm).toStdString());
        IniFile(iniFile).writeString("여백", "좌", c.left);
        Report r;
        ASSERT_TRUE(r.loadFromXml(templateXml(true, false)));
        ReportComponent* box = r.findObject("KulJea_Box");
        box->left = c.boxRightCm * fr1cm - box->width;
        apply(r, "L");
        const ReportPage* p = r.page(0);
        EXPECT_NEAR(p->leftMargin, c.expectLeftMm, 1e-6);
        EXPECT_NEAR(box->left + box->width, c.boxRightCm * fr1cm, 1e-6);
        if (c.boxRightCm * 10 + 10 <= 205) {
            EXPECT_LE(p->leftMargin + (box->left + box->width) / fr1mm, p->paperWidth - 5 + 1e-6);
        }
        // The printed page: the box's frame and every line of it lie on the paper.
        r.clearPrepared();
        ASSERT_TRUE(r.prepare());
        const PreparedPage& page = r.preparedPages().at(0);
        for (const auto& item : page.items)
            if (item->name.startsWith("Kul", Qt::CaseInsensitive)) {
                EXPECT_LE(page.leftMargin * fr1mm + item->left + item->width, page.paperWidth * fr1mm + 1e-6)
                    << item->name.toStdString();
            }
    }
}

QC_INSTANTIATE_DB_SUITE(PrintSettingsTest);

} // namespace

} // namespace report_print_settings_test
