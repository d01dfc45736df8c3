// The treatment dialog, scripted: `treatment: type 2, category 1, disease 3,
// claim, ok`. Actions with 1-based indexes, separated by ",", ending in `ok`
// or `cancel` (the close box); a used-up script closes the dialog by its
// close box. The state is recorded after showing and after every action.
#include <charconv>
#include <vector>

#include "platform/error.h"
#include "ui/scripted/scripted_operator.h"

namespace vusk::ui {
namespace {

struct Step {
    enum class Kind { Type, Category, Disease, Claim, Ok, Cancel };
    Kind kind = Kind::Ok;
    size_t index = 0;  // 0-based, for Type, Category and Disease
    std::string words;  // as the record shows it ("type 2")
};

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Throws vusk::Error naming what it expects.
Step parseStep(std::string_view word) {
    using Kind = Step::Kind;
    const std::string w = lowered(word);
    if (w == "claim") return {Kind::Claim, 0, w};
    if (w == "ok") return {Kind::Ok, 0, w};
    if (w == "cancel") return {Kind::Cancel, 0, w};
    const struct {
        std::string_view name;
        Kind kind;
    } indexed[] = {{"type", Kind::Type}, {"category", Kind::Category}, {"disease", Kind::Disease}};
    for (const auto& [name, kind] : indexed) {
        if (!w.starts_with(name)) continue;
        const std::string_view number = trimmed(std::string_view(w).substr(name.size()));
        size_t value = 0;
        const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
        if (number.empty() || ec != std::errc() || end != number.data() + number.size() || value == 0)
            throw Error("treatment action \"" + w + "\" needs an index from 1");
        return {kind, value - 1, std::string(name) + " " + std::to_string(value)};
    }
    throw Error("unknown treatment action \"" + w + "\" (type N, category N, disease N, claim, ok, cancel)");
}

std::vector<Step> parseSteps(std::string_view answer) {
    std::vector<Step> steps;
    for (size_t start = 0;;) {
        const size_t comma = answer.find(',', start);
        steps.push_back(parseStep(trimmed(answer.substr(start, comma - start))));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    for (size_t i = 0; i < steps.size(); ++i) {
        const bool closes = steps[i].kind == Step::Kind::Ok || steps[i].kind == Step::Kind::Cancel;
        if (closes != (i + 1 == steps.size())) throw Error("treatment actions end in ok or cancel, and only there");
    }
    return steps;
}

TreatmentDialogRequest snapshot(const TreatmentDialogActions& dialog) { return {.state = dialog.state()}; }

std::vector<LogFields> checkItems(const std::vector<CheckItem>& items) {
    std::vector<LogFields> out;
    for (const auto& item : items) {
        LogFields fields;
        fields.text("text", item.text);
        fields.flag("checked", item.checked);
        out.push_back(std::move(fields));
    }
    return out;
}

bool isIndexed(const Step& step) {
    return step.kind == Step::Kind::Type || step.kind == Step::Kind::Category || step.kind == Step::Kind::Disease;
}

// How many items the list of an indexed action holds.
size_t itemsFor(const Step& step, const TreatmentDialogState& state) {
    switch (step.kind) {
        case Step::Kind::Type: return state.insuranceTypes.size();
        case Step::Kind::Category: return state.categories.size();
        case Step::Kind::Disease: return state.diseases.size();
        default: return 0;
    }
}

}  // namespace

std::string treatmentAnswerProblem(std::string_view answer) {
    try {
        parseSteps(answer);
    } catch (const Error& error) {
        return error.what();
    }
    return {};
}

void describe(const TreatmentDialogRequest& request, LogFields& fields) {
    const TreatmentDialogState& s = request.state;
    const std::pair<const char*, const std::string*> texts[] = {
        {"E_shbzh", &s.E_shbzh}, {"E_SBKH", &s.E_SBKH}, {"E_sfzh", &s.E_sfzh},   {"E_RYZW", &s.E_RYZW},
        {"E_ryxm", &s.E_ryxm},   {"E_ryxb", &s.E_ryxb}, {"E_csrq", &s.E_csrq},   {"E_ICKZT", &s.E_ICKZT},
        {"E_yhmc", &s.E_yhmc},   {"E_yhkh", &s.E_yhkh}, {"E_result", &s.E_result}, {"GRZHYE", &s.GRZHYE},
        {"M_fjxx", &s.M_fjxx},   {"JBJGDM", &s.JBJGDM}, {"JSJGDM", &s.JSJGDM},   {"DWMC", &s.DWMC},
        {"DWDM", &s.DWDM},       {"KHYH", &s.KHYH},     {"YHZH", &s.YHZH},       {"JYXK", &s.JYXK},
        {"WXYY", &s.WXYY},       {"CBRQ", &s.CBRQ},     {"CBZT", &s.CBZT},       {"YBSF", &s.YBSF},
        {"DYLB", &s.DYLB},
    };
    for (const auto& [name, text] : texts) fields.text(name, *text);
    fields.texts("insuranceTypes", s.insuranceTypes);
    fields.number("selectedType", s.selectedType);
    fields.objects("categories", checkItems(s.categories));
    fields.objects("diseases", checkItems(s.diseases));
    fields.texts("visitLines", s.visitLines);
}

bool ScriptedOperator::showTreatmentDialog(const TreatmentDialogRequest& request) {
    TreatmentDialogActions& dialog = *request.dialog;
    std::vector<Step> steps;
    std::string line;
    {
        Turn turn(*this, snapshot(dialog));
        const ScriptAnswer* next = turn.next();
        if (next != nullptr) {
            steps = parseSteps(next->text);  // checked when the script was read
            line = turn.lineRef();
        }
        turn.answer("shown", next != nullptr);
    }
    if (steps.empty()) steps.push_back({Step::Kind::Cancel, 0, "cancel"});  // the close box
    for (const Step& step : steps) {
        if (isIndexed(step) && step.index >= itemsFor(step, dialog.state()))
            throw Error(line + "the treatment dialog has no \"" + step.words + "\"");
        switch (step.kind) {
            case Step::Kind::Type: dialog.chooseType(step.index); break;
            case Step::Kind::Category: dialog.clickCategory(step.index); break;
            case Step::Kind::Disease: dialog.clickDisease(step.index); break;
            case Step::Kind::Claim: dialog.claim(); break;
            case Step::Kind::Ok:
            case Step::Kind::Cancel: break;
        }
        Turn(*this, snapshot(dialog)).answer(step.words, false);
    }
    return steps.back().kind == Step::Kind::Ok;
}

}  // namespace vusk::ui
