#pragma once
// Feature-file source cut into sections: a prefix (everything outside the
// feature blocks: language systems, class definitions, standalone lookups,
// comments) and one section per feature block. The cutting works on tokens,
// not on a parse: a block starts at the keyword "feature" and ends at the
// closing "} tag;".

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace otl {

struct FeaTextSection {
    std::string tag;  // "PREFIX" for the prefix, else the feature tag
    std::string text;
    int32_t firstLine = 0;  // first line among the feature sections
    int32_t lineCount = 0;  // line breaks in text

    // Takes the tag from the text again: the word after the first word
    // "feature". The tag stays when there is none; true when it changed.
    bool refreshName();
};

// Line breaks of a text: LF, CR, and CR LF once; a last line without a
// break is not counted.
int32_t countLines(const std::string& text);

class FeaTextData {
public:
    FeaTextData();

    // No feature section and a prefix of white space only.
    bool isEmpty() const;
    const FeaTextSection& prefix() const { return prefix_; }
    const std::vector<FeaTextSection>& sections() const { return sections_; }

    // Adds the text: its feature blocks become sections (a tag already
    // present is replaced in place), the rest is appended to the prefix.
    void read(const std::string& text);
    void clear();
    void setPrefix(const std::string& text);
    // Replaces the section of the tag or appends one.
    void putFeature(const std::string& tag, const std::string& text);
    void removeFeature(const std::string& tag);
    const FeaTextSection* feature(const std::string& tag) const;
    // Feature tags in section order.
    std::vector<std::string> featureTags() const;
    // firstLine of each section = sum of the line counts before it.
    void renumber();
    // Prefix, then every section, as one text.
    void write(std::ostream& out) const;

private:
    FeaTextSection prefix_;
    std::vector<FeaTextSection> sections_;
};

} // namespace otl
