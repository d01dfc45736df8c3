#pragma once
// Gives the day-file logger a host folder of its own under a test's root,
// with "log4me.ini" switching error lines on, and reads the lines back.
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "backend/log4me.h"
#include "support/temp_root.h"

namespace vusk::test {

class DayFileLog {
public:
    explicit DayFileLog(std::filesystem::path hostFolder) : host_(std::move(hostFolder)) {
        writeFile(host_ / "log4me.ini", "[log4me]\r\nlevel=error\r\n");
        backend::setLog4meHostFolderForTesting(host_.string() + "/");
        backend::Log4meStartup();
    }
    ~DayFileLog() {
        backend::Log4meShutdown();
        backend::setLog4meHostFolderForTesting("");
    }
    DayFileLog(const DayFileLog&) = delete;
    DayFileLog& operator=(const DayFileLog&) = delete;

    // Every line of every day file, without its time ("error:..." and the CR).
    std::vector<std::string> lines() const {
        std::vector<std::string> lines;
        if (!std::filesystem::exists(host_ / "logs")) return lines;
        for (const auto& entry : std::filesystem::directory_iterator(host_ / "logs")) {
            std::istringstream in(readFile(entry.path()));
            std::string line;
            std::getline(in, line);  // header
            while (std::getline(in, line)) lines.push_back(line.substr(13));
        }
        return lines;
    }
    // Starts over with no day file.
    void clear() {
        backend::Log4meShutdown();
        std::filesystem::remove_all(host_ / "logs");
        backend::Log4meStartup();
    }

private:
    std::filesystem::path host_;
};

}  // namespace vusk::test
