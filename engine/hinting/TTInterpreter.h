#pragma once

// The engine side of a visual TrueType hinting program: commands that act on
// points by index and refer to zones and stems by index, with the font's
// zone and stem lists to look those up by name, position and distance.
//
// Compiling the commands into instructions and autohinting a layer join
// this class with the TrueType instruction generator.

#include <cstdint>
#include <string>
#include <vector>

namespace sx {

// Command codes of visual TrueType hinting; vertical commands move points
// along y.
enum TTCommandType : int32_t {
    ttAlignTop = 1,
    ttAlignBottom = 2,
    ttSingleH = 3,
    ttSingleV = 4,
    ttDoubleH = 5,
    ttDoubleV = 6,
    ttAlignH = 7,
    ttAlignV = 8,
    ttInterpolateH = 13,
    ttInterpolateV = 14,
    ttSmartH = 15,
    ttSmartV = 16,
    ttMDeltaH = 20,
    ttMDeltaV = 21,
    ttFDeltaH = 22,
    ttFDeltaV = 23,
};

// "alignt" .. "fdeltav" and "at" .. "fv"; empty for an unknown code.
std::string ttCommandName(int32_t type);
std::string ttCommandShortName(int32_t type);
// Number of points the command acts on (0 for an unknown code).
int ttCommandPointCount(int32_t type);
bool ttCommandIsVertical(int32_t type);
// "" for a negative code, "left" 1, "right" 2, "center" 3, "double" 4,
// "round" otherwise.
std::string alignmentWord(int32_t code);

struct TTCommand {
    int32_t type = 0;
    std::vector<std::string> pointNames;
    // Point indices first, then the command's own values.
    std::vector<int32_t> params;
};

struct TTZone {
    std::string name;
    double position = 0;  // the zone's edge at the glyph side
    double width = 0;     // extent away from the glyph (up for top zones)
};

struct TTStem {
    std::string name;
    double width = 0;
};

class ttInterpreter {
public:
    TTCommand& createCommand(int32_t type);
    std::vector<TTCommand>& commands() { return m_commands; }
    const std::vector<TTCommand>& commands() const { return m_commands; }
    // Drops commands whose point indices are missing; the order stays.
    void finishCommands();

    void setZones(std::vector<TTZone> top, std::vector<TTZone> bottom);
    // Stems of horizontal commands measure x distances (vertical stems).
    void setStems(std::vector<TTStem> forHorizontal, std::vector<TTStem> forVertical);
    const std::vector<TTZone>& zoneNames(bool top) const { return top ? m_topZones : m_bottomZones; }
    const std::vector<TTStem>& stemNames(bool horizontalCommand) const
    {
        return horizontalCommand ? m_hStems : m_vStems;
    }
    int zoneIndex(bool top, const std::string& name) const;
    int stemIndex(bool horizontalCommand, const std::string& name) const;

    // The zone holding y (edge included), -1 when none.
    int findTopZone(double y) const;
    int findBottomZone(double y) const;
    int findZone(double y, bool& top) const;
    // The stem nearest the distance along the command's axis, within a
    // quarter of its width; -1 when none fits.
    int findStem(bool horizontalCommand, double dx, double dy) const;

private:
    std::vector<TTCommand> m_commands;
    std::vector<TTZone> m_topZones;
    std::vector<TTZone> m_bottomZones;
    std::vector<TTStem> m_hStems;
    std::vector<TTStem> m_vStems;
};

} // namespace sx
