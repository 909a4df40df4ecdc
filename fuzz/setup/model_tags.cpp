// Set-up shared by the model_* targets: the block tag tables are filled
// once, before the first input, as the application does at start-up.
#include "model/formats/BlockTags.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    initBlockTags();
    return 0;
}
