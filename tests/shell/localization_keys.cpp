#include "localization_keys.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <regex>

namespace pawvane::testing {

namespace {

// One more than the line breaks before `offset`, so the first line is 1. `offset` must lie within
// the text.
int LineOf(std::string_view text, size_t offset) {
    return 1 + static_cast<int>(
                   std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n'));
}

// Lets an owner's name stand literally in a pattern: items[0].name becomes items\[0\]\.name.
// Unescaped, the brackets would be read as a character class and the dot would match any
// character.
std::string EscapeForRegex(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (std::string_view(R"re(\^$.|?*+()[]{}-)re").find(c) != std::string_view::npos)
            out += '\\';
        out += c;
    }
    return out;
}

std::string Where(std::string_view file, std::string_view text, size_t offset) {
    return std::string(file) + ":" + std::to_string(LineOf(text, offset));
}

// The few lines after `offset`, where a screen sets the numbers of the label it just keyed.
std::string_view Following(std::string_view text, size_t offset, int lines) {
    // Runs lines + 1 times, because the first line break found only ends the current line. With
    // lines = 1, "ab\ncd\nef" read from 0 gives "ab\ncd". If the text ends sooner, all the rest is
    // returned.
    size_t end = offset;
    for (int i = 0; i <= lines && end != std::string_view::npos; ++i)
        end = text.find('\n', end + 1);
    return text.substr(offset,
                       end == std::string_view::npos ? std::string_view::npos : end - offset);
}

// The placeholders a keyed label needs, from the numbers the code gives the same label
// (`owner` followed by "." or "->") in the lines after it is keyed.
std::vector<std::string> NumbersNeeded(std::string_view after, const std::string& owner) {
    // With no name to look for, the patterns would match the numbers of whichever label comes
    // next.
    if (owner.empty()) return {};
    const std::regex number(EscapeForRegex(owner) +
                            R"re(\s*(?:\.|->)\s*AddCenterData\s*=\s*([^;]+);)re");
    const std::regex dbl(EscapeForRegex(owner) + R"re(\s*(?:\.|->)\s*isDouble\s*=\s*true)re");
    // The match keeps iterators into the searched string, so it needs a named copy that lives as
    // long as `m`.
    const std::string s(after);
    std::smatch m;
    if (!std::regex_search(s, m, number)) return {};
    const std::string value = m[1].str();
    // Zero and negative literals mean that no number is shown. Anything else, a variable included,
    // is taken as a shown number.
    if (value == "0" || value.starts_with("-")) return {};
    // Searched from the start of the same lines, so isDouble may be set before or after
    // AddCenterData.
    if (std::regex_search(s, dbl)) return {"%1%", "%2%"};
    return {"%%"};
}

// Blanks out comments, keeping line breaks (so line numbers stay right) and string literals.
std::string WithoutComments(std::string_view text) {
    // Characters are replaced, not removed, so the result has the input's length and an offset
    // means the same place in both. ScanSourceForKeys relies on this for its line numbers.
    std::string out(text);
    enum { Code, Line, Block, String, Char } state = Code;
    for (size_t i = 0; i < out.size(); ++i) {
        const char c = out[i];
        const char next = i + 1 < out.size() ? out[i + 1] : '\0';
        switch (state) {
        case Code:
            if (c == '/' && next == '/')
                state = Line;
            else if (c == '/' && next == '*')
                state = Block;
            else if (c == '"')
                state = String;
            else if (c == '\'')
                state = Char;
            break;
        case String:
        case Char:
            // Skips the escaped character, so \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == (state == String ? '"' : '\''))
                state = Code;
            break;
        case Line:
            if (c == '\n') state = Code;
            break;
        case Block:
            if (c == '*' && next == '/') {
                // Both closing characters are blanked here, because the state is Code again by the
                // time the general blanking below is reached.
                out[i] = out[i + 1] = ' ';
                ++i;
                state = Code;
            }
            break;
        }
        if ((state == Line || state == Block) && out[i] != '\n') out[i] = ' ';
    }
    return out;
}

// Splits at each comma and trims spaces and a trailing CR: " a,,b\r" gives "a", "" and "b". Empty
// cells are kept so that column indexes hold, and even an empty line gives one empty cell.
std::vector<std::string> SplitCells(std::string_view line) {
    std::vector<std::string> cells;
    size_t start = 0;
    while (true) {
        size_t comma = line.find(',', start);
        std::string_view cell = line.substr(
            start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        while (!cell.empty() && (cell.back() == '\r' || cell.back() == ' '))
            cell.remove_suffix(1);
        while (!cell.empty() && cell.front() == ' ')
            cell.remove_prefix(1);
        cells.emplace_back(cell);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return cells;
}

} // namespace

namespace {

bool IsWordChar(char c) {
    // The cast matters for bytes of UTF-8 text: where char is signed they are negative, and
    // isalnum is undefined for such values.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// May return s.size(), so callers check the bound before they read.
size_t SkipSpace(std::string_view s, size_t i) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
        ++i;
    return i;
}

// The string literal starting at `i` (which must be a quote), or nullopt.
std::optional<std::string> LiteralAt(std::string_view s, size_t i) {
    if (i >= s.size() || s[i] != '"') return std::nullopt;
    const size_t end = s.find('"', i + 1);
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view body = s.substr(i + 1, end - i - 1);
    if (body.find('\\') != std::string_view::npos) return std::nullopt;
    return std::string(body);
}

// Every place where `word` stands as a whole identifier.
template <class F> void ForEachWord(std::string_view s, std::string_view word, F&& f) {
    // Skips matches that are part of a longer name: with the word "key", neither "keys" nor
    // "buykey_1" is reported. The start and the end of the text count as boundaries.
    for (size_t at = s.find(word); at != std::string_view::npos; at = s.find(word, at + 1)) {
        if (at > 0 && IsWordChar(s[at - 1])) continue;
        if (at + word.size() < s.size() && IsWordChar(s[at + word.size()])) continue;
        f(at);
    }
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// The top-level arguments of the parenthesis opening at `open`, or nothing when it does not
// close. Brackets and string literals inside an argument are skipped over.
std::vector<std::string_view> Arguments(std::string_view s, size_t open) {
    std::vector<std::string_view> args;
    int depth = 0;
    size_t start = open + 1;
    for (size_t i = open; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"' || c == '\'') {
            for (++i; i < s.size() && s[i] != c; ++i)
                if (s[i] == '\\') ++i;
            continue;
        }
        if (c == '(' || c == '[' || c == '{') {
            ++depth;
        } else if (c == ')' || c == ']' || c == '}') {
            if (--depth == 0) {
                if (Trim(s.substr(start, i - start)).size() || !args.empty())
                    args.push_back(Trim(s.substr(start, i - start)));
                return args;
            }
        } else if (c == ',' && depth == 1) {
            args.push_back(Trim(s.substr(start, i - start)));
            start = i + 1;
        }
    }
    return {};
}

// The parenthesis that opens the list `at` stands in, looking back; npos when `at` is not inside
// one (a statement or a block begins first).
size_t OpeningParenthesis(std::string_view s, size_t at) {
    int depth = 0;
    for (size_t i = at; i-- > 0;) {
        const char c = s[i];
        if (c == ')' || c == ']' || c == '}') {
            ++depth;
        } else if (c == '(' || c == '[' || c == '{') {
            if (depth == 0) return c == '(' ? i : std::string_view::npos;
            --depth;
        } else if (c == ';' && depth == 0) {
            return std::string_view::npos;
        }
    }
    return std::string_view::npos;
}

// The identifier that ends just before `end` (spaces skipped), or "".
std::string_view NameBefore(std::string_view s, size_t end) {
    while (end > 0 && std::isspace(static_cast<unsigned char>(s[end - 1])))
        --end;
    size_t start = end;
    while (start > 0 && IsWordChar(s[start - 1]))
        --start;
    return s.substr(start, end - start);
}

} // namespace

std::vector<KeyBuilder> FindKeyBuilders(std::string_view text) {
    static const std::regex textParameter(
        R"re(^(?:const\s+)?(?:char\s*\*|(?:std::)?string(?:_view)?\s*&?)\s*key$)re");
    const std::string code = WithoutComments(text);
    const std::string_view s = code;
    std::vector<KeyBuilder> builders;
    ForEachWord(s, "key", [&](size_t at) {
        const size_t after = SkipSpace(s, at + 3);
        if (after >= s.size() || (s[after] != ',' && s[after] != ')' && s[after] != '=')) return;
        const size_t open = OpeningParenthesis(s, at);
        if (open == std::string_view::npos) return;
        const std::vector<std::string_view> params = Arguments(s, open);
        for (size_t i = 0; i < params.size(); ++i) {
            const std::string param(params[i].substr(0, params[i].find('=')));
            if (!std::regex_match(std::string(Trim(param)), textParameter)) continue;
            // A function, `Name(`, or a lambda, `auto name = [...](`.
            std::string_view name = NameBefore(s, open);
            if (name.empty() && open > 0 && s[open - 1] == ']') {
                const size_t capture = s.rfind('[', open);
                const size_t assign =
                    capture == std::string_view::npos ? capture : s.rfind('=', capture);
                if (assign != std::string_view::npos) name = NameBefore(s, assign);
            }
            const KeyBuilder b{std::string(name), i};
            if (!name.empty() && std::find(builders.begin(), builders.end(), b) == builders.end())
                builders.push_back(b);
        }
    });
    return builders;
}

std::vector<KeyUse> ScanSourceForKeys(std::string_view text, std::string_view file,
                                      const std::vector<KeyBuilder>& builders) {
    std::vector<KeyUse> uses;
    const std::string code = WithoutComments(text);
    const std::string_view s = code;
    auto add = [&](const std::string& key, size_t at, std::vector<std::string> needs) {
        if (!key.empty()) uses.push_back({key, Where(file, text, at), std::move(needs)});
    };

    // Lookups: localization().Text("…") (or loc / localization as the table's name), and the
    // lobby's setMapData("…", …).
    auto onTable = [&](size_t at) {
        for (std::string_view owner :
             {"localization().", "localization.", "localization->", "loc.", "loc->"})
            if (at >= owner.size() && s.substr(at - owner.size(), owner.size()) == owner &&
                (at == owner.size() || !IsWordChar(s[at - owner.size() - 1])))
                return true;
        return false;
    };
    for (std::string_view fn : {"Text", "setMapData"})
        ForEachWord(s, fn, [&](size_t at) {
            if (fn == "Text" && !onTable(at)) return;
            size_t i = SkipSpace(s, at + fn.size());
            if (i >= s.size() || s[i] != '(') return;
            if (auto key = LiteralAt(s, SkipSpace(s, i + 1))) add(*key, at, {});
        });

    // Members: owner.key = "…", owner->key = "…", {.key = "…"}.
    ForEachWord(s, "key", [&](size_t at) {
        size_t i = SkipSpace(s, at + 3);
        if (i >= s.size() || s[i] != '=' || (i + 1 < s.size() && s[i + 1] == '=')) return;
        auto key = LiteralAt(s, SkipSpace(s, i + 1));
        if (!key) return;
        size_t j = at;
        while (j > 0 && std::isspace(static_cast<unsigned char>(s[j - 1])))
            --j;
        if (j >= 1 && s[j - 1] == '.')
            j -= 1;
        else if (j >= 2 && s[j - 2] == '-' && s[j - 1] == '>')
            j -= 2;
        else
            return; // a variable named key, not a label's
        // The owner: the name with members and indexes written just before.
        size_t start = j;
        while (start > 0 &&
               (IsWordChar(s[start - 1]) || s[start - 1] == '.' || s[start - 1] == '>' ||
                s[start - 1] == '-' || s[start - 1] == '[' || s[start - 1] == ']'))
            --start;
        std::string owner(s.substr(start, j - start));
        if (!owner.empty() && !IsWordChar(owner.front())) owner.clear();
        add(*key, at, NumbersNeeded(Following(s, at, 6), owner));
    });

    // Calls of the scenes' builders with a literal where the key goes.
    for (const KeyBuilder& b : builders)
        ForEachWord(s, b.name, [&](size_t at) {
            const size_t open = SkipSpace(s, at + b.name.size());
            if (open >= s.size() || s[open] != '(') return;
            const std::vector<std::string_view> args = Arguments(s, open);
            if (b.parameter >= args.size()) return;
            const std::string_view arg = args[b.parameter];
            if (arg.size() < 2 || arg.front() != '"') return;
            if (auto key = LiteralAt(arg, 0); key && key->size() + 2 == arg.size())
                add(*key, at, {});
        });

    // Arrays of keys: localKeys or anything named ...NameKeys, initialised with a braced list of
    // literals. (Other ...Keys arrays hold preference keys, not texts.)
    static const std::regex arrayHead(R"re(^(?:localKeys|\w*NameKeys)\b[^;{}()]*\{)re");
    for (size_t at = s.find("Keys"); at != std::string_view::npos; at = s.find("Keys", at + 4)) {
        size_t start = at;
        while (start > 0 && IsWordChar(s[start - 1]))
            --start;
        const size_t end = s.find(';', at);
        if (end == std::string_view::npos) break;
        const std::string statement(s.substr(start, end - start + 1));
        std::smatch head;
        if (!std::regex_search(statement, head, arrayHead)) continue;
        for (size_t i = static_cast<size_t>(head.length(0)); i < statement.size(); ++i) {
            if (statement[i] != '"') continue;
            auto key = LiteralAt(statement, i);
            if (!key) break;
            add(*key, start, {});
            i += key->size() + 1;
        }
    }
    return uses;
}

std::vector<KeyUse> ScanTableForKeys(std::string_view text, std::string_view table) {
    struct Column {
        size_t index;
        std::vector<std::string> needs;
    };
    // Stays empty for a table not named below, and the scan then gives nothing.
    std::vector<Column> columns;
    if (table == "catData")
        columns = {{2, {}}, {3, {}}};
    else if (table == "MissionData")
        columns = {{7, {"%%"}}};
    else if (table == "PackageData")
        columns = {{1, {}}};

    std::vector<KeyUse> uses;
    size_t lineStart = 0;
    int lineNo = 1;
    while (lineStart < text.size()) {
        size_t end = text.find('\n', lineStart);
        if (end == std::string_view::npos) end = text.size();
        const std::vector<std::string> cells = SplitCells(text.substr(lineStart, end - lineStart));
        // Rows too short for a column and empty cells give no use, so a blank line only advances
        // the line number. No header is skipped: the first line is read as data.
        for (const Column& c : columns)
            if (c.index < cells.size() && !cells[c.index].empty())
                uses.push_back({cells[c.index],
                                std::string(table) + ".csv:" + std::to_string(lineNo), c.needs});
        lineStart = end + 1;
        ++lineNo;
    }
    return uses;
}

} // namespace pawvane::testing
