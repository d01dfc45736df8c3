/* SSCardDriver.dll, the social-security card reader's driver, loaded as
 * libSSCardDriver.so. Our own declarations of the entries the library calls.
 *
 * Every entry is stdcall and returns a 32-bit result. `answer` is the
 * caller's buffer, zero-filled, of kSsCardAnswerBytes (kSsCardQrAnswerBytes
 * for the QR look-up of a scanned electronic card); the driver writes one
 * NUL-terminated GBK text into it and must leave room for the NUL. Texts
 * passed in are NUL-terminated GBK. */
#pragma once

#include "platform/calling_convention.h"

#ifdef __cplusplus
extern "C" {
#endif

enum { kSsCardAnswerBytes = 1024, kSsCardQrAnswerBytes = 2048 };

/* 0 and above: the card's eleven bar-separated items; below 0 the error text.
 * -2201, -2202, -2203, -27272 and -24 ask for the two-step read, -13 and -111
 * for the QR fallback. `cardType` is 8. */
typedef int(VUSK_STDCALL* iReadCardBas_fn)(int cardType, char* answer);
/* 0: the step-one output for the authentication system. `cardType` is 1. */
typedef int(VUSK_STDCALL* iReadCardBas_HSM_Step1_fn)(int cardType, char* answer);
/* 0: the eleven items, unlocked by the authentication data in `input`. */
typedef int(VUSK_STDCALL* iReadCardBas_HSM_Step2_fn)(const char* input, char* answer);
/* The holder types the PIN on the reader's own pad. 0: correct. */
typedef int(VUSK_STDCALL* iVerifyPIN_fn)(int cardType, char* answer);
/* The holder changes the PIN on the reader's own pad. 0: changed. */
typedef int(VUSK_STDCALL* iChangePIN_fn)(int cardType, char* answer);
/* 12 (also 1): the eleven items of the electronic card `qrCode` names. */
typedef int(VUSK_STDCALL* iReadQRInfoBas_fn)(const char* qrCode, char* answer);

#ifdef __cplusplus
}
#endif
