#include "engine/opentype/TableServer.h"

#include "engine/opentype/FontFile.h"

#include <limits>

namespace ot {

namespace {

const uint8_t* serve(const std::vector<uint8_t>& bytes, int32_t& size)
{
    if (bytes.empty() || bytes.size() > size_t(std::numeric_limits<int32_t>::max()))
        return nullptr;
    size = int32_t(bytes.size());
    return bytes.data();
}

}  // namespace

TableServer::~TableServer() = default;

std::vector<uint32_t> TableServer::tableTags()
{
    return {};
}

std::vector<uint32_t> FileTableServer::tableTags()
{
    return file_.tableOrder();
}

std::vector<uint32_t> MemoryTableServer::tableTags()
{
    std::vector<uint32_t> tags;
    for (const auto& entry : tables_)
        tags.push_back(entry.first);
    return tags;
}

const uint8_t* FileTableServer::table(uint32_t tag, int32_t& size)
{
    Table* t = file_.table(tag);
    if (!t)
        return nullptr;
    // An undecoded table is served where it lies; only a decoded one is
    // encoded into the buffer.
    size_t length = 0;
    if (const uint8_t* data = t->undecodedBytes(length)) {
        if (length == 0 || length > size_t(std::numeric_limits<int32_t>::max()))
            return nullptr;
        size = int32_t(length);
        return data;
    }
    buffer_ = t->bytes();
    return serve(buffer_, size);
}

bool FileTableServer::hasTable(uint32_t tag)
{
    return file_.table(tag) != nullptr;
}

const uint8_t* MemoryTableServer::table(uint32_t tag, int32_t& size)
{
    auto it = tables_.find(tag);
    return it == tables_.end() ? nullptr : serve(it->second, size);
}

bool MemoryTableServer::hasTable(uint32_t tag)
{
    auto it = tables_.find(tag);
    return it != tables_.end() && !it->second.empty();
}

}  // namespace ot
