#pragma once
// Symbols of libvazod_dbe that other images may use. The library is built with
// hidden visibility so that its private copies of SQLite glue, the core value
// helpers and the stand-in routines never clash with another image's copies.

#if defined(VAZOD_DBE_STATIC)
#define VAZOD_DBE_API
#else
#define VAZOD_DBE_API __attribute__((visibility("default")))
#endif
