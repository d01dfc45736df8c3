/*
 * The calling convention of the library's exports and of the vendor
 * libraries' entries: stdcall on Windows (the callee removes its arguments,
 * as 32-bit hosts and vendor DLLs expect), the platform's own elsewhere.
 * Plain C, so that the public header vusk.h can include it.
 */
#ifndef VUSK_PLATFORM_CALLING_CONVENTION_H
#define VUSK_PLATFORM_CALLING_CONVENTION_H

#if defined(_WIN32)
#define VUSK_STDCALL __stdcall
#else
#define VUSK_STDCALL
#endif

#endif /* VUSK_PLATFORM_CALLING_CONVENTION_H */
