/*
 * vusk: the C interface that host programs load.
 *
 * Conventions of every export:
 *  - Texts are NUL-terminated GBK (code page 936) byte strings.
 *  - The host owns every buffer and sizes it; no length is passed. A reply of
 *    n bytes needs a buffer of n + 1 bytes (never fewer than four for
 *    invoke/qorvan_invoke, which first set the buffer's first four bytes to
 *    blanks). node_invoke and nodeaddon_invoke write Base64 text without a
 *    terminating zero and carry at most 2047 reply bytes.
 *  - Set the size of the reply buffer in the settings file ("vusk.ini", the
 *    key of ReplyBufferBytes in the README; 0, the default, means unknown): a reply
 *    that would not fit is then replaced by the business type's error reply
 *    (ErrCode -1, both lengths in ErrDetail), or by an empty reply, that fits.
 *  - "Address of the host's variable" arguments point to the host's own
 *    pointer variable, which points to the text or buffer.
 *  - Nothing is returned and nothing is thrown: every failure is answered in
 *    the reply text.
 *  - Null pointers: a null reply pointer (or the address of a null one) makes
 *    the call write nothing; so does a null request address for invoke. A
 *    null request text (qorvan_invoke, node_invoke, nodeaddon_invoke, or a
 *    null pointer in invoke's request variable) reads as an empty request,
 *    which gets the wrong-function reply like any text that is no request.
 *  - Calls from several host threads are serialised inside the library.
 *  - stdcall where the platform has it; names are undecorated.
 */
#ifndef VUSK_VUSK_H
#define VUSK_VUSK_H

#include "platform/calling_convention.h"

#if defined(_WIN32)
#if defined(VUSK_BUILDING_LIBRARY)
#define VUSK_EXPORT __declspec(dllexport)
#else
#define VUSK_EXPORT __declspec(dllimport)
#endif
#else
#define VUSK_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* request: address of the host's pointer to the request text;
 * reply: address of the host's pointer to the reply buffer.
 * Writes the reply text and one zero byte. */
VUSK_EXPORT void VUSK_STDCALL invoke(const char* const* request, char* const* reply);

/* As invoke, with the pointers themselves. */
VUSK_EXPORT void VUSK_STDCALL qorvan_invoke(const char* request, char* reply);

/* reply: address of the host's pointer to the reply buffer. Writes the Base64
 * text of the reply's GBK bytes, no zero byte after it. */
VUSK_EXPORT void VUSK_STDCALL node_invoke(const char* request, char* const* reply);

/* As node_invoke, but Base64 of the reply converted to UTF-8 with one zero
 * byte appended before encoding. */
VUSK_EXPORT void VUSK_STDCALL nodeaddon_invoke(const char* request, char* const* reply);

/* hid: the institution code (a bar and the institution key may follow);
 * flag: 0 reads without the card PIN check and without the treatment query.
 * Reads the insured person's identity (credential dialog and card read) and
 * writes {"result":{...}} with the reply's fields and the read-card token
 * ("Token" before "WorkDate"), or the reply text unchanged when it is no
 * message. The first four bytes are set to blanks first, then the reply and
 * one zero byte. A null hid reads as an empty one. */
VUSK_EXPORT void VUSK_STDCALL ReadIdentity(const char* hid, int flag, char* reply);

/* As ReadIdentity, after presetting the credential dialog's choice for this
 * and every later dialog of the process: an item index 1-5 (above 5 the typed
 * identity number) is selected at once, 0 or -1 confirms the first item at
 * once, other values select the first item and wait. */
VUSK_EXPORT void VUSK_STDCALL ReadIdentityA(const char* hid, int flag, int preset, char* reply);

/* input: a request for the national voucher library (NationECCode.dll).
 * Writes its result code, "^^" and its answer (codes -8 and -7 when the
 * library or its entry is missing, -10 when the call failed), after setting
 * the first four bytes to blanks, and one zero byte. A null input reads as
 * an empty one. */
VUSK_EXPORT void VUSK_STDCALL NationECCode_invoke(const char* input, char* reply);

#ifdef __cplusplus
}
#endif

#endif /* VUSK_VUSK_H */
