/* A host that ends the way many hosts do: without LibExit, without dlclose, or
 * both, after different amounts of work. Usage:
 *   exit_orders PLUGIN.so STAND-IN-DIR ORDER
 * ORDER: load      dlopen, then return from main
 *        dbsync    dlopen, DBSync, return
 *        modeless  dlopen, DBSync, the report window opened modeless, return
 *        libexit   the same, then LibExit, return (no dlclose)
 *        cycles    five times: dlopen, DBSync, report modeless, LibExit, dlclose;
 *                  prints the resident memory after each cycle (kB) on stdout
 * Exit status 0 when every call completed; whatever the library does at exit
 * shows in the status and on standard error. */

#include <dlfcn.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "vazod/dbe.h"
#include "vazod/saidas.h"

typedef void (*DBSyncFn)(int32_t, vazod_dbe_conn *, int32_t);
typedef void (*ReportFn)(int32_t, uint8_t);
typedef void (*LibExitFn)(void);
typedef const char *(*LastErrorFn)(void);

struct Plugin {
    void *handle;
    DBSyncFn dbSync;
    ReportFn report;
    LibExitFn libExit;
    LastErrorFn lastError;
};

static int Load(const char *path, struct Plugin *p) {
    void *symbols[4];
    p->handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (p->handle == NULL) {
        fprintf(stderr, "%s\n", dlerror());
        return 1;
    }
    symbols[0] = dlsym(p->handle, "DBSync");
    symbols[1] = dlsym(p->handle, "Ex_F_Relatorio_Saida_Icms_Ipi");
    symbols[2] = dlsym(p->handle, "LibExit");
    symbols[3] = dlsym(p->handle, "vazod_saidas_last_error");
    if (!symbols[0] || !symbols[1] || !symbols[2] || !symbols[3]) {
        fprintf(stderr, "missing export\n");
        return 1;
    }
    /* The exports come back as data pointers; copying the bits is how C does it. */
    memcpy(&p->dbSync, &symbols[0], sizeof p->dbSync);
    memcpy(&p->report, &symbols[1], sizeof p->report);
    memcpy(&p->libExit, &symbols[2], sizeof p->libExit);
    memcpy(&p->lastError, &symbols[3], sizeof p->lastError);
    return 0;
}

static int Failed(const char *call, const struct Plugin *p) {
    const char *error = p->lastError();
    if (error == NULL) return 0;
    fprintf(stderr, "%s: %s\n", call, error);
    return 1;
}

static int SessionRows(vazod_dbe_conn *c) {
    static const char *const names[] = {"name", "c_value", "n_value"};
    const char *const values[] = {"*BDE*LANGUAGE", "1", "1"};
    if (vazod_dbe_exec_params(c,
                              "insert into vazod.vazod_session (name, c_value, n_value) "
                              "values (:name, :c_value, :n_value)",
                              3, names, values) == VAZOD_DBE_OK)
        return 0;
    fprintf(stderr, "session row: %s\n", vazod_dbe_last_error(c));
    return 1;
}

/* DBSync, then the report window modeless when `report` is set. */
static int Work(const struct Plugin *p, vazod_dbe_conn *conn, int report) {
    if (SessionRows(conn)) return 1;
    p->dbSync(0, conn, 0);
    if (Failed("DBSync", p)) return 1;
    if (!report) return 0;
    p->report(0, 0);
    return Failed("Ex_F_Relatorio_Saida_Icms_Ipi", p);
}

static long ResidentKb(void) {
    long pages = 0, resident = 0;
    FILE *f = fopen("/proc/self/statm", "r");
    if (f == NULL) return -1;
    if (fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = -1;
    fclose(f);
    return resident < 0 ? -1 : resident * (sysconf(_SC_PAGESIZE) / 1024);
}

int main(int argc, char **argv) {
    char url[4096];
    vazod_dbe_conn *conn = NULL;
    struct Plugin p;
    const char *order;
    int cycle;

    if (argc != 4) {
        fprintf(stderr, "usage: exit_orders PLUGIN.so STAND-IN-DIR ORDER\n");
        return 2;
    }
    order = argv[3];
    snprintf(url, sizeof url, "sqlite:%s", argv[2]);
    if (vazod_dbe_connect(url, &conn) != VAZOD_DBE_OK) {
        fprintf(stderr, "%s: %s\n", url, vazod_dbe_last_error(conn));
        return 1;
    }
    if (strcmp(order, "cycles") == 0) {
        for (cycle = 1; cycle <= 5; ++cycle) {
            if (Load(argv[1], &p) || Work(&p, conn, 1)) return 1;
            p.libExit();
            if (Failed("LibExit", &p)) return 1;
            if (dlclose(p.handle) != 0) {
                fprintf(stderr, "dlclose: %s\n", dlerror());
                return 1;
            }
            printf("%ld\n", ResidentKb());
        }
        return 0;
    }
    if (Load(argv[1], &p)) return 1;
    if (strcmp(order, "load") == 0) return 0;
    if (strcmp(order, "dbsync") == 0) return Work(&p, conn, 0);
    if (Work(&p, conn, 1)) return 1;
    if (strcmp(order, "modeless") == 0) return 0;
    if (strcmp(order, "libexit") == 0) {
        p.libExit();
        return Failed("LibExit", &p);
    }
    fprintf(stderr, "unknown order: %s\n", order);
    return 2;
}
