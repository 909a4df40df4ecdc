#include "model/workspace/Preferences.h"

namespace {

bool g_strongRound = false;
int g_roundCoordinates = bxPreferences::RoundAll;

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

void bxPreferences::setDefaults()
{
    g_strongRound = false;
    g_roundCoordinates = RoundAll;
}
