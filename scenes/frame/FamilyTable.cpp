#include "scenes/frame/FamilyTable.h"

namespace scenes {

const StepFamily* findStepFamily(std::string_view className) {
    for (const StepFamily& f : stepFamilies())
        if (f.className == className) return &f;
    return nullptr;
}

std::string_view firstStepOf(int recipe) {
    for (const StepFamily& f : stepFamilies())
        if (f.recipe == recipe && f.first) return f.className;
    return {};
}

std::vector<std::string_view> stepsOf(int recipe) {
    std::vector<std::string_view> out;
    std::string_view name = firstStepOf(recipe);
    // The table is finite and acyclic; the bound only guards a bad edit of it.
    while (!name.empty() && out.size() < stepFamilies().size()) {
        out.push_back(name);
        const StepFamily* f = findStepFamily(name);
        name = f ? f->nextScene : std::string_view{};
    }
    return out;
}

}  // namespace scenes
