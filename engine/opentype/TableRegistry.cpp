#include "engine/opentype/TableRegistry.h"

#include "engine/opentype/TableTags.h"
#include "engine/opentype/tCff.h"
#include "engine/opentype/tCmap.h"
#include "engine/opentype/tDsig.h"
#include "engine/opentype/tHead.h"
#include "engine/opentype/tHhea.h"
#include "engine/opentype/tHmtx.h"
#include "engine/opentype/tKern.h"
#include "engine/opentype/tMaxp.h"
#include "engine/opentype/tName.h"
#include "engine/opentype/tOS2.h"
#include "engine/opentype/tPost.h"

namespace ot {

namespace {

template <class T>
std::unique_ptr<Table> make(FontFile* file)
{
    return std::make_unique<T>(file);
}

struct Entry {
    uint32_t tag;
    std::unique_ptr<Table> (*create)(FontFile*);
};

const Entry kKnownTables[] = {
    {tags::head, make<tHead>}, {tags::maxp, make<tMaxp>}, {tags::hhea, make<tHhea>},
    {tags::hmtx, make<tHmtx>}, {tags::name, make<tName>}, {tags::post, make<tPost>},
    {tags::cmap, make<tCmap>}, {tags::DSIG, make<tDsig>}, {tags::OS_2, make<tOS2>},
    {tags::kern, make<tKern>}, {tags::CFF, make<tCff>},
};

}  // namespace

std::unique_ptr<Table> makeTable(uint32_t tag, FontFile* file)
{
    for (const Entry& e : kKnownTables)
        if (e.tag == tag)
            return e.create(file);
    return std::make_unique<Table>(tag, file);
}

}  // namespace ot
