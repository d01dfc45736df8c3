#pragma once
// The inside of a shared-library double: each exported entry records its
// call with its arguments in "<library file>.calls" and answers from
// "<library file>.script" (script_format.h), so one double serves every
// test. A double is a MODULE built with vusk_library_double() (CMake); its
// entries read, for example:
//
//   VUSK_DOUBLE_EXPORT int VUSK_STDCALL iReadCardBas(int port, char* answer) {
//       return Call("iReadCardBas").arg(port).returnCode(answer);
//   }
//   VUSK_DOUBLE_EXPORT const char* VUSK_STDCALL NationEcTrans(const char* url, const char* in, char* answer) {
//       return Call("NationEcTrans").arg(url).arg(in).returnText(answer);
//   }
//
// The files are found beside the double's own file, so a double copied into
// a test's emulated system folder is driven from there.
#include <string>
#include <vector>

#include "doubles/script_format.h"
#include "platform/calling_convention.h"

#define VUSK_DOUBLE_EXPORT extern "C" __attribute__((visibility("default")))

namespace vusk::sim::library_double {

class Call {
public:
    explicit Call(const char* entry);
    Call& arg(long value);
    Call& arg(const char* text);  // a null pointer is recorded as null

    // Records the call and carries out its answer: `out=` into `answer` (when
    // given), `file=` into the file named by the last text argument. Then:
    int returnCode(char* answer = nullptr);
    // The text stays valid until the entry is called again.
    const char* returnText(char* answer = nullptr);

private:
    const ScriptedAnswer& record();

    RecordedCall call_;
    ScriptedAnswer answer_;
};

}  // namespace vusk::sim::library_double
