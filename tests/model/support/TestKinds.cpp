#include "model/support/TestKinds.h"

int TestValueImpl::kind = 62;
int TestValueImpl::liveCount = 0;
