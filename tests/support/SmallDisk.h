#pragma once
// A small file system of its own (a tmpfs of `size`, e.g. "24k") inside a temporary
// folder, to fill up on purpose. Mounting needs root: Mounted() is false otherwise
// and the test skips with a message.

#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "TempDir.h"

namespace vazod::test {

class SmallDisk {
  public:
    explicit SmallDisk(const std::string &size) : path_(folder_.path() / "small") {
        std::filesystem::create_directory(path_);
        mounted_ = geteuid() == 0 &&
                   mount("tmpfs", path_.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
    }
    ~SmallDisk() {
        if (mounted_) umount(path_.c_str());
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool Mounted() const { return mounted_; }
    const std::filesystem::path &path() const { return path_; }

  private:
    TempDir folder_;
    std::filesystem::path path_;
    bool mounted_ = false;
};

} // namespace vazod::test
