#include "engine/model/base/LogStream.h"

#include "engine/opentype/Exception.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

namespace {

TEST(LogStream, ReportsGoWhereTheApplicationPointsIt)
{
    EXPECT_EQ(&sx::logStream(), &std::cerr);
    std::ostringstream log;
    sx::setLogStream(&log);
    ot::reportException(ot::Exception(45));
    sx::logStream() << "next\n";
    sx::setLogStream(nullptr);
    EXPECT_EQ(log.str(), "Error (OT exception): 45\nnext\n");
    EXPECT_EQ(&sx::logStream(), &std::cerr);
}

}  // namespace
