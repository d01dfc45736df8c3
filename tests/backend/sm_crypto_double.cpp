// Double of the SM4 cipher library: the four entries the loader looks up,
// each recording a call should one ever come. Built WITHOUT_CBC it lacks the
// two CBC entries.
#include "doubles/double_entry.h"

using vusk::sim::library_double::Call;

VUSK_DOUBLE_EXPORT void VUSK_STDCALL sm4EcbDecryptToText() { Call("sm4EcbDecryptToText").returnCode(); }
VUSK_DOUBLE_EXPORT void VUSK_STDCALL sm4EcbEncryptFromText() { Call("sm4EcbEncryptFromText").returnCode(); }
#ifndef WITHOUT_CBC
VUSK_DOUBLE_EXPORT void VUSK_STDCALL sm4CbcDecryptToText() { Call("sm4CbcDecryptToText").returnCode(); }
VUSK_DOUBLE_EXPORT void VUSK_STDCALL sm4CbcEncryptFromText() { Call("sm4CbcEncryptFromText").returnCode(); }
#endif
