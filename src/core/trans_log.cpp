/*
 * Appends one request or reply record to a text file whose path depends on the log mode.
 * SaveTransLog takes mode and root from the settings group, cleans the four names it was given,
 * and has logTarget join them into a folder and a file. It then creates the folder if it is
 * missing, formats the record and appends it under the named lock. Only the path uses the cleaned
 * names; the record itself carries serial and business type as they were passed in.
 */
#include "core/trans_log.h"

#include "core/settings.h"
#include "platform/encoding.h"
#include "platform/error.h"
#include "platform/file.h"
#include "platform/gbk_text.h"
#include "platform/named_lock.h"
#include "platform/winpath.h"

namespace vusk::core {
namespace {

constexpr char kLockName[] = "saveLog";
// Milliseconds: a call can be held up here for as long as 30 seconds before its record is written.
constexpr int kLockWaitMs = 30000;
constexpr char kLineEnd[] = "\r\n";

// Pads a GBK label with blanks so that the value starts at byte 16.
std::string label(std::string_view gbkLabel) {
    std::string line(gbkLabel);
    // The nine bytes of the time label get six blanks to reach 15. A label of 15 bytes or more
    // stays whole and the value follows it directly.
    if (line.size() < 15) line.append(15 - line.size(), ' ');
    return line;
}

// `folder` is what must exist before the append; `file` is a full path, not a name relative to
// `folder`.
struct LogTarget {
    std::string folder;
    std::string file;
};

// With root R, hid H, ip P, type T, serial S and date D, mode "0" gives the file R\H\P\D\T-S.txt,
// "1" gives R\H\P\D.txt, "2" gives R\H\D.txt and any other text gives R\HT-D.txt. The names are
// joined as they are, so they must already be cleaned.
LogTarget logTarget(const std::string& mode, const std::string& root, const std::string& hid,
                    const std::string& ip, const std::string& bizType, const std::string& serial,
                    const std::string& date) {
    const std::string hidFolder = root + "\\" + hid;
    if (mode == "0") {
        const std::string folder = hidFolder + "\\" + ip + "\\" + date;
        return {folder, folder + "\\" + bizType + "-" + serial + ".txt"};
    }
    if (mode == "1") {
        const std::string folder = hidFolder + "\\" + ip;
        return {folder, folder + "\\" + date + ".txt"};
    }
    if (mode == "2") return {hidFolder, hidFolder + "\\" + date + ".txt"};
    return {hidFolder, root + "\\" + hid + bizType + "-" + date + ".txt"};
}

}  // namespace

std::string safeLogNameComponent(std::string_view value) {
    std::string safe;
    safe.reserve(value.size());
    for (std::size_t i = 0; i < value.size();) {
        const std::size_t length = platform::gbk::charLength(value, i);
        if (length == 2) {
            // Copied whole, because changing only a trail byte that equals a separator would tear
            // the character apart; the check after the loop deals with that case.
            safe.append(value.substr(i, 2));
        } else {
            const unsigned char c = static_cast<unsigned char>(value[i]);
            // Two dots become one "_" and both are consumed, so "a..b" gives "a_b" and "..." gives
            // "_.".
            if (c == '.' && i + 1 < value.size() && value[i + 1] == '.') {
                safe += '_';
                i += 2;
                continue;
            }
            // A lead byte without its trail byte would pair with the separator
            // that follows it in the path.
            const bool unsafe = c < 0x20 || c == 0x7F || c == '\\' || c == '/' || c == ':' ||
                                platform::gbk::isLeadByte(c);
            safe += unsafe ? '_' : static_cast<char>(c);
        }
        i += length;
    }
    // A trail byte can still be a separator's byte, and "." names the folder
    // it stands in: such a component, and an empty one, is one "_".
    if (safe.empty() || safe == "." || safe.find_first_of("\\/") != std::string::npos) return "_";
    return safe;
}

std::string formatTransLogRecord(std::string_view serial, std::string_view direction, std::string_view bizType,
                                 std::string_view text, platform::TDateTime start, platform::TDateTime now) {
    const bool request = direction == "0";
    std::string record;
    // The text at the end of a record gets no line end of its own, so these two finish the
    // previous record's last line and leave a blank one between records.
    record.append(kLineEnd).append(kLineEnd);
    record.append(request ? VUSK_GBK("医疗机构交易申请") : VUSK_GBK("医疗机构交易返回")).append(kLineEnd);
    record.append(label(VUSK_GBK("通讯时间:"))).append(platform::formatDateTime("hh:nn:ss", now)).append(kLineEnd);
    record.append(label(VUSK_GBK("交易码:"))).append(bizType).append(kLineEnd);
    record.append(label(VUSK_GBK("交易序号:"))).append(serial).append(kLineEnd);
    if (request) {
        record.append(VUSK_GBK("交易发起:")).append("    ").append(kLineEnd);
    } else {
        const platform::DateTimeParts elapsed = platform::decodeDateTime(now - start);
        // Fractions of a second are left out: 1 hour, 2 minutes and 3 seconds give 3600 + 120 + 3
        // = 3723.
        const int seconds = elapsed.hour * 3600 + elapsed.minute * 60 + elapsed.second;
        record.append(VUSK_GBK("交易返回:")).append("    ").append(kLineEnd);
        record.append(label(VUSK_GBK("运行时间:"))).append(std::to_string(seconds)).append(kLineEnd);
    }
    record.append(text);
    return record;
}

void SaveTransLog(std::string_view serial, std::string_view direction, std::string_view hid,
                  std::string_view ip, std::string_view bizType, std::string_view text,
                  platform::TDateTime start) {
    const TSettings& s = settings();
    const std::string institution = platform::gbk::before(hid, '|');
    // Read once, so that the date in the path and the time in the record belong to the same moment
    // even around midnight. It is taken before the wait for the lock, so neighbouring records can
    // be slightly out of time order.
    const platform::TDateTime now = platform::nowDateTime();
    const std::string date = platform::formatDateTime("yyyymmdd", now);
    if (s.LogMode == "-1") return;

    const LogTarget target =
        logTarget(s.LogMode, s.LogFolder, safeLogNameComponent(institution), safeLogNameComponent(ip),
                  safeLogNameComponent(bizType), safeLogNameComponent(serial), date);
    if (!platform::directoryExists(target.folder) && !platform::makeDirectories(target.folder))
        throw Error("Unable to create directory " + target.folder);

    // Built before the lock is requested, so that other writers wait only for the append.
    const std::string record = formatTransLogRecord(serial, direction, bizType, text, start, now);
    // Whatever the wait gives, the record is written: a writer that died
    // holding the lock must not silence the log for good.
    platform::NamedLock lock(kLockName, kLockWaitMs);
    platform::appendFile(target.file, record);
}

}  // namespace vusk::core
