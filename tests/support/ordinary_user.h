// While it lives, the process acts as an ordinary user, so that a file's
// permissions bind it even when the tests run as root.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

namespace testing_support {

class AsOrdinaryUser {
 public:
  static constexpr uid_t kNobody = 65534;

  AsOrdinaryUser() : root_(geteuid() == 0) {
    if (!root_) return;
    EXPECT_EQ(setegid(kNobody), 0);
    EXPECT_EQ(seteuid(kNobody), 0);
  }
  ~AsOrdinaryUser() {
    if (!root_) return;
    EXPECT_EQ(seteuid(0), 0);
    EXPECT_EQ(setegid(0), 0);
  }
  AsOrdinaryUser(const AsOrdinaryUser&) = delete;
  AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

 private:
  bool root_;
};

}  // namespace testing_support
