#pragma once
// Files read on worker threads and handed to one consumer in the files' order, in
// flat memory whatever their number and size: at most `window` files are under way,
// and at most `perFile` of a file's reads wait for the consumer (a zip's entries
// stream through), so a folder of a million invoices holds a few hundred at a time.

#include <atomic>
#include <cstddef>
#include <functional>

#include "fiscal/nfe/XmlFolder.h"

namespace vazod::fiscal::nfe {

struct OrderedReadsOptions {
    unsigned threads = 2;
    std::size_t window = 64, perFile = 64;
    const std::atomic<bool> *cancel = nullptr; // checked between reads: core::EAbort
};

using Emit = std::function<void(XmlRead &&)>;

// Calls read(i, emit) for every file i in [0, files) on the worker threads, and
// consume(read) on the caller's thread for each read, in order; fileDone(i + 1)
// after the last read of file i. What consume raises stops the workers and is
// raised here.
void ReadInOrder(std::size_t files, const std::function<void(std::size_t, const Emit &)> &read,
                 const Emit &consume, const std::function<void(std::size_t done)> &fileDone,
                 const OrderedReadsOptions &options);

} // namespace vazod::fiscal::nfe
