#pragma once
// The stand-in a benchmark reads. A stand-in kept from an older build may lack a table
// or an index added since, and its figures would not be this build's: in the
// benchmark's own directory it is made again; one the user named (--db) is only
// warned about, since it may have taken long to make or hold other data.

#include <cstdio>
#include <filesystem>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "Measure.h"
#include "generator/StandIn.h"

namespace vazod::bench {

inline void EnsureDemoStandIn(const std::filesystem::path &dir, long documents, bool namedByUser) {
    if (hostdb::StandInIsCurrent(dir)) {
        std::printf("reusing the stand-in in %s\n", dir.c_str());
        return;
    }
    if (namedByUser && std::filesystem::exists(dir / "vazod.db")) {
        std::printf("reusing the stand-in in %s\n"
                    "  warning: an older build made it; for this build's figures make it "
                    "again (vazod-hostdb create sqlite:DIR --documents N --force)\n",
                    dir.c_str());
        return;
    }
    hostdb::StandInOptions options;
    options.documents = documents;
    options.seed = 1;
    options.force = true;
    std::printf("creating a demo stand-in of %ld documents in %s ...\n", documents, dir.c_str());
    std::fflush(stdout);
    const double s = Seconds([&] { hostdb::CreateStandIn(dir, options); });
    std::printf("  created in %.1f s\n", s);
#if defined(__GLIBC__)
    malloc_trim(0); // the loader keeps its heap; the memory figures that follow are not its
#endif
}

} // namespace vazod::bench
