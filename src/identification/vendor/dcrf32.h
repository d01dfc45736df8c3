/* dcrf32.dll, the resident identity-card reader, loaded as libdcrf32.so. Our
 * own declarations of the entries the library calls. All stdcall.
 *
 * dc_init(port, baud) opens the reader and gives a device handle (negative on
 * failure); dc_find_i_d and dc_start_i_d take the device handle, the second
 * giving an identity-data handle (negative: no card); the queries take the
 * identity-data handle and return the reader's own NUL-terminated GBK text,
 * valid until the next call: copy it at once; dc_i_d_query_photo_file writes
 * the photo to `path` (a native path); dc_end_i_d ends the card session and
 * dc_exit closes the reader. Negative results are failures. */
#pragma once

#include "platform/calling_convention.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef int(VUSK_STDCALL* dc_init_fn)(int port, int baud);
typedef int(VUSK_STDCALL* dc_exit_fn)(int device);
typedef int(VUSK_STDCALL* dc_find_i_d_fn)(int device);
typedef int(VUSK_STDCALL* dc_start_i_d_fn)(int device);
typedef const char*(VUSK_STDCALL* dc_i_d_query_fn)(int identity);
typedef int(VUSK_STDCALL* dc_i_d_query_photo_file_fn)(int identity, const char* path);
typedef int(VUSK_STDCALL* dc_end_i_d_fn)(int identity);

#ifdef __cplusplus
}
#endif
