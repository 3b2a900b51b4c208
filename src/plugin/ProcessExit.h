#pragma once
// Whether the process has begun to exit (exit(), or a return from main). A host may
// end without LibExit and without unloading the plug-in: the library's unload hook
// then runs after every exit handler, when Qt's own globals are already destroyed,
// and must leave the library's windows and QApplication alone (the process is
// ending; its memory goes with it). On a real unload (dlclose) it frees everything.
//
// The flag lives in a small library of its own that is never unloaded
// (libvazod_process_exit.so, linked -z nodelete): its exit handler stays valid
// after the plug-in itself was unloaded, and runs at process exit only.

#ifdef __cplusplus
extern "C" {
#endif

int vazod_process_exiting(void);

#ifdef __cplusplus
}
#endif
