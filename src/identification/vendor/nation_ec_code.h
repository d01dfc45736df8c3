/* NationECCode.dll, the national electronic medical-insurance voucher
 * library, loaded as libNationECCode.so for each request. Our own declaration
 * of its one entry.
 *
 * NationEcTrans(address, request, answer): stdcall; `address` is the voucher
 * service's address and `request` the JSON request, both NUL-terminated GBK;
 * `answer` is the caller's zero-filled buffer of kNationEcAnswerBytes, into
 * which the library writes its JSON answer with a terminating NUL. The result
 * is the library's own NUL-terminated result-code text ("0" on success),
 * valid until the next call: copy it at once. */
#pragma once

#include "platform/calling_convention.h"

#ifdef __cplusplus
extern "C" {
#endif

enum { kNationEcAnswerBytes = 1024 };

typedef const char*(VUSK_STDCALL* NationEcTrans_fn)(const char* address, const char* request, char* answer);

#ifdef __cplusplus
}
#endif
