// vusk-sim: the outside services of the library on 127.0.0.1 until SIGINT or
// SIGTERM. "--port 0" picks a free port; the first line on stdout always
// names the address ("listening on 127.0.0.1:PORT").
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "simulator.h"

namespace {

const char kUsage[] =
    "usage: vusk-sim [options]\n"
    "  --port N             port on 127.0.0.1 (default 0: a free port)\n"
    "  --namespace URI      target namespace of the service (default http://facade.frontendsettle.qorvan.com/)\n"
    "  --soap-action TEXT   the sbiz action the description names (default empty)\n"
    "  --replies DIR        sbiz answers: DIR/CODE.xml (reply MessageXml) and DIR/CODE.fault (fault text)\n"
    "  --fault CODE=TEXT    answer transaction CODE with a SOAP fault (repeatable)\n"
    "  --answer PATH=FILE   answer PATH with the bytes of FILE, status 200 (repeatable)\n"
    "  --uploads DIR        also keep uploaded files under DIR\n"
    "  --invoices DIR       invoice answers: DIR/AKC190.json for the settlement AKC190\n"
    "  --record FILE        append every request to FILE as one JSON line\n"
    "  --no-bussid-check    accept any bussid\n"
    "  --face-verdict CERTNO=pass|fail|pending:N\n"
    "                       the remote face check's verdict for an identity number (default pass;\n"
    "                       pending:N: N pending polls after the request, then pass; repeatable)\n"
    "  --face-detection match|mismatch\n"
    "                       the camera check's answer to a good picture (default match)\n";

bool splitPair(const std::string& text, std::string& key, std::string& value) {
    size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    key = text.substr(0, eq);
    value = text.substr(eq + 1);
    return true;
}

std::string contentTypeFor(const std::string& file) {
    auto endsWith = [&](const char* ext) {
        std::string e = ext;
        return file.size() >= e.size() && file.compare(file.size() - e.size(), e.size(), e) == 0;
    };
    if (endsWith(".json")) return "application/json";
    if (endsWith(".xml")) return "text/xml; charset=utf-8";
    if (endsWith(".html")) return "text/html; charset=utf-8";
    return "text/plain; charset=utf-8";
}

int fail(const std::string& message) {
    std::cerr << "vusk-sim: " << message << "\n" << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    vusk::sim::SimOptions options;
    std::vector<std::pair<std::string, std::string>> faults, answers;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        const std::string* v = nullptr;
        std::string key, text;
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (a == "--no-bussid-check") {
            options.checkBussid = false;
        } else if (a == "--port" && (v = value())) {
            char* end = nullptr;
            long port = std::strtol(v->c_str(), &end, 10);
            if (*end || port < 0 || port > 65535) return fail("bad port " + *v);
            options.port = static_cast<int>(port);
        } else if (a == "--namespace" && (v = value())) {
            options.serviceNamespace = *v;
        } else if (a == "--soap-action" && (v = value())) {
            options.soapAction = *v;
        } else if (a == "--replies" && (v = value())) {
            options.replyFolder = *v;
        } else if (a == "--uploads" && (v = value())) {
            options.uploadFolder = *v;
        } else if (a == "--invoices" && (v = value())) {
            options.invoiceFolder = *v;
        } else if (a == "--record" && (v = value())) {
            options.recordFile = *v;
        } else if (a == "--fault" && (v = value()) && splitPair(*v, key, text)) {
            faults.emplace_back(key, text);
        } else if (a == "--answer" && (v = value()) && splitPair(*v, key, text)) {
            answers.emplace_back(key, text);
        } else if (a == "--face-verdict" && (v = value()) && splitPair(*v, key, text)) {
            const auto verdict = vusk::sim::parseFaceVerdict(text);
            if (!verdict) return fail("bad face verdict " + text);
            options.face.verdicts[key] = *verdict;
        } else if (a == "--face-detection" && (v = value()) && (*v == "match" || *v == "mismatch")) {
            options.face.mismatch = *v == "mismatch";
        } else {
            return fail("bad argument " + a);
        }
    }

    // Block the stop signals before any thread starts so that only sigwait sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        vusk::sim::Simulator sim(options);
        for (const auto& [code, faultText] : faults) sim.service<vusk::sim::SbizBackEnd>().setFault(code, faultText);
        for (const auto& [path, file] : answers) {
            std::ifstream in(file, std::ios::binary);
            if (!in) return fail("cannot read " + file);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            sim.setAnswer(path, {200, contentTypeFor(file), bytes.str()});
        }
        sim.start();
        std::cout << "listening on 127.0.0.1:" << sim.port() << std::endl;
        int signal = 0;
        sigwait(&stopSignals, &signal);
        sim.stop();
    } catch (const std::exception& e) {
        std::cerr << "vusk-sim: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
