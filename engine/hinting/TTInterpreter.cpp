#include "engine/hinting/TTInterpreter.h"

#include <algorithm>
#include <cmath>

namespace sx {

namespace {

struct CommandInfo {
    int32_t type;
    const char* name;
    const char* shortName;
    int points;
    bool vertical;
};

const CommandInfo kCommands[] = {
    {ttAlignTop, "alignt", "at", 1, true},         {ttAlignBottom, "alignb", "ab", 1, true},
    {ttSingleH, "singleh", "sh", 2, false},        {ttSingleV, "singlev", "sv", 2, true},
    {ttDoubleH, "doubleh", "dh", 2, false},        {ttDoubleV, "doublev", "dv", 2, true},
    {ttAlignH, "alignh", "ah", 1, false},          {ttAlignV, "alignv", "av", 1, true},
    {ttInterpolateH, "interpolateh", "ih", 3, false}, {ttInterpolateV, "interpolatev", "iv", 3, true},
    {ttSmartH, "smarth", "th", 2, false},          {ttSmartV, "smartv", "tv", 2, true},
    {ttMDeltaH, "mdeltah", "mh", 1, false},        {ttMDeltaV, "mdeltav", "mv", 1, true},
    {ttFDeltaH, "fdeltah", "fh", 1, false},        {ttFDeltaV, "fdeltav", "fv", 1, true},
};

const CommandInfo* info(int32_t type)
{
    for (const CommandInfo& c : kCommands) {
        if (c.type == type)
            return &c;
    }
    return nullptr;
}

template <class List>
int indexByName(const List& list, const std::string& name)
{
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].name == name)
            return int(i);
    }
    return -1;
}

} // namespace

std::string ttCommandName(int32_t type)
{
    const CommandInfo* c = info(type);
    return c ? c->name : "";
}

std::string ttCommandShortName(int32_t type)
{
    const CommandInfo* c = info(type);
    return c ? c->shortName : "";
}

int ttCommandPointCount(int32_t type)
{
    const CommandInfo* c = info(type);
    return c ? c->points : 0;
}

bool ttCommandIsVertical(int32_t type)
{
    const CommandInfo* c = info(type);
    return c && c->vertical;
}

std::string alignmentWord(int32_t code)
{
    switch (code) {
    case 1:
        return "left";
    case 2:
        return "right";
    case 3:
        return "center";
    case 4:
        return "double";
    default:
        return code < 0 ? "" : "round";
    }
}

TTCommand& ttInterpreter::createCommand(int32_t type)
{
    m_commands.push_back(TTCommand());
    m_commands.back().type = type;
    return m_commands.back();
}

void ttInterpreter::finishCommands()
{
    m_commands.erase(std::remove_if(m_commands.begin(), m_commands.end(),
                                    [](const TTCommand& c) {
                                        const int points = ttCommandPointCount(c.type);
                                        if (points == 0 || c.params.size() < size_t(points))
                                            return true;
                                        return std::any_of(c.params.begin(), c.params.begin() + points,
                                                           [](int32_t i) { return i < 0; });
                                    }),
                     m_commands.end());
}

void ttInterpreter::setZones(std::vector<TTZone> top, std::vector<TTZone> bottom)
{
    m_topZones = std::move(top);
    m_bottomZones = std::move(bottom);
}

void ttInterpreter::setStems(std::vector<TTStem> forHorizontal, std::vector<TTStem> forVertical)
{
    m_hStems = std::move(forHorizontal);
    m_vStems = std::move(forVertical);
}

int ttInterpreter::zoneIndex(bool top, const std::string& name) const
{
    return indexByName(zoneNames(top), name);
}

int ttInterpreter::stemIndex(bool horizontalCommand, const std::string& name) const
{
    return indexByName(stemNames(horizontalCommand), name);
}

int ttInterpreter::findTopZone(double y) const
{
    for (size_t i = 0; i < m_topZones.size(); ++i) {
        const TTZone& z = m_topZones[i];
        if (y >= z.position && y <= z.position + z.width)
            return int(i);
    }
    return -1;
}

int ttInterpreter::findBottomZone(double y) const
{
    for (size_t i = 0; i < m_bottomZones.size(); ++i) {
        const TTZone& z = m_bottomZones[i];
        if (y <= z.position && y >= z.position - z.width)
            return int(i);
    }
    return -1;
}

int ttInterpreter::findZone(double y, bool& top) const
{
    const int t = findTopZone(y);
    if (t >= 0) {
        top = true;
        return t;
    }
    top = false;
    return findBottomZone(y);
}

int ttInterpreter::findStem(bool horizontalCommand, double dx, double dy) const
{
    const double distance = std::abs(horizontalCommand ? dx : dy);
    const std::vector<TTStem>& stems = stemNames(horizontalCommand);
    int best = -1;
    double bestError = 0;
    for (size_t i = 0; i < stems.size(); ++i) {
        const double error = std::abs(stems[i].width - distance);
        if (error <= stems[i].width / 4 && (best < 0 || error < bestError)) {
            best = int(i);
            bestError = error;
        }
    }
    return best;
}

} // namespace sx
