#include "plugin/ProcessExit.h"

#include <stdlib.h>

static int exiting = 0;

static void MarkExiting(void) {
    exiting = 1;
}

/* Registered when the library loads, so it runs at exit before the unload hooks of
 * the libraries still loaded (the dynamic linker's finaliser was registered first
 * and runs last). */
__attribute__((constructor)) static void WatchExit(void) {
    atexit(MarkExiting);
}

__attribute__((visibility("default"))) int vazod_process_exiting(void) {
    return exiting;
}
