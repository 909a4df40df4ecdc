#pragma once

// bxPreferences: the application's preference values. Each key has one
// process-wide value that any code reads through its static getter; the
// values hold their defaults until set.
//
// Only the keys the model reads so far are here; the settings store, the
// change signal and the other keys join as their users arrive.

#include <QColor>

class bxPreferences {
public:
    // "editor.strong_round" (off): moved node positions are rounded half away
    // from zero.
    static bool strongRound();
    // With store false the value is only assigned (used by code that switches
    // rounding for the length of one operation).
    static void setStrongRound(bool value, bool store = true);

    // "editor.round_coordinates" (1): RoundNone 0, RoundAll 1, RoundOn 2.
    // When not 0 the handle-turning and extreme tests compare rounded values.
    enum RoundCoordinates { RoundNone = 0, RoundAll = 1, RoundOn = 2 };
    static int editorRoundCoordinates();
    static void setEditorRoundCoordinates(int value);

    // "developer.no_parameters" (off): expression-bound properties are not
    // processed; number and point properties refuse setValue/setParamType.
    static bool noParameters();
    static void setNoParameters(bool value);

    // "editor.fill_open_contours" (off): glyph painters fill open contours.
    static bool editorFillOpenContours();
    static void setEditorFillOpenContours(bool value);

    // "editor.instance_layer" (on): the "#instance" layer is shown.
    static bool editorInstanceLayer();
    static void setEditorInstanceLayer(bool value);

    // "color.mask_local" (0, 0, 150, 150): wireframe colour of new masks.
    static QColor maskLocalColor();
    static void setMaskLocalColor(const QColor& value);

    // Every value back to its default.
    static void setDefaults();
};
