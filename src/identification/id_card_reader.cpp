#include "core/helpers.h"
#include "identification/device_readers.h"
#include "platform/encoding.h"
#include "platform/gbk_text.h"
#include "platform/winpath.h"

namespace vusk::identification {
namespace {

constexpr int kReaderPort = 100;
constexpr int kReaderBaud = 100;

void fail(TCardOut& card, std::string reason) {
    card.Code = -1;
    card.ErrMsg = std::move(reason);
}

void readIdentity(IdCardDevice& reader, int identity, TCardOut& card) {
    card.RYXM = reader.query(IdCardField::Name, identity);
    card.SFZH = reader.query(IdCardField::IdNumber, identity);
    card.RYXB = reader.query(IdCardField::Sex, identity) == VUSK_GBK("男") ? "1" : "2";
    card.CSRQ = reader.query(IdCardField::Birth, identity);
    card.FKRQ = card.CSRQ;
    const std::string address = reader.query(IdCardField::Address, identity);
    const std::string office = reader.query(IdCardField::Department, identity);
    const std::string validity = reader.query(IdCardField::ExpireDay, identity);
    const std::string nation = reader.query(IdCardField::Nation, identity);
    card.SBKID = address + "|" + office + "|" + platform::gbk::midChars(validity, 0, 8) + "|" + platform::gbk::midChars(validity, 8, 8) + "|" +
                 nation + "|";
    if (reader.dc_i_d_query_photo_file(identity, platform::toNativePath(idCardPhotoPath()).string()) < 0) {
        fail(card, VUSK_GBK("保存图片失败！"));
        reader.dc_end_i_d(identity);
        return;
    }
    reader.dc_end_i_d(identity);
    card.Code = 1;
}

}  // namespace

std::string idCardPhotoPath() { return core::GetSystemDir() + "\\IDphoto.jpg"; }

void ReadIdCard(IdCardDevice& reader, TCardOut& card) {
    const int device = reader.dc_init(kReaderPort, kReaderBaud);
    if (device < 0) {
        fail(card, VUSK_GBK("读卡器连接失败！"));
    } else if (reader.dc_find_i_d(device) < 0) {
        fail(card, VUSK_GBK("无卡！"));
    } else if (const int identity = reader.dc_start_i_d(device); identity < 0) {
        fail(card, VUSK_GBK("无卡！"));
    } else {
        readIdentity(reader, identity, card);
    }
    if (device > 0) reader.dc_exit(device);
}

}  // namespace vusk::identification
