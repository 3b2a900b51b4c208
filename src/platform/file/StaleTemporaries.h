#pragma once
// Temporary files that a killed writer left beside its target. A writer that ends
// normally, fails or is stopped by a signal removes its own; one killed outright
// (SIGKILL, a power loss) cannot, and its partial file would stay forever. The next
// writer onto the same target removes them: the files of this naming
// (TARGET.xxxxxxxx.part), owned by this user, that no live writer holds.
//
// A live writer holds its temporary file with a lock (TemporaryFiles::Add takes it,
// Remove lets it go), which the system drops when the process dies, whatever kills it.

#include <filesystem>
#include <string>

namespace vazod::file {

// Files younger than this are left alone: a writer creates its file a moment before
// it takes the lock.
inline constexpr int kStaleAfterSeconds = 2;

// Removes the stale temporary files of `target`. Never fails: a file that cannot be
// checked stays.
void RemoveStaleTemporaries(const std::filesystem::path &target) noexcept;

// True for "NAME.xxxxxxxx.part" (eight lower-case letters or digits) of `target`'s name.
bool IsTemporaryNameOf(const std::string &fileName, const std::filesystem::path &target);

} // namespace vazod::file
