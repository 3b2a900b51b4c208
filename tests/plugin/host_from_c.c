/* A host written in C against the two public headers only: it opens a stand-in,
 * writes its session rows, loads the plug-in with dlopen and drives the exports in
 * order (the report modeless). Usage: host_from_c PLUGIN.so STAND-IN-DIR.
 * Exit status 0 when every call completed. */

#include <dlfcn.h>
#include <stdio.h>
#include <string.h>

#include "vazod/dbe.h"
#include "vazod/saidas.h"

/* Resolves four exports by name and calls them through function pointers, as a host without
   link-time knowledge of the plug-in would. The calls return nothing, so after each one the error
   text is fetched through its own export, and NULL means success. main owns the connection
   throughout: it lends it to the plug-in in DBSync and disconnects it only after LibExit and
   dlclose. A failure skips the remaining work but still goes through the clean-up. */
typedef void (*DBSyncFn)(int32_t, vazod_dbe_conn *, int32_t);
typedef void (*ReportFn)(int32_t, uint8_t);
typedef void (*LibExitFn)(void);
typedef const char *(*LastErrorFn)(void);

static int Failed(const char *call, LastErrorFn lastError) {
    const char *error = lastError();
    if (error == NULL) return 0;
    fprintf(stderr, "%s: %s\n", call, error);
    return 1;
}

static int WriteSessionRow(vazod_dbe_conn *c, const char *name, const char *value,
                           const char *position) {
    /* names and values pair up by index. This array can be static because it holds constants;
       values depends on the arguments and is built on each call. */
    static const char *const names[] = {"name", "c_value", "n_value"};
    const char *const values[] = {name, value, position};
    if (vazod_dbe_exec_params(c,
                              "insert into vazod.vazod_session (name, c_value, n_value) "
                              "values (:name, :c_value, :n_value)",
                              3, names, values) == VAZOD_DBE_OK)
        return 0;
    fprintf(stderr, "session row %s: %s\n", name, vazod_dbe_last_error(c));
    return 1;
}

/* DBSync deletes the rows it read. */
static int RowsLeft(vazod_dbe_conn *c) {
    char count[32];
    if (vazod_dbe_query_text(c, "select count(*) from vazod.vazod_session where name like '*BDE*%'",
                             count, sizeof count) == VAZOD_DBE_OK &&
        strcmp(count, "0") == 0)
        return 0;
    fprintf(stderr, "session rows left after DBSync: %s %s\n", count, vazod_dbe_last_error(c));
    return 1;
}

int main(int argc, char **argv) {
    char url[4096];
    vazod_dbe_conn *conn = NULL;
    void *plugin;
    int failed = 0;

    if (argc != 3) {
        fprintf(stderr, "usage: host_from_c PLUGIN.so STAND-IN-DIR\n");
        return 2;
    }
    snprintf(url, sizeof url, "sqlite:%s", argv[2]);
    if (vazod_dbe_connect(url, &conn) != VAZOD_DBE_OK) {
        fprintf(stderr, "%s: %s\n", url, vazod_dbe_last_error(conn));
        /* The handle is released on this path too, but only after its error text has been printed. */
        vazod_dbe_disconnect(conn);
        return 1;
    }
    /* Both rows must be in place before DBSync reads them; the || stops at the first one that
       fails. */
    if (WriteSessionRow(conn, "*BDE*LANGUAGE", "1", "1") ||
        WriteSessionRow(conn, "*BDE*USER NAME", "host_from_c", "2")) {
        vazod_dbe_disconnect(conn);
        return 1;
    }

    /* RTLD_NOW makes an unresolved function fail here and not in the middle of a call. RTLD_LOCAL
       keeps the plug-in's symbols out of the global scope, so the host reaches them through dlsym
       alone. */
    plugin = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (plugin == NULL) {
        fprintf(stderr, "%s\n", dlerror());
        vazod_dbe_disconnect(conn);
        return 1;
    }
    {
        /* The exports come back as data pointers; copying the bits is how C does it. */
        DBSyncFn dbSync;
        ReportFn report;
        LibExitFn libExit;
        LastErrorFn lastError;
        void *symbols[4];
        symbols[0] = dlsym(plugin, "DBSync");
        symbols[1] = dlsym(plugin, "Ex_F_Relatorio_Saida_Icms_Ipi");
        symbols[2] = dlsym(plugin, "LibExit");
        symbols[3] = dlsym(plugin, "vazod_saidas_last_error");
        if (!symbols[0] || !symbols[1] || !symbols[2] || !symbols[3]) {
            fprintf(stderr, "missing export: %s\n", dlerror());
            failed = 1;
        } else {
            memcpy(&dbSync, &symbols[0], sizeof dbSync);
            memcpy(&report, &symbols[1], sizeof report);
            memcpy(&libExit, &symbols[2], sizeof libExit);
            memcpy(&lastError, &symbols[3], sizeof lastError);
            dbSync(0, conn, 0);
            /* RowsLeft runs only if DBSync reported no error, and the || reduces the result to 0
               or 1 for the exit status. */
            failed = Failed("DBSync", lastError) || RowsLeft(conn);
            if (!failed) {
                report(0, 0);
                failed = Failed("Ex_F_Relatorio_Saida_Icms_Ipi", lastError);
            }
            /* Runs even when DBSync or the report failed, so the library is released before it is
               unloaded. */
            libExit();
            /* Failed stands first so that a LibExit error is printed even if an earlier call
               already failed; the other order would short-circuit past it. */
            failed = Failed("LibExit", lastError) || failed;
        }
    }
    /* The function pointers are dead from here on, and their block has already ended. */
    dlclose(plugin);
    vazod_dbe_disconnect(conn);
    return failed;
}
