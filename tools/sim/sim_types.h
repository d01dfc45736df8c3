#pragma once
// What the simulator's services see and answer. Texts are bytes as they travel
// on the wire (UTF-8 bodies, GBK inside the compressed sbiz answers).
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vusk::sim {

struct FormPart {
    std::string name;
    std::string filename;
    std::string contentType;
    std::string content;
};

struct SimRequest {
    std::string method;
    std::string path;
    std::string query;  // the raw text after "?", without it
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;              // empty for multipart requests: see parts
    std::vector<FormPart> parts;   // multipart/form-data parts in order

    // Value of the first header of that name (any letter case), "" when absent.
    std::string header(std::string_view name) const;
    const FormPart* part(std::string_view name) const;
};

struct SimResponse {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
};

using RouteHandler = std::function<void(const SimRequest&, SimResponse&)>;

}  // namespace vusk::sim
