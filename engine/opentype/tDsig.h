#pragma once

#include "engine/opentype/Table.h"

#include <vector>

namespace ot {

// One signature of 'DSIG'.
struct DsigSignature {
    uint32_t format = 1;
    uint32_t offset = 0;          // of its block, from the table start, as read
    std::vector<uint8_t> octets;  // the PKCS#7 signature
};

// 'DSIG': digital signature table, version 1. Written as header (8 bytes),
// one 12-byte record per signature, then per signature a block of two zero
// words, the signature length and the octets.
class tDsig : public Table {
public:
    explicit tDsig(FontFile* file = nullptr);

    std::vector<DsigSignature> signatures;
    void addSignature(std::vector<uint8_t> pkcs7);

protected:
    void decode(ByteReader& in) override;
    void encode(ByteWriter& out) const override;
};

}  // namespace ot
