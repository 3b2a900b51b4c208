#pragma once
// The one temporary-folder helper of the tests: a fresh folder under the system's
// temp folder, removed with everything in it.

#include <filesystem>

namespace vazod::test {

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    const std::filesystem::path &path() const { return path_; }

  private:
    std::filesystem::path path_;
};

} // namespace vazod::test
