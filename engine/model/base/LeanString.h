#pragma once

#include <iosfwd>
#include <memory>
#include <string>

namespace sx {

// A text that costs one pointer while it is empty: for names that millions
// of outline records carry and almost none of them use. It reads as a
// const std::string& and compares with texts; writing goes through
// assignment or clear().
class LeanString {
public:
    LeanString() = default;
    explicit LeanString(const std::string& text) { assign(text); }
    explicit LeanString(std::string&& text) { assign(std::move(text)); }
    explicit LeanString(const char* text) { assign(std::string(text)); }
    LeanString(const LeanString& other) : text_(other.text_ ? new std::string(*other.text_) : nullptr) {}
    LeanString(LeanString&&) noexcept = default;
    LeanString& operator=(const LeanString& other)
    {
        if (this != &other)
            assign(other.str());
        return *this;
    }
    LeanString& operator=(LeanString&&) noexcept = default;
    LeanString& operator=(const std::string& text) { return assign(text); }
    LeanString& operator=(std::string&& text) { return assign(std::move(text)); }
    LeanString& operator=(const char* text) { return assign(std::string(text)); }

    const std::string& str() const { return text_ ? *text_ : emptyText(); }
    operator const std::string&() const { return str(); }

    bool empty() const { return !text_; }
    size_t size() const { return text_ ? text_->size() : 0; }
    const char* c_str() const { return str().c_str(); }
    void clear() { text_.reset(); }

private:
    template <typename Text>
    LeanString& assign(Text&& text)
    {
        if (text.empty())
            text_.reset();
        else if (text_)
            *text_ = std::forward<Text>(text);
        else
            text_.reset(new std::string(std::forward<Text>(text)));
        return *this;
    }
    static const std::string& emptyText()
    {
        static const std::string empty;
        return empty;
    }

    std::unique_ptr<std::string> text_; // null while empty
};

inline bool operator==(const LeanString& a, const LeanString& b) { return a.str() == b.str(); }
inline bool operator==(const LeanString& a, const std::string& b) { return a.str() == b; }
inline bool operator==(const std::string& a, const LeanString& b) { return a == b.str(); }
inline bool operator==(const LeanString& a, const char* b) { return a.str() == b; }
inline bool operator==(const char* a, const LeanString& b) { return a == b.str(); }
inline bool operator!=(const LeanString& a, const LeanString& b) { return !(a == b); }
inline bool operator!=(const LeanString& a, const std::string& b) { return !(a == b); }
inline bool operator!=(const std::string& a, const LeanString& b) { return !(a == b); }
inline bool operator!=(const LeanString& a, const char* b) { return !(a == b); }
inline bool operator!=(const char* a, const LeanString& b) { return !(a == b); }
inline bool operator<(const LeanString& a, const LeanString& b) { return a.str() < b.str(); }

std::ostream& operator<<(std::ostream& out, const LeanString& text);

} // namespace sx
