#pragma once
// The stand-in host database as the engine's connection profile: its five schemas,
// VAZOD.CLAUSULA_IN and VAZOD.VAZOD_SESSION private to each connection, and what a
// new connection gets (on SQLite the routines and the private tables; on
// PostgreSQL the private tables, the routines being on the server).
//
// Linking libvazod_standin registers the profile when the library loads; the
// function below does the same, for images that link the profile's objects.

namespace vazod::hostdb {

// Registers the stand-in's profile with the engine (again: no change).
void RegisterStandInProfile();

} // namespace vazod::hostdb
