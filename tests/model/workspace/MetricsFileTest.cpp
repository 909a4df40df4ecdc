#include "model/workspace/MetricsFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

TEST(MetricsFile, MetricsFilesGivePairLinesOtherFilesTheirText)
{
    QTemporaryDir dir;
    const QByteArray afm = "StartFontMetrics 2.0\nStartKernPairs 3\nKPX A V -80\n  KPX   T o -40\nKPY A B 3\n"
                           "KP f i 10 0\nKPX broken\nEndKernPairs\n";
    EXPECT_EQ(readMetricsFile(write(dir, "font.AFM", afm)), QString("A V\nT o\nf i\n"));
    EXPECT_EQ(readMetricsFile(write(dir, "pairs_list.txt", "AV To\nп я\n")), QString::fromUtf8("AV To\nп я\n"));
    EXPECT_EQ(readMetricsFile(dir.filePath("missing.txt")), QString());
}

} // namespace
