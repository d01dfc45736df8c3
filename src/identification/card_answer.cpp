/*
 * Cuts a driver answer at its bars, then copies the items by position into the card record and
 * derives sex and birth date from the identity number. The item count is checked before the first
 * assignment, so a refused answer changes nothing.
 */
#include "identification/card_answer.h"

#include "core/helpers.h"
#include "platform/datetime.h"
#include "platform/encoding.h"
#include "platform/error.h"
#include "platform/gbk_text.h"

namespace vusk::identification {

std::vector<std::string> splitBarItems(std::string_view text) {
    std::vector<std::string> items = platform::gbk::split(text, '|');
    // Drops one empty item at most: "a||" still holds two, "a" and an empty one.
    if (items.back().empty()) items.pop_back();
    return items;
}

void ParseCardAnswer(std::string_view answer, TCardOut& card) {
    const std::vector<std::string> items = splitBarItems(answer);
    if (items.size() < kCardAnswerItems)
        throw Error(VUSK_GBK("读卡返回信息不完整(应有11项,实有") + std::to_string(items.size()) + VUSK_GBK("项):") +
                    std::string(answer));
    card.Code = 1;
    card.TCDQDM = items[0];
    card.SFZH = items[1];
    card.SBKH = items[2];
    card.RYXM = items[4];
    card.KFWXX = items[5];
    card.GFBB = items[6];
    card.FKRQ = items[7];
    card.KYXQ = items[8];
    card.ZDJBH = items[9];
    card.ZDSBH = items[10];
    // Items a to k give "d|g|a|f|".
    card.SBKID = items[3] + "|" + items[6] + "|" + items[0] + "|" + items[5] + "|";

    platform::TDateTime birthDate = 0;
    int age = 0;
    core::ParseIdNumber(card.SFZH, birthDate, card.RYXB, age);
    card.CSRQ = platform::formatDateTime("yyyymmdd", birthDate);
    // Has to follow ParseIdNumber, which needs the uncut number; "12M34" is then kept as "M34".
    const size_t m = platform::gbk::find(card.SFZH, 'M');
    if (m != std::string::npos) card.SFZH.erase(0, m);
}

}  // namespace vusk::identification
