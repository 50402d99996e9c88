// C++ source read for the rules the tests hold over the tree (layers, form member names, kept pictures): comments
// and literals told from code the same way for every rule, so that a commented-out line or a word inside a string is
// never taken for code, and line numbers stay those of the file.
#pragma once

#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QString>

namespace qctest {

// A string literal of a source file; adjacent literals ("SELECT A " "FROM T") are one.
struct Literal
{
    int line = 0;
    QString text;
};

// A source text read as the compiler reads it: code is the text with its comments blanked (line breaks kept, so line
// numbers hold), bare the same with the contents of its string and character literals blanked too (a brace or a
// semicolon inside a literal is no code), and literals the string literals with their lines.
struct Source
{
    QString code;
    QString bare;
    QList<Literal> literals;
};

inline bool isIdent(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

inline Source scanSource(const QString& text)
{
    Source out;
    QString code = text;
    struct Span
    {
        int begin, end, line;
        QString text;
    };
    QList<Span> spans;
    QList<QPair<int, int>> characters; // character literals' contents, for bare
    int line = 1;
    const int n = int(text.size());
    auto blank = [n](QString& into, int from, int to) {
        for (int k = from; k < to && k < n; ++k)
            if (into[k] != u'\n')
                into[k] = u' ';
    };
    for (int i = 0; i < n;) {
        const QChar c = text[i];
        if (c == u'\n') {
            ++line;
            ++i;
        } else if (c == u'/' && i + 1 < n && text[i + 1] == u'/') {
            const int e = int(text.indexOf(u'\n', i));
            const int end = e < 0 ? n : e;
            blank(code, i, end);
            i = end;
        } else if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
            const int e = int(text.indexOf(QStringLiteral("*/"), i + 2));
            const int end = e < 0 ? n : e + 2;
            line += int(text.mid(i, end - i).count(u'\n'));
            blank(code, i, end);
            i = end;
        } else if (c == u'\'') {
            // A digit separator (1'000) is no character literal.
            if (i > 0 && text[i - 1].isDigit()) {
                ++i;
                continue;
            }
            int k = i + 1;
            while (k < n && text[k] != u'\'' && text[k] != u'\n')
                k += text[k] == u'\\' ? 2 : 1;
            characters.append({i + 1, k});
            i = k + 1;
        } else if (c == u'"') {
            const bool raw = i > 0 && text[i - 1] == u'R' &&
                             (i < 2 || !isIdent(text[i - 2]) || text[i - 2] == u'u' || text[i - 2] == u'8' ||
                              text[i - 2] == u'L' || text[i - 2] == u'U');
            Span s{i, i, line, QString()};
            if (raw) {
                const int open = int(text.indexOf(u'(', i + 1));
                const QString close = QStringLiteral(")") + text.mid(i + 1, open - i - 1) + u'"';
                const int e = int(text.indexOf(close, open + 1));
                const int end = e < 0 ? n : e + int(close.size());
                s.text = text.mid(open + 1, (e < 0 ? n : e) - open - 1);
                s.end = end;
            } else {
                int k = i + 1;
                while (k < n && text[k] != u'"' && text[k] != u'\n') {
                    if (text[k] == u'\\' && k + 1 < n) {
                        s.text += text[k + 1];
                        k += 2;
                        continue;
                    }
                    s.text += text[k];
                    ++k;
                }
                s.end = k + 1;
            }
            line += int(text.mid(i, s.end - i).count(u'\n'));
            spans << s;
            i = s.end;
        } else {
            ++i;
        }
    }
    // Literals with only white space, a user-defined suffix or an encoding prefix between them are one literal.
    static const QRegularExpression joint(QStringLiteral("^(_\\w+)?\\s*(u8|u|U|L)?R?$"));
    for (int k = 0; k < spans.size(); ++k) {
        const int gap = spans[k].begin - (k > 0 ? spans[k - 1].end : 0);
        if (k > 0 && joint.match(code.mid(spans[k - 1].end, gap).trimmed()).hasMatch()) {
            out.literals.last().text += spans[k].text;
            continue;
        }
        out.literals << Literal{spans[k].line, spans[k].text};
    }
    out.code = code;
    out.bare = code;
    for (const Span& s : spans)
        blank(out.bare, s.begin + 1, s.end - 1);
    for (const auto& [from, to] : characters)
        blank(out.bare, from, to);
    return out;
}

} // namespace qctest
