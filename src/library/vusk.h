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

#ifdef __cplusplus
}
#endif

#endif /* VUSK_VUSK_H */
