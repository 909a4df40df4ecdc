#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/model/font/GaspRecord.h"
#include "engine/model/font/Stem.h"
#include "engine/model/font/Zone.h"

namespace sx {

class Transfer;

// A font's hinting data for both outline flavours: the PostScript and
// TrueType parameters, stems and zones, and the TrueType tables only hinting
// needs (maxp limits, gasp, VDMX, hdmx, cvt, fpgm, prep) with two head
// fields. Plain value record; the font holds one and one per master (the font
// calls it Font::Hinting).
struct FontHinting {
    // The hinting limits of the maxp table.
    struct MaxP {
        uint16_t maxZones = 0;
        uint16_t maxTwilightPoints = 0;
        uint16_t maxStorage = 0;
        uint16_t maxFunctionDefs = 0;
        uint16_t maxInstructionDefs = 0;
        uint16_t maxStackElements = 0;
    };

    // One record of a VDMX group.
    struct VdmxRecord {
        uint16_t yPelHeight = 0;
        int16_t yMax = 0;
        int16_t yMin = 0;
    };

    bool forceBold = false;
    double forceBoldTreshold = 0;   // stem width above which ForceBold is set
    std::vector<Stem> stemsH;       // TrueType hinting
    std::vector<Stem> stemsV;
    std::vector<Stem> t1stemsH;     // PostScript hinting
    std::vector<Stem> t1stemsV;
    std::vector<Zone> zones;        // TrueType hinting
    std::vector<Zone> t1zones;      // PostScript hinting
    std::vector<Zone> familyZones;  // PostScript family zones
    int32_t blueFuzz = 1;
    int32_t blueShift = 7;
    double blueScale = 0.039625;
    bool flex = false;
    double stemH = 0;               // StdHW
    double stemV = 0;               // StdVW
    int32_t zonePPM = 48;
    int32_t stemSnapLimit = 68;
    int32_t codePPM = 0;
    int32_t dropoutPPM = 255;
    std::vector<VdmxRecord> vdmx;
    std::vector<int32_t> hdmx;
    std::vector<GaspRecord> gasp;   // sorted by rangeMaxPPEM
    std::map<std::string, int32_t> dict;
    std::vector<uint8_t> cvt;
    std::vector<uint8_t> fpgm;
    std::vector<uint8_t> prep;
    int32_t lowestRecPPEM = 9;      // head
    int32_t fontDirectionHint = 2;  // head
    MaxP maxp;

    FontHinting() { resetParameters(); }

    // Restores the scalar hinting parameters only; stems, zones, tables, the
    // head fields and maxp stay.
    void resetParameters();

    // Stems with a positive width through addStem (TrueType horizontal and
    // vertical, then PostScript), then every zone through addZone (TrueType,
    // PostScript, family).
    void applyTransfer(Transfer& transfer) const;

    // The PostScript blue arrays, as the Type 1, CFF and UFO writers want
    // them; each fills `out` afresh and returns its size.
    // BlueValues from t1zones: the baseline zones (bottom zones at 0), or
    // (-20, 0) without one, then top zones while fewer than 14 values.
    int blueValues(std::vector<double>& out) const;
    // OtherBlues from t1zones: bottom zones off the baseline while fewer
    // than 10 values.
    int otherBlues(std::vector<double>& out) const;
    // FamilyBlues and FamilyOtherBlues: the same from familyZones (no
    // default pair), sorted ascending.
    int familyBlues(std::vector<double>& out) const;
    int familyOtherBlues(std::vector<double>& out) const;

    // The n-th (from 0) TrueType zone whose top flag is `top`; null past
    // the last one.
    const Zone* zone(int n, bool top) const;
    int zonesCount(bool top) const;

    // Equalises the TrueType stems' sizes for 2 to 5 pixels: stems whose
    // sizes lie close together (within a group's first size divided by the
    // pixel count) take the group's root mean square size, so similar stems
    // grow a pixel at the same size. The results are stored in the stems'
    // programs; with keepValues existing entries stay.
    void generateStemsProgram(double upm, bool keepValues);
};

// The StemSnap array of a PostScript stem list: up to 12 positive widths,
// sorted, without repeats. Fills `out` afresh and returns its size.
int stemSnap(std::vector<double>& out, const std::vector<Stem>& stems);

} // namespace sx
