// The engine's SVG colour keywords are exactly Qt's SVG colour names.

#include "engine/formats/svg/NamedColors.h"

#include <QColor>
#include <QStringList>

#include <gtest/gtest.h>

TEST(SvgNamedColors, MatchQtsSvgColourNames)
{
    QStringList qtNames = QColor::colorNames();
    qtNames.removeAll(QStringLiteral("transparent")); // a CSS keyword, not an SVG 1.1 colour
    EXPECT_EQ(size_t(qtNames.size()), svg::kNamedColorCount);
    for (const QString& name : qtNames) {
        const QColor expected(name);
        const svg::NamedColor& color = svg::lookupNamedColor(name.toStdString());
        EXPECT_EQ(color.red, expected.red()) << color.name;
        EXPECT_EQ(color.green, expected.green()) << color.name;
        EXPECT_EQ(color.blue, expected.blue()) << color.name;
    }
}
