#pragma once
// The temporary files of this process that are being written, kept where a signal
// handler can reach them: a handler that ends the process calls RemoveAll() so an
// interrupted run leaves no ".part" file behind.

namespace vazod::file::TemporaryFiles {

// Registers a path (a file, or a folder of such files) and takes its lock, which marks
// it as being written until Remove; returns its slot, or -1 when every slot is taken
// (the file is then only removed by its owner, and not marked).
int Add(const char *path) noexcept;
void Remove(int slot) noexcept;
// Unlinks every registered file, then removes every registered folder that this
// left empty. Async-signal-safe.
void RemoveAll() noexcept;

} // namespace vazod::file::TemporaryFiles
