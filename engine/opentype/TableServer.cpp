#include "engine/opentype/TableServer.h"

#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"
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

std::vector<uint32_t> CollectionFaceTableServer::tableTags()
{
    return server_->tableTags();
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
    buffer_ = t->bytes();
    return serve(buffer_, size);
}

bool FileTableServer::hasTable(uint32_t tag)
{
    return file_.table(tag) != nullptr;
}

CollectionFaceTableServer::CollectionFaceTableServer(std::vector<uint8_t> collection, uint32_t faceIndex)
{
    std::vector<uint32_t> faces = FontFile::collectionFaceOffsets(collection.data(), collection.size());
    if (faceIndex >= faces.size())
        throw Exception(error::kBadTableCount);
    file_ = std::make_unique<FontFile>(std::move(collection), faces[faceIndex]);
    server_ = std::make_unique<FileTableServer>(*file_);
}

CollectionFaceTableServer::~CollectionFaceTableServer() = default;

const uint8_t* CollectionFaceTableServer::table(uint32_t tag, int32_t& size)
{
    return server_->table(tag, size);
}

bool CollectionFaceTableServer::hasTable(uint32_t tag)
{
    return server_->hasTable(tag);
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
