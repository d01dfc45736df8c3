// Double of the voucher library NationECCode.dll. FILE_VERSION gives its
// FileVersion (none when undefined); built WITHOUT_ENTRY it lacks
// NationEcTrans. The call log counts its calls since it was loaded.
#include "doubles/double_entry.h"

using vusk::sim::library_double::Call;

#ifdef FILE_VERSION
VUSK_DOUBLE_EXPORT const char* vusk_file_version() { return FILE_VERSION; }
#endif

#ifndef WITHOUT_ENTRY
VUSK_DOUBLE_EXPORT const char* VUSK_STDCALL NationEcTrans(const char* address, const char* request, char* answer) {
    return Call("NationEcTrans").arg(address).arg(request).returnText(answer);
}
#endif
