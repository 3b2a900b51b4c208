/* The C API used from C: the header must compile as C and the calls work without
 * any C++ on the caller's side. Returns 0 when every step behaved. */
#include <string.h>

#include "vazod/dbe.h"

int vazod_dbe_test_from_c(void) {
    vazod_dbe_conn *c = NULL;
    char buf[32];
    const char *names[] = {"nome", "valor"};
    const char *values[] = {"*BDE*LANGUAGE", NULL};
    int failures = 0;

    if (vazod_dbe_connect("sqlite::memory:", &c) != VAZOD_DBE_OK) return 100;
    if (vazod_dbe_exec_params(
            c, "insert into vazod.vazod_session (name, c_value, n_value) values (:nome, :valor, 1)",
            2, names, values) != VAZOD_DBE_OK)
        ++failures;
    if (vazod_dbe_query_text(c, "select count(*) from vazod.vazod_session where c_value is null",
                             buf, sizeof buf) != VAZOD_DBE_OK ||
        strcmp(buf, "1") != 0)
        ++failures;
    if (vazod_dbe_exec(c, "select x from nada") != VAZOD_DBE_ERROR ||
        strlen(vazod_dbe_last_error(c)) == 0)
        ++failures;
    vazod_dbe_disconnect(c);
    return failures;
}
