#pragma once
// The transaction log: one record per request and per reply, laid out by
// TSettings.LogFolder and TSettings.LogMode (mode "-1" writes nothing).
// Writers in every process take turns through the named lock "saveLog".
#include <string>
#include <string_view>

#include "platform/datetime.h"

namespace vusk::core {

// Writes one record. `direction` "0" is a request, anything else a reply
// (which also carries the elapsed seconds since `start`). Only the part of
// `hid` before its first bar is used. hid, ip, business type and serial
// become folder and file names: a "..", "\", "/", ":" or control byte in
// them is replaced by "_" so that no record lands outside the log root.
// REQUIRES: settings loaded by the current call.
// Throws vusk::Error with the system's text when the folder or file cannot be
// made or written.
void SaveTransLog(std::string_view serial, std::string_view direction, std::string_view hid,
                  std::string_view ip, std::string_view bizType, std::string_view text,
                  platform::TDateTime start);

// One name component made safe for the log's folders and files (GBK-aware):
// "..", "\", "/", ":", control bytes and a lead byte without its trail byte
// become "_"; a component that is then empty, "." or still holds a "\" or
// "/" byte (a trail byte) is "_" as a whole.
std::string safeLogNameComponent(std::string_view value);

// The record text exactly as written (without the file), for `now`.
std::string formatTransLogRecord(std::string_view serial, std::string_view direction, std::string_view bizType,
                                 std::string_view text, platform::TDateTime start, platform::TDateTime now);

}  // namespace vusk::core
