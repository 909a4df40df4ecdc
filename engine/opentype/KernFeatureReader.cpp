#include "engine/opentype/KernFeatureReader.h"

#include <charconv>
#include <map>
#include <set>
#include <vector>

#include "engine/model/kerning/Kerning.h"
#include "engine/opentype/FeaTextData.h"
#include "engine/opentype/GlyphNameTable.h"

namespace otl {

namespace {

struct Token {
    std::string text;
    int line = 0;
};

bool isPunctuation(char c)
{
    return c == '[' || c == ']' || c == ';' || c == '=' || c == '<' || c == '>' || c == '{' || c == '}'
           || c == ',' || c == '\'';
}

// Words and single punctuation characters; comments run from "#" to the end
// of the line.
std::vector<Token> tokenize(const std::string& text)
{
    std::vector<Token> tokens;
    int line = 1;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
            ++i;
        } else if (c == '#') {
            while (i < text.size() && text[i] != '\n')
                ++i;
        } else if (isPunctuation(c)) {
            tokens.push_back({std::string(1, c), line});
            ++i;
        } else {
            const std::size_t start = i;
            while (i < text.size() && !isPunctuation(text[i]) && text[i] != '#' && text[i] != ' '
                   && text[i] != '\t' && text[i] != '\r' && text[i] != '\n' && text[i] != '\f' && text[i] != '\v')
                ++i;
            tokens.push_back({text.substr(start, i - start), line});
        }
    }
    return tokens;
}

// Statements end at ";" and at the braces of blocks.
std::vector<std::vector<Token>> statements(const std::vector<Token>& tokens)
{
    std::vector<std::vector<Token>> out(1);
    for (const Token& t : tokens) {
        if (t.text == ";" || t.text == "{" || t.text == "}") {
            if (!out.back().empty())
                out.emplace_back();
        } else {
            out.back().push_back(t);
        }
    }
    if (out.back().empty())
        out.pop_back();
    return out;
}

using ClassMap = std::map<std::string, std::vector<std::string>>;  // "@name" -> glyph names

// Bounds that keep a hostile text from growing without limit: classes that
// nest into each other can double at every line, and two big classes
// expanded into glyph pairs multiply.
constexpr std::size_t kMaxClassMembers = 65535;
constexpr std::size_t kMaxExpandedPairs = 4000000;

std::string glyphNameOf(const std::string& token)
{
    // A leading backslash escapes a keyword used as a glyph name.
    return !token.empty() && token[0] == '\\' ? token.substr(1) : token;
}

struct Reader {
    ClassMap classes;
    KernFeatureError* error = nullptr;

    bool fail(const std::string& message, int line)
    {
        error->message = message;
        error->line = line;
        return false;
    }

    // A glyph, a "@class" or a bracketed list starting at tokens[i]; i moves past it.
    bool readSide(const std::vector<Token>& s, std::size_t& i, std::string& className,
                  std::vector<std::string>& glyphs)
    {
        className.clear();
        glyphs.clear();
        if (i >= s.size())
            return fail("a pair side is missing", s.back().line);
        const Token& t = s[i];
        if (t.text == "[") {
            for (++i; i < s.size() && s[i].text != "]"; ++i) {
                if (!appendMember(s[i], glyphs))
                    return false;
            }
            if (i >= s.size())
                return fail("\"]\" is missing", t.line);
            ++i;
            return true;
        }
        if (t.text[0] == '@') {
            auto it = classes.find(t.text);
            if (it == classes.end())
                return fail("undefined class " + t.text, t.line);
            className = t.text;
            glyphs = it->second;
            ++i;
            return true;
        }
        if (isPunctuation(t.text[0]))
            return fail("unexpected \"" + t.text + "\"", t.line);
        glyphs.push_back(glyphNameOf(t.text));
        ++i;
        return true;
    }

    bool appendMember(const Token& t, std::vector<std::string>& glyphs)
    {
        if (glyphs.size() >= kMaxClassMembers)
            return fail("a glyph list has more than 65535 glyphs", t.line);
        if (t.text[0] == '@') {
            auto it = classes.find(t.text);
            if (it == classes.end())
                return fail("undefined class " + t.text, t.line);
            if (it->second.size() > kMaxClassMembers - glyphs.size())
                return fail("a glyph list has more than 65535 glyphs", t.line);
            glyphs.insert(glyphs.end(), it->second.begin(), it->second.end());
            return true;
        }
        if (t.text == "-")
            return fail("glyph ranges are not supported", t.line);
        if (isPunctuation(t.text[0]))
            return fail("unexpected \"" + t.text + "\" in a glyph list", t.line);
        glyphs.push_back(glyphNameOf(t.text));
        return true;
    }

    // "@name = [ ... ]" or "@name = @other".
    bool readClass(const std::vector<Token>& s)
    {
        if (s.size() < 3 || s[1].text != "=")
            return fail("a class definition needs \"=\"", s[0].line);
        std::vector<std::string> glyphs;
        if (s[2].text == "[") {
            std::size_t i = 3;
            for (; i < s.size() && s[i].text != "]"; ++i)
                if (!appendMember(s[i], glyphs))
                    return false;
            if (i + 1 != s.size())
                return fail("a class definition must end with \"]\"", s[0].line);
        } else if (s.size() == 3) {
            if (!appendMember(s[2], glyphs))
                return false;
        } else {
            return fail("a class definition needs \"[\"", s[0].line);
        }
        classes[s[0].text] = glyphs;
        return true;
    }

    // A whole number, or the x advance of a value record: <x> or <a b x d>.
    bool readValue(const std::vector<Token>& s, std::size_t& i, long& value)
    {
        auto number = [&](const Token& t, long& out) {
            const char* first = t.text.data();
            const char* last = first + t.text.size();
            if (first != last && *first == '+')
                ++first;
            auto [end, ec] = std::from_chars(first, last, out);
            if (ec != std::errc() || end != last || first == last)
                return fail("the value \"" + t.text + "\" is not a whole number", t.line);
            return true;
        };
        if (i >= s.size())
            return fail("the pair value is missing", s.back().line);
        if (s[i].text != "<")
            return number(s[i++], value);
        std::vector<long> numbers;
        std::size_t j = i + 1;
        for (; j < s.size() && s[j].text != ">"; ++j) {
            long n = 0;
            if (!number(s[j], n))
                return false;
            numbers.push_back(n);
        }
        if (j >= s.size() || (numbers.size() != 1 && numbers.size() != 4))
            return fail("a value record needs one or four numbers", s[i].line);
        value = numbers.size() == 1 ? numbers[0] : numbers[2];
        i = j + 1;
        return true;
    }
};

struct Side {
    std::string className;
    std::vector<std::string> glyphs;
};

struct Rule {
    Side left, right;
    bool enumerated = false;
    long value = 0;
};

} // namespace

bool readKernFeature(const FeaTextData& texts, sx::Kerning& kerning, bool asGroups, KernFeatureError& error)
{
    Reader reader;
    reader.error = &error;
    error = KernFeatureError();

    // Classes of the prefix: other prefix statements are not ours to read.
    for (const auto& s : statements(tokenize(texts.prefix().text)))
        if (s[0].text[0] == '@' && s.size() > 1 && s[1].text == "=" && !reader.readClass(s))
            return false;

    const FeaTextSection* kern = texts.feature("kern");
    if (!kern)
        return reader.fail("the feature kern is missing", 0);

    std::vector<Rule> rules;
    std::size_t expanded = 0;
    for (const auto& s : statements(tokenize(kern->text))) {
        std::size_t i = 0;
        bool enumerated = false;
        if (s[0].text[0] == '@' && s.size() > 1 && s[1].text == "=") {
            if (!reader.readClass(s))
                return false;
            continue;
        }
        if (s[0].text == "enum" || s[0].text == "enumerate") {
            enumerated = true;
            ++i;
        }
        if (i >= s.size() || (s[i].text != "pos" && s[i].text != "position"))
            continue;  // lookups, flags, scripts, languages and the like
        ++i;
        Rule rule;
        rule.enumerated = enumerated;
        if (!reader.readSide(s, i, rule.left.className, rule.left.glyphs)
            || !reader.readSide(s, i, rule.right.className, rule.right.glyphs)
            || !reader.readValue(s, i, rule.value))
            return false;
        if (i != s.size())
            return reader.fail("unexpected \"" + s[i].text + "\" after the pair value", s[i].line);
        // Counted as if every rule were expanded: the bound holds in both modes.
        expanded += rule.left.glyphs.size() * rule.right.glyphs.size();
        if (expanded > kMaxExpandedPairs)
            return reader.fail("the rules expand to more than 4000000 glyph pairs", s[0].line);
        rules.push_back(std::move(rule));
    }

    // Every rule is understood: now the record changes. Group sides first,
    // so that a later explicit zero between glyphs overrides its class pair.
    using sx::KerningObject;
    std::map<std::string, int32_t> groupModes;  // class -> sides it kerns on
    for (const Rule& r : rules) {
        if (!asGroups || r.enumerated)
            continue;
        if (!r.left.className.empty())
            groupModes[r.left.className] |= sx::KernLeftGroupMode;
        if (!r.right.className.empty())
            groupModes[r.right.className] |= sx::KernRightGroupMode;
    }
    std::map<std::string, uint32_t> groupIds;
    for (const auto& [className, mode] : groupModes) {
        const std::string name = className.substr(1);
        sx::KerningGlyphGroup* group = kerning.groups().groupByName(name);
        if (!group) {
            sx::GlyphIdList ids;
            for (const std::string& g : reader.classes[className])
                ids.push_back(GlyphNameTable::idOf(g));
            group = kerning.addGroup(name, ids, mode);
        }
        if (group)
            groupIds[className] = group->nameId;
    }

    auto objects = [&](const Side& side, bool enumerated, std::vector<KerningObject>& out) {
        out.clear();
        auto it = enumerated ? groupIds.end() : groupIds.find(side.className);
        if (it != groupIds.end()) {
            out.push_back(KerningObject::group(it->second));
            return;
        }
        for (const std::string& g : side.glyphs)
            out.push_back(KerningObject::glyph(GlyphNameTable::idOf(g)));
    };
    std::set<sx::KerningObjectPair> seen;
    std::vector<KerningObject> lefts, rights;
    for (int pass = 0; pass < 2; ++pass) {
        for (const Rule& r : rules) {
            objects(r.left, r.enumerated, lefts);
            objects(r.right, r.enumerated, rights);
            for (const KerningObject& l : lefts)
                for (const KerningObject& rt : rights) {
                    const bool plain = !l.isGroup() && !rt.isGroup();
                    if (plain != (pass == 1) || l.id == 0 || rt.id == 0)
                        continue;
                    if (!seen.insert(sx::KerningObjectPair(l, rt)).second)
                        continue;  // the first rule for a key wins
                    kerning.setPair(l, rt, static_cast<double>(r.value), !asGroups);
                }
        }
    }
    return true;
}

} // namespace otl
