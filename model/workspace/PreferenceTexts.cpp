// The default sample texts of the preferences.

#include "model/workspace/Preferences.h"

namespace {

QString linesEachEnded(std::initializer_list<const char*> lines)
{
    QString text;
    for (const char* line : lines)
        text += QString::fromUtf8(line) + QLatin1Char('\n');
    return text;
}

} // namespace

const QStringList& bxPreferences::defaultTexts()
{
    static const QStringList texts = {
        QStringLiteral("basic Latin\nabcdefghihjklm\nnopqrstuvwxyz\nABCDEFGHIJKLM\nNOPQRSTUVWXYZ\n1234567890\n"
                       ",.;:!?@#$&%`~^*\n()[]{}_=-+<>//\\\\|'\""),
        QStringLiteral("the quick brown fox\nthe quick brown fox jumps over the lazy dog"),
        QStringLiteral("THE QUICK BROWN FOX\nTHE QUICK BROWN FOX JUMPS OVER THE LAZY DOG"),
        QStringLiteral("Lorem Ipsum\nLorem ipsum dolor sit amet, consectetur adipisicing elit, sed do eiusmod tempor "
                       "incididunt ut labore et dolore magna aliqua. Ut enim ad minim veniam, quis nostrud "
                       "exercitation ullamco laboris nisi ut aliquip ex ea commodo consequat. Duis aute irure dolor "
                       "in reprehenderit in voluptate velit esse cillum dolore eu fugiat nulla pariatur. Excepteur "
                       "sint occaecat cupidatat non proident, sunt in culpa qui officia deserunt mollit anim id est "
                       "laborum."),
        QString::fromUtf8("В чащах юга\nВ чащах юга жил-был цитрус. Да, но фальшивый экземпляр"),
        QString::fromUtf8(
            "Процессуальное изменение\n"
            "Процессуальное изменение шрифта начинается с простого наблюдения: буква живёт не одна, а в слове, "
            "строке и странице. Художник сначала рисует основные знаки, затем проверяет их ритм в коротких "
            "словах, потом в длинных абзацах, и только после этого уточняет пропорции, толщину штрихов и "
            "расстояния между знаками. Каждое изменение одной формы отзывается во всех остальных: более узкая "
            "буква «о» требует пересмотра «с», «е» и «э», а новая высота строчных меняет весь набор сразу. "
            "Поэтому работа идёт кругами, от общего к частному и обратно, пока текст не станет ровным, "
            "спокойным и удобным для чтения на любом размере."),
    };
    return texts;
}

QString bxPreferences::sourceMetricsSamples()
{
    static const QString samples = linesEachEnded(
        {"HBHHBOHBOOBO", "the quick brown fox jumps over the lazy dog", "ABCabc123", "hamburgevons", "HAMBURGEVONS",
         "SHE VERSE ASHORE", "AS AGREES RUNAS", "GORGEOUS NAME", "HAHHAAOHAOOAO", "HCHHCOHCOOCO", "HVxehg5",
         "ABCDEFGH", "IJKLMNOPQ", "RSTUVWXY", "abcdefghijklm", "nopqrstuvwxyz", "1234567890"});
    return samples;
}

QString bxPreferences::defaultTthSamples()
{
    static const QString samples = linesEachEnded(
        {"H@Ox@o", "The quick brown fox", "AS AGREES RUNAS", "ABCabc123", "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
         "hamburgevons", "HAMBURGEVONS", "SHE VERSE ASHORE", "GORGEOUS NAME", "HAHHAAOHAOOAO", "HBHHBOHBOOBO",
         "HCHHCOHCOOCO", "HVxehg5", "ABCDEFGH", "IJKLMNOPQ", "RSTUVWXY", "abcdefghijklm", "nopqrstuvwxyz",
         "1234567890"});
    return samples;
}
