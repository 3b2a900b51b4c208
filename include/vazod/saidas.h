/* Exports of the outputs-register plug-in (libvazod_saidas.so).
 *
 * A host loads the library, calls DBSync once with its open database connection,
 * Ex_F_Relatorio_Saida_Icms_Ipi as often as it likes, LibExit once, and unloads it.
 * Before DBSync the host writes its connection parameters as rows of
 * vazod.vazod_session named "*BDE*" + parameter name (c_value = value, n_value =
 * position), LANGUAGE (1 Portuguese, 2 Spanish, 3 English) among them, on that same
 * connection; DBSync reads and deletes them.
 *
 * All calls run on the host's user-interface thread. An export never lets an error
 * cross into the host: it returns, and vazod_saidas_last_error() tells what failed. */
#ifndef VAZOD_SAIDAS_H
#define VAZOD_SAIDAS_H

#include <stdint.h>

#include "vazod/dbe.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Adopts the host's connection, takes its parameters and language. Arguments 1 and 3
 * are ignored. */
void DBSync(int32_t unused1, vazod_dbe_conn *hDb, int32_t unused3);

/* Opens the window "Registro de Apuração ICMS/IPI - Livro Saídas". modal != 0: shown
 * modally after the server clock check, freed when it closes; modal == 0: shown and
 * left open (the host's event loop runs it). Argument 1 is ignored. */
void Ex_F_Relatorio_Saida_Icms_Ipi(int32_t unused1, uint8_t modal);

/* Releases the library's shared objects. No export may be called afterwards. */
void LibExit(void);

/* Message of the error the last export call raised, or NULL when it completed. The
 * text stays valid until the next export call. */
const char *vazod_saidas_last_error(void);

#ifdef __cplusplus
}
#endif

#endif /* VAZOD_SAIDAS_H */
