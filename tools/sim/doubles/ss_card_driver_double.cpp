// Double of the card driver SSCardDriver.dll. Built WITHOUT_VERIFY_PIN it
// lacks iVerifyPIN.
#include "doubles/double_entry.h"

using vusk::sim::library_double::Call;

// The answer buffer isn't passed to arg(), so the log shows only the card type; the buffer is
// filled from out=.
VUSK_DOUBLE_EXPORT int VUSK_STDCALL iReadCardBas(int cardType, char* answer) {
    return Call("iReadCardBas").arg(cardType).returnCode(answer);
}
// Each step is an entry of its own, with its own call numbers and script lines.
VUSK_DOUBLE_EXPORT int VUSK_STDCALL iReadCardBas_HSM_Step1(int cardType, char* answer) {
    return Call("iReadCardBas_HSM_Step1").arg(cardType).returnCode(answer);
}
VUSK_DOUBLE_EXPORT int VUSK_STDCALL iReadCardBas_HSM_Step2(const char* input, char* answer) {
    return Call("iReadCardBas_HSM_Step2").arg(input).returnCode(answer);
}
#ifndef WITHOUT_VERIFY_PIN
// When this is compiled out the symbol is absent, so looking it up by name fails.
VUSK_DOUBLE_EXPORT int VUSK_STDCALL iVerifyPIN(int cardType, char* answer) {
    return Call("iVerifyPIN").arg(cardType).returnCode(answer);
}
#endif
VUSK_DOUBLE_EXPORT int VUSK_STDCALL iChangePIN(int cardType, char* answer) {
    return Call("iChangePIN").arg(cardType).returnCode(answer);
}
// The code is logged as a quoted text, or as null for a null pointer.
VUSK_DOUBLE_EXPORT int VUSK_STDCALL iReadQRInfoBas(const char* qrCode, char* answer) {
    return Call("iReadQRInfoBas").arg(qrCode).returnCode(answer);
}
