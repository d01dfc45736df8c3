// The E1 recorder against a plain sqlite3 loop inserting the same rows, and
// the F1 audit of a 1,000-line visit, on a store of 10,000 registrations and
// 100,000 fee lines. Run a Release build:
//   bench_interceptor --benchmark_min_time=2
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/settings.h"
#include "interceptor/intercept.h"
#include "interceptor/monitoring_store.h"
#include "interceptor/store_schema.h"
#include "interceptor/value_forms.h"
#include "messages/message_xml.h"
#include "platform/winpath.h"

namespace {

using namespace vusk;

constexpr int kRegistrations = 10000;
constexpr int kStoredLines = 100000;
constexpr int kLinesPerRequest = 1000;

std::string element(const std::string& name, const std::string& value) {
    return "<" + name + ">" + value + "</" + name + ">";
}

std::string lineXml(int n) {
    const std::string id = std::to_string(n);
    return "<DETAIL>" + element("MXLSH", id) + element("XMBJ", n % 3 == 0 ? "1" : "2") +
           element("YBXMDM", "X" + id) + element("BBH", "v2") + element("SFRQ", "20240305101500") +
           element("FYDJ", "12.5") + element("FYSL", std::to_string(1 + n % 7)) +
           element("FYJE", std::to_string(12.5 * (1 + n % 7))) + element("YBZFXD", "z") + element("CYFFBZ", "0") +
           element("YSDM", "D042") + element("KSDM", "12") + element("CFZXTS", "3") + element("WCFBZ", "0") +
           element("CGPCH", "C1") + element("JZFBZ", "0") + element("CZYXM", "op") + element("CZRQ", "20240306") +
           element("TFBZ", "0") + element("OLDMXLSH", "") + element("PRV1", "a") + element("PRV2", "b") +
           element("PRV3", "c") + "</DETAIL>";
}

std::string e1Xml(const std::string& yblsh, int firstLine) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"GBK\"?><DATA><HEAD><VER>1.0</VER><APP>E1</APP></HEAD><MSG><HEAD>" +
                      element("YLJGDM", "H0001") + element("YYLSH", "MZ" + yblsh) + element("YBLSH", yblsh) + "</HEAD>";
    for (int i = 0; i < kLinesPerRequest; ++i) xml += lineXml(firstLine + i);
    return xml + "</MSG></DATA>";
}

const std::string kE1Reply =
    "<?xml version=\"1.0\" encoding=\"GBK\"?><DATA><HEAD><ErrCode>0</ErrCode></HEAD><MSG><HEAD></HEAD></MSG></DATA>";

// One emulated root and one store for the whole run, filled once.
class Store {
public:
    Store() {
        std::string folder = (std::filesystem::temp_directory_path() / "vusk-bench-XXXXXX").string();
        if (!mkdtemp(folder.data())) throw std::runtime_error("mkdtemp failed");
        root_ = folder;
        setenv("VUSK_WINROOT", folder.c_str(), 1);
        core::mutableSettingsForTesting().MonitorSwitch = true;
        fill();
    }
    ~Store() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    std::filesystem::path file() const { return platform::toNativePath(interceptor::InterceptorDbPath()); }

private:
    void fill() {
        using namespace interceptor;
        SqliteDatabase db = openInterceptorDb();
        const std::string kc21 = InterceptorTableName("KC21");
        const std::string kc22 = InterceptorTableName("KC22");
        db.execute(Kc21CreateSql(kc21));
        db.execute(Kc21IndexSql(kc21));
        db.execute(Kc22CreateSql(kc22));
        db.execute(Kc22IndexSql(kc22));
        db.beginTransaction();
        for (int i = 0; i < kRegistrations; ++i) {
            messages::TD1InBean request;
            request.MSG.HEAD.YYLSH = "MZ" + std::to_string(i);
            request.MSG.HEAD.SFZH = "110101199003071234";
            request.MSG.HEAD.RYXM = "name";
            request.MSG.HEAD.BZBM = "A01,B02";
            request.MSG.HEAD.RYRQ = 45356;
            request.MSG.HEAD.KSDM = 12;
            messages::TD1OutBean reply;
            reply.MSG.HEAD.YBLSH = "YB" + std::to_string(i);
            std::string message;
            if (InsertRegistration(db, kc21, request, reply, message) != 1) throw std::runtime_error(message);
        }
        db.commit();
        for (int visit = 0; visit < kStoredLines / kLinesPerRequest; ++visit) {
            messages::TE1InBean request;
            messages::XmlToBean(e1Xml("YB" + std::to_string(visit), 0), request);
            db.beginTransaction();
            InsertFeeDetails(db, kc22, request);
            db.commit();
        }
    }
    std::filesystem::path root_;
};

Store& store() {
    static Store instance;
    return instance;
}

void BM_E1ThroughIntercept(benchmark::State& state) {
    Store& s = store();
    (void)s;
    int visit = 5000;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string request = e1Xml("YB" + std::to_string(visit++), 0);
        std::string reply = kE1Reply, message;
        state.ResumeTiming();
        if (interceptor::Intercept("H0001", "E1", "", request, reply, message) != 1)
            state.SkipWithError("E1 failed");
    }
    state.SetItemsProcessed(state.iterations() * kLinesPerRequest);
}
BENCHMARK(BM_E1ThroughIntercept)->Unit(benchmark::kMillisecond);

// The parts of one E1: reading its message text, and storing its lines.
void BM_E1ReadMessage(benchmark::State& state) {
    const std::string request = e1Xml("YB1", 0);
    for (auto _ : state) {
        messages::TE1InBean bean;
        messages::XmlToBean(request, bean);
        benchmark::DoNotOptimize(bean.MSG.DETAIL.count());
    }
}
BENCHMARK(BM_E1ReadMessage)->Unit(benchmark::kMillisecond);

void BM_E1InsertFeeDetails(benchmark::State& state) {
    Store& s = store();
    (void)s;
    const std::string table = interceptor::InterceptorTableName("KC22");
    int visit = 9000;
    for (auto _ : state) {
        state.PauseTiming();
        messages::TE1InBean request;
        messages::XmlToBean(e1Xml("YB" + std::to_string(visit++), 0), request);
        state.ResumeTiming();
        interceptor::SqliteDatabase db = interceptor::openInterceptorDb();
        db.beginTransaction();
        interceptor::InsertFeeDetails(db, table, request);
        db.commit();
    }
}
BENCHMARK(BM_E1InsertFeeDetails)->Unit(benchmark::kMillisecond);

// The same rows and value forms, bound by one prepared statement in one transaction.
void BM_PlainSqliteLoop(benchmark::State& state) {
    Store& s = store();
    const std::string table = interceptor::InterceptorTableName("KC22");
    const std::string sql = "insert into " + table +
                            " (YYLSH,YBLSH,MXLSH,XMBJ,YBXMDM,BBH,SFRQ,FYDJ,FYSL,FYJE,YBZFXD,CYFFBZ,YSDM,KSDM,CFZXTS,"
                            "WCFBZ,CGPCH,JZFBZ,CZYXM,CZRQ,TFBZ,OLDMXLSH,PRV1,PRV2,PRV3) Values "
                            "(?,?,?,?,?,?,datetime(?),?,?,?,?,?,?,?,?,?,?,?,?,datetime(?),?,?,?,?,?)";
    int visit = 8000;
    for (auto _ : state) {
        const std::string yblsh = "YB" + std::to_string(visit++);
        const std::string yylsh = "MZ" + yblsh;
        sqlite3* db = nullptr;
        sqlite3_open_v2(s.file().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &insert, nullptr);
        for (int n = 0; n < kLinesPerRequest; ++n) {
            const std::string id = std::to_string(n);
            const std::string values[25] = {yylsh,
                                            yblsh,
                                            id,
                                            n % 3 == 0 ? "1" : "2",
                                            "X" + id,
                                            "v2",
                                            "2024-03-05",
                                            "12.5",
                                            std::to_string(1 + n % 7),
                                            interceptor::formatStoredNumber(12.5 * (1 + n % 7)),
                                            "z", "0", "D042", "12", "3", "0", "C1", "0", "op",
                                            "2024-03-06", "0", "", "a", "b", "c"};
            for (int i = 0; i < 25; ++i)
                sqlite3_bind_text(insert, i + 1, values[i].c_str(), static_cast<int>(values[i].size()), SQLITE_TRANSIENT);
            if (sqlite3_step(insert) != SQLITE_DONE) state.SkipWithError("insert failed");
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    state.SetItemsProcessed(state.iterations() * kLinesPerRequest);
}
BENCHMARK(BM_PlainSqliteLoop)->Unit(benchmark::kMillisecond);

// The audit of a visit of 1,000 stored lines, posted to a loopback server.
void BM_F1Audit(benchmark::State& state) {
    Store& s = store();
    (void)s;
    httplib::Server server;
    std::atomic<size_t> received{0};
    server.Post("/his/realcheck/audit", [&](const httplib::Request& request, httplib::Response& response) {
        received += request.body.size();
        response.set_content("{}", "application/json");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread listener([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
    core::mutableSettingsForTesting().MonitorAddress = "http://127.0.0.1:" + std::to_string(port) + "/his/realcheck/audit";

    const std::string request =
        "<?xml version=\"1.0\" encoding=\"GBK\"?><DATA><HEAD><APP>F1</APP></HEAD><MSG><HEAD><YYLSH>MZYB7</YYLSH>"
        "<YBLSH>YB7</YBLSH><CZYXM>op</CZYXM></HEAD></MSG></DATA>";
    for (auto _ : state) {
        std::string reply, message;
        interceptor::Intercept("H0001", "F1", "", request, reply, message);
    }
    server.stop();
    listener.join();
    if (received == 0) state.SkipWithError("nothing was posted");
    state.counters["body_bytes"] = static_cast<double>(received) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_F1Audit)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
