#include "model/workspace/Preferences.h"

namespace {

bool g_strongRound = false;
int g_roundCoordinates = bxPreferences::RoundAll;
bool g_noParameters = false;
bool g_fillOpenContours = false;
bool g_instanceLayer = true;
QColor g_maskLocalColor(0, 0, 150, 150);

} // namespace

bool bxPreferences::strongRound()
{
    return g_strongRound;
}

void bxPreferences::setStrongRound(bool value, bool /*store*/)
{
    g_strongRound = value;
}

int bxPreferences::editorRoundCoordinates()
{
    return g_roundCoordinates;
}

void bxPreferences::setEditorRoundCoordinates(int value)
{
    g_roundCoordinates = value;
}

bool bxPreferences::noParameters()
{
    return g_noParameters;
}

void bxPreferences::setNoParameters(bool value)
{
    g_noParameters = value;
}

bool bxPreferences::editorFillOpenContours()
{
    return g_fillOpenContours;
}

void bxPreferences::setEditorFillOpenContours(bool value)
{
    g_fillOpenContours = value;
}

bool bxPreferences::editorInstanceLayer()
{
    return g_instanceLayer;
}

void bxPreferences::setEditorInstanceLayer(bool value)
{
    g_instanceLayer = value;
}

QColor bxPreferences::maskLocalColor()
{
    return g_maskLocalColor;
}

void bxPreferences::setMaskLocalColor(const QColor& value)
{
    g_maskLocalColor = value;
}

void bxPreferences::setDefaults()
{
    g_instanceLayer = true;
    g_maskLocalColor = QColor(0, 0, 150, 150);
    g_noParameters = false;
    g_fillOpenContours = false;
    g_strongRound = false;
    g_roundCoordinates = RoundAll;
}
