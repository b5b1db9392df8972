// The command lines of the process service: the join, quoted path by path.
#include "core/os/process.h"

#include <gtest/gtest.h>

namespace {

TEST(Process, JoinLine) {
  EXPECT_EQ(process::joinCommandLine("T\\qm0", "T\\fgf0", "T\\bf0", "T\\1a.tmp", "T\\db0", "D:\\my out\\课件.exe"),
            "cmd /C copy /b \"T\\qm0\"+\"T\\fgf0\"+\"T\\bf0\"+\"T\\fgf0\"+\"T\\1a.tmp\"+\"T\\fgf0\"+\"T\\db0\" "
            "\"D:\\my out\\课件.exe\"");
  EXPECT_EQ(process::joinCommandLine("T\\qm0", "T\\fgf0", "", "T\\1a.tmp", "T\\db0", "o.exe"),
            "cmd /C copy /b \"T\\qm0\"+\"T\\fgf0\"+\"T\\fgf0\"+\"T\\1a.tmp\"+\"T\\fgf0\"+\"T\\db0\" \"o.exe\"");
}

}  // namespace
