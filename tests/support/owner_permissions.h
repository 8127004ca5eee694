#pragma once
// Permissions as an ordinary user meets them: while the scope lasts, the calling thread does
// without root's powers to write, read and search whatever the permission bits deny and to act
// on files it does not own. For another user there is nothing to set aside.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <stdexcept>

namespace testsupport {

class OwnerPermissionsOnly {
 public:
  OwnerPermissionsOnly() {
    if (capget(&header_, saved_) != 0) throw std::runtime_error("capget failed");
    __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
    reduced[0].effective &= ~kFilePowers;
    if (capset(&header_, reduced) != 0) throw std::runtime_error("capset failed");
  }
  ~OwnerPermissionsOnly() { capset(&header_, saved_); }
  OwnerPermissionsOnly(const OwnerPermissionsOnly&) = delete;
  OwnerPermissionsOnly& operator=(const OwnerPermissionsOnly&) = delete;

 private:
  static constexpr uint32_t kFilePowers =
      (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
  static int capget(__user_cap_header_struct* h, __user_cap_data_struct* d) {
    return int(syscall(SYS_capget, h, d));
  }
  static int capset(__user_cap_header_struct* h, __user_cap_data_struct* d) {
    return int(syscall(SYS_capset, h, d));
  }

  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
};

}  // namespace testsupport
