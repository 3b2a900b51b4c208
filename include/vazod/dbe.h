/* C interface of the process's database engine (libvazod_dbe).
 *
 * A host opens a connection by URL, runs statements in the system's Oracle dialect
 * (translated for the driver) and closes it. The connection pointer is also the
 * engine handle the host hands to a plug-in (DBSync): the plug-in adopts it in the
 * same session and never closes it.
 *
 * URLs: "sqlite:DIR" (stand-in directory), "sqlite::memory:" (empty in-memory
 * schemas, for tests), "postgresql://..." (libpq's forms). A connection to a stand-in gets
 * its schemas, routines and private tables from the stand-in's library, libvazod_standin,
 * which the engine loads from its own folder on the first connection when the host linked
 * no profile of its own: a host links libvazod_dbe alone. All functions return VAZOD_DBE_OK (0) on
 * success; on failure vazod_dbe_last_error() holds the database's message until the next call on
 * the same connection. Not thread-safe: use a connection from one thread at a time. */
#ifndef VAZOD_DBE_H
#define VAZOD_DBE_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct vazod_dbe_conn vazod_dbe_conn;

enum {
    VAZOD_DBE_OK = 0,
    VAZOD_DBE_ERROR = 1,    /* the statement or the connection failed */
    VAZOD_DBE_NO_ROW = 2,   /* vazod_dbe_query_text: the query returned no row */
    VAZOD_DBE_NULL = 3,     /* vazod_dbe_query_text: the value is NULL (buf is "") */
    VAZOD_DBE_TRUNCATED = 4 /* vazod_dbe_query_text: buf too small, text cut */
};

/* Opens a connection in the engine's "Default" session. On failure *out is still
 * set (when out is not NULL) so the message can be read, and must be disconnected. */
int vazod_dbe_connect(const char *url, vazod_dbe_conn **out);

/* Same, in the named session (created on first use). A handle of one session is
 * refused by a database of another session. */
int vazod_dbe_connect_session(const char *session, const char *url, vazod_dbe_conn **out);

/* Wraps a native connection that the caller opened (for SQLite, a sqlite3 *) and
 * keeps owning: the engine never closes it. The compat functions and the stand-in's
 * routines and private tables are installed on it. */
int vazod_dbe_adopt_native(const char *driver, void *native, vazod_dbe_conn **out);

/* Runs one statement, or a BEGIN ... END; block whose statements run in turn (all
 * or nothing). Results of a query are discarded. */
int vazod_dbe_exec(vazod_dbe_conn *c, const char *sql);

/* Runs one statement with its :name parameters bound as text. names[i] is matched
 * without regard to case and without the colon; values[i] == NULL binds SQL NULL and
 * "" binds NULL too (Oracle's empty text). Parameters of the statement that are not
 * given are NULL. */
int vazod_dbe_exec_params(vazod_dbe_conn *c, const char *sql, int n, const char *const *names,
                          const char *const *values);

/* First column of the first row as UTF-8 text, NUL-terminated in buf (len > 0). */
int vazod_dbe_query_text(vazod_dbe_conn *c, const char *sql, char *buf, size_t len);

/* Message of the last failed call on c ("" after a success). Never NULL. */
const char *vazod_dbe_last_error(vazod_dbe_conn *c);

/* Closes the connection (an adopted native connection stays open). NULL is ignored. */
void vazod_dbe_disconnect(vazod_dbe_conn *c);

#ifdef __cplusplus
}
#endif

#endif /* VAZOD_DBE_H */
