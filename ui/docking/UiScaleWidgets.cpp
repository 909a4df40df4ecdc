// Applying the user-interface scale to widget trees.

#include "ui/docking/UiScale.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QLayout>
#include <QStyle>
#include <QToolButton>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

int nearestInt(double v)
{
    return int(v > 0 ? std::floor(v + 0.5) : std::ceil(v - 0.5));
}

QSize scaledLimit(const QSize& size, double factor)
{
    const int w = size.width() < 10000 ? nearestInt(size.width() * factor) : size.width();
    const int h = size.height() < 10000 ? nearestInt(size.height() * factor) : size.height();
    return QSize(w, h);
}

void scaleLayout(QLayout* layout, double factor)
{
    const QMargins m = layout->contentsMargins();
    layout->setContentsMargins(nearestInt(m.left() * factor), nearestInt(m.top() * factor),
                               nearestInt(m.right() * factor), nearestInt(m.bottom() * factor));
    if (layout->spacing() > 0)
        layout->setSpacing(nearestInt(layout->spacing() * factor));
    if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        if (form->horizontalSpacing() > 0)
            form->setHorizontalSpacing(nearestInt(form->horizontalSpacing() * factor));
        if (form->verticalSpacing() > 0)
            form->setVerticalSpacing(nearestInt(form->verticalSpacing() * factor));
    }
}

// Unpolishes the widget, applies the change, polishes it again and repaints.
template <class Change>
void repolished(QWidget* widget, Change change)
{
    widget->style()->unpolish(widget);
    change();
    widget->style()->polish(widget);
    widget->update();
}

// The end of a declaration: its ';' or the '}' that closes the rule.
bool endsDeclaration(QChar c)
{
    return c == QLatin1Char(';') || c == QLatin1Char('}');
}

} // namespace

void scaleWidget(QWidget* widget, const double& factor)
{
    if (!widget || factor == 1.0)
        return;
    widget->setMinimumSize(scaledLimit(widget->minimumSize(), factor));
    widget->setMaximumSize(scaledLimit(widget->maximumSize(), factor));

    const QRect scaled = QTransform::fromScale(factor, factor).mapRect(widget->geometry());
    const Qt::WindowType type = widget->windowType();
    if (type == Qt::Dialog || type == Qt::Tool)
        widget->resize(scaled.size());
    else
        widget->setGeometry(scaled);

    if (QLayout* layout = widget->layout())
        scaleLayout(layout, factor);

    const QVariant icon = widget->property("iconSize");
    if (icon.canConvert<QSize>() && icon.toSize().isValid()) {
        const QSize size = icon.toSize();
        const QSize to(nearestInt(size.width() * factor), nearestInt(size.height() * factor));
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            button->setIconSize(to);
        widget->setProperty("iconSize", to);
    }
}

QString scaleStyleSheetFontSizes(const QString& sheet, double fontScale, bool* changed)
{
    static const QString key = QStringLiteral("font-size");
    QString text = sheet;
    bool any = false;
    int from = text.indexOf(key);
    while (from >= 0) {
        int pos = from + key.size();
        // Only the first number of the declaration and its unit are touched;
        // the walk never leaves the declaration.
        while (pos < text.size() && !endsDeclaration(text[pos]) && !text[pos].isDigit())
            ++pos;
        if (pos < text.size() && text[pos].isDigit()) {
            const int start = pos;
            while (pos < text.size() && text[pos].isDigit())
                ++pos;
            if (pos + 1 < text.size() && text[pos] == QLatin1Char('.') && text[pos + 1].isDigit()) {
                ++pos;
                while (pos < text.size() && text[pos].isDigit())
                    ++pos;
            }
            const QString digits = text.mid(start, pos - start);
            if (text.midRef(pos, 2) == QLatin1String("px")) {
                text.replace(pos, 2, QStringLiteral("pt"));
                any = true;
            }
            const int size = std::max(8, int(digits.toDouble() * fontScale));
            const QString written = QString::number(size);
            if (written != digits) {
                text.replace(start, pos - start, written);
                pos = start + written.size();
                any = true;
            }
        }
        from = text.indexOf(key, pos);
    }
    if (changed)
        *changed = any;
    return text;
}

void scaleStyleSheetFontSize(QWidget* widget)
{
    if (!widget)
        return;
    bool changed = false;
    const QString sheet = scaleStyleSheetFontSizes(widget->styleSheet(), uiFontScale(), &changed);
    if (!changed)
        return;
    repolished(widget, [&] { widget->setStyleSheet(sheet); });
}

void scaleWidgetFont(QWidget* widget, double factor, const bool& recursive)
{
    if (!widget)
        return;
    scaleStyleSheetFontSize(widget);
    if (qobject_cast<QComboBox*>(widget))
        return;
    QFont font = widget->font();
    const double base = font.pointSizeF() < 1 ? font.pixelSize() : font.pointSizeF();
    font.setPointSizeF(std::max(8.0, uiFontScale() * base));
    repolished(widget, [&] { widget->setFont(font); });
    if (!recursive)
        return;
    for (QObject* child : widget->children()) {
        if (auto* w = qobject_cast<QWidget*>(child))
            scaleWidgetFont(w, factor, recursive);
    }
}

void applyUiScale(QWidget* widget)
{
    if (!widget)
        return;
    if (!uiScaleInitialised())
        initUiScale(widget);
    if (auto* button = qobject_cast<QToolButton*>(widget)) {
        FlatToolButtonProxyStyle* flat = FlatToolButtonProxyStyle::shared();
        if (button->style() != flat)
            button->setStyle(flat);
    }
    auto* form = dynamic_cast<ScaleUiObj*>(widget);
    if (form && form->scaled)
        return;

    QFont font = widget->font();
    font.setFamily(QStringLiteral("MS Shell Dlg"));
    widget->setFont(font);
    scaleWidgetFont(widget, uiFontScale(), false);
    if (*uiScale() != 1.0)
        scaleWidget(widget, *uiScale());
    if (widget->windowType() == Qt::Dialog) {
        const Qt::WindowFlags flags = widget->windowFlags();
        widget->setWindowFlags((flags & ~Qt::WindowContextHelpButtonHint) | Qt::WindowCloseButtonHint
                               | Qt::WindowMaximizeButtonHint);
    }
    if (form)
        form->scaled = true;
    // The children as they are now: adapting one never adds siblings.
    const QObjectList children = widget->children();
    for (QObject* child : children) {
        if (auto* w = qobject_cast<QWidget*>(child))
            applyUiScale(w);
    }
}

FlatToolButtonProxyStyle::FlatToolButtonProxyStyle() = default;

int FlatToolButtonProxyStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                          const QWidget* widget) const
{
    if (metric == PM_ButtonShiftHorizontal || metric == PM_ButtonShiftVertical)
        return 0;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

FlatToolButtonProxyStyle* FlatToolButtonProxyStyle::shared()
{
    static QPointer<FlatToolButtonProxyStyle> instance;
    if (!instance) {
        instance = new FlatToolButtonProxyStyle;
        // The application deletes it at exit, after its widgets are gone.
        instance->setParent(qApp);
    }
    return instance;
}
