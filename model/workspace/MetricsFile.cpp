#include "model/workspace/MetricsFile.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

QString readMetricsFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "reading error" << path;
        return QString();
    }
    const QString text = QString::fromUtf8(file.readAll());
    if (file.error() != QFileDevice::NoError) {
        qWarning().noquote() << "reading error" << path;
        return QString();
    }
    if (QFileInfo(path).suffix().compare(QLatin1String("afm"), Qt::CaseInsensitive) != 0)
        return text;

    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    QString pairs;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(spaces, Qt::SkipEmptyParts);
        if (words.size() >= 3 && (words.at(0) == QLatin1String("KPX") || words.at(0) == QLatin1String("KP")))
            pairs += QStringLiteral("%1 %2\n").arg(words.at(1), words.at(2));
    }
    return pairs;
}
