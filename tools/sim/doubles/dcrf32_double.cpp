// Double of the identity-card reader dcrf32.dll. A query answers its
// script's text; the photo entry writes its script's file= bytes to the path.
#include "doubles/double_entry.h"

using vusk::sim::library_double::Call;

// These device calls write nothing back to their caller, so a script steers them by code= alone;
// with no matching line they return 0.
VUSK_DOUBLE_EXPORT int VUSK_STDCALL dc_init(int port, int baud) { return Call("dc_init").arg(port).arg(baud).returnCode(); }
VUSK_DOUBLE_EXPORT int VUSK_STDCALL dc_exit(int device) { return Call("dc_exit").arg(device).returnCode(); }
VUSK_DOUBLE_EXPORT int VUSK_STDCALL dc_find_i_d(int device) { return Call("dc_find_i_d").arg(device).returnCode(); }
VUSK_DOUBLE_EXPORT int VUSK_STDCALL dc_start_i_d(int device) { return Call("dc_start_i_d").arg(device).returnCode(); }
// #name turns the macro's argument into the entry text, so the exported symbol and the name used
// in the log and the script can't drift apart.
#define QUERY(name) \
    VUSK_DOUBLE_EXPORT const char* VUSK_STDCALL name(int identity) { return Call(#name).arg(identity).returnText(); }
QUERY(dc_i_d_query_name)
QUERY(dc_i_d_query_id_number)
QUERY(dc_i_d_query_sex)
QUERY(dc_i_d_query_birth)
QUERY(dc_i_d_query_address)
QUERY(dc_i_d_query_department)
QUERY(dc_i_d_query_expire_day)
QUERY(dc_i_d_query_nation)
VUSK_DOUBLE_EXPORT int VUSK_STDCALL dc_i_d_query_photo_file(int identity, const char* path) {
    // The path is the one text argument here, so returnCode() picks it as the target of file=. A
    // null path is logged as null and nothing is written.
    return Call("dc_i_d_query_photo_file").arg(identity).arg(path).returnCode();
}
VUSK_DOUBLE_EXPORT int VUSK_STDCALL dc_end_i_d(int identity) { return Call("dc_end_i_d").arg(identity).returnCode(); }
