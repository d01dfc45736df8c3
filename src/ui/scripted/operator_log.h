#pragma once
// The operator log: when VUSK_OPERATOR_LOG names a file (a native path), the
// scripted operator appends one UTF-8 JSON line per dialog record:
//   {"time":"2024-03-07 09:05:03.007","kind":"message",
//    "request":{"text":"...","caption":"...","buttons":"ok","icon":"none"},"answer":"ok"}
// so that a run through the exports shows what the operator saw.
#include <string>
#include <string_view>
#include <vector>

namespace vusk::ui {

// The members of one JSON object, in the order they are added.
class LogFields {
public:
    void text(std::string_view name, std::string_view gbk);  // written as UTF-8
    void flag(std::string_view name, bool value);
    void object(std::string_view name, const LogFields& fields);
    void number(std::string_view name, long long value);
    void texts(std::string_view name, const std::vector<std::string>& gbk);  // an array of texts
    void objects(std::string_view name, const std::vector<LogFields>& items);  // an array of objects
    std::string json() const;  // {...}

private:
    void name(std::string_view name);
    std::string members_;
};

// Appends `line` and a line break to the file VUSK_OPERATOR_LOG names; nothing
// when it is unset or empty. Throws vusk::Error when the file cannot be written.
void appendOperatorLog(std::string_view line);

}  // namespace vusk::ui
