#!/usr/bin/env python3
"""Lays out each target's unity batches so that no two files of a batch clash, and writes the batch files.

A unity batch is one translation unit, so two of its files may not both define the same name with internal linkage
(in an anonymous namespace, static, or const at file scope): two form files each with their own `documentOf()` or
`kCaptions` compile apart but not together. This reads each target's sources in the order CMake lists them and puts
each into the emptiest batch that has room and none of its names, opening a new batch when none will take it. Taking a clashing file out of the batches instead compiled it on its own with every Qt and GoogleTest header read
again: with fifty such files that was the largest single cost of a build on two cores.

The reading is a light one, not a C++ parser: it sees the declarations at the top level of anonymous namespaces and
the static and const ones at file scope. An anonymous namespace inside a named one (`namespace mixcost { namespace {`)
keeps its names to that namespace: the same name in another named namespace is no clash, in the global one it is.
A named namespace that only one file (of all the sources and headers) opens is that file's own: nothing in it clashes
with another file, so a test file that keeps its whole body in a namespace named after it goes into any batch with room
(a `using namespace` inside it still counts, for the file's own lookups). It errs on the safe side (an overload
counts as a clash); a clash it does not see shows as a "redefinition" error in a unity batch, and the file goes into QC_UNITY_SKIP in UnityBuild.cmake.

Usage: unity_batches.py BATCH_SIZE MANIFEST OUTDIR HEADER...
MANIFEST holds one target per line: its name, then its sources in order, separated by ';'; the headers are read for
the names of the project's namespaces. Writes OUTDIR/<target>/unity_<n>.cpp (each including its sources relative to
itself, so that another clone of the same sources compiles the same text and finds it in the compiler cache; a file
is written only when its text changes) and prints one line per target: the name and the files to compile in place of
the sources (the batch files, and a source alone in its batch as itself), separated by '|'.
"""

import os
import re
import sys

KEYWORDS = set(
    "return if for while switch sizeof static_cast const_cast reinterpret_cast dynamic_cast operator decltype "
    "alignof noexcept new delete throw case default else do".split()
)


def strip_comments_and_literals(text):
    text = re.sub(r"//[^\n]*", "", text)
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    text = re.sub(r'R"(\w*)\((.*?)\)\1"', '""', text, flags=re.S)
    text = re.sub(r'"(\\.|[^"\\\n])*"', '""', text)
    text = re.sub(r"'(\\.|[^'\\\n])'", "''", text)
    return re.sub(r"^\s*#[^\n]*(\\\n[^\n]*)*", "", text, flags=re.M)


def block_end(text, start):
    """Index just past the brace that closes the block whose body starts at start."""
    depth = 1
    i = start
    while i < len(text) and depth:
        if text[i] == "{":
            depth += 1
        elif text[i] == "}":
            depth -= 1
        i += 1
    return i


def top_level(text):
    """The text with every braced block emptied, so that only its own level is left."""
    out = []
    i = 0
    while i < len(text):
        if text[i] == "{":
            out.append("{}")
            i = block_end(text, i + 1)
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def statements(text):
    """The statements of one level: its text split at each ';' and emptied block outside parentheses (a default
    argument `QStringList items = {}` does not end a declaration)."""
    out = []
    start = depth = 0
    i = 0
    while i < len(text):
        ch = text[i]
        if ch == "(":
            depth += 1
        elif ch == ")":
            depth = max(depth - 1, 0)
        elif depth == 0 and (ch == ";" or text.startswith("{}", i)):
            out.append(text[start:i])
            i += 1 if ch == ";" else 2
            start = i
            continue
        i += 1
    out.append(text[start:])
    return out


def declared_names(text):
    names = set()
    for statement in statements(top_level(text)):
        statement = statement.strip()
        if not statement or statement.startswith(("namespace", "friend", "static_assert")):
            continue
        m = re.match(r"(template\s*<[^>]*>\s*)?(struct|class|union|enum(\s+class)?)\s+(\w+)", statement)
        if m:
            names.add(m.group(4))
            continue
        m = re.match(r"using\s+(\w+)\s*=", statement)
        if m:
            names.add(m.group(1))
            continue
        if statement.startswith("using "):
            continue
        # The declarator ends at the first '=' outside brackets (an initialiser follows).
        depth = 0
        end = len(statement)
        for j, ch in enumerate(statement):
            if ch in "(<[":
                depth += 1
            elif ch in ")>]":
                depth -= 1
            elif ch == "=" and depth == 0 and statement[j + 1 : j + 2] != "=":
                end = j
                break
        head = statement[:end]
        paren = head.find("(")
        if paren > 0:
            m = re.search(r"(~?\w+)\s*$", head[:paren])
            # A call of a name in capitals is a macro (TEST_F, INSTANTIATE_TEST_SUITE_P), which declares nothing here.
            if m and re.fullmatch(r"[A-Z][A-Z0-9_]*", m.group(1)):
                m = None
        else:
            m = re.search(r"(\w+)\s*(\[[^\]]*\])*\s*$", head) if len(head.split()) >= 2 else None
        # A qualified name (`QString Rows::text(int row) const`, `int Cache::hits = 0`) defines what a class or
        # another namespace already declared: it adds no name here.
        if m and m.group(1) not in KEYWORDS and not head[: m.start(1)].rstrip().endswith("::"):
            names.add(m.group(1))
        # Further declarators of the same statement: `const QString kMean = …, kNote = …;`.
        depth = 0
        for j, ch in enumerate(statement):
            if ch in "(<[{":
                depth += 1
            elif ch in ")>]}":
                depth -= 1
            elif ch == "," and depth == 0:
                m = re.match(r"\s*[*&]*\s*(\w+)\s*(=|\(|\{|\[|$)", statement[j + 1 :])
                if m and m.group(1) not in KEYWORDS:
                    names.add(m.group(1))
    return names


def read_source(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return strip_comments_and_literals(f.read())


def file_local_names(path, owners):
    """The names the file defines with internal linkage, and the namespaces it opens with `using namespace`."""
    text = read_source(path)
    names = set()
    for m in re.finditer(r"namespace\s*\{", text):
        # An anonymous namespace inside `namespace a::b {` keeps its names as a::b::name.
        enclosing = [o.group(1) for o in re.finditer(r"namespace\s+([\w:]+)\s*\{", text[: m.start()])
                     if block_end(text, o.end()) > m.start()]
        if any(own_namespace(o, owners) for o in enclosing):
            continue
        scope = "".join(o + "::" for o in enclosing)
        names |= {scope + n for n in declared_names(text[m.end() : block_end(text, m.end()) - 1])}
    # A `using namespace` inside a namespace of the file's own reaches only the file's own lookups (which then find the
    # used names from the global namespace); a `using x::y;` there declares y in it, found before any other y.
    own_usings = set()
    own_declared = set()
    for m in re.finditer(r"namespace\s+(\w+)\s*\{", text):
        if own_namespace(m.group(1), owners):
            for statement in statements(top_level(text[m.end() : block_end(text, m.end()) - 1])):
                statement = statement.strip()
                u = re.match(r"using\s+namespace\s+([\w:]+)$", statement)
                if u and not u.group(1).startswith(("std", "Qt")):
                    own_usings.add(u.group(1))
                u = re.match(r"using\s+[\w:]*::(\w+)$", statement)
                if u:
                    own_declared.add(u.group(1))
    usings = set()
    for statement in statements(top_level(text)):
        statement = statement.strip()
        if re.match(r"(static|const|constexpr)\b", statement) and not statement.startswith("static_assert"):
            names |= declared_names(statement + ";")
        m = re.match(r"using\s+namespace\s+([\w:]+)$", statement)
        if m and not m.group(1).startswith(("std", "Qt")):
            usings.add(m.group(1))
    return names, usings, own_usings, own_declared


def own_namespace(spelled, owners):
    """True for a namespace that no other source or header opens: nothing in it clashes with another file."""
    return "::" not in spelled and owners.get(spelled, 0) <= 1


def namespace_names(paths):
    """The names each named namespace declares at its top level, over all the given files, and how many of the files
    open each namespace."""
    found = {}
    owners = {}
    for path in set(paths):
        text = read_source(path)
        for name in set(re.findall(r"namespace\s+(\w+)\s*\{", text)):
            owners[name] = owners.get(name, 0) + 1
        for m in re.finditer(r"namespace\s+(\w+)\s*\{", text):
            found.setdefault(m.group(1), set()).update(
                declared_names(text[m.end() : block_end(text, m.end()) - 1]))
    return found, owners


ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INCLUDE_DIRS = [os.path.join(ROOT, "src"), os.path.join(ROOT, "test")]
_header_names = {}


def header_globals(path, seen=None):
    """The names the project headers a file includes (and the headers they include) declare in the global namespace,
    each with the header that declares it. A fixture header's `inline const QString kD` is one name in every file
    that includes it, but it clashes with a file of the same batch that keeps its own kD in an anonymous namespace."""
    seen = set() if seen is None else seen
    out = {}
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            raw = f.read()
    except OSError:
        return out
    for include in re.findall(r'^\s*#\s*include\s*"([^"]+)"', raw, flags=re.M):
        for folder in [os.path.dirname(path)] + INCLUDE_DIRS:
            header = os.path.normpath(os.path.join(folder, include))
            if os.path.isfile(header):
                break
        else:
            continue
        if header in seen:
            continue
        seen.add(header)
        if header not in _header_names:
            _header_names[header] = declared_names(top_level(strip_comments_and_literals(open(
                header, encoding="utf-8", errors="replace").read())))
        for name in _header_names[header]:
            out.setdefault(name, header)
        for name, origin in header_globals(header, seen).items():
            out.setdefault(name, origin)
    return out


def unqualified(names):
    return {n.rpartition("::")[2] for n in names}


def fits(batch, names, visible, own, globals_):
    """True when a file with these local names, opening these namespace names for every later file (visible) and
    these for its own lookups only (own), and reading these global names of headers, may join the batch."""
    # The same file-local name in two different named namespaces (a::name, b::name) is two names; in the global
    # namespace it is one with each of them, as code inside a or b would find the one of the namespace first.
    seen = batch["seen"]
    if (names & seen or {n for n in names if "::" not in n} & unqualified(seen) or
            unqualified(names) & {n for n in seen if "::" not in n}):
        return False
    names, seen = unqualified(names), unqualified(seen)
    # Two headers may declare one global name (a forward declaration, an overload); only a file-local name that is also
    # a global name of another file's headers is a clash.
    if (names & batch["opened"].keys() or visible.keys() & seen or names & batch["globals"].keys() or
            globals_.keys() & seen):
        return False
    # A name a file reaches through its own `using namespace` meets the other files' global names as if declared
    # in the global namespace, in its own lookups only.
    if (names & batch["own"].keys() or own.keys() & seen or own.keys() & batch["globals"].keys() or
            globals_.keys() & batch["own"].keys()):
        return False
    # Two files opening different namespaces that declare one name make it ambiguous in the later file; a namespace a
    # file opens only for itself meets the ones opened for every file, but not another file's own.
    return (all(batch["opened"].get(n, ns) == ns and batch["own"].get(n, {ns}) == {ns} for n, ns in visible.items())
            and all(batch["opened"].get(n, ns) == ns for n, ns in own.items()))


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    batch_size = int(sys.argv[1])
    with open(sys.argv[2], encoding="utf-8") as f:
        targets = [[s for s in line.strip().split(";") if s] for line in f if line.strip()]
    outdir = sys.argv[3]
    headers = sys.argv[4:]
    # A `using namespace` of one file reaches the files after it in the batch, and the names of that namespace then
    # clash with the file-local names of every other file of the batch.
    namespaces, owners = namespace_names(headers + [s for target in targets for s in target[1:]])
    for target in targets:
        name, sources = target[0], target[1:]
        # As few batches as the size allows, filled evenly: a file goes into the emptiest batch that takes it, so no
        # batch is left with one or two files while another holds sixteen.
        def empty():
            return {"files": [], "seen": set(), "opened": {}, "own": {}, "globals": {}}

        batches = [empty() for _ in range(-(-len(sources) // batch_size))]
        for source in sources:
            names, usings, own_usings, own_declared = file_local_names(source, owners)
            visible = {n: u for u in sorted(usings) for n in namespaces.get(u, set())}
            globals_ = header_globals(source)
            # A name the file declares in its own namespace (`using weighlog::PeriodList;`) is found there first, and one
            # its own headers declare globally as well meets the other file's same declaration, not a new one.
            own = {n: u for u in sorted(own_usings) for n in namespaces.get(u, set())
                   if n not in own_declared and n not in globals_}
            # A name the file's own headers declare in the global namespace is defined here for every file (a
            # `const Def& fooDef()` at file scope), not kept to itself.
            names = {n for n in names if n not in globals_}
            open_ = [b for b in batches if len(b["files"]) < batch_size and fits(b, names, visible, own, globals_)]
            batch = min(open_, key=lambda b: len(b["files"])) if open_ else None
            if batch is None:
                batch = empty()
                batches.append(batch)
            batch["files"].append(source)
            batch["seen"] |= names
            batch["opened"].update(visible)
            for n, u in own.items():
                batch["own"].setdefault(n, set()).add(u)
            batch["globals"].update(globals_)
        folder = os.path.join(outdir, name)
        os.makedirs(folder, exist_ok=True)
        compiled = []
        for index, batch in enumerate(batches):
            if len(batch["files"]) == 1:
                compiled.append(batch["files"][0])
                continue
            path = os.path.join(folder, "unity_%d.cpp" % index)
            write_if_changed(path, "".join('#include "%s"\n' % os.path.relpath(s, folder) for s in batch["files"]))
            compiled.append(path)
        print(name + "|" + "|".join(compiled))


if __name__ == "__main__":
    main()
