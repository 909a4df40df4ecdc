// The AC core's shared state: the font information table and how a run
// reads it, the messages with their repeat rule, the work area and the
// order of the stages of one run.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "engine/hinting/ac/AcCore.h"

namespace sx::ac {

namespace {

const char* const kKeys[AcCore::kFontInfoKeys] = {
    "OrigEmSqUnits",   "FontName",          "BaselineOvershoot", "BaselineYCoord",     "FlexOK",
    "LcHeight",        "LcOvershoot",       "CapHeight",         "CapOvershoot",       "AscenderHeight",
    "AscenderOvershoot", "FigHeight",       "FigOvershoot",      "DescenderHeight",    "DescenderOvershoot",
    "Baseline5",       "Baseline5Overshoot", "SuperiorBaseline", "SuperiorOvershoot",  "DominantV",
    "StemSnapV",       "DominantH",         "StemSnapH",         "VCounterChars",      "HCounterChars",
};

// The least distance the stage for wide pairs starts from: 75 units.
constexpr int32_t kMinStemDistance = 19200;

std::string format(const char* pattern, const std::string& text)
{
    char buffer[1024];
    std::snprintf(buffer, sizeof buffer, pattern, text.c_str());
    return buffer;
}

} // namespace

AcCore& acCore()
{
    static AcCore core;
    return core;
}

void AcCore::initFontInfo()
{
    fontInfo_.clear();
    for (const char* key : kKeys)
        fontInfo_.emplace_back(key, std::string());
    hasFontInfo_ = true;
}

void AcCore::releaseFontInfo()
{
    fontInfo_.clear();
    hasFontInfo_ = false;
}

void AcCore::setFontInfo(const std::string& key, const std::string& text)
{
    for (auto& entry : fontInfo_)
        if (entry.first == key) {
            entry.second = text;
            return;
        }
}

void AcCore::setFontInfoInt(const std::string& key, int32_t value)
{
    setFontInfo(key, std::to_string(value));
}

std::optional<std::string> AcCore::fontInfo(const std::string& key) const
{
    for (const auto& entry : fontInfo_)
        if (entry.first == key)
            return entry.second;
    return std::nullopt;
}

void AcCore::setChannels(Channel report, bool alsoInformation)
{
    report_ = report;
    information_ = alsoInformation ? report : Channel();
}

void AcCore::clearChannels()
{
    report_ = Channel();
    information_ = Channel();
    failureHandler_ = nullptr;
}

void AcCore::emit(const std::string& text, int level)
{
    switch (level) {
    case 0:
        if (information_)
            information_(text);
        break;
    case 1:
        if (report_) {
            report_("WARNING: ");
            report_(text);
        }
        break;
    case 2:
        if (report_) {
            report_("ERROR: ");
            report_(text);
        }
        break;
    default:
        if (report_) {
            report_("ERROR - log level not recognized: ");
            report_(text);
        }
    }
}

void AcCore::flushRepeats()
{
    if (repeats_ == 1) {
        emit(lastMessage_, lastLevel_);
    } else if (repeats_ >= 2) {
        char buffer[128];
        std::snprintf(buffer, sizeof buffer, "The last message (%.20s...) repeated %d more times.\n",
                      lastMessage_.c_str(), repeats_);
        emit(buffer, lastLevel_);
    }
    repeats_ = 0;
}

void AcCore::log(const std::string& text, int level, int code)
{
    if (text.size() > kMaxMessage && report_) {
        report_("WARNING: ");
        report_("The following message was truncated.\n");
    }
    const std::string kept = text.substr(0, kMaxMessage);
    if (kept == lastMessage_ && level == lastLevel_) {
        ++repeats_;
        return;
    }
    if (repeats_ > 0)
        flushRepeats();
    emit(text, level);
    if (level == 2 && (code == 1 || code == 2)) {
        if (failureHandler_)
            failureHandler_(code);
        throw AcFailure{code};
    }
    lastMessage_ = kept;
    lastLevel_ = level;
}

void AcCore::allocate(size_t n)
{
    n = (n + 3) & ~size_t(3);
    if (n > kWorkAreaBytes - workUsed_)
        log(format("Exceeded VM size for hints in file: %s.\n", glyphName_), 2, 2);
    workUsed_ += n;
}

void AcCore::resetGlyph(int mode)
{
    if (mode == 0) {
        initFontInfo();
        replacement_ = true;
    }
    elements_.clear();
    first_ = last_ = -1;
    workUsed_ = 0;
    hintSets_.clear();
    currentSet_ = 0;
    subpathBoxes_.clear();
    hSegments_.clear();
    vSegments_.clear();
    hValues_.clear();
    vValues_.clear();
    hFinal_.clear();
    vFinal_.clear();
    records_.clear();
    iterator_ = -2;
}

void AcCore::parseStems(const std::string& text, std::vector<int32_t>& out)
{
    out.clear();
    if (text.empty())
        return;
    const size_t bracket = text.find('[');
    const char* p = text.c_str() + (bracket == std::string::npos ? 0 : bracket + 1);
    std::vector<long> values;
    while (true) {
        while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')
            ++p;
        char* end = nullptr;
        const long v = std::strtol(p, &end, 10);
        if (end == p)
            break;
        if (values.size() == kMaxStemValues) {
            char buffer[1024];
            std::snprintf(buffer, sizeof buffer, "Cannot have more than %d values in fontinfo file array: \n  %s\n",
                          int(kMaxStemValues), text.c_str());
            log(buffer, 2, 1);
        }
        if (v < 1)
            log(format("Cannot have a value < 1 in fontinfo file array: \n  %s\n", p), 2, 1);
        values.push_back(v);
        p = end;
        if (bracket == std::string::npos)
            break;
    }
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    for (long v : values)
        out.push_back(int32_t(std::min(v, 100000L) * 256));
}

void AcCore::readFontInfo()
{
    hStems_.clear();
    vStems_.clear();
    topZones_.clear();
    bottomZones_.clear();
    parseStems(fontInfo("StemSnapV").value_or(std::string()), vStems_);
    parseStems(fontInfo("StemSnapH").value_or(std::string()), hStems_);
    const std::string flex = fontInfo("FlexOK").value_or(std::string());
    flex_ = !flex.empty() && flex != "false";

    const auto number = [this](const char* key, int32_t& out) {
        const std::string text = fontInfo(key).value_or(std::string());
        if (text.empty())
            return false;
        out = int32_t(std::strtol(text.c_str(), nullptr, 10));
        return true;
    };
    const std::pair<const char*, const char*> bottoms[] = {
        {"BaselineYCoord", "BaselineOvershoot"}, {"Baseline5", "Baseline5Overshoot"},
        {"SuperiorBaseline", "SuperiorOvershoot"}, {"DescenderHeight", "DescenderOvershoot"}};
    for (const auto& [position, overshoot] : bottoms) {
        int32_t p, o;
        if (number(position, p) && number(overshoot, o))
            bottomZones_.push_back({(p + o) * 256, p * 256});
    }
    const std::pair<const char*, const char*> tops[] = {
        {"CapHeight", "CapOvershoot"}, {"LcHeight", "LcOvershoot"},
        {"AscenderHeight", "AscenderOvershoot"}, {"FigHeight", "FigOvershoot"}};
    for (const auto& [position, overshoot] : tops) {
        int32_t p, o;
        if (number(position, p) && number(overshoot, o))
            topZones_.push_back({p * 256, (p + o) * 256});
    }
    const auto distance = [](const std::vector<int32_t>& stems) {
        const int32_t largest = stems.empty() ? 0 : stems.back();
        return std::max(largest / 2, kMinStemDistance) * 23 / 20;
    };
    maxHDist_ = distance(hStems_);
    maxVDist_ = distance(vStems_);
}

int AcCore::autohint(bool, bool, bool hintReplacement)
{
    replacement_ = hintReplacement;
    try {
        readFontInfo();
        prepareOutline();
    } catch (const AcFailure& failure) {
        return failure.code;
    }
    try {
        if (!preCheckForHints())
            return -1;
    } catch (const AcFailure&) {
        return -1;
    }
    try {
        subpathBoxes_.clear();
        hSegments_.clear();
        vSegments_.clear();
        removeZeroLength();
        bendPass();
        hintSets_.clear();
        startHintSet();
        horizontalPass();
        verticalPass();
        buildHintSets();
    } catch (const AcFailure& failure) {
        return failure.code;
    }
    return 0;
}

} // namespace sx::ac
