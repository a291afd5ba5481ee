#!/usr/bin/env python3
"""Checks that every function declared to return std::expected is [[nodiscard]].

An expected carries a failure that matters: a caller who drops it loses the error text. The check
reads the C++ files under src/ and tests/ (or under the folders given) as tokens, follows the
namespaces and classes they open, and looks at each declaration there: the return type (also
`auto f() -> T`) is std::expected or an alias of it (`using X = std::expected<...>` in a header is
known everywhere; in a source file, or inside a class, only in that file). Function bodies are not
read, so lambdas and local variables are never taken for declarations. An out-of-line definition
(`A::f`, or a function its header already declares in the same namespace) is not a first
declaration and need not repeat the attribute. Names each offending file:line and fails when there
is one.
"""

import os
import re
import sys

HEADER_SUFFIXES = (".hpp", ".h", ".hh", ".hxx")
SOURCE_SUFFIXES = HEADER_SUFFIXES + (".cpp", ".cc", ".cxx")

# One token: an identifier, a number, or a punctuator. `>>` is left as two `>` so that nested
# template arguments close one by one; `<<`, `<=`, `>=` and `<=>` are single tokens so that they
# never open an angle bracket.
TOKEN = re.compile(
    r"[A-Za-z_]\w*"
    r"|\.?\d(?:[eEpP][+-]|[\w.'])*"
    r"|::|->\*?|\.\.\.|<=>|<<=?|<=|>=|&&|\|\||[-+*/%^&|!=]=|\+\+|--|##?"
    r"|\S"
)
STRING_START = re.compile(r'(?:u8|[uUL])?R?"|(?:u8|[uUL])?\'')
RAW_STRING = re.compile(r'(?:u8|[uUL])?R"([^(\s]{0,16})\(')

DECL_SPECIFIERS = {
    "static", "inline", "virtual", "friend", "constexpr", "consteval", "constinit", "explicit",
    "extern", "thread_local", "mutable", "typename",
}
FUNCTION_QUALIFIERS = {"const", "volatile", "noexcept", "override", "final", "&", "&&", "throw"}
NOT_A_NAME = {"decltype", "alignas", "noexcept", "sizeof", "alignof", "__attribute__", "requires",
              "throw", "static_assert", "return"}


class Token:
    __slots__ = ("text", "line", "offset")

    def __init__(self, text, line, offset):
        self.text = text
        self.line = line
        self.offset = offset


def tokenize(text):
    """The tokens of `text`, without comments, preprocessor lines and the insides of literals
    (a literal becomes one token "<lit>")."""
    tokens = []
    i, n, line = 0, len(text), 1
    at_line_start = True
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            i += 1
            at_line_start = True
            continue
        if c in " \t\r\f\v":
            i += 1
            continue
        if c == "\\" and text.startswith("\n", i + 1):
            i += 1
            continue
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 2 if text.startswith("\\\n", i) else 1
            continue
        if text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            line += text.count("\n", i, end)
            i = end
            continue
        if c == "#" and at_line_start:
            # A directive runs to the end of its line, continued lines included.
            while i < n and text[i] != "\n":
                if text.startswith("\\\n", i):
                    line += 1
                    i += 2
                elif text.startswith("/*", i):
                    end = text.find("*/", i + 2)
                    end = n if end < 0 else end + 2
                    line += text.count("\n", i, end)
                    i = end
                else:
                    i += 1
            continue
        at_line_start = False
        start_line = line
        raw = RAW_STRING.match(text, i)
        if raw:
            close = ")" + raw.group(1) + '"'
            end = text.find(close, raw.end())
            end = n if end < 0 else end + len(close)
            line += text.count("\n", i, end)
            tokens.append(Token("<lit>", start_line, i))
            i = end
            continue
        lit = STRING_START.match(text, i)
        if lit:
            quote = text[lit.end() - 1]
            j = lit.end()
            while j < n and text[j] != quote and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            tokens.append(Token("<lit>", start_line, i))
            i = j + 1
            continue
        m = TOKEN.match(text, i)
        tokens.append(Token(m.group(0), start_line, i))
        i = m.end()
    return tokens


class Statement:
    """The tokens of one declaration at namespace or class scope, with where it stands."""

    __slots__ = ("tokens", "namespace", "in_class")

    def __init__(self, tokens, namespace, in_class):
        self.tokens = tokens
        self.namespace = namespace
        self.in_class = in_class


def top_level(tokens, start=0):
    """Yields (index, token) of the tokens outside every (), [], {} and <> from `start` on."""
    depth = 0
    angle = 0
    for i in range(start, len(tokens)):
        t = tokens[i].text
        if depth == 0 and angle == 0:
            yield i, tokens[i]
        if t in ("(", "[", "{"):
            depth += 1
        elif t in (")", "]", "}"):
            depth -= 1
        elif depth == 0 and t == "<" and angle_opens(tokens, i):
            angle += 1
        elif depth == 0 and t == ">" and angle > 0:
            angle -= 1


def angle_opens(tokens, i):
    """Whether the `<` at `i` opens template arguments: it follows a name or `template`."""
    if i == 0:
        return False
    prev = tokens[i - 1].text
    return bool(re.match(r"[A-Za-z_]\w*$", prev)) and prev not in ("return", "operator")


def split_statements(tokens):
    """The declarations at namespace and class scope; function bodies and initialisers are
    skipped whole."""
    statements = []
    scopes = [("namespace", ())]  # (kind, namespace path) per open brace that we read inside
    buffer = []
    saved = []  # the outer statement while a class body is read
    i, n = 0, len(tokens)
    while i < n:
        tok = tokens[i]
        t = tok.text
        kind, path = scopes[-1]
        in_class = kind == "class"
        if t == ";":
            if buffer:
                statements.append(Statement(buffer, path, in_class))
            buffer = []
            i += 1
            continue
        if t == ":" and in_class and len(buffer) == 1 and buffer[0].text in (
                "public", "private", "protected"):
            buffer = []
            i += 1
            continue
        if t == "}":
            if len(scopes) > 1:
                closed, _ = scopes.pop()
                buffer = saved.pop() if closed == "class" else []
            i += 1
            continue
        if t != "{":
            buffer.append(tok)
            i += 1
            continue
        if braced_value(buffer):
            # A braced value inside the declaration: `f(x = {})`, `: member_{x}`.
            i = skip_braces(tokens, i) + 1
            buffer.append(Token("<braced>", tok.line, tok.offset))
            continue
        # An opening brace: a namespace, a class, or a block that is not read.
        words = [b.text for b in buffer]
        head = strip_template_headers(words)
        if "namespace" in head[:2] and "=" not in head:
            names = [w for w in head[head.index("namespace") + 1:] if w not in ("inline", "::")]
            scopes.append(("namespace", path + (tuple(names) if names else ("<anonymous>",))))
            buffer = []
            i += 1
            continue
        if head[:1] == ["extern"] and len(head) == 2 and head[1] == "<lit>":
            scopes.append(("namespace", path))
            buffer = []
            i += 1
            continue
        if head[:1] and head[0] in ("class", "struct", "union") and "(" not in head and \
                "=" not in head:
            name = class_name(head)
            scopes.append(("class", path + (name,)))
            saved.append(buffer + [Token("<class-body>", tok.line, tok.offset)])
            buffer = []
            i += 1
            continue
        j = skip_braces(tokens, i)
        has_equals = any(x.text == "=" and (k == 0 or buffer[k - 1].text != "operator")
                         for k, x in top_level(buffer))
        has_parens = any(x.text == "(" for _, x in top_level(buffer))
        if not has_equals and has_parens:
            statements.append(Statement(buffer, path, in_class))
            buffer = []
        elif buffer:
            buffer = buffer + [Token("<block>", tok.line, tok.offset)]
        i = j + 1
    if buffer:
        statements.append(Statement(buffer, scopes[-1][1], scopes[-1][0] == "class"))
    return statements


def skip_braces(tokens, i):
    """The index of the `}` that closes the `{` at `i`."""
    depth = 0
    for j in range(i, len(tokens)):
        if tokens[j].text == "{":
            depth += 1
        elif tokens[j].text == "}":
            depth -= 1
            if depth == 0:
                return j
    return len(tokens)


def braced_value(buffer):
    """Whether a `{` after `buffer` opens a value rather than a body: it stands inside
    parentheses, or initialises a member in a constructor's initialiser list."""
    parens = 0
    closed_params = False
    in_initialisers = False
    for b in buffer:
        if b.text == "(":
            parens += 1
        elif b.text == ")":
            parens -= 1
            if parens == 0:
                closed_params = True
        elif b.text == ":" and parens == 0 and closed_params:
            in_initialisers = True
    if parens > 0:
        return True
    if in_initialisers and buffer:
        last = buffer[-1].text
        return last == ">" or bool(re.match(r"[A-Za-z_]\w*$", last))
    return False


def strip_template_headers(words):
    """`words` without its leading `template <...>` headers and attributes."""
    k = skip_prefix(words, 0)
    return words[k:]


def skip_prefix(words, k, attributes=None):
    """The index after the `template <...>` headers and attribute lists that start at `k`; the
    attributes' words are added to `attributes` when given."""
    while k < len(words):
        if words[k] == "template" and k + 1 < len(words) and words[k + 1] == "<":
            k = skip_balanced(words, k + 1, "<", ">")
        elif words[k] == "[" and k + 1 < len(words) and words[k + 1] == "[":
            end = skip_balanced(words, k, "[", "]")
            if attributes is not None:
                attributes.extend(words[k:end])
            k = end
        elif words[k] in ("__attribute__", "alignas") and k + 1 < len(words) and \
                words[k + 1] == "(":
            end = skip_balanced(words, k + 1, "(", ")")
            if attributes is not None:
                attributes.extend(words[k:end])
            k = end
        else:
            break
    return k


def skip_balanced(words, k, opening, closing):
    """The index after the `closing` that matches the `opening` at `k` (parentheses inside a
    template header are skipped whole, so `(a > b)` closes nothing)."""
    depth = 0
    parens = 0
    while k < len(words):
        w = words[k]
        if opening != "(" and w == "(":
            parens += 1
        elif opening != "(" and w == ")":
            parens -= 1
        elif parens == 0 and w == opening:
            depth += 1
        elif parens == 0 and w == closing:
            depth -= 1
            if depth == 0:
                return k + 1
        k += 1
    return k


def class_name(head):
    """The name that `class`/`struct`/`union` at the start of `head` gives, past attributes."""
    k = skip_prefix(head, 1)
    if k < len(head) and re.match(r"[A-Za-z_]\w*$", head[k]) and head[k] != "final":
        return head[k]
    return "<unnamed>"


class Declaration:
    __slots__ = ("name", "qualified", "return_type", "nodiscard", "token", "namespace",
                 "in_class")


def parse_declaration(statement):
    """The function that `statement` declares, or None when it declares none."""
    toks = statement.tokens
    words = [t.text for t in toks]
    attributes = []
    k = skip_prefix(words, 0, attributes)
    if k >= len(words) or words[k] in ("using", "typedef", "namespace", "static_assert", "enum",
                                       "template", "<class-body>", "<block>"):
        return None
    specifiers_end = k
    while specifiers_end < len(words):
        w = words[specifiers_end]
        if w in DECL_SPECIFIERS:
            specifiers_end += 1
        elif w == "<lit>" and words[specifiers_end - 1] == "extern":
            specifiers_end += 1
        else:
            before = specifiers_end
            specifiers_end = skip_prefix(words, specifiers_end, attributes)
            if specifiers_end == before:
                break
    # The parameter list: the first top-level `(` that follows a name.
    paren = None
    for idx, tok in top_level(toks, specifiers_end):
        w = tok.text
        if w in ("=", "<class-body>", "<block>"):
            return None
        if w == "operator":
            # The name runs to the parameter list; `operator()` has its own pair first.
            j = idx + 1
            if j + 1 < len(words) and words[j] == "(" and words[j + 1] == ")":
                j += 2
            while j < len(words) and words[j] != "(":
                j += 1
            if j >= len(words):
                return None
            paren = j
            name_start = idx
            break
        if w == "(":
            prev = words[idx - 1] if idx > 0 else ""
            if re.match(r"[A-Za-z_]\w*$", prev) and prev not in NOT_A_NAME:
                paren = idx
                name_start = idx - 1
                break
            if prev in NOT_A_NAME:
                continue
            return None
    if paren is None:
        return None
    # Walk back over the qualifiers of the name: `a::b::name`, `A<T>::name`, `::name`.
    qualified = False
    while name_start >= 1 and words[name_start - 1] in ("::", "~"):
        if words[name_start - 1] == "::":
            qualified = True
        name_start -= 1
        if name_start >= 1 and words[name_start - 1] == ">":
            depth = 0
            j = name_start - 1
            while j >= 0:
                if words[j] == ">":
                    depth += 1
                elif words[j] == "<":
                    depth -= 1
                    if depth == 0:
                        break
                j -= 1
            name_start = j
        if name_start >= 1 and re.match(r"[A-Za-z_]\w*$", words[name_start - 1]):
            name_start -= 1
    return_type = words[specifiers_end:name_start]
    close = skip_balanced(words, paren, "(", ")")
    if return_type in (["auto"], ["decltype", "(", "auto", ")"]):
        j = close
        while j < len(words) and words[j] != "->":
            if words[j] == "noexcept" and j + 1 < len(words) and words[j + 1] == "(":
                j = skip_balanced(words, j + 1, "(", ")")
                continue
            if words[j] not in FUNCTION_QUALIFIERS:
                break
            j += 1
        if j < len(words) and words[j] == "->":
            end = j + 1
            while end < len(words) and words[end] not in ("override", "final", "requires", "=",
                                                         "<block>"):
                end += 1
            return_type = words[j + 1:end]
    decl = Declaration()
    decl.name = "".join(words[name_start:paren])
    decl.qualified = qualified
    decl.return_type = return_type
    decl.nodiscard = "nodiscard" in attributes
    decl.token = toks[paren - 1]
    decl.namespace = statement.namespace
    decl.in_class = statement.in_class
    return decl


def type_text(words):
    out = ""
    for w in words:
        if out and re.match(r"\w", w) and re.match(r".*\w$", out):
            out += " "
        out += w + (" " if w == "," else "")
    return out


def is_expected(type_words, aliases):
    """Whether the type is std::expected<...> or an alias of it, by value."""
    words = list(type_words)
    while words and words[0] in ("const", "volatile", "typename"):
        words = words[1:]
    while words and words[-1] in ("const", "volatile"):
        words = words[:-1]
    if words[:1] == ["::"]:
        words = words[1:]
    if words[:2] == ["std", "::"]:
        words = words[2:]
        if words[:2] == ["expected", "<"]:
            return skip_balanced(words, 1, "<", ">") == len(words)
        return False
    if words[:2] == ["expected", "<"]:
        return skip_balanced(words, 1, "<", ">") == len(words)
    # An alias, perhaps qualified, perhaps with template arguments.
    k = 0
    last = None
    while k < len(words):
        if re.match(r"[A-Za-z_]\w*$", words[k]):
            last = words[k]
            k += 1
            if k < len(words) and words[k] == "<":
                k = skip_balanced(words, k, "<", ">")
            if k < len(words) and words[k] == "::":
                k += 1
                continue
            break
        return False
    return k == len(words) and last in aliases


def alias_of(statement, aliases):
    """The name that `statement` makes an alias of std::expected (or of an alias), if it does."""
    words = [t.text for t in statement.tokens]
    k = skip_prefix(words, 0)
    if words[k:k + 1] == ["using"] and k + 2 < len(words) and words[k + 2] == "=":
        target = words[k + 3:]
        if is_expected(target, aliases):
            return words[k + 1]
    if words[k:k + 1] == ["typedef"] and len(words) > k + 2:
        if is_expected(words[k + 1:-1], aliases):
            return words[-1]
    return None


def source_files(roots):
    for root in roots:
        if os.path.isfile(root):
            yield root
            continue
        for folder, dirs, files in os.walk(root):
            dirs.sort()
            for f in sorted(files):
                if f.endswith(SOURCE_SUFFIXES):
                    yield os.path.join(folder, f)


def find_missing(roots):
    """The declarations that lack [[nodiscard]], in file order."""
    parsed = {}
    for path in source_files(roots):
        with open(path, encoding="utf-8", errors="replace") as f:
            parsed[path] = split_statements(tokenize(f.read()))
    is_header = {path: path.endswith(HEADER_SUFFIXES) for path in parsed}
    # Aliases in headers at namespace scope are known everywhere, the others only in their file;
    # an alias of an alias counts too, so the search runs until nothing new turns up.
    shared = set()
    local = {path: set() for path in parsed}
    changed = True
    while changed:
        changed = False
        for path, statements in parsed.items():
            for s in statements:
                name = alias_of(s, shared | local[path])
                if not name:
                    continue
                into = shared if is_header[path] and not s.in_class else local[path]
                if name not in into:
                    into.add(name)
                    changed = True
    declarations = {}
    declared_in_headers = set()
    for path, statements in parsed.items():
        aliases = shared | local[path]
        found = []
        for s in statements:
            d = parse_declaration(s)
            if d and is_expected(d.return_type, aliases):
                found.append(d)
                if is_header[path] and not d.qualified:
                    declared_in_headers.add((d.namespace, d.name))
        declarations[path] = found
    missing = []
    for path, found in declarations.items():
        seen = set()
        for d in found:
            key = (d.namespace, d.name)
            first = not d.qualified
            if first and not is_header[path] and not d.in_class:
                first = key not in declared_in_headers and key not in seen
            seen.add(key)
            if first and not d.nodiscard:
                missing.append((path, d))
    return missing


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(here)
    if argv:
        roots = argv
    else:
        os.chdir(root)
        roots = ["src", "tests"]
    missing = find_missing(roots)
    for path, d in missing:
        print(f"{path}:{d.token.line}: {d.name} returns {type_text(d.return_type)} "
              "but is not [[nodiscard]]")
    if missing:
        print(f"check_nodiscard: {len(missing)} declarations returning std::expected lack "
              "[[nodiscard]]")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
