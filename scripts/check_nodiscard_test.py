#!/usr/bin/env python3
"""The declarations check_nodiscard.py must name, and the look-alikes it must leave alone.

Each case is a small tree of files; the lines marked `// flagged` are the ones the check must
name, no more and no fewer.
"""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_nodiscard  # noqa: E402

FLAGGED = {
    "a free function in a header": {
        "src/a/parse.hpp": """
            namespace quorvel::a {
            std::expected<int, std::string> parse(std::string_view text);  // flagged
            }
        """,
    },
    "nested template arguments over several lines": {
        "src/a/pairs.hpp": """
            std::expected<std::vector<std::pair<int, std::map<int, int>>>,
                          std::string>
            read_pairs(  // flagged
                std::string_view text);
        """,
    },
    "members: static, virtual, inline, constexpr, friend, an operator": {
        "src/a/shape.hpp": """
            class Shape {
             public:
              static std::expected<Shape, std::string> make(int sides);  // flagged
              virtual std::expected<void, std::string> draw() const = 0;  // flagged
              inline std::expected<int, int> area() const { return 1; }  // flagged
              constexpr std::expected<int, int> sides() const noexcept { return 3; }  // flagged
              friend std::expected<Shape, std::string> parse_shape(int);  // flagged
              std::expected<int, int> operator()(int scale) const;  // flagged
             private:
              struct Part {
                std::expected<int, int> weight() const;  // flagged
              };
            };
        """,
    },
    "a template": {
        "src/a/read.hpp": """
            template <class T, class = std::enable_if_t<(sizeof(T) > 1)>>
            std::expected<T, std::string> read(const Json& json);  // flagged
        """,
    },
    "a trailing return type": {
        "src/a/trailing.hpp": """
            auto parse_later(int x) -> std::expected<int, std::string>;  // flagged
            auto parse_now() const noexcept -> std::expected<int, int> { return 1; }  // flagged
        """,
    },
    "an alias, an alias of an alias, used qualified": {
        "src/a/outcome.hpp": """
            namespace quorvel::a {
            using Outcome = std::expected<JsonText, std::string>;
            template <class T>
            using Result = std::expected<T, std::string>;
            }
            namespace quorvel::b {
            using Answer = a::Outcome;
            a::Outcome run();  // flagged
            Answer answer();  // flagged
            a::Result<int> count();  // flagged
            }
        """,
        "src/b/use.cpp": """
            namespace quorvel::b {
            namespace {
            Answer body(Invocation& inv) { return {}; }  // flagged
            }
            }
        """,
    },
    "functions of a source file: anonymous namespace, static, a local class": {
        "src/a/helpers.cpp": """
            namespace quorvel::a {
            namespace {
            std::expected<int, std::string> helper(int x) {  // flagged
              return x;
            }
            struct Parser {
              using Parsed = std::expected<Json, std::string>;
              Parsed value(int depth) { return {}; }  // flagged
            };
            }  // namespace
            static std::expected<void, std::string> check(std::string_view text) {  // flagged
              return {};
            }
            }
        """,
    },
    "after a constructor with braced initialisers and an operator=": {
        "src/a/holder.hpp": """
            class Holder {
             public:
              Holder(Config c = {}) : config_{std::move(c)}, sink_(make({.x = 1})) {}
              Holder& operator=(const Holder&) = default;
              std::expected<void, std::string> save();  // flagged
             private:
              Config config_;
            };
        """,
    },
}

LEFT_ALONE = {
    "declarations that carry the attribute": {
        "src/a/marked.hpp": """
            [[nodiscard]] std::expected<int, std::string> parse(std::string_view text);
            [[nodiscard("the failure matters")]] static std::expected<int, int> make();
            template <class T>
            [[nodiscard]] std::expected<T, std::string> read(const Json& json);
            [[nodiscard]] auto later() -> std::expected<int, int>;
            [[deprecated, nodiscard]] inline std::expected<int, int> old() { return 1; }
            class Shape {
             public:
              [[nodiscard]] virtual std::expected<void, std::string> draw() const = 0;
            };
        """,
    },
    "lambdas, variables, parameters and other types": {
        "src/a/lookalikes.hpp": """
            const auto check = [](int x) -> std::expected<int, std::string> { return x; };
            std::expected<int, std::string> value = 1;
            std::expected<int, std::string> braced{1};
            void take(std::expected<int, std::string> given);
            std::optional<std::expected<int, int>> maybe();
            std::expected<int, int>* pointer_to();
            using Body = std::expected<int, int> (*)(int);
            using Later = std::function<std::expected<int, int>(int)>;
            struct Held {
              std::expected<int, std::string> last_;
              std::function<std::expected<int, int>()> run_ = [] -> std::expected<int, int> {
                return 1;
              };
            };
            // std::expected<int, int> in_a_comment();
            /* std::expected<int, int> in_a_block_comment(); */
            #define DECLARE std::expected<int, int> in_a_macro();
            const char* text = "std::expected<int, int> in_a_string();";
            const char* raw = R"x(std::expected<int, int> in_a_raw_string();)x";
        """,
        "src/a/bodies.cpp": """
            void work() {
              auto step = [&](int i) -> std::expected<void, std::string> { return {}; };
              std::expected<int, int> result(compute(1));
              std::expected<int, int> local();
            }
        """,
    },
    "definitions of what a header declares": {
        "src/a/store.hpp": """
            namespace quorvel::a {
            class Store {
             public:
              [[nodiscard]] std::expected<void, std::string> save();
              [[nodiscard]] static std::expected<Store, std::string> open();
            };
            [[nodiscard]] std::expected<int, std::string> count(const Store& s);
            }
        """,
        "src/a/store.cpp": """
            namespace quorvel {
            namespace a {
            std::expected<void, std::string> Store::save() { return {}; }
            std::expected<Store, std::string> Store::open() { return Store(); }
            std::expected<int, std::string> count(const Store& s) { return 1; }
            }
            }
            std::expected<int, std::string> quorvel::a::other() { return 1; }
        """,
        "src/a/forward.cpp": """
            namespace {
            [[nodiscard]] std::expected<int, int> early(int);
            void use() { (void)early(1); }
            std::expected<int, int> early(int x) { return x; }
            }
        """,
    },
}


def dedent(text):
    lines = text.strip("\n").split("\n")
    indent = min(len(l) - len(l.lstrip()) for l in lines if l.strip())
    return "\n".join(l[indent:] for l in lines) + "\n"


def flagged_in(files):
    """The (path, line) pairs the check names, and those the case marks, for a tree of files."""
    with tempfile.TemporaryDirectory() as root:
        marked = set()
        for path, text in files.items():
            text = dedent(text)
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
            for number, line in enumerate(text.split("\n"), 1):
                if line.endswith("// flagged"):
                    marked.add((path, number))
        named = {(os.path.relpath(p, root), d.token.line)
                 for p, d in check_nodiscard.find_missing([os.path.join(root, "src")])}
        return named, marked


class NodiscardCheck(unittest.TestCase):
    def test_names_each_declaration_without_the_attribute(self):
        for case, files in FLAGGED.items():
            with self.subTest(case):
                named, marked = flagged_in(files)
                self.assertEqual(sorted(named), sorted(marked))

    def test_leaves_alone_what_declares_no_such_function(self):
        for case, files in LEFT_ALONE.items():
            with self.subTest(case):
                named, _ = flagged_in(files)
                self.assertEqual(sorted(named), [])


if __name__ == "__main__":
    unittest.main()
