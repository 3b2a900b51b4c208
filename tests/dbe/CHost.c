/* A host written in C against include/vazod/dbe.h and linked with libvazod_dbe alone:
 * a connection to a stand-in gets the stand-in's private tables and routines all the
 * same (the engine loads them itself).
 *   dbe_c_host URL   exit 0 when both statements below work, 1 with the message */
#include <stdio.h>

#include "vazod/dbe.h"

int main(int argc, char **argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: dbe_c_host URL\n");
        return 2;
    }
    vazod_dbe_conn *c = NULL;
    char buf[64];
    int rc = vazod_dbe_connect(argv[1], &c);
    if (rc == VAZOD_DBE_OK)
        rc = vazod_dbe_query_text(c, "SELECT COUNT(*) FROM VAZOD.VAZOD_SESSION", buf, sizeof buf);
    if (rc == VAZOD_DBE_OK)
        rc = vazod_dbe_query_text(c, "SELECT VAZOD.FORMATA_CNPJ('61284593000150') FROM DUAL", buf,
                                  sizeof buf);
    if (rc != VAZOD_DBE_OK)
        fprintf(stderr, "%s\n", vazod_dbe_last_error(c));
    else
        printf("%s\n", buf);
    vazod_dbe_disconnect(c);
    return rc == VAZOD_DBE_OK ? 0 : 1;
}
