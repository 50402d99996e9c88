// Rules of the layers that the linker alone does not hold, checked over the source tree:
//  - calculation code (every src/*/core folder) includes no header of the Qt Widgets module, so that no calculation
//    can show a window and every one runs without a display;
//  - widget files hold no SQL: outside framework, qcdb, erpdb and the core folders no file names QSqlQuery or carries
//    SQL statement text in a string literal. Reads and writes are named routines of the core folders;
//  - outside framework no widget file builds a save call (TTarvoSavexml) of its own: a form's write is the record-form
//    base's or a core routine's, and its failure is shown once, by the base or through MessageBox::saveFailure;
//  - outside framework, qcdb and erpdb no widget file opens, commits or rolls back a transaction: a write of more
//    than one statement is one WriteTransaction in a core routine;
//  - outside src/lookups and the record-family templates no widget file builds a lookup popup (TFB_POP,
//    Pop_DataLoad) by hand: a form declares its lookups (FieldLookup) and runs them through the field behaviour;
//  - the record-form base has no friends: its parts reach it through the interface each declares, and a form
//    answers its record's questions by overriding the base's, never by handing itself over (setEditor(this)).
// The Widgets headers are read from the Qt install, so a header a newer Qt adds is caught as well.
#include "common/SourceScan.h"
#include "common/TestDb.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace framework_layer_rules_test {

namespace {

using qctest::Literal;
using Source = qctest::Source;

Source scan(const QString& text)
{
    return qctest::scanSource(text);
}

// The headers of the Qt Widgets module, by file name, less those another module the core folders link also ships
// (qaction.h lives in QtGui too).
struct WidgetHeaders
{
    QSet<QString> names;
    QString folder;
};

QString qtHeaderFolder(const QString& module)
{
#ifdef QC_QT_HEADERS
    const QString configured = QStringLiteral(QC_QT_HEADERS) + u'/' + module;
    if (QDir(configured).exists())
        return configured;
#endif
    return QLibraryInfo::path(QLibraryInfo::HeadersPath) + u'/' + module;
}

QSet<QString> filesOf(const QString& folder)
{
    const QStringList list = QDir(folder).entryList(QDir::Files);
    return QSet<QString>(list.begin(), list.end());
}

const WidgetHeaders& widgetHeaders()
{
    static const WidgetHeaders h = [] {
        WidgetHeaders w;
        w.folder = qtHeaderFolder(QStringLiteral("QtWidgets"));
        w.names = filesOf(w.folder);
        for (const char* other : {"QtCore", "QtGui", "QtSql"})
            w.names -= filesOf(qtHeaderFolder(QString::fromLatin1(other)));
        return w;
    }();
    return h;
}

// "line: include" for every include of a Widgets header.
QStringList widgetIncludes(const QString& text, const QSet<QString>& headers)
{
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*[<\"]([^>\"]+)[>\"]"));
    QStringList found;
    const Source src = scan(text);
    // A line counts when its '#' is code, not a comment; the name is read from the original line, since the scan
    // takes a quoted name for a literal.
    const QStringList codeLines = src.code.split(u'\n');
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        if (!codeLines.value(i).contains(u'#'))
            continue;
        const QRegularExpressionMatch m = include.match(lines[i]);
        if (!m.hasMatch())
            continue;
        const QString name = m.captured(1).trimmed();
        const bool widgets = name.startsWith(QStringLiteral("QtWidgets/")) || name == u"QtWidgets" ||
                             (!name.contains(u'/') && headers.contains(name));
        if (widgets)
            found << QString::number(i + 1) + QStringLiteral(": ") + lines[i].trimmed();
    }
    return found;
}

// "line: what" for every QSqlQuery in code and every string literal holding SQL statement text.
QStringList sqlText(const QString& text)
{
    static const QList<QRegularExpression> statements = [] {
        const auto opts = QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption;
        return QList<QRegularExpression>{
            QRegularExpression(QStringLiteral("\\bSELECT\\s"), opts),
            QRegularExpression(QStringLiteral("\\bINSERT\\s+INTO\\b"), opts),
            QRegularExpression(QStringLiteral("\\bUPDATE\\s+[\\w.\"%]+\\s+SET\\b"), opts),
            QRegularExpression(QStringLiteral("\\bDELETE\\s+FROM\\b"), opts),
        };
    }();
    QStringList found;
    const Source src = scan(text);
    const QStringList codeLines = src.code.split(u'\n');
    for (int i = 0; i < codeLines.size(); ++i)
        if (codeLines[i].contains(QStringLiteral("QSqlQuery")))
            found << QString::number(i + 1) + QStringLiteral(": QSqlQuery");
    for (const Literal& l : src.literals)
        for (const QRegularExpression& re : statements)
            if (re.match(l.text).hasMatch()) {
                found << QString::number(l.line) + QStringLiteral(": \"") + l.text.left(60) + u'"';
                break;
            }
    return found;
}

// "line: TTarvoSavexml" for every save call named in code (comments and literals aside).
QStringList saveCalls(const QString& text)
{
    static const QRegularExpression literal(QStringLiteral("\"(\\\\.|[^\"\\\\])*\""));
    QStringList found;
    const QStringList codeLines = scan(text).code.split(u'\n');
    for (int i = 0; i < codeLines.size(); ++i)
        if (QString(codeLines[i]).remove(literal).contains(QStringLiteral("TTarvoSavexml")))
            found << QString::number(i + 1) + QStringLiteral(": TTarvoSavexml");
    return found;
}

// "line: what" for every name of the words in code (comments and literals aside).
QStringList namesInCode(const QString& text, const QRegularExpression& words)
{
    static const QRegularExpression literal(QStringLiteral("\"(\\\\.|[^\"\\\\])*\""));
    QStringList found;
    const QStringList codeLines = scan(text).code.split(u'\n');
    for (int i = 0; i < codeLines.size(); ++i) {
        QRegularExpressionMatchIterator it = words.globalMatch(QString(codeLines[i]).remove(literal));
        while (it.hasNext())
            found << QString::number(i + 1) + QStringLiteral(": ") + it.next().captured(0).simplified();
    }
    return found;
}

// "line: what" for every transaction opened, committed or rolled back: a WriteTransaction, beginWrite(),
// transaction(), rollback(), and commit() on a connection or a transaction (a receiver named for a database, a
// connection or a transaction); an editor's or a file's commit() is none.
QStringList transactionCalls(const QString& text)
{
    static const QRegularExpression words(QStringLiteral(
        "\\bWriteTransaction\\b|\\bbeginWrite\\s*\\(|\\btransaction\\s*\\(\\s*\\)|\\brollback\\s*\\(\\s*\\)|"
        "(\\b\\w*(db|Db|DB|tx|Tx|ransaction|atabase|ataBase|onnection\\d*)\\b|\\b(db|erp|qc)\\s*\\(\\s*\\))"
        "\\s*(\\.|->)\\s*commit\\s*\\(\\s*\\)"));
    return namesInCode(text, words);
}

// "line: what" for every lookup popup built by hand.
QStringList handLookups(const QString& text)
{
    static const QRegularExpression words(QStringLiteral("\\bTFB_POP\\b|\\bPop_DataLoad\\b"));
    return namesInCode(text, words);
}

// The rank of every feature folder (testrecords, plant, shipping …): they stand side by side.
constexpr int kFeatureRank = 7;

QString sourceRoot()
{
    return QC_SOURCE_DIR + QStringLiteral("/src");
}

QString readText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

bool isSourceFile(const QString& path)
{
    return path.endsWith(QStringLiteral(".cpp")) || path.endsWith(QStringLiteral(".h"));
}

// Source files below src/, relative to it, chosen by their path.
QStringList sourceFiles(const std::function<bool(const QStringList& parts)>& take)
{
    QStringList out;
    QDirIterator it(sourceRoot(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!isSourceFile(path))
            continue;
        const QString rel = QDir(sourceRoot()).relativeFilePath(path);
        if (take(rel.split(u'/')))
            out << rel;
    }
    out.sort();
    return out;
}

QString report(const QHash<QString, QStringList>& findings)
{
    QStringList lines;
    for (auto it = findings.begin(); it != findings.end(); ++it)
        for (const QString& f : it.value())
            lines << it.key() + u':' + f;
    lines.sort();
    return lines.join(u'\n');
}

// "file:line: what" for every finding of a check over the files (empty when none).
QString report(const QStringList& files, const std::function<QStringList(const QString& text)>& check)
{
    QHash<QString, QStringList> findings;
    for (const QString& rel : files) {
        const QStringList found = check(readText(sourceRoot() + u'/' + rel));
        if (!found.isEmpty())
            findings.insert(rel, found);
    }
    return report(findings);
}

// The rank of a top folder of src/: a file includes headers of its own folder and of folders of a lower rank only.
// qcdb stands at the bottom, erpdb on it, then the grid widgets, the report engine, the framework, the lookups that
// every form opens, the master-data dialogs, the feature folders, the shell and the program; reader is the helper
// program, whose headers no layer includes.
int layerRank(const QString& folder)
{
    static const QHash<QString, int> ranks{{QStringLiteral("qcdb"), 0},      {QStringLiteral("erpdb"), 1},
                                           {QStringLiteral("widgets"), 2},   {QStringLiteral("report"), 3},
                                           {QStringLiteral("framework"), 4}, {QStringLiteral("lookups"), 5},
                                           {QStringLiteral("master"), 6},    {QStringLiteral("shell"), 8},
                                           {QStringLiteral("app"), 9},       {QStringLiteral("reader"), 10}};
    return ranks.value(folder, kFeatureRank);
}

// "line: includes <header>" for every include of a folder that stands above the file's own (folder); a feature
// folder may use another, a lower layer none of them.
QStringList upwardIncludes(const QString& text, const QString& folder)
{
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*"([a-z]+)/[^"]*")"),
                                            QRegularExpression::MultilineOption);
    QStringList out;
    const int own = layerRank(folder);
    for (auto it = include.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString target = m.captured(1);
        if (target == folder || layerRank(target) < own || (own == kFeatureRank && layerRank(target) == own))
            continue;
        const int line = int(text.left(m.capturedStart()).count(u'\n')) + 1;
        out << QStringLiteral("%1: includes %2").arg(line).arg(m.captured(0).trimmed());
    }
    return out;
}

// The module of a source file below src/: its layer and module folder ("plant/weighing"), or the layer alone for a
// file at the layer's top ("mixdesign"). The top of a layer is what its modules stand on together (the mix pickers,
// the test-record template), so a layer's top is a module of its own beside its module folders; a module's core/
// belongs to it.
QString moduleOf(const QString& rel)
{
    const QStringList parts = rel.split(u'/');
    return parts.size() >= 3 && parts[1] != u"core" ? parts[0] + u'/' + parts[1] : parts[0];
}

// A module whose widgets another module of its layer uses on purpose, and why: the one way around the rule below.
struct SharedModule
{
    const char* user;
    const char* used;
    const char* why;
};
constexpr SharedModule kSharedModules[] = {
    {"shipping/erpplan", "shipping/erpgrid", "the ERP's database grid and its editors, which the ERP's plan forms use"},
    {"shipping/register", "shipping/erpgrid", "the ERP's database grid and its editors, which the ERP's registers use"},
    {"mixdesign/design", "mixdesign/convert",
     "the design form's menu opens the two conversion dialogs, which include nothing of the design form"},
    {"plant/processlog", "plant/checks",
     "the process-control log is a member of the plant-check family and stands on its template, PlantCheckForm"},
};

bool sharedWith(const QString& user, const QString& used)
{
    for (const SharedModule& s : kSharedModules)
        if (user == QLatin1String(s.user) && used == QLatin1String(s.used))
            return true;
    return false;
}

// "line: includes <header>" for every include of another module's header outside the core folders, from the file
// rel. Allowed beside the file's own module: the top of its own layer, every layer below its own (layerRank: the
// framework, the lookups and master-data dialogs every form opens, and what they stand on) and the named shared
// modules. A piece two modules of a layer share lives at the layer's top, or in a core folder when it has no
// widgets; a feature layer uses no other feature layer's widgets at all (the shell makes a form by its class).
QStringList otherModulesIncludes(const QString& text, const QString& rel)
{
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*"(([a-z]+)/[^"]*\.h)")re"),
                                            QRegularExpression::MultilineOption);
    QStringList out;
    const QString own = moduleOf(rel);
    const QString layer = rel.section(u'/', 0, 0);
    for (auto it = include.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString header = m.captured(1);
        const QString target = m.captured(2);
        const QString module = moduleOf(header);
        if (header.contains(QStringLiteral("/core/")) || module == own || module == layer ||
            (target != layer && layerRank(target) < layerRank(layer)) || sharedWith(own, module))
            continue;
        const int line = int(text.left(m.capturedStart()).count(u'\n')) + 1;
        out << QStringLiteral("%1: includes %2").arg(line).arg(header);
    }
    return out;
}

// "line: what" for every friend declaration in code.
QStringList friendDeclarations(const QString& text)
{
    static const QRegularExpression words(QStringLiteral("\\bfriend\\b[^;{]*"));
    return namesInCode(text, words);
}

// "line: setEditor(this)" for every form handing itself over as the editor of its own record.
QStringList selfEditors(const QString& text)
{
    static const QRegularExpression words(QStringLiteral("\\bsetEditor\\s*\\(\\s*this\\s*\\)"));
    return namesInCode(text, words);
}
} // namespace

// The checks themselves, on small texts: what they must find and what they must leave alone.
TEST(LayerRules, ChecksFindWhatTheyLookFor)
{
    const QSet<QString> headers = widgetHeaders().names;
    ASSERT_TRUE(headers.contains(QStringLiteral("QWidget"))) << widgetHeaders().folder.toStdString();
    EXPECT_FALSE(headers.contains(QStringLiteral("qaction.h"))); // QtGui's as well
    const struct
    {
        const char* text;
        int includes, sql;
    } cases[] = {
        {"#include <QWidget>\n", 1, 0},
        {"#include <QtWidgets/QLabel>\n#include <QString>\n", 1, 0},
        {"#include \"QDialog\"\n#  include <qmessagebox.h>\n", 2, 0},
        {"// #include <QWidget>\n/* #include <QDialog> */\n#include \"framework/core/GridAccess.h\"\n", 0, 0},
        {"#include <qaction.h>\n#include <QtWidgets>\n", 1, 0},
        {"db.select(\"SELECT A FROM T WHERE B = ?\", {b});\n", 0, 1},
        {"db.exec(\"UPDATE T \"\n        \"SET A = ?\", {a});\n", 0, 1},
        {"q = u\"INSERT INTO T (A) \"\n    u\"VALUES (?)\"_s;\n", 0, 1},
        {"q = R\"(DELETE FROM T WHERE A = ?)\";\n", 0, 1},
        {"QSqlQuery q(db);\n", 0, 1},
        {"// SELECT A FROM T\n/* DELETE FROM T */\nauto s = \"UPDATE_SP\";\n", 0, 0},
        {"if (c == '\"') x = \"자료를 삭제하시겠습니까?\"; // INSERT INTO T\n", 0, 0},
        {"if (c == '\"') db.exec(\"DELETE FROM T\");\n", 0, 1},
        {"n = 1'000; s = \"update the list\";\n", 0, 0},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(widgetIncludes(text, headers).size(), c.includes) << c.text;
        EXPECT_EQ(sqlText(text).size(), c.sql) << c.text;
    }
    EXPECT_EQ(saveCalls(QStringLiteral("// a TTarvoSavexml of old\n#include \"framework/TTarvoSavexml.h\"\n"
                                       "auto s = \"TTarvoSavexml\";\nTTarvoSavexml save;\n")),
              QStringList{QStringLiteral("4: TTarvoSavexml")});
    const struct
    {
        const char* text;
        int transactions, lookups;
    } calls[] = {
        {"qcdb::WriteTransaction tx(db);\ntx.commit();\n", 2, 0},
        {"db().commit();\nerp()->rollback();\nm_db.beginWrite();\nQSqlDatabase::database().transaction();\n", 4, 0},
        {"ADOConnection1->commit();\nerpDatabase.commit();\n", 2, 0},
        {"f.commit();\ne->commit();\nb_gr->commitEdit();\ncommitEdits();\n", 0, 0},
        {"// tx.commit(); WriteTransaction\nauto s = \"db.commit()\";\n", 0, 0},
        {"TFB_POP pop(this);\npop.Pop_DataLoad(\"B/P구분\");\n", 0, 2},
        {"#include \"qcdb/core/WriteTransaction.h\"\n#include \"lookups/TFB_POP.h\"\n", 0, 0},
        {"// TFB_POP of old\nfieldLookups::runAt(this, g, c, r, GridKind::Rows, l); auto k = \"TFB_POP\";\n", 0, 0},
    };
    for (const auto& c : calls) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(transactionCalls(text).size(), c.transactions) << c.text;
        EXPECT_EQ(handLookups(text).size(), c.lookups) << c.text;
    }
    // Line numbers follow the text, past comments and literals that span lines.
    EXPECT_EQ(sqlText(QStringLiteral("/* a\nb */\nx = \"a\"\n  \"b\";\ndb.exec(\"DELETE FROM T\");\n")),
              QStringList{QStringLiteral("5: \"DELETE FROM T\"")});
}

TEST(LayerRules, CoreFoldersIncludeNoWidgetsHeader)
{
    const WidgetHeaders& h = widgetHeaders();
    // A Qt install without its Widgets headers would let every file pass: that is a failure of the check.
    ASSERT_GT(h.names.size(), 100) << "no Qt Widgets headers in " << h.folder.toStdString();
    const QStringList files = sourceFiles([](const QStringList& parts) { return parts.contains(u"core"); });
    ASSERT_GT(files.size(), 50) << sourceRoot().toStdString();
    const std::string found =
        report(files, [&](const QString& text) { return widgetIncludes(text, h.names); }).toStdString();
    EXPECT_TRUE(found.empty()) << found;
}

TEST(LayerRules, WidgetFilesHoldNoSql)
{
    // framework, qcdb and erpdb are the database side and the base that reaches it; core folders hold the reads.
    const QSet<QString> allowed{QStringLiteral("framework"), QStringLiteral("qcdb"), QStringLiteral("erpdb")};
    const QStringList files = sourceFiles([&](const QStringList& parts) {
        return parts.size() > 1 && !allowed.contains(parts.first()) && !parts.contains(u"core");
    });
    ASSERT_GT(files.size(), 50) << sourceRoot().toStdString();
    const std::string found = report(files, sqlText).toStdString();
    EXPECT_TRUE(found.empty()) << found;
}

TEST(LayerRules, WidgetFilesBuildNoSaveCallOfTheirOwn)
{
    const QStringList files = sourceFiles([](const QStringList& parts) {
        return parts.size() > 1 && parts.first() != u"framework" && !parts.contains(u"core");
    });
    ASSERT_GT(files.size(), 50) << sourceRoot().toStdString();
    const std::string found = report(files, saveCalls).toStdString();
    EXPECT_TRUE(found.empty()) << found;
}

TEST(LayerRules, WidgetFilesOpenNoTransaction)
{
    const QSet<QString> allowed{QStringLiteral("framework"), QStringLiteral("qcdb"), QStringLiteral("erpdb")};
    const QStringList files = sourceFiles([&](const QStringList& parts) {
        return parts.size() > 1 && !allowed.contains(parts.first()) && !parts.contains(u"core");
    });
    ASSERT_GT(files.size(), 50) << sourceRoot().toStdString();
    const std::string found = report(files, transactionCalls).toStdString();
    EXPECT_TRUE(found.empty()) << found;
}

TEST(LayerRules, FormsDeclareTheirLookups)
{
    // Forms still building a popup by hand today; each is to be declared, and leaves this list when it is.
    const QSet<QString> notYet{
        QStringLiteral("charts/PAS_QCD_0006_01.cpp"),             // to be declared
        QStringLiteral("fieldmix/daily/PAS_QCC_0006_01.cpp"),     // to be declared
        QStringLiteral("mixdesign/MixPickers.cpp"),               // to be declared
        QStringLiteral("mixdesign/report/PAS_QCG_0006_01.cpp"),   // to be declared
        QStringLiteral("mixdesign/analysis/PAS_QCG_0007_01.cpp"), // to be declared
        QStringLiteral("mixdesign/design/SihumTab.cpp"),          // to be declared
    };
    // A dialog whose own list loader carries the name the lookup popup's has (the plan picker of product inspection
    // fills its own grid; it builds no popup).
    const QSet<QString> ownLoaders{QStringLiteral("shipping/product/PAS_QCD_0001_01_ORD_POP.cpp"),
                                   QStringLiteral("shipping/product/PAS_QCD_0001_01_ORD_POP.h")};
    const QStringList files = sourceFiles([&](const QStringList& parts) {
        if (parts.size() < 2 || parts.first() == u"lookups" || parts.contains(u"core"))
            return false;
        const QString rel = parts.join(u'/');
        return !notYet.contains(rel) && !ownLoaders.contains(rel);
    });
    ASSERT_GT(files.size(), 50) << sourceRoot().toStdString();
    const std::string found = report(files, handLookups).toStdString();
    EXPECT_TRUE(found.empty()) << found;
    // An entry whose form is declared (or gone) leaves the list, so that it only ever shrinks.
    QStringList stale;
    for (const QString& rel : notYet)
        if (handLookups(readText(sourceRoot() + u'/' + rel)).isEmpty())
            stale << rel;
    stale.sort();
    EXPECT_TRUE(stale.isEmpty()) << stale.join(u' ').toStdString();
}

// The record-form base opens its privates to none of its parts: they (the editing, the print) are handed the narrow
// interface each declares. What a form answers about its record it answers as an override of the base's question.
TEST(LayerRules, RecordFormHasNoFriendsAndNoFormHandsItselfOver)
{
    const struct
    {
        const char* text;
        int friends, handovers;
    } cases[] = {
        {"class A {\n    friend class RecordEditing;\n    friend struct B; friend void f(A&);\n};\n", 3, 0},
        {"// friend class RecordPrint;\nauto s = \"friend class X\"; int friendly = 0;\n", 0, 0},
        {"setEditor(this);\n  setEditor( this );\n", 0, 2},
        {"m.setEditor(1, 0, GridEditor::Date);\n// setEditor(this);\nsetEditor(other);\n", 0, 0},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(friendDeclarations(text).size(), c.friends) << c.text;
        EXPECT_EQ(selfEditors(text).size(), c.handovers) << c.text;
    }

    const QString header = readText(sourceRoot() + QStringLiteral("/framework/records/RecordForm.h"));
    ASSERT_TRUE(header.contains(QStringLiteral("class RecordForm"))) << sourceRoot().toStdString();
    EXPECT_EQ(friendDeclarations(header).join(u'\n').toStdString(), "");

    // The forms, and the forms the tests build.
    QHash<QString, QStringList> findings;
    for (const QString& root : {sourceRoot(), QC_SOURCE_DIR + QStringLiteral("/test")}) {
        QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!isSourceFile(path))
                continue;
            const QStringList found = selfEditors(readText(path));
            if (!found.isEmpty())
                findings.insert(QDir(QC_SOURCE_DIR).relativeFilePath(path), found);
        }
    }
    const std::string found = report(findings).toStdString();
    EXPECT_TRUE(found.empty()) << found;
}

// A lower layer never includes a higher one: the report engine works without the framework, the grid widgets without
// the records, the ERP readers without the helper program's sources.
TEST(LayerRules, NoLayerIncludesAHigherOne)
{
    const struct
    {
        const char* folder;
        const char* text;
        int found;
    } checks[] = {
        {"report", "#include \"report/core/Report.h\"\n#include \"framework/core/RunState.h\"\n", 1},
        {"widgets", "#include \"qcdb/core/Cp949.h\"\n  #include \"framework/core/GridAccess.h\"\n", 1},
        {"erpdb", "#include \"qcdb/core/QcDatabase.h\"\n#include \"reader/ParadoxFile.h\"\n", 1},
        {"plant", "#include \"lookups/FieldLookupKinds.h\"\n#include \"framework/MessageBox.h\"\n", 0},
        {"framework", "#include \"report/core/Report.h\"\n#include \"plant/x.h\"\n#include \"shell/y.h\"\n", 2},
        {"shell", "#include \"plant/x.h\"\n#include \"app/z.h\"\n", 1},
        {"lookups", "#include \"framework/MessageBox.h\"\n#include \"master/TFB_BSCONFIG.h\"\n", 1},
        {"master", "#include \"lookups/TFB_POP.h\"\n#include \"testrecords/TestRecordForm.h\"\n", 1},
        {"acceptance", "#include \"testrecords/TFQM_REFMEMO.h\"\n#include \"master/TFB_BSCONFIG.h\"\n", 0},
    };
    for (const auto& c : checks)
        EXPECT_EQ(upwardIncludes(QString::fromUtf8(c.text), QString::fromUtf8(c.folder)).size(), c.found) << c.text;

    const QStringList files = sourceFiles([](const QStringList& parts) { return parts.size() >= 2; });
    ASSERT_GT(files.size(), 100) << sourceRoot().toStdString();
    QHash<QString, QStringList> findings;
    for (const QString& rel : files) {
        const QStringList found = upwardIncludes(readText(sourceRoot() + u'/' + rel), rel.section(u'/', 0, 0));
        if (!found.isEmpty())
            findings.insert(rel, found);
    }
    const std::string found = report(findings).toStdString();
    EXPECT_TRUE(found.empty()) << found;
}

// A module uses another module's widgets only through the layers every form stands on: a dialog, panel or template
// two modules share lives at the top of their layer (or lower), never in one of them that the other includes, so that
// no module leans on another's forms and no two lean on each other. The named shared modules are the exceptions.
TEST(LayerRules, NoModuleIncludesAnotherModulesHeader)
{
    const struct
    {
        const char* file;
        const char* text;
        int found;
    } checks[] = {
        {"plant/weighing/WeighingCheckForm.cpp",
         "#include \"plant/weighing/TFQCC_0006_LOAD.h\"\n#include \"fieldmix/daily/PAS_QCC_0005_LOAD.h\"\n", 1},
        {"plant/checks/core/PlantCheckDef.cpp",
         "#include \"plant/processlog/PAS_QCC_0014_01.h\"\n#include \"plant/processlog/core/ProcessLog.h\"\n", 1},
        // Any header of a sibling module counts, not only a form's; its core is open to all.
        {"plant/weighing/WeighingCheckForm.cpp",
         "#include \"plant/checks/PlantCheckForm.h\"\n#include \"plant/checks/core/PlantCheckRows.h\"\n", 1},
        {"mixdesign/convert/OlderConvertDialog.cpp",
         "#include \"mixdesign/design/TrialDialogs.h\"\n#include \"mixdesign/design/core/MixLayouts.h\"\n", 1},
        // The layer's top and the layers below are every module's; a top file is held as a module of its own.
        {"mixdesign/report/PAS_QCG_0005_01.cpp",
         "#include \"mixdesign/MixPickers.h\"\n#include \"lookups/TFB_POP.h\"\n#include \"master/TFB_BSCONFIG.h\"\n"
         "#include \"framework/records/RecordForm.h\"\n",
         0},
        {"mixdesign/MixPickers.cpp", "#include \"mixdesign/design/TrialDialogs.h\"\n", 1},
        {"testrecords/sieve/PAS_QCA_0059_01.cpp",
         "#include \"testrecords/sieve/PAS_QCA_0059_01.h\"\n#include \"testrecords/TestRecordForm.h\"\n", 0},
        // Another feature layer's widgets, its top's too; its core is open.
        {"acceptance/AcceptanceForm.cpp",
         "#include \"testrecords/TFQM_REFMEMO2.h\"\n#include \"testrecords/TestRecordForm.h\"\n"
         "#include \"testrecords/core/TestRecordDefs.h\"\n",
         2},
        // A named shared module, for the modules named with it only.
        {"shipping/register/TKJ_SIBANDBAE.cpp", "#include \"shipping/erpgrid/ErpGrid.h\"\n", 0},
        {"shipping/dayplan/PAS_QCC_0001_03.cpp", "#include \"shipping/erpgrid/ErpGrid.h\"\n", 1},
        {"mixdesign/convert/ExcelConvertDialog.cpp", "#include \"mixdesign/design/PAS_QCG_0001_01.h\"\n", 1},
        // The shell stands above every feature layer and opens their forms.
        {"shell/ProgramForms.cpp", "#include \"plant/checks/PAS_QCC_0012_01.h\"\n", 0},
    };
    for (const auto& c : checks)
        EXPECT_EQ(otherModulesIncludes(QString::fromUtf8(c.text), QString::fromUtf8(c.file)).size(), c.found) << c.text;

    const QStringList files = sourceFiles([](const QStringList& parts) { return parts.size() >= 2; });
    ASSERT_GT(files.size(), 100) << sourceRoot().toStdString();
    QHash<QString, QStringList> findings;
    QSet<QString> sharingUsed;
    for (const QString& rel : files) {
        const QString text = readText(sourceRoot() + u'/' + rel);
        const QStringList found = otherModulesIncludes(text, rel);
        if (!found.isEmpty())
            findings.insert(rel, found);
        for (const SharedModule& s : kSharedModules)
            if (moduleOf(rel) == QLatin1String(s.user) &&
                text.contains(QStringLiteral("#include \"%1/").arg(QLatin1String(s.used))))
                sharingUsed.insert(QLatin1String(s.user) + u'>' + QLatin1String(s.used));
    }
    const std::string found = report(findings).toStdString();
    EXPECT_TRUE(found.empty()) << found;
    // A named exception that no file of its module uses any more leaves the list, so that it only ever shrinks.
    for (const SharedModule& s : kSharedModules)
        EXPECT_TRUE(sharingUsed.contains(QLatin1String(s.user) + u'>' + QLatin1String(s.used)))
            << s.user << " no longer uses " << s.used << " (" << s.why << ")";
}

} // namespace framework_layer_rules_test
