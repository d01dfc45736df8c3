#include "invoice/fee_categories.h"

#include "invoice/answer_members.h"
#include "platform/encoding.h"
#include "platform/number_format.h"

namespace vusk::invoice {
namespace {

struct FeeText {
    const char* utf8;
    FeeCategory category;
};

constexpr FeeText kFeeTexts[] = {
    {"11^西药", C_XYF},           {"12^中成药", C_ZYF},         {"13^中药饮片", C_CYF},
    {"14^民族用药", C_CYF},       {"15^医院制剂", C_CYF},       {"21^检查费", C_JCF},
    {"22^特殊检查费", C_JCF},     {"27^诊察费", C_JCF},         {"44^产前检查费", C_JCF},
    {"92^挂号费", C_JCF},         {"23^输氧费", C_SYF},         {"24^手术费", C_SSF},
    {"42^麻醉费", C_SSF},         {"25^化验费", C_HYF},         {"26^输血费", C_SXF},
    {"31^治疗费", C_TREAT},       {"32^特殊治疗费", C_TREAT},   {"33^护理费", C_HLF},
    {"41^医疗服务费", C_HLF},     {"34^床位费", C_CWF},         {"35^急救床费", C_CWF},
    {"43^进口内置材料费", C_TSCLF}, {"93^国产内置材料", C_TSCLF}, {"94^材料费", C_TSCLF},
    {"95^一次性医用耗材", C_TSCLF}, {"45^新生儿费", C_YEF},       {"91^其他费用", C_QT},
};
constexpr size_t kFeeTextCount = std::size(kFeeTexts);

constexpr const char* kCategoryNames[kFeeCategoryCount] = {
    "C_CWF", "C_SSF", "C_JSF", "C_CYF", "C_JCF", "C_TSCLF", "C_YEF", "C_TREAT", "C_HYF",
    "C_QNF", "C_QT",  "C_ZLF", "C_SXF", "C_XYF", "C_FSF",   "C_SYF", "C_ZYF",   "C_HLF",
};

// The fee texts as GBK, converted once.
const std::array<std::string, kFeeTextCount>& gbkFeeTexts() {
    static const std::array<std::string, kFeeTextCount> texts = [] {
        std::array<std::string, kFeeTextCount> out;
        for (size_t i = 0; i < kFeeTextCount; ++i) out[i] = platform::utf8ToGbk(kFeeTexts[i].utf8);
        return out;
    }();
    return texts;
}

}  // namespace

const char* feeCategoryName(FeeCategory category) { return kCategoryNames[category]; }

FeeCategory feeCategoryOf(std::string_view gclb) {
    const auto& texts = gbkFeeTexts();
    for (size_t i = 0; i < kFeeTextCount; ++i)
        if (texts[i] == gclb) return kFeeTexts[i].category;
    return C_QT;
}

std::string AmountText(double amount) { return amount == 0 ? "0" : platform::formatNumber("0.00", amount); }

void FillFeeCategories(report::Report& report, FeeTotals& totals, const json::Value& lines) {
    for (const json::Value& line : lines.items())
        totals[feeCategoryOf(memberText(line, "gclb"))] += memberNumber(line, "gcze");
    for (int category = 0; category < kFeeCategoryCount; ++category)
        report.setTextVariable(kCategoryNames[category], AmountText(totals[static_cast<size_t>(category)]));
}

}  // namespace vusk::invoice
