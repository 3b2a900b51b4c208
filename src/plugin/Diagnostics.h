/* Diagnostics exports of libvazod_saidas.so, for the plug-in's own tests and for
 * support. They are not part of the host interface (vazod/saidas.h): a host never
 * needs them, and none of them changes anything unless it is called explicitly.
 * Resolve them with dlsym like the other exports. */
#ifndef VAZOD_SAIDAS_DIAGNOSTICS_H
#define VAZOD_SAIDAS_DIAGNOSTICS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The library's state as one line of JSON, valid until the next call:
 *   loaded      the shared instances exist (after load, before LibExit)
 *   params      parameter list of Database1 as text (null once released)
 *   language    active language of siLangDispatcher_Main (null once released)
 *   shared      each shared reference -> whether it is set, the report window too
 *   report      the newest report window: visible, caption of B_Visualiza (or null)
 *   messages    boxes shown while dialogs were scripted: [{"type":..,"text":..}]
 *   windows     modal windows shown while dialogs were scripted, by object name */
const char *vazod_saidas_diag_state(void);

/* From now on the report entry takes the computer's clock as the server's time
 * minus `seconds` (the server runs that far ahead; negative: behind). */
void vazod_saidas_diag_set_clock_skew(int64_t seconds);
/* Back to the computer's real clock. */
void vazod_saidas_diag_clear_clock_skew(void);

/* on != 0: every message box takes its default answer without showing, and every
 * modal window closes as soon as it has shown; both are recorded for
 * vazod_saidas_diag_state. on == 0: ends that and forgets the record. */
void vazod_saidas_diag_script_dialogs(int on);

#ifdef __cplusplus
}
#endif

#endif /* VAZOD_SAIDAS_DIAGNOSTICS_H */
