#include "library/host_reply.h"

#include <cstring>

#include "backend/base64.h"
#include "core/error_reply.h"
#include "core/settings.h"
#include "platform/encoding.h"
#include "platform/gbk_text.h"

namespace vusk::library {

std::string invokeForm(std::string_view reply) {
    std::string bytes(reply);
    bytes.push_back('\0');
    if (bytes.size() < 4) bytes.resize(4, ' ');
    return bytes;
}

std::string scratchText(std::string_view reply) {
    return platform::gbk::leftBytes(reply.substr(0, reply.find('\0')), kScratchSize - 1);
}

std::string nodeInvokeForm(std::string_view reply) { return backend::EncodeBase64(scratchText(reply)); }

std::string nodeAddonInvokeForm(std::string_view reply) {
    std::string utf8 = platform::gbkToUtf8(scratchText(reply));
    utf8.push_back('\0');
    return backend::EncodeBase64(utf8);
}

TooLongReply businessErrorReply(std::string bizType) {
    return [bizType = std::move(bizType)](std::string_view detail) { return core::MakeErrorReply(bizType, -1, detail); };
}

std::optional<std::string> fitHostReply(std::string_view reply, HostReplyForm form, const TooLongReply& tooLong) {
    std::string bytes = form(reply);
    const std::size_t buffer = core::settings().ReplyBufferBytes;
    if (buffer == 0 || bytes.size() <= buffer) return bytes;
    std::string replacement = form(tooLong(VUSK_GBK("应答需要") + std::to_string(bytes.size()) +
                                           VUSK_GBK("字节,超出应答缓冲区的") + std::to_string(buffer) +
                                           VUSK_GBK("字节")));
    if (replacement.size() <= buffer) return replacement;
    std::string empty = form("");
    if (empty.size() <= buffer) return empty;
    return std::nullopt;
}

void writeHostReply(char* buffer, std::string_view reply, HostReplyForm form, const TooLongReply& tooLong) noexcept {
    try {
        const std::optional<std::string> bytes = fitHostReply(reply, form, tooLong);
        if (bytes) std::memcpy(buffer, bytes->data(), bytes->size());
    } catch (...) {  // nothing written rather than anything thrown at the host
    }
}

}  // namespace vusk::library
