// Writing and reading the binary block form at the scale of a large font:
// 65,536 small blocks of packed integers, reals and a short string each.

#include "model/formats/BlockReaderTQC.h"
#include "model/formats/BlockTags.h"
#include "model/formats/BlockWriterTQC.h"
#include "model/workspace/StorageInfo.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Blocks = 65536;

QByteArray writeBlocks()
{
    StorageInfo storage(StorageInfo::ModePackage);
    QByteArray bytes;
    BlockWriterTQC w(&bytes, &storage);
    if (w.beginArray(1201, Blocks)) {
        for (int i = 0; i < Blocks; ++i) {
            w.beginBlock(0);
            w.putInt(-16, i);
            w.putDouble(-17, i * 0.25);
            w.writePoint(-33, QPointF(i % 1000, -i % 700 + 0.5), QPointF());
            w.putString(-7, QStringLiteral("glyph"));
            w.endBlock();
        }
        w.endArray();
    }
    return bytes;
}

void BM_WriteBlocks(benchmark::State& state)
{
    initBlockTags();
    for (auto _ : state)
        benchmark::DoNotOptimize(writeBlocks());
    state.SetItemsProcessed(state.iterations() * Blocks);
}
BENCHMARK(BM_WriteBlocks)->Unit(benchmark::kMillisecond);

void BM_ReadBlocks(benchmark::State& state)
{
    initBlockTags();
    const QByteArray bytes = writeBlocks();
    for (auto _ : state) {
        StorageInfo storage(StorageInfo::ModePackage);
        BlockReaderTQC r(bytes, &storage);
        int tag = 0;
        qint64 sum = 0;
        r.nextTag(tag);
        if (r.enterArray()) {
            while (!r.atEnd()) {
                if (!r.enterBlock())
                    continue;
                while (r.nextTag(tag)) {
                    qint32 i = 0; double d = 0; QPointF p; QString s;
                    switch (tag) {
                    case -16: r.readInt(i); sum += i; break;
                    case -17: r.readDouble(d); break;
                    case -33: r.readPoint(p); break;
                    case -7: r.readString(s); break;
                    }
                }
                r.leaveBlock();
            }
            r.leaveArray();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * Blocks);
}
BENCHMARK(BM_ReadBlocks)->Unit(benchmark::kMillisecond);

} // namespace
