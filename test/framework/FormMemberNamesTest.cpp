// No record form declares a member named like one the record-form base gives it (a public or protected member of
// RecordForm or of the classes it stands on). A form's own `Btn_Save` beside the base's, or a `Btn_SaveClick()` that
// hides the base's handler, leaves two things under one name: the base acts on its own, the form's code and its tests
// on the other, and which one a call reaches depends on the type it is made through. A form uses the base's member
// where it is the same thing (it sets the base's Btn_Save to its own button), overrides a virtual handler, or gives
// its own thing a name of its own. The headers below src/ are read as text: every class standing on RecordForm,
// directly or through a family template, is checked, so a form added later is checked too.
#include "common/SourceScan.h"
#include "common/TestDb.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

namespace framework_form_member_names_test {

namespace {

using qctest::isIdent;

// The text with comments, string and character literals blanked (line breaks kept), so that neither a commented-out
// member nor a brace or semicolon inside a literal is read as code.
QString blanked(const QString& text)
{
    return qctest::scanSource(text).bare;
}

// The index just past the bracket that closes the one at `open` (the end of the text when it is not closed).
int pastClosing(const QString& code, int open)
{
    const QChar o = code[open];
    const QChar c = o == u'{' ? u'}' : o == u'(' ? u')' : u']';
    int depth = 0;
    for (int i = open; i < code.size(); ++i) {
        if (code[i] == o)
            ++depth;
        else if (code[i] == c && --depth == 0)
            return i + 1;
    }
    return int(code.size());
}

struct Member
{
    QString name;
    QString access; // "public", "protected" or "private"
    bool overrides = false;
    int line = 0;
};

struct ClassDecl
{
    QString name;
    QStringList bases;
    QString file;
    QList<Member> members;
};

const QSet<QString> kKeywords = {"const",   "constexpr", "static", "virtual",  "inline",   "explicit",
                                 "mutable", "override",  "final",  "noexcept", "volatile", "unsigned",
                                 "signed",  "int",       "bool",   "void",     "double",   "float",
                                 "char",    "long",      "short",  "auto"};

// The statement without the macros (Q_OBJECT, Q_PROPERTY(…)) that lead it.
QString withoutMacros(const QString& statement)
{
    static const QRegularExpression macro(QStringLiteral("^\\s*Q_[A-Z_]+\\s*"));
    QString s = statement;
    for (;;) {
        const QRegularExpressionMatch m = macro.match(s);
        if (!m.hasMatch())
            return s;
        int end = int(m.capturedEnd());
        if (end < s.size() && s[end] == u'(')
            end = pastClosing(s, end);
        s = s.mid(end);
    }
}

// The names one member declaration (a statement of a class body at its own level, without its function body or
// initializer) declares: a function's name, or every declarator of a data member. Empty for what declares no member
// (a friend, a using, a nested type, a constructor or destructor).
QStringList declaredNames(const QString& statement, bool* isFunction)
{
    *isFunction = false;
    QString s = withoutMacros(statement).trimmed();
    static const QRegularExpression attribute(QStringLiteral("^(\\[\\[[^\\]]*\\]\\]\\s*)+"));
    s.remove(attribute);
    static const QRegularExpression templ(QStringLiteral("^template\\s*<"));
    if (templ.match(s).hasMatch()) {
        // The template's own parameter list goes; the member it declares stays.
        int depth = 0, k = int(s.indexOf(u'<'));
        for (; k < s.size(); ++k) {
            if (s[k] == u'<')
                ++depth;
            else if (s[k] == u'>' && --depth == 0)
                break;
        }
        s = s.mid(k + 1).trimmed();
    }
    static const QRegularExpression skipped(
        QStringLiteral("^(using|friend|typedef|static_assert|enum|class|struct|union)\\b"));
    if (s.isEmpty() || skipped.match(s).hasMatch())
        return {};
    // Up to the first parenthesis, initializer or array bound outside template arguments.
    int angle = 0, split = int(s.size());
    QChar splitChar;
    for (int k = 0; k < s.size(); ++k) {
        const QChar c = s[k];
        if (c == u'<') {
            int p = k - 1;
            while (p >= 0 && s[p].isSpace())
                --p;
            if (p >= 0 && (isIdent(s[p]) || s[p] == u':') && !s.left(p + 1).endsWith(QStringLiteral("operator")))
                ++angle;
        } else if (c == u'>' && angle > 0) {
            --angle;
        } else if (angle == 0 && (c == u'(' || c == u'=' || c == u'{' || c == u'[')) {
            split = k;
            splitChar = c;
            break;
        }
    }
    const QString head = s.left(split);
    static const QRegularExpression operatorWord(QStringLiteral("\\boperator\\b"));
    if (operatorWord.match(head).hasMatch())
        return {};
    if (splitChar == u'(') {
        static const QRegularExpression last(QStringLiteral("(~?\\w+)\\s*$"));
        const QRegularExpressionMatch m = last.match(head);
        if (!m.hasMatch() || m.captured(1).startsWith(u'~') || kKeywords.contains(m.captured(1)))
            return {};
        *isFunction = true;
        return {m.captured(1)};
    }
    // A data member, perhaps several declarators ("QcGrid* a_gr, *b_gr").
    QStringList names;
    QString piece;
    angle = 0;
    auto take = [&] {
        static const QRegularExpression last(QStringLiteral("(\\w+)\\s*(:\\s*\\d+\\s*)?$"));
        const QRegularExpressionMatch m = last.match(piece);
        if (m.hasMatch() && !kKeywords.contains(m.captured(1)) && !m.captured(1).at(0).isDigit())
            names << m.captured(1);
        piece.clear();
    };
    for (const QChar c : head) {
        if (c == u'<')
            ++angle;
        else if (c == u'>' && angle > 0)
            --angle;
        if (c == u',' && angle == 0)
            take();
        else
            piece += c;
    }
    take();
    return names;
}

// The members a class body declares at its own level, with their access (`firstAccess` until a label says otherwise).
QList<Member> membersOf(const QString& code, int from, int to, const QString& firstAccess)
{
    static const QRegularExpression label(
        QStringLiteral("^\\s*(?:(public|protected|private)(?:\\s+(?:slots|Q_SLOTS))?|(signals|Q_SIGNALS))\\s*$"));
    static const QRegularExpression overrideWord(QStringLiteral("\\b(override|final)\\b"));
    static const QRegularExpression nestedType(
        QStringLiteral("^\\s*(template\\s*<.*>\\s*)?(class|struct|union|enum)\\b"));
    QList<Member> out;
    QString access = firstAccess;
    QString statement;
    int statementStart = from;
    auto lineAt = [&](int at) { return int(code.left(at).count(u'\n')) + 1; };
    auto finish = [&](const QString& tail) {
        bool isFunction = false;
        const QStringList names = declaredNames(statement, &isFunction);
        const bool overrides = isFunction && overrideWord.match(statement.section(u')', -1) + tail).hasMatch();
        for (const QString& name : names)
            out << Member{name, access, overrides, lineAt(statementStart)};
        statement.clear();
    };
    for (int i = from; i < to;) {
        const QChar c = code[i];
        if (statement.trimmed().isEmpty() && !c.isSpace())
            statementStart = i;
        if (c == u';') {
            finish(QString());
            ++i;
        } else if (c == u'(' || c == u'[') {
            const int end = pastClosing(code, i);
            statement += code.mid(i, end - i);
            i = end;
        } else if (c == u'{') {
            // A function's body ends its statement; a nested type's body or a brace initializer (a lambda's too)
            // does not.
            const int end = pastClosing(code, i);
            bool isFunction = false;
            if (!nestedType.match(withoutMacros(statement)).hasMatch())
                declaredNames(statement, &isFunction);
            if (isFunction)
                finish(QString());
            else
                statement += QStringLiteral("{}");
            i = end;
        } else if (c == u':' && (i + 1 >= to || code[i + 1] != u':') && (i == from || code[i - 1] != u':')) {
            const QRegularExpressionMatch m = label.match(withoutMacros(statement));
            if (m.hasMatch()) {
                access = m.captured(2).isEmpty() ? m.captured(1) : QStringLiteral("public");
                statement.clear();
            } else {
                statement += c;
            }
            ++i;
        } else {
            statement += c;
            ++i;
        }
    }
    if (!statement.trimmed().isEmpty())
        finish(QString());
    return out;
}

// Every class or struct with a base list defined in a source text.
QList<ClassDecl> classesIn(const QString& text, const QString& file)
{
    const QString code = blanked(text);
    static const QRegularExpression head(
        QStringLiteral("\\b(class|struct)\\s+(\\w+)\\s*(final\\s*)?:\\s*([^;{}()]*)\\{"));
    QList<ClassDecl> out;
    for (auto it = head.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        ClassDecl decl;
        decl.name = m.captured(2);
        decl.file = file;
        QString bases = m.captured(4);
        static const QRegularExpression args(QStringLiteral("<[^<>]*>"));
        while (bases.contains(args))
            bases.remove(args);
        for (const QString& b : bases.split(u',')) {
            static const QRegularExpression last(QStringLiteral("(\\w+)\\s*$"));
            const QRegularExpressionMatch bm = last.match(b);
            if (bm.hasMatch())
                decl.bases << bm.captured(1);
        }
        const int open = m.capturedEnd() - 1;
        const int close = pastClosing(code, open) - 1;
        decl.members = membersOf(code, open + 1, close, m.captured(1) == u"struct" ? "public" : "private");
        out << decl;
    }
    // A class without bases (the base of the chain itself may have none).
    static const QRegularExpression plain(QStringLiteral("\\bclass\\s+(\\w+)\\s*\\{"));
    for (auto it = plain.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int open = m.capturedEnd() - 1;
        const int close = pastClosing(code, open) - 1;
        out << ClassDecl{m.captured(1), {}, file, membersOf(code, open + 1, close, QStringLiteral("private"))};
    }
    return out;
}

// "file:line: Class::name" for every member of a class standing on `base` that is named like a public or protected
// member of `base` or of a class `base` stands on, and does not override it.
QStringList shadowingMembers(const QList<ClassDecl>& classes, const QString& base = QStringLiteral("RecordForm"))
{
    QHash<QString, const ClassDecl*> byName;
    for (const ClassDecl& c : classes)
        if (!byName.contains(c.name) || byName[c.name]->members.isEmpty())
            byName.insert(c.name, &c);
    QSet<QString> baseNames;
    QList<QString> chain{base};
    QSet<QString> seen;
    while (!chain.isEmpty()) {
        const QString name = chain.takeFirst();
        const ClassDecl* c = byName.value(name);
        if (!c || seen.contains(name))
            continue;
        seen.insert(name);
        for (const Member& m : c->members)
            if (m.access != u"private" && m.name != name)
                baseNames.insert(m.name);
        chain << c->bases;
    }
    auto standsOnBase = [&](const ClassDecl& c) {
        QList<QString> todo = c.bases;
        QSet<QString> visited;
        while (!todo.isEmpty()) {
            const QString b = todo.takeFirst();
            if (b == base)
                return true;
            if (visited.contains(b))
                continue;
            visited.insert(b);
            if (const ClassDecl* d = byName.value(b))
                todo << d->bases;
        }
        return false;
    };
    QStringList out;
    for (const ClassDecl& c : classes) {
        if (c.name == base || !standsOnBase(c))
            continue;
        for (const Member& m : c.members)
            if (baseNames.contains(m.name) && !m.overrides)
                out << QStringLiteral("%1:%2: %3::%4").arg(c.file).arg(m.line).arg(c.name, m.name);
    }
    return out;
}

const char* const kBase = R"(
class TFmProgram : public QWidget
{
    Q_OBJECT
public:
    QString key() const;
protected:
    virtual bool closeQuery();
private:
    QString m_key;
};
class RecordForm : public TFmProgram
{
    Q_OBJECT
    // QcGrid* a_gr;
public:
    RecordForm(const RecordFormDef& def, QWidget* parent = nullptr);
    ~RecordForm() override;
    QAbstractButton* Btn_Save = nullptr;
    static std::function<void(Report&, QWidget*)> ShowPreview;
    virtual void Btn_SaveClick();
    void List_Load(const QString& a, const QString& b);
protected:
    QcGrid* b_gr = nullptr;
    virtual void formSetup() {}
    QList<int> changedRows(const QString& grid) const { return m_edit->changedRows(grid); }
private:
    RecordList* m_list = nullptr;
};
)";

} // namespace

// The scan finds a member named like the base's wherever a form declares it, and nothing else.
TEST(FormMemberNames, ScanFindsWhatShadowsTheBase)
{
    const struct
    {
        const char* form;
        const char* found; // the names found, comma-separated
    } cases[] = {
        {"class A : public RecordForm { public: QPushButton* Btn_Save = nullptr; };", "Btn_Save"},
        {"class A : public RecordForm, public RecordEditor\n{\n    Q_OBJECT\npublic:\n    QcGrid* a_gr, *b_gr;\n};",
         "b_gr"},
        {"class A : public RecordForm { void List_Load(); QList<int> changedRows() const; };", "List_Load,changedRows"},
        {"class A : public RecordForm { private: static std::function<void(Report&, QWidget*)> ShowPreview; };",
         "ShowPreview"},
        {"class A : public RecordForm { [[nodiscard]] weighlog::LogKey key() const; };", "key"},
        {"class T : public RecordForm {}; class A : public T { void Btn_SaveClick(); };", "Btn_SaveClick"},
        {"class A : public RecordForm {\n    void Btn_SaveClick() override;\n    void formSetup() override { b(); }\n"
         "    bool closeQuery() override;\n};",
         ""},
        {"class A : public RecordForm {\n    // QcGrid* b_gr;\n    QString s = \"Btn_Save;\";\n"
         "    std::function<void(int)> f = [](int b_gr) { int Btn_Save = 0; };\n    QHash<QString, int> m_list;\n"
         "    QcGrid* grid = nullptr; // b_gr\n    struct Part { int Btn_Save; };\n};",
         ""},
        {"class A : public QWidget { QcGrid* b_gr = nullptr; void Btn_SaveClick(); };", ""},
        {"class A : public RecordForm {\npublic:\n    explicit A(QWidget* parent = nullptr);\n    ~A() override;\n"
         "    QcGrid* b_gr2 = nullptr;\n    void Btn_SaveClick2() { RecordForm::Btn_SaveClick(); }\n};",
         ""},
    };
    for (const auto& c : cases) {
        const QList<ClassDecl> classes = classesIn(QString::fromUtf8(kBase), QStringLiteral("base.h")) +
                                         classesIn(QString::fromUtf8(c.form), QStringLiteral("form.h"));
        QStringList found;
        for (const QString& hit : shadowingMembers(classes))
            found << hit.section(QStringLiteral("::"), -1);
        EXPECT_EQ(found.join(u','), QString::fromUtf8(c.found)) << c.form;
    }
}

TEST(FormMemberNames, NoFormDeclaresAMemberOfTheBase)
{
    QList<ClassDecl> classes;
    int files = 0;
    const QString root = QC_SOURCE_DIR + QStringLiteral("/src");
    for (QDirIterator it(root, {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        classes += classesIn(QString::fromUtf8(f.readAll()), path.mid(root.size() + 1));
        ++files;
    }
    // The scan sees the base and the forms that stand on it, through the family templates too.
    int forms = 0;
    bool baseSeen = false, familyMemberSeen = false;
    for (const ClassDecl& c : classes) {
        baseSeen = baseSeen || (c.name == u"RecordForm" && !c.members.isEmpty());
        familyMemberSeen = familyMemberSeen || c.bases.contains(QStringLiteral("TestRecordForm"));
        forms += c.bases.contains(QStringLiteral("RecordForm")) ? 1 : 0;
    }
    ASSERT_GT(files, 100);
    ASSERT_TRUE(baseSeen);
    ASSERT_TRUE(familyMemberSeen);
    ASSERT_GT(forms, 10);
    const QStringList hits = shadowingMembers(classes);
    EXPECT_TRUE(hits.isEmpty()) << hits.join(u'\n').toStdString();
}

} // namespace framework_form_member_names_test
