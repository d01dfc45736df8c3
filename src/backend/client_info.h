#pragma once
// ClientInfo: who is calling the back end, sent as arg4 of every sbiz call.
// Six JSON string members set in the order dllver, seed, bussid, exename,
// exesize, ip and written by the compact hash-ordered writer, which puts them
// as exesize, exename, dllver, bussid, ip, seed. GBK text.
#include <string>

namespace vusk::backend {

// From the process: ComponentVersion, the seed and bussid of the last settings
// load, the host executable and its size, the workstation's address.
std::string MakeClientInfo();

// The same from given facts: `exeNativePath` is the host executable as the
// operating system names it; its size is "-1" when the file cannot be found.
std::string MakeClientInfo(const std::string& seed, const std::string& bussid, const std::string& exeNativePath,
                           const std::string& ip);

}  // namespace vusk::backend
