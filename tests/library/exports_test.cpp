// The exports as a host sees them: libvusk.so loaded with dlopen.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "backend/base64.h"
#include "platform/encoding.h"
#include "support/settings_file.h"
#include "support/temp_root.h"

namespace {

using vusk::platform::utf8ToGbk;

using Invoke = void (*)(const char* const*, char* const*);
using QorvanInvoke = void (*)(const char*, char*);
using NodeInvoke = void (*)(const char*, char* const*);

class Library {
public:
    Library() : handle_(dlopen(VUSK_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL)) {
        if (!handle_) error_ = dlerror();
    }
    // Kept loaded for the process, as hosts do: Qt 6 Widgets leaves a small
    // allocation behind when it is unloaded, which the leak checker reports.
    void* symbol(const char* name) const { return handle_ ? dlsym(handle_, name) : nullptr; }
    bool loaded() const { return handle_ != nullptr; }
    const std::string& error() const { return error_; }

private:
    void* handle_;
    std::string error_;
};

const Library& library() {
    static const Library lib;
    return lib;
}

class ExportsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(library().loaded()) << library().error();
        invoke_ = reinterpret_cast<Invoke>(library().symbol("invoke"));
        qorvan_ = reinterpret_cast<QorvanInvoke>(library().symbol("qorvan_invoke"));
        node_ = reinterpret_cast<NodeInvoke>(library().symbol("node_invoke"));
        nodeAddon_ = reinterpret_cast<NodeInvoke>(library().symbol("nodeaddon_invoke"));
        ASSERT_TRUE(invoke_ && qorvan_ && node_ && nodeAddon_);
        setenv("VUSK_HOSTNAME", "localhost", 1);
    }
    void TearDown() override { setenv("VUSK_HOSTNAME", "localhost", 1); }

    // The buffer after invoke, pre-filled with 'x'.
    std::string callInvoke(const std::string& request, std::size_t size = 8192) {
        std::string buffer(size, 'x');
        const char* in = request.c_str();
        char* out = buffer.data();
        invoke_(&in, &out);
        return buffer;
    }
    std::string callNode(NodeInvoke entry, const std::string& request) {
        std::string buffer(8192, '\xCC');
        char* out = buffer.data();
        entry(request.c_str(), &out);
        return buffer.substr(0, buffer.find('\xCC'));
    }

    vusk::test::TempRoot root_;
    Invoke invoke_ = nullptr;
    QorvanInvoke qorvan_ = nullptr;
    NodeInvoke node_ = nullptr;
    NodeInvoke nodeAddon_ = nullptr;
};

const std::string kJ4Indata =
    "<?xml version=\"1.0\" encoding=\"GBK\"?><DATA><HEAD><VER>1.0</VER><APP>J4</APP></HEAD></DATA>";

std::string bizbuss(const std::string& biztype, const std::string& ip = "10.0.0.1") {
    return "{functionname:'bizbuss',params:{hid:'H001',biztype:'" + biztype + "',ip:'" + ip + "',indata:'" +
           kJ4Indata + "'}}";
}

const std::string kJ4Reply =
    "<?xml version=\"1.0\" encoding=\"GBK\"?><DATA><HEAD><VER>1.0</VER><APP>J4</APP><ErrCode>0</ErrCode></HEAD>"
    "<MSG><HEAD><IP>127.0.0.1</IP></HEAD></MSG></DATA>";

TEST_F(ExportsTest, OnlyTheExportsAreVisible) {
    EXPECT_EQ(library().symbol("_ZN4vusk4core12LoadSettingsEv"), nullptr);
    EXPECT_EQ(library().symbol("_ZN4vusk7library13invokeRequestESt17basic_string_viewIcSt11char_traitsIcEE"),
              nullptr);
}

TEST_F(ExportsTest, InvokeWritesTheReplyAndOneZeroByteAfterFourBlanks) {
    const std::string j4 = callInvoke(bizbuss("J4"));
    EXPECT_EQ(j4.substr(0, kJ4Reply.size() + 2), kJ4Reply + '\0' + 'x');

    // A type that matches no row: a zero byte, then three blanks.
    EXPECT_EQ(callInvoke(bizbuss("j4")).substr(0, 5), std::string("\0   x", 5));

    // The settings file was created on the way.
    EXPECT_TRUE(std::filesystem::exists(root_.native("c/windows/system32/vusk.ini")));
}

TEST_F(ExportsTest, WrongFunctionNameAndUnreadableRequests) {
    const std::string wrong = utf8ToGbk("{returnCode:0,exception:'非法的函数名'}");
    const std::string cases[] = {
        "{functionname:'Bizbuss',params:{}}",
        "{functionname:'bizbuss ',params:{}}",
        "{params:{hid:'H001'}}",
        "not json at all",
        "['bizbuss']",
        "",
        std::string("{functionname:'bizb\xFF\x5C'}"),
    };
    for (const std::string& request : cases) {
        SCOPED_TRACE(request);
        const std::string buffer = callInvoke(request);
        EXPECT_EQ(buffer.substr(0, wrong.size() + 1), wrong + '\0');
    }
}

TEST_F(ExportsTest, QorvanInvokeIsInvokeWithPlainPointers) {
    std::string buffer(4096, 'x');
    qorvan_(bizbuss("J4").c_str(), buffer.data());
    EXPECT_EQ(buffer.substr(0, kJ4Reply.size() + 1), kJ4Reply + '\0');

    // An empty reply fits a four-byte buffer: a zero byte and three blanks.
    std::string tiny(4, 'x');
    qorvan_(bizbuss("none").c_str(), tiny.data());
    EXPECT_EQ(tiny, std::string("\0   ", 4));
}

TEST_F(ExportsTest, NodeExportsWriteBase64WithoutATerminator) {
    EXPECT_EQ(callNode(node_, bizbuss("J4")), vusk::backend::EncodeBase64(kJ4Reply));
    EXPECT_EQ(callNode(node_, bizbuss("none")), "");
    EXPECT_EQ(callNode(nodeAddon_, bizbuss("none")), "AA==");  // one zero byte
    EXPECT_EQ(callNode(nodeAddon_, bizbuss("J4")), vusk::backend::EncodeBase64(kJ4Reply + '\0'));
}

TEST_F(ExportsTest, NodeExportsCarryAtMost2047BytesCutAtACharacterBoundary) {
    // A long business type without an ip: the error reply repeats it as APP.
    std::string gbkType = "A";
    for (int i = 0; i < 1500; ++i) gbkType += "\x81\x5C";  // double-byte characters, trail byte "\"
    const std::string request = "{functionname:'bizbuss',params:{hid:'H001',biztype:'" + gbkType + "'}}";

    const std::string full = callInvoke(request, 16384);
    const std::string reply = full.substr(0, full.find('\0'));
    ASSERT_GT(reply.size(), 2047u);

    const std::string carried = vusk::backend::DecodeBase64(callNode(node_, request));
    ASSERT_LE(carried.size(), 2047u);
    EXPECT_GE(carried.size(), 2046u);
    EXPECT_EQ(carried, reply.substr(0, carried.size()));
    // The cut never splits a double-byte character: the prefix is whole.
    std::size_t i = reply.find('A', reply.find("<APP>")) + 1;
    while (i < carried.size()) i += 2;
    EXPECT_EQ(i, carried.size());

    const std::string carriedUtf8 = vusk::backend::DecodeBase64(callNode(nodeAddon_, request));
    EXPECT_EQ(carriedUtf8, vusk::platform::gbkToUtf8(carried) + '\0');
}

// The host passes no length: with the buffer's size set, a reply that would
// run past it is replaced by one that fits, and the guard behind the buffer
// stays as it was. The transaction log keeps the whole reply.
TEST_F(ExportsTest, AReplyLongerThanTheHostBufferIsReplacedByOneThatFits) {
    using vusk::core::TSettings;
    vusk::test::writeSetting(&TSettings::LogMode, "2");
    const std::string longDetail(100000, 'e');  // J4 carries the request head's ErrDetail over
    const std::string longJ4 = "{functionname:'bizbuss',params:{hid:'H001',biztype:'J4',ip:'10.0.0.1',indata:'"
                               "<?xml version=\"1.0\" encoding=\"GBK\"?><DATA><HEAD><VER>1.0</VER><APP>J4</APP>"
                               "<ErrDetail>" + longDetail + "</ErrDetail></HEAD></DATA>'}}";
    const std::size_t longReplyBytes = kJ4Reply.size() + longDetail.size() + std::strlen("<ErrDetail></ErrDetail>");
    const std::string tooLong = "<?xml version=\"1.0\" encoding=\"GBK\"?><DATA><HEAD><VER>1.0</VER><APP>J4</APP>";
    const std::string detail4096 = utf8ToGbk("<ErrCode>-1</ErrCode><ErrDetail>应答需要" +
                                             std::to_string(longReplyBytes + 1) + "字节,超出应答缓冲区的4096字节");
    struct Case {
        const char* what;
        const char* setting;
        std::size_t buffer;
        std::string request;
        std::string starts;    // what the buffer begins with
        std::string contains;  // and holds before its zero byte
    } cases[] = {
        {"no size set", "0", 200000, longJ4, kJ4Reply.substr(0, 60), longDetail},
        {"fits exactly", "", kJ4Reply.size() + 1, bizbuss("J4"), kJ4Reply + '\0', ""},
        {"too long", "4096", 4096, longJ4, tooLong, detail4096},
        {"not even the error reply fits", "100", 100, longJ4, std::string("\0   x", 5), ""},
        {"not even the empty reply fits", "3", 3, longJ4, "xxx", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vusk::test::writeSetting(&TSettings::ReplyBufferBytes,
                                 *c.setting ? std::string(c.setting) : std::to_string(c.buffer));
        const std::string guard(4096, '\xCC');
        std::string memory = std::string(c.buffer, 'x') + guard;
        const char* in = c.request.c_str();
        char* out = memory.data();
        invoke_(&in, &out);
        EXPECT_EQ(memory.substr(c.buffer), guard) << "written past the host's buffer";
        EXPECT_EQ(memory.substr(0, c.starts.size()), c.starts);
        EXPECT_NE(memory.substr(0, memory.find('\0')).find(c.contains), std::string::npos);
    }
    // node_invoke's Base64 goes through the same rule.
    vusk::test::writeSetting(&TSettings::ReplyBufferBytes, "400");
    std::string memory(400 + 64, '\xCC');  // no Base64 character
    char* out = memory.data();
    node_(longJ4.c_str(), &out);
    EXPECT_EQ(memory.substr(400), std::string(64, '\xCC'));
    const std::string decoded = vusk::backend::DecodeBase64(memory.substr(0, memory.find('\xCC')));
    EXPECT_EQ(decoded.substr(0, tooLong.size()), tooLong);
    EXPECT_NE(decoded.find("<ErrCode>-1</ErrCode>"), std::string::npos) << decoded;

    std::string log;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_.native("c/logs")))
        log += vusk::test::readFile(entry.path());
    EXPECT_NE(log.find(longDetail), std::string::npos) << "the transaction log keeps the whole reply";
}

TEST_F(ExportsTest, I2WhoseBackEndCannotBeReachedAnswersAnErrorReplyForI1) {
    std::filesystem::create_directories(root_.native("c/windows/system32"));
    vusk::test::writeFile(root_.native("c/windows/system32/vusk.ini"),
                          utf8ToGbk("[医保读卡]\r\n交易地址=http://127.0.0.1:1/RemoteFacedeBean/"
                                    "RemoteFacedeBeanService?WSDL\r\n"));
    const std::string buffer = callInvoke(bizbuss("I2"));
    const std::string reply = buffer.substr(0, buffer.find('\0'));
    EXPECT_NE(reply.find("<APP>I1</APP>"), std::string::npos) << reply;
    EXPECT_NE(reply.find("<ErrCode>-1</ErrCode>"), std::string::npos) << reply;
}

TEST_F(ExportsTest, NullPointersAreWhatTheHeaderSays) {
    // A null reply (or request address for invoke): nothing written, no crash.
    invoke_(nullptr, nullptr);
    std::string untouched(16, 'x');
    char* out = untouched.data();
    invoke_(nullptr, &out);
    char* none = nullptr;
    invoke_(nullptr, &none);
    node_(nullptr, &none);
    node_("x", nullptr);
    nodeAddon_("x", nullptr);
    nodeAddon_(nullptr, &none);
    qorvan_(nullptr, nullptr);
    EXPECT_EQ(untouched, std::string(16, 'x'));

    // A null request text reads as an empty request: the wrong-function reply.
    const std::string wrong = utf8ToGbk("{returnCode:0,exception:'非法的函数名'}");
    const char* in = nullptr;
    std::string buffer(128, 'x');
    out = buffer.data();
    invoke_(&in, &out);
    EXPECT_EQ(buffer.substr(0, wrong.size() + 1), wrong + '\0');
    buffer.assign(128, 'x');
    qorvan_(nullptr, buffer.data());
    EXPECT_EQ(buffer.substr(0, wrong.size() + 1), wrong + '\0');
    EXPECT_EQ(callNode(node_, {}), vusk::backend::EncodeBase64(wrong));
    std::string nodeBuffer(128, '\xCC');
    out = nodeBuffer.data();
    node_(nullptr, &out);
    EXPECT_EQ(nodeBuffer.substr(0, nodeBuffer.find('\xCC')), vusk::backend::EncodeBase64(wrong));
    nodeBuffer.assign(128, '\xCC');
    out = nodeBuffer.data();
    nodeAddon_(nullptr, &out);
    EXPECT_EQ(nodeBuffer.substr(0, nodeBuffer.find('\xCC')),
              vusk::backend::EncodeBase64(vusk::platform::gbkToUtf8(wrong) + '\0'));
}

TEST_F(ExportsTest, OverlappingCallsFromHostThreadsEachGetTheirReply) {
    std::vector<std::thread> threads;
    std::vector<std::string> replies(8);
    for (std::size_t t = 0; t < replies.size(); ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 10; ++i) {
                const std::string buffer = callInvoke(t % 2 ? bizbuss("J4") : bizbuss("J4", ""));
                replies[t] = buffer.substr(0, buffer.find('\0'));
                if (t % 2 ? replies[t] != kJ4Reply : replies[t].find("<APP>J4</APP>") == std::string::npos) return;
            }
        });
    }
    for (std::thread& t : threads) t.join();
    for (std::size_t t = 0; t < replies.size(); ++t) {
        if (t % 2) EXPECT_EQ(replies[t], kJ4Reply);
        else EXPECT_NE(replies[t].find(utf8ToGbk("交易发起IP不能为空")), std::string::npos);
    }
}

}  // namespace
